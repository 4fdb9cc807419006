// Linear panorama images: the reduction of 8-bit pictures and float images by powers of two, the
// sky's weighted luminance that scales them, the highlight clamp and the sun's tint of light levels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scene/build/colour.h"
#include "scene/picture/linear_image.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

std::vector<std::uint8_t> greyPicture(int width, int height, std::uint8_t value)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, value);
}

LinearImage greyImage(int width, int height, float value)
{
    return {width, height, std::vector<float>(static_cast<std::size_t>(width) * height * 3, value)};
}

TEST(LinearImage, PicturesReduceByThePowerOfTwoThatFits)
{
    const struct {
        int width;
        int maxWidth;
        int expected;
        int factor;
    } cases[] = {{4096, 512, 512, 8}, {4000, 512, 500, 8}, {500, 512, 500, 1},
                 {512, 512, 512, 1},  {5, 2, 2, 2},         {5, 0, 1, 4}};
    for (const auto& c : cases) {
        const auto picture = greyPicture(c.width, 16, 90);
        const LinearImage image = linearImage(c.width, 16, picture.data(), c.maxWidth);
        EXPECT_EQ(image.width, c.expected) << c.width << " to " << c.maxWidth;
        EXPECT_EQ(image.height, 16 / c.factor);
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 3);
    }
}

TEST(LinearImage, PictureIsLinearAndScaledToASkyOfOne)
{
    // A grey sky of sRGB 90 is linear srgbToLinear(90 / 255) everywhere; the scale brings it to 1.
    const auto picture = greyPicture(8, 4, 90);
    float scale = 0;
    const LinearImage image = linearImage(8, 4, picture.data(), 8, &scale);
    EXPECT_FLOAT_EQ(scale, 1.0F / srgbToLinear(90.0F / 255.0F));
    for (const float v : image.pixels) EXPECT_NEAR(v, 1.0F, 1e-5F);
}

TEST(LinearImage, BlocksAreAveragedAndLeftoversDropped)
{
    // 5 × 5 to 2 wide: 2 × 2 blocks, the last column and row dropped. Red only, alpha ignored; the
    // lower row of blocks is the ground, so the sky scale comes from the upper block row alone.
    std::vector<std::uint8_t> picture(5 * 5 * 4, 0);
    const auto set = [&](int x, int y, std::uint8_t red, std::uint8_t alpha) {
        picture[(y * 5 + x) * 4] = red;
        picture[(y * 5 + x) * 4 + 3] = alpha;
    };
    set(0, 0, 255, 0);
    set(1, 1, 255, 9);
    set(2, 0, 255, 255);
    set(4, 0, 255, 255);
    set(0, 4, 255, 255);
    set(0, 2, 255, 255);
    float scale = 0;
    const LinearImage image = linearImage(5, 5, picture.data(), 2, &scale);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // Sky: the mean luminance of (0.5, 0, 0) and (0.25, 0, 0).
    EXPECT_FLOAT_EQ(scale, 1.0F / (0.2126F * 0.375F));
    EXPECT_FLOAT_EQ(image.pixels[0], 0.5F * scale);
    EXPECT_FLOAT_EQ(image.pixels[3], 0.25F * scale);
    EXPECT_EQ(image.pixels[1], 0.0F);
    EXPECT_FLOAT_EQ(image.pixels[6], 0.25F * scale);
    EXPECT_EQ(image.pixels[9], 0.0F);
}

TEST(LinearImage, InvalidPicturesGiveTheEmptyImage)
{
    const auto picture = greyPicture(4, 4, 200);
    float scale = 7;
    for (const auto& image : {linearImage(0, 4, picture.data(), 8, &scale), linearImage(4, -1, picture.data(), 8, &scale),
                              linearImage(4, 4, nullptr, 8, &scale)}) {
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.pixels.empty());
    }
    EXPECT_EQ(scale, 7.0F);
}

TEST(LinearImage, BlackSkyKeepsScaleOne)
{
    const auto picture = greyPicture(8, 4, 0);
    float scale = 0;
    const LinearImage image = linearImage(8, 4, picture.data(), 8, &scale);
    EXPECT_EQ(scale, 1.0F);
    for (const float v : image.pixels) EXPECT_EQ(v, 0.0F);
}

