#pragma once
// The shading model of the processor kernel: the shading point of a ray hit (normals, textures
// with ray-cone mips, brushed anisotropy, normal maps, procedural relief) and the BSDFs of plastic,
// metal, mirror and thin glass, evaluated with their pdf and sampled.

#include "pathtrace/pixel_rng.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {

/// A shading point.
struct Surf {
    V3 p;
    V3 ng;  ///< geometric normal facing the incoming ray
    V3 ns;  ///< shading normal
    const Mat& m;
    V3 albedo;
    float alpha = 0.0F;   ///< α along the bitangent
    float alphaT = 0.0F;  ///< α along the tangent
    V3 tg;
    bool hasTg = false;
    float footprint = 0.0F;
};

/// An orthonormal frame; z is the shading normal.
struct Onb {
    V3 t;
    V3 b;
    V3 n;
};

Onb makeOnb(V3 n);
Onb makeOnbT(V3 n, V3 tangent);
inline V3 toLocal(const Onb& f, V3 v) { return {dot(v, f.t), dot(v, f.b), dot(v, f.n)}; }
inline V3 toWorld(const Onb& f, V3 v) { return f.t * v.x + f.b * v.y + f.n * v.z; }

/// The shading point of a hit of the ray (ro, rd) with ray-cone width at the hit.
Surf surfaceAt(const TraceScene& scene, V3 ro, V3 rd, const Hit& hit, float width);
/// BSDF × cos(wi.z) and the pdf with which sampleBsdf picks wi; black with pdf 0 below the surface.
V3 evalBsdf(const Surf& s, V3 wo, V3 wi, float& pdf);
/// Draws wi; weight is value / pdf, delta marks mirror and glass events; false ends the path.
bool sampleBsdf(const Surf& s, V3 wo, PixelRng& sampler, V3& wi, V3& weight, float& pdf, bool& delta);
/// Widens both lobes by d (α² + d), never beyond 1.
void roughen(Surf& s, float d);

/// Textures: the mip level of a ray cone, the filtered lookup at a level.
float texLod(const TraceTexture& tex, float width, float uvDensity);
V3 sampleTex(const TraceTexture& tex, float u, float v, float lod);

// Fresnel, microfacet and sheen terms.
float schlick1(float f0, float c);
V3 schlick3(V3 f0, float c);
float fresnelDielectric(float cosi, float eta);
float ggxD(V3 h, float ax, float ay);
float smithG1(V3 v, float ax, float ay);
V3 sampleVndf(V3 wo, float ax, float ay, float u1, float u2);
float ggxAlbedo(float mu, float alpha);
float sheenAlbedo(float mu, float r);
float sheenD(float cosH, float r);
float sheenV(float NoV, float NoL);

// Procedural noise, positions in metres.
float hash2(float x, float y);
float valueNoise2(float x, float y);
float brushNoise(float across, float along);
float hash13(V3 p);
V3 noiseGrad(V3 p);
V3 reliefGrad(V3 q);

}  // namespace qor::pathtrace
