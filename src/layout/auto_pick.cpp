/*
 * Searches for the pattern origin with the lowest cost on a face and offers further origins that
 * differ visibly from it. Trials come from a grid over one lattice cell, or from a line over one
 * period when a single axis may move; they are scored in batches, and the cheapest are refined on
 * ever finer offsets. autoPick keeps its result in a cache under a key built from its inputs, and
 * autoVariants starts from that pick before it ranks and refines its own grid. The model functions
 * at the end turn a room's surface into these inputs and lay each pick once more for its piece
 * counts.
 */
#include "layout/auto_pick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/auto_start.h"
#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/search_cache.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"

namespace qor::layout {
namespace {

// Bounds on the samples a hostile tile size can ask for: per lattice vector, and along a line.
constexpr double kMaxCellSamples = 400.0;
// The line step is at most 6 mm, so the samples reach no further than 3999 × 6 = 23994 mm from the
// start.
constexpr std::int64_t kMaxLineSamples = 4000;

// How a refinement takes a trial: by how much it must be cheaper, and whether it must be valid.
struct TakeRule {
    // Costs that differ only by rounding count as equal, so the earlier pick stays.
    double margin = 1e-6;
    // When set, a cheaper trial that is not valid is passed over; autoVariants needs this, the
    // single pick does not ask for it.
    bool validOnly = false;
};

// The trial grid of a search: its sampling step, the cell or line origins and the line direction.
struct SearchGrid {
    double step = 0.0;
    // Decides how trialsAround spreads its trials; direction is read only when this is true.
    bool line = false;
    geom::Vec2 direction;
    std::vector<geom::Vec2> origins;
};

// The shared inputs of every trial.
struct PickInputs {
    // These are references to the caller's arguments, so a PickInputs must not outlive the call
    // that built it.
    const geom::Shape& shape;
    const LayoutParams& params;
    const Visibility& visibility;
    const std::vector<LinkedFace>& linkedFaces;
    const AutoWeights& weights;
};

// Whatever can change the pick has to go into the key, or a cached pick would be returned for a
// different question. A new input of the search therefore needs a line here as well.
std::string pickKey(const PickInputs& in, AutoSearch search)
{
    std::string key = "P";
    appendKeyShape(key, in.shape);
    appendKeyParams(key, in.params);
    appendKeyVisibility(key, in.visibility);
    appendKeyWeights(key, in.weights);
    appendKeyInt(key, search.alongX ? 1 : 0);
    appendKeyInt(key, search.alongY ? 1 : 0);
    // The count goes in ahead of the faces, so that lists of different length differ before their
    // contents are read.
    appendKeyInt(key, static_cast<std::int32_t>(in.linkedFaces.size()));
    for (const auto& linked : in.linkedFaces) {
        appendKeyShape(key, linked.shape);
        appendKeyDouble(key, linked.offset.x);
        appendKeyDouble(key, linked.offset.y);
        appendKeyVisibility(key, linked.visibility);
    }
    return key;
}

AutoPick evaluate(const PickInputs& in, geom::Vec2 origin)
{
    return evaluatePick(in.shape, in.params, in.visibility, in.linkedFaces, in.weights, origin);
}

// bestOf and the stable sort settle ties by position, so they depend on the picks being in the
// order of the origins.
std::vector<AutoPick> evaluateAll(const PickInputs& in, const std::vector<geom::Vec2>& origins)
{
    return parallelMap<AutoPick>(origins.size(), [&](std::uint64_t k) { return evaluate(in, origins[k]); });
}

// Offsets from −radius while ≤ radius in increments of spacing.
std::vector<double> offsets(double radius, double spacing)
{
    std::vector<double> out;
    for (std::int64_t i = 0;; ++i) {
        // Multiplying the index avoids the drift of repeated addition. Radius 2 and spacing 1 give
        // -2, -1, 0, 1, 2; radius 13 and spacing 6 give -13, -7, -1, 5, 11, so neither 0 nor the
        // upper end is sure to occur. The spacing must be above 0, or the loop would not end.
        const double t = -radius + static_cast<double>(i) * spacing;
        if (t > radius + 1e-9) break;
        out.push_back(t);
    }
    return out;
}

// The cell grid: the lattice vectors sampled at about a twentieth of the shorter one.
SearchGrid cellGrid(geom::Vec2 origin, geom::Vec2 a, geom::Vec2 b)
{
    SearchGrid grid;
    // Lattice vectors of 600 and 300 mm give a step of 15 mm and 40 × 20 = 800 trials.
    grid.step = std::clamp(std::min(length(a), length(b)) / 20.0, 5.0, 25.0);
    // Where the cap applies, the samples still span the whole vector, only further apart than
    // grid.step.
    const double na = std::clamp(std::ceil(length(a) / grid.step), 1.0, kMaxCellSamples);
    const double nb = std::clamp(std::ceil(length(b) / grid.step), 1.0, kMaxCellSamples);
    // The fractions stop short of 1, because a shift by a full lattice vector repeats the layout
    // of fraction 0.
    for (double q = 0; q < na; ++q)
        for (double r = 0; r < nb; ++r) grid.origins.push_back(origin + a * (q / na) + b * (r / nb));
    return grid;
}

// The line grid along one face axis over one lattice period; offset 0 only when asked.
SearchGrid lineGrid(const LayoutParams& params, AutoSearch search, geom::Vec2 a, geom::Vec2 b, bool withZero)
{
    SearchGrid grid;
    grid.line = true;
    grid.direction = search.alongX ? geom::Vec2{1, 0} : geom::Vec2{0, 1};
    double period = latticePeriodAlong(params, grid.direction);
    // Without a period along the axis, twice the longer lattice vector serves as the length to
    // search.
    if (period <= 0.0) period = 2.0 * std::max(length(a), length(b));
    // A period of 600 mm gives 4 mm steps; one of 1200 mm would give 8 and is held to 6.
    grid.step = std::clamp(period / 150.0, 2.0, 6.0);
    for (std::int64_t i = withZero ? 0 : 1; i < kMaxLineSamples; ++i) {
        const double t = static_cast<double>(i) * grid.step;
        // An offset of a whole period repeats offset 0, so the end is left out.
        if (t >= period - 1e-9) break;
        grid.origins.push_back(params.origin + grid.direction * t);
    }
    return grid;
}

// The trial origins around a point: a square grid for a cell search, a segment for a line search.
std::vector<geom::Vec2> trialsAround(const SearchGrid& grid, geom::Vec2 at, double radius, double spacing)
{
    const auto ts = offsets(radius, spacing);
    std::vector<geom::Vec2> out;
    if (grid.line) {
        // Offset 0 is the pick being refined, whose cost is already known.
        for (double t : ts)
            if (t != 0.0) out.push_back(at + grid.direction * t);
        return out;
    }
    for (double dx : ts)
        for (double dy : ts)
            if (dx != 0.0 || dy != 0.0) out.push_back(at + geom::Vec2{dx, dy});
    return out;
}

// The first trial in order that beats the current pick by the rule's margin, repeatedly.
AutoPick bestOf(AutoPick best, const std::vector<AutoPick>& trials, TakeRule rule)
{
    // The margin applies to the best so far, not to the pick passed in, and that first pick is not
    // itself checked for validity.
    for (const auto& trial : trials)
        if ((trial.valid || !rule.validOnly) && trial.score.cost < best.score.cost - rule.margin) best = trial;
    return best;
}

AutoPick refine(const PickInputs& in, const SearchGrid& grid, const AutoPick& pick, double radius, double spacing,
                TakeRule rule)
{
    // All trials lie around the pick handed in; a better one found in this pass does not move the
    // centre until the next pass.
    return bestOf(pick, evaluateAll(in, trialsAround(grid, pick.origin, radius, spacing)), rule);
}

// The coarse pass, then the fine pass of radius 2 and spacing 1.
AutoPick refineTwice(const PickInputs& in, const SearchGrid& grid, const AutoPick& pick, TakeRule rule)
{
    // Half a step reaches about midway to the neighbouring samples. A step of 15 gives radius 8
    // and spacing 3, that is offsets -8, -5, -2, 1, 4 and 7 on each axis.
    const double radius = std::ceil(grid.step * 0.5);
    // The floor of 1 mm also keeps the spacing above 0 for steps under 4, as offsets requires.
    const double spacing = std::max(std::floor(grid.step * 0.25), 1.0);
    // The inner call is the coarse pass, and the fine pass is centred on what it returns.
    return refine(in, grid, refine(in, grid, pick, radius, spacing, rule), 2.0, 1.0, rule);
}

bool costBefore(const AutoPick& first, const AutoPick& second)
{
    return first.score.cost < second.score.cost;
}

std::vector<AutoPick> sortedByCost(std::vector<AutoPick> picks)
{
    // A stable sort keeps equal costs in grid order, so the same inputs lead to the same choice.
    std::stable_sort(picks.begin(), picks.end(), costBefore);
    return picks;
}

AutoPick cellSearch(const PickInputs& in, geom::Vec2 a, geom::Vec2 b, AutoPick result)
{
    const SearchGrid grid = cellGrid(in.params.origin, a, b);
    const auto sorted = sortedByCost(evaluateAll(in, grid.origins));
    // Four samples are refined because the cheapest coarse sample need not lead to the cheapest
    // refined origin.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, sorted.size()); ++i) {
        const AutoPick refined = refineTwice(in, grid, sorted[i], TakeRule{});
        if (refined.score.cost < result.score.cost - 1e-6) result = refined;
    }
    return result;
}

AutoPick lineSearch(const PickInputs& in, AutoSearch search, geom::Vec2 a, geom::Vec2 b, AutoPick result)
{
    const SearchGrid grid = lineGrid(in.params, search, a, b, false);
    // The grid omits offset 0, since result already holds the evaluated starting origin.
    result = bestOf(result, evaluateAll(in, grid.origins), TakeRule{});
    // The fine pass runs on the calling thread.
    const double reach = std::floor(grid.step);
    // The centre is fixed before the loop; reading result.origin inside it would shift the later
    // trials whenever one was taken.
    const geom::Vec2 at = result.origin;
    for (double w = -reach; w <= reach; ++w)
        if (w != 0.0) result = bestOf(result, {evaluate(in, at + grid.direction * w)}, TakeRule{});
    return result;
}

AutoPick autoPickSearch(const PickInputs& in, AutoSearch search)
{
    // Returned as it is, marked not valid, when the parameters yield no lattice or neither axis
    // may move.
    AutoPick result{in.params.origin, CutScore{}, false};
    geom::Vec2 a, b;
    if (!latticeOf(in.params, a, b) || (!search.alongX && !search.alongY)) return result;
    // The starting origin is the pick to beat, and both searches replace it only by a cheaper one,
    // so the outcome costs no more than the start.
    result = evaluate(in, in.params.origin);
    if (search.alongX && search.alongY) return cellSearch(in, a, b, result);
    return lineSearch(in, search, a, b, result);
}

// False for an empty list, so the first candidate gets through; an origin at exactly the distance
// does not count as near.
bool nearAny(const std::vector<AutoPick>& picks, geom::Vec2 origin, geom::Vec2 a, geom::Vec2 b, double distance)
{
    return std::any_of(picks.begin(), picks.end(), [&](const AutoPick& p) {
        return latticeDistance(origin - p.origin, a, b) < distance;
    });
}

// Valid candidates, cheapest first, at least 2 × sep apart modulo the lattice; at most `wanted`.
std::vector<AutoPick> variantSeeds(const std::vector<AutoPick>& sorted, geom::Vec2 a, geom::Vec2 b, double sep,
                                   std::size_t wanted)
{
    std::vector<AutoPick> seeds;
    for (const auto& c : sorted) {
        if (seeds.size() >= wanted) break;
        // Seeds need twice the separation because refinement moves each of them afterwards.
        if (c.valid && !nearAny(seeds, c.origin, a, b, 2.0 * sep)) seeds.push_back(c);
    }
    return seeds;
}

}  // namespace

