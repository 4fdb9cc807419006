/*
 * Runs parseArgs over JSON arguments and checks either the stored value or the error's path and
 * message. The ReadArg tables send one argument "v" at a time through runCase, which builds a tool
 * around the case's parameter, so they show how a single value is read. The ParseArgs fixture
 * holds a tool with three optional parameters and shows what happens around the values: defaults,
 * nulls, unknown keys and the order of checks. Error texts are compared whole, so a change of
 * wording in the reader has to be made here too.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/expression.h"
#include "cmd/api/args.h"

using namespace qor::cmd::api;
using Json = nlohmann::json;

namespace {

// Stands for the caller's place in a larger request. Reported paths start with it, for example
// "calls[2].params.v[1]" for the second coordinate of a point.
const std::string kPrefix = "calls[2].params";
// NaN is unequal to itself, so it can be given to a case but cannot be an expected stored value;
// see NumberListKeepsNaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A bound left empty means no limit on that side. The exclusive flag concerns the minimum alone:
// with a minimum of 10 it refuses 10 itself, while a maximum is still reached.
Param param(ParamType type, std::optional<double> min = {}, std::optional<double> max = {},
            bool exclusive = false)
{
    // The last argument makes the parameter required.
    Param p("v", type, "", true);
    p.minimum = min;
    p.maximum = max;
    p.exclusiveMinimum = exclusive;
    return p;
}

Param enumParam(std::vector<std::string> values)
{
    Param p = param(ParamType::Enum);
    p.values = std::move(values);
    return p;
}

Param polygonParam(int minPoints)
{
    Param p = param(ParamType::Polygon);
    p.minPoints = minPoints;
    return p;
}

// Takes the expected reason from the evaluator itself, so the tables fix the quoted text in front
// of it, as in «abc»: …, but not the evaluator's own wording. Angles are plain numbers to it,
// lengths are read with millimetres as the unit.
std::string evalError(const std::string& text, bool angle)
{
    return angle ? qor::evalNumber(text).error : qor::evalLength(text, qor::LengthUnit::mm).error;
}

// One argument "v" of one kind: either the stored value, or where (below the argument's path) and message.
struct ArgCase {
    // Printed with a failed check, since the line number in runCase is the same for the whole
    // table.
    const char* what;
    Param param;
    Json given;
    Json stored;  // null: the argument is refused
    // Stays empty when the argument as a whole is at fault; "[1][1]" names the second coordinate
    // of a polygon's second point.
    std::string where = "";
    std::string message = "";
};

// Must return void, because the ASSERT macros leave the function with a plain return. They leave
// just this function, so the loop in the test goes on to the next case after a failure.
void runCase(const ArgCase& c)
{
    Tool tool;
    tool.name = "test.tool";
    tool.params = {c.param};
    Json out;
    Error error;
    const bool ok = parseArgs(tool, Json{{"v", c.given}}, out, error, kPrefix);
    // Null is the mark of a refusal, so a case cannot expect null to be stored.
    if (!c.stored.is_null()) {
        ASSERT_TRUE(ok) << c.what << ": " << error.where << " " << error.message;
        // The JSON library compares 5 and 5.0 as equal, so this check alone would let a wrong
        // number type through; the next one catches it.
        EXPECT_EQ(out.at("v"), c.stored) << c.what;
        // Integers stay integers and numbers become floating, as the accessors expect.
        EXPECT_EQ(out.at("v").type(), c.stored.type()) << c.what;
        return;
    }
    ASSERT_FALSE(ok) << c.what;
    EXPECT_EQ(error.where, kPrefix + ".v" + c.where) << c.what;
    EXPECT_EQ(error.message, c.message) << c.what;
}

}  // namespace

// Text is evaluated as an expression and may carry a unit: "45 см" becomes 450 and "2400-60"
// becomes 2340. Typed lengths are then rounded to 0.1 mm, but a JSON number is kept as it is: with
// a minimum of 0 the number 0.0001 is stored, while the text "0.0001" is refused because it would
// turn into 0.
TEST(ReadArg, LengthsAndAngles)
{
    // Answers a value of the wrong JSON kind, such as true. Text that cannot be evaluated gets the
    // evaluator's reason instead.
    const std::string lengthMsg = "ожидается длина в мм: число или строка-выражение («2400-60», «1,2 м»)";
    // The minimum is tested before the maximum: 1 against a minimum of 10 and a maximum of 5 is
    // told the minimum. Bounds apply to the rounded length. "0,06" becomes 0.1, which passes an
    // exclusive minimum of 0 but is over a maximum of 0.06; that maximum is shown as 0, the
    // highest tenth within it. Messages quote what was typed: a lone number bare and trimmed, as
    // -0,04 мм, and an expression in quotes, as «1/100».
    const ArgCase cases[] = {
        {"metres", param(ParamType::Length), "1,2 м", 1200.0},
        {"sum", param(ParamType::Length), "2400-60", 2340.0},
        {"centimetres", param(ParamType::Length), "45 см", 450.0},
        {"integer number", param(ParamType::Length), 5, 5.0},
        {"bad expression", param(ParamType::Length), "abc", nullptr, "", "«abc»: " + evalError("abc", false)},
        {"bool", param(ParamType::Length), true, nullptr, "", lengthMsg},
        {"not finite", param(ParamType::Length), kNaN, nullptr, "", "не число (NaN или бесконечность)"},
        {"exclusive bound", param(ParamType::Length, 10, {}, true), 10, nullptr, "",
         "значение 10 мм должно быть больше 10 мм"},
        {"inclusive bound", param(ParamType::Length, 10), 10, 10.0},
        {"below bound", param(ParamType::Length, 10), 9.5, nullptr, "", "значение 9,5 мм должно быть не меньше 10 мм"},
        {"above bound", param(ParamType::Length, {}, 100), "1,5 м", nullptr, "",
         "значение 1500 мм должно быть не больше 100 мм"},
        {"minimum wins", param(ParamType::Length, 10, 5), 1, nullptr, "", "значение 1 мм должно быть не меньше 10 мм"},
        // A typed length is rounded to a tenth of a millimetre first; what rounds onto an exclusive
        // bound is refused with the rounding named.
        {"rounds to the bound", param(ParamType::Length, 0, {}, true), "0.0001", nullptr, "",
         "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм), а должно быть больше 0 мм"},
        {"expression rounds to the bound", param(ParamType::Length, 10, {}, true), "10 + 1/100", nullptr, "",
         "значение «10 + 1/100» округляется до 10 мм (длины — с точностью до 0,1 мм), а должно быть больше 10 мм"},
        {"rounds past the bound", param(ParamType::Length, 0, {}, true), "0,06", 0.1},
        // A bound between the tenths a length keeps is written as the nearest tenth within it: a
        // maximum rounded down, a minimum up, and a length rounded over the maximum is told it.
        {"rounds over the maximum", param(ParamType::Length, {}, 0.06), "0,06", nullptr, "",
         "значение 0,06 мм должно быть не больше 0 мм"},
        {"maximum between tenths", param(ParamType::Length, {}, 12.34), "20", nullptr, "",
         "значение 20 мм должно быть не больше 12,3 мм"},
        {"minimum between tenths", param(ParamType::Length, 12.34), "2", nullptr, "",
         "значение 2 мм должно быть не меньше 12,4 мм"},
        {"below the bound as typed", param(ParamType::Length, 0, {}, true), "-0,0001", nullptr, "",
         "значение -0,0001 мм должно быть больше 0 мм"},
        // Where 0 is a length that is made, a length that shows as 0 but is not 0 is refused with the
        // rounding and the least length made; one under the minimum is told that minimum.
        {"rounds to 0 where 0 is made", param(ParamType::Length, 0), "0.0001", nullptr, "",
         "значение 0.0001 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
        {"expression rounds to 0", param(ParamType::Length, 0), "1/100", nullptr, "",
         "значение «1/100» округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не меньше 0,1 мм"},
        {"negative rounds to 0", param(ParamType::Length), " -0,04 ", nullptr, "",
         "значение -0,04 мм округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или не больше -0,1 мм"},
        {"negative under a minimum of 0", param(ParamType::Length, 0), "-0,0001", nullptr, "",
         "значение -0,0001 мм должно быть не меньше 0 мм"},
        {"0 where 0 is made", param(ParamType::Length, 0), "0", 0.0},
        {"rounds to the least length made", param(ParamType::Length, 0), "0,05", 0.1},
        {"a number is not a typed length", param(ParamType::Length, 0), 0.0001, 0.0001},
        {"angle text", param(ParamType::Angle), "45", 45.0},
        {"angle bound", param(ParamType::Angle, {}, 90), 90.5, nullptr, "",
         "значение 90,5 ° должно быть не больше 90 °"},
        {"angle kind", param(ParamType::Angle), Json::array(), nullptr, "",
         "ожидается угол в градусах: число или строка («45»)"},
        {"angle expression", param(ParamType::Angle), "4 5 ?", nullptr, "", "«4 5 ?»: " + evalError("4 5 ?", true)},
    };
    for (const ArgCase& c : cases) runCase(c);
}

// A Number is stored as floating even when given as 3, and an Integer as an integer even when
// given as 4.0. Neither takes numeric text or a bool.
TEST(ReadArg, NumbersAndIntegers)
{
    // One message covers a wrong kind, a fraction, NaN and a whole number outside 32 bits that no
    // bound has refused already.
    const std::string intMsg = "ожидается целое число";
    // The 32-bit edges are tried on both sides: 2147483647 and -2147483648 are stored, 2147483648
    // and -2147483649 are refused. Bounds come before that range check, so 1e20 with a maximum of
    // 12 is told the maximum, while 1e300 without bounds gets intMsg. The unsigned case does not
    // fit a signed 64-bit integer either, so reading it as signed would turn it into -1.
    const ArgCase cases[] = {
        {"number", param(ParamType::Number), 2.5, 2.5},
        {"integral number stored floating", param(ParamType::Number), 3, 3.0},
        {"number string", param(ParamType::Number), "5", nullptr, "", "ожидается число"},
        {"number bool", param(ParamType::Number), false, nullptr, "", "ожидается число"},
        {"number NaN", param(ParamType::Number), kNaN, nullptr, "", "не число (NaN или бесконечность)"},
        {"number bound", param(ParamType::Number, 0), -1, nullptr, "", "значение -1 должно быть не меньше 0"},
        // A bound between the hundredths a number is written with is written within them.
        {"number bound between hundredths", param(ParamType::Number, {}, 0.128), 1, nullptr, "",
         "значение 1 должно быть не больше 0,12"},
        {"integer", param(ParamType::Integer), 4, 4},
        {"integral float", param(ParamType::Integer), 4.0, 4},
        {"fraction", param(ParamType::Integer), 4.5, nullptr, "", intMsg},
        {"integer string", param(ParamType::Integer), "4", nullptr, "", intMsg},
        {"integer NaN", param(ParamType::Integer), kNaN, nullptr, "", intMsg},
        {"integer bool", param(ParamType::Integer), true, nullptr, "", intMsg},
        {"largest 32-bit", param(ParamType::Integer), 2147483647, 2147483647},
        {"smallest 32-bit", param(ParamType::Integer), -2147483648.0, -2147483648},
        {"above 32 bits", param(ParamType::Integer), 2147483648, nullptr, "", intMsg},
        {"below 32 bits", param(ParamType::Integer), -2147483649LL, nullptr, "", intMsg},
        {"huge float", param(ParamType::Integer), 1e300, nullptr, "", intMsg},
        {"huge unsigned", param(ParamType::Integer), 18446744073709551615ULL, nullptr, "", intMsg},
        {"integer bound", param(ParamType::Integer, 1, 20), 21, nullptr, "", "значение 21 должно быть не больше 20"},
        // A whole number past 32 bits is refused by the bounds it is past, not taken for a fraction.
        {"bounded above 32 bits", param(ParamType::Integer, 0, 12), 1e20, nullptr, "",
         "значение 100000000000000000000 должно быть не больше 12"},
        {"bounded below 32 bits", param(ParamType::Integer, 0, 12), -3e9, nullptr, "",
         "значение -3000000000 должно быть не меньше 0"},
    };
    for (const ArgCase& c : cases) runCase(c);
}

// No kind is converted into another here: 1 is not a string, and neither 1 nor "true" is a bool.
// Enum values are matched with their case, so "A" is refused where "a" is allowed.
TEST(ReadArg, TextsFlagsEnumsAndLists)
{
    // Has both a fixed list and a function. The function's list replaces the fixed one instead of
    // adding to it: "y" is accepted, and "a" is refused although it is in the fixed list.
    Param byFunction = enumParam({"a"});
    byFunction.valuesFn = [] { return std::vector<std::string>{"x", "y"}; };
    // Walls are stored counting from 0, while the worded form counts from 1, so "стена 3" gives 2.
    // 4294967296 is 2 to the power 32 and would become wall 0 if it were narrowed before the range
    // check. The value 40 is a kind the reader does not know, which must end in an error message.
    // List elements are compared by value, as runCase checks the type of the outer value alone.
    const ArgCase cases[] = {
        {"string", param(ParamType::String), "a", "a"},
        {"string number", param(ParamType::String), 1, nullptr, "", "ожидается строка"},
        {"bool", param(ParamType::Bool), false, false},
        {"bool number", param(ParamType::Bool), 1, nullptr, "", "ожидается true или false"},
        {"bool text", param(ParamType::Bool), "true", nullptr, "", "ожидается true или false"},
        {"enum", enumParam({"a", "b"}), "b", "b"},
        {"enum other", enumParam({"a", "b"}), "c", nullptr, "", "«c» — недопустимое значение; допустимо: «a», «b»"},
        {"enum case", enumParam({"a", "b"}), "A", nullptr, "", "«A» — недопустимое значение; допустимо: «a», «b»"},
        {"enum number", enumParam({"a", "b"}), 1, nullptr, "", "ожидается строка; допустимо: «a», «b»"},
        {"enum empty list", enumParam({}), "a", nullptr, "", "«a» — недопустимое значение; допустимо: "},
        {"enum function", byFunction, "y", "y"},
        {"enum function wins", byFunction, "a", nullptr, "", "«a» — недопустимое значение; допустимо: «x», «y»"},
        {"object", param(ParamType::Object), Json{{"k", 1}}, Json{{"k", 1}}},
        {"object array", param(ParamType::Object), Json::array(), nullptr, "", "ожидается объект JSON"},
        {"strings", param(ParamType::StringList), Json{"a", "b"}, Json{"a", "b"}},
        {"strings empty", param(ParamType::StringList), Json::array(), Json::array()},
        {"strings mixed", param(ParamType::StringList), Json{"a", 1}, nullptr, "", "ожидается список строк"},
        {"strings not a list", param(ParamType::StringList), "a", nullptr, "", "ожидается список строк"},
        {"numbers", param(ParamType::NumberList), Json{1, 2.5}, Json{1, 2.5}},
        {"numbers mixed", param(ParamType::NumberList), Json{1, "2"}, nullptr, "", "ожидается список чисел"},
        {"wall", param(ParamType::Wall), "стена 3", 2},
        {"wall beyond 32 bits", param(ParamType::Wall), 4294967296LL, nullptr, "",
         "ожидается номер стены: 2, \"wall:2\" или «стена 3»"},
        {"unknown kind", param(static_cast<ParamType>(40)), 1, nullptr, "", "неизвестный тип параметра"},
    };
    for (const ArgCase& c : cases) runCase(c);
}

// Kept out of the tables because runCase compares with ==, which fails for a list holding NaN. A
// lone Number refuses NaN, but a NumberList checks that its elements are numbers and lets this one
// pass.
TEST(ReadArg, NumberListKeepsNaN)
{
    Tool tool;
    tool.params = {param(ParamType::NumberList)};
    Json out;
    Error error;
    ASSERT_TRUE(parseArgs(tool, Json{{"v", Json{1.0, kNaN}}}, out, error, kPrefix));
    EXPECT_TRUE(std::isnan(out["v"][1].get<double>()));
}

// Coordinates are read as lengths, so they take text and units and give the same errors as a
// Length: "2 см" is stored as 20.0.
TEST(ReadArg, PointsAndPolygonsNameTheBadElement)
{
    const std::string pointMsg = "ожидается точка [x, y] в мм";
    // Must stay equal to the message in LengthsAndAngles, as both come from a length of the wrong
    // kind.
    const std::string lengthMsg = "ожидается длина в мм: число или строка-выражение («2400-60», «1,2 м»)";
    // The path grows by one index per level: a point of three numbers inside a polygon is reported
    // at "[1]", a bad y in it at "[1][1]". Both limits on the count are inclusive, 2000 points
    // being stored and 2001 refused. In the braces, a list of pairs becomes a JSON object if the
    // first item in every pair is text. The polygon with "1 м" stays an array because its other
    // pairs start with numbers, while {{"x", 1}} is an object.
    const ArgCase cases[] = {
        {"point", param(ParamType::Point), Json{1, "2 см"}, Json{1.0, 20.0}},
        {"point of three", param(ParamType::Point), Json{1, 2, 3}, nullptr, "", pointMsg},
        {"point object", param(ParamType::Point), Json{{"x", 1}}, nullptr, "", pointMsg},
        {"point x", param(ParamType::Point), Json{"abc", 2}, nullptr, "[0]", "«abc»: " + evalError("abc", false)},
        {"point y", param(ParamType::Point), Json{1, true}, nullptr, "[1]", lengthMsg},
        {"polygon", polygonParam(3), Json{{0, 0}, {"1 м", 0}, {0, 5}},
         Json{{0.0, 0.0}, {1000.0, 0.0}, {0.0, 5.0}}},
        {"polygon empty", polygonParam(0), Json::array(), Json::array()},
        {"polygon too short", polygonParam(3), Json{{0, 0}, {1, 1}}, nullptr, "", "нужно не меньше 3 точек, задано 2"},
        {"polygon at the cap", polygonParam(3), Json(std::vector<Json>(2000, Json{1, 2})),
         Json(std::vector<Json>(2000, Json{1.0, 2.0}))},
        {"polygon over the cap", polygonParam(3), Json(std::vector<Json>(2001, Json{1, 2})), nullptr, "",
         "допускается не больше 2000 точек, задано 2001"},
        {"polygon not a list", polygonParam(0), "abc", nullptr, "", "ожидается список точек [[x, y], …] в мм"},
        {"polygon element", polygonParam(3), Json{{0, 0}, {1, 1, 1}, {2, 2}}, nullptr, "[1]", pointMsg},
        {"polygon coordinate", polygonParam(0), Json{{0, 0}, {1, "x"}}, nullptr, "[1][1]",
         "«x»: " + evalError("x", false)},
    };
    for (const ArgCase& c : cases) runCase(c);
}

// GoogleTest builds a new fixture for each test, so a test may change tool.params without
// affecting the others.
class ParseArgs : public testing::Test {
protected:
    ParseArgs()
    {
        // Quoted in the message about unknown parameters.
        tool.name = "room.edit";
        Param width("width", ParamType::Length, "", false);
        width.minimum = 100;
        width.defaultValue = 50;  // outside the bound: stored unchecked
        Param name("name", ParamType::String, "", false);
        name.defaultValue = 7;  // of another kind: stored unchecked
        // Has no default, so when it is absent its key is missing from the result.
        Param height("height", ParamType::Length, "", false);
        // The order matters: tests reach width as params[0] and height as params[2], values are
        // checked in this order, and the message about unknown parameters lists the names in it.
        tool.params = {width, name, height};
    }

    // Leaves its results in out and error, which the tests read afterwards; a second call in the
    // same test reuses both.
    bool parse(const Json& args) { return parseArgs(tool, args, out, error, kPrefix); }

    Tool tool;
    // Starts with a leftover key. The tests compare the whole object, so they fail if parseArgs
    // adds to out instead of replacing its content.
    Json out = Json{{"stale", 1}};
    Error error;
};

TEST_F(ParseArgs, NullArgumentsGiveTheDefaultsUnchecked)
{
    // Null in place of the arguments object counts as an object without keys.
    ASSERT_TRUE(parse(nullptr));
    EXPECT_EQ(out, (Json{{"width", 50}, {"name", 7}}));
}

TEST_F(ParseArgs, NullValueCountsAsAbsent)
{
    // An explicit null for width brings its default back, and for height, which has none, leaves
    // the key out.
    ASSERT_TRUE(parse(Json{{"width", nullptr}, {"height", nullptr}}));
    EXPECT_EQ(out, (Json{{"width", 50}, {"name", 7}}));

    tool.params[2].required = true;
    // Null does not satisfy a required parameter either; it is reported as not given, not as a
    // value of the wrong kind.
    EXPECT_FALSE(parse(Json{{"height", nullptr}}));
    EXPECT_EQ(error.where, kPrefix + ".height");
    // The brackets describe the parameter's kind, because the name is already in the path.
    EXPECT_EQ(error.message, "обязательный параметр не задан (длина в мм (число или выражение))");
}

TEST_F(ParseArgs, RequiredParameterMissingFromNullArguments)
{
    // Width still has its default of 50, yet the call is refused: a default does not stand in for
    // a required parameter.
    tool.params[0].required = true;
    EXPECT_FALSE(parse(nullptr));
    EXPECT_EQ(error.where, kPrefix + ".width");
    EXPECT_EQ(error.message, "обязательный параметр не задан (длина в мм (число или выражение))");
}

TEST_F(ParseArgs, ArgumentsMustBeAnObject)
{
    // Unlike null, these are refused, and the path is the bare prefix because no parameter is to
    // blame.
    for (const Json& args : {Json::array({1}), Json("width"), Json(3)}) {
        EXPECT_FALSE(parse(args));
        EXPECT_EQ(error.where, kPrefix);
        EXPECT_EQ(error.message, "параметры должны быть объектом JSON {\"имя\": значение}");
    }
}

TEST_F(ParseArgs, FirstUnknownKeyInSortedOrderBeforeAnyValue)
{
    // "width" is bad too, but unknown keys are looked for first.
    EXPECT_FALSE(parse(Json{{"zeta", 1}, {"alpha", 2}, {"width", "abc"}}));
    // The JSON object keeps its keys sorted, so alpha is met before zeta whatever order they were
    // written in.
    EXPECT_EQ(error.where, kPrefix + ".alpha");
    EXPECT_EQ(error.message, "неизвестный параметр инструмента «room.edit»; допустимые: «width», «name», «height»");

    // Names are matched with their case, so "Width" is unknown although "width" exists.
    EXPECT_FALSE(parse(Json{{"Width", 200}}));
    EXPECT_EQ(error.where, kPrefix + ".Width");

    // With nothing to list, the message says so in words instead of ending after the colon.
    tool.params.clear();
    EXPECT_FALSE(parse(Json{{"a", 1}}));
    EXPECT_EQ(error.message, "неизвестный параметр инструмента «room.edit»; допустимые: нет параметров");
}

TEST_F(ParseArgs, StopsAtTheFirstBadArgumentInParameterOrder)
{
    // Both values are bad, and height comes first among the sorted keys, but the values are read
    // in the tool's order, so width is reported. Its 10 is under the minimum of 100, which is
    // applied to given values though not to defaults.
    EXPECT_FALSE(parse(Json{{"height", "bad"}, {"width", 10}}));
    EXPECT_EQ(error.where, kPrefix + ".width");
    EXPECT_EQ(error.message, "значение 10 мм должно быть не меньше 100 мм");
}

TEST_F(ParseArgs, GivenValuesReplaceDefaults)
{
    // Width is converted on the way, "2 м" to 2000.0, and height stays out because it is neither
    // given nor has a default.
    ASSERT_TRUE(parse(Json{{"width", "2 м"}, {"name", "Ванная"}}));
    EXPECT_EQ(out, (Json{{"width", 2000.0}, {"name", "Ванная"}}));
}

TEST(IsFiniteNumber, OnlyFiniteJsonNumbers)
{
    EXPECT_TRUE(isFiniteNumber(Json(3)));
    // Too large for a signed 64-bit integer, so it is held as an unsigned one, which has to count
    // as a number too.
    EXPECT_TRUE(isFiniteNumber(Json(std::uint64_t{18446744073709551615ULL})));
    EXPECT_TRUE(isFiniteNumber(Json(-2.5)));
    EXPECT_FALSE(isFiniteNumber(Json(kNaN)));
    EXPECT_FALSE(isFiniteNumber(Json(std::numeric_limits<double>::infinity())));
    // A bool converts to a number in C++, so it has to be turned away by its JSON type.
    EXPECT_FALSE(isFiniteNumber(Json(true)));
    EXPECT_FALSE(isFiniteNumber(Json("3")));
    EXPECT_FALSE(isFiniteNumber(Json(nullptr)));
}
