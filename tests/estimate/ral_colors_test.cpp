/*
 * Checks the RAL colour table and the lookups built on it. Each row's code is fed back through
 * colorHexOf and must return that row's own hex, so table and normaliser have to agree. Free text
 * in many spellings is accepted by colorHexOf, while findRal and ralMetalness expect a "#" colour
 * in either letter case and treat a bare RAL number as unknown.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "estimate/material_library.h"
#include "estimate/ral_colors.h"

using namespace qor::model;

TEST(RalTable, HoldsEveryColourOnceInCodeOrder)
{
    const auto& table = ralTable();
    ASSERT_EQ(table.size(), 215u);
    EXPECT_EQ(&table, &ralTable());
    std::set<std::string_view> hexes;
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].code);
        if (i > 0) {
            // Strictly less proves both the order and that no code repeats.
            EXPECT_LT(table[i - 1].code, table[i].code);
        }
        EXPECT_EQ(colorHexOf(table[i].code), table[i].hex);  // four digits, upper-case hex
        EXPECT_NE(parseHexColor(table[i].hex, kNoColor), kNoColor);
        EXPECT_FALSE(table[i].name.empty());
        hexes.insert(table[i].hex);
    }
    // The set merges duplicates, so equal sizes mean that no two rows share a hex and a lookup by
    // colour has one answer.
    EXPECT_EQ(hexes.size(), table.size());
    EXPECT_EQ(table.front().code, "1000");
    EXPECT_EQ(table.back().hex, "#7E8182");
}

TEST(RalColorHex, NormalisesRalNumbersAndHexColours)
{
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"RAL 9010", "#F7F9EF"}, {"ral9010", "#F7F9EF"},  {"RAL 90 10", "#F7F9EF"},
        {"9010", "#F7F9EF"},     {"\t9010\n", "#F7F9EF"}, {"#f7f9ef", "#F7F9EF"},
        {"f7f9ef", "#F7F9EF"},   {"  #F7F9EF  ", "#F7F9EF"}, {"123456", "#123456"},
        {"RAL 7016", "#373F43"}, {"9999", ""},            {"RAL 1234", ""},
        {"#F7F", ""},            {"#F7F9EF0", ""},        {"0x123456", ""},
        {"RAL", ""},             {"", ""},                {"   ", ""},
        {"#9010", ""},           {"RAL #F7F9EF", "#F7F9EF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Rejected text gives an empty string: an unlisted number such as 9999, a three-digit hex,
        // or "#9010", where the "#" rules out reading a RAL number.
        EXPECT_EQ(colorHexOf(c.text), c.hex);
    }
}

TEST(RalFind, LooksUpByColourNotByNumber)
{
    const RalEntry* white = findRal("#f7f9ef");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->code, "9010");
    EXPECT_EQ(white->name, "Чистый белый");
    EXPECT_EQ(findRal("F7F9EF"), nullptr);
    EXPECT_EQ(findRal("9010"), nullptr);
    // One step off in blue finds nothing: the match is exact, not nearest.
    EXPECT_EQ(findRal("#F7F9EE"), nullptr);
    EXPECT_EQ(findRal(""), nullptr);
}

TEST(RalMetalness, MetallicAndPearlColours)
{
    EXPECT_EQ(ralMetalness("#A5A8A6"), 0.7);  // 9006
    EXPECT_EQ(ralMetalness("#8f8f8c"), 0.7);  // 9007
    EXPECT_EQ(ralMetalness("#7E8182"), 0.45);  // 9023
    EXPECT_EQ(ralMetalness("#908370"), 0.45);  // 1035
    EXPECT_EQ(ralMetalness("#F7F9EF"), 0.0);  // 9010
    EXPECT_EQ(ralMetalness("#123456"), 0.0);
    EXPECT_EQ(ralMetalness("9006"), 0.0);
}
