// The wall strip of a room: order and extents from any first wall, joints, locating at joints and
// ends with and without clamping, and cutting outlines at the walls' ends.
#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "ui/plan/wall_strip.h"

namespace qor::ui {
namespace {

/// A rectangle 4000 × 3000: walls 0 and 2 are 4000 long, 1 and 3 are 3000.
model::Room rectangleRoom()
{
    model::Room room;
    room.contour = geom::rect(0, 0, 4000, 3000);
    room.height = 2600;
    return room;
}

std::vector<int> wallsOf(const WallStrip& strip)
{
    std::vector<int> out;
    for (const WallStrip::Entry& e : strip.entries) out.push_back(e.wall);
    return out;
}

TEST(WallStrip, WallsFollowInFallingIndexOrderFromAnyFirstWall)
{
    const model::Room room = rectangleRoom();
    EXPECT_EQ(wallsOf(buildWallStrip(room, 0)), (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(wallsOf(buildWallStrip(room, 2)), (std::vector<int>{2, 1, 0, 3}));
    EXPECT_EQ(wallsOf(buildWallStrip(room, -1)), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(wallsOf(buildWallStrip(room, -6)), (std::vector<int>{2, 1, 0, 3}));

    const WallStrip strip = buildWallStrip(room, 0);
    const double starts[] = {0, 4000, 7000, 11000};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(strip.entries[i].start, starts[i]);
        EXPECT_DOUBLE_EQ(strip.entries[i].height, 2600);  // a flat ceiling: the room's height
    }
    EXPECT_DOUBLE_EQ(strip.totalLength(), 14000);
    EXPECT_DOUBLE_EQ(strip.maxHeight, 2600);
    EXPECT_EQ(strip.joints(), (std::vector<double>{0, 4000, 7000, 11000, 14000}));
    EXPECT_EQ(strip.indexOf(2), 2);
    EXPECT_EQ(strip.indexOf(7), -1);
    ASSERT_NE(strip.entryOf(1), nullptr);
    EXPECT_DOUBLE_EQ(strip.entryOf(1)->start, 11000);
    EXPECT_EQ(strip.entryOf(9), nullptr);
}

TEST(WallStrip, TriangleWallsTakeTheirSideLengthsAndCornerHeights)
{
    model::Room room;
    room.contour = {{0, 0}, {3000, 0}, {0, 4000}};
    room.height = 2700;
    room.cornerHeights = {2400, 3000, 2700};
    const WallStrip strip = buildWallStrip(room, 0);
    ASSERT_EQ(wallsOf(strip), (std::vector<int>{0, 2, 1}));
    EXPECT_NEAR(strip.entries[0].length, 3000, 1e-9);
    EXPECT_NEAR(strip.entries[1].length, 4000, 1e-9);
    EXPECT_NEAR(strip.entries[2].length, 5000, 1e-9);
    EXPECT_NEAR(strip.entries[0].height, 3000, 1e-9);  // wall 0 runs from corner 0 to the 3000 corner
    EXPECT_NEAR(strip.maxHeight, 3000, 1e-9);
}

TEST(WallStrip, FewerThanThreePointsGiveAnEmptyStrip)
{
    model::Room room;
    room.contour = {{0, 0}, {1000, 0}};
    const WallStrip strip = buildWallStrip(room, 0);
    EXPECT_TRUE(strip.entries.empty());
    EXPECT_EQ(strip.maxHeight, 0);
    EXPECT_TRUE(strip.joints().empty());
    EXPECT_FALSE(strip.locate(0).has_value());
    EXPECT_EQ(strip.locateClamped(10).wall, -1);
    EXPECT_TRUE(strip.clipByWalls(geom::rect(0, 0, 100, 100), 0).empty());
}

TEST(WallStrip, LocatingAtJointsEndsAndBeyond)
{
    const WallStrip strip = buildWallStrip(rectangleRoom(), 0);
    struct Case {
        double x;
        bool found;
        int wall;
        double along;
    };
    const Case cases[] = {
        {0, true, 0, 0},         {3999.5, true, 0, 3999.5}, {4000, true, 3, 0},  // a joint: the wall beginning there
        {7000, true, 2, 0},      {14000, true, 1, 3000},                           // the far end: the last wall
        {-0.1, false, -1, 0},    {14000.1, false, -1, 0},
    };
    for (const Case& c : cases) {
        const auto at = strip.locate(c.x);
        ASSERT_EQ(at.has_value(), c.found) << c.x;
        if (!c.found) continue;
        EXPECT_EQ(at->wall, c.wall) << c.x;
        EXPECT_DOUBLE_EQ(at->along, c.along) << c.x;
    }
    EXPECT_EQ(strip.locateClamped(-0.1).wall, 0);
    EXPECT_DOUBLE_EQ(strip.locateClamped(-0.1).along, 0);
    EXPECT_EQ(strip.locateClamped(14000.1).wall, 1);
    EXPECT_DOUBLE_EQ(strip.locateClamped(14000.1).along, 3000);
}

TEST(WallStrip, CuttingKeepsEachWallsPartInItsOwnCoordinates)
{
    const WallStrip strip = buildWallStrip(rectangleRoom(), 0);
    // Across walls 0, 3 and 2: 500 mm on wall 0, all of wall 3, 200 mm of wall 2.
    const auto pieces = strip.clipByWalls(geom::rect(3500, 100, 3700, 1000), 400);
    ASSERT_EQ(pieces.size(), 3u);
    const int walls[] = {0, 3, 2};
    const double areas[] = {500 * 1000, 3000 * 1000, 200 * 1000};
    const double left[] = {3500, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].wall, walls[i]);
        EXPECT_NEAR(geom::absArea(pieces[i].outline), areas[i], 1e-3);
        EXPECT_NEAR(geom::bounds(pieces[i].outline).minX, left[i], 1e-6);
        EXPECT_NEAR(geom::bounds(pieces[i].outline).minY, 100, 1e-6);  // never cut in height
    }
}

TEST(WallStrip, CuttingDropsSmallPiecesAndBareJointEdges)
{
    const WallStrip strip = buildWallStrip(rectangleRoom(), 0);
    // The right edge on the joint at 4000: nothing for wall 3.
    const auto onJoint = strip.clipByWalls(geom::rect(3000, 0, 1000, 500), 400);
    ASSERT_EQ(onJoint.size(), 1u);
    EXPECT_EQ(onJoint[0].wall, 0);
    // 20 × 20 across the joint kept whole on wall 3, 19.95 × 20 dropped.
    const auto kept = strip.clipByWalls(geom::rect(3980, 0, 40, 20), 400);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].wall, 3);
    const auto dropped = strip.clipByWalls(geom::rect(3980.05, 0, 39.9, 20), 400);
    EXPECT_TRUE(dropped.empty());
    EXPECT_TRUE(strip.clipByWalls({{0, 0}, {100, 0}}, 0).empty());
}

}  // namespace
}  // namespace qor::ui
