/*
 * Checks the arithmetic that maps millimetres to the screen: fitting a box, choosing grid and
 * scale bar lengths, and zooming about a point. Screen y grows downwards, so a point lands at
 * offsetX + x * scale and offsetY - y * scale, with the scale held between 0.005 and 20.
 */
#include <gtest/gtest.h>

#include "desktop/interact/view_fit.h"

namespace qor::desktop {
namespace {

TEST(ViewFit, FitBoxToView)
{
    ViewTransform v;
    ASSERT_TRUE(fitBoxToView({100, 200, 100, 200}, 800, 600, 64, v));
    EXPECT_EQ(v.scale, 20);
    EXPECT_EQ(v.offsetX, 400 - 100 * 20);
    EXPECT_EQ(v.offsetY, 200 * 20 + 300);
    ASSERT_TRUE(fitBoxToView({0, 0, 1e7, 1e7}, 1000, 800, 64, v));
    EXPECT_EQ(v.scale, 0.005);
    ASSERT_TRUE(fitBoxToView({0, 0, 4000, 3000}, 1000, 800, 50, v));
    // The tighter direction wins: (1000 - 100) / 4000 = 0.225 against (800 - 100) / 3000 = 0.233.
    EXPECT_DOUBLE_EQ(v.scale, 0.225);
    const ViewTransform kept = v;
    EXPECT_FALSE(fitBoxToView(geom::Box{}, 800, 600, 64, v));
    // Two margins of 300 use up the height of 600. A failed fit must leave the transform
    // untouched.
    EXPECT_FALSE(fitBoxToView({0, 0, 10, 10}, 800, 600, 300, v));
    EXPECT_EQ(v.scale, kept.scale);
    EXPECT_EQ(v.offsetX, kept.offsetX);
}

TEST(ViewFit, GridScaleAndBar)
{
    EXPECT_EQ(gridStep(0.1, 20), 500);
    EXPECT_EQ(gridStep(3, 20), 10);
    EXPECT_EQ(gridStep(0.001, 20), 10000);
    EXPECT_EQ(scaleBarLength(0.5, 120), 200);
    // 120 pixels cover 0.6 mm here, yet the bar never goes below 1.
    EXPECT_EQ(scaleBarLength(200, 120), 1);
    EXPECT_EQ(scaleBarLength(0, 120), 0);
    EXPECT_EQ(scaleBarLength(1e-9, 120), 5e6);
    EXPECT_NEAR(scaleDenominator(0.1, 96), 37.795, 1e-3);
    EXPECT_EQ(scaleDenominator(0, 96), 0);
}

TEST(ViewFit, ZoomAboutKeepsThePointAndTheLimits)
{
    ViewTransform view{0.2, 100, 500};
    const double x = (300 - 100) / 0.2, y = (500 - 250) / 0.2;
    zoomAbout(view, 300, 250, 2.5);
    EXPECT_DOUBLE_EQ(view.scale, 0.5);
    EXPECT_NEAR(view.offsetX + x * view.scale, 300, 1e-9);
    EXPECT_NEAR(view.offsetY - y * view.scale, 250, 1e-9);
    zoomAbout(view, 300, 250, 1000);
    EXPECT_DOUBLE_EQ(view.scale, 20);
    zoomAbout(view, 300, 250, 1e-9);
    EXPECT_DOUBLE_EQ(view.scale, 0.005);
}

}  // namespace
}  // namespace qor::desktop
