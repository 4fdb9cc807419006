#pragma once
// File names made of user texts.

#include <QString>

namespace qor::ui {

/// The text with each of < > : " / \ | ? * replaced by "_", trimmed; the translated "Проект" when
/// nothing is left.
QString sanitizeFileName(const QString& text);

}  // namespace qor::ui
