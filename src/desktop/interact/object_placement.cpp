// The placement of a product being placed: the rules tried in order for a plan point, for a wall and
// for a face of the 3D view, then the snap and the laundry fit; and the top rule for the top of a
// block picked in the 3D view.
#include "desktop/interact/object_placement.h"

#include "base/translation.h"
#include "desktop/interact/wall_item_picks.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/rounding.h"
#include "room/bath_accessories.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"
#include "room/surface_kinds.h"
#include "room/wall_fit.h"

namespace qor::desktop {
namespace {

/// The bath accessory options every placement uses.
const model::BathSnapOptions kBathOptions{600.0, 150.0, 25.0, 60.0, 0.08};

bool usableAsset(const model::Asset& asset) { return asset.size[0] > 0.0 && asset.size[1] > 0.0; }

/// Moves the object so that the middle of its footprint lands on p.
void centreOn(model::Object& object, const model::Asset& asset, geom::Vec2 p)
{
    const geom::Vec2 centre = model::objectFootprintCentre(object, asset);
    object.pos[0] += p.x - centre.x;
    object.pos[1] += p.y - centre.y;
}

/// The placement's object snapped where it stands; the snap's caption is added unless already there.
void snapPlacement(const model::Room& room, const model::Catalog& catalog, double tolerance, Placement& placement)
{
    model::Object& object = placement.object;
    PlacementSnapResult s = placementSnap(room, catalog, object, {object.pos[0], object.pos[1]}, tolerance, false);
    object.pos[0] = s.point.x;
    object.pos[1] = s.point.y;
    placement.guides = std::move(s.guides);
    if (!s.label.empty() && placement.label.find(s.label) == std::string::npos) placement.label += " · " + s.label;
}

/// Lights on the ceiling or a track: centred on p, a track light then seated on the nearest track.
bool placeLight(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset, geom::Vec2 p,
                Placement& placement)
{
    if (!asset.light || (asset.light->mount != "track" && asset.light->mount != "ceiling")) return false;
    centreOn(placement.object, asset, p);
    if (asset.light->mount == "ceiling")
        placement.label = tr("на потолок");
    else
        placement.label = model::seatOnTrack(placement.object, room, catalog) ? tr("на шинопровод")
                                                                              : tr("нужен шинопровод");
    return true;
}

/// A bath screen or curtain on the nearest bath; false when the product is neither or no bath is near.
bool placeOnBath(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset, geom::Vec2 p,
                 Placement& placement)
{
    std::optional<model::AccessoryPlacement> bath = model::snapToBath(room, catalog, asset, p, kBathOptions);
    if (!bath) return false;
    placement.object = std::move(bath->object);
    placement.label = std::move(bath->label);
    return true;
}

/// Whether the product stands on a block's top it is put on: what stands on the floor at its default
/// height, rather than hanging on a wall, on a block's face (a toilet, a bidet) or under the ceiling.
bool standsOnTops(const model::Room& room, const model::Asset& asset)
{
    model::Object object;
    object.pos[2] = model::assetDefaultElevation(asset, room);
    return asset.kind != "toilet" && asset.kind != "bidet" && model::standsOnFloor(object, asset);
}

/// The block whose top the surface key names ("solid:" id ":top"); null for any other key.
const model::Solid* solidOfTopKey(const model::Room& room, const std::string& key)
{
    static constexpr std::string_view prefix = "solid:";
    static constexpr std::string_view suffix = ":top";
    if (key.size() <= prefix.size() + suffix.size() || !key.starts_with(prefix) || !key.ends_with(suffix))
        return nullptr;
    const std::string id = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    for (const model::Solid& solid : room.solids)
        if (solid.id == id) return &solid;
    return nullptr;
}

}  // namespace

bool placeOnSolidTop(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                     const model::Solid& solid, geom::Vec2 p, double rotation, double tolerance, bool free,
                     Placement& placement)
{
    if (!usableAsset(asset) || !standsOnTops(room, asset)) return false;
    const double top = solid.elevation + solid.height;
    // What the model takes for resting on this block, as the placing tool binds it.
    const auto onTop = [&](const model::Object& object) {
        return model::blockObjectStandsOn(room, object) == solid.id;
    };
    Placement on;
    on.ok = true;
    // Against the nearest wall as on the floor, where that keeps it on the top.
    const model::WallHit hit = model::nearestWallOf(room, p);
    bool atWall = false;
    if (!free && hit.wall >= 0 && (hit.distance < 600.0 || isWallFixture(asset))) {
        on.object = objectAgainstWall(room, asset, hit);
        on.object.pos[2] = top;
        on.object.wall = -1;  // it goes with the block, which goes with its walls
        atWall = onTop(on.object);
    }
    if (!atWall) {
        // Centred on the point; a product deeper than the top there has its back at the point.
        on.object = model::Object{};
        on.object.asset = asset.id;
        on.object.rot = rotation;
        on.object.pos = {p.x, p.y, top};
        centreOn(on.object, asset, p);
        if (!onTop(on.object)) on.object.pos = {p.x, p.y, top};
    }
    if (!onTop(on.object)) return false;
    on.hostId = solid.id;
    on.label = trArgs("на «%1»", solid.name.empty() ? model::solidKindTitle(solid.kind) : solid.name);
    if (!free) {
        Placement snapped = on;
        snapPlacement(room, catalog, tolerance, snapped);
        if (onTop(snapped.object)) on = std::move(snapped);
    }
    placement = std::move(on);
    return true;
}

Placement placeAtPoint(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                       geom::Vec2 p, double rotation, double tolerance, bool free)
{
    Placement placement;
    if (room.contour.size() < 3 || !usableAsset(asset)) return placement;
    placement.ok = true;
    placement.object.asset = asset.id;
    placement.object.pos[2] = model::assetDefaultElevation(asset, room);
    placement.object.rot = rotation;
    if (free) {
        centreOn(placement.object, asset, p);
        placement.label = tr("свободно");
        return placement;
    }
    if (placeLight(room, catalog, asset, p, placement)) return placement;
    if (placeOnNearbySolid(room, asset, p, placement)) return placement;
    if (placeOnBath(room, catalog, asset, p, placement)) return placement;
    // Near a wall, or a wall fixture at any distance: against the nearest wall; else standing free.
    const model::WallHit hit = model::nearestWallOf(room, p);
    if (hit.wall >= 0 && (hit.distance < 600.0 || isWallFixture(asset))) {
        placeAgainstWall(room, asset, hit, placement);
    } else {
        centreOn(placement.object, asset, p);
        placement.label = tr("свободно");
    }
    snapPlacement(room, catalog, tolerance, placement);
    fitIntoFurniture(room, catalog, placement);
    return placement;
}

Placement placeAtWall(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset, int wall,
                      double along, double tolerance)
{
    Placement placement;
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    if (wall < 0 || wall >= n || !usableAsset(asset)) return placement;
    const model::WallHit hit{wall, 0.0, along, geom::distance(contour[wall], contour[(wall + 1) % n])};
    placement.ok = true;
    placeAgainstWall(room, asset, hit, placement);
    snapPlacement(room, catalog, tolerance, placement);
    fitIntoFurniture(room, catalog, placement);
    return placement;
}

Placement placeOnFace(const model::Room& room, const model::Catalog& catalog, const model::Asset& asset,
                      const std::string& surfaceKey, const std::array<double, 3>& point, double rotation,
                      double tolerance, bool free)
{
    const geom::Vec2 p{point[0], point[1]};
    if (model::bathAccessoryKind(asset) != 0) {
        Placement placement;
        if (placeOnBath(room, catalog, asset, p, placement)) {
            placement.ok = true;
            return placement;
        }
    }
    if (const model::Solid* solid = solidOfTopKey(room, surfaceKey)) {
        Placement placement;
        if (placeOnSolidTop(room, catalog, asset, *solid, p, rotation, tolerance, free, placement)) return placement;
    }
    geom::Vec2 origin;
    geom::Vec2 direction;
    const std::optional<int> wall = leadingWallIndex(surfaceKey);
    if (wall && room.wallAxis(*wall, origin, direction)) {
        Placement placement = placeAtWall(room, catalog, asset, *wall, geom::dot(p - origin, direction), tolerance);
        if (free) {
            // The picked height puts the middle of the product there, on the 10 mm step, never below the floor.
            const double e = model::roundToStep(point[2] - asset.size[2] / 2.0, 10.0);
            placement.object.pos[2] = e > 0.0 ? e : 0.0;
        }
        return placement;
    }
    return placeAtPoint(room, catalog, asset, p, rotation, tolerance, free);
}

}  // namespace qor::desktop
