#pragma once
// The slab test of an inner node's two children at once. The children are adjacent in the node
// list, so one pass over their 64 bytes tests both; with SSE2 each lane does exactly the scalar
// test's arithmetic ((bound − origin) × inverse, then min and max), so the same boxes pass with
// the same entry distances.

#include "pathtrace/bvh.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QOR_BVH_SSE2 1
#endif

namespace qor::pathtrace::detail {

/// The ray in the form the pair test reads it.
struct PairRay {
#ifdef QOR_BVH_SSE2
    __m128 o;
    __m128 inv;
#endif
    V3 origin;
    V3 inverse;
};

inline PairRay pairRay(V3 o, V3 inv)
{
    PairRay r;
#ifdef QOR_BVH_SSE2
    r.o = _mm_set_ps(0.0F, o.z, o.y, o.x);
    r.inv = _mm_set_ps(0.0F, inv.z, inv.y, inv.x);
#endif
    r.origin = o;
    r.inverse = inv;
    return r;
}

/// boxHit of pair[0] and pair[1] with the same limits.
inline void boxHitPair(const BvhNode* pair, const PairRay& ray, float tMin, float tMax, bool& hitL, float& nearL,
                       bool& hitR, float& nearR)
{
#ifdef QOR_BVH_SSE2
    // The fourth word of each row holds an index or a count: masked off before any arithmetic.
    const __m128 keep = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const auto* f = reinterpret_cast<const float*>(pair);
    auto slab = [&](int row) { return _mm_mul_ps(_mm_sub_ps(_mm_and_ps(_mm_loadu_ps(f + 4 * row), keep), ray.o), ray.inv); };
    const __m128 l1 = slab(0);
    const __m128 l2 = slab(1);
    const __m128 r1 = slab(2);
    const __m128 r2 = slab(3);
    // Per axis min and max, then across the three axes for both boxes at once.
    const __m128 lo = _mm_unpacklo_ps(_mm_min_ps(l1, l2), _mm_min_ps(r1, r2));
    const __m128 hi = _mm_unpackhi_ps(_mm_min_ps(l1, l2), _mm_min_ps(r1, r2));
    const __m128 fl = _mm_unpacklo_ps(_mm_max_ps(l1, l2), _mm_max_ps(r1, r2));
    const __m128 fh = _mm_unpackhi_ps(_mm_max_ps(l1, l2), _mm_max_ps(r1, r2));
    const __m128 nearV = _mm_max_ps(_mm_max_ps(lo, _mm_movehl_ps(lo, lo)), hi);
    const __m128 farV = _mm_min_ps(_mm_min_ps(fl, _mm_movehl_ps(fl, fl)), fh);
    alignas(16) float n[4];
    alignas(16) float fa[4];
    _mm_store_ps(n, nearV);
    _mm_store_ps(fa, farV);
    nearL = std::max(n[0], tMin);
    nearR = std::max(n[1], tMin);
    hitL = fa[0] >= nearL && n[0] < tMax;
    hitR = fa[1] >= nearR && n[1] < tMax;
#else
    hitL = boxHit(pair[0], ray.origin, ray.inverse, tMin, tMax, nearL);
    hitR = boxHit(pair[1], ray.origin, ray.inverse, tMin, tMax, nearR);
#endif
}

}  // namespace qor::pathtrace::detail
