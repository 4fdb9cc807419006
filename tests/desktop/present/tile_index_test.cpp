#include "desktop/present/tile_index.h"

#include <functional>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "desktop/present/tile_attributes.h"
#include "desktop/present/tile_card_texts.h"
#include "desktop/present/tile_groups.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using Ids = std::vector<std::string>;

// Articles that differ in every way the query reads: names repeated and in both cases, with "ё"
// and sizes in them; factories with blanks, none or Cyrillic; collections differing in case and
// missing; near-nominal and hexagonal sizes; prices per m², per tile and none; colours, materials,
// finishes and countries of every kind, and articles that are not tiles.
model::Catalog variedCatalogue()
{
    static const char* const kNames[] = {"Керамогранит белый", "керамогранит Белый 60x60", "Ёлка серая", "Milano Bianco",
                                         "Плитка", "Мозаика", "Декор бордюр", "White 30х60"};
    static const char* const kFactories[] = {"Kerama", " Kerama ", "", "Атлас Конкорд", "ALMA"};
    static const char* const kCollections[] = {"Milano", "milano", "", "Ёлка", "Stone"};
    static const double kSizes[][2] = {{600, 300}, {300, 600}, {597, 297}, {1200, 600}, {333, 333}, {200, 100}, {600, 600}};
    static const char* const kColours[] = {"#FFFFFF", "#000000", "#C8C0B0", "", "#808080"};
    static const char* const kMaterials[] = {"porcelain", "ceramic", "mosaic", ""};
    static const char* const kFinishes[] = {"matte", "polished", ""};
    static const char* const kCountries[] = {"Италия", "Россия", ""};
    static const char* const kKinds[] = {"tile", "tile", "tile", "tile", "tile", "grout", "tile", "profile"};
    model::Catalog catalog;
    for (int i = 0; i < 240; ++i) {
        model::Sku sku;
        sku.id = (i < 10 ? "t00" : i < 100 ? "t0" : "t") + std::to_string(i);
        sku.kind = kKinds[i % 8];
        sku.name = kNames[(i * 7) % 8];
        sku.manufacturer = kFactories[i % 5];
        sku.collection = kCollections[(i / 3) % 5];
        sku.size = {kSizes[i % 7][0], kSizes[i % 7][1]};
        if (i % 23 == 0) {
            sku.shape = "hexagon";
            sku.pieceM2 = i % 2 ? 0.05 : 0.0;
        }
        if (i % 4 == 0)
            sku.price.perM2 = 100000 + (i % 9) * 25000;
        else if (i % 4 == 1)
            sku.price.perPiece = 5000 + (i % 5) * 700;
        sku.color = kColours[i % 5];
        sku.material = kMaterials[(i / 2) % 4];
        sku.finish = kFinishes[i % 3];
        sku.country = kCountries[(i / 5) % 3];
        sku.article = "SG" + std::to_string(i % 37);
        if (i % 31 == 0) sku.role = "border";
        if (i % 29 == 0) sku.category = "tile.decor";
        catalog.skus.emplace(sku.id, sku);
    }
    return catalog;
}

TileIndex indexOf(const model::Catalog& catalog)
{
    TileIndex index;
    index.refresh(catalog);
    return index;
}

const char* const kTexts[] = {"",       "60x30",  "30х60", "белый керамогранит", "MILANO", "ёлка", "елка", "33,3x33,3",
                              "kerama 60x60", "sg1", "нет такого", "x", "t01", "италия матовая", "белый 60х60",
                              "а", "ка", "ая", "бел бел", "керамогранит белый", "т"};

