/*
 * Checks which parts of the floor and walls a shower zone covers and so turns into holes. The
 * tests put one zone into a 3000 × 2000 mm room, vary its podium, recess, curb or drain, and
 * compare the polygons that showerFloorHoles and showerWallHoles deliver. Wall holes are in face
 * coordinates, with u along the wall and v as the height above the floor.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_faces.h"

using namespace qor::model;
using qor::geom::Polygon;

namespace {

const Polygon kRoom{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};

Room roomWithZone(Polygon polygon)
{
    ShowerZone zone;
    zone.id = "z";
    zone.polygon = std::move(polygon);
    zone.drain.at = {500, 500};
    Room room;
    room.contour = kRoom;
    room.showerZones = {zone};
    return room;
}

// The outer vector needs its lists before the call: showerWallHoles fills them by wall index, and
// their number limits which walls are served.
std::vector<std::vector<Polygon>> wallHolesOf(const Room& room, std::size_t walls = 4)
{
    std::vector<std::vector<Polygon>> holes(walls);
    showerWallHoles(room, holes);
    return holes;
}

}  // namespace

TEST(ShowerHoles, FloorHolesAreZonesThenCurbPieces)
{
    Room room = roomWithZone({{1000, 1500}, {2000, 1500}, {2000, 500}, {1000, 500}});
    room.showerZones[0].curb.height = 100;
    std::vector<Polygon> holes;
    showerFloorHoles(room, holes);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0], qor::geom::ccw(room.showerZones[0].polygon));
    // The second hole is the zone grown by the 60 mm curb on every side, 1000 + 2 · 60 = 1120 mm,
    // with the zone's own area still inside it.
    EXPECT_NEAR(qor::geom::absArea(holes[1]), 1120.0 * 1120.0, 1.0);
}

TEST(ShowerHoles, ZoneWithTwoPointsAddsNoHoles)
{
    Room room = roomWithZone({{0, 0}, {1000, 0}});
    room.showerZones[0].podium = 100;
    room.showerZones[0].curb.height = 100;
    std::vector<Polygon> holes;
    showerFloorHoles(room, holes);
    EXPECT_TRUE(holes.empty());
    for (const auto& list : wallHolesOf(room)) EXPECT_TRUE(list.empty());
}

TEST(ShowerHoles, PodiumAlongTwoWallsCutsABandFromEach)
{
    Room room = roomWithZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    room.showerZones[0].podium = 100;
    const auto holes = wallHolesOf(room);
    ASSERT_EQ(holes[0].size(), 1u);
    ASSERT_EQ(holes[3].size(), 1u);
    EXPECT_TRUE(holes[1].empty() && holes[2].empty());
    const qor::geom::Box b0 = qor::geom::bounds(holes[0][0]);
    // Wall 0 is measured from the contour point (3000, 0), so u = 3000 - x and the zone's x from 0
    // to 1000 becomes 2000 to 3000.
    EXPECT_DOUBLE_EQ(b0.minX, 2000.0);
    EXPECT_DOUBLE_EQ(b0.maxX, 3000.0);
    EXPECT_DOUBLE_EQ(b0.minY, 0.0);
    EXPECT_GE(b0.maxY, 100.0);
    const qor::geom::Box b3 = qor::geom::bounds(holes[3][0]);
    EXPECT_DOUBLE_EQ(b3.minX, 0.0);
    EXPECT_DOUBLE_EQ(b3.maxX, 1000.0);
}

TEST(ShowerHoles, FailedPodiumHasConstantHeight)
{
    Room room = roomWithZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    room.showerZones[0].podium = 100;
    // A 3000 mm grate cannot fit a 1000 mm zone, so the hole's top stays level at the podium's 100
    // mm.
    room.showerZones[0].drain.grate = 3000;
    const auto holes = wallHolesOf(room);
    ASSERT_EQ(holes[0].size(), 1u);
    EXPECT_EQ(holes[0][0], (Polygon{{2000, 0}, {3000, 0}, {3000, 100}, {2000, 100}}));
}

TEST(ShowerHoles, RecessOrSideInFrontOfTheWallCutsNothing)
{
    Room sunk = roomWithZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    sunk.showerZones[0].recess = 50;
    for (const auto& list : wallHolesOf(sunk)) EXPECT_TRUE(list.empty());
    Room lifted = roomWithZone({{0, 1.5}, {1000, 1.5}, {1000, 1000}, {0, 1000}});
    lifted.showerZones[0].podium = 100;
    const auto holes = wallHolesOf(lifted);
    EXPECT_TRUE(holes[0].empty());
    EXPECT_EQ(holes[3].size(), 1u);
}

TEST(ShowerHoles, CurbAgainstAWallHidesItUpToTheCurbHeight)
{
    Room room = roomWithZone({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    room.showerZones[0].curb.height = 100;
    const auto holes = wallHolesOf(room);
    ASSERT_EQ(holes[0].size(), 1u);
    // The curb lies outside the zone, so its end meets wall 0 at x from 1000 to 1060, that is u
    // from 1940 to 2000.
    EXPECT_EQ(holes[0][0], qor::geom::rect(1940, 0, 60, 100));
    ASSERT_EQ(holes[3].size(), 1u);
    EXPECT_EQ(holes[3][0], qor::geom::rect(1000, 0, 60, 100));
    // Lists shorter than the contour take only the walls they have.
    const auto one = wallHolesOf(room, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size(), 1u);
}
