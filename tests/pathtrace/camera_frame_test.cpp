/*
 * Checks how makeCameraFrame turns a PhotoCamera into view axes, lens and shift, and which rays
 * cameraRay then shoots from that frame. Image positions run from −1 to 1, with y up, and the last
 * two ray arguments pick the point on the lens. lookingAt puts the eye on the y axis, so expected
 * directions can be written by hand; the field of view stays at its default, 55°.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {
namespace {

using detail::CameraFrame;
using detail::makeCameraFrame;

PhotoCamera lookingAt(double ey, double ty, double dz = -1.0)
{
    PhotoCamera c;
    c.eye[0] = 0; c.eye[1] = ey; c.eye[2] = 0;
    c.target[0] = 0; c.target[1] = ty; c.target[2] = dz;
    return c;
}

void expectNear(V3 a, V3 b, float tol = 1e-5F)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CameraFrame, LevelsPitchesUnder35DegreesWithALensShift)
{
    // 34° keeps verticals by a shift of tan(pitch) / tanH; 36° keeps the tilt.
    const double t34 = std::tan(34.0 * M_PI / 180.0);
    CameraFrame f = makeCameraFrame(lookingAt(0.0, t34), 800, 600);
    expectNear(f.fwd, {0, 0, -1});
    // tan 34° / tan 27.5° = 0.6745 / 0.5206, a shift of about 1.296 half image heights.
    EXPECT_NEAR(f.shift, t34 / std::tan(55.0 * M_PI / 360.0), 1e-4);
    expectNear(f.up, {0, 1, 0});
    const double t36 = std::tan(36.0 * M_PI / 180.0);
    PhotoCamera tilted = lookingAt(0.0, t36);
    tilted.shift = 0.25;
    f = makeCameraFrame(tilted, 800, 600);
    EXPECT_NEAR(f.fwd.y, std::sin(36.0 * M_PI / 180.0), 1e-5);
    EXPECT_FLOAT_EQ(f.shift, 0.25F);
    PhotoCamera free = lookingAt(0.0, t34);
    free.keepVerticals = false;
    EXPECT_FLOAT_EQ(makeCameraFrame(free, 800, 600).shift, 0.0F);
    EXPECT_FLOAT_EQ(makeCameraFrame(free, 800, 600).aspect, 800.0F / 600.0F);
}

TEST(CameraFrame, EyeOnTargetAndPanoramasStraightUpHaveFallbackDirections)
{
    PhotoCamera same = lookingAt(1.0, 1.0, 0.0);
    same.keepVerticals = false;
    expectNear(makeCameraFrame(same, 100, 100).fwd, {0, 1, 0});
    PhotoCamera pano = lookingAt(0.0, 5.0, 0.0);
    pano.isPanorama = true;
    const CameraFrame f = makeCameraFrame(pano, 200, 100);
    expectNear(f.fwd, {0, 0, -1});
    EXPECT_TRUE(f.pano);
    EXPECT_FLOAT_EQ(f.tanH, 1.5707964F);
    EXPECT_FLOAT_EQ(f.aspect, 2.0F);
    EXPECT_FLOAT_EQ(f.lensR, 0.0F);
    // The panorama's centre looks ahead, its right edge behind, its top straight up.
    expectNear(cameraRay(f, 0, 0, 0.5F, 0.5F).d, {0, 0, -1});
    expectNear(cameraRay(f, 1, 0, 0.5F, 0.5F).d, {0, 0, 1});
    expectNear(cameraRay(f, 0, 1, 0.5F, 0.5F).d, {0, 1, 0});
}

TEST(CameraFrame, ThinLensFocusesAtTheTargetsDistance)
{
    PhotoCamera c = lookingAt(1.0, 1.0, -4.0);
    c.fNumber = 2.8;
    CameraFrame f = makeCameraFrame(c, 100, 100);
    EXPECT_NEAR(f.focus, 4.0F, 1e-5);
    EXPECT_NEAR(f.lensR, 0.012 / std::tan(55.0 * M_PI / 360.0) / 5.6, 1e-6);
    // Every lens sample's ray through the image centre meets at the focus point.
    for (float l : {0.0F, 0.3F, 0.9F}) {
        const Ray r = cameraRay(f, 0, 0, l, 1.0F - l);
        // The step at which the ray crosses the plane lying focus ahead of the eye, measured along
        // fwd.
        const float t = (f.focus - dot(r.o - f.eye, f.fwd)) / dot(r.d, f.fwd);
        expectNear(r.o + r.d * t, {0, 1, -4}, 1e-4F);
    }
    c.target[2] = 0.01;
    c.target[1] = 1.0;
    // The target is only 0.01 away, which is raised to the least focus of 0.05; the distance set
    // next takes precedence over the target.
    EXPECT_FLOAT_EQ(makeCameraFrame(c, 100, 100).focus, 0.05F);
    c.focusDistance = 2.5;
    EXPECT_FLOAT_EQ(makeCameraFrame(c, 100, 100).focus, 2.5F);
    c.fNumber = 0;
    EXPECT_FLOAT_EQ(makeCameraFrame(c, 100, 100).lensR, 0.0F);
    // Without an aperture the lens is a point and focus falls to 1.0, even with focusDistance
    // still 2.5.
    EXPECT_FLOAT_EQ(makeCameraFrame(c, 100, 100).focus, 1.0F);
}

TEST(CameraFrame, PinholeRaysSpanTheFieldOfViewAndShift)
{
    PhotoCamera c = lookingAt(0.0, 0.0);
    c.shift = 0.5;
    const CameraFrame f = makeCameraFrame(c, 200, 100);
    const Ray top = cameraRay(f, 0, 1, 0, 0);
    EXPECT_NEAR(top.d.y / -top.d.z, 1.5 * std::tan(55.0 * M_PI / 360.0), 1e-5);
    const Ray right = cameraRay(f, 1, -0.5F, 0, 0);
    EXPECT_NEAR(right.d.x / -right.d.z, 2.0 * std::tan(55.0 * M_PI / 360.0), 1e-5);
}

TEST(FocusDistanceAt, ProjectsTheDepthOnTheViewAxis)
{
    const PhotoCamera c = lookingAt(0.0, 0.0);
    EXPECT_EQ(focusDistanceAt(c, 100, 100, 50, 50, 0.0F), 0.0);
    EXPECT_EQ(focusDistanceAt(c, 0, 100, 50, 50, 3.0F), 0.0);
    // Pixel 50 of 101 has its centre at 50.5, the middle of the image, so the ray is the view axis
    // and the depth stays 3.
    EXPECT_NEAR(focusDistanceAt(c, 101, 101, 50, 50, 3.0F), 3.0, 1e-5);
    const detail::CameraFrame f = makeCameraFrame(c, 100, 100);
    // Pixel 99 of 100: 2 * 99.5 / 100 − 1 = 0.99; row 0 is the top, so y is positive as well.
    const Ray corner = cameraRay(f, 0.99F, 0.99F, 0.5F, 0.5F);
    EXPECT_NEAR(focusDistanceAt(c, 100, 100, 99, 0, 2.0F), 2.0F * dot(corner.d, f.fwd), 1e-5);
}

}  // namespace
}  // namespace qor::pathtrace
