#pragma once
// The area two outlines share, remembered per thread: a plan sync measures every room against the
// regions near it and every column against the holes of its room, and after one edit nearly all of
// those pairs are the pairs of the sync before.

#include <cstdint>

#include "geom/geometry.h"

namespace qor::model {

/// Continues the 64-bit FNV-1a hash `h` over the bits of the polygon's coordinates, x then y.
std::uint64_t polygonHash(std::uint64_t h, const geom::Polygon& polygon);

/// The area of the intersection of two polygons, as geom::area(geom::intersect(...)) gives it; a pair
/// of the same points, bit for bit, met lately on this thread is answered from memory.
double outlineOverlap(const geom::Polygon& a, const geom::Polygon& b);

}  // namespace qor::model
