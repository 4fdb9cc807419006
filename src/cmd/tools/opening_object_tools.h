#pragma once
// The tools that remove an opening placed in a room ("opening.remove") and seat a catalogue product
// on the free front face of a solid ("object.placeOnSolid").

namespace qor::cmd::api {

struct Registry;

/// Adds "opening.remove".
void addOpeningRemove(Registry& registry);
/// Adds "object.placeOnSolid".
void addObjectPlaceOnSolid(Registry& registry);

}  // namespace qor::cmd::api
