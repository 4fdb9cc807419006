// Structural walls around a room without a plan (openings and niches cut, hatches not) and of the
// floor plan (full-height walls only, cut extents and directions, raised rooms, empty plans).
#include <gtest/gtest.h>

#include <set>

#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "model/floor_plan.h"
#include "room/plan_rooms.h"
#include "scene/build/scene_options.h"
#include "scene/structure/shell.h"
#include "scene/shell_fixture.h"

namespace qor::scene {
namespace {

using detail::ShellMeshes;
using detail::WallContext;
using test::PlanTriangle;

// The id is made from the kind's number, so openings of different kinds in one room get different
// ids.
model::Opening opening(model::OpeningKind kind, int wall, double x, double y, double w, double h)
{
    const std::string id = "o" + std::to_string(static_cast<int>(kind));
    return fixtures::bathroom::opening(kind, id.c_str(), wall, x, y, w, h);
}

// Reads one corner per triangle, which is enough for the horizontal ones passed in. Rounding to
// 0.1 mm absorbs float error and lets equal heights merge in the set.
std::set<double> heightsOf(const std::vector<PlanTriangle>& triangles)
{
    std::set<double> out;
    for (const PlanTriangle& t : triangles) out.insert(std::round(t.p[0].z * 10.0) / 10.0);
    return out;
}

TEST(RoomWalls, RingTopsAndSlabAroundTheRoom)
{
    const model::Room room = test::boxRoom("r", 3000, 2000);
    SceneOptions options;
    options.ceilings = true;
    ShellMeshes shell;
    addRoomWalls(room, {5000, 0}, options, shell);
    // The walls are 100 mm thick on every side: 3200 × 2200 − 3000 × 2000 = 1 040 000 mm².
    const double ring = 3200.0 * 2200.0 - 3000.0 * 2000.0;
    // The origin given to `addRoomWalls` is passed again here, so the triangles come back in the
    // room's own coordinates. Tops, floor slab and ceiling underside must each cover just the
    // ring.
    EXPECT_NEAR(test::areaAt(test::planTriangles(shell.tops, {5000, 0}), 2700), ring, 1);
    EXPECT_NEAR(test::areaAt(test::horizontal(test::planTriangles(shell.floorSlab, {5000, 0}), 1), 0), ring, 1);
    EXPECT_NEAR(test::areaAt(test::horizontal(test::planTriangles(shell.ceilingSlab, {5000, 0}), -1), 2698), ring, 1);
    float left = 1e9F;
    for (std::size_t i = 0; i < shell.walls.positions.size(); i += 3) left = std::min(left, shell.walls.positions[i]);
    // The inner face is at 5000 mm, the outer one 100 mm further left: 4900 mm, or 4.9 m.
    EXPECT_FLOAT_EQ(left, 4.9F) << "the ring's outer face, at the room's origin";
}

TEST(RoomWalls, DegenerateContourEmitsNothing)
{
    model::Room room = test::boxRoom("r", 3000, 2000);
    // Three points in a line enclose no area, so no ring can be formed, and slabs must not appear
    // without walls either.
    room.contour = {{0, 0}, {1000, 0}, {2000, 0}};
    ShellMeshes shell;
    addRoomWalls(room, {}, SceneOptions{}, shell);
    EXPECT_TRUE(shell.walls.indices.empty());
    EXPECT_TRUE(shell.tops.indices.empty());
    EXPECT_TRUE(shell.floorSlab.indices.empty());
}

TEST(RoomWalls, VentsAreCutHatchesAreNot)
{
    model::Room room = test::boxRoom("r", 3000, 2000);
    // A hatch alone must leave the walls whole. An uncut wall has no horizontal face, so an empty
    // list in both directions proves it.
    room.openings = {opening(model::OpeningKind::Hatch, 0, 500, 300, 400, 400)};
    ShellMeshes hatch;
    addRoomWalls(room, {}, SceneOptions{}, hatch);
    const auto plain = test::planTriangles(hatch.walls);
    EXPECT_TRUE(test::horizontal(plain, 1).empty());
    EXPECT_TRUE(test::horizontal(plain, -1).empty());

    room.openings.push_back(opening(model::OpeningKind::Vent, 0, 1500, 1000, 200, 200));
    // The room has walls 0 to 3, so index 4 is skipped. Had it been cut, heights 899 and 1501
    // would turn up below.
    room.openings.push_back(opening(model::OpeningKind::Window, 4, 500, 900, 600, 600));  // no such wall
    ShellMeshes vent;
    addRoomWalls(room, {}, SceneOptions{}, vent);
    const auto walls = test::planTriangles(vent.walls);
    // Cuts are widened by 1 mm all round: the vent from 1000 to 1200 has its sill at 999 and its
    // lintel at 1201.
    EXPECT_EQ(heightsOf(test::horizontal(walls, 1)), (std::set<double>{999}));
    EXPECT_EQ(heightsOf(test::horizontal(walls, -1)), (std::set<double>{1201}));
    // Sill, lintel and reveals carry the outward direction of wall 0 (plan −y, stored +v).
    for (const PlanTriangle& t : test::horizontal(walls, 1)) EXPECT_EQ(t.uv, (geom::Vec2{0, 1}));
}

TEST(RoomWalls, CutReachAndHeights)
{
    // One cut in wall 0: `y` and `depth` go in, while `reach`, the distance past the wall's inner
    // face, and `bottom` are expected.
    struct Case {
        double y;
        double depth;
        double reach;
        double bottom;
    };
    const model::Room room = test::boxRoom("r", 3000, 2000);
    // Depth −1 means right through: the 100 mm wall plus 5 mm. Depth 50 reaches 51. At 99.6 just
    // 0.4 mm of wall would be left, so the cut goes through to 105; at 98.4 there is 1.6 mm left
    // and it stops at 99.4. The bottom drops by 1 mm but not below the floor: 1000 → 999, while
    // 0.4 → 0.
    for (const Case& c : {Case{0, -1, 105, 0}, Case{1000, 50, 51, 999}, Case{1000, 99.6, 105, 999},
                          Case{0.4, 98.4, 99.4, 0}}) {
        WallContext context;
        detail::addRoomCut(room, 0, 1000, c.y, 600, 400, c.depth, context);
        ASSERT_EQ(context.cuts.size(), 1U);
        const detail::WallCut& cut = context.cuts[0];
        const geom::Box box = geom::bounds(cut.outline);
        EXPECT_NEAR(-box.minY, c.reach, 1e-9) << c.depth;
        // On the room side each cut sticks out 5 mm, so its edge does not coincide with the wall's
        // face.
        EXPECT_NEAR(box.maxY, 5, 1e-9);
        // 600 plus 1 mm on either side.
        EXPECT_NEAR(box.maxX - box.minX, 602, 1e-9);
        EXPECT_EQ(cut.bottom, c.bottom);
        // The height of 400 plus 1 mm above it.
        EXPECT_EQ(cut.top, c.y + 401);
        EXPECT_EQ(cut.direction, (geom::Vec2{0, -1}));
    }
    WallContext none;
    // A wall index past the end or below zero, and a width or height of zero, add no cut.
    detail::addRoomCut(room, 4, 0, 0, 600, 400, -1, none);
    detail::addRoomCut(room, -1, 0, 0, 600, 400, -1, none);
    detail::addRoomCut(room, 0, 0, 0, 0, 400, -1, none);
    detail::addRoomCut(room, 0, 0, 0, 600, 0, -1, none);
    EXPECT_TRUE(none.cuts.empty());
}

// A plan of two rooms, 3000 × 3000 each between wall axes, walls 200 thick on their axes.
struct PlanWalls : ::testing::Test {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;
    SceneOptions options;
    ShellMeshes shell;

