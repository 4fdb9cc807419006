// The sheets of one room: the floor plan with its walls, objects and openings, the wall elevation
// with openings and niche labels, and the construction sheets six to a sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "estimate/estimate_model.h"
#include "geom/polygon.h"
#include "sheet/floor_plan_walls.h"
#include "sheet/sheet_set.h"
#include "sheet/position_marks.h"
#include "sheet/svg_writer.h"
#include "sheet_set_fixture.h"
#include "store/tool_runner.h"

using namespace qor;
using namespace qor::sheet;
using namespace qor::sheet::test;

namespace {

// Draws small rooms built in code through the floor plan, wall elevation and construction sheet
// functions, then judges the returned sheets by their titles, texts and path styles. Rooms are
// given in millimetres of building and sheets in millimetres of paper, so at 1:15 a length of 3000
// becomes 200. The direct sheet calls share one empty estimate, since these checks concern layout
// and wording. The caption test instead builds a whole project's set and measures text boxes
// against each other.
const model::ProjectEstimate kNoEstimate;

// The id joins the kind's number and the wall index, so two openings of one kind on the same wall
// would get the same id; the rooms here avoid that.
model::Opening opening(model::OpeningKind kind, int wall, double x, double y, double w, double h)
{
    model::Opening o;
    o.id = "o" + std::to_string(static_cast<int>(kind)) + std::to_string(wall);
    o.kind = kind;
    o.wall = wall;
    o.x = x, o.y = y, o.w = w, o.h = h;
    return o;
}

// Width is compared exactly, so a caller has to pass the very value the drawing sets. A path with
// its stroke switched off is not counted, even if colour and width match.
int pathsWithStroke(const Sheet& sheet, std::uint32_t colour, double width)
{
    int n = 0;
    for (const Path& p : sheet.paths) n += p.stroked && p.stroke.colour == colour && p.stroke.width == width ? 1 : 0;
    return n;
}

}  // namespace

TEST(FloorPlanSheet, ScaleWallLegendAndOpenings)
{
    model::Room room = tiledRoom("Ванная", 3000, 2000, {});
    // Concrete is on wall 0 and gypsum on wall 1, so a legend laid out in wall order would put
    // concrete first. That lets the x comparison below prove ordering by kind.
    room.wallMaterial = {model::BaseMaterial::Concrete, model::BaseMaterial::Gypsum};
    room.openings = {opening(model::OpeningKind::Vent, 1, 500, 1500, 200, 200),
                     opening(model::OpeningKind::Window, 9, 0, 900, 600, 600)};
    const Sheet sheet = floorPlan(room, tileCatalog(), kNoEstimate, SheetOptions{});
    EXPECT_EQ(sheet.title, "План пола — Ванная");
    // At 1:10 the room would be 300 × 200 mm on paper, taller than the 192 mm drawing area, so the
    // next scale is expected.
    EXPECT_TRUE(hasText(sheet, "М 1:15"));
    // Gypsum (kind 2) before concrete (kind 5); the wall beyond the contour is skipped.
    const Text* gypsum = textStarting(sheet, "ГКЛ");
    const Text* concrete = textStarting(sheet, "Бетон");
    // textStarting returns null when nothing matches, so both pointers are asserted before they
    // are dereferenced.
    ASSERT_TRUE(gypsum && concrete);
    EXPECT_LT(gypsum->position.x, concrete->position.x);
    EXPECT_EQ(countTexts(sheet, "окно"), 1);
    EXPECT_EQ(pathsWithStroke(sheet, 0xFFFFFF, 1.2), 1);
}

TEST(FloorPlanSheet, ThinConcreteWallsAreSolidAtSmallScales)
{
    model::Room room = model::rectRoom("Зал", 20000, 14000, 2700);
    Sheet sheet;
    const double scale = 75;
    const View view{{40, 80}, {-200, -200}, scale};
    // The view is set by hand, so no scale choice takes part. The test sets no wall material and
    // expects concrete; the result names kind 5 once, not once for each of the four walls.
    EXPECT_EQ(drawWallSections(sheet, pointMap(view), room, scale), (std::vector<int>{5}));
    // 100 mm at 1:75 is 1.33 mm on paper: one dark path, no white ground.
    ASSERT_EQ(sheet.paths.size(), 1u);
    EXPECT_EQ(sheet.paths[0].fill.colour, 0x1F1F1Fu);
}

