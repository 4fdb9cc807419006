#include "room/outline_overlap.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "base/fnv_hash.h"
#include "geom/boolean.h"
#include "geom/polygon.h"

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

// Bit for bit, so that 0 and -0 or two NaNs are never taken for each other.
bool samePoints(const geom::Polygon& p, const geom::Polygon& q)
{
    return p.size() == q.size() && (p.empty() || std::memcmp(p.data(), q.data(), p.size() * sizeof(geom::Vec2)) == 0);
}

const Pair* find(const Generation& g, std::uint64_t key, const geom::Polygon& a, const geom::Polygon& b)
{
    const auto [first, last] = g.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (samePoints(it->second.a, a) && samePoints(it->second.b, b)) return &it->second;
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

std::uint64_t polygonHash(std::uint64_t h, const geom::Polygon& polygon)
{
    for (const geom::Vec2 p : polygon) {
        h = (h ^ std::bit_cast<std::uint64_t>(p.x)) * 1099511628211ull;
        h = (h ^ std::bit_cast<std::uint64_t>(p.y)) * 1099511628211ull;
    }
    return h;
}

double outlineOverlap(const geom::Polygon& a, const geom::Polygon& b)
{
    thread_local Memo memo;
    const std::uint64_t key = polygonHash(polygonHash(kFnvOffsetBasis, a), b);
    if (const Pair* p = find(memo.current, key, a, b)) return p->area;
    double area = 0.0;
    if (const Pair* p = find(memo.previous, key, a, b))
        area = p->area;
    else
        area = geom::area(geom::intersect({geom::Shape{a, {}}}, {geom::Shape{b, {}}}));
    memo.keep(key, {a, b, area});
    return area;
}

}  // namespace qor::model
