// Texts of the sheets of a first bathroom (the combined bathroom template with its door, a window, a
// niche of the niche tool's size and a shower zone with a point drain, tiled walls and floor) keep
// clear: the niche caption of the wall's outline, the plan's dimension values of the dimension
// lines, the start label and the level marks of the cut numbers and every other text, and every
// text of every sheet of every other text and line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "sheet/annotations.h"
#include "sheet/position_marks.h"
#include "sheet/sheet_set.h"
#include "sheet/svg_writer.h"
#include "first_bathroom.h"
#include "sheet_set_fixture.h"
#include "room/room_templates.h"
#include "store/tool_runner.h"
#include "template_rooms.h"
#include "text_overlap.h"
#include "../fixtures/reference_bathroom.h"

using namespace qor;
using namespace qor::sheet;
using namespace qor::sheet::test;

namespace {

/// The rectangle of a text's glyphs, from its baseline to its capital height, as a box (the texts
/// checked here stand upright or turned by a quarter).
geom::Box glyphBox(const Text& text)
{
    geom::Box box;
    for (const geom::Vec2 p : textCorners(text)) box.expand(p);
    return box;
}

geom::Box grown(geom::Box box, double by)
{
    box.expand({box.minX - by, box.minY - by});
    box.expand({box.maxX + by, box.maxY + by});
    return box;
}

const Sheet* sheetTitled(const std::vector<Sheet>& sheets, const std::string& prefix)
{
    for (const Sheet& s : sheets)
        if (s.title.rfind(prefix, 0) == 0) return &s;
    return nullptr;
}

void saveShot(const Sheet& sheet, const std::string& name)
{
    const char* shots = std::getenv("QOR_SHOT_DIR");
    if (!shots || !*shots) return;
    const std::string base = std::string(shots) + "/" + name;
    std::ofstream(base + ".svg") << toSvg(sheet);
    store::runTool("rsvg-convert --dpi-x 90 --dpi-y 90 -b white -o '" + base + ".png' '" + base + ".svg'");
}

}  // namespace

// The caption of a niche near either end of its wall, where a caption wider than the niche would
// run past the wall's outline: it keeps inside, crossing no outline of the elevation.
TEST(SheetTextClearance, TheNicheCaptionCrossesNoOutline)
{
    int checked = 0;
    for (const int wall : {1, 3})
        for (const double x : {0.0, 60.0, 800.0, 1540.0, 1600.0})
            for (const double tile : {300.0, 600.0}) {
                const model::Catalog catalog = firstCatalog(tile, 300, 600);
                model::Room room = firstBathroom(wall, x, {0, 1300});
                // A name of its own keeps the caption wider than the niche.
                room.niches.at(0).name = "У окна";
                const std::vector<Sheet> sheets = buildSheets(projectOf({room}), catalog, SheetOptions{});
                const Sheet* elevation =
                    sheetTitled(sheets, "Развёртка — Ванная, Стена " + std::to_string(wall + 1));
                ASSERT_NE(elevation, nullptr);
                const Text* caption = textStarting(*elevation, "«У окна», ниша");
                ASSERT_NE(caption, nullptr);
                const geom::Box box = glyphBox(*caption);
                // The outlines: the face's (0.6 mm) and the niche's and openings' (0.5 mm), all black.
                for (const Path& path : elevation->paths) {
                    if (!path.closed || path.stroke.colour != 0 || path.stroke.width < 0.5) continue;
                    ++checked;
                    for (const auto& ring : path.rings)
                        EXPECT_FALSE(boxCrossesRings(box, {ring}))
                            << caption->text << " on wall " << wall + 1 << " at " << x << " with tiles " << tile;
                }
                if (wall == 3 && x == 1600 && tile == 300) saveShot(*elevation, "sheet-clear-niche");
            }
    EXPECT_GT(checked, 0);
}

// The plan's dimension values (the wall thicknesses lifted onto leaders at the corners among them)
// cross no dimension or extension line.
TEST(SheetTextClearance, PlanDimensionValuesCrossNoDimensionLine)
{
    const model::Catalog catalog = firstCatalog(600, 300, 600);
    const std::vector<Sheet> sheets =
        buildSheets(projectOf({firstBathroom(1, 800, {0, 1300})}), catalog, SheetOptions{});
    const Sheet* plan = sheetTitled(sheets, "План пола");
    ASSERT_NE(plan, nullptr);
    int values = 0;
    for (const Text& t : plan->texts) {
        if (t.colour != kAnnotationColour || t.text.empty()) continue;
        ++values;
        // A hair inside the glyphs, so that the value's own leader under its baseline does not count.
        EXPECT_FALSE(boxCrossesStrokes(grown(glyphBox(t), -0.05), *plan, kAnnotationColour))
            << t.text << " at " << t.position.x << ", " << t.position.y;
    }
    EXPECT_GE(values, 10);
    saveShot(*plan, "sheet-clear-plan");
}

