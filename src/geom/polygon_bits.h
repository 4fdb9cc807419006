#pragma once
// Polygons compared and hashed by the bits of their coordinates, for memos whose answers must be
// those of the very same input: 0 and -0 or two NaNs are never taken for each other.

#include <cstdint>

#include "geom/geometry.h"

namespace qor::geom {

/// Continues the 64-bit FNV-1a hash `h` over the bits of the polygon's coordinates, x then y.
std::uint64_t polygonHash(std::uint64_t h, const Polygon& polygon);
/// Whether the polygons have the same points, bit for bit.
bool sameBits(const Polygon& p, const Polygon& q);

}  // namespace qor::geom
