#include "desktop/present/tile_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "desktop/present/article_text.h"
#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/present/tile_index.h"
#include "model/catalog.h"
#include "surface/sku_layout.h"

namespace qor::desktop {
namespace {

// An article that passed the filters, with the keys its sort compares.
struct Found {
    const std::string* id = nullptr;
    const model::Sku* sku = nullptr;
    std::int64_t price = 0;
    long long area = 0;  ///< piece area rounded to whole mm²
    std::size_t collection = 0;  ///< the collection's place in the sort by collection
};

// Gives each article the place of its collection: collections in byte order, articles without one last.
void rankCollections(std::vector<Found>& found)
{
    std::unordered_map<std::string_view, std::size_t> places;
    for (const Found& f : found) places.emplace(f.sku->collection, 0);
    std::vector<std::string_view> names;
    names.reserve(places.size());
    for (const auto& [name, place] : places) names.push_back(name);
    std::sort(names.begin(), names.end());
    // The empty collection sorts first among the names and goes last among the places.
    for (std::size_t i = 0; i < names.size(); ++i) places[names[i]] = names[i].empty() ? names.size() : i;
    for (Found& f : found) f.collection = places[f.sku->collection];
}

bool passesFilters(const model::Sku& sku, const TileQuery& q)
{
    const auto equalOrOff = [](const std::string& wanted, const std::string& value) {
        return wanted.empty() || wanted == value;
    };
    return equalOrOff(q.collection, sku.collection) && equalOrOff(q.manufacturer, sku.manufacturer) &&
           (q.format.empty() || q.format == nominalFormatText(sku)) && equalOrOff(q.material, sku.material) &&
           equalOrOff(q.finish, sku.finish) && (q.colour.empty() || q.colour == colourName(sku.color));
}

bool inPriceBand(std::int64_t price, const TileQuery& q)
{
    if (q.priceMin >= 1 && price < q.priceMin) return false;
    return q.priceMax < 1 || (price > 0 && price <= q.priceMax);
}

// Whether the article holds every token; its texts are made only for the tokens there are.
bool matchesText(const SearchTokens& tokens, ArticleText& text, const std::string& id, const model::Sku& sku)
{
    static const std::vector<std::string> kNoSizes;
    const std::string_view folded = tokens.words.empty() ? std::string_view() : text.of(id, sku);
    return tokens.sizes.empty() ? tokensMatch(tokens, folded, kNoSizes) : tokensMatch(tokens, folded, sizeTexts(sku));
}

// Whether a comes before b in the sort mode, `nameBefore` comparing their names at the end.
template <typename Article, typename NameBefore>
bool before(const Article& a, const Article& b, int mode, NameBefore nameBefore)
{
    if ((mode == 1 || mode == 2) && a.price != b.price) return mode == 1 ? a.price < b.price : a.price > b.price;
    if (mode == 3 && a.area != b.area) return a.area > b.area;
    if (mode == 4 && a.collection != b.collection) return a.collection < b.collection;
    return nameBefore(a, b);
}

// An index row that passed the filters, with the keys its sort compares.
struct FoundRow {
    std::uint32_t row = 0;
    std::int64_t price = 0;
    long long area = 0;
    std::uint32_t collection = 0;  ///< the collection's place in byte order
    std::uint32_t name = 0;        ///< the name's place in byte order
};

// Horspool's search shifting by the window's last two bytes instead of its last one: in folded
// Cyrillic every other byte is one of two lead bytes, which alone would shift by one byte at a time.
// The pairs share a small table (it stays in the cache): pairs of one slot take the smallest shift
// of any of them, which only makes the search look more often.
class PairSearcher {
public:
    explicit PairSearcher(std::string_view word) : word_(word)
    {
        if (word.size() < 2) return;
        const std::size_t last = word.size() - 1;
        shifts_.fill(static_cast<std::uint8_t>(std::min<std::size_t>(last, 255)));
        // Rising k gives falling shifts, so the last one written to a slot is its smallest.
        for (std::size_t k = 1; k < last; ++k) shifts_[slot(word, k)] = static_cast<std::uint8_t>(std::min<std::size_t>(last - k, 255));
        finalShift_ = shifts_[slot(word, last)];
        shifts_[slot(word, last)] = 0;
    }
    /// Where the word begins at or after `from`, or npos.
    std::size_t find(std::string_view text, std::size_t from) const
    {
        const std::size_t m = word_.size();
        if (m < 2) return text.find(word_, from);
        for (std::size_t end = from + m - 1; end < text.size();) {
            std::size_t shift = shifts_[slot(text, end)];
            if (shift == 0) {
                if (text.compare(end + 1 - m, m, word_) == 0) return end + 1 - m;
                shift = finalShift_;
            }
            end += shift;
        }
        return std::string_view::npos;
    }

private:
    // The low six bits of both bytes: UTF-8 lead and continuation bytes differ there.
    static std::size_t slot(std::string_view text, std::size_t end)
    {
        return (std::size_t(static_cast<unsigned char>(text[end - 1])) & 63u) << 6 | (static_cast<unsigned char>(text[end]) & 63u);
    }
    std::string_view word_;
    std::array<std::uint8_t, 4096> shifts_{};  ///< by the slot of the window's last two bytes; 0 at the word's own end
    std::size_t finalShift_ = 1;
};

// The row whose text holds byte `at` of the joined text, at `row` or after it: hits come in rising
// order, so the next few rows are tried before a search of the rest.
std::uint32_t rowAt(const std::vector<std::size_t>& starts, std::size_t at, std::uint32_t row)
{
    const auto near = starts.begin() + row;
    const auto nearEnd = starts.begin() + std::min<std::size_t>(starts.size(), row + 16u);
    auto after = std::upper_bound(near, nearEnd, at);
    if (after == nearEnd) after = std::upper_bound(nearEnd, starts.end(), at);
    return static_cast<std::uint32_t>(after - starts.begin() - 1);
}

// Marks each span of `text` that holds the word, the spans beginning at `starts` and each closed
// by a blank, which no word holds: a hit lies within one span, and the search goes on at the next.
void markSpans(const PairSearcher& word, std::string_view text, const std::vector<std::size_t>& starts,
                std::vector<char>& marks)
{
    std::uint32_t span = 0;
    for (std::size_t from = 0;;) {
        const std::size_t hit = word.find(text, from);
        if (hit == std::string_view::npos) return;
        span = rowAt(starts, hit, span);
        marks[span] = 1;
        if (++span >= starts.size()) return;
        from = starts[span];
    }
}

// The rows whose folded text holds every word. A word holds neither a blank nor a comma, so it is
// found in a row's text exactly when it is found in one of the parts the text joins with blanks:
// the parts many rows share are looked through once each, then each row asks its parts; the
// article and id, the row's own, are looked through in one pass over all of them. A word is never empty.
std::vector<char> rowsWithWords(const TileIndex& index, const std::vector<std::string>& words)
{
    const std::vector<TileIndex::SharedParts>& rowParts = index.rowParts();
    const std::size_t rowCount = rowParts.size();
    std::vector<char> alive(rowCount, 1);
    std::vector<char> partHolds(index.partStarts().size());
    std::vector<char> ownHolds(rowCount);
    for (const std::string& text : words) {
        const PairSearcher word(text);
        std::fill(partHolds.begin(), partHolds.end(), 0);
        std::fill(ownHolds.begin(), ownHolds.end(), 0);
        markSpans(word, index.partTexts(), index.partStarts(), partHolds);
        markSpans(word, index.ownTexts(), index.ownStarts(), ownHolds);
        bool any = false;
        for (std::size_t i = 0; i < rowCount; ++i) {
            if (!alive[i]) continue;
            const TileIndex::SharedParts& parts = rowParts[i];
            const bool holds = ownHolds[i] != 0 || std::any_of(parts.begin(), parts.end(), [&](std::uint32_t p) {
                return partHolds[p] != 0;
            });
            alive[i] = holds ? 1 : 0;
            any = any || holds;
        }
        if (!any) break;
    }
    return alive;
}

// The filter keys of the query as text numbers of the index; false when a wanted key is none of its texts.
bool wantedKeys(const TileIndex& index, const TileQuery& q,
                std::vector<std::pair<TileIndex::TextId TileIndex::Keys::*, TileIndex::TextId>>& keys)
{
    using Row = TileIndex::Keys;
    const std::pair<const std::string*, TileIndex::TextId Row::*> parts[] = {
        {&q.collection, &Row::collection}, {&q.manufacturer, &Row::manufacturer}, {&q.format, &Row::format},
        {&q.material, &Row::material},     {&q.finish, &Row::finish},             {&q.colour, &Row::colour},
    };
    for (const auto& [wanted, field] : parts) {
        if (wanted->empty()) continue;
        const TileIndex::TextId id = index.textId(*wanted);
        if (id == TileIndex::kNoText) return false;
        keys.emplace_back(field, id);
    }
    return true;
}

}  // namespace

std::int64_t pricePerM2(const model::Sku& sku)
{
    if (sku.price.perM2 > 0) return sku.price.perM2;
    const double area = model::pieceAreaMm2(sku) / 1e6;
    if (sku.price.perPiece <= 0 || !(area > 0)) return 0;
    // A tiny piece area from a catalogue can push the price beyond 64 bits: that is no price either.
    const double price = std::round(static_cast<double>(sku.price.perPiece) / area);
    return price < 9223372036854775808.0 ? static_cast<std::int64_t>(price) : 0;
}

std::vector<std::string> queryTiles(const model::Catalog& catalog, const TileQuery& query,
                                    const std::function<bool(const std::string&)>& isOwnTile)
{
    const SearchTokens tokens = searchTokens(query.text);
    ArticleText text;
    std::vector<Found> found;
    for (const auto& [id, sku] : catalog.skus) {
        if (sku.kind != "tile") continue;
        if (query.ownOnly && !(isOwnTile && isOwnTile(id))) continue;
        if (!passesFilters(sku, query)) continue;
        const std::int64_t price = pricePerM2(sku);
        if (!inPriceBand(price, query)) continue;
        if (!matchesText(tokens, text, id, sku)) continue;
        found.push_back({&id, &sku, price, std::llround(sku.size[0] * sku.size[1])});
    }
    if (query.sort == 4) rankCollections(found);
    // Areas are compared as whole mm², so equal keys form a strict weak order; ties keep id order.
    const auto byName = [](const Found& a, const Found& b) { return a.sku->name < b.sku->name; };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Found& a, const Found& b) { return before(a, b, query.sort, byName); });
    std::vector<std::string> ids;
    ids.reserve(found.size());
    for (const Found& f : found) ids.push_back(*f.id);
    return ids;
}