// The floor's start label and the zone's level marks stand clear of the cut numbers and of every
// other text, with the shower zone in each corner of the room clear of the installation, and tiles
// of several sizes.
TEST(SheetTextClearance, StartLabelAndLevelMarksKeepOffTheNumbers)
{
    int checked = 0;
    int starts = 0;
    for (const geom::Vec2 corner : {geom::Vec2{0, 0}, geom::Vec2{0, 1300}, geom::Vec2{800, 0}})
        for (const double side : {300.0, 450.0, 600.0}) {
            const model::Catalog catalog = firstCatalog(600, 300, side);
            model::Room room = firstBathroom(1, 800, corner);
            // A start of the user's own, which the plan marks.
            room.finishes["floor"].autoStart = false;
            const std::vector<Sheet> sheets = buildSheets(projectOf({room}), catalog, SheetOptions{});
            const Sheet* plan = sheetTitled(sheets, "План пола");
            ASSERT_NE(plan, nullptr);
            for (const Text& mark : plan->texts) {
                if (mark.text != "старт" && mark.text.rfind("±", 0) != 0 && mark.text.rfind("−0,", 0) != 0) continue;
                starts += mark.text == "старт" ? 1 : 0;
                const geom::Box clear = grown(glyphBox(mark), 0.3);
                for (const Text& other : plan->texts) {
                    if (&other == &mark || other.text.empty()) continue;
                    ++checked;
                    EXPECT_FALSE(boxesOverlap(clear, glyphBox(other)))
                        << mark.text << " over " << other.text << " with the zone at " << corner.x << ", "
                        << corner.y << " and floor tiles " << side;
                }
            }
            if (corner.x == 0 && corner.y == 0 && side == 600) saveShot(*plan, "sheet-clear-zone");
        }
    EXPECT_GT(checked, 0);
    EXPECT_GT(starts, 0);
}

// The designer's bathroom, whose zone sheet had the section line 1–1 run along the slope arrows of
// the faces either side of the drain and a position label standing on a slope value, and whose
// floor plan had a level label standing on an arrow: the arrows stand clear of the section line,
// and no label, frame or arrow comes nearer than the printed gap to another.
TEST(SheetTextClearance, TheSlopeArrowsStandOffTheSectionLineAndTheLabelsOffTheArrows)
{
    const model::Room room = templateRoom("bath_combined", 2, Drain::Point, "diagonal");
    const std::vector<Sheet> sheets = buildSheets(projectOf({room}), threeTileCatalog(), SheetOptions{});
    const Sheet* zone = sheetTitled(sheets, "Душевая зона");
    const Sheet* plan = sheetTitled(sheets, "План пола");
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(plan, nullptr);
    const Path* cut = nullptr;
    for (const Path& path : zone->paths)
        if (path.stroke.colour == 0x37474F && path.stroke.dash == 2) cut = &path;
    ASSERT_NE(cut, nullptr);
    int arrows = 0;
    for (const PlacedText& placed : zone->placed) {
        if (zone->texts.at(static_cast<std::size_t>(placed.text)).text.rfind("i=", 0) != 0) continue;
        for (int k = placed.firstPath; k < placed.firstPath + placed.pathCount; ++k) {
            ++arrows;
            forEachSide(zone->paths.at(static_cast<std::size_t>(k)), [&](geom::Vec2 a, geom::Vec2 b) {
                forEachSide(*cut, [&](geom::Vec2 c, geom::Vec2 d) {
                    EXPECT_GE(segmentDistance(a, b, c, d), 1.5) << "an arrow at " << a.x << ", " << a.y;
                });
            });
        }
    }
    EXPECT_GE(arrows, 4);
    for (const Sheet* sheet : {zone, plan})
        for (const std::string& crossing : textCrossings(*sheet)) ADD_FAILURE() << sheet->title << ": " << crossing;
}

void expectNoCrossings(const std::vector<Sheet>& sheets, const std::string& project)
{
    for (const Sheet& sheet : sheets) {
        if (std::getenv("QOR_DEBUG_SHOTS") && (!textCrossings(sheet).empty() || !settledTextFaults(sheet).empty()))
            saveShot(sheet, "fail-" + project + "-" + sheet.title);
        for (const std::string& crossing : textCrossings(sheet))
            ADD_FAILURE() << sheet.title << ": " << crossing << " (" << project << ")";
        for (const std::string& fault : settledTextFaults(sheet))
            ADD_FAILURE() << sheet.title << ": " << fault << " (" << project << ")";
    }
}

