// The widget-free rules of a product's page: its calls, the plumbing kinds, the rotation text, the
// metal test, the labels and names of model details and their colours, the track's height values
// and the lines of the card's clearances.
#include <array>
#include <charconv>
#include <cmath>

#include <QStringList>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/grouped_number.h"
#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "room/object_turns.h"
#include "ui/properties/panel_logic.h"
#include "ui/tr_qt.h"

namespace qor::ui::detail {

// Takes the arguments by value and adds the two ids, overwriting "room" and "object" if present.
// args must be a JSON object or null: indexing another kind by a string key throws.
cmd::api::Call objectCall(const std::string& roomId, const std::string& objectId, const std::string& tool,
                          nlohmann::json args)
{
    args["room"] = roomId;
    args["object"] = objectId;
    return {tool, std::move(args)};
}

bool isPlumbingKind(const std::string& kind)
{
    // The array size has to equal the number of names. A larger one would leave null pointers at
    // the end, and comparing a std::string with null is undefined.
    static const std::array<const char*, 12> kinds{"toilet", "basin", "vanity", "bath",     "shower_tray", "bidet",
                                                   "mixer",  "radiator", "drain", "shower", "accessory",   "mirror"};
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// Rounds to one decimal and drops a zero one: 45.04 becomes "45.0" and then "45", while 22.5 keeps
// its decimal.
QString angleText(double degrees)
{
    char buffer[64];
    // to_chars ignores the locale, so the text has a dot here and the ".0" test below can rely on
    // it.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, model::normalizeAngle(degrees),
                                   std::chars_format::fixed, 1).ptr;
    std::string text(buffer, end);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    // Has to follow the cut above: a tiny negative angle prints as "-0.0", which the cut turns
    // into "-0".
    if (text == "-0") text = "0";
    // Comes last because the earlier steps look for a dot; with a comma as separator 22.5 reads
    // "22,5".
    std::replace(text.begin(), text.end(), '.', decimalSeparator());
    return QString::fromStdString(text);
}

// The object's own finishes are asked first, so they count even when asset is null. A product of
// another kind or category still has metal once its body is a metallic library material or a metal
// coating is set.
bool hasMetalFinish(const model::Object& object, const model::Asset* asset, const model::Catalog& catalog)
{
    if (const model::LibraryMaterial* body = model::findMaterial(catalog, object.finishMaterial); body && body->metallic >= 0.5)
        return true;
    if (!object.metalMaterial.empty()) return true;
    if (!asset) return false;
    for (const char* kind : {"mixer", "radiator", "accessory", "drain", "shower"})
        if (asset->kind == kind) return true;
    for (const char* prefix : {"plumbing.mixer", "plumbing.shower", "plumbing.towel_warmer", "plumbing.drain", "accessory"})
        if (asset->category.starts_with(prefix)) return true;
    return false;
}

// The order decides: metal beats roughness, and roughness beats a texture. A textured detail with
// metallic 0.1 and roughness 0.9 is "Ткань", not "Рисунок".
QString detailKindLabel(double metallic, double roughness, bool textured)
{
    if (metallic >= 0.5) return trq("Металл");
    if (roughness >= 0.8) return trq("Ткань");
    if (textured) return trq("Рисунок");
    return trq("Деталь");
}

const std::vector<std::pair<const char*, const char*>>& presetColors()
{
    // The names are translation keys, translated by the callers when shown; the hex text is also
    // what a swatch sends as the colour.
    static const std::vector<std::pair<const char*, const char*>> colors{
        {"#F2EFE8", "Молочный"}, {"#DCD4C6", "Лён"},      {"#C2B39C", "Песок"},        {"#9C8F7E", "Тауп"},
        {"#8E908C", "Серый"},    {"#5E6366", "Графит"},   {"#33353A", "Антрацит"},     {"#1D1D1F", "Чёрный"},
        {"#C79E72", "Карамель"}, {"#8A5A3C", "Коньяк"},   {"#5B3E2E", "Шоколад"},      {"#B98C8C", "Пыльная роза"},
        {"#8C9A7E", "Шалфей"},   {"#4E6655", "Хвоя"},     {"#5A7086", "Серо-синий"},   {"#2C3B52", "Тёмно-синий"}};
    return colors;
}

// Tries the presets first, so a colour that is both a preset and a RAL entry gets the preset's
// name; one that is neither comes back as its own text in capitals.
QString colorName(const std::string& colour)
{
    const QString text = QString::fromStdString(colour);
    for (const auto& [hex, name] : presetColors())
        if (text.compare(QLatin1String(hex), Qt::CaseInsensitive) == 0) return trq(name);
    if (const model::RalEntry* entry = model::findRal(colour))
        return trq2("RAL %1 %2", QString::fromLatin1(entry->code.data(), int(entry->code.size())),
                    QString::fromStdString(tr(std::string(entry->name))));
    return text.toUpper();
}

// top is the z at which the object touches the ceiling and the second value is the gap above it.
// Room 2700, object 50 and z 2150 give 2650 and 500; a z above top gives a gap of 0, not a
// negative one.
TrackValues trackValues(double roomHeight, double objectHeight, double z)
{
    const double top = roomHeight - objectHeight;
    return {top, std::max(0.0, top - z)};
}

QString clearanceText(const model::Clearance& clearance, bool mirrored)
{
    std::string side = clearance.side;
    // The second test must be an else: as a separate if it would turn the side just changed to
    // "right" back to "left".
    if (mirrored && side == "left") side = "right";
    else if (mirrored && side == "right") side = "left";
    // A side other than left and right reads as the front.
    QString text = side == "left" ? trq("Слева") : side == "right" ? trq("Справа") : trq("Спереди");
    text += trq1(": %1 мм", QString::fromStdString(desktop::groupedNumber(clearance.mm)));
    if (clearance.fromAxis) text += trq(" от оси");
    if (!clearance.rule.empty()) text += QStringLiteral(" — ") + QString::fromStdString(clearance.rule);
    return text;
}

}  // namespace qor::ui::detail
