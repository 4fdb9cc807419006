/*
 * Pins down the JSON form of niches, solids and wall items: which keys are written, what a missing
 * or odd value reads as, and which input throws. Short texts are parsed by nlohmann::json and
 * converted with get or get_to, and the result is compared by field, as a whole record or as the
 * exact dump. Dumped objects list their keys in alphabetical order, because json keeps them
 * sorted. The templates at the top carry the repeated checks, and the tests share no state, so
 * they can run in any order.
 */
#include <array>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/niche.h"

using nlohmann::json;
using namespace qor::model;

namespace {

// T can't be deduced from the argument, so callers name it. A malformed text or a failed
// conversion throws out of here and fails the calling test.
template <typename T>
T read(const char* text)
{
    return json::parse(text).get<T>();
}

// Writes, reads back and writes again: the record and the text must survive unchanged.
template <typename T>
void expectRoundTrip(const T& item)
{
    const json first = item;
    const T back = first.get<T>();
    EXPECT_EQ(back, item);
    // Comparing the dumps as well catches a difference in the written text that the record's
    // operator== would not show.
    EXPECT_EQ(json(back).dump(), first.dump());
}

// A failed read throws the library's type error and leaves the caller's record as it was.
template <typename T>
void expectTypeError(const char* text, const T& before)
{
    // The read goes into a filled copy, so a reader that assigns some fields before it throws
    // shows up as a difference from before.
    T item = before;
    EXPECT_THROW(json::parse(text).get_to(item), json::type_error) << text;
    EXPECT_EQ(item, before) << text;
}

// The values differ from what an empty document reads as, so a key lost on the way out or in
// breaks the round trip. wall has to be -1 here: with a solid set, the reader gives -1 whatever
// number the text holds.
Niche fullNiche()
{
    Niche n;
    n.id = "n1";
    n.name = "Ниша";
    n.wall = -1;
    n.x = 300.5;
    n.y = 900;
    n.w = 600;
    n.h = 400;
    n.depth = 120;
    n.shelves = 2;
    n.shelfThickness = 10;
    n.shelfMaterial = "glass";
    n.shelfColor = "#A0B0C0";
    n.tiledReveals = false;
    n.edgeJoint = EdgeJoint::Profile;
    n.solid = "box-1";
    n.side = 2;
    n.led = true;
    n.kelvin = 2700;
    n.lumens = 600;
    return n;
}

}  // namespace

TEST(NicheJson, MissingKeysGiveDocumentDefaults)
{
    // No key is required: an empty object is a valid niche, and each absent key takes the reader's
    // fallback.
    const Niche n = read<Niche>("{}");
    EXPECT_EQ(n.wall, 0);
    EXPECT_EQ(n.depth, 100.0);
    EXPECT_EQ(n.shelves, 0);
    EXPECT_EQ(n.shelfThickness, 8.0);
    EXPECT_TRUE(n.tiledReveals);
    EXPECT_EQ(n.side, -1);
    EXPECT_FALSE(n.led);
    EXPECT_EQ(n.kelvin, 3000.0);
    EXPECT_EQ(n.lumens, 400.0);
    // A niche placed now has mitred edges; one from an older document without the key has butt.
    EXPECT_EQ(n.edgeJoint, EdgeJoint::Butt);
    EXPECT_EQ(Niche{}.edgeJoint, EdgeJoint::Miter);
}

TEST(NicheJson, DefaultNicheWritesOnlyTheKeysItAlwaysHas)
{
    // These nine keys appear even at their default values. The doubles carry a ".0" in the dump
    // while the integer wall does not, so a changed field type would show here too.
    EXPECT_EQ(json(Niche{}).dump(),
              R"({"depth":100.0,"edgeJoint":"miter","h":0.0,"id":"","name":"","w":0.0,"wall":0,"x":0.0,"y":0.0})");
}

TEST(NicheJson, FullNicheRoundTrips) { expectRoundTrip(fullNiche()); }

TEST(NicheJson, NicheInASolidHasNoWall)
{
    // The text names both a wall and a solid. The solid wins: the 2 is replaced by -1, and -1 is
    // also what gets written afterwards.
    const Niche n = read<Niche>(R"({"wall": 2, "solid": "box-1", "side": 3})");
    EXPECT_EQ(n.wall, -1);
    const json out = n;
    EXPECT_EQ(out["wall"], -1);
    EXPECT_EQ(out["solid"], "box-1");
    EXPECT_EQ(out["side"], 3);
}

TEST(NicheJson, ShelfFieldsTravelOnlyWithShelves)
{
    // shelves stays 0, so the other shelf fields are not written although they are set. Reading
    // back gives 8 and empty texts instead of 12, "oak" and "#102030"; this loss is expected,
    // which is why expectRoundTrip is not used.
    Niche n;
    n.shelfMaterial = "oak";
    n.shelfColor = "#102030";
    n.shelfThickness = 12;
    const json out = n;
    for (const char* key : {"shelves", "shelfThickness", "shelfMaterial", "shelfColor"})
        EXPECT_FALSE(out.contains(key)) << key;
    const Niche back = out.get<Niche>();
    EXPECT_EQ(back.shelfMaterial, "");
    EXPECT_EQ(back.shelfColor, "");
    EXPECT_EQ(back.shelfThickness, 8.0);
}

