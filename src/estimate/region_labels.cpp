// Region captions. A region's area is what is left after regions of higher priority and cut-outs took
// their parts, so it may fall apart; the name goes into its largest piece.

#include "estimate/region_labels.h"

#include <utility>

#include "geom/polygon.h"
#include "layout/regions.h"
#include "surface/resolve_surface.h"

namespace qor::model {
namespace {

// The largest piece of every laid area of the region; null when it covers nothing. Equal areas keep
// the first piece met.
const geom::Shape* largestPiece(const layout::FaceLayout& layout, const std::string& regionId)
{
    const geom::Shape* best = nullptr;
    double bestArea = 0.0;
    for (const layout::RegionLayout& region : layout.regions) {
        if (region.id != regionId) continue;
        for (const geom::Shape& shape : region.area) {
            const double a = geom::area(shape);
            if (a > bestArea) {
                best = &shape;
                bestArea = a;
            }
        }
    }
    return best;
}

}  // namespace

std::vector<RegionLabel> regionLabels(const ResolvedSurface& surface)
{
    std::vector<RegionLabel> labels;
    // A continuing face shows its parent's layout, which carries the captions already.
    if (surface.followsSource) return labels;
    for (const Region& region : surface.finish.regions) {
        if (region.name.empty()) continue;
        const geom::Shape* piece = largestPiece(surface.layout, region.id);
        if (!piece) continue;
        RegionLabel label{region.id, region.name, {}, 0.0};
        label.at = geom::labelPoint(*piece, &label.clearance);
        labels.push_back(std::move(label));
    }
    return labels;
}

}  // namespace qor::model
