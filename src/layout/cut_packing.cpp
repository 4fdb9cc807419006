#include "layout/cut_packing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory_resource>
#include <utility>

namespace qor::layout {
namespace {

// A free part of an opened tile, in the order it was made.
struct FreeRect {
    std::int32_t tile = 0;
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
};

// A piece's extent as cut: larger than the tile counts as the whole tile, a negative extent (a
// piece with unknown bounds) as nothing, so it cannot widen the offcuts, and NaN as the whole tile.
double cutExtent(double v, double tileSide)
{
    if (std::isnan(v)) return tileSide;
    return std::min(std::max(v, 0.0), tileSide);
}

// The area pieces are sorted by; NaN counts as the largest so that the order stays strict and weak.
double sortArea(const model::PackItem& p)
{
    const double a = p.length * p.width;
    return std::isnan(a) ? std::numeric_limits<double>::infinity() : a;
}

// The free rectangles of the opened tiles, ordered by area and, among equal areas, oldest first:
// the first of them that holds a piece is the smallest that does, the earliest made on a tie, so
// the search stops there instead of looking at every free rectangle.
class Offcuts {
public:
    explicit Offcuts(std::pmr::memory_resource* nodes) : byArea_(nodes) {}

    /// Every free rectangle kept, those that can never be picked included (they count in the budget).
    std::size_t size() const { return count_; }

    void add(const FreeRect& r)
    {
        ++count_;
        // A rectangle whose area is not below 1e300 (NaN included) is never the best fit.
        const double area = r.w * r.h;
        if (area < 1e300) byArea_.emplace(Key{area, made_++}, r);
    }

    /// Takes out the smallest rectangle that holds c × d, the earliest made of equal areas; false when none.
    bool take(double c, double d, FreeRect& out)
    {
        for (auto it = byArea_.lower_bound(Key{leastArea(c, d), 0}); it != byArea_.end(); ++it) {
            const FreeRect& r = it->second;
            if (!(c <= r.w + 1e-6 && d <= r.h + 1e-6)) continue;
            out = r;
            byArea_.erase(it);
            --count_;
            return true;
        }
        return false;
    }

private:
    using Key = std::pair<double, std::int64_t>;  // area, then the order made in

    // An area no rectangle holding c × d falls below: its sides are at least a bit less than c and
    // d, and the rounded product of larger positive sides is never smaller. Without such a bound
    // the search starts at the smallest area.
    static double leastArea(double c, double d)
    {
        const double a = c * (1.0 - 1e-9) - 1e-5;
        const double b = d * (1.0 - 1e-9) - 1e-5;
        return a > 0.0 && b > 0.0 ? a * b : -std::numeric_limits<double>::infinity();
    }

    std::pmr::map<Key, FreeRect> byArea_;
    std::size_t count_ = 0;
    std::int64_t made_ = 0;
};

// Splits what is left of r beside and above a c × d piece in its lower-left corner with one
// guillotine cut, keeping the larger strip whole, and appends the offcuts worth keeping.
void splitRest(Offcuts& offcuts, const FreeRect& r, double c, double d, const PackOptions& options)
{
    const double k = options.kerf;
    const double a = r.w - c - k;  // width left beside the piece
    const double b = r.h - d - k;  // height left above it
    FreeRect first;
    FreeRect second;
    if (a * r.h >= b * r.w) {
        first = {r.tile, r.x + c + k, r.y, a, r.h};
        second = {r.tile, r.x, r.y + d + k, c, b};
    } else {
        first = {r.tile, r.x, r.y + d + k, r.w, b};
        second = {r.tile, r.x + c + k, r.y, a, d};
    }
    for (const FreeRect& part : {first, second})
        if (part.w >= options.minFree && part.h >= options.minFree) offcuts.add(part);
}

// The pieces' positions in packing order: largest area first, equal areas in the caller's order.
// The areas are computed once and the sort moves small entries instead of the pieces.
std::vector<std::uint32_t> packingOrder(const std::vector<model::PackItem>& pieces)
{
    struct Entry {
        double area;
        std::uint32_t at;
    };
    std::vector<Entry> entries(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) entries[i] = {sortArea(pieces[i]), static_cast<std::uint32_t>(i)};
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.area > y.area; });
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].at;
    return order;
}

}  // namespace

PackResult packCutPieces(const std::vector<model::PackItem>& pieces, double tileWidth, double tileHeight,
                         const PackOptions& options)
{
    PackResult result;
    result.placements.reserve(pieces.size());
    // The free rectangles come and go by the thousand: their nodes are taken from blocks freed
    // together at the end, at most two per piece.
    std::pmr::monotonic_buffer_resource nodes;
    Offcuts offcuts(&nodes);
    std::int64_t checks = 0;
    for (const std::uint32_t at : packingOrder(pieces)) {
        const model::PackItem& piece = pieces[at];
        const double c = cutExtent(piece.length, tileWidth);
        const double d = cutExtent(piece.width, tileHeight);

        // Past the budget no offcut is searched: the piece takes a tile of its own.
        const bool search = checks < kMaxPackChecks;
        if (search) checks += static_cast<std::int64_t>(offcuts.size());
        FreeRect used;
        if (search && offcuts.take(c, d, used)) {
            ++result.fromOffcuts;
        } else {
            used = {result.tiles++, 0.0, 0.0, tileWidth, tileHeight};
        }
        result.placements.push_back({piece.index, used.tile, used.x, used.y});
        if (search) splitRest(offcuts, used, c, d, options);
    }
    return result;
}

}  // namespace qor::layout
