#pragma once
// The area two outlines share, remembered per thread: a plan sync measures every room against the
// regions near it and every column against the holes of its room, and after one edit nearly all of
// those pairs are the pairs of the sync before.

#include "geom/geometry.h"

namespace qor::model {


/// The area of the intersection of two polygons, as geom::area(geom::intersect(...)) gives it; a pair
/// of the same points, bit for bit, met lately on this thread is answered from memory.
double outlineOverlap(const geom::Polygon& a, const geom::Polygon& b);

}  // namespace qor::model
