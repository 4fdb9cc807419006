/*
 * Gathers emissive triangles into one light per material and draws points on such a light.
 * buildMeshLights first adds up areas and area-weighted centres, then finish turns the sums into a
 * distribution, a centre and a radius, which sampling and weighting rely on. The triangle indices
 * refer to the order of bvh.tris, so a light is valid only with the Bvh it was built from.
 */
#include "pathtrace/mesh_lights.h"

#include <map>

namespace qor::pathtrace {
namespace {

// Together with the 80 selectable lamps this fills the LightSel slots below 96; a higher limit
// would run into the portal weights.
constexpr std::size_t kMaxMeshLights = 16;

void finish(MeshLight& light, const Bvh& bvh)
{
    if (light.area <= 0.0F) return;
    for (float& c : light.cdf) c /= light.area;
    // The radius below is measured from the centre, so this division has to come first.
    light.center = light.center / light.area;
    light.power = lum(light.Le) * kPi * light.area;
    for (std::uint32_t k : light.triIndices) {
        const TriGeo& t = bvh.tris[k];
        for (V3 p : {t.p0, t.p0 + t.e1, t.p0 + t.e2}) light.radius = std::max(light.radius, length(p - light.center));
    }
}

}  // namespace

std::vector<MeshLight> buildMeshLights(const Bvh& bvh, std::vector<TriAttr>& triAttr, const std::vector<Mat>& materials)
{
    std::vector<MeshLight> lights;
    std::map<int, std::size_t> lightOf;
    for (std::size_t k = 0; k < bvh.tris.size(); ++k) {
        TriAttr& attr = triAttr[bvh.primIndex[k]];
        const int m = attr.material;
        if (m < 0 || static_cast<std::size_t>(m) >= materials.size() || lum(materials[m].emission) <= 0.0F) continue;
        auto found = lightOf.find(m);
        if (found == lightOf.end()) {
            // Triangles of further emissive materials are passed over and keep their meshLight
            // value.
            if (lights.size() >= kMaxMeshLights) continue;
            MeshLight light;
            light.material = m;
            light.Le = materials[m].emission;
            lights.push_back(light);
            found = lightOf.emplace(m, lights.size() - 1).first;
        }
        const TriGeo& t = bvh.tris[k];
        const float a = 0.5F * length(cross(t.e1, t.e2));
        // Written as a negation so that a NaN area is skipped along with a zero one.
        if (!(a > 0.0F)) continue;
        MeshLight& light = lights[found->second];
        attr.meshLight = static_cast<std::int32_t>(found->second);
        light.triIndices.push_back(static_cast<std::uint32_t>(k));
        light.area += a;
        light.cdf.push_back(light.area);
        light.center += (t.p0 + t.e1 / 3.0F + t.e2 / 3.0F) * a;
    }
    for (MeshLight& light : lights) finish(light, bvh);
    return lights;
}

bool sampleMeshLight(const Bvh& bvh, const MeshLight& light, V3 x, float u1, float u2, MeshLightSample& out)
{
    if (light.triIndices.empty() || light.area <= 0.0F) return false;
    // The triangle by area, then u1 stretched back over [0, 1) within it.
    const auto last = light.cdf.size() - 1;
    // Areas 1 and 3 give the cdf 0.25, 1. For u1 = 0.4 the second triangle is found, and u1
    // becomes (0.4 - 0.25) / 0.75 = 0.2.
    const std::size_t j = std::min<std::size_t>(
        static_cast<std::size_t>(std::lower_bound(light.cdf.begin(), light.cdf.end(), u1) - light.cdf.begin()), last);
    const float c0 = j == 0 ? 0.0F : light.cdf[j - 1];
    const float c1 = light.cdf[j];
    if (c0 < c1) u1 = std::clamp((u1 - c0) / (c1 - c0), 0.0F, 0.99999F);
    const TriGeo& t = bvh.tris[light.triIndices[j]];
    // The square root makes the point uniform over the triangle; without it, points would crowd
    // near p0 + e1 or its opposite edge.
    const float s = std::sqrt(u1);
    const V3 y = t.p0 + t.e1 * (1.0F - s) + t.e2 * (u2 * s);
    const V3 d = y - x;
    out.dist = length(d);
    if (out.dist < 1e-5F) return false;
    out.wi = d / out.dist;
    // The absolute value lets both sides of a triangle emit; meshLightPdf does the same.
    const float cl = std::fabs(dot(out.wi, safeNormalize(cross(t.e1, t.e2))));
    if (cl <= 1e-6F) return false;
    out.pdf = out.dist * out.dist / (cl * light.area);
    out.Le = light.Le;
    return true;
}

float meshLightPdf(const MeshLight& light, V3 x, V3 y, V3 ng)
{
    const V3 d = y - x;
    const float cl = std::fabs(dot(safeNormalize(d), ng));
    return cl > 1e-6F && light.area > 0.0F ? dot(d, d) / (light.area * cl) : 0.0F;
}

// Treats the light as gathered at its centre, with no cosine at the emitter. The radius bounds the
// distance from below, and the last term keeps a small share for a dim estimate.
float meshLightWeight(const MeshLight& light, V3 x, V3 n)
{
    const V3 d = light.center - x;
    const float d2 = std::max(dot(d, d), 1e-6F);
    const float cr = std::max(dot(n, d) / std::sqrt(d2), 0.02F);
    const float w = lum(light.Le) * light.area * cr / std::max(d2, light.radius * light.radius);
    return std::max(w, 0.001F * light.power / (4.0F * kPi * d2));
}

}  // namespace qor::pathtrace