    static model::Wall wall(const char* id, std::vector<geom::Vec2> points)
    {
        model::Wall w;
        w.id = id;
        w.points = std::move(points);
        return w;
    }

    // Kind and segment keep the model's defaults; tests change them where they matter. The id
    // joins wall and position.
    static model::PlanOpening planOpening(const char* wall, double along, double y, double w, double h)
    {
        model::PlanOpening o;
        o.id = std::string(wall) + std::to_string(static_cast<int>(along));
        o.wall = wall;
        o.along = along;
        o.y = y;
        o.w = w;
        o.h = h;
        return o;
    }

    void SetUp() override
    {
        // The outer wall repeats its first point to close the ring; the middle wall splits it at x
        // = 3000.
        plan.walls = {wall("outer", {{0, 0}, {6000, 0}, {6000, 3000}, {0, 3000}, {0, 0}}),
                      wall("mid", {{3000, 0}, {3000, 3000}})};
        // The rooms are found from the plan's walls instead of being typed in, so contours and
        // walls agree. The first assertion of the next test confirms that two are found.
        for (const model::PlanRoom& found : model::roomsFromPlan(plan).rooms) {
            model::Room room;
            room.id = "r" + std::to_string(rooms.size());
            room.contour = found.contour;
            rooms.push_back(room);
        }
    }

