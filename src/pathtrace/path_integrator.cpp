// The path of one pixel sample.

#include "pathtrace/path_integrator.h"

#include <cmath>

#include "pathtrace/light_sampling.h"
#include "pathtrace/mesh_lights.h"

namespace qor::pathtrace {

void clampAdd(const PathIntegrator& in, V3& L, V3 c, bool rough)
{
    if (std::isnan(c.x) || std::isnan(c.y) || std::isnan(c.z)) return;
    const float l = lum(c);
    if (rough && l > in.clampLum) c *= in.clampLum / l;
    L += c;
}

V3 spawnOrigin(const Surf& s, V3 d)
{
    const float eps = 4e-5F * (1.0F + std::max(std::fabs(s.p.x), std::max(std::fabs(s.p.y), std::fabs(s.p.z))));
    return dot(d, s.ng) > 0.0F ? s.p + s.ng * eps : s.p - s.ng * eps;
}

namespace {

// What the path knows of its previous vertex, for weighting what it hits now against light sampling.
struct Previous {
    V3 p;
    V3 n;
    float pdf = 0.0F;
    LightSel sel;
};

// The nearest triangle and the nearest lamp before it; at depth 0 camera-hidden surfaces are passed.
bool intersect(const TraceScene& scene, V3 ro, V3 rd, float* passed, Hit& hit, LightHit& lh)
{
    hit = Hit{};
    bool any = scene.bvh.intersect(ro, rd, 0.0F, hit);
    if (passed != nullptr) {
        while (any && scene.materials[static_cast<std::size_t>(scene.triAttr[static_cast<std::size_t>(hit.prim)].material)].cameraHidden != 0) {
            *passed = hit.t;
            hit = Hit{};
            any = scene.bvh.intersect(ro, rd, *passed, hit);
        }
    }
    lh = LightHit{};
    lh.t = any ? hit.t : 1e30F;
    intersectLights(scene, ro, rd, 0.0F, passed != nullptr, lh);
    return any || lh.light >= 0;
}

// Whether the hit is the back of a wall-body face: the body's inside, seen where the cut opens it.
bool sawnEnd(const TraceScene& scene, const Hit& hit, V3 rd)
{
    const TriAttr& a = scene.triAttr[static_cast<std::size_t>(hit.prim)];
    return scene.materials[static_cast<std::size_t>(a.material)].shell != 0 && dot(a.geoNormal, rd) > 0.0F;
}

V3 missRadiance(const TraceScene& scene, V3 ro, V3 rd, bool delta, const Previous& prev)
{
    if (delta && scene.backdrop.width > 0) return panorama(scene.backdrop, rd) + sunRadiance(scene, ro, rd);
    const V3 sky = panorama(scene.env, rd);
    const V3 sun = sunRadiance(scene, ro, rd);
    if (delta || lum(sky + sun) <= 0.0F) return sky + sun;
    const float pe = envDirPdf(scene, prev.p, prev.n, rd, prev.sel);
    const bool onDisc = scene.sunOn && dot(rd, scene.sunDir) >= scene.sunCosMax;
    const float psun = prev.sel.dayDen > 0.0F && onDisc ? prev.sel.sun / prev.sel.dayDen * sunPdf(scene) : 0.0F;
    return sky * balance(prev.pdf, pe) + sun * balance(prev.pdf, psun);
}

V3 lampRadiance(const TraceScene& scene, const LightHit& lh, V3 ro, V3 rd, bool delta, const Previous& prev)
{
    if (delta) return lh.seen;
    const float den = prev.sel.lampDen;
    const float w = lh.light < prev.sel.lampCount ? prev.sel.w[lh.light] : 0.0F;
    const float pl = den > 0.0F ? w / den * lightPdf(scene.lights[static_cast<std::size_t>(lh.light)], prev.p, ro + rd * lh.t) : 0.0F;
    return lh.Le * balance(prev.pdf, pl);
}

V3 emission(const TraceScene& scene, const Surf& s, const Hit& hit, bool delta, const Previous& prev)
{
    V3 Le = s.m.emission;
    const int ml = scene.triAttr[static_cast<std::size_t>(hit.prim)].meshLight;
    if (delta || ml < 0) return Le;
    const float den = prev.sel.lampDen;
    const float pl = den > 0.0F ? prev.sel.w[prev.sel.lampCount + ml] / den *
                                      meshLightPdf(scene.meshLights[static_cast<std::size_t>(ml)], prev.p, s.p, s.ng)
                                : 0.0F;
    return Le * balance(prev.pdf, pl);
}

}  // namespace

PathResult tracePath(const PathIntegrator& in, V3 ro, V3 rd, PixelRng& sampler)
{
    const TraceScene& scene = *in.scene;
    // 1. The path's state.
    PathResult out;
    V3 beta{1, 1, 1};
    V3 featBeta{1, 1, 1};
    bool delta = true;
    bool featured = false;
    bool rough = false;
    float coneWidth = 0.0F;
    float coneSpread = in.pixelSpread;
    Previous prev;
    for (int depth = 0; depth <= in.maxBounces; ++depth) {
        // 2.1 The nearest surface or lamp, camera-hidden surfaces passed by the camera ray.
        float passed = 0.0F;
        Hit hit;
        LightHit lh;
        const bool any = intersect(scene, ro, rd, depth == 0 ? &passed : nullptr, hit, lh);
        // 2.2 Air along camera and specular segments.
        if (delta && in.airSigma > 0.0F && any)
            clampAdd(in, out.L, beta * airScatter(in, ro + rd * passed, rd, (lh.light >= 0 ? lh.t : hit.t) - passed, sampler), true);
        // 2.3 Sky, sun or backdrop.
        if (!any) {
            clampAdd(in, out.L, beta * missRadiance(scene, ro, rd, delta, prev), rough);
            if (!featured) out.albedo = featBeta;
            return out;
        }
        // 2.4 A lamp ends the path.
        if (lh.light >= 0) {
            clampAdd(in, out.L, beta * lampRadiance(scene, lh, ro, rd, delta, prev), rough);
            if (!featured) {
                out.albedo = featBeta;
                out.normal = -rd;
                if (depth == 0) out.depth = lh.t;
            }
            return out;
        }
        // 2.5 The shading point.
        coneWidth += coneSpread * hit.t;
        const Surf s = surfaceAt(scene, ro, rd, hit, coneWidth);
        if (depth == 0) {
            out.depth = hit.t;
            out.firstHit = s.m.firstHitMask != 0 ? 0.0F : 1.0F;
        }
        // A sawn wall end ends the path with the flat section, an upward face of the section colour.
        if (sawnEnd(scene, hit, rd)) {
            clampAdd(in, out.L, beta * scene.sectionRadiance, rough);
            if (!featured) {
                out.albedo = featBeta * scene.sectionColor;
                out.normal = {0.0F, 1.0F, 0.0F};
            }
            return out;
        }
        // 2.6 Emission, weighted against the mesh light's sampling.
        if (lum(s.m.emission) > 0.0F && dot(s.ng, -rd) > 0.0F) clampAdd(in, out.L, beta * emission(scene, s, hit, delta, prev), rough);
        // 2.7 Denoiser features from the first surface that is not a mirror or glass.
        const bool isDelta = s.m.kind == MAT_MIRROR || s.m.kind == MAT_GLASS;
        if (!featured) {
            if (!isDelta || depth >= 3) {
                out.albedo = featBeta * s.albedo;
                out.normal = s.ns;
                featured = true;
            } else {
                featBeta *= s.albedo;
            }
        }
        // 2.8–2.9 The local frame and direct light.
        const Onb frame = s.hasTg ? makeOnbT(s.ns, s.tg) : makeOnb(s.ns);
        const V3 wo = toLocal(frame, -rd);
        if (!isDelta) {
            prev.sel = selection(scene, s.p, s.ns);
            sampleDirect(in, prev.sel, s, frame, wo, beta, rough, out.L, sampler);
        }
        // 2.10–2.11 The next direction.
        V3 wiL;
        V3 weight;
        float pdf = 0.0F;
        bool sampledDelta = false;
        if (!sampleBsdf(s, wo, sampler, wiL, weight, pdf, sampledDelta)) break;
        const V3 wi = toWorld(frame, wiL);
        if (!sampledDelta && dot(wi, s.ng) <= 0.0F) break;
        beta *= weight;
        delta = sampledDelta;
        rough = rough || !delta;
        // 2.12 The ray cone widens at rough bounces.
        if (!delta && in.pixelSpread > 0.0F) coneSpread += std::min(std::sqrt(1.0F / (kPi * std::max(pdf, 0.001F))), 1.0F);
        // 2.13 The next ray.
        prev.p = s.p;
        prev.n = s.ns;
        prev.pdf = pdf;
        ro = spawnOrigin(s, wi);
        rd = wi;
        // 2.14 Russian roulette.
        if (depth >= 3) {
            const float q = std::clamp(maxc(beta), 0.05F, 0.95F);
            if (rnd(sampler) > q) break;
            beta = beta / q;
        }
    }
    // 3. A path that never met a feature shows what it passed through.
    if (!featured) out.albedo = featBeta;
    return out;
}

}  // namespace qor::pathtrace
