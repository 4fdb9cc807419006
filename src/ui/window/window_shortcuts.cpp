// The shortcut reference rows, collected from the window's actions as they are at that moment, with
// the window keys and the canvas and 3D keys that belong to no action, and the window showing them.

#include <QAction>

#include "ui/tr_qt.h"
#include "ui/window/main_window.h"

namespace qor::ui {

std::vector<ShortcutRow> MainWindow::collectShortcuts() const
{
    const QString plan = trq("План");
    const QString drawing = trq("Черчение");
    std::vector<ShortcutRow> rows;
    for (const ActionEntry& entry : registeredActions) {
        QString text = entry.action->text().remove(QLatin1Char('&'));
        if (text.endsWith(QChar(0x2026))) text.chop(1);
        const QString group = entry.group == plan ? drawing : entry.group;
        for (const QKeySequence& keys : entry.action->shortcuts())
            rows.push_back({keys.toString(QKeySequence::NativeText).toStdString(), text.toStdString(),
                            group.toStdString(), {}});
    }
    rows.push_back({"F1", trq("Горячие клавиши (это окно)").toStdString(), trq("Справка").toStdString(), {}});
    rows.push_back({"Ctrl+Q", trq("Выход").toStdString(), trq("Файл").toStdString(), {}});
    for (const std::vector<ShortcutRow>* table : {&planShortcutRows(), &viewShortcutRows()})
        rows.insert(rows.end(), table->begin(), table->end());
    return rows;
}

void MainWindow::openHotkeys()
{
    if (!hotkeys) hotkeys = new HotkeysWindow(this);
    hotkeys->setShortcuts(collectShortcuts());
    hotkeys->show();
    hotkeys->raise();
    hotkeys->activateWindow();
}

}  // namespace qor::ui
