// The shading point of a ray hit, and texture lookups filtered by the ray cone.

#include <cmath>

#include "pathtrace/bsdf.h"

namespace qor::pathtrace {
namespace {

// Turns a ray hit into the surface point that shading works on. surfaceAt sets position, normals
// and material first, then lets textures, brushed streaks, normal map and relief change them in
// that order, each step building on the normal and roughness left by the one before. Detail too
// fine for the ray's width is faded out or turned into roughness. Texture reads go from texLod,
// which picks a level, through sampleTex to the bilinear sampleLevel.
struct Level {
    int w;
    int h;
    const float* texels;
};

// Level 0 is the texture itself and level k is mips[k − 1], so k may run from 0 to mips.size().
// The result points into tex and must not outlive it.
Level levelOf(const TraceTexture& tex, int k)
{
    if (k == 0) return {tex.width, tex.height, tex.texels.data()};
    const MipLevel& m = tex.mips[static_cast<std::size_t>(k - 1)];
    return {m.width, m.height, m.texels.data()};
}

// Bilinear lookup that repeats in both directions; an empty level gives black. Texel centres sit
// at half steps: with w = 4 and u = 0, fx is −0.5, so texels 3 and 0 are mixed evenly across the
// seam.
V3 sampleLevel(const Level& l, float u, float v)
{
    if (l.w <= 0 || l.h <= 0) return {};
    u -= std::floor(u);
    v -= std::floor(v);
    const float fx = u * static_cast<float>(l.w) - 0.5F;
    const float fy = v * static_cast<float>(l.h) - 0.5F;
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const float tx = fx - x0;
    const float ty = fy - y0;
    auto at = [&](int x, int y) {
        // The remainder of a negative number is negative in C++, hence the added width: −1 becomes
        // 3 for w = 4.
        x = ((x % l.w) + l.w) % l.w;
        y = ((y % l.h) + l.h) % l.h;
        const float* t = l.texels + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(l.w) + x);
        return V3{t[0], t[1], t[2]};
    };
    const int xi = static_cast<int>(x0);
    const int yi = static_cast<int>(y0);
    const V3 top = at(xi, yi) * (1.0F - tx) + at(xi + 1, yi) * tx;
    const V3 bottom = at(xi, yi + 1) * (1.0F - tx) + at(xi + 1, yi + 1) * tx;
    return top * (1.0F - ty) + bottom * ty;
}

V3 interpolate(float b0, float u, float v, V3 a, V3 b, V3 c) { return a * b0 + b * u + c * v; }

void applyBrush(Surf& s, const TriAttr& a, float b0, const Hit& hit)
{
    const V3 tw = interpolate(b0, hit.u, hit.v, a.tangent0, a.tangent1, a.tangent2);
    const V3 tt = tw - s.ns * dot(s.ns, tw);
    // Without a usable tangent the surface stays isotropic: hasTg remains false and alphaT equals
    // alpha.
    if (dot(tt, tt) <= 1e-10F) return;
    s.tg = tt / length(tt);
    s.hasTg = true;
    // Streaks fade once the footprint is wider than they are.
    const float kb = std::clamp(1.0F - s.footprint * 1500.0F, 0.0F, 1.0F);
    // Once kb reaches 0, nz is 0.5 and both factors below are exactly 1, so distant streaks leave
    // colour and roughness unchanged.
    const float nz = 0.5F + (brushNoise(dot(s.p, s.tg), dot(s.p, cross(s.ns, s.tg))) - 0.5F) * kb;
    s.albedo *= 0.93F + 0.14F * nz;
    s.alpha *= 0.75F + 0.5F * nz;
    // Must follow the change to alpha. For alpha = 0.2 and aniso = 0.5 it gives 0.2 + 0.8 · 0.25 =
    // 0.4.
    s.alphaT = s.alpha + (1.0F - s.alpha) * s.m.aniso * s.m.aniso;
}

// Builds the tangent frame on nv, the vertex normal before it was turned to the ray, so that the
// map keeps its handedness on back faces; the result is then turned to the side of s.ng.
void applyNormalMap(Surf& s, const TraceScene& scene, const TriAttr& a, float b0, const Hit& hit, V3 nv, V3 rd,
                    float tu, float tv, float width)
{
    const TraceTexture& tex = scene.textures[static_cast<std::size_t>(s.m.normalTex)];
    const V3 tg = safeNormalize(interpolate(b0, hit.u, hit.v, a.tangent0, a.tangent1, a.tangent2));
    const V3 tt = safeNormalize(tg - nv * dot(nv, tg));
    const V3 bb = cross(nv, tt) * a.sign0;
    const V3 c = sampleTex(tex, tu, tv, texLod(tex, width, a.uvDensity));
    // Holding z at 0.05 or more keeps the normal out of the surface and its length above zero. A
    // texel of (0.5, 0.5, 1) leaves the normal as it was.
    const V3 raw{2.0F * c.x - 1.0F, 2.0F * c.y - 1.0F, std::max(2.0F * c.z - 1.0F, 0.05F)};
    const float len = length(raw);
    const V3 nm = raw / len;
    V3 np = safeNormalize(tt * nm.x + bb * nm.y + nv * nm.z);
    if (dot(np, s.ng) < 0.0F) np = -np;
    // A normal that would face away from the viewer is dropped, and the earlier s.ns stays.
    if (dot(np, -rd) > 0.001F) s.ns = np;
    // A short decoded normal stands for detail finer than a texel: widen the lobe instead.
    if (len < 0.995F) roughen(s, 2.0F * (1.0F - len) / std::max(len, 0.1F));
}

void applyRelief(Surf& s, V3 rd)
{
    const float kr = std::clamp(1.0F - s.footprint * s.m.reliefScale * 0.5F, 0.0F, 1.0F);
    V3 g = reliefGrad(s.p * s.m.reliefScale);
    // Only the part of the gradient along the surface may tilt the normal.
    g -= s.ns * dot(g, s.ns);
    const V3 np = safeNormalize(s.ns - g * (s.m.relief * 0.55F * kr));
    if (dot(np, -rd) > 0.001F) s.ns = np;
    // The normal may have moved, so the streak direction is made perpendicular to it again.
    if (s.hasTg) s.tg = safeNormalize(s.tg - s.ns * dot(s.ns, s.tg));
    const float k = 0.55F * s.m.relief;
    if (kr < 1.0F) roughen(s, 0.5F * k * k * (1.0F - kr));
}

}  // namespace

