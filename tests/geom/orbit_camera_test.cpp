#include <gtest/gtest.h>

#include <cmath>

#include "geom/orbit_camera.h"
#include "geom/screen_projection.h"
#include "vec3_expect.h"

using namespace qor::viewport;

namespace {

using qor::testing::expectNear;

OrbitCamera camera(double yaw, double pitch, double distance = 5.0)
{
    OrbitCamera c;
    c.yaw = yaw;
    c.pitch = pitch;
    c.distance = distance;
    return c;
}

}  // namespace

TEST(OrbitCamera, DirectionsOfYawAndPitch)
{
    const OrbitCamera front = camera(0, 0);
    expectNear(front.forward(), {0, 0, -1});
    expectNear(front.right(), {1, 0, 0});
    expectNear(front.up(), {0, 1, 0});
    expectNear(front.eye(), {0, 0, 5});
    // Yaw 90 puts the eye on the +x side; positive pitch raises it.
    expectNear(camera(90, 0).eye(), {5, 0, 0});
    OrbitCamera raised = camera(0, 30, 2);
    raised.target = {1, 1, 1};
    expectNear(raised.eye(), {1, 1 + 2 * std::sin(radians(30)), 1 + 2 * std::cos(radians(30))});
    expectNear(raised.upRaw(), cross(raised.right(), raised.forward()));
    EXPECT_NEAR(length(raised.upRaw()), 1.0, 1e-12);
}

TEST(OrbitCamera, OrbitClampsPitchAndKeepsYawWithinATurn)
{
    OrbitCamera c = camera(30, 30);
    c.orbit(0, 1000, 0.3);
    EXPECT_EQ(c.pitch, 89.0);
    c.orbit(0, -5000, 0.3);
    EXPECT_EQ(c.pitch, -89.0);
    // Dragging right turns the yaw down.
    c.orbit(10, 0, 0.3);
    EXPECT_DOUBLE_EQ(c.yaw, 27.0);
    for (int i = 0; i < 50; ++i) {
        c.orbit(977, 0, 0.3);
        EXPECT_LT(std::abs(c.yaw), 360.0);
    }
}

TEST(OrbitCamera, LevelModeLooksHorizontallyWithALensShift)
{
    OrbitCamera c = camera(40, 20);
    c.level = true;
    c.shift = 0.1;
    ASSERT_TRUE(c.isLevel());
    EXPECT_NEAR(c.lensShift(), -std::tan(radians(20)) / std::tan(radians(25)) + 0.1, 1e-12);
    EXPECT_NEAR(c.levelForward().y, 0.0, 1e-12);
    expectNear(c.up(), {0, 1, 0});
    // The view matrix looks along the horizontal direction: a point straight ahead stays centred.
    const Vec3 ahead = c.eye() + c.levelForward() * 3.0;
    expectNear(c.viewMatrix().transformPoint(ahead), {0, 0, -3});
    // The compensating shift keeps the target where the pitched camera would draw it: at the centre.
    const ScreenPoint t = project(c, c.target, 800, 600, 0.02);
    EXPECT_NEAR(t.x, 400, 1e-9);
    EXPECT_NEAR(t.y, 300 + 0.1 * 300, 1e-9);  // only the photo frame's own shift remains

    c.pitch = 40;
    EXPECT_FALSE(c.isLevel());
    EXPECT_EQ(c.lensShift(), 0.1);
    expectNear(c.levelForward(), c.forward());
    expectNear(c.viewMatrix().transformPoint(c.target), {0, 0, -5});
}

TEST(OrbitCamera, ClipPlanes)
{
    // Empty bounds: the target with radius 10; an eye 5 m away gives far 21 and near 0.02.
    double zNear = 0.0;
    double zFar = 0.0;
    camera(0, 0).clipPlanes(Box3{}, zNear, zFar);
    EXPECT_DOUBLE_EQ(zFar, 21.0);
    EXPECT_DOUBLE_EQ(zNear, 0.02);
    // A room 4 m across seen from 8 m: near (d - r) / 2; from 30 m near stops at 5.
    Box3 room;
    room.extend({-2, 0, -2});
    room.extend({2, 0, 2});
    const double r = std::sqrt(8.0);
    camera(0, 0, 8).clipPlanes(room, zNear, zFar);
    EXPECT_NEAR(zFar, 1.5 * r + 9, 1e-12);
    EXPECT_NEAR(zNear, (8 - r) / 2, 1e-12);
    camera(0, 0, 30).clipPlanes(room, zNear, zFar);
    EXPECT_EQ(zNear, 5.0);
    // Huge bounds: far / near never exceeds 20000.
    Box3 city;
    city.extend({-1e5, 0, -1e5});
    city.extend({1e5, 10, 1e5});
    camera(0, 0).clipPlanes(city, zNear, zFar);
    EXPECT_LE(zFar / zNear, 20000.0 * (1 + 1e-12));
    EXPECT_GT(zNear, 0.02);
}

