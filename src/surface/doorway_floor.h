#pragma once
// The floor of a room inside its door openings. Depending on a door's threshold mode the floor
// finish stops at the room face of the wall, runs on to the door leaf or runs through the whole
// wall; the patches are counter-clockwise rectangles in room coordinates, empty when there is none.

#include <vector>

#include "geom/geometry.h"
#include "model/opening_names.h"

namespace qor::model {

struct Opening;
struct Room;

/// How far in mm the room's floor runs into the doorway, measured from the room face of the wall.
double doorwayDepth(const Room& room, const Opening& opening);
/// Distance of a closed leaf from the wall face on the side it opens to: half the wall for an
/// arch, else half the wall but at most 40 mm.
double leafInset(DoorType doorType, double wallThickness);
/// The doorway rectangle from 1 mm inside the room to `depth` mm into the wall, across the opening
/// clipped to its wall; empty when the wall or the clipped opening is shorter than 1 mm.
geom::Polygon doorwayPatch(const Room& room, const Opening& opening, double depth);
/// The doorway patch at `doorwayDepth`; empty when that depth is below 0.5 mm.
geom::Polygon doorwayFloor(const Room& room, const Opening& opening);
/// The non-empty doorway patches of the room's openings, in opening order.
std::vector<geom::Polygon> doorwayFloors(const Room& room);
/// The counter-clockwise floor outline of the room with its doorway patches joined on.
geom::Polygon floorWithDoorways(const Room& room);
/// The doorway through the whole wall plus 1 mm, for a door at floor level; else empty.
geom::Polygon doorwayThroughWall(const Room& room, const Opening& opening);

}  // namespace qor::model
