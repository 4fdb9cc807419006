// Openings and objects on wall elevations: which objects a wall shows, silhouettes from the outline
// provider with their line work, the cut at a bath's rim, the box fallback and furniture parts.

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/asset_outline.h"
#include "sheet/elevation_objects.h"

using namespace qor;
using namespace qor::sheet;

namespace {

// Draws the objects and openings of a hand-built room on a wall elevation, then checks the sheet's
// paths and the rings that the object drawing returns. Small builders supply the room, catalogue
// and objects, so a test changes just the values it is about. The plain tests run without an
// outline source and get boxes. The fixture installs a source for its own tests and removes it
// afterwards, because the source outlives a single test. This view divides model mm by 10, so 1200
// mm along the wall lands at 120 on the sheet.
const View kTenth{{0, 0}, {0, 0}, 10};

// 3000 × 2500; wall 0 runs along y = 0, seen from inside its left end is x = 3000.
model::Room room()
{
    model::Room r;
    r.id = "r";
    // Wall 0 is the side between the first two points, so reordering them would shift the expected
    // positions below.
    r.contour = {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
    return r;
}

model::Catalog catalog()
{
    model::Catalog c;
    // The list takes its element type from the first entry, so that one must spell out the tuple
    // while the others can be bare braces. Sizes are width, depth and height in mm.
    for (const auto& [id, kind, size] : {std::tuple{"basin", "basin", std::array<double, 3>{600, 400, 200}},
                                         {"bath", "bath", std::array<double, 3>{1700, 700, 600}},
                                         {"furniture.vanity", "furniture", std::array<double, 3>{800, 450, 850}}}) {
        model::Asset a;
        a.id = id;
        a.kind = kind;
        a.size = size;
        a.model = std::string(id) + ".glb";
        c.assets[a.id] = a;
    }
    return c;
}

// An object facing into the room from wall 0, its back `gap` mm in front of the wall.
model::Object facing(const std::string& asset, double x, double gap, double z)
{
    // The id joins the asset and the whole mm of x, as in "basin1500", so two objects of one asset
    // at the same x would share an id.
    model::Object o;
    o.id = asset + std::to_string(static_cast<int>(x));
    o.asset = asset;
    o.pos = {x, gap, z};
    o.rot = 180;
    return o;
}

// A bath against wall 0 behind a bath screen whose top is the rim.
model::Room screenedBath(double rim)
{
    model::Room r = room();
    r.objects = {facing("bath", 1500, 0, 0)};
    model::Solid screen;
    screen.kind = model::SolidKind::BathScreen;
    // The screen finds its bath by object id, so the object has to be in the room before this line
    // reads the id.
    screen.hostObject = r.objects[0].id;
    screen.height = rim;
    r.solids = {screen};
    return r;
}

geom::Box boxOf(const std::vector<geom::Vec2>& ring) { return geom::bounds(ring); }

}  // namespace

TEST(ElevationObjects, WallShowsTheObjectsStandingInFrontOfIt)
{
    struct Case {
        double x, gap;
        int wall;
        bool shown;
    };
    // With no wall assigned (-1) the gap decides: 200 mm counts as in front of the wall, 400 mm
    // does not, and 60 mm behind its plane does not either. An assigned wall overrides the 400 mm
    // gap. At x = 100 the 600 mm basin spans -200 to 400 and still shows, while at x = -500 it
    // ends at -200, wholly past the wall.
    for (const Case& c : {Case{1500, 200, -1, true}, {1500, 400, -1, false}, {1500, 400, 0, true}, {100, 0, -1, true},
                          {-500, 0, -1, false}, {1500, -60, -1, false}}) {
        model::Room r = room();
        model::Object o = facing("basin", c.x, c.gap, 800);
        o.wall = c.wall;
        r.objects = {o};
        Sheet sheet;
        const auto rings = drawElevationObjects(sheet, kTenth, r, 0, catalog());
        EXPECT_EQ(rings.size(), c.shown ? 1u : 0u) << c.x << " " << c.gap;
        EXPECT_EQ(sheet.paths.size(), c.shown ? 1u : 0u);
    }
    Sheet none;
    // The room has four walls, so index 9 must give an empty result rather than read past the
    // contour.
    EXPECT_TRUE(drawElevationObjects(none, kTenth, room(), 9, catalog()).empty());
}

TEST(ElevationObjects, ObjectWithoutOutlineIsAWhiteBoxAtItsElevation)
{
    model::Room r = room();
    r.objects = {facing("basin", 1500, 0, 800), facing("missing", 1500, 0, 0)};
    r.objects[1].asset = "missing";
    Sheet sheet;
    const auto rings = drawElevationObjects(sheet, kTenth, r, 0, catalog());
    // An object whose asset is not in the catalogue is skipped, which leaves one ring for two
    // objects.
    ASSERT_EQ(rings.size(), 1u);
    // Seen from inside, x = 1500 is 3000 - 1500 = 1500 mm from the left end. Half the width of 600
    // either side gives 1200 to 1800, and the height runs from 800 to 800 + 200, all divided by
    // 10.
    EXPECT_EQ(boxOf(rings[0]), (geom::Box{120, 80, 180, 100}));
    const Path& box = sheet.paths[0];
    EXPECT_TRUE(box.closed);
    EXPECT_EQ(box.stroke.width, 0.35);
    EXPECT_EQ(box.fill.colour, 0xFFFFFFu);
}

TEST(ElevationObjects, FurnitureShowsItsPartsOnItsBox)
{
    model::Room r = room();
    r.objects = {facing("furniture.vanity", 1500, 0, 0)};
    Sheet sheet;
    const auto rings = drawElevationObjects(sheet, kTenth, r, 0, catalog());
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_GT(sheet.paths.size(), 1u);
    // Path 0 is the box itself, so the parts start at 1. The box is 800 wide around 1500, hence
    // 110 to 190 on the sheet.
    for (std::size_t i = 1; i < sheet.paths.size(); ++i) {
        const Path& part = sheet.paths[i];
        const geom::Box b = boxOf(part.rings[0]);
        EXPECT_GE(b.minX, 110 - 1e-9);
        EXPECT_LE(b.maxX, 190 + 1e-9);
        EXPECT_TRUE(part.stroke.width == 0.18 || (part.stroke.width == 0.25 && part.fill.on && part.fill.colour == 0));
    }
}

TEST(ElevationObjects, BathBehindAScreenShowsOnlyWhatIsAboveTheRim)
{
    model::Room r = screenedBath(560);
    Sheet sheet;
    const auto rings = drawElevationObjects(sheet, kTenth, r, 0, catalog());
    ASSERT_EQ(rings.size(), 1u);
    // The bath is 600 high and the rim is at 560, so a strip of 40 mm is left, 56 to 60 on the
    // sheet.
    EXPECT_NEAR(boxOf(rings[0]).minY, 56, 1e-9);
    EXPECT_NEAR(boxOf(rings[0]).maxY, 60, 1e-9);
    // A rim above the whole bath leaves nothing to draw.
    r.solids[0].height = 700;
    // A fresh sheet is needed here, as the first one already holds the paths of the visible strip.
    Sheet hidden;
    EXPECT_TRUE(drawElevationObjects(hidden, kTenth, r, 0, catalog()).empty());
    EXPECT_TRUE(hidden.paths.empty());
}

// An outline source without a worker: outlines are loaded at the first call.
class ElevationOutlines : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::setOutlineSource(
            [](const model::Asset& asset, std::optional<double>) -> model::OutlineJob {
                // The asset's front rectangle, with lines at 0.3 and 0.9 of its height (asset mm).
                return [w = asset.size[0] / 2, h = asset.size[2]] {
                    auto o = std::make_shared<model::AssetOutline>();
                    o->frontShapes = {{{-w, 0}, {w, 0}, {w, h}, {-w, h}}};
                    o->frontLines = {{{-w, 0.3 * h}, {w, 0.3 * h}}, {{-w, 0.9 * h}, {w, 0.9 * h}}};
                    return std::shared_ptr<const model::AssetOutline>(o);
                };
            },
            {});
    }
    // Without this reset, tests that expect the box fallback could get outlines when they run
    // later in the same process.
    void TearDown() override { model::setOutlineSource({}, {}); }
};

