// The context bar over the work view: the selection's commands and values 150 ms after the last
// change or canvas event, placed clear of the overlays, hidden while the user works on the canvas
// or after Esc; and the canvas menu with the same commands.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/session/session.h"
#include "ui/catalog/material_picker.h"
#include "ui/kit/context_bar.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/icons.h"
#include "ui/plan/plan_view.h"
#include "ui/properties/property_panel.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/brush_chip.h"
#include "ui/window/main_window.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/context_fields.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Decides when the floating command bar appears over the canvas and what it offers. Canvas,
// document and selection events restart one single-shot timer, and its timeout runs
// updateContextBar, which reads the tab, mouse, tool, brush and selection afresh and either places
// the bar or hides it. hideContextBar therefore hides it for the moment and schedules that new
// decision, while contextBarDismissed keeps it away until the selection changes. The right-click
// menu draws on the same contextActions list, whose commands reach the window through WindowHost.
// buildContextBar needs the view stack and both plan views to exist already; the 3D viewport may
// be null.
constexpr int kContextBarDelayMs = 150;

// The main window as the host of the context commands.
class WindowHost : public ContextHost {
public:
    explicit WindowHost(MainWindow* window) : window_(window) {}
    Workspace& workspace() override { return *window_->workspace; }
    int currentTab() const override { return window_->currentTab(); }
    void deleteSelection() override { window_->deleteSelection(); }
    void openCatalogue() override { window_->toggleCatalogue(true); }
    void selectWall(int wall) override { window_->selectWallByIndex(wall); }
    void hideContextBar() override { window_->hideContextBar(); }
    // Returns the position of the chosen entry, with the extra entry counted after the others:
    // with three entries, picking the extra one gives 3. The separator is not in the list, so it
    // shifts no index. Closing the menu without a choice gives -1.
    int chooseFromMenu(const std::vector<MenuEntry>& entries, const QString& extra) override
    {
        QMenu menu(window_);
        std::vector<QAction*> actions;
        for (const MenuEntry& entry : entries) {
            QAction* action = menu.addAction(entry.icon, entry.text);
            action->setCheckable(true);
            action->setChecked(entry.checked);
            actions.push_back(action);
        }
        if (!extra.isEmpty()) {
            menu.addSeparator();
            actions.push_back(menu.addAction(extra));
        }
        QAction* chosen = menu.exec(QCursor::pos());
        const auto it = std::find(actions.begin(), actions.end(), chosen);
        return chosen && it != actions.end() ? static_cast<int>(it - actions.begin()) : -1;
    }
    void pickFrontMaterial(const QString& currentId, std::function<void(const QString&)> picked) override
    {
        auto* popover = new QFrame(window_, Qt::Popup);
        // The popup frees itself on closing, whether a material was picked or the user clicked
        // elsewhere, so no pointer to it is kept.
        popover->setAttribute(Qt::WA_DeleteOnClose);
        popover->setProperty("role", QStringLiteral("popover"));
        auto* layout = new QVBoxLayout(popover);
        auto* picker = new MaterialPicker(window_->workspace, currentId, trq("Как корпус"),
                                          {"paint", "wood", "coating", "stone", "glass"}, popover);
        layout->addWidget(picker);
        QObject::connect(picker, &MaterialPicker::picked, popover, [popover, picked](const QString& id) {
            popover->close();
            picked(id);
        });
        // The size has to be settled before the move, because centring on the cursor uses the
        // popup's width.
        popover->adjustSize();
        const QPoint cursor = QCursor::pos();
        popover->move(cursor.x() - popover->width() / 2, cursor.y() + 12);
        popover->show();
    }

private:
    // Not owned. The window holds this host through contextHost, so the host does not keep the
    // window alive.
    MainWindow* window_;
};

// The key hint at the end of a tooltip: the text between its last "(" and the closing ")".
QString keyHint(const QString& tooltip)
{
    // For "Delete (Del)" the size is 12 and the bracket is at 7, so three characters are taken
    // from 8 and the result is "Del". A tooltip that does not end in a closing bracket gives an
    // empty hint.
    const qsizetype open = tooltip.lastIndexOf('(');
    if (!tooltip.endsWith(')') || open < 0) return {};
    return tooltip.mid(open + 1, tooltip.size() - open - 2);
}

}  // namespace

std::vector<ContextAction> MainWindow::contextActions(const desktop::Selection& pick)
{
    // The ui:: prefix is needed: inside the class the member of the same name hides the free
    // function. The host is dereferenced unchecked, so buildContextBar must have run.
    return ui::contextActions(*contextHost, pick);
}

std::vector<ContextField> MainWindow::contextFields(const desktop::Selection& pick)
{
    return ui::contextFields(*workspace, pick);
}

