#include "desktop/present/grouped_number.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qor::desktop {
namespace {

TEST(GroupedNumber, RoundsGroupsWithThinSpacesAndUsesTheTrueMinus)
{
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

TEST(GroupedNumber, NonFiniteValuesShowZero)
{
    EXPECT_EQ(groupedNumber(std::nan("")), "0");
    EXPECT_EQ(groupedNumber(HUGE_VAL), "0");
}

}  // namespace
}  // namespace qor::desktop
