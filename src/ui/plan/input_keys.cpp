// Keys and generic events of the canvas: Esc in its fixed order, Space for panning, the selected
// object's keys, zoom keys, the shortcut overrides that keep window shortcuts away from typed entry
// and the object keys, tooltips and hover clearing.
#include <QKeyEvent>
#include <QToolTip>

#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Offers each key to its possible takers in a fixed order and stops at the first that accepts it,
// so Esc ends one mode per press. Space sets spacePan, which the mouse handlers read, until its
// real release. Before a key press arrives, Qt asks through ShortcutOverride whether the canvas
// wants the key, and claimsShortcut answers from the tool, the drag and the typed entry.
void PlanView::keyPressEvent(QKeyEvent* event)
{
    if (resizeKey(event)) return;
    const int key = event->key();
    if (key == Qt::Key_Escape && layoutShiftMode) {
        setLayoutShiftMode(false);
        return;
    }
    if (placeKey(event)) return;
    if (key == Qt::Key_Escape && !workspace->brush.empty()) {
        workspace->clearBrush();
        Q_EMIT workspace->message(trq("Кисть выключена"), 0);
        return;
    }
    if (key == Qt::Key_Escape && workspace->toolSettings.pickHandler) {
        workspace->toolSettings.pickHandler = {};
        unsetCursor();
        Q_EMIT workspace->message(trq("Готово"), 0);
        update();
        return;
    }
    // While a value is being typed, Space is left to the tool as text. Auto-repeats are skipped,
    // so a held key does not set the mode again.
    if (key == Qt::Key_Space && !event->isAutoRepeat() && typedEntry.isEmpty()) {
        spacePan = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    // The tool sees Esc before the general branch below, so it can drop its own unfinished input
    // without the tool being left.
    if (workspace->tool != Tool::Select && toolKey(event)) return;
    if (key == Qt::Key_Escape) {
        if (dragKind != None)
            cancelToolMode();
        else if (workspace->tool != Tool::Select)
            workspace->setTool(Tool::Select);
        return;
    }
    // Just Shift, Ctrl and Alt count as modifiers here; the keypad flag does not make a key less
    // plain.
    const bool plainKey = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (key == Qt::Key_F && plainKey) {
        zoomToSelection();
        return;
    }
    if (dragKind == None && workspace->objectKey(key, event->modifiers(), wall)) return;
    if (shiftLayoutByKey(event)) return;
    if (plainKey && workspace->tool == Tool::Select && (key == Qt::Key_M || key == Qt::Key_X) && flipDoor(key == Qt::Key_M))
        return;
    // The unshifted plus key of many layouts reports Equal, so both are taken. The factors here
    // and for minus cancel out: 1.25 × 0.8 = 1.
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        zoomBy(1.25);
        return;
    }
    if (key == Qt::Key_Minus) {
        zoomBy(0.8);
        return;
    }
    if (navigationKey(event)) return;
    QWidget::keyPressEvent(event);
}

void PlanView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases; ending the pan on one of those would stop it while
    // Space is still down.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    spacePan = false;
    setCursor(workspace->tool != Tool::Select ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool PlanView::claimsShortcut(const QKeyEvent& key) const
{
    // With Select and no drag Esc is not claimed, so a window shortcut on it can still act.
    if (key.key() == Qt::Key_Escape) return workspace->tool != Tool::Select || dragKind != None;
    const int tool = workspace->tool;
    // True while the tool is in the middle of input that accepts typed values; then printable keys
    // and Backspace are kept from window shortcuts, but Ctrl combinations are not.
    const bool collecting = (tool == Tool::Wall && !polyPoints.empty()) ||
                            (tool == Tool::Calibrate && polyPoints.size() == 2) ||
                            (tool == Tool::Box && (blockDrafting() || rectArmed));
    const bool printable = !key.text().isEmpty() && key.text()[0].isPrint();
    const bool control = key.modifiers() & Qt::ControlModifier;
    if (collecting && !control && (printable || key.key() == Qt::Key_Backspace)) return true;
    // The light tool types a distance from the previous lamp: a digit starts it, then any text
    // (units such as "см") goes on until Enter or Esc.
    if (tool == Tool::Light && !control && lightReference()) {
        if (!typedEntry.isEmpty() && (printable || key.key() == Qt::Key_Backspace)) return true;
        if (printable && key.text()[0].isDigit()) return true;
    }
    return workspace->wantsObjectKey(key.key(), key.modifiers());
}

bool PlanView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const QPoint pos = static_cast<QHelpEvent*>(event)->pos();
        for (const ActionLabel& label : actionLabels)
            if (label.rect.contains(pos) && !label.tooltip.isEmpty()) {
                // The label's rectangle is handed to Qt, which hides the tip once the pointer
                // leaves it.
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), label.tooltip, this,
                                   label.rect.toAlignedRect());
                return true;
            }
        for (const TipArea& tip : hoverTips)
            if (tip.rect.contains(pos)) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip.text, this,
                                   tip.rect.toAlignedRect());
                return true;
            }
        QToolTip::hideText();
        break;
    }
    case QEvent::KeyPress: {
        // Tab and Shift+Tab step through the walls before Qt's focus chain sees them.
        auto* key = static_cast<QKeyEvent*>(event);
        // When navigationKey does not take the key, it goes on to the base class and the usual
        // focus change.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && wall >= 0 && navigationKey(key)) return true;
        break;
    }
    case QEvent::ShortcutOverride:
        if (claimsShortcut(*static_cast<QKeyEvent*>(event))) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
            // triggering the shortcut.
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
        // The event still goes on to the base class after this, which is how Leave reaches
        // leaveEvent.
        clearHover();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

}  // namespace qor::ui
