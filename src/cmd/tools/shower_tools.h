#pragma once
// The tools that add, change and remove the walk-in shower zones of a room floor: "shower.setZone"
// creates a zone or edits the given fields of one, "shower.removeZone" deletes one.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail::builtin_tools {

/// Adds "shower.setZone" and "shower.removeZone", in this order.
void registerShowerTools(Registry& registry);

/// Adds "shower.setZone": a new zone, or the given fields of an existing one.
void addShowerSetZone(Registry& registry);
/// Adds "shower.removeZone".
void addShowerRemoveZone(Registry& registry);

}  // namespace qor::cmd::api::detail::builtin_tools
