#pragma once
// "layout.startFromItem": pins the start of a face's layout to a feature of the room, so that the
// tiles line up with it: a shower drain, an object's axis, the rim of an object at a wall, or a
// niche's lower-left corner.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "layout.startFromItem".
void registerStartFromItemTools(Registry& registry);

}  // namespace qor::cmd::api::detail
