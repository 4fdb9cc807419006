#include "ui/tr_qt.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scoped_language.h"

namespace qor::ui {
namespace {

TEST(FillArgsQt, OnePassAndUnknownPlaceholders)
{
    EXPECT_EQ(fillArgs("%1 и %2", {"а", "%1"}), "а и %1");
    EXPECT_EQ(fillArgs("%2%3%", {"x", "y"}), "y%3%");
    EXPECT_EQ(fillArgs("100%1", {}), "100%1");
    EXPECT_EQ(fillArgs("«%1»", {"ё"}), "«ё»");
}

TEST(TrQ, NumbersAndTexts)
{
    EXPECT_EQ(trQ("Каталог: поставлено пакетов %1", 0), "Каталог: поставлено пакетов 0");
    EXPECT_EQ(trQ("Каталог: поставлено пакетов %1", -3), "Каталог: поставлено пакетов -3");
    EXPECT_EQ(trQ("%1 из %2", 1234567, 2), "1234567 из 2");
    EXPECT_EQ(trQ("%1 байт", qint64(5000000000)), "5000000000 байт");
    EXPECT_EQ(trQ("%1, не поставился «%2»", 2, "пакет: %2 %1"), "2, не поставился «пакет: %2 %1»");
}

TEST(Trq123, TextsAreFilledInOnePass)
{
    EXPECT_EQ(trq1("Взято: «%1»", "%1%1"), "Взято: «%1%1»");
    EXPECT_EQ(trq2("Окраска «%1» → %2", "%2", "Пол"), "Окраска «%2» → Пол");
    EXPECT_EQ(trq3("Плитка «%1» → %2%3", "A", "Стена 1", " и все стены помещения"),
              "Плитка «A» → Стена 1 и все стены помещения");
}

// One table read in both languages: the Russian text, and the English one is the same with a point.
struct DecimalCase {
    double value;
    int decimals;
    const char* fixed;    // decimalQ
    const char* trimmed;  // shortDecimalQ
};
constexpr DecimalCase kDecimalCases[] = {
    {0.25, 1, "0,3", "0,3"},  // an exact tie rounds away from zero, not to the even "0,2"
    {0.125, 2, "0,13", "0,13"},
    {2.5, 0, "3", "3"},
    {-2.5, 0, "-3", "-3"},
    {-0.25, 1, "-0,3", "-0,3"},
    {-1.5, 2, "-1,50", "-1,5"},
    {-0.04, 1, "0,0", "0"},  // rounds to zero: no minus left
    {3.0, 2, "3,00", "3"},
    {100.0, 1, "100,0", "100"},  // zeros of the whole part stay
    {22.5, 3, "22,500", "22,5"},
    {1234567.891, 2, "1234567,89", "1234567,89"},  // a field's value reads back: no grouping
    {0.0, 2, "0,00", "0"},
    {7.0, -1, "7", "7"},
    {1e20, 1, "100000000000000000000,0", "100000000000000000000"},
};

TEST(DecimalQ, LanguageSeparatorAndHalfAwayFromZero)
{
    for (const DecimalCase& c : kDecimalCases) {
        EXPECT_EQ(decimalQ(c.value, c.decimals), c.fixed) << c.value << " " << c.decimals;
        EXPECT_EQ(shortDecimalQ(c.value, c.decimals), c.trimmed) << c.value << " " << c.decimals;
    }
    // Only a value that rounds to zero loses its minus.
    EXPECT_EQ(decimalQ(-INFINITY, 1), "-inf");
    const ScopedLanguage english("en", R"({"Короб": "Box"})");
    for (const DecimalCase& c : kDecimalCases) {
        EXPECT_EQ(decimalQ(c.value, c.decimals), QString(c.fixed).replace(',', '.')) << c.value;
        EXPECT_EQ(shortDecimalQ(c.value, c.decimals), QString(c.trimmed).replace(',', '.')) << c.value;
    }
}

}  // namespace
}  // namespace qor::ui
