#pragma once
// The tools that draw and reshape the walls of the floor plan ("wall.add" … "wall.setHeight") and put
// openings and columns into it or re-derive the rooms from it ("wall.addOpening", "column.add",
// "plan.syncRooms"). Each handler builds one plan edit with a fresh synchronisation report; the rooms
// follow the plan when the edit is applied.

#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::model {
struct Project;
struct Wall;
}  // namespace qor::model

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail::builtin_tools {

/// Adds the plan wall tools, then "wall.addOpening", "column.add" and "plan.syncRooms", in this order.
void registerWallTools(Registry& registry);

/// Adds "wall.add": a new plan wall, optionally joined to a like wall at a free end.
void addWallAdd(Registry& registry);
/// Adds "wall.remove": a plan wall with its openings.
void addWallRemove(Registry& registry);
/// Adds "wall.moveVertex": one axis point, with coinciding ends of other walls when joined.
void addWallMoveVertex(Registry& registry);
/// Adds "wall.split": one plan wall cut in two at a point of a segment.
void addWallSplit(Registry& registry);
/// Adds "wall.setLength": the axis length of a straight segment.
void addWallSetLength(Registry& registry);
/// Adds "wall.moveSegment": a straight segment moved parallel to itself.
void addWallMoveSegment(Registry& registry);
/// Adds "wall.setArc": a segment bent by a sagitta or a radius, or made straight.
void addWallSetArc(Registry& registry);
/// Adds "wall.setThickness".
void addWallSetThickness(Registry& registry);
/// Adds "wall.setHeight".
void addWallSetHeight(Registry& registry);
/// Adds "wall.addOpening": a door, window, vent or hatch in a segment of a plan wall.
void addWallAddOpening(Registry& registry);
/// Adds "column.add": a column standing the full storey height.
void addColumnAdd(Registry& registry);
/// Adds "plan.syncRooms": the rooms re-derived from the plan as it is.
void addPlanSyncRooms(Registry& registry);

/// A new, empty synchronisation report, stored in the built call in place of any earlier one.
std::shared_ptr<model::SyncReport> attachSyncReport(Built& built);
/// Appends the parameter with its bounds and a default the argument check fills in.
void pushBounded(std::vector<Param>& params, Param param, std::optional<double> minimum,
                 std::optional<double> maximum, bool exclusiveMinimum, nlohmann::json value);
/// The required "wall" parameter naming a plan wall by id or name.
Param planWallParam();
/// The optional "segment" parameter: a segment index from 0, default 0; the description is a
/// source text, translated here.
Param segmentParam(const char* description);
/// The plan wall named by "wall" when the argument "segment" is one of its segments; else null with
/// the error at the argument that failed.
const model::Wall* resolveSegmentWall(const Args& args, const model::Project& project, int& segment,
                                      Error& error);

}  // namespace qor::cmd::api::detail::builtin_tools
