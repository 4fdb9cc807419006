#pragma once
// Polygons compared and hashed by the bits of their coordinates, for memos whose answers must be
// those of the very same input: 0 and -0 or two NaNs are never taken for each other.

#include <bit>
#include <cstdint>

#include "geom/geometry.h"

namespace qor::geom {

/// Continues the 64-bit FNV-1a hash `h` over the bits of the polygon's coordinates, x then y.
std::uint64_t polygonHash(std::uint64_t h, const Polygon& polygon);
/// Whether the numbers are the same bit for bit.
inline bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
/// Whether the points are the same bit for bit.
inline bool sameBits(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
/// Whether the polygons have the same points, bit for bit.
bool sameBits(const Polygon& p, const Polygon& q);

}  // namespace qor::geom
