#pragma once
// The wall item tools: "wallItem.add", "wallItem.edit" and "wallItem.remove" place, change and remove
// the cabinets, sockets, switches and water outlets hung on a room's walls.

#include <string>

namespace qor::cmd::api {
struct Args;
struct Error;
struct Registry;
}  // namespace qor::cmd::api

namespace qor::model {
struct Project;
struct Room;
struct WallItem;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The first wall item of the room, in list order, whose id is the text or whose non-empty name is
/// the text (the id tested first on each item); null when none matches.
const model::WallItem* findWallItem(const model::Room& room, const std::string& text);

/// The room named by "room" with its wall "wall" and that wall's length in mm; null, with the error
/// at "wall", when the room has no such wall.
const model::Room* resolveRoomWall(const Args& args, const model::Project& project, int& wall, double& length,
                                   Error& error);

/// Adds "wallItem.add": a cabinet, socket, switch or water outlet on one wall; returns its id.
void addWallItemAdd(Registry& registry);
/// Adds "wallItem.edit": the wall, place, size, depth, name or water line of one item.
void addWallItemEdit(Registry& registry);
/// Adds "wallItem.remove".
void addWallItemRemove(Registry& registry);

}  // namespace qor::cmd::api::detail
