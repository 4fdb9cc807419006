/*
 * Checks how a project estimate becomes table rows, section totals and summary lines. estimateRows
 * puts lines under group headers and takes article details from the catalog, while estimateTotals
 * reads the estimate directly and feeds estimateSummaryLines. A mixed estimate with lines from all
 * five groups backs most tests, so its amounts recur in the expected sums.
 */
#include "desktop/present/estimate_rows.h"

#include <gtest/gtest.h>

#include "model/catalog.h"

namespace qor::desktop {
namespace {

// A line with no sum also gets no unit price, which is what makes it eligible to count as
// unpriced. The discount is kept apart and is not taken off the sum.
model::EstimateLine line(const std::string& key, const std::string& kind, std::int64_t sum, std::int64_t discount = 0)
{
    model::EstimateLine l;
    l.key = key;
    l.name = "name of " + key;
    l.kind = kind;
    l.sum = sum;
    l.discount = discount;
    l.unitPrice = sum > 0 ? 100 : 0;
    return l;
}

// One line of every group, listed out of group order, with the finish before the consumable.
model::ProjectEstimate mixedEstimate()
{
    model::ProjectEstimate e;
    e.lines = {line("paint", "finish", 500),       line("work:lay_wall", "work", 7000, 700),
               line("T1", "tile", 10000, 1000),    line("grout", "grout", 300),
               line("bath", "object", 50000, 5000), line("edge", "profile", 900),
               line("custom:1", "work", 2000),      line("T2", "tile", 20000)};
    // The sum of the line discounts above: 700 + 1000 + 5000. VAT and total, in contrast, do not
    // follow from the lines, so finding them in the totals shows they are passed through rather
    // than recomputed.
    e.lineDiscounts = 6700;
    e.projectDiscount = 1000;
    e.vat = 12345;
    e.pricesIncludeVat = false;
    e.total = 99999;
    return e;
}

TEST(EstimateRows, EmptyEstimateHasNoRowsAndZeroTotals)
{
    model::ProjectEstimate e;
    e.pricesIncludeVat = false;
    EXPECT_TRUE(estimateRows(e, model::Catalog{}).empty());
    EstimateTotals expected;
    expected.vatIncluded = false;
    EXPECT_EQ(estimateTotals(e), expected);

    const std::vector<EstimateSummaryLine> summary = estimateSummaryLines(estimateTotals(e));
    // At zero, tiles, materials and objects keep a true flag while works and profiles get false;
    // the last test has amounts in all five and expects true throughout.
    const std::vector<EstimateSummaryLine> want = {{"Плитка", 0, true},
                                                   {"Материалы", 0, true},
                                                   {"Сантехника и мебель", 0, true},
                                                   {"Работы", 0, false},
                                                   {"Погонаж", 0, false}};
    EXPECT_EQ(summary, want);
}

TEST(EstimateRows, GroupsInFixedOrderWithFinishesAfterConsumables)
{
    // Five headers and eight lines make thirteen rows. Within a group the estimate's order is
    // kept, T1 before T2, except that "paint" moves behind "grout" although it is listed first.
    const std::vector<EstimateRow> rows = estimateRows(mixedEstimate(), model::Catalog{});
    const std::vector<std::pair<std::uint32_t, std::string>> want = {
        {0, "group:tiles"},   {1, "T1"},   {1, "T2"},
        {0, "group:materials"}, {1, "grout"}, {1, "paint"},
        {0, "group:objects"}, {1, "bath"},
        {0, "group:profiles"}, {1, "edge"},
        {0, "group:works"},   {1, "work:lay_wall"}, {1, "custom:1"},
    };
    ASSERT_EQ(rows.size(), want.size());
    std::string group;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, want[i].first) << i;
        // Headers are identified by their group and lines by their key, matching the second half
        // of the expected pairs.
        EXPECT_EQ(rows[i].kind == 0 ? rows[i].group : rows[i].key, want[i].second) << i;
        if (rows[i].kind == 0) group = rows[i].group;
        EXPECT_EQ(rows[i].group, group) << i;  // every line row carries its header's group
        EXPECT_FALSE(rows[i].excluded);
    }
    EXPECT_EQ(rows[0].title, "Плитка");
    EXPECT_EQ(rows[3].title, "Материалы");
    EXPECT_EQ(rows[6].title, "Сантехника и мебель");
    EXPECT_EQ(rows[8].title, "Профили и погонаж");
    EXPECT_EQ(rows[10].title, "Работы и услуги");
    EXPECT_EQ(rows[1].title, "name of T1");
}

