// The single placement rules: the wall rule with the boxes in its way, the installation and box rule
// for toilets and bidets, and the laundry fit.
#include "desktop/interact/object_placement.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/rounding.h"
#include "room/bath_accessories.h"
#include "room/laundry_fit.h"
#include "room/mount/placing.h"
#include "room/object_geometry.h"
#include "room/wall_fit.h"

namespace qor::desktop {
namespace {

/// How far the object must move forward (along its local -y) to stand in front of the solids that
/// reach no higher than its top and overlap its footprint; 0 when none is in the way.
double boxPush(const model::Room& room, const model::Object& object, const model::Asset& asset)
{
    const double top = object.pos[2] + asset.size[2];
    const std::vector<geom::Shape> footprint{{model::objectFootprint(object, asset), {}}};
    const geom::Vec2 back{object.pos[0], object.pos[1]};
    const double rot = object.rot * geom::kDegree;
    const geom::Vec2 forward{std::sin(rot), -std::cos(rot)};
    double push = 0.0;
    for (const model::Solid& solid : room.solids) {
        if (solid.elevation > top || solid.footprint.size() < 3) continue;
        if (geom::intersect(footprint, {{geom::ccw(solid.footprint), {}}}).empty()) continue;
        for (const geom::Vec2& c : solid.footprint) push = std::max(push, geom::dot(c - back, forward));
    }
    return push;
}

/// How far the back of a product against a wall stands in front of it, mm.
constexpr double kFromWall = 12.0;

/// How much farther from the wall's end at its origin (or at its other end) than its half width a
/// product reaching `reach` mm into the room must stand for its front not to cross the next wall,
/// on the 10 mm step: above 0 only where that wall leans over this one (a corner under 90°).
double sharpCornerMargin(const model::Room& room, int wall, bool atOrigin, double reach)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    const model::WallFrame frame = model::ccwWallFrame(contour, wall);
    if (!frame.valid) return 0.0;
    // Wall i runs from point i + 1 (its origin) to point i; the next walls leave those points.
    const geom::Vec2 corner = atOrigin ? frame.origin : frame.end();
    const geom::Vec2 next = contour[static_cast<std::size_t>(atOrigin ? (wall + 2) % n : (wall + n - 1) % n)];
    const double length = geom::distance(corner, next);
    if (!(length > 0.0)) return 0.0;
    const geom::Vec2 u = (next - corner) * (1.0 / length);
    const double over = atOrigin ? geom::dot(u, frame.along) : -geom::dot(u, frame.along);
    const double into = geom::dot(u, frame.inward);
    if (!(over > 0.0 && into > 0.0)) return 0.0;
    // A square corner of a turned room leans by the rounding of its points: that needs no step.
    return std::max(0.0, std::ceil(reach * over / into / 10.0 - 1e-6) * 10.0);
}

/// The nearest installation or box closer than 500 mm to the point (0 inside it); the first of equals.
const model::Solid* nearbySolid(const model::Room& room, geom::Vec2 p)
{
    const model::Solid* best = nullptr;
    double bestDistance = 500.0;
    for (const model::Solid& solid : room.solids) {
        if (solid.kind != model::SolidKind::Box && solid.kind != model::SolidKind::Installation) continue;
        if (solid.footprint.size() < 3) continue;
        const double d = geom::contains(solid.footprint, p) ? 0.0 : model::distanceToPolygon(solid.footprint, p);
        if (d < bestDistance) {
            best = &solid;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

bool isWallFixture(const model::Asset& asset)
{
    static const char* const kinds[] = {"toilet", "bidet", "mirror", "radiator", "basin",
                                        "vanity", "washer", "dryer",  "mixer"};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return asset.kind == k; }) ||
           asset.mountHeight > 0.0;
}

model::Object objectAgainstWall(const model::Room& room, const model::Asset& asset, const model::WallHit& hit)
{
    // On the 10 mm step, wholly on the wall and, at a corner sharper than square, with its front
    // clear of the next wall; centred on a wall too short for that.
    const double w = asset.size[0];
    const double length = hit.length;
    const double reach = kFromWall + asset.size[1];
    const double lo = w / 2.0 + sharpCornerMargin(room, hit.wall, true, reach);
    const double hi = length - w / 2.0 - sharpCornerMargin(room, hit.wall, false, reach);
    const double along = std::clamp(model::roundToStep(hit.along, 10.0), std::min(lo, length / 2.0),
                                    std::max(length / 2.0, hi));
    return model::objectOnWall(room, hit.wall, along, asset, kFromWall);
}

void placeAgainstWall(const model::Room& room, const model::Asset& asset, const model::WallHit& hit,
                      Placement& placement)
{
    placement.object = objectAgainstWall(room, asset, hit);
    model::Object& object = placement.object;
    const int number = room.wallNumber(hit.wall);
    if (const double push = boxPush(room, object, asset); push > 0.0) {
        const double rot = object.rot * geom::kDegree;
        object.pos[0] += std::sin(rot) * push;
        object.pos[1] -= std::cos(rot) * push;
        object.wall = -1;
        placement.label = trArgs("к коробу у стены %1", number);
    } else {
        placement.label = trArgs("к стене %1", number);
    }
}

bool placeOnNearbySolid(const model::Room& room, const model::Asset& asset, geom::Vec2 p, Placement& placement)
{
    if (asset.kind != "toilet" && asset.kind != "bidet") return false;
    const model::Solid* solid = nearbySolid(room, p);
    if (!solid) return false;
    model::Object object;
    object.asset = asset.id;
    if (!model::placeOnSolidFace(object, room, *solid, asset, 12.0)) return false;
    model::decideMount(room, &object, {solid->id});
    placement.object = std::move(object);
    placement.hostId = solid->id;
    placement.label =
        trArgs("на %1", solid->kind == model::SolidKind::Installation ? tr("инсталляцию") : tr("короб"));
    return true;
}

void fitIntoFurniture(const model::Room& room, const model::Catalog& catalog, Placement& placement)
{
    model::Object fitted = placement.object;
    model::LaundryHost host;
    if (!model::fitFurnitureToRoom(fitted, room, catalog, 350.0, &host)) return;
    std::string name;
    for (const model::Object& o : room.objects)
        if (o.id == host.objectId) {
            if (const model::Asset* asset = catalog.findAsset(o.asset)) name = asset->name;
            break;
        }
    placement.object = std::move(fitted);
    placement.guides.clear();
    placement.label = host.niche >= 0 ? trArgs("в нишу «%1»", name) : trArgs("на «%1»", name);
}

}  // namespace qor::desktop
