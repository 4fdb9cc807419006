// The display picture: exposure scale, the quick exposure estimate, glow radii, vignette and
// grain, both tone curves, sRGB encoding and the dither.

#include <gtest/gtest.h>

#include <cmath>

#include "pathtrace/display_picture.h"
#include "pathtrace/lut.h"

using namespace qor::pathtrace;

namespace {

// A 3 × 3 colour matrix that changes nothing, so the developed values depend on the other steps
// alone.
constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

std::vector<float> flat(int w, int h, float v) { return std::vector<float>(3 * static_cast<std::size_t>(w) * h, v); }

}  // namespace

TEST(DisplayPicture, ExposureScaleAndFrameEv)
{
    // An exposure value of 0 scales by 1 / 1.2, and each further step halves the scale.
    EXPECT_NEAR(exposureScale(0.0), 1.0 / 1.2, 1e-12);
    EXPECT_NEAR(exposureScale(3.0) / exposureScale(2.0), 0.5, 1e-12);
    EXPECT_EQ(frameEv(flat(16, 8, 0.00005F), 16, 8), 0.0);
    EXPECT_NEAR(frameEv(flat(16, 8, 1.0F), 16, 8), 3.0, 1e-9);
    // Dark outliers (lowest tenth) and bright ones (highest twentieth) are dropped.
    std::vector<float> f = flat(20, 20, 1.0F);
    // Lights pixels 0, 2 and 4 of the top row: 3 of 400, under one percent and so well inside the
    // dropped twentieth.
    for (int i = 0; i < 3; ++i) f[3 * 2 * i] = f[3 * 2 * i + 1] = f[3 * 2 * i + 2] = 1000.0F;
    EXPECT_NEAR(frameEv(f, 20, 20), 3.0, 1e-9);
}

TEST(DisplayPicture, GlowOnlyAboveDisplayWhite)
{
    const std::vector<float> dim = flat(100, 40, 1.0F);
    // A picture exactly at 1.0 with a scale of 1.0 does not exceed display white, so it yields no
    // glow at all.
    for (float v : glow(dim, 100, 40, 1.0, 2)) EXPECT_EQ(v, 0.0F);
    std::vector<float> spot = flat(100, 40, 0.0F);
    // The one bright pixel is at column 50, row 20.
    for (int c = 0; c < 3; ++c) spot[3 * (20 * 100 + 50) + c] = 101.0F;
    const std::vector<float> g = glow(spot, 100, 40, 1.0, 3);
    // Radii 1, 1 and 3 at this width: the halo reaches three pixels and no further.
    EXPECT_GT(g[3 * (20 * 100 + 53)], 0.0F);
    EXPECT_EQ(g[3 * (20 * 100 + 55)], 0.0F);
    // The halo is symmetric: one pixel to the left and one to the right receive the same light.
    EXPECT_NEAR(g[3 * (20 * 100 + 49)], g[3 * (20 * 100 + 51)], 1e-6F);
}

TEST(DisplayPicture, DitherVignetteAndGrain)
{
    constexpr int w = 64, h = 32;
    const std::vector<float> frame = flat(w, h, 0.18F);
    PhotoImage plain;
    std::vector<float> display;
    // The last argument receives the float values before they are dithered to bytes, which lets
    // the loop compare the two.
    developImage(plain, frame, w, h, 1.0, kIdentity, {}, 0, false, Lut{}, 3, &display);
    ASSERT_EQ(plain.rgba.size(), 4U * w * h);
    for (std::size_t p = 0; p < static_cast<std::size_t>(w) * h; ++p) {
        const float v = display[3 * p];
        EXPECT_EQ(display[3 * p], display[0]);  // no vignette, no grain
        const int byte = plain.rgba[4 * p];
        // The dither may pick only the two bytes around the exact value: 0.5 gives 127.5, so 127
        // or 128.
        EXPECT_TRUE(byte == static_cast<int>(std::floor(255 * v)) || byte == static_cast<int>(std::floor(255 * v)) + 1);
        EXPECT_EQ(plain.rgba[4 * p + 3], 255);
    }
    PhotoImage look;
    std::vector<float> lookDisplay;
    developImage(look, frame, w, h, 1.0, kIdentity, {}, 0, true, Lut{}, 2, &lookDisplay);
    EXPECT_LT(lookDisplay[0], lookDisplay[3 * (h / 2 * w + w / 2)] * 0.97F);  // darker corner
    const float centre = lookDisplay[3 * (h / 2 * w + w / 2)];
    // Neighbouring pixels at the centre have almost the same vignette, so their difference is
    // bounded by the grain, about two percent.
    EXPECT_NEAR(lookDisplay[3 * (h / 2 * w + w / 2 + 1)], centre, 0.021F * centre);
}

TEST(DisplayPicture, ToneCurvesAndEncoding)
{
    float low[3] = {0.5F, 0.3F, 0.1F};
    toneNeutral(low);
    // The brightest channel goes from 0.5 to 0.46 with no highlight compression.
    EXPECT_FLOAT_EQ(low[0], 0.46F);  // offset 0.04 only
    float high[3] = {4.0F, 4.0F, 4.0F};
    toneNeutral(high);
    EXPECT_LT(high[0], 1.0F);
    EXPECT_GT(high[0], 0.9F);
    float black[3] = {0, 0, 0};
    toneAgx(black);
    EXPECT_EQ(black[0], 0.0F);
    float grey[3] = {0.18F, 0.18F, 0.18F};
    toneAgx(grey);
    EXPECT_GT(grey[0], 0.05F);
    EXPECT_LT(grey[0], 0.5F);
    EXPECT_EQ(srgbEncode(2.0F), 1.0F);
    EXPECT_EQ(srgbEncode(-1.0F), 0.0F);
    // Near black the curve is a straight line: 12.92 × 0.001 = 0.01292. The next value lies on the
    // power part, 1.055 × 0.5^(1/2.4) − 0.055.
    EXPECT_FLOAT_EQ(srgbEncode(0.001F), 0.01292F);
    EXPECT_NEAR(srgbEncode(0.5F), 0.735357F, 1e-5F);
}

TEST(DisplayPicture, ParallelRowsVisitsEveryRowOnce)
{
    // Counts of zero and below must still visit all rows, and 37 rows do not split evenly among 4
    // threads.
    for (int threads : {-1, 0, 1, 4}) {
        std::vector<int> seen(37, 0);
        // Each row increments its own element, so the workers need no lock as long as no row is
        // handed out twice.
        parallelRows(37, threads, [&](int i) { ++seen[static_cast<std::size_t>(i)]; });
        for (int s : seen) EXPECT_EQ(s, 1);
    }
}
