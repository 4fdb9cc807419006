#pragma once
// The triangle records of the trace scene and the bounding volume hierarchy over them: a binned
// surface-area-heuristic build and the nearest-hit and occlusion queries every ray goes through.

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
V3 invDir(V3 d);
/// Slab test of a node's box; tNear is where the ray enters it (not before tMin).
bool boxHit(const BvhNode& node, V3 origin, V3 inv, float tMin, float tMax, float& tNear);
/// Möller–Trumbore test of one triangle, both faces, tMin < t < tMax.
bool triHit(const TriGeo& tri, V3 origin, V3 direction, float tMin, float tMax, float& t, float& u, float& v);
/// The best of 16 bins per axis for splitting primIndex[first .. first + count − 1]: returns its
/// cost (1e30 and axis −1 when the centroid box is too thin to split).
float findSahSplit(const std::vector<std::uint32_t>& primIndex, std::uint32_t first, std::uint32_t count,
                   const Box& centroidBox, const std::vector<Box>& boxes, const std::vector<V3>& centroids,
                   int& axis, int& splitBin);

}  // namespace qor::pathtrace