TEST(NicheJson, LedIsOnExactlyWhenItsObjectIsPresent)
{
    struct Case {
        const char* text;
        bool on;
        double kelvin;
        double lumens;
    };
    // An empty object already switches the light on, with 3000 and 400 filled in. null and true
    // are not objects and read as no light, without an error; a wrong type inside the object does
    // throw, as the "warm" case further down shows.
    const Case cases[] = {
        {R"({"led": {}})", true, 3000, 400},
        {R"({"led": {"kelvin": 4000, "lumens": 250}})", true, 4000, 250},
        {R"({"led": null})", false, 3000, 400},
        {R"({"led": true})", false, 3000, 400},
        {R"({})", false, 3000, 400},
    };
    for (const Case& c : cases) {
        const Niche n = read<Niche>(c.text);
        EXPECT_EQ(n.led, c.on) << c.text;
        EXPECT_EQ(n.kelvin, c.kelvin) << c.text;
        EXPECT_EQ(n.lumens, c.lumens) << c.text;
    }
}

TEST(NicheJson, TiledRevealsIsWrittenOnlyWhenOff)
{
    // An absent key reads as true, so writing the key only for false loses nothing.
    Niche n;
    EXPECT_FALSE(json(n).contains("tiledReveals"));
    n.tiledReveals = false;
    EXPECT_EQ(json(n)["tiledReveals"], false);
}

TEST(NicheJson, IntFieldsTakeBooleansAndCutFractions)
{
    // Fractions are cut toward zero, not rounded down: 2.9 becomes 2, and -1.5 becomes -1 rather
    // than -2.
    const Niche n = read<Niche>(R"({"wall": true, "shelves": 2.9, "side": -1.5})");
    EXPECT_EQ(n.wall, 1);
    EXPECT_EQ(n.shelves, 2);
    EXPECT_EQ(n.side, -1);
}

TEST(NicheJson, WronglyTypedKeysFailAndKeepTheRecord)
{
    const Niche before = fullNiche();
    // The conversions are not symmetric: the double x refuses true although the integer wall
    // accepts it, and the boolean tiledReveals refuses 1. The last text is an array, which fails
    // before any key can be looked up.
    for (const char* text : {R"({"name": null})", R"({"x": true})", R"({"wall": "2"})", R"({"tiledReveals": 1})",
                             R"({"edgeJoint": 1})", R"({"led": {"kelvin": "warm"}})", R"([])"})
        expectTypeError(text, before);
}

TEST(NicheJson, NonFiniteNumbersAreWrittenAsDefaults)
{
    Niche n;
    // JSON has no NaN or infinity, and json would dump them as null. The writer puts in the
    // field's own default instead, so depth becomes 100 and not 0.
    n.x = std::numeric_limits<double>::quiet_NaN();
    n.depth = std::numeric_limits<double>::infinity();
    const json out = n;
    EXPECT_EQ(out["x"], 0.0);
    EXPECT_EQ(out["depth"], 100.0);
}

TEST(SolidJson, MissingKeysGiveDocumentDefaults)
{
    const Solid s = read<Solid>("{}");
    EXPECT_EQ(s.kind, SolidKind::Box);
    EXPECT_EQ(s.height, 1200.0);
    EXPECT_EQ(s.elevation, 0.0);
    EXPECT_EQ(s.material, BaseMaterial::Gypsum);
    EXPECT_EQ(s.edgeJoint, EdgeJoint::Butt);
    EXPECT_TRUE(s.footprint.empty());
    EXPECT_EQ(Solid{}.edgeJoint, EdgeJoint::Miter);
}

TEST(SolidJson, WritesFixedKeysAndOptionalTextsOnlyWhenSet)
{
    Solid s;
    s.footprint = {{0, 0}, {600, 0}, {600, 300}};
    EXPECT_EQ(json(s).dump(),
              R"({"edgeJoint":"miter","elevation":0.0,"footprint":[[0.0,0.0],[600.0,0.0],[600.0,300.0]],)"
              R"("height":1200.0,"id":"","kind":"box","material":"gypsum","name":"","walls":[]})");
    s.id = "s1";
    s.name = "Короб";
    s.kind = SolidKind::BathScreen;
    s.height = 560;
    s.elevation = 20;
    s.material = BaseMaterial::AeratedConcrete;
    s.finishMaterial = "glass";
    s.finishColor = "#FFFFFF";
    s.edgeJoint = EdgeJoint::Butt;
    s.hostObject = "bath-1";
    expectRoundTrip(s);
}

