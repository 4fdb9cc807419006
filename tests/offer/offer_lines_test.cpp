/*
 * Checks how buildLines turns estimate lines and catalogue records into the rows of the offer. The
 * estimate gives kinds, sums and quantities, while the catalogue adds article, description, colour
 * and unit price where the key is found. The tests cover row order, units, notes, derived prices
 * and the "on request" mark, and end with the two word helpers that the tile notes are made of.
 */
#include <gtest/gtest.h>

#include "base/translation.h"
#include "offer/offer_format.h"
#include "offer_fixture.h"

using namespace offer_fixture;
using qor::offer::buildLines;
using qor::offer::OfferLine;

namespace {

}  // namespace

TEST(OfferLines, KindsInFixedOrderNumberedFromOne)
{
    Inputs in;
    // The input is shuffled on purpose. Rows come out as tiles, materials, objects, works, and
    // rows of one kind keep their estimate order, as T1 before T2. The grout has no key but stays
    // because it has a sum.
    in.estimate.lines = {line("grout", "", 5000), line("work", "lay", 9000), line("tile", "T1", 1000),
                         line("object", "wc", 700), line("finish", "paint", 300), line("tile", "T2", 2000)};
    const std::vector<OfferLine> lines = buildLines(in.estimate, in.catalog);
    ASSERT_EQ(lines.size(), 6u);
    const char* refs[] = {"T1", "T2", "", "paint", "wc", "lay"};
    const char* groups[] = {"Плитка и декоры", "Плитка и декоры", "Материалы для укладки", "Материалы для укладки",
                            "Сантехника и мебель", "Работы"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].ref, refs[i]);
        EXPECT_EQ(lines[i].group, groups[i]);
        EXPECT_EQ(lines[i].number, static_cast<int>(i) + 1);
    }
}

TEST(OfferLines, TilesInPiecesOrSquareMetresWithTheirNote)
{
    Inputs in;
    model::Sku pieces = tile("P", 0, 25000);
    pieces.article = "ART-1";
    pieces.collection = "Марс";
    pieces.manufacturer = "Кerama";
    pieces.color = "#102030";
    model::Sku area = tile("A", 150000, 0);
    area.size = {200, 600};
    area.role = "decor";
    area.pack = {.pcs = 6, .m2 = 0.72, .kg = 12};
    in.catalog.skus = {{"P", pieces}, {"A", area}};
    auto lp = line("tile", "P", 250000);
    lp.bought = 10;
    // This tile has no price per square metre, so it is counted in pieces: the quantity is the 10
    // bought, and 1.8 m² is not used.
    lp.m2 = 1.8;
    auto la = line("tile", "A", 540000);
    la.bought = 30;
    la.m2 = 3.6;
    // Laid area differs from the 3.6 m² sold: the quantity uses the sold figure (3.6 × 150000 =
    // 540000), and the note shows the laid one.
    la.laidM2 = 3.5;
    la.packs = 5;
    auto missing = line("tile", "gone", 0);
    missing.bought = 4;
    in.estimate.lines = {lp, la, missing};
    const std::vector<OfferLine> lines = buildLines(in.estimate, in.catalog);
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0].unit, "шт");
    EXPECT_EQ(lines[0].quantity, 10);
    EXPECT_EQ(lines[0].unitPrice, 25000);
    EXPECT_EQ(lines[0].article, "ART-1");
    EXPECT_EQ(lines[0].detail, "Марс · Кerama");
    EXPECT_EQ(lines[0].swatch, 0x102030u);
    EXPECT_EQ(lines[0].note, "300×600 мм");
    EXPECT_EQ(lines[0].packs, 0);
    EXPECT_EQ(lines[0].skuId, "P");

    EXPECT_EQ(lines[1].unit, "м²");
    EXPECT_DOUBLE_EQ(lines[1].quantity, 3.6);
    EXPECT_EQ(lines[1].unitPrice, 150000);
    EXPECT_EQ(lines[1].article, "A");
    EXPECT_EQ(lines[1].note, "декор, 600×200 мм · 3,5 м² облицовки");
    EXPECT_EQ(lines[1].packs, 5);
    EXPECT_EQ(lines[1].swatch, 0xE6E1D8u);

    // A key that the catalogue lacks stands in as the article, and the row falls back to pieces.
    EXPECT_EQ(lines[2].article, "gone");
    EXPECT_EQ(lines[2].unit, "шт");
    EXPECT_EQ(lines[2].quantity, 4);
    EXPECT_TRUE(lines[2].onRequest);
}

