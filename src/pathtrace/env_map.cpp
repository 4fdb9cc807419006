// The environment map's distribution, lookup, density and sampling, and the HDRI import.

#include "pathtrace/env_map.h"

#include <cmath>

#include "base/translation.h"
#include "scene/picture/radiance_hdr.h"

namespace qor::pathtrace {

// Looks up an environment map by direction and draws directions from it in proportion to
// brightness. buildDistribution sums sine-weighted luminance along each row into conditional and
// the row sums into marginal. envSample searches these tables, row first and texel second, and
// envPdf reads them back as a density, so changed pixels need a rebuild before sampling.
// envDirToUv and envUvToDir are inverses that apply the rotation; the tables themselves stay
// unrotated.
void EnvMap::buildDistribution()
{
    marginal.assign(static_cast<std::size_t>(std::max(height, 0)) + 1, 0.0F);
    conditional.assign(static_cast<std::size_t>(std::max(width, 0) + 1) * static_cast<std::size_t>(std::max(height, 0)), 0.0F);
    avgLum = 0.0F;
    total = 0.0F;
    if (height <= 0) return;
    double sumTotal = 0.0;
    double sumC = 0.0;
    double sumS = 0.0;
    const std::size_t w = static_cast<std::size_t>(width);
    for (int i = 0; i < height; ++i) {
        // Rows near the poles cover less solid angle, and the sine at the row's centre weights
        // them down to match.
        const float s = std::sin((static_cast<float>(i) + 0.5F) / static_cast<float>(height) * kPi);
        float* row = conditional.data() + static_cast<std::size_t>(i) * (w + 1);
        for (std::size_t j = 0; j < w; ++j) {
            const float* t = pixels.data() + 3 * (static_cast<std::size_t>(i) * w + j);
            const float c = lum({t[0], t[1], t[2]}) * s;
            // The small addend keeps the total of a wholly black map above 0, so it can still be
            // sampled; sumC leaves it out, so avgLum is 0 there.
            row[j + 1] = row[j] + c + 1e-8F;
            sumC += c;
            sumS += s;
        }
        marginal[i + 1] = marginal[i] + row[w];
        sumTotal += row[w];
    }
    total = static_cast<float>(sumTotal);
    avgLum = sumS != 0.0 ? static_cast<float>(sumC / sumS) : 0.0F;
}

void EnvMap::fromImage(const scene::LinearImage& image, float rotationDegrees, V3 tint)
{
    width = image.width;
    height = image.height;
    pixels = image.pixels;
    for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] *= tint[static_cast<int>(k % 3)];
    rotation = rotationDegrees / 360.0F;
    // The old tables no longer match the pixels. With total at 0, envPdf returns 0 and envSample a
    // sample of density 0 until buildDistribution runs; panorama needs only the pixels.
    marginal.clear();
    conditional.clear();
    total = 0.0F;
}

float EnvMap::upperMeanLuminance() const
{
    double sum = 0.0;
    double weights = 0.0;
    for (int i = 0; i < height / 2; ++i) {
        const double s = std::sin((i + 0.5) / height * M_PI);
        for (int j = 0; j < width; ++j) {
            const float* t = pixels.data() + 3 * (static_cast<std::size_t>(i) * static_cast<std::size_t>(width) + j);
            sum += lum({t[0], t[1], t[2]}) * s;
            weights += s;
        }
    }
    return weights > 0.0 ? static_cast<float>(sum / weights) : 0.0F;
}

V3 EnvMap::upwardIrradiance() const
{
    if (width <= 0 || height <= 0) return {};
    // Each texel of the upper half: its radiance times ∫ cos θ sin θ dθ dφ over it.
    double sum[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < height / 2; ++i) {
        const double s0 = std::sin(i * M_PI / height);
        const double s1 = std::sin((i + 1) * M_PI / height);
        // The integral of cos θ sin θ is half the difference of the squared sines. With an even
        // height the rows telescope, so a uniform radiance of 1 gives π. Rotation is left out
        // because turning the map about the vertical changes nothing here.
        const double w = 0.5 * (s1 * s1 - s0 * s0) * (2.0 * M_PI / width);
        for (int j = 0; j < width; ++j) {
            const float* t = pixels.data() + 3 * (static_cast<std::size_t>(i) * static_cast<std::size_t>(width) + j);
            for (int c = 0; c < 3; ++c) sum[c] += t[c] * w;
        }
    }
    return {static_cast<float>(sum[0]), static_cast<float>(sum[1]), static_cast<float>(sum[2])};
}

void envDirToUv(V3 d, float rotation, float& u, float& v)
{
    // Without rotation, -z lands at u = 0.5 and +x at 0.75.
    u = std::atan2(d.x, -d.z) / (2.0F * kPi) + 0.5F - rotation;
    u -= std::floor(u);
    // Rounding can push d.y of a unit vector just past 1, where acos gives NaN.
    v = std::acos(std::clamp(d.y, -1.0F, 1.0F)) / kPi;
}

V3 envUvToDir(float u, float v, float rotation)
{
    const float phi = (u + rotation - 0.5F) * 2.0F * kPi;
    const float theta = v * kPi;
    return {std::sin(phi) * std::sin(theta), std::cos(theta), -std::cos(phi) * std::sin(theta)};
}

namespace {

V3 texel(const EnvMap& map, int x, int y)
{
    const float* t = map.pixels.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) + x);
    return {t[0], t[1], t[2]};
}

}  // namespace

