#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/opening.h"
#include "model/room.h"
#include "surface/doorway_floor.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// 3000 × 2000 mm, counter-clockwise. Wall 0 lies along y = 0 and its axis runs from (3000, 0)
// towards (0, 0); the room is on the +y side.
Room doorwayFloorRoom(double wallThickness = 100.0)
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    r.wallThickness = {wallThickness};
    return r;
}

Opening door(Threshold threshold, bool swingOut = false, DoorType type = DoorType::Swing)
{
    Opening o;
    o.wall = 0;
    o.x = 1000;
    o.w = 800;
    o.h = 2100;
    o.threshold = threshold;
    o.swingOut = swingOut;
    o.doorType = type;
    return o;
}

// The patch of wall 0 from x = 1000 to 1800 along the wall, 1 mm into the room and `depth` into the wall.
Polygon patchOfDepth(double depth) { return {{2000, 1}, {1200, 1}, {1200, -depth}, {2000, -depth}}; }

}  // namespace

TEST(DoorwayDepth, ByThresholdDoorTypeAndSide)
{
    const struct {
        const char* what;
        double wall;
        Opening door;
        double depth;
    } cases[] = {
        {"leaf, opening into the room", 100, door(Threshold::Leaf), 40},
        {"leaf, opening out", 100, door(Threshold::Leaf, true), 60},
        {"arch, leaf", 100, door(Threshold::Leaf, false, DoorType::Arch), 50},
        {"arch, leaf, out", 100, door(Threshold::Leaf, true, DoorType::Arch), 50},
        {"leaf in a thin wall", 60, door(Threshold::Leaf), 30},
        {"sliding, leaf, thick wall", 250, door(Threshold::Leaf, false, DoorType::Sliding), 40},
        {"through the wall", 120, door(Threshold::Wall), 120},
        {"no threshold", 120, door(Threshold::None), 0},
        {"wall without its own thickness", 0, door(Threshold::Wall), 100},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(doorwayDepth(doorwayFloorRoom(c.wall), c.door), c.depth) << c.what;
}

TEST(DoorwayDepth, OnlyFloorDoorsOnAWallOfTheRoom)
{
    const Room r = doorwayFloorRoom();
    Opening raised = door(Threshold::Wall);
    raised.y = 2;
    Opening atOne = raised;
    atOne.y = 1;
    Opening window = door(Threshold::Wall);
    window.kind = OpeningKind::Window;
    Opening narrow = door(Threshold::Wall);
    narrow.w = 0;
    Opening offWall = door(Threshold::Wall);
    offWall.wall = 4;
    Opening unhooked = door(Threshold::Wall);
    unhooked.wall = -1;

    EXPECT_EQ(doorwayDepth(r, atOne), 100);
    for (const Opening& o : {raised, window, narrow, offWall, unhooked}) {
        EXPECT_EQ(doorwayDepth(r, o), 0);
        EXPECT_TRUE(doorwayFloor(r, o).empty());
        EXPECT_TRUE(doorwayThroughWall(r, o).empty());
    }
    EXPECT_EQ(doorwayFloor(r, atOne), patchOfDepth(100));
    EXPECT_EQ(doorwayThroughWall(r, atOne), patchOfDepth(101));
}

TEST(DoorwayPatch, RectangleAcrossTheOpeningClippedToTheWall)
{
    const Room r = doorwayFloorRoom();
    EXPECT_EQ(doorwayFloor(r, door(Threshold::Leaf)), patchOfDepth(40));
    EXPECT_EQ(doorwayFloor(r, door(Threshold::Leaf, true)), patchOfDepth(60));
    EXPECT_DOUBLE_EQ(qor::geom::signedArea(doorwayPatch(r, door(Threshold::Leaf), 40)), 800.0 * 41);
    EXPECT_TRUE(doorwayFloor(r, door(Threshold::None)).empty());
    // The through-wall doorway does not depend on the threshold.
    EXPECT_EQ(doorwayThroughWall(r, door(Threshold::None)), patchOfDepth(101));

    // A door wider than its 600 mm wall gets a patch as wide as the wall.
    Room small;
    small.contour = {{0, 0}, {600, 0}, {600, 2000}, {0, 2000}};
    Opening wide = door(Threshold::Leaf);
    wide.x = -100;
    EXPECT_EQ(doorwayFloor(small, wide), (Polygon{{600, 1}, {0, 1}, {0, -40}, {600, -40}}));
    // Clipped to 0.8 mm it has none.
    wide.x = 599.2;
    EXPECT_TRUE(doorwayFloor(small, wide).empty());
    // A position that is not a number places nothing.
    wide.x = std::nan("");
    EXPECT_TRUE(doorwayFloor(small, wide).empty());
}

TEST(DoorwayPatch, ClockwiseContourIsTakenCounterClockwise)
{
    Room r = doorwayFloorRoom();
    r.contour = {{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    // Reversed, the counter-clockwise copy is (3000, 0), (3000, 2000), (0, 2000), (0, 0): its wall 0
    // is the right side x = 3000, running from (3000, 2000) down.
    const Polygon patch = doorwayFloor(r, door(Threshold::Wall));
    EXPECT_EQ(patch, (Polygon{{2999, 1000}, {2999, 200}, {3100, 200}, {3100, 1000}}));
}

TEST(DoorwayFloors, NonEmptyPatchesInOpeningOrder)
{
    Room r = doorwayFloorRoom();
    Opening window = door(Threshold::Wall);
    window.kind = OpeningKind::Window;
    Opening second = door(Threshold::Wall);
    second.wall = 2;
    second.x = 0;
    r.openings = {door(Threshold::Leaf), window, door(Threshold::None), second};
    const std::vector<Polygon> patches = doorwayFloors(r);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0], patchOfDepth(40));
    // Wall 2 runs along y = 2000 with its axis from (0, 2000) towards +x.
    EXPECT_EQ(patches[1], (Polygon{{0, 1999}, {800, 1999}, {800, 2100}, {0, 2100}}));
}

TEST(DoorwayFloors, FloorOutlineJoinsThePatches)
{
    Room r = doorwayFloorRoom();
    r.openings = {door(Threshold::None)};
    EXPECT_EQ(floorWithDoorways(r), r.contour);

    r.openings = {door(Threshold::Leaf)};
    const Polygon outline = floorWithDoorways(r);
    EXPECT_EQ(outline.size(), 8u);
    EXPECT_NEAR(qor::geom::signedArea(outline), 3000.0 * 2000 + 800 * 40, 1e-6);
    EXPECT_TRUE(qor::geom::contains(outline, {1600, -20}));
    EXPECT_FALSE(qor::geom::contains(outline, {1000, -20}));

    // Fewer than three points: the contour as it is.
    Room line;
    line.contour = {{0, 0}, {1000, 0}};
    line.openings = {door(Threshold::Wall)};
    line.openings[0].x = 0;
    EXPECT_EQ(floorWithDoorways(line), line.contour);
}

TEST(DoorwayDepth, LeafInsetByDoorType)
{
    EXPECT_EQ(leafInset(DoorType::Swing, 100), 40);
    EXPECT_EQ(leafInset(DoorType::Folding, 60), 30);
    EXPECT_EQ(leafInset(DoorType::Sliding, 300), 40);
    EXPECT_EQ(leafInset(DoorType::Arch, 300), 150);
}
