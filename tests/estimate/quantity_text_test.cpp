/*
 * Checks the texts and figures that explain how a tile line gets from laid tiles to packs bought.
 * Each line is made by hand and matched by its key to a three-article catalogue, so the numbers
 * can be followed on paper. lineQuantityText writes the chain out in words, linePackInfo returns
 * the same steps as numbers, and the formatting helpers are checked on their own. The expected
 * texts are Russian except where ScopedLanguage installs a translation.
 */
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "estimate/quantity_text.h"
#include "model/catalog.h"
#include "scoped_language.h"

using namespace qor::model;

namespace {

// A 600 × 300 tile in packs of 8 (1.44 m²), a tile sold by the piece, and a 300 × 300 mosaic sheet
// of 18 mm chips with 2 mm joints (15 × 15 = 225 chips) in packs of 10 sheets.
Catalog catalog()
{
    Catalog c;
    Sku tile;
    tile.id = "t";
    tile.size = {600, 300};
    tile.pack = {8, 1.44, 0};
    c.skus[tile.id] = tile;

    Sku single;
    single.id = "p";
    single.size = {600, 300};
    // The pack area is 0, so a bought area has to come from the tile size: 10 × 0.6 × 0.3 = 1.80
    // m².
    single.pack = {1, 0, 0};
    c.skus[single.id] = single;

    Sku mosaic;
    mosaic.id = "m";
    mosaic.size = {300, 300};
    mosaic.chip.size = {18, 18};
    mosaic.chip.joint = 2;
    mosaic.pack = {10, 0.9, 0};
    c.skus[mosaic.id] = mosaic;
    return c;
}

// The laid area is always 6.5 m², unrelated to the counts; it is just quoted in the text.
EstimateLine tileLine(std::string sku, int whole, int cuts, int cutTiles)
{
    EstimateLine line;
    line.key = std::move(sku);
    line.whole = whole;
    line.cuts = cuts;
    line.cutTiles = cutTiles;
    line.laidM2 = 6.5;
    return line;
}

}  // namespace

TEST(QuantityText, ExplainsWholeCutsAndPacks)
{
    // 40 + 7 = 47 tiles need 47 / 8 = 5.875, so 6 packs: 48 tiles of 0.18 m² make 8.64 m². The 12
    // cut pieces come out of 7 tiles, and the tiles are what is added.
    EstimateLine line = tileLine("t", 40, 12, 7);
    EXPECT_EQ(lineQuantityText(line, catalog()),
              "уложено 6,50 м²: 40 целых + 7 на 12 подрезок = 47 шт → "
              "6 уп. по 8 шт (1,44 м²) = 48 шт, 8,64 м²");

    // Ten per cent on 47 gives 51.7, hence 52; that takes 6.5, so 7 packs, 56 tiles and 10.08 m².
    line.reserve = 0.1;
    line.withReserve = 52;
    EXPECT_EQ(lineQuantityText(line, catalog()),
              "уложено 6,50 м²: 40 целых + 7 на 12 подрезок = 47 шт → +10 % запаса = 52 шт → "
              "7 уп. по 8 шт (1,44 м²) = 56 шт, 10,08 м²");
}

TEST(QuantityText, PieceSalesMosaicsAndLinesWithoutCuts)
{
    // Without cuts the sum is left out, and with one piece to a pack the text speaks of pieces,
    // not packs.
    EXPECT_EQ(lineQuantityText(tileLine("p", 10, 0, 0), catalog()),
              "уложено 6,50 м²: 10 целых → к покупке 10 шт, 1,80 м²");

    EstimateLine mosaic = tileLine("m", 400, 60, 50);
    // Counts of a mosaic are chips: 450 / 225 = 2 sheets, bought as one pack of 10.
    mosaic.sheets = 2;
    EXPECT_EQ(lineQuantityText(mosaic, catalog()),
              "уложено 6,50 м²: 400 целых + 50 на 60 подрезок = 450 шт → 2 лист. по 225 чипов → "
              "1 уп. по 10 шт (0,90 м²) = 10 шт, 0,90 м²");
}

TEST(QuantityText, HandSetQuantityClosesTheText)
{
    EstimateLine line = tileLine("p", 10, 0, 0);
    // The quantity set by hand is added at the end; the computed part stays as it was, even where
    // the two disagree.
    line.qtyManual = true;
    line.qty = 12;
    line.unit = "уп.";
    EXPECT_EQ(lineQuantityText(line, catalog()),
              "уложено 6,50 м²: 10 целых → к покупке 10 шт, 1,80 м²; в смете вручную — 12 уп.");
}

TEST(QuantityText, LargeFiguresAreGroupedAsTheEstimateShowsThem)
{
    // 12 000 + 1 200 = 13 200 tiles fill exactly 1 650 packs of 8, so nothing is rounded up, and 1
    // 650 × 1.44 = 2 376 m².
    EstimateLine line = tileLine("t", 12000, 1500, 1200);
    line.laidM2 = 2345.5;
    line.qtyManual = true;
    line.qty = 1650;
    line.unit = "уп.";
    EXPECT_EQ(lineQuantityText(line, catalog()),
              "уложено 2 345,50 м²: 12 000 целых + 1 200 на 1 500 подрезок = 13 200 шт → "
              "1 650 уп. по 8 шт (1,44 м²) = 13 200 шт, 2 376,00 м²; в смете вручную — 1 650 уп.");
}