AutoPick autoPick(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                  const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights, AutoSearch search)
{
    const PickInputs in{shape, params, visibility, linkedFaces, weights};
    const std::string key = pickKey(in, search);
    // The lookup comes before any trial is laid; results that are not valid are cached too, which
    // spares repeating a search that found nothing.
    if (auto cached = findCachedPick(key)) return *cached;
    const AutoPick pick = autoPickSearch(in, search);
    cachePick(key, pick);
    return pick;
}

std::vector<AutoPick> autoVariants(const geom::Shape& shape, const LayoutParams& params, const Visibility& visibility,
                                   const std::vector<LinkedFace>& linkedFaces, const AutoWeights& weights,
                                   AutoSearch search, std::int32_t count, double minSeparation)
{
    geom::Vec2 a, b;
    if (count <= 0 || !latticeOf(params, a, b) || (!search.alongX && !search.alongY)) return {};
    const AutoPick best = autoPick(shape, params, visibility, linkedFaces, weights, search);
    // Without a valid best pick there is nothing to offer variants of.
    if (!best.valid) return {};
    std::vector<AutoPick> result{best};
    if (count == 1) return result;

    const PickInputs in{shape, params, visibility, linkedFaces, weights};
    // A 600 × 300 tile gives 300 × 0.125 = 37.5 mm; a 100 mm tile would give 12.5 and is raised to
    // 20.
    const double sep = minSeparation > 0.0 ? minSeparation : std::max(std::min(params.tileL, params.tileW) * 0.125, 20.0);
    const SearchGrid grid = search.alongX && search.alongY ? cellGrid(params.origin, a, b)
                                                           : lineGrid(params, search, a, b, true);
    // Up to four seeds per wanted variant leave spares for those dropped below as too close; a
    // count of 3 allows 12.
    const auto seeds = variantSeeds(sortedByCost(evaluateAll(in, grid.origins)), a, b, sep,
                                    4 * static_cast<std::size_t>(count));

    // Refine every seed, then keep the cheapest that stay sep apart from every pick kept.
    std::vector<AutoPick> refined;
    // The seeds are valid and only valid trials may replace them, so each refined pick is valid
    // too.
    for (const auto& seed : seeds) refined.push_back(refineTwice(in, grid, seed, TakeRule{1e-9, true}));
    // Refinement can change the order of the costs, hence the second sort.
    for (const auto& pick : sortedByCost(std::move(refined))) {
        if (result.size() >= static_cast<std::size_t>(count)) break;
        // Refined seeds may have drifted together: at a 25 mm step, two that were 40 mm apart can
        // end 12 mm apart. The test also covers the best pick, and the result may hold fewer than
        // count.
        if (!nearAny(result, pick.origin, a, b, sep)) result.push_back(pick);
    }
    return result;
}

}  // namespace qor::layout

