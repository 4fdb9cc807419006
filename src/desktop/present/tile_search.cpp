#include "desktop/present/tile_search.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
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

// The folded words of articles, made into one reused buffer; the texts that many articles share
// (collection, factory, country and the titles of material, finish and colour) are folded once per query.
class ArticleText {
public:
    // The folded text: name, collection, factory, article, id, country, material, finish, colour.
    std::string_view of(const std::string& id, const model::Sku& sku)
    {
        text.clear();
        appendNormalizedSearchText(text, sku.name);
        addFolded(folded(sku.collection));
        addFolded(folded(sku.manufacturer));
        add(sku.article);
        add(id);
        addFolded(folded(sku.country));
        addFolded(title(materials, sku.material, materialTitle));
        addFolded(title(finishes, sku.finish, finishTitle));
        addFolded(title(colours, sku.color, colourName));
        return text;
    }

private:
    using Titles = std::unordered_map<std::string, std::string>;

    void add(std::string_view part)
    {
        text += ' ';
        appendNormalizedSearchText(text, part);
    }
    // A part folded alone is what it folds to after a blank.
    void addFolded(std::string_view part)
    {
        text += ' ';
        text += part;
    }
    // Collections, factories and countries repeat over many articles: each is folded once per query.
    std::string_view folded(const std::string& part)
    {
        auto it = folds.find(part);
        if (it == folds.end()) it = folds.emplace(part, normalizeSearchText(part)).first;
        return it->second;
    }
    // The folded title of a key that many articles share.
    static const std::string& title(Titles& titles, const std::string& key, std::string (*make)(const std::string&))
    {
        auto it = titles.find(key);
        if (it == titles.end()) it = titles.emplace(key, normalizeSearchText(make(key))).first;
        return it->second;
    }

    std::string text;
    Titles materials, finishes, colours;
    std::unordered_map<std::string_view, std::string> folds;  ///< views of the catalogue's own texts
};

// The nominal format in millimetres and in centimetres, long side first.
std::vector<std::string> sizeTexts(const model::Sku& sku)
{
    const double a = nominalSizeMm(sku.size[0]);
    const double b = nominalSizeMm(sku.size[1]);
    return {nominalFormatText(sku), decimalText(std::max(a, b) / 10.0) + "×" + decimalText(std::min(a, b) / 10.0)};
}

// Whether the article holds every token; its texts are made only for the tokens there are.
bool matchesText(const SearchTokens& tokens, ArticleText& text, const std::string& id, const model::Sku& sku)
{
    static const std::vector<std::string> kNoSizes;
    const std::string_view folded = tokens.words.empty() ? std::string_view() : text.of(id, sku);
    return tokens.sizes.empty() ? tokensMatch(tokens, folded, kNoSizes) : tokensMatch(tokens, folded, sizeTexts(sku));
}

// Whether a comes before b in the sort mode.
bool before(const Found& a, const Found& b, int mode)
{
    if ((mode == 1 || mode == 2) && a.price != b.price) return mode == 1 ? a.price < b.price : a.price > b.price;
    if (mode == 3 && a.area != b.area) return a.area > b.area;
    if (mode == 4 && a.collection != b.collection) return a.collection < b.collection;
    return a.sku->name < b.sku->name;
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
    std::stable_sort(found.begin(), found.end(),
                     [&](const Found& a, const Found& b) { return before(a, b, query.sort); });
    std::vector<std::string> ids;
    ids.reserve(found.size());
    for (const Found& f : found) ids.push_back(*f.id);
    return ids;
}

}  // namespace qor::desktop