TEST(OrbitCamera, ProjectionMatrixShiftAndRayAgreeWithProject)
{
    OrbitCamera c = camera(-35, 25, 4);
    c.target = {0.5, 1.2, -2};
    c.shift = 0.2;
    c.level = true;
    const double w = 1200;
    const double h = 700;
    EXPECT_EQ(c.projectionMatrix(w / h, 0.1, 50).m[9], c.lensShift());
    const Mat4 vp = c.projectionMatrix(w / h, 0.1, 50).multiply(c.viewMatrix());
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, -3}, Vec3{-0.4, 0.1, -1.5}}) {
        const ScreenPoint s = project(c, p, w, h, 0.02);
        ASSERT_TRUE(s.visible);
        const Vec3 ndc = vp.transformPoint(p);
        EXPECT_NEAR(s.x, (ndc.x + 1) * w / 2, 1e-7);
        EXPECT_NEAR(s.y, (1 - ndc.y) * h / 2, 1e-7);
        // The ray through that pixel passes through the point.
        const Ray ray = c.rayAt(s.x / w * 2 - 1, 1 - s.y / h * 2, w / h);
        EXPECT_NEAR(length(cross(ray.direction, p - ray.origin)), 0.0, 1e-9);
        EXPECT_NEAR(length(ray.direction), 1.0, 1e-12);
    }
    const Ray centre = camera(10, 20).rayAt(0, 0, 1.5);
    expectNear(centre.origin, camera(10, 20).eye());
    expectNear(centre.direction, camera(10, 20).forward());
}

TEST(OrbitCamera, LookAt)
{
    OrbitCamera c;
    c.lookAt({3, 4, 5}, {1, 1, 1});
    expectNear(c.eye(), {3, 4, 5});
    expectNear(c.target, {1, 1, 1});
    EXPECT_NEAR(c.distance, std::sqrt(29.0), 1e-12);
    const OrbitCamera before = c;
    c.lookAt({2, 2, 2}, {2, 2, 2});
    EXPECT_EQ(c.target, before.target);
    EXPECT_EQ(c.yaw, before.yaw);
    EXPECT_EQ(c.distance, before.distance);
    // Straight above the target the pitch stops at 89.
    c.lookAt({0, 10, 0}, {0, 0, 0});
    EXPECT_EQ(c.pitch, 89.0);
}

TEST(OrbitCamera, GesturesKeepTheGrabbedPointUnderTheCursor)
{
    const double w = 900;
    const double h = 600;
    OrbitCamera c = camera(20, 35, 6);
    c.target = {1, 0.5, -1};
    const Vec3 pivot{1.4, 0.2, -0.3};
    const ScreenPoint before = project(c, pivot, w, h, 0.02);
    c.orbitAround(pivot, 40, -25, 0.3);
    const ScreenPoint after = project(c, pivot, w, h, 0.02);
    EXPECT_NEAR(after.x, before.x, 1e-7);
    EXPECT_NEAR(after.y, before.y, 1e-7);
    EXPECT_DOUBLE_EQ(c.distance, 6.0);

    // Panning by the target's depth moves the target with the cursor.
    const ScreenPoint t0 = project(c, c.target, w, h, 0.02);
    const Vec3 oldTarget = c.target;
    c.panAtTarget(30, -12, h);
    const ScreenPoint t1 = project(c, oldTarget, w, h, 0.02);
    EXPECT_NEAR(t1.x - t0.x, 30, 1e-7);
    EXPECT_NEAR(t1.y - t0.y, -12, 1e-7);
    const OrbitCamera still = c;
    c.pan(30, 30, 0, 5);
    c.pan(30, 30, h, 0);
    EXPECT_EQ(c.target, still.target);

    // Zooming on the target plane keeps its point under the cursor and the distance in its range.
    const double nx = 0.4;
    const double ny = -0.3;
    const Ray ray = c.rayAt(nx, ny, w / h);
    const Vec3 under = ray.origin + ray.direction * (c.distance / dot(ray.direction, c.forward()));
    const ScreenPoint u0 = project(c, under, w, h, 0.02);
    c.zoomAtPlane(-2, nx, ny, w / h, 0.05, 100);
    EXPECT_NEAR(c.distance, 6.0 / (0.85 * 0.85), 1e-9);
    const ScreenPoint u1 = project(c, under, w, h, 0.02);
    EXPECT_NEAR(u1.x, u0.x, 1e-7);
    EXPECT_NEAR(u1.y, u0.y, 1e-7);
    for (const double power : {40.0, -40.0}) {
        c.zoomAtPlane(power, nx, ny, w / h, 0.05, 12);
        EXPECT_GE(c.distance, 0.05);
        EXPECT_LE(c.distance, 12.0);
    }
}

