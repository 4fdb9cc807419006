#pragma once
// The face list of a room: floor, walls, solid faces, niche and reveal faces, shower-zone faces,
// ceiling and ceiling slopes, in that order, with the joint links set and every face placed after
// the face it links to. The list is a value rebuilt from the room on every call.

#include <vector>

#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

struct Catalog;

/// The geometric faces of the room in the fixed order; empty when the contour has fewer than three points.
std::vector<Surface> surfacesOf(const Room& room);
/// The faces of surfacesOf with the cut-outs of objects and shower trays added to the floor and walls.
std::vector<Surface> finishableSurfaces(const Room& room, const Catalog& catalog);
/// The floor face with the footprints of floor-standing solids and the shower zones cut out.
Surface floorFace(const Room& room);

}  // namespace qor::model
