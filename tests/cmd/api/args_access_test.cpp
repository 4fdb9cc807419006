/*
 * Reads one JSON object through the typed getters of Args and fixes which conversions are allowed
 * and which throw. The fixture holds a value of each form, and both tests read the same object, so
 * a key accepted by one getter can be shown to fail in another.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "cmd/api/tool.h"

using namespace qor::cmd::api;
using Json = nlohmann::json;

namespace {

class ArgsAccess : public testing::Test {
protected:
    Json params = Json{{"s", "text"},   {"i", 7},         {"neg", -3.9},    {"f", 2.5},
                       {"flag", true},  {"off", false},   {"u", 4000000000u}, {"big", 1e12},
                       {"p", {1.5, 2}}, {"ps", {{0, 0}, {3, 4}}}, {"none", nullptr}};
    // Args gets the address of params, so params is declared first: it is built before args and
    // destroyed after it.
    Args args{&params, "calls[0].params"};
};

}  // namespace

TEST_F(ArgsAccess, ReadsTheValidatedForms)
{
    EXPECT_TRUE(args.has("s"));
    // A null value counts as absent, like a missing key.
    EXPECT_FALSE(args.has("none"));
    EXPECT_FALSE(args.has("missing"));
    EXPECT_EQ(args.getString("s"), "text");
    EXPECT_EQ(args.getInt("i"), 7);
    // Fractions are cut toward zero: -3.9 gives -3, where rounding down would give -4.
    EXPECT_EQ(args.getInt("neg"), -3);
    EXPECT_EQ(args.getInt("f"), 2);
    EXPECT_EQ(args.getInt("flag"), 1);
    EXPECT_EQ(args.getInt("off"), 0);
    EXPECT_TRUE(args.getBool("flag"));
    EXPECT_DOUBLE_EQ(args.getNumber("i"), 7.0);
    EXPECT_DOUBLE_EQ(args.getNumber("f"), 2.5);
    EXPECT_EQ(args.getPoint("p"), (qor::geom::Vec2{1.5, 2.0}));
    const auto points = args.getPoints("ps");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], (qor::geom::Vec2{3.0, 4.0}));
}

TEST_F(ArgsAccess, MisuseThrowsInsteadOfGuessing)
{
    EXPECT_THROW(args.getString("missing"), std::exception);
    EXPECT_THROW(args.getString("i"), std::exception);
    EXPECT_THROW(args.getBool("i"), std::exception);
    // Booleans convert to 1 and 0 in getInt, but not in getNumber.
    EXPECT_THROW(args.getNumber("flag"), std::exception);
    EXPECT_THROW(args.getNumber("s"), std::exception);
    EXPECT_THROW(args.getInt("s"), std::exception);
    // Values beyond 32 bits are not narrowed into another number.
    EXPECT_THROW(args.getInt("u"), std::exception);
    // 1e12 is a whole number but exceeds the int maximum 2147483647, as does 4000000000 above.
    EXPECT_THROW(args.getInt("big"), std::exception);
    EXPECT_THROW(args.getPoint("s"), std::exception);
    EXPECT_THROW(args.getPoints("f"), std::exception);
    // "p" is one point, so its first element is a number where a pair is expected.
    EXPECT_THROW(args.getPoints("p"), std::exception);
}
