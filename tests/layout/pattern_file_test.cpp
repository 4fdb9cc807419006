/*
 * Checks how size expressions, points and whole pattern texts are read from JSON, and what is
 * reported when they are refused. Expressions go straight to their parser, while whole files are
 * assembled as text by one helper and refused texts pass through another that hands back the
 * error. Messages are compared in full where their wording is settled, and by prefix where only
 * the heading matters. One test changes the process locale and relies on a guard object to put the
 * old one back.
 */
#include <clocale>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layout/pattern_file.h"

using nlohmann::json;
using namespace qor;
using layout::Pattern;
using layout::SizeExpr;

namespace {

// Tail of the message for an expression that cannot be read. It follows the offending value, so
// changing the hint in the parser breaks the comparisons that append it.
const std::string kExamples = "(примеры: \"L\", \"L/2\", \"2W\", \"L+W\")";

// A version 1 file of id "t" with the given lattice and motif (JSON fragments) and extra keys.
std::string patternText(const std::string& lattice, const std::string& motif, const std::string& extra = "")
{
    // The fragments are pasted in unchecked, which lets callers plant values of the wrong type.
    // Nothing separates the motif from the extra keys, so extra must bring its own leading comma.
    return R"({"format": "qor-pattern", "version": 1, "id": "t", "lattice": )" + lattice + R"(, "motif": )" +
           motif + extra + "}";
}

// The periods (L, 0) and (0, W) span a cell of area L·W, so a single L × W rect covers exactly 100
// % of it.
const std::string kStraightLattice = R"({"a": ["L", "0"], "b": ["0", "W"]})";

// The check inside is non-fatal: a text that parses by mistake marks the test as failed but still
// returns, so the remaining cases of a loop run.
std::string patternFileReadError(const std::string& text)
{
    Pattern p;
    std::string error;
    EXPECT_FALSE(layout::parsePattern(text, p, &error)) << text;
    return error;
}

// Switches the process to a locale with a decimal comma for one test, when the system has one.
class CommaLocale {
public:
    // A null locale only queries the current setting. The result is copied because a later
    // setlocale call may overwrite the buffer it points to.
    CommaLocale() : saved_(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null and changes nothing when the locale is not installed, which lets
        // the test skip itself.
        active_ = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    }
    // Runs even when a fatal assertion or a skip leaves the test early; otherwise later tests in
    // the process would inherit the decimal comma.
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace

TEST(PatternExpr, TextsGiveTheirCoefficients)
{
    // l and w are the expected factors of L and W: "1/2L+W/4" gives 0.5 and 0.25, and "3W/4" gives
    // 0.75 for W. Blanks, a leading sign and a * after the number are accepted.
    const struct {
        const char* text;
        double l;
        double w;
    } cases[] = {
        {"0", 0, 0},       {"L", 1, 0},        {"L/2", 0.5, 0},   {"2W", 0, 2},   {"L+W", 1, 1},
        {" L + W ", 1, 1}, {"-L/2", -0.5, 0},  {"3W/4", 0, 0.75}, {"2*L", 2, 0},  {"+L", 1, 0},
        {"0.8660254037844386L", 0.8660254037844386, 0},
        {"L-0.7071067811865476W", 1, -0.7071067811865476},
        {"1/2L+W/4", 0.5, 0.25},
    };
    for (const auto& c : cases) {
        // Starts from values no case expects, so a field the parser forgets to write, the third
        // one included, fails the comparison.
        SizeExpr e{9, 9, 9};
        std::string error;
        ASSERT_TRUE(layout::parseSizeExpr(json(c.text), e, &error)) << c.text << ": " << error;
        EXPECT_EQ(e, (SizeExpr{c.l, c.w, 0.0})) << c.text;
    }
}

TEST(PatternExpr, MalformedTextsAndNumbersAreRefused)
{
    // Among these are division by zero, doubled signs, dangling operators and a number after the
    // letter. "5" is refused although "0" is valid, since a nonzero size must be a multiple of L
    // or W.
    for (const char* text : {"5", "L*2", "LW", "L+", "L/0", "1/0L", ".", "", "  ", "1.2.3L", "X", "L++W", "2*"}) {
        SizeExpr e;
        std::string error;
        EXPECT_FALSE(layout::parseSizeExpr(json(text), e, &error)) << text;
        EXPECT_EQ(error, "не понято выражение " + json(text).dump() + " " + kExamples);
    }
    // The nonzero start values show that a numeric 0 resets the whole expression.
    SizeExpr e{1, 2, 3};
    EXPECT_TRUE(layout::parseSizeExpr(json(0), e, nullptr));
    EXPECT_EQ(e, SizeExpr{});
    EXPECT_TRUE(layout::parseSizeExpr(json(0.0), e, nullptr));

    std::string error;
    // A nonzero JSON number has a message of its own, unlike the text "5" above, which gets the
    // general one.
    EXPECT_FALSE(layout::parseSizeExpr(json(5), e, &error));
    EXPECT_EQ(error, "число 5 без L/W (допускается только 0)");
    EXPECT_FALSE(layout::parseSizeExpr(json(nullptr), e, &error));
    EXPECT_EQ(error, "не понято выражение null " + kExamples);

    layout::ExprPoint p;
    EXPECT_FALSE(layout::parsePoint(json::parse(R"(["L"])"), p, &error));
    EXPECT_EQ(error, R"(точка должна быть парой [x, y], получено ["L"])");
}

TEST(PatternFile, ReadsKeysWithDefaults)
{
    Pattern p;
    std::string error;
    ASSERT_TRUE(layout::parsePattern(patternText(kStraightLattice, R"([{"rect": ["0", "0", "L", "W"]}])"), p, &error))
        << error;
    EXPECT_EQ(p.id, "t");
    EXPECT_EQ(p.name, "t");
    EXPECT_EQ(p.order, 1000);
    // The tile has no slot key, yet one slot is counted.
    EXPECT_EQ(p.slotCount, 1);
    EXPECT_FALSE(p.custom);
    // With L = 600 and W = 300 the rect becomes four corners, starting at its x, y and running
    // along x first. The comparison is exact and depends on that order.
    EXPECT_EQ(layout::evalPolygon(p.motif[0].polygon, 600, 300),
              (geom::Polygon{{0, 0}, {600, 0}, {600, 300}, {0, 300}}));

    // A tile with both forms takes the rect.
    ASSERT_TRUE(layout::parsePattern(
        patternText(kStraightLattice, R"([{"rect": ["0", "0", "L", "W"], "polygon": [["0", "0"]]}])",
                    R"(, "name": "Имя", "order": 7, "comment": "к", "defaultAngle": 30, "slots": ["один"])"),
        p, &error))
        << error;
    // The polygon given has a single point, so four corners can only come from the rect. The
    // Pattern is reused from the first read, so the checks below also show old values being
    // replaced.
    EXPECT_EQ(p.motif[0].polygon.size(), 4u);
    EXPECT_EQ(p.name, "Имя");
    EXPECT_EQ(p.order, 7);
    EXPECT_EQ(p.comment, "к");
    EXPECT_EQ(p.defaultAngle, 30.0);
    EXPECT_EQ(p.slots, std::vector<std::string>{"один"});
}

TEST(PatternFile, FailedReadLeavesThePatternAlone)
{
    Pattern p;
    p.id = "before";
    EXPECT_FALSE(layout::parsePattern(patternText(kStraightLattice, "[]"), p, nullptr));
    // The text carries the id "t", which would show up here if fields were stored before
    // validation had finished.
    EXPECT_EQ(p.id, "before");
}

TEST(PatternFile, MessagesOfBadFiles)
{
    // Fills the straight cell exactly, so the cases that use it fail because of their lattice
    // alone.
    const std::string rect = R"([{"rect": ["0", "0", "L", "W"]}])";
    // An L/2 tile covers 50 %, two stacked full tiles 200 %, and a full tile over a period of
    // 0.75W covers 1 / 0.75 = 133.333 %. Two L × W tiles in a 2L cell add up to 100 % yet overlap
    // by L/2, so the area test alone is not enough. Slots 0 to 3 need four labels, not two. A
    // wrong format or version is reported without naming the id.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"format": "qor-pattern", "id": "t"})", "неподдерживаемая версия формата схемы null"},
        {R"({"format": "qor-pattern", "version": 3})", "неподдерживаемая версия формата схемы 3"},
        {R"({"format": "other", "version": 1})", "не схема укладки (ожидается \"format\": \"qor-pattern\")"},
        {patternText(R"({"a": ["L"], "b": ["0", "W"]})", rect),
         R"(схема «t»: решётка: точка должна быть парой [x, y], получено ["L"])"},
        {patternText(kStraightLattice, R"([{"slot": 16, "rect": ["0", "0", "L", "W"]}])"),
         "схема «t»: номер слота вне 0..15"},
        {patternText(kStraightLattice, R"([{"rect": ["0", "0", "L"]}])"), "схема «t»: rect должен быть [x, y, w, h]"},
        {patternText(kStraightLattice, R"([{"rect": ["0", "0", "L", 5]}])"),
         "схема «t»: rect должен быть [x, y, w, h]: число 5 без L/W (допускается только 0)"},
        {patternText(kStraightLattice, R"([{"polygon": [["0", "0"], 1]}])"),
         "схема «t»: polygon: точка должна быть парой [x, y], получено 1"},
        {patternText(kStraightLattice, "[]"), "схема «t»: пустой мотив"},
        {patternText(R"({"a": ["4L", "0"], "b": ["0", "W"]})",
                     R"([{"rect": ["0", "0", "L", "W"]}, {"slot": 3, "rect": ["3L", "0", "L", "W"]},
                        {"slot": 1, "rect": ["L", "0", "L", "W"]}, {"slot": 2, "rect": ["2L", "0", "L", "W"]}])",
                     R"(, "slots": ["a", "b"])"),
         "схема «t»: подписей слотов 2, а слотов в мотиве 4"},
        {patternText(kStraightLattice, R"([{"rect": ["0", "0", "L/2", "W"]}])"),
         "схема «t»: площадь мотива 50 % от периода решётки — есть пропуски или наложения"},
        {patternText(kStraightLattice, R"([{"rect": ["0", "0", "L", "W"]}, {"rect": ["0", "0", "L", "W"]}])"),
         "схема «t»: площадь мотива 200 % от периода решётки — есть пропуски или наложения"},
        {patternText(R"({"a": ["L", "0"], "b": ["0", "0.75W"]})", rect),
         "схема «t»: площадь мотива 133.333 % от периода решётки — есть пропуски или наложения"},
        {patternText(R"({"a": ["2L", "0"], "b": ["0", "W"]})",
                     R"([{"rect": ["0", "0", "L", "W"]}, {"rect": ["L/2", "0", "L", "W"]}])"),
         "схема «t»: модули мотива накладываются друг на друга"},
        {patternText(R"({"a": ["L", "0"], "b": ["2L", "0"]})", rect),
         "схема «t»: вырожденная решётка (векторы a и b параллельны)"},
        {patternText(kStraightLattice, R"([{"polygon": [["0", "0"], ["L", "0"], ["L", "W"], ["L/2", "W/2"], ["0", "W"]]}])"),
         "схема «t»: модуль мотива должен быть выпуклым многоугольником"},
    };
    for (const auto& c : cases) EXPECT_EQ(patternFileReadError(c.text), c.error) << c.text;
}

