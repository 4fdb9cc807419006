/*
 * Builds the short texts of tile cards and groups articles into colour series. Sizes pass through
 * one snapping step, so that near-equal factory sizes read alike, and then through one number
 * formatter. Grouping exists in two forms: one looks articles up in the catalogue by id, the other
 * works on row numbers of the index and turns them into texts only at the end. Both keep series in
 * the order they are first met, move decor series to the end and sort each series by face area.
 * The summary line is then made from the finished series.
 */
#include "desktop/present/tile_card_texts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/catalog_tree.h"
#include "desktop/present/fixed_text.h"
#include "desktop/present/tile_index.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/finish_base.h"

namespace qor::desktop {
namespace {

// Works byte by byte and independently of the locale. The bytes of Cyrillic letters in UTF-8 lie
// outside A–Z, so they pass unchanged and the length stays the same.
std::string asciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

double faceArea(const model::Sku& sku) { return sku.size[0] * sku.size[1]; }

}  // namespace

std::string faceTileName(const model::Room& room, const std::string& key, const model::Catalog& catalog)
{
    const auto it = room.finishes.find(key);
    // The tests run in this order because front() may only be called once the slot list is known
    // to hold something.
    if (it == room.finishes.end() || it->second.skuSlots.empty() || it->second.skuSlots.front().empty()) return "—";
    const std::string& id = it->second.skuSlots.front();
    const model::Sku* sku = model::findSku(catalog, id);
    return sku ? sku->name : id;
}

std::string roundedMoney(std::int64_t amount, std::string_view currency)
{
    // Quotient and remainder instead of adding 50 first, which would overflow at the ends of the range.
    std::int64_t roubles = amount / 100;
    // The remainder carries the sign of the amount, so both directions need their own test: 1250
    // gives 12 and 50, rounded to 13, while -1250 gives -12 and -50, rounded to -13.
    const std::int64_t kopecks = amount % 100;
    if (kopecks >= 50) ++roubles;
    if (kopecks <= -50) --roubles;
    std::string text = formatAmount(roubles * 100, currency);
    // formatAmount writes the language's separator, so the zero kopecks are found with that separator.
    const std::string zeros = std::string(1, decimalSeparator()) + "00";
    if (const std::size_t at = text.find(zeros); at != std::string::npos) text.erase(at, zeros.size());
    return text;
}

std::string tilePriceText(const model::Sku& sku, bool ownPrice, std::string_view currency)
{
    std::string text;
    // The price per square metre wins when both are set. With neither, the text stays empty and
    // the own-price mark is not added either.
    if (sku.price.perM2 > 0) {
        text = trArgs("%1/м²", roundedMoney(sku.price.perM2, currency));
    } else if (sku.price.perPiece > 0) {
        text = trArgs("%1/шт", roundedMoney(sku.price.perPiece, currency));
    }
    if (!text.empty() && ownPrice) text += tr(" · своя");
    return text;
}

double nominalSizeMm(double mm)
{
    const double grid = 25.0 * std::round(mm / 25.0);
    // The test for a positive grid value keeps tiny lengths from vanishing: 3 mm is within 4 mm of
    // grid point 0, but stays 3. A side of 1198 snaps to 1200.
    if (std::fabs(mm - grid) <= 4.0 && grid > 0.0) return grid;
    return std::round(mm);
}

std::string decimalText(double x)
{
    const double whole = std::round(x);
    // Values within 0.05 of a whole number lose their decimal, so 29.96 reads "30" and not "30.0".
    std::string text = std::fabs(x - whole) < 0.05 ? fixedText(whole, 0) : fixedText(x, 1);
    std::replace(text.begin(), text.end(), '.', decimalSeparator());
    return text;
}

std::string sizeCmText(double mm) { return decimalText(nominalSizeMm(mm) / 10.0); }

std::string tileSizeText(const model::Sku& sku)
{
    // minmax returns references to the two sizes; they stay valid here because they point into the
    // article, not into temporaries.
    const auto [shorter, longer] = std::minmax(sku.size[0], sku.size[1]);
    return sizeCmText(shorter) + "×" + sizeCmText(longer);
}

std::string nominalFormatText(const model::Sku& sku)
{
    const double a = nominalSizeMm(sku.size[0]);
    const double b = nominalSizeMm(sku.size[1]);
    return decimalText(std::max(a, b)) + "×" + decimalText(std::min(a, b));
}

std::string seriesTitle(const std::string& name, const std::string& collection)
{
    // The length test guarantees that something remains after the collection and the space, so a
    // series named just like its collection keeps its name. The space test keeps "Milanoir" whole
    // in the collection "Milano".
    if (!collection.empty() && name.size() > collection.size() + 1 &&
        asciiLower(name.substr(0, collection.size())) == asciiLower(collection) && name[collection.size()] == ' ')
        return name.substr(collection.size() + 1);
    return name;
}

bool isDecorTile(const model::Sku& sku)
{
    // Decor kind and material are asked first, then the category, and the free text of the name
    // last. The category is compared as written, while the name is folded to lower case first.
    if (!model::decorKindOf(sku).empty() || sku.material == "mosaic") return true;
    if (sku.category.find("mosaic") != std::string::npos || sku.category.find("decor") != std::string::npos)
        return true;
    // Only ASCII is folded, so the Cyrillic words stand in both cases.
    static const char* const kWords[] = {"mosaic", "mosaico", "decor",  "dec.",   "listel", "border", "мозаика",
                                         "Мозаика", "декор", "Декор", "бордюр", "Бордюр", "панно",  "Панно"};
    const std::string name = asciiLower(sku.name);
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* word) { return name.find(word) != std::string::npos; });
}

