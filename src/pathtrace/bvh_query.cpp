// The hierarchy's two ray queries: the nearest hit and the any-hit occlusion test, each with a
// fixed stack of 64 entries on the thread's own stack.

#include "pathtrace/bvh.h"
#include "pathtrace/bvh_pair.h"

namespace qor::pathtrace {
namespace {

constexpr int kStack = 64;

}  // namespace

bool Bvh::intersect(V3 o, V3 d, float tMin, Hit& hit) const
{
    if (nodes.empty()) return false;
    const V3 inv = invDir(d);
    // The nearest hit so far lives in locals: stores through the caller's record would make the
    // compiler reload node and triangle data after every one.
    Hit best = hit;
    const detail::PairRay ray = detail::pairRay(o, inv);
    float rootNear = 0.0F;
    if (!boxHit(nodes[0], o, inv, tMin, best.t, rootNear)) return false;
    struct Entry {
        std::uint32_t node;
        float tNear;
    };
    Entry stack[kStack];
    int size = 0;
    bool found = false;
    // The entry in hand is the one the stack would give next: the nearer child just pushed is
    // taken at once instead of being stored and popped, which visits nodes in the same order.
    Entry e{0, rootNear};
    for (;;) {
        if (e.tNear < best.t) {
            const BvhNode& node = nodes[e.node];
            if (node.count > 0) {
                for (std::uint32_t i = 0; i < node.count; ++i) {
                    const std::uint32_t k = node.leftFirst + i;
                    if (triHit(tris[k], o, d, tMin, best.t, best.t, best.u, best.v)) {
                        best.prim = static_cast<std::int32_t>(primIndex[k]);
                        found = true;
                    }
                }
            } else if (size <= kStack - 3) {  // a full stack skips the subtree
                float tl = 0.0F;
                float tr = 0.0F;
                bool hl = false;
                bool hr = false;
                detail::boxHitPair(&nodes[node.leftFirst], ray, tMin, best.t, hl, tl, hr, tr);
                const Entry left{node.leftFirst, tl};
                const Entry right{node.leftFirst + 1, tr};
                if (hl && hr) {
                    // The nearer child first; on a tie the right child first.
                    const bool leftNearer = tl < tr;
                    stack[size++] = leftNearer ? right : left;
                    e = leftNearer ? left : right;
                    continue;
                }
                if (hl || hr) {
                    e = hl ? left : right;
                    continue;
                }
            }
        }
        if (size == 0) break;
        e = stack[--size];
    }
    if (found) hit = best;
    return found;
}

bool Bvh::occluded(V3 o, V3 d, float tMin, float tMax) const
{
    if (nodes.empty()) return false;
    const V3 inv = invDir(d);
    float tNear = 0.0F;
    if (!boxHit(nodes[0], o, inv, tMin, tMax, tNear)) return false;
    const detail::PairRay ray = detail::pairRay(o, inv);
    std::uint32_t stack[kStack];
    int size = 0;
    // As in intersect, the node the stack would give next is kept in hand: of two hit children the
    // right one (pushed last) is visited first.
    std::uint32_t current = 0;
    for (;;) {
        const BvhNode& node = nodes[current];
        if (node.count > 0) {
            float t = 0.0F;
            float u = 0.0F;
            float v = 0.0F;
            for (std::uint32_t i = 0; i < node.count; ++i)
                if (triHit(tris[node.leftFirst + i], o, d, tMin, tMax, t, u, v)) return true;
        } else if (size < kStack - 2) {
            bool hl = false;
            bool hr = false;
            float tl = 0.0F;
            float tr = 0.0F;
            detail::boxHitPair(&nodes[node.leftFirst], ray, tMin, tMax, hl, tl, hr, tr);
            if (hl && hr) stack[size++] = node.leftFirst;
            if (hl || hr) {
                current = hr ? node.leftFirst + 1 : node.leftFirst;
                continue;
            }
        }
        if (size == 0) return false;
        current = stack[--size];
    }
}

}  // namespace qor::pathtrace