    // Hands over pointers into `rooms`, so a test sets up its rooms and options before calling
    // this. Slabs and tops stay in `shell` for further checks; the walls come back as plan
    // triangles.
    std::vector<PlanTriangle> build()
    {
        std::vector<const model::Room*> list;
        for (const model::Room& room : rooms) list.push_back(&room);
        addPlanWalls(plan, list, options, shell);
        return test::planTriangles(shell.walls);
    }
};

TEST_F(PlanWalls, ExteriorCutsFaceOutPartitionsNever)
{
    ASSERT_EQ(rooms.size(), 2U);
    // Two equal doors, one in the outer wall and one in the partition, so their results can differ
    // just by the wall they are in.
    plan.openings = {planOpening("outer", 1500, 0, 800, 2100), planOpening("mid", 1500, 0, 800, 2100)};
    const auto walls = build();
    const auto lintels = test::horizontal(walls, -1);
    EXPECT_EQ(heightsOf(lintels), (std::set<double>{2101}));
    EXPECT_TRUE(test::horizontal(walls, 1).empty()) << "doors start at the floor";
    double exterior = 0;
    double partition = 0;
    for (const PlanTriangle& t : lintels) {
        // The outer door's wall runs along y = 0, while the partition's door is far up the middle
        // wall, so y = 200 separates them.
        const bool onOuter = t.p[0].y < 200;
        (onOuter ? exterior : partition) += t.planArea();
        // The outer lintel carries the outward direction, plan −y stored as +v. A partition has a
        // room on both sides and no outward one, so it gets (0, 0), which means never cut away.
        EXPECT_EQ(t.uv, onOuter ? (geom::Vec2{0, 1}) : (geom::Vec2{0, 0}));
    }
    // 800 + 2 × 1 mm wide and 200 mm thick: 160 400 mm².
    EXPECT_NEAR(exterior, 802 * 200, 0.5) << "1 mm past each jamb, through the whole wall";
    EXPECT_NEAR(partition, 802 * 200, 0.5);
}

TEST_F(PlanWalls, OnlyValidOpeningsOnFullHeightWallsAreCut)
{
    plan.walls.push_back(wall("low", {{1000, 1000}, {2000, 1000}}));
    // Below the plan's height, so this wall is no part of the shell and its opening has nothing to
    // cut.
    plan.walls.back().height = 1000;
    model::PlanOpening hatch = planOpening("outer", 4500, 300, 600, 600);
    hatch.kind = model::OpeningKind::Hatch;
    model::PlanOpening window = planOpening("outer", 4500, 900, 900, 1200);
    window.kind = model::OpeningKind::Window;
    model::PlanOpening offSegment = planOpening("mid", 1500, 0, 800, 1500);
    // "mid" has two points and thus one segment, number 0; segment 1 does not exist.
    offSegment.segment = 1;
    // The invalid openings end at different heights, so a wrongly cut one would show itself in the
    // sets below: 801 for the low wall, 1701 for the unknown wall, 1801 for the one without width.
    plan.openings = {planOpening("low", 500, 0, 400, 800), planOpening("none", 500, 0, 400, 1700),
                     planOpening("outer", 1000, 0, 0, 1800), planOpening("outer", 1000, 0, 800, 0),
                     offSegment, hatch, window};
    const auto walls = build();
    // What remains is the window from 900 to 2100, widened by 1 mm: sill at 899, lintel at 2101.
    EXPECT_EQ(heightsOf(test::horizontal(walls, 1)), (std::set<double>{899}));
    EXPECT_EQ(heightsOf(test::horizontal(walls, -1)), (std::set<double>{2101}));
}

TEST_F(PlanWalls, RoomsTallerThanThePlanAreRaised)
{
    options.ceilings = true;
    // 0.4 mm over the plan's 2700 is within tolerance and keeps the common slab. A whole
    // millimetre raises the second room's part, whose top is then at 2701 + 200 = 2901.
    rooms[0].height = 2700.4;
    rooms[1].height = 2701;
    build();
    std::set<double> tops;
    for (const PlanTriangle& t : test::horizontal(test::planTriangles(shell.ceilingSlab), 1)) tops.insert(std::round(t.p[0].z));
    EXPECT_EQ(tops, (std::set<double>{2900, 2901}));
}

TEST_F(PlanWalls, NoFullHeightWallNothingAtAll)
{
    // Without a full-height wall the building has no outline, so the slabs go as well, although
    // the rooms are still passed in.
    for (model::Wall& w : plan.walls) w.height = 1000;
    build();
    EXPECT_TRUE(shell.walls.indices.empty());
    EXPECT_TRUE(shell.tops.indices.empty());
    EXPECT_TRUE(shell.floorSlab.indices.empty());
}

TEST_F(PlanWalls, SlabUnderTheWholeBuilding)
{
    const auto walls = build();
    ASSERT_FALSE(walls.empty());
    // Outer faces 100 mm beyond the axes: the slab's underside covers the building, holes filled.
    EXPECT_NEAR(test::areaAt(test::horizontal(test::planTriangles(shell.floorSlab), -1), -200), 6200.0 * 3200.0, 10);
    // The top stays open over the rooms, so what is left equals the footprint of the walls, the
    // partition included.
    double roomArea = 0;
    for (const model::Room& room : rooms) roomArea += geom::absArea(room.contour);
    EXPECT_NEAR(test::areaAt(test::horizontal(test::planTriangles(shell.floorSlab), 1), 0), 6200.0 * 3200.0 - roomArea, 10);
}

}  // namespace
}  // namespace qor::scene
