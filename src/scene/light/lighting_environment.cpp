// Sun illuminance follows the clear-sky extinction through the air mass of Kasten and Young; its
// colour warms from 5800 K high in the sky to 2200 K at the horizon.

#include "scene/light/lighting_environment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "room/sun.h"
#include "scene/light/color_temperature.h"

namespace qor::scene {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

/// A plan direction (x, y on the plan, z up) as a unit scene direction; (0, 1, 0) when too short.
Float3 sceneDirection(const geom::Vec3& v)
{
    const double x = v.x, y = v.z, z = -v.y;
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len < 1e-12) return {0.0F, 1.0F, 0.0F};
    return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len)};
}

/// The day part of the daylight: level, colour temperature and balance follow the sun's height.
void dayLight(const Environment& environment, float s, Daylight& d)
{
    const float c = std::clamp((environment.sunElevation() + 4.0F) / 29.0F, 0.0F, 1.0F);
    const float t = c * c * (3.0F - 2.0F * c);
    d.kelvin = 3400.0F + 3100.0F * t;
    d.level = (0.03F + 0.97F * t) * s;
    const Float3 warm = kelvinToRgb(d.kelvin);
    const Float3 white = kelvinToRgb(6500.0);
    for (int i = 0; i < 3; ++i) d.balance[i] = warm[i] / white[i];
}

}  // namespace

float Environment::sunElevation() const
{
    return std::asin(std::clamp(sunDirection[1], -1.0F, 1.0F)) * 180.0F / std::numbers::pi_v<float>;
}

void environmentFromLighting(const model::SceneLighting& lighting, Environment& e)
{
    e.sun = lighting.sun;
    e.sky = lighting.sky;
    e.skyIntensity = static_cast<float>(lighting.skyIntensity);
    e.hdri = lighting.hdri;
    e.hdriRotation = static_cast<float>(lighting.hdriRotation);
    e.hdriIntensity = static_cast<float>(lighting.hdriIntensity);
    e.autoExposure = lighting.autoExposure;
    e.ev = static_cast<float>(lighting.ev);
    e.exposureComp = static_cast<float>(lighting.exposureComp);

    const model::SunPosition sun = model::sunDirection(lighting);
    e.sunDirection = sceneDirection(sun.direction);
    e.sunIlluminance = 0.0F;
    if (!lighting.sun || !lighting.sky || !(sun.elevation > 0.0)) return;

    const double h = sun.elevation;
    const double sinH = std::sin(h * kDegree);
    const double airMass = 1.0 / (sinH + 0.50572 * std::pow(h + 6.07995, -1.6364));
    e.sunIlluminance = static_cast<float>(127500.0 * std::exp(-0.21 * airMass) * lighting.skyIntensity);
    e.sunColor = kelvinToRgb(2200.0 + 3600.0 * std::clamp(sinH / 0.6, 0.0, 1.0));
}

void applyLighting(const model::SceneLighting& lighting, Scene& scene)
{
    environmentFromLighting(lighting, scene.environment);
}

Daylight daylightParams(const Environment& environment, bool lampsOn)
{
    Daylight d;
    const float s = std::max(0.0F, environment.skyIntensity);
    if (environment.sky) {
        dayLight(environment, s, d);
    } else {
        d.balance = {0.62F, 0.76F, 1.0F};
        d.kelvin = 12000.0F;
        d.level = std::max(0.2F, s) * 0.02F;
    }
    d.fill = d.level * (environment.sun ? 1.0F : 0.55F);
    d.backdrop = std::clamp(0.1F + 0.9F * std::min(d.level, 1.0F), 0.1F, 1.0F);
    d.exposureKey = 0.11F + 0.1F * std::clamp(std::max(d.level, lampsOn ? 0.6F : 0.0F), 0.0F, 1.0F);
    d.lampsOn = lampsOn;
    return d;
}

}  // namespace qor::scene
