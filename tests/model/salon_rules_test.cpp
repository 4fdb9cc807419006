/*
 * Checks the JSON form of SalonRules: what a missing key means, which blocks are written, and
 * which inputs are refused. Most tests parse a text with salonRulesRead, compare fields, then
 * write the rules out and read them again. The adhesive table gets the closest look, since its
 * rows may be given as a layer or as a consumption and are stored as layers. The last test holds
 * the reader to all or nothing: wrong types throw and the target keeps its values.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/salon_rules.h"

using nlohmann::json;
using qor::model::AdhesiveLayer;
using qor::model::FurniturePrices;
using qor::model::kEveryTileSize;
using qor::model::SalonRules;
using ::testing::HasSubstr;

namespace {

SalonRules salonRulesRead(const std::string& text) { return json::parse(text).get<SalonRules>(); }

// Returns the keys in the object's own order, which for this JSON type is alphabetical, so
// expected lists must be sorted.
std::vector<std::string> keysOf(const json& j)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    return keys;
}

TEST(SalonRulesJson, EmptyObjectGivesTheBuiltInRules)
{
    const SalonRules r = salonRulesRead("{}");
    EXPECT_EQ(r, SalonRules{});
    EXPECT_EQ(r.defaultThickness, 8.0);
    EXPECT_EQ(r.adhesiveKgPerM2PerMm, 1.4);
    EXPECT_EQ(r.vatPct, 20.0);
    EXPECT_TRUE(r.pricesIncludeVat);
    EXPECT_TRUE(r.waterproofingWetRooms);
    EXPECT_EQ(r.showerWaterproofHeight, 2000.0);
    EXPECT_FALSE(r.works.enabled);
    EXPECT_EQ(r.furniture.assembly, 250000);
    // Rows run by rising maxSide, and the row for every size closes the table.
    const std::vector<AdhesiveLayer> rows = {{100, 1.2}, {200, 1.8}, {300, 2.4},         {450, 3.0},
                                             {650, 3.3}, {1200, 3.7}, {kEveryTileSize, 4.3}};
    EXPECT_EQ(r.adhesiveBySize, rows);
}

TEST(SalonRulesJson, FormatAndVersionAreNotLookedAt)
{
    EXPECT_EQ(salonRulesRead(R"({"format":"something-else","version":7})"), SalonRules{});
}

TEST(SalonRulesJson, DefaultRulesWriteEveryBlockButNotTheDefaultExtras)
{
    const json j = SalonRules{};
    // works, hidden and furniture are missing because they still equal their defaults; the other
    // blocks are written even when nothing in them was changed.
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"adhesive", "defaultThickness", "epoxyGrout", "format",
                                                   "grout", "gypsumMaxKgPerM2", "money", "primer", "shower",
                                                   "version", "waterproofing"}));
    EXPECT_EQ(j["format"], "qor-salon-rules");
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j["grout"].dump(), R"({"density":1.6,"sku":"","waste":0.0})");
    EXPECT_EQ(j["money"].dump(),
              R"({"pricesIncludeVat":true,"projectDiscountPct":0.0,"skuDiscountPct":{},"vatPct":20.0})");
    // The open-ended last row is stored with maxSide -1, not with the in-memory value of
    // kEveryTileSize.
    EXPECT_EQ(j["adhesive"]["bySize"].back().dump(), R"({"layerMm":4.3,"maxSide":-1.0})");
    EXPECT_EQ(j["adhesive"]["bySize"].size(), 7u);
    EXPECT_EQ(j.get<SalonRules>(), SalonRules{});
}

TEST(SalonRulesJson, EveryMemberSurvivesARoundTrip)
{
    const SalonRules r = salonRulesRead(R"({
        "defaultThickness": 10, "gypsumMaxKgPerM2": 25,
        "grout": {"sku": "g1", "density": 1.7, "waste": 0.1},
        "epoxyGrout": {"density": 1.5, "waste": 0.2, "cleanerSku": "c1", "cleanerKgPerM2": 0.05},
        "adhesive": {"sku": "a1", "waste": 0.05, "kgPerM2PerMm": 1.3, "floorExtraMm": 0.5,
                     "backButterFromSide": 600, "backButterMm": 1, "bySize": [{"maxSide": 250, "layerMm": 2}]},
        "primer": {"sku": "p1", "kgPerM2": 0.2, "waste": 0.15},
        "waterproofing": {"sku": "w1", "wetRooms": false, "wallHeight": 300, "kgPerM2": 1.2},
        "shower": {"slopeMixSku": "s1", "slopeMixKgPerM2PerMm": 2, "slopeMixWaste": 0.3, "waterproofHeight": 2100},
        "money": {"vatPct": 0, "pricesIncludeVat": false, "projectDiscountPct": 5,
                  "skuDiscountPct": {"b": 10, "a": 2.5}},
        "works": {"enabled": true, "layWallPerM2": 200000},
        "hidden": ["group:works", "a1"],
        "furniture": {"hinge": 50000}
    })");
    // Fields are checked directly as well, because the round trip below compares two results of
    // the same reader and would not notice a key that it ignores.
    EXPECT_EQ(r.epoxyGroutCleanerSku, "c1");
    EXPECT_EQ(r.adhesiveBackButterFromSide, 600.0);
    EXPECT_FALSE(r.waterproofingWetRooms);
    EXPECT_EQ(r.showerWaterproofHeight, 2100.0);
    EXPECT_EQ(r.skuDiscountPct.at("a"), 2.5);
    EXPECT_EQ(r.works.layWallPerM2, 200000);
    EXPECT_EQ(r.hidden, (std::vector<std::string>{"group:works", "a1"}));

    const json j = r;
    EXPECT_TRUE(j.contains("works"));
    EXPECT_TRUE(j.contains("hidden"));
    EXPECT_EQ(j.get<SalonRules>(), r);
}

// adhesive is the JSON value of the "adhesive" key, and rows is the table expected from it.
struct LayerCase {
    const char* adhesive;
    std::vector<AdhesiveLayer> rows;
};

TEST(SalonRulesJson, AdhesiveRowsFromLayersOrConsumption)
{
    // A consumption becomes a layer by dividing by the rate: 2.8 / 1.4 gives 2.0 with the default
    // rate, 3 / 2 gives 1.5 with a rate of its own. An explicit layerMm wins over kgPerM2, rows
    // are sorted by maxSide, and a missing or -1 maxSide means every size and sorts last. In the
    // final case the rate is above 0, but 1e300 / 1e-300 overflows to infinity, so the layer is 0
    // again.
    const LayerCase cases[] = {
        {R"({"bySize": []})", {}},
        {R"({"bySize": [{"kgPerM2": 2.8}]})", {{kEveryTileSize, 2.0}}},
        {R"({"bySize": [{"maxSide": 600, "layerMm": 3}, {"maxSide": 300, "layerMm": 2},
                        {"maxSide": -1, "layerMm": 4}]})",
         {{300, 2.0}, {600, 3.0}, {kEveryTileSize, 4.0}}},
        {R"({"kgPerM2PerMm": 2, "bySize": [{"maxSide": 300, "kgPerM2": 3}]})", {{300, 1.5}}},
        {R"({"bySize": [{"maxSide": 300, "layerMm": 2, "kgPerM2": 9}]})", {{300, 2.0}}},
        {R"({"bySize": [{"maxSide": 300}]})", {{300, 0.0}}},
        // A rate not above 0 gives no layer instead of an infinite or negative one.
        {R"({"kgPerM2PerMm": 0, "bySize": [{"maxSide": 300, "kgPerM2": 3}, {"maxSide": 600, "layerMm": 2.5}]})",
         {{300, 0.0}, {600, 2.5}}},
        {R"({"kgPerM2PerMm": -1.4, "bySize": [{"maxSide": 300, "kgPerM2": 3}]})", {{300, 0.0}}},
        {R"({"kgPerM2PerMm": 1e-300, "bySize": [{"maxSide": 300, "kgPerM2": 1e300}]})", {{300, 0.0}}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.adhesive);
        const SalonRules r = salonRulesRead(std::string(R"({"adhesive":)") + c.adhesive + "}");
        EXPECT_EQ(r.adhesiveBySize, c.rows);
        for (const AdhesiveLayer& row : r.adhesiveBySize) EXPECT_TRUE(std::isfinite(row.layerMm));
        // Rows are written as layers, so a second read does not divide by the rate again and has
        // to give the same table.
        EXPECT_EQ(json(r).get<SalonRules>().adhesiveBySize, c.rows);
    }
}

TEST(SalonRulesJson, RowsForEverySizeAreWrittenAsMinusOne)
{
    SalonRules r;
    // A maxSide of 1e8 already counts as every size and is written as -1, while 99999999, one
    // less, keeps its number.
    r.adhesiveBySize = {{99999999, 1.0}, {1e8, 2.0}, {kEveryTileSize, 2.0}};
    EXPECT_EQ(json(r)["adhesive"]["bySize"].dump(), R"([{"layerMm":1.0,"maxSide":99999999.0},)"
                                                    R"({"layerMm":2.0,"maxSide":-1.0},)"
                                                    R"({"layerMm":2.0,"maxSide":-1.0}])");
    EXPECT_EQ(json(salonRulesRead(R"({"adhesive":{"bySize":[{"kgPerM2":2.8}]}})"))["adhesive"]["bySize"].dump(),
              R"([{"layerMm":2.0,"maxSide":-1.0}])");
}

TEST(SalonRulesJson, WriterNeverWritesANonFiniteNumber)
{
    // The JSON library prints NaN and infinity as null, and this reader refuses null where a
    // number belongs. A single such value would make the saved rules unreadable.
    SalonRules r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r.vatPct = std::numeric_limits<double>::infinity();
    r.adhesiveKgPerM2PerMm = nan;
    r.adhesiveBySize = {{500, nan}};
    r.skuDiscountPct["x"] = nan;
    const std::string text = json(r).dump();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const SalonRules back = json::parse(text).get<SalonRules>();
    // What could not be written comes back as the built-in value.
    EXPECT_EQ(back.vatPct, 20.0);
    EXPECT_EQ(back.adhesiveKgPerM2PerMm, 1.4);
}

TEST(SalonRulesJson, FurnitureKeepsMissingPricesAndIsWrittenWholeOnlyWhenChanged)
{
    // Prices are whole numbers and the fraction is cut, so 330000.9 gives 330000; prices that are
    // not named keep their defaults.
    const SalonRules r = salonRulesRead(R"({"furniture": {"hinge": 50000, "drawer": 330000.9}})");
    FurniturePrices expected;
    expected.hinge = 50000;
    expected.drawer = 330000;
    EXPECT_EQ(r.furniture, expected);
    // One changed price is enough to write the full block of 13, unchanged ones such as assembly
    // included.
    EXPECT_EQ(json(r)["furniture"].size(), 13u);
    EXPECT_EQ(json(r)["furniture"]["assembly"], 250000);

    // 45000 is the built-in hinge price, so naming it changes nothing and the block stays out.
    EXPECT_FALSE(json(salonRulesRead(R"({"furniture": {"hinge": 45000}})")).contains("furniture"));
    EXPECT_EQ(json(FurniturePrices{}).size(), 13u);
}

// message is a fragment that the exception text must contain, not the full text.
struct BadCase {
    const char* text;
    const char* message;
};

TEST(SalonRulesJson, WrongTypesFailAndLeaveTheTargetUnchanged)
{
    // The fragments are the JSON library's own wording, so a library update that rephrases its
    // errors shows up here. Booleans and numbers do not stand in for each other in these fields:
    // true is no price and 1 is no flag.
    const BadCase cases[] = {
        {R"({"money": {"vatPct": "20"}})", "type must be number, but is string"},
        {R"({"money": {"skuDiscountPct": []}})", "type must be object, but is array"},
        {R"({"money": {"skuDiscountPct": {"a": true}}})", "type must be number, but is boolean"},
        {R"({"adhesive": {"bySize": [5]}})", "cannot use value() with number"},
        {R"({"adhesive": {"bySize": {"maxSide": 5}}})", "type must be array, but is object"},
        {R"({"waterproofing": {"wetRooms": 1}})", "type must be boolean, but is number"},
        {R"({"grout": []})", "cannot use value() with array"},
        {R"({"defaultThickness": null})", "type must be number, but is null"},
        {R"({"hidden": [1]})", "type must be string, but is number"},
        {R"({"works": {"enabled": 1}})", "type must be boolean, but is number"},
        {R"({"furniture": {"hinge": true}})", "type must be number, but is boolean"},
        {R"([])", "cannot use value() with array"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        SalonRules target;
        // 10 differs from the built-in 20, so both a partial read and a reset to defaults would be
        // seen.
        target.vatPct = 10.0;
        // Caught by hand because the message is checked too. ADD_FAILURE does not leave the test,
        // so the target is still compared when nothing was thrown.
        try {
            json::parse(c.text).get_to(target);
            ADD_FAILURE() << "no exception";
        } catch (const json::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_EQ(target.vatPct, 10.0);
    }
}

}  // namespace
