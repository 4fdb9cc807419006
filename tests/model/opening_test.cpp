/*
 * Tests the JSON form of openings and their style options, the merging of partial options into
 * existing ones, finish colours and the name tables of the enums. Openings are converted with get
 * and get_to; options go through mergeOpeningOptions, which changes a given record, and
 * openingOptionsJson, which writes only what differs from the defaults. The two readers treat
 * wrong types differently: a wrongly typed field of the opening itself throws, while a wrongly
 * typed value in the style is skipped. fullOpening and fullOptions supply records far from the
 * defaults for the round trips and the failed reads.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/opening.h"

using nlohmann::json;
using namespace qor::model;

namespace {

Opening readOpening(const char* text) { return json::parse(text).get<Opening>(); }

// The options are taken by value, so a base shared by many cases stays unchanged. Without one, the
// text is merged into the defaults.
OpeningOptions mergedOptions(const char* text, OpeningOptions o = {})
{
    mergeOpeningOptions(json::parse(text), o);
    return o;
}

// An opening with every field away from its default.
Opening fullOpening()
{
    Opening o;
    o.id = "op-1";
    o.kind = OpeningKind::Window;
    o.name = "Окно";
    o.wall = 3;
    o.x = 450.5;
    o.y = 900;
    o.w = 1200;
    o.h = 1400;
    o.revealDepth = 120;
    o.tiledReveals = true;
    o.tiledHatch = true;
    o.planOpening = "plan-7";
    o.doorType = DoorType::Folding;
    o.swingOut = true;
    o.hingeAtEnd = true;
    o.threshold = Threshold::Wall;
    // Profile differs both from Miter, the default in memory, and from Butt, the default for
    // documents, so neither can hide a lost key.
    o.edgeJoint = EdgeJoint::Profile;
    o.style.leaf = LeafStyle::Glass;
    // Changing one sash is enough to get all three written, as the expected text of the round trip
    // shows.
    o.style.sash[1] = {SashKind::TiltTurn, true};
    return o;
}

// Each option must differ from its default, because openingOptionsJson leaves equal ones out and a
// test below counts the keys. An option added to the struct belongs here too.
OpeningOptions fullOptions()
{
    OpeningOptions o;
    o.frame = {FinishKind::Wood, 0x102030};
    o.frameW = 60;
    o.frameD = 0.5;
    o.openAngle = 90;
    o.leaf = LeafStyle::GlassInsert;
    o.leafFinish = {FinishKind::Color, 0xABCDEF};
    o.panels = 4;
    o.leaves = LeafCount::Uneven;
    o.slide = SlideType::Pocket;
    o.casing = false;
    o.casingW = 80;
    o.handle = false;
    o.hinges = 3;
    o.sashes = 3;
    o.sash = {Sash{SashKind::Fixed, true}, Sash{SashKind::TiltTurn, false}, Sash{SashKind::Turn, true}};
    o.tilt = true;
    o.sill = false;
    o.sillOverhang = 45;
    o.sillThick = 20;
    o.sillFinish = {FinishKind::Stone, 0xE8E4DC};
    return o;
}

}  // namespace

TEST(OpeningJson, EdgeJointDefaultsDifferInMemoryAndInDocuments)
{
    EXPECT_EQ(Opening{}.edgeJoint, EdgeJoint::Miter);
    // The expected record is a default Opening with just the joint changed, so the comparison also
    // proves that the other absent keys read as their in-memory defaults.
    Opening expected;
    expected.edgeJoint = EdgeJoint::Butt;
    EXPECT_EQ(readOpening("{}"), expected);

    // The writer always writes the joint, so an in-memory opening survives the trip.
    EXPECT_EQ(json(Opening{}).dump(),
              R"({"edgeJoint":"miter","h":0.0,"id":"","kind":"door","name":"","w":0.0,"wall":0,"x":0.0,"y":0.0})");
    EXPECT_EQ(json(Opening{}).get<Opening>(), Opening{});
}

TEST(OpeningJson, FullOpeningRoundTrips)
{
    const Opening o = fullOpening();
    const json j = o;
    // The style holds only leaf and sash, since the other options are at their defaults. The whole
    // text is compared, so an extra key fails the test as surely as a missing one.
    EXPECT_EQ(j.dump(),
              R"({"doorType":"folding","edgeJoint":"profile","h":1400.0,"hingeAtEnd":true,"id":"op-1",)"
              R"("kind":"window","name":"Окно","planOpening":"plan-7","revealDepth":120.0,)"
              R"("style":{"leaf":"glass","sash":[{"hingeRight":false,"kind":"turn"},)"
              R"({"hingeRight":true,"kind":"tiltTurn"},{"hingeRight":false,"kind":"turn"}]},)"
              R"("swingOut":true,"threshold":"wall","tiledHatch":true,"tiledReveals":true,"w":1200.0,)"
              R"("wall":3,"x":450.5,"y":900.0})");
    EXPECT_EQ(j.get<Opening>(), o);
}

TEST(OpeningJson, OptionalKeysAreWrittenOnlyAwayFromDefaults)
{
    Opening o;
    // Only a finite depth above zero is written. The other values are not kept: they leave no key,
    // and a missing key reads as 0.
    for (const double depth : {0.0, -5.0, std::nan(""), double(INFINITY)}) {
        o.revealDepth = depth;
        const json j = o;
        EXPECT_FALSE(j.contains("revealDepth")) << depth;
        EXPECT_EQ(j.get<Opening>().revealDepth, 0.0);
    }
    // The loop ends with infinity in the field; clearing it gives the checks below a default
    // opening again.
    o.revealDepth = 0;

    // Leaf and Swing are the defaults here and also what a missing key reads as, so leaving them
    // out loses nothing. The two loops cover the remaining values, which must be written.
    EXPECT_FALSE(json(o).contains("threshold"));
    EXPECT_FALSE(json(o).contains("doorType"));
    for (const Threshold t : {Threshold::None, Threshold::Wall}) {
        o.threshold = t;
        EXPECT_EQ(json(o).at("threshold"), thresholdName(t));
    }
    for (const DoorType t : {DoorType::Sliding, DoorType::Arch, DoorType::Folding}) {
        o.doorType = t;
        EXPECT_EQ(json(o).at("doorType"), doorKindName(t));
    }

    // The JSON form has no number for NaN or infinity: such a field is written as its default.
    Opening bad;
    bad.x = std::nan("");
    bad.h = -double(INFINITY);
    bad.style.frameW = std::nan("");
    const json j = bad;
    EXPECT_EQ(j.at("x"), 0.0);
    EXPECT_EQ(j.at("h"), 0.0);
    // frameW is the only style field touched. Once NaN is replaced by the default nothing differs
    // any more, so the style would be empty and its key is left out.
    EXPECT_FALSE(j.contains("style"));
}

TEST(OpeningJson, StyleThatIsMissingNullOrNotAnObjectGivesDefaultOptions)
{
    // None of these is an error, unlike a wrong type in the opening's own fields. The list in the
    // last text is not searched for the object inside it.
    for (const char* text : {R"({})", R"({"style":null})", R"({"style":5})", R"({"style":"glass"})",
                             R"({"style":[{"leaf":"glass"}]})"})
        EXPECT_EQ(readOpening(text).style, OpeningOptions{}) << text;
    EXPECT_EQ(readOpening(R"({"style":{"leaf":"glass"}})").style.leaf, LeafStyle::Glass);
}

TEST(OpeningJson, ReaderFollowsTheTypeRules)
{
    // Unknown names have the right type and so fall back instead of throwing. "Wall" differs from
    // a valid threshold only in its capital letter and still gives Leaf.
    const Opening o = readOpening(R"({"wall":true,"x":2700,"w":2.5e3,"kind":"portal","doorType":"revolving",)"
                                  R"("threshold":"Wall","edgeJoint":"round"})");
    EXPECT_EQ(o.wall, 1);
    // The text holds the integer 2700, but the field is a double, so it is written back as 2700.0.
    EXPECT_EQ(json(o).at("x").dump(), "2700.0");
    EXPECT_EQ(o.w, 2500.0);
    EXPECT_EQ(o.kind, OpeningKind::Door);
    EXPECT_EQ(o.doorType, DoorType::Swing);
    EXPECT_EQ(o.threshold, Threshold::Leaf);
    EXPECT_EQ(o.edgeJoint, EdgeJoint::Butt);

    // null is not treated as a missing key, and a boolean is refused for the double y although the
    // integer wall accepts one. The list at the end fails as a whole.
    const std::vector<std::pair<const char*, const char*>> failures{
        {R"({"x":"12"})", "type must be number, but is string"},
        {R"({"y":true})", "type must be number, but is boolean"},
        {R"({"revealDepth":null})", "type must be number, but is null"},
        {R"({"name":null})", "type must be string, but is null"},
        {R"({"kind":1})", "type must be string, but is number"},
        {R"({"tiledReveals":0})", "type must be boolean, but is number"},
        {R"({"wall":"2"})", "type must be number, but is string"},
        {R"([1,2])", "cannot use value() with array"},
    };
    for (const auto& [text, message] : failures) {
        // The target starts out full, so that fields assigned before the throw, or reset to
        // defaults, would show in the comparison after the catch.
        Opening target = fullOpening();
        try {
            json::parse(text).get_to(target);
            ADD_FAILURE() << text << " was accepted";
        } catch (const json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        EXPECT_EQ(target, fullOpening()) << "a failed read changed the record: " << text;
    }
    // 1e12 is a number, but it doesn't fit into an int, so the error is out_of_range and not
    // type_error. The same kind of value inside the style is ignored, as the merge cases show.
    EXPECT_THROW(readOpening(R"({"wall":1e12})"), json::out_of_range);
}

TEST(OpeningOptions, DefaultsWriteNothingAndEveryFieldRoundTrips)
{
    // Default options give an empty object, not null.
    EXPECT_EQ(openingOptionsJson(OpeningOptions{}), json::object());

    const OpeningOptions full = fullOptions();
    const json j = openingOptionsJson(full);
    // One key for each option that fullOptions sets; an option the writer forgets lowers the
    // count.
    EXPECT_EQ(j.size(), 20u);
    // The merge starts from the defaults, so each value compared here must have come from the
    // text.
    EXPECT_EQ(mergedOptions(j.dump().c_str()), full);
    EXPECT_EQ(j.at("frame"), json::parse(R"({"kind":"wood","color":"#102030"})"));
    EXPECT_EQ(j.at("panels"), 4);
}

TEST(OpeningOptions, WritesOnlyWhatDiffers)
{
    OpeningOptions o;
    o.sillFinish.color = 0x0A0B0C;
    // The kind is written along with the colour although only the colour differs, so the text
    // describes the finish completely.
    EXPECT_EQ(openingOptionsJson(o).dump(), R"({"sillFinish":{"color":"#0A0B0C","kind":"pvc"}})");

    // A kind change that keeps the colour is still a difference.
    o = {};
    o.frame.kind = FinishKind::Glass;
    // The unchanged colour has to be in the text: reading a changed kind resets the colour, and
    // glass alone would come back as #D6EBEF instead of #F4F2EE.
    EXPECT_EQ(openingOptionsJson(o).dump(), R"({"frame":{"color":"#F4F2EE","kind":"glass"}})");

    o = {};
    o.sash[1].hingeRight = true;
    // Sashes have no key of their own and are matched by position, so the unchanged first one is
    // needed to keep the second in its place.
    EXPECT_EQ(openingOptionsJson(o).dump(),
              R"({"sash":[{"hingeRight":false,"kind":"turn"},{"hingeRight":true,"kind":"turn"},)"
              R"({"hingeRight":false,"kind":"turn"}]})");
}

TEST(OpeningOptions, MergeTakesOnlyValuesOfTheRightType)
{
    using Change = std::function<void(OpeningOptions&)>;
    // Integers take booleans as 0 or 1, and fractions are cut toward zero, so -3.7 gives -3.
    // 2147483647 is the largest int and passes, while 3000000000 and -2147483649 don't fit and are
    // ignored. Doubles don't take booleans, so "frameW":true changes nothing. An unknown name is
    // not ignored: "curtain" sets leaf to Flat, whereas the wrongly typed 1 leaves it alone.
    const std::vector<std::pair<const char*, Change>> cases{
        {R"({"panels":2.9})", [](OpeningOptions& o) { o.panels = 2; }},
        {R"({"hinges":-3.7})", [](OpeningOptions& o) { o.hinges = -3; }},
        {R"({"sashes":true})", [](OpeningOptions& o) { o.sashes = 1; }},
        {R"({"panels":false})", [](OpeningOptions& o) { o.panels = 0; }},
        {R"({"panels":2147483647})", [](OpeningOptions& o) { o.panels = 2147483647; }},
        {R"({"panels":"3"})", [](OpeningOptions&) {}},
        {R"({"panels":3000000000})", [](OpeningOptions&) {}},
        {R"({"hinges":-2147483649})", [](OpeningOptions&) {}},
        {R"({"sashes":1e300})", [](OpeningOptions&) {}},
        {R"({"casing":0})", [](OpeningOptions&) {}},
        {R"({"tilt":true,"sill":false})", [](OpeningOptions& o) { o.tilt = true; o.sill = false; }},
        {R"({"casingW":55})", [](OpeningOptions& o) { o.casingW = 55; }},
        {R"({"frameW":true,"openAngle":"90"})", [](OpeningOptions&) {}},
        {R"({"leaf":"glass"})", [](OpeningOptions& o) { o.leaf = LeafStyle::Glass; }},
        {R"({"leaves":"double","slide":"pocket"})",
         [](OpeningOptions& o) { o.leaves = LeafCount::Double; o.slide = SlideType::Pocket; }},
        {R"({"leaf":"curtain"})", [](OpeningOptions& o) { o.leaf = LeafStyle::Flat; }},
        {R"({"leaf":1,"leaves":null,"sillThick":null})", [](OpeningOptions&) {}},
        {R"({"frame":"wood","leafFinish":null})", [](OpeningOptions&) {}},
    };
    // Start away from the defaults so that ignored keys show as unchanged fields.
    OpeningOptions base;
    // Starting from Flat, the fallback for "curtain" and an ignored key would look the same;
    // Paneled tells them apart.
    base.leaf = LeafStyle::Paneled;
    base.panels = 3;
    base.casing = false;
    base.casingW = 90;
    for (const auto& [text, change] : cases) {
        // The change is applied to a copy of base and the whole record is compared, so a key that
        // also touches a second field fails.
        OpeningOptions expected = base;
        change(expected);
        EXPECT_EQ(mergedOptions(text, base), expected) << text;
    }
    // A text that is no object at all changes nothing and does not throw, even when a list holds a
    // proper object.
    for (const char* notObject : {"null", "5", R"("leaf")", R"([{"leaf":"glass"}])"})
        EXPECT_EQ(mergedOptions(notObject, base), base) << notObject;
}

TEST(OpeningOptions, SashesMergeInOrderUntilTheFirstNonObject)
{
    using Sashes = std::array<Sash, 3>;
    const Sash t{SashKind::Turn, false};
    const Sash f{SashKind::Fixed, false};
    // Entries are applied by position. The 5 ends the merge, so the "fixed" after it never reaches
    // the third sash, while an empty object keeps its place and changes nothing. An entry past the
    // third is ignored. In the fourth case hingeRight is skipped because 1 is no boolean, and the
    // unknown kind "slide" gives Turn.
    const std::vector<std::pair<const char*, Sashes>> cases{
        {R"([{"kind":"fixed"}])", {f, t, t}},
        {R"([{"kind":"fixed"},5,{"kind":"fixed"}])", {f, t, t}},
        {R"([{},{},{"kind":"tiltTurn","hingeRight":true},{"kind":"fixed"}])",
         {t, t, Sash{SashKind::TiltTurn, true}}},
        {R"([{"kind":"fixed","hingeRight":1},{"kind":"slide"}])", {f, t, t}},
        {R"({"kind":"fixed"})", {t, t, t}},
        {R"([])", {t, t, t}},
    };
    for (const auto& [sash, expected] : cases) {
        const std::string text = std::string(R"({"sash":)") + sash + "}";
        EXPECT_EQ(mergedOptions(text.c_str()).sash, expected) << sash;
    }
}

TEST(OpeningOptions, PartialStyleChangesOnlyItsFields)
{
    // Starting from options that are all away from the defaults, a merge that reset the fields it
    // doesn't find would fail here.
    const OpeningOptions current = fullOptions();
    OpeningOptions expected = current;
    expected.leaf = LeafStyle::Glass;
    EXPECT_EQ(mergedOptions(R"({"leaf":"glass"})", current), expected);
}

TEST(OpeningFinish, KindResetsTheColourOnlyWhenItChanges)
{
    // sillFinish starts as Pvc with 0xF4F4F2, which is not the 0xF7F7F5 that defaultFinish gives
    // for Pvc. Naming "pvc" again must therefore keep the colour, while "wood" brings its own
    // 0xB88A5A. An explicit colour wins over that reset, so it has to be applied after the kind.
    // "marble" reads as Enamel, which counts as a change and resets the colour.
    const std::vector<std::pair<const char*, Finish>> cases{
        {R"({"kind":"pvc"})", {FinishKind::Pvc, 0xF4F4F2}},
        {R"({"kind":"wood"})", {FinishKind::Wood, 0xB88A5A}},
        {R"({"kind":"wood","color":"#102030"})", {FinishKind::Wood, 0x102030}},
        {R"({"color":"#abcdef"})", {FinishKind::Pvc, 0xABCDEF}},
        {R"({"kind":"marble"})", {FinishKind::Enamel, 0xF4F2EE}},
        {R"({"kind":4,"color":1193046})", {FinishKind::Pvc, 0xF4F4F2}},
    };
    for (const auto& [finish, expected] : cases) {
        const std::string text = std::string(R"({"sillFinish":)") + finish + "}";
        EXPECT_EQ(mergedOptions(text.c_str()).sillFinish, expected) << finish;
    }

    Finish f{FinishKind::Glass, 0x123456};
    // The first document lacks the key "frame", and the second is a list that merely contains the
    // word; both leave the finish alone.
    mergeFinish(json::parse(R"({"other":{"kind":"wood"}})"), "frame", f);
    mergeFinish(json::parse(R"(["frame"])"), "frame", f);
    EXPECT_EQ(f, (Finish{FinishKind::Glass, 0x123456}));
}

TEST(OpeningFinish, ColourTextsAndTheirFallback)
{
    // The fallback equals none of the converted colours, so a refused text can't be mistaken for
    // an accepted one.
    const std::uint32_t fallback = 0x010203;
    // A text needs "#" and exactly six characters after it. The sign and blank cases have that
    // length and would pass a plain strtoul, so they check that the first character must be a
    // digit. "#12zzzz" gives 0x12, not 0x120000.
    const std::vector<std::pair<const char*, std::uint32_t>> cases{
        {"#A1B2C3", 0xA1B2C3},
        {"#a1b2c3", 0xA1B2C3},
        {"#000000", 0},
        {"#12zzzz", 0x12},  // the leading digits are converted
        {"123456", fallback},
        {"1234567", fallback},
        {"#12345", fallback},
        {"#1234567", fallback},
        {"#zzzzzz", fallback},
        {"#-12345", fallback},
        {"#+12345", fallback},
        {"# 12345", fallback},
        {"", fallback},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseFinishColor(text, fallback), expected) << text;

    EXPECT_EQ(finishColorHex(0), "#000000");
    EXPECT_EQ(finishColorHex(0xABCDEF), "#ABCDEF");
    // Only the low 24 bits are written: the leading FF is dropped, and the zeros are padded to six
    // digits.
    EXPECT_EQ(finishColorHex(0xFF00BEEF), "#00BEEF");
    EXPECT_EQ(finishJson({FinishKind::Aluminium, 0x3A3D40}), json::parse(R"({"kind":"aluminium","color":"#3A3D40"})"));
}

namespace {

// Every name converts to its value and back; unknown names, other cases and values outside the
// enumeration give the fallback.
template <typename E, std::size_t N>
void expectNameTable(const std::array<const char*, N>& names, E (*fromName)(std::string_view),
                     const char* (*nameOf)(E), E fallback)
{
    // The index serves as the enum value, so names must be listed in the order of the enumerators,
    // starting at 0.
    for (std::size_t i = 0; i < N; ++i) {
        EXPECT_EQ(fromName(names[i]), static_cast<E>(i)) << names[i];
        EXPECT_STREQ(nameOf(static_cast<E>(i)), names[i]);
    }
    const char* fallbackName = names[static_cast<std::size_t>(fallback)];
    // One list serves all the tables, so nothing in it may be a valid name in any of them.
    for (const char* unknown : {"", "unknown", " swing", "Fixed", "GLASS", "Pocket"})
        EXPECT_EQ(fromName(unknown), fallback) << unknown;
    // N is the first value past the list. If an enumerator and its name are added without
    // extending the list, this line fails.
    EXPECT_STREQ(nameOf(static_cast<E>(N)), fallbackName);
    EXPECT_STREQ(nameOf(static_cast<E>(-1)), fallbackName);
}

}  // namespace

TEST(OpeningNames, NamesAndFallbacks)
{
    // The type and the count are given explicitly because a braced list can't be deduced as a
    // std::array. The count must be changed along with the list.
    expectNameTable<DoorType, 4>({"swing", "sliding", "arch", "folding"}, doorKindFromName, doorKindName,
                                 DoorType::Swing);
    // Threshold falls back to its second value, as SashKind does below, so a fallback can't be
    // assumed to be value 0.
    expectNameTable<Threshold, 3>({"none", "leaf", "wall"}, thresholdFromName, thresholdName, Threshold::Leaf);
    expectNameTable<LeafStyle, 4>({"flat", "paneled", "glassInsert", "glass"}, leafStyleFromName, leafStyleName,
                                  LeafStyle::Flat);
    expectNameTable<LeafCount, 3>({"single", "double", "uneven"}, leafCountFromName, leafCountName,
                                  LeafCount::Single);
    expectNameTable<SlideType, 2>({"wall", "pocket"}, slidingTypeFromName, slidingTypeName, SlideType::Wall);
    expectNameTable<SashKind, 3>({"fixed", "turn", "tiltTurn"}, windowOpeningFromName, windowOpeningName,
                                 SashKind::Turn);
    expectNameTable<FinishKind, 7>({"enamel", "wood", "color", "glass", "pvc", "aluminium", "stone"},
                                   finishKindFromName, finishKindName, FinishKind::Enamel);
}

TEST(OpeningNames, DefaultFinishPerKind)
{
    // The kinds are plain integers so that 7 and -1, just outside the enum, fit into the table;
    // both give the Enamel finish.
    const std::vector<std::pair<int, Finish>> cases{
        {0, {FinishKind::Enamel, 0xF4F2EE}}, {1, {FinishKind::Wood, 0xB88A5A}},
        {2, {FinishKind::Color, 0x7F9C98}},  {3, {FinishKind::Glass, 0xD6EBEF}},
        {4, {FinishKind::Pvc, 0xF7F7F5}},    {5, {FinishKind::Aluminium, 0x3A3D40}},
        {6, {FinishKind::Stone, 0xE8E4DC}},  {7, {FinishKind::Enamel, 0xF4F2EE}},
        {-1, {FinishKind::Enamel, 0xF4F2EE}},
    };
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(defaultFinish(static_cast<FinishKind>(kind)), expected) << kind;
}
