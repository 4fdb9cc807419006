// Face images of laid pieces: a hash of the sheet number for picture sheets, otherwise a seeded
// greedy colouring of the neighbour graph with two improvement passes.
#include "layout/face_variants.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "geom/polygon.h"

namespace qor::layout {
namespace {

// Chooses which face image each laid piece shows and counts the neighbouring pairs that still
// match. assignFaces either hashes sheet numbers or paints the pieces row by row, weighing each
// variant against the lists from tileNeighbours. Those lists, the painting order and the array of
// shown variants all use the piece's index in the result, so the piece list must keep its order
// throughout. The random numbers come from the seed alone, which makes a run repeatable.
std::int32_t faceCountOf(const LaidTile& piece, const std::vector<std::int32_t>& counts)
{
    // A negative slot, a slot past the list and a count below 2 all give 1, so callers can take a
    // remainder by the result without dividing by zero.
    const bool listed = piece.slot >= 0 && static_cast<std::size_t>(piece.slot) < counts.size();
    return listed && counts[static_cast<std::size_t>(piece.slot)] >= 2 ? counts[static_cast<std::size_t>(piece.slot)] : 1;
}

// Mixes in unsigned arithmetic, where overflow wraps, so the same sheet and seed give the same
// image every time. n must be at least 1.
std::int32_t sheetVariant(std::int32_t sheet, std::uint32_t seed, std::int32_t n)
{
    std::uint32_t h = (static_cast<std::uint32_t>(sheet) * 0x9E3779B1u) ^ seed;
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    return static_cast<std::int32_t>(h % static_cast<std::uint32_t>(n));
}

// The sequence depends only on the starting state and the number of calls, so adding or dropping
// one call to next() shifts every later choice.
struct SplitMix64 {
    std::uint64_t state = 0;

    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
};

// Smallest distance of a vertex of one outline to a side of the other.
double vertexToSides(const geom::Polygon& from, const geom::Polygon& to, double best)
{
    const std::size_t n = to.size();
    for (const geom::Vec2 p : from)
        for (std::size_t k = 0; k < n; ++k) best = std::min(best, geom::segmentDistance(p, to[k], to[k + 1 == n ? 0 : k + 1]));
    return best;
}

// Measures both ways because the closest point of two outlines that do not cross is a vertex of
// either one. An empty outline counts as 1e300 away and so never becomes a neighbour.
double outlineDistance(const geom::Polygon& a, const geom::Polygon& b)
{
    if (a.empty() || b.empty()) return 1e300;
    return vertexToSides(b, a, vertexToSides(a, b, 1e300));
}

// The longest stretch along which a side of `a` and a side of `b` run together within t.
double sharedLength(const geom::Polygon& a, const geom::Polygon& b, double t)
{
    double shared = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const geom::Vec2 s = a[i];
        const geom::Vec2 side = a[i + 1 == a.size() ? 0 : i + 1] - s;
        const double len = std::hypot(side.x, side.y);
        // A side of almost no length has no usable direction, and dividing by its length would
        // spoil the unit vector.
        if (len < 1e-6) continue;
        const geom::Vec2 u = side * (1.0 / len);
        for (std::size_t j = 0; j < b.size(); ++j) {
            const geom::Vec2 p0 = b[j];
            const geom::Vec2 other = b[j + 1 == b.size() ? 0 : j + 1] - p0;
            const double otherLen = std::hypot(other.x, other.y);
            if (otherLen < 1e-6) continue;
            // Both vectors have unit length, so the cross product is the sine of the angle between
            // them: 0.02 admits about 1.1 degrees, whichever way the sides run.
            if (std::abs(geom::cross(u, other * (1.0 / otherLen))) > 0.02) continue;
            if (std::abs(geom::cross(u, p0 - s)) > t) continue;
            const double p = geom::dot(p0 - s, u);
            const double q = geom::dot(p0 + other - s, u);
            // Overlap of the other side's projection with 0..len. Opposite directions make q
            // smaller than p, hence the min and max: len 300, p 450 and q 150 give 300 - 150 =
            // 150. Sides that miss each other give a negative value, which never beats shared.
            shared = std::max(shared, std::min(std::max(p, q), len) - std::max(std::min(p, q), 0.0));
        }
    }
    return shared;
}

double smallestSide(const geom::Box& a, const geom::Box& b)
{
    return std::min({a.maxX - a.minX, a.maxY - a.minY, b.maxX - b.minX, b.maxY - b.minY});
}

// The cost of showing v: 100 per edge neighbour and 10 per corner neighbour that already show it.
int costOf(std::int32_t v, const std::vector<TileNeighbour>& neighbours, const std::vector<std::int32_t>& shown)
{
    int cost = 0;
    // Pieces not painted yet hold -1, which equals no variant, so they add no cost.
    for (const TileNeighbour& nb : neighbours)
        if (shown[static_cast<std::size_t>(nb.index)] == v) cost += nb.edge ? 100 : 10;
    return cost;
}

// The least-cost variant, trying them from a random start so that ties are spread.
std::int32_t bestVariant(std::int32_t n, std::uint64_t start, const std::vector<TileNeighbour>& neighbours,
                         const std::vector<std::int32_t>& shown, int& cost)
{
    std::int32_t best = 0;
    double bestCost = 1e300;
    for (std::int32_t i = 0; i < n; ++i) {
        // Wraps round so that each variant is tried once: n = 3 and start = 2 give 2, 0, 1. The
        // strict comparison below keeps the first of equal costs.
        const auto v = static_cast<std::int32_t>((start + static_cast<std::uint64_t>(i)) % static_cast<std::uint64_t>(n));
        const int c = costOf(v, neighbours, shown);
        if (c < bestCost) {
            bestCost = c;
            best = v;
        }
    }
    cost = static_cast<int>(bestCost);
    return best;
}

// Rows from the bottom, left to right, by the centre of each whole-tile box.
std::vector<std::size_t> paintOrder(const LayoutResult& result)
{
    std::vector<geom::Vec2> centres;
    centres.reserve(result.pieces.size());
    for (const LaidTile& piece : result.pieces) {
        const geom::Box b = geom::bounds(piece.outline);
        // Rounding to whole millimetres keeps a row together: centres at 149.9 and 150.2 both
        // become 150 and are then ordered by x.
        centres.push_back({(b.minX + b.maxX) / 2, std::round((b.minY + b.maxY) / 2)});
    }
    std::vector<std::size_t> order(result.pieces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return centres[a].y != centres[b].y ? centres[a].y < centres[b].y : centres[a].x < centres[b].x;
    });
    return order;
}

}  // namespace

