#pragma once
// What the processor kernel computes for one pixel sample: the path traced from a camera ray with
// its bounce loop, emission, sky and lamp hits weighted against light sampling, roulette, clamping
// and single scattering in air, and the first-hit features of the denoiser.

#include "pathtrace/bsdf.h"

namespace qor::pathtrace {

/// What one pass hands the kernel; shared read-only by every worker.
struct PathIntegrator {
    const TraceScene* scene = nullptr;
    int maxBounces = 10;      ///< last bounce index, 1..64
    float clampLum = 1e30F;   ///< luminance ceiling of contributions after a rough bounce
    float airSigma = 0.0F;    ///< scattering coefficient of the air per metre; 0 = no air
    float pixelSpread = 0.0F; ///< initial ray-cone spread per metre; 0 = no ray cones
};

/// The result of one pixel sample.
struct PathResult {
    V3 L;
    V3 albedo;
    V3 normal;
    float depth = 0.0F;
    float firstHit = 0.0F;
};

/// The nearest lamp along a ray.
struct LightHit {
    int light = -1;
    float t = 1e30F;
    V3 Le;    ///< radiance leaving the lamp towards the ray
    V3 seen;  ///< radiance shown to a camera or delta path (a spot's lens glow included)
};

/// Traces the path of one camera sample; the sampler has given its first four numbers already.
PathResult tracePath(const PathIntegrator& integrator, V3 origin, V3 direction, PixelRng& sampler);

/// Adds c to L unless it holds a NaN; after a rough bounce its luminance is capped at clampLum.
void clampAdd(const PathIntegrator& integrator, V3& L, V3 c, bool rough);
/// A ray origin just off the surface on the side the direction leaves to.
V3 spawnOrigin(const Surf& s, V3 d);
/// The power-heuristic weight of a sample of pdf a against a competing pdf b.
inline float balance(float a, float b) { return a * a / (a * a + b * b + 1e-30F); }
/// Henyey-Greenstein phase function with g = 0.35.
float phaseHG(float c);
/// Single scattering of sun and spot light in air along a segment.
V3 airScatter(const PathIntegrator& integrator, V3 o, V3 d, float tmax, PixelRng& sampler);

}  // namespace qor::pathtrace
