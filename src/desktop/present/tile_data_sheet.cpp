// The data sheet of a tile (its labelled rows) and the catalogue panel's filter choices.

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <map>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/fixed_text.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_index.h"
#include "desktop/present/tile_card_texts.h"
#include "model/catalog.h"
#include "surface/sku_layout.h"

namespace qor::desktop {
namespace {

// The nominal format, with the actual size behind it when that reads differently.
std::string formatValue(const model::Sku& sku)
{
    // Both texts put the long side first, so they can be compared directly. A tile of 598 by 1198
    // gives "1200×600 (калибр 1198×598)", while one of exactly 600 by 1200 gets no addition.
    std::string text = nominalFormatText(sku);
    const auto [shorter, longer] = std::minmax(sku.size[0], sku.size[1]);
    const std::string actual = decimalText(longer) + "×" + decimalText(shorter);
    if (actual != text) text += trArgs(" (калибр %1)", actual);
    return text;
}

// Pieces, area and weight of a pack, each only when known: "8 шт · 1,44 м² · 14,4 кг".
std::string packValue(const model::Sku& sku)
{
    const model::SkuPack& pack = sku.pack;
    std::string text;
    if (pack.pcs > 0) text = trArgs("%1 шт", pack.pcs);
    // A stated pack area wins; otherwise it is worked out from the pieces, where 1e6 turns square
    // millimetres into square metres: 8 pieces of 180000 mm² make 1.44. With no piece count the
    // product is zero and the area is left out.
    const double area = pack.m2 > 0 ? pack.m2 : model::pieceAreaMm2(sku) * pack.pcs / 1e6;
    if (area > 0) {
        std::string digits = fixedText(area, 2);
        std::replace(digits.begin(), digits.end(), '.', decimalSeparator());
        text += trArgs("%1%2 м²", text.empty() ? "" : " · ", digits);
    }
    if (pack.kg > 0) {
        std::string weight = trArgs(" · %1 кг", decimalText(pack.kg));
        // Weight carries its own separator, which has to go when nothing stands before it. The
        // prefix is tested first because the translated pattern may begin differently.
        if (text.empty() && weight.starts_with(" · ")) weight.erase(0, std::string_view(" · ").size());
        text += weight;
    }
    return text;
}

// The area of a format value "600×300"; 1 when it cannot be read.
double formatArea(const std::string& value)
{
    // The sign takes more than one byte in UTF-8, so the second half is cut using the length of
    // the sign and not by adding one.
    const std::size_t cross = value.find("×");
    if (cross == std::string::npos) return 1.0;
    double product = 1.0;
    for (std::string half : {value.substr(0, cross), value.substr(cross + std::string_view("×").size())}) {
        std::erase(half, ' ');
        double number = 0.0;
        // from_chars ignores the locale and would stop at a decimal comma. That does no harm to
        // nominal formats, whose sides are whole millimetres. A text that cannot be read counts as
        // area 1 and so sorts before real formats.
        if (std::from_chars(half.data(), half.data() + half.size(), number).ec != std::errc()) return 1.0;
        product *= number;
    }
    return product;
}

// Counts the value under its title, made when the value is first seen; empty values are not offered.
template <typename Title>
void countValue(std::map<std::string, FacetValue>& facet, const std::string& value, Title title)
{
    if (value.empty()) return;
    const auto [entry, added] = facet.try_emplace(value);
    // The title is made only for a new value, so the work of translating or naming is not repeated
    // for each article.
    if (added) entry->second = {value, title(), 0};
    ++entry->second.count;
}

// A text made from a key once per walk: many articles share their colour and their size.
template <typename Key, typename Make>
const std::string& memo(std::map<Key, std::string>& made, const Key& key, Make make)
{
    // The returned reference stays valid while more texts are added, because a std::map does not
    // move its entries. Callers rely on this, as they hold the text while counting it. Searching
    // first means make() is not run for a known key.
    auto it = made.find(key);
    if (it == made.end()) it = made.emplace(key, make()).first;
    return it->second;
}

std::vector<FacetValue> sortedByTitle(const std::map<std::string, FacetValue>& facet)
{
    std::vector<FacetValue> out;
    for (const auto& [value, entry] : facet) out.push_back(entry);
    // The map hands the entries over by value, so entries with equal titles stay ordered by their
    // stored value and the list does not depend on the order of the articles.
    std::stable_sort(out.begin(), out.end(), [](const FacetValue& a, const FacetValue& b) { return a.title < b.title; });
    return out;
}

// Formats from the smallest area up; formats of one area keep their order by title.
void sortFormats(TileFacets& facets)
{
    // Has to run on lists already sorted by title, since the stable sort leaves ties alone:
    // 900×400 and 600×600 have the same area and keep their title order.
    std::stable_sort(facets.formats.begin(), facets.formats.end(), [](const FacetValue& a, const FacetValue& b) {
        return formatArea(a.value) < formatArea(b.value);
    });
}

}  // namespace

std::vector<SpecRow> tileSpecSheet(const model::Sku& sku, const std::function<std::string(std::int64_t)>& money)
{
    std::vector<SpecRow> rows;
    const auto add = [&](const char* label, std::string value) {
        // Empty values are dropped here, so text attributes can be passed without a test. Numbers
        // need their own test before the call, because "0 мм" is not an empty text.
        if (!value.empty()) rows.push_back({tr(label), std::move(value)});
    };
    add("Коллекция", sku.collection);
    add("Фабрика", sku.manufacturer);
    add("Страна", sku.country);
    add("Артикул", sku.article);
    add("Формат, мм", formatValue(sku));
    if (sku.thickness > 0) add("Толщина", trArgs("%1 мм", decimalText(sku.thickness)));
    add("Материал", materialTitle(sku.material));
    add("Поверхность", finishTitle(sku.finish));
    if (sku.rectified) add("Кромка", tr("ректификат"));
    if (sku.recommendedJoint > 0) add("Шов", trArgs("%1 мм", decimalText(sku.recommendedJoint)));
    if (sku.price.perM2 >= 1) add("Цена", trArgs("%1/м²", money(sku.price.perM2)));
    // The piece price takes the plain label when no square-metre row was written above, and the
    // longer one when both are shown. The two limits on perM2 must stay complementary, or the
    // labels would no longer match the rows.
    if (sku.price.perPiece > 0)
        add(sku.price.perM2 < 1 ? "Цена" : "Цена за шт", trArgs("%1/шт", money(sku.price.perPiece)));
    add("Упаковка", packValue(sku));
    return rows;
}

TileFacets tileFacets(const model::Catalog& catalog)
{
    std::map<std::string, FacetValue> collections, manufacturers, formats, materials, finishes, colours;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> formatTexts;  ///< by the sizes' bits: NaN-safe
    std::map<std::string, std::string> colourNames;
    for (const auto& entry : catalog.skus) {
        const auto& sku = entry.second;
        if (sku.kind != "tile") continue;
        countValue(collections, sku.collection, [&] { return sku.collection; });
        countValue(manufacturers, sku.manufacturer, [&] { return sku.manufacturer; });
        // NaN compares false with everything and would break the ordering a map needs; bit
        // patterns always order. Swapped sides make two entries here, but 300×600 and 600×300
        // yield the same text and are counted as one format.
        const std::pair size{std::bit_cast<std::uint64_t>(sku.size[0]), std::bit_cast<std::uint64_t>(sku.size[1])};
        const std::string& format = memo(formatTexts, size, [&] { return nominalFormatText(sku); });
        countValue(formats, format, [&] { return format; });
        countValue(materials, sku.material, [&] { return materialTitle(sku.material); });
        countValue(finishes, sku.finish, [&] { return finishTitle(sku.finish); });
        const std::string& colour = memo(colourNames, sku.color, [&] { return colourName(sku.color); });
        countValue(colours, colour, [&] { return colour; });
    }
    // The initialisers follow the order of the fields in TileFacets; all six have the same type,
    // so a swapped pair would compile unnoticed.
    TileFacets facets{sortedByTitle(collections), sortedByTitle(manufacturers), sortedByTitle(formats),
                      sortedByTitle(materials),   sortedByTitle(finishes),      sortedByTitle(colours)};
    sortFormats(facets);
    return facets;
}

TileFacets tileFacets(const TileIndex& index)
{
    using Field = TileIndex::TextId TileIndex::Row::*;
    // The rows are counted by text number; each text then enters its facet once, as over the catalogue.
    std::vector<int> counts;
    // The title is a plain function pointer, which takes both the named title functions and the
    // lambda below, as that captures nothing. Only material and finish keys need a title; the
    // other texts are shown as the rows hold them.
    const auto facet = [&](Field field, std::string (*title)(const std::string&)) {
        // One buffer serves all six facets, so it must be zeroed for each, or counts from the
        // previous field would leak into the next.
        counts.assign(index.textCount(), 0);
        for (const TileIndex::Row& row : index.rows()) ++counts[row.*field];
        std::map<std::string, FacetValue> values;
        for (std::size_t id = 0; id < counts.size(); ++id) {
            const std::string& value = index.text(static_cast<TileIndex::TextId>(id));
            // The numbering covers the texts of all fields, so a zero count means that the text
            // does not occur in this field. Three rows sharing one collection give a single entry
            // with count 3.
            if (counts[id] > 0 && !value.empty()) values.emplace(value, FacetValue{value, title(value), counts[id]});
        }
        return sortedByTitle(values);
    };
    const auto same = [](const std::string& value) { return value; };
    TileFacets facets{facet(&TileIndex::Row::collection, same), facet(&TileIndex::Row::manufacturer, same),
                      facet(&TileIndex::Row::format, same),     facet(&TileIndex::Row::material, materialTitle),
                      facet(&TileIndex::Row::finish, finishTitle), facet(&TileIndex::Row::colour, same)};
    sortFormats(facets);
    return facets;
}

}  // namespace qor::desktop
