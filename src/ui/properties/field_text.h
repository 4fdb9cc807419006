#pragma once
// Small helpers of the property panel's pages and other panels: the text of a length or number in
// a field, a typed length read back, the pick of a face and the outlined square tool button.

#include <optional>
#include <string>

#include <QString>

#include "desktop/interact/selection.h"

class QToolButton;

namespace qor::ui {

/// A length for a field: whole when within 0.05 of a whole number, else one decimal; thousands
/// grouped with a space, the language's decimal separator.
QString mmValue(double mm);
/// The value with `decimals` decimals, trailing zeros and point dropped, the language's separator.
QString numberText(double value, int decimals);
/// The value rounded whole, thousands parted by thin spaces, a true minus sign.
QString groupedNumberText(double value);
/// A typed length in millimetres; nothing for blank, invalid or non-finite text.
std::optional<double> parseLength(const QString& text);
/// The pick of a room's face.
desktop::Selection makeSurfaceSelection(const std::string& roomId, const std::string& surface);
/// A pointing-hand tool button with the "outlined" look: square at the control size without text,
/// widening with text.
QToolButton* outlinedToolButton(const QString& icon, const QString& tooltip, const QString& text);

}  // namespace qor::ui
