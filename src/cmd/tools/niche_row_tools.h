#pragma once
// Tools that work on a niche already in place: "niche.fitSeams" moves and resizes it so its edges
// fall on the joints of the tiles laid on its host face, "niche.row" repeats it along the host face
// at a fixed step with the same shelves and finishes. Each builds one room edit.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "niche.fitSeams".
void addNicheFitSeams(Registry& registry);
/// Adds "niche.row"; its result lists the row's niche ids under "nicheIds", the source's first.
void addNicheRow(Registry& registry);

}  // namespace qor::cmd::api::detail
