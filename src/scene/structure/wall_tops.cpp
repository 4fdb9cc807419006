#include <algorithm>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "scene/structure/shell.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;

// Edges of the wall tops nearer than this give a point of the tops their outward direction.
constexpr double kTopReach = 450.0;

// A ring edge of the wall tops that faces no room, with its outward normal and its box.
struct OutsideEdge {
    Vec2 c;
    Vec2 e;
    Vec2 normal;
    geom::Box box;
};

// The edges a camera outside may look in from: only they give a cutaway direction.
std::vector<OutsideEdge> outsideEdges(const WallContext& context, const std::vector<geom::Shape>& shapes)
{
    std::vector<OutsideEdge> edges;
    const auto ring = [&](const geom::Polygon& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 c = points[i];
            const Vec2 e = points[(i + 1) % points.size()];
            const double l = geom::distance(c, e);
            if (l < 1e-6) continue;
            const Vec2 n{(e.y - c.y) / l, -(e.x - c.x) / l};
            if (!context.roomContours.empty() && context.inRoom((c + e) * 0.5 + n * 60.0)) continue;
            geom::Box box;
            box.expand(c);
            box.expand(e);
            edges.push_back({c, e, n, box});
        }
    };
    for (const geom::Shape& shape : shapes) {
        ring(shape.outer);
        for (const geom::Polygon& hole : shape.holes) ring(hole);
    }
    return edges;
}

// The normal of the nearest edge within reach; ties keep the earlier edge.
Vec2 nearestNormal(const std::vector<OutsideEdge>& edges, Vec2 p)
{
    double best = kTopReach;
    Vec2 result;
    for (const OutsideEdge& edge : edges) {
        // The box is never farther than the edge: a box at best or beyond cannot win.
        const double dx = std::max({edge.box.minX - p.x, p.x - edge.box.maxX, 0.0});
        const double dy = std::max({edge.box.minY - p.y, p.y - edge.box.maxY, 0.0});
        if (dx >= best || dy >= best) continue;
        const double dist = geom::segmentDistance(p, edge.c, edge.e);
        if (dist < best) {
            best = dist;
            result = edge.normal;
        }
    }
    return result;
}

// Splits the triangles until no side exceeds 120 mm, or the cap is reached, and hands each final
// triangle to emit in order.
template <typename Emit>
void splitTops(std::vector<geom::Triangle> stack, std::size_t cap, Emit emit)
{
    std::size_t emitted = 0;
    while (!stack.empty()) {
        const geom::Triangle t = stack.back();
        stack.pop_back();
        const double ab = geom::distance(t.a, t.b);
        const double bc = geom::distance(t.b, t.c);
        const double ca = geom::distance(t.c, t.a);
        const double longest = std::max({ab, bc, ca});
        if (longest > 120.0 && emitted < cap) {
            geom::Triangle s = t;
            if (bc == longest) s = {t.b, t.c, t.a};
            if (ca == longest) s = {s.c, s.a, s.b};
            const Vec2 w = (s.a + s.b) * 0.5;
            stack.push_back({s.a, w, s.c});
            stack.push_back({w, s.b, s.c});
            continue;
        }
        emit(t);
        ++emitted;
    }
}

}  // namespace

void WallContext::addWallTops(Mesh& mesh, const std::vector<geom::Shape>& shapes, double fullHeight) const
{
    // Small top triangles let the cutaway direction change along a wall top (corners, wall ends).
    std::vector<geom::Triangle> triangles;
    for (const geom::Shape& shape : shapes)
        for (const geom::Triangle& t : geom::triangulate(shape)) triangles.push_back(t);
    const std::vector<OutsideEdge> edges = outsideEdges(*this, shapes);
    splitTops(std::move(triangles), topTriangleCap, [&](const geom::Triangle& t) {
        const Vec2 centroid = (t.a + t.b + t.c) * (1.0 / 3.0);
        addTriangle(mesh, {t.a.x, t.a.y, fullHeight}, {t.b.x, t.b.y, fullHeight}, {t.c.x, t.c.y, fullHeight},
                    {0.0, 0.0, 1.0}, nearestNormal(edges, centroid), false);
    });
}

Vec2 WallContext::topCutawayDirection(const std::vector<geom::Shape>& shapes, Vec2 p) const
{
    return nearestNormal(outsideEdges(*this, shapes), p);
}

}  // namespace qor::scene::detail
