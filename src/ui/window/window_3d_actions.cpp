// The 3D view commands of the main window: the side views, walking, the seam grid, the photo and
// snapshot commands, and the light and camera frame menus.

#include <QAction>
#include <QSettings>

#include "ui/tr_qt.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"

namespace qor::ui {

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
        if (viewport) viewport->setWalking(!viewport->isWalking());
    });
    walkAction->setCheckable(true);
    walkAction->setToolTip(trq("Прогулка: W A S D или стрелки — ходьба, Q E — вниз и вверх, Shift — быстрее, правая "
                               "кнопка мыши — осмотреться  (V)"));
    seamGridAction = makeAction(trq("Сетка швов"), QStringLiteral("layout-grid"), QKeySequence(Qt::Key_G), group, [this] {
        // Outside the 3D tab the toggle is taken back.
        if (currentTab() != 2) {
            seamGridAction->setChecked(!seamGridAction->isChecked());
            return;
        }
        QSettings().setValue(QStringLiteral("view3d/seamGrid"), seamGridAction->isChecked());
        if (viewport) viewport->setSeamGrid(seamGridAction->isChecked());
    });
    seamGridAction->setCheckable(true);
    seamGridAction->setChecked(QSettings().value(QStringLiteral("view3d/seamGrid"), false).toBool());
    seamGridAction->setToolTip(trq("Сетка швов: линии по швам плитки и границы граней поверх 3D  (G)"));
    seamGridAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    photoAction = makeAction(trq("Фото — фотореалистичный кадр"), QStringLiteral("camera"), QKeySequence(Qt::Key_F12),
                             group, [this] { openPhoto(); });
    shotAction = makeAction(trq("Снимок экрана"), QStringLiteral("photo"), QKeySequence(QStringLiteral("Ctrl+Alt+S")),
                            group, [this] { snapshot3D(false); });
    shotClipboardAction = makeAction(trq("Снимок экрана в буфер"), QStringLiteral("photo"),
                                     QKeySequence(QStringLiteral("Ctrl+Alt+Shift+S")), group, [this] { snapshot3D(true); });
    for (QAction* action : {shotAction, shotClipboardAction}) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The light panel joins its menu with the panel itself; until then the action stays hidden.
    lightAction = makeAction(trq("Свет и экспозиция"), QStringLiteral("bulb"), {}, group, [this] { setTab(2); });
    lightAction->setVisible(false);
    buildFrameAction();
}

void MainWindow::buildFrameAction()
{
    // The frame panel joins its menu with the panel itself; until then the action stays hidden.
    frameAction = makeAction(trq("Кадр: формат, объектив, высота камеры"), QStringLiteral("frame"), {},
                             QStringLiteral("3D"), [this] { setTab(2); });
    frameAction->setVisible(false);
}

}  // namespace qor::ui
