// The 3D view commands of the main window: the side views, walking, the seam grid, the photo and
// snapshot commands, and the light and camera frame menus.

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "ui/photo/frame_panel.h"
#include "ui/photo/light_panel.h"
#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Makes the 3D actions of the window and ties the light and frame panels to the viewport. Actions
// and panel callbacks look the viewport up when they fire and do nothing to it while it is null.
// The two panels sit in menus of their own actions, which popActionMenu opens from a toolbar
// button. build3DActions has to run before buildCentral, which reads the walk and seam grid
// actions and the frame panel's settings when it sets up the viewport.
void MainWindow::build3DActions()
{
    const QString group = QStringLiteral("3D");
    frontViewAction = makeAction(trq("Вид спереди"), QStringLiteral("cube"), {}, group, [this] {
        if (viewport) viewport->setViewPreset(3);
    });
    rightViewAction = makeAction(trq("Вид справа"), QStringLiteral("cube"), {}, group, [this] {
        if (viewport) viewport->setViewPreset(4);
    });
    walkAction = makeAction(trq("Прогулка по помещению"), QStringLiteral("walk"), {}, group, [this] {
        // The new state comes from the viewport, not from the action's check mark; buildCentral
        // has the viewport report walking back, and that report sets the mark.
        if (viewport) viewport->setWalking(!viewport->isWalking());
    });
    walkAction->setCheckable(true);
    walkAction->setToolTip(trq("Прогулка: W A S D или стрелки — ходьба, Q E — вниз и вверх, Shift — быстрее, правая "
                               "кнопка мыши — осмотреться  (V)"));
    seamGridAction = makeAction(trq("Сетка швов"), QStringLiteral("layout-grid"), QKeySequence(Qt::Key_G), group, [this] {
        // Outside the 3D tab the toggle is taken back.
        if (currentTab() != 2) {
            // Qt has already flipped the check when the handler runs, so a second flip restores
            // it: off becomes on by the key and off again here. Neither the setting nor the
            // viewport is touched.
            seamGridAction->setChecked(!seamGridAction->isChecked());
            return;
        }
        QSettings().setValue(QStringLiteral("view3d/seamGrid"), seamGridAction->isChecked());
        if (viewport) viewport->setSeamGrid(seamGridAction->isChecked());
    });
    seamGridAction->setCheckable(true);
    // The stored state is only put on the action here; buildCentral hands it to the viewport once
    // that exists.
    seamGridAction->setChecked(QSettings().value(QStringLiteral("view3d/seamGrid"), false).toBool());
    seamGridAction->setToolTip(trq("Сетка швов: линии по швам плитки и границы граней поверх 3D  (G)"));
    // buildCentral adds actions with this context to the canvas frame, so the key works while the
    // focus is inside that frame.
    seamGridAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    photoAction = makeAction(trq("Фото — фотореалистичный кадр"), QStringLiteral("camera"), QKeySequence(Qt::Key_F12),
                             group, [this] { openPhoto(); });
    shotAction = makeAction(trq("Снимок экрана"), QStringLiteral("photo"), QKeySequence(QStringLiteral("Ctrl+Alt+S")),
                            group, [this] { snapshot3D(false); });
    shotClipboardAction = makeAction(trq("Снимок экрана в буфер"), QStringLiteral("photo"),
                                     QKeySequence(QStringLiteral("Ctrl+Alt+Shift+S")), group, [this] { snapshot3D(true); });
    for (QAction* action : {shotAction, shotClipboardAction}) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    lightAction = makeAction(trq("Свет и экспозиция"), QStringLiteral("bulb"), {}, group,
                             [this] { popActionMenu(lightAction); });
    auto* lightMenu = new QMenu(this);
    lightPanel = new LightPanel(workspace, lightMenu);
    auto* lightItem = new QWidgetAction(lightMenu);
    // The widget action takes ownership of the panel, and the menu owns the widget action.
    lightItem->setDefaultWidget(lightPanel);
    lightMenu->addAction(lightItem);
    lightAction->setMenu(lightMenu);
    lightPanel->preview = [this](const model::SceneLighting& lighting) {
        if (viewport) viewport->setLighting(lighting);
    };
    lightPanel->setOnLampShadows([this](bool on) {
        if (viewport) viewport->setLampShadows(on);
    });
    lightPanel->setOnAir([this](bool on) {
        if (viewport) viewport->setAir(on);
    });
    // Water changes the scene's geometry: the one switch that needs a rebuild.
    lightPanel->setOnWater([this](bool) {
        // The flag is raised on any tab, while the refresh is asked for at once only when the 3D
        // tab is shown.
        scene3DDirty = true;
        if (currentTab() == 2) refresh3D(false);
    });
    connect(lightMenu, &QMenu::aboutToShow, lightPanel, &LightPanel::refresh);
    // Refreshing on document changes as well as on opening keeps a menu that is already open in
    // step with the project.
    connect(workspace, &Workspace::documentChanged, lightPanel, &LightPanel::refresh);
    buildFrameAction();
}

void MainWindow::buildFrameAction()
{
    frameAction = makeAction(trq("Кадр: формат, объектив, высота камеры"), QStringLiteral("frame"), {},
                             QStringLiteral("3D"), [this] { popActionMenu(frameAction); });
    auto* frameMenu = new QMenu(this);
    framePanel = new FramePanel(frameMenu);
    auto* frameItem = new QWidgetAction(frameMenu);
    frameItem->setDefaultWidget(framePanel);
    frameMenu->addAction(frameItem);
    frameAction->setMenu(frameMenu);
    framePanel->setOnChanged(
        [this](const viewport::FrameSettings& settings) {
            // An eye height of 0.0 leaves the camera's height as it is; the height callback below
            // passes a real one.
            if (viewport) viewport->setFrame(settings, 0.0);
        },
        [this] {
            desktop::ViewPoint eye, target;
            double fov = 0.0, aspect = 0.0;
            // Without a viewport, or when it gives no camera, the panel gets 1.6 as the eye
            // height.
            return viewport && viewport->camera(eye, target, fov, aspect) ? eye.y : 1.6;
        },
        [this](double height) {
            if (viewport) viewport->setFrame(framePanel->settings(), height);
        });
    connect(frameMenu, &QMenu::aboutToShow, framePanel, &FramePanel::syncCameraHeight);
}

void MainWindow::popActionMenu(QAction* action)
{
    // The tab is switched first, so the menu opens over the 3D view its panel changes.
    setTab(2);
    // A toolbar without the action yields a null widget and is passed over. The first button found
    // opens its menu and ends the search; if there is none, only the tab has changed.
    for (QToolBar* bar : findChildren<QToolBar*>())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->showMenu();
            return;
        }
}

}  // namespace qor::ui
