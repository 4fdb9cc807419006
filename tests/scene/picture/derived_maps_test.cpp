// Derived relief and roughness maps: the box blur against a direct mean, percentiles by rank, the
// Sobel normal of known slopes, the detail height field, and both map modes in place and apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "scene/picture/derived_maps.h"
#include "scene/picture/height_field.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An RGBA picture of random colours and alpha, rows of stride bytes (padding bytes 77).
Bytes noisePicture(int width, int height, int stride, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out(static_cast<std::size_t>(stride) * height, 77);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x) out[static_cast<std::size_t>(y) * stride + x] = random() & 0xFF;
    return out;
}

Bytes flatPicture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Bytes out;
    for (int i = 0; i < width * height; ++i) out.insert(out.end(), {r, g, b, 40});
    return out;
}

TEST(HeightField, BoxBlurIsTheMeanOverTheClippedWindow)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0F, 1.0F);
    const int width = 13;
    const int height = 7;
    std::vector<float> field(width * height);
    for (float& v : field) v = value(random);
    for (const int radius : {0, 1, 3, 50}) {
        const std::vector<float> blurred = boxBlur(field, width, height, radius);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                int count = 0;
                for (int v = std::max(y - radius, 0); v < std::min(y + radius + 1, height); ++v)
                    for (int u = std::max(x - radius, 0); u < std::min(x + radius + 1, width); ++u, ++count)
                        sum += field[v * width + u];
                EXPECT_NEAR(blurred[y * width + x], sum / count, 1e-6) << radius << " at " << x << ", " << y;
            }
        }
    }
}

TEST(HeightField, QuantilesPickTheElementOfTheirRank)
{
    std::vector<float> values(100);
    std::iota(values.begin(), values.end(), 0.0F);
    std::shuffle(values.begin(), values.end(), std::mt19937(5));
    std::vector<float> copy = values;
    EXPECT_EQ(quantile(copy, 0.5), 49.0F);
    EXPECT_EQ(quantile(copy, 0.0), 0.0F);
    EXPECT_EQ(quantile(copy, 1.0), 99.0F);
    // Ranks floor(99 × 0.02) = 1 and floor(99 × 0.98) = 97.
    EXPECT_EQ(quantileRange(values), (std::pair<float, float>{1.0F, 97.0F}));
    std::vector<float> none;
    EXPECT_EQ(quantileRange(none), (std::pair<float, float>{0.0F, 0.0F}));
    std::vector<float> one{4.5F};
    EXPECT_EQ(quantileRange(one), (std::pair<float, float>{4.5F, 4.5F}));
}

TEST(HeightField, SobelNormalOfSlopes)
{
    // h = 0.1 x rises to the right: the normal leans left by −s 0.1; h = 0.1 y rises down the
    // picture: the normal leans up it.
    const int n = 5;
    std::vector<float> right(n * n);
    std::vector<float> down(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            right[y * n + x] = 0.1F * x;
            down[y * n + x] = 0.1F * y;
        }
    const double length = std::sqrt(1.0 + 0.2 * 0.2);
    const auto a = sobelNormal(right, n, n, 2, 2, 2.0);
    EXPECT_NEAR(a[0], -0.2 / length, 1e-6);
    EXPECT_NEAR(a[1], 0.0, 1e-9);
    EXPECT_NEAR(a[2], 1.0 / length, 1e-6);
    const auto b = sobelNormal(down, n, n, 2, 2, 2.0);
    EXPECT_NEAR(b[1], 0.2 / length, 1e-6);
    // At the border the samples clamp: half the difference reaches across.
    const auto edge = sobelNormal(right, n, n, 0, 2, 2.0);
    EXPECT_NEAR(edge[0] / edge[2], -0.1, 1e-6);
    EXPECT_EQ(heightAt(right, n, n, -3, 9), right[(n - 1) * n]);
    EXPECT_EQ(heightAt(right, n, n, 7, 1), right[n + n - 1]);
}

TEST(HeightField, OneColourHasNoDetailAndNormalisedDetailSpans0_3)
{
    const Bytes flat = flatPicture(9, 6, 90, 140, 30);
    for (const bool normalise : {false, true})
        for (const float v : heightFromImage(flat.data(), 9, 6, 36, normalise)) EXPECT_NEAR(v, 0.0F, 1e-6F);
    const Bytes noise = noisePicture(40, 30, 40 * 4, 1);
    std::vector<float> field = heightFromImage(noise.data(), 40, 30, 160, true);
    const auto [lo, hi] = quantileRange(field);
    EXPECT_NEAR(hi - lo, 0.3F, 1e-5F);
}

TEST(DerivedMaps, OneColourGivesFlatNormalsAndRecessedRoughness)
{
    Bytes normal = flatPicture(7, 5, 200, 10, 99);
    deriveMapInPlace(normal.data(), 7, 5, 28, false, 0.3, 0.68, 0.92);
    Bytes rough = flatPicture(7, 5, 200, 10, 99);
    deriveMapInPlace(rough.data(), 7, 5, 28, true, 0.3, 0.68, 0.92);
    const Bytes apart = normalMapFromImage(flatPicture(7, 5, 200, 10, 99).data(), 7, 5, 0.3);
    ASSERT_EQ(apart.size(), 7U * 5 * 3);
    const std::uint8_t z = static_cast<std::uint8_t>(std::lround(255 * 0.92));
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(Bytes(normal.begin() + i * 4, normal.begin() + i * 4 + 4), (Bytes{128, 128, 255, 255}));
        EXPECT_EQ(Bytes(rough.begin() + i * 4, rough.begin() + i * 4 + 4), (Bytes{z, z, z, 255}));
        EXPECT_EQ(Bytes(apart.begin() + i * 3, apart.begin() + i * 3 + 3), (Bytes{128, 128, 255}));
    }
}

