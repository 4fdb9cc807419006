#pragma once
// Moving a placed product together with its group: the other objects of its group follow the same
// turn and shift; what hangs on each of them goes by the carry of moved hosts (followMovedHosts).

#include <string>

namespace qor::model {

struct Object;
struct Room;

/// Moves the last object with the id to (x, y), turned to `rotation` degrees; the other objects of its
/// non-empty group turn about its old position by the same angle and shift by the same offset (the room
/// command then carries what hangs on each of them, followMovedHosts). Heights stay. With `keepWall` every moved object keeps
/// its wall; without, each keeps it while it still stands against it (as far from it, facing the
/// same way, between its ends) and becomes free-standing otherwise. False, room unchanged, when no
/// object has the id.
bool moveObjectGroup(Room& room, const std::string& objectId, double x, double y, double rotation, bool keepWall);

}  // namespace qor::model
