/*
 * Covers wall tops with horizontal triangles, each carrying the direction from which the cutaway
 * treats it as outside. addWallTops triangulates the shapes, splits large triangles on a work
 * stack and asks topCutawayDirection for a direction at the centroid of each one it emits. That
 * direction is the normal of the nearest eligible edge of the same shapes.
 */
#include <algorithm>

#include "geom/boolean.h"
#include "scene/shell.h"

namespace qor::scene::detail {

using geom::Vec2;

void WallContext::addWallTops(Mesh& mesh, const std::vector<geom::Shape>& shapes, double fullHeight) const
{
    std::vector<geom::Triangle> stack;
    for (const geom::Shape& shape : shapes)
        for (const geom::Triangle& t : geom::triangulate(shape)) stack.push_back(t);
    // Counts finished triangles only. Once it reaches the cap, whatever is left on the stack is
    // emitted unsplit, so the top stays fully covered and the total may exceed the cap.
    std::size_t emitted = 0;
    while (!stack.empty()) {
        const geom::Triangle t = stack.back();
        stack.pop_back();
        const double ab = geom::distance(t.a, t.b);
        const double bc = geom::distance(t.b, t.c);
        const double ca = geom::distance(t.c, t.a);
        const double longest = std::max({ab, bc, ca});
        // Small top triangles let the cutaway direction change along a wall top (corners, wall ends).
        if (longest > 120.0 && emitted < topTriangleCap) {
            geom::Triangle s = t;
            if (bc == longest) s = {t.b, t.c, t.a};
            if (ca == longest) s = {s.c, s.a, s.b};
            const Vec2 w = (s.a + s.b) * 0.5;
            // Both halves keep the winding of the triangle they come from.
            stack.push_back({s.a, w, s.c});
            stack.push_back({w, s.b, s.c});
            continue;
        }
        const Vec2 centroid = (t.a + t.b + t.c) * (1.0 / 3.0);
        addTriangle(mesh, {t.a.x, t.a.y, fullHeight}, {t.b.x, t.b.y, fullHeight}, {t.c.x, t.c.y, fullHeight},
                    {0.0, 0.0, 1.0}, topCutawayDirection(shapes, centroid), false);
        ++emitted;
    }
}

Vec2 WallContext::topCutawayDirection(const std::vector<geom::Shape>& shapes, Vec2 p) const
{
    // Edges 450 or more away are ignored; when none qualifies, the default vector is returned.
    double best = 450.0;
    Vec2 result;
    const auto ring = [&](const geom::Polygon& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 c = points[i];
            const Vec2 e = points[(i + 1) % points.size()];
            const double l = geom::distance(c, e);
            if (l < 1e-6) continue;
            const double dist = pointSegmentDistance(p, c, e);
            if (!(dist < best)) continue;
            // The normal points to the right of the edge: from (0, 0) to (10, 0) it is (0, −1).
            // The room test probes 60 units out from the edge's midpoint, and a rejected edge
            // leaves best alone, so a farther one can still win.
            const Vec2 n{(e.y - c.y) / l, -(e.x - c.x) / l};
            // Only an edge that faces no room is an outside the camera may look in from.
            if (roomContours.empty() || !inRoom((c + e) * 0.5 + n * 60.0)) {
                result = n;
                best = dist;
            }
        }
    };
    for (const geom::Shape& shape : shapes) {
        ring(shape.outer);
        for (const geom::Polygon& hole : shape.holes) ring(hole);
    }
    return result;
}

}  // namespace qor::scene::detail
