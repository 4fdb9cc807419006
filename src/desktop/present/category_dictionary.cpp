// The built-in category dictionary and the reader of the dictionary file.
#include <array>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "base/translation.h"
#include "desktop/present/asset_categories.h"

namespace qor::desktop {
namespace {

struct BuiltinCategory {
    std::string_view key;
    std::string_view title;
    std::string_view parent;
};

// Display order. The bathroom furniture keys keep their "furniture." prefix but hang under
// "bathfurniture": the hierarchy follows the parent, never the prefix.
constexpr std::array<BuiltinCategory, 47> kBuiltin{{
    {"tile", "Плитка", ""},
    {"tile.porcelain", "Керамогранит", "tile"},
    {"tile.ceramic", "Керамическая плитка", "tile"},
    {"mosaic", "Мозаика", ""},
    {"grout", "Затирка", ""},
    {"adhesive", "Клей и смеси", ""},
    {"plumbing", "Сантехника", ""},
    {"plumbing.mixer", "Смесители", "plumbing"},
    {"plumbing.shower", "Душевые системы и лейки", "plumbing"},
    {"plumbing.sink", "Раковины", "plumbing"},
    {"plumbing.toilet", "Унитазы и биде", "plumbing"},
    {"plumbing.bath", "Ванны", "plumbing"},
    {"plumbing.shower_tray", "Душевые поддоны и ограждения", "plumbing"},
    {"plumbing.bath_screen", "Шторки для ванны", "plumbing"},
    {"plumbing.drain", "Сифоны, трапы и донные клапаны", "plumbing"},
    {"plumbing.towel_warmer", "Полотенцесушители", "plumbing"},
    {"bathfurniture", "Мебель для ванной", ""},
    {"furniture.vanity", "Тумбы под раковину", "bathfurniture"},
    {"furniture.cabinet", "Шкафы и пеналы", "bathfurniture"},
    {"furniture.mirror", "Зеркала", "bathfurniture"},
    {"furniture.custom", "Конструктор салона", "bathfurniture"},
    {"accessory", "Аксессуары для ванной", ""},
    {"appliance", "Бытовая техника", ""},
    {"appliance.washer", "Стиральные машины", "appliance"},
    {"appliance.dryer", "Сушильные машины", "appliance"},
    {"furniture", "Мебель", ""},
    {"furniture.bed", "Кровати", "furniture"},
    {"furniture.sofa", "Диваны и кресла", "furniture"},
    {"furniture.table", "Столы", "furniture"},
    {"furniture.chair", "Стулья", "furniture"},
    {"furniture.storage", "Комоды и стеллажи", "furniture"},
    {"lighting", "Свет", ""},
    {"lighting.track", "Трековые светильники", "lighting"},
    {"lighting.track_system", "Шинопроводы и комплектующие", "lighting"},
    {"lighting.ceiling", "Потолочные светильники", "lighting"},
    {"lighting.pendant", "Подвесные светильники", "lighting"},
    {"lighting.wall", "Бра и настенные", "lighting"},
    {"lighting.floor", "Торшеры и настольные", "lighting"},
    {"textile", "Текстиль", ""},
    {"textile.towel", "Полотенца", "textile"},
    {"textile.rug", "Коврики и ковры", "textile"},
    {"textile.bedding", "Постельное бельё", "textile"},
    {"decor", "Декор", ""},
    {"decor.vase", "Вазы и кувшины", "decor"},
    {"decor.plant", "Растения", "decor"},
    {"profile", "Профили и погонаж", ""},
    {"other", "Прочее", ""},
}};

// Only an integer 1 is version 1: a boolean or a fraction that the JSON library would turn into 1
// is not, nor a wrapped-around huge number.
bool isVersionOne(const nlohmann::json& root)
{
    const auto it = root.find("version");
    return it != root.end() && it->is_number_integer() && it->get<std::int64_t>() == 1;
}

// Array elements in order, or an object's member values in key order; the library throws for an
// element that is not an object or a "key" that is missing or not text.
std::vector<Category> readCategories(const nlohmann::json& categories)
{
    std::vector<Category> out;
    for (const nlohmann::json& element : categories) {
        Category entry;
        entry.key = element.at("key").get<std::string>();
        entry.name = tr(element.value("name", std::string()));
        entry.parent = element.value("parent", std::string());
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

std::vector<Category> builtinCategories()
{
    std::vector<Category> out;
    out.reserve(kBuiltin.size());
    for (const BuiltinCategory& c : kBuiltin) out.push_back({std::string(c.key), tr(c.title), std::string(c.parent)});
    return out;
}

bool parseCategoryDictionary(std::vector<Category>& dictionary, const std::string& text, std::string& error)
{
    nlohmann::json root;
    std::string problem;
    if (!model::parseJsonText(text, root, problem)) {
        error = trArgs("словарь категорий: %1", problem);
        return false;
    }
    try {
        const std::string format = root.value("format", std::string());
        if (format != "qor-categories" || !isVersionOne(root)) {
            error = tr("словарь категорий: ожидался qor-categories v1");
            return false;
        }
        std::vector<Category> parsed = readCategories(root.at("categories"));
        if (!findCategory(parsed, "other")) parsed.push_back({"other", tr("Прочее"), ""});
        dictionary = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        error = trArgs("словарь категорий: %1", e.what());
        return false;
    }
}

}  // namespace qor::desktop
