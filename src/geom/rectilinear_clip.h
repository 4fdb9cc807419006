#pragma once
// Cutting a shape whose edges near the cut run along the axes to an axis-parallel rectangle by cell
// arithmetic on the polygon library's integer grid: the same parts clipTo gives, without the
// library, for the common case of rectangular tiles on walls and floors with rectangular openings.

#include <vector>

#include "geom/geometry.h"

namespace qor::geom {

/// Whether the polygon is a rectangle with axis-parallel edges.
bool isAxisRectangle(const Polygon& poly);
/// clipTo(shape, box) for an axis rectangle and a shape whose edges that reach the box run along the
/// axes; false (out untouched) otherwise and where the library's choices are left to it: cells
/// meeting only at a corner, overlapping holes, a hole over the edge, a hole in one of several parts.
bool clipRectilinearToBox(const Shape& shape, const Polygon& box, std::vector<Shape>& out);

}  // namespace qor::geom
