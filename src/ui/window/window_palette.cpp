// Filling the command palette on every opening: the selection's commands, the recent choices, the
// enabled window commands, the rooms and the tools, each with what running it does.

#include <algorithm>
#include <utility>

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>

#include "cmd/api/registry.h"
#include "desktop/present/command_labels.h"
#include "desktop/session/session.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/holst_frame.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Fills the palette from two parallel lists: the runner at position i carries out the entry at
// position i, so whatever adds, drops or moves one must do the same to the other.
// openCommandPalette builds both afresh on each call, in the order selection, registered actions,
// remaining menu actions, rooms, tools. paletteRecent then lifts the stored recent choices to just
// behind the selection's commands, and both lists are moved into the palette.
void paletteRecent(std::vector<desktop::PaletteEntry>& entries, std::vector<std::function<void()>>& runners,
                   std::size_t start)
{
    const QStringList recent = QSettings().value(QStringLiteral("palette/recent")).toStringList();
    const std::string group = trq("Недавние").toStdString();
    std::size_t pos = start;
    for (const QString& id : recent) {
        const std::string wanted = id.toStdString();
        // The search begins at pos, so entries already lifted are not found again. A stored id
        // with no entry this time, such as a disabled command or a room of another project, is
        // skipped and takes no place.
        const auto found = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(pos), entries.end(),
                                        [&](const desktop::PaletteEntry& e) { return e.id == wanted; });
        if (found == entries.end()) continue;
        const auto k = found - entries.begin();
        found->group = group;
        // Rotating moves one entry to pos and shifts those in between down by one, keeping their
        // order. With start 1, entries S A B C and recent C, A: C moves to position 1, giving S C
        // A B, then A is found at 2 and stays there.
        std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(pos), found, found + 1);
        // The same rotation on the runners, by the same positions, keeps each entry with its own
        // action.
        std::rotate(runners.begin() + static_cast<std::ptrdiff_t>(pos), runners.begin() + k, runners.begin() + k + 1);
        ++pos;
    }
}

void MainWindow::paletteMenuCommands(const QMenu* menu, std::vector<desktop::PaletteEntry>& entries,
                                     std::vector<std::function<void()>>& runners) const
{
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        // A disabled submenu is left out here with everything in it.
        if (action->isSeparator() || !action->isEnabled() || action->text().isEmpty()) continue;
        if (const QMenu* sub = action->menu()) {
            // The entries of a submenu join the same two lists, with that submenu's title as their
            // group.
            paletteMenuCommands(sub, entries, runners);
            continue;
        }
        // openCommandPalette has already listed the enabled registered actions; without this check
        // they would appear twice.
        const bool listed = std::any_of(registeredActions.begin(), registeredActions.end(),
                                        [action](const ActionEntry& e) { return e.action == action; });
        if (listed) continue;
        entries.push_back({"action:" + action->text().toStdString(), action->text().toStdString(),
                           menu->title().toStdString(), action->shortcut().toString(QKeySequence::NativeText).toStdString(),
                           {}});
        // The runner outlives this call, and the action may be deleted before it is chosen.
        // QPointer turns null then, and running the entry does nothing.
        runners.push_back([kept = QPointer<QAction>(action)] {
            if (kept) kept->activate(QAction::Trigger);
        });
    }
}

void MainWindow::openCommandPalette(const QString& query)
{
    std::vector<desktop::PaletteEntry> entries;
    std::vector<std::function<void()>> runners;
    if (session.projectOpen && workspace->selection.kind != 0 && rootStack->currentWidget() == holst)
        for (const ContextAction& action : contextActions(workspace->selection)) {
            // The ctx: prefix matters: rememberPaletteEntry drops such ids, since these commands
            // depend on what is selected at the moment.
            entries.push_back({"ctx:" + action.text.toStdString(), trq1("Для выбранного: %1", action.text).toStdString(),
                               trq("Выбранное").toStdString(), {}, trq("выбранное выделенное контекст").toStdString()});
            runners.push_back(action.run);
        }
    // Marks the end of the selection's commands, which stay ahead of the recent choices.
    const std::size_t start = entries.size();
    for (const ActionEntry& entry : registeredActions) {
        if (!entry.action->isEnabled()) continue;
        entries.push_back({"action:" + entry.action->text().toStdString(), entry.action->text().toStdString(),
                           entry.group.toStdString(), entry.action->shortcut().toString(QKeySequence::NativeText).toStdString(), {}});
        runners.push_back([action = QPointer<QAction>(entry.action)] {
            if (action) action->activate(QAction::Trigger);
        });
    }
    paletteMenuCommands(mainMenu, entries, runners);
    if (session.projectOpen) {
        for (const model::Room& room : std::as_const(session.project.rooms)) {
            entries.push_back({"room:" + room.id, trq1("Перейти: %1", QString::fromStdString(room.name)).toStdString(),
                               trq("Помещение").toStdString(), {}, {}});
            // The id is copied into the runner, as the room reference ends with the loop and the
            // project may change before the entry is run.
            runners.push_back([this, id = room.id] {
                workspace->setRoom(id);
                setTab(0);
            });
        }
        // A tool entry opens the tool's form in the properties panel.
        for (desktop::PaletteEntry& entry : desktop::commandPaletteEntries(cmd::api::defaultRegistry().tools)) {
            // Takes what follows the last colon, so a:b gives b. Without a colon rfind returns
            // npos, npos + 1 wraps to 0 and the whole id is used. This must come before the entry
            // is moved on the next line.
            const QString tool = QString::fromStdString(entry.id.substr(entry.id.rfind(':') + 1));
            entries.push_back(std::move(entry));
            runners.push_back([this, tool] {
                showInspector();
                if (inspector) inspector->openToolForm(tool);
            });
        }
    }
    // Runs once everything is listed, because a recent choice may be a room or a tool, and those
    // are added last.
    paletteRecent(entries, runners, start);
    palette->setEntries(std::move(entries), std::move(runners));
    palette->popup();
    if (!query.isEmpty()) palette->setQuery(query);
}

}  // namespace qor::ui
