#include "ui/tr_qt.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qor::ui
