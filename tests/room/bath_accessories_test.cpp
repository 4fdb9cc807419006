/*
 * Checks how a bath screen or a curtain rod snaps to a bath near a given point. The search first
 * picks the nearest bath and notes which of its ends touch a wall; the product's proportions or
 * its rod anchor then decide where it goes. Most cases use a 1700 × 750 × 600 bath against wall 0,
 * so expected positions follow from its edges by simple sums. An empty result stands for every
 * case in which nothing can be placed.
 */
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/bath_accessories.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

const BathSnapOptions kOptions;

Asset asset(const std::string& id, const std::string& kind, std::array<double, 3> size)
{
    Asset a;
    a.id = id;
    a.kind = kind;
    a.size = size;
    return a;
}

Catalog catalog()
{
    Catalog c;
    c.assets["bath"] = asset("bath", "bath", {1700, 750, 600});
    return c;
}

// The contour is counter-clockwise, but walls are measured against its point order: wall 0 runs
// from (width, 0) to (0, 0) and wall 1 from (width, 2000) to (width, 0). Wall 3 is the one at x =
// 0.
Room room(double width)
{
    Room r;
    r.contour = {{0, 0}, {width, 0}, {width, 2000}, {0, 2000}};
    return r;
}

// A bath with its back on wall 0 (y = 0), centred at x; it faces +y, its left end toward +x.
Object bathAt(const std::string& id, double x, double length = 0.0, double z = 0.0)
{
    Object o;
    o.id = id;
    o.asset = "bath";
    o.pos = {x, 0.0, z};
    o.rot = 180.0;
    o.wall = 0;
    o.size = {length, 0.0, 0.0};
    return o;
}

// A free-standing bath turned 0°: footprint x ± 850, y from yBack − 750 to yBack.
Object freeBath(const std::string& id, double x, double yBack)
{
    Object o = bathAt(id, x);
    o.pos = {x, yBack, 0.0};
    o.rot = 0.0;
    o.wall = -1;
    return o;
}

// Corner bath in a 3000 wide room: left end at the wall x = 3000 (wall 1), right end free.
Room cornerRoom()
{
    Room r = room(3000);
    r.objects = {bathAt("b1", 2150)};
    return r;
}

// The anchor is the point of the rod that is brought over the bath. At x = 0 it describes a
// straight rod; off the middle, as with -800, an L-shaped one.
Asset rod(double anchorX)
{
    Asset a = asset("rod", "curtain", {1700, 100, 40});
    a.mountHeight = 2000;
    a.anchors = {{"rod", {anchorX, -40, 0}}};
    return a;
}

void expectAt(const Object& o, double x, double y, double z, double rot)
{
    EXPECT_NEAR(o.pos[0], x, 1e-9);
    EXPECT_NEAR(o.pos[1], y, 1e-9);
    EXPECT_NEAR(o.pos[2], z, 1e-9);
    EXPECT_NEAR(o.rot, rot, 1e-9);
}

}  // namespace

TEST(BathAccessoryHelpers, DistancesPositionsAndTurns)
{
    const qor::geom::Polygon square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(distanceToPolygon(square, {50, 50}), 0.0);
    EXPECT_DOUBLE_EQ(distanceToPolygon(square, {150, 50}), 50.0);
    // The nearest point is the corner (100, 100), 30 and 40 away along the axes, hence 50.
    EXPECT_DOUBLE_EQ(distanceToPolygon(square, {130, 140}), 50.0);
    EXPECT_EQ(distanceToPolygon({}, {0, 0}), 1e300);

    // Positions count from the wall's own start: on wall 0 that is x = 3000, so x = 1000 gives
    // 2000. A wall number outside the contour gives 0.
    EXPECT_DOUBLE_EQ(wallPosition(room(3000), 0, {1000, 500}), 2000.0);
    EXPECT_DOUBLE_EQ(wallPosition(room(3000), 1, {2900, 500}), 1500.0);
    EXPECT_EQ(wallPosition(room(3000), 4, {1000, 500}), 0.0);

    const Vec2 v = rotateDeg(90, {1, 2});
    EXPECT_NEAR(v.x, -2, 1e-12);
    EXPECT_NEAR(v.y, 1, 1e-12);

    EXPECT_EQ(bathAccessoryKind(asset("s", "bath_screen", {})), 1);
    EXPECT_EQ(bathAccessoryKind(asset("c", "curtain", {})), 2);
    EXPECT_EQ(bathAccessoryKind(asset("b", "bath", {})), 0);
}