// The indexed query finds the same ids in the same order as the plain one for every search text in
// every sort, and for every filter; the series and the pattern editor's groups made from its rows
// equal those made from the ids.
TEST(TileIndex, QueriesEqualThePlainQueryOverAVariedCatalogue)
{
    const model::Catalog catalog = variedCatalogue();
    const TileIndex index = indexOf(catalog);
    const auto own = [](const std::string& id) { return id.back() == '3'; };
    for (const char* text : kTexts)
        for (int sort = 0; sort <= 4; ++sort) {
            TileQuery q;
            q.text = text;
            q.sort = sort;
            const Ids plain = queryTiles(catalog, q, own);
            EXPECT_EQ(queryTiles(index, q, own), plain) << text << " sort " << sort;
            EXPECT_EQ(tileSeries(index, queryTileRows(index, q, own)), tileSeries(plain, catalog)) << text;
        }
    const std::vector<std::function<void(TileQuery&)>> filters = {
        [](TileQuery& q) { q.manufacturer = "Kerama"; },   [](TileQuery& q) { q.manufacturer = " Kerama "; },
        [](TileQuery& q) { q.manufacturer = "Нет такой"; }, [](TileQuery& q) { q.collection = "Milano"; },
        [](TileQuery& q) { q.collection = "milano"; },     [](TileQuery& q) { q.format = "600×300"; },
        [](TileQuery& q) { q.format = "333×333"; },        [](TileQuery& q) { q.material = "ceramic"; },
        [](TileQuery& q) { q.finish = "matte"; },          [](TileQuery& q) { q.colour = "белый"; },
        [](TileQuery& q) { q.colour = "чёрный"; },         [](TileQuery& q) { q.priceMin = 150000; },
        [](TileQuery& q) { q.priceMax = 150000; },         [](TileQuery& q) { q.priceMin = 120000, q.priceMax = 200000; },
        [](TileQuery& q) { q.ownOnly = true; },
        [](TileQuery& q) { q.ownOnly = true, q.text = "плитка", q.material = "porcelain"; },
        [](TileQuery& q) { q.manufacturer = "Kerama", q.text = "60x30", q.sort = 1; },
    };
    for (std::size_t i = 0; i < filters.size(); ++i) {
        TileQuery q;
        filters[i](q);
        EXPECT_EQ(queryTiles(index, q, own), queryTiles(catalog, q, own)) << "filter " << i;
        EXPECT_EQ(queryTiles(index, q, nullptr), queryTiles(catalog, q, nullptr)) << "filter " << i;
    }
    EXPECT_EQ(tileFacets(index), tileFacets(catalog));
    model::Project project;
    project.rooms.push_back(model::rectRoom("Ванная", 2000, 1500, 2700));
    project.rooms[0].finishes["floor"].skuSlots = {"t003", "t100", "t005"};
    for (const char* text : kTexts) {
        const std::vector<TileGroup> plain = tileGroups(catalog, &project, &project.rooms[0], "floor", text, 50);
        const std::vector<TileGroup> indexed = tileGroups(catalog, &project, &project.rooms[0], "floor", text, 50, &index);
        ASSERT_EQ(indexed.size(), plain.size()) << text;
        for (std::size_t g = 0; g < plain.size(); ++g) {
            EXPECT_EQ(indexed[g].title, plain[g].title) << text;
            EXPECT_EQ(indexed[g].skus, plain[g].skus) << text;
        }
    }
}

// The upper case of the small Latin and Cyrillic letters of a text, the rest kept.
std::string upper(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) {  // а..п
            out += {static_cast<char>(0xD0), static_cast<char>(next - 0x20)};
            ++i;
        } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {  // р..я
            out += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            ++i;
        } else if (c == 0xD1 && next == 0x91) {  // ё
            out += "Ё";
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Where the characters of a UTF-8 text begin, and its end.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(text.size());
    return at;
}

