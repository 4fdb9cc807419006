// Removing rooms: on their own, or together with the plan walls that only they used, so that the
// region left behind does not come back as a new room.
#include <algorithm>
#include <set>
#include <utility>

#include "base/translation.h"
#include "model/anchor_ref.h"
#include "room/plan_sync.h"

namespace qor::model {

namespace {

// Whether the annotation is drawn on one of the room's views: its plan, a wall elevation or a face.
// An annotation whose wall was lost is parked on wall -1 of the room; it belongs to the room too.
bool isOnRoomView(const Annotation& annotation, const std::string& roomId)
{
    const AnchorRef ref = parseAnchorRef(annotation.view);
    if (ref.kind != AnchorKind::None && ref.kind != AnchorKind::Sheet) return ref.roomId == roomId;
    return annotation.view == wallAnchorRef(roomId, -1);
}

void removeWallsAndTheirOpenings(FloorPlan& plan, const std::vector<std::string>& wallIds)
{
    const std::set<std::string> gone(wallIds.begin(), wallIds.end());
    erase_if(plan.walls, [&](const Wall& w) { return gone.contains(w.id); });
    erase_if(plan.openings, [&](const PlanOpening& o) { return gone.contains(o.wall); });
}

}  // namespace

std::vector<std::string> wallsOnlyOfRoom(const Project& project, const Room& room)
{
    std::set<std::string> usedByOthers;
    for (const Room& other : project.rooms) {
        if (other.id == room.id) continue;
        for (const WallSource& s : other.wallSources)
            if (!s.wall.empty()) usedByOthers.insert(s.wall);
    }
    std::vector<std::string> ids;
    for (const WallSource& s : room.wallSources) {
        if (s.wall.empty() || usedByOthers.contains(s.wall) || !project.floorPlan.hasWall(s.wall)) continue;
        if (std::find(ids.begin(), ids.end(), s.wall) == ids.end()) ids.push_back(s.wall);
    }
    return ids;
}

std::string removeRoomAndWalls(Project& project, const std::string& roomId)
{
    const Room* room = std::as_const(project).findRoom(roomId);
    if (!room) return tr("Помещение не найдено");
    if (room->wallSources.empty()) {
        project.eraseRoom(roomId);
        return {};
    }

    // Work on a copy: the walls only this room used go, the rest of the plan is synchronised.
    Project copy = project;
    removeWallsAndTheirOpenings(copy.floorPlan, wallsOnlyOfRoom(copy, *std::as_const(copy).findRoom(roomId)));
    copy.eraseRoom(roomId);
    const SyncReport report = syncRoomsWithPlan(copy, SyncOptions{true, false, 10000.0});

    // A region the remaining walls still enclose becomes a void, so the room does not come back.
    for (const std::string& id : report.created) {
        if (const Room* created = std::as_const(copy).findRoom(id)) copy.floorPlan.voids.push_back(created->contour);
        copy.eraseRoom(id);
    }
    project = std::move(copy);
    return {};
}

void Project::eraseRoom(const std::string& roomId)
{
    const auto room = std::find_if(rooms.cbegin(), rooms.cend(), [&](const Room& r) { return r.id == roomId; });
    if (room != rooms.cend()) rooms.erase(room);
    std::erase_if(annotations, [&](const Annotation& a) { return isOnRoomView(a, roomId); });
    for (Variant& variant : variants) variant.finishes.erase(roomId);
}

}  // namespace qor::model