TEST(OrbitCamera, ZoomAtAPointStopsAtTheLimits)
{
    OrbitCamera c = camera(0, 0, 5);
    const Vec3 point{0, 0, -1};
    // A notch in: the eye comes 15 % closer to the point along the same view direction.
    c.zoomAt(1, point, 0.15, 50);
    expectNear(c.eye(), {0, 0, -1 + 0.85 * 6});
    expectNear(c.forward(), {0, 0, -1});
    // An eye already 0.1 m from the point stays when zooming in with minimum 0.15.
    c.lookAt({0, 0, -0.9}, {0, 0, -2});
    c.zoomAt(3, point, 0.15, 50);
    expectNear(c.eye(), {0, 0, -0.9});
    // An eye beyond the maximum stays when zooming out.
    c.lookAt({0, 0, 80}, {0, 0, 0});
    c.zoomAt(-3, point, 0.15, 50);
    expectNear(c.eye(), {0, 0, 80});
    // Zooming out from nearer stops at the maximum.
    c.lookAt({0, 0, 40}, {0, 0, 0});
    c.zoomAt(-30, point, 0.15, 50);
    expectNear(c.eye(), {0, 0, 49});
}

TEST(OrbitCamera, FitAndVerticalFov)
{
    OrbitCamera c = camera(15, 25);
    c.fov = 90;
    Box3 box;
    box.extend({1, 1, 1});
    EXPECT_EQ(fitCamera(c, box, 1.5).distance, 0.3);
    box.extend({3, 3, 3});
    const OrbitCamera fit = fitCamera(c, box, 1.0);
    EXPECT_NEAR(fit.distance, 1.15 * std::sqrt(3.0) / std::sin(radians(45)), 1e-12);
    expectNear(fit.target, {2, 2, 2});
    EXPECT_EQ(fit.yaw, 15.0);
    const OrbitCamera same = fitCamera(c, Box3{}, 1.0);
    EXPECT_EQ(same.distance, c.distance);
    EXPECT_EQ(same.target, c.target);

    EXPECT_NEAR(verticalFov(60, 1), 60, 1e-12);
    EXPECT_NEAR(verticalFov(90, 2), degrees(2 * std::atan(0.5)), 1e-12);
    EXPECT_EQ(verticalFov(150, 0.01), 90.0);
    EXPECT_EQ(verticalFov(5, 3), 30.0);
}

TEST(OrbitCamera, BlendTurnsTheShortWayAndZoomsEvenly)
{
    OrbitCamera from = camera(350, 10, 1);
    from.fov = 40;
    OrbitCamera to = camera(10, 30, 100);
    to.target = {2, 0, 0};
    to.shift = 0.3;
    to.level = true;
    const OrbitCamera start = blendCamera(from, to, 0);
    EXPECT_EQ(start.yaw, 350.0);
    EXPECT_EQ(start.pitch, 10.0);
    EXPECT_DOUBLE_EQ(start.distance, 1.0);
    EXPECT_EQ(start.fov, 40.0);
    EXPECT_EQ(start.target, from.target);
    EXPECT_EQ(start.shift, 0.3);
    EXPECT_TRUE(start.level);
    const OrbitCamera mid = blendCamera(from, to, 0.5);
    EXPECT_DOUBLE_EQ(mid.yaw, 360.0);  // through 0, not through 180
    EXPECT_NEAR(mid.distance, 10.0, 1e-9);
    EXPECT_DOUBLE_EQ(mid.pitch, 20.0);
    expectNear(mid.target, {1, 0, 0});
    const OrbitCamera quarter = blendCamera(from, to, 0.25);
    EXPECT_DOUBLE_EQ(quarter.pitch, 10 + 20 * 0.15625);  // eased: 0.25² · (3 - 0.5)
    const OrbitCamera end = blendCamera(from, to, 7);
    EXPECT_DOUBLE_EQ(end.yaw, 370.0);
    EXPECT_NEAR(end.distance, 100.0, 1e-9);
}
