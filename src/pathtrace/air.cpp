// Single scattering in hazy air along a camera or specular segment: sunlight at one random point,
// one spot's light by equiangular sampling towards it.

#include <cmath>

#include "pathtrace/light_sampling.h"

namespace qor::pathtrace {

float phaseHG(float c)
{
    const float d = 1.1225F - 0.7F * c;
    return 0.8775F / (4.0F * kPi * d * std::sqrt(d));
}

V3 airScatter(const PathIntegrator& in, V3 o, V3 d, float tmax, PixelRng& sampler)
{
    // 1. Only the first 50 m of a segment scatter.
    tmax = std::min(tmax, 50.0F);
    if (in.airSigma <= 0.0F || tmax <= 0.0F) return {};
    const TraceScene& scene = *in.scene;
    V3 L;
    // 2. The sun at one point of the segment.
    if (scene.sunOn) {
        const V3 x = o + d * (rnd(sampler) * tmax);
        if (!acrossDoorway(scene, x, scene.sunDir))
            L += scene.sunE * transmittance(scene, x, scene.sunDir, 1e6F) * (phaseHG(dot(scene.sunDir, d)) * tmax);
    }
    // 3. One spot, picked uniformly.
    int count = 0;
    for (const Light& l : scene.lights) count += l.type == LIGHT_SPOT ? 1 : 0;
    if (count == 0) return L * in.airSigma;
    int k = std::min(static_cast<int>(rnd(sampler) * static_cast<float>(count)), count - 1);
    const Light* spot = nullptr;
    for (const Light& l : scene.lights)
        if (l.type == LIGHT_SPOT && k-- == 0) spot = &l;
    // 4. Equiangular sampling towards it.
    const float mid = dot(spot->p - o, d);
    const float D = std::max(length(spot->p - (o + d * mid)), 1e-4F);
    const float a = std::atan2(-mid, D);
    const float b = std::atan2(tmax - mid, D);
    const float t = mid + D * std::tan(a + (b - a) * rnd(sampler));
    const float pdf = D / ((b - a) * (D * D + (t - mid) * (t - mid)));
    // 5. Its light at that point, through glass.
    const V3 x = o + d * t;
    const V3 dl = spot->p - x;
    const float dist = length(dl);
    if (pdf > 0.0F && dist >= 1e-4F) {
        const V3 wi = dl / dist;
        const float cl = -dot(wi, spot->n);
        if (cl > 0.0F)
            L += spot->color * transmittance(scene, x, wi, dist * (1.0F - 1e-4F) - 1e-5F) *
                 (lightProf(*spot, cl) * phaseHG(dot(wi, d)) / std::max(dist * dist, 0.04F) *
                  static_cast<float>(count) / pdf);
    }
    return L * in.airSigma;
}

}  // namespace qor::pathtrace