// Searches made of fragments of the articles' own texts, as a designer types them: any fragment of a
// name, collection, factory, article, id, country or title, in either case, with "е" for "ё" and
// the other way round, one to three fragments a search; and the end of one text run into the start of
// the next, which the articles' joined text holds only across a blank. The indexed query finds the
// same ids in the same order as the plain one for each, in every sort, and after changes of names,
// collections, articles, titles and sizes that the index takes in place.
TEST(TileIndex, GeneratedSearchesEqualThePlainQuery)
{
    model::Catalog catalog = variedCatalogue();
    TileIndex index = indexOf(catalog);
    std::mt19937 random(20261230);
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const auto textsOf = [](const std::string& id, const model::Sku& sku) {
        return std::vector<std::string>{sku.name, sku.collection, sku.manufacturer, sku.article, id, sku.country,
                                        materialTitle(sku.material), finishTitle(sku.finish), colourName(sku.color)};
    };
    // A fragment of a text at character borders, changed as a designer might type it.
    const auto fragment = [&](const std::string& text) {
        const std::vector<std::size_t> at = characterStarts(text);
        if (at.size() < 2) return std::string();
        const std::size_t first = pick(at.size() - 1);
        const std::size_t last = first + 1 + pick(std::min<std::size_t>(at.size() - 1 - first, 6));
        std::string typed = text.substr(at[first], at[last] - at[first]);
        switch (pick(4)) {
        case 0: typed = upper(typed); break;
        case 1: replaceAll(typed, "е", "ё"); break;
        case 2: replaceAll(typed, "ё", "е"); break;
        default: break;
        }
        return typed;
    };
    const auto searches = [&](const model::Catalog& c) {
        std::vector<const std::pair<const std::string, model::Sku>*> tiles;
        for (const auto& article : c.skus) tiles.push_back(&article);
        std::vector<std::string> out;
        for (int n = 0; n < 160; ++n) {
            const auto& [id, sku] = *tiles[pick(tiles.size())];
            const std::vector<std::string> texts = textsOf(id, sku);
            std::string search;
            if (n % 5 == 4) {
                // The end of one text run into the start of the next.
                const std::size_t k = pick(texts.size() - 1);
                const std::string& a = texts[k];
                const std::string& b = texts[k + 1];
                const std::vector<std::size_t> atA = characterStarts(a);
                const std::vector<std::size_t> atB = characterStarts(b);
                search = a.substr(atA[atA.size() - 1 - std::min<std::size_t>(atA.size() - 1, 2)]) +
                         b.substr(0, atB[std::min<std::size_t>(atB.size() - 1, 2)]);
            } else {
                for (std::size_t words = 1 + pick(3); words > 0; --words) {
                    // A later fragment is mostly of the same article, sometimes of another.
                    const auto& other = *tiles[pick(tiles.size())];
                    const std::vector<std::string> from = pick(4) == 0 ? textsOf(other.first, other.second) : texts;
                    search += (search.empty() ? "" : " ") + fragment(from[pick(from.size())]);
                }
            }
            out.push_back(search);
        }
        return out;
    };
    int finding = 0;
    int searched = 0;
    const auto compare = [&](const char* what) {
        for (const std::string& text : searches(catalog))
            for (const int sort : {0, 1, 3, 4}) {
                TileQuery q;
                q.text = text;
                q.sort = sort;
                const Ids plain = queryTiles(catalog, q, {});
                EXPECT_EQ(queryTiles(index, q, {}), plain) << what << ": " << text << " sort " << sort;
                EXPECT_EQ(tileSeries(index, queryTileRows(index, q, {})), tileSeries(plain, catalog))
                    << what << ": " << text;
                finding += !plain.empty() && sort == 0;
                searched += sort == 0;
            }
    };
    compare("fresh");
    const struct {
        const char* what;
        std::function<void(model::Catalog&)> change;
        Ids named;
    } steps[] = {
        {"names moved between name and collection", [](model::Catalog& c) {
             c.skus["t008"].name = "Керамогранит", c.skus["t008"].collection = "белый Milano";
             c.skus["t009"].name = "Ёлочка Серая-светлая";
         }, {"t008", "t009"}},
        {"articles and titles", [](model::Catalog& c) {
             c.skus["t010"].article = "ЁЖ-17x30";
             c.skus["t011"].material = "mosaic", c.skus["t011"].finish = "polished", c.skus["t011"].color = "#000000";
             c.skus["t012"].country = "Испания";
         }, {"t010", "t011", "t012"}},
        {"sizes", [](model::Catalog& c) { c.skus["t014"].size = {900, 900}, c.skus["t015"].size = {100, 200}; },
         {"t014", "t015"}},
    };
    for (const auto& step : steps) {
        step.change(catalog);
        index.refresh(catalog, step.named);
        compare(step.what);
    }
    // Most searches find something, so the comparisons are of rows, not of empty lists.
    EXPECT_GE(finding, searched / 2);
}