TEST(SolidJson, UnknownNamesReadAsFallbacks)
{
    // An unknown name is not the same as a missing key: material reads as Gypsum when absent but
    // as Concrete when the name is unknown. Matching is case-sensitive, so "Miter" is unknown too
    // and gives Butt.
    const Solid s = read<Solid>(R"({"kind": "Podium", "material": "granite", "edgeJoint": "Miter"})");
    EXPECT_EQ(s.kind, SolidKind::Box);
    EXPECT_EQ(s.material, BaseMaterial::Concrete);
    EXPECT_EQ(s.edgeJoint, EdgeJoint::Butt);
}

TEST(SolidJson, MalformedFootprintPointsFail)
{
    Solid s;
    // A point with a single number fails on the element lookup, so the error is out_of_range and
    // expectTypeError can't be used. Elements after the second are ignored: [1, 2, 3] reads as the
    // point 1, 2.
    EXPECT_THROW(json::parse(R"({"footprint": [[1]]})").get_to(s), json::out_of_range);
    expectTypeError(R"({"footprint": [{"x": 1, "y": 2}]})", Solid{});
    expectTypeError(R"({"footprint": 5})", Solid{});
    EXPECT_EQ(read<Solid>(R"({"footprint": [[1, 2, 3]]})").footprint, (qor::geom::Polygon{{1, 2}}));
}

TEST(WallItemJson, RectIsTakenOnlyFromExactlyFourNumbers)
{
    struct Case {
        const char* text;
        std::array<double, 4> rect;
    };
    // A list of any other length leaves the default rect without an error; five numbers are not
    // cut down to four.
    const Case cases[] = {
        {R"({"rect": [10, 20, 30, 40]})", {10, 20, 30, 40}},
        {R"({"rect": [10, 20, 30]})", {0, 0, 80, 80}},
        {R"({"rect": [10, 20, 30, 40, 50]})", {0, 0, 80, 80}},
        {R"({"rect": []})", {0, 0, 80, 80}},
        {R"({})", {0, 0, 80, 80}},
    };
    for (const Case& c : cases) EXPECT_EQ(read<WallItem>(c.text).rect, c.rect) << c.text;
    // A rect that is no array throws, and so does a list of four with something other than a
    // number in it, true included.
    for (const char* bad : {R"({"rect": 5})", R"({"rect": [1, "a", 3, 4]})", R"({"rect": [1, true, 3, 4]})"})
        expectTypeError(bad, WallItem{});
}

TEST(WallItemJson, NamesOutsideTheTablesReadAsSocketAndNone)
{
    const WallItem w = read<WallItem>(R"({"kind": "lamp", "line": "gas"})");
    EXPECT_EQ(w.kind, WallItemKind::Socket);
    EXPECT_EQ(w.line, OutletLine::None);
    EXPECT_EQ(read<WallItem>(R"({"kind": "Water", "line": "Cold"})").line, OutletLine::None);
}

TEST(WallItemJson, KindAndLineNamesConvertBothWays)
{
    // The bounds are written as numbers, so a value added to either enum is checked only once its
    // loop is extended.
    for (int v = 0; v <= 4; ++v) {
        const auto kind = static_cast<WallItemKind>(v);
        WallItemKind back = WallItemKind::Socket;
        EXPECT_TRUE(parseWallItemKind(wallItemKindName(kind), back));
        EXPECT_EQ(back, kind);
    }
    for (int v = 0; v <= 3; ++v) {
        const auto line = static_cast<OutletLine>(v);
        OutletLine back = OutletLine::Hot;
        EXPECT_TRUE(parseOutlet(outletName(line), back));
        EXPECT_EQ(back, line);
    }
    // 9 is outside both enums: the kind falls back to "socket", the line to an empty text. A
    // failed parse returns false and leaves its output argument alone, so kept stays Sewer.
    EXPECT_STREQ(wallItemKindName(static_cast<WallItemKind>(9)), "socket");
    EXPECT_STREQ(outletName(static_cast<OutletLine>(9)), "");
    OutletLine kept = OutletLine::Sewer;
    EXPECT_FALSE(parseOutlet("HOT", kept));
    EXPECT_EQ(kept, OutletLine::Sewer);
}

TEST(WallItemJson, OptionalKeysAreWrittenOnlyWhenSet)
{
    WallItem w;
    // Zero and negative sizes count as unset. Neither -5 nor 0 is written, and both fields read
    // back as 0.
    w.depth = -5;
    w.holeD = 0;
    EXPECT_EQ(json(w).dump(), R"({"id":"","kind":"socket","rect":[0.0,0.0,80.0,80.0],"wall":0})");
    const WallItem back = json(w).get<WallItem>();
    EXPECT_EQ(back.depth, 0.0);
    EXPECT_EQ(back.holeD, 0.0);
}

TEST(WallItemJson, FullItemRoundTrips)
{
    WallItem w;
    w.id = "w1";
    w.name = "Вывод ХВС";
    w.kind = WallItemKind::Water;
    w.wall = 3;
    w.rect = {150, 470, 60, 60};
    w.depth = 30;
    w.holeD = 42;
    w.line = OutletLine::Cold;
    expectRoundTrip(w);
}
