/*
 * Moves the finished shell meshes into the scene and adds the plain faces that close solids and
 * niche shelves. Each shell layer goes into the mesh that shares its index with the layer's
 * material, with its indices shifted past the vertices already there. Solid backs and shelf edges
 * are instead built as quads in plan millimetres and handed to addQuad with an outward normal. The
 * overhead flag and the host fields are Builder state that outlasts a call, so they are reset
 * after use.
 */
#include "geom/polygon.h"
#include "scene/build/builder.h"
#include "scene/structure/shell.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

// A quad wound counter-clockwise seen from the side its normal points to.
void outwardQuad(Builder& b, int material, std::array<Vec3, 4> corners, Vec3 normal)
{
    // Swapping corners 1 and 3 reverses the loop but keeps corner 0 first, so callers can list
    // corners in either direction around the face.
    if (geom::dot(geom::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0.0)
        std::swap(corners[1], corners[3]);
    b.addQuad(material, corners, normal);
}

Vec3 lifted(Vec2 p, double z) { return {p.x, p.y, z}; }

}  // namespace

void Builder::shell(const ShellMeshes& meshes)
{
    appendShellLayer(meshes.walls, "shell:walls", "Стены (конструкция)", 0xE2DED6, 0.85F, true);
    appendShellLayer(meshes.tops, "shell:tops", "Срез стен", 0x9C978F, 0.9F, true);
    appendShellLayer(meshes.floorSlab, "shell:slabs", "Перекрытие", 0xB3AFA8, 0.95F, false);
    // The ceiling slab has its own material, hidden while the camera is above it.
    overhead = true;
    // Key, name and look equal those of the floor slab; the overhead flag is the one thing set
    // differently for this call, so it must be raised before and lowered after.
    const int slab = appendShellLayer(meshes.ceilingSlab, "shell:slabs", "Перекрытие", 0xB3AFA8, 0.95F, false);
    if (slab >= 0) scene.materials[static_cast<std::size_t>(slab)].ceilingSlab = true;
    overhead = false;
}

int Builder::appendShellLayer(const Mesh& layer, const std::string& key, const std::string& name, std::uint32_t rgb,
                              float roughness, bool wallShell)
{
    // An empty layer registers no material, and callers must check for -1 before using the result
    // as an index.
    if (layer.indices.empty()) return -1;
    const int m = flat(key, name, rgb, roughness);
    scene.materials[static_cast<std::size_t>(m)].wallShell = wallShell;
    Mesh& mesh = scene.meshes[static_cast<std::size_t>(m)];
    // Taken before the positions are appended: with 90 floats present the base is 30, and the
    // layer's index 4 becomes 34.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
    mesh.positions.insert(mesh.positions.end(), layer.positions.begin(), layer.positions.end());
    mesh.normals.insert(mesh.normals.end(), layer.normals.begin(), layer.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), layer.uvs.begin(), layer.uvs.end());
    mesh.indices.reserve(mesh.indices.size() + layer.indices.size());
    for (const std::uint32_t index : layer.indices) mesh.indices.push_back(base + index);
    return m;
}

// Draws an upright face over the full height of a solid wherever a footprint edge lies on the room
// contour.
void Builder::solidBacks(const model::Room& room)
{
    for (const model::Solid& solid : room.solids) {
        hostKind = "solid";
        hostId = solid.id;
        const geom::Polygon footprint = geom::ccw(solid.footprint);
        if (footprint.size() < 3 || !(solid.height > 0.0)) continue;
        const double bottom = solid.elevation;
        const double top = solid.elevation + solid.height;
        for (std::size_t i = 0; i < footprint.size(); ++i) {
            const Vec2 a = footprint[i];
            const Vec2 b = footprint[(i + 1) % footprint.size()];
            const double g = geom::distance(a, b);
            // Edges under 1 mm are skipped, which also keeps the division by g below well defined.
            if (g < 1.0 || !edgeOnContour(a, b, room.contour)) continue;
            const int m = flat("solid:back", "Срез короба", 0x9C978F, 0.9F);
            // On a counter-clockwise footprint (dy, -dx) points outwards: an edge running along +x
            // gets the normal (0, -1), away from the solid and towards the wall.
            addQuad(m, {lifted(a, bottom), lifted(b, bottom), lifted(b, top), lifted(a, top)},
                    {(b.y - a.y) / g, -(b.x - a.x) / g, 0.0});
        }
    }
    hostId.clear();
}

void Builder::addShelfEdges(int material, const model::Surface& face, double width, double depth, double thickness)
{
    const Vec2 o{face.origin.x, face.origin.y};
    const Vec2 u{face.axisU.x, face.axisU.y};
    const Vec2 v{face.axisV.x, face.axisV.y};
    // The face's origin lies on the shelf's upper side, so a shelf at 1200 mm with a thickness of
    // 20 mm has its underside at 1180 mm. Only the plan parts of the axes are used, which assumes
    // a level shelf.
    const double top = face.origin.z;
    const double bottom = top - thickness;
    const Vec2 alongEnd = o + u * width;
    const Vec2 depthEnd = o + v * depth;
    const Vec2 far = alongEnd + v * depth;
    // Underside, front edge (v = 0), the end at u = 0 and the end at u = width; the back stays open.
    outwardQuad(*this, material,
                {lifted(o, bottom), lifted(depthEnd, bottom), lifted(far, bottom), lifted(alongEnd, bottom)},
                {0.0, 0.0, -1.0});
    outwardQuad(*this, material, {lifted(o, bottom), lifted(alongEnd, bottom), lifted(alongEnd, top), lifted(o, top)},
                {-v.x, -v.y, 0.0});
    outwardQuad(*this, material, {lifted(o, bottom), lifted(depthEnd, bottom), lifted(depthEnd, top), lifted(o, top)},
                {-u.x, -u.y, 0.0});
    outwardQuad(*this, material,
                {lifted(alongEnd, bottom), lifted(far, bottom), lifted(far, top), lifted(alongEnd, top)},
                {u.x, u.y, 0.0});
}

}  // namespace qor::scene::detail
