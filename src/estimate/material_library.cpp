/*
 * Looks up, validates and orders library materials, and parses the hex colours they carry. The
 * category table feeds the list of names, the display titles and the category check, so these
 * three agree. parseHexColor reports failure only through the caller's fallback: validation passes
 * kNoColor to detect a bad colour, while the picker passes a mid grey so that a bad colour can
 * still be sorted.
 */
#include "estimate/material_library.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/translation.h"
#include "model/catalog.h"

namespace qor::model {
namespace {

// A category with its source display name.
struct CategoryEntry {
    std::string_view name;
    std::string_view title;
};

// The order here is the order materialCategories returns. The message in checkMaterial spells out
// the same names by hand, so a new category has to be added there too.
constexpr CategoryEntry kCategories[] = {
    {"ceramic", "Керамика"}, {"metal", "Металл"},  {"coating", "Покрытие"},
    {"glass", "Стекло"},     {"stone", "Камень"},  {"wood", "Дерево"},
    {"acrylic", "Акрил"},    {"concrete", "Бетон"}, {"paint", "Краска"},
};

bool isCategory(std::string_view category)
{
    return std::any_of(std::begin(kCategories), std::end(kCategories),
                       [&](const CategoryEntry& c) { return c.name == category; });
}

// Whether a value lies in 0..1 with both ends; NaN does not.
bool isFraction(double v) { return v >= 0.0 && v <= 1.0; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The shading parameters that must be fractions, with their source display names.
void checkFractions(const LibraryMaterial& m, std::vector<std::string>& problems)
{
    const std::pair<double, std::string_view> fractions[] = {
        {m.roughness, "Шероховатость"},  {m.metallic, "Металличность"},
        {m.transmission, "Прозрачность"}, {m.opacity, "Непрозрачность"},
        {m.anisotropy, "Анизотропия"},    {m.reliefStrength, "Сила рельефа"},
    };
    for (const auto& [value, title] : fractions)
        if (!isFraction(value)) problems.push_back(trArgs("%1 должна быть от 0 до 1", tr(title)));
}

// The picker's sort key: non-metal flag, warm flag, negated brightness (metals only), then id.
std::tuple<int, int, int, const std::string&> pickerKey(const LibraryMaterial& m)
{
    // Non-metals share the same first three values, so their colour plays no part and the id alone
    // orders them.
    if (m.category != "metal") return {1, 0, 0, m.id};
    // An unreadable colour counts as grey 128, 128, 128, which sorts as neutral with a brightness
    // of 384.
    const std::uint32_t rgb = parseHexColor(m.color, 0x808080);
    const int r = static_cast<int>(rgb >> 16 & 0xFF);
    const int g = static_cast<int>(rgb >> 8 & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    // Warm means more red than blue, with a spread above 12 % of the strongest channel. #B08D57 is
    // 176, 141, 87: the spread 89 exceeds 21.12, so it is warm. #C0C0BC has a spread of 4 against
    // 23.04 and stays neutral.
    const bool warm = r > b && (hi - lo) > 0.12 * hi;
    // The sum is negated so that an ascending sort puts lighter metals first. The tuple refers to
    // the material's id rather than copying it, so a key must not outlive its material.
    return {0, warm ? 1 : 0, -(r + g + b), m.id};
}

}  // namespace

const LibraryMaterial* findMaterial(const Catalog& catalog, const std::string& id)
{
    const auto it = catalog.materials.find(id);
    // The result points at the catalogue's own entry, not at a copy.
    return it == catalog.materials.end() ? nullptr : &it->second;
}

const std::vector<std::string>& materialCategories()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CategoryEntry& c : kCategories) out.emplace_back(c.name);
        return out;
    }();
    return names;
}

std::string materialCategoryTitle(std::string_view category)
{
    for (const CategoryEntry& c : kCategories)
        if (c.name == category) return tr(c.title);
    return tr("Материал");
}

// Every check runs even after an earlier one has failed, so one call reports all the problems
// together.
std::vector<std::string> checkMaterial(const LibraryMaterial& m)
{
    std::vector<std::string> problems;
    if (m.id.empty()) problems.push_back(tr("Нет id материала"));
    if (m.name.empty()) problems.push_back(tr("Нет названия материала"));
    if (!isCategory(m.category))
        problems.push_back(trArgs("Неизвестная категория «%1» (ceramic, metal, coating, glass, "
                                  "stone, wood, acrylic, concrete, paint)",
                                  m.category));
    if (parseHexColor(m.color, kNoColor) == kNoColor)
        problems.push_back(trArgs("Цвет задаётся как #RRGGBB, а не «%1»", m.color));
    checkFractions(m, problems);
    // Written as a negated comparison so that NaN is reported too; a plain "<= 0" would let it
    // through. The refractive index and texture size checks work the same way.
    if (!(m.reliefSizeMm > 0.0))
        problems.push_back(tr("Размер зерна рельефа должен быть больше нуля"));
    if (!(m.ior >= 1.0 && m.ior <= 3.0))
        problems.push_back(tr("Показатель преломления — от 1 до 3 (стекло 1,52)"));
    if (!(m.textureSizeMm > 0.0)) problems.push_back(tr("Размер текстуры должен быть больше нуля"));
    if (m.priceUnit != "m2" && m.priceUnit != "piece")
        problems.push_back(tr("Единица цены — m2 или piece"));
    if (m.priceAmount < 0) problems.push_back(tr("Цена не может быть отрицательной"));
    return problems;
}

std::uint32_t parseHexColor(std::string_view text, std::uint32_t fallback)
{
    // One hash at most is dropped; a second one fails as a digit.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return fallback;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) return fallback;
        // Each digit shifts the earlier ones up by four bits: "F7" gives 15 * 16 + 7 = 247. Six
        // digits reach 0xFFFFFF at most, so the value cannot overflow or equal kNoColor.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

void sortMaterials(std::vector<const LibraryMaterial*>& materials)
{
    // The pointers are dereferenced for their keys, so none may be null. Materials with equal keys
    // keep their given order.
    std::stable_sort(materials.begin(), materials.end(),
                     [](const LibraryMaterial* a, const LibraryMaterial* b) {
                         return pickerKey(*a) < pickerKey(*b);
                     });
}

}  // namespace qor::model
