// The faces of curved walls before and after an edit, shared by the zone along a curve (curve.cpp)
// and the zone in a curved wall's corner (curved_corner.cpp).

#pragma once

#include <vector>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

/// Whether the point lies on segment `j` of the contour, within touch.
bool onSegment(const geom::Polygon& contour, int j, geom::Vec2 p);

/// The segments of the contour that are the face of wall `wall`: every segment of its curve, or the
/// wall alone.
std::vector<int> faceSegments(int walls, int wall, const SameCurve& same);

/// The segments of the new contour the old segments `oldFace` go on as, with the rest of their curves.
std::vector<int> newFaceOf(const WallMap& map, const std::vector<int>& oldFace);

/// The old wall's face: the segments of its curve, and those of the old walls that go on as one wall
/// with them (SameCurve::oneWall), with their curves.
std::vector<int> oldFaceOf(const WallMap& map, int wall);

}  // namespace qor::model::mount