std::vector<TileSeries> tileSeries(const std::vector<std::string>& skuIds, const model::Catalog& catalog)
{
    std::vector<TileSeries> series;
    std::unordered_map<std::string, std::size_t> places;  ///< the series of each key
    for (const std::string& id : skuIds) {
        const model::Sku* sku = model::findSku(catalog, id);
        if (!sku) continue;
        const std::string name = seriesName(sku->name);
        // The map holds positions, not pointers, because the vector may move its elements as it
        // grows. The first article met gives the series its title and decor mark; later ones only
        // add their ids.
        const auto [known, added] = places.try_emplace(trim(sku->manufacturer) + "|" + sku->collection + "|" + name,
                                                       series.size());
        if (!added) {
            series[known->second].skus.push_back(id);
            continue;
        }
        series.push_back({seriesTitle(name, sku->collection), {id}, isDecorTile(*sku)});
    }
    for (TileSeries& s : series)
        std::stable_sort(s.skus.begin(), s.skus.end(), [&](const std::string& a, const std::string& b) {
            // The lookup is dereferenced without a test because the loop above kept only ids that
            // the catalogue holds.
            return faceArea(*model::findSku(catalog, a)) < faceArea(*model::findSku(catalog, b));
        });
    std::stable_partition(series.begin(), series.end(), [](const TileSeries& s) { return !s.decor; });
    return series;
}

