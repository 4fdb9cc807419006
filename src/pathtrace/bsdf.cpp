// The BSDFs of the four material kinds: evaluation with pdf and sampling, in the local frame of the
// shading normal (z up, wo towards the viewer, wi towards the light).

#include "pathtrace/bsdf.h"

#include <cmath>

#include "pathtrace/ggx_table.h"
#include "pathtrace/sheen_table.h"

namespace qor::pathtrace {

Onb makeOnb(V3 n)
{
    const float s = n.z < 0.0F ? -1.0F : 1.0F;
    const float a = -1.0F / (s + n.z);
    const float bb = n.x * n.y * a;
    return {{1.0F + s * n.x * n.x * a, s * bb, -s * n.x}, {bb, s + n.y * n.y * a, -n.y}, n};
}

// Removes the tangent's part along n so that the frame is square even when the given tangent leans
// out of the surface.
Onb makeOnbT(V3 n, V3 tangent)
{
    const V3 t = safeNormalize(tangent - n * dot(n, tangent));
    return {t, cross(n, t), n};
}

float schlick1(float f0, float c)
{
    const float m = std::clamp(1.0F - c, 0.0F, 1.0F);
    const float m2 = m * m;
    return f0 + (1.0F - f0) * m2 * m2 * m;
}

V3 schlick3(V3 f0, float c) { return {schlick1(f0.x, c), schlick1(f0.y, c), schlick1(f0.z, c)}; }

// Averages the reflectance of both polarisations. A squared sine of 1 or more after refraction
// means total reflection. At cosi = 1 and eta = 1.5 both terms are 0.2 in size, giving 0.04.
float fresnelDielectric(float cosi, float eta)
{
    const float s2 = std::max(0.0F, 1.0F - cosi * cosi) / (eta * eta);
    if (s2 >= 1.0F) return 1.0F;
    const float cost = std::sqrt(1.0F - s2);
    const float rs = (cosi - eta * cost) / (cosi + eta * cost);
    const float rp = (eta * cosi - cost) / (eta * cosi + cost);
    return (rs * rs + rp * rp) / 2.0F;
}

float ggxD(V3 h, float ax, float ay)
{
    const float x = h.x / ax;
    const float y = h.y / ay;
    const float d = x * x + y * y + h.z * h.z;
    return 1.0F / (kPi * ax * ay * d * d);
}

// Expects v above the surface; it is 1 along the normal and falls towards grazing angles as
// roughness grows.
float smithG1(V3 v, float ax, float ay)
{
    return 2.0F * v.z / (v.z + std::sqrt(ax * ax * v.x * v.x + ay * ay * v.y * v.y + v.z * v.z));
}

// Draws a microfacet normal from those visible along wo: stretch the view to a unit hemisphere,
// pick a point on a disk warped by the view's tilt, lift it back and undo the stretch. Reflecting
// wo about the result has the density G1 × D / (4 wo.z), which evalBsdf relies on.
V3 sampleVndf(V3 wo, float ax, float ay, float u1, float u2)
{
    const V3 vh = safeNormalize({ax * wo.x, ay * wo.y, wo.z});
    const float lensq = vh.x * vh.x + vh.y * vh.y;
    // Straight above the surface the view has no sideways part to build a tangent from, so a fixed
    // one is used.
    const V3 T1 = lensq > 0.0F ? V3{-vh.y, vh.x, 0.0F} / std::sqrt(lensq) : V3{1.0F, 0.0F, 0.0F};
    const V3 T2 = cross(vh, T1);
    const float r = std::sqrt(u1);
    const float phi = 2.0F * kPi * u2;
    const float t1 = r * std::cos(phi);
    float t2 = r * std::sin(phi);
    const float s = (1.0F + vh.z) / 2.0F;
    t2 = (1.0F - s) * std::sqrt(std::max(0.0F, 1.0F - t1 * t1)) + s * t2;
    const V3 nh = T1 * t1 + T2 * t2 + vh * std::sqrt(std::max(0.0F, 1.0F - t1 * t1 - t2 * t2));
    return safeNormalize({ax * nh.x, ay * nh.y, std::max(1e-6F, nh.z)});
}

float ggxAlbedo(float mu, float alpha)
{
    const float r = std::clamp((std::sqrt(alpha) - 0.05F) / 0.95F * 11.0F, 0.0F, 11.0F);
    const float m = std::clamp((mu - 0.05F) / 0.95F * 11.0F, 0.0F, 11.0F);
    const int r0 = std::min(static_cast<int>(r), 10);
    const int m0 = std::min(static_cast<int>(m), 10);
    const float fr = r - static_cast<float>(r0);
    const float fm = m - static_cast<float>(m0);
    const float top = kGgxAlbedo[r0][m0] * (1.0F - fm) + kGgxAlbedo[r0][m0 + 1] * fm;
    const float bottom = kGgxAlbedo[r0 + 1][m0] * (1.0F - fm) + kGgxAlbedo[r0 + 1][m0 + 1] * fm;
    return top * (1.0F - fr) + bottom * fr;
}

// A polynomial in 1 - sqrt(mu) whose coefficients are themselves cubics in roughness. At mu = 1
// only the first row counts.
float sheenAlbedo(float mu, float r)
{
    const float x = 1.0F - std::sqrt(std::clamp(mu, 0.0F, 1.0F));
    const float rr = std::clamp(r, 0.3F, 1.0F);
    float e = 0.0F;
    float xi = 1.0F;
    for (const auto& c : kSheenCoefficients) {
        e += xi * (c[0] + rr * (c[1] + rr * (c[2] + rr * c[3])));
        xi *= x;
    }
    return std::clamp(e, 0.0F, 1.0F);
}

// The exponent is halved because s2 is already the squared sine: r = 0.5 gives a = 0.25 and the
// fourth power of the sine.
float sheenD(float cosH, float r)
{
    const float a = std::max(r * r, 0.001F);
    const float s2 = std::max(1.0F - cosH * cosH, 0.0F);
    return (2.0F + 1.0F / a) * std::pow(s2, 0.5F / a) / (2.0F * kPi);
}

float sheenV(float NoV, float NoL) { return 0.25F / std::max(NoL + NoV - NoL * NoV, 1e-4F); }

namespace {

float coatAlpha(const Surf& s) { return std::max(0.25F * s.m.alpha, 0.0005F); }
// Becomes 0 without a coat, and with a full one runs from 0.18 facing the surface to the cap of
// 0.5 at grazing angles.
float coatProb(const Surf& s, float cosO) { return std::clamp(s.m.coat * (2.0F * schlick1(0.04F, cosO) + 0.1F), 0.0F, 0.5F); }
float specProb(const Surf& s, float cosO)
{
    const float F = schlick1(0.04F, cosO);
    // The bounds keep both lobes in play: a white base lands near 0.08 and a black one is cut to
    // 0.9.
    return std::clamp(2.0F * F / (F + lum(s.albedo) * (1.0F - F) + 1e-4F), 0.08F, 0.9F);
}

}  // namespace

// The returned value already includes the cosine wi.z, which cancels in the specular terms and is
// multiplied into the diffuse one. Mirror and glass have no branch here; sampleBsdf finishes them
// before it would call this.
V3 evalBsdf(const Surf& s, V3 wo, V3 wi, float& pdf)
{
    // 1.–2. Both directions above the surface; the shared microfacet terms.
    pdf = 0.0F;
    if (wo.z <= 0.0F || wi.z <= 0.0F) return {};
    const V3 h = safeNormalize(wo + wi);
    const float ax = s.alphaT;
    const float ay = s.alpha;
    const float D = ggxD(h, ax, ay);
    const float G1o = smithG1(wo, ax, ay);
    const float G = G1o * smithG1(wi, ax, ay);
    // 3. Metal, with the energy lost to single scattering added back.
    if (s.m.kind == MAT_METAL) {
        pdf = G1o * D / (4.0F * wo.z);
        const V3 F = schlick3(s.albedo, dot(wo, h));
        const float e = ggxAlbedo(wo.z, std::sqrt(ax * ay));
        // An albedo e of 0.8 gives a gain of 0.25, so a white metal returns 1.25 times its
        // single-scattering light.
        return F * (V3{1, 1, 1} + s.albedo * ((1.0F - e) / e)) * (D * G / (4.0F * wo.z));
    }
    // 4. Plastic: diffuse base under a dielectric specular layer.
    const float F = schlick1(0.04F, dot(wo, h));
    const float spec = D * G * F / (4.0F * wo.z);
    const float fo = 1.0F - schlick1(0.04F, wo.z);
    const float fi = 1.0F - schlick1(0.04F, wi.z);
    // Light passes the specular layer on the way in and out; dividing by 0.96 leaves a factor of
    // 0.96 when both directions are along the normal.
    const V3 diff = s.albedo * (fo * fi / (0.96F * kPi) * wi.z);
    const float ps = specProb(s, wo.z);
    // Must mix the lobes with the same probabilities that sampleBsdf uses to choose between them;
    // the coat below wraps this mixture in the same way.
    pdf = ps * G1o * D / (4.0F * wo.z) + (1.0F - ps) * wi.z / kPi;
    V3 f = diff + V3{spec, spec, spec};
    // 5. Clear coat.
    if (s.m.coat > 0.0F) {
        const float ac = coatAlpha(s);
        const float pc = coatProb(s, wo.z);
        const float Dc = ggxD(h, ac, ac);
        const float G1c = smithG1(wo, ac, ac);
        const float Gc = G1c * smithG1(wi, ac, ac);
        const float Fc = schlick1(0.04F, dot(wo, h)) * s.m.coat;
        f = f * (1.0F - Fc) + V3{1, 1, 1} * (Dc * Gc * Fc / (4.0F * wo.z));
        pdf = pc * G1c * Dc / (4.0F * wo.z) + (1.0F - pc) * pdf;
    }
    // 6. Sheen, outside the pdf.
    const float sm = maxc(s.m.sheen);
    if (sm > 0.0F) {
        // Taking the larger sheen albedo of the two directions darkens the base equally when they
        // are swapped.
        const float keep = 1.0F - sm * std::max(sheenAlbedo(wo.z, s.m.sheenR), sheenAlbedo(wi.z, s.m.sheenR));
        f = f * keep + s.m.sheen * (sheenD(h.z, s.m.sheenR) * sheenV(wo.z, wi.z) * wi.z);
    }
    return f;
}

// Returns false when the sample carries no light and must be dropped. For mirror and glass delta
// is set, and weight is complete although pdf is just 1.
bool sampleBsdf(const Surf& s, V3 wo, PixelRng& sampler, V3& wi, V3& weight, float& pdf, bool& delta)
{
    const Mat& m = s.m;
    if (m.kind == MAT_MIRROR) {
        wi = {-wo.x, -wo.y, wo.z};
        weight = schlick3(s.albedo, wo.z);
        pdf = 1.0F;
        delta = true;
        return wo.z > 0.0F;
    }
    if (m.kind == MAT_GLASS) {
        // A thin slab: reflect with its two faces' reflectance, else pass straight through.
        const float R = fresnelDielectric(std::fabs(wo.z), 1.5F);
        const float Rt = 2.0F * R / (1.0F + R);
        V3 r{-wo.x, -wo.y, wo.z};
        // Rough glass is sampled as if seen from above, then the result is flipped back to the
        // viewer's side.
        if (s.alpha > 0.01F) {
            const V3 w{wo.x, wo.y, std::fabs(wo.z)};
            const float u1 = rnd(sampler);
            const float u2 = rnd(sampler);
            const V3 mr = reflectOut(w, sampleVndf(w, s.alpha, s.alpha, u1, u2));
            r = {mr.x, mr.y, wo.z < 0.0F ? -mr.z : mr.z};
        }
        // Reflection is chosen with probability Rt, which cancels the reflectance, hence the
        // weight of 1. For normal incidence Rt is 0.08 / 1.04, about 0.077.
        if (rnd(sampler) < Rt) {
            wi = r;
            weight = {1, 1, 1};
        } else {
            // Mirrors the reflected direction through the surface; for smooth glass that is
            // exactly -wo, with no bend.
            wi = {r.x, r.y, -r.z};
            weight = s.albedo;
        }
        pdf = 1.0F;
        delta = true;
        return true;
    }
    const float u1 = rnd(sampler);
    const float u2 = rnd(sampler);
    delta = false;
    if (m.kind == MAT_METAL) {
        wi = reflectOut(wo, sampleVndf(wo, s.alphaT, s.alpha, u1, u2));
    } else {
        const float ps = specProb(s, wo.z);
        // The random number is drawn before the coat is tested, so an uncoated plastic uses it up
        // as well.
        const bool coat = rnd(sampler) < coatProb(s, wo.z) && m.coat > 0.0F;
        if (coat) {
            const float ac = coatAlpha(s);
            wi = reflectOut(wo, sampleVndf(wo, ac, ac, u1, u2));
        } else if (rnd(sampler) < ps) {
            wi = reflectOut(wo, sampleVndf(wo, s.alphaT, s.alpha, u1, u2));
        } else {
            // Cosine-weighted directions, matching the wi.z / π part of the pdf.
            const float r = std::sqrt(u1);
            const float phi = 2.0F * kPi * u2;
            wi = {r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.0F, 1.0F - u1))};
        }
    }
    // A reflection about a tilted microfacet can point below the surface.
    if (wi.z <= 0.0F) return false;
    // Evaluates all lobes together, not just the one drawn, so that the weight stays right where
    // they overlap.
    const V3 f = evalBsdf(s, wo, wi, pdf);
    if (pdf <= 1e-8F) return false;
    weight = f / pdf;
    return true;
}

}  // namespace qor::pathtrace