// Every change of the catalogue is seen by the next query after a refresh, which remakes only the
// articles that changed (none for an equal copy of the catalogue) and keeps the sorts right.
// Searches of several words, where each later word is looked for only in the rows that held the
// earlier ones: words of other rows only, words whose rows are scattered or neighbours, the last
// row's words, a word repeated or inside another, and three or four words; sizes between words.
TEST(TileIndex, SearchesOfSeveralWordsEqualThePlainQuery)
{
    const model::Catalog catalog = variedCatalogue();
    const TileIndex index = indexOf(catalog);
    const char* const texts[] = {"плитка мозаика",        "мозаика плитка",        "ёлка серая stone",
                                 "kerama milano белый",   "ка ка ка",              "керамогранит белый 60х60 italy",
                                 "milano bianco t238",    "t239 х",                "сер ая ёл",
                                 "а т g 1",               "белый 30х60 керамогранит", "декор бордюр россия нет"};
    int finding = 0;
    for (const char* text : texts)
        for (const int sort : {0, 4}) {
            TileQuery q;
            q.text = text;
            q.sort = sort;
            const Ids plain = queryTiles(catalog, q, {});
            EXPECT_EQ(queryTiles(index, q, {}), plain) << text << " sort " << sort;
            finding += sort == 0 && !plain.empty();
        }
    // Most of the searches find something, so the equality above compares rows, not empty lists.
    EXPECT_GE(finding, 8);
}

