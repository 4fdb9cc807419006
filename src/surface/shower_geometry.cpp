/*
 * Turns a drawn shower zone into a solved floor: outline checks come first, then the solver for
 * the drain's kind fills one record, and measuring runs last on the planes it left. Problems
 * travel as translated text in that record's error, so callers test it before using the planes.
 * Nothing is cached, so each call solves again. The other functions are read-only queries on
 * zones, rooms and placed products.
 */
#include "surface/shower_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/translation.h"
#include "geom/polygon.h"
#include "room/object_geometry.h"
#include "surface/drains.h"

namespace qor::model {

using geom::Vec2;

namespace {


}  // namespace

ShowerGeometry showerGeometry(const ShowerZone& zone)
{
    ShowerGeometry geometry;
    if (zone.polygon.size() < 3 || geom::absArea(zone.polygon) < kMinShowerZoneArea) {
        geometry.error = tr("контур зоны не задан — нарисуйте зону на плане");
        return geometry;
    }
    // Solving and measuring take time that grows with the square of the point count.
    if (zone.polygon.size() > kMaxShowerZonePoints) {
        geometry.error = trArgs("контур зоны слишком подробный (больше %1 точек) — упростите его",
                                kMaxShowerZonePoints);
        return geometry;
    }
    geometry.outline = geom::ccw(zone.polygon);
    // Negative inputs count as zero: podium 100 with recess 30 gives 70, recess 30 alone gives
    // -30.
    geometry.topHeight = std::max(zone.podium, 0.0) - std::max(zone.recess, 0.0);

    // The drain's scheme fills the grate, drain top and planes; then the heights are measured.
    const double slope = zone.slopePct / 100.0;
    const bool solved = zone.drain.kind == DrainKind::Linear
                            ? solveLinearDrain(zone, geometry, geometry.topHeight, slope)
                            : solvePointDrain(zone, geometry, geometry.topHeight, slope);
    if (!solved) return geometry;
    if (geometry.planes.empty()) {
        geometry.error = tr("решётка трапа закрывает всю зону");
        return geometry;
    }
    measureShowerGeometry(geometry);
    return geometry;
}

bool isLinearDrainSkewed(const ShowerZone& zone)
{
    const ShowerDrain& drain = zone.drain;
    const std::size_t n = zone.polygon.size();
    if (drain.kind != DrainKind::Linear || drain.envelope || n < 3) return false;
    const Vec2 axis = drain.b - drain.a;
    const double length = std::hypot(axis.x, axis.y);
    // A grate under 1 mm has no usable direction, and dividing by its length could fail.
    if (length < 1.0) return false;
    const Vec2 u = axis * (1.0 / length);
    const double limit = std::sin(std::numbers::pi / 180.0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 side = zone.polygon[(i + 1) % n] - zone.polygon[i];
        const double sideLength = std::hypot(side.x, side.y);
        // The cross product over the side length is the sine of the angle between them; abs
        // accepts either direction. A 1000 mm side drifting 10 mm gives 0.01, under the limit of
        // about 0.01745, so it counts as parallel.
        if (sideLength > 1.0 && std::abs(geom::cross(u, side)) / sideLength < limit) return false;
    }
    return true;
}

const ShowerZone* showerFaceOf(const Room& room, const Surface& surface)
{
    const std::string_view key = surface.key;
    if (!key.starts_with(kShowerPrefix)) return nullptr;
    const std::string_view rest = key.substr(kShowerPrefix.size());
    // Without a second colon, find returns npos and substr keeps the whole rest as the id.
    const std::string_view id = rest.substr(0, rest.find(':'));
    for (const ShowerZone& zone : room.showerZones)
        if (zone.id == id) return &zone;
    return nullptr;
}

std::vector<std::string> showerDrainAssets(const Room& room)
{
    std::vector<std::string> ids;
    // Zones sharing an asset each add its id, so repeats stay in the list.
    for (const ShowerZone& zone : room.showerZones)
        if (!zone.drain.asset.empty() && zone.polygon.size() >= 3) ids.push_back(zone.drain.asset);
    return ids;
}

geom::Vec3 drainOutletPoint(const Object& object, const Asset& asset)
{
    if (const auto anchor = objectAnchorPoint(object, asset, "drain")) return {(*anchor)[0], (*anchor)[1], (*anchor)[2]};
    // Without a drain anchor the product drains in the middle of its footprint, through its top.
    const std::array<double, 3> size = objectSize(object, asset);
    // The footprint's middle lies half its depth from the object's origin, toward negative local
    // y.
    const Vec2 p = objectToRoom(object, {0.0, -size[1] / 2.0});
    return {p.x, p.y, size[2] + object.pos[2]};
}

}  // namespace qor::model
