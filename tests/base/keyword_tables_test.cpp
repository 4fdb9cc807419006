/*
 * Holds the keyword lists, header bytes and light vectors to literal copies, so a renamed or
 * reordered entry fails here. Lists are compared as sequences, since their order is part of what
 * is checked. The label test changes the process language inside a block and reads the labels
 * before, during and after it, which shows that they are looked up on every call.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/keyword_tables.h"
#include "scoped_language.h"

using namespace qor::model;

namespace {

template <std::size_t N>
std::vector<std::string> words(const std::array<std::string_view, N>& list)
{
    // The range constructor builds each std::string from its view explicitly; a std::string_view
    // does not convert to std::string implicitly.
    return {list.begin(), list.end()};
}

}  // namespace

TEST(KeywordTables, ChoiceListsInTheirOrder)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(words(openingKindChoices), (V{"door", "window", "vent", "hatch"}));
    EXPECT_EQ(words(roomKindChoices), (V{"bath", "wc", "kitchen", "hall", "room"}));
    EXPECT_EQ(words(solidKindChoices),
              (V{"box", "installation", "podium", "bathScreen", "step", "countertop", "shelf"}));
    EXPECT_EQ(words(startAlignChoices), (V{"joint", "min", "center", "max"}));
}

TEST(KeywordTables, SolidLabelsFollowTheLoadedLanguage)
{
    using Labels = std::vector<std::pair<std::string, std::string>>;
    const Labels russian{{"installation", "Инсталляция"}, {"box", "Короб"},
                         {"podium", "Подиум"},            {"bathScreen", "Экран ванны"},
                         {"step", "Ступень"},             {"countertop", "Столешница"},
                         {"shelf", "Полка"}};
    EXPECT_EQ(solidKindLabels(), russian);
    {
        const ScopedLanguage english("en", R"({"Короб": "Box", "Полка": "Shelf"})");
        // The labels have their own order: "installation" is first and "box" second, while
        // solidKindChoices starts with "box".
        const auto labels = solidKindLabels();
        EXPECT_EQ(labels[1], (std::pair<std::string, std::string>{"box", "Box"}));
        EXPECT_EQ(labels[6].second, "Shelf");
        EXPECT_EQ(labels[0].second, "Инсталляция");  // untranslated texts fall back to the source
    }
    EXPECT_EQ(solidKindLabels(), russian);
}

TEST(KeywordTables, FileHeaderAndBreadcrumb)
{
    EXPECT_EQ(sqliteHeader.size(), 16u);
    EXPECT_EQ(sqliteHeader.substr(0, 15), "SQLite format 3");
    EXPECT_EQ(sqliteHeader[15], '\0');
    EXPECT_EQ(breadcrumbSeparator, "  \xE2\x80\xBA  ");
}

TEST(KeywordTables, LightDirectionsAreUnitVectors)
{
    const struct {
        std::array<double, 3> direction;
        std::array<double, 3> approx;
    } cases[] = {
        {mainLightDefaultDirection, {0.154, 0.965, 0.212}},
        {secondLightDirection, {-0.743, 0.557, -0.371}},
    };
    for (const auto& c : cases) {
        const auto& d = c.direction;
        // Length is held to 1e-12 but components only to 1e-3, because the expected ones are
        // rounded: 0.154² + 0.965² + 0.212² is about 0.99989, not 1.
        EXPECT_NEAR(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 1.0, 1e-12);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], c.approx[i], 1e-3);
    }
}
