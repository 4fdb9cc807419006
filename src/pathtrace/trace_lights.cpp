// The analytic lamps of the trace scene: position, emission frame, extent, output and the angular
// profile of spots; and the studio lights as spheres far out in their directions.

#include <algorithm>
#include <cmath>

#include "pathtrace/trace_prepare.h"
#include "scene/build/scene.h"
#include "scene/light/light_profile.h"
#include "scene/light/studio_lights.h"

namespace qor::pathtrace {
namespace {

V3 toV3(const scene::Float3& f) { return {f[0], f[1], f[2]}; }

// The branchless orthonormal basis of Duff et al. (2017) around n.
void basisAround(Light& l)
{
    const V3 n = l.n;
    const float s = std::copysign(1.0F, n.z);
    const float a = -1.0F / (s + n.z);
    const float k = n.x * n.y * a;
    l.t = {1.0F + s * n.x * n.x * a, s * k, -s * n.x};
    l.b = {k, s + n.y * n.y * a, -n.y};
}

Light traceLight(const scene::Light& s)
{
    Light l;
    l.type = s.kind;
    l.p = toV3(s.position);
    l.n = safeNormalize(toV3(s.direction));
    l.color = toV3(s.color) * s.intensity;
    l.power = std::max(s.flux, 0.001F);
    l.r = std::max(s.radius, 1e-4F);
    l.cameraHidden = s.cut ? 1 : 0;
    const bool rect = s.kind == LIGHT_RECT || (s.kind == LIGHT_SPOT && s.halfLength > 0.0F && s.halfWidth > 0.0F);
    if (rect) {
        const V3 t0 = safeNormalize(toV3(s.axis));
        l.t = safeNormalize(t0 - l.n * dot(t0, l.n));
        l.b = cross(l.n, l.t);
        l.hl = std::max(s.halfLength, 1e-4F);
        l.hw = std::max(s.halfWidth, 1e-4F);
        l.area = 4.0F * l.hl * l.hw;
    } else {
        basisAround(l);
        l.hl = 0.0F;
        l.hw = 0.0F;
        l.area = kPi * l.r * l.r;
    }
    if (s.kind == LIGHT_SPOT) l.profile = s.profile.size() == 181 ? s.profile : scene::beamProfile(s.beamAngle, true);
    return l;
}

// A sphere so far out in the light's direction that it lights the scene as from infinity, wide enough
// for the key's soft shadows, giving the irradiance scaled by k.
Light farSphere(const scene::DistantLight& d, float distance, float tangent, float k)
{
    Light l;
    l.type = LIGHT_SPHERE;
    l.p = safeNormalize(toV3(d.direction)) * distance;
    l.r = distance * tangent;
    // A sphere of radius r at distance D gives the irradiance colour / D².
    l.color = toV3(d.color) * (k * distance * distance);
    basisAround(l);
    l.area = kPi * l.r * l.r;
    return l;
}

// The factor from the view's ambient-light units, in which the studio lights are given, to the
// environment's radiance, which stands for that ambient light here.
float studioScale(const TraceScene& out, const scene::Daylight& daylight)
{
    return out.env.upperMeanLuminance() / (scene::ambientStrength(daylight) * scene::kAmbientUpRadiance);
}

float sum(V3 c) { return c.x + c.y + c.z; }

// The darkest wall-body colour the scene draws, as the 3D view picks its section colour.
V3 darkestShellColor(const TraceScene& out)
{
    std::vector<char> used(out.materials.size(), 0);
    for (const TriAttr& t : out.triAttr)
        if (t.material >= 0 && static_cast<std::size_t>(t.material) < used.size()) used[static_cast<std::size_t>(t.material)] = 1;
    V3 darkest;
    bool found = false;
    for (std::size_t m = 0; m < out.materials.size(); ++m) {
        const Mat& mat = out.materials[m];
        if (used[m] == 0 || mat.shell == 0 || (found && sum(mat.color) >= sum(darkest))) continue;
        darkest = mat.color;
        found = true;
    }
    return darkest;
}

V3 upwardIrradiance(const scene::DistantLight& d, float k)
{
    return toV3(d.color) * (k * std::max(safeNormalize(toV3(d.direction)).y, 0.0F));
}

}  // namespace

void addStudioLights(const scene::Environment& env, TraceScene& out)
{
    const scene::Daylight daylight = scene::daylightParams(env, env.hasLamps);
    const scene::StudioLights studio = scene::studioLights(env, daylight);
    const float k = studioScale(out, daylight);
    const float distance = std::max(1000.0F, 100.0F * out.sceneRadius);
    const float tangent = 3.0F * studio.softness;
    // In front of the lamps, so that a scene with many lamps still samples them.
    out.lights.insert(out.lights.begin(), {farSphere(studio.key, distance, tangent, k),
                                           farSphere(studio.fill, distance, tangent, k)});
}

void lightSections(const scene::Environment& env, TraceScene& out)
{
    // The 3D view shades the inside of a wall body, seen where the cut opens it, as a flat upward face
    // of the section colour under the open sky, the sun and the studio lights, a fifth darker so that
    // it reads apart from the lit faces; the cut's own faces around it would leave it unlit here.
    V3 irradiance = out.env.upwardIrradiance();
    if (out.sunOn) irradiance += out.sunE * std::max(out.sunDir.y, 0.0F);
    if (env.studioLights) {
        const scene::Daylight daylight = scene::daylightParams(env, env.hasLamps);
        const scene::StudioLights studio = scene::studioLights(env, daylight);
        const float k = studioScale(out, daylight);
        irradiance += upwardIrradiance(studio.key, k) + upwardIrradiance(studio.fill, k);
    }
    out.sectionColor = darkestShellColor(out);
    out.sectionRadiance = out.sectionColor * irradiance * (0.8F / kPi);
}

void convertLights(const scene::Scene& scene, TraceScene& out)
{
    out.lights.clear();
    for (const scene::Light& s : scene.lights)
        if (!s.glows && s.intensity > 0.0F) out.lights.push_back(traceLight(s));
}

}  // namespace qor::pathtrace
