#pragma once
// The terms of use the user accepts once before working with the program.

#include <QString>

class QWidget;

namespace qor::ui {

/// The terms of use in the data folder: "legal/eula.txt", UTF-8 text.
QString termsOfUsePath(const QString& dataDir);
/// True when the terms were accepted before (the setting "legal/eulaAccepted"), when the data folder
/// holds none, or when the user accepts them now in a modal dialog over `parent`, which is then
/// remembered; false when the user chooses to quit.
bool acceptEula(QWidget* parent, const QString& dataDir);

}  // namespace qor::ui
