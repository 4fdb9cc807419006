#include <cmath>

#include "geom/polygon.h"
#include "scene/build/builder.h"
#include "scene/structure/openings.h"

namespace qor::scene::detail {
namespace {

Float3 float3(double x, double y, double z)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// The window opening as daylight sees it: centre and half extents in scene metres; the room box
// is assigned later.
Portal windowPortal(const OpeningInstance& instance)
{
    const model::OpeningPlacement& o = instance.outline;
    const geom::Vec2 c = o.origin + o.direction * (o.width / 2.0);
    Portal portal;
    portal.center = float3((instance.origin.x + c.x) / 1000.0, (o.elevation + o.height / 2.0) / 1000.0,
                           -(instance.origin.y + c.y) / 1000.0);
    portal.u = float3(o.direction.x * o.width / 2000.0, 0.0, -o.direction.y * o.width / 2000.0);
    portal.v = float3(0.0, o.height / 2000.0, 0.0);
    portal.normal = float3(o.normal.x, 0.0, -o.normal.y);
    return portal;
}

// The door opening as the sun sees it, in the middle of the wall: which face closes it depends on
// the side the sun is on, not on the side the door opens to.
Doorway doorway(const OpeningInstance& instance)
{
    const model::OpeningPlacement& o = instance.outline;
    const geom::Vec2 c = o.origin + o.direction * (o.width / 2.0) - o.normal * (o.wallThickness / 2.0);
    Doorway door;
    door.center = float3((instance.origin.x + c.x) / 1000.0, (o.elevation + o.height / 2.0) / 1000.0,
                         -(instance.origin.y + c.y) / 1000.0);
    door.u = float3(o.direction.x * o.width / 2000.0, 0.0, -o.direction.y * o.width / 2000.0);
    door.v = float3(0.0, o.height / 2000.0, 0.0);
    door.across = float3(o.normal.x * o.wallThickness / 2000.0, 0.0, -o.normal.y * o.wallThickness / 2000.0);
    return door;
}

}  // namespace

void markOuterDoorways(std::vector<Doorway>& doorways, const std::vector<geom::Polygon>& roomOutlines)
{
    // A point a little beyond each face, in plan millimetres (the scene's z is the plan's −y).
    const auto inRoom = [&roomOutlines](const Doorway& door, float side) {
        const double ax = door.across[0], az = door.across[2];
        const double half = std::hypot(ax, az);
        const double reach = half > 1e-9 ? (half + 0.05) / half : 0.0;
        const geom::Vec2 p{1000.0 * (door.center[0] + side * reach * ax), -1000.0 * (door.center[2] + side * reach * az)};
        for (const geom::Polygon& outline : roomOutlines)
            if (outline.size() >= 3 && geom::contains(outline, p)) return true;
        return false;
    };
    for (Doorway& door : doorways) {
        const bool plus = inRoom(door, 1.0F), minus = inRoom(door, -1.0F);
        door.outerSide = plus == minus ? 0.0F : plus ? -1.0F : 1.0F;
    }
}

void Builder::openings(const std::vector<OpeningInstance>& instances, const std::map<std::string, double>* openAngles)
{
    for (const OpeningInstance& instance : instances) {
        const model::OpeningPlacement& o = instance.outline;
        if (o.roomFaceOffset > 0.0 || o.farFaceOffset > 0.0)
            scene.openingFrames[openingKey(instance)] = {o.roomFaceOffset, o.farFaceOffset};
        if (instance.kind == model::OpeningKind::Window)
            scene.portals.push_back(windowPortal(instance));
        else if (instance.kind == model::OpeningKind::Door)
            scene.doorways.push_back(doorway(instance));
    }
    OpeningMeshes built;
    buildOpeningMeshes(instances, openAngles, built);
    std::map<std::string, std::pair<int, int>> placed;  // key: mesh and the index its entry starts at
    for (const auto& [key, entry] : built.meshes) {
        const int m = material(key, [&entry = entry] { return entry.first; });
        Mesh& mesh = scene.meshes[static_cast<std::size_t>(m)];
        const Mesh& from = entry.second;
        const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
        const int start = static_cast<int>(mesh.indices.size());
        mesh.positions.insert(mesh.positions.end(), from.positions.begin(), from.positions.end());
        mesh.normals.insert(mesh.normals.end(), from.normals.begin(), from.normals.end());
        mesh.uvs.insert(mesh.uvs.end(), from.uvs.begin(), from.uvs.end());
        for (const std::uint32_t index : from.indices) mesh.indices.push_back(base + index);
        placed[key] = {m, start};
    }
    for (const OpeningRange& range : built.parts) {
        const auto [m, start] = placed.at(range.materialKey);
        scene.openingParts.push_back(
            {range.roomId, range.openingId, range.planOpeningId, m, start + range.firstIndex, range.indexCount});
    }
}

}  // namespace qor::scene::detail