TEST(EstimateRows, HeadersCarryTheSumsOfTheirLines)
{
    const std::vector<EstimateRow> rows = estimateRows(mixedEstimate(), model::Catalog{});
    const EstimateRow& tiles = rows[0];
    // 10000 + 20000, with the discount of T1 alone, leaves a net of 29000. Works add up the same
    // way: 7000 + 2000 less 700 gives 8300.
    EXPECT_EQ(tiles.amount, 30000);
    EXPECT_EQ(tiles.discount, 1000);
    EXPECT_EQ(tiles.net, 29000);
    EXPECT_EQ(rows[1].net, 9000);  // a line's discount makes its net smaller than its amount
    const EstimateRow& works = rows[10];
    EXPECT_EQ(works.amount, 9000);
    EXPECT_EQ(works.net, 8300);
    // Headers keep the defaults apart from title, group and the sums.
    EstimateRow bare = tiles;
    // Clears the fields a header may fill on a copy and compares the rest with a default row, so
    // any further field set on a header makes this fail.
    bare.title.clear();
    bare.group.clear();
    bare.amount = bare.discount = bare.net = 0;
    EstimateRow header;
    header.kind = 0;
    EXPECT_EQ(bare, header);
}

TEST(EstimateRows, UnitsByKindAreaAndOwnLines)
{
    // Tiles, objects and profiles are shown in pieces whatever unit the line has. Consumables,
    // finishes and work with an area keep the line's unit; work without an area falls back to
    // pieces. Lines whose key starts with "custom:" keep their own unit, even with nothing after
    // the colon, but a plain "custom" does not qualify.
    const struct {
        const char* key;
        const char* kind;
        double m2;
        const char* lineUnit;
        const char* unit;
        bool custom;
    } cases[] = {
        {"T1", "tile", 3.0, "уп.", "шт", false},
        {"bath", "object", 0.0, "шт", "шт", false},
        {"edge", "profile", 0.0, "м", "шт", false},
        {"grout", "grout", 2.0, "кг", "кг", false},
        {"work:lay_wall", "work", 12.5, "м²", "м²", false},
        {"work:holes", "work", 0.0, "шт", "шт", false},
        {"paint", "finish", 4.0, "м²", "м²", false},
        {"custom:abc", "work", 3.0, "услуга", "услуга", true},
        {"custom:", "work", 0.0, "час", "час", true},
        {"custom", "work", 0.0, "час", "шт", false},
    };
    for (const auto& c : cases) {
        model::ProjectEstimate e;
        e.lines.push_back(line(c.key, c.kind, 100));
        e.lines.back().m2 = c.m2;
        e.lines.back().unit = c.lineUnit;
        const std::vector<EstimateRow> rows = estimateRows(e, model::Catalog{});
        // One header and one line, so index 1 below is the line under test.
        ASSERT_EQ(rows.size(), 2u) << c.key;
        EXPECT_EQ(rows[1].unit, c.unit) << c.key;
        EXPECT_EQ(rows[1].custom, c.custom) << c.key;
        EXPECT_EQ(rows[1].lineUnit, c.lineUnit) << c.key;
    }
}

TEST(EstimateRows, ExcludedLinesComeLastUnderTheirOwnHeader)
{
    model::ProjectEstimate e = mixedEstimate();
    e.excluded.push_back(line("T9", "tile", 4000, 400));
    const std::vector<EstimateRow> rows = estimateRows(e, model::Catalog{});
    // The thirteen rows of the mixed estimate plus a header and one excluded line, which puts that
    // header at index 13.
    ASSERT_EQ(rows.size(), 15u);
    const EstimateRow& header = rows[13];
    EXPECT_EQ(header.kind, 0u);
    EXPECT_EQ(header.title, "Не входит в смету");
    EXPECT_EQ(header.group, "");
    EXPECT_EQ(header.net, 3600);
    EXPECT_FALSE(header.excluded);
    EXPECT_EQ(rows[14].key, "T9");
    // The row keeps the group its kind belongs to, while the header above it has an empty group,
    // so the group alone does not tell where a row is listed.
    EXPECT_EQ(rows[14].group, "group:tiles");
    EXPECT_TRUE(rows[14].excluded);
    // Listed once: the tiles group holds only the estimate's own tile lines.
    EXPECT_EQ(rows[0].amount, 30000);

    // Not counted in the totals.
    EXPECT_EQ(estimateTotals(e), estimateTotals(mixedEstimate()));
}

