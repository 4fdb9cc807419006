#include "layout/cut_packing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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
// the search stops there instead of looking at every free rectangle. They are kept in a row of
// short sorted blocks, found by a binary search over the blocks' last areas: a few hundred are
// free at a time while thousands come and go, and shifting a short block costs less than
// balancing a tree of single nodes.
class Offcuts {
public:
    /// Every free rectangle kept, those that can never be picked included (they count in the budget).
    std::size_t size() const { return count_; }

    void add(const FreeRect& r)
    {
        ++count_;
        // A rectangle whose area is not below 1e300 (NaN included) is never the best fit.
        const double area = r.w * r.h;
        if (area < 1e300) insert({area, r});
    }

    /// Takes out the smallest rectangle that holds c × d, the earliest made of equal areas; false when none.
    bool take(double c, double d, FreeRect& out)
    {
        if (blocks_.empty() || blocks_.front().empty()) return false;
        const double least = leastArea(c, d);
        auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [least](const Block& b) { return b.back().area < least; });
        for (bool first = true; block != blocks_.end(); ++block, first = false) {
            auto it = first ? std::partition_point(block->begin(), block->end(),
                                                   [least](const Entry& e) { return e.area < least; })
                            : block->begin();
            for (; it != block->end(); ++it) {
                const FreeRect& r = it->rect;
                if (!(c <= r.w + 1e-6 && d <= r.h + 1e-6)) continue;
                out = r;
                block->erase(it);
                if (block->empty() && blocks_.size() > 1) blocks_.erase(block);
                --count_;
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        double area = 0.0;
        FreeRect rect;
    };
    using Block = std::vector<Entry>;
    /// A block that grows past this many rectangles is split in two.
    static constexpr std::size_t kMaxBlock = 48;

    // A new rectangle is the latest made, so it goes after every one of its area or less.
    void insert(const Entry& e)
    {
        if (blocks_.empty()) blocks_.emplace_back().reserve(kMaxBlock + 1);
        if (blocks_.front().empty()) {
            blocks_.front().push_back(e);
            return;
        }
        auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                          [&e](const Block& b) { return b.back().area <= e.area; });
        if (block == blocks_.end()) --block;
        block->insert(std::partition_point(block->begin(), block->end(),
                                           [&e](const Entry& x) { return x.area <= e.area; }),
                      e);
        if (block->size() <= kMaxBlock) return;
        Block upper;
        upper.reserve(kMaxBlock + 1);
        const auto half = block->begin() + static_cast<std::ptrdiff_t>(block->size() / 2);
        upper.assign(half, block->end());
        block->erase(half, block->end());
        blocks_.insert(block + 1, std::move(upper));
    }

    // An area no rectangle holding c × d falls below: its sides are at least a bit less than c and
    // d, and the rounded product of larger positive sides is never smaller. Without such a bound
    // the search starts at the smallest area.
    static double leastArea(double c, double d)
    {
        const double a = c * (1.0 - 1e-9) - 1e-5;
        const double b = d * (1.0 - 1e-9) - 1e-5;
        return a > 0.0 && b > 0.0 ? a * b : -std::numeric_limits<double>::infinity();
    }

    std::vector<Block> blocks_;  ///< no block is empty unless it is the only one, kept for the next rectangle
    std::size_t count_ = 0;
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

/// Lists shorter than this are ordered by a merge sort; longer ones by a radix sort, whose passes
/// over the keys grow with the list where the merge sort's comparisons grow faster.
constexpr std::size_t kRadixMinPieces = 256;

// The sort key of an area: unsigned keys in ascending order are the areas in descending order.
// Zero of either sign gives one key, as the two compare equal.
std::uint64_t descendingKey(double area)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(area + 0.0);
    const std::uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
    return ~ascending;
}

