#include "layout/auto_start.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/search_cache.h"

namespace qor::layout {
namespace {

// Two origins closer than this modulo the lattice are the same start.
constexpr double kSameStart = 20.0;
// Bounds on the work a hostile step can ask for: samples per lattice vector and refine radius (mm).
constexpr double kMaxSamplesPerAxis = 400.0;
constexpr double kMaxRefineRadius = 100.0;

std::string startKey(const geom::Shape& shape, const LayoutParams& params, const CostWeights& weights,
                     std::int32_t count, double step)
{
    std::string key = "S";
    appendKeyShape(key, shape);
    appendKeyParams(key, params);
    for (double w : {weights.narrow, weights.balanceX, weights.anchor, weights.pieces, weights.balanceY,
                     weights.bottomCut})
        appendKeyDouble(key, w);
    appendKeyInt(key, count);
    return appendKeyDouble(key, step);
}

geom::Vec2 rotated(geom::Vec2 p, double theta)
{
    return {p.x * std::cos(theta) - p.y * std::sin(theta), p.y * std::cos(theta) + p.x * std::sin(theta)};
}

double radians(const LayoutParams& params)
{
    return params.angle * std::numbers::pi / 180.0;
}

// Whether two face origins lay the same start, i.e. differ by less than 20 mm modulo the lattice.
bool sameStart(const Lattice& lattice, double theta, geom::Vec2 p, geom::Vec2 q)
{
    const geom::Vec2 uv = coordsOf(lattice, rotated(p - q, -theta));
    const double du = uv.x - std::round(uv.x);
    const double dv = uv.y - std::round(uv.y);
    const geom::Vec2 d = lattice.a * du + lattice.b * dv;
    return std::hypot(d.x, d.y) < kSameStart;
}

bool sameAsAny(const Lattice& lattice, double theta, const std::vector<AutoStartCandidate>& kept, geom::Vec2 p)
{
    return std::any_of(kept.begin(), kept.end(),
                       [&](const AutoStartCandidate& c) { return sameStart(lattice, theta, c.origin, p); });
}

std::int32_t samplesAlong(geom::Vec2 v, double step)
{
    return static_cast<std::int32_t>(std::clamp(std::ceil(std::hypot(v.x, v.y) / step), 1.0, kMaxSamplesPerAxis));
}

// The start cost of every sample of one lattice cell, in grid order.
std::vector<AutoStartCandidate> coarseGrid(const geom::Shape& shape, const LayoutParams& params,
                                           const CostWeights& weights, const Lattice& lattice, double step)
{
    const StartGridContext context{shape, params, weights, lattice, samplesAlong(lattice.b, step),
                                   samplesAlong(lattice.a, step)};
    const auto total = static_cast<std::uint64_t>(context.nx) * static_cast<std::uint64_t>(context.ny);
    return parallelMap<AutoStartCandidate>(total, [&](std::uint64_t k) { return gridCandidate(context, k); });
}

// The cheapest of the seed and the square grid around it (radius, spacing in whole mm); ties keep
// the seed or the earlier trial.
AutoStartCandidate refined(const geom::Shape& shape, const LayoutParams& params, const CostWeights& weights,
                           const AutoStartCandidate& seed, int radius, int spacing)
{
    StartListContext context{shape, params, weights, {}};
    for (int dx = -radius; dx <= radius; dx += spacing)
        for (int dy = -radius; dy <= radius; dy += spacing)
            if (dx != 0 || dy != 0) context.origins.push_back(seed.origin + geom::Vec2{double(dx), double(dy)});
    const auto trials = parallelMap<AutoStartCandidate>(
        context.origins.size(), [&](std::uint64_t k) { return listCandidate(context, k); });
    AutoStartCandidate best = seed;
    for (const auto& trial : trials)
        if (candidateBefore(trial, best)) best = trial;
    return best;
}

// The first count candidates of the sorted list that are distinct starts.
std::vector<AutoStartCandidate> distinctSeeds(const std::vector<AutoStartCandidate>& sorted, const Lattice& lattice,
                                              double theta, std::size_t count)
{
    std::vector<AutoStartCandidate> seeds;
    for (const auto& c : sorted) {
        if (seeds.size() >= count) break;
        if (!sameAsAny(lattice, theta, seeds, c.origin)) seeds.push_back(c);
    }
    return seeds;
}

std::vector<AutoStartCandidate> autoStartSearch(const geom::Shape& shape, const LayoutParams& params,
                                                const CostWeights& weights, std::int32_t count, double step)
{
    // Check the pattern and params; a step that is not a positive number gives no search.
    Pattern storage;
    const Pattern* pattern = resolvePattern(params, storage);
    Lattice lattice;
    std::string error;
    if (!pattern || !checkLayoutParams(*pattern, params, lattice, error) || !std::isfinite(step) || step <= 0.0)
        return {};
    const double theta = radians(params);

    // Coarse grid over one lattice cell, cheapest first.
    auto grid = coarseGrid(shape, params, weights, lattice, step);
    std::stable_sort(grid.begin(), grid.end(), candidateBefore);
    const auto seeds = distinctSeeds(grid, lattice, theta, static_cast<std::size_t>(std::max(count, 0)));

    // Refine each seed on two finer grids; keep distinct results only.
    const int radius = static_cast<int>(std::min(std::ceil(step * 0.5), kMaxRefineRadius));
    std::vector<AutoStartCandidate> result;
    for (const auto& seed : seeds) {
        const auto best = refined(shape, params, weights, refined(shape, params, weights, seed, radius, 2), 2, 1);
        if (!sameAsAny(lattice, theta, result, best.origin)) result.push_back(best);
    }
    std::stable_sort(result.begin(), result.end(), candidateBefore);
    return result;
}

}  // namespace

std::vector<AutoStartCandidate> autoStart(const geom::Shape& shape, LayoutParams params, const CostWeights& weights,
                                          std::int32_t count, double step)
{
    const std::string key = startKey(shape, params, weights, count, step);
    if (auto cached = findCachedStarts(key)) return *cached;
    auto result = autoStartSearch(shape, params, weights, count, step);
    cacheStarts(key, result);
    return result;
}

std::optional<std::vector<AutoStartCandidate>> cachedAutoStart(const geom::Shape& shape, const LayoutParams& params,
                                                              const CostWeights& weights, std::int32_t count,
                                                              double step)
{
    return findCachedStarts(startKey(shape, params, weights, count, step));
}

}  // namespace qor::layout
