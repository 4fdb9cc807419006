#pragma once
// What several tool files share beyond the common kit: the shorter description of the "room"
// parameter, the substrate names a parameter allows, and the re-typing of a generic room when an
// edit adds the products that tell what the room is.

#include <functional>
#include <string>
#include <vector>

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
}

namespace qor::cmd::api::detail {

/// The source text of the "room" parameter's description in the tool files.
inline constexpr const char* kRoomParamShortText =
    "Помещение: id или название (можно не указывать, если оно одно).";

/// The eight substrate names in kind order, as the model writes them.
std::vector<std::string> substrateNames();

/// When the catalogue tells that `room` (the room as it will be after the edit) is no longer a
/// generic room, replaces the built command by one room edit that runs `edit` and sets the new kind,
/// labelled "<old label> · тип «<kind>»", and adds "roomType" to the result. Without a catalogue, a
/// command or a change of kind it leaves `built` alone.
void refineTypeInCommand(const model::Room& room, const Context& context, Built& built,
                         std::function<void(model::Room&)> edit);

}  // namespace qor::cmd::api::detail
