/*
 * Pins down how typed lengths, angles and counts are evaluated and how a refusal is worded. Tables
 * of inputs go through evalLength(), evalNumber(), evalPlainNumber() or evalCount(), and the
 * resulting ExprResult is checked for its ok flag, value or error. typedRefusal() then combines
 * the typed text with such a result into the message expected for the user. Messages are compared
 * as literal Russian texts, so these tests rely on Russian being the current language; one test
 * switches to English for its own scope.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/expression.h"
#include "scoped_language.h"

using qor::evalLength;
using qor::evalNumber;
using qor::LengthUnit;

namespace {

// The unit is the one evalLength() gives to bare numbers; the expected value is always in
// millimetres.
struct ValueCase {
    std::string text;
    LengthUnit unit = LengthUnit::mm;
    double expected = 0.0;
};

struct ErrorCase {
    std::string text;
    std::string message;
};

std::string repeated(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// bracketed(2) gives "((1))"; the depth counts the brackets, not the number inside.
std::string bracketed(int depth) { return repeated("(", depth) + "1" + repeated(")", depth); }

}  // namespace

TEST(ExpressionLength, EvaluatesTypedLengths)
{
    // Neighbouring lengths add up, and a leading minus covers the whole group: "−2 м 40 см" is
    // -(2000 + 400), not -2000 + 400. A bare number after × or / stays a plain factor, so "3 м /
    // 2" is 3000 / 2 = 1500 while "3 м / 2 см" is 3000 / 20 = 150. With centimetres as the
    // default, "(2+3) см" gives 500: the bracket is already worth 50 mm, and the unit after it
    // multiplies by ten again. Sixty-three nested brackets or signs are the most that pass; the
    // fault table holds the refused 64.
    const ValueCase cases[] = {
        {"2400-60", LengthUnit::mm, 2340},
        {"1,2 м", LengthUnit::mm, 1200},
        {"1.2 m", LengthUnit::mm, 1200},
        {"2 м 40 см", LengthUnit::mm, 2400},
        {"2м40см", LengthUnit::mm, 2400},
        {"2,5 м 30 см", LengthUnit::mm, 2800},
        {"3 дм 5 mm", LengthUnit::mm, 305},
        {"2 м - 40 см", LengthUnit::mm, 1600},
        {"\u22122 м 40 см", LengthUnit::mm, -2400},
        {"-(2+3)", LengthUnit::mm, -5},
        {"--+5", LengthUnit::mm, 5},
        {"1 500 мм", LengthUnit::mm, 1500},
        {"1\u00A0500", LengthUnit::mm, 1500},
        {"1\u202F500", LengthUnit::mm, 1500},
        {"1\u2009500", LengthUnit::mm, 1500},  // the thin space the program's own captions group with
        {"1 000 000", LengthUnit::mm, 1e6},
        {"12 345,5", LengthUnit::mm, 12345.5},
        {",5", LengthUnit::mm, 0.5},
        {"5,", LengthUnit::mm, 5},
        {"(3000-2*600)/2", LengthUnit::mm, 900},
        {"(2+3) см", LengthUnit::mm, 50},
        {"3 м / 2", LengthUnit::mm, 1500},
        {"3 м / 2 см", LengthUnit::mm, 150},
        {"2 x 3", LengthUnit::mm, 6},
        {"2×3", LengthUnit::mm, 6},
        {"2 х 3", LengthUnit::mm, 6},
        {"7:2", LengthUnit::mm, 3.5},
        {"10 in", LengthUnit::mm, 254},
        {"10″", LengthUnit::mm, 254},
        {"10\"", LengthUnit::mm, 254},
        {" \t45\u00A0", LengthUnit::mm, 45},
        {"0," + repeated("0", 400) + "1", LengthUnit::mm, 0},  // underflows to zero
        {bracketed(63), LengthUnit::mm, 1},
        {repeated("-", 63) + "1", LengthUnit::mm, -1},
        // The default unit applies to every bare leading number, bracket contents included.
        {"(2+3) см", LengthUnit::cm, 500},
        {"2 x 3", LengthUnit::cm, 60},
        {"2", LengthUnit::m, 2000},
        {"1", LengthUnit::inch, 25.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = evalLength(c.text, c.unit);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.error.empty());
        // Scaling a fraction such as 1.2 by 1000 may round, so values are compared within a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(r.value, c.expected);
    }
}

TEST(ExpressionLength, ReportsTheFirstFault)
{
    // Four hundred nines overflow a double, and a result that is not finite gets the same message
    // as a division by zero. When a number after a length lacks its unit, the message quotes
    // everything before that number, trailing space included. In "2 мин" the first letter is taken
    // as metres, so the fault is the next one. The 100000 open brackets must be refused for their
    // depth, before the end of the text is reached and reported as broken off.
    const ErrorCase cases[] = {
        {"", "Пустое значение"},
        {" \t\u00A0", "Пустое значение"},
        {"2 +", "Выражение оборвано"},
        {"(", "Выражение оборвано"},
        {"(2", "Не хватает закрывающей скобки"},
        {"((2) + 3", "Не хватает закрывающей скобки"},
        {"2)", "Непонятный символ «)»"},
        {"abc", "Ожидалось число, а не «a»"},
        {"2 * м", "Ожидалось число, а не «м»"},
        {".x", "Ожидалось число, а не «x»"},
        {".", "Ожидалось число"},
        {"1/0", "Деление на ноль"},
        {"0/0", "Деление на ноль"},
        {repeated("9", 400), "Деление на ноль"},
        {"2 м 40", "После «2 м » укажите единицу у числа: например, «2 м 40 см»"},
        {"1 + 2 м 40 см 5", "После «1 + 2 м 40 см » укажите единицу у числа: например, «2 м 40 см»"},
        {"2 мин", "Непонятный символ «и»"},
        {"1 0000", "Непонятный символ «0»"},
        {"1e3", "Непонятный символ «e»"},
        {"1,2,3", "Непонятный символ «,»"},
        {bracketed(64), "Слишком сложное выражение"},
        {repeated("-", 64) + "1", "Слишком сложное выражение"},
        {repeated("(", 100000), "Слишком сложное выражение"},
    };
    for (const auto& c : cases) {
        // One of the texts is 100000 characters long, so the trace shows only its beginning.
        SCOPED_TRACE(c.text.substr(0, 80));
        const auto r = evalLength(c.text, LengthUnit::mm);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.message);
    }
}

TEST(ExpressionLength, QuotesAWholeUtf8Character)
{
    // The smiley takes three bytes in UTF-8; quoting only the first would put a broken character
    // into the message.
    EXPECT_EQ(evalLength("5 ☺", LengthUnit::mm).error, "Непонятный символ «☺»");
    // A character cut off by the end of the text is quoted as far as it goes.
    EXPECT_EQ(evalLength("5 \xE2\x98", LengthUnit::mm).error, "Непонятный символ «\xE2\x98»");
}

TEST(ExpressionNumber, AcceptsDegreesButNoLengthUnits)
{
    // The degree mark is optional and does not change the value.
    for (const char* text : {"45°", "45 град", "45"}) {
        SCOPED_TRACE(text);
        const auto r = evalNumber(text);
        EXPECT_TRUE(r.ok);
        EXPECT_DOUBLE_EQ(r.value, 45);
    }
    EXPECT_DOUBLE_EQ(evalNumber("90/4").value, 22.5);
    EXPECT_EQ(evalNumber("2 м").error, "Непонятный символ «м»");
    EXPECT_EQ(evalNumber("2 м 40").error, "Непонятный символ «м»");
    // Angles do not add up side by side as lengths do, so the second number is already a fault.
    EXPECT_EQ(evalNumber("45° 30°").error, "Непонятный символ «3»");
}

TEST(ExpressionUnits, ScaleInMillimetres)
{
    EXPECT_EQ(qor::unitScale(LengthUnit::mm), 1.0);
    EXPECT_EQ(qor::unitScale(LengthUnit::cm), 10.0);
    EXPECT_EQ(qor::unitScale(LengthUnit::m), 1000.0);
    EXPECT_EQ(qor::unitScale(LengthUnit::inch), 25.4);
    // A value outside the enumerators scales by 1, as millimetres do.
    EXPECT_EQ(qor::unitScale(static_cast<LengthUnit>(7)), 1.0);
}

TEST(ExpressionMessages, AreTranslated)
{
    // Messages with a placeholder are looked up under the text that still holds %1; the offending
    // character is put in after translation.
    const ScopedLanguage english("en", R"({"Пустое значение": "Empty value",
                                           "Непонятный символ «%1»": "Unexpected character '%1'"})");
    EXPECT_EQ(evalLength("", LengthUnit::mm).error, "Empty value");
    EXPECT_EQ(evalLength("2)", LengthUnit::mm).error, "Unexpected character ')'");
}

namespace qor {
namespace {

TEST(TypedNumbers, APlainNumberReadsTheLengthSpellingsAndARefusalNamesAMisplacedBlank)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* refusal;
    };
    // Signs, grouping blanks and both decimal marks are accepted, operators are not. A refusal
    // quotes the text without its outer blanks, so " abc " appears as «abc», while an empty or
    // blank text is reported without a quotation. A blank that does not separate groups of three
    // digits gets its own message in place of the evaluator's complaint about a digit.
    const Case cases[] = {
        {"12 000", true, 12000, ""},
        {"12\u00A0000,5", true, 12000.5, ""},
        {"\u22121\u202F250.25 ", true, -1250.25, ""},
        {"+3", true, 3, ""},
        {"1e9", false, 0, "«1e9»: Непонятный символ «e»"},
        {"1,2,3", false, 0, "«1,2,3»: Непонятный символ «,»"},
        {"2+1", false, 0, "«2+1»: Непонятный символ «+»"},
        {" abc ", false, 0, "«abc»: Ожидалось число, а не «a»"},
        {"", false, 0, "Пустое значение"},
        {" \u00A0", false, 0, "Пустое значение"},
        {"1 0000", false, 0, "Лишний пробел в «1 0000»: цифры числа разделяют пробелом по три"},
        {" 1 1800 ", false, 0, "Лишний пробел в «1 1800»: цифры числа разделяют пробелом по три"},
        {"1 000 00", false, 0, "Лишний пробел в «1 000 00»: цифры числа разделяют пробелом по три"},
    };
    for (const Case& c : cases) {
        const ExprResult r = evalPlainNumber(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        // The yes-or-no check has to agree with the evaluator on every row.
        EXPECT_EQ(isPlainNumber(c.text), c.ok) << c.text;
        if (c.ok) { EXPECT_DOUBLE_EQ(r.value, c.value) << c.text; }
        EXPECT_EQ(typedRefusal(c.text, r), c.refusal) << c.text;
    }
    // A length keeps the evaluator's own refusals after the text as typed, but for the misplaced blank.
    EXPECT_EQ(typedRefusal("1 0000", evalLength("1 0000", LengthUnit::mm)),
              "Лишний пробел в «1 0000»: цифры числа разделяют пробелом по три");
    EXPECT_EQ(typedRefusal("2 мин", evalLength("2 мин", LengthUnit::mm)), "«2 мин»: Непонятный символ «и»");
    // The expected text takes in the evaluator's own error, so only the added prefix is tested
    // here.
    EXPECT_EQ(typedRefusal("2 м 40", evalLength("2 м 40", LengthUnit::mm)),
              "«2 м 40»: " + evalLength("2 м 40", LengthUnit::mm).error);
    EXPECT_EQ(typedRefusal("1 200", evalLength("1 200", LengthUnit::mm)), "");
}

TEST(TypedNumbers, ACountIsAWholePlainNumber)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
        const char* refusal;
    };
    // Whole is judged by value, not by spelling: "2,0" is accepted as 2. Negative counts pass, and
    // so does 99999999999999999999, which becomes the double 1e20; an accepted count may therefore
    // lie far outside the range of an integer type. Only a fraction gets a message of its own,
    // other faults read as for a plain number.
    const Case cases[] = {
        {"12 000", true, 12000, ""},
        {"+3", true, 3, ""},
        {"-100", true, -100, ""},
        {"2,0", true, 2, ""},
        {"99999999999999999999", true, 1e20, ""},
        {"1,5", false, 0, "«1,5»: Нужно целое число"},
        {"1e9", false, 0, "«1e9»: Непонятный символ «e»"},
        {"abc", false, 0, "«abc»: Ожидалось число, а не «a»"},
        {"", false, 0, "Пустое значение"},
        {"1 0000", false, 0, "Лишний пробел в «1 0000»: цифры числа разделяют пробелом по три"},
    };
    for (const Case& c : cases) {
        const ExprResult r = evalCount(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) { EXPECT_DOUBLE_EQ(r.value, c.value) << c.text; }
        EXPECT_EQ(typedRefusal(c.text, r), c.refusal) << c.text;
    }
}

}  // namespace
}  // namespace qor
