// Stepping through the estimate's warnings that name a face (F8 under the select tool, Shift+F8),
// showing each face, and the popover that lists every warning with a button to show its face.

#include <string_view>

#include <QAction>
#include <QPushButton>

#include "desktop/session/session.h"
#include "estimate/estimate_model.h"
#include "ui/kit/warnings_popover.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/views/estimate_warnings.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Ties the estimate's warning texts to room faces and takes the user to them. locateWarning finds
// the face from the opening words of a text. warningStatus keeps just the warnings that have a
// face, moves warningCursor through them and hands the face to showFace, while the popover lists
// all the texts and calls the same showFace on request. Texts are matched again on each call, so
// only the cursor is carried from one step to the next.
LocatedWarning MainWindow::locateWarning(const std::string& text, const std::vector<model::RoomTally>& rooms)
{
    // Compared in place, "room, face" piece by piece: the step runs over every warning at once.
    const std::string_view whole = text;
    LocatedWarning found;
    std::size_t longest = 0;
    for (const model::RoomTally& room : rooms) {
        if (!whole.starts_with(room.roomName) || !whole.substr(room.roomName.size()).starts_with(", ")) continue;
        const std::string_view rest = whole.substr(room.roomName.size() + 2);
        for (const model::FaceTally& face : room.faces) {
            const std::size_t length = room.roomName.size() + 2 + face.name.size();
            // The longest match wins, since one face name can begin another: "Hall, Wall 10"
            // starts with both "Hall, Wall 1" (12 characters) and "Hall, Wall 10" (13), and the
            // second is kept. On equal lengths the first one found stays.
            if (length > longest && rest.starts_with(face.name)) {
                longest = length;
                found = {room.roomId, face.key};
            }
        }
    }
    return found;
}

int nextWarningCursor(int cursor, int direction, int count)
{
    // Previous from the start shows the last warning rather than the one before it.
    if (cursor < 0 && direction < 0) return count - 1;
    // With three warnings, stepping on from 2 gives 0, and stepping back from 0 gives (3 - 1) % 3
    // = 2; count is added because % keeps the minus sign. A cursor left past the end of a list
    // that has shrunk comes back into range. count must not be 0.
    return (count + (cursor + direction) % count) % count;
}

int MainWindow::wallIndexOfKey(const QString& key)
{
    if (!key.startsWith(QStringLiteral("wall:"))) return -1;
    return key.mid(5).toInt();
}

std::vector<std::string> MainWindow::warningTexts()
{
    return buildEstimateWarnings(session.estimate().warnings, session.warningCount()).lines;
}

void MainWindow::buildWarningActions()
{
    const QString edit = trq("Правка");
    const QString icon = QStringLiteral("alert-triangle");
    nextWarningAction = makeAction(trq("Следующее предупреждение"), icon, {}, edit, [this] { warningStatus(1); });
    // F8 is the snap bar's key: under the select tool it triggers this action by its name.
    nextWarningAction->setObjectName(QStringLiteral("nextWarning"));
    nextWarningAction->setToolTip(trq("Следующее предупреждение  (F8)"));
    prevWarningAction = makeAction(trq("Предыдущее предупреждение"), icon, QKeySequence(QStringLiteral("Shift+F8")),
                                   edit, [this] { warningStatus(-1); });
}

void MainWindow::warningStatus(int direction)
{
    if (!session.projectOpen) return;
    const std::vector<std::string> texts = warningTexts();
    const std::vector<model::RoomTally>& rooms = session.estimate().rooms;
    struct Located {
        // Index into texts, kept so that the status line can quote the warning in full.
        std::size_t text;
        LocatedWarning face;
    };
    std::vector<Located> located;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (LocatedWarning face = locateWarning(texts[i], rooms); !face.key.empty()) located.push_back({i, face});
    const int n = static_cast<int>(located.size());
    // Without a located warning the cursor stays as it was, and the modulo by n further down is
    // never reached with 0.
    if (n == 0) {
        showStatus(texts.empty() ? trq("Предупреждений нет")
                                 : trq("Предупреждения без привязки к грани — список в смете (клик по плашке)"),
                   0);
        return;
    }
    warningCursor = nextWarningCursor(warningCursor, direction, n);
    const Located& shown = located[static_cast<std::size_t>(warningCursor)];
    showFace(QString::fromStdString(shown.face.roomId), QString::fromStdString(shown.face.key));
    showStatus(trq3("Предупреждение %1 из %2: %3", QString::number(warningCursor + 1), QString::number(n),
                    QString::fromStdString(texts[shown.text])),
               1);
}

void MainWindow::showFace(const QString& roomId, const QString& key)
{
    const std::string room = roomId.toStdString();
    const std::string surface = key.toStdString();
    workspace->setRoom(room);
    const int wall = wallIndexOfKey(key);
    // A wall is shown in the elevation view and any other face in the plan; the view chosen here
    // is the one fitted at the end, if it exists.
    PlanView* view = planView;
    if (wall < 0) {
        workspace->select({2, room, surface, {}, -1});
        setTab(0);
    } else {
        selectWallByIndex(wall);
        view = elevationView;
    }
    if (view) view->fitView();
    workspace->setFlagged({desktop::Selection{2, room, surface, {}, -1}});
}

void MainWindow::showWarningsPopover()
{
    if (!session.projectOpen) return;
    const std::vector<model::RoomTally>& rooms = session.estimate().rooms;
    std::vector<WarningItem> items;
    for (const std::string& text : warningTexts()) {
        const LocatedWarning face = locateWarning(text, rooms);
        // A text without a face still goes in the list, with an empty room and key.
        items.push_back({QString::fromStdString(text), face.roomId, face.key});
    }
    // Made on first use and kept, so the two connections are made once.
    if (!warningsPopover) {
        warningsPopover = new WarningsPopover(this);
        connect(warningsPopover, &WarningsPopover::showFace, this, &MainWindow::showFace);
        connect(warningsPopover, &WarningsPopover::openEstimate, this, [this] { setTab(4); });
    }
    warningsPopover->popup(items, warningsButton->mapToGlobal(QPoint(warningsButton->width() / 2, 0)));
}

}  // namespace qor::ui
