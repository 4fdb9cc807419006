/*
 * Looks product kinds up by exact, case-sensitive key in small fixed tables with a linear scan.
 * Labels are stored untranslated and go through tr on each call, so a returned name isn't cached
 * here.
 */
#include "room/object_kinds.h"

#include <array>
#include <utility>

#include "base/translation.h"

namespace qor::model {
namespace {

// Kind keys as the catalogue stores them, with their Russian source labels.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kKindLabels{{
    {"toilet", "Унитаз"},
    {"basin", "Раковина"},
    {"vanity", "Тумба"},
    {"bath", "Ванна"},
    {"shower_tray", "Поддон"},
    {"mirror", "Зеркало"},
    {"mixer", "Смеситель"},
    {"radiator", "Полотенцесушитель"},
    {"bidet", "Биде"},
    {"cabinet", "Шкаф"},
    {"furniture", "Мебель"},
    {"washer", "Стиральная машина"},
    {"drain", "Трап"},
    {"dryer", "Сушильная машина"},
    {"stack_kit", "Соединительный элемент"},
}};

}  // namespace

std::string objectDisplayName(std::string_view kind)
{
    for (const auto& [key, label] : kKindLabels)
        if (key == kind) return tr(label);
    return tr("Изделие");
}

bool isKnownObjectKind(std::string_view kind)
{
    // Deliberately narrower than the label table: mirror, cabinet and stack_kit have a display
    // name but return false here. A new kind therefore needs a decision for each table separately.
    constexpr std::array<std::string_view, 12> kFixtures{"toilet", "bidet",    "basin", "vanity", "bath",  "shower_tray",
                                                         "washer", "dryer",    "radiator", "drain", "mixer", "furniture"};
    for (std::string_view fixture : kFixtures)
        if (kind == fixture) return true;
    return false;
}

}  // namespace qor::model