TEST(FloorPlanSheet, HighObjectsDashedMissingAssetsLeftOut)
{
    model::Catalog catalog = tileCatalog();
    model::Asset cabinet;
    cabinet.id = "cab";
    cabinet.kind = "cabinet";
    cabinet.size = {600, 300, 700};
    catalog.assets[cabinet.id] = cabinet;
    model::Room room = tiledRoom("Кухня", 3000, 2000, {});
    // The two heights pin the boundary: a cabinet at 800 is drawn dashed, one at 799 is not.
    for (const double z : {800.0, 799.0}) {
        model::Object object;
        object.asset = "cab";
        object.pos = {1000, 1990, z};
        // Assigning the list replaces the cabinet of the previous round, so each plan holds
        // exactly one.
        room.objects = {object};
        const Sheet sheet = floorPlan(room, catalog, kNoEstimate, SheetOptions{});
        int dashed = 0;
        for (const Path& p : sheet.paths) dashed += p.stroke.colour == 0x37474F && p.stroke.dash == 1 ? 1 : 0;
        EXPECT_EQ(dashed, z >= 800 ? 1 : 0) << z;
    }
    // The catalogue has no such asset, so the plan must have as many paths as that of the emptied
    // room below.
    model::Object missing;
    missing.asset = "nowhere";
    room.objects = {missing};
    const Sheet without = floorPlan(room, catalog, kNoEstimate, SheetOptions{});
    room.objects.clear();
    EXPECT_EQ(floorPlan(room, catalog, kNoEstimate, SheetOptions{}).paths.size(), without.paths.size());
}

TEST(WallElevationSheet, ScaleTitleOpeningsAndNicheLabels)
{
    model::Room room = tiledRoom("Ванная", 3000, 2000, {0});
    room.openings = {opening(model::OpeningKind::Vent, 0, 200, 2000, 200, 200),
                     opening(model::OpeningKind::Hatch, 0, 1200, 200, 300, 300)};
    room.openings[1].tiledHatch = true;
    model::Niche niche;
    niche.id = "n1";
    niche.wall = 0;
    niche.x = 1800, niche.y = 1000, niche.w = 600, niche.h = 600, niche.depth = 150, niche.shelves = 2;
    room.niches = {niche};
    // The same variable is reused, so the second niche keeps the wall, height, size and depth of
    // the first. With no shelves, the label drops its shelf part.
    niche.id = "n2", niche.name = "Полка", niche.x = 600, niche.shelves = 0;
    room.niches.push_back(niche);
    const Sheet sheet = wallElevation(room, 0, tileCatalog(), kNoEstimate, SheetOptions{});
    // rfind with position 0 matches only at the start of the title, which may go on after the
    // wall's number. Wall index 0 is shown as 1.
    EXPECT_EQ(sheet.title.rfind("Развёртка — Ванная, Стена 1", 0), 0u);
    EXPECT_TRUE(hasText(sheet, "М 1:15"));
    EXPECT_TRUE(hasText(sheet, "ниша, глубина 150, полок 2"));
    EXPECT_TRUE(hasText(sheet, "«Полка», ниша, глубина 150"));
    // The vent's two grey diagonals; the tiled hatch leaves no trace.
    EXPECT_EQ(pathsWithStroke(sheet, 0x555555, 0.18), 2);
    // A wall index outside the room still yields a sheet, but nothing is drawn on it and its title
    // falls back to the zero-based reference.
    const Sheet missing = wallElevation(room, 7, tileCatalog(), kNoEstimate, SheetOptions{});
    EXPECT_TRUE(missing.paths.empty() && missing.texts.empty());
    EXPECT_EQ(missing.title, "Развёртка — Ванная, wall:7");
}

