/*
 * Checks the wall and ceiling geometry of a room: wall axes, the outer outline, corner heights,
 * the fitted ceiling plane, sloped ceilings and the profile of a wall's top edge. The cases start
 * from a 4000 × 3000 rectangle or a small contour of their own and compare results with numbers
 * worked out by hand. Many of those numbers lean on the defaults of Room, a height of 2700 and a
 * wall thickness of 100, so changing a default breaks cases that never set it. Positions in a
 * wall's profile are measured along the axis that wallAxis gives, which runs against the
 * counter-clockwise contour.
 */
#include <vector>

#include <gtest/gtest.h>

#include "room/room_walls.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

Room rectangleRoom(double w = 4000, double d = 3000)
{
    Room r;
    r.contour = {{0, 0}, {w, 0}, {w, d}, {0, d}};
    return r;
}

void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want)
{
    // A fatal check, since the loop indexes got by the size of want. It leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << "point " << i;
    }
}

// Corners of 2500, 2300, 2700, 2700 do not lie in one plane; the best fit is z = 2450 − 0.025x + 0.1y.
Room tiltedCeilingRoom()
{
    Room r = rectangleRoom();
    // The heights follow the contour order. Against the plane quoted above the corners are off by
    // +50, −50, +50 and −50: at (4000, 0) the plane gives 2350 while the corner has 2300.
    r.cornerHeights = {2500, 2300, 2700, 2700};
    return r;
}

}  // namespace

TEST(RoomWalls, AxisStartsAtTheWallsLeftEndSeenFromInside)
{
    Room r = rectangleRoom();
    Vec2 origin, dir;
    // Wall 0 is the edge from (0, 0) to (4000, 0). Looking at it from inside means looking toward
    // −y, so its left end is the edge's end point and the axis runs toward −x.
    ASSERT_TRUE(r.wallAxis(0, origin, dir));
    EXPECT_EQ(origin, (Vec2{4000, 0}));
    EXPECT_EQ(dir, (Vec2{-1, 0}));
    ASSERT_TRUE(r.wallAxis(1, origin, dir));
    EXPECT_EQ(origin, (Vec2{4000, 3000}));
    EXPECT_EQ(dir, (Vec2{0, -1}));

    // A clockwise contour is numbered on its counter-clockwise copy.
    Room cw = r;
    cw.contour = {{0, 3000}, {4000, 3000}, {4000, 0}, {0, 0}};
    ASSERT_TRUE(cw.wallAxis(1, origin, dir));
    EXPECT_EQ(origin, (Vec2{4000, 3000}));
}

TEST(RoomWalls, AxisRefusesBadIndexAndShortWallWithoutTouchingOutputs)
{
    Room r;
    // Wall 0 is only 0.5 long, too short to give a direction. Indices −1 and 4 lie just outside
    // the four walls.
    r.contour = {{0, 0}, {0.5, 0}, {0.5, 1000}, {0, 1000}};
    for (int wall : {-1, 0, 4}) {
        Vec2 origin{7, 7}, dir{8, 8};
        EXPECT_FALSE(r.wallAxis(wall, origin, dir)) << wall;
        EXPECT_EQ(origin, (Vec2{7, 7}));
        EXPECT_EQ(dir, (Vec2{8, 8}));
    }
}

TEST(RoomWalls, OuterOutlineFollowsEachWallsThickness)
{
    Room r = rectangleRoom();
    expectPoints(roomWallSegments(r), {{-100, -100}, {4100, -100}, {4100, 3100}, {-100, 3100}});
    // Zero and negative entries fall back to the default of 100, so only wall 1 moves, putting the
    // right side at 4000 + 250 = 4250.
    r.wallThickness = {100, 250, 0, -5};
    expectPoints(roomWallSegments(r), {{-100, -100}, {4250, -100}, {4250, 3100}, {-100, 3100}});
}

