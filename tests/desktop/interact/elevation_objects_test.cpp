/*
 * Checks how objects standing near a wall become hit shapes in that wall's elevation, and which
 * symbol strokes each shape carries. The helpers build a one-asset catalog and place cabinets by
 * their distance from the bottom wall, so expected results follow from plan coordinates. Plain
 * tests use an asset without a model file; the fixture installs a stub outline source, which is
 * process-wide state that has to be set before shapes are requested and cleared afterwards.
 */
#include <memory>

#include <gtest/gtest.h>

#include "desktop/interact/elevation_objects.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "desktop/plan_room_fixture.h"
#include "room/asset_outline.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

// The bottom wall (wall 0) of the 2000 × 3000 test room runs, seen from inside, from plan x 2000
// (u 0) to plan x 0 (u 2000); the room lies at plan y > 0.
model::Catalog cabinetCatalog(const std::string& modelFile = {})
{
    model::Catalog catalog;
    model::Asset cabinet;
    // cabinetAt refers to the asset by this id. If the two differed, its objects would be left
    // out, as "lost" is in the first test.
    cabinet.id = "cab";
    cabinet.name = "Тумба";
    cabinet.size = {600, 300, 800};
    cabinet.model = modelFile;
    catalog.assets[cabinet.id] = cabinet;
    return catalog;
}

// A cabinet centred on plan x whose side nearest the bottom wall lies at plan y `near`.
model::Object cabinetAt(const char* id, double x, double near)
{
    model::Object o;
    o.id = id;
    o.asset = "cab";
    // The position is the middle of the edge farther from the bottom wall, and 300 is the asset's
    // depth. With `near` 20 the position is y 320 and the unrotated body covers y 20 to 320.
    o.pos = {x, near + 300.0, 0.0};
    return o;
}

std::vector<std::string> idsOf(const std::vector<HitShape>& shapes)
{
    std::vector<std::string> ids;
    for (const HitShape& s : shapes) ids.push_back(s.selection.itemId);
    return ids;
}

TEST(WallElevationObjects, ListsObjectsNearTheWallFarthestFirst)
{
    model::Room room = test::planTestRoom();
    // Each cabinet probes one limit. "edge" at exactly 300 mm is listed and "beyond" at 300.5 is
    // not; 40 mm into the wall passes, 60 mm does not. Widths reach 300 mm either side of x, so
    // "past" ends at x -100, off the wall, while "overlap" ends at x 1 and still counts.
    room.objects = {cabinetAt("near", 1000, 20),     cabinetAt("far", 1000, 100),  cabinetAt("edge", 400, 300),
                    cabinetAt("beyond", 400, 300.5), cabinetAt("pushed", 1600, -40), cabinetAt("next", 1600, -60),
                    cabinetAt("past", -400, 0),      cabinetAt("overlap", -299, 0), cabinetAt("tie", 1500, 100)};
    // An object whose asset is not in the catalog is skipped, although its distance of 50 mm would
    // qualify.
    room.objects.push_back(cabinetAt("lost", 1000, 50));
    room.objects.back().asset = "nope";
    const std::vector<HitShape> shapes = wallElevationObjects(room, cabinetCatalog(), 0, 300.0);
    // Order runs from the largest distance to the smallest: 300, 100, 100, 20, 0, -40. "far" and
    // "tie" are equally distant and keep their order in the room.
    EXPECT_EQ(idsOf(shapes), (std::vector<std::string>{"edge", "far", "tie", "near", "overlap", "pushed"}));

    const HitShape& near = shapes[3];
    EXPECT_EQ(near.selection, (Selection{5, "r", "", "near", -1}));
    EXPECT_EQ(near.label, "Тумба");
    // Wall u is 2000 minus plan x, so a cabinet over x 700 to 1300 covers u 700 to 1300; the
    // second axis is height, 0 to 800.
    EXPECT_EQ(geom::bounds(near.outline), geom::bounds(geom::rect(700, 0, 600, 800)));
    EXPECT_TRUE(near.symbol.empty());  // no model outline and no bath rim

    // The room has walls 0 to 3, so -1 and 4 are the nearest indices outside the range; both give
    // an empty list.
    EXPECT_TRUE(wallElevationObjects(room, cabinetCatalog(), -1, 300.0).empty());
    EXPECT_TRUE(wallElevationObjects(room, cabinetCatalog(), 4, 300.0).empty());
}