TEST(TileIndex, RefreshRemakesChangedArticlesAndTheNextQuerySeesEveryChange)
{
    model::Catalog catalog = variedCatalogue();
    TileIndex index = indexOf(catalog);
    const std::size_t tiles = index.rows().size();
    const struct {
        const char* what;
        std::function<void(model::Catalog&)> change;
        std::size_t made;
        bool rowsMove;  ///< whether what was made from the rows must be made again
        bool facetsMove = true;  ///< whether what the facets count changed
    } steps[] = {
        {"nothing", [](model::Catalog&) {}, 0, false, false},
        {"an equal copy", [](model::Catalog& c) { c = model::Catalog(c); }, 0, false, false},
        {"a price", [](model::Catalog& c) { c.skus["t004"].price.perM2 = 1; }, 1, true, false},
        {"a price per tile", [](model::Catalog& c) { c.skus["t001"].price.perPiece = 90000000; }, 1, true, false},
        {"a name", [](model::Catalog& c) { c.skus["t008"].name = "Аааа первая"; }, 1, true, false},
        {"a size", [](model::Catalog& c) { c.skus["t010"].size = {900, 900}; }, 1, true},
        {"a colour and a finish", [](model::Catalog& c) { c.skus["t011"].color = "#FFFFFF", c.skus["t012"].finish = "lappato"; }, 2, true},
        {"a role", [](model::Catalog& c) { c.skus["t016"].role = "decor"; }, 1, true, false},
        {"a grout's name", [](model::Catalog& c) { c.skus["t013"].name = "Затирка"; }, 0, false, false},
        {"an article added", [](model::Catalog& c) {
             model::Sku& s = c.skus["t0555"];
             s.id = "t0555";
             s.name = "Новая белая";
             s.size = {600, 300};
         }, 1, true},
        {"an article removed", [](model::Catalog& c) { c.skus.erase("t002"); }, 0, true},
        {"a tile turned grout", [](model::Catalog& c) { c.skus["t003"].kind = "grout"; }, 0, true},
        {"a collection renamed", [](model::Catalog& c) {
             for (const char* id : {"t012", "t013", "t014"}) c.skus[id].collection = "Аврора";
         }, 2, true},
        {"everything gone", [](model::Catalog& c) { c.skus.clear(); }, 0, true},
        {"everything back", [](model::Catalog& c) { c = variedCatalogue(); }, tiles, true},
    };
    for (const auto& step : steps) {
        step.change(catalog);
        const std::uint64_t stamp = index.stamp();
        const std::uint64_t facetStamp = index.facetStamp();
        EXPECT_EQ(index.refresh(catalog), step.made) << step.what;
        EXPECT_EQ(index.stamp() != stamp, step.rowsMove) << step.what;
        EXPECT_EQ(index.facetStamp() != facetStamp, step.facetsMove) << step.what;
        for (const char* text : {"", "белый", "60x30", "первая", "90x90", "новая"})
            for (int sort = 0; sort <= 4; ++sort) {
                TileQuery q;
                q.text = text;
                q.sort = sort;
                EXPECT_EQ(queryTiles(index, q, {}), queryTiles(catalog, q, {})) << step.what << ", " << text << ", " << sort;
            }
        TileQuery black;
        black.colour = "чёрный";
        EXPECT_EQ(queryTiles(index, black, {}), queryTiles(catalog, black, {})) << step.what;
        EXPECT_EQ(tileFacets(index), tileFacets(catalog)) << step.what;
    }
}

// What a query can read of an index, with its texts instead of their numbers (two indexes number
// their texts in their own order).
std::vector<std::string> rowTexts(const TileIndex& index)
{
    std::vector<std::string> out;
    const auto t = [&](TileIndex::TextId id) { return id == TileIndex::kNoText ? std::string("-") : index.text(id); };
    for (const TileIndex::Row& r : index.rows()) {
        std::string line = r.id + '|' + r.name + '|' + r.article + '|' + std::to_string(r.perM2) + '|' +
                           std::to_string(r.perPiece) + '|' + std::to_string(r.price) + '|' + std::to_string(r.area) +
                           '|' + r.folded + '|' + r.sizeText + '|' + r.seriesTitle + '|' + (r.decor ? "d" : "-") + '|' +
                           std::to_string(r.nameRank) + '|' + std::to_string(r.collectionRank);
        for (const TileIndex::TextId id : {r.manufacturer, r.collection, r.material, r.finish, r.color, r.country, r.shape,
                                           r.role, r.category, r.format, r.colour, r.series, r.sizeIds[0], r.sizeIds[1]})
            line += '|' + t(id);
        out.push_back(std::move(line));
    }
    out.push_back(index.foldedTexts());
    // What the search and the design list read laid close together, as texts: shared parts, own
    // texts, listings and ids of every row.
    const auto part = [&](std::uint32_t p) {
        const std::vector<std::size_t>& starts = index.partStarts();
        const std::size_t end = p + 1 < starts.size() ? starts[p + 1] : index.partTexts().size();
        return index.partTexts().substr(starts[p], end - starts[p]);
    };
    for (std::uint32_t row = 0; row < index.rows().size(); ++row) {
        std::string line;
        for (const std::uint32_t p : index.rowParts()[row]) line += part(p) + '|';
        const std::vector<std::size_t>& ownStarts = index.ownStarts();
        const std::size_t ownEnd = row + 1 < ownStarts.size() ? ownStarts[row + 1] : index.ownTexts().size();
        line += index.ownTexts().substr(ownStarts[row], ownEnd - ownStarts[row]) + '|';
        const TileIndex::Listing& listing = index.listings()[row];
        line += t(listing.series) + '|' + t(listing.title) + '|' + t(listing.sizeText) + '|' +
                (listing.decor ? "d" : "-") + '|' + std::to_string(listing.faceArea) + '|' + std::string(index.idOf(row));
        const TileIndex::Keys& k = index.keys()[row];
        for (const TileIndex::TextId id : {k.collection, k.manufacturer, k.format, k.material, k.finish, k.colour,
                                           k.sizeIds[0], k.sizeIds[1]})
            line += '|' + t(id);
        line += '|' + std::to_string(k.price) + '|' + std::to_string(k.area) + '|' + std::to_string(k.nameRank) + '|' +
                std::to_string(k.collectionRank);
        out.push_back(std::move(line));
    }
    for (const std::uint32_t row : index.byCollection()) out.push_back(std::to_string(row));
    return out;
}

