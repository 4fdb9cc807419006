// The session's readers of outside JSON (salon rules, price lists, the category dictionary) fed a text
// nested far deeper than any such file: each reports it with its own message and keeps what it had.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "deep_json.h"
#include "desktop/present/asset_categories.h"
#include "desktop/session/session.h"
#include "desktop/session/user_prices.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

using ::testing::StartsWith;

// A file text with the deep value where its reader converts what it finds.
std::string deepIn(const std::string& before, bool objects, const std::string& after = "}}")
{
    return before + qor::test::nestedJson(qor::test::kDeepJson, objects) + after;
}

std::vector<std::string> keys(const std::vector<Category>& dictionary)
{
    std::vector<std::string> out;
    for (const Category& c : dictionary) out.push_back(c.key);
    return out;
}

TEST(DeepContent, SalonRulesAndPriceListsReportDeepNestingAndTheSessionGoesOn)
{
    for (const bool objects : {false, true}) {
        SCOPED_TRACE(objects ? "objects" : "arrays");
        TempFolder folder;
        folder.write("data/salon/default.json", deepIn(R"({"adhesive": {"bySize": )", objects));
        folder.write("user/prices.json", deepIn(R"({"prices": {"a": )", objects));
        const Session session{testSessionConfig(folder)};
        ASSERT_EQ(session.messages.size(), 2u);
        EXPECT_THAT(session.messages[0], StartsWith("Свои цены: вложенность массивов и объектов глубже 256"));
        EXPECT_THAT(session.messages[1], StartsWith("Правила салона: вложенность массивов и объектов глубже 256"));
        EXPECT_TRUE(session.ownPrices.entries.empty());
        TempFolder bare;
        EXPECT_EQ(session.salonRules.rules, Session{testSessionConfig(bare)}.salonRules.rules);
    }
}

TEST(DeepContent, TheCategoryDictionaryRefusesDeepNestingAndKeepsItsCategories)
{
    for (const bool objects : {false, true}) {
        std::vector<Category> dictionary = builtinCategories();
        std::string error;
        EXPECT_FALSE(parseCategoryDictionary(
            dictionary, deepIn(R"({"format": "qor-categories", "version": 1, "categories": [{"key": )", objects, "}]}"),
            error));
        EXPECT_THAT(error, StartsWith("словарь категорий: вложенность массивов и объектов глубже 256"));
        EXPECT_EQ(keys(dictionary), keys(builtinCategories()));
    }
}

}  // namespace
}  // namespace qor::desktop
