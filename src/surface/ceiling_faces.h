#pragma once
// The ceiling of a room and its sloped parts. The ceiling is flat at the room height, or tilted
// through the measured corner heights; every ceiling slope (an attic bevel along one wall) cuts its
// band out of the ceiling and becomes a face of its own. All ceiling faces are seen from below.

#include <vector>

#include "geom/geometry.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

/// Appends the ceiling face when any of it is left, then one face per valid slope.
void ceilingSlopeFaces(const Room& room, std::vector<Surface>& faces);
/// The ceiling face with the slope bands cut out, largest piece only; its outline may be empty.
Surface ceilingFace(const Room& room, const geom::Polygon& contour);
/// Appends the face of each valid slope; keys count every slope entry, skipped ones included.
void slopeFaces(const Room& room, const geom::Polygon& contour, std::vector<Surface>& faces);
/// Re-expresses a flat ceiling face in plan coordinates on the plane through the corner heights.
void tiltCeilingFace(const Room& room, Surface& face);

}  // namespace qor::model
