#pragma once
// The floating pill the status bar's two halves sit on.

class QWidget;

namespace qor::ui {

class FloatPanel;

/// Fixes the widget's height to the pill's and wraps it in a floating panel whose shadow margins
/// keep the wider side toward the window's edge (the left one for the left pill).
FloatPanel* wrapInPill(QWidget* widget, bool left);

}  // namespace qor::ui