// The positions ordered by key, equal keys in the order given: least significant byte first, each
// pass stable. The counts of all bytes are taken in one pass over the keys, and a pass in which
// every key has the same byte is skipped.
std::vector<std::uint32_t> radixOrder(const std::vector<std::uint64_t>& keys)
{
    constexpr int kBytes = 8;
    const std::size_t n = keys.size();
    std::array<std::array<std::size_t, 257>, kBytes> start{};
    for (const std::uint64_t key : keys)
        for (int b = 0; b < kBytes; ++b) ++start[static_cast<std::size_t>(b)][((key >> (8 * b)) & 0xFF) + 1];
    std::vector<std::uint32_t> order(n);
    std::vector<std::uint32_t> next(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
    for (int b = 0; b < kBytes; ++b) {
        std::array<std::size_t, 257>& at = start[static_cast<std::size_t>(b)];
        if (std::find(at.begin(), at.end(), n) != at.end()) continue;
        for (std::size_t d = 1; d < at.size(); ++d) at[d] += at[d - 1];
        const int shift = 8 * b;
        for (const std::uint32_t i : order) next[at[(keys[i] >> shift) & 0xFF]++] = i;
        order.swap(next);
    }
    return order;
}

}  // namespace

std::vector<std::uint32_t> packingOrder(const std::vector<model::PackItem>& pieces)
{
    // The areas are computed once and the sort moves small entries instead of the pieces.
    if (pieces.size() >= kRadixMinPieces) {
        std::vector<std::uint64_t> keys(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) keys[i] = descendingKey(sortArea(pieces[i]));
        return radixOrder(keys);
    }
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

std::vector<std::uint32_t> packingOrderFrom(const std::vector<model::PackItem>& earlier,
                                            const std::vector<std::uint32_t>& earlierOrder,
                                            const std::vector<model::PackItem>& pieces)
{
    const std::size_t n = pieces.size();
    const std::size_t m = earlier.size();
    if (earlierOrder.size() != m) return packingOrder(pieces);
    // The runs of pieces of the very same extents at both ends, whose keys are those they had, and
    // the run between them that changed.
    const auto same = [&](std::size_t at, std::size_t earlierAt) {
        const model::PackItem& p = pieces[at];
        const model::PackItem& q = earlier[earlierAt];
        return std::bit_cast<std::uint64_t>(p.length) == std::bit_cast<std::uint64_t>(q.length) &&
               std::bit_cast<std::uint64_t>(p.width) == std::bit_cast<std::uint64_t>(q.width);
    };
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
    const std::size_t changed = n - head - tail;
    if (changed > n / 4) return packingOrder(pieces);

    // The changed run sorted by key, and where each goes in the earlier order: after the earlier
    // pieces of a smaller key and those of its key from before the run, which the earlier order
    // lists first, so a binary search finds the place.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> run(changed);
    for (std::size_t i = 0; i < changed; ++i)
        run[i] = {descendingKey(sortArea(pieces[head + i])), static_cast<std::uint32_t>(head + i)};
    std::sort(run.begin(), run.end());
    std::vector<std::size_t> place(changed);
    for (std::size_t i = 0; i < changed; ++i) {
        const std::uint64_t key = run[i].first;
        const auto before = [&](std::uint32_t at) {
            const std::uint64_t k = descendingKey(sortArea(earlier[at]));
            return k < key || (k == key && at < head);
        };
        const auto from = i == 0 ? earlierOrder.begin() : earlierOrder.begin() + static_cast<std::ptrdiff_t>(place[i - 1]);
        place[i] = static_cast<std::size_t>(std::partition_point(from, earlierOrder.end(), before) - earlierOrder.begin());
    }
    // The earlier order less the pieces the run replaced, those after it moved to their new places,
    // with the run's pieces put in at their places.
    std::vector<std::uint32_t> order(n);
    std::uint32_t* out = order.data();
    const auto moved = static_cast<std::uint32_t>(n - m);
    const std::size_t firstAfter = m - tail;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m; ++i) {
        for (; next < changed && place[next] == i; ++next) *out++ = run[next].second;
        const std::uint32_t at = earlierOrder[i];
        if (at < head) {
            *out++ = at;
        } else if (at >= firstAfter) {
            *out++ = at + moved;
        }
    }
    for (; next < changed; ++next) *out++ = run[next].second;
    return order;
}

PackResult packCutPieces(const std::vector<model::PackItem>& pieces, double tileWidth, double tileHeight,
                         const PackOptions& options)
{
    return packCutPieces(pieces, packingOrder(pieces), tileWidth, tileHeight, options);
}

PackResult packCutPieces(const std::vector<model::PackItem>& pieces, const std::vector<std::uint32_t>& order,
                         double tileWidth, double tileHeight, const PackOptions& options)
{
    PackResult result;
    result.placements.reserve(pieces.size());
    Offcuts offcuts;
    std::int64_t checks = 0;
    for (const std::uint32_t at : order) {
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
