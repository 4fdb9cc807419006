#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "desktop/session/user_prices.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

model::Sku article(const std::string& id, const std::string& manufacturer, const std::string& code)
{
    model::Sku sku;
    sku.id = id;
    sku.manufacturer = manufacturer;
    sku.article = code;
    sku.price = {100, 200, 300};
    return sku;
}

TEST(UserPrices, KeysFoldManufacturerAndArticleOrKeepTheIdAsStored)
{
    EXPECT_EQ(skuPriceKey(article("x", " \tKerama ЁЛКА ", " AB-1\t")), "kerama елка|ab-1");
    EXPECT_EQ(skuPriceKey(article(" Id 7 ", "Kerama", "")), "id| Id 7 ");
    EXPECT_EQ(skuPriceKey(article("x", "", "A1")), "|a1");
    model::Asset asset;
    asset.manufacturer = "KERAMA";
    asset.article = "ab-1";
    EXPECT_EQ(assetPriceKey(asset), skuPriceKey(article("y", "kerama", "AB-1")));
}

TEST(UserPrices, ParsingTakesNumbersAndRefusesWhatIsNone)
{
    struct Case {
        std::string text;
        bool ok;
        std::map<std::string, UserPrice> entries;
    };
    const std::vector<Case> cases = {
        {R"({"prices":{"a":{"perM2":120000},"b":{"perPiece":500}}})", true, {{"a", {120000, 0}}, {"b", {0, 500}}}},
        {R"({"prices":{"z":{"perM2":0}}})", true, {{"z", {0, 0}}}},
        {R"({"prices":{"f":{"perM2":12.9,"perPiece":-3.7}}})", true, {{"f", {12, -3}}}},
        {R"({"prices":{"a":{"perM2":1},"b":{"perM2":true},"c":{"perM2":2}}})", false, {{"a", {1, 0}}}},
        {R"({"prices":{"a":{"perM2":1},"b":7}})", false, {{"a", {1, 0}}}},
        {R"({"prices":{"b":{"perPiece":"5"}}})", false, {}},
        // Amounts beyond 64 bits come from the salon's server too: refused, never converted.
        {R"({"prices":{"b":{"perPiece":1e19}}})", false, {}},
        {R"({"prices":{"b":{"perM2":18446744073709551615}}})", false, {}},
        {R"({"prices":{"b":{"perM2":-1e300}}})", false, {}},
        {"", false, {}},
        {"[1]", false, {}},
        {R"({"format":"qor-user-prices"})", false, {}},
        {R"({"prices":{},})", false, {}},
    };
    for (const Case& c : cases) {
        UserPrices list;
        list.entries["old"] = {1, 1};
        std::string error;
        EXPECT_EQ(list.parse(c.text, error), c.ok) << c.text;
        EXPECT_EQ(list.entries, c.entries) << c.text;
        if (!c.ok) {
            EXPECT_EQ(error.rfind("Свои цены: ", 0), 0u) << error;
        }
    }
}

TEST(UserPrices, AMissingFileIsAnEmptyListAndAnEmptyFileAnError)
{
    TempFolder folder;
    UserPrices list;
    list.entries["old"] = {1, 1};
    std::string error;
    EXPECT_TRUE(list.load(folder.file("none.json"), error));
    EXPECT_TRUE(list.entries.empty());
    folder.write("empty.json", "");
    EXPECT_FALSE(list.load(folder.file("empty.json"), error));
    EXPECT_EQ(error.rfind("Свои цены: ", 0), 0u);
}

TEST(UserPrices, WritingKeepsOnlyPositiveValuesAndReadsBack)
{
    TempFolder folder;
    UserPrices list;
    list.entries["плитка|а1"] = {0, 500};
    list.entries["b"] = {0, 0};
    list.entries["c"] = {120050, -4};
    std::string error;
    const std::string path = folder.file("sub/prices.json");
    ASSERT_TRUE(list.write(path, error)) << error;
    EXPECT_EQ(TempFolder::read(path),
              "{\n \"format\": \"qor-user-prices\",\n \"prices\": {\n  \"b\": {},\n  \"c\": {\n   \"perM2\": 120050\n  },\n"
              "  \"плитка|а1\": {\n   \"perPiece\": 500\n  }\n },\n \"version\": 1\n}");
    UserPrices back;
    ASSERT_TRUE(back.load(path, error)) << error;
    EXPECT_EQ(back.entries.at("c"), (UserPrice{120050, 0}));
    EXPECT_EQ(back.find("b"), (UserPrice{0, 0}));
    EXPECT_FALSE(back.find("d"));

    folder.write("file", "x");
    EXPECT_FALSE(list.write(folder.file("file/prices.json"), error));
    EXPECT_EQ(error, "Свои цены не записаны: Папка не найдена — «" + folder.file("file/prices.json") + "»");
}

TEST(UserPrices, SettingNothingAboveZeroRemovesTheEntry)
{
    UserPrices list;
    list.set("a", {0, 100});
    list.set("b", {100, 0});
    EXPECT_EQ(list.entries.size(), 2u);
    list.set("a", {0, 0});
    list.set("b", {-5, -1});
    EXPECT_TRUE(list.entries.empty());
}

TEST(UserPrices, ApplyingReplacesArticlePricesAndPositiveProductPrices)
{
    model::Catalog catalog;
    catalog.skus["t"] = article("t", "Kerama", "A1");
    catalog.skus["u"] = article("u", "Kerama", "A2");
    model::Asset bath;
    bath.id = "bath";
    bath.price = 700;
    catalog.assets["bath"] = bath;
    catalog.assets["sink"] = bath;
    catalog.assets["sink"].id = "sink";

    UserPrices{}.applyTo(catalog);
    EXPECT_EQ(catalog.skus["t"].price, (model::SkuPrice{100, 200, 300}));

    UserPrices list;
    list.entries["kerama|a1"] = {0, 0};
    list.entries["id|bath"] = {0, 0};
    list.entries["id|sink"] = {5, 900};
    list.applyTo(catalog);
    EXPECT_EQ(catalog.skus["t"].price, (model::SkuPrice{0, 0, 300}));
    EXPECT_EQ(catalog.skus["u"].price, (model::SkuPrice{100, 200, 300}));
    EXPECT_EQ(catalog.assets["bath"].price, 700);
    EXPECT_EQ(catalog.assets["sink"].price, 900);
}

TEST(UserPrices, TypedAmountsBecomeKopecksAndBack)
{
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> typed = {
        {"2 800", 280000},    {"2800,50", 280050}, {"1 234.5 ₽", 123450}, {"0", 0},
        {"12.345", 1235},     {"-5", std::nullopt}, {"1,2,3", std::nullopt}, {".", std::nullopt},
        {"", std::nullopt},   {"руб", std::nullopt}, {"5-3", std::nullopt}, {"2e5", 2500},
        {"99999999999999999999", std::nullopt}, {"\u22125", std::nullopt}, {"5\u22123", std::nullopt},
    };
    for (const auto& [text, expected] : typed) {
        std::int64_t amount = -1;
        EXPECT_EQ(parsePriceText(text, amount), expected.has_value()) << text;
        if (expected) {
            EXPECT_EQ(amount, *expected) << text;
        }
    }
    EXPECT_EQ(formatPriceText(280050), "2800,50");
    EXPECT_EQ(formatPriceText(280005), "2800,05");
    EXPECT_EQ(formatPriceText(280000), "2800");
    EXPECT_EQ(formatPriceText(7), "0,07");
}

}  // namespace
}  // namespace qor::desktop
