#include "surface/face_materials.h"

#include <algorithm>

#include "estimate/material_library.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

namespace {

// A block or niche names a material unless its text is empty or "none", which older documents
// store for a tiled block or shelf.
bool namesMaterial(const std::string& id) { return !id.empty() && id != "none"; }

// Whether the finish lays tiles anywhere on the face.
bool carriesTiles(const SurfaceFinish& finish)
{
    const bool anySku = std::any_of(finish.skuSlots.begin(), finish.skuSlots.end(),
                                    [](const std::string& sku) { return !sku.empty(); });
    return anySku || !finish.regions.empty() || !finish.insets.empty();
}

// The material inherited from the face's block or niche shelf, before the library is consulted.
std::optional<FaceMaterial> hostMaterial(const Room& room, const Surface& surface)
{
    if (const Solid* solid = solidByKey(room, surface); solid && namesMaterial(solid->finishMaterial))
        return FaceMaterial{solid->finishMaterial, solid->finishColor, nullptr, true};
    const Niche* niche = nicheByKey(room, surface);
    // Only the shelves take the niche's material; its back and sides stay as they are.
    if (niche && surface.key.find(":shelf:") != std::string::npos && namesMaterial(niche->shelfMaterial))
        return FaceMaterial{niche->shelfMaterial, niche->shelfColor, nullptr, false};
    return std::nullopt;
}

}  // namespace

std::string keyIdAfter(std::string_view key, std::string_view prefix)
{
    if (!key.starts_with(prefix)) return {};
    const std::string_view rest = key.substr(prefix.size());
    return std::string(rest.substr(0, rest.find(':')));
}

const Solid* solidByKey(const Room& room, const Surface& surface)
{
    const std::string id = keyIdAfter(surface.key, "solid:");
    return id.empty() ? nullptr : findInById(room.solids, id);
}

const Niche* nicheByKey(const Room& room, const Surface& surface)
{
    const std::string id = keyIdAfter(surface.key, "niche:");
    return id.empty() ? nullptr : findInById(room.niches, id);
}

std::optional<FaceMaterial> faceMaterial(const Room& room, const Surface& surface, const Catalog* catalog)
{
    std::optional<FaceMaterial> found;
    if (const auto it = room.finishes.find(surface.key); it != room.finishes.end()) {
        const SurfaceFinish& finish = it->second;
        // The face's own material wins over its tiles; tiles without a material shut out the host's.
        if (!finish.material.empty())
            found = FaceMaterial{finish.material, finish.materialColor, nullptr, false};
        else if (carriesTiles(finish))
            return std::nullopt;
    }
    if (!found) found = hostMaterial(room, surface);
    if (!found) return std::nullopt;
    if (catalog) found->library = findMaterial(*catalog, found->material);
    if (found->color.empty() && found->library) found->color = found->library->color;
    return found;
}

std::optional<EdgeJoint> faceCornerJoin(const Room& room, const Surface& surface)
{
    if (const Solid* solid = solidByKey(room, surface)) return solid->edgeJoint;
    if (const Niche* niche = nicheByKey(room, surface)) return niche->edgeJoint;
    const std::string opening = keyIdAfter(surface.key, "reveal:");
    if (opening.empty()) return std::nullopt;
    if (const Opening* o = room.findOpening(opening)) return o->edgeJoint;
    return std::nullopt;
}

EdgeJoint cornerTreatment(const Room& room, const Surface& a, const Surface& b)
{
    const std::optional<EdgeJoint> j = faceCornerJoin(room, a);
    const std::optional<EdgeJoint> k = faceCornerJoin(room, b);
    // An explicit miter on either side wins; otherwise the first explicit join.
    if (j == EdgeJoint::Miter || k == EdgeJoint::Miter) return EdgeJoint::Miter;
    if (j) return *j;
    if (k) return *k;
    if (a.key.starts_with("wall:") && b.key.starts_with("wall:")) return room.wallCorners;
    return EdgeJoint::Butt;
}

double faceAreaM2(const Surface& surface)
{
    double area = geom::absArea(surface.outline);
    for (const geom::Polygon& hole : surface.holes) area -= geom::absArea(hole);
    return std::max(area, 0.0) / 1000000.0;
}

}  // namespace qor::model
