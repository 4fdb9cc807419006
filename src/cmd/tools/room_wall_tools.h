#pragma once
// The tools that edit the walls of one room ("room.setWall", "room.setCorners", "room.setWallLength")
// and, registered with them, the opening removal and the placement of products on solids. A room
// built from the floor plan is changed through its plan walls, a room given by its contour directly.

#include <vector>

#include "geom/geometry.h"

namespace qor::cmd::api {

struct Registry;

/// Adds "room.setWall", "room.setCorners", "room.setWallLength", "opening.remove" and
/// "object.placeOnSolid", in this order.
void registerRoomWallTools(Registry& registry);

/// Adds "room.setWall": thickness and substrate of one or all walls, substrate of the floor.
void addRoomSetWall(Registry& registry);
/// Adds "room.setCorners": how the outer corners between the walls are clad.
void addRoomSetCorners(Registry& registry);
/// Adds "room.setWallLength": the clear length of one wall.
void addRoomSetWallLength(Registry& registry);

namespace detail {

/// The contour with wall i given the length: its end point moves along the wall, and with four or
/// more points the following point moves by the same offset. A wall shorter than 1e-6 mm has no
/// direction: the contour comes back unchanged.
geom::Polygon contourWithWallLength(const geom::Polygon& contour, int i, double length);

}  // namespace detail
}  // namespace qor::cmd::api
