#pragma once
// Moving a placed product together with its group: the other objects of its group follow the same
// turn and shift; the wall carry takes the solids attached to an object and the lights fitted on it.

#include <string>

namespace qor::model {

struct Object;
struct Room;

/// Carries the solids attached to object `hostId` (those it hosts) through the rigid plan move that took
/// an object from `before` to `after`; their heights stay.
void moveAttachedSolids(Room& room, const std::string& hostId, const Object& before, const Object& after);

/// Carries the lights fitted on object `hostId` through the move that took it from `before` to
/// `after`: the same turn and shift on the plan, and the same lift.
void moveFittedLights(Room& room, const std::string& hostId, const Object& before, const Object& after);

/// Moves the last object with the id to (x, y), turned to `rotation` degrees; the other objects of its
/// non-empty group turn about its old position by the same angle and shift by the same offset (the room
/// command then carries what hangs on each of them, followMovedHosts). Heights stay. With `keepWall` every moved object keeps
/// its wall; without, each keeps it while it still stands against it (as far from it, facing the
/// same way, between its ends) and becomes free-standing otherwise. False, room unchanged, when no
/// object has the id.
bool moveObjectGroup(Room& room, const std::string& objectId, double x, double y, double rotation, bool keepWall);

}  // namespace qor::model
