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

}  // namespace qor::model
