// The placement turned into its "object.place" call, and the wireframe ghost the 3D view draws.
#include <cmath>

#include <nlohmann/json.hpp>

#include "desktop/interact/object_placement.h"
#include "model/asset.h"
#include "model/room.h"
#include "room/asset_outline.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"

namespace qor::desktop {
namespace {

/// The value rounded half away from zero to 1/parts (parts 10: to 0.1).
double roundToPart(double value, double parts) { return std::round(value * parts) / parts; }

using Point3 = std::array<double, 3>;

/// Appends the closed ring of plan points at height z as segments.
void addRing(std::vector<Point3>& out, const geom::Polygon& ring, double z)
{
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const geom::Vec2 a = ring[i];
        const geom::Vec2 b = ring[(i + 1) % ring.size()];
        out.push_back({a.x, a.y, z});
        out.push_back({b.x, b.y, z});
    }
}

}  // namespace

cmd::api::Call placeObjectCall(const model::Room& room, const Placement& placement)
{
    const model::Object& o = placement.object;
    nlohmann::json params{{"room", room.id},
                          {"asset", o.asset},
                          {"x", roundToPart(o.pos[0], 10.0)},
                          {"y", roundToPart(o.pos[1], 10.0)},
                          {"rotation", roundToPart(model::normalizeAngle(o.rot), 100.0)},
                          {"z", std::round(o.pos[2])}};
    if (o.wall >= 0) params["wall"] = o.wall;
    if (o.size[0] > 0.0) params["width"] = std::round(o.size[0]);
    if (o.mirrored) params["mirrored"] = true;
    return {"object.place", std::move(params)};
}

std::vector<Point3> ghostWireframe(const model::Object& object, const model::Asset& asset)
{
    std::vector<Point3> out;
    const auto [width, depth, height] = model::objectSize(object, asset);
    const double z0 = object.pos[2];
    const double z1 = z0 + height;
    // The footprint box: bottom and top rings and the vertical edges.
    const geom::Polygon footprint = model::objectFootprint(object, asset);
    addRing(out, footprint, z0);
    addRing(out, footprint, z1);
    for (const geom::Vec2& p : footprint) {
        out.push_back({p.x, p.y, z0});
        out.push_back({p.x, p.y, z1});
    }
    // The model's plan outline on the top, its front silhouette on the front face.
    for (const geom::Polygon& ring : model::objectOutline(object, asset)) addRing(out, ring, z1);
    const geom::Vec2 origin = model::objectToRoom(object, {0.0, 0.0});
    const geom::Vec2 front = model::objectToRoom(object, {0.0, -depth});
    const geom::Vec2 x = model::objectToRoom(object, {1.0, 0.0}) - origin;
    for (const geom::Polygon& ring : model::objectElevationOutline(object, asset, origin, x))
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const geom::Vec2 a = ring[i];
            const geom::Vec2 b = ring[(i + 1) % ring.size()];
            const geom::Vec2 pa = front + a.x * x;
            const geom::Vec2 pb = front + b.x * x;
            out.push_back({pa.x, pa.y, a.y});
            out.push_back({pb.x, pb.y, b.y});
        }
    return out;
}

}  // namespace qor::desktop
