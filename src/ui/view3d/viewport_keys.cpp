// Keys of the 3D view: V toggles walk mode, keypad 1, 3 and 7 jump to the front, side and top views,
// the movement keys move the camera in both modes on either keyboard layout, and in brush mode the
// modifier keys are reported. The widget claims these keys before window shortcuts can take them.

#include <QKeyEvent>

#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

constexpr unsigned kCyrillicEmUpper = 0x041C;  // М, where the V key sits on the Russian layout
constexpr unsigned kCyrillicEmLower = 0x043C;

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
}

// The view preset of a keypad digit, -1 for none.
int keypadPreset(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::KeypadModifier)) return -1;
    switch (event->key()) {
    case Qt::Key_1: return 3;
    case Qt::Key_3: return 4;
    case Qt::Key_7: return 1;
    default: return -1;
    }
}

}  // namespace

int walkKeyOf(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
    unsigned c = 0;
    const QString text = event->text();
    if (!text.isEmpty()) c = text.toUcs4().value(0);
    else if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) c = static_cast<unsigned>(event->key());
    switch (event->key()) {
    case Qt::Key_Left: c = 'a'; break;
    case Qt::Key_Up: c = 'w'; break;
    case Qt::Key_Right: c = 'd'; break;
    case Qt::Key_Down: c = 's'; break;
    default: break;
    }
    return walkKey(c);
}

bool isWalkToggle(const QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeyboardModifiers(Qt::ShiftModifier)) return false;
    const int key = event->key();
    return key == Qt::Key_V || key == kCyrillicEmUpper || key == kCyrillicEmLower;
}

bool ViewportWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keypadPreset(key) >= 0 || isWalkToggle(key) || walkKeyOf(key) != 0) {
            event->accept();
            return true;
        }
    }
    return QOpenGLWidget::event(event);
}

void ViewportWidget::keyPressEvent(QKeyEvent* event)
{
    if (brushMode_ && isModifierKey(event->key())) Q_EMIT brushModifiersChanged(event->modifiers());
    if (isWalkToggle(event)) {
        if (!event->isAutoRepeat()) setWalking(navMode_ == 1 ? 0 : 1);
        event->accept();
        return;
    }
    if (const int preset = keypadPreset(event); preset >= 0) {
        setWalking(0);
        setViewPreset(preset, true);
        event->accept();
        return;
    }
    const int index = walkKeyOf(event);
    if (index == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    pressedWalkKeys_ |= 1 << index;
    if (navMode_ == 0 && !walkTimer_.isActive()) {
        takePictureCamera();
        walkStepClock_.start();
        walkTimer_.start(16);
    }
    event->accept();
}

void ViewportWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (brushMode_ && isModifierKey(event->key())) Q_EMIT brushModifiersChanged(event->modifiers());
    const int index = walkKeyOf(event);
    if (event->isAutoRepeat() || index == 0) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    pressedWalkKeys_ &= ~(1 << index);
    event->accept();
}

void ViewportWidget::focusOutEvent(QFocusEvent* event)
{
    pressedWalkKeys_ = 0;
    endWalkLook();
    QOpenGLWidget::focusOutEvent(event);
}

void ViewportWidget::hideEvent(QHideEvent* event)
{
    pressedWalkKeys_ = 0;
    endWalkLook();
    QOpenGLWidget::hideEvent(event);
}

}  // namespace qor::viewport
