// The key light stands at the sun's side at least 35° high (straight over the scene's right when the
// sun is off or overhead); the fill comes low from the left behind, in a cooler colour.

#include "scene/light/studio_lights.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor::scene {
namespace {

Float3 unit(float x, float y, float z)
{
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

}  // namespace

bool windowDaylight(const Environment& environment, bool windows)
{
    return windows && environment.sky && environment.hdri.empty();
}

float ambientStrength(const Daylight& daylight) { return std::max(0.04F, daylight.level * 0.8F); }

StudioLights studioLights(const Environment& environment, const Daylight& daylight)
{
    StudioLights out;
    const Float3& s = environment.sunDirection;
    const float length = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
    const float horizontal = std::hypot(s[0], s[2]);
    out.key.direction = unit(8.0F, 50.0F, 11.0F);
    if (environment.sun && length > 0.0F && horizontal > 0.001F * length) {
        const float low = 35.0F * std::numbers::pi_v<float> / 180.0F;
        const float e = std::max(low, std::asin(std::clamp(s[1] / length, -1.0F, 1.0F)));
        out.key.direction = {s[0] / horizontal * std::cos(e), std::sin(e), s[2] / horizontal * std::cos(e)};
    }
    const float level = daylight.fill;
    out.key.color = {level * 1.35F, level * 1.3F, level * 1.2F};
    out.fill.direction = unit(-4.0F, 3.0F, -2.0F);
    out.fill.color = {level * 0.2F, level * 0.22F, level * 0.26F};
    return out;
}

}  // namespace qor::scene
