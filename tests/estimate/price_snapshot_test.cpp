/*
 * Checks that a deal can freeze its prices and keep its total while the catalogue and the rates
 * move on. Capturing writes article, material and product prices, the works and furniture rates
 * and a date into the deal; catalogWithSnapshot and settingsWithSnapshot lay them back over
 * current data. offerTotals returns the frozen total first and the current one second. The fixture
 * supplies a room that draws on each of these price sources, and the later tests work on small
 * hand-made deals.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "estimate/estimate.h"
#include "estimate/price_snapshot.h"
#include "model/catalog.h"
#include "model/deal.h"
#include "model/project.h"
#include "model/salon_rules.h"

using namespace qor::model;

namespace {

// The objects differ in x only; y stays at 1000, half the depth of the 2000 room used below, and z
// at the floor.
Object placed(const std::string& id, const std::string& asset, double x)
{
    Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {x, 1000.0, 0.0};
    return o;
}

// One room whose floor is tiled with the article "X" and whose first wall is painted with the library
// material "X" (the same id), with a priced basin, a built-in furniture preset and floor laying works.
struct Snapshot : ::testing::Test {
    Project project;
    Catalog catalog;
    EstimateSettings settings;

    Snapshot()
    {
        Room room = rectRoom("Ванная", 3000, 2000, 2700);
        room.finishes["floor"].skuSlots = {"X"};
        room.finishes["floor"].autoStart = false;
        SurfaceFinish paint;
        paint.base = FinishBase::Paint;
        // The same id "X" as the floor tile, on purpose: a snapshot keyed by bare id would let one
        // price overwrite the other.
        paint.material = "X";
        room.finishes["wall:0"] = paint;
        room.objects = {placed("b1", "basin", 1000.0), placed("f1", "furniture.base", 2200.0)};
        project.rooms = {room};

        Sku tile;
        tile.id = "X";
        tile.name = "Керамогранит";
        tile.size = {600, 300};
        // The first number is the price per m²; the second is the slot that also carries the
        // single price of a material or a product in a snapshot.
        tile.price = {150000, 2700, 0};
        catalog.skus["X"] = tile;
        LibraryMaterial material;
        material.id = "X";
        material.name = "Краска";
        material.priceAmount = 200000;
        catalog.materials["X"] = material;
        Asset basin;
        basin.id = "basin";
        basin.name = "Раковина";
        basin.size = {500, 400, 800};
        basin.price = 1200000;
        catalog.assets["basin"] = basin;
        // Gives the total a works share, so that a later rise of the floor rate shows in it.
        settings.rules.works.enabled = true;
        settings.rules.works.layFloorPerM2 = 80000;
    }

    // Computed anew on each call from the project, catalogue and settings as they stand at that
    // moment.
    std::int64_t total() const { return computeEstimate(project, catalog, settings).total; }
};

}  // namespace

TEST_F(Snapshot, CaptureRebuildsPricesByWhatEachLineWasPricedFrom)
{
    // A leftover entry and an old date: capturing must replace the earlier snapshot, not merge
    // into it.
    project.deal.prices["sku:GONE"] = {1, 2, 3};
    project.deal.pricesDate = "01.01.2020";
    capturePriceSnapshot(project.deal, project, catalog, settings, "17.12.2025");

    // An article and a library material sharing an id each keep their own price; furniture is covered
    // by its frozen rates, not by a price entry.
    const std::map<std::string, FixedPrice> expected = {
        {"sku:X", {150000, 2700, 0}}, {"material:X", {0, 200000, 0}}, {"asset:basin", {0, 1200000, 0}}};
    // Comparing the whole map proves that "sku:GONE" has gone and that the furniture preset added
    // no entry.
    EXPECT_EQ(project.deal.prices, expected);
    EXPECT_EQ(project.deal.works, settings.rules.works);
    EXPECT_EQ(project.deal.furniture, settings.rules.furniture);
    EXPECT_EQ(project.deal.pricesDate, "17.12.2025");
}

TEST_F(Snapshot, FrozenTotalIgnoresEveryLaterPriceChange)
{
    const std::int64_t before = total();
    capturePriceSnapshot(project.deal, project, catalog, settings, "17.12.2025");
    // Capturing at unchanged prices must not move the total. It stops the test here, since each
    // comparison below relies on this value.
    ASSERT_EQ(total(), before);

    struct Change {
        const char* what;
        std::function<void(Catalog&, EstimateSettings&)> apply;
    };
    // Each row raises one price source by 50000, one for each kind of price the fixture uses.
    const std::vector<Change> changes = {
        {"tile price", [](Catalog& c, EstimateSettings&) { c.skus["X"].price.perM2 += 50000; }},
        {"material of the tile's id", [](Catalog& c, EstimateSettings&) { c.materials["X"].priceAmount += 50000; }},
        {"product price", [](Catalog& c, EstimateSettings&) { c.assets["basin"].price += 50000; }},
        {"furniture rates", [](Catalog&, EstimateSettings& s) { s.rules.furniture.assembly += 50000; }},
        {"works prices", [](Catalog&, EstimateSettings& s) { s.rules.works.layFloorPerM2 += 50000; }},
    };
    for (const Change& change : changes) {
        // Copies are raised, not the fixture's own data, so the rises do not add up from row to
        // row.
        Catalog raisedCatalog = catalog;
        EstimateSettings raisedSettings = settings;
        change.apply(raisedCatalog, raisedSettings);
        const auto [frozen, current] = offerTotals(project, raisedCatalog, raisedSettings);
        EXPECT_EQ(frozen, before) << change.what;
        // Shows that the raised price really enters the estimate; without it, an equal frozen
        // total could just mean that the price is not used at all.
        EXPECT_GT(current, before) << change.what;
    }
}

TEST_F(Snapshot, WithoutSnapshotBothTotalsFollowTheCatalogue)
{
    // With nothing captured there is no frozen side, so both totals come from the current prices.
    const auto [frozen, current] = offerTotals(project, catalog, settings);
    EXPECT_EQ(frozen, current);
    EXPECT_EQ(frozen, total());
    EXPECT_FALSE(hasPriceSnapshot(project.deal));
}

TEST(PriceSnapshot, CaptureOfAnEmptyProjectStillFreezes)
{
    Project project;
    EstimateSettings settings;
    settings.rules.works.cutPerPiece = 5000;
    capturePriceSnapshot(project.deal, project, Catalog{}, settings, "02.03.2025");
    // There are no lines to price, yet the rates and the date are stored, so an empty price map
    // does not mean that there is no snapshot.
    EXPECT_TRUE(project.deal.prices.empty());
    EXPECT_EQ(project.deal.works, settings.rules.works);
    EXPECT_EQ(project.deal.pricesDate, "02.03.2025");
    EXPECT_TRUE(hasPriceSnapshot(project.deal));

    // Dropping must clear each part of the snapshot: the deal has to equal a new one, date and
    // rates included.
    dropPriceSnapshot(project.deal);
    EXPECT_EQ(project.deal, Deal{});
}

TEST(PriceSnapshot, CatalogueCopyTakesOnlyKnownKindsAndIds)
{
    Catalog catalog;
    catalog.skus["S"].id = "S";
    catalog.skus["S"].price = {1, 2, 3};
    catalog.assets["A"].id = "A";
    catalog.materials["M"].id = "M";
    catalog.materials["a:b"].id = "a:b";
    Deal deal;
    // Keys are a kind, a colon and an id. The entries with 9s must have no effect: an unknown
    // article, a key without a kind, an empty key, an unknown kind and a built-in preset. The 7s
    // around the asset's 40 show that only the middle number is taken for a product.
    deal.prices = {{"sku:S", {10, 20, 30}},  {"asset:A", {7, 40, 7}},       {"material:M", {0, 50, 0}},
                   {"material:a:b", {0, 60, 0}}, {"sku:GONE", {9, 9, 9}},   {"S", {9, 9, 9}},
                   {"", {9, 9, 9}},          {"tile:S", {9, 9, 9}},        {"asset:furniture.base", {0, 9, 0}}};

    Catalog expected = catalog;
    expected.skus["S"].price = {10, 20, 30};
    expected.assets["A"].price = 40;
    expected.materials["M"].priceAmount = 50;
    // The id is everything after the first colon.
    expected.materials["a:b"].priceAmount = 60;
    const Catalog frozen = catalogWithSnapshot(catalog, deal);
    // Equality of the whole catalogue also proves that no entry was created for the unknown ids.
    EXPECT_EQ(frozen, expected);
    // A built-in furniture preset is not in the asset map and keeps its own price.
    EXPECT_EQ(frozen.findAsset("furniture.base")->price, catalog.findAsset("furniture.base")->price);
}

TEST(PriceSnapshot, SettingsTakeTheFrozenWorksAndFurnitureRates)
{
    EstimateSettings settings;
    settings.rules.works.layWallPerM2 = 100;
    Deal deal;
    // A deal without frozen rates leaves the settings as they are.
    EXPECT_EQ(settingsWithSnapshot(settings, deal), settings);

    // The rates are optional in the deal, so each must be given a value before its fields can be
    // set.
    deal.works = WorkPrices{};
    deal.works->layWallPerM2 = 200;
    deal.furniture = FurniturePrices{};
    deal.furniture->hinge = 1;
    const EstimateSettings frozen = settingsWithSnapshot(settings, deal);
    EXPECT_EQ(frozen.rules.works, *deal.works);
    EXPECT_EQ(frozen.rules.furniture, *deal.furniture);
    // Rules outside works and furniture are not part of the snapshot and stay current.
    EXPECT_EQ(frozen.rules.adhesiveBySize, settings.rules.adhesiveBySize);
}

TEST(PriceSnapshot, FrozenFurnitureRatesAreStoredWithTheDeal)
{
    Deal deal;
    deal.prices["sku:S"] = {1, 0, 0};
    deal.furniture = FurniturePrices{};
    deal.furniture->drawer = 123;
    const nlohmann::json j = deal;
    ASSERT_TRUE(j.contains("furniture"));
    EXPECT_EQ(j["furniture"]["drawer"], 123);
    // Zero prices are left out of the stored entry, so {1, 0, 0} is written as perM2 alone and the
    // zeros return on reading.
    EXPECT_EQ(j["prices"]["sku:S"], nlohmann::json({{"perM2", 1}}));
    EXPECT_EQ(j.get<Deal>(), deal);

    // Deals stored before the rates were frozen read without them.
    EXPECT_FALSE(nlohmann::json::parse(R"({"prices": {"sku:S": {"perM2": 1}}})").get<Deal>().furniture);
}