// Width times density times size is the footprint in texels; subtracting 1 picks a level one step
// sharper. Width 0.01, density 1 and a 1024² texture give log2(10.24) − 1 ≈ 2.36. Triangles
// without texture coordinates have density 0 and read level 0.
float texLod(const TraceTexture& tex, float width, float uvDensity)
{
    if (width <= 0.0F || uvDensity <= 0.0F) return 0.0F;
    const float size = std::sqrt(static_cast<float>(tex.width) * static_cast<float>(tex.height));
    return std::log2(std::max(width * uvDensity * size, 1e-6F)) - 1.0F;
}

V3 sampleTex(const TraceTexture& tex, float u, float v, float lod)
{
    if (lod <= 0.0F || tex.mips.empty()) return sampleLevel(levelOf(tex, 0), u, v);
    const auto count = static_cast<int>(tex.mips.size());
    const float l = std::min(lod, static_cast<float>(count));
    const int l0 = static_cast<int>(l);
    const float f = l - static_cast<float>(l0);
    const V3 a = sampleLevel(levelOf(tex, l0), u, v);
    // Level 2.36 mixes 64 % of level 2 with 36 % of level 3. At the last level there is no next
    // one to read.
    if (f > 0.0F && l0 < count) return a * (1.0F - f) + sampleLevel(levelOf(tex, l0 + 1), u, v) * f;
    return a;
}

void roughen(Surf& s, float d)
{
    s.alpha = std::min(std::sqrt(s.alpha * s.alpha + d), 1.0F);
    s.alphaT = std::min(std::sqrt(s.alphaT * s.alphaT + d), 1.0F);
}

Surf surfaceAt(const TraceScene& scene, V3 ro, V3 rd, const Hit& hit, float width)
{
    const TriAttr& a = scene.triAttr[static_cast<std::size_t>(hit.prim)];
    // 1.–4. Position, footprint, normals facing the ray, material.
    const float b0 = 1.0F - hit.u - hit.v;
    const V3 ng = dot(a.geoNormal, rd) > 0.0F ? -a.geoNormal : a.geoNormal;
    Surf s{ro + rd * hit.t, ng, ng, scene.materials[static_cast<std::size_t>(a.material)], {}, 0.0F, 0.0F, {}, false, 0.0F};
    // A slanting hit widens the footprint, at most fourfold. The texture lookups use the plain
    // width instead.
    s.footprint = width / std::max(std::fabs(dot(a.geoNormal, rd)), 0.25F);
    const V3 nv = safeNormalize(interpolate(b0, hit.u, hit.v, a.normal0, a.normal1, a.normal2));
    s.ns = dot(nv, ng) < 0.0F ? -nv : nv;
    // Near silhouettes the interpolated normal can turn away from the viewer; the flat one then
    // takes over.
    if (dot(s.ns, -rd) <= 0.001F) s.ns = ng;
    s.albedo = s.m.color;
    s.alpha = s.m.alpha;
    const float tu = b0 * a.uv0[0] + hit.u * a.uv1[0] + hit.v * a.uv2[0];
    const float tv = b0 * a.uv0[1] + hit.u * a.uv1[1] + hit.v * a.uv2[1];
    // 5. Colour and roughness textures, each at its own mip level.
    if (s.m.tex >= 0) {
        const TraceTexture& tex = scene.textures[static_cast<std::size_t>(s.m.tex)];
        s.albedo *= sampleTex(tex, tu, tv, texLod(tex, width, a.uvDensity));
    }
    if (s.m.roughTex >= 0) {
        const TraceTexture& tex = scene.textures[static_cast<std::size_t>(s.m.roughTex)];
        const float r = std::clamp(sampleTex(tex, tu, tv, texLod(tex, width, a.uvDensity)).x, 0.0F, 1.0F);
        // Replaces the material's alpha rather than scaling it: a texel of 0.5 gives 0.25, and the
        // floor matches a texel of 0.05.
        s.alpha = std::max(r * r, 0.0025F);
    }
    s.alphaT = s.alpha;
    // 6.–8. Brushed streaks, the normal map, the procedural relief.
    if (s.m.aniso > 0.0F) applyBrush(s, a, b0, hit);
    if (s.m.normalTex >= 0 && a.sign0 != 0.0F) applyNormalMap(s, scene, a, b0, hit, nv, rd, tu, tv, width);
    if (s.m.relief > 0.0F) applyRelief(s, rd);
    return s;
}

}  // namespace qor::pathtrace
