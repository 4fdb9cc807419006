// The pattern canvas's mouse, wheel, keys and drops: selecting, moving with snapping, turning by
// the handle in 15° steps, panning, zooming about the cursor, the arrow-key nudges and SKU drops.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/drag_formats.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

// Turns mouse, wheel, key and drop events into changes of the canvas's pieces, selection and view.
// A press decides the drag mode and, for moving or rotating, takes the undo snapshot; mouse moves
// then write straight into the pieces, and the release ends the mode and drops a snapshot that
// proved unnecessary. A whole drag is therefore one undo step. Pointer positions arrive in widget
// pixels and pass through toPattern before they touch a piece.
double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

void PatternCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the first resize fits: later ones keep the user's zoom and pan.
    if (scale == 0.5 && offset == QPointF(0, 0)) fitView();
}

void PatternCanvas::wheelEvent(QWheelEvent* event)
{
    const QPointF p = event->position();
    // The pattern point under the cursor must be read before the scale changes; moving the offset
    // by the drift of that point afterwards keeps it under the cursor. A usual wheel notch of 120
    // units zooms by 1.0015^120, about 1.2.
    const geom::Vec2 q = toPattern(p);
    scale = std::clamp(scale * std::pow(1.0015, event->angleDelta().y()), 0.02, 4.0);
    offset += p - toWidget(q);
    update();
}

void PatternCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    pressPoint_ = lastPoint_ = event->position();
    if (event->button() == Qt::MiddleButton) {
        drag = DragMode::Pan;
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // Tested before the pieces, so the handle still works where it lies over another tile.
    if (distance(event->position(), handlePos()) <= Theme::instance().metrics().pickRadius) {
        pushUndo();
        drag = DragMode::Rotate;
        return;
    }
    const int hit = hitTest(event->position());
    if (hit < 0) {
        // Remembered so that a click on empty canvas signals only when there was a selection to
        // lose.
        const bool had = !selection.empty();
        selection.clear();
        if (had) Q_EMIT selectionChanged();
        drag = DragMode::Pan;
        return;
    }
    pressPiece(hit, event->modifiers() & Qt::ShiftModifier);
}

// Makes the pressed piece primary by putting it first. A plain press on a selected piece keeps the
// others, so a group can be dragged by any member; on an unselected one it replaces the selection.
// With Shift an unselected piece joins and a selected one leaves.
void PatternCanvas::pressPiece(int index, bool shift)
{
    const auto at = std::find(selection.begin(), selection.end(), index);
    const bool was = at != selection.end();
    if (was) selection.erase(at);
    if (!shift && !was) selection.clear();
    if (!(shift && was)) selection.insert(selection.begin(), index);
    Q_EMIT selectionChanged();
    pushUndo();
    drag = DragMode::Move;
    // Start positions in selection order; dragMove pairs the two lists by index, so they must be
    // filled after the selection is settled.
    dragOrigins_.clear();
    for (int i : selection) dragOrigins_.push_back({pieces[std::size_t(i)].x, pieces[std::size_t(i)].y});
    update();
}

void PatternCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const int grab = Theme::instance().metrics().pickRadius;
    // Mouse tracking is on, so the cursor shape follows the pointer even with no button held.
    if (distance(p, handlePos()) <= grab) setCursor(Qt::CrossCursor);
    else if (hitTest(p) >= 0) setCursor(Qt::SizeAllCursor);
    else setCursor(Qt::ArrowCursor);
    // Panning adds up steps from the last point, whereas moving measures from the press point.
    if (drag == DragMode::Pan) offset += p - lastPoint_;
    else if (drag == DragMode::Move) dragMove(event);
    else if (drag == DragMode::Rotate && selection.size() == 1) dragRotate(event);
    lastPoint_ = p;
    update();
}