V3 panorama(const EnvMap& map, V3 d)
{
    if (map.width <= 0 || map.height <= 0) return {};
    float u = 0.0F;
    float v = 0.0F;
    envDirToUv(d, map.rotation, u, v);
    // Texel centres sit at half-integers, hence the 0.5. Columns wrap while rows clamp: at width
    // 4, u = 0 gives fx = -0.5, so texels 3 and 0 mix half and half across the seam.
    const float fx = u * static_cast<float>(map.width) - 0.5F;
    const float fy = std::clamp(v * static_cast<float>(map.height) - 0.5F, 0.0F, static_cast<float>(map.height - 1));
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const int xa = ((x0 % map.width) + map.width) % map.width;
    const int xb = (xa + 1) % map.width;
    const int ya = std::clamp(y0, 0, map.height - 1);
    const int yb = std::clamp(y0 + 1, 0, map.height - 1);
    const V3 top = texel(map, xa, ya) * (1.0F - tx) + texel(map, xb, ya) * tx;
    const V3 bottom = texel(map, xa, yb) * (1.0F - tx) + texel(map, xb, yb) * tx;
    return top * (1.0F - ty) + bottom * ty;
}

float envPdf(const EnvMap& map, V3 d)
{
    if (map.width <= 0 || map.total <= 0.0F || map.conditional.empty()) return 0.0F;
    float u = 0.0F;
    float v = 0.0F;
    envDirToUv(d, map.rotation, u, v);
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(map.width)), 0, map.width - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(map.height)), 0, map.height - 1);
    const float* row = map.conditional.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width + 1);
    // The texel's share of the total times the texel count is the density over the uv square;
    // dividing by 2π² sin θ makes it a density per solid angle. The sine cancels the one in the
    // weights, so a uniform map gives about 1 / (4π).
    const float pUv = (row[x + 1] - row[x]) * static_cast<float>(map.width) * static_cast<float>(map.height) / map.total;
    const float st = std::sin((static_cast<float>(y) + 0.5F) / static_cast<float>(map.height) * kPi);
    return st <= 1e-6F ? 0.0F : pUv / (2.0F * kPi * kPi * st);
}

// Halves the range until lo meets hi, and returns n when no value exceeds t. It passes equal
// values: {0, 1, 1, 3} with t = 1 gives 3, so envSample, which subtracts 1, skips the empty bin.
int upperBound(const float* values, int n, float t)
{
    int lo = 0;
    int hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (values[mid] > t)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

EnvSample envSample(const EnvMap& map, float u1, float u2)
{
    EnvSample s;
    if (map.width <= 0 || map.total <= 0.0F || map.conditional.empty()) return s;
    const int w = map.width;
    const int h = map.height;
    const float t = u1 * map.marginal[h];
    // With marginal {0, 1, 4}, u1 = 0.5 gives t = 2 and row 1; the remainder is reused below as
    // the position inside the row, fy = 1/3. The clamp covers u1 = 1, where no entry exceeds t.
    const int y = std::clamp(upperBound(map.marginal.data(), h + 1, t) - 1, 0, h - 1);
    const float* row = map.conditional.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1);
    const float r = u2 * row[w];
    const int x = std::clamp(upperBound(row, w + 1, r) - 1, 0, w - 1);
    const float rowW = row[x + 1] - row[x];
    const float fx = rowW > 0.0F ? (r - row[x]) / rowW : 0.5F;
    const float fy = std::clamp((t - map.marginal[y]) / std::max(map.marginal[y + 1] - map.marginal[y], 1e-20F), 0.0F, 1.0F);
    s.direction = envUvToDir((static_cast<float>(x) + fx) / static_cast<float>(w),
                             (static_cast<float>(y) + fy) / static_cast<float>(h), map.rotation);
    // Asking envPdf gives a drawn direction the same density as one evaluated on its own. The
    // radiance is the single texel's, without panorama's blending.
    s.pdf = envPdf(map, s.direction);
    s.radiance = texel(map, x, y);
    return s;
}

bool loadHdri(EnvMap& map, const std::vector<std::uint8_t>& bytes, float rotationDegrees, float intensity,
              std::string& error)
{
    scene::LinearImage image;
    if (!scene::readHdr(bytes, image, error)) return false;
    // Doubles until a row fits: 3000 columns give f = 4 and 750 texels.
    int f = 1;
    while (image.width / f > 1024) f *= 2;
    const int w = image.width / f;
    const int h = image.height / f;
    // A panorama fewer than f rows high would reduce to no rows at all: refuse it as the reader
    // refuses sizes it cannot use, so the caller bakes the sky instead.
    if (w <= 0 || h <= 0) {
        error = tr("HDRI: неподдерживаемая ориентация или размер");
        return false;
    }
    // The map is first written here, which keeps it intact on the failures above.
    map.width = w;
    map.height = h;
    map.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0.0F);
    // Combines the mean over an f × f block with the intensity. Source rows and columns past the
    // last whole block are left out: of 2049 columns, f = 2 uses 2048.
    const float k = intensity / static_cast<float>(f * f);
    for (int y = 0; y < h * f; ++y)
        for (int x = 0; x < w * f; ++x)
            for (int c = 0; c < 3; ++c)
                map.pixels[3 * (static_cast<std::size_t>(y / f) * w + x / f) + c] +=
                    k * image.pixels[3 * (static_cast<std::size_t>(y) * image.width + x) + c];
    map.rotation = rotationDegrees / 360.0F;
    map.buildDistribution();
    return true;
}

}  // namespace qor::pathtrace
