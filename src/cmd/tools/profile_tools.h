#pragma once
// The tools that put profile articles (corner and end trims, thresholds, skirting) on the trim edges
// of rooms: one article on one edge, or the first suitable articles on every edge of a room or project.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "profile.set" and "profile.auto".
void registerProfileTools(Registry& registry);

}  // namespace qor::cmd::api::detail
