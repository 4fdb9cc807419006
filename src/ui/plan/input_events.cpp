// The canvas's event handlers: each offers its event to the owners in a fixed order (pan, the
// active tool, the drag in progress, the plain click and hover) and stops at the first that takes it.
#include <cmath>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include "desktop/interact/view_fit.h"
#include "desktop/session/session.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turns mouse, wheel and context menu events into pans, tool steps, drags and selections. A press
// records pressPos, pressWorld and dragKind; moves update the drag and schedule its preview; the
// release computes it a last time and executes the resulting script. Tools other than Select get
// their events through their own handlers, and dragKind None means that no gesture is running. A
// StripScope is set up before a pointer position is converted or picked, and that order has to
// stay.
void PlanView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    // A second button while a drag runs cancels the drag: its preview goes, nothing is committed.
    if (dragKind != None && (event->buttons() & ~event->button())) {
        // buttons() already contains the button just pressed, so that one is masked out and what
        // remains was held before. Left held and right pressed leaves left, which cancels.
        cancelDrag();
        return;
    }
    // The chip frames the selection over the whole strip, so it is taken before a wall is entered.
    if (event->button() == Qt::LeftButton && dragKind == None && showSelectionChipRect.contains(event->position())) {
        zoomToSelection();
        return;
    }
    StripScope scope(this, event->position());
    pressPos = event->position();
    pressWorld = toWorld(pressPos);
    dragMoved = false;
    previewError.clear();
    const bool left = event->button() == Qt::LeftButton;
    // Handled before the open-project check below, so panning works without a project. The left
    // button pans while Space is held.
    if (event->button() == Qt::MiddleButton || (left && spacePan)) {
        // The pan follows the pointer from the press, even when no move came before it.
        cursorPos = pressPos;
        dragKind = Pan;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (!left || !workspace->session.projectOpen) return;
    if (dragKind == None && layoutShiftChipRect.contains(pressPos)) {
        setLayoutShiftMode(!layoutShiftMode);
        return;
    }
    if (dragKind == None && pressActionLabel(pressPos)) return;
    // The order matters: || stops at the first handler that takes the press, so placing goes
    // before the brush, and the brush before a view pick. Each of them goes before the active
    // tool.
    if (placeClick(event) || brushPress(event) || viewPickClick(pressWorld)) return;
    if (workspace->tool != Tool::Select) {
        toolPress(event, pressWorld);
        return;
    }
    pressSelectTool(event);
}

void PlanView::mouseMoveEvent(QMouseEvent* event)
{
    const bool overChip = dragKind == None && showSelectionChipRect.contains(event->position());
    // Repaints when the hover state flips, not on every move over the chip.
    if (overChip != showSelectionChipHover) {
        showSelectionChipHover = overChip;
        update();
    }
    const bool overShiftChip = dragKind == None && layoutShiftChipRect.contains(event->position());
    if (overShiftChip != layoutShiftChipHover) {
        layoutShiftChipHover = overShiftChip;
        update();
    }
    if (overChip || overShiftChip) {
        // cursorPos is kept current on this early return too, because the next pan step is
        // measured from it.
        cursorPos = event->position();
        hoverCaption.clear();
        setCursor(Qt::PointingHandCursor);
        return;
    }
    StripScope scope(this, event->position());
    const QPointF previous = cursorPos;
    cursorPos = event->position();
    cursorWorld = toWorld(cursorPos);
    if (dragKind == Pan) {
        // Adds the step since the last event: a pointer going from x = 100 to 107 shifts the view
        // by 7 pixels.
        offset += cursorPos - previous;
        update();
        return;
    }
    if (!workspace->brush.empty() && !spacePan) {
        brushHoverMove(cursorPos);
        return;
    }
    if (!workspace->placing.empty() && !spacePan) {
        updatePlaceGhost(workspace->placing, cursorPos, event->modifiers() & Qt::AltModifier);
        update();
        return;
    }
    if (workspace->tool != Tool::Select) {
        toolMove(cursorWorld, event->modifiers());
        return;
    }
    if (dragKind != None && (event->buttons() & Qt::LeftButton)) {
        if (!dragMoved) {
            const QPointF d = cursorPos - pressPos;
            // The distance is |dx| + |dy|: (2, 1) gives 3 and still counts as a click, (3, 1)
            // gives 4 and starts the drag. Once dragMoved is set, coming back to the press point
            // does not turn the drag into a click again.
            if (std::abs(d.x()) + std::abs(d.y()) < 4.0) return;
            dragMoved = true;
        }
        dragStep(event, cursorWorld, event->modifiers() & Qt::AltModifier);
        // Several moves may arrive before the event loop runs the zero timer; the flag makes them
        // share one commitDrag instead of queuing one each.
        if (!previewPending) {
            previewPending = true;
            QTimer::singleShot(0, this, &PlanView::commitDrag);
        }
        update();
        return;
    }
    const desktop::Selection pick = pickAt(cursorPos);
    // Has to be stored before hoverText is called below, which reads hoverSelection rather than
    // taking the pick as an argument.
    if (!(pick == hoverSelection)) hoverSelection = pick;
    if (labelAt(cursorPos, nullptr)) {
        hoverCaption.clear();
        setCursor(Qt::PointingHandCursor);
    } else {
        hoverCaption = hoverText(cursorWorld);
        dragHint(cursorPos, pick);
    }
    update();
}

