// The hierarchy's two ray queries: the nearest hit and the any-hit occlusion test, each with a
// fixed stack of 64 entries on the thread's own stack.

#include <cmath>

#include "pathtrace/bvh.h"

namespace qor::pathtrace {
namespace {

constexpr int kStack = 64;

float invComponent(float d)
{
    if (std::fabs(d) > 1e-20F) return 1.0F / d;
    return std::signbit(d) ? -1e20F : 1e20F;
}

}  // namespace

V3 invDir(V3 d) { return {invComponent(d.x), invComponent(d.y), invComponent(d.z)}; }

bool boxHit(const BvhNode& node, V3 o, V3 inv, float tMin, float tMax, float& tNear)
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

bool triHit(const TriGeo& tri, V3 o, V3 d, float tMin, float tMax, float& t, float& u, float& v)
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

bool Bvh::intersect(V3 o, V3 d, float tMin, Hit& hit) const
{
    if (nodes.empty()) return false;
    const V3 inv = invDir(d);
    float rootNear = 0.0F;
    if (!boxHit(nodes[0], o, inv, tMin, hit.t, rootNear)) return false;
    struct Entry {
        std::uint32_t node;
        float tNear;
    };
    Entry stack[kStack];
    int size = 0;
    stack[size++] = {0, rootNear};
    bool found = false;
    while (size > 0) {
        const Entry e = stack[--size];
        if (e.tNear >= hit.t) continue;
        const BvhNode& node = nodes[e.node];
        if (node.count > 0) {
            for (std::uint32_t i = 0; i < node.count; ++i) {
                const std::uint32_t k = node.leftFirst + i;
                if (triHit(tris[k], o, d, tMin, hit.t, hit.t, hit.u, hit.v)) {
                    hit.prim = static_cast<std::int32_t>(primIndex[k]);
                    found = true;
                }
            }
            continue;
        }
        float tl = 0.0F;
        float tr = 0.0F;
        const bool hl = boxHit(nodes[node.leftFirst], o, inv, tMin, hit.t, tl);
        const bool hr = boxHit(nodes[node.leftFirst + 1], o, inv, tMin, hit.t, tr);
        if (size > kStack - 3) continue;  // a full stack skips the subtree
        if (hl && hr) {
            // The nearer child last, so it is visited first; on a tie the right child first.
            if (tl < tr) {
                stack[size++] = {node.leftFirst + 1, tr};
                stack[size++] = {node.leftFirst, tl};
            } else {
                stack[size++] = {node.leftFirst, tl};
                stack[size++] = {node.leftFirst + 1, tr};
            }
        } else if (hl) {
            stack[size++] = {node.leftFirst, tl};
        } else if (hr) {
            stack[size++] = {node.leftFirst + 1, tr};
        }
    }
    return found;
}

bool Bvh::occluded(V3 o, V3 d, float tMin, float tMax) const
{
    if (nodes.empty()) return false;
    const V3 inv = invDir(d);
    float tNear = 0.0F;
    if (!boxHit(nodes[0], o, inv, tMin, tMax, tNear)) return false;
    std::uint32_t stack[kStack];
    int size = 0;
    stack[size++] = 0;
    while (size > 0) {
        const BvhNode& node = nodes[stack[--size]];
        if (node.count > 0) {
            float t = 0.0F;
            float u = 0.0F;
            float v = 0.0F;
            for (std::uint32_t i = 0; i < node.count; ++i)
                if (triHit(tris[node.leftFirst + i], o, d, tMin, tMax, t, u, v)) return true;
            continue;
        }
        if (size >= kStack - 2) continue;
        if (boxHit(nodes[node.leftFirst], o, inv, tMin, tMax, tNear)) stack[size++] = node.leftFirst;
        if (boxHit(nodes[node.leftFirst + 1], o, inv, tMin, tMax, tNear)) stack[size++] = node.leftFirst + 1;
    }
    return false;
}

}  // namespace qor::pathtrace
