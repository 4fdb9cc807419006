#pragma once
// The tools that change the floor plan as a whole or one of its walls or columns: "plan.setHeight",
// "wall.edit" and "column.remove". Each builds one plan edit, after which the rooms are derived again.
// Their register function also adds the opening edit and niche tools.

namespace qor::cmd::api {

struct Registry;

/// Adds "plan.setHeight", "wall.edit", "planOpening.edit", "planOpening.remove", "column.remove",
/// "opening.edit", "niche.add", "niche.edit" and "niche.remove", in this order.
void registerPlanTools(Registry& registry);

/// Adds "plan.setHeight": the storey height.
void addPlanSetHeight(Registry& registry);
/// Adds "wall.edit": thickness, height, substrate, axis justification and name of one plan wall.
void addWallEdit(Registry& registry);
/// Adds "column.remove".
void addColumnRemove(Registry& registry);

}  // namespace qor::cmd::api
