// The start of a face's layout as shown, the shift step, a start at a distance from an edge and the
// narrowest cuts.
#include <algorithm>
#include <cmath>

#include "desktop/interact/start_targets.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {

LayoutStart layoutStartOf(const model::ResolvedSurface& face)
{
    LayoutStart out;
    const geom::Box box = geom::bounds(face.surface.outline);
    // An inherited face or inverted bounds return early; valid is set only at the end, once the
    // start is known.
    if (face.inherited || box.minX > box.maxX) return out;
    out.surfaceKey = face.surface.key;
    out.autoStart = face.finish.autoStart;
    out.angle = face.params.angle;
    // A stored start counts only while the automatic start is off; without a stored one the
    // computed start is used even then.
    if (out.autoStart || !face.finish.start) {
        // Half the extent in from the lower-left corner, at most 300 mm on each axis.
        const geom::Vec2 near{box.minX + std::min(600.0, box.maxX - box.minX) / 2.0,
                              box.minY + std::min(600.0, box.maxY - box.minY) / 2.0};
        out.start = {layout::canonicalOrigin(face.params, near), layout::AnchorMode::Joint, layout::AnchorMode::Joint};
    } else {
        out.start = *face.finish.start;
    }
    out.point = out.start.at;
    out.valid = true;
    return out;
}

double layoutShiftStep(const layout::LayoutParams& params, bool vertical, bool coarse, bool halfTile)
{
    geom::Box cell;
    geom::Box tile;
    // A half-tile step outranks the coarse one; when no tile bounds are found, the plain 10 or 1
    // mm step applies.
    if (halfTile && layout::firstTileBounds(params, cell, tile)) {
        // True within 1° of a quarter turn either way: 270 and -90 both reduce to 90.
        const bool turned = std::abs(std::fmod(std::abs(params.angle), 180.0) - 90.0) < 1.0;
        // At a quarter turn the tile's width runs vertically, so a 600 × 300 tile then shifts by
        // 300 up and 150 sideways.
        return vertical == turned ? (tile.maxX - tile.minX) / 2.0 : (tile.maxY - tile.minY) / 2.0;
    }
    return coarse ? 10.0 : 1.0;
}

geom::Vec2 startAtEdgeDistance(const std::array<std::optional<geom::Vec2>, 4>& edges, geom::Vec2 point, int side,
                               double distance)
{
    // The range check must come first, as it guards the index into edges.
    if (side < 0 || side > 3 || !edges[side]) return point;
    const geom::Vec2 edge = *edges[side];
    // Sides 0 and 2 add the distance, 1 and 3 subtract it; the other coordinate stays as it was.
    if (side == 0) point.x = edge.x + distance;
    if (side == 1) point.x = edge.x - distance;
    if (side == 2) point.y = edge.y + distance;
    if (side == 3) point.y = edge.y - distance;
    return point;
}

std::vector<NarrowCut> narrowCutsOf(const layout::FaceLayout& layout, std::size_t count)
{
    std::vector<NarrowCut> cuts = layout::narrowCutMarks(layout.main);
    for (const layout::RegionLayout& region : layout.regions) {
        std::vector<NarrowCut> more = layout::narrowCutMarks(region.result);
        cuts.insert(cuts.end(), more.begin(), more.end());
    }
    // Stable, so cuts of equal width keep the main layout's before the regions'. Sorting has to
    // precede the trim below, or narrow cuts of later regions could be dropped.
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const NarrowCut& a, const NarrowCut& b) { return a.width < b.width; });
    if (cuts.size() > count) cuts.resize(count);
    return cuts;
}

}  // namespace qor::desktop
