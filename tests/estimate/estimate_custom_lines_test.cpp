/*
 * Pins how an estimate's lines get their units, how hand-made lines join them, and how a deal's
 * edits change or exclude them. Small builders make a tile line and a catalog whose numbers agree,
 * so expected results can be worked out by hand. The usual path is to fill the lines, call
 * computeLineUnits to set units, unit prices and calculated values, then apply setManualQty or
 * applyDealEdits on top. Edits find their line by its key, or a whole group by a "group:" key, and
 * the calculated values stay beside the edited ones.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimate/estimate_custom_lines.h"

using namespace qor::model;

namespace {

// The name is built from the key, which is why the warning expected for line T begins with "Строка
// T". Fields not set here keep their defaults, so a test fills in just the counts it is about.
EstimateLine lineOf(const std::string& kind, const std::string& key = "k")
{
    EstimateLine line;
    line.kind = kind;
    line.key = key;
    line.name = "Строка " + key;
    return line;
}

// The braces fill CustomLine by position, so the argument order here has to follow the order of
// its members.
CustomLine custom(const std::string& id, const std::string& name, const std::string& unit, const std::string& basis,
                  double qty, std::int64_t price)
{
    return {id, name, unit, basis, qty, price};
}

// Floors of 12.3456 m² and one untiled wall in two rooms.
ProjectEstimate tallied()
{
    // The two floors lie in different rooms, so a floor basis has to sum over rooms: 10.0 + 2.3456
    // = 12.3456, expected as 12.35 after rounding. The wall tally keeps its default area and gives
    // a wall basis of 0.
    ProjectEstimate e;
    FaceTally floor;
    floor.horizontal = true;
    floor.laidM2 = 10.0;
    FaceTally top = floor;
    top.laidM2 = 2.3456;
    FaceTally wall;
    e.rooms.resize(2);
    e.rooms[0].faces = {floor, wall};
    e.rooms[1].faces = {top};
    return e;
}

// Two 600 × 600 tiles sold in packs of 4 and priced per m², as computed before units are set.
Catalog tileCatalog()
{
    // One tile covers 0.36 m², so a pack of 4 covers 1.44 m². Both keys share the pack and the
    // price, which lets one estimate hold two separately edited tile lines.
    Sku sku;
    sku.id = "T";
    sku.pack.pcs = 4;
    sku.price.perM2 = 150000;
    Catalog catalog;
    catalog.skus["T"] = sku;
    sku.id = "T2";
    catalog.skus["T2"] = sku;
    return catalog;
}

// The numbers agree with the catalog and must be changed together: 7 packs × 4 = 28 pieces, 28 ×
// 0.36 = 10.08 m², and 10.08 × 150000 = 1512000.
EstimateLine tileLine()
{
    EstimateLine line = lineOf("tile", "T");
    line.packs = 7;
    line.bought = 28;
    line.m2 = 10.08;
    line.sum = 1512000;
    return line;
}

}  // namespace

TEST(EstimateCustomLines, HandMadeLinesByQuantityOrTiledBasis)
{
    ProjectEstimate e = tallied();
    EXPECT_DOUBLE_EQ(e.basisArea("floor"), 12.35);
    EXPECT_DOUBLE_EQ(e.basisArea("wall"), 0.0);
    EXPECT_DOUBLE_EQ(e.basisArea("tiled"), 12.35);
    addCustomLines(e, {custom("1", "Гидроизоляция пола", "м²", "floor", 1.0, 50000),
                       custom("2", "Демонтаж стен", "м²", "wall", 1.0, 50000),
                       custom("3", "", "шт", "", 2.0, 100), custom("4", "Вывоз мусора", "", "", 2.5, 150000),
                       custom("5", "Доставка", "рейс", "", 0.0, 100000)});
    ASSERT_EQ(e.lines.size(), 2u);
    const EstimateLine& area = e.lines[0];
    EXPECT_EQ(area.kind, "work");
    EXPECT_EQ(area.key, "custom:1");
    EXPECT_EQ(area.name, "Гидроизоляция пола");
    // The quantity multiplies the rounded area, so the sum is 12.35 × 50000 = 617500; the
    // unrounded 12.3456 would give 617280.
    EXPECT_DOUBLE_EQ(area.qty, 12.35);
    EXPECT_DOUBLE_EQ(area.m2, 12.35);
    EXPECT_EQ(area.bought, 0);
    EXPECT_EQ(area.sum, 617500);
    const EstimateLine& pieces = e.lines[1];
    // An empty unit becomes pieces. The sum follows the typed quantity and not the rounded count:
    // 2.5 × 150000 = 375000, where 3 pieces would cost 450000.
    EXPECT_EQ(pieces.unit, "шт");
    EXPECT_EQ(pieces.bought, 3);  // 2.5 rounds away from zero
    EXPECT_EQ(pieces.m2, 0.0);
    EXPECT_EQ(pieces.sum, 375000);
}

TEST(EstimateCustomLines, UnitsByKind)
{
    // Each expected value lists the counting unit, the pricing unit, the quantity and the quantity
    // the price applies to. The two units differ for tiles found in the catalog, which are bought
    // in packs or pieces but priced per m².
    const Catalog catalog = tileCatalog();
    EstimateLine loose = tileLine();
    // A key absent from the catalog gives no price per m², so the line is both counted and priced
    // by its 28 pieces.
    loose.key = "unknown";
    EstimateLine unpacked = tileLine();
    // Without packs the tile is counted in pieces, yet it is still priced by area.
    unpacked.packs = 0;
    EstimateLine work = lineOf("work");
    work.unit = "пог. м";
    work.qty = 4.2;
    EstimateLine workByArea = lineOf("work");
    // A work without a unit of its own falls back to m² when it has an area.
    workByArea.m2 = 5.0;
    EstimateLine finish = lineOf("finish");
    finish.bought = 2;
    EstimateLine packed = lineOf("grout");
    packed.packs = 3;
    EstimateLine weighed = lineOf("slope_mix");
    weighed.kg = 12.5;
    EstimateLine object = lineOf("object");
    object.bought = 1;
    struct Case {
        EstimateLine line;
        LineUnits expected;
    };
    const std::vector<Case> cases = {
        {tileLine(), {"уп.", "м²", 7, 10.08}},    {unpacked, {"шт", "м²", 28, 10.08}},
        {loose, {"шт", "шт", 28, 28}},            {work, {"пог. м", "пог. м", 4.2, 4.2}},
        {workByArea, {"м²", "м²", 5, 5}},         {finish, {"шт", "шт", 2, 2}},
        {packed, {"уп.", "уп.", 3, 3}},           {weighed, {"кг", "кг", 12.5, 12.5}},
        {object, {"шт", "шт", 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(lineUnits(c.line, catalog), c.expected) << c.line.kind << " " << c.line.key;
    // An unknown kind such as "other" counts as a material. A finish does not, although
    // groupKeyOfKind places it in the materials group, so the two functions can't stand in for
    // each other.
    for (const char* kind : {"adhesive", "grout", "cleaner", "primer", "waterproofing", "slope_mix", "other"})
        EXPECT_TRUE(isMaterialKind(kind)) << kind;
    for (const char* kind : {"tile", "object", "work", "finish", "profile"}) EXPECT_FALSE(isMaterialKind(kind)) << kind;
}

TEST(EstimateCustomLines, ComputedUnitPricesAndCalculatedValues)
{
    ProjectEstimate e;
    e.lines = {tileLine(), lineOf("object")};
    // With a quantity of 0 there is nothing to divide the sum by, so the unit price stays 0 even
    // though the sum is 5000.
    e.lines[1].sum = 5000;  // bought 0: no unit price
    e.computeLineUnits(tileCatalog());
    EXPECT_EQ(e.lines[0].unit, "уп.");
    EXPECT_EQ(e.lines[0].priceUnit, "м²");
    EXPECT_DOUBLE_EQ(e.lines[0].qty, 7.0);
    EXPECT_DOUBLE_EQ(e.lines[0].calcQty, 7.0);
    EXPECT_EQ(e.lines[0].unitPrice, 150000);
    EXPECT_EQ(e.lines[0].calcSum, 1512000);
    // The unit price belongs to the pricing unit: 150000 goes with 10.08 m², not with the 7 packs
    // held in qty.
    EXPECT_DOUBLE_EQ(priceQuantity(e.lines[0]), 10.08);
    EXPECT_EQ(e.lines[1].unitPrice, 0);
    EXPECT_DOUBLE_EQ(priceQuantity(e.lines[1]), 0.0);
}

TEST(EstimateCustomLines, HandQuantityRescalesTheLine)
{
    ProjectEstimate e;
    e.lines = {tileLine()};
    e.computeLineUnits(tileCatalog());
    EstimateLine line = e.lines[0];
    // Going from 7 to 10 packs scales the other counts by 10/7: 28 pieces become 40 and 10.08 m²
    // becomes 14.4. The area is compared with a tolerance because the scaling is done in floating
    // point.
    setManualQty(line, 10.0);
    EXPECT_EQ(line.packs, 10);
    EXPECT_EQ(line.bought, 40);
    EXPECT_NEAR(line.m2, 14.4, 1e-12);
    EXPECT_DOUBLE_EQ(line.qty, 10.0);

    // A line counted in kilograms has no packs to scale, so its weight follows the typed quantity
    // directly.
    EstimateLine weighed = lineOf("grout");
    weighed.unit = "кг";
    weighed.qty = 4.0;
    weighed.kg = 4.0;
    setManualQty(weighed, 5.0);
    EXPECT_DOUBLE_EQ(weighed.kg, 5.0);
}

// A line counted in packs takes a whole number of packs: what shows as 0 packs buys no piece, no
// area and charges nothing, and a fraction of a pack is rounded like any count.
TEST(EstimateCustomLines, HandQuantityInPacksIsAWholeCountThatTheSumFollows)
{
    struct Case {
        double typed;
        std::int32_t packs;
        std::int64_t sum;
    };
    // For 2.5 the count rounds to 3 packs, which is 12 pieces and 4.32 m², and 4.32 × 150000 =
    // 648000. Each case builds a new estimate because applyDealEdits changes it in place.
    for (const Case& c : {Case{0.0001, 0, 0}, Case{0.4, 0, 0}, Case{2.5, 3, 648000}, Case{7.0, 7, 1512000}}) {
        ProjectEstimate e;
        e.lines = {tileLine()};
        e.computeLineUnits(tileCatalog());
        Deal deal;
        deal.edits["T"].qty = c.typed;
        applyDealEdits(e, deal, {});
        const EstimateLine& line = e.lines[0];
        EXPECT_EQ(line.packs, c.packs) << c.typed;
        EXPECT_EQ(line.bought, 4 * c.packs) << c.typed;
        EXPECT_NEAR(line.m2, 1.44 * c.packs, 1e-9) << c.typed;
        EXPECT_DOUBLE_EQ(line.qty, c.packs) << c.typed;
        EXPECT_EQ(line.sum, c.sum) << c.typed;
    }
}

// The largest hand quantity, the same for every line, keeps pieces and packs exact in 64 bits:
// packs of 4 at the limit are 4 000 000 000 pieces, past what 32 bits hold, and the area follows.
TEST(EstimateCustomLines, LargestHandQuantityKeepsPiecesCountable)
{
    ProjectEstimate e;
    e.lines = {tileLine()};
    e.computeLineUnits(tileCatalog());
    EstimateLine line = e.lines[0];
    setManualQty(line, kMaxManualQty);
    EXPECT_EQ(line.packs, 1'000'000'000);
    EXPECT_EQ(line.bought, 4'000'000'000);
    EXPECT_NEAR(line.m2, 1.44e9, 1e-3);
    // The second edit starts from the line already scaled to the limit, not from the original 7
    // packs. The pieces must still come out as 195 225 786 × 4, with no rounding error left over
    // from the first scaling.
    setManualQty(line, 195'225'786);
    EXPECT_EQ(line.bought, 780'903'144) << "scaled back from the large count, still exact";

    EXPECT_EQ(manualQtyLimitText("уп."), "не больше 1 000 000 000 уп.");
    // An empty unit must leave no trailing space after the number.
    EXPECT_EQ(manualQtyLimitText(""), "не больше 1 000 000 000");
}

// The line's own edit decides first, then the edit of its group, then the hidden list. An edit
// decides only if it sets included or excluded; one that sets just a reserve lets the question
// pass on, so G is still hidden by the list.
TEST(EstimateCustomLines, OwnEditThenGroupEditThenHiddenList)
{
    Deal deal;
    deal.edits["group:works"].excluded = true;
    deal.edits["work:cuts"].included = true;
    deal.edits["custom:9"].included = true;
    deal.edits["G"].reserve = 0.1;  // decides nothing
    const std::vector<std::string> hidden = {"custom:9", "G", "group:objects"};
    // The lambda captures the deal by reference, so the group edit added further down takes effect
    // in the later call.
    const auto out = [&](const std::string& kind, const std::string& key) {
        return isExcluded(deal, hidden, lineOf(kind, key), groupKeyOfKind(kind));
    };
    EXPECT_TRUE(out("work", "work:lay_wall"));
    EXPECT_FALSE(out("work", "work:cuts"));
    EXPECT_FALSE(out("work", "custom:9"));
    EXPECT_TRUE(out("grout", "G"));
    EXPECT_TRUE(out("object", "asset-1"));
    EXPECT_FALSE(out("tile", "T"));
    deal.edits["group:objects"].included = true;
    EXPECT_FALSE(out("object", "asset-1"));
    // A line with neither a key nor a group key matches no entry and stays in the estimate.
    EXPECT_FALSE(isExcluded(deal, {"group:tiles"}, lineOf("tile", ""), ""));
}

TEST(EstimateCustomLines, DealEditsSetQuantitiesPricesAndMoveExcludedLines)
{
    ProjectEstimate e;
    EstimateLine priced = tileLine();
    priced.key = "T2";
    // The area is lowered while the sum stays 1512000, which amounts to 175000 per m². The hand
    // price of 150000 therefore visibly changes the sum, to 8.64 × 150000 = 1296000.
    priced.m2 = 8.64;
    e.lines = {tileLine(), lineOf("work", "work:cuts"), priced};
    e.computeLineUnits(tileCatalog());
    Deal deal;
    deal.edits["T"].qty = 10.0;
    // calcQty holds the calculated quantity the edit was made against. It says 6 while the
    // estimate now computes 7, and that difference triggers the warning; the typed 10 is kept.
    deal.edits["T"].calcQty = 6.0;
    deal.edits["T2"].price = 150000;
    deal.edits["group:works"].excluded = true;
    applyDealEdits(e, deal, {});

    // An excluded line moves to its own list instead of being deleted, and the remaining lines
    // keep their order, so T2 is now at index 1.
    ASSERT_EQ(e.lines.size(), 2u);
    ASSERT_EQ(e.excluded.size(), 1u);
    EXPECT_EQ(e.excluded[0].key, "work:cuts");
    const EstimateLine& t = e.lines[0];
    EXPECT_TRUE(t.qtyManual);
    EXPECT_FALSE(t.priceManual);
    EXPECT_EQ(t.packs, 10);
    EXPECT_NEAR(t.m2, 14.4, 1e-12);
    EXPECT_EQ(t.sum, 2160000);  // the unchanged price per m² over the new area
    EXPECT_EQ(t.calcSum, 1512000);
    const EstimateLine& t2 = e.lines[1];
    EXPECT_EQ(t2.key, "T2");
    EXPECT_TRUE(t2.priceManual);
    EXPECT_EQ(t2.unitPrice, 150000);
    EXPECT_EQ(t2.sum, 1296000);
    EXPECT_EQ(e.warnings, (std::vector<std::string>{
                              "Строка T: расчёт изменился — 6 уп. → 7 уп., в смете оставлено 10 уп. (вручную)"}));

    // An empty deal with nothing hidden must leave the estimate equal in every compared field,
    // even when units were never computed.
    ProjectEstimate untouched;
    untouched.lines = {tileLine()};
    const ProjectEstimate before = untouched;
    applyDealEdits(untouched, Deal{}, {});
    EXPECT_EQ(untouched, before);
}
