#include "surface/room_surfaces.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "geom/polygon.h"
#include "layout/auto_start.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/face_materials.h"
#include "surface/linked_faces.h"
#include "surface/room_layout.h"
#include "surface/shower_floor_layout.h"
#include "surface/wall_items.h"

namespace qor::model {
namespace {

/// Faces without an origin from the room solver find their own start with the face-alone search,
/// which the layout engine caches.
const AutoStartSearch& faceStartSearch()
{
    static const AutoStartSearch search = &layout::autoStart;
    return search;
}

/// The finish a face is laid with: its own, continued from its link source, or inherited from it.
/// Empty when the face has neither a finish nor a laid source.
std::optional<SurfaceFinish> finishOf(const Room& room, const Surface& face, const ResolvedSurface* source,
                                      bool& inherited, bool& followsSource)
{
    inherited = false;
    followsSource = false;
    const auto own = room.finishes.find(face.key);
    if (own == room.finishes.end()) {
        if (!source) return std::nullopt;
        // Inherit the source's articles and its layout, continued through the link.
        SurfaceFinish finish;
        finish.skuSlots = source->finish.skuSlots;
        finish.base = source->finish.base;
        finish.params = source->params;
        finish = linkedFinish(finish, source->params, *face.link);
        finish.params.anchor.reset();
        finish.autoStart = false;
        inherited = true;
        followsSource = true;
        return finish;
    }
    SurfaceFinish finish = own->second;
    if (source && followsLinkSource(finish, source->finish)) {
        finish = linkedFinish(finish, source->params, *face.link);
        followsSource = true;
    }
    return finish;
}

/// The face-alone search of one face served from the start cache only. A search it lacks sets
/// `missed` and answers with the origin that part of the face was laid with before (a region is
/// known by its polygon, anything else is the main area), or with nothing when the face is new, so
/// the face keeps its stored origin.
AutoStartSearch cachedStartSearch(const SurfaceFinish& finish, const FaceStarts* before, bool& missed)
{
    return [&finish, before, &missed](const geom::Shape& shape, const layout::LayoutParams& params,
                                      const layout::CostWeights& weights, std::int32_t count, double step) {
        std::optional<std::vector<layout::AutoStartCandidate>> found =
            layout::cachedAutoStart(shape, params, weights, count, step);
        if (found) return std::move(*found);
        missed = true;
        if (!before) return std::vector<layout::AutoStartCandidate>{};
        std::optional<geom::Vec2> origin;
        if (shape.holes.empty())
            for (const Region& region : finish.regions)
                if (const auto stored = before->regions.find(region.id);
                    stored != before->regions.end() && shape.outer == geom::ccw(region.polygon)) {
                    origin = stored->second;
                    break;
                }
        layout::AutoStartCandidate kept;
        kept.origin = origin ? *origin : before->main;
        return std::vector<layout::AutoStartCandidate>{kept};
    };
}

/// Lays the faces in order with the given start origins. With `quick`, the faces' own start
/// searches are answered from the caches only (see Laid::cachedSearchesOnly).
std::vector<ResolvedSurface> layFaces(const Room& room, const Catalog& catalog, std::vector<Surface> faces,
                                      const StartOrigins& origins, Laid* quick)
{
    std::vector<ResolvedSurface> result;
    std::map<std::string, std::size_t> position;
    std::map<std::string, ZoneLayout> zones;

    for (Surface& face : faces) {
        // A face that takes a material is painted, not laid.
        if (faceMaterial(room, face, &catalog)) continue;

        // Sources come before the faces linked to them, so a laid source is already in the result.
        const ResolvedSurface* source = nullptr;
        if (face.link)
            if (const auto found = position.find(face.link->sourceKey); found != position.end())
                source = &result[found->second];
        bool inherited = false;
        bool followsSource = false;
        std::optional<SurfaceFinish> chosen = finishOf(room, face, source, inherited, followsSource);
        if (!chosen) continue;
        SurfaceFinish finish = std::move(*chosen);
        fillInsertSlot(finish.skuSlots, catalog);
        addWallItemHoles(room, face, finish);
        const FaceStarts* before = nullptr;
        if (quick)
            if (const auto it = quick->laidBefore.find(face.key); it != quick->laidBefore.end()) before = &it->second;
        const AutoStartSearch search =
            quick ? cachedStartSearch(finish, before, quick->searchesLeft) : faceStartSearch();

        // Slope planes of a shower zone share one layout; other faces may take the room solver's origin.
        SurfaceFinish working = finish;
        const bool shared = shareShowerZoneLayout(room, face, catalog, zones, working, search);
        if (const auto origin = origins.find(face.key);
            origin != origins.end() && !followsSource && !inherited && !shared) {
            working.autoStart = false;
            working.start.reset();
            working.params.origin = origin->second;
        }

        LaidFinish laid = resolveSurface(face, working, catalog, search);
        if (followsSource && retryFallbackOrigin(face, working, catalog, laid, search))
            finish.params.origin = working.params.origin;
        // Along slope break lines the layout leaves a joint-wide gap; the resolved face stays the same.
        if (Surface gapped; room.breakLineGapFace(face, laid.params.joint, gapped))
            laid = resolveSurface(gapped, working, catalog, search);
        relaxHoleCuts(finish, laid);

        position[face.key] = result.size();
        result.push_back(ResolvedSurface{std::move(face), std::move(finish), inherited, followsSource,
                                         std::move(laid.params), std::move(laid.regionParams),
                                         std::move(laid.layout)});
    }
    return result;
}

}  // namespace

std::vector<ResolvedSurface> resolveSurfaces(const Room& room, const Catalog& catalog, std::vector<Surface> faces,
                                             const StartOrigins& origins)
{
    return layFaces(room, catalog, std::move(faces), origins, nullptr);
}

std::vector<ResolvedSurface> resolvedSurfacesOf(const Room& room, const Catalog& catalog)
{
    // The quick path: what the caches hold; faces still to be solved find their own start meanwhile.
    std::vector<Surface> faces = finishableSurfaces(room, catalog);
    StartOrigins origins;
    cachedStartOrigins(room, catalog, faces, origins);
    return resolveSurfaces(room, catalog, std::move(faces), origins);
}

std::vector<ResolvedSurface> refineSurfaces(const Room& room, const Catalog& catalog, Laid& laid)
{
    std::vector<Surface> faces = finishableSurfaces(room, catalog);
    laid.origins.clear();
    std::vector<std::string> pending;
    laid.complete = cachedStartOrigins(room, catalog, faces, laid.origins, &pending);
    if (!laid.complete) {
        bool remembered = true;
        for (const std::string& key : pending) remembered = remembered && laid.previous.count(key) > 0;
        if (remembered) {
            // The faces keep their earlier start points until the full search is ready.
            for (const std::string& key : pending) laid.origins[key] = laid.previous.at(key);
        } else {
            laid.origins = roomStartOrigins(room, catalog, faces);
            laid.complete = true;
        }
    }
    laid.searchesLeft = false;
    if (!laid.cachedSearchesOnly) return resolveSurfaces(room, catalog, std::move(faces), laid.origins);
    std::vector<ResolvedSurface> result = layFaces(room, catalog, std::move(faces), laid.origins, &laid);
    if (laid.searchesLeft) laid.complete = false;
    return result;
}

std::map<std::string, FaceStarts> faceStartsOf(const std::vector<ResolvedSurface>& faces)
{
    std::map<std::string, FaceStarts> starts;
    for (const ResolvedSurface& face : faces) {
        FaceStarts& kept = starts[face.surface.key];
        kept.main = face.params.origin;
        const std::size_t count = std::min(face.finish.regions.size(), face.regionParams.size());
        for (std::size_t i = 0; i < count; ++i) kept.regions[face.finish.regions[i].id] = face.regionParams[i].origin;
    }
    return starts;
}

}  // namespace qor::model
