/*
 * Checks the offer's text helpers for money, numbers, dates, colours and the estimated width and
 * wrapping of text. The larger tests run a table of inputs against the exact text expected,
 * no-break spaces and minus sign included. Money and long dates also depend on the shared
 * translations, so those tests change them midway and compare again.
 */
#include <cstdint>
#include <array>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/translation.h"
#include "offer/offer_format.h"

using namespace qor::offer;

namespace {

const std::string noBreak = "\u00A0";

class OfferFormat : public testing::Test {
protected:
    // Two tests write to the shared translations() object, one its language and the other its
    // table. Loading Russian again after each test keeps those changes from reaching the next one.
    void TearDown() override { qor::loadTranslations("", "ru", nullptr); }
};

}  // namespace

TEST_F(OfferFormat, MoneyGroupsWithNoBreakSpacesAndTrueMinus)
{
    // Amounts are whole hundredths: 123456 reads 1 234,56 and -5 reads −0,05. The smallest int64_t
    // is here because its positive counterpart does not fit the type, so a plain negation before
    // grouping the digits would overflow.
    const struct {
        std::int64_t amount;
        std::string text;
    } cases[] = {
        {123456, "1" + noBreak + "234,56" + noBreak + "₽"},
        {-5, "\u22120,05" + noBreak + "₽"},
        {0, "0,00" + noBreak + "₽"},
        {100000000, "1" + noBreak + "000" + noBreak + "000,00" + noBreak + "₽"},
        {std::numeric_limits<std::int64_t>::min(),
         "\u221292" + noBreak + "233" + noBreak + "720" + noBreak + "368" + noBreak + "547" + noBreak + "758,08" + noBreak + "₽"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatMoney(c.amount, "₽"), c.text) << c.amount;
    EXPECT_EQ(formatMoney(700, ""), "7,00" + noBreak);

    // The language moves only the decimal mark of money; numberText keeps its comma in English
    // too.
    qor::translations().language = "en";
    EXPECT_EQ(formatMoney(123456, "₽"), "1" + noBreak + "234.56" + noBreak + "₽");
    EXPECT_EQ(numberText(12.5, 2), "12,5");
}

TEST_F(OfferFormat, NumberTextDropsZerosUsesCommaAndGroups)
{
    // Rounding comes before grouping and dropping zeros: 999999.996 becomes 1000000.00, then "1
    // 000 000". 2.25 and 0.125 are exact in binary, so these ties go to the even digit, while 2.35
    // is stored slightly above and rounds up. -0.04 keeps its sign as "-0".
    const struct {
        double value;
        int decimals;
        std::string text;
    } cases[] = {
        {12.5, 2, "12,5"},        {1234, 0, "1" + noBreak + "234"}, {-1234.56, 1, "-1" + noBreak + "234,6"},
        {0, 1, "0"},              {-0.04, 1, "-0"},            {2.0, 2, "2"},
        {2.25, 1, "2,2"},         {2.35, 1, "2,4"},            {0.125, 2, "0,12"},
        {1234567.891, 2, "1" + noBreak + "234" + noBreak + "567,89"},    {100, 0, "100"},
        {999999.996, 2, "1" + noBreak + "000" + noBreak + "000"},         {3.0, 0, "3"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value, c.decimals), c.text) << c.value << ' ' << c.decimals;
}

TEST_F(OfferFormat, ParseDateReadsLooselyAndChecksRanges)
{
    // The day is checked against 1 to 31 whatever the month, so 31.02.2024 passes. Years start at
    // 1901, and text after the year is ignored.
    const struct {
        const char* text;
        bool ok;
        int day, month, year;
    } cases[] = {
        {"05.03.2025", true, 5, 3, 2025}, {"1.2.2025", true, 1, 2, 2025}, {" 7.11.2030 г.", true, 7, 11, 2030},
        {"31.02.2024", true, 31, 2, 2024}, {"00.01.2025", false, 0, 0, 0}, {"01.13.2025", false, 0, 0, 0},
        {"01.01.1900", false, 0, 0, 0},   {"01.01.1901", true, 1, 1, 1901}, {"32.01.2025", false, 0, 0, 0},
        {"", false, 0, 0, 0},             {"05-03-2025", false, 0, 0, 0},  {"05.03", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const DateParts p = parseDate(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ((std::array{p.day, p.month, p.year}), (std::array{c.day, c.month, c.year})) << c.text;
        }
    }
}

TEST_F(OfferFormat, AddDaysRollsOverMonthsAndYears)
{
    EXPECT_EQ(addDays("28.02.2024", 1), "29.02.2024");
    EXPECT_EQ(addDays("28.02.2023", 1), "01.03.2023");
    EXPECT_EQ(addDays("31.12.2024", 1), "01.01.2025");
    // Adding zero days still normalises: April has 30 days, so its 31st becomes 1 May.
    EXPECT_EQ(addDays("31.04.2025", 0), "01.05.2025");
    EXPECT_EQ(addDays("25.12.2024", 14), "08.01.2025");
    EXPECT_EQ(addDays("1.3.2100", -1), "28.02.2100");
    EXPECT_EQ(addDays("", 5), "");
    EXPECT_EQ(addDays("01.13.2025", 5), "");
}

TEST_F(OfferFormat, LongDateNamesTheMonthInTheGenitive)
{
    EXPECT_EQ(longDate("05.03.2025"), "5 марта 2025 г.");
    EXPECT_EQ(longDate("1.12.1999"), "1 декабря 1999 г.");
    EXPECT_EQ(longDate("31.01.2026"), "31 января 2026 г.");
    EXPECT_EQ(longDate("скоро"), "скоро");
    // The Russian text is the lookup key. The pattern numbers its parts day, month, year, so a
    // translation can reorder them.
    qor::translations().table = {{"марта", "March"}, {"%1 %2 %3 г.", "%2 %1, %3"}};
    EXPECT_EQ(longDate("05.03.2025"), "March 5, 2025");
}

TEST_F(OfferFormat, ColourFromSevenCharacterHashText)
{
    EXPECT_EQ(parseColor("#1A2B3C", 7), 0x1A2B3Cu);
    EXPECT_EQ(parseColor("#d0e0f0", 7), 0xD0E0F0u);
    // The second argument is the fallback, returned for a missing hash, a wrong length or no
    // leading hex digit.
    EXPECT_EQ(parseColor("1A2B3C", 7), 7u);
    EXPECT_EQ(parseColor("#FFF", 7), 7u);
    EXPECT_EQ(parseColor("#1A2B3C4", 7), 7u);
    EXPECT_EQ(parseColor("#G12345", 7), 7u);
    EXPECT_EQ(parseColor("#12G456", 7), 0x12u);  // reading stops at the first non-digit
    EXPECT_EQ(parseColor("", 7), 7u);
}

TEST_F(OfferFormat, WidthCountsCodePoints)
{
    EXPECT_DOUBLE_EQ(textWidth("abc", 10, false), 3 * 10 * 0.3528 * 0.52);
    EXPECT_DOUBLE_EQ(textWidth("абв", 10, true), 3 * 10 * 0.3528 * 0.56);
    EXPECT_DOUBLE_EQ(textWidth("", 10, false), 0.0);
}

TEST_F(OfferFormat, WrapsWordsAndHoldsTheLineLimit)
{
    EXPECT_TRUE(wrapLines("", 7.5, 88, 6, false).empty());
    EXPECT_TRUE(wrapLines(" \n\t ", 7.5, 88, 6, false).empty());
    EXPECT_EQ(wrapLines("Короткий текст", 7.5, 88, 6, false), std::vector<std::string>{"Короткий текст"});
    // Each word 5 code points: 5 × 10 × 0.3528 × 0.52 ≈ 9.2 mm; two words with a space ≈ 20.2 mm.
    const auto lines = wrapLines("aaaaa bbbbb\nccccc ddddd", 10, 21, 0, false);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaaaa bbbbb", "ccccc ddddd"}));
    // At size 10 a character takes about 1.83 mm, so 15 mm holds one word of 9.2 mm but not two of
    // 20.2 mm. A limit of 0 means no limit.
    EXPECT_EQ(wrapLines("aaaaa bbbbb ccccc", 10, 15, 0, false),
              (std::vector<std::string>{"aaaaa", "bbbbb", "ccccc"}));
    // With two lines the second takes the rest of the first text line unchanged; later lines drop.
    EXPECT_EQ(wrapLines("aaaaa bbbbb  ccccc ddddd\neeeee", 10, 15, 2, false),
              (std::vector<std::string>{"aaaaa", "bbbbb  ccccc ddddd"}));
    EXPECT_EQ(wrapLines("aaaaa bbbbb ccccc", 10, 15, 1, false),
              (std::vector<std::string>{"aaaaa", "bbbbb", "ccccc"}));
    // A word wider than the line stands alone, unbroken.
    EXPECT_EQ(wrapLines("a верхнеуровневый b", 10, 15, 0, false),
              (std::vector<std::string>{"a", "верхнеуровневый", "b"}));
}
