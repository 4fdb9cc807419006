#pragma once
// The round colour swatch of the material section and of a model detail's popover.

#include <QString>

class QToolButton;
class QWidget;

namespace qor::ui {

/// A round 24 px swatch of the colour with the colour as its tooltip, ringed in the brand colour
/// (#B5532F light, #E08A68 dark) when selected.
QToolButton* colorSwatch(const QString& colour, bool selected, QWidget* parent);

}  // namespace qor::ui
