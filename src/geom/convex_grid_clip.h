#pragma once
// Cutting a face of convex outline and convex holes to a convex tile on the polygon library's integer
// grid (0.0001 mm), rounding every crossing of two edges the way the library's sweep rounds it: the
// parts clipTo gives, vertex for vertex, without the sweep, for the tiles around openings on faces
// laid at an angle or with tiles of slanted edges.

#include <vector>

#include "geom/geometry.h"
#include "geom/grid_face.h"

namespace qor::geom {

/// clipTo(shape, tile) for the face prepared by gridFaceOf (a convex outer contour, convex holes) and
/// a convex tile that meet only in clean crossings; false (out untouched) where the face is unusable,
/// a vertex comes within two grid units of another contour's edge, a crossing falls within a unit of
/// a vertex row of the sweep, or a hole cuts the tile's part other than in two crossings or wholly
/// inside.
bool clipConvexOnGrid(const GridFace& face, const Polygon& tile, std::vector<Shape>& out);
/// The same for a face prepared for this one tile.
bool clipConvexOnGrid(const Shape& shape, const Polygon& tile, std::vector<Shape>& out);

}  // namespace qor::geom
