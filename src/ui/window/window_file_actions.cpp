// The actions of the groups "Файл" and "Правка" with their handlers.

#include <QAction>

#include "desktop/session/session.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Registers the window's commands group by group, each through makeAction with its title, icon,
// shortcut, group and handler. The handlers are thin: they pass the work to window methods or, for
// undo and redo, to the workspace. Actions that are needed after creation are kept in members, the
// rest are reached through what makeAction registers.
void MainWindow::buildActions()
{
    buildFileActions();
    buildViewActions();
    buildDisplayActions();
    buildSeamCheckAction();
    buildToolActions();
    buildLayoutActions();
    buildPlanActions();
    build3DActions();
    buildWarningActions();
}

void MainWindow::buildFileActions()
{
    // These strings are the group argument of makeAction, the same way the layout commands of the
    // context bar name theirs.
    const QString file = trq("Файл");
    const QString edit = trq("Правка");
    makeAction(trq("Новый проект"), QStringLiteral("file-plus"), QKeySequence::New, file, [this] {
        // The list of recent projects is refreshed only once confirmLeaveProject agrees; a refusal
        // leaves everything as it was.
        if (confirmLeaveProject(trq("Создать новый проект"))) refreshRecent();
    });
    makeAction(trq("Открыть проект…"), QStringLiteral("folder-open"), QKeySequence::Open, file,
               [this] { openProjectDialog(); });
    saveAction = makeAction(trq("Сохранить"), QStringLiteral("device-floppy"), QKeySequence::Save, file,
                            [this] { saveProject(false); });
    makeAction(trq("Сохранить как…"), QString(), QKeySequence(QStringLiteral("Ctrl+Shift+S")), file,
               [this] { saveProject(true); });
    makeAction(trq("Демо-проект"), QStringLiteral("home"), {}, file, [this] { openDemoProject(); });
    // The cloud, tour and export commands get their operations with the windows that carry them.
    cloudSaveAction = makeAction(trq("Сохранить в облако"), QStringLiteral("cloud-upload"), {}, file, [this] { saveToCloud(); });
    // Opening from the cloud works with no project open, whereas saving to the cloud, the room
    // tour and the 3D export return at once without one.
    makeAction(trq("Открыть из облака…"), QStringLiteral("cloud-download"), {}, file, [this] { openFromCloud(); });
    tourAction = makeAction(trq("Поделиться рум-туром…"), QStringLiteral("view-360"), {}, file, [this] { openRoomTour(); });
    tourAction->setToolTip(trq("Рум-тур 360°: панорамы помещений тем же рендером, что «Фото», и ссылка для клиента"));
    pdfAction = makeAction(trq("Выпустить PDF…"), QStringLiteral("file-type-pdf"), QKeySequence(QStringLiteral("Ctrl+P")),
                           file, {});
    svgAction = makeAction(trq("Текущий лист в SVG…"), QStringLiteral("file-type-svg"), {}, file, {});
    xlsxAction = makeAction(trq("Выгрузить смету XLSX…"), QStringLiteral("file-spreadsheet"),
                            QKeySequence(QStringLiteral("Ctrl+E")), file, {});
    glbAction = makeAction(trq("Экспорт 3D (GLB)…"), QStringLiteral("cube"), {}, file, [this] { exportGlb(); });
    closeProjectAction = makeAction(trq("Закрыть проект"), QStringLiteral("x"), QKeySequence(QStringLiteral("Ctrl+W")),
                                    file, [this] { closeProjectCommand(); });
    undoAction = makeAction(trq("Отменить"), QStringLiteral("arrow-back-up"), QKeySequence::Undo, edit,
                            [this] { workspace->undo(); });
    redoAction = makeAction(trq("Повторить"), QStringLiteral("arrow-forward-up"), QKeySequence(QStringLiteral("Ctrl+Y")),
                            edit, [this] { workspace->redo(); });
    // setShortcuts replaces the whole list, including the key given to makeAction, so Ctrl+Y has
    // to be repeated beside the second combination.
    redoAction->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    // The handler takes whatever is selected at that moment and does nothing when deleteCall finds
    // no call for it, such as a face without a region.
    deleteAction = makeAction(trq("Удалить выбранное"), QStringLiteral("trash"), QKeySequence::Delete, edit,
                              [this] { deleteSelection(); });
    // The key acts only while the focus is in a widget this action was added to, or in one of its
    // children, not across the whole window. A view that should react to Delete therefore needs
    // the action added to it or to a parent.
    deleteAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // While disabled, the action ignores its key as well as a click.
    deleteAction->setEnabled(false);
    makeAction(trq("Командная палитра"), QStringLiteral("search"), QKeySequence(QStringLiteral("Ctrl+K")), edit,
               [this] { openCommandPalette({}); });
}

}  // namespace qor::ui
