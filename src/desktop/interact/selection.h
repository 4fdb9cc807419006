#pragma once
// The pick shared by every view and panel, the tool call aimed at the face a pick stands for, the
// arguments a tool form starts with over a pick, and the argument a failure location names.

#include <cstdint>
#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// What is picked: its kind (0 nothing, 1 room, 2 face or region, 3 room wall, 4 opening, 5 object,
/// 6 shower zone, 7 block, 8 plan wall, 9 niche, 10 plan column, 11 light, 12 wall item) and the ids
/// that name it.
struct Selection {
    std::uint32_t kind = 0;
    std::string roomId;
    std::string surface;  ///< face key of a face pick
    std::string itemId;   ///< region, opening, object, zone, niche or plan wall id
    int index = -1;       ///< wall index of a wall pick; -1 when none

    /// Whether the pick stands for a face: its room id and face key go to the outputs. A face pick
    /// writes them even when its key is empty; other picks leave them untouched when they fail.
    bool surfaceKey(std::string& room, std::string& key) const;
    /// The wall of the room that the pick belongs to; -1 for another room or no wall.
    int wallIndex(const model::Room& room) const;

    friend bool operator==(const Selection&, const Selection&) = default;
};

/// A call of the tool whose params get "room" and "surface" of the face the pick stands for,
/// replacing the caller's; nothing is added when the pick stands for no face.
cmd::api::Call surfaceCall(const Selection& selection, const std::string& tool, nlohmann::json params);
/// The arguments a tool's form starts with over the pick: "room", "surface", "wall" (a room wall's
/// number for a wall reference parameter, a plan wall's id for a plan wall's), "object", "opening",
/// "zone", "solid", "niche", "column", "light" and "view" (the picked wall's elevation, else the
/// picked room's plan), each only where the tool has it.
nlohmann::json toolArgsFromSelection(const cmd::api::Tool& tool, const Selection& selection);
/// The argument name after the first "params." of a failure location; empty without one.
std::string stripParamsPrefix(const std::string& where);

}  // namespace qor::desktop
