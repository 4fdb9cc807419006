/*
 * Tests the tile search from its smallest step up: folding a search string, matching it against a
 * tile's text and sizes, pricing per m², then whole queries that filter and sort. The query tests
 * mostly share one small catalog, which is built afresh for each call, so no test can disturb
 * another. Results are compared as ordered id lists, so a filter case also depends on the sort
 * mode it runs under. Changing a name, size or price in the shared catalog can therefore shift the
 * expectations of several tests at once.
 */
#include "desktop/present/tile_search.h"

#include <gtest/gtest.h>

#include "model/catalog.h"

namespace qor::desktop {
namespace {

using Ids = std::vector<std::string>;

// The Latin x folds to × even inside a word, as in "Wax", while the Cyrillic х folds only after a
// digit here, so "хорошо" stays readable. Ё folds to е, and a cut-off UTF-8 sequence at the end
// passes through unchanged.
TEST(TileSearch, SearchTextIsFolded)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"60х120", "60×120"}, {"60X120", "60×120"}, {"600*300", "600×300"}, {"хорошо", "хорошо"},
        {"ХОРОШО", "хорошо"}, {"Ёлка ёж", "елка еж"}, {"АБВЭЮЯ", "абвэюя"}, {"Wax", "wa×"},
        {"5Х", "5×"},         {"Ж", "ж"},           {"плитка 5х", "плитка 5×"}, {"ярко\xD0", "ярко\xD0"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalizeSearchText(c.text), c.folded) << c.text;
}

