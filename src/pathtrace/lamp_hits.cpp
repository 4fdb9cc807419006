// Rays meeting lamps, and shadow rays seen through glass.

#include <cmath>

#include "pathtrace/light_sampling.h"

namespace qor::pathtrace {
namespace {

// The faint glow of a spot's lens, which keeps a narrow spot's face visible off its beam.
constexpr float kLensGlow = 0.02F;

// Solves the ray and sphere quadratic without its leading coefficient, so rd has to be of unit
// length.
void hitSphere(const Light& l, int index, V3 ro, V3 rd, float tMin, LightHit& lh)
{
    const V3 oc = ro - l.p;
    const float b = dot(oc, rd);
    const float disc = b * b - (dot(oc, oc) - l.r * l.r);
    if (disc < 0.0F) return;
    const float root = std::sqrt(disc);
    float t = -b - root;
    // The near root lies behind the start when the ray begins inside the sphere; the far root is
    // then the exit point.
    if (t <= tMin) t = -b + root;
    if (t <= tMin || t >= lh.t) return;
    const V3 Le = l.color / (kPi * l.r * l.r);
    lh = {index, t, Le, Le};
}

void hitPlanar(const Light& l, int index, V3 ro, V3 rd, float tMin, LightHit& lh)
{
    const float dn = dot(rd, l.n);
    // A ray almost parallel to the plane would divide by nearly zero below.
    if (std::fabs(dn) < 1e-8F) return;
    const float t = dot(l.p - ro, l.n) / dn;
    if (t <= tMin || t >= lh.t) return;
    const V3 q = ro + rd * t - l.p;
    // A positive hl makes other lamp types rectangular too; the rest are discs of radius r.
    const bool rectangular = l.type == LIGHT_RECT || l.hl > 0.0F;
    const bool inside = rectangular ? std::fabs(dot(q, l.t)) <= l.hl && std::fabs(dot(q, l.b)) <= l.hw
                                    : dot(q, q) <= l.r * l.r;
    if (!inside) return;
    // Positive when the ray runs against the normal and so meets the lit face. A hit from behind
    // is still recorded, with black radiance, and so hides lamps farther along the ray.
    const float c = -dn;
    if (l.type == LIGHT_RECT) {
        const V3 Le = c > 0.0F ? l.color : V3{};
        lh = {index, t, Le, Le};
        return;
    }
    const V3 Le = c > 0.0F ? l.color * (lightProf(l, c) / (l.area * c)) : V3{};
    const V3 glow = l.color * (kLensGlow * lightProf(l, 1.0F) / l.area);
    // The third field keeps the beam's own value, while the fourth is raised to at least the glow.
    lh = {index, t, Le, c > 0.0F ? vmax(Le, glow) : V3{}};
}

}  // namespace

// The caller sets lh.t to the farthest distance of interest. Each accepted hit lowers it, so the
// nearest lamp remains whatever the order of the list.
void intersectLights(const TraceScene& scene, V3 ro, V3 rd, float tMin, bool cameraRay, LightHit& lh)
{
    for (std::size_t i = 0; i < scene.lights.size(); ++i) {
        const Light& l = scene.lights[i];
        if (cameraRay && l.cameraHidden != 0) continue;
        if (l.type == LIGHT_SPHERE)
            hitSphere(l, static_cast<int>(i), ro, rd, tMin, lh);
        else
            hitPlanar(l, static_cast<int>(i), ro, rd, tMin, lh);
    }
}

// Multiplies the tints of the glass triangles between o and dist, in whatever order the walk finds
// them. A white pane with two faces lets through 0.9 * 0.9 = 0.81. The first triangle of another
// kind ends the walk with no light.
V3 transmittance(const TraceScene& scene, V3 o, V3 d, float dist)
{
    const Bvh& bvh = scene.bvh;
    V3 tr{1.0F, 1.0F, 1.0F};
    if (bvh.nodes.empty()) return tr;
    const V3 inv = invDir(d);
    float tNear = 0.0F;
    if (!boxHit(bvh.nodes[0], o, inv, 0.0F, dist, tNear)) return tr;
    std::uint32_t stack[64];
    int size = 0;
    stack[size++] = 0;
    while (size > 0) {
        const BvhNode& node = bvh.nodes[stack[--size]];
        if (node.count > 0) {
            for (std::uint32_t i = 0; i < node.count; ++i) {
                // In a leaf leftFirst is the first triangle slot; in an inner node it is the first
                // of two adjacent children.
                const std::uint32_t k = node.leftFirst + i;
                float t = 0.0F;
                float u = 0.0F;
                float v = 0.0F;
                if (!triHit(bvh.tris[k], o, d, 0.0F, dist, t, u, v)) continue;
                // Slots are in leaf order, so primIndex leads back to the scene's triangle and its
                // material.
                const Mat& m = scene.materials[static_cast<std::size_t>(scene.triAttr[bvh.primIndex[k]].material)];
                if (m.kind != MAT_GLASS) return {};
                tr *= m.color * 0.9F;
            }
            continue;
        }
        // An inner node pushes up to two children, so at most 61 entries here keep the stack
        // within its 64.
        if (size >= 62) continue;
        if (boxHit(bvh.nodes[node.leftFirst], o, inv, 0.0F, dist, tNear)) stack[size++] = node.leftFirst;
        if (boxHit(bvh.nodes[node.leftFirst + 1], o, inv, 0.0F, dist, tNear)) stack[size++] = node.leftFirst + 1;
    }
    return tr;
}

}  // namespace qor::pathtrace