void MainWindow::buildContextBar()
{
    contextHost = std::make_unique<WindowHost>(this);
    contextBar = new ContextBar(viewStack);
    contextBarTimer = new QTimer(this);
    // Starting a running timer restarts its delay, so a burst of events ends in one update after
    // the last of them.
    contextBarTimer->setSingleShot(true);
    contextBarTimer->setInterval(kContextBarDelayMs);
    connect(contextBarTimer, &QTimer::timeout, this, &MainWindow::updateContextBar);
    makeAction(trq("Сдвиг раскладки: протянуть мышью"), QStringLiteral("arrows-move"), {}, trq("Раскладка"), [this] {
        (currentTab() == 1 ? elevationView : planView)->setLayoutShiftMode(true);
    });
    makeAction(trq("Сдвиг шва: щёлкнуть по виду"), QStringLiteral("crosshair"), {}, trq("Раскладка"), [this] {
        // Seam shifting starts from a picked face, which is kind 2; with another selection the
        // command does nothing.
        if (workspace->selection.kind == 2) armSeamShift(*contextHost, workspace->selection);
    });
    for (PlanView* view : {planView, elevationView}) {
        connect(view, &PlanView::contextMenuAt, this, &MainWindow::showContextMenu);
        view->installEventFilter(this);
        connect(view, &PlanView::scaleChanged, contextBarTimer, qOverload<>(&QTimer::start));
    }
    if (viewport) {
        QWidget* widget = viewport->widget();
        // If the viewport's widget hands its focus to a proxy, the filter goes on the proxy. The
        // pointer is kept because eventFilter recognises the 3D view by it.
        viewportInput = widget->focusProxy() ? widget->focusProxy() : widget;
        viewportInput->installEventFilter(this);
        viewport->onCameraMotion([this](bool moving) {
            AssetThumbs::setPaused(1, moving);
            // While the camera moves nothing is scheduled from here; the bar is reconsidered once
            // the motion ends, and then only if the 3D tab is current.
            if (currentTab() == 2 && !moving) contextBarTimer->start();
        });
        viewport->onNavModeChanged([](bool walking) { AssetThumbs::setPaused(2, walking); });
    }
    connect(workspace, &Workspace::selectionChanged, this, [this] {
        // An Esc dismissal applies to one selection, so a new one clears it before the next update
        // is scheduled.
        contextBarDismissed = false;
        hideContextBar();
    });
    // An edit does not hide the bar first: it stays in place and its values are refreshed when the
    // timer fires.
    connect(workspace, &Workspace::documentChanged, contextBarTimer, qOverload<>(&QTimer::start));
    connect(workspace, &Workspace::toolChanged, this, &MainWindow::hideContextBar);
    connect(workspace, &Workspace::brushChanged, this, &MainWindow::hideContextBar);
}

void MainWindow::hideContextBar()
{
    // The bar and its timer are created together in buildContextBar, so this one check covers
    // both.
    if (!contextBar) return;
    contextBar->hide();
    contextBarTimer->start();
}