TEST(QuantityText, OnlyTileLinesOfKnownArticlesAreExplained)
{
    // The article is known, so it is the kind alone that leaves this line unexplained.
    EstimateLine object = tileLine("t", 1, 0, 0);
    object.kind = "object";
    EXPECT_EQ(lineQuantityText(object, catalog()), "");
    EXPECT_EQ(lineQuantityText(tileLine("unknown", 1, 0, 0), catalog()), "");
    EXPECT_EQ(linePackInfo(object, catalog()), LinePackInfo{});
    EXPECT_EQ(linePackInfo(tileLine("unknown", 1, 0, 0), catalog()), LinePackInfo{});
    // perPack is 1, not 0, even when nothing is known about the line.
    EXPECT_EQ(LinePackInfo{}.perPack, 1);
}

TEST(QuantityText, PackInfoSplitsNeedReserveAndLeftover)
{
    EstimateLine line = tileLine("t", 40, 12, 7);
    line.withReserve = 52;
    // In order: 40 whole, 7 for cuts, 52 - 47 = 5 in reserve, 56 - 52 = 4 left over, 56 bought, 7
    // packs, 8 to a pack, not a mosaic.
    EXPECT_EQ(linePackInfo(line, catalog()), (LinePackInfo{40, 7, 5, 4, 56, 7, 8, false}));

    EstimateLine mosaic = tileLine("m", 400, 60, 50);
    // Counted in sheets: 2 needed and 10 bought leave 8 over. The test sets no sheet count, so the
    // 2 follows from 450 chips at 225 a sheet.
    EXPECT_EQ(linePackInfo(mosaic, catalog()), (LinePackInfo{2, 0, 0, 8, 10, 1, 10, true}));

    Catalog marked = catalog();
    // Marked as a mosaic by material but without chips, it is counted in pieces: 3 + 1 = 4. A pack
    // size of 0 is taken as 1, which gives 4 packs.
    marked.skus["p"].material = "mosaic";
    marked.skus["p"].pack.pcs = 0;
    EXPECT_EQ(linePackInfo(tileLine("p", 3, 2, 1), marked),
              (LinePackInfo{3, 1, 0, 0, 4, 4, 1, true}));
}

TEST(QuantityText, FormatFixedRoundsHalfAwayWithoutGrouping)
{
    // 0.125 and 2.5 are exact in binary, so they are true halves; rounding to even would give 0,12
    // and 2. A negative number of decimals acts as 0.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {8.64, 2, "8,64"},         {1234567.891, 2, "1234567,89"}, {0.125, 2, "0,13"},
        {2.5, 0, "3"},             {-2.5, 0, "-3"},                {10.000000000000002, 0, "10"},
        {7.25, -1, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.text);
    }
}

TEST(QuantityText, QuantityWithUnitUsesACommaInEveryLanguage)
{
    EXPECT_EQ(qtyWithUnit(12, "уп."), "12 уп.");
    // A value this close to a whole number prints without decimals; others get two.
    EXPECT_EQ(qtyWithUnit(11.9999999999, "шт"), "12 шт");
    EXPECT_EQ(qtyWithUnit(12.5, "м²"), "12,50 м²");
    EXPECT_EQ(qtyWithUnit(1234.567, "кг"), "1234,57 кг");

    const ScopedLanguage english("en", R"({"уложено %1 м²": "laid %1 m²"})");
    EXPECT_EQ(qtyWithUnit(12.5, "m²"), "12,50 m²");
    // formatFixed follows the language and takes a point, while qtyWithUnit above keeps the comma.
    // Phrases absent from the table stay Russian in the line below.
    EXPECT_EQ(formatFixed(12.5, 2), "12.50");
    EXPECT_EQ(lineQuantityText(tileLine("p", 10, 0, 0), catalog()),
              "laid 6.50 m²: 10 целых → к покупке 10 шт, 1.80 м²");
}

// The decimals a printed quantity keeps: as many as it holds, its binary error ignored, at most six.
TEST(QuantityText, HeldDecimalsAreTheFewestThatPrintTheQuantityAsItIs)
{
    // 0.1 + 0.2 is stored slightly above 0.3 and still counts as one decimal, while 1/3 never ends
    // and stops at the limit of six.
    const std::pair<double, int> cases[] = {
        {0, 0},       {2, 0},       {2.4, 1},      {2.45, 2},         {0.5, 1},     {2.455, 3},
        {0.1 + 0.2, 1}, {-2.45, 2}, {1234567.891, 3}, {1e9 + 0.25, 2}, {1.0 / 3, 6}, {1e300, 0},
    };
    for (const auto& [value, decimals] : cases) EXPECT_EQ(heldDecimals(value), decimals) << value;
    // NaN equals no printed value, so it needs a defined answer of its own: 0.
    EXPECT_EQ(heldDecimals(std::nan("")), 0);
}
