/*
 * Checks how a ShowerZone and its drain and curb are written to JSON and read back. Zones come
 * from readZone, from linearZone with its many non-default values, or from a default zone with a
 * few fields set. The writer leaves out what does not apply, such as the keys of the other drain
 * kind, so several tests look at both the keys written and the defaults that return in their
 * place. Unknown names fall back to defaults, while wrong types throw and leave the zone
 * unchanged.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/shower_zone.h"

using nlohmann::json;
using namespace qor::model;

namespace {

ShowerZone readZone(const char* text) { return json::parse(text).get<ShowerZone>(); }

// The drain's at and grate stay at their defaults on purpose: a linear drain does not write them,
// so other values would break the round trip.
ShowerZone linearZone()
{
    ShowerZone z;
    z.id = "z1";
    z.name = "Душ";
    z.polygon = {{0, 0}, {900, 0}, {900, 1200}, {0, 1200}};
    z.drain.kind = DrainKind::Linear;
    z.drain.a = {100, 1100};
    z.drain.b = {800, 1100};
    z.drain.width = 60;
    z.drain.envelope = true;
    z.drain.asset = "drain-700";
    z.drain.cover = DrainCover::Tile;
    z.drain.material = "brass";
    z.slopePct = 2;
    z.recess = 20;
    z.curb = {40, 80, false};
    return z;
}

}  // namespace

TEST(ShowerZoneJson, ZoneWithOnlyAPolygonReadsDefaults)
{
    const ShowerZone z = readZone(R"({"polygon": [[0, 0], [900, 0], [900, 900]]})");
    EXPECT_EQ(z.polygon.size(), 3u);
    EXPECT_EQ(z.slopePct, 1.5);
    EXPECT_EQ(z.recess, 0.0);
    EXPECT_EQ(z.podium, 0.0);
    EXPECT_EQ(z.drain, ShowerDrain{});
    EXPECT_EQ(z.drain.kind, DrainKind::Point);
    EXPECT_EQ(z.drain.grate, 150.0);
    EXPECT_EQ(z.curb, ShowerCurb{});
}

TEST(ShowerZoneJson, DefaultZoneWritesIdPolygonSlopeAndDrain)
{
    // recess, podium and curb are left out at their defaults, while empty walls and the default
    // drain are still written.
    EXPECT_EQ(json(ShowerZone{}).dump(),
              R"({"drain":{"at":[0.0,0.0],"grate":150.0,"kind":"point"},"id":"","polygon":[],"slopePct":1.5,"walls":[]})");
}

TEST(ShowerZoneJson, FullZoneRoundTrips)
{
    const ShowerZone z = linearZone();
    const json first = z;
    EXPECT_EQ(first.get<ShowerZone>(), z);
    EXPECT_EQ(json(first.get<ShowerZone>()).dump(), first.dump());
}

TEST(ShowerZoneJson, DrainKeepsOnlyTheKeysOfItsKind)
{
    ShowerZone linear = linearZone();
    // Set away from the defaults so that the loss is visible: at returns as the origin and grate
    // as 150.
    linear.drain.at = {450, 600};
    linear.drain.grate = 100;
    const json linearOut = linear;
    EXPECT_FALSE(linearOut["drain"].contains("at"));
    EXPECT_FALSE(linearOut["drain"].contains("grate"));
    const ShowerDrain linearBack = linearOut.get<ShowerZone>().drain;
    EXPECT_EQ(linearBack.at, qor::geom::Vec2{});
    EXPECT_EQ(linearBack.grate, 150.0);

    ShowerZone point = linearZone();
    // Only the kind changes; a, b and the width of 60 stay set in memory but are not written, and
    // the width reads back as 70.
    point.drain.kind = DrainKind::Point;
    const json pointOut = point;
    for (const char* key : {"a", "b", "width", "envelope"}) EXPECT_FALSE(pointOut["drain"].contains(key)) << key;
    const ShowerDrain pointBack = pointOut.get<ShowerZone>().drain;
    EXPECT_EQ(pointBack.a, qor::geom::Vec2{});
    EXPECT_EQ(pointBack.b, qor::geom::Vec2{});
    EXPECT_EQ(pointBack.width, 70.0);
    EXPECT_FALSE(pointBack.envelope);
}

TEST(ShowerZoneJson, CurbWithoutHeightIsNotWritten)
{
    // The first curb value is its height. At 0 or below there is no curb, and the 100 beside it is
    // dropped too.
    for (const double height : {0.0, -10.0}) {
        ShowerZone z;
        z.curb = {height, 100, false};
        const json out = z;
        EXPECT_FALSE(out.contains("curb")) << height;
        EXPECT_EQ(out.get<ShowerZone>().curb, ShowerCurb{}) << height;
    }
}

TEST(ShowerZoneJson, NamesAreMatchedExactly)
{
    struct Case {
        const char* drain;
        DrainKind kind;
        DrainCover cover;
    };
    // Matching is case-sensitive, and kind and cover fall back separately: "slot" becomes Point
    // while "tile" next to it is still honoured.
    const Case cases[] = {
        {R"({"kind": "linear", "cover": "solid"})", DrainKind::Linear, DrainCover::Solid},
        {R"({"kind": "Linear", "cover": "Solid"})", DrainKind::Point, DrainCover::Grate},
        {R"({"kind": "slot", "cover": "tile"})", DrainKind::Point, DrainCover::Tile},
        {R"({})", DrainKind::Point, DrainCover::Grate},
    };
    for (const Case& c : cases) {
        const ShowerZone z = json{{"drain", json::parse(c.drain)}}.get<ShowerZone>();
        EXPECT_EQ(z.drain.kind, c.kind) << c.drain;
        EXPECT_EQ(z.drain.cover, c.cover) << c.drain;
    }
    // A value outside the enum still gets a usable name.
    EXPECT_STREQ(drainCoverName(static_cast<DrainCover>(7)), "grate");
    DrainCover kept = DrainCover::Tile;
    // An unknown name returns false and leaves the output alone, so the caller's earlier value
    // acts as the fallback.
    EXPECT_FALSE(parseDrainCover("none", kept));
    EXPECT_EQ(kept, DrainCover::Tile);
}

TEST(ShowerZoneJson, NegativeRecessAndPodiumRoundTrip)
{
    // Unlike a curb height, negative values are kept here and not taken for absent.
    ShowerZone z;
    z.recess = -15;
    z.podium = -40;
    const json out = z;
    EXPECT_EQ(out["recess"], -15.0);
    EXPECT_EQ(out["podium"], -40.0);
    EXPECT_EQ(out.get<ShowerZone>(), z);
}

TEST(ShowerZoneJson, WronglyTypedBlocksAndKeysFail)
{
    const ShowerZone before = linearZone();
    // Points must be arrays, so an object with x and y fails. A null drain is an error as well,
    // not the same as a missing one.
    for (const char* text : {R"({"drain": null})", R"({"curb": []})", R"({"drain": {"grate": "big"}})",
                             R"({"drain": {"at": {"x": 1, "y": 2}}})", R"({"curb": {"tiled": 1}})",
                             R"({"slopePct": "2"})", R"({"polygon": 4})"}) {
        ShowerZone z = before;
        EXPECT_THROW(json::parse(text).get_to(z), json::type_error) << text;
        EXPECT_EQ(z, before) << text;
    }
}
