#pragma once
// The arguments the room, face finish and opening tools share: the face a call names ("floor",
// «пол», "wall:<i>" from 0, «стена N» from 1 or a full face key), the opening it names (id, else a
// unique name), the named template lengths of room.add, the caption of a layout start mode, the
// "surface" and "pattern" parameters, and the refusal of an edit that brings a new room problem.
// Each resolver that fails fills the Error at the argument's path and returns false or null.

#include <map>
#include <string>
#include <vector>

#include "cmd/api/tool.h"

namespace qor::model {
struct Opening;
struct Room;
struct Surface;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The required string parameter "surface": the face a finish tool edits.
Param surfaceParam();
/// The required enum parameter "pattern", whose allowed values are read from the library at each check.
Param layoutPatternParam();
/// The id of every pattern of the library: built-ins first, then the registry in order of addition.
std::vector<std::string> patternIds();

/// The face keys of the floor and the walls as a hint for messages.
std::string surfaceKeysHint(const model::Room& room);
/// The room's face named by "surface": its key into `key` and the face into `face`.
bool resolveSurface(const Args& args, const model::Room& room, std::string& key, model::Surface& face,
                    Error& error);
/// The room's opening named by "opening": its id first, else the one opening of that name.
const model::Opening* resolveOpening(const Args& args, const model::Room& room, Error& error);
/// Adds the members of "params" (mm, or length texts) to the template values, replacing equal keys.
bool lengthArg(const Args& args, std::map<std::string, double>& values, Error& error);

/// The command caption of a layout start mode; point, center and bottomCenter tell joint or tile centre.
std::string startLabel(const std::string& mode, bool tileCentre);
/// False, with the error at `where`, when `after` has a room problem `before` does not have.
bool noNewRoomProblems(const model::Room& before, const model::Room& after, const std::string& where,
                       Error& error);

}  // namespace qor::cmd::api::detail
