#pragma once
// The tile view modes of the 2D canvases: 0 texture, 1 colour, 2 drawing; their labels and the
// words the setting "view/tileMode" keeps them under.

#include <QString>

namespace qor::ui {

/// "Текстура" (0), "Цвет" (1), "Чертёж" (2), translated; empty for any other mode.
QString tileModeLabel(int mode);
/// "color" (1), "scheme" (2), "texture" (any other mode).
const char* tileModeKey(int mode);
/// 1 for "color", 2 for "scheme", 0 for anything else.
int tileModeFromKey(const QString& key);

}  // namespace qor::ui
