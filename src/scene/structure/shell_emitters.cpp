/*
 * Turns plan geometry in millimetres into the triangles of the shell meshes. Caps and quads all
 * pass through addTriangle, which drops degenerate triangles, fixes the winding, converts to scene
 * metres and writes the texture coordinates. The context's room edges and contours are filled by
 * addRoom and its cuts by the callers, so both have to be in place before faces that depend on
 * them are emitted. The free functions at the end supply shapes and edge tests for that work.
 */
#include <algorithm>
#include <cmath>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "scene/structure/shell.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

void pushPoint(std::vector<float>& list, double x, double y, double z)
{
    list.push_back(static_cast<float>(x));
    list.push_back(static_cast<float>(y));
    list.push_back(static_cast<float>(z));
}

void addRing(std::vector<PlanEdge>& edges, const geom::Polygon& ring)
{
    for (std::size_t i = 0; i < ring.size(); ++i) edges.push_back({ring[i], ring[(i + 1) % ring.size()]});
}

}  // namespace

void WallContext::addRoom(const model::Room& room, double fullHeight)
{
    addRing(roomEdges, room.contour);
    for (const model::Solid& solid : room.solids)
        if (solid.elevation <= 0.5 && solid.height >= fullHeight - 0.5) addRing(roomEdges, solid.footprint);
    roomContours.push_back(room.contour);
}

void WallContext::addTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec2 uv, bool planar) const
{
    const Vec3 n = geom::cross(b - a, c - a);
    // The squared length of n is four times the squared area, so this drops triangles below about
    // half a millionth of a square millimetre.
    if (geom::dot(n, n) < 1e-12) return;
    // Callers may pass corners in either order. The mapping to scene axes below is a pure
    // rotation, so the winding settled here in plan space still holds after it.
    if (geom::dot(n, normal) < 0.0) std::swap(b, c);
    for (const Vec3& p : {a, b, c}) {
        const double x = (p.x + origin.x) / 1000.0;
        const double z = -(p.y + origin.y) / 1000.0;
        pushPoint(mesh.positions, x, p.z / 1000.0, z);
        pushPoint(mesh.normals, normal.x, normal.z, -normal.y);
        mesh.uvs.push_back(static_cast<float>(planar ? x : uv.x));
        mesh.uvs.push_back(static_cast<float>(planar ? z : -uv.y));
        // Vertices are not shared, so the index count before the push equals the number of the
        // vertex just written. This holds only while the mesh is filled solely through this
        // method.
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
    }
}

void WallContext::addQuad(Mesh& mesh, const std::array<Vec3, 4>& p, Vec3 normal, Vec2 uv, bool planar) const
{
    addTriangle(mesh, p[0], p[1], p[2], normal, uv, planar);
    addTriangle(mesh, p[0], p[2], p[3], normal, uv, planar);
}

void WallContext::addCaps(Mesh& mesh, const std::vector<geom::Shape>& shapes, double z, bool up, bool planar,
                          bool cutLookup) const
{
    const Vec3 normal{0.0, 0.0, up ? 1.0 : -1.0};
    for (const geom::Shape& shape : shapes) {
        Vec2 direction;
        if (cutLookup) {
            const geom::Box box = geom::bounds(shape.outer);
            const Vec2 centre{(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
            // There is no break, so where cuts overlap the later one decides; a shape in no cut
            // keeps (0, 0).
            for (const WallCut& cut : cuts)
                if (geom::contains(cut.outline, centre)) direction = cut.direction;
        }
        for (const geom::Triangle& t : geom::triangulate(shape))
            addTriangle(mesh, {t.a.x, t.a.y, z}, {t.b.x, t.b.y, z}, {t.c.x, t.c.y, z}, normal, direction, planar);
    }
}

bool WallContext::inRoom(Vec2 p) const
{
    for (const geom::Polygon& contour : roomContours)
        if (geom::contains(contour, p)) return true;
    return false;
}

std::vector<geom::Shape> cutPolygons(const std::vector<WallCut>& cuts)
{
    std::vector<geom::Shape> shapes;
    shapes.reserve(cuts.size());
    for (const WallCut& cut : cuts) shapes.push_back({geom::ccw(cut.outline), {}});
    return shapes;
}

bool edgeOnContour(Vec2 a, Vec2 b, const geom::Polygon& contour)
{
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vec2 p = contour[i];
        const Vec2 q = contour[(i + 1) % contour.size()];
        const double len = geom::distance(p, q);
        if (len < 1.0) continue;
        const Vec2 d = (q - p) * (1.0 / len);
        // As d has unit length, each cross product is the distance from the edge's line in
        // millimetres: with p = (0, 0) and d = (1, 0), the point (500, 0.6) gives 0.6 and passes.
        if (std::abs(geom::cross(a - p, d)) <= 1.0 && std::abs(geom::cross(b - p, d)) <= 1.0) return true;
    }
    return false;
}

}  // namespace qor::scene::detail
