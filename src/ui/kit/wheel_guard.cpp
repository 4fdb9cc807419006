#include "ui/kit/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QVariant>
#include <QWidget>

namespace qor::ui {
namespace {

constexpr const char* kGuardProperty = "qorWheelGuard";

bool isWheelField(const QWidget* widget)
{
    // A scroll bar scrolls what it belongs to: the wheel over it is the panel's anyway. A tab bar
    // switches its tabs on the wheel.
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTabBar*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

/// The field the widget is or belongs to (a spin box's line edit), up to its window; null for none.
QWidget* fieldOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // A scroll area's own scroll bar is the panel's, not a field.
        if (qobject_cast<QAbstractScrollArea*>(w)) return nullptr;
        if (isWheelField(w)) return w;
    }
    return nullptr;
}

bool insideGuardedPanel(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kGuardProperty).toBool()) return true;
    return false;
}

/// A field of a guarded panel gets the focus by click or Tab, never by the wheel alone.
void keepFocusOffTheWheel(QWidget* field)
{
    if (field->focusPolicy() == Qt::WheelFocus) field->setFocusPolicy(Qt::StrongFocus);
}

/// The application-wide filter: fields polished inside a guarded panel lose the wheel focus, and
/// wheel turns over an unfocused one go to the scroll area around it.
class WheelGuardFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Polish) {
            if (isWheelField(widget) && insideGuardedPanel(widget)) keepFocusOffTheWheel(widget);
            return false;
        }
        if (event->type() != QEvent::Wheel) return false;
        QWidget* field = unfocusedGuardedField(widget);
        if (!field) return false;
        for (QWidget* w = field->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                QCoreApplication::sendEvent(area->viewport(), event);
                break;
            }
        return true;
    }
};

}  // namespace

QWidget* unfocusedGuardedField(QWidget* widget)
{
    QWidget* field = fieldOf(widget);
    if (!field || !insideGuardedPanel(field)) return nullptr;
    const QWidget* focus = QApplication::focusWidget();
    const bool focused = focus && (focus == field || field->isAncestorOf(focus));
    return focused ? nullptr : field;
}

void guardWheel(QWidget* panel)
{
    static QPointer<WheelGuardFilter> filter;
    if (!filter) {
        filter = new WheelGuardFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    panel->setProperty(kGuardProperty, true);
    for (QWidget* child : panel->findChildren<QWidget*>())
        if (isWheelField(child)) keepFocusOffTheWheel(child);
}

}  // namespace qor::ui
