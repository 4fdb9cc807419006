// Deleting the selection: whatever is picked, in whatever view, goes by one undoable tool call.

#include "ui/window/window_delete.h"

#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The tool and the argument naming the item of each room-bound kind.
struct RoomItemTool {
    std::uint32_t kind;
    const char* tool;
    const char* key;
};
constexpr RoomItemTool kRoomItemTools[] = {
    {4, "opening.remove", "opening"},   {5, "object.remove", "object"}, {6, "shower.removeZone", "zone"},
    {7, "solid.remove", "solid"},       {9, "niche.remove", "niche"},   {11, "light.remove", "light"},
    {12, "wallItem.remove", "item"},
};

}  // namespace

std::optional<cmd::api::Call> deleteCall(const model::Project& project, const desktop::Selection& pick)
{
    switch (pick.kind) {
    case 1: return cmd::api::Call{"room.remove", {{"room", pick.roomId}}};
    case 2:
        if (pick.itemId.empty()) return std::nullopt;
        return cmd::api::Call{"region.remove", {{"room", pick.roomId}, {"surface", pick.surface}, {"region", pick.itemId}}};
    case 8: return cmd::api::Call{"wall.remove", {{"wall", pick.itemId}}};
    case 10: return cmd::api::Call{"column.remove", {{"column", pick.itemId}}};
    default: break;
    }
    if (pick.kind == 4) {
        // An opening made from the floor plan goes with its plan opening.
        const model::Room* room = project.findRoom(pick.roomId);
        const model::Opening* opening = room ? room->findOpening(pick.itemId) : nullptr;
        if (opening && !opening->planOpening.empty())
            return cmd::api::Call{"planOpening.remove", {{"opening", opening->planOpening}}};
    }
    for (const RoomItemTool& entry : kRoomItemTools)
        if (entry.kind == pick.kind) return cmd::api::Call{entry.tool, {{"room", pick.roomId}, {entry.key, pick.itemId}}};
    return std::nullopt;
}

void MainWindow::deleteSelection()
{
    const desktop::Selection pick = workspace->selection;
    const std::optional<cmd::api::Call> call = deleteCall(session.project, pick);
    if (!call) return;
    if (!workspace->run(*call, QString(), true).ok || pick.kind != 2) return;
    // The face whose region went stays selected.
    desktop::Selection face;
    face.kind = 2;
    face.roomId = pick.roomId;
    face.surface = pick.surface;
    workspace->select(face);
}

}  // namespace qor::ui
