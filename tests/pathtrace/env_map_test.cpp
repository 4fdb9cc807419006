/*
 * Checks the environment map from direction lookup to light sampling, then the two ways of filling
 * it, from a Radiance file and from the sky model. Small maps built in memory give values that can
 * be worked out by hand. The sampling tests compare envPdf with envSample, which must describe the
 * same density for the renderer's estimates to be unbiased. The sky tests mostly compare
 * luminances with each other rather than with fixed numbers.
 */
#include "pathtrace/env_map.h"

#include <gtest/gtest.h>

#include <random>

#include "scene/build/scene.h"
#include "scene/picture/linear_image.h"

namespace qor::pathtrace {
namespace {

// A flat Radiance file of w × h texels, every texel the RGBE bytes (r, g, b, 128 + 1): values r/128.
std::vector<std::uint8_t> envMapHdrFile(int w, int h, std::uint8_t r = 64, std::uint8_t g = 64, std::uint8_t b = 64)
{
    // The size line gives rows from the top down and columns from left to right, height first.
    const std::string head = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(h) + " +X " + std::to_string(w) + "\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    // The shared exponent 129 scales each mantissa by 2 / 256, so 64 becomes 0.5.
    for (long i = 0; i < static_cast<long>(w) * h; ++i) bytes.insert(bytes.end(), {r, g, b, 129});
    return bytes;
}

// An uneven map with values from 0.1 to 10.1 and a single texel 200 brighter, so that a sampler
// ignoring brightness or rotation would show up. The distribution is built last because it is
// computed from the finished pixels.
EnvMap gradientMap()
{
    EnvMap map;
    map.width = 32;
    map.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            const float v = 0.1F + static_cast<float>((x * 7 + y * 3) % 11) + (x == 5 && y == 4 ? 200.0F : 0.0F);
            map.pixels.insert(map.pixels.end(), {v, 0.5F * v, 0.2F * v});
        }
    map.rotation = 0.3F;
    map.buildDistribution();
    return map;
}

TEST(EnvMap, DirectionsAndCoordinatesAreInverse)
{
    // The v values stay away from 0 and 1: at the poles every u gives the same direction and could
    // not be recovered.
    for (float rot : {0.0F, 0.3F})
        for (float u : {0.05F, 0.5F, 0.93F})
            for (float v : {0.1F, 0.5F, 0.8F}) {
                float uu = 0;
                float vv = 0;
                envDirToUv(envUvToDir(u, v, rot), rot, uu, vv);
                EXPECT_NEAR(uu, u, 1e-5);
                EXPECT_NEAR(vv, v, 1e-5);
            }
    const V3 ahead = envUvToDir(0.5F, 0.5F, 0.0F);
    EXPECT_NEAR(ahead.z, -1.0F, 1e-6);
    EXPECT_NEAR(envUvToDir(0.3F, 0.0F, 0.0F).y, 1.0F, 1e-6);
}

TEST(EnvMap, LookupWrapsAcrossTheSeamAndIsBlackWithoutAMap)
{
    EnvMap map;
    map.width = 4;
    map.height = 2;
    // 24 floats are 4 × 2 texels of three channels.
    map.pixels.assign(24, 0.0F);
    map.pixels[0] = 1.0F;   // column 0, row 0
    map.pixels[9] = 3.0F;   // column 3, row 0
    // u just below 1 lies between the last and the first column.
    const V3 d = envUvToDir(0.9999F, 0.25F, 0.0F);
    // Column centres lie at 0.875 for the last column and 1.125 for the first one wrapped round,
    // so u near 1 is half-way: (3 + 1) / 2 = 2. The v of 0.25 is the centre of row 0, which keeps
    // row 1 out of the mix.
    EXPECT_NEAR(panorama(map, d).x, 2.0F, 1e-2);
    EXPECT_EQ(panorama(EnvMap{}, d), V3{});
}

TEST(EnvMap, DensityIntegratesToOneAndMatchesTheSampler)
{
    const EnvMap map = gradientMap();
    // ∫ pdf dω over the sphere.
    double integral = 0;
    const int n = 400;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float u = (j + 0.5F) / n;
            const float v = (i + 0.5F) / n;
            // The solid angle of a cell is sin θ dθ dφ, with dθ = π / n and dφ = 2π / n. Without
            // the sine the poles would count too much.
            integral += envPdf(map, envUvToDir(u, v, map.rotation)) * std::sin(v * kPi) * (kPi / n) * (2 * kPi / n);
        }
    EXPECT_NEAR(integral, 1.0, 0.01);
    // The sampler's pdf is the density of its direction, and radiance / pdf estimates the mean.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> uni(0.0F, 1.0F);
    double estimate = 0;
    const int samples = 200000;
    for (int k = 0; k < samples; ++k) {
        const EnvSample s = envSample(map, uni(rng), uni(rng));
        // The density is a divisor two lines below, so a zero must stop the test first.
        ASSERT_GT(s.pdf, 0.0F);
        EXPECT_FLOAT_EQ(s.pdf, envPdf(map, s.direction));
        estimate += lum(s.radiance) / s.pdf;
    }
    // ∫ L dω = 4π × avgLum for a sin-weighted mean.
    EXPECT_NEAR(estimate / samples / (4.0 * M_PI * map.avgLum), 1.0, 0.02);
}

