#pragma once
// Room picks and the fitting of drawn rectangles: the room under a plan point, the rectangle of two
// corners, and a drawn rectangle turned to the nearest wall, snapped to the wall and the room's far
// side within a tolerance, and clipped to the room when it sticks out. Plan millimetres, y up.

#include <optional>
#include <string>

#include "geom/geometry.h"

namespace qor::model {
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The preferred room when its contour holds the point, else the first such room; empty for none.
std::string roomAt(const model::Project& project, geom::Vec2 point, const std::string& preferredRoomId);
/// The four corners, counter-clockwise from the lower left.
geom::Polygon rectangleFromCorners(geom::Vec2 corner, geom::Vec2 opposite);
/// The drawn rectangle fitted into the room: aligned to a wall, else snapped to the room's box, kept
/// inside or clipped to the room; unchanged when not four points or the room has no contour.
geom::Polygon fitRectToRoom(const geom::Polygon& rectangle, const model::Room& room, double tolerance);
/// The rectangle turned parallel to the nearest wall of the counter-clockwise contour and snapped to
/// it and to the far side; none when no wall qualifies.
std::optional<geom::Polygon> alignRectToWall(const geom::Polygon& rectangle, const geom::Polygon& contour,
                                             double tolerance);
/// One axis of a footprint against bounds: clipped, then pulled onto a bound within the tolerance.
void snapSpan(double& low, double& high, double lowerBound, double upperBound, double tolerance);
/// Whether every point of the polygon lies in the contour or within 0.5 mm of one of its edges.
bool insideOrOnContour(const geom::Polygon& contour, const geom::Polygon& polygon);

}  // namespace qor::desktop
