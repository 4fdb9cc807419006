/*
 * Pins the exact text of joinLimited, formatNumber and formatRoubles by comparing whole strings,
 * so a different quote, space or minus sign fails. Finite numbers take an ASCII hyphen, while
 * negative infinity and rouble amounts take the longer minus sign.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/api/messages.h"
#include "scoped_language.h"

using namespace qor::cmd::api;

namespace {

std::vector<std::string> names(int count)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back("n" + std::to_string(i));
    return out;
}

}  // namespace

TEST(JoinLimited, QuotesNamesAndCountsTheRest)
{
    EXPECT_EQ(joinLimited({}, 12), "");
    EXPECT_EQ(joinLimited({"a"}, 12), "«a»");
    EXPECT_EQ(joinLimited({"a", "b", "c"}, 2), "«a», «b» и ещё 1");
    // With a limit of 0 no name is written, yet the count keeps its leading space.
    EXPECT_EQ(joinLimited({"a", "b"}, 0), " и ещё 2");

    const std::string twelve = joinLimited(names(12), 12);
    EXPECT_EQ(twelve.find("ещё"), std::string::npos);
    EXPECT_TRUE(twelve.ends_with("«n12»"));

    const std::string thirteen = joinLimited(names(13), 12);
    EXPECT_TRUE(thirteen.ends_with("«n12» и ещё 1")) << thirteen;
    EXPECT_EQ(thirteen.find("n13"), std::string::npos);
}

TEST(FormatNumber, TwoDecimalsAtMostWithComma)
{
    struct Case {
        double value;
        const char* text;
    };
    // 0.125 is an exact tie in binary and goes to the even digit, 0,12. A value that rounds to
    // zero loses its sign, as -0.004 does.
    const Case cases[] = {
        {2.5, "2,5"},      {10.0, "10"},   {0.004, "0"},      {-0.004, "0"},       {-0.0, "0"},
        {2.567, "2,57"},   {-7.5, "-7,5"}, {0.125, "0,12"},   {1234567.891, "1234567,89"},
        {100.0, "100"},    {0.1, "0,1"},   {-100.25, "-100,25"}, {-12345.5, "-12345,5"}, {1000.0, "1000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "∞"},
        {-std::numeric_limits<double>::infinity(), "−∞"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, PrintsTheLargestDoubleInFull)
{
    const std::string text = formatNumber(std::numeric_limits<double>::max());
    EXPECT_EQ(text.substr(0, 5), "17976");
    // The largest double is about 1.8e308, so it has 309 digits with no exponent, comma or
    // fraction.
    EXPECT_EQ(text.size(), 309u);
}

TEST(FormatNumber, KeepsTheCommaInEveryLanguage)
{
    ScopedLanguage english("en", "{}");
    EXPECT_EQ(formatNumber(2.5), "2,5");
}

TEST(FormatRoubles, GroupsRoublesAndWritesKopecks)
{
    // The argument counts kopecks: 123456789 is 1234567 roubles and 89 kopecks. For -5 the rouble
    // part is zero, so the sign has to come from the whole amount.
    EXPECT_EQ(formatRoubles(123456789), "1 234 567,89 ₽");
    EXPECT_EQ(formatRoubles(-5), "−0,05 ₽");
    EXPECT_EQ(formatRoubles(0), "0,00 ₽");
    EXPECT_EQ(formatRoubles(100), "1,00 ₽");
    EXPECT_EQ(formatRoubles(99999), "999,99 ₽");
    EXPECT_EQ(formatRoubles(-100000010), "−1 000 000,10 ₽");
}

TEST(FormatRoubles, MostNegativeAmountHasItsMagnitude)
{
    // This magnitude is one more than the largest int64, hence 08 against 07 kopecks below;
    // negating the value as int64 would overflow.
    EXPECT_EQ(formatRoubles(std::numeric_limits<std::int64_t>::min()), "−92 233 720 368 547 758,08 ₽");
    EXPECT_EQ(formatRoubles(std::numeric_limits<std::int64_t>::max()), "92 233 720 368 547 758,07 ₽");
}
