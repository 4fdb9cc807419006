// Layout scoring: one pass over the laid pieces of a face, weighing every term by the visibility of
// the piece, plus the lattice helpers of the automatic searches.

#include "layout/scoring.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/pattern.h"

namespace qor::layout {
namespace {

// Adds up a cost from laid pieces, where 1e300 stands for a failed layout. scoreLayout walks the
// pieces once, charging position terms to each and cut terms to the cut ones, then adds the axis
// and joint-line terms measured over the whole layout. evaluatePick lays a face and its linked
// faces at one trial origin and merges their scores; a failure in any of them lifts the sum past
// the 1e299 limit for a valid pick. The lattice helpers work apart from the scores: latticeOf
// derives the vectors that latticePeriodAlong searches and that latticeDistance expects from its
// caller.
constexpr double kFailedCost = 1e300;
// Pieces weighing at least this much count as visible.
constexpr double kVisible = 0.2;

geom::Vec2 boxCentre(const geom::Box& box) { return {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0}; }

// The share of the tile across the edge on its far side, or a negative value when the tile does
// not straddle the edge.
double crossingFraction(const geom::Polygon& outline, const VisibilityEdge& edge, double len, double joint)
{
    const geom::Vec2 along = edge.to - edge.from;
    double sMin = 1e300, sMax = -1e300, tMin = 1e300, tMax = -1e300;
    for (const auto& v : outline) {
        const geom::Vec2 r = v - edge.from;
        // s is the signed distance from the edge and t the position along it, both in face units
        // provided edge.normal has unit length.
        const double s = geom::dot(r, edge.normal);
        const double t = geom::dot(r, along) / len;
        sMin = std::min(sMin, s);
        sMax = std::max(sMax, s);
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    // The margins keep tiles that merely touch the edge or its ends from counting. With joint 2, a
    // tile reaching from -30 to 70 across the edge passes and yields 30 / 100 = 0.3.
    if (!(tMax > 1.0 && tMin < len - 1.0 && sMax > 0.5 && sMin < -0.5 - joint)) return -1.0;
    return sMax - sMin > 0.0 ? std::clamp(-sMin / (sMax - sMin), 0.0, 1.0) : 0.0;
}

// The edge and base-line terms, which every piece pays, whole or cut.
void scoreTilePosition(CutScore& score, const LaidTile& piece, const geom::Box& box, double m,
                       const Visibility& v, const AutoWeights& w, double joint)
{
    for (const auto& edge : v.edges) {
        const double len = std::hypot(edge.to.x - edge.from.x, edge.to.y - edge.from.y);
        // Also keeps crossingFraction from dividing by a zero length.
        if (len < 1.0) continue;
        const double d = crossingFraction(piece.outline, edge, len, joint);
        if (d < 0.0) continue;
        score.edgeCrossing += d;
        // The flat 0.25 makes even a slight crossing cost something: a share of 0.1 at the default
        // weight costs 0.35 · 300 = 105. This term is not scaled by m.
        score.cost += (d + 0.25) * w.edgeCrossing;
    }
    if (v.baseLine) {
        const double y0 = *v.baseLine;
        if (y0 - 0.5 > box.minY && box.maxY > y0 + 0.5 && m > kVisible) {
            const double depth = y0 - box.minY;
            // The score keeps the deepest piece, while the cost grows with each one. A box
            // starting at 70 under a base line at 100 has depth 30 and costs 60 at default weight
            // and m = 1.
            score.baseLineDepth = std::max(score.baseLineDepth, depth);
            score.cost += depth * w.baseLineDepth * m;
        }
    }
}

// The cut, waste, narrow and short-cut terms of a cut piece.
void scoreCut(CutScore& score, const LaidTile& piece, double m, double minCut, const AutoWeights& w,
              double& narrowest)
{
    score.cuts += 1;
    // A piece of 30000 from a full tile of 40000 wastes 0.25; without a known full area the waste
    // counts as 0.
    const double f = piece.fullArea > 0.0 ? std::clamp(1.0 - piece.area / piece.fullArea, 0.0, 1.0) : 0.0;
    score.waste += f;
    // Waste is charged in full even on a hidden piece; only the cut charge scales with visibility.
    score.cost += f * w.waste + m * w.cut;
    if (piece.narrow) {
        if (m >= kVisible) ++score.narrowVisible;
        else ++score.narrowHidden;
        // With minCut 100 and minWidth 30 the shortfall is 0.7, so at default weight and m = 1 the
        // piece costs 1700. Being under 40, it pays another 2000 below.
        const double shortfall = minCut > 0.0 ? std::clamp((minCut - piece.minWidth) / minCut, 0.0, 1.0) : 0.0;
        score.cost += m * w.narrow * (shortfall + 1.0);
        if (piece.minWidth < 40.0) score.cost += 2.0 * w.narrow * m;
    }
    if (m >= kVisible) narrowest = std::min(narrowest, piece.minWidth);
    // Applies to wide cuts as well, up to one and a half times minCut: with minCut 100, a width of
    // 120 still costs 30 · 1.5 = 45 at m = 1.
    score.cost += std::max(1.5 * minCut - piece.minWidth, 0.0) * w.shortCut * m;
}

// The symmetry-axis and joint-line terms, measured over the whole layout.
void scoreLines(CutScore& score, const LayoutResult& result, const LayoutParams& params, const Visibility& v,
                const AutoWeights& w)
{
    const bool aligned = isAxisAligned(params.angle);
    double h = 0.0;
    if (v.axisX) {
        // axisDistance answers -1 when no piece meets the axis; adding that would lower the cost,
        // hence the test for a positive value.
        const double x = axisDistance(result, *v.axisX, true, params.joint, aligned);
        if (x > 0.0) h = x;
    }
    if (v.axisY) {
        const double y = axisDistance(result, *v.axisY, false, params.joint, aligned);
        if (y > 0.0) h += y;
    }
    score.axisOffset = h;
    score.cost += h * w.axisOffset * v.faceWeight;
    // jointLineDistance measures bounding boxes, whose sides coincide with tile edges only at
    // multiples of 90 degrees.
    if (!aligned) return;
    for (const auto& line : v.jointLines) {
        const double d = jointLineDistance(result, line, params.joint);
        if (d <= 0.0) continue;
        score.jointLineOffset += d;
        score.cost += d * w.jointLineOffset * v.faceWeight;
    }
}

}  // namespace

CutScore scoreLayout(const LayoutResult& result, const LayoutParams& params, const Visibility& visibility,
                     const AutoWeights& weights)
{
    CutScore score;
    if (!result.error.empty()) {
        score.cost = kFailedCost;
        return score;
    }
    double narrowest = 1e300;
    for (const auto& piece : result.pieces) {
        const geom::Box box = geom::bounds(piece.outline);
        // Visibility is sampled once per piece, at the centre of piece.bounds, while the base-line
        // term uses the box of the outline.
        const double m = visibilityWeight(visibility, boxCentre(piece.bounds));
        scoreTilePosition(score, piece, box, m, visibility, weights, params.joint);
        if (!piece.whole) scoreCut(score, piece, m, result.minCut, weights, narrowest);
    }
    // An untouched sentinel means no visible cut was met. It becomes 0, the value evaluatePick
    // reads as "none" when merging.
    score.minVisibleCut = narrowest > 1e299 ? 0.0 : narrowest;
    scoreLines(score, result, params, visibility, weights);
    return score;
}

AutoPick evaluatePick(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                      const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights, geom::Vec2 origin)
{
    LayoutParams p = params;
    p.origin = origin;
    CutScore s = scoreLayout(layPattern(shape, p), p, visibility, weights);
    for (const auto& linked : linkedFaces) {
        // Moving the origin back by the offset continues the same grid on the linked face: origin
        // (300, 0) with offset (1000, 0) becomes (-700, 0).
        p.origin = origin - linked.offset;
        const CutScore t = scoreLayout(layPattern(linked.shape, p), p, linked.visibility, weights);
        // Linked faces add their full cost, but the axis, edge, base-line, joint-line and waste
        // fields keep the values of the main face alone.
        s.cost += t.cost;
        s.narrowVisible += t.narrowVisible;
        s.narrowHidden += t.narrowHidden;
        s.cuts += t.cuts;
        // A zero means "no visible cut" on that side, so only positive widths compete.
        if (t.minVisibleCut > 0.0 && (s.minVisibleCut <= 0.0 || t.minVisibleCut < s.minVisibleCut))
            s.minVisibleCut = t.minVisibleCut;
    }
    return {origin, s, s.cost < 1e299};
}

bool isAxisAligned(double angle)
{
    const double r = std::fmod(std::abs(angle), 90.0);
    // The second test catches angles just below a multiple, such as 89.9999999, whose remainder is
    // close to 90 instead of 0.
    return r < 1e-6 || 90.0 - r < 1e-6;
}

double axisDistance(const LayoutResult& result, double at, bool vertical, double joint, bool aligned)
{
    double sum = 0.0;
    int count = 0;
    for (const auto& piece : result.pieces) {
        const geom::Box box = geom::bounds(piece.outline);
        const double lo = vertical ? box.minX : box.minY;
        const double hi = vertical ? box.maxX : box.maxY;
        // Both neighbours of a joint count. With tiles 0..100 and 102..202, joint 2 and the axis
        // at 101, each is 0 away from its joint middle, so the mean is 0.
        if (lo - joint > at || at > hi + joint) continue;
        // Middle of the joint before the tile, tile centre, middle of the joint after it.
        double g = std::min({std::abs(lo - joint / 2.0 - at), std::abs((lo + hi) / 2.0 - at),
                             std::abs(hi + joint / 2.0 - at)});
        // A turned tile may also meet the axis with a corner, so its vertices can lower the
        // distance further.
        if (!aligned)
            for (const auto& v : piece.outline) g = std::min(g, std::abs((vertical ? v.x : v.y) - at));
        sum += g;
        ++count;
    }
    return count > 0 ? sum / count : -1.0;
}

double jointLineDistance(const LayoutResult& result, const JointLine& line, double joint)
{
    double sum = 0.0;
    int count = 0;
    for (const auto& piece : result.pieces) {
        const geom::Box box = geom::bounds(piece.outline);
        const double alongMin = line.vertical ? box.minY : box.minX;
        const double alongMax = line.vertical ? box.maxY : box.maxX;
        const double acrossMin = line.vertical ? box.minX : box.minY;
        const double acrossMax = line.vertical ? box.maxX : box.maxY;
        if (line.from >= alongMax || alongMin >= line.to) continue;
        // The joint widens the range on the low side only.
        if (line.at < acrossMin - joint - 1e-6 || line.at > acrossMax + 1e-6) continue;
        // A line inside a joint is measured against the tile after it: at 101, between 0..100 and
        // 102..202 with joint 2, the first tile is skipped and the second gives 1.
        sum += std::min(std::abs(acrossMax - line.at), std::abs(line.at - acrossMin));
        ++count;
    }
    return count > 0 ? sum / count : -1.0;
}

bool latticeOf(const LayoutParams& params, geom::Vec2& a, geom::Vec2& b)
{
    Pattern storage;
    const Pattern* pattern = resolvePattern(params, storage);
    // The negated comparisons reject NaN as well as zero and negative sizes. On this return a and
    // b are left as they were.
    if (pattern == nullptr || !(params.tileL > 0.0) || !(params.tileW > 0.0)) return false;
    const double moduleL = params.tileL + params.joint;
    // A square-only pattern takes its width from the length: a 300 × 100 tile with joint 2 gives
    // modules 302 and 302.
    const double moduleW = (pattern->squareOnly ? params.tileL : params.tileW) + params.joint;
    const geom::Vec2 pa = evalPoint(pattern->a, moduleL, moduleW);
    const geom::Vec2 pb = evalPoint(pattern->b, moduleL, moduleW);
    const double theta = params.angle * 3.141592653589793 / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    a = {pa.x * c - pa.y * s, pa.y * c + pa.x * s};
    b = {pb.x * c - pb.y * s, pb.y * c + pb.x * s};
    // Parallel or zero vectors span no lattice and give false, although a and b have been written
    // by then.
    return std::abs(a.x * b.y - b.x * a.y) > 1e-6;
}

// Tries every combination of the two vectors with factors from -8 to 8; a period needing larger
// factors is not found. `d` must have unit length, since the dot product is used as the distance.
// For a = (302, 0), b = (151, 102) and d = (0, 1), 2b - a = (0, 204) gives 204.
double latticePeriodAlong(const LayoutParams& params, geom::Vec2 d)
{
    geom::Vec2 a, b;
    if (!latticeOf(params, a, b)) return 0.0;
    double best = 0.0;
    for (int i = -8; i <= 8; ++i) {
        for (int k = -8; k <= 8; ++k) {
            if (i == 0 && k == 0) continue;
            const geom::Vec2 v = a * i + b * k;
            if (std::abs(d.x * v.y - d.y * v.x) >= 1e-6) continue;
            const double p = geom::dot(v, d);
            if (p > 1e-6 && (best == 0.0 || p < best)) best = p;
        }
    }
    return best;
}

double latticeDistance(geom::Vec2 delta, geom::Vec2 a, geom::Vec2 b)
{
    const double det = geom::cross(a, b);
    // A degenerate lattice has no coordinates; only its origin is a lattice point then.
    if (det == 0.0 || !std::isfinite(det)) return std::hypot(delta.x, delta.y);
    // Cramer's rule: delta equals u · a + v · b.
    const double u = geom::cross(delta, b) / det;
    const double v = geom::cross(a, delta) / det;
    const double uR = std::floor(u + 0.5);
    const double vR = std::floor(v + 0.5);
    double best = 1e300;
    // In a skewed lattice the rounded coordinates can miss the nearest point, so its eight
    // neighbours are tried too. With a = (100, 0), b = (60, 20) and delta = (64, 8), u and v are
    // 0.4 and round to the origin, about 64.5 away, while b is only about 12.6 away.
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            const geom::Vec2 r = delta - a * (uR + i) - b * (vR + j);
            best = std::min(best, std::hypot(r.x, r.y));
        }
    }
    return best;
}

}  // namespace qor::layout
