/*
 * Builds linear-light panoramas of limited width whose upper half has a mean luminance of 1.
 * linearImage does this from 8-bit pixels in one pass, while shrinkLinearImage reduces an existing
 * float image and also tames its highlights. Both choose the block size with reductionFactor and
 * finish by multiplying with inverseSkyLuminance. Environment::tint stands apart and colours a
 * grey level by the sun.
 */
#include "scene/picture/linear_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "scene/build/colour.h"
#include "scene/build/scene.h"

namespace qor::scene {

namespace {

// The first power of two from 2 up that brings width to at most maxWidth; 1 when it fits already.
// A maxWidth below 1 is taken as 1, so the search always ends.
int reductionFactor(int width, int maxWidth)
{
    maxWidth = std::max(maxWidth, 1);
    if (maxWidth >= width) return 1;
    // The division rounds down: for a limit of 2048, a width of 4097 takes factor 2 (2048
    // columns), while 5000 takes 4 (1250 columns).
    int c = 2;
    while (width / c > maxWidth) c *= 2;
    return c;
}

void scaleImage(LinearImage& image, float s)
{
    for (float& v : image.pixels) v *= s;
}

// The mean of every c × c block of the image; leftover rows and columns are dropped.
void boxReduce(LinearImage& image, int c)
{
    // With c = 2, 1025 × 513 becomes 512 × 256. An image with fewer than c rows ends with height
    // 0, which the caller must expect.
    const int w = image.width / c;
    const int h = image.height / c;
    std::vector<float> out(static_cast<std::size_t>(w) * h * 3, 0.0F);
    const float weight = 1.0F / static_cast<float>(c * c);
    for (int r = 0; r < h * c; ++r) {
        const float* src = image.pixels.data() + static_cast<std::size_t>(r) * image.width * 3;
        float* dst = out.data() + static_cast<std::size_t>(r / c) * w * 3;
        for (int x = 0; x < w * c; ++x)
            for (int k = 0; k < 3; ++k) dst[(x / c) * 3 + k] += src[x * 3 + k] * weight;
    }
    image = LinearImage{w, h, std::move(out)};
}

// Limits every pixel to three times the 99th percentile of the luminance of the first n pixels.
void clampHighlights(LinearImage& image, std::size_t n)
{
    // n must be at least 1 and no more than the pixel count; shrinkLinearImage returns before the
    // call when it is 0.
    std::vector<float> sky(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float* p = image.pixels.data() + i * 3;
        sky[i] = luminance(p[0], p[1], p[2]);
    }
    // For n = 200 this is rank 198; for any n from 1 up it stays below n, so it can be
    // dereferenced.
    const auto rank = sky.begin() + static_cast<std::ptrdiff_t>(n * 99 / 100);
    std::nth_element(sky.begin(), rank, sky.end());
    // The floor keeps the cap positive under a black sky, where a cap of 0 would turn the rest of
    // the image black.
    const float cap = std::max(1e-6F, 3.0F * *rank);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        float* p = image.pixels.data() + i;
        const float l = luminance(p[0], p[1], p[2]);
        if (l <= cap) continue;
        // One factor for all three channels keeps the hue: with a cap of 6, a pixel of luminance
        // 24 is multiplied by 0.25.
        const float s = cap / l;
        for (int k = 0; k < 3; ++k) p[k] *= s;
    }
}

}  // namespace

float luminance(float r, float g, float b) { return 0.2126F * r + 0.7152F * g + 0.0722F * b; }

float inverseSkyLuminance(const LinearImage& image)
{
    double weights = 0.0;
    double total = 0.0;
    const int rows = image.height / 2;
    for (int r = 0; r < rows; ++r) {
        // Rows near the zenith cover little of the sphere. With height 4, the two sky rows weigh
        // about 0.38 and 0.92.
        const double w = std::sin(std::numbers::pi * (r + 0.5) / image.height);
        const float* row = image.pixels.data() + static_cast<std::size_t>(r) * image.width * 3;
        double sum = 0.0;
        for (int x = 0; x < image.width; ++x) sum += luminance(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
        weights += w * image.width;
        total += w * sum;
    }
    return total > 0.0 ? static_cast<float>(weights / total) : 1.0F;
}

LinearImage linearImage(int width, int height, const std::uint8_t* pixels, int maxWidth, float* scale)
{
    if (width <= 0 || height <= 0 || pixels == nullptr) return {};
    const int c = reductionFactor(width, maxWidth);
    LinearImage image{width / c, height / c, {}};
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0.0F);
    std::array<float, 256> table{};
    const float weight = 1.0F / static_cast<float>(c * c);
    // Bytes are made linear before they are averaged, as a mean of sRGB values would come out too
    // dark. The block weight is folded into the table, so the loop below only adds.
    for (int b = 0; b < 256; ++b) table[b] = srgbToLinear(static_cast<float>(b) / 255.0F) * weight;
    for (int r = 0; r < image.height * c; ++r) {
        const std::uint8_t* src = pixels + static_cast<std::size_t>(r) * width * 4;
        float* dst = image.pixels.data() + static_cast<std::size_t>(r / c) * image.width * 3;
        for (int x = 0; x < image.width * c; ++x)
            for (int k = 0; k < 3; ++k) dst[(x / c) * 3 + k] += table[src[x * 4 + k]];
    }
    const float s = inverseSkyLuminance(image);
    scaleImage(image, s);
    if (scale) *scale = s;
    return image;
}

void shrinkLinearImage(LinearImage& image, int maxWidth)
{
    if (image.width < 1 || image.height < 1) return;
    const int c = reductionFactor(image.width, maxWidth);
    if (c > 1) boxReduce(image, c);
    // Rows run from the top down, so the first n pixels are the same upper half that
    // inverseSkyLuminance measures.
    const std::size_t n = static_cast<std::size_t>(image.height / 2) * image.width;
    // A single row has no sky to measure; the image then stays reduced but neither clamped nor
    // scaled.
    if (n == 0) return;
    clampHighlights(image, n);
    // The scale comes last because clamping lowers the sky's mean.
    scaleImage(image, inverseSkyLuminance(image));
}

Float3 Environment::tint(float level) const
{
    const float y = luminance(sunColor[0], sunColor[1], sunColor[2]);
    const float v = std::max(level, 0.0F);
    // Without a usable sun the tint is plain grey; the test on y also guards the division below.
    if (!sun || sunIlluminance <= 0.0F || y <= 1e-6F) return {v, v, v};
    Float3 out{};
    // Dividing by y brings the sun colour to luminance 1, so the mix with white keeps the
    // luminance at v. A sun of (1, 0.5, 0.25) at v = 1 gives about (1.25, 0.95, 0.80).
    for (int k = 0; k < 3; ++k) out[k] = v * (0.65F + 0.35F * sunColor[k] / y);
    return out;
}

}  // namespace qor::scene
