// White balance: the starting record of a render from its lamps' colour temperatures, the
// illumination colour measured from the frame, and the CAT02 adaptation matrix.

#include <algorithm>
#include <array>
#include <cmath>

#include "pathtrace/exposure.h"
#include "scene/build/scene.h"
#include "scene/light/color_temperature.h"

namespace qor::pathtrace::detail {
namespace {

using M3 = double[3][3];

// Rows are outputs, applied to column vectors. CAT02 turns XYZ into cone-like responses, and the
// other pair converts between linear sRGB and XYZ. Each pair must stay mutually inverse, or
// adaptation of degree 0 would shift colours.
constexpr M3 kCat02 = {{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}};
constexpr M3 kCat02Inv = {{1.096124, -0.278869, 0.182745}, {0.454369, 0.473533, 0.072098}, {-0.009628, -0.005698, 1.015326}};
constexpr M3 kRgbToXyz = {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}};
constexpr M3 kXyzToRgb = {{3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};

// The output must not be one of the inputs, which are still read while it is written.
void multiply(const M3& a, const M3& b, M3& out)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// Averages lamp temperatures weighted by intensity, with the sun as weight 3000 at 5500 K. Sun
// plus a 3000 K lamp of intensity 1000 gives 19500000 / 4000 = 4875 K, returned as 5118.75 K after
// the pull below.
double whiteTemperature(const scene::Scene& scene, const PhotoSettings& settings, bool sunOn)
{
    double weights = sunOn ? 3000.0 : 0.0;
    double sum = sunOn ? 16500000.0 : 0.0;
    for (const scene::Light& l : scene.lights) {
        weights += l.intensity;
        sum += static_cast<double>(l.kelvin) * l.intensity;
    }
    double t = weights > 0.0 ? sum / weights : 6500.0;
    if (settings.whiteBalanceK > 0.0) t = settings.whiteBalanceK;
    // Moves 15% of the way to 6500 K, so some warmth survives: 2700 K becomes 3270 K. A manual
    // temperature goes through this as well.
    return std::clamp(t + (6500.0 - t) * 0.15, 2500.0, 6500.0);
}

}  // namespace

// Writes, row by row, the product of RGB to cones, a scale per cone, and cones back to RGB. Degree
// 1 maps the illuminant to neutral; degree 0 gives the identity up to rounding.
void adaptationMatrix(V3 illuminant, float degree, float out[9])
{
    M3 F;
    M3 G;
    multiply(kCat02, kRgbToXyz, F);
    multiply(kXyzToRgb, kCat02Inv, G);
    // Dividing by luminance leaves only the illuminant's colour; the floor covers a black one.
    const double l = std::max(1e-9, static_cast<double>(lum(illuminant)));
    double s[3];
    for (int k = 0; k < 3; ++k) {
        // The row sum is the cone response to RGB white (1, 1, 1). With w = 1, i = 0.8 and degree
        // 0.5 the scale is 0.625 + 0.5 = 1.125.
        const double w = F[k][0] + F[k][1] + F[k][2];
        const double i = (F[k][0] * illuminant.x + F[k][1] * illuminant.y + F[k][2] * illuminant.z) / l;
        s[k] = degree * w / std::max(1e-9, i) + (1.0 - degree);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[3 * i + j] = static_cast<float>(G[i][0] * s[0] * F[0][j] + G[i][1] * s[1] * F[1][j] + G[i][2] * s[2] * F[2][j]);
}

ExposureState makeExposureState(const scene::Scene& scene, const PhotoSettings& settings, bool sunOn)
{
    ExposureState state;
    const scene::Environment& env = scene.environment;
    // NaN means unset here, so 0 EV remains a usable fixed value; white balance instead treats
    // zero or less as automatic.
    state.fixedEv = !std::isnan(settings.exposureEv);
    state.ev = state.fixedEv ? settings.exposureEv : env.ev;
    state.compensation = std::isnan(settings.exposureComp) ? env.exposureComp : settings.exposureComp;
    state.autoExposure = !state.fixedEv && env.autoExposure;
    state.autoWhite = settings.whiteBalanceK <= 0.0;
    const std::array<float, 3> c = scene::kelvinToRgb(whiteTemperature(scene, settings, sunOn));
    adaptationMatrix({c[0], c[1], c[2]}, 1.0F, state.whiteMatrix);
    return state;
}

// Buffers hold sums over the passes. On false the state keeps its earlier matrix.
bool meterWhiteBalance(const Accum& a, int passes, ExposureState& state, bool panorama)
{
    if (passes <= 0) return false;
    const double inv = 1.0 / passes;
    double sum[3] = {0, 0, 0};
    double logs = 0.0;
    std::size_t count = 0;
    for (int y = 0; y < a.height; ++y) {
        if (panorama && !panoramaBand(y, a.height)) continue;
        for (int x = 0; x < a.width; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            const V3 n{a.normal[3 * p], a.normal[3 * p + 1], a.normal[3 * p + 2]};
            // Skips pixels whose mean normal is shorter than 0.1, mostly those that hit no
            // surface.
            if (dot(n, n) < 0.01 * passes * passes) continue;
            const V3 al = V3{a.albedo[3 * p], a.albedo[3 * p + 1], a.albedo[3 * p + 2]} * static_cast<float>(inv);
            const V3 c = V3{a.color[3 * p], a.color[3 * p + 1], a.color[3 * p + 2]} * static_cast<float>(inv);
            if (lum(al) < 0.05F || lum(c) <= 1e-6F) continue;
            // Dividing by albedo removes the surface's own colour. The floor matters for saturated
            // surfaces with a channel near zero.
            const V3 e{c.x / std::max(0.02F, al.x), c.y / std::max(0.02F, al.y), c.z / std::max(0.02F, al.z)};
            const double le = lum(e);
            // The negated test also rejects NaN.
            if (!(le > 0.0) || !std::isfinite(le)) continue;
            // Normalising gives each pixel an equal vote, however bright it is.
            for (int k = 0; k < 3; ++k) sum[k] += e[k] / le;
            logs += std::log(static_cast<double>(lum(c)));
            ++count;
        }
    }
    const std::size_t n = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    // Requires about 2% of the pixels: 100 by 50 needs 101, or 42 as a panorama. The added 1 also
    // rules out dividing by zero.
    if (count < (panorama ? n * 5 / 12 : n) / 50 + 1) return false;
    const double La = 0.2 * std::exp(logs / static_cast<double>(count));
    // The CIECAM02 degree of adaptation: near 0.82 for a very dark frame, rising towards 1 with
    // brightness, so dim scenes keep more of their cast.
    const double D = std::clamp(1.0 - std::exp((-La - 42.0) / 92.0) / 3.6, 0.0, 1.0);
    const V3 illuminant{static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
    adaptationMatrix(illuminant, static_cast<float>(D), state.whiteMatrix);
    return true;
}

}  // namespace qor::pathtrace::detail
