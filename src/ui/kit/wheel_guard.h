#pragma once
// The wheel in panels full of fields: a drop-down, spin box, slider or tab bar takes the wheel only
// while it has the keyboard focus; otherwise the wheel scrolls the panel, so that scrolling past a field never
// changes it.

class QWidget;

namespace qor::ui {

/// Guards every drop-down, spin box, slider and tab bar inside the panel, those added later included. Wheel
/// turns over one without the focus scroll the nearest scroll area around it inside the window, or
/// do nothing where there is none. Installs one application-wide filter on the first call.
void guardWheel(QWidget* panel);
/// The guarded field the wheel over the widget would change without having the focus, or null when
/// the wheel may go to the widget as usual.
QWidget* unfocusedGuardedField(QWidget* widget);

}  // namespace qor::ui
