// The face on the grid once per lay: its contours, their edges and the sweep's rows, none of which
// depends on the tile being cut.
#include "geom/grid_face.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"

namespace qor::geom {
namespace {

// Whether the point keeps the clearance from the segment a-b.
bool clearOfSegment(Vec2 p, Vec2 a, Vec2 b)
{
    if (p.x < std::min(a.x, b.x) - kGridClearance || p.x > std::max(a.x, b.x) + kGridClearance ||
        p.y < std::min(a.y, b.y) - kGridClearance || p.y > std::max(a.y, b.y) + kGridClearance)
        return true;
    return segmentDistance(p, a, b) >= kGridClearance;
}

// Whether every vertex of `pts` inside the box keeps the clearance from every edge of `edges`.
bool clearOneWay(const GridContour& pts, const GridContour& edges, const Box& near)
{
    const std::size_t m = edges.corners.size();
    for (const Vec2 p : pts.corners) {
        if (p.x < near.minX || p.x > near.maxX || p.y < near.minY || p.y > near.maxY) continue;
        for (std::size_t k = 0; k < m; ++k)
            if (!clearOfSegment(p, edges.corners[k], edges.corners[k + 1 == m ? 0 : k + 1])) return false;
    }
    return true;
}

// The contour's edges numbered on after the face's, with their lengths.
void addEdges(GridFace& face, GridContour& contour)
{
    const std::size_t n = contour.points.size();
    contour.firstEdge = static_cast<int>(face.edgeFrom.size());
    contour.lengths.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        face.edgeFrom.push_back(contour.points[k]);
        face.edgeTo.push_back(contour.points[next]);
        const Vec2 dir = contour.corners[next] - contour.corners[k];
        contour.lengths[k] = std::hypot(dir.x, dir.y);
    }
}

// The hole on the grid with its box; a hole that rounding spoils keeps only its box, so that a tile
// near it is left to the library.
GridHole gridHoleOf(GridFace& face, const Polygon& hole)
{
    GridHole h;
    const Box b = bounds(hole);
    h.box = {b.minX * kGridScale, b.minY * kGridScale, b.maxX * kGridScale, b.maxY * kGridScale};
    if (!gridContourOf(hole, h.contour)) {
        h.contour = {};
        return h;
    }
    addEdges(face, h.contour);
    const Polygon& corners = h.contour.corners;
    h.withinOuter = std::all_of(corners.begin(), corners.end(), [&](Vec2 v) { return insideBy(face.outer, v); });
    return h;
}

// Every vertex's y, the tile's apart: the sweep stops at each and clamps the crossings near it.
void addRows(GridFace& face, const Shape& shape)
{
    for (const GridPoint g : face.outer.points) face.rows.push_back(g.y);
    for (const Polygon& hole : shape.holes)
        for (const Vec2 v : hole) face.rows.push_back(onGrid(v).y);
    std::sort(face.rows.begin(), face.rows.end());
}

}  // namespace

bool gridContourOf(const Polygon& poly, GridContour& contour)
{
    const std::size_t n = poly.size();
    if (n < 3) return false;
    const bool reversed = signedArea(poly) < 0.0;
    contour.points.resize(n);
    for (std::size_t k = 0; k < n; ++k) contour.points[k] = onGrid(poly[reversed ? n - 1 - k : k]);
    for (std::size_t k = 0; k < n; ++k) {
        const GridPoint p = contour.points[k == 0 ? n - 1 : k - 1];
        const GridPoint q = contour.points[k];
        const GridPoint r = contour.points[k + 1 == n ? 0 : k + 1];
        if (q == r || gridCross(p, q, r) <= 0) return false;  // convex, turning left at every vertex
    }
    contour.corners.resize(n);
    for (std::size_t k = 0; k < n; ++k) contour.corners[k] = asVec(contour.points[k]);
    return true;
}

bool clearOf(const GridContour& a, const GridContour& b, const Box& near)
{
    return clearOneWay(a, b, near) && clearOneWay(b, a, near);
}

bool insideBy(const GridContour& c, Vec2 p)
{
    const std::size_t n = c.points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = c.corners[k];
        const Vec2 dir = c.corners[k + 1 == n ? 0 : k + 1] - a;
        if (cross(dir, p - a) < kGridClearance * c.lengths[k]) return false;
    }
    return true;
}

GridFace gridFaceOf(const Shape& shape)
{
    GridFace face;
    face.usable = gridContourOf(shape.outer, face.outer);
    if (!face.usable) return face;
    std::size_t vertices = shape.outer.size();
    for (const Polygon& hole : shape.holes) vertices += hole.size();
    face.edgeFrom.reserve(vertices);
    face.edgeTo.reserve(vertices);
    face.rows.reserve(vertices);
    addEdges(face, face.outer);
    face.holes.reserve(shape.holes.size());
    for (const Polygon& hole : shape.holes) face.holes.push_back(gridHoleOf(face, hole));
    addRows(face, shape);
    return face;
}

}  // namespace qor::geom
