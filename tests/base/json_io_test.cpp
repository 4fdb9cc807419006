/*
 * Pins down how values pass between JSON and the model: points, integer fields, enum names and
 * whole texts from outside. Failures take different routes. Reading a point or an integer throws
 * the JSON library's exceptions, an unknown enum name or value falls back to a default, and
 * parseJsonText() returns false with a message and leaves the output value as it was.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/enums.h"

using nlohmann::json;
using namespace qor;

TEST(JsonPoint, ReadsTwoElementsAndWritesFloats)
{
    // Elements after the second are ignored, while a missing one throws.
    EXPECT_EQ(json::parse("[1,2,3]").get<geom::Vec2>(), (geom::Vec2{1, 2}));
    EXPECT_EQ(json(geom::Vec2{2700, 0}).dump(), "[2700.0,0.0]");
    EXPECT_THROW(json::parse("[1]").get<geom::Vec2>(), json::out_of_range);
    EXPECT_THROW(json::parse(R"({"x":1,"y":2})").get<geom::Vec2>(), json::type_error);
    // JSON has no spelling for NaN or infinity, and the library would write null, which does not
    // read back as a number; zero is written instead.
    EXPECT_EQ(json(geom::Vec2{std::nan(""), INFINITY}).dump(), "[0.0,0.0]");
}

TEST(JsonNumbers, IntegerFieldsFollowTheirRules)
{
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The default stands in only
    // for a missing key: a null or a string throws.
    const auto j = json::parse(R"({"t":true,"f":2.9,"neg":-2.9,"big":1e30,"s":"1","n":null})");
    EXPECT_EQ(model::readInt(j, "t", 0), 1);
    EXPECT_EQ(model::readInt(j, "f", 0), 2);
    EXPECT_EQ(model::readInt(j, "neg", 0), -2);
    EXPECT_EQ(model::readInt(j, "missing", 7), 7);
    EXPECT_THROW(model::readInt(j, "big", 0), json::out_of_range);
    EXPECT_THROW(model::readInt(j, "s", 0), json::type_error);
    EXPECT_THROW(model::readInt(j, "n", 0), json::type_error);

    EXPECT_EQ(model::readInt64(json::parse(R"({"p":12.9})"), "p", 0), 12);
    // Unlike readInt(), which takes true as 1, the 64-bit reader refuses a boolean.
    EXPECT_THROW(model::readInt64(j, "t", 0), json::type_error);
    EXPECT_THROW(model::readInt64(j, "big", 0), json::out_of_range);

    EXPECT_EQ(model::readUInt32(json::parse(R"({"s":4294967295})"), "s", 1), 4294967295u);
    // One past the largest 32-bit value throws instead of wrapping round to 0, and -1 throws as
    // well.
    EXPECT_THROW(model::readUInt32(json::parse(R"({"s":4294967296})"), "s", 1), json::out_of_range);
    EXPECT_THROW(model::readUInt32(json::parse(R"({"s":-1})"), "s", 1), json::out_of_range);
    EXPECT_THROW(model::readInt(json::array(), "k", 0), json::type_error);
}

TEST(EnumNames, ExactNamesAndFallbacks)
{
    // Names must match exactly, letter case and blanks included; anything else gives the fallback
    // of that enum, here Butt.
    EXPECT_EQ(model::cornerJoinFromName("miter"), model::EdgeJoint::Miter);
    EXPECT_EQ(model::cornerJoinFromName("Miter"), model::EdgeJoint::Butt);
    EXPECT_EQ(model::cornerJoinFromName(" miter"), model::EdgeJoint::Butt);
    EXPECT_EQ(model::autoModeFromName("ON"), model::AutoMode::Auto);
    EXPECT_EQ(model::autoModeFromName("off"), model::AutoMode::Off);
    EXPECT_EQ(model::roomKindFromName("wc"), model::RoomKind::Wc);
    EXPECT_STREQ(model::roomKindName(model::RoomKind::Wc), "wc");
    EXPECT_EQ(model::roomKindFromName("sauna"), model::RoomKind::Room);
    EXPECT_EQ(model::solidKindFromName("box"), model::SolidKind::Box);
    EXPECT_EQ(model::solidKindFromName("pool"), model::SolidKind::Box);
    // A number outside the enumerators still gets a valid name, so writing it never yields a null
    // pointer.
    EXPECT_STREQ(model::substrateName(static_cast<model::BaseMaterial>(9)), "concrete");
    EXPECT_EQ(model::substrateFromName("oldTile"), model::BaseMaterial::OldTile);
    EXPECT_STREQ(model::openingKindName(static_cast<model::OpeningKind>(-1)), "door");
    EXPECT_STREQ(model::cornerJoinName(model::EdgeJoint::Profile), "profile");
}

namespace {

// `depth` arrays or objects nested in each other.
std::string nested(int depth, bool objects)
{
    // nested(2, true) gives {"a":{"a":1}}; the innermost 1 adds no level.
    std::string text;
    for (int i = 0; i < depth; ++i) text += objects ? R"({"a":)" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

}  // namespace

TEST(OutsideJson, NestingUpToTheLimitReadsAndDeeperIsRefused)
{
    // The limit is spelled out in this text, so a change of kMaxJsonDepth has to be matched here.
    const std::string tooDeep = "вложенность массивов и объектов глубже 256 уровней";
    for (const bool objects : {false, true}) {
        json out;
        std::string error;
        ASSERT_TRUE(model::parseJsonText(nested(model::kMaxJsonDepth, objects), out, error)) << error;
        EXPECT_EQ(out.dump(), nested(model::kMaxJsonDepth, objects));

        // A known value is put in first to show that a refused text leaves the output untouched.
        out = 5;
        EXPECT_FALSE(model::parseJsonText(nested(model::kMaxJsonDepth + 1, objects), out, error));
        EXPECT_EQ(error, tooDeep);
        EXPECT_EQ(out, 5);
        // Cut off inside the deep part: the depth is named, not the missing brackets.
        const std::string cut = nested(1000, objects).substr(0, 3000);
        EXPECT_FALSE(model::parseJsonText(cut, out, error));
        EXPECT_EQ(error, tooDeep);
        EXPECT_EQ(out, 5);
    }
}

TEST(OutsideJson, SyntaxErrorsKeepTheParsersMessage)
{
    json out = "kept";
    std::string error;
    EXPECT_FALSE(model::parseJsonText(R"({"a": )", out, error));
    // Searching backwards from position 0 tests the beginning only; the rest of the parser's
    // wording is left open.
    EXPECT_EQ(error.rfind("[json.exception.parse_error.101]", 0), 0u) << error;
    EXPECT_EQ(out, "kept");
    // Text after a complete value is refused, and so is an empty text.
    EXPECT_FALSE(model::parseJsonText(R"({"a": 1} x)", out, error));
    EXPECT_FALSE(model::parseJsonText("", out, error));

    // A leading UTF-8 byte order mark is skipped.
    ASSERT_TRUE(model::parseJsonText("\xEF\xBB\xBF {\"b\": [1, {\"c\": null}]}", out, error)) << error;
    EXPECT_EQ(out.dump(), R"({"b":[1,{"c":null}]})");
}
