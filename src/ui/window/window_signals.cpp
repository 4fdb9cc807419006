// The window's reactions to the workspace: title and status after every change, the undo and
// redo toast, flagged faces, the elevations following a picked wall, the delete action, and the
// hints and Esc of the brush and placing.

#include <algorithm>

#include <QAction>
#include <QDateTime>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include "desktop/session/session.h"
#include "model/room.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/toast.h"
#include "ui/plan/plan_view.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {
namespace {

// Whether "Удалить выбранное" has something to remove in this pick: a room, opening, object,
// shower zone, block, plan wall, niche, plan column, light or wall item, or a region of a face.
bool deletable(const desktop::Selection& pick)
{
    switch (pick.kind) {
    case 1: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: return true;
    case 2: return !pick.itemId.empty();
    default: return false;
    }
}

}  // namespace

void MainWindow::connectWorkspaceSignals()
{
    // Tile pictures are read from the session's content folders, which a catalogue reload can change
    // (the salon library folder may appear later).
    TileImages::instance().setFolders(workspace->session.contentRoots());
    connect(workspace, &Workspace::catalogChanged, this,
            [this] { TileImages::instance().setFolders(workspace->session.contentRoots()); });
    connect(workspace, &Workspace::documentChanged, this, [this] {
        lastEditMs = QDateTime::currentMSecsSinceEpoch();
        // A change that went through answers an error still standing from an earlier refusal: the
        // line no longer blames a value the user has since put right. What the change itself
        // reports is posted after this and stays.
        if (statusLabel && statusLabel->property("role").toString() == QLatin1String("error")) clearStatus();
        scene3DDirty = true;
        if (currentTab() == 2) refresh3D(false);
        updateTitle();
    });
    connect(workspace, &Workspace::projectChanged, this, [this] {
        scene3DDirty = true;
        ++scene3DProject;
        last3DRoom.clear();
        // The room of the project before is never shown under this one's name: the view shows its
        // loading page until this project's scene is uploaded.
        if (viewport) viewport->dropScene();
        updateTitle();
    });
    connect(workspace, &Workspace::selectionChanged, this, &MainWindow::followSelection);
    connect(workspace, &Workspace::message, this, &MainWindow::showStatus);
    workspace->showWriteFailure = [this](const QString& text) { showFileFailure(text); };
    workspace->showWhole = [this](const QString& text, int level) { showStatusWhole(text, level); };

    toast = new Toast(viewStack);
    const QMargins covered = holst->occlusion();
    toast->setInsets(covered.left(), covered.right());
    toast->place();
    connect(workspace, &Workspace::historyStep, this, [this](const QString& name, bool undone) {
        const QString text = (undone ? trq("Отменено: ") : trq("Повторено: ")) + name;
        toast->showMessage(text, trq("Вернуть"), [this, undone] { undone ? workspace->redo() : workspace->undo(); });
    });

    escShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escShortcut->setContext(Qt::WindowShortcut);
    escShortcut->setEnabled(false);
    connect(escShortcut, &QShortcut::activated, this, [this] {
        const bool brush = !workspace->brush.empty();
        workspace->clearBrush();
        workspace->cancelPlacing();
        showStatus(brush ? trq("Кисть выключена") : trq("Постановка отменена"), 0);
    });
    const auto armEsc = [this] { escShortcut->setEnabled(!workspace->brush.empty() || !workspace->placing.empty()); };
    connect(workspace, &Workspace::brushChanged, this, [this, armEsc] {
        armEsc();
        // The brush's hint is the status line's resting text while the brush is on: it stands in the
        // pill, never over the canvas's bars.
        if (!workspace->brush.empty()) clearStatus();
    });
    connect(workspace, &Workspace::placingChanged, this, [this, armEsc] {
        armEsc();
        clearStatus();
    });
    connect(workspace, &Workspace::toolChanged, this, [this] {
        if (auto it = toolActions.find(workspace->tool); it != toolActions.end()) it->second->setChecked(true);
        clearStatus();
    });
}

void MainWindow::followSelection()
{
    const desktop::Selection& pick = workspace->selection;
    // The elevations follow a picked wall, its face, or a niche or reveal of it.
    const model::Room* room = workspace->room();
    const int wall = room && elevationView ? pick.wallIndex(*room) : -1;
    if (wall >= 0 && wall != elevationView->wall) {
        elevationView->setWall(wall);
        if (!elevationView->lineMode && wallTabs) {
            wallSync = true;
            wallTabs->setCurrent(QString::number(wall));
            wallSync = false;
        }
    }
    deleteAction->setEnabled(deletable(pick));
    // Flags of faces stay while one of them is picked; any other pick drops them all.
    const auto& flagged = workspace->flagged;
    if (!flagged.empty() && std::find(flagged.begin(), flagged.end(), pick) == flagged.end()) workspace->setFlagged({});
}

}  // namespace qor::ui
