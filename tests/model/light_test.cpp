/*
 * Pins down the JSON form of lamps, emitter blocks and scene lighting by reading text, checking
 * the value, writing it again and checking the result. Text goes in through lightRead and comes
 * back out through a json conversion, so both directions of a type are usually exercised in one
 * test. Several checks compare a whole dump, which works because nlohmann's default object keeps
 * its keys sorted. Apart from two non-finite constants the tests share no state and can run in any
 * order.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/lighting.h"

using nlohmann::json;
using qor::geom::Vec2;
using qor::model::Light;
using qor::model::LightEmitter;
using qor::model::LightKind;
using qor::model::SceneLighting;

namespace {

// Malformed text throws a parse error from the first call and a wrongly typed value throws from
// the second, so a test that expects json::type_error also proves that its text was well formed.
template <typename T>
T lightRead(const std::string& text)
{
    return json::parse(text).get<T>();
}

// NaN is unequal even to itself, so it is used here as an input and the checks look at the written
// text or at the value read back.
const double kNaN = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(LightJson, EmptyObjectIsASwitchedOnSpot)
{
    // Comparing with Light{} alone would still pass if a default changed in the struct, so the
    // literal values below pin the defaults themselves.
    const Light l = lightRead<Light>("{}");
    EXPECT_EQ(l, Light{});
    EXPECT_EQ(l.kind, LightKind::Spot);
    EXPECT_TRUE(l.fromCeiling);
    EXPECT_EQ(l.lumens, 400.0);
    EXPECT_EQ(l.kelvin, 3000.0);
    EXPECT_EQ(l.beam, 36.0);
    EXPECT_EQ(l.size, 60.0);
    EXPECT_EQ(l.dimmer, 1.0);
    EXPECT_TRUE(l.on);
    // The full text pins missing keys as well as present ones: fromCeiling, on and dimmer hold
    // their defaults here and so do not appear.
    EXPECT_EQ(json(l).dump(), R"({"beam":36.0,"id":"","kelvin":3000.0,"kind":"spot","lumens":400.0,)"
                              R"("size":60.0,"x":0.0,"y":0.0,"z":0.0})");
}

// The fallback loses the original text: a lamp read with kind "laser" is written back as "spot".
// Matching is case-sensitive, so "Strip" falls back as well. A kind that is not a string is an
// error and not an unknown name.
TEST(LightJson, UnknownKindNamesReadAsSpot)
{
    for (const char* kind : {"Strip", "laser", ""}) {
        const Light l = lightRead<Light>(std::string(R"({"kind":")") + kind + R"("})");
        EXPECT_EQ(l.kind, LightKind::Spot) << kind;
        EXPECT_EQ(json(l)["kind"], "spot") << kind;
    }
    EXPECT_EQ(lightRead<Light>(R"({"kind":"sconce"})").kind, LightKind::Sconce);
    EXPECT_THROW(lightRead<Light>(R"({"kind":3})"), json::type_error);
}

// A strip is placed either by its path or, when vertical, by x, y and length; the writer emits the
// keys of one form and drops the others. Other kinds accept the strip keys on reading but do not
// write them.
TEST(LightJson, PositionKeysDependOnTheKind)
{
    // The x and length given here belong to the vertical form and are dropped, while closed is
    // dropped because false is its default.
    const json laid = lightRead<Light>(R"({"kind":"strip","path":[[0,0],[1000,0]],"closed":false,"x":5,"length":9})");
    EXPECT_EQ(laid["path"].dump(), "[[0.0,0.0],[1000.0,0.0]]");
    for (const char* key : {"closed", "x", "y", "vertical", "length"}) EXPECT_FALSE(laid.contains(key)) << key;

    // A laid strip writes its path even with no points, and closed is kept whether the path has
    // one point or none.
    const json empty = lightRead<Light>(R"({"kind":"strip"})");
    EXPECT_EQ(empty["path"].dump(), "[]");
    EXPECT_EQ(lightRead<Light>(R"({"kind":"strip","path":[[0,0]],"closed":true})").closed, true);
    EXPECT_EQ(json(lightRead<Light>(R"({"kind":"strip","closed":true})"))["closed"], true);

    // With both forms present, vertical wins: the two path points are read without error but not
    // written.
    const json vertical =
        lightRead<Light>(R"({"kind":"strip","vertical":true,"x":10,"y":20,"z":100,"length":1500,"path":[[0,0],[1,1]]})");
    EXPECT_EQ(vertical["vertical"], true);
    EXPECT_EQ(vertical["length"], 1500.0);
    EXPECT_EQ(vertical["x"], 10.0);
    EXPECT_FALSE(vertical.contains("path"));

    const json spot = lightRead<Light>(R"({"kind":"spot","path":[[0,0],[1,1]],"closed":true,"profile":false,)"
                                  R"("vertical":true,"length":5})");
    for (const char* key : {"path", "closed", "profile", "vertical", "length"})
        EXPECT_FALSE(spot.contains(key)) << key;
    // A false profile is written for a strip, though the same value was dropped for the spot
    // above.
    EXPECT_EQ(json(lightRead<Light>(R"({"kind":"strip","profile":false})"))["profile"], false);
}

// An entry counts as a point when it is an array of at least two elements, and the rest of it is
// ignored. In the first case [0,0,5] gives (0,0), [10] and 7 are skipped, and [20,30] is kept. An
// object is walked by its values, and [5,6] gives nothing because its elements are numbers, not
// pairs.
TEST(LightJson, PathIsWalkedLeniently)
{
    const struct {
        const char* path;
        std::vector<Vec2> points;
    } cases[] = {
        {"[[0,0,5],[10],7,[20,30]]", {{0, 0}, {20, 30}}},
        {R"({"a":[1,2],"b":[3,4]})", {{1, 2}, {3, 4}}},
        {"null", {}},
        {"[5,6]", {}},
        {"\"x\"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lightRead<Light>(std::string(R"({"kind":"strip","path":)") + c.path + "}").path, c.points) << c.path;
    // Leniency covers shape, not type: a pair holding a string throws. No kind is given, so the
    // path is parsed for the default spot too.
    EXPECT_THROW(lightRead<Light>(R"({"path":[["a",1]]})"), json::type_error);
}

TEST(LightJson, FlagsAndDefaultedNumbersAreWrittenOnlyWhenChanged)
{
    // Each value here differs from its default, so each key has to survive the writing.
    const json fromFloor = lightRead<Light>(R"({"fromCeiling":false,"on":false,"dimmer":0.5,"tilt":30,"rotation":-90,)"
                                       R"("ies":"a.ies","name":"Бра"})");
    EXPECT_EQ(fromFloor["fromCeiling"], false);
    EXPECT_EQ(fromFloor["on"], false);
    EXPECT_EQ(fromFloor["dimmer"], 0.5);
    EXPECT_EQ(fromFloor["tilt"], 30.0);
    EXPECT_EQ(fromFloor["rotation"], -90.0);
    EXPECT_EQ(fromFloor["ies"], "a.ies");
    EXPECT_EQ(fromFloor["name"], "Бра");
    EXPECT_EQ(fromFloor.get<Light>(), lightRead<Light>(fromFloor.dump()));

    // Defaults that were spelled out in the input are still dropped, since the writer looks at
    // values and not at which keys were read.
    const json fromCeiling = lightRead<Light>(R"({"fromCeiling":true,"on":true,"dimmer":1})");
    for (const char* key : {"fromCeiling", "on", "dimmer", "tilt", "rotation", "name", "ies"})
        EXPECT_FALSE(fromCeiling.contains(key)) << key;
    // There is no coercion between flags and numbers: 1 is not accepted as true, nor true as a
    // number.
    EXPECT_THROW(lightRead<Light>(R"({"fromCeiling":1})"), json::type_error);
    EXPECT_THROW(lightRead<Light>(R"({"lumens":true})"), json::type_error);
}

TEST(LightJson, RoundTripsAndNeverWritesNonFiniteNumbers)
{
    // The keys are deliberately not in sorted order, so the dump cannot equal this text; the first
    // written form is compared with the second instead.
    const std::string text =
        R"({"closed":true,"id":"l1","kelvin":2700.0,"kind":"strip","lumens":1200.0,"beam":120.0,)"
        R"("path":[[0.0,0.0],[1200.0,0.0],[1200.0,800.0]],"profile":false,"size":12.0,"z":2650.0,)"
        R"("fromCeiling":false})";
    const Light l = lightRead<Light>(text);
    const std::string written = json(l).dump();
    EXPECT_EQ(json(lightRead<Light>(written)).dump(), written);
    EXPECT_EQ(lightRead<Light>(written), l);

    // nlohmann writes NaN and infinity as null, and reading null as a number throws, so one such
    // value would make a saved lamp unreadable. Each bad member must come back as its default
    // instead, for example lumens as 400.
    Light odd;
    odd.x = kNaN;
    odd.lumens = kInf;
    odd.tilt = kNaN;
    odd.rotation = -kInf;
    odd.dimmer = kNaN;
    const std::string oddText = json(odd).dump();
    EXPECT_EQ(oddText.find("null"), std::string::npos) << oddText;
    const Light back = lightRead<Light>(oddText);
    EXPECT_EQ(back.x, 0.0);
    EXPECT_EQ(back.lumens, 400.0);
    EXPECT_EQ(back.tilt, 0.0);
    EXPECT_EQ(back.rotation, 0.0);
    EXPECT_EQ(back.dimmer, 1.0);

    // Reading is all or nothing. The id is valid and only the flag is wrong, so a reader that
    // filled the target member by member could leave the new id behind.
    Light kept = l;
    EXPECT_THROW(json::parse(R"({"id":"x","on":"yes"})").get_to(kept), json::type_error);
    EXPECT_EQ(kept, l);
}

// Four keys are written even at their defaults; axis and emitterSize have defaults too but are
// left out.
TEST(LightEmitterJson, EmptyBlockGivesTheDefaults)
{
    const LightEmitter e = lightRead<LightEmitter>("{}");
    EXPECT_EQ(e, LightEmitter{});
    EXPECT_EQ(e.mount, "ceiling");
    EXPECT_EQ(e.axis, (std::array<double, 3>{0, 0, -1}));
    EXPECT_EQ(e.emitterSize, 30.0);
    EXPECT_EQ(json(e).dump(), R"({"emitter":[0.0,0.0,0.0],"kelvin":3000.0,"lumens":0.0,"mount":"ceiling"})");
}

// Anything other than a three-element array leaves the default axis in place, including an object
// with three members. Once the length is right, a wrong element type throws, and true does not
// pass for a number.
TEST(LightEmitterJson, VectorsNeedExactlyThreeNumbers)
{
    for (const char* axis : {"[0,1]", "\"down\"", "null", "[0,1,0,0]", R"({"x":0,"y":1,"z":0})"})
        EXPECT_EQ(lightRead<LightEmitter>(std::string(R"({"axis":)") + axis + "}").axis, (std::array<double, 3>{0, 0, -1}))
            << axis;
    EXPECT_EQ(lightRead<LightEmitter>(R"({"axis":[0,1,0]})").axis, (std::array<double, 3>{0, 1, 0}));
    EXPECT_THROW(lightRead<LightEmitter>(R"({"axis":[0,1,"x"]})"), json::type_error);
    EXPECT_THROW(lightRead<LightEmitter>(R"({"emitter":[0,true,0]})"), json::type_error);
}

TEST(LightEmitterJson, FullBlockRoundTripsAndNonFiniteValuesAreLeftOut)
{
    // Here the keys are sorted and the numbers carry decimals, so the dump must reproduce the text
    // exactly.
    const std::string text =
        R"({"axis":[1.0,0.0,0.0],"beamDeg":360.0,"emitter":[0.0,50.0,120.0],"emitterLength":600.0,)"
        R"("emitterSize":12.0,"ies":"line.ies","kelvin":4000.0,"lumens":1500.0,"mount":"wall",)"
        R"("system":"Magnetic 48","watts":18.0})";
    const LightEmitter e = lightRead<LightEmitter>(text);
    EXPECT_EQ(json(e).dump(), text);

    // The two vectors are treated differently. One NaN drops the whole axis, since a missing axis
    // reads as the default, while emitter is a key that stays, so its infinite component becomes 0
    // and the 1 and 2 are kept.
    LightEmitter odd;
    odd.beamDeg = kNaN;
    odd.watts = kInf;
    odd.axis = {0, kNaN, 1};
    odd.emitter = {kInf, 1, 2};
    odd.emitterSize = kNaN;
    odd.emitterLength = -kInf;
    const std::string oddText = json(odd).dump();
    EXPECT_EQ(oddText, R"({"emitter":[0.0,1.0,2.0],"kelvin":3000.0,"lumens":0.0,"mount":"ceiling"})");
}

TEST(LightScene, EmptyBlockGivesTheDefaultsAndTheNineAlwaysKeys)
{
    const SceneLighting s = lightRead<SceneLighting>("{}");
    EXPECT_EQ(s, SceneLighting{});
    EXPECT_EQ(json(s).dump(), R"({"autoExposure":true,"day":172,"ev":7.0,"hour":13.0,"latitude":55.75,)"
                              R"("north":90.0,"sky":true,"skyIntensity":1.0,"sun":true})");
    // Nine keys are written for the defaults, so switching the lamps off gives ten.
    SceneLighting lampsOff;
    lampsOff.lampsOn = false;
    EXPECT_EQ(json(lampsOff).size(), 10u);
    EXPECT_EQ(json(lampsOff)["lampsOn"], false);
}

// The manual mode has no key of its own here: a sunAzimuth key switches it on, and the elevation
// falls back to 35 when absent. An elevation alone is read but not written back, because the mode
// stays off. A null azimuth counts as present and throws.
TEST(LightScene, ManualSunFollowsThePresenceOfTheAzimuth)
{
    const SceneLighting manual = lightRead<SceneLighting>(R"({"sunAzimuth":180})");
    EXPECT_TRUE(manual.manualSun);
    EXPECT_EQ(manual.sunAzimuth, 180.0);
    EXPECT_EQ(manual.sunElevation, 35.0);
    EXPECT_EQ(json(manual)["sunAzimuth"], 180.0);
    EXPECT_EQ(json(manual)["sunElevation"], 35.0);

    const SceneLighting byTime = lightRead<SceneLighting>(R"({"sunElevation":10})");
    EXPECT_FALSE(byTime.manualSun);
    EXPECT_EQ(byTime.sunElevation, 10.0);
    EXPECT_FALSE(json(byTime).contains("sunElevation"));
    EXPECT_THROW(lightRead<SceneLighting>(R"({"sunAzimuth":null})"), json::type_error);
}

TEST(LightScene, ExposureIsClampedOnReadingAndNeverWrittenNonFinite)
{
    const struct {
        const char* text;
        double exposure;
    } cases[] = {{R"({"exposureComp":5})", 3}, {R"({"exposureComp":-4.5})", -3}, {R"({"exposureComp":1.5})", 1.5}};
    for (const auto& c : cases) EXPECT_EQ(lightRead<SceneLighting>(c.text).exposureComp, c.exposure) << c.text;

    // Zero is the default and is left out like the non-finite values, so all four read back as 0.
    for (double v : {kNaN, kInf, -kInf, 0.0}) {
        SceneLighting s;
        s.exposureComp = v;
        EXPECT_FALSE(json(s).contains("exposureComp")) << v;
        EXPECT_EQ(lightRead<SceneLighting>(json(s).dump()).exposureComp, 0.0) << v;
    }
    // The manual sun and an hdri name are set so that the azimuth and the hdri intensity are due
    // for writing; otherwise their bad values would be skipped for another reason.
    SceneLighting odd;
    odd.hour = kNaN;
    odd.manualSun = true;
    odd.sunAzimuth = kInf;
    odd.hdri = "sky.hdr";
    odd.hdriIntensity = kNaN;
    const std::string text = json(odd).dump();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    const SceneLighting back = lightRead<SceneLighting>(text);
    EXPECT_EQ(back.hour, 13.0);
    EXPECT_EQ(back.sunAzimuth, 225.0);
    EXPECT_EQ(back.hdriIntensity, 1.0);
}

TEST(LightScene, EnvironmentKeysAndRoundTrip)
{
    // The rotation is written only along with an hdri name. With one, as in the text below, it is
    // written even at 0.0.
    const SceneLighting rotatedOnly = lightRead<SceneLighting>(R"({"hdriRotation":90})");
    EXPECT_EQ(rotatedOnly.hdriRotation, 90.0);
    EXPECT_FALSE(json(rotatedOnly).contains("hdriRotation"));

    const std::string text =
        R"({"autoExposure":false,"day":355,"ev":9.5,"exposureComp":-1.5,"hdri":"studio.hdr","hdriIntensity":0.8,)"
        R"("hdriRotation":0.0,"hour":19.5,"lampsOn":false,"landscape":"sea","latitude":43.6,"north":0.0,)"
        R"("preset":"evening","sky":false,"skyIntensity":0.5,"sun":false,"sunAzimuth":250.0,"sunElevation":5.0})";
    const SceneLighting s = lightRead<SceneLighting>(text);
    EXPECT_EQ(json(s).dump(), text);
    EXPECT_EQ(lightRead<SceneLighting>(json(s).dump()), s);
    // The day is an integer, so a fraction is cut off and not rounded: 172.9 gives 172.
    EXPECT_EQ(lightRead<SceneLighting>(R"({"day":172.9})").day, 172);
    EXPECT_THROW(lightRead<SceneLighting>(R"({"day":"172"})"), json::type_error);
    EXPECT_THROW(lightRead<SceneLighting>(R"({"sun":1})"), json::type_error);

    // A failed read leaves the whole earlier record in place, as it does for a lamp.
    SceneLighting kept = s;
    EXPECT_THROW(json::parse(R"({"hour":"noon"})").get_to(kept), json::type_error);
    EXPECT_EQ(kept, s);
}
