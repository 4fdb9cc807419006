#pragma once
// The visible grate of every shower zone's drain as a face in plan coordinates: a slotted plate, a
// solid cover with narrow slots near its edge, or the frame around a tile-ready lid. These faces are
// drawn by the plan, the sheets and the 3D scene; they are not finished faces of the room.

#include <vector>

#include "geom/geometry.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

/// One face per shower zone whose geometry solves, keyed "shower:" + zone id + ":grate", lying
/// 0.5 mm below the drain top.
std::vector<Surface> showerSurfaces(const Room& room);
/// A plate of the given length along the unit axis and width across it, with 5 mm slots 12 mm apart
/// across it, centred on the plate and kept 12 % of the smaller side from its edges.
geom::Shape grateSlotShape(geom::Vec2 centre, geom::Vec2 axis, double length, double width);
/// A solid plate with two 4 mm slots along its long sides, and for a point drain two more across it.
geom::Shape solidCoverShape(geom::Vec2 centre, geom::Vec2 axis, double length, double width, bool pointDrain);
/// The polygon with its point order reversed: a counter-clockwise rectangle becomes a hole.
geom::Polygon reversedPolygon(geom::Polygon polygon);

}  // namespace qor::model