TEST(RoomWalls, OuterPointOfStraightThroughCornerUsesTheFollowingWall)
{
    Room r;
    // The corner at (2000, 0) joins two walls on one line. Their outer faces, 100 and 200 out, are
    // parallel and have no crossing point, so the thickness of wall 1 decides and y is −200.
    r.contour = {{0, 0}, {2000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    r.wallThickness = {100, 200};
    const auto outline = roomWallSegments(r);
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_NEAR(outline[1].x, 2000, 1e-9);
    EXPECT_NEAR(outline[1].y, -200, 1e-9);
}

TEST(RoomWalls, CornerHeightsApplyOnlyWhenCompleteAndDifferent)
{
    struct Case {
        std::vector<double> heights;
        bool applies;
    };
    // Entries that are not positive stand for the room height. {0, -1, 2700, 0} therefore means
    // 2700 at all four corners and counts as no difference, while {2500, 0, 0, 0} leaves one
    // corner lower.
    const Case cases[] = {
        {{}, false},
        {{2500, 2700, 2700}, false},  // one entry short
        {{2700, 2700, 2700, 2700}, false},
        {{0, -1, 2700, 0}, false},
        {{2500, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        Room r = rectangleRoom();
        r.cornerHeights = c.heights;
        EXPECT_EQ(r.hasCornerHeights(), c.applies) << c.heights.size();
        if (!c.applies) {
            EXPECT_EQ(ceilingHeightAt(r, {1000, 1000}), 2700);
        }
    }
    Room r = rectangleRoom();
    r.cornerHeights = {2500, 0, 0, 0};
    EXPECT_EQ(cornerHeightAt(r, 0), 2500);
    EXPECT_EQ(cornerHeightAt(r, 1), 2700);
    // An index past the last corner gives the room height.
    EXPECT_EQ(cornerHeightAt(r, 9), 2700);
}

TEST(RoomWalls, CeilingPlaneIsTheLeastSquaresFit)
{
    // On a rectangle the fit can be checked by side averages. The right side averages 2500 and the
    // left 2600, so cx = −100 / 4000; the far side averages 2700 and the near 2400, so cy = 300 /
    // 3000. Through the mean 2550 at the centre (2000, 1500) this gives c0 = 2550 + 50 − 150 =
    // 2450.
    const CeilingPlane plane = ceilingPlane(tiltedCeilingRoom());
    EXPECT_NEAR(plane.c0, 2450, 1e-9);
    EXPECT_NEAR(plane.cx, -0.025, 1e-12);
    EXPECT_NEAR(plane.cy, 0.1, 1e-12);

    const CeilingPlane flat = ceilingPlane(rectangleRoom());
    EXPECT_EQ(flat.c0, 2700);
    EXPECT_EQ(flat.cx, 0);
    EXPECT_EQ(flat.cy, 0);

    // Corners on one line fix no tilt: the ceiling is flat at their mean height.
    Room line;
    line.contour = {{0, 0}, {1000, 0}, {2000, 0}};
    line.cornerHeights = {2000, 2500, 3000};
    const CeilingPlane level = ceilingPlane(line);
    EXPECT_NEAR(level.c0, 2500, 1e-9);
    EXPECT_EQ(level.cx, 0);
    EXPECT_EQ(level.cy, 0);
}

TEST(RoomWalls, BaseCeilingRunsStraightAlongWallsAndFollowsThePlaneInside)
{
    const Room r = tiltedCeilingRoom();
    EXPECT_DOUBLE_EQ(baseCeilingHeightAt(r, {1000, 0}), 2450);  // a quarter from 2500 to 2300
    // Just off the wall the plane takes over: 2450 − 25 + 0.0001. The height jumps by about 25
    // from the value on the wall, because the plane misses the corners.
    EXPECT_NEAR(baseCeilingHeightAt(r, {1000, 0.001}), 2425.0001, 1e-9);
    EXPECT_DOUBLE_EQ(baseCeilingHeightAt(r, {4000, 3000}), 2700);
}

TEST(RoomWalls, SlopeRisesFromTheKneeToTheRoomHeight)
{
    Room r = rectangleRoom();
    // The fields are the wall, the height at that wall and the horizontal run. Halfway along the
    // run, at 750, the height is 1200 + (2700 − 1200) · 750 / 1500 = 1950; outside the run it is
    // held at either end value.
    const CeilingSlope slope{2, 1200, 1500};
    for (auto [distance, height] : std::vector<std::pair<double, double>>{
             {-100, 1200}, {0, 1200}, {750, 1950}, {1500, 2700}, {2000, 2700}})
        EXPECT_DOUBLE_EQ(slopeHeightAt(r, slope, distance), height) << distance;

    r.slopes = {slope};
    EXPECT_DOUBLE_EQ(ceilingHeightAt(r, {2000, 2250}), 1950);
    EXPECT_DOUBLE_EQ(ceilingHeightAt(r, {2000, 3100}), 1200);  // outside the room counts as at the wall
    EXPECT_DOUBLE_EQ(ceilingHeightAt(r, {2000, 500}), 2700);
}

TEST(RoomWalls, InvalidSlopesAreIgnored)
{
    Room r = rectangleRoom();
    // One slope without a run and two on walls that do not exist.
    r.slopes = {{2, 1200, 0}, {4, 1200, 1500}, {-1, 1200, 1500}};
    EXPECT_EQ(ceilingHeightAt(r, {2000, 2900}), 2700);
    expectPoints(wallTopProfile(r, 1), {{0, 2700}, {3000, 2700}});

    // A slope on a wall without length has no line to rise from.
    Room folded;
    folded.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {4000, 3000}, {0, 3000}};
    folded.slopes = {{2, 1200, 1500}};
    EXPECT_EQ(ceilingHeightAt(folded, {2000, 1500}), 2700);
}

TEST(RoomWalls, DistanceFromWallIsPositiveInside)
{
    const Room r = rectangleRoom();
    // Walls are taken as endless lines here, with negative values on the outer side; an unknown
    // wall gives 0.
    EXPECT_DOUBLE_EQ(distanceFromWall(r.contour, 0, {100, 250}), 250);
    EXPECT_DOUBLE_EQ(distanceFromWall(r.contour, 0, {100, -50}), -50);
    EXPECT_DOUBLE_EQ(distanceFromWall(r.contour, 1, {3000, 10}), 1000);
    EXPECT_EQ(distanceFromWall(r.contour, 4, {100, 250}), 0);
}

TEST(RoomWalls, TopProfileWithoutSlopes)
{
    expectPoints(wallTopProfile(rectangleRoom(), 0), {{0, 2700}, {4000, 2700}});
    // Wall 0 starts at (4000, 0), under the 2300 corner.
    expectPoints(wallTopProfile(tiltedCeilingRoom(), 0), {{0, 2300}, {4000, 2500}});
    EXPECT_TRUE(wallTopProfile(rectangleRoom(), 4).empty());
    EXPECT_TRUE(wallTopProfile(rectangleRoom(), -1).empty());
}

TEST(RoomWalls, TopProfileUnderOneSlope)
{
    Room r = rectangleRoom();
    r.slopes = {{2, 1200, 1500}};
    expectPoints(wallTopProfile(r, 2), {{0, 1200}, {4000, 1200}});
    // Wall 1 starts on the sloped wall 2 and rises away from it, with a break where the run ends.
    // Wall 3 runs the other way, so it meets the slope at its far end.
    expectPoints(wallTopProfile(r, 1), {{0, 1200}, {1500, 2700}, {3000, 2700}});
    expectPoints(wallTopProfile(r, 3), {{0, 2700}, {1500, 2700}, {3000, 1200}});
    expectPoints(wallTopProfile(r, 0), {{0, 2700}, {4000, 2700}});
}

TEST(RoomWalls, TopProfilePeaksWhereOpposingSlopesCross)
{
    Room r = rectangleRoom();
    r.slopes = {{0, 1200, 2000}, {2, 1200, 2000}};
    // The lower slope wins at each position. They meet midway at 1200 + 1500 · 1500 / 2000 = 2325,
    // below the room height, so the profile has no flat part.
    expectPoints(wallTopProfile(r, 1), {{0, 1200}, {1500, 2325}, {3000, 1200}});
}

TEST(RoomWalls, TopProfileOfAWallWithoutLength)
{
    Room r;
    r.contour = {{0, 0}, {4000, 0}, {4000, 3000}, {4000, 3000}, {0, 3000}};
    r.slopes = {{3, 1200, 1500}};
    // Wall 2 runs from (4000, 3000) to itself, against the sloped wall 3.
    expectPoints(wallTopProfile(r, 2), {{0, 1200}, {0, 1200}});
}
