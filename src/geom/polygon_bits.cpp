/*
 * Hashes and compares the polygons' coordinate bits, so two that compare the same also hash alike
 * from an equal starting h.
 */
#include "geom/polygon_bits.h"

#include <bit>
#include <cstring>

namespace qor::geom {

std::uint64_t polygonHash(std::uint64_t h, const Polygon& polygon)
{
    for (const Vec2 p : polygon) {
        // Each step folds in a whole 64-bit coordinate, so values differ from bytewise FNV-1a.
        h = (h ^ std::bit_cast<std::uint64_t>(p.x)) * 1099511628211ull;
        h = (h ^ std::bit_cast<std::uint64_t>(p.y)) * 1099511628211ull;
    }
    return h;
}

bool sameBits(const Polygon& p, const Polygon& q)
{
    // An empty polygon's data() may be null, which memcmp forbids even for zero bytes.
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(Vec2)) == 0);
}

}  // namespace qor::geom
