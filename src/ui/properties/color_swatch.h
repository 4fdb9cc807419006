#pragma once
// The round colour swatch of the material section and of a model detail's popover, and the swatch
// card of a product's detail and of a furniture module's material part.

#include <QPixmap>
#include <QString>

class QToolButton;
class QWidget;

namespace qor::ui {

/// A round 24 px swatch of the colour with the colour as its tooltip, ringed in the brand colour
/// (#B5532F light, #E08A68 dark) when selected.
QToolButton* colorSwatch(const QString& colour, bool selected, QWidget* parent);

class ClickCard;
/// A flat clickable card at least 36 px high: the 22 px swatch, the title and under it the state
/// line in the role "hint", cut rather than widening the panel.
ClickCard* swatchCard(const QPixmap& swatch, const QString& title, const QString& state);

}  // namespace qor::ui
