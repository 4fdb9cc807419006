#pragma once
// Synthetic mouse input for widget tests, delivered as the window system delivers it.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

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

}  // namespace qor::ui::testing