// A black map keeps a tiny weight for each texel, so its density is finite and above zero. A
// backdrop is only looked up, never sampled: its density is zero.
TEST(EnvMap, AllBlackMapsStaySampleableAndBackdropsDoNot)
{
    EnvMap black;
    black.width = 8;
    black.height = 4;
    black.pixels.assign(96, 0.0F);
    black.buildDistribution();
    // 8 × 4 = 32 texels, each with the floor weight of 1e-8.
    EXPECT_NEAR(black.total, 32 * 1e-8F, 1e-12);
    const EnvSample s = envSample(black, 0.3F, 0.7F);
    EXPECT_EQ(s.radiance, V3{});
    EXPECT_TRUE(std::isfinite(s.pdf));
    EXPECT_GT(s.pdf, 0.0F);
    scene::LinearImage image{2, 2, std::vector<float>(12, 1.0F)};
    // Starts from a map that already has a distribution, which shows that fromImage discards the
    // old one.
    EnvMap backdrop = gradientMap();
    backdrop.fromImage(image, 90.0F, {2, 1, 0.5F});
    // Rotation is stored in turns: 90 of 360 degrees is 0.25.
    EXPECT_FLOAT_EQ(backdrop.rotation, 0.25F);
    EXPECT_EQ(panorama(backdrop, {0, 1, 0}), (V3{2, 1, 0.5F}));
    EXPECT_EQ(envPdf(backdrop, {0, 1, 0}), 0.0F);
    EXPECT_EQ(envSample(backdrop, 0.5F, 0.5F).pdf, 0.0F);
}

TEST(EnvMap, HdriIsReducedByPowersOfTwoAndScaled)
{
    const struct {
        // File size, then the expected map size. Halving repeats while the width is above 1024:
        // 4096 takes two steps and 16 rows become 4, 1025 takes one and rounds down to 512, and
        // 1000 stays as it is.
        int w, h, W, H;
    } cases[] = {{4096, 16, 1024, 4}, {1000, 50, 1000, 50}, {1025, 6, 512, 3}};
    for (const auto& c : cases) {
        EnvMap map;
        std::string error;
        ASSERT_TRUE(loadHdri(map, envMapHdrFile(c.w, c.h), 180.0F, 2.0F, error)) << error;
        EXPECT_EQ(map.width, c.W);
        EXPECT_EQ(map.height, c.H);
        EXPECT_FLOAT_EQ(map.rotation, 0.5F);
        EXPECT_NEAR(map.pixels[0], 2.0F * 0.5F, 1e-5) << c.w;  // mantissa 64, exponent 129: 0.5
        EXPECT_GT(map.total, 0.0F);
    }
}

TEST(EnvMap, HdriThatReducesToNoRowsIsRefusedAndTheMapKept)
{
    EnvMap map = gradientMap();
    std::string error;
    // Halving 2048 columns would halve the single row to none.
    EXPECT_FALSE(loadHdri(map, envMapHdrFile(2048, 1), 0.0F, 1.0F, error));
    EXPECT_EQ(error, "HDRI: неподдерживаемая ориентация или размер");
    // The earlier 32 × 16 map must survive a refused file.
    EXPECT_EQ(map.width, 32);
    EXPECT_FALSE(loadHdri(map, {'x', 'y'}, 0.0F, 1.0F, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(map.height, 16);
}

// The sun moves in the plane of x and y: 0 degrees is on the horizon and negative values are below
// it.
scene::Environment daylight(float elevationDeg, float turbidity = 3.0F)
{
    scene::Environment env;
    const float e = elevationDeg * kPi / 180.0F;
    env.sunDirection = {std::cos(e), std::sin(e), 0.0F};
    env.turbidity = turbidity;
    env.sunIlluminance = 50000.0F;
    return env;
}

TEST(SkyModel, DaylightFadesAsTheSunSetsAndTurbidityIsClamped)
{
    const double high = skyMeanLuminance(daylight(40));
    const double horizon = skyMeanLuminance(daylight(0));
    const double dusk = skyMeanLuminance(daylight(-6));
    EXPECT_GT(high, horizon);
    EXPECT_GT(horizon, dusk);
    EXPECT_GT(dusk, 0.0);
    // At 12 degrees below the horizon the sky is exactly black, not merely dim.
    EXPECT_EQ(skyMeanLuminance(daylight(-12)), 0.0);
    // Turbidity is held between 1.7 and 10, so values outside give exactly the result of the
    // nearer bound.
    EXPECT_EQ(skyMeanLuminance(daylight(30, 0.0F)), skyMeanLuminance(daylight(30, 1.7F)));
    EXPECT_EQ(skyMeanLuminance(daylight(30, 50.0F)), skyMeanLuminance(daylight(30, 10.0F)));
    EnvMap map;
    bakeSky(map, daylight(30));
    EXPECT_EQ(map.width, 256);
    EXPECT_EQ(map.height, 128);
    // Deep below the horizon the map shows the ground, lit by sky and sun.
    EXPECT_GT(panorama(map, {0, -1, 0}).x, 0.0F);
}

TEST(SkyModel, ClosedRoomsAndSkylessScenesHaveFlatFills)
{
    scene::Environment closed;
    closed.closedRoom = true;
    closed.daylightLevel = 10.0F;
    EnvMap map;
    bakeSky(map, closed);
    // A daylight level of 10 gives 9.6 in the green channel, even in a direction that points
    // downwards.
    EXPECT_NEAR(panorama(map, {0.3F, -0.5F, 0.1F}).y, 9.6F, 1e-4);
    scene::Environment none;
    none.sky = false;
    bakeSky(map, none);
    // Without a sky the upper half gets a dim fill and the lower half a darker one.
    EXPECT_NEAR(panorama(map, {0, 1, 0}).z, 0.025F, 1e-6);
    EXPECT_NEAR(panorama(map, {0, -1, 0}).z, 0.004F, 1e-6);
}

}  // namespace
}  // namespace qor::pathtrace