// Every sheet of the bathroom ("PDF всех листов"): no text overlaps another text and no visible
// line (a dimension, an outline, an arrow, a leader, a joint) runs through a text, with the shower
// zone in a corner by the door and in one by the window, the niche on either long wall, in its
// middle and near either end, and floor tiles of three sizes; and every sheet of the reference
// bathroom (a floor plan of its own walls, mosaic, a bath, a linear drain).
TEST(SheetTextClearance, NoTextOnAnySheetCrossesATextOrALine)
{
    struct Case {
        int wall;
        double nicheX;
        geom::Vec2 corner;
        double side;
    };
    std::vector<Case> cases;
    for (const int wall : {1, 3})
        for (const geom::Vec2 corner : {geom::Vec2{0, 1300}, geom::Vec2{800, 0}, geom::Vec2{0, 0}})
            for (const double side : {300.0, 450.0, 600.0}) cases.push_back({wall, 800, corner, side});
    for (const int wall : {1, 3})
        for (const double x : {60.0, 1540.0}) cases.push_back({wall, x, {0, 1300}, 600});
    for (const Case& c : cases) {
        const model::Catalog catalog = firstCatalog(600, 300, c.side);
        const std::vector<Sheet> sheets =
            buildSheets(projectOf({firstBathroom(c.wall, c.nicheX, c.corner)}), catalog, SheetOptions{});
        EXPECT_GE(sheets.size(), 6u);
        expectNoCrossings(sheets, "niche on wall " + std::to_string(c.wall + 1) + " at " + formatWhole(c.nicheX) +
                                      ", zone at " + formatWhole(c.corner.x) + ", " + formatWhole(c.corner.y) +
                                      ", floor tiles " + formatWhole(c.side));
        if (c.wall == 1 && c.nicheX == 800 && c.corner.y == 1300 && c.side == 600)
            for (std::size_t i = 0; i < sheets.size(); ++i) saveShot(sheets[i], "sheet-all-" + std::to_string(i));
    }
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const std::vector<Sheet> reference =
        buildSheets(projectOf({fixtures::bathroom::bathRoom(catalog)}), catalog, SheetOptions{});
    expectNoCrossings(reference, "reference bathroom");
    for (std::size_t i = 0; i < reference.size(); ++i) saveShot(reference[i], "sheet-reference-" + std::to_string(i));
}

// Every sheet of a room of every template, with one niche and with two, a shower zone with a point
// and with a linear drain, the floor laid straight, diagonally and in a herringbone: no text
// overlaps another, no line that is printed runs through a text, every leader ends at its text and
// every dimension value stands over its own segment.
TEST(SheetTextClearance, NoTextCrossesATextOrALineOnTheSheetsOfAnyTemplateRoom)
{
    const model::Catalog catalog = threeTileCatalog();
    int rooms = 0;
    for (const model::RoomTemplate& info : model::roomTemplates())
        for (const int niches : {1, 2})
            for (const Drain drain : {Drain::Point, Drain::Linear})
                for (const char* pattern : {"straight", "diagonal", "herringbone"}) {
                    const model::Room room = templateRoom(info.id, niches, drain, pattern);
                    const std::string name = info.id + ", niches " + std::to_string(room.niches.size()) +
                                             (drain == Drain::Point ? ", point drain, " : ", linear drain, ") + pattern;
                    EXPECT_EQ(room.niches.size(), static_cast<std::size_t>(niches)) << name;
                    EXPECT_EQ(room.showerZones.size(), 1u) << name;
                    const std::vector<Sheet> sheets = buildSheets(projectOf({room}), catalog, SheetOptions{});
                    EXPECT_GE(sheets.size(), 4u) << name;
                    expectNoCrossings(sheets, name);
                    ++rooms;
                    // The designer's bathroom.
                    if (info.id == "bath_combined" && niches == 2 && drain == Drain::Point &&
                        std::string(pattern) == "diagonal")
                        for (std::size_t i = 0; i < sheets.size(); ++i) saveShot(sheets[i], "designer-" + std::to_string(i));
                    // The room with a column at its wall, whose faces' chains stand in the room.
                    if (info.id == "column" && niches == 1 && drain == Drain::Point && std::string(pattern) == "straight")
                        saveShot(sheets.front(), "column-plan");
                    if (std::getenv("QOR_DEBUG_SHOTS"))
                        for (std::size_t i = 0; i < sheets.size(); ++i)
                            if (!textCrossings(sheets[i]).empty() || !settledTextFaults(sheets[i]).empty())
                                saveShot(sheets[i], "fail-" + name + "-" + std::to_string(i));
                }
    EXPECT_GE(rooms, 12 * 12);
}
