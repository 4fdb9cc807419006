/*
 * Turns a face and its finish into laid tiles with the parameters they were laid by.
 * resolveSurface first builds the region and inset inputs, then takes one of three paths: regions
 * only for a painted or unfinished base, one cached lay for a plain face, or a lay shared between
 * the main area, regions and insets. In each path SKU sizes go into the parameters before an
 * origin is anchored or searched, since both work from those parameters. groupLaidCuts then
 * assigns face images to the finished pieces, and clearUntiledRegions empties the regions that
 * name no SKU.
 */
#include "surface/resolve_surface.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "geom/polygon.h"
#include "layout/face_variants.h"
#include "layout/lay_cache.h"
#include "layout/lay_pattern.h"
#include "layout/start_anchor.h"
#include "surface/finish_base.h"
#include "surface/sku_layout.h"

namespace qor::model {
namespace {

// The count and step every automatic start of a single face searches with.
constexpr std::int32_t kStartCandidates = 1;
constexpr double kStartStep = 20.0;

// Multiplier of the region index in a region's face-image seed, so regions do not repeat the main area.
constexpr std::uint32_t kRegionSeedStep = 7919;

geom::Shape shapeOf(const Surface& face)
{
    return geom::Shape{face.outline, face.holes};
}

// The best candidate's origin, or nothing when there is no search or it finds no candidate.
std::optional<geom::Vec2> searchOrigin(const AutoStartSearch& search, const geom::Shape& shape,
                                       const layout::LayoutParams& params, const Surface& face)
{
    // Both an unset search and an empty result come back as nothing, and the callers then keep the
    // origin they already had.
    if (!search) return std::nullopt;
    const std::vector<layout::AutoStartCandidate> found =
        search(shape, params, autoStartWeights(face), kStartCandidates, kStartStep);
    if (found.empty()) return std::nullopt;
    return found.front().origin;
}

void startFromSearch(layout::LayoutParams& params, const AutoStartSearch& search, const geom::Shape& shape,
                     const Surface& face)
{
    if (const std::optional<geom::Vec2> origin = searchOrigin(search, shape, params, face)) params.origin = *origin;
}

// The SKU must be applied before the search, which receives these parameters and would otherwise
// look for a start with the wrong tile sizes. The region's polygon is brought to counter-clockwise
// order first, and the search runs over that same shape.
layout::RegionSpec regionInput(const Surface& face, const SurfaceFinish& finish, const Region& region,
                               const Catalog& catalog, const AutoStartSearch& search)
{
    layout::RegionSpec spec;
    spec.id = region.id;
    spec.area.push_back(geom::Shape{geom::ccw(region.polygon), {}});
    spec.params = region.params;
    applySkuToParams(spec.params, region.skuSlots, catalog, finish.jointFromSku);
    spec.priority = region.priority;
    if (region.autoStart) startFromSearch(spec.params, search, spec.area.front(), face);
    return spec;
}

std::vector<layout::InsetSpec> insetInputs(const SurfaceFinish& finish)
{
    std::vector<layout::InsetSpec> insets;
    insets.reserve(finish.insets.size());
    for (const Inset& inset : finish.insets) insets.push_back({inset.id, inset.kind, inset.polygon});
    return insets;
}

// The piece of the main area with the largest area, the first of equal ones.
const geom::Shape& largestPiece(const std::vector<geom::Shape>& pieces)
{
    // Needs at least one piece, which the caller checks. The result refers into the given vector,
    // so it is valid only while that vector is unchanged.
    std::size_t best = 0;
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (geom::area(pieces[i]) > geom::area(pieces[best])) best = i;
    return pieces[best];
}

// Only the text of the slots counts: a slot naming a SKU the catalogue lacks still makes the
// region a tiled one.
bool namesAnySku(const std::vector<std::string>& slots)
{
    for (const std::string& slot : slots)
        if (!slot.empty()) return true;
    return false;
}

}  // namespace

LaidFinish resolveSurface(const Surface& face, const SurfaceFinish& finish, const Catalog& catalog,
                          const AutoStartSearch& search)
{
    LaidFinish laid;
    const geom::Shape shape = shapeOf(face);

    // Region and inset inputs; a region with its own automatic start searches over its own polygon.
    std::vector<layout::RegionSpec> regions;
    // regions and laid.regionParams are filled in step with finish.regions. The later passes match
    // all of them by index, so no region may be skipped here.
    regions.reserve(finish.regions.size());
    for (const Region& region : finish.regions) {
        regions.push_back(regionInput(face, finish, region, catalog, search));
        laid.regionParams.push_back(regions.back().params);
    }
    const std::vector<layout::InsetSpec> insets = insetInputs(finish);

    // A painted or unfinished face is tiled in its regions only; any other base value reads as tile.
    if (finish.base == FinishBase::Paint || finish.base == FinishBase::None) {
        resolveRegionsOnly(face, finish, regions, insets, laid);
        groupLaidCuts(laid, finish, catalog);
        clearUntiledRegions(finish, laid);
        return laid;
    }

    // A plain face: the effective parameters over its whole shape.
    if (regions.empty() && insets.empty()) {
        laid.params = effectiveLayoutParams(face, finish, catalog, search);
        laid.layout.mainArea = {shape};
        laid.layout.main = layout::layPatternCached(shape, laid.params);
        laid.layout.error = laid.layout.main.error;
        groupLaidCuts(laid, finish, catalog);
        return laid;
    }

    // A face shared with regions and insets; an automatic start searches the largest piece left to
    // the main area and lays the main area again from the origin found.
    laid.params = finish.params;
    // Sizes come first because originForAnchor computes the origin from these parameters.
    applySkuToParams(laid.params, finish.skuSlots, catalog, finish.jointFromSku);
    if (!finish.autoStart && finish.start) laid.params.origin = layout::originForAnchor(laid.params, *finish.start);
    // With an automatic start this first lay runs from the origin in the finish's parameters. It
    // is needed all the same, as it yields the pieces of the main area that the search picks from.
    laid.layout = layout::layRegions(shape, laid.params, regions, insets);
    if (finish.autoStart && !laid.layout.mainArea.empty()) {
        const geom::Shape& piece = largestPiece(laid.layout.mainArea);
        if (const std::optional<geom::Vec2> origin = searchOrigin(search, piece, laid.params, face)) {
            laid.params.origin = *origin;
            // Only the main area is laid again; the regions and the division of the face stay as
            // they were. With pieces of area 2 and 5 the search sees the piece of 5, and both are
            // then laid from the origin it finds.
            laid.layout.main = layout::layWithPattern(laid.layout.mainArea, laid.params);
        }
    }
    groupLaidCuts(laid, finish, catalog);
    clearUntiledRegions(finish, laid);
    return laid;
}

// An automatic start takes precedence over a stored start anchor. If the search finds nothing, the
// origin from the finish's parameters stays and the anchor is still not used.
layout::LayoutParams effectiveLayoutParams(const Surface& face, const SurfaceFinish& finish, const Catalog& catalog,
                                           const AutoStartSearch& search)
{
    layout::LayoutParams params = finish.params;
    applySkuToParams(params, finish.skuSlots, catalog, finish.jointFromSku);
    if (!finish.autoStart) {
        if (finish.start) params.origin = layout::originForAnchor(params, *finish.start);
        return params;
    }
    startFromSearch(params, search, shapeOf(face), face);
    return params;
}

void applySkuToParams(layout::LayoutParams& params, const std::vector<std::string>& slots, const Catalog& catalog,
                      bool jointFromSku)
{
    const Sku* first = slots.empty() ? nullptr : findSku(catalog, slots.front());
    if (first) {
        // A second slot, when present, decides the insert by itself; the first SKU's own insert is
        // looked up only when the list has a single slot.
        const Sku* second = findSku(catalog, slots.size() >= 2 ? slots[1] : first->insertSku);
        applySkuToLayout(params, *first, jointFromSku, second);
    }
    // Runs even when no SKU was found, so that parameters with hand-set sizes go through the same
    // pattern step.
    layout::applyPatternSizes(params);
}

void fillInsertSlot(std::vector<std::string>& slots, const Catalog& catalog)
{
    const Sku* first = slots.empty() ? nullptr : findSku(catalog, slots.front());
    if (!first || first->insertSku.empty()) return;
    if (slots.size() < 2) slots.resize(2);
    // A second slot that is already filled is kept; the default insert only goes into an empty
    // one.
    if (slots[1].empty()) slots[1] = first->insertSku;
}

// Works on the finished layout, so it has to run after any second lay of the main area, whose new
// result would otherwise carry no assigned faces.
void groupLaidCuts(LaidFinish& laid, const SurfaceFinish& finish, const Catalog& catalog)
{
    layout::assignFaces(laid.layout.main, faceVariantCounts(finish.skuSlots, catalog), finish.faceSeed,
                        laid.params.joint);
    const std::size_t count = std::min(laid.layout.regions.size(), finish.regions.size());
    // Region i gets the seed (i + 1) * 7919 + faceSeed. With a faceSeed of 5, region 0 gets 7924
    // and region 1 gets 15843, while the main area uses 5 itself.
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned arithmetic: the seed wraps around instead of overflowing.
        const std::uint32_t seed = (static_cast<std::uint32_t>(i) + 1u) * kRegionSeedStep + finish.faceSeed;
        // Each region is grouped with its own joint; the main area's joint stands in only if no
        // parameters were recorded for that region.
        const double joint = i < laid.regionParams.size() ? laid.regionParams[i].joint : laid.params.joint;
        layout::assignFaces(laid.layout.regions[i].result, faceVariantCounts(finish.regions[i].skuSlots, catalog), seed,
                            joint);
    }
}

