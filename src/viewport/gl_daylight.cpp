// Daylight: the key and fill lights, sun softness, mirror background and landscape colour of the
// environment, and the window lights that bring sky light and floor-bounced sunlight into rooms.
#include <algorithm>
#include <cmath>

#include "pathtrace/env_map.h"
#include "scene/light/studio_lights.h"
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

// Turns the environment into the values the passes light with: sun and fill lights, sun softness,
// mirror background and landscape gain. With daylight through windows, updateDaylightLights finds
// one factor g, scales sun and sky by it and passes both strengths to addWindowLights; otherwise
// the studio lights fill the same fields. Window lights are appended to the shared light list, so
// its count first drops back to lampShadowCount, or those of the previous call would pile up.
constexpr float kPiF = 3.14159265358979F;

float length3(const scene::Float3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

void GlBackend::updateDaylightLights()
{
    lightCount = lampShadowCount;
    Float3 s = environment.sunDirection;
    if (const float l = length3(s); l > 0.0F) s = {s[0] / l, s[1] / l, s[2] / l};
    outdoor = scene::windowDaylight(environment, !windows.empty());
    landGain = {0.0F, 0.0F, 0.0F};
    mirrorClearColor = {0.05F, 0.05F, 0.05F};
    if (outdoor) {
        float g = 1.0F;
        // With lamps, r * g below comes to lampGain times the mean sky luminance over 3, whatever
        // envIntensity was, while 3 * envIntensity stays above the floor that prevents a division
        // by zero.
        if (hasLamps)
            g = lampGain * float(pathtrace::skyMeanLuminance(environment)) / std::max(1e-6F, 3.0F * envIntensity);
        // At g = 1 an illuminance of 100000 gives 25 and 50000 gives 12.5. A zero here also makes
        // addWindowLights leave out the floor patches.
        const float h = environment.sun ? environment.sunIlluminance / 100000.0F * 25.0F * g : 0.0F;
        sunDir = s;
        sunColor = {environment.sunColor[0] * h, environment.sunColor[1] * h, environment.sunColor[2] * h};
        fillDir = {0.0F, 1.0F, 0.0F};
        fillColor = {0.0F, 0.0F, 0.0F};
        sunSoft = std::tan(environment.sunRadius * kPiF / 180.0F) / 3.0F;
        // envIntensity is overwritten next, so r keeps the incoming value for the lines after it.
        // That value must be set afresh before each call: without lamps g is 1, and a repeat would
        // halve it again.
        const float r = envIntensity;
        envIntensity = r * g * 0.5F;
        const float t = 1.2F * r * g;
        mirrorClearColor = {envTint[0] * t, envTint[1] * t, envTint[2] * t};
        if (!environment.landscapePanorama.empty()) landGain = environment.tint(t);
        addWindowLights(s, h, r * g);
        return;
    }
    const scene::StudioLights studio = scene::studioLights(environment, daylight);
    sunDir = studio.key.direction;
    sunColor = studio.key.color;
    fillDir = studio.fill.direction;
    fillColor = studio.fill.color;
    sunSoft = studio.softness;
}

void GlBackend::addWindowLights(const Float3& s, float h, float k)
{
    const float gain = std::max(1e-6F, lampGain);
    for (const scene::Portal& w : windows) {
        const float nl = length3(w.normal);
        if (nl <= 0.0F) continue;
        const Float3 n{w.normal[0] / nl, w.normal[1] / nl, w.normal[2] / nl};
        // u and v are half sides, hence the 4: lengths 0.5 and 0.6 give an area of 1.2.
        const float area = 4.0F * length3(w.u) * length3(w.v);
        if (area < 1e-4F) continue;
        // An unassigned room box (all zero) leaves the lights unbounded and the sun patch unclamped.
        const bool room = w.roomMax[0] > w.roomMin[0] && w.roomMax[2] > w.roomMin[2];
        Float3 lo{-10000.0F, -10000.0F, -10000.0F}, hi{10000.0F, 10000.0F, 10000.0F};
        if (room)
            for (int a = 0; a < 3; ++a) {
                lo[a] = w.roomMin[a] - 0.05F;
                hi[a] = w.roomMax[a] + 0.05F;
            }
        const float skyK = k * 3.0F * area * 0.25F / gain;
        const Float3 sky{envTint[0] * skyK * 0.92F, envTint[1] * skyK * 0.99F, envTint[2] * skyK * 1.12F};
        const float size = 0.5F * std::sqrt(area * 0.25F);
        // Four lights sit at the centres of the window's quarters, each with a quarter of its sky
        // light, moved 0.05 along the normal to stand clear of the window plane.
        for (const float i : {-0.5F, 0.5F})
            for (const float j : {-0.5F, 0.5F}) {
                Float3 p;
                for (int a = 0; a < 3; ++a) p[a] = w.center[a] + w.u[a] * i + w.v[a] * j + n[a] * 0.05F;
                addLight(p, n, 2.0F, 0.0F, sky, &lo, &hi, size);
            }
        // The normal points into the room and s towards the sun, so c is positive only when the
        // sun shines in from outside.
        const float c = -(n[0] * s[0] + n[1] * s[1] + n[2] * s[2]);
        // The height limit also keeps the division by s[1] below bounded.
        if (h <= 0.0F || c < 0.02F || s[1] < 0.02F) continue;
        const float f = room ? w.roomMin[1] : 0.0F;
        // Follows the sun ray through the window centre down to the floor: from 1.5 above it with
        // s = (0.6, 0.8, 0), t is 1.875 and the patch lands 1.125 towards negative x.
        const float t = (w.center[1] - f) / s[1];
        float px = w.center[0] - s[0] * t, pz = w.center[2] - s[2] * t;
        if (room) {
            // Half the room's width caps the margin so that the clamp's bounds don't cross: a room
            // 1 wide gets 0.5, which puts the patch in the middle.
            const float dx = std::min(0.6F, (w.roomMax[0] - w.roomMin[0]) / 2.0F);
            const float dz = std::min(0.6F, (w.roomMax[2] - w.roomMin[2]) / 2.0F);
            px = std::clamp(px, w.roomMin[0] + dx, w.roomMax[0] - dx);
            pz = std::clamp(pz, w.roomMin[2] + dz, w.roomMax[2] - dz);
        }
        const float e = h * 0.3F * area * c / kPiF / gain;
        const Float3 colour{environment.sunColor[0] * e, environment.sunColor[1] * e, environment.sunColor[2] * e};
        addLight({px, f + 0.3F, pz}, {0.0F, 1.0F, 0.0F}, 2.0F, 0.0F, colour, &lo, &hi, 0.5F * std::sqrt(area));
    }
}

}  // namespace qor::viewport