TEST(LinearImage, SkyLuminanceWeighsRowsBySolidAngle)
{
    // Height 5: rows 0 and 1 are the sky; row 2 onwards is ground and does not count.
    LinearImage image = greyImage(3, 5, 0.0F);
    for (int x = 0; x < 3; ++x) {
        for (int k = 0; k < 3; ++k) {
            image.pixels[(0 * 3 + x) * 3 + k] = 1.0F;
            image.pixels[(1 * 3 + x) * 3 + k] = 3.0F;
            image.pixels[(2 * 3 + x) * 3 + k] = 100.0F;
        }
    }
    const double w0 = std::sin(std::numbers::pi * 0.5 / 5);
    const double w1 = std::sin(std::numbers::pi * 1.5 / 5);
    EXPECT_NEAR(inverseSkyLuminance(image), (w0 + w1) / (w0 + 3 * w1), 1e-6);
    EXPECT_EQ(inverseSkyLuminance(greyImage(4, 1, 5.0F)), 1.0F);
    EXPECT_EQ(inverseSkyLuminance(LinearImage{}), 1.0F);
    EXPECT_FLOAT_EQ(luminance(1.0F, 2.0F, 3.0F), 0.2126F + 2 * 0.7152F + 3 * 0.0722F);
}

TEST(LinearImage, ShrinkAveragesBlocksAndScalesTheSky)
{
    // 8 × 8 to 2 wide: 4 × 4 blocks; each output pixel is its block's mean, then the sky is scaled.
    LinearImage image = greyImage(8, 8, 0.0F);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.pixels[(y * 8 + x) * 3] = 2.0F;
    image.pixels[(0 * 8 + 4) * 3] = 8.0F;
    shrinkLinearImage(image, 3);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // Sky row 0 holds red 2 and red 0.5 before scaling; mean luminance 0.2126 × 1.25.
    const float s = 1.0F / (0.2126F * 1.25F);
    EXPECT_FLOAT_EQ(image.pixels[0], 2.0F * s);
    EXPECT_FLOAT_EQ(image.pixels[3], 0.5F * s);
    EXPECT_EQ(image.pixels[6], 0.0F);
}

TEST(LinearImage, ShrinkClampsHighlightsToThreeTimesTheBrightSky)
{
    // 200 sky pixels: one sun of luminance far above the rest, which are grey 1. The 99th
    // percentile is 1, so the sun and the bright ground are brought down to luminance 3 with their
    // colour kept; the image is not reduced (maxWidth above its width) but still scaled.
    LinearImage image = greyImage(200, 2, 1.0F);
    image.pixels[0] = 2000.0F;
    image.pixels[1] = 1000.0F;
    image.pixels[2] = 500.0F;
    for (int x = 0; x < 200; ++x)
        for (int k = 0; k < 3; ++k) image.pixels[(200 + x) * 3 + k] = 50.0F;
    shrinkLinearImage(image, 4096);
    ASSERT_EQ(image.width, 200);
    const float s = 200.0F / (199.0F + 3.0F);
    const float* sun = image.pixels.data();
    EXPECT_NEAR(luminance(sun[0], sun[1], sun[2]), 3.0F * s, 1e-4F);
    EXPECT_NEAR(sun[0] / sun[1], 2.0F, 1e-5F);
    EXPECT_NEAR(image.pixels[3], s, 1e-5F);
    EXPECT_NEAR(image.pixels[200 * 3], 3.0F * s, 1e-4F);
}

TEST(LinearImage, ShrinkLeavesEmptyAndSkylessImagesAlone)
{
    LinearImage empty;
    shrinkLinearImage(empty, 16);
    EXPECT_TRUE(empty.pixels.empty());
    // One row has no upper half: neither clamp nor scale.
    LinearImage row = greyImage(4, 1, 5.0F);
    row.pixels[0] = 500.0F;
    shrinkLinearImage(row, 16);
    EXPECT_EQ(row.pixels[0], 500.0F);
    EXPECT_EQ(row.pixels[3], 5.0F);
}

TEST(EnvironmentTint, TintsGreyBySunColour)
{
    Environment sunny;
    sunny.sun = true;
    sunny.sunIlluminance = 80000.0F;
    sunny.sunColor = {1.0F, 0.5F, 0.25F};
    const Float3 warm = sunny.tint(1.0F);
    EXPECT_NEAR(warm[0], 1.245F, 1e-3F);
    EXPECT_NEAR(warm[1], 0.947F, 1e-3F);
    EXPECT_NEAR(warm[2], 0.799F, 1e-3F);
    EXPECT_EQ(sunny.tint(-2.0F), (Float3{0, 0, 0}));

    Environment off = sunny;
    off.sun = false;
    Environment dark = sunny;
    dark.sunIlluminance = 0.0F;
    Environment black = sunny;
    black.sunColor = {0.0F, 0.0F, 0.0F};
    for (const Environment& e : {off, dark, black}) EXPECT_EQ(e.tint(0.7F), (Float3{0.7F, 0.7F, 0.7F}));
}

}  // namespace
}  // namespace qor::scene