// Gives one count per slot, in slot order. An unknown SKU yields 0 instead of being left out,
// which would shift the counts of the slots after it. Counts are capped before the cast to 32
// bits.
std::vector<std::int32_t> faceVariantCounts(const std::vector<std::string>& slots, const Catalog& catalog)
{
    std::vector<std::int32_t> counts;
    counts.reserve(slots.size());
    for (const std::string& slot : slots) {
        const Sku* sku = findSku(catalog, slot);
        const std::size_t faces = sku ? sku->faces.size() : 0;
        counts.push_back(static_cast<std::int32_t>(
            std::min<std::size_t>(faces, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))));
    }
    return counts;
}

LaidFinish& clearUntiledRegions(const SurfaceFinish& finish, LaidFinish& laid)
{
    // Layout regions and finish regions are paired by index, and the smaller count keeps both
    // lookups in range.
    const std::size_t count = std::min(laid.layout.regions.size(), finish.regions.size());
    for (std::size_t i = 0; i < count; ++i)
        if (!namesAnySku(finish.regions[i].skuSlots)) laid.layout.regions[i].result = layout::LayoutResult{};
    return laid;
}

layout::CostWeights autoStartWeights(const Surface& face)
{
    const bool horizontal =
        face.kind == SurfaceKind::Floor || face.kind == SurfaceKind::Top || face.kind == SurfaceKind::Ceiling;
    // The last two weights depend on the face: a horizontal one gets balanceY 0.05 and bottomCut
    // 0, any other kind balanceY 0 and bottomCut 0.05.
    layout::CostWeights weights;
    weights.narrow = 10.0;
    weights.balanceX = 0.05;
    weights.anchor = 0.2;
    weights.pieces = 1.0;
    weights.balanceY = horizontal ? 0.05 : 0.0;
    weights.bottomCut = horizontal ? 0.0 : 0.05;
    return weights;
}

void resolveRegionsOnly(const Surface& face, const SurfaceFinish& finish, const std::vector<layout::RegionSpec>& regions,
                        const std::vector<layout::InsetSpec>& insets, LaidFinish& laid)
{
    laid.params = finish.params;
    // The main area lays nothing, but the engine still needs sizes it accepts to share the face.
    layout::LayoutParams sharing = finish.params;
    // One unusable size replaces both: 600 by 0 becomes 100 by 100. Only the local copy changes,
    // so laid.params still reports the finish's own values.
    if (sharing.tileL <= 0.0 || sharing.tileW <= 0.0) {
        sharing.tileL = 100.0;
        sharing.tileW = 100.0;
    }
    laid.layout = layout::layRegions(shapeOf(face), sharing, regions, insets);
    // The main lay was needed only to divide the face, so its tiles are dropped. Its error goes
    // too, and the loop below then reports the first region that has an error of its own.
    laid.layout.main = layout::LayoutResult{};
    laid.layout.error.clear();
    for (const layout::RegionLayout& region : laid.layout.regions) {
        if (!region.result.error.empty()) {
            laid.layout.error = region.result.error;
            break;
        }
    }
}

}  // namespace qor::model