TEST(PatternFile, StructuralFaultsNameTheId)
{
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(patternFileReadError("не JSON").rfind("ошибка JSON: ", 0), 0u);
    // Valid JSON of the wrong type, here a numeric format and below a top-level array, gets the
    // same heading as text that is not JSON.
    EXPECT_EQ(patternFileReadError(R"({"format": 5})").rfind("ошибка JSON: ", 0), 0u);
    EXPECT_EQ(patternFileReadError("[1, 2]").rfind("ошибка JSON: ", 0), 0u);
    EXPECT_EQ(patternFileReadError(R"({"format": "qor-pattern", "version": 1})").rfind("схема «»: ", 0), 0u);
    // In order: a tile with no shape, a tile that is not an object, a motif that is not an array,
    // a lattice without b, and an order that is not a number. The id is readable in each text and
    // must survive into the message.
    for (const std::string& text : {patternText(kStraightLattice, R"([{"slot": 0}])"),
                                     patternText(kStraightLattice, R"([5])"),
                                     patternText(kStraightLattice, R"({"rect": ["0", "0", "L", "W"]})"),
                                     patternText(R"({"a": ["L", "0"]})", "[]"),
                                     patternText(kStraightLattice, R"([{"rect": ["0", "0", "L", "W"]}])", R"(, "order": "x")")}) {
        const std::string error = patternFileReadError(text);
        EXPECT_EQ(error.rfind("схема «t»: ", 0), 0u) << error;
    }
}

