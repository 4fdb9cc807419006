#pragma once
// The small pieces the salon rows and the wall item rows share: a push button with a text and an
// icon, a row of equal-width widgets, and a length as whole millimetres.

#include <vector>

#include <QString>

class QPushButton;
class QWidget;

namespace qor::ui {

/// A push button with the text, the tooltip and, when a name is given, the kit's icon of that name.
QPushButton* iconTextButton(const QString& text, const QString& tooltip, const QString& icon);
/// The widgets side by side, equally wide, 8 px apart, without margins.
QWidget* buttonRow(const std::vector<QWidget*>& widgets);
/// The length rounded half away from zero to whole millimetres, without a unit ("13", "-1").
QString roundMm(double mm);

}  // namespace qor::ui
