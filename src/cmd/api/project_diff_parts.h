#pragma once
// The pieces the project difference shares between its entity and its face comparison: the compact
// JSON text that decides equality, the items a new list of messages adds to an old one, and the
// comparison of the faces of one room, and the comparison of the estimates.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::model {
class LaidRooms;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api {

struct Context;
struct ProjectDiff;

/// The compact JSON text of a model element as its writer produces it: equal texts, equal elements.
template <typename T>
std::string jsonText(const T& element)
{
    return model::compactJsonText(nlohmann::json(element));
}

/// The items of the new list not matched one for one by equal items of the old list, in new-list order;
/// for lists of texts held as a `std::vector` or a `model::SharedList`.
template <typename List>
std::vector<std::string> newItems(const List& before, const List& after);

/// Records the faces of the after room whose finish, counts or start changed against the before
/// room (null for an added room), with their warnings, then the room's new problems; both rooms are
/// laid through `laid`, with its catalogue.
void diffRoomSurfaces(const model::Room* before, const model::Room& after, model::LaidRooms& laid,
                      const Context& context, ProjectDiff& diff);

/// Fills the estimate summaries of both versions, estimated with the salon's rules and the faces
/// laid through `laid`, and adds the warnings the after one brings in. `changed` lists the after
/// rooms that were added or whose JSON text changed; every other after room has the text of the
/// first before room of its id.
void diffEstimates(const model::Project& before, const model::Project& after, const Context& context,
                   model::LaidRooms& laid, const std::vector<const model::Room*>& changed, ProjectDiff& diff);

}  // namespace qor::cmd::api
