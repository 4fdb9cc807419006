#pragma once
// The opening style tool "opening.style": the construction details of a door or window (frame, leaf,
// panels, casing, hinges, sashes, sill, finishes, open angle) and the open/close toggle. The opening
// is found in any room, also by its plan opening's id; one of a plan wall is changed in the plan.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "opening.style".
void addOpeningStyle(Registry& registry);
/// Adds the opening style tool.
void registerOpeningTools(Registry& registry);

}  // namespace qor::cmd::api::detail
