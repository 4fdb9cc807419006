#pragma once
// Commands over project-wide parts that belong to no single room: the whole room list, the finish
// variants with the rooms' finishes, the deal with the client block, and the project's own patterns.
// Their captions come from the caller.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd/command.h"

namespace qor::model {
struct ClientInfo;
struct Deal;
struct Project;
struct Room;
template <typename T>
class SharedList;
using RoomList = SharedList<Room>;
}  // namespace qor::model

namespace qor::cmd {

/// Runs `edit` once over the project's rooms; undo and redo restore the rooms before and after.
std::unique_ptr<Command> editRooms(std::string label, std::function<void(model::RoomList&)> edit);
/// Runs `edit` once over the variants, the active variant and the rooms' finishes; applied is what the
/// edit returned, and an edit returning false leaves the project as it found it.
std::unique_ptr<Command> editVariants(std::string label, std::function<bool(model::Project&)> edit);
/// Replaces the deal; the client stays.
std::unique_ptr<Command> setDeal(model::Deal deal, std::string label);
/// Replaces the deal and the client block.
std::unique_ptr<Command> setDeal(model::Deal deal, model::ClientInfo client, std::string label);
/// Replaces the project's own patterns (one JSON text each).
std::unique_ptr<Command> setPatterns(std::vector<std::string> patterns, std::string label);

}  // namespace qor::cmd
