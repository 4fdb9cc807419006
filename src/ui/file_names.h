#pragma once
// File names made of user texts.

#include <QString>

namespace qor::ui {

/// The proposed file name of a user text: the nine characters Windows forbids become "_", white
/// space is trimmed, and nothing left gives "Проект".
QString sanitizeFileName(const QString& text);

}  // namespace qor::ui
