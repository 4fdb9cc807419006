// Track spots seated again when a project is made current: every light hanging on a lighting track
// is moved onto its track's line, height and turn, as one undoable step.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/translation.h"
#include "cmd/project_commands.h"
#include "desktop/session/session.h"
#include "room/object_geometry.h"

namespace qor::desktop {
namespace {

constexpr double kPositionTolerance = 0.05;  // mm: a spot this close to its seat stays
constexpr double kTurnTolerance = 1e-6;      // degrees

bool movedFrom(const model::Object& seated, const model::Object& stored)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(seated.pos[axis] - stored.pos[axis]) > kPositionTolerance) return true;
    return std::abs(seated.rot - stored.rot) > kTurnTolerance;
}

}  // namespace

void Session::seatTrackModules()
{
    if (!projectOpen || !history || holdSeating) return;
    std::map<std::string, model::Object> changes;  // by object id; a later duplicate id wins
    for (const model::Room& room : std::as_const(project.rooms))
        for (const model::Object& object : room.objects) {
            model::Object seated = object;
            if (model::seatOnTrack(seated, room, catalog) && movedFrom(seated, object)) changes[object.id] = seated;
        }
    if (changes.empty()) return;
    auto edit = [changes = std::move(changes)](model::RoomList& rooms) {
        // Only a room holding a seated object is changed, so the others stay shared with the history.
        const auto holdsChange = [&](const model::Room& room) {
            return std::any_of(room.objects.begin(), room.objects.end(),
                               [&](const model::Object& object) { return changes.contains(object.id); });
        };
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (!holdsChange(std::as_const(rooms)[i])) continue;
            for (model::Object& object : rooms.edit(i).objects)
                if (const auto found = changes.find(object.id); found != changes.end()) object = found->second;
        }
    };
    history->push(project, cmd::editRooms(tr("Споты — на шинопровод"), std::move(edit)));
}

}  // namespace qor::desktop
