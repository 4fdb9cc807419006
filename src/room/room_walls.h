#pragma once
// Geometry of a room's walls and ceiling: which contour edge is wall i and where its own coordinate
// starts, the outer face of the walls, and the ceiling height over any floor point or along the top
// of a wall under corner heights and attic slopes. All functions only read the room.
//
// Walls are numbered on the counter-clockwise copy of the contour: wall i runs from point i to point
// (i + 1) mod n, and its axis starts at point (i + 1) mod n, the wall's left end seen from inside.

#include <vector>

#include "geom/geometry.h"
#include "model/room.h"

namespace qor::model {

/// The ceiling plane z = c0 + cx·x + cy·y over floor coordinates, mm.
struct CeilingPlane {
    double c0 = 0.0;
    double cx = 0.0;
    double cy = 0.0;
};

/// The outer outline of the walls: point k is the outer corner at contour point k.
geom::Polygon roomWallSegments(const Room& room);

/// The ceiling height at corner k: its entry when above 0, else the room height.
double cornerHeightAt(const Room& room, int corner);
/// The least-squares plane through the corner heights; flat at `height` without them.
CeilingPlane ceilingPlane(const Room& room);
/// The ceiling height over a floor point before slopes: along a wall between its corners, else the plane.
double baseCeilingHeightAt(const Room& room, geom::Vec2 point);
/// The ceiling height over a floor point: the lowest of the base height and every valid slope.
double ceilingHeightAt(const Room& room, geom::Vec2 point);
/// The top edge of wall i as (position along the wall, ceiling height) points, position ascending;
/// empty for an index outside the contour.
std::vector<geom::Vec2> wallTopProfile(const Room& room, int wall);

/// Signed distance of a point from the line of wall i of a counter-clockwise contour, positive inside;
/// 0 for an index outside the contour or a wall without length.
double distanceFromWall(const geom::Polygon& ccwContour, int wall, geom::Vec2 point);
/// The height of a slope at a distance from its wall: from the knee up to the room height at `depth`.
double slopeHeightAt(const Room& room, const CeilingSlope& slope, double distance);

}  // namespace qor::model
