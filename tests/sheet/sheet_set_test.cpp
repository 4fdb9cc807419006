// The numbered sheet set of a project: its order and numbering, the title texts per room, the
// currency of the materials table, annotations placed on sheets, and every sheet of the reference
// bathroom's set checked by xmllint and rendered by rsvg-convert.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "../fixtures/reference_bathroom.h"
#include "model/anchor_ref.h"
#include "sheet/annotations.h"
#include "sheet/sheet_set.h"
#include "sheet/svg_writer.h"
#include "sheet_set_fixture.h"
#include "store/tool_runner.h"
#include "svg_checks.h"
#include "text_overlap.h"

using namespace qor;
using namespace qor::sheet;
using namespace qor::sheet::test;

namespace {

// Builds complete sheet sets from projects made in code and checks what shows only across sheets:
// their order, running numbers, titles, annotation targets and colliding texts. A sheet is mostly
// identified by its title or the start of it, so a change of wording in the titles breaks lookups
// as well as the title checks. Some sets also go through the SVG writer and the external tools,
// which must be installed for those tests to pass.
std::vector<std::string> titles(const std::vector<Sheet>& sheets)
{
    std::vector<std::string> out;
    for (const Sheet& s : sheets) out.push_back(s.title);
    return out;
}

// A failed ASSERT leaves only this helper: the remaining sheets go unchecked while the calling
// test runs on. ASSERT also requires the void return type.
void expectValidSvg(const std::vector<Sheet>& sheets)
{
    for (const Sheet& sheet : sheets) {
        const std::string svg = toSvg(sheet);
        EXPECT_TRUE(passesXmllint(svg)) << sheet.title;
        const Rendering rendering(svg);
        ASSERT_TRUE(rendering.rendered()) << sheet.title;
        EXPECT_EQ(rendering.size(), "420×297") << sheet.title;
    }
}

// Returns the first match as a reference into the caller's vector, which must outlive it. On a
// miss the test is marked as failed but goes on with an empty sheet, static so that the reference
// stays valid.
const Sheet& titled(const std::vector<Sheet>& sheets, const std::string& prefix)
{
    for (const Sheet& s : sheets)
        if (s.title.rfind(prefix, 0) == 0) return s;
    static const Sheet none;
    ADD_FAILURE() << "no sheet titled " << prefix;
    return none;
}

}  // namespace

TEST(SheetSet, RoomSheetsThenCutMapThenMaterialsTableNumberedOnce)
{
    model::Project project = projectOf({tiledRoom("Кухня", 3000, 2000, {0, 2})});
    project.client.objectName = "Дом";
    project.client.address = "Дом";
    const std::vector<Sheet> sheets = buildSheets(project, tileCatalog(), SheetOptions{});
    const std::vector<std::string> names = titles(sheets);
    // One plan, two elevations, at least one cut map and the materials table make five.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "План пола — Кухня");
    EXPECT_EQ(names[1].rfind("Развёртка — Кухня, Стена 1", 0), 0u);
    // Wall index 2 is shown as wall 3. Wall 1 has no tiles and gets no elevation, yet the numbers
    // do not close up.
    EXPECT_EQ(names[2].rfind("Развёртка — Кухня, Стена 3", 0), 0u);
    // Starts after the plan and both elevations and stops before the last sheet, so whatever lies
    // between must be a cut map.
    for (std::size_t i = 3; i + 1 < names.size(); ++i) EXPECT_EQ(names[i].rfind("Карта резов", 0), 0u) << i;
    EXPECT_EQ(names.back(), "Спецификация");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Sheet& s = sheets[i];
        // Asserted because the value is used as an index in the next check.
        ASSERT_GE(s.sheetNumberText, 0);
        EXPECT_EQ(s.texts[s.sheetNumberText].text, std::to_string(i + 1));
        // A sheet may lack a count text; where there is one, only the first sheet shows the total
        // and the others keep it empty.
        if (s.sheetCountText >= 0) {
            EXPECT_EQ(s.texts[s.sheetCountText].text, i == 0 ? std::to_string(sheets.size()) : "");
        }
    }
    // Options give the object; an address equal to it becomes the room's name on the room's sheets.
    SheetOptions options;
    options.title.object = "Дом";
    options.title.address = "Дом";
    const std::vector<Sheet> withAddress = buildSheets(project, tileCatalog(), options);
    EXPECT_TRUE(hasText(withAddress[0], "Кухня"));
    EXPECT_TRUE(hasText(withAddress.back(), "Дом"));
}

