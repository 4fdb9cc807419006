/*
 * Checks how numbers and money become text, and how a piece count becomes packs, area and price.
 * The decimal separator comes from the process-wide language: tests that expect a comma run in
 * Russian, and those that expect a point hold a ScopedLanguage while they format. Money is passed
 * as a whole number of hundredths, so no amount goes through a double on its way in.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/number_format.h"
#include "scoped_language.h"

using qor::formatAmount;
using qor::formatDecimal;

namespace {

// No test here looks this word up; the table is only there so that English can be loaded.
constexpr const char* kEnglish = R"({"Короб": "Box"})";

}  // namespace

TEST(NumberFormatSeparator, FollowsTheLanguage)
{
    EXPECT_EQ(qor::decimalSeparator(), ',');
    const ScopedLanguage english("en", kEnglish);
    EXPECT_EQ(qor::decimalSeparator(), '.');
}

TEST(NumberFormatDecimal, GroupsThousandsAndRoundsHalfAwayFromZero)
{
    // Both -0.03 and -0.0 print zero digits, but only the first is less than zero and gets a sign.
    // The ties 2.5, -2.5 and 0.125 are exact in binary, so they really test the tie rule; a
    // decimal such as 0.15 would already lie to one side.
    const struct {
        double value;
        unsigned int decimals;
        std::string expected;
    } cases[] = {
        {1234567.891, 1, "1 234 567,9"},
        {999.96, 1, "1 000,0"},  // rounding happens before grouping
        {2400, 0, "2 400"},
        {123, 0, "123"},
        {-0.03, 0, "-0"},  // the sign follows the value, not the printed digits
        {-0.0, 1, "0,0"},
        {0, 2, "0,00"},
        {0.05, 3, "0,050"},
        {2.5, 0, "3"},  // exact ties go away from zero, not to even
        {-2.5, 0, "-3"},
        {0.125, 2, "0,13"},
        {1e20, 2, "100 000 000 000 000 000 000,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(formatDecimal(c.value, c.decimals), c.expected);
    }
    // Another group separator, or none for a value a user edits.
    EXPECT_EQ(formatDecimal(1234567.891, 1, ""), "1234567,9");
    // The separator is a string, not a single char: the no-break space takes two bytes in UTF-8.
    EXPECT_EQ(formatDecimal(-999.96, 1, "\u00a0"), "-1\u00a0000,0");
}

TEST(NumberFormatDecimal, PrintsHugeValuesInFull)
{
    const std::string text = formatDecimal(-1e300, 1);
    // 1e300 has no exact double, so its middle digits are not all zeros; only both ends and the
    // length are compared. Its 301 digits split into one leading digit and 100 groups of three,
    // hence 100 spaces.
    EXPECT_EQ(text.substr(0, 7), "-1 000 ");
    EXPECT_EQ(text.substr(text.size() - 2), ",0");
    EXPECT_EQ(text.size(), 1 + 301 + 100 + 2u);  // sign, digits, group spaces, ",0"
}

TEST(NumberFormatAmount, ShowsUnitsKopecksAndCurrency)
{
    EXPECT_EQ(formatAmount(123456789, "₽"), "1 234 567,89 ₽");
    EXPECT_EQ(formatAmount(5, "₽"), "0,05 ₽");
    EXPECT_EQ(formatAmount(-150, "₽"), "-1,50 ₽");
    EXPECT_EQ(formatAmount(100, "₽"), "1,00 ₽");
    // An empty currency still leaves the space before it.
    EXPECT_EQ(formatAmount(0, ""), "0,00 ");
    // The magnitude of this minimum does not fit std::int64_t, so plain negation would overflow
    // before the digits are split.
    EXPECT_EQ(formatAmount(std::numeric_limits<std::int64_t>::min(), "₽"),
              "-92 233 720 368 547 758,08 ₽");
}

TEST(NumberFormatEnglish, UsesThePointAndStillGroupsWithSpaces)
{
    const ScopedLanguage english("en", kEnglish);
    EXPECT_EQ(formatAmount(123456789, "₽"), "1 234 567.89 ₽");
    EXPECT_EQ(formatDecimal(1234.56, 1), "1 234.6");
}

TEST(NumberFormatPack, RoundsUpToPacksAndPricesByArea)
{
    qor::PackInput in;
    in.count = 100;
    in.reserve = 0.1;
    in.perPack = 8;
    in.lengthMm = 600;
    in.widthMm = 300;
    in.pricePerM2 = 150000;
    // 100 pieces with a reserve of 0.1 make 110. In doubles 100 * 1.1 is slightly above 110, so a
    // bare ceiling would give 111. Then 110 / 8 = 13.75 goes up to 14 packs, or 112 pieces of 0.18
    // m², which is 20.16 m². The price follows that packed area, not the 110 pieces: 20.16 *
    // 150000 = 3024000.
    const auto r = qor::packCount(in);
    EXPECT_EQ(r.pieces, 110);
    EXPECT_EQ(r.packs, 14);
    EXPECT_EQ(r.piecesInPacks, 112);
    EXPECT_NEAR(r.areaM2, 20.16, 1e-9);
    EXPECT_EQ(r.price, 3024000);
}

TEST(NumberFormatPack, GivenAreasAndPiecePrices)
{
    qor::PackInput in;
    in.count = 10;
    in.lengthMm = 600;
    in.widthMm = 300;
    in.pricePerPiece = 5000;
    auto r = qor::packCount(in);  // no pack size: every piece is a pack
    EXPECT_EQ(r.packs, 10);
    EXPECT_EQ(r.piecesInPacks, 10);
    EXPECT_NEAR(r.areaM2, 1.8, 1e-12);
    EXPECT_EQ(r.price, 50000);

    in.pieceAreaMm2 = 100000;  // a piece area given by the SKU wins over the size
    EXPECT_NEAR(qor::packCount(in).areaM2, 1.0, 1e-12);
    in.perPack = 4;
    in.packM2 = 0.5;  // so does a pack area
    // 10 pieces in packs of 4 need 3 packs, and 3 * 0.5 = 1.5 m². Counting by piece area would
    // give 12 * 0.1 = 1.2.
    r = qor::packCount(in);
    EXPECT_EQ(r.packs, 3);
    EXPECT_NEAR(r.areaM2, 1.5, 1e-12);
}

// Counts beyond 32 bits stay exact; only a price beyond 64 bits saturates.
TEST(NumberFormatPack, CountsExactInSixtyFourBitsPricesSaturate)
{
    qor::PackInput in;
    in.count = std::numeric_limits<int>::max();
    in.reserve = 1.0;
    in.perPack = 3;
    in.pricePerPiece = std::numeric_limits<std::int64_t>::max() / 2;
    // 2147483647 pieces doubled by the reserve are 4294967294; a third of that goes up to
    // 1431655765 packs, which hold 4294967295 pieces. Multiplying by the piece price would
    // overflow std::int64_t, so the price stops at its maximum.
    auto r = qor::packCount(in);
    EXPECT_EQ(r.pieces, 4294967294);
    EXPECT_EQ(r.packs, 1431655765);
    EXPECT_EQ(r.piecesInPacks, 4294967295);
    EXPECT_EQ(r.price, std::numeric_limits<std::int64_t>::max());

    // The piece price stays set, so both prices are present now; the area price is too large for
    // 64 bits as well.
    in.pricePerM2 = std::numeric_limits<std::int64_t>::max();
    in.packM2 = 1e6;
    EXPECT_EQ(qor::packCount(in).price, std::numeric_limits<std::int64_t>::max());
}
