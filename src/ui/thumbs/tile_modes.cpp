/*
 * Maps a tile mode's number to a translated label and to a fixed key and back; unknown numbers and
 * keys fall back to texture, except that the label stays empty.
 */
#include "ui/thumbs/tile_modes.h"

#include "ui/tr_qt.h"

namespace qor::ui {

QString tileModeLabel(int mode)
{
    switch (mode) {
    case 0: return trq("Текстура");
    case 1: return trq("Цвет");
    case 2: return trq("Чертёж");
    default: return {};
    }
}

const char* tileModeKey(int mode)
{
    if (mode == 1) return "color";
    if (mode == 2) return "scheme";
    return "texture";
}

int tileModeFromKey(const QString& key)
{
    if (key == QLatin1String("color")) return 1;
    if (key == QLatin1String("scheme")) return 2;
    return 0;
}

}  // namespace qor::ui