TEST(SheetSet, RoomWithoutFloorFinishHasNoPlanAndCurrencyTexts)
{
    model::Room room = tiledRoom("Коридор", 2000, 1500, {1});
    // With the floor finish gone, the one tiled wall is all that remains, so its elevation must
    // open the set.
    room.finishes.erase("floor");
    model::Project project = projectOf({room});
    // RUB and an empty currency are both shown as "руб.", while another code appears as it stands.
    // The texts are searched on the last sheet, the materials table.
    for (const auto& [currency, shown] : std::vector<std::pair<std::string, std::string>>{
             {"RUB", "руб."}, {"", "руб."}, {"EUR", "EUR"}}) {
        project.currency = currency;
        const std::vector<Sheet> sheets = buildSheets(project, tileCatalog(), SheetOptions{});
        EXPECT_EQ(sheets.front().title.rfind("Развёртка — Коридор, Стена 2", 0), 0u);
        const Text* total = nullptr;
        for (const Text& t : sheets.back().texts)
            if (t.text.find(shown) != std::string::npos) total = &t;
        EXPECT_NE(total, nullptr) << currency;
    }
}

TEST(SheetSet, AnnotationOnTheThirdSheetAndItsWarning)
{
    model::Project project = projectOf({tiledRoom("Кухня", 3000, 2000, {0})});
    model::Annotation note;
    note.kind = model::AnnotationKind::Text;
    // Sheet numbers in references count from 1, so 3 means sheets[2].
    note.view = model::sheetAnchorRef(3);
    note.text = "Проверить";
    note.points = {model::freeAnchorRef({100, 150})};
    project.annotations = {note};
    std::vector<Sheet> sheets = buildSheets(project, tileCatalog(), SheetOptions{});
    // The plan, one elevation, one cut map and the materials table; the annotation thus lands on
    // the cut map.
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_TRUE(hasText(sheets[2], "Проверить"));
    EXPECT_FALSE(hasText(sheets[1], "Проверить"));

    // No opening has this id, so the point cannot be resolved. The set is still built, and the
    // sheet the annotation was meant for carries one warning.
    project.annotations[0].points[0].ref = {model::RefKind::Opening, "gone", 0, 0};
    sheets = buildSheets(project, tileCatalog(), SheetOptions{});
    EXPECT_EQ(sheets[2].warnings.size(), 1u);
}

TEST(SheetSet, ReferenceBathroomSheetsPassXmllintAndRender)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Project project = projectOf({fixtures::bathroom::bathRoom(catalog)});
    const std::vector<Sheet> sheets = buildSheets(project, catalog, SheetOptions{});
    // Also guards the front and back reads, which need a set that is not empty.
    ASSERT_GE(sheets.size(), 8u);
    EXPECT_EQ(sheets.front().title.rfind("План пола", 0), 0u);
    EXPECT_EQ(sheets.back().title, "Спецификация");
    expectValidSvg(sheets);
    // The plan, shower, elevation and parts sheets for a look by eye, when the run names a folder for
    // pictures (as the display run does); side-by-side runs never share a file.
    const char* shots = std::getenv("QOR_SHOT_DIR");
    // All checks are done by this point, so a run without a picture folder loses none of them.
    if (!shots || !*shots) return;
    for (const auto& [prefix, name] : std::vector<std::pair<std::string, std::string>>{
             {"План пола", "floor"}, {"Душевая зона", "shower"}, {"Развёртка", "wall"}, {"Конструктив", "parts"}}) {
        const std::string base = std::string(shots) + "/sheet-" + name;
        std::ofstream(base + ".svg") << toSvg(titled(sheets, prefix));
        store::runTool("rsvg-convert --dpi-x 60 --dpi-y 60 -b white -o '" + base + ".png' '" + base + ".svg'");
    }
}