TEST(OfferLines, ObjectsWorksAndMaterials)
{
    Inputs in;
    model::Asset wc;
    wc.id = "wc";
    wc.article = "WC-9";
    wc.collection = "Нова";
    wc.color = "#FFFFFF";
    wc.price = 1234500;
    in.catalog.assets = {{"wc", wc}};
    model::Sku glue = tile("glue", 0, 0);
    glue.article = "G-25";
    glue.manufacturer = "Церезит";
    glue.price.perPack = 60000;
    in.catalog.skus = {{"glue", glue}};
    auto lw = line("object", "wc", 1234500);
    lw.bought = 1;
    auto furniture = line("object", "furniture", 100000);
    furniture.bought = 3;
    auto work3 = line("work", "lay", 100000);
    work3.qty = 3;
    work3.unit = "м²";
    auto work0 = line("work", "hole", 100000);
    auto consumable = line("adhesive", "glue", 180000);
    consumable.packs = 3;
    consumable.kg = 72.45;
    const auto emptyMaterial = line("primer", "", 0);
    in.estimate.lines = {lw, furniture, work3, work0, consumable, emptyMaterial};
    const std::vector<OfferLine> lines = buildLines(in.estimate, in.catalog);
    ASSERT_EQ(lines.size(), 5u);  // the material without SKU and sum is left out

    EXPECT_EQ(lines[0].ref, "glue");
    EXPECT_EQ(lines[0].article, "G-25");
    EXPECT_EQ(lines[0].detail, "Церезит");
    EXPECT_EQ(lines[0].unitPrice, 60000);
    EXPECT_EQ(lines[0].unit, "уп.");
    EXPECT_EQ(lines[0].quantity, 3);
    // The weight is rounded to one decimal, 72.45 to 72,5, and does not affect the quantity, which
    // counts packs.
    EXPECT_EQ(lines[0].note, "расход 72,5 кг");
    EXPECT_EQ(lines[0].number, 1);

    EXPECT_EQ(lines[1].article, "WC-9");
    EXPECT_EQ(lines[1].detail, "Нова");
    EXPECT_EQ(lines[1].swatch, 0xFFFFFFu);
    EXPECT_EQ(lines[1].unitPrice, 1234500);
    EXPECT_EQ(lines[2].article, "на заказ");
    // Without a catalogue price the unit price is derived from the sum: 100000 / 3 gives 33333, so
    // price times quantity may miss the sum by a few hundredths.
    EXPECT_EQ(lines[2].unitPrice, 33333);
    EXPECT_EQ(lines[2].swatch, 0xE6E1D8u);

    EXPECT_EQ(lines[3].unitPrice, 33333);
    EXPECT_EQ(lines[3].unit, "м²");
    EXPECT_EQ(lines[3].swatch, 0xFFFFFFu);
    // No quantity is set for this work, so there is nothing to divide by and the unit price stays
    // 0. Its sum is not zero, which keeps it from being marked on request.
    EXPECT_EQ(lines[4].unitPrice, 0);
    EXPECT_FALSE(lines[4].onRequest);
}

TEST(OfferLines, OnRequestAndManualPrices)
{
    Inputs in;
    // All of the first three lines have a zero sum, but only the plain one is on request. A
    // "custom:" key or a manually set price, here 4500, takes the mark away.
    auto noPrice = line("object", "sink", 0);
    auto own = line("object", "custom:1", 0);
    auto manual = line("object", "tap", 0);
    manual.priceManual = true;
    manual.unitPrice = 4500;
    auto discounted = line("object", "bath", 10000);
    discounted.discount = 1000;
    discounted.discountPct = 10;
    in.estimate.lines = {noPrice, own, manual, discounted};
    const std::vector<OfferLine> lines = buildLines(in.estimate, in.catalog);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].onRequest);
    EXPECT_FALSE(lines[1].onRequest);
    EXPECT_FALSE(lines[2].onRequest);
    EXPECT_EQ(lines[2].unitPrice, 4500);
    // The row's sum is after the discount, 10000 − 1000 = 9000, and amount keeps the figure before
    // it.
    EXPECT_EQ(lines[3].sum, 9000);
    EXPECT_EQ(lines[3].amount, 10000);
}

TEST(OfferLines, SizeAndDecorWords)
{
    model::Sku sku = tile("x", 0, 0);
    EXPECT_EQ(qor::offer::sizeText(sku), "300×600 мм");
    sku.size = {0, 300};
    // A size with a zero side gives no text at all rather than half a size.
    EXPECT_EQ(qor::offer::sizeText(sku), "");
    EXPECT_EQ(qor::offer::decorWord("decor"), "декор");
    EXPECT_EQ(qor::offer::decorWord("border"), "бордюр");
    EXPECT_EQ(qor::offer::decorWord("panel"), "панно");
    EXPECT_EQ(qor::offer::decorWord("tile"), "");
}