TEST(WallElevationSheet, ANicheNamedByItsOwnWordSaysTheWordOnce)
{
    struct Case {
        const char* name;
        bool onScreen;  // a recess at the foot of a bath screen standing along the wall
        const char* label;
    };
    // A name equal to the label's own word, with a capital or a small first letter, is dropped;
    // other names are put in quotes before the word. "Для ног" is only part of "вырез для ног", so
    // it stays.
    const Case cases[] = {
        {"Ниша", false, "ниша, глубина 80, полок 2"},
        {"ниша", false, "ниша, глубина 80, полок 2"},
        {"Ниша у окна", false, "«Ниша у окна», ниша, глубина 80, полок 2"},
        {"Вырез для ног", true, "вырез для ног, глубина 80"},
        {"Для ног", true, "«Для ног», вырез для ног, глубина 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model::Room room = tiledRoom("Ванная", 3000, 2000, {0});
        model::Niche niche;
        niche.id = "n1";
        niche.name = c.name;
        niche.depth = 80;
        if (c.onScreen) {
            model::Solid screen;
            screen.id = "s1";
            screen.kind = model::SolidKind::BathScreen;
            screen.footprint = geom::rect(0, 0, 1700, 740);
            screen.height = 540;
            room.solids = {screen};
            // A wall of -1 together with a solid's id ties the recess to the screen instead of a
            // wall. The elevation of wall 0 must still carry its label, because the screen stands
            // along that wall.
            niche.solid = "s1", niche.wall = -1, niche.side = 2;
            niche.x = 100, niche.y = 0, niche.w = 1500, niche.h = 120;
        } else {
            niche.wall = 0, niche.x = 1800, niche.y = 1000, niche.w = 600, niche.h = 600, niche.shelves = 2;
        }
        room.niches = {niche};
        const Sheet sheet = wallElevation(room, 0, tileCatalog(), kNoEstimate, SheetOptions{});
        EXPECT_TRUE(hasText(sheet, c.label));
    }
}

TEST(ConstructionSheets, SixFacesToASheetAtOneScale)
{
    model::Room room = tiledRoom("Ванная", 3000, 2000, {});
    // Without solids there are no construction sheets at all, not one empty sheet.
    EXPECT_TRUE(constructionSheets(room, tileCatalog(), kNoEstimate, SheetOptions{}).empty());
    // Seven boxes with one tiled top each are one face more than a sheet takes. They are 200 wide
    // at steps of 300, so they stay 100 apart and end at 2100, inside the room.
    for (int i = 0; i < 7; ++i) {
        model::Solid box;
        box.id = "b" + std::to_string(i);
        box.footprint = geom::rect(100 + 300 * i, 100, 200, 200);
        box.height = 400;
        room.solids.push_back(box);
        // The finish finds its solid through the id inside the key, such as "solid:b0:top", so the
        // ids have to differ.
        room.finishes["solid:" + box.id + ":top"] = tiledWith("T1");
    }
    const std::vector<Sheet> sheets = constructionSheets(room, tileCatalog(), kNoEstimate, SheetOptions{});
    // Stops the test before the two indexed reads if the second sheet is absent.
    ASSERT_GE(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].title, "Конструктив — Ванная (1)");
    EXPECT_EQ(sheets[1].title, "Конструктив — Ванная (2)");
}

TEST(ConstructionSheets, OneScaleForTheLargestWidthAndHeight)
{
    for (const auto& [w, d, h, scale] : std::vector<std::tuple<double, double, double, const char*>>{
             {800, 600, 300, "М 1:10"}, {2000, 700, 300, "М 1:20"}}) {
        model::Room room = tiledRoom("Ванная", 3000, 2500, {});
        model::Solid box;
        box.id = "b";
        box.footprint = geom::rect(100, 100, w, d);
        box.height = h;
        room.solids = {box};
        room.finishes["solid:b:top"] = tiledWith("T1");
        const std::vector<Sheet> sheets = constructionSheets(room, tileCatalog(), kNoEstimate, SheetOptions{});
        ASSERT_EQ(sheets.size(), 1u);
        // A lone sheet has no number in brackets, unlike the (1) and (2) of a split set.
        EXPECT_EQ(sheets[0].title, "Конструктив — Ванная");
        EXPECT_TRUE(hasText(sheets[0], scale)) << w;
    }
}

