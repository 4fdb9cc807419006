/*
 * Turns and snaps a 600 × 400 cabinet in a rectangular room and compares the resulting position
 * and angle. An object's position is the middle of its back edge, with the footprint reaching
 * along local -y, so turning about the footprint middle also shifts the position. Turning to a
 * wall changes only the pose, while snapping also moves the object to the wall and records the
 * wall index.
 */
#include "room/object_turns.h"

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/object.h"
#include "model/room.h"

using namespace qor::model;

namespace {

constexpr double kEps = 1e-9;

Asset cabinet()
{
    Asset a;
    a.id = "cab";
    a.size = {600, 400, 800};
    return a;
}

Object placed(double x, double y, double rot = 0.0)
{
    Object o;
    o.id = "o";
    o.asset = "cab";
    o.pos = {x, y, 150};
    o.rot = rot;
    // Starts bound to wall 3, so a function that rewrites the binding can be told from one that
    // leaves it.
    o.wall = 3;
    return o;
}

// A counter-clockwise 3000 × 2000 room: wall 0 along y = 0, 1 along x = 3000, 2 along y = 2000, 3 along x = 0.
Room objectTurnsRoom(qor::geom::Polygon contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}})
{
    Room r;
    r.name = "Ванная";
    r.contour = std::move(contour);
    return r;
}

void expectAt(const Object& o, double x, double y, double rot)
{
    EXPECT_NEAR(o.pos[0], x, kEps);
    EXPECT_NEAR(o.pos[1], y, kEps);
    EXPECT_NEAR(o.rot, rot, kEps);
    EXPECT_EQ(o.pos[2], 150);  // heights never change here
}

}  // namespace

TEST(NormalizeAngle, ReducesIntoTheHalfOpenRange)
{
    // The range is (-180, 180]: -180 becomes 180, and 540 does too. Tiny remainders such as -1e-10
    // collapse to zero.
    const struct {
        double in, out;
    } cases[] = {{370, 10}, {-180, 180}, {180, 180}, {540, 180}, {-190, 170}, {720, 0},
                 {-360, 0}, {359.5, -0.5}, {1e-12, 0}, {-1e-10, 0}, {0, 0}, {-179.5, -179.5}};
    for (const auto& c : cases) EXPECT_NEAR(normalizeAngle(c.in), c.out, 1e-12) << c.in;
    EXPECT_EQ(normalizeAngle(-1e-10), 0.0);
}

TEST(ObjectFootprintCentre, IsTheMiddleOfTheFootprintOfTheEffectiveSize)
{
    const Asset a = cabinet();
    Object o = placed(1000, 500, 90);
    // At 90° the local offset (0, -200) becomes (200, 0), so the middle is at x 1200.
    const qor::geom::Vec2 c = objectFootprintCentre(o, a);
    EXPECT_NEAR(c.x, 1200, kEps);
    EXPECT_NEAR(c.y, 500, kEps);
    // A zero component falls back to the asset's size. With depth 300 the middle is 150 away, at
    // 1150.
    o.size = {0, 300, 0};  // the object's own depth wins over the card's
    EXPECT_NEAR(objectFootprintCentre(o, a).x, 1150, kEps);
}

TEST(RotateObjectAboutCentre, KeepsTheFootprintMiddleAndLeavesTheObject)
{
    const Asset a = cabinet();
    const Object o = placed(0, 0);
    double x = 0, y = 0, angle = 0;
    // The middle is (0, -200). After the turn it lies at (200, 0) from the position, so the
    // position becomes (-200, -200).
    rotateObjectAboutCentre(o, a, 90, x, y, angle);
    EXPECT_NEAR(x, -200, kEps);
    EXPECT_NEAR(y, -200, kEps);
    EXPECT_EQ(angle, 90);
    expectAt(o, 0, 0, 0);

    const Object turned = placed(700, 300, 30);
    rotateObjectAboutCentre(turned, a, 200, x, y, angle);
    // 30 + 200 = 230, which normalizes to -130.
    EXPECT_NEAR(angle, -130, kEps);
    Object after = turned;
    after.pos[0] = x;
    after.pos[1] = y;
    after.rot = angle;
    EXPECT_NEAR(objectFootprintCentre(after, a).x, objectFootprintCentre(turned, a).x, 1e-6);
    EXPECT_NEAR(objectFootprintCentre(after, a).y, objectFootprintCentre(turned, a).y, 1e-6);
}

