/*
 * Pins the JSON form of the layout parameters and the text names of the anchor modes. Parameters
 * go through the library's conversions in both directions, so the tests cover reading with
 * defaults, writing, and the round trip between them. Values of the wrong type must throw, whereas
 * an unknown anchor mode text quietly takes the default. Members that exist only at run time are
 * neither stored nor left over after a read.
 */
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "layout/layout_params.h"

using nlohmann::json;
using namespace qor;
using layout::AnchorMode;
using layout::AnchorTarget;
using layout::LayoutParams;

namespace {

// Malformed text and a failed conversion both leave as exceptions, so callers can test either with
// EXPECT_THROW.
LayoutParams read(const char* text) { return json::parse(text).get<LayoutParams>(); }

}  // namespace

TEST(AnchorModeNames, ParseIsExactAndNamesFallBackToJoint)
{
    // "tile" is a second spelling of the centre mode, read but not written back. A capital letter
    // or a trailing space is enough to be refused.
    const struct {
        const char* text;
        std::optional<AnchorMode> mode;
    } cases[] = {
        {"joint", AnchorMode::Joint}, {"min", AnchorMode::Min},    {"center", AnchorMode::Center},
        {"tile", AnchorMode::Center}, {"max", AnchorMode::Max},    {"Center", std::nullopt},
        {"", std::nullopt},           {"max ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(layout::parseAnchorMode(c.text), c.mode) << c.text;

    EXPECT_STREQ(layout::anchorModeName(AnchorMode::Joint), "joint");
    EXPECT_STREQ(layout::anchorModeName(AnchorMode::Min), "min");
    EXPECT_STREQ(layout::anchorModeName(AnchorMode::Center), "center");
    EXPECT_STREQ(layout::anchorModeName(AnchorMode::Max), "max");
    // A value outside the named modes still yields a usable name.
    EXPECT_STREQ(layout::anchorModeName(static_cast<AnchorMode>(7)), "joint");
}

TEST(LayoutParamsJson, DefaultsReadAndWriteTheSevenStoredKeys)
{
    const LayoutParams p = read("{}");
    EXPECT_EQ(p, LayoutParams{});
    EXPECT_EQ(p.patternId, "straight");
    EXPECT_EQ(p.tileL, 600.0);
    EXPECT_EQ(p.tileW, 300.0);
    EXPECT_EQ(p.joint, 2.0);
    EXPECT_FALSE(p.anchor);
    // The keys come out in alphabetical order because the JSON object is a sorted map. An unset
    // anchor leaves no key at all.
    EXPECT_EQ(json(p).dump(),
              R"({"angle":0.0,"joint":2.0,"minCut":0.0,"origin":[0.0,0.0],"patternId":"straight",)"
              R"("tileL":600.0,"tileW":300.0})");
}

TEST(LayoutParamsJson, ReadingClearsRunTimeMembers)
{
    // The target is filled beforehand, so the test fails if reading only touches the keys present
    // in the text.
    LayoutParams p;
    p.sheetRepeatA = 3;
    p.sheetRepeatB = 2;
    p.chipFlip = true;
    p.sheetShape = std::make_shared<const layout::SheetShape>();
    json::parse(R"({"tileL":2700})").get_to(p);
    EXPECT_EQ(p.tileL, 2700.0);
    EXPECT_EQ(p.sheetRepeatA, 0);
    EXPECT_EQ(p.sheetRepeatB, 0);
    EXPECT_FALSE(p.chipFlip);
    EXPECT_FALSE(p.sheetShape);
    // An integer in the text becomes a double member and is written with a decimal point.
    EXPECT_EQ(json(p)["tileL"].dump(), "2700.0");
}

TEST(LayoutParamsJson, RoundTripKeepsEveryStoredField)
{
    // Each stored member differs from its default, so a key forgotten by the writer or the reader
    // breaks the equality.
    LayoutParams p;
    p.patternId = "herringbone";
    p.tileL = 1200.5;
    p.tileW = 0.1;
    p.joint = 1.5;
    p.angle = 45.0;
    p.origin = {-12.25, 7.0};
    p.minCut = 60.0;
    p.anchor = layout::LayoutAnchor{{10.0, 20.0}, AnchorTarget::TileCenter};
    EXPECT_EQ(json(p).get<LayoutParams>(), p);
    EXPECT_EQ(json(p)["anchor"].dump(), R"({"mode":"tileCenter","point":[10.0,20.0]})");
}

TEST(LayoutParamsJson, AnchorModeIsExactAndPointIsRequired)
{
    // A missing mode and a misspelt one both mean JointCross; only a mode that is not a string
    // throws.
    EXPECT_EQ(read(R"({"anchor":{"point":[10,20]}})").anchor,
              (layout::LayoutAnchor{{10.0, 20.0}, AnchorTarget::JointCross}));
    EXPECT_EQ(read(R"({"anchor":{"point":[1,2],"mode":"TileCenter"}})").anchor->mode, AnchorTarget::JointCross);
    EXPECT_EQ(read(R"({"anchor":{"point":[1,2],"mode":"tileCenter"}})").anchor->mode, AnchorTarget::TileCenter);

    // The point has no default: without it the anchor is refused, not placed at zero.
    EXPECT_THROW(read(R"({"anchor":{"mode":"tileCenter"}})"), json::out_of_range);
    EXPECT_THROW(read(R"({"anchor":5})"), json::type_error);
    EXPECT_THROW(read(R"({"anchor":{"point":[1,2],"mode":1}})"), json::type_error);
}

TEST(LayoutParamsJson, WrongTypesFail)
{
    for (const char* text : {R"({"tileL":true})", R"({"patternId":null})", R"({"origin":{"x":1,"y":2}})",
                             R"({"origin":[1]})", R"({"minCut":"50"})", "[]"})
        EXPECT_THROW(read(text), json::exception) << text;
}

TEST(LayoutParamsJson, NonFiniteNumbersAreWrittenAsDefaults)
{
    // JSON has no notation for NaN or infinity, and the library would dump them as null, which
    // does not read back as a number. The origin is repaired per coordinate, so {NaN, 5} keeps its
    // 5.
    LayoutParams p;
    p.tileL = std::nan("");
    p.joint = INFINITY;
    p.angle = -INFINITY;
    p.origin = {NAN, 5.0};
    const json j = p;
    EXPECT_EQ(j["tileL"], 600.0);
    EXPECT_EQ(j["joint"], 2.0);
    EXPECT_EQ(j["angle"], 0.0);
    EXPECT_EQ(j["origin"].dump(), "[0.0,5.0]");
    EXPECT_NO_THROW(j.get<LayoutParams>());
}