// A 100 mm niche of the niche tool's size (600 × 400) on the tiled walls of a small bathroom, at
// places along the wall and heights around the tool's 1000 mm, the walls' cut pieces numbered: the
// niche's caption keeps clear of every other text of the wall's elevation, half a millimetre at least.
TEST(WallElevationSheet, TheNicheCaptionKeepsClearOfEveryOtherText)
{
    struct Case {
        int wall;
        double x, y;
        double tileW, tileH;
    };
    // Two walls, five places, four heights and four tile sizes make 160 cases. At x = 1100 the 600
    // wide niche ends at 1700, the room's full width.
    std::vector<Case> cases;
    for (const int wall : {0, 1})
        for (const double x : {0.0, 150.0, 550.0, 800.0, 1100.0})
            for (const double y : {900.0, 1000.0, 1100.0, 1250.0})
                for (const auto& [tw, th] : std::vector<std::pair<double, double>>{{300, 300}, {200, 600}, {600, 300}, {250, 400}})
                    cases.push_back({wall, x, y, tw, th});
    int checked = 0;
    for (const Case& c : cases) {
        // A fresh catalogue for each case keeps the changed tile size from reaching the next one.
        model::Catalog catalog = tileCatalog();
        catalog.skus.at("T1").size = {c.tileW, c.tileH};
        model::Room room = tiledRoom("Ванная", 1700, 2200, {0, 1, 2, 3});
        model::Niche niche;
        niche.id = "n1";
        niche.name = "Ниша";
        niche.wall = c.wall;
        niche.x = c.x, niche.y = c.y, niche.w = 600, niche.h = 400, niche.depth = 100;
        room.niches = {niche};
        // The set is built from a project, without the empty estimate the direct calls pass, so
        // the wall's sheet has to be looked up by title.
        const std::vector<Sheet> sheets = buildSheets(projectOf({room}), catalog, SheetOptions{});
        const std::string title = "Развёртка — Ванная, Стена " + std::to_string(c.wall + 1);
        const Sheet* wall = nullptr;
        // The loop has no break, so the last match wins. The pointer stays valid because the
        // vector is not changed afterwards.
        for (const Sheet& s : sheets)
            if (s.title.rfind(title, 0) == 0) wall = &s;
        ASSERT_NE(wall, nullptr) << title;
        const Text* caption = nullptr;
        for (const Text& t : wall->texts)
            if (t.text.find("глубина 100") != std::string::npos) caption = &t;
        ASSERT_NE(caption, nullptr);
        geom::Box clear = textBox(*caption);
        // Each call stretches the box to take in one more point: 10 to 20 across becomes 9.5 to
        // 20.5. Together they add the half millimetre on all four sides.
        clear.expand({clear.minX - 0.5, clear.minY - 0.5});
        clear.expand({clear.maxX + 0.5, clear.maxY + 0.5});
        for (const Text& t : wall->texts) {
            // The caption is skipped by address, as it would overlap itself. Empty texts have no
            // ink to collide with; sheet numbering can leave such texts behind.
            if (&t == caption || t.text.empty()) continue;
            ++checked;
            EXPECT_FALSE(boxesOverlap(clear, textBox(t)))
                << caption->text << " against " << t.text << " on wall " << c.wall << " at " << c.x << ", " << c.y
                << " with tiles " << c.tileW << " × " << c.tileH;
        }
        // Just one of the 160 cases writes a picture, and only if the variable names a folder.
        // Comparing doubles exactly works because the values are copied unchanged from the lists
        // above.
        if (const char* shots = std::getenv("QOR_SHOT_DIR"); shots && *shots && c.wall == 1 && c.x == 800 && c.y == 1100 &&
                                                              c.tileW == 300 && c.tileH == 300) {
            const std::string base = std::string(shots) + "/sheet-niche-caption";
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the converter reads it.
            std::ofstream(base + ".svg") << toSvg(*wall);
            store::runTool("rsvg-convert --dpi-x 90 --dpi-y 90 -b white -o '" + base + ".png' '" + base + ".svg'");
        }
    }
    // Without this, the test would pass even if no pair of texts had been compared.
    EXPECT_GT(checked, 0);
}
