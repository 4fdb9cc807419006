// One light sample per group at a shading point: pick a source in proportion to its weight, sample
// a direction on it, and add its shadowed contribution weighted against BSDF sampling.

#include <cmath>

#include "pathtrace/light_sampling.h"
#include "pathtrace/mesh_lights.h"

namespace qor::pathtrace {
namespace {

// Picks a lamp or mesh light by walking their weights; u keeps what is left when none is picked.
int pickLamp(const LightSel& sel, float& u)
{
    const int slots = sel.lampCount + sel.meshCount;
    for (int i = 0; i < slots; ++i) {
        if (u < sel.w[i]) return i;
        u -= sel.w[i];
    }
    return -1;
}

// A point on the picked lamp or mesh light.
bool samplePicked(const TraceScene& scene, const LightSel& sel, int picked, V3 x, float u1, float u2, LightSample& out)
{
    if (picked < sel.lampCount) return sampleLight(scene.lights[static_cast<std::size_t>(picked)], x, u1, u2, out);
    MeshLightSample ms;
    const MeshLight& light = scene.meshLights[static_cast<std::size_t>(picked - sel.lampCount)];
    if (!sampleMeshLight(scene.bvh, light, x, u1, u2, ms)) return false;
    out = {ms.wi, ms.dist, ms.Le, ms.pdf};
    return true;
}

bool sampleSun(const TraceScene& scene, float u1, float u2, LightSample& out)
{
    const float cosT = 1.0F - u1 * (1.0F - scene.sunCosMax);
    const float sinT = std::sqrt(std::max(0.0F, 1.0F - cosT * cosT));
    const float phi = 2.0F * kPi * u2;
    out.wi = toWorld(makeOnb(scene.sunDir), {sinT * std::cos(phi), sinT * std::sin(phi), cosT});
    out.Le = scene.sunRadiance;
    out.pdf = sunPdf(scene);
    out.dist = 1e6F;
    return true;
}

}  // namespace

void sampleGroup(const PathIntegrator& in, const LightSel& sel, bool lamps, bool day, float denom, const Surf& s,
                 const Onb& frame, V3 wo, V3 beta, bool rough, V3& L, PixelRng& sampler)
{
    // 1.–2. The source, in proportion to its weight.
    if (denom <= 0.0F) return;
    const TraceScene& scene = *in.scene;
    float u = rnd(sampler) * denom;
    const int picked = lamps ? pickLamp(sel, u) : -1;
    // 3. A direction on it.
    const float u1 = rnd(sampler);
    const float u2 = rnd(sampler);
    LightSample ls;
    bool ok = false;
    float psel = 0.0F;
    if (picked >= 0) {
        psel = sel.w[picked] / denom;
        ok = samplePicked(scene, sel, picked, s.p, u1, u2, ls);
    } else if (!day) {
        return;
    } else if (u < sel.sun) {
        psel = sel.sun / denom;
        ok = sampleSun(scene, u1, u2, ls) && !acrossDoorway(scene, s.p, ls.wi);
    } else if (sel.env > 0.0F) {
        psel = sel.env / denom;
        if (sel.portal) {
            ok = samplePortal(scene, sel, s.p, s.ns, u - sel.sun, u1, u2, sel.env, ls);
        } else {
            const EnvSample es = envSample(scene.env, u1, u2);
            ls = {es.direction, 1e6F, es.radiance, es.pdf};
            ok = es.pdf > 0.0F;
        }
    }
    // 4.–7. Above the surface, reflected, unshadowed: add with its multiple-importance weight.
    if (!ok || ls.pdf <= 0.0F || dot(ls.wi, s.ng) <= 0.0F) return;
    float pb = 0.0F;
    const V3 fc = evalBsdf(s, wo, toLocal(frame, ls.wi), pb);
    if (lum(fc) <= 0.0F) return;
    const V3 tr = transmittance(scene, spawnOrigin(s, ls.wi), ls.wi, ls.dist * (1.0F - 1e-4F) - 1e-5F);
    if (lum(tr) <= 0.0F) return;
    const float plt = ls.pdf * psel;
    clampAdd(in, L, beta * fc * ls.Le * tr * (balance(plt, pb) / plt), rough);
}

void sampleDirect(const PathIntegrator& in, const LightSel& sel, const Surf& s, const Onb& frame, V3 wo, V3 beta,
                  bool rough, V3& L, PixelRng& sampler)
{
    if (!in.scene->splitLights) {
        sampleGroup(in, sel, true, true, sel.lampDen, s, frame, wo, beta, rough, L, sampler);
        return;
    }
    sampleGroup(in, sel, true, false, sel.lampDen, s, frame, wo, beta, rough, L, sampler);
    sampleGroup(in, sel, false, true, sel.dayDen, s, frame, wo, beta, rough, L, sampler);
}

}  // namespace qor::pathtrace
