// The sky baked from the lighting block: a closed room's ambient light, the Preetham daylight sky
// over a ground lit by sky and sun, or a dim default.

#include <cmath>

#include "pathtrace/env_map.h"
#include "scene/build/scene.h"

namespace qor::pathtrace {
namespace {

// Bakes the light around the scene into a latitude-longitude map of 256 × 128 linear RGB texels.
// bakeSky sizes the map, picks one of three fills and builds the distribution last, from finished
// pixels. The daylight fill must run from the top down, because the ground half needs the
// irradiance summed over the sky half and the colours of the last sky row. skyMeanLuminance
// repeats the whole bake in a map of its own.
constexpr int kW = 256;
constexpr int kH = 128;

// The five Perez coefficients of one channel, each linear in turbidity.
struct Perez {
    float a, b, c, d, e;
};

// Relative value at zenith angle theta and angle gamma from the sun; it means something only as a
// ratio to another value of the same p. The cosine is held at 0.01 or more, since the division
// would blow up at the horizon.
float perez(const Perez& p, float theta, float gamma)
{
    const float cg = std::cos(gamma);
    return (1.0F + p.a * std::exp(p.b / std::max(std::cos(theta), 0.01F))) *
           (1.0F + p.c * std::exp(p.d * gamma) + p.e * cg * cg);
}

// Y carries the luminance and may lie far above 1; only negative channels, colours outside the
// sRGB gamut, are cut to 0. With x = y = 1/3 and Y = 1 the result is about (1.205, 0.948, 0.909).
V3 xyYToLinearSrgb(float x, float y, float Y)
{
    if (y <= 1e-6F) return {};
    const float X = x / y * Y;
    const float Z = (1.0F - x - y) / y * Y;
    return {std::max(0.0F, 3.2404542F * X - 1.5371385F * Y - 0.4985314F * Z),
            std::max(0.0F, -0.9692660F * X + 1.8760108F * Y + 0.0415560F * Z),
            std::max(0.0F, 0.0556434F * X - 0.2040259F * Y + 1.0572252F * Z)};
}

// No bounds check: pixels must already have its full size. Texel (2, 1) starts at float 3 · (256 +
// 2) = 774.
void setTexel(EnvMap& map, int x, int y, V3 c)
{
    float* t = map.pixels.data() + 3 * (static_cast<std::size_t>(y) * kW + x);
    t[0] = c.x;
    t[1] = c.y;
    t[2] = c.z;
}

V3 getTexel(const EnvMap& map, int x, int y)
{
    const float* t = map.pixels.data() + 3 * (static_cast<std::size_t>(y) * kW + x);
    return {t[0], t[1], t[2]};
}

V3 texelDir(int x, int y)
{
    return envUvToDir((static_cast<float>(x) + 0.5F) / kW, (static_cast<float>(y) + 0.5F) / kH, 0.0F);
}

void fillDaylight(EnvMap& map, const scene::Environment& env, V3 s)
{
    const float T = std::clamp(env.turbidity, 1.7F, 10.0F);
    const float thetaS0 = std::acos(std::clamp(s.y, -1.0F, 1.0F));
    // Stopping at 1.5, just short of π/2, keeps chi positive for a sun at or below the horizon;
    // the true angle lives on in e.
    const float thetaS = std::min(thetaS0, 1.5F);
    const float e = kPi / 2.0F - thetaS0;
    const Perez pY{0.1787F * T - 1.4630F, -0.3554F * T + 0.4275F, -0.0227F * T + 5.3251F, 0.1206F * T - 2.5771F,
                   -0.0670F * T + 0.3703F};
    const Perez px{-0.0193F * T - 0.2592F, -0.0665F * T + 0.0008F, -0.0004F * T + 0.2125F, -0.0641F * T - 0.8989F,
                   -0.0033F * T + 0.0452F};
    const Perez py{-0.0167F * T - 0.2608F, -0.0950F * T + 0.0092F, -0.0079F * T + 0.2102F, -0.0441F * T - 1.6537F,
                   -0.0109F * T + 0.0529F};
    // Zenith luminance, fading out as the sun sinks below the horizon.
    const float chi = (4.0F / 9.0F - T / 120.0F) * (kPi - 2.0F * thetaS);
    float Yz = 1000.0F * ((4.0453F * T - 4.9710F) * std::tan(chi) - 0.2155F * T + 2.4192F);
    // The fade joins without a step: at e = 0.05 the factor is 4 · 0.25 = 1, and from e = −0.2 rad
    // downwards it is 0.
    if (e < 0.05F) Yz *= std::max(0.0F, 4.0F * (e + 0.2F));
    Yz = std::max(Yz, 0.0F);
    const float t = thetaS;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float xz = T * T * (0.00166F * t3 - 0.00375F * t2 + 0.00209F * t) +
                     T * (-0.02903F * t3 + 0.06377F * t2 - 0.03202F * t + 0.00394F) +
                     (0.11693F * t3 - 0.21196F * t2 + 0.06052F * t + 0.25886F);
    const float yz = T * T * (0.00275F * t3 - 0.00610F * t2 + 0.00317F * t) +
                     T * (-0.04214F * t3 + 0.08970F * t2 - 0.04153F * t + 0.00516F) +
                     (0.15346F * t3 - 0.26756F * t2 + 0.06670F * t + 0.26688F);
    // Values at the zenith, where gamma equals the sun's own zenith angle. Dividing by them makes
    // the sky there come out as exactly Yz, xz and yz.
    const float fY0 = perez(pY, 0.0F, thetaS);
    const float fx0 = perez(px, 0.0F, thetaS);
    const float fy0 = perez(py, 0.0F, thetaS);
    // The upper half, summing the sky's horizontal irradiance on the way.
    V3 eSky;
    const float dOmega = (kPi / kH) * (2.0F * kPi / kW);
    for (int y = 0; y < kH / 2; ++y) {
        const float sinRow = std::sin(kPi * (static_cast<float>(y) + 0.5F) / kH);
        for (int x = 0; x < kW; ++x) {
            const V3 d = texelDir(x, y);
            const float theta = std::acos(std::clamp(d.y, 0.0F, 1.0F));
            const float gamma = std::acos(std::clamp(dot(d, s), -1.0F, 1.0F));
            const float Y = Yz * perez(pY, theta, gamma) / fY0;
            const float cx = xz * perez(px, theta, gamma) / fx0;
            const float cy = yz * perez(py, theta, gamma) / fy0;
            const V3 c = xyYToLinearSrgb(cx, cy, Y) * env.skyIntensity;
            setTexel(map, x, y, c);
            // Cosine times solid angle: rows near the pole cover less of the sphere, which sinRow
            // accounts for.
            eSky += c * (std::max(d.y, 0.0F) * sinRow * dOmega);
        }
    }
    // The ground: a grey-beige diffuse plane under sky and sun, blended in below the horizon.
    const V3 sunColor{env.sunColor[0], env.sunColor[1], env.sunColor[2]};
    // A sun below the horizon adds nothing here, as its height is cut at 0.
    const V3 g = (eSky + sunColor * (std::max(s.y, 0.0F) * env.sunIlluminance)) * V3{0.9F, 0.85F, 0.78F} * 0.0636619776F;
    for (int y = kH / 2; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // A smoothstep over the first 0.07 below the horizon, which hides the seam: at a depth
            // of 0.035, tt and w are both 0.5, half ground and half last sky row.
            const float tt = std::clamp(-texelDir(x, y).y / 0.07F, 0.0F, 1.0F);
            const float w = tt * tt * (3.0F - 2.0F * tt);
            setTexel(map, x, y, g * w + getTexel(map, x, kH / 2 - 1) * (1.0F - w));
        }
}

}  // namespace

void bakeSky(EnvMap& map, const scene::Environment& env)
{
    map.width = kW;
    map.height = kH;
    map.pixels.assign(static_cast<std::size_t>(kW) * kH * 3, 0.0F);
    map.rotation = 0.0F;
    const V3 s = safeNormalize({env.sunDirection[0], env.sunDirection[1], env.sunDirection[2]});
    // The closed room is tested first, so it wins even when env.sky is set too.
    if (env.closedRoom) {
        const V3 c = V3{env.daylightTint[0], env.daylightTint[1], env.daylightTint[2]} * env.daylightLevel;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) setTexel(map, x, y, c);
    } else if (env.sky) {
        fillDaylight(map, env, s);
    } else {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                setTexel(map, x, y, texelDir(x, y).y > 0.0F ? V3{0.01F, 0.014F, 0.025F} : V3{0.004F, 0.004F, 0.004F});
    }
    map.buildDistribution();
}

// Costs a full bake on each call, as nothing is kept between calls.
double skyMeanLuminance(const scene::Environment& env)
{
    EnvMap map;
    bakeSky(map, env);
    return map.avgLum;
}

}  // namespace qor::pathtrace
