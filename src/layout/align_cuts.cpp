// The search for the lattice origin whose cuts are best: no narrow cut, the narrowest cut as wide as
// the target, then symmetry, then fewer pieces. Every candidate is a full layout of the face.
#include <algorithm>
#include <cmath>

#include "layout/cut_stats.h"
#include "layout/lay_pattern.h"

namespace qor::layout {
namespace {

// Most grid steps along one lattice vector and most line-search steps: giant tile sizes would
// otherwise make millions of layouts. Real tiles stay far below both (a 3200 mm slab needs 107 and
// 1600).
constexpr double kMaxGridSteps = 256;
constexpr double kMaxLineSteps = 4096;

struct Search {
    const geom::Shape& face;
    const LayoutParams& params;
    const AlignOptions& options;
    double target = 0.0;
};

AlignCandidate evaluate(const Search& s, geom::Vec2 origin)
{
    LayoutParams p = s.params;
    p.origin = origin;
    const LayoutResult result = layPattern(s.face, p);
    AlignCandidate c;
    c.origin = origin;
    c.stats = cutStatsOf(s.face, p, &result);
    c.score = result.error.empty() ? alignScore(c.stats, result, s.options, s.target) : 1e300;
    return c;
}

// Strict improvement only, so earlier candidates win ties.
void keepBetter(AlignCandidate& best, AlignCandidate c)
{
    if (best.score - 1e-9 > c.score) best = std::move(c);
}

// Offsets are taken from the candidate itself, not from the moving best.
AlignCandidate refine(const Search& s, const AlignCandidate& c, double radius, double step)
{
    AlignCandidate best = c;
    for (double dx = -radius; dx <= radius + 1e-9; dx += step)
        for (double dy = -radius; dy <= radius + 1e-9; dy += step)
            if (dx != 0.0 || dy != 0.0) keepBetter(best, evaluate(s, c.origin + geom::Vec2{dx, dy}));
    return best;
}

// Both axes free: a grid over one lattice period, then the three best refined twice.
void gridSearch(const Search& s, geom::Vec2 A, geom::Vec2 B, AlignCandidate& best)
{
    double g = std::clamp(std::min(length(A), length(B)) / 16, 5.0, 30.0);
    g = std::max({g, length(A) / kMaxGridSteps, length(B) / kMaxGridSteps});
    const int count = std::max(1, static_cast<int>(std::ceil(length(A) / g)));
    const int n = std::max(1, static_cast<int>(std::ceil(length(B) / g)));
    std::vector<AlignCandidate> candidates;
    candidates.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(n));
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < n; ++j)
            candidates.push_back(evaluate(s, s.params.origin + (double(i) / count) * A + (double(j) / n) * B));
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const AlignCandidate& x, const AlignCandidate& y) { return x.score < y.score; });
    const std::size_t top = std::min<std::size_t>(3, candidates.size());
    for (std::size_t k = 0; k < top; ++k) {
        const AlignCandidate coarse = refine(s, candidates[k], std::ceil(g / 2), std::max(1.0, std::floor(g / 4)));
        keepBetter(best, refine(s, coarse, 2, 1));
    }
}

// The shortest lattice period along d, or twice the longer lattice vector when none is parallel to d.
double periodAlong(geom::Vec2 d, geom::Vec2 A, geom::Vec2 B)
{
    double t = 1e300;
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            if (i == 0 && j == 0) continue;
            const geom::Vec2 v = double(i) * A + double(j) * B;
            const double along = geom::dot(v, d);
            if (std::abs(geom::cross(v, d)) < 1e-6 && along > 1e-6) t = std::min(t, along);
        }
    }
    return t < 1e299 ? t : 2 * std::max(length(A), length(B));
}

// One axis free: 2 mm steps over one period, then one millimetre either side of the best.
void lineSearch(const Search& s, geom::Vec2 A, geom::Vec2 B, AlignCandidate& best)
{
    const geom::Vec2 d = s.options.moveX ? geom::Vec2{1, 0} : geom::Vec2{0, 1};
    const double t = periodAlong(d, A, B);
    const double step = std::max(2.0, t / kMaxLineSteps);
    for (double u = step; u < t - 1e-9; u += step) keepBetter(best, evaluate(s, s.params.origin + u * d));
    keepBetter(best, evaluate(s, best.origin - d));
    keepBetter(best, evaluate(s, best.origin + d));
}

geom::Vec2 turned(geom::Vec2 v, double cosA, double sinA) { return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA}; }

}  // namespace

double alignScore(const CutStats& stats, const LayoutResult& result, const AlignOptions& options, double target)
{
    const double m = stats.cut > 0 ? std::min(target, stats.minCut) : target;
    double score = 100 * (target - m) + 1000000.0 * stats.narrow;
    if (stats.left > 0 && stats.right > 0) score += std::abs(stats.left - stats.right) * (options.symmetricX ? 40 : 0.3);
    if (stats.bottom > 0 && stats.top > 0) score += std::abs(stats.bottom - stats.top) * (options.symmetricY ? 40 : 0.1);
    const double units = result.sheets > 0 ? result.sheets : result.whole + result.cut;
    return score + 4 * units;
}

bool latticeVectors(const LayoutParams& params, geom::Vec2& a, geom::Vec2& b)
{
    Pattern storage;
    const Pattern* pattern = resolvePattern(params, storage);
    if (!pattern || !(params.tileL > 0) || !(params.tileW > 0)) return false;
    const double moduleL = params.tileL + params.joint;
    const double moduleW = (pattern->squareOnly ? params.tileL : params.tileW) + params.joint;
    a = evalPoint(pattern->a, moduleL, moduleW);
    b = evalPoint(pattern->b, moduleL, moduleW);
    return std::abs(geom::cross(a, b)) > 1e-6;
}

AlignReport alignCuts(const geom::Shape& face, const LayoutParams& params, const AlignOptions& options)
{
    // The current layout.
    const LayoutResult laid = layPattern(face, params);
    AlignReport report;
    report.origin = params.origin;
    report.before = report.after = cutStatsOf(face, params, &laid);
    geom::Vec2 a, b;
    if (!laid.error.empty() || !latticeVectors(params, a, b) || !(options.moveX || options.moveY)) return report;

    // Target width and the initial candidate.
    Pattern storage;
    const double widthW = resolvePattern(params, storage)->squareOnly ? params.tileL : params.tileW;
    const Search s{face, params, options,
                   std::max(std::min(params.tileL, widthW) / 2, 1.5 * report.before.minCutUsed)};
    const AlignCandidate initial = evaluate(s, params.origin);
    AlignCandidate best = initial;

    // The search over the lattice turned by the layout angle.
    const double radians = params.angle * 3.141592653589793 / 180.0;
    const geom::Vec2 A = turned(a, std::cos(radians), std::sin(radians));
    const geom::Vec2 B = turned(b, std::cos(radians), std::sin(radians));
    if (options.moveX && options.moveY) gridSearch(s, A, B, best);
    else lineSearch(s, A, B, best);

    report.improved = initial.score - 1e-6 > best.score;
    if (report.improved) {
        report.origin = best.origin;
        report.after = best.stats;
    }
    return report;
}

}  // namespace qor::layout