TEST(PatternCheck, RatioSelectsTheTestedSizes)
{
    // Three squares of side W fill an L × W cell only when L = 3W.
    const std::string lattice = R"({"a": ["L", "0"], "b": ["0", "W"]})";
    const std::string motif =
        R"([{"rect": ["0", "0", "W", "W"]}, {"rect": ["W", "0", "W", "W"]}, {"rect": ["2W", "0", "W", "W"]}])";
    // The squares cover 3W² of L·W, which is 3W / L. Without a ratio key the answer is 120 %,
    // which corresponds to L = 2.5W.
    EXPECT_EQ(patternFileReadError(patternText(lattice, motif)),
              "схема «t»: площадь мотива 120 % от периода решётки — есть пропуски или наложения");
    Pattern p;
    std::string error;
    EXPECT_TRUE(layout::parsePattern(patternText(lattice, motif, R"(, "ratio": 3)"), p, &error)) << error;

    // The pattern has just been read and is valid, so the missing id is its only fault.
    p.id.clear();
    EXPECT_EQ(layout::checkPattern(p), "у схемы нет id");
}

TEST(PatternCheck, NumbersDoNotDependOnTheLocale)
{
    // Must come before the reads, so that both parsing and message formatting run under the comma
    // locale.
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    SizeExpr e;
    ASSERT_TRUE(layout::parseSizeExpr(json("0.8660254037844386L"), e, nullptr));
    EXPECT_EQ(e.l, 0.8660254037844386);
    // Covers both directions: 0.75W is read and 133.333 is written with a decimal point.
    EXPECT_EQ(patternFileReadError(patternText(R"({"a": ["L", "0"], "b": ["0", "0.75W"]})", R"([{"rect": ["0", "0", "L", "W"]}])")),
              "схема «t»: площадь мотива 133.333 % от периода решётки — есть пропуски или наложения");
}