namespace qor::model {

std::vector<layout::LinkedFace> linkedFacesOf(const Room& room, const std::vector<Surface>& faces,
                                              const std::string& hostKey)
{
    std::vector<layout::LinkedFace> linked;
    for (const auto& f : faces) {
        // A face with a finish of its own is left out, even if it links to the host.
        if (!f.link || f.link->sourceKey != hostKey || room.finishes.count(f.key)) continue;
        const SurfaceLink& l = *f.link;
        // Only faces that follow the host on both axes, with positive scales and no relaxed link,
        // take part in the score.
        if (!l.followU || !l.followV || l.scaleU <= 0.0 || l.scaleV <= 0.0 || l.relaxed) continue;
        linked.push_back({geom::Shape{f.outline, f.holes}, {l.offsetU, l.offsetV}, layout::Visibility{}});
    }
    return linked;
}

std::vector<StartVariant> startVariants(const Room& room, const Catalog& catalog, const std::string& surfaceKey,
                                        std::int32_t count)
{
    const auto finish = room.finishes.find(surfaceKey);
    // A surface divided by regions or insets gets no variants, since the search below treats the
    // face as one shape under one layout.
    if (finish == room.finishes.end() || !finish->second.regions.empty() || !finish->second.insets.empty()) return {};
    const auto faces = surfacesOf(room);
    const auto face = std::find_if(faces.begin(), faces.end(), [&](const Surface& f) { return f.key == surfaceKey; });
    if (face == faces.end()) return {};

    const layout::LayoutParams params = effectiveLayoutParams(*face, finish->second, catalog, layout::autoStart);
    const geom::Shape shape{face->outline, face->holes};
    // Both axes are free here, and the separation of 0 selects the default derived from the tile
    // size.
    const auto picks = layout::autoVariants(shape, params, visibilityOf(room, catalog, *face),
                                            linkedFacesOf(room, faces, surfaceKey), layout::AutoWeights{},
                                            layout::AutoSearch{true, true}, count, 0);
    std::vector<StartVariant> variants;
    for (const auto& pick : picks) {
        layout::LayoutParams laid = params;
        laid.origin = pick.origin;
        // A pick carries only origin, score and validity, so the layout is repeated at its origin
        // for the whole, cut and narrow counts.
        const layout::LayoutResult result = layout::layPattern(shape, laid);
        variants.push_back({pick.origin, pick.score, result.whole, result.cut, result.narrow, pick.score.minVisibleCut});
    }
    return variants;
}

}  // namespace qor::model
