/*
 * Checks how SurfaceFinish, Region and Inset turn into JSON and back, and how the names of their
 * enums are read. Most cases feed literal text through surfaceFinishRead and look at single
 * fields, or compare the exact dump of an object. Three outcomes are kept apart throughout: a
 * missing key gives the default, an unknown enum name gives a fallback, and a value of the wrong
 * type or range throws the JSON library's own exception. kDefaultParams holds the text that
 * default finishes and default regions share.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/surface_finish.h"

using nlohmann::json;
using namespace qor;
using layout::AnchorMode;
using model::Inset;
using model::InsetKind;
using model::Region;
using model::StartPoint;
using model::SurfaceFinish;
using model::FinishBase;

namespace {

SurfaceFinish surfaceFinishRead(const std::string& text) { return json::parse(text).get<SurfaceFinish>(); }

// Keys stand in alphabetical order because the library's default object type sorts them, and
// doubles keep their ".0". The dump comparisons are exact, so a new or renamed layout parameter
// has to be entered here too.
const char* kDefaultParams = R"({"angle":0.0,"joint":2.0,"minCut":0.0,"origin":[0.0,0.0],)"
                             R"("patternId":"straight","tileL":600.0,"tileW":300.0})";

}  // namespace

TEST(WallFinishKindNames, ExactNamesLeaveTheKindAloneOnFailure)
{
    FinishBase k = FinishBase::None;
    EXPECT_TRUE(model::parseFinishBase("paint", k));
    EXPECT_EQ(k, FinishBase::Paint);
    EXPECT_TRUE(model::parseFinishBase("tile", k));
    EXPECT_EQ(k, FinishBase::Tile);
    // The reset matters: with k still at Tile, a failed parse that wrote the tile fallback into k
    // would go unnoticed.
    k = FinishBase::None;
    EXPECT_FALSE(model::parseFinishBase("Paint", k));
    EXPECT_FALSE(model::parseFinishBase("", k));
    EXPECT_EQ(k, FinishBase::None);

    EXPECT_STREQ(model::finishBaseName(FinishBase::Paint), "paint");
    EXPECT_STREQ(model::finishBaseName(FinishBase::None), "none");
    // A value outside the enumerators still gets a printable name, "tile", never a null pointer.
    EXPECT_STREQ(model::finishBaseName(static_cast<FinishBase>(-1)), "tile");
}

TEST(SurfaceFinishJson, EmptyObjectReadsAsTheDefaultFinish)
{
    const SurfaceFinish f = surfaceFinishRead("{}");
    EXPECT_EQ(f, SurfaceFinish{});
    EXPECT_TRUE(f.skuSlots.empty());
    EXPECT_EQ(f.params, layout::LayoutParams{});
    EXPECT_TRUE(f.autoStart);
    EXPECT_TRUE(f.jointFromSku);
    EXPECT_EQ(f.faceSeed, 1u);
    EXPECT_EQ(f.seams, model::AutoMode::Auto);
    EXPECT_FALSE(f.start);
    EXPECT_EQ(f.base, FinishBase::Tile);
}

TEST(SurfaceFinishJson, DefaultFinishWritesOnlyItsAlwaysKeys)
{
    // Every other field is left out while it holds its default, so absence and default mean the
    // same to the reader.
    EXPECT_EQ(json(SurfaceFinish{}).dump(),
              std::string(R"({"autoStart":true,"params":)") + kDefaultParams + R"(,"skuSlots":[]})");
}

TEST(SurfaceFinishJson, JointFromSkuAndFaceSeedAreWrittenAwayFromDefaults)
{
    SurfaceFinish f;
    f.jointFromSku = false;
    json j = f;
    EXPECT_EQ(j["jointFromSku"], false);
    // jointFromSku has left its default of true, but faceSeed is still 1 and so stays out; each
    // key is decided separately.
    EXPECT_FALSE(j.contains("faceSeed"));
    f.faceSeed = 2;
    EXPECT_EQ(json(f)["faceSeed"].dump(), "2");
    // The largest 32-bit unsigned value, 2^32 - 1, must survive; a detour through a signed int
    // would lose it.
    f.faceSeed = 4294967295u;
    EXPECT_EQ(json(f).get<SurfaceFinish>().faceSeed, 4294967295u);
}

TEST(SurfaceFinishJson, FaceSeedIsRangeChecked)
{
    // A fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(surfaceFinishRead(R"({"faceSeed":7.9})").faceSeed, 7u);
    // The range is checked before narrowing. A bare conversion would wrap -1 to 4294967295 and
    // 4294967296 to 0, both of which look like valid seeds.
    EXPECT_THROW(surfaceFinishRead(R"({"faceSeed":-1})"), json::out_of_range);
    EXPECT_THROW(surfaceFinishRead(R"({"faceSeed":4294967296})"), json::out_of_range);
    EXPECT_THROW(surfaceFinishRead(R"({"faceSeed":1e20})"), json::out_of_range);
    EXPECT_THROW(surfaceFinishRead(R"({"faceSeed":"2"})"), json::type_error);
}

TEST(SurfaceFinishJson, StartPointReadsAnchorNamesAndWritesThemExplicitly)
{
    // Missing "x" and "y" both mean Joint, yet the writer spells them out, so the text read and
    // the text written differ while the value is the same.
    const SurfaceFinish plain = surfaceFinishRead(R"({"autoStart":false,"start":{"at":[100,200]}})");
    ASSERT_TRUE(plain.start);
    EXPECT_EQ(*plain.start, (StartPoint{{100.0, 200.0}, AnchorMode::Joint, AnchorMode::Joint}));
    EXPECT_EQ(json(plain)["start"].dump(), R"({"at":[100.0,200.0],"x":"joint","y":"joint"})");

    // "tile" is accepted as another name for Center but written back as "center".
    const SurfaceFinish named = surfaceFinishRead(R"({"start":{"at":[100,200],"x":"tile","y":"max"}})");
    ASSERT_TRUE(named.start);
    EXPECT_EQ(named.start->x, AnchorMode::Center);
    EXPECT_EQ(named.start->y, AnchorMode::Max);
    EXPECT_EQ(json(named)["start"].dump(), R"({"at":[100.0,200.0],"x":"center","y":"max"})");

    // Names are case-sensitive and unknown ones fall back to Joint, so "Max" does not mean Max
    // here.
    EXPECT_EQ(surfaceFinishRead(R"({"start":{"at":[1,2],"x":"Max","y":"left"}})").start,
              (StartPoint{{1.0, 2.0}, AnchorMode::Joint, AnchorMode::Joint}));
}

TEST(SurfaceFinishJson, StartWithoutExactlyTwoNumbersIsIgnored)
{
    // The last case fixes the order of reading: one coordinate drops the start before "x" is
    // looked at, although a numeric "x" next to a complete "at" throws.
    for (const char* start : {R"({"at":[100,200,300]})", R"({"at":[100]})", R"({"at":[]})", "{}",
                              "[100,200]", "null", R"("here")", R"({"at":[100],"x":5})"})
        EXPECT_FALSE(surfaceFinishRead(std::string(R"({"start":)") + start + "}").start) << start;
}

TEST(SurfaceFinishJson, MalformedStartFails)
{
    // Once "at" is present it must be an array of numbers. In [1,2,"3"] the elements are converted
    // before they are counted, so it throws, whereas three real numbers are merely ignored.
    for (const char* start : {R"({"at":null})", R"({"at":"100,200"})", R"({"at":{"x":1,"y":2}})",
                              R"({"at":[1,true]})", R"({"at":[1,2,"3"]})", R"({"at":[1,2],"x":1})",
                              R"({"at":[1,2],"y":null})"})
        EXPECT_THROW(surfaceFinishRead(std::string(R"({"start":)") + start + "}"), json::type_error) << start;
}

TEST(SurfaceFinishJson, NonFiniteStartIsNotWritten)
{
    // JSON has no NaN or infinity and the library would dump either as null, so one bad coordinate
    // drops the whole start.
    SurfaceFinish f;
    f.start = StartPoint{{NAN, 5.0}, AnchorMode::Joint, AnchorMode::Joint};
    EXPECT_FALSE(json(f).contains("start"));
    f.start = StartPoint{{5.0, INFINITY}, AnchorMode::Joint, AnchorMode::Joint};
    EXPECT_FALSE(json(f).contains("start"));
}

TEST(SurfaceFinishJson, EnumNamesAreExactWithFallbacks)
{
    EXPECT_EQ(surfaceFinishRead(R"({"seams":"ON"})").seams, model::AutoMode::Auto);
    EXPECT_EQ(json(surfaceFinishRead(R"({"seams":"off"})"))["seams"], "off");
    EXPECT_EQ(surfaceFinishRead(R"({"seams":"on"})").seams, model::AutoMode::On);

    EXPECT_EQ(json(surfaceFinishRead(R"({"base":"paint"})"))["base"], "paint");
    EXPECT_EQ(surfaceFinishRead(R"({"base":"none"})").base, FinishBase::None);
    // Unknown names end as Tile, which is the default and therefore not written: "marble"
    // disappears on the next save.
    for (const char* base : {"tile", "marble", "Paint"}) {
        const SurfaceFinish f = surfaceFinishRead(std::string(R"({"base":")") + base + "\"}");
        EXPECT_EQ(f.base, FinishBase::Tile) << base;
        EXPECT_FALSE(json(f).contains("base")) << base;
    }
}

TEST(SurfaceFinishJson, WrongTypesFailWithTheLibraryMessages)
{
    try {
        surfaceFinishRead(R"({"autoStart":"yes"})");
        FAIL() << "no exception";
    } catch (const json::type_error& e) {
        // The wording is the library's, so the conversion has to be left to it; a separate type
        // check with its own message would fail here.
        EXPECT_NE(std::string(e.what()).find("type must be boolean, but is string"), std::string::npos);
    }
    // A wrong type is stricter than a wrong name: "base" set to null throws, while an unknown
    // string falls back.
    for (const char* text : {R"({"skuSlots":"A"})", R"({"skuSlots":[1]})", R"({"params":5})",
                             R"({"regions":{}})", R"({"insets":[5]})", R"({"material":null})", R"({"seams":2})",
                             R"({"base":null})", "[]"})
        EXPECT_THROW(surfaceFinishRead(text), json::type_error) << text;
}

TEST(SurfaceFinishJson, RoundTripKeepsEveryField)
{
    SurfaceFinish f;
    // The empty middle slot must stay, or "SKU-3" would move from position 2 to 1.
    f.skuSlots = {"SKU-1", "", "SKU-3"};
    f.params.patternId = "bond_1_2";
    f.params.anchor = layout::LayoutAnchor{{5.0, 6.0}, layout::AnchorTarget::TileCenter};
    f.autoStart = false;
    Region r;
    r.id = "r1";
    r.name = "Ковёр";
    r.polygon = {{0, 0}, {1000, 0}, {1000, 500}};
    r.skuSlots = {"SKU-2"};
    r.params.angle = 45.0;
    r.priority = -3;
    r.autoStart = true;
    // A filled region is followed by a default one, so values leaking from one element to the next
    // would show.
    f.regions = {r, Region{}};
    f.insets = {Inset{"hole:1", "Розетка", InsetKind::Cutout, {{1, 2}, {3, 4}, {5, 7}}, ""},
                Inset{"d", "", InsetKind::Empty, {}, "SKU-9"}};
    f.jointFromSku = false;
    f.faceSeed = 12345;
    f.seams = model::AutoMode::On;
    f.start = StartPoint{{-10.5, 20.25}, AnchorMode::Max, AnchorMode::Min};
    f.base = FinishBase::None;
    f.material = "glass";
    f.materialColor = "RAL 9010";
    f.groutSku = "GROUT-1";
    // The trip goes through dumped text, so number formatting and Cyrillic names are covered too.
    // A lost key would read back as its default; a new field is only covered once it gets another
    // value above.
    EXPECT_EQ(json::parse(json(f).dump()).get<SurfaceFinish>(), f);
}

TEST(RegionJson, WritesAllKeysAndKeepsAutomaticStartOff)
{
    // A region without "autoStart" reads as false, the opposite of the finish that contains it.
    EXPECT_FALSE(surfaceFinishRead(R"({"regions":[{}]})").regions.at(0).autoStart);
    EXPECT_EQ(json(Region{}).dump(),
              std::string(R"({"autoStart":false,"id":"","name":"","params":)") + kDefaultParams +
                  R"(,"polygon":[],"priority":0,"skuSlots":[]})");
    // The library converts a boolean to int, so true gives 1, though it refuses one as a double
    // coordinate. 3e9 exceeds 2147483647, and a point with one number fails on its missing second
    // coordinate; both raise out_of_range.
    EXPECT_EQ(json::parse(R"({"priority":true})").get<Region>().priority, 1);
    EXPECT_THROW(json::parse(R"({"priority":3e9})").get<Region>(), json::out_of_range);
    EXPECT_THROW(json::parse(R"({"polygon":[[1]]})").get<Region>(), json::out_of_range);
}

TEST(InsetJson, KindNamesAreExactAndEveryKeyIsWritten)
{
    const struct {
        const char* kind;
        InsetKind expected;
    } cases[] = {{"cutout", InsetKind::Cutout}, {"empty", InsetKind::Empty}, {"decor", InsetKind::Decor},
                 {"Cutout", InsetKind::Decor},  {"hole", InsetKind::Decor}};
    // Unknown and wrongly capitalised kinds become Decor, so "Cutout" does not cut anything out.
    for (const auto& c : cases)
        EXPECT_EQ(json::parse(std::string(R"({"kind":")") + c.kind + "\"}").get<Inset>().kind, c.expected) << c.kind;

    EXPECT_EQ(json(Inset{}).dump(), R"({"id":"","kind":"decor","name":"","polygon":[],"sku":""})");
    Inset cutout;
    cutout.kind = InsetKind::Cutout;
    EXPECT_EQ(json(cutout)["kind"], "cutout");
}