void MainWindow::updateContextBar()
{
    if (!contextBar) return;
    const int tab = currentTab();
    const bool view3D = tab == 2 && viewport && viewport->isReady();
    const bool canvas = rootStack->currentWidget() == holst && (tab == 0 || tab == 1 || view3D);
    // A button still held when the timer fires keeps the bar away; the release then restarts the
    // timer. This is how a drag longer than the delay stays uncovered.
    const bool offered = QGuiApplication::mouseButtons() == Qt::NoButton && workspace->tool == 0 && workspace->brush.empty() &&
                         !contextBarDismissed && session.projectOpen && workspace->selection.kind != 0;
    std::vector<ContextAction> actions;
    std::vector<ContextField> fields;
    if (canvas && offered) {
        actions = contextActions(workspace->selection);
        fields = contextFields(workspace->selection);
    }
    if (actions.empty() && fields.empty()) {
        // An empty result does not close the bar while one of its fields is being edited, so typed
        // input is not cut off by a timeout. hideContextBar makes no such exception.
        if (!contextBar->isEditing()) contextBar->hide();
        return;
    }
    if (!contextBar->setContent(actions, fields)) return;
    // Content exists only when one of the canvas tabs passed the test above, so the last branch
    // stands for the floor plan, tab 0.
    contextBar->setReturnFocus(tab == 1 ? static_cast<QWidget*>(elevationView) : view3D ? viewport->widget() : planView);
    // The rectangles to avoid are in viewStack coordinates, as the bar is its child. The overlays'
    // geometry is added unmapped and so relies on their parent sharing that origin; boxes reported
    // by a plan view are mapped.
    std::vector<QRect> left;
    // The bar keeps clear of the assistant bar, the project tray and the brush chip at the bottom left,
    // and of the shown plan view's scale bar and narrow-cut legend (the plan's or the elevations').
    for (QWidget* overlay :
         {static_cast<QWidget*>(assistant), static_cast<QWidget*>(projectTray), static_cast<QWidget*>(brushChip)})
        if (overlay && !overlay->isHidden()) left.push_back(overlay->geometry());
    PlanView* shownPlan = tab == 0 ? planView : tab == 1 ? elevationView : nullptr;
    std::vector<QRect> right;
    if (shownPlan) {
        const QRect scale = shownPlan->scaleBarBox();
        left.push_back(QRect(shownPlan->mapTo(viewStack, scale.topLeft()), scale.size()));
        // The legend is moved left by the width covered on the right: mapped to x 900 with 300
        // covered, it is avoided at 600.
        if (const QRect legend = narrowCutLegendRect(shownPlan->size()); !legend.isEmpty())
            right.push_back(QRect(shownPlan->mapTo(viewStack, legend.topLeft()), legend.size())
                                .translated(-holst->occlusion().right(), 0));
    }
    QRect area = viewStack->rect().marginsRemoved(holst->occlusion());
    // The bottom tool strip floats in the status bar; where it reaches over the canvas (a low
    // window), the band under its top is not the bar's.
    if (toolStripPanel && toolStripPanel->isVisible()) {
        // Strip and stack are compared in window coordinates, then the limit is turned back into
        // the stack's own. With the stack's top at 80 and the strip's at 760, the area ends at 760
        // - 80 - 1 = 679, the last row above the strip, since a QRect's bottom is inclusive.
        const QRect strip(toolStripPanel->mapTo(this, QPoint()), toolStripPanel->size());
        const QRect stack(viewStack->mapTo(this, QPoint()), viewStack->size());
        if (strip.intersects(stack)) area.setBottom(std::min(area.bottom(), strip.top() - stack.top() - 1));
    }
    if (contextBar->place(area, left, right)) {
        contextBar->showAnimated();
        contextBar->raise();
    } else {
        contextBar->hide();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool view = watched == planView || watched == elevationView || (viewportInput && watched == viewportInput);
    if (contextBar && view) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            hideContextBar();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Resize:
        case QEvent::Show:
            contextBarTimer->start();
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Hidden directly rather than through hideContextBar, which would restart the
                // timer. A timeout already pending finds the flag set and does not bring the bar
                // back.
                contextBar->hide();
                contextBarDismissed = true;
            }
            break;
        default: break;
        }
    }
    // The filter only observes: the event goes on to the base class, so the views still get their
    // clicks, wheel turns and Esc.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::addPickCandidates(QMenu& menu, const PlanView& view)
{
    const std::vector<PlanView::PickList::Entry>& candidates = view.contextPickList.entries;
    // With a single candidate there is nothing to choose between, so the menu starts with the
    // commands.
    if (candidates.size() < 2) return;
    // A caption of its own rather than a section: the Fusion style draws a section as a bare rule.
    menu.addAction(trq("Выбрать под курсором"))->setEnabled(false);
    for (const PlanView::PickList::Entry& candidate : candidates) {
        QAction* entry = menu.addAction(QString::fromStdString(candidate.name));
        entry->setCheckable(true);
        entry->setChecked(candidate.selection == workspace->selection);
        connect(entry, &QAction::triggered, this, [this, pick = candidate.selection] { workspace->select(pick); });
    }
    menu.addSeparator();
}

void MainWindow::showContextMenu(QPoint globalPos)
{
    const std::vector<ContextAction> actions = contextActions(workspace->selection);
    hideContextBar();
    QMenu menu(this);
    // sender() is the view whose signal opened the menu. Called in any other way, the cast gives
    // null and the candidates are left out.
    if (const auto* view = qobject_cast<const PlanView*>(sender())) addPickCandidates(menu, *view);
    bool danger = false;
    for (const ContextAction& action : actions) {
        // One separator goes before the first dangerous command, unless it would open the menu.
        // For a safe command followed by two dangerous ones, the line falls after the first and
        // the last two stay together.
        if (action.danger && !danger && !menu.isEmpty()) menu.addSeparator();
        danger = danger || action.danger;
        const QString hint = keyHint(action.tooltip);
        // The tab character makes Qt show the hint in the menu's shortcut column; it is text alone
        // and binds no key.
        QAction* entry = menu.addAction(hint.isEmpty() ? action.text : action.text + '\t' + hint);
        if (!action.icon.isEmpty()) entry->setIcon(icon(action.icon));
        connect(entry, &QAction::triggered, this, [run = action.run] {
            if (run) run();
        });
    }
    if (!menu.isEmpty()) menu.addSeparator();
    menu.addAction(trq("Свойства"), this, [this] {
        showInspector();
        if (inspector) inspector->setFocus(Qt::OtherFocusReason);
    });
    menu.exec(globalPos);
}

}  // namespace qor::ui
