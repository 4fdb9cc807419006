/*
 * Checks the mapping from scene points to pixels, and the helpers built around it, against values
 * worked out by hand. The projection and polyline tests share the camera from frontCamera, so a
 * point's depth is 5 - z and a 200 by 100 view puts the target at pixel (100, 50). The angle, ray
 * and circle tests need no camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geom/screen_projection.h"

using namespace qor::viewport;

namespace {

// Looking along -z from (0, 0, 5) with a 90° field of view: one metre at depth 5 is a fifth of half the height.
OrbitCamera frontCamera()
{
    // Only the angles are set; everything else keeps the OrbitCamera defaults, so the expected
    // pixels depend on those too.
    OrbitCamera c;
    c.yaw = 0;
    c.pitch = 0;
    c.fov = 90;
    return c;
}

}  // namespace

TEST(ScreenProjection, KnownPixelsAndVisibility)
{
    const OrbitCamera c = frontCamera();
    const ScreenPoint centre = project(c, c.target, 200, 100, 0.02);
    EXPECT_TRUE(centre.visible);
    EXPECT_NEAR(centre.x, 100, 1e-12);
    EXPECT_NEAR(centre.y, 50, 1e-12);
    const ScreenPoint p = project(c, {1, 1, 0}, 200, 100, 0.02);
    // Half the view's height at depth 5 is 5 m, and half its width 10 m: x = 1.1 * 100 = 110 and y
    // = 0.8 * 50 = 40.
    EXPECT_NEAR(p.x, (1.0 / (2 * 5) + 1) * 100, 1e-12);
    EXPECT_NEAR(p.y, (1 - 1.0 / 5) * 50, 1e-12);
    OrbitCamera shifted = c;
    shifted.shift = 0.5;
    EXPECT_NEAR(project(shifted, c.target, 200, 100, 0.02).y, 75, 1e-12);  // a positive shift moves content down

    struct Case {
        Vec3 point;
        double width;
        double height;
    };
    // The first three have depths of 0.02, 0.01 and -2, none beyond the near limit of 0.02; the
    // last two have a view without area.
    for (const Case& k : {Case{{0, 0, 4.98}, 200, 100}, Case{{0, 0, 4.99}, 200, 100}, Case{{0, 0, 7}, 200, 100},
                          Case{{0, 0, 0}, 0, 100}, Case{{0, 0, 0}, 200, 0}}) {
        const ScreenPoint s = project(c, k.point, k.width, k.height, 0.02);
        EXPECT_FALSE(s.visible) << k.point.z << ' ' << k.width << ' ' << k.height;
        EXPECT_EQ(s.x, 0.0);
        EXPECT_EQ(s.y, 0.0);
    }
    EXPECT_TRUE(project(c, {0, 0, 4.97}, 200, 100, 0.02).visible);
}

TEST(ScreenProjection, PlanAngleAndHorizontalPlane)
{
    EXPECT_NEAR(planAngle({1, 0, 1}, {2, 5, 1}), 0, 1e-12);
    EXPECT_NEAR(planAngle({0, 0, 0}, {0, 0, -1}), 90, 1e-12);  // scene -z is plan +y
    EXPECT_NEAR(planAngle({0, 0, 0}, {-1, 0, 1}), -135, 1e-12);

    Vec3 hit{7, 7, 7};
    // The ray drops 1.6 at 0.8 per unit, so it hits after 2 units, at x = 0.6 * 2.
    ASSERT_TRUE(rayPlaneY({{0, 2, 0}, {0.6, -0.8, 0}}, 0.4, hit));
    EXPECT_NEAR(hit.x, 1.2, 1e-12);
    EXPECT_NEAR(hit.y, 0.4, 1e-12);
    const Vec3 kept = hit;
    // A level ray, a plane behind the start and a start on the plane all miss, and a miss must
    // leave hit as it was.
    EXPECT_FALSE(rayPlaneY({{0, 2, 0}, {1, 0, 0}}, 0.4, hit));
    EXPECT_FALSE(rayPlaneY({{0, 2, 0}, {0.6, 0.8, 0}}, 0.4, hit));
    EXPECT_FALSE(rayPlaneY({{0, 2, 0}, {0.6, -0.8, 0}}, 2.0, hit));
    EXPECT_EQ(hit, kept);
}

TEST(ScreenProjection, CirclePointsCloseAndRunCounterClockwiseInThePlan)
{
    const auto ring = circlePoints({1, 2, 3}, 0.5, 72);
    ASSERT_EQ(ring.size(), 73u);
    EXPECT_EQ(ring.front(), ring.back());
    EXPECT_EQ(ring.front(), (Vec3{1.5, 2, 3}));
    // A quarter turn is plan +y, scene -z.
    EXPECT_NEAR(ring[18].x, 1, 1e-12);
    EXPECT_NEAR(ring[18].z, 2.5, 1e-12);
    for (const Vec3& p : ring) EXPECT_NEAR(std::hypot(p.x - 1, p.z - 3), 0.5, 1e-12);
}

TEST(ScreenProjection, DistanceToAProjectedPolyline)
{
    const OrbitCamera c = frontCamera();
    EXPECT_EQ(screenDistance(c, {}, 200, 100, 0, 0), 1e300);
    EXPECT_EQ(screenDistance(c, {{0, 0, 0}}, 200, 100, 100, 50), 1e300);
    // From the centre to one metre right: pixels 100..110 on row 50.
    const std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}};
    EXPECT_NEAR(screenDistance(c, line, 200, 100, 105, 47), 3, 1e-9);
    // Past the end at pixel 110 the distance runs to the end point: 4 across and 3 down give 5.
    EXPECT_NEAR(screenDistance(c, line, 200, 100, 114, 53), 5, 1e-9);
    // A segment that runs behind the eye is skipped whole, not clipped.
    const std::vector<Vec3> through{{0, 0, 0}, {0, 0, 9}, {0.5, 0, 0}};
    EXPECT_EQ(screenDistance(c, through, 200, 100, 100, 50), 1e300);
    const std::vector<Vec3> partly{{0, 0, 9}, {0, 0, 0}, {1, 0, 0}};
    EXPECT_NEAR(screenDistance(c, partly, 200, 100, 100, 40), 10, 1e-9);
}