TEST_F(ElevationOutlines, SilhouetteIsFilledWhiteWithItsLinesOnTop)
{
    model::Room r = room();
    r.objects = {facing("basin", 1500, 0, 800)};
    const model::Catalog c = catalog();
    Sheet sheet;
    const auto rings = drawElevationObjects(sheet, kTenth, r, 0, c);
    ASSERT_EQ(rings.size(), 1u);
    // One path for the silhouette and one for each of the outline's two lines, with the silhouette
    // first so that its white fill does not cover them.
    ASSERT_EQ(sheet.paths.size(), 3u);
    EXPECT_EQ(boxOf(rings[0]), (geom::Box{120, 80, 180, 100}));
    EXPECT_TRUE(sheet.paths[0].closed);
    EXPECT_EQ(sheet.paths[0].fill.colour, 0xFFFFFFu);
    EXPECT_FALSE(sheet.paths[1].closed || sheet.paths[1].fill.on);
    EXPECT_EQ(sheet.paths[1].stroke.width, 0.25);
}

TEST_F(ElevationOutlines, RimCutsSilhouetteAndLines)
{
    model::Room r = screenedBath(400);
    const model::Catalog c = catalog();
    Sheet sheet;
    const auto rings = drawElevationObjects(sheet, kTenth, r, 0, c);
    ASSERT_EQ(rings.size(), 1u);
    // The front is 600 high with lines at 180 and 540, and the rim at 400 becomes the silhouette's
    // new lower edge.
    EXPECT_NEAR(boxOf(rings[0]).minY, 40, 1e-9);
    // Of the two lines only the upper one (at 540 mm) stands above the rim.
    ASSERT_EQ(sheet.paths.size(), 2u);
    EXPECT_NEAR(sheet.paths[1].rings[0][0].y, 54, 1e-9);
}

