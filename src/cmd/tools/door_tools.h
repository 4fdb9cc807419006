#pragma once
// The door settings tool "door.set": the kind of a room's door, the side it opens to, its hand, the
// two one-click turns and the threshold. A door of a plan wall is changed in the plan, so the rooms
// on both sides take it; a door of a room alone is changed in the room.

#include <string>

namespace qor::model {
struct Opening;
}

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Whether the text names the opening: its id, its non-empty name or its non-empty plan opening id.
bool namesOpening(const model::Opening& opening, const std::string& text);

/// Adds "door.set".
void addDoorSet(Registry& registry);
/// Adds the door settings tool.
void registerDoorTools(Registry& registry);

}  // namespace qor::cmd::api::detail
