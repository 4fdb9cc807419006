#pragma once
// A face of convex outline and convex holes on the polygon library's integer grid (0.0001 mm), worked
// out once so that the grid cut of each tile around its openings repeats none of it.

#include <cmath>
#include <cstdint>
#include <vector>

#include "geom/geometry.h"

namespace qor::geom {

/// A point on the polygon library's integer grid.
struct GridPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

/// Millimetres to grid units.
inline constexpr double kGridScale = 10000.0;
/// Grid units: a vertex nearer than this to another contour's edge is a touch, left to the library.
inline constexpr double kGridClearance = 2.0;

/// A contour on the grid, counter-clockwise; edge k runs from point k to point k + 1 and is the cut's
/// edge `firstEdge + k`.
struct GridContour {
    std::vector<GridPoint> points;
    Polygon corners;  ///< the points in grid units as doubles, converted once
    int firstEdge = 0;
    std::vector<double> lengths;  ///< each edge's length, kept for the face's contours only
};

/// A hole of a prepared face.
struct GridHole {
    GridContour contour;       ///< no points where rounding spoils the hole: tiles near it go to the library
    Box box;                   ///< the hole's box in grid units, from its unrounded vertices
    bool withinOuter = false;  ///< every corner inside the outer contour by the clearance
};

/// What the grid cut needs of a face: its contours on the grid, their edges and the sweep's rows.
struct GridFace {
    bool usable = false;  ///< the outer contour stays convex on the grid; otherwise no tile is cut here
    GridContour outer;
    std::vector<GridHole> holes;
    std::vector<GridPoint> edgeFrom;  ///< the contours' edges, numbered as their firstEdge says
    std::vector<GridPoint> edgeTo;
    std::vector<std::int64_t> rows;   ///< every vertex's y, sorted: the face's rows of the sweep
};

/// The face on the grid; unusable unless its outer contour stays convex there.
GridFace gridFaceOf(const Shape& shape);

/// Millimetres in grid units, as std::llround rounds them (half away from zero) but without its
/// library call wherever the grid's integers are exact: decided on the fraction the truncation leaves.
inline std::int64_t gridUnits(double mm)
{
    const double scaled = mm * kGridScale;
    if (!(std::abs(scaled) < 0x1p62)) return std::llround(scaled);
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
}
/// The point on the grid.
inline GridPoint onGrid(Vec2 v) { return {gridUnits(v.x), gridUnits(v.y)}; }
/// The grid point as doubles, in grid units.
inline Vec2 asVec(GridPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
/// The cross product of o→a and o→b, exact.
inline __int128 gridCross(GridPoint o, GridPoint a, GridPoint b)
{
    using Wide = __int128;
    return Wide(a.x - o.x) * Wide(b.y - o.y) - Wide(a.y - o.y) * Wide(b.x - o.x);
}
/// The polygon on the grid, counter-clockwise, into `out`; false where rounding leaves repeated or
/// collinear neighbours, which the library would drop before it cuts, or a turn to the right.
bool gridContourOf(const Polygon& poly, GridContour& out);
/// Whether every vertex of `a` inside the box keeps the clearance from every edge of `b`, and back.
bool clearOf(const GridContour& a, const GridContour& b, const Box& near);
/// Whether the point lies inside the convex contour of a prepared face, at least the clearance from
/// every edge's line.
bool insideBy(const GridContour& c, Vec2 p);

}  // namespace qor::geom