// Sweeps the boxes from left to right and runs the cheap slot and box tests before the outline
// distance. It measures the outlines, not the bounds of the laid part.
std::vector<std::vector<TileNeighbour>> tileNeighbours(const LayoutResult& result, double tolerance)
{
    // A negative tolerance counts as zero, and half a millimetre of slack is added: a tolerance of
    // 2 accepts gaps up to 2.5.
    const double t = std::max(tolerance, 0.0) + 0.5;
    const std::size_t count = result.pieces.size();
    std::vector<geom::Box> boxes;
    boxes.reserve(count);
    for (const LaidTile& piece : result.pieces) boxes.push_back(geom::bounds(piece.outline));
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].minX < boxes[b].minX; });

    std::vector<std::vector<TileNeighbour>> lists(count);
    for (std::size_t x = 0; x < count; ++x) {
        const std::size_t i = order[x];
        const LaidTile& pi = result.pieces[i];
        for (std::size_t y = x + 1; y < count; ++y) {
            const std::size_t j = order[y];
            // The order is sorted by minX, so every later box starts at least as far right and the
            // inner loop can end here.
            if (boxes[j].minX > boxes[i].maxX + t) break;
            const LaidTile& pj = result.pieces[j];
            if (pi.slot != pj.slot) continue;
            if (boxes[i].minY > boxes[j].maxY + t || boxes[j].minY > boxes[i].maxY + t) continue;
            if (outlineDistance(pi.outline, pj.outline) > t) continue;
            // For two 300 by 600 tiles the shared stretch must exceed 30 mm; a shorter contact is
            // a corner neighbour.
            const bool edge = sharedLength(pi.outline, pj.outline, t) > 0.1 * smallestSide(boxes[i], boxes[j]);
            lists[i].push_back({static_cast<std::int32_t>(j), edge});
            lists[j].push_back({static_cast<std::int32_t>(i), edge});
        }
    }
    return lists;
}

