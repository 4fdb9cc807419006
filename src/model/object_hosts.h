#pragma once
// What hangs on a room object when the object goes: the lights fitted on it and the blocks it holds
// are unhooked where they stand, never left naming an object the room no longer holds.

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

}  // namespace qor::model
