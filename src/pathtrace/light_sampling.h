#pragma once
// Direct light at a shading point: choosing one source (lamps, mesh lights, sun, environment
// directly or through window portals) by a cheap estimate of its contribution, sampling it, the
// densities that weigh hits found by BSDF sampling, lamp hits and shadows through glass.

#include "pathtrace/path_integrator.h"

namespace qor::pathtrace {

inline constexpr int kSelectableLamps = 80;
inline constexpr int kPortalSlot = 96;

/// The selection weights at one shading point, in a fixed record.
struct LightSel {
    float w[112] = {};  ///< lamps from 0, mesh lights after them, portals from 96
    int lampCount = 0;  ///< selectable lamps, at most 80
    int meshCount = 0;
    float lamps = 0.0F;
    float sun = 0.0F;
    float env = 0.0F;
    bool portal = false;
    float lampDen = 0.0F;
    float dayDen = 0.0F;
};

/// A direction towards a light source with its radiance and solid-angle density.
struct LightSample {
    V3 wi;
    float dist = 0.0F;
    V3 Le;
    float pdf = 0.0F;
};

LightSel selection(const TraceScene& scene, V3 x, V3 n);
/// Adds the direct-light estimate of a shading point to L, with the selection made there.
void sampleDirect(const PathIntegrator& in, const LightSel& sel, const Surf& s, const Onb& frame, V3 wo, V3 beta,
                  bool rough, V3& L, PixelRng& sampler);
/// One light sample of the lamp group, the daylight group, or both.
void sampleGroup(const PathIntegrator& in, const LightSel& sel, bool lamps, bool day, float denom, const Surf& s,
                 const Onb& frame, V3 wo, V3 beta, bool rough, V3& L, PixelRng& sampler);
bool sampleLight(const Light& l, V3 x, float u1, float u2, LightSample& out);
bool samplePortal(const TraceScene& scene, const LightSel& sel, V3 x, V3 n, float u, float u1, float u2, float envW,
                  LightSample& out);

float lightPdf(const Light& l, V3 x, V3 y);
float portalPdf(const TraceScene& scene, V3 x, V3 n, V3 dir, float envW);
float envDirPdf(const TraceScene& scene, V3 x, V3 n, V3 dir, const LightSel& sel);
float sunPdf(const TraceScene& scene);
/// The sun's radiance along the ray from x in direction d; none through a doorway.
V3 sunRadiance(const TraceScene& scene, V3 x, V3 d);
/// Whether the ray from x in direction dir passes through a doorway, from either side.
bool acrossDoorway(const TraceScene& scene, V3 x, V3 dir);

float lightWeight(const Light& l, V3 x, V3 n);
float portalWeight(const TraceScene& scene, const Portal& p, V3 x, V3 n);
bool throughPortal(const TraceScene& scene, const LightSel& sel, V3 x, V3 dir);
float lightProf(const Light& l, float cosT);

/// The nearest lamp strictly between tMin and lh.t; lh is changed only on a nearer hit. A camera ray
/// passes the lamps hidden from the camera.
void intersectLights(const TraceScene& scene, V3 ro, V3 rd, float tMin, bool cameraRay, LightHit& lh);
/// Visibility of a shadow ray through glass: (0.9 colour) per glass triangle, black at anything else.
V3 transmittance(const TraceScene& scene, V3 o, V3 d, float dist);

}  // namespace qor::pathtrace
