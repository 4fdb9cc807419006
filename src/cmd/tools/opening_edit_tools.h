#pragma once
// The tools that change doors, windows and other openings: "planOpening.edit" and
// "planOpening.remove" on a plan wall, after which the rooms are derived again, and "opening.edit" for
// an opening that belongs to a room itself.

namespace qor::cmd::api {

struct Registry;

/// Adds "planOpening.edit": position along its segment, size, sill, reveals, kind and name.
void addPlanOpeningEdit(Registry& registry);
/// Adds "planOpening.remove".
void addPlanOpeningRemove(Registry& registry);
/// Adds "opening.edit": position on its room wall, size, reveals, corner finish and name.
void addOpeningEdit(Registry& registry);

}  // namespace qor::cmd::api
