/*
 * Finds solids and niches by text, fits a footprint into the room outline, and adds or removes
 * finishes for niche shelves and solid faces. The functions that edit do so in place on the room
 * or footprint they are given. Those that add finishes skip keys already in room.finishes, so an
 * existing finish survives and a repeated run adds no duplicates.
 */
#include "cmd/tools/solid_niche_edit.h"

#include <algorithm>

#include "base/ids.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/niche_faces.h"

namespace qor::cmd::api::detail {
namespace {

// Returns the first match as a pointer into the vector, valid only until the vector changes. An
// empty name is never compared, so empty text does not pick an unnamed item by its name.
template <typename Item>
const Item* findByIdOrName(const std::vector<Item>& items, const std::string& text)
{
    for (const Item& item : items)
        if (item.id == text || (!item.name.empty() && item.name == text)) return &item;
    return nullptr;
}

}  // namespace

const model::Solid* findSolid(const model::Room& room, const std::string& text)
{
    return findByIdOrName(room.solids, text);
}

const model::Niche* findNiche(const model::Room& room, const std::string& text)
{
    return findByIdOrName(room.niches, text);
}

bool footprintInsideContour(const geom::Polygon& contour, const geom::Polygon& footprint)
{
    // Corners less than 1 unit from an edge count as inside, so a footprint drawn flush with a
    // wall passes despite rounding.
    const auto nearEdge = [&contour](geom::Vec2 point) {
        for (std::size_t i = 0; i < contour.size(); ++i)
            if (geom::segmentDistance(point, contour[i], contour[(i + 1) % contour.size()]) < 1.0) return true;
        return false;
    };
    return std::all_of(footprint.begin(), footprint.end(), [&](geom::Vec2 point) {
        return geom::contains(contour, point) || nearEdge(point);
    });
}

bool clipFootprintToRoom(const model::Room& room, geom::Polygon& footprint)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    if (footprintInsideContour(contour, footprint)) return true;

    const std::vector<geom::Shape> pieces = geom::clipTo(geom::Shape{contour, {}}, geom::ccw(footprint));
    const geom::Polygon* largest = nullptr;
    double largestArea = 0.0;
    for (const geom::Shape& piece : pieces) {
        // The footprint is a single polygon and cannot hold a hole, so such pieces are passed
        // over.
        if (!piece.holes.empty()) continue;
        const double area = geom::absArea(piece.outer);
        if (!largest || area > largestArea) {
            largest = &piece.outer;
            largestArea = area;
        }
    }
    // At least half the area must remain: a 1000 by 600 footprint needs 300000 left. On failure
    // the footprint is unchanged.
    if (!largest || largestArea < 0.5 * geom::absArea(footprint) || largestArea < 100.0) return false;
    footprint = *largest;
    return true;
}

void seedShelfFinishes(model::Room& room, const model::Niche& niche)
{
    // Shelves with a material of their own take no tile from the wall.
    if (!niche.shelfMaterial.empty()) return;
    const auto wall = room.finishes.find(model::wallKey(niche.wall));
    if (wall == room.finishes.end() || wall->second.skuSlots.empty()) return;
    const model::SurfaceFinish& source = wall->second;
    for (const model::NicheShelf& shelf : model::nicheShelves(niche)) {
        const std::string key = model::nicheShelfKey(niche, shelf.number);
        if (room.finishes.count(key)) continue;
        model::SurfaceFinish finish;
        finish.skuSlots = source.skuSlots;
        finish.params = source.params;
        // Origin and anchor describe the wall's own layout, so the shelf drops them and starts
        // automatically.
        finish.params.origin = {0.0, 0.0};
        finish.params.anchor.reset();
        finish.autoStart = true;
        finish.jointFromSku = source.jointFromSku;
        room.finishes.emplace(key, std::move(finish));
    }
}

void dropShelfFinishes(model::Room& room, const model::Niche& niche)
{
    // Matching by prefix also removes finishes of shelves the niche no longer has. The colon after
    // the id keeps n1 apart from n12.
    const std::string prefix = "niche:" + niche.id + ":shelf:";
    std::erase_if(room.finishes, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

void tileSolidFaces(model::Room& room, const model::Solid& solid, const std::string& skuId,
                    const model::Catalog* catalog)
{
    const model::Sku* sku = catalog ? model::findSku(*catalog, skuId) : nullptr;
    if (!sku) return;
    // Faces are taken from the room's surfaces, so the solid must already be in the room.
    const std::string prefix = "solid:" + solid.id + ":";
    for (const model::Surface& face : model::surfacesOf(room)) {
        if (!face.key.starts_with(prefix) || room.finishes.count(face.key)) continue;
        model::SurfaceFinish finish;
        finish.skuSlots = {skuId};
        finish.params.tileL = sku->size[0];
        finish.params.tileW = sku->size[1];
        finish.autoStart = true;
        room.finishes.emplace(face.key, std::move(finish));
    }
}

}  // namespace qor::cmd::api::detail
