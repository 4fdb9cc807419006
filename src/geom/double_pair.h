#pragma once
// Two doubles worked on at once (the compiler's vector extension: one SSE register). Each lane
// rounds as the scalar operation does, so a loop written over pairs gives the scalar loop's results
// to the bit in about half the time its divisions and square roots take.

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qor::geom {

/// Two doubles side by side; arithmetic, comparisons and `?:` work lane by lane.
using DoublePair = double __attribute__((vector_size(16)));

/// The square root of each lane, rounded as std::sqrt rounds it.
inline DoublePair sqrtPair(DoublePair v)
{
#if defined(__SSE2__)
    return reinterpret_cast<DoublePair>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
    return DoublePair{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

/// std::hypot(x, y, z) of each lane, by the same steps as the standard library's three-argument
/// form (scaled by the largest magnitude; zero when that is zero).
inline DoublePair hypotPair(DoublePair x, DoublePair y, DoublePair z)
{
    // The magnitudes as std::abs makes them: the sign bit cleared, of zeros and NaNs too.
    using Bits = long long __attribute__((vector_size(16)));
    const auto magnitude = [](DoublePair v) {
        return reinterpret_cast<DoublePair>(reinterpret_cast<Bits>(v) & 0x7FFFFFFFFFFFFFFFLL);
    };
    x = magnitude(x);
    y = magnitude(y);
    z = magnitude(z);
    const DoublePair a = x < y ? (y < z ? z : y) : (x < z ? z : x);
    const DoublePair h = a * sqrtPair((x / a) * (x / a) + (y / a) * (y / a) + (z / a) * (z / a));
    return a != 0.0 ? h : DoublePair{};
}

}  // namespace qor::geom
