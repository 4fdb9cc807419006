/*
 * Measures a room's objects against one wall and returns those that stand there as boxes in the
 * wall's elevation frame. Footprint corners are projected onto the wall's inward and along axes;
 * the least inward value gives the depth, the along range the box's width. These decide whether an
 * object stays, and only then are box, anchor and distance clamped. Drawn in list order, nearer
 * objects cover farther ones.
 */
#include "ui/plan/wall_objects.h"

#include <algorithm>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "room/object_kinds.h"

namespace qor::ui {

namespace {

// How far a footprint may reach through the wall line and still stand at the wall.
constexpr double kBehindWall = 50.0;
// Closer than this, an unbound object counts as standing at the wall.
constexpr double kNear = 30.0;
// The height drawn for an asset without one.
constexpr double kDefaultHeight = 400.0;

}  // namespace

std::vector<WallObject> wallObjects(const model::Room& room, int wallIndex, const model::Catalog& catalog,
                                    double maxDistance)
{
    const model::WallFrame frame = model::contourWallFrame(geom::ccw(room.contour), wallIndex);
    const double length = frame.length;  // 0 for an index outside the walls
    if (length < 1.0) return {};
    const geom::Vec2 origin = frame.origin;
    const geom::Vec2 along = frame.along;
    const geom::Vec2 into = frame.inward;

    std::vector<WallObject> list;
    for (const model::Object& object : room.objects) {
        const model::Asset* asset = catalog.findAsset(object.asset);
        if (!asset) continue;
        const geom::Polygon footprint = model::objectFootprint(object, *asset);
        // With no corners the extremes below would keep their starting values of 1e300.
        if (footprint.empty()) continue;
        double depth = 1e300;
        double a0 = 1e300;
        double a1 = -1e300;
        for (const geom::Vec2 q : footprint) {
            depth = std::min(depth, geom::dot(q - origin, into));
            a0 = std::min(a0, geom::dot(q - origin, along));
            a1 = std::max(a1, geom::dot(q - origin, along));
        }
        const bool bound = object.wall == wallIndex;
        // Being bound lifts only the distance limit; the other tests still apply.
        if ((!bound && depth > maxDistance) || depth < -kBehindWall || a1 <= 0.0 || a0 >= length) continue;
        const double height = model::objectSize(object, *asset)[2];
        WallObject entry;
        entry.selection = {5, room.id, {}, object.id, -1};
        entry.box = {std::max(a0, 0.0), object.pos[2], std::min(a1, length),
                     object.pos[2] + (height > 0.0 ? height : kDefaultHeight)};
        const double anchor = geom::dot(geom::Vec2{object.pos[0], object.pos[1]} - origin, along);
        // On a 3000 wall, an object from -200 to 400 gets a box from 0 to 400, and an anchor at
        // -50 moves to 0.
        entry.anchor = std::clamp(anchor, entry.box.minX, entry.box.maxX);
        entry.distance = std::max(depth, 0.0);
        entry.near = bound || depth < kNear;
        entry.name = asset->name.empty() ? model::objectDisplayName(asset->kind) : asset->name;
        entry.kind = asset->kind;
        list.push_back(std::move(entry));
    }
    // Stable, so objects at equal distance keep the room's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const WallObject& a, const WallObject& b) { return a.distance > b.distance; });
    return list;
}

}  // namespace qor::ui
