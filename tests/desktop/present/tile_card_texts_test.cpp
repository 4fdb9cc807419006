/*
 * Pins the exact texts a tile shows, from rounded money and size strings up to the grouping of
 * articles into series and the one-line summary of a collection. The translation state belongs to
 * the process, so texts are expected in Russian until a test calls useEnglish and reads the same
 * functions again. The grouping tests share the catalogue built by milano() and pass the list made
 * by tileSeries on to collectionSummary.
 */
#include "desktop/present/tile_card_texts.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/translation.h"
#include "model/catalog.h"

namespace qor::desktop {
namespace {

// Every test starts in Russian without a table and leaves the process that way.
class TileCardTexts : public ::testing::Test {
protected:
    void TearDown() override { translations() = TranslationState{}; }
    // The Russian source text is the key, placeholders and leading blanks included, and each call
    // replaces the whole table.
    static void useEnglish(std::initializer_list<std::pair<const std::string, std::string>> table)
    {
        translations().language = "en";
        translations().table = table;
    }
};

// Sides are in millimetres and kept in the order given, which the tests of side order rely on.
model::Sku sku(const std::string& id, const std::string& name, double a, double b)
{
    model::Sku s;
    s.id = id;
    s.name = name;
    s.size = {a, b};
    return s;
}

TEST_F(TileCardTexts, MoneyIsRoundedToWholeRoubles)
{
    // Halves round away from zero: -150 kopecks give -2 and -149 give -1. The least int64 has no
    // positive counterpart, so the rounding must not simply negate its input.
    const struct {
        std::int64_t kopecks;
        const char* text;
    } cases[] = {
        {123456, "1 235 ₽"}, {-150, "-2 ₽"}, {-149, "-1 ₽"}, {49, "0 ₽"},   {50, "1 ₽"},
        {0, "0 ₽"},          {100, "1 ₽"},  {std::numeric_limits<std::int64_t>::max(), "92 233 720 368 547 758 ₽"},
        {std::numeric_limits<std::int64_t>::min(), "-92 233 720 368 547 758 ₽"},
    };
    for (const auto& c : cases) EXPECT_EQ(roundedMoney(c.kopecks, "₽"), c.text) << c.kopecks;
}

TEST_F(TileCardTexts, MoneyDropsZeroKopecksInEnglishToo)
{
    useEnglish({});
    EXPECT_EQ(roundedMoney(123456, "₽"), "1 235 ₽");
    EXPECT_EQ(roundedMoney(-150, "€"), "-2 €");
}

TEST_F(TileCardTexts, PriceTextPrefersSquareMetres)
{
    model::Sku tile = sku("t", "Плитка", 200, 200);
    // Without a price there is no text at all, not even the mark for an own tile.
    EXPECT_EQ(tilePriceText(tile, true, "₽"), "");
    tile.price.perPiece = 12000;
    EXPECT_EQ(tilePriceText(tile, false, "₽"), "120 ₽/шт");
    EXPECT_EQ(tilePriceText(tile, true, "₽"), "120 ₽/шт · своя");
    // 1500.49 roubles round to 1 500, and the price per m² now hides the one per piece. A negative
    // one counts as none and lets the piece price return.
    tile.price.perM2 = 150049;
    EXPECT_EQ(tilePriceText(tile, false, "₽"), "1 500 ₽/м²");
    tile.price.perM2 = -5;
    EXPECT_EQ(tilePriceText(tile, false, "₽"), "120 ₽/шт");

    useEnglish({{"%1/шт", "%1/pc"}, {" · своя", " · own"}});
    EXPECT_EQ(tilePriceText(tile, true, "₽"), "120 ₽/pc · own");
}

TEST_F(TileCardTexts, NominalSizesSnapToTheGrid)
{
    // The rows fit a 25 mm grid that reaches less than 5 mm: 329 and 321 lie 4 mm from 325 and
    // snap, 330 and 320 lie 5 mm away and stay. 4 is not pulled down to 0, and 12.5 becomes a
    // whole 13.
    const struct {
        double mm;
        double nominal;
    } cases[] = {{598, 600}, {297, 300}, {333, 333}, {0, 0},   {329, 325},
                 {330, 330}, {321, 325}, {320, 320}, {4, 4},   {12.5, 13}};
    for (const auto& c : cases) EXPECT_EQ(nominalSizeMm(c.mm), c.nominal) << c.mm;
}

TEST_F(TileCardTexts, DecimalTextKeepsOneDecimalWithTheLanguageSeparator)
{
    // 2.45 is stored slightly above its decimal value and rounds up to 2,5, while 1.25 is an exact
    // tie and goes to the even 1,2. A zero after the separator is dropped, as for 59.96.
    const struct {
        double x;
        const char* text;
    } cases[] = {{60, "60"}, {33.3, "33,3"}, {33.34, "33,3"}, {59.96, "60"}, {0.04, "0"}, {2.45, "2,5"}, {1.25, "1,2"}};
    for (const auto& c : cases) EXPECT_EQ(decimalText(c.x), c.text) << c.x;
    // 598 mm snaps to 600 before it is turned into centimetres; unsnapped it would read 59,8.
    EXPECT_EQ(sizeCmText(598), "60");
    EXPECT_EQ(sizeCmText(333), "33,3");
    useEnglish({});
    EXPECT_EQ(decimalText(33.3), "33.3");
    EXPECT_EQ(sizeCmText(333), "33.3");
}

TEST_F(TileCardTexts, DecimalTextPrintsHugeCatalogueSizesWhole)
{
    // Sizes from a catalogue file may be absurd; every digit is printed, none cut off.
    EXPECT_EQ(decimalText(1e31), "9999999999999999635896294965248");
    EXPECT_EQ(decimalText(1e300).size(), 301u);
    EXPECT_EQ(decimalText(-1.7976931348623157e308).size(), 310u);
}

TEST_F(TileCardTexts, SizesReadShortSideFirstAndFormatsLongSideFirst)
{
    for (const model::Sku& tile : {sku("a", "", 600, 300), sku("b", "", 300, 600)}) {
        EXPECT_EQ(tileSizeText(tile), "30×60");
        EXPECT_EQ(nominalFormatText(tile), "600×300");
    }
    EXPECT_EQ(nominalFormatText(sku("c", "", 298, 597)), "600×300");
    EXPECT_EQ(tileSizeText(sku("d", "", 333, 333)), "33,3×33,3");
}

TEST_F(TileCardTexts, DecorTilesByRoleMaterialCategoryOrName)
{
    // Starts from a tile that is not decor and changes one field, so each entry below proves that
    // this field alone is enough.
    const auto with = [](auto change) {
        model::Sku s = sku("x", "Milano Bianco", 300, 600);
        change(s);
        return s;
    };
    EXPECT_FALSE(isDecorTile(with([](model::Sku&) {})));
    EXPECT_FALSE(isDecorTile(with([](model::Sku& s) { s.material = "mosaic glass"; })));
    const model::Sku decors[] = {
        with([](model::Sku& s) { s.role = "border"; }),
        with([](model::Sku& s) { s.material = "mosaic"; }),
        with([](model::Sku& s) { s.category = "tile.mosaic"; }),
        with([](model::Sku& s) { s.category = "tile.decor"; }),
        with([](model::Sku& s) { s.name = "Milano LISTEL 5x60"; }),
        with([](model::Sku& s) { s.name = "Milano Dec. 1"; }),
        with([](model::Sku& s) { s.name = "Milano мозаика"; }),
        with([](model::Sku& s) { s.name = "Большое Панно"; }),
    };
    for (const model::Sku& s : decors) EXPECT_TRUE(isDecorTile(s)) << s.name << s.role << s.category;
}

TEST_F(TileCardTexts, SeriesNameDropsSizeExpressions)
{
    // A size needs a number on both sides of its separator. 1x2x3 therefore loses 1x2 and keeps
    // x3, which has no number before it. A unit goes with the size, and blanks, dashes and commas
    // left at the ends are trimmed.
    const struct {
        const char* name;
        const char* series;
    } cases[] = {
        {"Мрамор 60x120 см", "Мрамор"},
        {"Серия 30х60 белая", "Серия белая"},
        {"1x2x3", "x3"},
        {"60x60", ""},
        {"Wood 20 x 120mm - ", "Wood"},
        {"Плитка 33,3×33,3", "Плитка"},
        {"Tile 60.5X120.5cm beige", "Tile beige"},
        {" 60*60 Белый,", "Белый"},
        {"Камень 60 Х 60 мм", "Камень"},
        {"A 60x", "A 60x"},
        {"Room 101", "Room 101"},
        {"Slab 60,x60", "Slab 60,x60"},  // a separator without a digit behind it ends the number
    };
    for (const auto& c : cases) EXPECT_EQ(seriesName(c.name), c.series) << c.name;
}

// One collection "Milano" of two colours in two sizes, a decor, articles named by their size alone,
// an article of another collection, and the same manufacturer written with blanks and capitals.
model::Catalog milano()
{
    model::Catalog catalog;
    const auto add = [&](const std::string& id, const std::string& name, double a, double b,
                         const std::string& collection, const std::string& manufacturer) {
        model::Sku s = sku(id, name, a, b);
        s.collection = collection;
        s.manufacturer = manufacturer;
        catalog.skus[id] = s;
    };
    add("b60", "Milano Bianco 60x120", 600, 1200, "Milano", "Kerama");
    add("b30", "Milano Bianco 30x60", 300, 600, "Milano", " KERAMA ");
    add("dec", "Декор Milano 30x60", 300, 600, "Milano", "Kerama");
    add("g60", "Milano Grigio 60x120", 1200, 600, "Milano", "Kerama");
    add("g30", "Milano Grigio 30х60", 600, 300, "Milano", "Kerama");
    add("rb", "roma Bianco 30x60", 300, 600, "Roma", "Kerama");
    add("only", "60x60", 600, 600, "Milano", "Kerama");
    add("only2", "60x60 см", 600, 600, "Milano", "Kerama");
    return catalog;
}

TEST_F(TileCardTexts, SeriesGroupArticlesByManufacturerCollectionAndName)
{
    const model::Catalog catalog = milano();
    const std::vector<TileSeries> series =
        tileSeries({"dec", "b60", "missing", "g60", "b30", "rb", "only", "g30", "only2"}, catalog);
    // Series follow the first appearance of their articles, except that decor goes last although
    // dec came first. Inside a series the smaller area leads, so b30 precedes b60. The unknown id
    // is skipped.
    const std::vector<TileSeries> expected = {
        {"Bianco", {"b30", "b60"}, false},
        {"Grigio", {"g30", "g60"}, false},
        {"Bianco", {"rb"}, false},           // another collection; its prefix is found in any case
        {"", {"only", "only2"}, false},      // equal areas keep the input order
        {"Декор Milano", {"dec"}, true},
    };
    EXPECT_EQ(series, expected);
    // Each plain series counts as a colour, so the Bianco of Milano and that of Roma make two; the
    // decor series is left out.
    EXPECT_EQ(collectionSummary(series, catalog), "Форматы 30×60 — 60×120 · 4 цвета");

    useEnglish({{"Форматы %1 — %2", "Sizes %1 — %2"}, {"%n цвет|%n цвета|%n цветов", "%n colour|%n colours"}});
    EXPECT_EQ(collectionSummary(series, catalog), "Sizes 30×60 — 60×120 · 4 colours");
}

TEST_F(TileCardTexts, SummaryNeedsPlainArticles)
{
    const model::Catalog catalog = milano();
    EXPECT_TRUE(tileSeries({"x", "y"}, catalog).empty());
    EXPECT_EQ(collectionSummary(tileSeries({"x", "y"}, catalog), catalog), "");
    const std::vector<TileSeries> decorOnly = tileSeries({"dec"}, catalog);
    EXPECT_EQ(decorOnly.size(), 1u);
    EXPECT_EQ(collectionSummary(decorOnly, catalog), "");
    // Two articles of one size and one series: no range, and singular wording.
    EXPECT_EQ(collectionSummary(tileSeries({"only", "only2"}, catalog), catalog), "Формат 60×60 · 1 цвет");
}

}  // namespace
}  // namespace qor::desktop