TEST(TileSearch, TokensMatchSizesOrWords)
{
    // Sizes are in millimetres, but a search may use centimetres and either order of sides:
    // "30х60" finds 600×300. A comma separates words, yet it can also be a decimal mark within a
    // size, so "60x30," is not taken as the size 60x30 and fails.
    const std::vector<std::string> sizes = {"600×300", "60×30"};
    const char* text = "Grigio Milano Kerama SG1 g Италия Керамогранит Матовая серый";
    const struct {
        const char* search;
        bool matches;
    } cases[] = {
        {"", true},           {" , ", true},        {"60x30", true},         {"30х60", true},
        {"600*300", true},    {"60x60", false},     {"60x30,", false},       {"60x30 серый", true},
        {"60x30 белый", false}, {"керамогранит,milano", true}, {"мил", false}, {"x", false},
        {"GRIGIO матовая", true}, {"grigio milanoo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(searchMatches(c.search, text, sizes), c.matches) << c.search;
    EXPECT_TRUE(searchMatches("x", "Wax", {}));  // a lone x is a word of its own
    EXPECT_TRUE(searchMatches("33,3x33,3", "", {"333×333", "33,3×33,3"}));
    EXPECT_FALSE(searchMatches("33.3x33.3", "", {"333×333", "33,3×33,3"}));
}

// Tiles of two collections and one without, priced per m², per piece, not at all and absurdly,
// beside a grout and an article without a kind.
model::Catalog showroom()
{
    model::Catalog catalog;
    const auto add = [&](const std::string& id, const std::string& kind, const std::string& name,
                         const std::string& collection, double a, double b, std::int64_t perM2, std::int64_t perPiece) {
        model::Sku s;
        s.id = id;
        s.kind = kind;
        s.name = name;
        s.collection = collection;
        s.size = {a, b};
        s.price.perM2 = perM2;
        s.price.perPiece = perPiece;
        catalog.skus[id] = s;
        // Each returned pointer is used before the next add, so the catalog does not rely on
        // pointers outliving later insertions.
        return &catalog.skus[id];
    };
    model::Sku* a = add("a", "tile", "Bianco", "Milano", 600, 600, 150000, 0);
    a->manufacturer = "Kerama";
    a->material = "porcelain";
    a->color = "#FFFFFF";
    // The real size 597 by 297 is found under the nominal format 600×300 in the filter test.
    model::Sku* b = add("b", "tile", "Grigio", "Milano", 597, 297, 0, 0);
    b->manufacturer = "Kerama";
    b->material = "porcelain";
    b->color = "#808080";
    // Only a piece price: 200 by 200 mm is 0.04 m², so 12000 per piece gives 300000 per m².
    model::Sku* c = add("c", "tile", "Pietra", "", 200, 200, 0, 12000);
    c->material = "ceramic";
    c->finish = "matte";
    add("d", "tile", "Noir", "Roma", 1200, 600, 0, 0)->color = "#000000";
    add("e", "tile", "Tiny", "Roma", 0.0001, 0.0001, 0, 1000000000);
    add("f", "tile", "Square", "Roma", 333, 333, 50000, 0);
    // This entry and the next share a name, collection and low price with the tiles, so they would
    // show up in results if the kind were not checked.
    add("g", "grout", "Bianco", "Milano", 1, 1, 100, 0);
    add("h", "", "Bianco", "Milano", 1, 1, 100, 0);
    return catalog;
}

Ids query(const TileQuery& q, const std::function<bool(const std::string&)>& own = {})
{
    return queryTiles(showroom(), q, own);
}

TEST(TileSearch, PricePerSquareMetreFromPiecePriceWithinRange)
{
    const model::Catalog catalog = showroom();
    EXPECT_EQ(pricePerM2(catalog.skus.at("a")), 150000);
    EXPECT_EQ(pricePerM2(catalog.skus.at("c")), 300000);
    EXPECT_EQ(pricePerM2(catalog.skus.at("d")), 0);
    // A tiny piece would cost beyond 64 bits per m²: no price.
    EXPECT_EQ(pricePerM2(catalog.skus.at("e")), 0);
}

TEST(TileSearch, SortModes)
{
    const struct {
        int sort;
        Ids ids;
    } cases[] = {
        {0, {"a", "b", "d", "c", "f", "e"}},  // name
        {1, {"b", "d", "e", "f", "a", "c"}},  // unpriced first, then cheaper
        {2, {"c", "a", "f", "b", "d", "e"}},  // dearer, unpriced last
        {3, {"d", "a", "b", "f", "c", "e"}},  // larger face first
        {4, {"a", "b", "d", "f", "e", "c"}},  // collection, without one last
    };
    for (const auto& c : cases) {
        TileQuery q;
        q.sort = c.sort;
        EXPECT_EQ(query(q), c.ids) << c.sort;
    }
}

// Areas 0.6 mm² apart: within 1 mm² of each neighbour but not of the one after, which no strict
// weak order allows; whole mm² decide, equal whole areas go by name, then by id.
TEST(TileSearch, FormatSortComparesWholeSquareMillimetres)
{
    model::Catalog catalog;
    const auto add = [&](const std::string& id, const std::string& name, double a) {
        model::Sku& s = catalog.skus[id];
        s.id = id;
        s.kind = "tile";
        s.name = name;
        s.size = {a, 1.0};
    };
    add("p", "C", 100.0);  // 100 mm²
    add("q", "B", 100.6);  // 101 mm²
    add("r", "A", 101.2);  // 101 mm²
    add("s", "A", 101.4);  // 101 mm²
    add("t", "Z", 101.8);  // 102 mm²
    TileQuery q;
    q.sort = 3;
    // The areas of r, s and q all round to 101, so names decide: both "A" tiles precede "B", and r
    // precedes s by id.
    EXPECT_EQ(queryTiles(catalog, q, {}), (Ids{"t", "r", "s", "q", "p"}));
}

TEST(TileSearch, FiltersAndPriceBand)
{
    // Sort mode 0 is fixed before the change is applied, so the expected ids of each case are in
    // name order.
    const auto with = [](auto change) {
        TileQuery q;
        q.sort = 0;
        change(q);
        return q;
    };
    // Both price bounds are inclusive, and a tile without a price per m² drops out even when only
    // an upper bound is set: priceMax 150000 gives a and f, not b or d. Asking for own tiles
    // without a predicate yields nothing. Text search also covers derived words, so "керамогранит
    // белый" finds "a" through its material "porcelain" and colour #FFFFFF.
    const struct {
        TileQuery q;
        Ids ids;
    } cases[] = {
        {with([](TileQuery& q) { q.priceMin = 150000; }), {"a", "c"}},
        {with([](TileQuery& q) { q.priceMax = 150000; }), {"a", "f"}},
        {with([](TileQuery& q) { q.priceMin = 150000, q.priceMax = 300000; }), {"a", "c"}},
        {with([](TileQuery& q) { q.ownOnly = true; }), {}},
        {with([](TileQuery& q) { q.format = "600×300"; }), {"b"}},
        {with([](TileQuery& q) { q.colour = "чёрный"; }), {"d"}},
        {with([](TileQuery& q) { q.finish = "matte"; }), {"c"}},
        {with([](TileQuery& q) { q.material = "ceramic"; }), {"c"}},
        {with([](TileQuery& q) { q.manufacturer = "Kerama"; }), {"a", "b"}},
        {with([](TileQuery& q) { q.collection = "Milano"; }), {"a", "b"}},
        {with([](TileQuery& q) { q.text = "керамогранит белый"; }), {"a"}},
        {with([](TileQuery& q) { q.text = "30х60"; }), {"b"}},
        {with([](TileQuery& q) { q.text = "33,3x33,3"; }), {"f"}},
        {with([](TileQuery& q) { q.text = "33.3x33.3"; }), {}},
        {with([](TileQuery& q) { q.text = "60x60,"; }), {}},
        {with([](TileQuery& q) { q.text = "60x60 белый"; }), {"a"}},
        {with([](TileQuery& q) { q.text = "MILANO"; }), {"a", "b"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(query(cases[i].q), cases[i].ids) << i;

    TileQuery own;
    own.ownOnly = true;
    // The predicate also accepts the grout "g", which shows that being owned does not let an
    // article past the kind check.
    EXPECT_EQ(query(own, [](const std::string& id) { return id == "c" || id == "g"; }), Ids{"c"});
}

}  // namespace
}  // namespace qor::desktop
