/*
 * Pins the exact text of two number formatters: groupedNumber rounds to a whole number,
 * groupedLength keeps one tenth after a comma, and both group thousands with a thin space.
 */
#include "desktop/present/grouped_number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::desktop {
namespace {

TEST(GroupedNumber, RoundsGroupsWithThinSpacesAndUsesTheTrueMinus)
{
    // -0.4 rounds to zero and must drop its sign, 999.5 rounds up into a second group, and the
    // last two values lie outside the range of a 64-bit integer.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234567.4, "1\u2009234\u2009567"},
        {-1234.5, "\u22121\u2009235"},
        {999.5, "1\u2009000"},
        {-0.4, "0"},
        {0.0, "0"},
        {999.0, "999"},
        {100000.0, "100\u2009000"},
        {1e20, "100\u2009000\u2009000\u2009000\u2009000\u2009000\u2009000"},
        {-9.5e18, "\u22129\u2009500\u2009000\u2009000\u2009000\u2009000\u2009000"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupedNumber(c.value), c.text) << c.value;
}

// A length keeps the tenth a field shows: a sill of 0,5 reads 0,5, not 1.
TEST(GroupedNumber, ALengthShowsItsTenth)
{
    // 899.96 rounds to 900,0 first, and a zero tenth is then left out.
    const struct {
        double mm;
        const char* text;
    } cases[] = {
        {0.5, "0,5"},
        {1234.5, "1\u2009234,5"},
        {-0.5, "\u22120,5"},
        {900.0, "900"},
        {899.96, "900"},
        {12.3, "12,3"},
        {0.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupedLength(c.mm), c.text) << c.mm;
}

TEST(GroupedNumber, NonFiniteValuesShowZero)
{
    EXPECT_EQ(groupedNumber(std::nan("")), "0");
    EXPECT_EQ(groupedNumber(HUGE_VAL), "0");
}

}  // namespace
}  // namespace qor::desktop
