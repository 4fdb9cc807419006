#pragma once
// Checks that a panel's drop-downs, spin boxes and sliders leave the wheel to the panel while they
// have no focus.

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include "ui/kit/wheel_guard.h"

namespace qor::ui::testing {

/// The class names of the panel's wheel fields that would take a wheel turn without the focus;
/// `fields` counts every wheel field found.
inline QStringList unguardedWheelFields(QWidget* panel, int& fields)
{
    QStringList unguarded;
    fields = 0;
    // As showing it would: every field is polished inside the panel it belongs to.
    panel->ensurePolished();
    for (QWidget* w : panel->findChildren<QWidget*>()) w->ensurePolished();
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        const bool slider = qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w);
        if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractSpinBox*>(w) && !slider) continue;
        ++fields;
        if (w->hasFocus()) continue;
        if (unfocusedGuardedField(w) != w || w->focusPolicy() == Qt::WheelFocus)
            unguarded << QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName();
    }
    return unguarded;
}

}  // namespace qor::ui::testing