std::vector<std::uint32_t> queryTileRows(const TileIndex& index, const TileQuery& query,
                                         const std::function<bool(const std::string&)>& isOwnTile)
{
    std::vector<std::pair<TileIndex::TextId TileIndex::Keys::*, TileIndex::TextId>> keys;
    if (!wantedKeys(index, query, keys)) return {};
    const SearchTokens tokens = searchTokens(query.text);
    // A size pair is matched as `tokensMatch` does, by the text numbers of its two spellings: the
    // row holds those, so the test reads no text. A pair that no article has finds nothing.
    std::vector<std::array<TileIndex::TextId, 2>> sizePairs;
    for (const auto& [forward, backward] : tokens.sizes) {
        sizePairs.push_back({index.textId(forward), index.textId(backward)});
        if (sizePairs.back()[0] == TileIndex::kNoText && sizePairs.back()[1] == TileIndex::kNoText) return {};
    }
    const auto holdsSizes = [&sizePairs](const TileIndex::Keys& row) {
        return std::all_of(sizePairs.begin(), sizePairs.end(), [&row](const std::array<TileIndex::TextId, 2>& pair) {
            return std::any_of(row.sizeIds.begin(), row.sizeIds.end(),
                               [&pair](TileIndex::TextId id) { return id == pair[0] || id == pair[1]; });
        });
    };
    // The keys lie close together: the rows' texts are not read.
    const std::vector<TileIndex::Keys>& rows = index.keys();
    // Without words every row is a candidate; with them, only the rows holding them all.
    const std::optional<std::vector<char>> withWords =
        tokens.words.empty() ? std::optional<std::vector<char>>() : std::optional(rowsWithWords(index, tokens.words));
    // The rows are tested in their own order, which reads memory in sequence.
    std::vector<char> passes(rows.size(), 0);
    std::size_t count = 0;
    for (std::uint32_t i = 0; i < rows.size(); ++i) {
        if (withWords && !(*withWords)[i]) continue;
        const TileIndex::Keys& row = rows[i];
        if (query.ownOnly && !(isOwnTile && isOwnTile(index.rows()[i].id))) continue;
        if (!std::all_of(keys.begin(), keys.end(), [&row](const auto& key) { return row.*key.first == key.second; }))
            continue;
        if (!inPriceBand(row.price, query)) continue;
        if (!holdsSizes(row)) continue;
        passes[i] = 1;
        ++count;
    }
    std::vector<std::uint32_t> out;
    out.reserve(count);
    // Sorted by collection the rows are taken in the kept order; other sorts sort what was found.
    if (query.sort == 4) {
        for (const std::uint32_t i : index.byCollection())
            if (passes[i]) out.push_back(i);
        return out;
    }
    std::vector<FoundRow> found;
    found.reserve(count);
    for (std::uint32_t i = 0; i < rows.size(); ++i)
        if (passes[i]) found.push_back({i, rows[i].price, rows[i].area, rows[i].collectionRank, rows[i].nameRank});
    // The rows are in id order, so ties keep id order as in the plain query.
    const auto byName = [](const FoundRow& a, const FoundRow& b) { return a.name < b.name; };
    std::stable_sort(found.begin(), found.end(),
                     [&](const FoundRow& a, const FoundRow& b) { return before(a, b, query.sort, byName); });
    for (const FoundRow& f : found) out.push_back(f.row);
    return out;
}

std::vector<std::string> queryTiles(const TileIndex& index, const TileQuery& query,
                                    const std::function<bool(const std::string&)>& isOwnTile)
{
    const std::vector<std::uint32_t> rows = queryTileRows(index, query, isOwnTile);
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const std::uint32_t row : rows) ids.push_back(index.rows()[row].id);
    return ids;
}

}  // namespace qor::desktop