TEST(BathAccessoryFind, CornerBathKnowsItsSizeRimAndWalls)
{
    Room r = cornerRoom();
    // Raising the bath by 50 shows that the rim height includes its position: 50 + 600 = 650.
    r.objects[0].pos[2] = 50;
    const std::optional<BathSpot> spot = findBathNear(r, catalog(), {2000, 900}, kOptions);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->object.id, "b1");
    EXPECT_EQ(spot->asset.id, "bath");
    EXPECT_EQ(spot->width, 1700.0);
    EXPECT_EQ(spot->depth, 750.0);
    EXPECT_EQ(spot->top, 650.0);
    EXPECT_TRUE(spot->leftAtWall);
    EXPECT_EQ(spot->leftWall, 1);
    EXPECT_FALSE(spot->rightAtWall);
    EXPECT_EQ(spot->rightWall, 0);  // 375 from the wall behind: too far
}

TEST(BathAccessoryFind, NearestBathWithinTheLimitFirstOfEquals)
{
    // Footprints: "a" y 150 … 900, "b" y 1300 … 2050, "c" y 950 … 1700; all x 150 … 1850.
    const Object a = freeBath("a", 1000, 900);
    const Object b = freeBath("b", 1000, 2050);
    const Object c = freeBath("c", 1000, 1700);
    struct Case {
        std::vector<Object> baths;
        Vec2 point;
        std::string found;  // empty: none
    };
    // Distance is measured to the footprint and is 0 inside it. Between equals the bath listed
    // first in the room wins, as the swapped pair shows. The limit of 600 is exclusive: the front
    // of a is at y 900, so y 1500 finds nothing.
    const std::vector<Case> cases = {
        {{a, b}, {1000, 1100}, "a"},  // 200 from each
        {{b, a}, {1000, 1100}, "b"},
        {{a, c}, {1000, 960}, "c"},   // inside c, 60 from a
        {{a}, {1000, 1500}, ""},      // exactly 600 away
        {{a}, {1000, 1499.9}, "a"},
    };
    for (const Case& k : cases) {
        Room r = room(5000);
        r.objects = k.baths;
        const std::optional<BathSpot> spot = findBathNear(r, catalog(), k.point, kOptions);
        EXPECT_EQ(spot ? spot->object.id : std::string(), k.found);
    }
}

TEST(BathAccessoryScreen, PanelStandsOnTheFrontRim)
{
    // Wider than deep, so it is treated as a panel along the front rim. It goes to the middle of
    // the bath, x 2150, and not to the point's x of 2000.
    const Asset screen = asset("scr", "bath_screen", {800, 30, 1400});
    const std::optional<AccessoryPlacement> p = snapToBath(cornerRoom(), catalog(), screen, {2000, 900}, kOptions);
    ASSERT_TRUE(p);
    // Rim line at local y = −725 of the bath: room y 725; the 30 mm panel centred on it.
    expectAt(p->object, 2150, 710, 600, 180);
    EXPECT_EQ(p->object.asset, "scr");
    EXPECT_EQ(p->object.id, "");
    EXPECT_EQ(p->object.wall, -1);
    EXPECT_EQ(p->label, "на передний борт ванны");
    EXPECT_EQ(p->hostId, "b1");
}

TEST(BathAccessoryScreen, EndScreenStandsAgainstAWallOrBehindTheFreeEnd)
{
    // Deeper than wide, so it is treated as a screen for one end, the one nearer to the point. Its
    // back stays 12 from a wall. At a wall end it runs along the front rim, 25 in from the edge at
    // y 750. At the free end it crosses the bath 25 in from that end, 1300 + 25 = 1325, with its
    // back to the wall behind.
    const Asset screen = asset("scr", "bath_screen", {30, 800, 1400});
    Room alcove = room(1700);
    alcove.objects = {bathAt("b2", 850)};
    struct Case {
        const char* what;
        Room room;
        Vec2 point;
        Vec2 at;
        double rot;
        int wall;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"corner bath, end at the wall", cornerRoom(), {2900, 400}, {2988, 725}, -90, 1, "на борт ванны у стены"},
        {"corner bath, free end", cornerRoom(), {1400, 400}, {1325, 12}, 180, 0, "на свободный борт ванны"},
        {"alcove bath, right end", alcove, {100, 400}, {12, 725}, 90, 3, "на борт ванны у стены"},
        {"alcove bath, equally near: left end", alcove, {850, 400}, {1688, 725}, -90, 1, "на борт ванны у стены"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::optional<AccessoryPlacement> p = snapToBath(k.room, catalog(), screen, k.point, kOptions);
        ASSERT_TRUE(p);
        expectAt(p->object, k.at.x, k.at.y, 600, k.rot);
        EXPECT_EQ(p->object.wall, k.wall);
        EXPECT_FALSE(p->object.id.empty());
        EXPECT_EQ(p->label, k.label);
        EXPECT_EQ(p->hostId, k.room.objects[0].id);
    }
}

