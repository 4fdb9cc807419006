#include <gtest/gtest.h>

#include "desktop/interact/elevation_geometry.h"
#include "geom/polygon.h"
#include "desktop/plan_room_fixture.h"
#include "room/wall_runs.h"

namespace qor::desktop {
namespace {

using test::planTestRoom;

const char* const kThin = "\u2009";

TEST(ElevationGeometry, InvalidIndicesGiveNothing)
{
    const model::Room room = planTestRoom();
    for (const int wall : {-1, 5}) {
        const ElevationGeometry g = elevationGeometryOf(room, wall);
        EXPECT_FALSE(g.valid);
        EXPECT_EQ(g.wall, -1);
        EXPECT_GT(g.bounds.minX, g.bounds.maxX);
        EXPECT_EQ(pickOnElevation(g, room, {100, 100}, 4.0), Selection{});
        EXPECT_EQ(pickBlockOnElevation(g, {100, 100}), Selection{});
        EXPECT_TRUE(itemsOnElevation(g, room, {100, 100}, 4.0).empty());
    }
}

TEST(ElevationGeometry, FloorViewHasTheFloorOnly)
{
    const model::Room room = planTestRoom();
    const ElevationGeometry g = elevationGeometryOf(room, 4);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.wall, 4);
    EXPECT_EQ(g.face.key, "floor");
    EXPECT_TRUE(g.openings.empty() && g.solids.empty() && g.niches.empty() && g.nicheBacks.empty() &&
                g.solidFaces.empty());
    const Selection floor{2, "r", "floor", "", -1};
    EXPECT_EQ(pickOnElevation(g, room, {1000, 1000}, 4.0), floor);
    EXPECT_EQ(pickOnElevation(g, room, {-3, 1000}, 4.0), floor);  // within the tolerance outside
    EXPECT_TRUE(itemsOnElevation(g, room, {-3, 1000}, 4.0).empty());
    ASSERT_EQ(itemsOnElevation(g, room, {0, 1000}, 4.0).size(), 1u);  // on the outline
    EXPECT_EQ(itemsOnElevation(g, room, {0, 1000}, 4.0)[0].selection, floor);
}

TEST(ElevationGeometry, WallShowsOpeningsSolidsAndNiches)
{
    model::Room room = planTestRoom();
    room.openings[0].name = "Вход";  // the plan shows the name, the elevation does not
    room.niches[0].name = "Полка";
    const ElevationGeometry bottom = elevationGeometryOf(room, 0);
    ASSERT_TRUE(bottom.valid);
    EXPECT_EQ(bottom.face.key, "wall:0");
    ASSERT_EQ(bottom.openings.size(), 1u);
    EXPECT_EQ(bottom.openings[0].outline, geom::rect(300, 0, 800, 2000));
    EXPECT_EQ(bottom.openings[0].label, std::string("Дверь 800×2") + kThin + "000");
    EXPECT_EQ(pickOnElevation(bottom, room, {1103, 500}, 4.0), (Selection{4, "r", "", "d", -1}));
    EXPECT_EQ(pickOnElevation(bottom, room, {1500, 500}, 4.0), (Selection{2, "r", "wall:0", "", -1}));

    // The box against the left wall: its stretch of the wall and its side facing the same way.
    const ElevationGeometry left = elevationGeometryOf(room, 3);
    ASSERT_EQ(left.solids.size(), 1u);
    EXPECT_EQ(left.solids[0].outline, geom::rect(1000, 0, 600, 1200));
    EXPECT_EQ(left.solids[0].label, "Короб");
    ASSERT_EQ(left.solidFaces.size(), 1u);
    EXPECT_EQ(left.solidFaces[0].label, "Короб · грань");
    EXPECT_EQ(left.solidFaces[0].selection.kind, 2u);
    EXPECT_TRUE(left.solidFaces[0].selection.surface.starts_with("solid:b:side:"));
    EXPECT_EQ(geom::bounds(left.solidFaces[0].outline), geom::bounds(geom::rect(1000, 0, 600, 1200)));
    EXPECT_EQ(pickBlockOnElevation(left, {1300, 600}), (Selection{7, "r", "", "b", -1}));
    const std::vector<PickEntry> items = itemsOnElevation(left, room, {1300, 600}, 4.0);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "Короб · грань");
    EXPECT_EQ(items[1].selection, (Selection{7, "r", "", "b", -1}));
    EXPECT_EQ(items[2].selection, (Selection{2, "r", "wall:3", "", -1}));

    const ElevationGeometry right = elevationGeometryOf(room, 1);
    ASSERT_EQ(right.niches.size(), 1u);
    ASSERT_EQ(right.nicheBacks.size(), 1u);
    EXPECT_EQ(right.niches[0].outline, geom::rect(500, 1000, 600, 400));
    EXPECT_EQ(right.niches[0].label, "Ниша «Полка»");
    EXPECT_EQ(right.nicheBacks[0].label, "Ниша «Полка»");
    EXPECT_EQ(right.niches[0].selection, (Selection{9, "r", "", "n", -1}));
    EXPECT_EQ(right.nicheBacks[0].selection, (Selection{2, "r", "niche:n:back", "", -1}));
    EXPECT_EQ(pickOnElevation(right, room, {800, 1200}, 4.0), right.nicheBacks[0].selection);
    EXPECT_EQ(pickBlockOnElevation(right, {800, 1200}), right.niches[0].selection);
    room.niches[0].name.clear();
    EXPECT_EQ(elevationGeometryOf(room, 1).niches[0].label, "Ниша");
}

TEST(ElevationGeometry, SolidsMustStandOnTheWallLine)
{
    const struct {
        double gap;
        std::size_t shown;
    } cases[] = {{0.0, 1}, {1.4, 1}, {1.6, 0}};
    for (const auto& c : cases) {
        model::Room room = planTestRoom();
        room.solids = {fixtures::bathroom::box("b", geom::rect(c.gap, 1000, 300, 600), 1200)};
        EXPECT_EQ(elevationGeometryOf(room, 3).solids.size(), c.shown) << c.gap;
    }
    // A wedge touching the wall over 0.8 mm only.
    model::Room room = planTestRoom();
    room.solids = {fixtures::bathroom::box("b", {{0, 1000}, {300, 900}, {0, 1000.8}}, 1200)};
    EXPECT_TRUE(elevationGeometryOf(room, 3).solids.empty());
}

TEST(ElevationGeometry, ArcWallShowsItsFirstSide)
{
    model::Room room = fixtures::bathroom::planRoom();
    const std::vector<model::WallRun> runs = model::wallRuns(room);
    ASSERT_EQ(runs.size(), 1u);
    const model::WallRun& run = runs[0];
    const int other = run.segments.back() == run.first ? run.segments.front() : run.segments.back();
    room.openings = {fixtures::bathroom::opening(model::OpeningKind::Window, "on", run.first, 100, 900, 400, 400),
                     fixtures::bathroom::opening(model::OpeningKind::Window, "off", other, 100, 900, 400, 400)};
    const ElevationGeometry g = elevationGeometryOf(room, other);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.wall, run.first);
    EXPECT_EQ(g.face.key, "wall:" + std::to_string(run.first));
    ASSERT_EQ(g.openings.size(), 1u);
    EXPECT_EQ(g.openings[0].selection.itemId, "on");
}

}  // namespace
}  // namespace qor::desktop