TEST(DerivedMaps, RoughnessRunsFromRecessedToRaisedDetail)
{
    // The highest detail gets y and the lowest z, in either order of the two.
    for (const auto& [y, z] : {std::pair{0.68, 0.92}, std::pair{0.85, 0.2}}) {
        Bytes picture = noisePicture(24, 20, 96, 2);
        const std::vector<float> field = heightFromImage(picture.data(), 24, 20, 96, true);
        deriveMapInPlace(picture.data(), 24, 20, 96, true, 0.3, y, z);
        const auto high = std::max_element(field.begin(), field.end()) - field.begin();
        const auto low = std::min_element(field.begin(), field.end()) - field.begin();
        EXPECT_EQ(picture[high * 4], std::lround(255 * y));
        EXPECT_EQ(picture[low * 4], std::lround(255 * z));
        for (std::size_t i = 0; i < picture.size(); i += 4) {
            EXPECT_GE(picture[i], std::lround(255 * std::min(y, z)));
            EXPECT_LE(picture[i], std::lround(255 * std::max(y, z)));
            EXPECT_EQ(picture[i + 3], 255);
        }
    }
}

TEST(DerivedMaps, NormalStrengthIsClampedToOne)
{
    const Bytes source = noisePicture(16, 12, 64, 4);
    const auto normals = [&](double strength) {
        Bytes copy = source;
        deriveMapInPlace(copy.data(), 16, 12, 64, false, strength, 0, 0);
        return copy;
    };
    EXPECT_EQ(normals(1.0), normals(5.0));
    EXPECT_NE(normals(0.3), normals(1.0));
    Bytes flat(16 * 12 * 4);
    for (std::size_t i = 0; i < flat.size(); i += 4) std::copy_n(Bytes{128, 128, 255, 255}.begin(), 4, flat.begin() + i);
    EXPECT_EQ(normals(-1.0), flat);
    EXPECT_EQ(normalMapFromImage(source.data(), 16, 12, 1.0), normalMapFromImage(source.data(), 16, 12, 9.0));
    // The separate map holds unit normals packed as 0.5 n + 0.5.
    const Bytes apart = normalMapFromImage(source.data(), 16, 12, 1.0);
    for (std::size_t i = 0; i < apart.size(); i += 3) {
        const double x = apart[i] / 127.5 - 1, y = apart[i + 1] / 127.5 - 1, z = apart[i + 2] / 127.5 - 1;
        EXPECT_NEAR(x * x + y * y + z * z, 1.0, 0.03);
    }
}

TEST(DerivedMaps, AlphaIsIgnoredAndPaddingKept)
{
    // Same colours, other alpha, rows padded to 40 bytes: the same map, padding untouched.
    Bytes a = noisePicture(8, 6, 40, 6);
    Bytes b = a;
    for (std::size_t y = 0; y < 6; ++y)
        for (std::size_t x = 0; x < 8; ++x) b[y * 40 + x * 4 + 3] ^= 0x5A;
    for (const bool roughness : {false, true}) {
        Bytes ca = a;
        Bytes cb = b;
        deriveMapInPlace(ca.data(), 8, 6, 40, roughness, 0.3, 0.68, 0.92);
        deriveMapInPlace(cb.data(), 8, 6, 40, roughness, 0.3, 0.68, 0.92);
        EXPECT_EQ(ca, cb);
        for (std::size_t y = 0; y < 6; ++y) EXPECT_EQ(Bytes(ca.begin() + y * 40 + 32, ca.begin() + y * 40 + 40), Bytes(8, 77));
    }
}

TEST(DerivedMaps, OnePixelAndNothingAtAll)
{
    Bytes one{10, 200, 30, 0};
    deriveMapInPlace(one.data(), 1, 1, 4, false, 1.0, 0, 0);
    EXPECT_EQ(one, (Bytes{128, 128, 255, 255}));
    deriveMapInPlace(nullptr, 4, 4, 16, true, 0.3, 0.5, 0.5);
    Bytes untouched{1, 2, 3, 4};
    deriveMapInPlace(untouched.data(), 0, 1, 4, true, 0.3, 0.5, 0.5);
    EXPECT_EQ(untouched, (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(normalMapFromImage(untouched.data(), 0, 3, 1.0).empty());
    EXPECT_EQ(normalMapFromImage(nullptr, 2, 1, 1.0), Bytes(6, 0));
}

TEST(DerivedMaps, TextureModeChoosesTheMap)
{
    const Bytes source = noisePicture(12, 10, 48, 8);
    Texture texture;
    texture.derivedParams = {0.3F, 0.68F, 0.92F};
    const auto applied = [&](std::uint8_t mode) {
        texture.derived = mode;
        Bytes copy = source;
        applyDerivedMap(texture, copy.data(), 12, 10, 48);
        return copy;
    };
    const auto derived = [&](bool roughness) {
        Bytes copy = source;
        deriveMapInPlace(copy.data(), 12, 10, 48, roughness, 0.3F, 0.68F, 0.92F);
        return copy;
    };
    EXPECT_EQ(applied(0), source);
    EXPECT_EQ(applied(1), derived(false));
    EXPECT_EQ(applied(2), derived(true));
    EXPECT_EQ(applied(7), derived(true));
}

}  // namespace
}  // namespace qor::scene