// Groups in the manner of a counting sort: number the series and count their rows, give each a
// range in display order, then drop the rows into the ranges and sort each range by face area. The
// row numbers must be valid for the index's listings.
std::vector<RowSeries> rowSeries(const TileIndex& index, const std::vector<std::uint32_t>& rows,
                                 std::vector<std::uint32_t>& listed)
{
    constexpr std::uint32_t kUnseen = ~std::uint32_t(0);
    // The listings lie close together, where the rows found lie far apart in the index's rows.
    const std::vector<TileIndex::Listing>& all = index.listings();
    // Series numbered in the order they are met; a series text is a text number, so a table by
    // text number finds the series (one slot more for rows without a series text).
    const std::size_t noSeries = index.textCount();
    std::vector<std::uint32_t> seriesOfText(noSeries + 1, kUnseen);
    std::vector<RowSeries> met;
    std::vector<std::uint32_t> seriesOfRow(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TileIndex::TextId key = all[rows[i]].series;
        // Any key outside the text numbers is sent to the extra last slot, so all rows without a
        // series text form one common series.
        std::uint32_t& series = seriesOfText[key < noSeries ? key : noSeries];
        if (series == kUnseen) {
            series = static_cast<std::uint32_t>(met.size());
            met.push_back({rows[i], 0, 0});
        }
        ++met[series].end;  // the count for now
        seriesOfRow[i] = series;
    }
    // Decor series last, each part in meeting order; then the places of the series' rows.
    std::vector<std::uint32_t> order;
    order.reserve(met.size());
    for (std::uint32_t s = 0; s < met.size(); ++s)
        if (!all[met[s].head].decor) order.push_back(s);
    for (std::uint32_t s = 0; s < met.size(); ++s)
        if (all[met[s].head].decor) order.push_back(s);
    std::uint32_t next = 0;
    for (const std::uint32_t s : order) {
        const std::uint32_t count = met[s].end;
        // The count is read just before this line overwrites it. With counts 2 and 3 the ranges
        // start at 0 and 2, and end restarts at begin to serve as the write position.
        met[s].begin = met[s].end = next;
        next += count;
    }
    listed.assign(rows.size(), 0);
    // Each write moves end forward, so after the loop it stands one past the series' last row.
    // Rows enter in their incoming order, which the stable sorting below keeps for equal areas.
    for (std::size_t i = 0; i < rows.size(); ++i) listed[met[seriesOfRow[i]].end++] = rows[i];
    std::vector<RowSeries> out;
    out.reserve(met.size());
    const auto smaller = [&all](std::uint32_t a, std::uint32_t b) {
        return all[a].faceArea < all[b].faceArea;
    };
    for (const std::uint32_t s : order) {
        const RowSeries& series = met[s];
        const auto first = listed.begin() + series.begin;
        const auto last = listed.begin() + series.end;
        // A series holds a few sizes mostly: those are put in place one by one (stable, as the
        // merge sort of longer ones), without the merge sort's buffer per series.
        if (last - first <= 16) {
            // Inserts each row after those of equal area, which is what makes it stable. Areas 3,
            // 1, 2 become 1, 3, 2 and then 1, 2, 3.
            for (auto at = first + 1; at < last; ++at)
                std::rotate(std::upper_bound(first, at, *at, smaller), at, at + 1);
        } else {
            std::stable_sort(first, last, smaller);
        }
        out.push_back(series);
    }
    return out;
}

std::vector<TileSeries> tileSeries(const TileIndex& index, const std::vector<std::uint32_t>& rows,
                                   std::vector<std::vector<std::uint32_t>>* rowsOf)
{
    std::vector<std::uint32_t> listed;
    const std::vector<RowSeries> series = rowSeries(index, rows, listed);
    std::vector<TileSeries> out;
    out.reserve(series.size());
    // Cleared first and then filled in step with the result, so entry i of both describes the same
    // series even if the caller passes a used vector.
    if (rowsOf) rowsOf->clear();
    for (const RowSeries& s : series) {
        const TileIndex::Row& head = index.rows()[s.head];
        TileSeries shown{head.seriesTitle, {}, head.decor};
        shown.skus.reserve(s.end - s.begin);
        for (std::uint32_t i = s.begin; i < s.end; ++i) shown.skus.push_back(index.rows()[listed[i]].id);
        out.push_back(std::move(shown));
        if (rowsOf) rowsOf->emplace_back(listed.begin() + s.begin, listed.begin() + s.end);
    }
    return out;
}

std::string collectionSummary(const std::vector<TileSeries>& series, const model::Catalog& catalog)
{
    std::int64_t count = 0;
    const model::Sku* smallest = nullptr;
    const model::Sku* largest = nullptr;
    for (const TileSeries& s : series) {
        if (s.decor) continue;
        // Counts the series before looking at its articles, so one whose ids are missing from the
        // catalogue still counts as a colour, though it has no say in the formats.
        ++count;
        for (const std::string& id : s.skus) {
            const model::Sku* sku = model::findSku(catalog, id);
            if (!sku) continue;
            if (!smallest || faceArea(*sku) < faceArea(*smallest)) smallest = sku;
            if (!largest || faceArea(*sku) > faceArea(*largest)) largest = sku;
        }
    }
    if (!smallest) return {};
    const std::string a = tileSizeText(*smallest);
    const std::string b = tileSizeText(*largest);
    // The texts are compared, not the sizes: 598×598 and 600×600 both read "60×60" and give the
    // single-format wording.
    const std::string formats = a == b ? trArgs("Формат %1", a) : trArgs("Форматы %1 — %2", a, b);
    return formats + " · " + trPlural("%n цвет|%n цвета|%n цветов", count);
}

}  // namespace qor::desktop