TEST(BathAccessoryRod, StraightRodStretchesWithinEightPercent)
{
    // Bath 1750 long in the corner: centre x 2125.
    Room longer = room(3000);
    longer.objects = {bathAt("b1", 2125, 1750)};
    std::optional<AccessoryPlacement> p = snapToBath(longer, catalog(), rod(0), {2000, 900}, kOptions);
    ASSERT_TRUE(p);
    // 1750 is about 3 % more than the rod's 1700, so the rod takes the bath's length. The 1500
    // bath below differs by almost 12 %, which is beyond the limit.
    EXPECT_EQ(p->object.size[0], 1750.0);
    // The anchor lands 60 mm in from the front edge (y 750), midway along the bath.
    expectAt(p->object, 2125, 650, 2000, 180);
    // The y of 650 comes from the anchor: it must lie at 750 - 60 = 690, and after the half turn
    // it sits 40 beyond the object's position.
    EXPECT_FALSE(p->object.mirrored);
    EXPECT_EQ(p->object.id, "");
    EXPECT_EQ(p->label, "штанга над ванной");
    EXPECT_EQ(p->hostId, "b1");

    Room shorter = room(3000);
    shorter.objects = {bathAt("b1", 2250, 1500)};
    p = snapToBath(shorter, catalog(), rod(0), {2000, 900}, kOptions);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->object.size[0], 0.0);  // keeps the catalogue's 1700
    expectAt(p->object, 2250, 650, 2000, 180);
}

TEST(BathAccessoryRod, LShapedRodHangsItsBranchOverTheFreeEnd)
{
    // Right end at the wall x = 0: the rod is mirrored and anchored over that end.
    Room r = room(3000);
    // The bath covers x 0 to 1700, so its free end is the left one. Mirroring makes the anchor's x
    // 800 and the half turn makes it -800, so the object at 800 puts the anchor at 0.
    r.objects = {bathAt("b1", 850)};
    const std::optional<AccessoryPlacement> p = snapToBath(r, catalog(), rod(-800), {800, 900}, kOptions);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->object.mirrored);
    expectAt(p->object, 800, 650, 2000, 180);  // anchor at (0, 690)
    EXPECT_EQ(p->label, "штанга над ванной, ветвь над свободным торцом");

    // Left end at the wall: not mirrored, anchored at that end.
    const std::optional<AccessoryPlacement> q = snapToBath(cornerRoom(), catalog(), rod(-800), {2000, 900}, kOptions);
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->object.mirrored);
    expectAt(q->object, 2200, 650, 2000, 180);  // anchor at (3000, 690)
}

TEST(BathAccessorySnap, CasesWithoutAResult)
{
    Room alcove = room(1700);
    alcove.objects = {bathAt("b2", 850)};
    Room freeStanding = room(3000);
    freeStanding.objects = {bathAt("b3", 1500)};  // back on the wall, both ends 375 from any other
    const Asset screen = asset("scr", "bath_screen", {800, 30, 1400});
    Asset noRod = rod(0);
    noRod.anchors.clear();
    struct Case {
        const char* what;
        Room room;
        Asset product;
        Vec2 point;
    };
    // In each row one condition fails. The point at y 1400 is 650 from the front edge, over the
    // limit of 600. The free-standing bath has no end at a wall to hold a screen. The alcove bath
    // has no free end for the rod's branch.
    const std::vector<Case> cases = {
        {"a bath is no accessory", cornerRoom(), asset("bath", "bath", {1700, 750, 600}), {2000, 900}},
        {"screen without a depth", cornerRoom(), asset("scr", "bath_screen", {800, 0, 1400}), {2000, 900}},
        {"no bath near", cornerRoom(), screen, {2000, 1400}},
        {"bath with both ends free", freeStanding, screen, {1500, 900}},
        {"curtain without a rod anchor", cornerRoom(), noRod, {2000, 900}},
        {"L rod over an alcove bath", alcove, rod(-800), {850, 900}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(snapToBath(k.room, catalog(), k.product, k.point, kOptions));
    }
}

TEST(BathAccessoryScreen, FreeEndWithoutAWallBehindGivesNothing)
{
    // A bath 300 out from wall 0 whose left end touches wall 1: nothing stands behind its free end.
    Room r = room(3000);
    Object bath = bathAt("b1", 2150);
    bath.pos[1] = 300;
    r.objects = {bath};
    const std::optional<BathSpot> spot = findBathNear(r, catalog(), {1400, 700}, kOptions);
    ASSERT_TRUE(spot);
    // Checked first, so that the empty result below is not due to a bath with two free ends. The
    // screen for the free end needs a wall directly behind the bath, and wall 0 is 300 away.
    ASSERT_TRUE(spot->leftAtWall);
    EXPECT_FALSE(placeBathScreen(r, asset("scr", "bath_screen", {30, 800, 1400}), *spot, {1400, 700}, kOptions));
}
