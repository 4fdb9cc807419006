// Tile brush preview: the hovered faces laid with the brush tile and their piece outlines in 3D.
#include "desktop/interact/brush_preview.h"

#include "desktop/interact/brush_payloads.h"
#include "layout/auto_start.h"
#include "model/catalog.h"
#include "surface/face_links.h"
#include "surface/resolve_surface.h"

namespace qor::desktop {
namespace {

/// The face's finish with the brush tile put in; a painted or bare face is previewed as tiled, as
/// laying the tile on the whole face makes it.
model::SurfaceFinish brushFinish(const model::Room& room, const std::string& key, const BrushTarget& target,
                                 const std::string& skuId)
{
    // Works on a copy, so the room keeps its stored finish. A face without one starts from a
    // default finish.
    const auto own = room.finishes.find(key);
    model::SurfaceFinish finish = own == room.finishes.end() ? model::SurfaceFinish{} : own->second;
    finish.material.clear();
    if (target.regionId.empty()) {
        // All slots are replaced by the one tile, so a mix of several tiles is previewed as a
        // single one.
        finish.skuSlots = {skuId};
        // Only a face that was not tiled before gets an automatic start, and only if no start is
        // stored. A face already tiled keeps its start settings.
        if (finish.base != model::FinishBase::Tile) {
            finish.base = model::FinishBase::Tile;
            if (!finish.start) finish.autoStart = true;
        }
        return finish;
    }
    // For a region only that region's slots change; the face's base and own tile stay, and an
    // unmatched id changes no slots.
    for (model::Region& region : finish.regions)
        if (region.id == target.regionId) region.skuSlots = {skuId};
    return finish;
}

// The preview laid with the given start search.
std::vector<Segment3> previewWith(const PlanGeometry& geometry, const BrushTarget& target, const std::string& skuId,
                                  const model::Catalog& catalog, double offset, std::size_t limit,
                                  const model::AutoStartSearch& search)
{
    // Returns no segments for an incomplete target, an unknown article or an object key, because
    // none of these can be laid on a face.
    std::vector<Segment3> segments;
    if (target.roomId.empty() || target.surfaceKey.empty() || !model::findSku(catalog, skuId) ||
        parseObjectPayload(target.surfaceKey))
        return segments;
    // With a zone the faces come from its list, and surfaceKey only has to be filled in.
    const std::vector<std::string> keys =
        target.zone.empty() ? std::vector<std::string>{target.surfaceKey} : target.zone;
    for (const std::string& key : keys) {
        const model::Surface* face = geometry.findFace(key);
        if (!face) continue;
        const model::SurfaceFinish finish = brushFinish(geometry.room, key, target, skuId);
        const model::LaidFinish laid = model::resolveSurface(*face, finish, catalog, search);
        const geom::Vec3 normal = model::faceNormal(*face);
        // The main layout and the regions append to the same vector, so the limit holds for the
        // whole preview, not for each face.
        layoutEdges3d(laid.layout.main, *face, normal, offset, segments, limit);
        for (const layout::RegionLayout& region : laid.layout.regions)
            layoutEdges3d(region.result, *face, normal, offset, segments, limit);
        // Stops before the next face is resolved, which spares a layout whose edges would not fit.
        if (segments.size() >= limit) break;
    }
    return segments;
}

// Follows the chain of inserts. An article already in out ends the recursion, so A with insert B
// whose insert is A stops after two entries.
void addArticle(const model::Catalog& catalog, const std::string& id, model::Catalog& out)
{
    const model::Sku* sku = model::findSku(catalog, id);
    if (sku == nullptr || !out.skus.emplace(id, *sku).second) return;
    if (!sku->insertSku.empty()) addArticle(catalog, sku->insertSku, out);
}

}  // namespace

// Hands the full start search to the layout, so this call may take as long as the searches do.
// cachedTileBrushPreview is the variant that only looks starts up.
std::vector<Segment3> tileBrushPreview(const PlanGeometry& geometry, const BrushTarget& target,
                                       const std::string& skuId, const model::Catalog& catalog, double offset,
                                       std::size_t limit)
{
    return previewWith(geometry, target, skuId, catalog, offset, limit, &layout::autoStart);
}

std::optional<std::vector<Segment3>> cachedTileBrushPreview(const PlanGeometry& geometry, const BrushTarget& target,
                                                            const std::string& skuId, const model::Catalog& catalog,
                                                            double offset, std::size_t limit)
{
    // Captured by reference, so the flag set inside the search is still readable here after
    // previewWith returns.
    bool missed = false;
    // A start not in the cache ends the search with none; the lays after it are thrown away.
    const model::AutoStartSearch cachedOnly = [&missed](const geom::Shape& shape, const layout::LayoutParams& params,
                                                        const layout::CostWeights& weights, std::int32_t count,
                                                        double step) {
        // After one miss the result is already lost, so later searches return at once without a
        // cache lookup.
        if (missed) return std::vector<layout::AutoStartCandidate>{};
        std::optional<std::vector<layout::AutoStartCandidate>> found =
            layout::cachedAutoStart(shape, params, weights, count, step);
        if (!found) missed = true;
        return found ? std::move(*found) : std::vector<layout::AutoStartCandidate>{};
    };
    std::vector<Segment3> segments = previewWith(geometry, target, skuId, catalog, offset, limit, cachedOnly);
    // One miss discards the whole preview, including faces already laid. A target that cannot be
    // laid runs no search and so gives an empty list, not nullopt.
    if (missed) return std::nullopt;
    return segments;
}

// Collects from every finish of the room, not just the target's: brushFinish starts from the
// stored finish and leaves the slots of untouched regions in place, so laying a face can need
// articles other than the brush tile.
model::Catalog brushPreviewCatalog(const PlanGeometry& geometry, const std::string& skuId,
                                   const model::Catalog& catalog)
{
    model::Catalog out;
    addArticle(catalog, skuId, out);
    for (const auto& [key, finish] : geometry.room.finishes) {
        for (const std::string& slot : finish.skuSlots) addArticle(catalog, slot, out);
        for (const model::Region& region : finish.regions)
            for (const std::string& slot : region.skuSlots) addArticle(catalog, slot, out);
    }
    return out;
}

// A piece without parts is drawn by its outline. With parts, each part's outer edge and holes are
// drawn instead, and the outline is not.
void layoutEdges3d(const layout::LayoutResult& result, const model::Surface& frame, geom::Vec3 normal, double offset,
                   std::vector<Segment3>& segments, std::size_t limit)
{
    for (const layout::LaidTile& piece : result.pieces) {
        if (segments.size() >= limit) return;
        if (piece.parts.empty()) {
            polygonEdges3d(piece.outline, frame, normal, offset, segments, limit);
            continue;
        }
        for (const geom::Shape& part : piece.parts) {
            polygonEdges3d(part.outer, frame, normal, offset, segments, limit);
            for (const geom::Polygon& hole : part.holes) polygonEdges3d(hole, frame, normal, offset, segments, limit);
        }
    }
}

// The limit counts what segments already holds, not what this call adds: with 98 present and a
// limit of 100, a square adds two edges. An empty polygon adds none.
void polygonEdges3d(const geom::Polygon& polygon, const model::Surface& frame, geom::Vec3 normal, double offset,
                    std::vector<Segment3>& segments, std::size_t limit)
{
    const geom::Vec3 lift = normal * offset;
    // Takes face coordinates into the scene: x along axisU and y along axisV from the origin, then
    // off the face by the lift.
    const auto map = [&](geom::Vec2 p) { return frame.origin + frame.axisU * p.x + frame.axisV * p.y + lift; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (segments.size() >= limit) return;
        // The remainder joins the last corner to the first, so a triangle gives edges 0-1, 1-2 and
        // 2-0.
        segments.push_back({map(polygon[i]), map(polygon[(i + 1) % polygon.size()])});
    }
}

}  // namespace qor::desktop
