#pragma once
// The tools that add, change and remove rooms ("room.add", "room.edit", "room.remove"), set, replace
// and clear the finish of one face and shape its tile layout ("surface.setTile", "surface.setFinish",
// "surface.clearFinish", "layout.setPattern", "layout.setJoint", "layout.setAngle",
// "layout.setStart"), and put openings into room walls and move them ("opening.add",
// "opening.move"). Each call builds one room command and never changes the project itself.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "room.add", "room.edit" and "room.remove", in this order.
void registerRoomTools(Registry& registry);
/// Adds the face finish and layout tools: setTile, setFinish, clearFinish, setPattern, setJoint,
/// setAngle, setStart, in this order.
void registerSurfaceTools(Registry& registry);
/// Adds "opening.add" and "opening.move", in this order.
void addOpeningTools(Registry& registry);

}  // namespace qor::cmd::api::detail
