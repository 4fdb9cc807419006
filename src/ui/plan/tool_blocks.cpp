// The block tool on the plan: a rectangle by two corners, a polygon by its vertices or a strip along a
// wall with its depth, by clicks or typed sizes; on a wall elevation the rectangle tool's gesture. A
// finished draft becomes one "solid.add" or "solid.addOnWall" and the new block is selected.
#include <utility>

#include <QGuiApplication>
#include <QKeyEvent>

#include "desktop/interact/length_entry.h"
#include "desktop/interact/room_fit.h"
#include "desktop/interact/snap_kinds.h"
#include "desktop/session/session.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Any text other than "poly" and "wall", an empty one included, gives mode 0, the rectangle by two
// corners.
int PlanView::blockToolMode() const
{
    const QString& mode = workspace->toolSettings.blockMode;
    if (mode == QStringLiteral("poly")) return 1;
    if (mode == QStringLiteral("wall")) return 2;
    return 0;
}

desktop::BlockTemplate PlanView::blockToolSpec() const
{
    const ToolSettings& settings = workspace->toolSettings;
    return {settings.blockKind.toStdString(), settings.blockHeight, settings.blockElevation, settings.blockDepth,
            settings.blockName.trimmed().toStdString()};
}

// A wall elevation keeps its draft in rectArmed, the plan in blockDraft, where a stage other than
// 0 counts as drafting even with no points placed.
bool PlanView::blockDrafting() const
{
    return wallShown() ? rectArmed : !blockDraft.points.empty() || blockDraft.stage != 0;
}

double PlanView::blockPullTolerance() const { return std::max(60.0, 12.0 / scale); }

// Snaps the pointer and leaves the result in toolPoint and toolPointKind, which blockToolClick
// reads; a click therefore relies on a move having run before it. On a wall elevation it returns
// false and changes nothing.
bool PlanView::blockToolMove(geom::Vec2 point, Qt::KeyboardModifiers modifiers)
{
    if (wallShown()) return false;
    blockDraft.setMode(blockToolMode());
    const std::vector<geom::Vec2>& points = blockDraft.points;
    std::optional<geom::Vec2> last, close;
    if (!points.empty()) last = points.back();
    // Closing on the first vertex is offered from three points on, since two enclose no area.
    if (blockDraft.mode == 1 && points.size() >= 3) close = points.front();
    toolSnap = snapToolPoint(point, modifiers, last, points, close, {}, nullptr, {});
    toolPoint = toolSnap.point;
    toolSnapShown = true;
    toolSnapCaption = toolSnap.label;
    // Kind 6 marks a snap that closes the polygon; blockToolClick hands it to the draft as its
    // closing flag.
    toolPointKind = toolSnap.type == desktop::kSnapClose ? 6 : 1;
    return true;
}

void PlanView::blockToolClick()
{
    blockDraft.setMode(blockToolMode());
    const model::Project& project = workspace->session.project;
    std::string roomId = blockRoomId;
    // The room is looked up at the first click and then kept in blockRoomId, so later points
    // belong to the same room even when they land over another one.
    if (!blockDrafting()) {
        roomId = desktop::roomAt(project, toolPoint, workspace->roomId);
        if (roomId.empty()) roomId = workspace->roomId;
    }
    const model::Room* room = project.findRoom(roomId);
    if (!room) {
        Q_EMIT workspace->message(trq("Блок ставится внутри помещения — сначала замкните контур стенами"), 1);
        return;
    }
    blockRoomId = roomId;
    runBlockStep(blockDraft.click(*room, toolPoint, toolPointKind == 6, blockToolSpec(), blockPullTolerance()), roomId);
}

// Lets a rectangle be drawn by one drag as well as by two clicks. The press has placed the first
// corner; a release more than 6 px away places the second. At scale 0.1 a 50 mm move is 5 px and
// leaves the draft waiting for another click, while 70 mm finishes it.
void PlanView::blockToolRelease(geom::Vec2 point)
{
    if (blockDraft.mode != 0 || blockDraft.points.size() != 1) return;
    blockToolMove(point, QGuiApplication::keyboardModifiers());
    if (geom::length(toolPoint - blockDraft.points.front()) * scale > 6.0) blockToolClick();
    update();
}

bool PlanView::blockToolEnter()
{
    if (wallShown()) {
        if (!rectArmed || typedEntry.isEmpty()) return false;
        std::string error;
        const std::optional<geom::Vec2> corner =
            desktop::rectangleSizeEntry(rectCorner, toolPoint, typedEntry.toStdString(), error);
        if (!corner) {
            // The typed text stays for correction, and true is returned because the key has been
            // dealt with.
            typedEntryError = QString::fromStdString(error);
            return true;
        }
        rectArmed = false;
        typedEntry.clear();
        finishRectangle(rectCorner, *corner);
        return true;
    }
    const std::string roomId = blockRoomId;
    const model::Room* room = std::as_const(workspace->session.project).findRoom(roomId);
    if (!blockDrafting() || !room) return false;
    // The text is copied before the entry is cleared, as the draft still has to read it. A refusal
    // comes back through runBlockStep as typedEntryError.
    const std::string text = typedEntry.toStdString();
    typedEntry.clear();
    runBlockStep(blockDraft.enterText(*room, text, toolPoint, blockToolSpec(), blockPullTolerance()), roomId);
    return true;
}

// Returns true when the key was used. On false nothing is repainted and the caller may treat the
// key as its own.
bool PlanView::blockToolKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool drafting = blockDrafting();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!blockToolEnter()) return false;
    } else if (key == Qt::Key_Escape) {
        // Escape steps back one level at a time: first the typed text, then the draft, and with
        // neither left the tool itself gives way to selection.
        if (!typedEntry.isEmpty())
            typedEntry.clear();
        else if (drafting)
            resetToolState();
        else
            workspace->setTool(Tool::Select);
        typedEntryError.clear();
    } else if (key == Qt::Key_Backspace) {
        if (!drafting) return false;
        // Typed characters go first, one per press; after them Backspace disarms the rectangle on
        // a wall or takes back one step of the plan's draft.
        if (!typedEntry.isEmpty())
            typedEntry.chop(1);
        else if (wallShown())
            rectArmed = false;
        else
            blockDraft.undoStep();
        typedEntryError.clear();
    } else {
        const QString text = event->text();
        // Text is taken while a draft is open; Ctrl combinations are passed over so that shortcuts
        // don't end up in the entry.
        if (!drafting || text.isEmpty() || !text[0].isPrint() || (event->modifiers() & Qt::ControlModifier))
            return false;
        typedEntry += text;
        typedEntryError.clear();
    }
    update();
    return true;
}

// Handles the outcome of a click and of a typed size alike. A message is shown as an error and
// ends the step; an unfinished step waits for more input; a finished one runs its call and selects
// the new block in the room it was drafted in.
void PlanView::runBlockStep(const desktop::DraftStep& step, const std::string& roomId)
{
    typedEntryError.clear();
    if (!step.message.empty()) {
        typedEntryError = QString::fromStdString(step.message);
        Q_EMIT workspace->message(typedEntryError, 1);
        return;
    }
    if (!step.done || !step.call) return;
    typedEntry.clear();
    // A result without a text "solidId" leaves the selection as it is.
    const std::string id = firstResultId(workspace->run(*step.call, {}, true), "solidId");
    if (!id.empty()) workspace->select({7, roomId, "", id, -1});
}

}  // namespace qor::ui