void assignFaces(LayoutResult& result, const std::vector<std::int32_t>& faceCounts, std::uint32_t seed, double tolerance)
{
    // Face counts; nothing to choose when no slot has two images. The pieces are read first, so
    // pieces shared with the lay cache are copied only when a variant changes.
    const std::vector<LaidTile>& laid = std::as_const(result.pieces).list();
    std::vector<std::int32_t> counts;
    counts.reserve(laid.size());
    bool anyShown = false;
    for (const LaidTile& piece : laid) {
        anyShown = anyShown || piece.variant != 0;
        counts.push_back(faceCountOf(piece, faceCounts));
    }
    if (std::none_of(counts.begin(), counts.end(), [](std::int32_t n) { return n >= 2; })) {
        if (anyShown)
            for (LaidTile& piece : result.pieces.edit()) piece.variant = 0;
        return;
    }
    std::vector<LaidTile>& pieces = result.pieces.edit();
    for (LaidTile& piece : pieces) piece.variant = 0;

    // Picture sheets: every piece of one sheet shows the same image.
    if (result.sheets > 0 && !result.sheetOutlines.empty()) {
        for (std::size_t k = 0; k < pieces.size(); ++k) pieces[k].variant = sheetVariant(pieces[k].sheet, seed, counts[k]);
        return;
    }

    // Greedy pass, then two improvement passes, all in row order.
    const auto neighbours = tileNeighbours(result, tolerance);
    const std::vector<std::size_t> order = paintOrder(result);
    SplitMix64 random{static_cast<std::uint64_t>(seed) * 1099511628211ull + 334462ull};
    std::vector<std::int32_t> shown(result.pieces.size(), -1);
    int cost = 0;
    for (const std::size_t k : order) {
        const std::uint64_t start = random.next() % static_cast<std::uint64_t>(counts[k]);
        // Only neighbours painted earlier in this pass weigh in, which is why the passes below
        // look at each piece again with all its neighbours known.
        shown[k] = bestVariant(counts[k], start, neighbours[k], shown, cost);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::size_t k : order) {
            const std::int32_t current = shown[k];
            shown[k] = -1;
            const int currentCost = costOf(current, neighbours[k], shown);
            const std::uint64_t start = random.next() % static_cast<std::uint64_t>(counts[k]);
            const std::int32_t v = bestVariant(counts[k], start, neighbours[k], shown, cost);
            // Only a strictly lower cost replaces the variant, so the total over all pairs never
            // rises: one edge match costs 100 and gives way to a variant with two corner matches
            // at 20, while a tie changes nothing.
            shown[k] = currentCost > cost ? v : current;
        }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) pieces[k].variant = shown[k];
}

// Builds the neighbour lists afresh and reads the variants stored in the pieces, so it describes
// assignFaces' work only after that has run, and the same pairs only with the same tolerance.
std::pair<std::int32_t, std::int32_t> sameFacePairs(const LayoutResult& result, double tolerance)
{
    const auto neighbours = tileNeighbours(result, tolerance);
    std::pair<std::int32_t, std::int32_t> pairs{0, 0};
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        for (const TileNeighbour& nb : neighbours[i]) {
            const auto j = static_cast<std::size_t>(nb.index);
            // Each pair stands in both lists; taking it only from the lower index counts it once.
            if (i >= j || result.pieces[i].variant != result.pieces[j].variant) continue;
            ++(nb.edge ? pairs.first : pairs.second);
        }
    }
    return pairs;
}

}  // namespace qor::layout
