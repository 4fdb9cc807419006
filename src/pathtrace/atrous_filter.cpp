// The own denoiser: five passes of an edge-avoiding à-trous wavelet filter over the demodulated
// colour, guided by normal, albedo, depth and the luminance variance of the mean.

#include <algorithm>
#include <cmath>

#include "pathtrace/denoise.h"
#include "pathtrace/display_picture.h"
#include "pathtrace/vec3f.h"
#include "platform/processor_count.h"

namespace qor::pathtrace {
namespace {

// Half of a symmetric five-tap kernel, indexed by the absolute offset: 0.0625, 0.25, 0.375, 0.25,
// 0.0625 add up to 1.
constexpr float kKernel[3] = {0.375F, 0.25F, 0.0625F};

// Albedo and depth are references to the caller's buffers; the normals are an own, normalised
// copy.
struct Guides {
    int w;
    int h;
    const std::vector<float>& albedo;
    std::vector<V3> normals;
    const std::vector<float>& depth;
};

// x^64 by six squarings, the filter's normal weight.
float pow64(float x)
{
    // The exponent doubles each time, 2, 4, up to 64. A cosine of 0.9 thus weighs only about
    // 0.001.
    for (int k = 0; k < 6; ++k) x *= x;
    return x;
}

V3 at3(const std::vector<float>& v, std::size_t p) { return {v[3 * p], v[3 * p + 1], v[3 * p + 2]}; }

float sigmaAt(const std::vector<float>& variance, int w, int h, int x, int y)
{
    // Clamped coordinates repeat the edge pixels, so nine values are summed even in a corner and
    // the divisor 9 holds.
    float sum = 0.0F;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            sum += variance[static_cast<std::size_t>(std::clamp(y + dy, 0, h - 1)) * w + std::clamp(x + dx, 0, w - 1)];
    return std::sqrt(std::max(0.0F, sum / 9.0F));
}

// Reads only the guides, col and var and writes only pixel p of the outputs, so rows can be
// filtered in parallel.
void filterPixel(const Guides& g, int k, int x, int y, const std::vector<float>& col, const std::vector<float>& var,
                 std::vector<float>& outCol, std::vector<float>& outVar)
{
    const std::size_t p = static_cast<std::size_t>(y) * g.w + x;
    const V3 np = g.normals[p];
    const V3 ap = at3(g.albedo, p);
    const float zp = g.depth[p];
    const float lp = lum(at3(col, p));
    const float sigma = sigmaAt(var, g.w, g.h, x, y);
    V3 sum;
    float wsum = 0.0F, vsum = 0.0F;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            // The step k spreads the 25 taps: at k = 16 they reach 32 pixels away. Taps outside
            // the frame are skipped, and dividing by wsum makes up for their weight.
            const int qx = x + k * i, qy = y + k * j;
            if (qx < 0 || qy < 0 || qx >= g.w || qy >= g.h) continue;
            const std::size_t q = static_cast<std::size_t>(qy) * g.w + qx;
            const V3 d = at3(g.albedo, q) - ap;
            const float da = std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
            const float dist = std::sqrt(static_cast<float>(i * i + j * j));
            // The tolerated depth difference grows with tap distance and with depth; the small
            // constant keeps the centre tap, where dist is 0, from dividing by zero.
            const float dz = std::fabs(g.depth[q] - zp) / (k * dist * zp * 0.004F + 1e-4F);
            // Noisier surroundings tolerate larger luminance differences, about four sigma.
            const float dl = std::fabs(lum(at3(col, q)) - lp) / (4.0F * sigma + (lp + 0.001F) * 1e-4F);
            const float w = kKernel[std::abs(i)] * kKernel[std::abs(j)] * pow64(std::max(0.0F, dot(np, g.normals[q]))) *
                            std::exp(-(da / 0.12F + dz + dl));
            sum += at3(col, q) * w;
            wsum += w;
            vsum += w * w * var[q];
        }
    // A zero normal, as for pixels without a surface, makes all weights 0, the centre's included;
    // such a pixel passes through unchanged.
    if (!(wsum > 0.0F)) {
        for (int c = 0; c < 3; ++c) outCol[3 * p + c] = col[3 * p + c];
        outVar[p] = var[p];
        return;
    }
    for (int c = 0; c < 3; ++c) outCol[3 * p + c] = sum[c] / wsum;
    // Variance of a weighted mean: four equal weights over equal variances leave a quarter, so
    // later passes grow stricter.
    outVar[p] = vsum / (wsum * wsum);
}

}  // namespace

void atrousFilter(std::vector<float>& colour, const std::vector<float>& albedo, const std::vector<float>& normal,
                  const std::vector<float>& depth, const std::vector<float>& variance, int width, int height,
                  int threads)
{
    if (width <= 0 || height <= 0) return;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (colour.size() < 3 * n || albedo.size() < 3 * n || normal.size() < 3 * n || depth.size() < n || variance.size() < n)
        return;
    Guides g{width, height, albedo, std::vector<V3>(n), depth};
    std::vector<float> col(3 * n), var(n);
    for (std::size_t p = 0; p < n; ++p) {
        const V3 a = at3(albedo, p);
        // Dividing by albedo keeps texture out of the blur. The floor of 0.02 must match the one
        // in the last loop, or dark surfaces would change brightness.
        for (int c = 0; c < 3; ++c) col[3 * p + c] = colour[3 * p + c] / std::max(0.02F, a[c]);
        const V3 nn = at3(normal, p);
        const float len = length(nn);
        g.normals[p] = len > 1e-4F ? nn / len : V3{};
        const float la = std::max(0.02F, lum(a));
        // Scaling a value by 1/la scales its variance by 1/la².
        var[p] = variance[p] / (la * la);
    }
    const int t = threads > 0 ? threads : platform::usableProcessorCount();
    // Rounded up: 1080 rows on 16 threads make bands of 68, the last one with 60.
    const int band = (height + t - 1) / t;
    std::vector<float> col2(3 * n), var2(n);
    for (int k = 1; k <= 16; k *= 2) {
        parallelRows((height + band - 1) / band, t, [&](int b) {
            for (int y = b * band; y < std::min(height, (b + 1) * band); ++y)
                for (int x = 0; x < width; ++x) filterPixel(g, k, x, y, col, var, col2, var2);
        });
        // The swap needs all bands finished; after it col holds the newest result, also after the
        // last pass.
        col.swap(col2);
        var.swap(var2);
    }
    for (std::size_t p = 0; p < n; ++p)
        for (int c = 0; c < 3; ++c) colour[3 * p + c] = col[3 * p + c] * std::max(0.02F, albedo[3 * p + c]);
}

}  // namespace qor::pathtrace
