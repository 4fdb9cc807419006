#pragma once
// Internal bridge between qor::geom shapes and the polygon clipping library (Clipper 1, as Debian
// 12 ships it), at the integer scale of 0.0001 mm. Only geom sources and tests include it, so
// clipper.hpp stays out of public headers.

#include <vector>

#include <polyclipping/clipper.hpp>

#include "geom/geometry.h"

namespace qor::geom {

/// Boolean operation of booleanOp, numbered as Clipper2's ClipType.
enum class ClipType { Intersection = 1, Union = 2, Difference = 3 };

/// Every vertex scaled by 10000 and rounded half away from zero; the order stays.
ClipperLib::Path toPath(const Polygon& poly);
/// Appends ccw(outer) and every hole of 3 or more vertices made clockwise; nothing for an outer
/// contour of fewer than 3 vertices.
void appendShapePaths(ClipperLib::Paths& paths, const Shape& shape);
/// The paths of every shape, in order.
ClipperLib::Paths toPaths(const std::vector<Shape>& shapes);
/// Every point divided by 10000.
Polygon fromPath(const ClipperLib::Path& path);
/// Normalised shapes of a result tree; an island inside a hole comes before the shape holding the hole.
std::vector<Shape> shapesFromTree(const ClipperLib::PolyTree& tree);
/// One boolean step under the non-zero rule; clips are added only when there are any.
std::vector<Shape> booleanOp(ClipType type, const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips);
/// Closed paths offset by delta (integer units), mitred with miter limit 50; |delta| < 0.5 copies them.
ClipperLib::Paths inflatePaths(const ClipperLib::Paths& paths, double delta);
/// Area in mm² left after shrinking the paths by the radius (mm) and growing them back; with `clip`
/// the regrown paths are cut back to the originals.
double openedArea(const ClipperLib::Paths& paths, double radius, bool clip);
/// An upper bound (mm²) of the area that growing the shrunk paths by the radius (mm) gives: their area,
/// a strip along every edge and a mitre at every outward corner; infinite where a corner turns back.
double regrownAreaBound(const ClipperLib::Paths& shrunk, double radius);
/// The same bound from a shrunk piece's area (mm²), length (mm) and the sum of tan(turn / 2) over its
/// outward corners: area, strips, mitres, and a grid unit more along every unit of the grown length,
/// which the library's rounding of the grown vertices may add.
double grownAreaBound(double area, double perimeter, double mitres, double radius);
/// Whether openedArea loses more than the tolerance (mm²) of a region of this area: `area -
/// openedArea(paths, radius, clip) > tolerance`, without regrowing where the bound already says so.
bool openingLosesMore(const ClipperLib::Paths& paths, double area, double radius, bool clip, double tolerance);

}  // namespace qor::geom