void PatternCanvas::dragMove(QMouseEvent* event)
{
    // Positions are rebuilt from the start of the drag each time, so an earlier snap shift is
    // never carried on and a piece can be pulled free of its snap.
    const geom::Vec2 delta = toPattern(event->position()) - toPattern(pressPoint_);
    for (std::size_t k = 0; k < selection.size() && k < dragOrigins_.size(); ++k) {
        EditPiece& piece = pieces[std::size_t(selection[k])];
        piece.x = dragOrigins_[k].x + delta.x;
        piece.y = dragOrigins_[k].y + delta.y;
    }
    if (!(event->modifiers() & Qt::AltModifier)) snapSelection();
    Q_EMIT piecesChanged();
}

void PatternCanvas::dragRotate(QMouseEvent* event)
{
    EditPiece& piece = pieces[std::size_t(selection.front())];
    const QPointF c = toWidget({piece.x, piece.y});
    const QPointF p = event->position();
    // The handle stands above the centre, so straight up must read as 0: atan2 gives 90 there,
    // less 90. A pointer directly to the right gives 0 - 90 + 720 = 630, which wraps to 270. The y
    // difference is reversed because widget y grows downwards.
    double a = std::fmod(std::atan2(c.y() - p.y(), p.x() - c.x()) * 180.0 / std::numbers::pi - 90 + 720, 360);
    if (!(event->modifiers() & Qt::AltModifier)) a = std::round(a / 15) * 15;
    // Rounding can reach a full turn: 354 becomes 24 * 15 = 360, which has to wrap to 0.
    piece.angle = std::fmod(a, 360);
    Q_EMIT piecesChanged();
    Q_EMIT selectionChanged();
}

void PatternCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // A press that moved and turned nothing leaves no undo step.
    if ((drag == DragMode::Move || drag == DragMode::Rotate) && !undoStack.empty() &&
        undoStack.back().size() == pieces.size()) {
        // The sizes were compared first, so both vectors can be walked with one index. Panning is
        // left out because it takes no snapshot.
        const std::vector<EditPiece>& before = undoStack.back();
        bool same = true;
        for (std::size_t i = 0; i < pieces.size() && same; ++i)
            same = std::abs(before[i].x - pieces[i].x) <= 1e-9 && std::abs(before[i].y - pieces[i].y) <= 1e-9 &&
                   before[i].angle == pieces[i].angle;
        if (same) undoStack.pop_back();
    }
    drag = DragMode::None;
    Q_EMIT piecesChanged();
    update();
}

void PatternCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (hitTest(event->position()) < 0) fitView();
}

void PatternCanvas::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Millimetres in the pattern, independent of the zoom.
    const double step = shift ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_D:
        if (ctrl) duplicateSelection();
        return;
    case Qt::Key_F: fitView(); return;
    // R turns clockwise on screen as the plan's R does; positive angles turn counter-clockwise.
    case Qt::Key_R: rotateSelection(shift ? 90 : -90); return;
    case Qt::Key_Z:
        if (ctrl) undo();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: deleteSelection(); return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (selection.empty()) return;
        // Each key event takes its own snapshot, so nudges are undone one at a time.
        pushUndo();
        if (event->key() == Qt::Key_Left) moveSelection(-step, 0);
        else if (event->key() == Qt::Key_Right) moveSelection(step, 0);
        else moveSelection(0, event->key() == Qt::Key_Up ? step : -step);
        Q_EMIT piecesChanged();
        update();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void PatternCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kSkuMime)) event->acceptProposedAction();
}

void PatternCanvas::dropEvent(QDropEvent* event)
{
    const std::string id = event->mimeData()->data(kSkuMime).toStdString();
    const model::Sku* sku = model::findSku(session.catalog, id);
    // Rejected before the snapshot, so an unknown article or one without a positive size leaves
    // the pieces and the undo stack as they were.
    if (!sku || sku->size[0] <= 0 || sku->size[1] <= 0) return;
    pushUndo();
    const geom::Vec2 at = toPattern(event->position());
    pieces.push_back({sku->id, sku->size[0], sku->size[1], at.x, at.y, 0});
    // The new tile must be the selection before snapping, as snapSelection moves the selected
    // piece against the rest. The drop point is the tile's centre until then.
    selection = {int(pieces.size()) - 1};
    snapSelection();
    event->acceptProposedAction();
    Q_EMIT piecesChanged();
    update();
    Q_EMIT selectionChanged();
}

}  // namespace qor::ui