void PlanView::mouseReleaseEvent(QMouseEvent* event)
{
    StripScope scope(this, event->position());
    // A pan started while a tool is active must still end below, so it is excepted here.
    if (workspace->tool != Tool::Select && dragKind != Pan) {
        if (event->button() == Qt::LeftButton) toolRelease(toWorld(event->position()));
        return;
    }
    const DragKind kind = dragKind;
    dragKind = None;
    dragLabel.clear();
    setCursor(spacePan ? Qt::OpenHandCursor : Qt::ArrowCursor);
    // The key is taken and emptied in one step, so a later release cannot open the menu for an old
    // press.
    const std::string labelKey = std::exchange(pressedLabelKey, {});
    if (!labelKey.empty() && !dragMoved) {
        dropPreview();
        rebuildGeometry();
        showRoomKindMenu(labelKey);
        return;
    }
    if (event->button() == Qt::LeftButton && cycleOnRelease()) return;
    if (kind == None || kind == Pan || event->button() != Qt::LeftButton) return;
    // A press that never became a drag is a click. For a block or a region the selection is made
    // at the press position, since the press went to preparing the drag.
    if (!dragMoved) {
        dropPreview();
        if (kind == Block || kind == RegionEdit) workspace->select(pickAt(pressPos));
        rebuildGeometry();
        return;
    }
    // The zero timer may not have fired since the last move, so commitDrag runs once more
    // directly, with the drag kind put back for the call.
    dragKind = kind;
    commitDrag();
    dragKind = None;
    // Read before dropPreview, while the outcome of that last commitDrag is still there. Without a
    // preview project, or with an empty script, nothing is executed.
    const bool valid = previewProject.has_value();
    dropPreview();
    estimateMs = 0.0;
    if (valid && !dragScript.calls.empty()) workspace->execute(dragScript, true);
    // The face whose layout was moved or turned is the one selected after the drag: the start marker
    // and the ring of a wall elevation are pressed with the wall selected, and their presses select nothing.
    if (kind == StartPoint || kind == LayoutMove || kind == LayoutRotate) workspace->select(dragTarget);
    rebuildGeometry();
}

void PlanView::mouseDoubleClickEvent(QMouseEvent* event)
{
    StripScope scope(this, event->position());
    if (event->button() != Qt::LeftButton) return;
    if (workspace->tool == Tool::Wall) {
        finishWall();
        return;
    }
    if (workspace->tool == Tool::Light && !lightDraft.points.empty()) {
        // The presses of the double click itself added points on top of the last one.
        std::vector<geom::Vec2>& points = lightDraft.points;
        while (points.size() >= 2 && geom::length(points.back() - points[points.size() - 2]) < 1.0) points.pop_back();
        if (const model::Room* room = workspace->room()) workspace->finishStrip(*room, Qt::Key_Return, lightDraft);
        update();
        return;
    }
    if (workspace->tool != Tool::Select) return;
    for (const LabelArea& label : labelAreas)
        if (label.rect.contains(event->position())) {
            // A copy, because a reference into labelAreas would dangle if the list were rebuilt
            // while the label is being edited.
            const LabelArea copy = label;
            editLabel(copy);
            return;
        }
    if (wall >= 0) return;
    const desktop::Selection p = pickAt(event->position());
    if (p.kind == 3) Q_EMIT openWall(p.index);
    if (p.kind != 8) return;
    // The pick already names a room and its wall, so that room is selected before the wall is
    // opened. Otherwise the plan wall's id is looked up among the current room's wall sources: a
    // match at position 2 opens wall 2.
    if (p.index >= 0 && !p.roomId.empty()) {
        workspace->select(p);
        Q_EMIT openWall(p.index);
    } else if (const model::Room* room = workspace->room()) {
        for (std::size_t i = 0; i < room->wallSources.size(); ++i)
            if (room->wallSources[i].wall == p.itemId) {
                Q_EMIT openWall(static_cast<int>(i));
                return;
            }
    }
}

void PlanView::contextMenuEvent(QContextMenuEvent* event)
{
    if (workspace->tool == Tool::Wall) {
        finishWall();
        event->accept();
        return;
    }
    if (workspace->tool == Tool::Light && !lightDraft.points.empty()) {
        if (const model::Room* room = workspace->room()) workspace->finishStrip(*room, Qt::Key_Return, lightDraft);
        update();
        event->accept();
        return;
    }
    if (workspace->tool != Tool::Select) {
        // With any other tool a right click just returns to Select; the menu needs another click.
        workspace->setTool(Tool::Select);
        event->accept();
        return;
    }
    if (dragKind != None) return;
    // The pick of a right click in line mode is made on the wall under the pointer too.
    StripScope scope(this, QPointF(event->pos()));
    const desktop::Selection p = contextPick(event->pos());
    if (p.kind == 0) {
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
        return;
    }
    // Selected before the signal, so that whoever builds the menu finds the clicked item as the
    // selection.
    if (!(p == workspace->selection)) workspace->select(p);
    event->accept();
    Q_EMIT contextMenuAt(event->globalPos());
}

void PlanView::wheelEvent(QWheelEvent* event)
{
    // One notch of a usual wheel is 120, so 240 gives 2 steps and a factor of 1.44, and -120 gives
    // about 0.83. A purely horizontal scroll gives 0 and is left out.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) return;
    // Scale and offset are changed together on a copy and both written back; taking over one alone
    // would make the drawing slide away from the pointer.
    desktop::ViewTransform view{scale, offset.x(), offset.y()};
    desktop::zoomAbout(view, event->position().x(), event->position().y(), std::pow(1.2, steps));
    scale = view.scale;
    offset = {view.offsetX, view.offsetY};
    repaintTimer.start();
    update();
    Q_EMIT scaleChanged();
}

void PlanView::leaveEvent(QEvent* event)
{
    if (!workspace->brush.empty()) workspace->setBrushHover({});
    placeGhost.reset();
    hoverSelection = {};
    hoverCaption.clear();
    update();
    QWidget::leaveEvent(event);
}

}  // namespace qor::ui
