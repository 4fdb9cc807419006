#pragma once
// What hangs on a room object when the object goes: the lights fitted on it and the blocks it holds
// are unhooked where they stand, never left naming an object the room no longer holds; and a room
// read from a file keeps no link to a host that cannot be.

#include <string>

namespace qor::model {

struct Object;
struct Room;

/// Unhooks what hangs on the object, as the room command does once an edit has removed it: each light fitted on it stays where it is and then hangs on the object's wall (on none for
/// an object standing free), and each block it holds (a bath's screen) stays where it stands as a
/// block put there by hand, bound to the walls it stands against.
void unhookFromObject(Room& room, const Object& object);

/// Unhooks, where they stand, the lights and blocks that name as their object one the room does not
/// hold, as a room read from a file may: a light then hangs on the wall it keeps, a block on the
/// walls it stands against.
void unhookFromMissingObjects(Room& room);

/// Drops, as a room read from a file may name them, the links to a host that cannot be: a block
/// that is not in the room, a block on itself, hosts that stand on each other in a ring, a corner
/// past its block's outline, a wall past the room's walls, a drain corner past
/// its zone's outline. Each thing stays where it stands, bound to none of them.
void dropImpossibleHosts(Room& room);

}  // namespace qor::model