TEST(EstimateRows, LineRowCopiesTheLineAndItsArticle)
{
    model::Catalog catalog;
    model::Sku sku;
    // The id equals the line's key below; that match is how the row gets its colour, tile size and
    // pack weight.
    sku.id = "T1";
    sku.size = {600, 300};
    sku.color = "#ffffff";
    sku.pack = {8, 1.44, 25.5};
    sku.price.perM2 = 150000;
    sku.pieceM2 = 0.18;
    catalog.skus.emplace(sku.id, sku);

    model::EstimateLine l = line("T1", "tile", 216000, 1000);
    l.whole = 30;
    l.cuts = 10;
    l.cutTiles = 6;
    l.withReserve = 40;
    l.bought = 40;
    l.packs = 5;
    l.m2 = 7.2;
    l.laidM2 = 6.1;
    // A fraction, shown in the row as 10 percent. The two values below are percentages already and
    // are copied unscaled; the line's reservePct arrives as the row's sparePct, not as its
    // reservePct.
    l.reserve = 0.1;
    l.reserveManual = true;
    l.cutWastePct = 4.5;
    l.reservePct = 13.5;
    l.unit = "уп.";
    l.priceUnit = "м²";
    l.qty = 5;
    l.calcQty = 4;
    l.unitPrice = 150000;
    l.qtyManual = true;
    model::ProjectEstimate e;
    e.lines.push_back(l);

    // Index 0 is the group header. The row is copied out, so it outlives the temporary vector.
    const EstimateRow row = estimateRows(e, catalog)[1];
    EXPECT_EQ(row.whole, 30);
    EXPECT_EQ(row.cuts, 10);
    EXPECT_EQ(row.pieces, 40);
    EXPECT_EQ(row.packs, 5);
    EXPECT_DOUBLE_EQ(row.area, 7.2);
    EXPECT_DOUBLE_EQ(row.reservePct, 10.0);
    EXPECT_DOUBLE_EQ(row.cutWastePct, 4.5);
    EXPECT_DOUBLE_EQ(row.sparePct, 13.5);
    EXPECT_EQ(row.net, 215000);
    EXPECT_EQ(row.priceUnit, "м²");
    EXPECT_DOUBLE_EQ(row.qty, 5);
    EXPECT_DOUBLE_EQ(row.calcQty, 4);
    EXPECT_EQ(row.price, 150000);
    EXPECT_TRUE(row.manualQty);
    EXPECT_FALSE(row.manualPrice);
    EXPECT_TRUE(row.manualReserve);
    EXPECT_EQ(row.color, "#ffffff");
    EXPECT_DOUBLE_EQ(row.tileLength, 600);
    EXPECT_DOUBLE_EQ(row.tileWidth, 300);
    EXPECT_DOUBLE_EQ(row.packKg, 25.5);
    EXPECT_DOUBLE_EQ(row.laidArea, 6.1);
    EXPECT_EQ(row.quantityText, model::lineQuantityText(l, catalog));
    EXPECT_FALSE(row.quantityText.empty());
    EXPECT_EQ(row.pack, model::linePackInfo(l, catalog));
    EXPECT_EQ(row.pack.perPack, 8);

    // The laid area belongs to tile lines only, and an unknown article leaves the article fields empty.
    e.lines[0].kind = "grout";
    // Kind and key change for separate reasons: the kind drops the laid area although the line
    // still holds 6.1, and the key "G" is not in the catalog, which empties the article fields.
    e.lines[0].key = "G";
    const EstimateRow grout = estimateRows(e, catalog)[1];
    EXPECT_DOUBLE_EQ(grout.laidArea, 0.0);
    EXPECT_EQ(grout.color, "");
    EXPECT_DOUBLE_EQ(grout.tileLength, 0.0);
    EXPECT_EQ(grout.pack, model::LinePackInfo{});
}

TEST(EstimateRows, TotalsBySectionAndSummaryLines)
{
    model::ProjectEstimate e = mixedEstimate();
    model::EstimateLine unpriced = line("adhesive", "adhesive", 0);
    e.lines.push_back(unpriced);
    model::EstimateLine ownUnpriced = line("custom:2", "work", 0);
    e.lines.push_back(ownUnpriced);
    EXPECT_TRUE(isUnpricedLine(unpriced));
    // The user's own lines, keyed "custom:", are not reported as unpriced even with neither price
    // nor amount.
    EXPECT_FALSE(isUnpricedLine(ownUnpriced));
    model::EstimateLine pricedOnly = unpriced;
    pricedOnly.unitPrice = 1;  // a price without an amount still counts as priced
    EXPECT_FALSE(isUnpricedLine(pricedOnly));

    const EstimateTotals t = estimateTotals(e);
    EXPECT_EQ(t.tiles, 29000);
    EXPECT_EQ(t.materials, 800);  // the finish counts with the consumables
    EXPECT_EQ(t.objects, 45000);
    EXPECT_EQ(t.works, 8300);
    EXPECT_EQ(t.profiles, 900);
    // Line discounts of 6700 plus the project discount of 1000. The section sums above are net of
    // the line discounts only.
    EXPECT_EQ(t.discount, 7700);
    EXPECT_EQ(t.vat, 12345);
    EXPECT_FALSE(t.vatIncluded);
    EXPECT_EQ(t.total, 99999);
    // Eight mixed lines and the two added ones. Both have zero sums, so the section amounts stay
    // as they were, and just the adhesive counts as unpriced.
    EXPECT_EQ(t.lineCount, 10u);
    EXPECT_EQ(t.unpricedCount, 1u);

    const std::vector<EstimateSummaryLine> want = {{"Плитка", 29000, true},
                                                   {"Материалы", 800, true},
                                                   {"Сантехника и мебель", 45000, true},
                                                   {"Работы", 8300, true},
                                                   {"Погонаж", 900, true}};
    EXPECT_EQ(estimateSummaryLines(t), want);
}

}  // namespace
}  // namespace qor::desktop
