#include "model/furniture_presets.h"

#include <array>
#include <string_view>

#include "base/translation.h"

namespace qor::model {
namespace {

constexpr std::string_view kPresetPrefix = "furniture.";

// What sets one preset apart from the others; the texts are already translated.
struct PresetSpec {
    std::string typeWord;
    std::string name;
    std::string category;
    std::array<double, 3> size{};
    double mountHeight = 0.0;
    double frontClearance = 0.0;  ///< mm; 0: no clearance entry
    std::string clearanceRule;
};

Asset makePreset(const PresetSpec& spec)
{
    Asset a;
    a.id = std::string(kPresetPrefix) + spec.typeWord;
    a.name = spec.name;
    a.manufacturer = tr("На заказ");
    a.collection = tr("Мебель-конструктор");
    a.category = spec.category;
    a.kind = "furniture";
    a.size = spec.size;
    a.mountHeight = spec.mountHeight;
    a.color = "#EEEBE5";
    a.source = "builtin";
    if (spec.frontClearance > 0.0) a.clearances.push_back({"front", spec.frontClearance, false, spec.clearanceRule});
    return a;
}

std::vector<Asset> buildPresets()
{
    const PresetSpec specs[] = {
        {"vanity", tr("Тумба под раковину"), "furniture.vanity", {600, 450, 500}, 350, 500, tr("выдвинуть ящики")},
        {"base", tr("Тумба напольная"), "furniture.vanity", {400, 350, 850}, 0, 500, tr("выдвинуть ящики")},
        {"tall", tr("Пенал"), "furniture.cabinet", {350, 300, 1800}, 200, 450, tr("открыть дверь")},
        {"wall", tr("Шкаф навесной"), "furniture.cabinet", {600, 200, 700}, 1300, 0, {}},
        {"mirror_cabinet", tr("Зеркальный шкаф"), "furniture.mirror", {600, 150, 700}, 1250, 0, {}},
        {"box", tr("Шкаф над инсталляцией"), "furniture.cabinet", {600, 200, 600}, 1220, 0, {}},
        {"laundry", tr("Колонна под стиральную и сушильную"), "furniture.cabinet", {650, 700, 2150}, 0, 0, {}},
        {"laundry_counter", tr("Столешница над стиральной машиной"), "furniture.cabinet", {650, 700, 900}, 0, 0,
         {}},
    };
    std::vector<Asset> out;
    for (const PresetSpec& spec : specs) out.push_back(makePreset(spec));
    return out;
}

}  // namespace

const std::vector<Asset>& furniturePresets()
{
    // Built once under the thread-safe static initialisation, in the language active at that moment.
    static const std::vector<Asset> presets = buildPresets();
    return presets;
}

const Asset* builtinFurnitureAsset(const std::string& id)
{
    // Cheap refusal first: most lookups are catalogue ids that never name a preset. An id with the
    // prefix is longer than 9 characters, so this also turns away every shorter id.
    if (!id.starts_with(kPresetPrefix)) return nullptr;
    for (const Asset& preset : furniturePresets())
        if (preset.id == id) return &preset;
    return nullptr;
}

}  // namespace qor::model