TEST(SheetSet, ReferenceBathroomPlanDimensionsStayApartAlongItsCurvedWall)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Project project = projectOf({fixtures::bathroom::bathRoom(catalog)});
    const std::vector<Sheet> sheets = buildSheets(project, catalog, SheetOptions{});
    const Sheet& plan = titled(sheets, "План пола");
    // Every overlapping pair is reported as its own failure, so a single run shows all collisions;
    // an empty list passes.
    for (const auto& [a, b] : overlappingTexts(plan, kAnnotationColour)) ADD_FAILURE() << a << " over " << b;
    // The curved wall is measured once, over its chord of 3000 between the straight walls' faces.
    int chords = 0;
    // Only texts in the annotation colour count, which keeps out a 3000 written for another
    // purpose. The condition adds 0 or 1.
    for (const Text& t : plan.texts) chords += t.colour == kAnnotationColour && t.text == "3000";
    EXPECT_EQ(chords, 2);
}

TEST(SheetSet, TitlesOfAnUnnamedRoomEndWithoutADash)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Room room = fixtures::bathroom::bathRoom(catalog);
    // The checks below mean something only if the fixture's room has no name of its own.
    ASSERT_TRUE(room.name.empty());
    const std::vector<std::string> names = titles(buildSheets(projectOf({room}), catalog, SheetOptions{}));
    EXPECT_EQ(names.front(), "План пола");
    for (const std::string& name : names) {
        // These two patterns are what joining an empty room name into a title would leave: a dash
        // followed at once by a comma, or by two spaces.
        EXPECT_EQ(name.find("— ,"), std::string::npos) << name;
        EXPECT_EQ(name.find("—  "), std::string::npos) << name;
        EXPECT_NE(name.substr(name.size() - 2), " —") << name;
    }
    // The temporary vector lives until the comparison is over, so the reference from titled is
    // still valid here; it must not be kept for later.
    EXPECT_EQ(titled(buildSheets(projectOf({room}), catalog, SheetOptions{}), "Развёртка").title,
              "Развёртка — Стена 1 (2511 мм)");
    EXPECT_NE(std::find(names.begin(), names.end(), "Конструктив (1)"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Душевая зона"), names.end());
    // A named room keeps its name after the dash; so does a named zone.
    room.name = "Ванная";
    // The zone's name is expected in quotes, ahead of the dash and the room's name. at(0) throws
    // if the fixture has no shower zone.
    room.showerZones.at(0).name = "Угол";
    const std::vector<std::string> named = titles(buildSheets(projectOf({room}), catalog, SheetOptions{}));
    EXPECT_EQ(named.front(), "План пола — Ванная");
    EXPECT_NE(std::find(named.begin(), named.end(), "Конструктив — Ванная (1)"), named.end());
    EXPECT_NE(std::find(named.begin(), named.end(), "Душевая зона «Угол» — Ванная"), named.end());
    // Only the room's name is cleared. The zone keeps its own, which gives the remaining
    // combination: a named zone in an unnamed room.
    room.name.clear();
    const std::vector<std::string> zoneOnly = titles(buildSheets(projectOf({room}), catalog, SheetOptions{}));
    EXPECT_NE(std::find(zoneOnly.begin(), zoneOnly.end(), "Душевая зона «Угол»"), zoneOnly.end());
}

TEST(SheetSet, ShowerRoomSheetsPassXmllintAndRender)
{
    // This room has both drain kinds and a zone too small to solve, so the sheets must stay valid
    // and render even when one zone has failed.
    const std::vector<Sheet> sheets = buildSheets(projectOf({showerRoom()}), tileCatalog(), SheetOptions{});
    expectValidSvg(sheets);
}

TEST(SheetSet, CutMapOverSeveralSheetsPassesXmllintAndRenders)
{
    const std::vector<Sheet> sheets =
        buildSheets(projectOf({tiledRoom("Кухня", 3000, 2000, {0, 1, 2, 3})}), tileCatalog(), SheetOptions{});
    int cutSheets = 0;
    // The bracket is part of the prefix, so only numbered cut maps are counted.
    for (const Sheet& s : sheets) cutSheets += s.title.rfind("Карта резов (", 0) == 0 ? 1 : 0;
    // Makes sure the cut map really was split, as otherwise the rendering below would not cover a
    // map over several sheets.
    EXPECT_GE(cutSheets, 2);
    expectValidSvg(sheets);
}
