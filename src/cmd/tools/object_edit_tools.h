#pragma once
// The object edit tools change one placed product of a room: "object.transform" moves, lifts and
// turns it with its group, "object.mirror", "object.resize" and "object.replace" change what it is,
// and "object.toWall" sets it against a wall. Each call builds one room edit that warns of the
// placement conflicts it adds. Here: their register function and the lookups and the commit they share.

#include <functional>
#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Asset;
struct Object;
struct Room;
}  // namespace qor::model

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// What an object edit works on: the room, the object and its catalogue asset (null when unknown).
struct ObjectTarget {
    const model::Room* room = nullptr;
    const model::Object* object = nullptr;
    const model::Asset* asset = nullptr;
};

/// Adds "object.transform", "object.mirror", "object.resize", "object.replace" and "object.toWall",
/// in this order.
void registerObjectEditTools(Registry& registry);

/// The required parameter "object": an object id, or an asset id shown by one object of the room.
Param objectParam();
/// The room's object named by "object": its id, else the only object showing that asset.
const model::Object* findObjectByIdOrAsset(const Args& args, const model::Room& room, Error& error);
/// Resolves the room, the object and, with a catalogue, its asset; with `needAsset` an unknown asset
/// (or no catalogue) fails on "object", since the product's size is then unknown.
bool resolveObjectAndAsset(const Args& args, const model::Project& project, const Context& context,
                           ObjectTarget& target, Error& error, bool needAsset);
/// Puts the room edit into `built` and warns of the placement conflicts it adds; returns true.
bool commitRoomEdit(const model::Room& room, std::string label, std::function<void(model::Room&)> edit,
                    const Context& context, Built& built);

}  // namespace qor::cmd::api::detail