// A refresh told which articles changed equals a fresh index of the catalogue after every change:
// names that did not change are harmless, an article that came or went makes it refresh whole, and
// only rows remade in place with the sort orders kept are offered as a patch.
TEST(TileIndex, RefreshOfNamedArticlesEqualsAFreshIndex)
{
    model::Catalog catalog = variedCatalogue();
    TileIndex index = indexOf(catalog);
    const struct {
        const char* what;
        std::function<void(model::Catalog&)> change;
        Ids named;
        std::size_t made;
        bool patched;  ///< offered as a patch of the named tiles
    } steps[] = {
        {"named but unchanged", [](model::Catalog&) {}, {"t004", "t013", "нет такого"}, 0, false},
        {"a price", [](model::Catalog& c) { c.skus["t004"].price.perM2 = 1; }, {"t004"}, 1, true},
        {"two prices and a grout", [](model::Catalog& c) {
             c.skus["t001"].price.perPiece = 90000000;
             c.skus["t100"].price.perM2 = 7;
             c.skus["t013"].price.perM2 = 7;
         }, {"t100", "t013", "t001", "t001"}, 2, true},
        {"a colour", [](model::Catalog& c) { c.skus["t011"].color = "#FFFFFF"; }, {"t011"}, 1, true},
        {"a name", [](model::Catalog& c) { c.skus["t008"].name = "Аааа первая"; }, {"t008"}, 1, false},
        {"a collection", [](model::Catalog& c) { c.skus["t012"].collection = "Аврора"; }, {"t012"}, 1, false},
        {"an article added", [](model::Catalog& c) {
             model::Sku& s = c.skus["t0555"];
             s.id = "t0555";
             s.name = "Новая белая";
             s.size = {600, 300};
         }, {"t0555"}, 1, false},
        {"an article removed", [](model::Catalog& c) { c.skus.erase("t002"); }, {"t002"}, 0, false},
        {"a tile turned grout", [](model::Catalog& c) { c.skus["t003"].kind = "grout"; }, {"t003"}, 0, false},
        {"a grout turned tile", [](model::Catalog& c) { c.skus["t003"].kind = "tile"; }, {"t003"}, 1, false},
    };
    for (const auto& step : steps) {
        step.change(catalog);
        const std::uint64_t stamp = index.stamp();
        EXPECT_EQ(index.refresh(catalog, step.named), step.made) << step.what;
        EXPECT_EQ(rowTexts(index), rowTexts(indexOf(catalog))) << step.what;
        for (const char* text : {"", "белый", "первая", "новая"})
            for (int sort = 0; sort <= 4; ++sort) {
                TileQuery q;
                q.text = text;
                q.sort = sort;
                EXPECT_EQ(queryTiles(index, q, {}), queryTiles(catalog, q, {})) << step.what << ", " << text << ", " << sort;
            }
        EXPECT_EQ(tileFacets(index), tileFacets(catalog)) << step.what;
        if (step.made == 0) continue;
        EXPECT_EQ(index.lastPatch().from == stamp, step.patched) << step.what;
        if (!step.patched) continue;
        std::set<std::string> patched;
        for (const std::uint32_t row : index.lastPatch().rows) patched.insert(index.rows()[row].id);
        std::set<std::string> expected;
        for (const std::string& id : step.named)
            if (catalog.skus.contains(id) && catalog.skus.at(id).kind == "tile") expected.insert(id);
        EXPECT_EQ(patched, expected) << step.what;
    }
}

