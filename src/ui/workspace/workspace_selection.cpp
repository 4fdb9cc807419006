// The current room and pick: making them current, carrying them across a change, repairing what
// a change removed, and pointing them at the first room's floor when a project is reset.

#include <algorithm>
#include <utility>

#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "model/project.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

template <typename Items>
bool hasId(const Items& items, const std::string& id)
{
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
}

bool hasColumn(const model::FloorPlan& plan, const std::string& id) { return hasId(plan.columns, id); }

// Whether an item of a room still exists for a pick of the kind; other kinds always stay.
bool roomHolds(const model::Room& room, const desktop::Selection& pick)
{
    switch (pick.kind) {
    // Kind 3 is held by position rather than by id: a contour of 4 points accepts indices 0 to 3.
    case 3: return pick.index >= 0 && pick.index < static_cast<int>(room.contour.size());
    case 4: return hasId(room.openings, pick.itemId);
    case 5: return hasId(room.objects, pick.itemId);
    case 6: return hasId(room.showerZones, pick.itemId);
    case 7: return hasId(room.solids, pick.itemId);
    case 9: return hasId(room.niches, pick.itemId);
    case 11: return hasId(room.lights, pick.itemId);
    case 12: return hasId(room.wallItems, pick.itemId);
    default: return true;
    }
}

}  // namespace

void Workspace::select(const desktop::Selection& pick)
{
    // A pick in another room sets both the room and the selection before either signal goes out,
    // so a listener never sees the new room with the old pick. A pick without a room id leaves the
    // current room as it is.
    if (!pick.roomId.empty() && pick.roomId != roomId) {
        roomId = pick.roomId;
        selection = pick;
        Q_EMIT roomChanged();
        Q_EMIT selectionChanged();
        return;
    }
    if (pick == selection) return;
    selection = pick;
    Q_EMIT selectionChanged();
}

void Workspace::setRoom(const std::string& id)
{
    if (id == roomId) return;
    roomId = id;
    // An empty id clears the selection as well; otherwise the pick becomes kind 1, which carries
    // the room id and no item.
    selection = id.empty() ? desktop::Selection{} : desktop::Selection{1, id, {}, {}, -1};
    Q_EMIT roomChanged();
    Q_EMIT selectionChanged();
}

const model::Room* Workspace::room() const
{
    return session.projectOpen ? std::as_const(session.project).findRoom(roomId) : nullptr;
}

bool Workspace::canDrawWalls() const
{
    if (!session.projectOpen) return false;
    const model::Room* current = room();
    // With a project open but no current room the answer is true; a current room must have wall
    // sources.
    return !current || !current->wallSources.empty();
}

void Workspace::reset()
{
    // The brush, the placing and the tool are ended first, while the old room and pick are still
    // set. The four signals below go out once the new state is complete, and also when there is no
    // room to point at.
    clearBrush();
    cancelPlacing();
    setTool(0);
    selection = {};
    roomId.clear();
    if (session.projectOpen && !session.project.rooms.empty()) {
        roomId = std::as_const(session.project.rooms).front().id;
        selection = {2, roomId, "floor", {}, -1};
    }
    Q_EMIT projectChanged();
    Q_EMIT roomChanged();
    Q_EMIT documentChanged();
    Q_EMIT selectionChanged();
}

std::optional<model::Room> Workspace::snapshotRoom() const
{
    // The snapshot is a full copy, so it still shows the old room after the edit. It follows the
    // room of the pick, not the current room; a pick without a room gives nothing, and
    // keepSelection then leaves the pick alone.
    if (selection.roomId.empty() || !session.projectOpen) return std::nullopt;
    const model::Room* picked = std::as_const(session.project).findRoom(selection.roomId);
    return picked ? std::optional<model::Room>(*picked) : std::nullopt;
}

void Workspace::keepSelection(const std::optional<model::Room>& before)
{
    if (!before) return;
    // If the change removed the room, the pick is left as it was, and validateSelection, which
    // afterChange calls next, replaces it.
    const model::Room* now = session.projectOpen ? std::as_const(session.project).findRoom(before->id) : nullptr;
    if (!now) return;
    const desktop::Selection carried = desktop::remapSelection(selection, *before, *now);
    if (carried == selection) return;
    selection = carried;
    Q_EMIT selectionChanged();
}

void Workspace::validateSelection()
{
    const bool open = session.projectOpen;
    const std::string& pickedRoom = selection.roomId.empty() ? roomId : selection.roomId;
    // This lookup must come before roomId is replaced below, because pickedRoom can refer to
    // roomId itself. A pick without a room id is thus checked against the room that was current
    // before the change.
    const model::Room* picked = open ? std::as_const(session.project).findRoom(pickedRoom) : nullptr;
    // When the current room is gone, the project's first room takes over, or an empty id if there
    // is none.
    if (!open || !std::as_const(session.project).findRoom(roomId)) {
        roomId = open && !session.project.rooms.empty() ? std::as_const(session.project.rooms).front().id : std::string();
        Q_EMIT roomChanged();
    }
    bool keep = true;
    // Kind 8 is a wall of the floor plan that may also be bound to one contour edge of a room, so
    // its two halves are checked separately.
    if (selection.kind == 8) {
        keep = open && session.project.floorPlan.findWall(selection.itemId);
        const model::Room* bound = open ? std::as_const(session.project).findRoom(selection.roomId) : nullptr;
        const bool boundValid = bound && selection.index >= 0 && selection.index < static_cast<int>(bound->contour.size());
        // The wall survives but its edge does not, for example index 4 after the contour shrank to
        // 4 points: the pick keeps the wall id and loses only the room and index.
        if (keep && !selection.roomId.empty() && !boundValid) {
            selection = {8, {}, {}, selection.itemId, -1};
            Q_EMIT selectionChanged();
        }
    } else if (selection.kind == 10) {
        keep = open && hasColumn(session.project.floorPlan, selection.itemId);
    } else if (selection.kind != 0) {
        keep = picked && roomHolds(*picked, selection);
    }
    if (keep) return;
    // A pick that no longer exists falls back to the current room, which was repaired above, or to
    // nothing when no room is left.
    selection = roomId.empty() ? desktop::Selection{} : desktop::Selection{1, roomId, {}, {}, -1};
    Q_EMIT selectionChanged();
}

}  // namespace qor::ui