TEST(WallElevationObjects, ListsObjectsAtTheAdjacentWallNearTheCorner)
{
    model::Room room = test::planTestRoom();
    model::Object side = cabinetAt("side", 0, 0);
    // Turned by 90°, the 600 mm width runs along y. Centred on y 400 it covers 100 to 700, which
    // puts its nearest end 100 mm from the bottom wall.
    side.rot = 90.0;  // back against the left wall, 100 mm off the bottom wall
    side.pos = {0.0, 400.0, 0.0};
    room.objects = {side};
    EXPECT_EQ(idsOf(wallElevationObjects(room, cabinetCatalog(), 0, 300.0)), (std::vector<std::string>{"side"}));
}

// A bath with a screen shows only what stands above the screen's top.
TEST(WallElevationObjects, BathScreenCutsTheOutlineAtItsRim)
{
    model::Room room = test::planTestRoom();
    room.objects = {cabinetAt("bath", 1000, 0)};
    model::Solid screen = fixtures::bathroom::box("scr", geom::rect(700, 290, 600, 10), 560);
    screen.kind = model::SolidKind::BathScreen;
    // This id ties the screen to the bath. The screen is 560 high and the bath 800, so the strip
    // from 560 to 800 remains.
    screen.hostObject = "bath";
    room.solids = {screen};
    const std::vector<HitShape> shapes = wallElevationObjects(room, cabinetCatalog(), 0, 300.0);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].symbol.size(), 1u);  // the rectangle above the rim
    const model::SymbolStroke& piece = shapes[0].symbol[0];
    EXPECT_TRUE(piece.closed && piece.outline);
    const geom::Box box = geom::bounds(piece.points);
    EXPECT_NEAR(box.minY, 560.0, 1e-6);
    EXPECT_NEAR(box.maxY, 800.0, 1e-6);
    EXPECT_NEAR(box.minX, 700.0, 1e-6);
}

// Supplies a ready outline in place of one built from a model file, so that the symbol strokes can
// be predicted.
class WallElevationOutline : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto outline = std::make_shared<model::AssetOutline>();
        outline->frontShapes = {geom::rect(-300, 0, 600, 800)};
        // Points are relative to the object's middle and the floor: two horizontal lines across
        // the full width, at heights 300 and 700, one on each side of the 560 rim used below.
        outline->frontLines = {{{-300, 300}, {300, 300}}, {{-300, 700}, {300, 700}}};
        outline->sideShapes = outline->frontShapes;
        outline->sideLines = outline->frontLines;
        std::shared_ptr<const model::AssetOutline> shared = outline;
        // The lambda captures the shared pointer by value, which keeps the outline alive after
        // SetUp returns.
        model::setOutlineSource(
            [shared](const model::Asset&, std::optional<double>) { return model::OutlineJob([shared] { return shared; }); },
            [] {});
    }
    // The source outlives the fixture object, so without this reset later tests in the same
    // process would still get the stub outline.
    void TearDown() override { model::setOutlineSource({}, {}); }

    std::vector<HitShape> shapesFor(model::Room room)
    {
        const model::Catalog catalog = cabinetCatalog("models/cab.glb");
        wallElevationObjects(room, catalog, 0, 300.0);  // asks for the outlines
        model::waitOutlinesIdle();
        // The first call's result is dropped because outlines may not have arrived yet; only this
        // call, made after the wait, is sure to see them.
        return wallElevationObjects(room, catalog, 0, 300.0);
    }
};

TEST_F(WallElevationOutline, EdgeLinesFollowTheClippedSilhouette)
{
    model::Room room = test::planTestRoom();
    room.objects = {cabinetAt("bath", 1000, 0)};
    const std::vector<HitShape> whole = shapesFor(room);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(whole[0].symbol.size(), 3u);  // the silhouette and both edge lines
    EXPECT_TRUE(whole[0].symbol[0].outline);
    EXPECT_FALSE(whole[0].symbol[1].closed || whole[0].symbol[1].outline);

    model::Solid screen = fixtures::bathroom::box("scr", geom::rect(700, 290, 600, 10), 560);
    screen.kind = model::SolidKind::BathScreen;
    screen.hostObject = "bath";
    room.solids = {screen};
    const std::vector<HitShape> cut = shapesFor(room);
    // Three strokes become two: the silhouette, now starting at 560, and the line at 700.
    ASSERT_EQ(cut[0].symbol.size(), 2u);  // the line at 300 mm is under the rim
    EXPECT_NEAR(geom::bounds(cut[0].symbol[0].points).minY, 560.0, 1e-6);
    EXPECT_NEAR(cut[0].symbol[1].points[0].y, 700.0, 1e-6);
}

}  // namespace
}  // namespace qor::desktop
