/*
 * Checks the walking camera and the fly movement of the orbit camera by comparing results with
 * hand-computed positions and velocities. A walker is built from an orbit camera, then driven
 * through repeated steps that take a time, an input and a set of walls. Velocity builds up over
 * those steps, so the tests either check a single tick against the exponential formula or run
 * enough ticks to settle. Flying keeps no such state: a call returns a moved copy, compared
 * through its target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vec3_expect.h"
#include "viewport/walk_camera.h"
#include "viewport/walk_walls.h"

using namespace qor::viewport;
using qor::testing::expectNear;

namespace {

// A walker at (0, 1.6, 0) looking along -z.
WalkCamera walker()
{
    OrbitCamera c;
    c.yaw = 0;
    c.pitch = 0;
    c.fov = 70;
    c.distance = 2;
    // At yaw and pitch 0 the target lies 2 ahead along -z, so the eye ends up at z = -2 + 2 = 0.
    c.target = {0, 1.6, -2};
    return WalkCamera(c);
}

}  // namespace

TEST(WalkCamera, MadeFromTheOrbitCameraAndBack)
{
    OrbitCamera c;
    c.target = {1, 1, -1};
    c.yaw = 40;
    c.pitch = -20;
    c.fov = 55;
    c.shift = 0.3;
    c.level = true;
    const WalkCamera w(c);
    expectNear(w.eye, c.eye());
    EXPECT_EQ(w.yaw, 40.0);
    EXPECT_EQ(w.pitch, -20.0);
    EXPECT_EQ(w.fov, 55.0);
    // This is the lower height limit, not the shift of 0.3 set above: a walker() camera, which
    // sets no shift, is stopped at 0.3 as well.
    EXPECT_EQ(w.minHeight, 0.3);
    EXPECT_EQ(w.maxHeight, 2.6);
    EXPECT_EQ(w.speed, 1.0);
    expectNear(w.velocity, {});
    expectNear(w.forward(), c.forward());
    const OrbitCamera back = w.toOrbit();
    expectNear(back.eye(), w.eye, 1e-12);
    // The way back keeps the eye and places the target 1 ahead; shift and level are not carried
    // over.
    EXPECT_EQ(back.distance, 1.0);
    EXPECT_EQ(back.shift, 0.0);
    EXPECT_FALSE(back.level);
    // Pitch is -20 here, yet both ground directions have length 1, so looking up or down does not
    // slow the walk.
    expectNear(w.groundForward(), {-std::sin(radians(40)), 0, -std::cos(radians(40))});
    expectNear(w.groundRight(), {std::cos(radians(40)), 0, -std::sin(radians(40))});
}

TEST(WalkCamera, LookAndSpeedStayInTheirRanges)
{
    WalkCamera w = walker();
    w.yaw = 350;
    // Yaw is reduced by the first argument: 350 + 20 = 370, which wraps to 10. Pitch would reach
    // 100 and is held at 89.
    w.look(-20, 100, 1);
    EXPECT_NEAR(w.yaw, 10, 1e-12);  // the remainder keeps its sign
    EXPECT_EQ(w.pitch, 89.0);
    w.yaw = 10;
    w.look(30, -300, 1);
    EXPECT_NEAR(w.yaw, -20, 1e-12);
    EXPECT_EQ(w.pitch, -89.0);
    struct Case {
        double start;
        double power;
        double speed;
    };
    // The factor is 1.25 to the given power, held within 0.25 to 4: 4 * 1.25 = 5 becomes 4, and
    // 1.25^-10, about 0.107, becomes 0.25.
    for (const Case& c : {Case{4, 1, 4}, Case{1, -1, 0.8}, Case{1, -10, 0.25}, Case{1, 2, 1.5625}}) {
        w.speed = c.start;
        w.adjustSpeed(c.power);
        EXPECT_NEAR(w.speed, c.speed, 1e-12);
    }
}

TEST(WalkCamera, StepsAreClampedSmoothedAndStopped)
{
    const WalkWalls open;
    WalkInput forward;
    forward.forward = 1;
    WalkCamera a = walker(), b = walker();
    // A step counts for at most 0.25 s, so 0.5 s must land on the same spot.
    a.step(0.5, forward, open);
    b.step(0.25, forward, open);
    expectNear(a.eye, b.eye, 1e-12);
    // The first tick reaches the share 1 - exp(-dt / 0.15) of 1.4 m/s.
    EXPECT_NEAR(b.velocity.z, -1.4 * (1 - std::exp(-0.25 / 0.15)), 1e-12);
    EXPECT_NEAR(b.eye.z, -0.25 * 1.4 * (1 - std::exp(-0.25 / 0.15)), 1e-12);
    WalkCamera c = walker();
    // A negative time counts as 0 and moves nothing.
    c.step(-1, forward, open);
    expectNear(c.eye, walker().eye);
    expectNear(c.velocity, {});

    // W and D together: no faster than straight; running triples it, the speed factor scales it.
    WalkInput diagonal = forward;
    diagonal.right = 1;
    WalkCamera d = walker();
    // 200 ticks of 0.05 s are 10 s, about 67 time constants, so the remaining difference is far
    // below 1e-9.
    for (int i = 0; i < 200; ++i) d.step(0.05, diagonal, open);
    EXPECT_NEAR(std::hypot(d.velocity.x, d.velocity.z), 1.4, 1e-9);
    EXPECT_NEAR(d.velocity.x, 1.4 / std::sqrt(2.0), 1e-9);
    diagonal.run = true;
    d.speed = 2;
    for (int i = 0; i < 200; ++i) d.step(0.05, diagonal, open);
    EXPECT_NEAR(std::hypot(d.velocity.x, d.velocity.z), 1.4 * 3 * 2, 1e-9);

    // Released: decays with 0.09 s and is exactly 0 below 1 mm/s.
    const double before = d.velocity.x;
    d.step(0.05, WalkInput{}, open);
    EXPECT_NEAR(d.velocity.x, before * std::exp(-0.05 / 0.09), 1e-9);
    for (int i = 0; i < 200; ++i) d.step(0.05, WalkInput{}, open);
    // Exact comparison is meant: decay alone would leave a tiny remainder.
    EXPECT_EQ(d.velocity.x, 0.0);
    EXPECT_EQ(d.velocity.z, 0.0);
}

TEST(WalkCamera, HeightsAndWalls)
{
    const WalkWalls open;
    WalkInput up;
    up.up = 1;
    WalkCamera w = walker();
    for (int i = 0; i < 100; ++i) w.step(0.05, up, open);
    EXPECT_EQ(w.eye.y, 2.6);
    EXPECT_GT(w.velocity.y, 0.8);  // the clamp leaves the vertical velocity as it is
    WalkInput down;
    down.up = -1;
    down.run = true;
    for (int i = 0; i < 100; ++i) w.step(0.05, down, open);
    EXPECT_EQ(w.eye.y, 0.3);
    EXPECT_NEAR(w.velocity.y, -1.8, 1e-6);

    // Walking diagonally into a wall slides along it with the speed along it.
    WalkWalls walls;
    walls.segments = {{-5, -0.5, 5, -0.5}};
    WalkCamera s = walker();
    s.yaw = 45;  // forward is (-0.707, 0, -0.707)
    WalkInput forward;
    forward.forward = 1;
    for (int i = 0; i < 60; ++i) s.step(0.05, forward, walls);
    // The wall lies at z = -0.5 and the radius is 0.25, so the eye stops at -0.25.
    EXPECT_NEAR(s.eye.z, -0.25, 1e-9);
    EXPECT_LT(s.eye.x, -2.0);
    EXPECT_NEAR(s.velocity.z, 0.0, 1e-9);
    EXPECT_NEAR(s.velocity.x, -1.4 / std::sqrt(2.0), 1e-3);
}

TEST(WalkCamera, KeysOnBothLayouts)
{
    struct Case {
        unsigned key;
        int index;
    };
    // Index 0 means no movement key; 1063 gives 0 although its neighbour 1062 gives 1.
    const Case cases[] = {{87, 1}, {119, 1}, {1062, 1}, {1094, 1}, {83, 2},  {1099, 2}, {65, 3},  {1060, 3},
                          {68, 4}, {100, 4}, {1042, 4}, {1074, 4}, {81, 5},  {1081, 5}, {69, 6},  {1091, 6},
                          {90, 0}, {0, 0},   {1063, 0}, {32, 0}};
    for (const Case& c : cases) EXPECT_EQ(walkKey(c.key), c.index) << c.key;
}

TEST(WalkCamera, FlyCameraMovesTheTarget)
{
    OrbitCamera c;
    c.yaw = 0;
    c.pitch = 30;
    c.distance = 0.5;
    WalkInput forward;
    forward.forward = 1;
    // Near: 0.6 m/s along the ground; far: 20 m/s; running three times that.
    expectNear(flyCamera(c, forward, 1).target, {0, 0, -0.6}, 1e-12);
    // The results here fit 0.9 times the distance, held within 0.6 to 20: a distance of 100 gives
    // 20, and half a second moves 10.
    c.distance = 100;
    expectNear(flyCamera(c, forward, 0.5).target, {0, 0, -10}, 1e-12);
    forward.run = true;
    expectNear(flyCamera(c, forward, 0.5).target, {0, 0, -30}, 1e-12);
    c.distance = 10;
    WalkInput diagonal;
    diagonal.right = 1;
    diagonal.up = 1;
    const Vec3 moved = flyCamera(c, diagonal, 1).target;
    // Two directions together share the speed of 0.9 * 10 = 9, about 6.36 on each axis.
    EXPECT_NEAR(length(moved), 9, 1e-12);
    EXPECT_NEAR(moved.x, moved.y, 1e-12);

    // Looking straight down, forward follows the top of the screen.
    c.pitch = 89;
    c.yaw = 90;
    c.distance = 1;
    forward.run = false;
    const OrbitCamera down = flyCamera(c, forward, 1);
    const Vec3 up = c.upRaw();
    expectNear(down.target, qor::geom::normalise(Vec3{up.x, 0, up.z}) * 0.9, 1e-12);
    // Yaw 90 faces -x.
    EXPECT_LT(down.target.x, 0);
    // No key or no time: unchanged.
    EXPECT_EQ(flyCamera(c, WalkInput{}, 1).target, c.target);
    EXPECT_EQ(flyCamera(c, forward, 0).target, c.target);
    EXPECT_EQ(flyCamera(c, forward, 1).yaw, 90.0);
}
