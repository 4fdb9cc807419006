#pragma once
// "bath.screen": the tiled screen under a bath standing at a wall, built, refitted to the bath or
// removed, with an optional toe recess (and LED strip) at the bottom of its front face.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "bath.screen".
void registerBathScreenTools(Registry& registry);

}  // namespace qor::cmd::api::detail
