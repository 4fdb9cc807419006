/*
 * Looks a pair of polygons up in two generations of results and intersects them when both miss. A
 * hit in the current generation returns at once; any other result is stored there. A full current
 * generation first replaces the previous one, whose pairs are dropped.
 */
#include "room/outline_overlap.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "base/fnv_hash.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"

namespace qor::model {
namespace {

// Pairs remembered in one generation; the generation before stays readable, so what the last sync
// measured is found again while memory stays bounded.
constexpr std::size_t kGeneration = 4096;

struct Pair {
    geom::Polygon a;
    geom::Polygon b;
    double area = 0.0;
};

using Generation = std::unordered_multimap<std::uint64_t, Pair>;

const Pair* find(const Generation& g, std::uint64_t key, const geom::Polygon& a, const geom::Polygon& b)
{
    // The hash just narrows the search: comparing both polygons keeps a collision from returning
    // another pair's area. Order counts, so (b, a) is a separate entry from (a, b).
    const auto [first, last] = g.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (geom::sameBits(it->second.a, a) && geom::sameBits(it->second.b, b)) return &it->second;
    return nullptr;
}

struct Memo {
    Generation current;
    Generation previous;

    void keep(std::uint64_t key, Pair pair)
    {
        if (current.size() >= kGeneration) previous = std::exchange(current, {});
        current.emplace(key, std::move(pair));
    }
};

}  // namespace

double outlineOverlap(const geom::Polygon& a, const geom::Polygon& b)
{
    thread_local Memo memo;
    const std::uint64_t key = geom::polygonHash(geom::polygonHash(kFnvOffsetBasis, a), b);
    if (const Pair* p = find(memo.current, key, a, b)) return p->area;
    double area = 0.0;
    if (const Pair* p = find(memo.previous, key, a, b))
        area = p->area;
    else
        area = geom::area(geom::intersect({geom::Shape{a, {}}}, {geom::Shape{b, {}}}));
    // The area is already copied out, since keep may drop the generation the pair was found in.
    // Storing it again carries an older pair over the next changeover.
    memo.keep(key, {a, b, area});
    return area;
}

}  // namespace qor::model
