// Laying a split finish and building the regions of border bands and carpets.
#include "layout/regions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"

namespace qor::layout {
namespace {

// Shares one face out by shrinking FaceLayout::mainArea step by step, so the zones handed on for
// laying do not overlap. layRegions fixes the order: empty and cutout insets first, then decor
// insets, then regions by priority, and the remainder is laid with the main parameters. Whoever
// comes earlier wins an overlap, so reordering the steps changes the result. The two builders at
// the end lay nothing themselves; they turn an outline into RegionSpec lists of the kind
// layRegions takes.
std::vector<geom::Shape> polygonShape(const geom::Polygon& polygon) { return {geom::Shape{geom::ccw(polygon), {}}}; }

// Removes empty and cutout insets from the main area and measures what they covered.
void cutOutInsets(FaceLayout& layout, const std::vector<InsetSpec>& insets)
{
    std::vector<geom::Shape> cutouts;
    for (const InsetSpec& inset : insets)
        if (inset.kind != model::InsetKind::Decor && inset.polygon.size() >= 3)
            cutouts.push_back({geom::ccw(inset.polygon), {}});
    if (cutouts.empty()) return;
    // The cutouts are united first so that shared ground counts once: two 100 × 100 squares
    // overlapping by 50 × 100 give 15000, not 20000.
    const std::vector<geom::Shape> joined = geom::unite(cutouts, {});
    // Measured before the subtraction below; afterwards the intersection would be empty.
    layout.cutoutArea = geom::area(geom::intersect(layout.mainArea, joined));
    layout.mainArea = geom::subtract(layout.mainArea, joined);
}

// Each decor inset takes what earlier decor insets left of the main area.
void placeDecor(FaceLayout& layout, const std::vector<InsetSpec>& insets)
{
    for (const InsetSpec& inset : insets) {
        if (inset.kind != model::InsetKind::Decor || inset.polygon.size() < 3) continue;
        const std::vector<geom::Shape> zone = polygonShape(inset.polygon);
        // The polygon is kept whole, while the area counts just what is still free. A decor inset
        // lying entirely inside a cutout therefore keeps its entry, with area 0.
        layout.decor.push_back({inset.id, inset.polygon, geom::area(geom::intersect(layout.mainArea, zone))});
        layout.mainArea = geom::subtract(layout.mainArea, zone);
    }
}

// Regions by descending priority (list order among equals), each taking its zone from the main area.
void layRegionAreas(FaceLayout& layout, const std::vector<RegionSpec>& specs)
{
    // Sorting indices leaves the specs in place and lets each result return to its spec's slot:
    // priorities 1, 5, 5 are visited as 1, 2, 0.
    std::vector<std::size_t> order(specs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return specs[x].priority > specs[y].priority; });
    layout.regions.resize(specs.size());
    for (const std::size_t k : order) {
        const RegionSpec& spec = specs[k];
        RegionLayout& region = layout.regions[k];
        region.id = spec.id;
        // The region's share has to be taken before its zone leaves the main area in the next
        // statement.
        region.area = geom::intersect(spec.area, layout.mainArea);
        layout.mainArea = geom::subtract(layout.mainArea, spec.area);
        region.result = layWithPattern(region.area, spec.params);
        // Keeps the first failure in priority order, which may differ from list order. The
        // remaining regions are still laid.
        if (!region.result.error.empty() && layout.error.empty())
            layout.error = trArgs("Область «%1»: %2", spec.id, region.result.error);
    }
}

// The outline counter-clockwise without repeated consecutive vertices, which have no side of their own.
geom::Polygon distinctCcw(const geom::Polygon& outline)
{
    geom::Polygon c = geom::ccw(outline);
    geom::Polygon out;
    out.reserve(c.size());
    // Only exactly equal neighbours merge, and the loop below drops a closing point that repeats
    // the first: A, B, B, C, A leaves three vertices.
    for (const geom::Vec2 p : c)
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

std::string decimal(std::size_t k)
{
    // A 64-bit value has at most 20 digits, so to_chars cannot run out of room. It writes no
    // terminator, hence the string is built up to `end`.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, k).ptr;
    return std::string(buf, end);
}

}  // namespace

FaceLayout layRegions(const geom::Shape& face, const LayoutParams& mainParams, const std::vector<RegionSpec>& regions,
                      const std::vector<InsetSpec>& insets)
{
    FaceLayout layout;
    layout.mainArea = geom::unite({face}, {});
    cutOutInsets(layout, insets);
    placeDecor(layout, insets);
    layRegionAreas(layout, regions);
    layout.main = layWithPattern(layout.mainArea, mainParams);
    if (!layout.main.error.empty() && layout.error.empty()) layout.error = layout.main.error;
    return layout;
}

// Corner k of the outer and inner outlines must belong to the same field vertex, because each
// side's quad is assembled by index. This relies on offsetPolygon returning its vertices one for
// one and in order.
std::vector<RegionSpec> borderBandRegions(const geom::Polygon& outline, double gap, const LayoutParams& band,
                                          std::int32_t priority, const std::string& idPrefix)
{
    const geom::Polygon field = distinctCcw(outline);
    const std::size_t n = field.size();
    if (n < 3) return {};
    const geom::Polygon outer = gap > 0 ? geom::offsetPolygon(field, gap) : field;
    // With gap 10, tile width 100 and joint 2 the outlines lie at offsets 10 and 112, leaving room
    // for one row and its joint.
    const geom::Polygon inner = geom::offsetPolygon(field, gap + band.tileW + band.joint);

    std::vector<RegionSpec> specs;
    specs.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = (k + 1) % n;
        RegionSpec spec;
        spec.id = idPrefix + ":" + decimal(k);
        // Neighbouring quads share the edge from outer[next] to inner[next], which splits each
        // corner between them, so bands of equal priority do not compete there.
        spec.area = polygonShape({outer[k], outer[next], inner[next], inner[k]});
        spec.params = band;
        spec.params.patternId = "straight";
        const geom::Vec2 side = outer[next] - outer[k];
        // The row follows its side: one running from (0, 0) to (0, 500) gets 90 degrees, whatever
        // angle `band` carried.
        spec.params.angle = std::atan2(side.y, side.x) * 180.0 / 3.141592653589793;
        spec.params.origin = outer[k];
        spec.params.anchor.reset();
        spec.priority = priority;
        specs.push_back(std::move(spec));
    }
    return specs;
}

std::vector<RegionSpec> carpetLayoutRegions(const geom::Polygon& outline, double gap, const LayoutParams& band,
                                            const LayoutParams& field, std::int32_t priority)
{
    std::vector<RegionSpec> specs = borderBandRegions(outline, gap, band, priority, "carpet-border");
    RegionSpec spec;
    spec.id = "carpet-field";
    spec.priority = priority - 1;
    // The same offset as the inner edge of the bands, so the field begins where they end.
    const geom::Polygon inner = geom::offsetPolygon(geom::ccw(outline), gap + band.tileW + band.joint);
    const geom::Box box = geom::bounds(inner);
    spec.params = field;
    // Here field.origin is a shift from the centre of the field's bounding box, not a position:
    // for a box of 0..1000 by 0..600, a shift of (20, 0) gives (520, 300).
    spec.params.origin = geom::Vec2{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2} + field.origin;
    spec.area = {geom::Shape{inner, {}}};
    specs.push_back(std::move(spec));
    return specs;
}

}  // namespace qor::layout
