#pragma once
// What several tool files share beyond the common kit: the shorter description of the "room"
// parameter, the substrate names a parameter allows, the command of the plan tools, the re-typing of
// a generic room when an edit adds the products that tell what the room is, and the refusal of edits
// that add a room problem.

#include <functional>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "cmd/plan_commands.h"
#include "room/mount/placing.h"
#include "surface/room_problems.h"

namespace qor::model {
struct Object;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The source text of the "room" parameter's description in the tool files.
inline constexpr const char* kRoomParamShortText =
    "Помещение: id или название (можно не указывать, если оно одно).";

/// The eight substrate names in kind order, as the model writes them.
std::vector<std::string> substrateNames();

/// Puts a plan edit with a fresh synchronisation report, shared with the result, into `built`;
/// returns true. `catalog`, for an edit that moves walls, lets the objects in a corner follow it.
bool buildPlanEdit(std::string label, PlanEditFunction edit, Built& built, const model::Catalog* catalog = nullptr);

/// When the catalogue tells that `room` (the room as it will be after the edit) is no longer a
/// generic room, replaces the built command by one room edit that runs `edit` and sets the new kind,
/// labelled "<old label> · тип «<kind>»", and adds "roomType" to the result. Without a catalogue, a
/// command or a change of kind it leaves `built` alone.
void refineTypeInCommand(const model::Room& room, const Context& context, Built& built,
                         std::function<void(model::Room&)> edit);

/// Puts into `built` the command that adds the object to the room, on what the user put it on
/// (`pick`), warns of the placement problems it brings, names it as "objectId" and refines a generic
/// room's kind by it.
void buildAddObject(const model::Room& room, const model::Object& object, const Context& context, Built& built,
                    const model::Pick& pick = {});

using model::ProblemMatch;
/// The first room check message of `after`, in its order, that `before` does not have as often;
/// empty when the edit adds none. Problems the room already had do not count (model::newRoomProblems).
std::string firstNewProblem(const model::Room& before, const model::Room& after,
                            ProblemMatch match = ProblemMatch::Exact);
/// The path of the first key, in list order, whose argument is given with a non-null value; the path
/// of the first key when none is given. `keys` is not empty.
std::string firstGivenKeyPath(const Args& args, const std::vector<std::string>& keys);

}  // namespace qor::cmd::api::detail
