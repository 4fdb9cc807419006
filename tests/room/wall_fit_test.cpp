/*
 * Checks how a cabinet is fitted to a room: widened into the free stretch of a wall, set on top of
 * a solid, or raised to the ceiling. The wall frame underneath turns a position s along a wall
 * into plan coordinates; on wall 0 of the 3000 × 2000 room x = 3000 − s. Each fit changes the
 * object's size and position in place and returns whether it worked, and the failure cases that
 * compare the object find it unchanged. A size of 0 in the object means the catalogue's size for
 * that axis, in the order width, depth, height.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/opening.h"
#include "model/room.h"
#include "room/wall_fit.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// 3000 × 2000, counter-clockwise. Wall 0 lies on y = 0 with its origin at (3000, 0), running to -x.
Room room3000()
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return r;
}

Catalog catalogWith(std::array<double, 3> cabinetSize)
{
    Catalog c;
    Asset cabinet;
    cabinet.id = "cab";
    cabinet.size = cabinetSize;
    c.assets[cabinet.id] = cabinet;
    return c;
}

// A cabinet of the catalogue with its back on wall 0 of room3000, centred at x.
Object onWall0(const std::string& id, double x, double z = 0.0, double width = 0.0)
{
    Object o;
    o.id = id;
    o.asset = "cab";
    o.pos = {x, 0.0, z};
    // Turns the front toward +y, into the room, as wall 0 lies on y = 0.
    o.rot = 180.0;
    o.wall = 0;
    o.size = {width, 0.0, 0.0};
    return o;
}

Solid box(qor::geom::Polygon footprint, double height = 1200.0)
{
    Solid s;
    s.id = "box";
    s.footprint = std::move(footprint);
    s.height = height;
    return s;
}

Opening opening(double x, double w, double y, double h)
{
    Opening o;
    // The position and width run along the wall from its left end; y and h give the bottom edge
    // and the height.
    o.wall = 0;
    o.x = x;
    o.w = w;
    o.y = y;
    o.h = h;
    return o;
}

void expectPos(const Object& o, double x, double y, double z, double rot)
{
    EXPECT_NEAR(o.pos[0], x, 1e-9);
    EXPECT_NEAR(o.pos[1], y, 1e-9);
    EXPECT_NEAR(o.pos[2], z, 1e-9);
    EXPECT_NEAR(o.rot, rot, 1e-9);
}

}  // namespace

TEST(WallFitFrame, WallZeroOfASquareStartsAtItsLeftEndSeenFromInside)
{
    Room square;
    square.contour = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
    const WallFrame f = wallFrameOf(square, 0);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.origin, (Vec2{1000, 0}));
    EXPECT_EQ(f.along, (Vec2{-1, 0}));
    EXPECT_EQ(f.inward, (Vec2{0, 1}));
    EXPECT_EQ(f.length, 1000.0);

    // A clockwise contour is numbered on its counter-clockwise copy.
    Room clockwise;
    clockwise.contour = {{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}};
    EXPECT_EQ(wallFrameOf(clockwise, 0).origin, (Vec2{1000, 0}));

    Object o;
    o.pos = {0, 0, 250};
    // Going 300 along from x = 1000 gives x = 700. The height of 250 is kept, while the turn and
    // the wall are taken from the call.
    placeAlongWall(o, f, 0, 300, 0);
    expectPos(o, 700, 0, 250, 180);
    EXPECT_EQ(o.wall, 0);
}

TEST(WallFitFrame, UnusableWallsGiveAnInvalidFrame)
{
    Room two;
    two.contour = {{0, 0}, {1000, 0}};
    Room shortWall;
    shortWall.contour = {{0, 0}, {0.5, 0}, {1000, 1000}};
    // Too few points, an index on either side of the valid range, and a wall 0.5 long.
    const std::vector<std::pair<Room, int>> cases = {{two, 0}, {room3000(), 4}, {room3000(), -1}, {shortWall, 0}};
    for (const auto& [room, wall] : cases) {
        const WallFrame f = wallFrameOf(room, wall);
        EXPECT_FALSE(f.valid);
        EXPECT_EQ(f.length, 0.0);
        EXPECT_EQ(f.origin, (Vec2{}));
    }
}

TEST(WallFitFrame, NearestWallPrefersTheLowerIndexOnTies)
{
    const Room r = room3000();
    const WallHit hit = nearestWallOf(r, {500, 100});
    // Walls 0 and 3 are compared by distance to the segment, and along is measured from the wall's
    // start: 3000 − 500 = 2500.
    EXPECT_EQ(hit.wall, 0);
    EXPECT_DOUBLE_EQ(hit.distance, 100.0);
    EXPECT_DOUBLE_EQ(hit.along, 2500.0);
    EXPECT_DOUBLE_EQ(hit.length, 3000.0);
    EXPECT_EQ(nearestWallOf(r, {100, 100}).wall, 0);  // as near to wall 3
    EXPECT_EQ(nearestWallOf(r, {-50, 1000}).wall, 3);

    // A room without walls yields index −1 and a huge distance, which loses to any real wall in a
    // comparison.
    const WallHit none = nearestWallOf(Room{}, {0, 0});
    EXPECT_EQ(none.wall, -1);
    EXPECT_EQ(none.distance, 1e300);
}

TEST(WallFitGap, WidensOverTheWholeWallLessTheMargins)
{
    Room r = room3000();
    const Catalog c = catalogWith({600, 500, 800});
    Object o = onWall0("me", 1500);
    ASSERT_TRUE(fitToWallGap(o, r, c, 12));
    // The margin comes off both ends: 3000 − 2 · 12 = 2976. Depth and height, 0 before, are filled
    // in from the catalogue.
    EXPECT_EQ(o.size, (std::array<double, 3>{2976, 500, 800}));
    expectPos(o, 1500, 0, 0, 180);
}

TEST(WallFitGap, StopsAtNeighboursNearerThanItsFront)
{
    Room r = room3000();
    const Catalog c = catalogWith({600, 500, 800});
    // The neighbours cover x from 2200 to 3000 and from 0 to 800, which leaves 1400. The margin
    // applies at the ends of the wall, not beside neighbours. The object's own entry is in the
    // list too and must not block it.
    r.objects = {onWall0("a", 2600, 0, 800), onWall0("b", 400, 0, 800), onWall0("me", 1500)};
    Object o = r.objects[2];
    ASSERT_TRUE(fitToWallGap(o, r, c, 12));
    EXPECT_EQ(o.size[0], 1400.0);
    expectPos(o, 1500, 0, 0, 180);
}

TEST(WallFitGap, ObstaclesThatLimitTheSpan)
{
    // The cabinet 600 × 500 × 800 stands centred at s = 1500 of wall 0; margin 12.
    struct Case {
        const char* what;
        std::vector<Opening> openings;
        std::vector<Solid> solids;
        std::vector<Object> objects;
        double width;
        double centreS;
    };
    // For the door the free stretch runs from its edge at 1000 to 3000 − 12 = 2988, so the width
    // is 1988 and the centre 1994. Heights matter as well: the cabinet's top is at 800, and an
    // overlap of 1 mm is tolerated while 2 mm blocks. An opening centred exactly on the object
    // counts as lying to its right, leaving 12 to 1400.
    const std::vector<Case> cases = {
        {"door at s 200 … 1000", {opening(200, 800, 0, 2100)}, {}, {}, 1988, 1994},
        {"window from 1500 is above", {opening(200, 800, 1500, 600)}, {}, {}, 2976, 1500},
        {"window from 799 overlaps by 1 mm", {opening(200, 800, 799, 600)}, {}, {}, 2976, 1500},
        {"window from 798 overlaps by 2 mm", {opening(200, 800, 798, 600)}, {}, {}, 1988, 1994},
        {"span centred on the object is on the right", {opening(1400, 200, 0, 2100)}, {}, {}, 1388, 706},
        {"box at the wall", {}, {box({{0, 0}, {400, 0}, {400, 600}, {0, 600}})}, {}, 2588, 1306},
        {"box 600 out, beyond the front", {}, {box({{0, 600}, {400, 600}, {400, 900}, {0, 900}})}, {}, 2976, 1500},
        {"upper cabinet above the band", {}, {}, {onWall0("up", 2600, 1500, 800)}, 2976, 1500},
        {"object of unknown asset", {}, {}, {[] { Object o = onWall0("x", 2600); o.asset = "?"; return o; }()},
         2976, 1500},
    };
    const Catalog c = catalogWith({600, 500, 800});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Room r = room3000();
        r.openings = k.openings;
        r.solids = k.solids;
        r.objects = k.objects;
        Object o = onWall0("me", 1500);
        ASSERT_TRUE(fitToWallGap(o, r, c, 12));
        EXPECT_EQ(o.size[0], k.width);
        // Converts the centre back from a position along the wall to plan x.
        EXPECT_NEAR(o.pos[0], 3000 - k.centreS, 1e-9);
    }
}

TEST(WallFitGap, FindsTheNearestWallOfAFreeObjectAndKeepsItsDistance)
{
    const Room r = room3000();
    const Catalog c = catalogWith({600, 500, 800});
    Object o = onWall0("me", 1500);
    // No wall is assigned, so the nearest one is taken and stored in the object. The distance of
    // 300 from it is kept.
    o.wall = -1;
    o.pos = {1500, 300, 0};  // 300 from wall 0, facing the room
    ASSERT_TRUE(fitToWallGap(o, r, c, 12));
    EXPECT_EQ(o.wall, 0);
    EXPECT_EQ(o.size[0], 2976.0);
    expectPos(o, 1500, 300, 0, 180);
}

TEST(WallFitGap, FailsBelow100MmAndLeavesTheObject)
{
    const Room r = room3000();
    const Catalog c = catalogWith({600, 500, 800});
    Object o = onWall0("me", 1500);
    EXPECT_TRUE(fitToWallGap(o, r, c, 1450));  // exactly 100 left
    EXPECT_EQ(o.size[0], 100.0);

    // 3000 − 2 · 1450.05 = 99.9 is just under the limit, and a margin of 2000 leaves a negative
    // width.
    for (const double margin : {1450.05, 2000.0}) {
        Object fails = onWall0("me", 1500);
        EXPECT_FALSE(fitToWallGap(fails, r, c, margin));
        EXPECT_EQ(fails, onWall0("me", 1500));
    }
    Object unknown = onWall0("me", 1500);
    unknown.asset = "?";
    EXPECT_FALSE(fitToWallGap(unknown, r, c, 12));
    Object badWall = onWall0("me", 1500);
    // An index that does not exist is refused; unlike −1 it does not start a search for the
    // nearest wall.
    badWall.wall = 7;
    EXPECT_FALSE(fitToWallGap(badWall, r, c, 12));
}

TEST(WallFitSolid, CabinetOverAnInstallationBoxInTheCorner)
{
    // The box 600 × 250 stands on wall 0 from its left end (the corner at x = 3000).
    const Room r = room3000();
    const Catalog c = catalogWith({600, 300, 700});
    Solid s = box({{2400, 0}, {3000, 0}, {3000, 250}, {2400, 250}}, 1100);
    s.elevation = 50;

    Object flush = onWall0("me", 0);
    flush.wall = -1;
    // Width and depth come from the solid, the height from the catalogue, and the base is at 50 +
    // 1100 = 1150. The wall is found from the solid, not from the object.
    ASSERT_TRUE(fitOverSolid(flush, r, s, c, 0));
    EXPECT_EQ(flush.size, (std::array<double, 3>{600, 250, 700}));
    expectPos(flush, 2700, 0, 1150, 180);
    EXPECT_EQ(flush.wall, 0);

    Object spaced = onWall0("me", 0);
    spaced.size[2] = 500;  // an own height stays
    // The gap lifts the cabinet, moves it off the wall and shifts it along, but does not narrow
    // it: the corner at x = 3000 pushes the centre from 2700 to 2690.
    ASSERT_TRUE(fitOverSolid(spaced, r, s, c, 10));
    EXPECT_EQ(spaced.size, (std::array<double, 3>{600, 250, 500}));
    expectPos(spaced, 2690, 10, 1160, 180);

    // At the other end of the wall the gap again turns inward at the corner.
    const Solid far = box({{0, 0}, {600, 0}, {600, 250}, {0, 250}});
    // The same object is used again, so its own height of 500 carries over. Here the corner at x =
    // 0 pushes the centre from 300 to 310.
    ASSERT_TRUE(fitOverSolid(spaced, r, far, c, 10));
    EXPECT_EQ(spaced.size[0], 600.0);
    expectPos(spaced, 310, 10, 1210, 180);
}

TEST(WallFitSolid, SolidsWithoutWallContactAreRefused)
{
    const Room r = room3000();
    const Catalog c = catalogWith({600, 300, 700});
    const Object before = onWall0("me", 1500);
    for (const Solid& s : {box({{1000, 3}, {1600, 3}, {1600, 253}, {1000, 253}}),        // 3 mm off
                           box({{1500, 0}, {1700, 200}, {1500, 400}, {1300, 200}}),      // one point
                           box({{1000, 0}, {1060, 0}, {1060, 250}, {1000, 250}}),        // 60 wide
                           box({{1000, 0}, {1600, 0}})}) {                               // no area
        Object o = before;
        EXPECT_FALSE(fitOverSolid(o, r, s, c, 0));
        EXPECT_EQ(o, before);
    }
}

TEST(WallFitCeiling, ReachesTheLowestPositiveCornerHeight)
{
    Room r = room3000();
    // The 0 is skipped instead of counting as the lowest corner.
    r.cornerHeights = {2400, 0, 2700, 2700};
    EXPECT_EQ(lowestCeiling(r), 2400.0);
    const Catalog c = catalogWith({600, 300, 700});

    Object o = onWall0("me", 1500, 1400.4);
    ASSERT_TRUE(fitToCeiling(o, r, c));
    // 2400 − 1400.4 = 999.6 is rounded down to 999, so the top stays below the ceiling.
    EXPECT_EQ(o.size, (std::array<double, 3>{600, 300, 999}));
    expectPos(o, 1500, 0, 1400.4, 180);

    // Only 50 remains under the ceiling, which is too little for a cabinet.
    Object high = onWall0("me", 1500, 2350);
    EXPECT_FALSE(fitToCeiling(high, r, c));
    EXPECT_EQ(high, onWall0("me", 1500, 2350));

    r.cornerHeights = {2400, 2400, 2400};  // not one per point: the room height
    EXPECT_EQ(lowestCeiling(r), 2700.0);
}
