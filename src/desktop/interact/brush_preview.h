#pragma once
// The joints the tile brush would lay on the hovered faces, as 3D line segments lifted off the faces
// along their normals. The faces are laid on copies of their finishes; the project is not touched.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "desktop/interact/plan_geometry.h"
#include "geom/vec3.h"
#include "layout/layout_result.h"

namespace qor::model {
struct Catalog;
}  // namespace qor::model

namespace qor::desktop {

/// One line of the preview in scene millimetres.
struct Segment3 {
    geom::Vec3 a;
    geom::Vec3 b;
};

/// The outlines of every piece the tile would lay on the target's faces, at most `limit` segments.
std::vector<Segment3> tileBrushPreview(const PlanGeometry& geometry, const BrushTarget& target,
                                       const std::string& skuId, const model::Catalog& catalog, double offset,
                                       std::size_t limit);
/// The same preview when every automatic start it needs is in the start cache, at the cost of the lays
/// alone; empty when a start search is still to run, which is then for a worker.
std::optional<std::vector<Segment3>> cachedTileBrushPreview(const PlanGeometry& geometry, const BrushTarget& target,
                                                            const std::string& skuId, const model::Catalog& catalog,
                                                            double offset, std::size_t limit);
/// The articles a preview over the geometry's room reads: the brush tile, those of the room's
/// finishes and regions and their inserts; a small catalogue to hand to a worker.
model::Catalog brushPreviewCatalog(const PlanGeometry& geometry, const std::string& skuId,
                                   const model::Catalog& catalog);
/// Appends the outline of every piece of the layout, stopping at `limit` segments.
void layoutEdges3d(const layout::LayoutResult& result, const model::Surface& frame, geom::Vec3 normal, double offset,
                   std::vector<Segment3>& segments, std::size_t limit);
/// Appends the edges of one closed face polygon, stopping at `limit` segments.
void polygonEdges3d(const geom::Polygon& polygon, const model::Surface& frame, geom::Vec3 normal, double offset,
                    std::vector<Segment3>& segments, std::size_t limit);

}  // namespace qor::desktop
