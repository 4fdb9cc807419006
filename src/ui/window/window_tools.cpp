// Starting a drawing tool with its tab rules, opening a wall on the elevations tab, and turning the
// layout of the selected face or region.

#include <algorithm>
#include <cmath>
#include <utility>

#include <QAction>

#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// The tools that work on the floor plan only.
bool planOnly(int tool) { return tool == 1 || tool == 5 || tool == 7 || tool == 9 || tool == 11; }

// The pointer refers into the room's own map, so use it before anything changes the finishes; null
// means the face has no finish.
const model::SurfaceFinish* finishOf(const model::Room& room, const std::string& key)
{
    const auto found = room.finishes.find(key);
    return found == room.finishes.end() ? nullptr : &found->second;
}

}  // namespace

// Uses find so that asking for an unknown tool gives null and adds no entry to the map.
QAction* MainWindow::toolAction(int tool) const
{
    const auto found = toolActions.find(tool);
    return found == toolActions.end() ? nullptr : found->second;
}

// Settles the tab first, then sets the tool, checks its button and focuses the canvas, because the
// last step picks the canvas by the current tab.
void MainWindow::startTool(int tool)
{
    if (!session.projectOpen) return;
    // Refused before any tab change, so the user stays where they were with the previous tool.
    if (tool == 1 && !workspace->canDrawWalls()) {
        showStatus(trq("Помещение из шаблона задаётся размерами. Чтобы чертить стены мышью — «Файл → Новый проект → "
                       "Пустой план» (или выберите помещение плана)"),
                   1);
        // The wall button was checked by its group; the tool that stays active gets its check back.
        if (QAction* current = toolAction(workspace->tool)) current->setChecked(true);
        return;
    }
    // Tool 4 works on both canvases: it stays on the elevations tab and goes to the plan from
    // anywhere else.
    if (planOnly(tool) || (tool == 4 && currentTab() != 1)) setTab(0);
    // Tool 8 follows the selection: a picked wall face opens that wall, and "belt" mode without
    // one opens the wall the elevations last showed. Otherwise the tab is left to the check below.
    // Negative indices become wall 0.
    if (tool == 8 && currentTab() != 1) {
        std::string room, key;
        if (workspace->selection.kind == 2 && workspace->selection.surfaceKey(room, key) && key.starts_with("wall:"))
            selectWallByIndex(std::max(0, desktop::wallIndexOfKey(key)));
        else if (workspace->toolSettings.regionMode == QLatin1String("belt"))
            selectWallByIndex(std::max(0, elevationView ? elevationView->wall : 0));
    }
    // Catches the tools with no rule above: tool 2 started from the 3D tab goes to the plan, while
    // from the elevations it stays there.
    if (currentTab() != 0 && currentTab() != 1) setTab(0);
    workspace->setTool(tool);
    if (QAction* action = toolAction(tool)) action->setChecked(true);
    if (PlanView* canvas = currentTab() == 1 ? elevationView : planView) canvas->setFocus(Qt::OtherFocusReason);
}

// Opens the tab, shows the wall, then selects it in the current room as a pick of kind 3, so
// canvas and selection name the same wall.
void MainWindow::selectWallByIndex(int wall)
{
    setTab(1);
    if (elevationView) elevationView->setWall(wall);
    desktop::Selection pick;
    pick.kind = 3;
    pick.roomId = workspace->roomId;
    pick.index = wall;
    workspace->select(pick);
}

// Tries the selected region first, then the face under the pick, and shows the hint only if
// neither can be turned. The project is only read here; the change goes through workspace->run.
void MainWindow::turnLayout(double step)
{
    const desktop::Selection& pick = workspace->selection;
    const model::Room* room = session.projectOpen ? std::as_const(session.project).findRoom(pick.roomId) : nullptr;
    // A pick of kind 2 with an item id may name a region. If no such region is found, control
    // falls through to the face.
    if (pick.kind == 2 && !pick.itemId.empty() && room) {
        if (const model::Region* region = desktop::selectedRegion(*room, pick)) {
            workspace->run(desktop::regionAngleCall(pick, region->params.angle + step), QString(), true);
            return;
        }
    }
    std::string roomId, key;
    // surfaceKey fills roomId and key, so it must run before findRoom uses roomId; && and ?:
    // guarantee that order.
    const model::Room* faceRoom =
        session.projectOpen && pick.surfaceKey(roomId, key) ? std::as_const(session.project).findRoom(roomId) : nullptr;
    if (const model::SurfaceFinish* finish = faceRoom ? finishOf(*faceRoom, key) : nullptr) {
        // fmod keeps the sign of the sum: -90 + 45 gives -45, 315 + 90 gives 45.
        const double angle = std::fmod(finish->params.angle + step, 360.0);
        // A fresh pick without an item id, so that the call addresses the face itself and carries
        // nothing else over from the current selection.
        desktop::Selection face;
        face.kind = 2;
        face.roomId = roomId;
        face.surface = key;
        workspace->run(desktop::surfaceCall(face, "layout.setAngle", {{"angle", angle}}), QString(), true);
        return;
    }
    showStatus(trq("Выберите пол или стену с плиткой — R поворачивает её раскладку"), 1);
}

}  // namespace qor::ui
