// The overlays over the bottom left of the canvas: the tile tray and, stacked above it, the brush
// chip; the bottom band they and the assistant take from the plan views' fit; and the elevation row
// that follows the room, its walls and the room list.

#include <QStackedWidget>

#include "ui/kit/holst_frame.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/window/brush_chip.h"
#include "ui/window/main_window.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void MainWindow::buildCanvasOverlays()
{
    projectTray = new ProjectTray(workspace, viewStack);
    brushChip = new BrushChip(workspace, viewStack);
    const QMargins covered = holst->occlusion();
    brushChip->setInsets(covered.left(), covered.right());
    connect(projectTray, &ProjectTray::changed, this, [this] {
        brushChip->setBottomInset(projectTray->occupiedHeight());
        placeScaleBars();
    });
    connect(projectTray, &ProjectTray::placed, this, &MainWindow::placeScaleBars);
    connect(workspace, &Workspace::brushChanged, this, &MainWindow::placeScaleBars);
    connect(projectTray, &ProjectTray::openCatalog, this, [this] { toggleCatalogue(true); });
    projectTray->refresh();
    buildContextBar();
    // The stack raises the page it turns to; the overlays stay on top of it.
    connect(viewStack, &QStackedWidget::currentChanged, this, [this] {
        projectTray->raise();
        brushChip->raise();
        placeAssistant();
    });
    for (auto signal : {&Workspace::documentChanged, &Workspace::roomChanged, &Workspace::projectChanged})
        connect(workspace, signal, this, &MainWindow::rebuildWallTabs);
    rebuildWallTabs();
    fitViewsToBottomBars();
}

void MainWindow::placeScaleBars()
{
    // The tray and the brush chip above it take the bottom left corner of the canvas, where the plan
    // views draw their scale bars.
    QRect overlays;
    for (QWidget* overlay : {static_cast<QWidget*>(projectTray), static_cast<QWidget*>(brushChip)})
        if (overlay && !overlay->isHidden()) overlays |= overlay->geometry();
    for (PlanView* view : {planView, elevationView})
        if (view)
            view->setScaleBarClearance(overlays.isEmpty() ? QRect()
                                                          : QRect(view->mapFrom(viewStack, overlays.topLeft()), overlays.size()));
    placeAssistant();
}

void MainWindow::fitViewsToBottomBars()
{
    // The tray, the brush chip and the assistant stack over the bottom left, each one control row
    // high. A fit keeps above the band they take together whether they show or not, so that one fit
    // equals the next and a bar that comes or goes never covers the drawing.
    const Theme::Metrics& m = Theme::instance().metrics();
    const int band = m.floatInset + 3 * (m.rowHeight + 2 * m.spaceS) + 2 * m.spaceS;
    for (PlanView* view : {planView, elevationView})
        if (view) view->setOcclusion(QMargins(0, 0, holst->occlusion().right(), band));
}

}  // namespace qor::ui