TEST(ElevationOpenings, DoorsAndWindowsAreFramedRectangles)
{
    model::Room r = room();
    model::Opening window;
    window.kind = model::OpeningKind::Window;
    window.wall = 0;
    window.x = 1000;
    window.y = 900;
    window.w = 800;
    window.h = 1200;
    Sheet sheet;
    drawElevationOpening(sheet, kTenth, r, window);
    ASSERT_FALSE(sheet.paths.empty());
    // The colour check in the loop would also pass with white frames alone, so this flag proves
    // that a pane was drawn.
    bool glass = false;
    for (const Path& p : sheet.paths) {
        EXPECT_TRUE(p.closed && p.fill.on);
        glass = glass || p.fill.colour == 0xDCEBF0;
        EXPECT_TRUE(p.fill.colour == 0xDCEBF0 || p.fill.colour == 0xFFFFFF);
    }
    EXPECT_TRUE(glass);
    EXPECT_TRUE(std::any_of(sheet.paths.begin(), sheet.paths.end(), [](const Path& p) { return p.stroke.width == 0.35; }));
    // Vents and hatches keep the window's position and size here, so the kind alone makes them
    // draw nothing.
    for (model::OpeningKind kind : {model::OpeningKind::Vent, model::OpeningKind::Hatch}) {
        model::Opening other = window;
        other.kind = kind;
        Sheet nothing;
        drawElevationOpening(nothing, kTenth, r, other);
        EXPECT_TRUE(nothing.paths.empty());
    }
}