TEST(TurnObjectToWall, TurnsTheBackToTheNearestOrNamedWallAboutTheMiddle)
{
    const Asset a = cabinet();
    const Room r = objectTurnsRoom();
    // The footprint middle (1000, 800) is nearest to wall 0 (y = 0): the back goes down, the middle stays.
    Object o = placed(1000, 1000);
    EXPECT_EQ(turnObjectToWall(o, r, a, -1), 0);
    expectAt(o, 1000, 600, 180);
    EXPECT_EQ(o.wall, 3);  // the binding is not this function's business

    Object named = placed(1000, 1000);
    EXPECT_EQ(turnObjectToWall(named, r, a, 1), 1);
    // At -90° the middle lies 200 towards -x from the position, so a middle of (1000, 800) puts
    // the position at (1200, 800).
    expectAt(named, 1200, 800, -90);
}

TEST(TurnObjectToWall, NoUsableWallLeavesTheObject)
{
    const Asset a = cabinet();
    // Two points enclose no room, and a repeated point gives a wall without direction. Both must
    // return -1 with the object unchanged, binding included.
    for (const Room& r : {objectTurnsRoom({{0, 0}, {3000, 0}}), objectTurnsRoom({{0, 0}, {3000, 0}, {3000, 0}, {0, 2000}})}) {
        const int wall = r.contour.size() < 3 ? -1 : 1;  // the second room's wall 1 has no length
        Object o = placed(1000, 1000);
        EXPECT_EQ(turnObjectToWall(o, r, a, wall), -1);
        EXPECT_EQ(snapObjectToWall(o, r, a, wall, 12), -1);
        EXPECT_EQ(o, placed(1000, 1000));
    }
}

TEST(SnapObjectToWall, StandsOppositeTheMiddleHalfAWidthFromTheEnds)
{
    const Asset a = cabinet();
    const Room r = objectTurnsRoom();
    // Half the width is 300, so x is held within 300..2700 on the 3000 wall: 100 becomes 300 and
    // 2950 becomes 2700.
    const struct {
        double x;
        int wall;  // the nearest, or wall 0 named where wall 1 or 3 is nearer
        double expectedX;
    } cases[] = {{1000, -1, 1000}, {100, 0, 300}, {2950, 0, 2700}};
    for (const auto& c : cases) {
        Object o = placed(c.x, 1000);
        EXPECT_EQ(snapObjectToWall(o, r, a, c.wall, 12), 0);
        expectAt(o, c.expectedX, 12, 180);
        EXPECT_EQ(o.wall, 0);
    }
    Object named = placed(1000, 1000);
    EXPECT_EQ(snapObjectToWall(named, r, a, 2, 0), 2);
    expectAt(named, 1000, 2000, 0);
    EXPECT_EQ(named.wall, 2);
}

TEST(SnapObjectToWall, CentresOnAWallNoLongerThanTheObjectIsWide)
{
    const Asset a = cabinet();
    const Room narrow = objectTurnsRoom({{0, 0}, {500, 0}, {500, 2000}, {0, 2000}});
    // The 500 wall cannot keep 300 free at both ends, so its middle, 250, is used instead.
    Object o = placed(450, 300);
    EXPECT_EQ(snapObjectToWall(o, narrow, a, 0, 20), 0);
    expectAt(o, 250, 20, 180);
}