// A large catalogue is compared in stretches: changes at the stretches' ends, articles that come
// between two stretches or go at their border are all found, as one walk would find them.
TEST(TileIndex, RefreshOfALargeCatalogueFindsChangesAtEveryStretchBorder)
{
    model::Catalog catalog;
    const auto idOf = [](int i) {
        std::string digits = std::to_string(i);
        return "k" + std::string(6 - digits.size(), '0') + digits;
    };
    constexpr int kTiles = 3 * 8192 + 5;
    for (int i = 0; i < kTiles; ++i) {
        model::Sku sku;
        sku.id = idOf(i * 2);
        sku.kind = i % 97 == 0 ? "grout" : "tile";
        sku.name = i % 3 ? "Белая" : "Серая";
        sku.collection = "C" + std::to_string(i % 40);
        sku.size = {600, 300};
        sku.price.perM2 = 100000 + i % 50;
        catalog.skus.emplace(sku.id, sku);
    }
    TileIndex index = indexOf(catalog);
    const std::size_t tiles = index.rows().size();
    // The ids at the rows where the stretches of two, three and four threads begin and end.
    std::vector<std::string> borders;
    for (const std::size_t parts : {2u, 3u, 4u})
        for (std::size_t p = 0; p <= parts; ++p) borders.push_back(index.rows()[std::min(tiles - 1, tiles * p / parts)].id);
    const auto between = [](const std::string& id) { return id.substr(0, id.size() - 1) + '1'; };  // odd: no article yet
    const struct {
        const char* what;
        std::function<void(model::Catalog&)> change;
        std::size_t made;
        bool rowsMove;
    } steps[] = {
        {"nothing", [](model::Catalog&) {}, 0, false},
        {"prices at every border", [&](model::Catalog& c) {
             for (const std::string& id : borders) c.skus.at(id).price.perM2 += 7;
         }, std::set<std::string>(borders.begin(), borders.end()).size(), true},
        {"a name at a border", [&](model::Catalog& c) { c.skus.at(borders[1]).name = "Чёрная"; }, 1, true},
        {"an article between two stretches", [&](model::Catalog& c) {
             model::Sku sku = c.skus.at(borders[1]);
             sku.id = between(borders[1]);
             c.skus.emplace(sku.id, sku);
         }, 1, true},
        {"an article gone at a border", [&](model::Catalog& c) { c.skus.erase(borders[5]); }, 0, true},
        {"an article before all", [&](model::Catalog& c) {
             model::Sku sku = c.skus.at(borders[0]);
             sku.id = "a";
             c.skus.emplace(sku.id, sku);
         }, 1, true},
        {"the last one turned grout", [](model::Catalog& c) { c.skus.rbegin()->second.kind = "grout"; }, 0, true},
    };
    for (const auto& step : steps) {
        step.change(catalog);
        const std::uint64_t stamp = index.stamp();
        EXPECT_EQ(index.refresh(catalog), step.made) << step.what;
        EXPECT_EQ(index.stamp() != stamp, step.rowsMove) << step.what;
        for (const char* text : {"", "чёрная"}) {
            TileQuery q;
            q.text = text;
            q.sort = 1;
            EXPECT_EQ(queryTiles(index, q, {}), queryTiles(catalog, q, {})) << step.what << ", " << text;
        }
    }
}

}  // namespace
}  // namespace qor::desktop
