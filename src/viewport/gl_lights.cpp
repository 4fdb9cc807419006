// The light list of a scene: up to 32 lamps with their beam profiles, the room bounce of up to eight
// room boxes, lamp exposure and white balance, and the light uniforms of the shading programs.
#include <algorithm>
#include <cmath>

#include "scene/light/color_temperature.h"
#include "scene/light/light_profile.h"
#include "scene/light/studio_lights.h"
#include "viewport/gl_access.h"

namespace qor::viewport {
namespace {

constexpr float kPiF = 3.14159265358979F;

bool strictlyInside(const scene::Float3& p, const scene::Float3& lo, const scene::Float3& hi, float grow)
{
    for (int k = 0; k < 3; ++k)
        if (!(lo[k] - grow < p[k] && p[k] < hi[k] + grow)) return false;
    return true;
}

Float3 scaled(const scene::Float3& c, float k) { return {c[0] * k, c[1] * k, c[2] * k}; }

}  // namespace

// Appends one light across the parallel arrays, or returns false and changes nothing when they are
// full. Callers must check the result before writing to the slot themselves.
bool GlBackend::addLight(const Float3& position, const Float3& axis, float kind, float halfAngle, const Float3& color,
                         const Float3* boxMin, const Float3* boxMax, float tangentX)
{
    if (lightCount >= kMaxLights) return false;
    const auto i = static_cast<std::size_t>(lightCount++);
    lightPos[i] = {position[0], position[1], position[2], kind};
    lightDir[i] = {axis[0], axis[1], axis[2], halfAngle};
    lightColor[i] = color;
    // A light without a box gets one so large that it sets no practical limit.
    lightBoxMin[i] = boxMin != nullptr ? *boxMin : Float3{-10000.0F, -10000.0F, -10000.0F};
    lightBoxMax[i] = boxMax != nullptr ? *boxMax : Float3{10000.0F, 10000.0F, 10000.0F};
    // The fourth value is the strip half length that the shadow code reads; 0 marks a point-like
    // lamp.
    lightTangent[i] = {tangentX, 0.0F, 0.0F, 0.0F};
    return true;
}

// The order of the calls matters. setRoomBounce reads windows, chooseShadowLamps reads the light
// arrays and lampShadowCount, and updateDaylight reaches lampExposure, which needs lampLumens,
// lampKelvin and lampBounds. Lamps without flux are skipped throughout.
void GlBackend::setupLights(const scene::Scene& scene)
{
    lightCount = 0;
    hasLamps = std::any_of(scene.lights.begin(), scene.lights.end(), [](const scene::Light& l) { return l.flux > 0; });
    environment = scene.environment;
    windows = scene.portals;
    roomBoxes = scene.roomBoxes;
    doorways = scene.doorways;
    // One row per light slot, filled with 1 so that lights without a beam profile are not dimmed
    // by it.
    lampProfiles.assign(std::size_t(kMaxLights) * kProfileSamples, 1.0F);
    double flux = 0.0, kelvinSum = 0.0, tint[3] = {0.0, 0.0, 0.0};
    Box3 bounds;
    for (const scene::Light& l : scene.lights) {
        if (l.flux <= 0.0F) continue;
        bounds.extend({l.position[0], l.position[1], l.position[2]});
        // Taken before addLight raises the count, so it names the row and tangent of the new
        // light. With a full list it would point past the end, hence the checks on addLight.
        const std::size_t slot = static_cast<std::size_t>(lightCount);
        if (l.kind == 0) {
            const std::vector<float> profile =
                l.profile.size() == kProfileSamples ? l.profile : scene::beamProfile(l.beamAngle, true);
            // The kinds are renumbered for the shader: scene kinds 0, 1 and 2 become 1, 0 and 2. A
            // full beam angle of 60 degrees is passed as a half angle of 0.524 radians.
            if (addLight(l.position, l.direction, 1.0F, l.beamAngle * 0.5F * kPiF / 180.0F, scaled(l.color, l.intensity),
                         nullptr, nullptr, l.radius))
                std::copy(profile.begin(), profile.end(), lampProfiles.begin() + std::ptrdiff_t(slot * kProfileSamples));
        } else if (l.kind == 1) {
            addLight(l.position, l.direction, 0.0F, 0.0F, scaled(l.color, l.intensity), nullptr, nullptr, l.radius);
        } else if (l.kind == 2) {
            // The floor keeps the division below away from zero. A strip of 1000 flux and half
            // length 0.5 gets 1000 / pi / 1 = 318 times its colour.
            const float h = std::max(l.halfLength, 0.005F);
            if (addLight(l.position, l.direction, 2.0F, 0.0F, scaled(l.color, l.flux / kPiF / (2.0F * h)), nullptr,
                         nullptr, 0.0F))
                lightTangent[slot] = {l.axis[0], l.axis[1], l.axis[2], h};
        }
        // Counted even when the light found no free slot, so exposure and colour follow all lit
        // lamps of the scene.
        flux += l.flux;
        kelvinSum += double(l.kelvin) * l.flux;
        for (int k = 0; k < 3; ++k) tint[k] += double(l.color[k]) * l.flux;
    }
    setRoomBounce(scene);
    uploadLampProfiles();
    lampShadowCount = lightCount;
    chooseShadowLamps();
    lampLumens = flux;
    // A mean weighted by flux: 800 at 2700 K and 200 at 4000 K give 2960 K.
    lampKelvin = flux > 0.0 ? kelvinSum / flux : 6500.0;
    lampTint = flux > 0.0 ? Float3{float(tint[0] / flux), float(tint[1] / flux), float(tint[2] / flux)}
                          : Float3{1.0F, 1.0F, 1.0F};
    lampBounds = bounds;
    updateDaylight();
    placeReflectionProbe(scene, lampBounds);
    startBounceBake(scene);
}

// Gives each room box that holds a lit lamp an even bounce light, from the lamps' flux spread over
// the room's surfaces. Rooms without one take no entry, so entry i need not match room box i.
void GlBackend::setRoomBounce(const scene::Scene& scene)
{
    bounceCount = 0;
    for (const auto& [lo, hi] : scene.roomBoxes) {
        if (bounceCount >= kMaxBounce) break;
        double s = 0.0, c[3] = {0.0, 0.0, 0.0};
        for (const scene::Light& l : scene.lights) {
            // The margin of 0.1 keeps lamps set into a wall or ceiling; one near a shared wall can
            // count for both rooms.
            if (l.flux <= 0.0F || !strictlyInside(l.position, lo, hi, 0.1F)) continue;
            s += l.flux;
            for (int k = 0; k < 3; ++k) c[k] += double(l.flux) * l.color[k];
        }
        if (s <= 0.0) continue;
        const auto i = static_cast<std::size_t>(bounceCount++);
        const double dx = hi[0] - lo[0], dy = hi[1] - lo[1], dz = hi[2] - lo[2];
        const double area = 2.0 * (dx * dy + dy * dz + dz * dx);
        // A room of 4 x 2.5 x 5 has 85 of surface, so a flux of 3000 gives 2250 / 21.25 = 105.9.
        // The floor of 1 stops a tiny box from becoming extremely bright.
        const double d = s * 0.75 / (std::max(1.0, area) * 0.25);
        for (int k = 0; k < 3; ++k) {
            bounceMin[i][k] = lo[k] - 0.05F;
            bounceMax[i][k] = hi[k] + 0.05F;
            bounceColor[i][k] = float(c[k] / s * d);
        }
        bounceSky[i] = 0.0F;
        for (const scene::Portal& w : windows) {
            // A window whose room box has no width belongs to no known room, so it opens every
            // bounce room to the sky.
            const bool unassigned = !(w.roomMax[0] > w.roomMin[0]);
            const scene::Float3 centre{(w.roomMin[0] + w.roomMax[0]) / 2, (w.roomMin[1] + w.roomMax[1]) / 2,
                                       (w.roomMin[2] + w.roomMax[2]) / 2};
            if (unassigned || strictlyInside(centre, lo, hi, 0.1F)) bounceSky[i] = 1.0F;
        }
    }
}

// Each light owns one row. Filtering is linear in both directions, so a lookup has to hit the row
// centre to avoid mixing in a neighbour: with 32 rows, light 0 is at 0.5 / 32.
void GlBackend::uploadLampProfiles()
{
    if (lampProfileTexture == 0) {
        gl->glGenTextures(1, &lampProfileTexture);
        gl->glBindTexture(GL_TEXTURE_2D, lampProfileTexture);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl->glBindTexture(GL_TEXTURE_2D, lampProfileTexture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, kProfileSamples, kMaxLights, 0, GL_RED, GL_FLOAT, lampProfiles.data());
}

// Before ready is set the environment is only stored. A later setupLights replaces it with the
// scene's own.
void GlBackend::setEnvironment(const scene::Environment& env)
{
    environment = env;
    if (ready) updateDaylight();
}

// Writes the values for a scene without lamps first; lampExposure then overrides the gain, tint
// and white balance, so it has to come after them. The sun shadow and the probe depend on this
// light and are marked for redrawing.
void GlBackend::updateDaylight()
{
    daylight = scene::daylightParams(environment, hasLamps);
    autoExposure = environment.autoExposure;
    exposureComp = std::clamp(environment.exposureComp, -3.0F, 3.0F);
    ev = environment.ev;
    whiteBalance = {1.0F, 1.0F, 1.0F};
    envIntensity = scene::ambientStrength(daylight);
    envTint = daylight.balance;
    lampGain = 1.0F;
    if (hasLamps) lampExposure();
    updateDaylightLights();
    sunShadowDirty = true;
    probeDirty = true;
}

// Estimates how bright the lamps make the room and derives a gain that brings it to a normal
// level. Lamps spread over 3 x 2 give an area of 4 x 3 = 12; with 3000 lumens the luminance is
// 31.8, evLamp about 8 and the gain about 0.0084.
void GlBackend::lampExposure()
{
    const Box3& b = lampBounds;
    const double area = b.valid() ? (b.max.x - b.min.x + 1.0) * (b.max.z - b.min.z + 1.0) : 1.0;
    const double luminance = lampLumens * 0.5 / std::max(area, 4.0) * 0.8 / kPi;
    // The floor of 0.5 keeps the logarithm finite when there is almost no light.
    const double evLamp = std::log2(std::max(0.5, luminance) * 100.0 / 12.5);
    lampGain = float(1.0 / (std::exp2(evLamp - 1.5) * 1.2) / 1.1);
    // The lamps' share in the colour mix: 1 without windows, and 0.27 / 1.07 = 0.25 at a daylight
    // level of 1.
    const double w = windows.empty() ? 1.0 : 0.27 / (double(daylight.level) * 0.8 + 0.27);
    // Mixes reciprocal temperatures, which follow visible colour differences better than kelvin.
    // Lamps of 3000 K and daylight of 6500 K at a share of 0.25 give about 199, or roughly 5020 K.
    const double m = w * 1e6 / std::max(1000.0, lampKelvin) + (1.0 - w) * 1e6 / double(daylight.kelvin);
    envTint = scene::kelvinToRgb(1e6 / m);
    // Moves 15 percent of the way to 6500 K (1e6 / 6500 = 153.8), so the balance removes most of
    // the tint but not all of it.
    const double adapted = m + (153.84615384615384 - m) * 0.15;
    const auto c = scene::kelvinToRgb(1e6 / adapted);
    for (int k = 0; k < 3; ++k) whiteBalance[k] = 1.0F / std::max(0.001F, c[k]);
}

void GlBackend::setLightUniforms(std::uint32_t program, bool probe)
{
    setUniform(*this, program, "uNumLights", lightCount);
    // The cap is low only for the probe, where a very bright emitter would otherwise dominate the
    // capture.
    setUniform(*this, program, "uEmissiveCap", probe ? 2000.0F : 1e30F);
    bindUnit(*this, 15, GL_TEXTURE_2D, lampProfileTexture != 0 ? lampProfileTexture : whiteTexture);
    setUniform(*this, program, "uLProfile", 15);
    setLampShadowUniforms(program);
    bindBounceVolume(program);
    if (lightCount > 0) {
        // Uploads lightCount elements from the address of the first, so the arrays must stay
        // tightly packed floats.
        gl->glUniform4fv(uniformLocation(program, "uLPos"), lightCount, lightPos[0].data());
        gl->glUniform4fv(uniformLocation(program, "uLDir"), lightCount, lightDir[0].data());
        gl->glUniform3fv(uniformLocation(program, "uLCol"), lightCount, lightColor[0].data());
        gl->glUniform4fv(uniformLocation(program, "uLTan"), lightCount, lightTangent[0].data());
        gl->glUniform3fv(uniformLocation(program, "uLBoxMin"), lightCount, lightBoxMin[0].data());
        gl->glUniform3fv(uniformLocation(program, "uLBoxMax"), lightCount, lightBoxMax[0].data());
    }
    setUniform(*this, program, "uStudio", sunColor[0] + sunColor[1] + fillColor[0] + fillColor[1] > 0.002F ? 1 : 0);
    setUniform(*this, program, "uLampGain", lampGain);
    setUniform(*this, program, "uEnvIntensity", envIntensity);
    setUniform(*this, program, "uNumBounce", bounceCount);
    if (bounceCount > 0) {
        std::array<float, kMaxBounce> sky{};
        for (std::size_t i = 0; i < std::size_t(bounceCount); ++i) {
            double d2 = 0.0;
            const double e[3] = {eye.x, eye.y, eye.z};
            for (int k = 0; k < 3; ++k) {
                // Distance to the box along one axis, 0 while the eye is between its two sides.
                const double d = std::max({double(bounceMin[i][k]) - e[k], e[k] - double(bounceMax[i][k]), 0.0});
                d2 += d * d;
            }
            // Fades in the sky over the first 0.5 outside the room: at 0.25 s is 0.5 and the
            // smooth step gives 0.5. Inside, only a room with a window keeps the value 1.
            const double s = std::clamp(2.0 * std::sqrt(d2), 0.0, 1.0);
            sky[i] = std::max(float(s * s * (3.0 - 2.0 * s)), bounceSky[i]);
        }
        gl->glUniform3fv(uniformLocation(program, "uBMin"), bounceCount, bounceMin[0].data());
        gl->glUniform3fv(uniformLocation(program, "uBMax"), bounceCount, bounceMax[0].data());
        gl->glUniform3fv(uniformLocation(program, "uBCol"), bounceCount, bounceColor[0].data());
        gl->glUniform1fv(uniformLocation(program, "uBSky"), bounceCount, sky.data());
    }
    setUniform(*this, program, "uEnvTint", envTint);
    // While the probe itself is drawn its cube must not be read, so the global prefilterCube takes
    // its place.
    const bool local = !probe && probeValid;
    setUniform(*this, program, "uLocal", local ? 1 : 0);
    setUniform(*this, program, "uBoxMin", probeBoxMin);
    setUniform(*this, program, "uBoxMax", probeBoxMax);
    setUniform(*this, program, "uCapPos", probePos);
    bindUnit(*this, 6, GL_TEXTURE_CUBE_MAP, local ? probeCube : prefilterCube);
    setUniform(*this, program, "uLocalPre", 6);
}

}  // namespace qor::viewport
