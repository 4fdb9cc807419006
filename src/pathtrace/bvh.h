#pragma once
// The triangle records of the trace scene and the bounding volume hierarchy over them: a binned
// surface-area-heuristic build and the nearest-hit and occlusion queries every ray goes through.

#include <cmath>
#include <cstdint>
#include <vector>

#include "pathtrace/vec3f.h"

namespace qor::pathtrace {

/// Positions of one triangle: the first vertex and the two edges from it.
struct TriGeo {
    V3 p0;
    V3 e1;
    V3 e2;
};

/// Shading data of one triangle, indexed by the triangle's input index (33 words).
struct TriAttr {
    V3 normal0, normal1, normal2;
    float uv0[2] = {0, 0};
    float uv1[2] = {0, 0};
    float uv2[2] = {0, 0};
    V3 geoNormal;
    std::int32_t material = 0;
    V3 tangent0, tangent1, tangent2;
    float sign0 = 0, sign1 = 0, sign2 = 0;  ///< tangent handedness; 0 without a tangent frame
    std::int32_t meshLight = -1;
    float uvDensity = 0;  ///< texture units per metre; 0 without texture coordinates
};

/// One node, 8 words, copied unchanged into the graphics-card buffers.
struct BvhNode {
    V3 bmin;
    std::uint32_t leftFirst = 0;  ///< leaf: first triangle; inner: left child (the right is next)
    V3 bmax;
    std::uint32_t count = 0;  ///< leaf: its triangles; inner: 0
};
static_assert(sizeof(BvhNode) == 32);

/// The nearest hit: on entry t is the farthest distance accepted.
struct Hit {
    float t = 1e30F;
    float u = 0.0F;
    float v = 0.0F;
    std::int32_t prim = -1;  ///< input index of the hit triangle
};

/// An axis-aligned box; the empty box has lo +1e30 and hi −1e30.
struct Box {
    V3 lo{1e30F, 1e30F, 1e30F};
    V3 hi{-1e30F, -1e30F, -1e30F};

    void grow(V3 p) { lo = vmin(lo, p); hi = vmax(hi, p); }
    void grow(const Box& b) { lo = vmin(lo, b.lo); hi = vmax(hi, b.hi); }
};

/// Surface area of a box; 0 for an empty one.
float surfaceArea(const Box& b);

/// A bounding volume hierarchy over triangles, read-only once built.
class Bvh {
public:
    std::vector<BvhNode> nodes;      ///< node 0 is the root; empty without triangles
    std::vector<TriGeo> tris;        ///< the triangles in leaf order
    std::vector<std::uint32_t> primIndex;  ///< input index of tris[k]

    /// Replaces the whole hierarchy by one over the input triangles.
    void build(const std::vector<TriGeo>& input);
    /// The nearest hit strictly between tMin and hit.t; the hit is untouched on a miss.
    bool intersect(V3 origin, V3 direction, float tMin, Hit& hit) const;
    /// Whether any triangle lies strictly between tMin and tMax along the ray.
    bool occluded(V3 origin, V3 direction, float tMin, float tMax) const;
};

/// Per component 1/d, or ±1e20 (by the sign bit) when |d| ≤ 1e-20.
inline V3 invDir(V3 d)
{
    auto inv = [](float c) { return std::fabs(c) > 1e-20F ? 1.0F / c : (std::signbit(c) ? -1e20F : 1e20F); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

/// Slab test of a node's box; tNear is where the ray enters it (not before tMin).
inline bool boxHit(const BvhNode& node, V3 o, V3 inv, float tMin, float tMax, float& tNear)
{
    const float tx1 = (node.bmin.x - o.x) * inv.x;
    const float tx2 = (node.bmax.x - o.x) * inv.x;
    const float ty1 = (node.bmin.y - o.y) * inv.y;
    const float ty2 = (node.bmax.y - o.y) * inv.y;
    const float tz1 = (node.bmin.z - o.z) * inv.z;
    const float tz2 = (node.bmax.z - o.z) * inv.z;
    const float nearT = std::max(std::max(std::min(tx1, tx2), std::min(ty1, ty2)), std::min(tz1, tz2));
    const float farT = std::min(std::min(std::max(tx1, tx2), std::max(ty1, ty2)), std::max(tz1, tz2));
    tNear = std::max(nearT, tMin);
    return farT >= tNear && nearT < tMax;
}

/// Möller–Trumbore test of one triangle, both faces, tMin < t < tMax.
inline bool triHit(const TriGeo& tri, V3 o, V3 d, float tMin, float tMax, float& t, float& u, float& v)
{
    const V3 p = cross(d, tri.e2);
    const float det = dot(tri.e1, p);
    if (std::fabs(det) < 1e-12F) return false;
    const float inv = 1.0F / det;
    const V3 s = o - tri.p0;
    const float uu = dot(s, p) * inv;
    if (uu < 0.0F || uu > 1.0F) return false;
    const V3 q = cross(s, tri.e1);
    const float vv = dot(d, q) * inv;
    if (vv < 0.0F || uu + vv > 1.0F) return false;
    const float tt = dot(tri.e2, q) * inv;
    if (!(tt > tMin && tt < tMax)) return false;
    t = tt;
    u = uu;
    v = vv;
    return true;
}

/// The best of 16 bins per axis for splitting primIndex[first .. first + count − 1]: returns its
/// cost (1e30 and axis −1 when the centroid box is too thin to split).
float findSahSplit(const std::vector<std::uint32_t>& primIndex, std::uint32_t first, std::uint32_t count,
                   const Box& centroidBox, const std::vector<Box>& boxes, const std::vector<V3>& centroids,
                   int& axis, int& splitBin);

}  // namespace qor::pathtrace
