#pragma once
// Synthetic mouse and key input for widget tests, delivered as the window system delivers it.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>  // declares QtGui's entry for keys from the window system
#include <QtTest/qtestmouse.h>     // and for the mouse

namespace qor::ui::testing {

/// A left double click at a point of the widget: press, release, double click, release.
inline void sendDoubleClick(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

/// A key pressed and released in the widget's window as the window system delivers it: the
/// shortcut map sees the press first, and a key no shortcut takes goes on to the focus widget.
inline void sendWindowKey(QWidget* target, int key, Qt::KeyboardModifiers mods = {})
{
    QWindow* window = target->window()->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, key, mods);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, mods);
}

/// A left click at the middle of the widget as the window system delivers it, so that the press
/// gives the focus as a real one does.
inline void sendWindowClick(QWidget* target)
{
    QWindow* window = target->window()->windowHandle();
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    const QPointF global(target->window()->mapToGlobal(at));
    static int stamp = 0;
    qt_handleMouseEvent(window, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, stamp += 1000);
    qt_handleMouseEvent(window, QPointF(at), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, stamp += 10);
}

}  // namespace qor::ui::testing
