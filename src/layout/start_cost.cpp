#include "layout/start_cost.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "geom/polygon.h"

namespace qor::layout {
namespace {

constexpr double kUnlayable = 1e300;
// How far a piece's whole outline may start inside the face box and still count as on its side.
constexpr double kSideSlack = 0.5;

// Sums of the laid extents of the pieces on one side of the face.
struct SideSum {
    double sum = 0.0;
    double full = 0.0;
    int count = 0;

    void add(double laid, double whole = 0.0)
    {
        sum += laid;
        full += whole;
        ++count;
    }
    double mean() const { return sum / count; }
};

struct SideSums {
    SideSum left;
    SideSum right;
    SideSum bottom;
    SideSum top;
};

SideSums sideSums(const geom::Box& face, const std::vector<LaidTile>& pieces)
{
    SideSums s;
    for (const auto& p : pieces) {
        const geom::Box whole = geom::bounds(p.outline);
        const double laidW = p.bounds.maxX - p.bounds.minX;
        const double laidH = p.bounds.maxY - p.bounds.minY;
        if (whole.minX <= face.minX + kSideSlack) s.left.add(laidW);
        if (whole.maxX >= face.maxX - kSideSlack) s.right.add(laidW);
        if (whole.minY <= face.minY + kSideSlack) s.bottom.add(laidH, whole.maxY - whole.minY);
        if (whole.maxY >= face.maxY - kSideSlack) s.top.add(laidH);
    }
    return s;
}

double balance(const SideSum& a, const SideSum& b)
{
    return a.count > 0 && b.count > 0 ? std::abs(a.mean() - b.mean()) : 0.0;
}

// Distance from the anchor point to the nearest tile centre (vertex mean) or, for a joint crossing,
// to the nearest tile corner less the half-joint diagonal between a crossing and the corners.
double anchorDistance(const LayoutParams& params, const std::vector<LaidTile>& pieces)
{
    if (!params.anchor || pieces.empty()) return 0.0;
    const geom::Vec2 a = params.anchor->point;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& p : pieces) {
        if (p.outline.empty()) continue;
        if (params.anchor->mode == AnchorTarget::TileCenter) {
            geom::Vec2 sum;
            for (const auto& v : p.outline) sum = sum + v;
            const geom::Vec2 c = sum * (1.0 / static_cast<double>(p.outline.size()));
            best = std::min(best, std::hypot(c.x - a.x, c.y - a.y));
        } else {
            for (const auto& v : p.outline) best = std::min(best, std::hypot(v.x - a.x, v.y - a.y));
        }
    }
    if (best == std::numeric_limits<double>::infinity()) return 0.0;
    if (params.anchor->mode == AnchorTarget::TileCenter) return best;
    return std::max(0.0, best - params.joint * std::sqrt(0.5));
}

AutoStartCandidate candidateOf(geom::Vec2 origin, const StartCost& c)
{
    return {origin, c.cost, c.narrow, c.balanceX, c.balanceY, c.bottomCut, c.anchorDistance, c.pieces};
}

AutoStartCandidate scoredAt(const geom::Shape& face, const LayoutParams& base,
                            const CostWeights& weights, geom::Vec2 origin)
{
    LayoutParams params = base;
    params.origin = origin;
    return candidateOf(origin, startCost(face, params, weights));
}

// Costs that differ by less than about a millionth compare equal; the key is kept in doubles so
// that the 1e300 of an unlayable candidate cannot overflow, and a NaN cost sorts last.
double costKey(double cost)
{
    return std::isnan(cost) ? std::numeric_limits<double>::infinity() : std::round(cost * 1e6);
}

template <typename Bits>
std::string& appendLittleEndian(std::string& key, Bits bits)
{
    for (std::size_t i = 0; i < sizeof bits; ++i)
        key.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    return key;
}

}  // namespace

StartCost startCost(const geom::Shape& face, const LayoutParams& params, const CostWeights& weights,
                    const LayoutResult* laid)
{
    // Lay the face unless the caller already did; the cost reads only whether each cut is narrow.
    LayoutResult own;
    if (!laid) {
        own = layPattern(face, params, CutMeasure::NarrowFlags);
        laid = &own;
    }
    StartCost c;
    if (!laid->error.empty()) {
        c.cost = kUnlayable;
        return c;
    }

    // Counts.
    c.narrow = laid->narrow;
    c.pieces = laid->sheets > 0 ? laid->sheets : laid->whole + laid->cut;

    // Cut columns and rows at the sides of the face box.
    const SideSums s = sideSums(geom::bounds(face.outer), laid->pieces);
    c.balanceX = balance(s.left, s.right);
    c.balanceY = balance(s.bottom, s.top);
    c.bottomCut =
        s.bottom.count > 0 ? std::max(0.0, (s.bottom.full - s.bottom.sum) / s.bottom.count) : 0.0;

    // Closeness to the anchor, and the weighted sum.
    c.anchorDistance = anchorDistance(params, laid->pieces);
    c.cost = c.narrow * weights.narrow + c.balanceX * weights.balanceX +
             c.anchorDistance * weights.anchor + c.pieces * weights.pieces +
             c.balanceY * weights.balanceY + c.bottomCut * weights.bottomCut;
    return c;
}

AutoStartCandidate listCandidate(const StartListContext& context, std::uint64_t k)
{
    if (k >= context.origins.size()) {
        AutoStartCandidate none;
        none.origin = context.params.origin;
        none.cost = kUnlayable;
        return none;
    }
    return scoredAt(context.face, context.params, context.weights, context.origins[k]);
}

AutoStartCandidate gridCandidate(const StartGridContext& context, std::uint64_t k)
{
    // A grid without samples on an axis would divide by zero; it has one sample there instead.
    const auto nx = static_cast<std::uint64_t>(std::max<std::int32_t>(1, context.nx));
    const auto ny = static_cast<std::uint64_t>(std::max<std::int32_t>(1, context.ny));
    const double fx = static_cast<double>(k % nx) / static_cast<double>(nx);
    const double fy = static_cast<double>(k / nx) / static_cast<double>(ny);
    const geom::Vec2 offset = context.lattice.b * fx + context.lattice.a * fy;

    // The offset is in the layout frame; the origin is in face coordinates.
    const double t = context.params.angle * std::numbers::pi / 180.0;
    const geom::Vec2 origin{offset.x * std::cos(t) - offset.y * std::sin(t),
                            offset.x * std::sin(t) + offset.y * std::cos(t)};
    return scoredAt(context.face, context.params, context.weights, origin);
}

bool candidateBefore(const AutoStartCandidate& first, const AutoStartCandidate& second)
{
    return costKey(first.cost) < costKey(second.cost);
}

std::string& appendKeyInt(std::string& key, std::int32_t value)
{
    return appendLittleEndian(key, static_cast<std::uint32_t>(value));
}

std::string& appendKeyDouble(std::string& key, double value)
{
    return appendLittleEndian(key, std::bit_cast<std::uint64_t>(value));
}

}  // namespace qor::layout
