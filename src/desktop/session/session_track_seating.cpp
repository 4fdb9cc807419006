// Track spots seated again when a project is made current: every light hanging on a lighting track
// is moved onto its track's line, height and turn, as one undoable step.
#include <cmath>
#include <map>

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
    for (const model::Room& room : project.rooms)
        for (const model::Object& object : room.objects) {
            model::Object seated = object;
            if (model::seatOnTrack(seated, room, catalog) && movedFrom(seated, object)) changes[object.id] = seated;
        }
    if (changes.empty()) return;
    auto edit = [changes = std::move(changes)](std::vector<model::Room>& rooms) {
        for (model::Room& room : rooms)
            for (model::Object& object : room.objects)
                if (const auto found = changes.find(object.id); found != changes.end()) object = found->second;
    };
    history->push(project, cmd::editRooms(tr("Споты — на шинопровод"), std::move(edit)));
}

}  // namespace qor::desktop
