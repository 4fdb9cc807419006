#pragma once
// The eye-level picture of a room as a visitor standing just inside its entrance door sees it: a few
// standing spots near the door and in the corners are scored by how much of the finished walls and
// floor each would see, and the best gives the eye and the target. Plan millimetres until the end.

#include <cstddef>

#include "geom/geometry.h"
#include "geom/view_matrix.h"

namespace qor::model {
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::viewport {

/// The eye and target of a door view in scene metres; an invalid one has every field 0.
struct DoorView {
    bool valid = false;
    Vec3 eye;
    Vec3 target;
    double hfov = 0.0;  ///< horizontal field of view, degrees: 73.74 when valid
};

/// The door view of room n, the rooms laid out with the given gap (mm); invalid past the last room.
DoorView doorView(const model::Project& project, std::size_t n, double roomGap);
/// The door view of a room placed at the scene origin (mm).
DoorView roomDoorView(const model::Room& room, geom::Vec2 origin);
DoorView roomDoorView(const model::Room& room);

}  // namespace qor::viewport
