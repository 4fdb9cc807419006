#pragma once
// Operations on whole shapes: booleans, cutting to a polygon, shape offsets, the narrow
// width of a cut piece and triangulation. Results are normalised shapes quantised to 0.0001 mm.
// Every call builds its own engine, so all may run on any thread.

#include <vector>

#include "geom/geometry.h"

namespace qor::geom {

/// a ∩ b.
std::vector<Shape> intersect(const std::vector<Shape>& a, const std::vector<Shape>& b);
/// a minus b.
std::vector<Shape> subtract(const std::vector<Shape>& a, const std::vector<Shape>& b);
/// a ∪ b.
std::vector<Shape> unite(const std::vector<Shape>& a, const std::vector<Shape>& b);
/// The shape as the booleans take it in: the outline counter-clockwise and the holes of three or more
/// points clockwise, every point on the 0.0001 mm grid; an empty shape for an outline of fewer than
/// three points. Shapes of equal forms are the same input to every boolean.
Shape booleanInput(const Shape& shape);
/// The shape cut to the polygon.
std::vector<Shape> clipTo(const Shape& shape, const Polygon& polygon);
/// Total area of clipTo(shape, polygon).
double overlapArea(const Shape& shape, const Polygon& polygon);
/// The shapes grown (positive distance) or shrunk (negative), mitred, and united.
std::vector<Shape> offset(const std::vector<Shape>& shapes, double distance);
/// The width of the shape's narrowest part when under the limit, else the smaller side of its box.
double narrowWidth(const Shape& shape, double limit);
/// How far under the limit a cut's narrow width must lie for the cut to count as narrow, mm.
inline constexpr double kNarrowCutMargin = 1e-6;
/// Whether narrowWidth(shape, limit) < limit − kNarrowCutMargin, mostly from the width search's
/// first test instead of its whole bisection.
bool narrowerThan(const Shape& shape, double limit);
/// Counter-clockwise triangles covering the shape.
std::vector<Triangle> triangulate(const Shape& shape);

}  // namespace qor::geom
