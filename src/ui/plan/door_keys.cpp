// M and X on the selected door: mirror its hinges to the other jamb, or flip the side it opens to.
#include <utility>

#include "desktop/session/session.h"
#include "room/door_swing.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Returns false only while no door of an open project is selected. Once the call has run it
// returns true, even when the script failed, and then posts no message.
bool PlanView::flipDoor(bool mirror)
{
    // A copy, so the ids below stay the same whatever the run does to the workspace's selection.
    const desktop::Selection pick = workspace->selection;
    if (pick.kind != 4 || !workspace->session.projectOpen) return false;
    const model::Room* room = std::as_const(workspace->session.project).findRoom(pick.roomId);
    const model::Opening* door = room ? room->findOpening(pick.itemId) : nullptr;
    if (!door || door->kind != model::OpeningKind::Door) return false;
    const cmd::api::ScriptResult result =
        workspace->run({"door.set", {{"room", room->id}, {"opening", door->id}, {mirror ? "mirror" : "flip", true}}},
                       mirror ? trq("Отразить дверь") : trq("Развернуть дверь"), true);
    if (!result.ok) return true;
    // Room and door are looked up again by id, because the run edits the project and the earlier
    // pointers may no longer hold. The label then describes the turned door.
    const model::Room* changed = std::as_const(workspace->session.project).findRoom(pick.roomId);
    if (const model::Opening* turned = changed ? changed->findOpening(pick.itemId) : nullptr)
        Q_EMIT workspace->message(trq1("Дверь: %1", QString::fromStdString(model::doorLabel(*turned))), 0);
    return true;
}

}  // namespace qor::ui
