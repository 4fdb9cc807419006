/*
 * Checks how a shower zone's slope scheme is recognised, applied and kept when the zone changes.
 * The scheme is not set on the zone here: effectiveSlopeScheme reads it from the drain's kind,
 * position and envelope flag, and applyShowerScheme works the other way, moving the drain until it
 * fits the wanted scheme. Resizing, slope limiting and drain placement change the zone in place
 * and leave it untouched when they refuse. The remaining tests cover names and titles, the sides
 * at walls and the labels shown along the sides.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/shower_geometry.h"
#include "surface/slope_schemes.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Points run counter-clockwise from the low corner, so side 0 is the bottom, 1 the right, 2 the
// top and 3 the left. The side indices and flags in the tests below rely on this order.
Polygon box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Room roomOf(const Polygon& contour)
{
    Room room;
    room.id = "r1";
    room.contour = contour;
    return room;
}

// The drain kind stays at its default, which the tests use as a point drain; without a drain
// argument the position is (0, 0).
ShowerZone slopeSchemesZoneOf(const Polygon& polygon, Vec2 drain = {})
{
    ShowerZone zone;
    zone.id = "z1";
    zone.polygon = polygon;
    zone.drain.at = drain;
    return zone;
}

ShowerZone linearZone(const Polygon& polygon, Vec2 a, Vec2 b, bool envelope = false)
{
    ShowerZone zone = slopeSchemesZoneOf(polygon);
    zone.drain.kind = DrainKind::Linear;
    zone.drain.a = a;
    zone.drain.b = b;
    zone.drain.envelope = envelope;
    return zone;
}

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

}  // namespace

TEST(SlopeSchemeNames, RoundTripAndExactMatch)
{
    const std::vector<std::pair<SlopeScheme, std::string>> names{
        {SlopeScheme::Envelope, "envelope"},    {SlopeScheme::Wall, "wall"},
        {SlopeScheme::Corner, "corner"},        {SlopeScheme::LinearEnvelope, "linearEnvelope"},
        {SlopeScheme::TwoSlope, "twoSlope"},    {SlopeScheme::OneSlope, "oneSlope"}};
    for (const auto& [scheme, name] : names) {
        EXPECT_EQ(slopeSchemeName(scheme), name);
        // The start value differs from five of the six names, so a parser that returned true
        // without writing its result would be noticed.
        SlopeScheme parsed = SlopeScheme::Corner;
        EXPECT_TRUE(parseSlopeScheme(name, parsed)) << name;
        EXPECT_EQ(parsed, scheme);
    }
    SlopeScheme kept = SlopeScheme::Wall;
    // Matching is case-sensitive, and a failed parse must leave the output argument as it was.
    EXPECT_FALSE(parseSlopeScheme("Envelope", kept));
    EXPECT_FALSE(parseSlopeScheme("", kept));
    EXPECT_EQ(kept, SlopeScheme::Wall);
    // An unknown value still gets a usable name, the first scheme's, while the titles return an
    // empty string for it.
    EXPECT_STREQ(slopeSchemeName(static_cast<SlopeScheme>(9)), "envelope");
}

TEST(SlopeSchemeNames, TitlesAndOutOfRange)
{
    EXPECT_EQ(slopeSchemeTitle(SlopeScheme::Wall), "Трап у стены — три ската");
    EXPECT_EQ(slopeSchemeTitle(SlopeScheme::OneSlope), "Линейный трап у стены — один скат");
    EXPECT_EQ(slopeSchemeTitle(static_cast<SlopeScheme>(9)), "");
    EXPECT_EQ(slopeSchemeTitle(static_cast<SlopeScheme>(-1)), "");
    EXPECT_EQ(drainCoverTitle(DrainCover::Grate), "Решётка");
    EXPECT_EQ(drainCoverTitle(DrainCover::Solid), "Сплошная крышка");
    EXPECT_EQ(drainCoverTitle(DrainCover::Tile), "Под плитку");
    EXPECT_EQ(drainCoverTitle(static_cast<DrainCover>(3)), "");
    // The short title follows the drain's position: 500 mm from every side is a plain envelope,
    // while 60 mm from the bottom side counts as standing at a wall.
    EXPECT_EQ(slopeSchemeShortTitle(slopeSchemesZoneOf(box(0, 0, 1000, 1000), {500, 500})), "конверт");
    EXPECT_EQ(slopeSchemeShortTitle(slopeSchemesZoneOf(box(0, 0, 1000, 1000), {500, 60})), "конверт у стены");
}

// The 150 mm grate is pressed against a side within 95 mm of it; a centre beyond a side counts too.
TEST(EffectiveSlopeScheme, PointDrainBySidesPressed)
{
    struct Case {
        Vec2 at;
        int pressed;
        SlopeScheme scheme;
    };
    // Half the grate is 75 mm, so the limit of 95 mm leaves a gap of up to 20 mm and includes the
    // limit itself: 95 is pressed, 100 is not. At (80, 90) both the left and the bottom side are
    // within reach, which makes a corner.
    const std::vector<Case> cases{
        {{500, 500}, 0, SlopeScheme::Envelope}, {{500, 60}, 1, SlopeScheme::Wall},
        {{500, 100}, 0, SlopeScheme::Envelope}, {{500, 95}, 1, SlopeScheme::Wall},
        {{80, 90}, 2, SlopeScheme::Corner},     {{500, -30}, 1, SlopeScheme::Wall},
    };
    for (const Case& c : cases) {
        const ShowerZone zone = slopeSchemesZoneOf(box(0, 0, 1000, 1000), c.at);
        EXPECT_EQ(drainPressedSides(zone), c.pressed) << c.at.x << "," << c.at.y;
        EXPECT_EQ(effectiveSlopeScheme(zone), c.scheme) << c.at.x << "," << c.at.y;
    }
    // The outline's direction does not matter.
    EXPECT_EQ(drainPressedSides(slopeSchemesZoneOf({{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}, {500, 60})), 1);
}

TEST(EffectiveSlopeScheme, LinearDrainByEnvelopeAndBreakLines)
{
    const Polygon zone = box(0, 0, 1200, 900);
    // The envelope flag decides first. Without it the position counts: y = 450 is the middle of
    // the 900 mm zone and gives two slopes, while y = 35 lies against the bottom side and leaves
    // one.
    EXPECT_EQ(effectiveSlopeScheme(linearZone(zone, {100, 450}, {1100, 450}, true)), SlopeScheme::LinearEnvelope);
    EXPECT_EQ(effectiveSlopeScheme(linearZone(zone, {100, 450}, {1100, 450})), SlopeScheme::TwoSlope);
    EXPECT_EQ(effectiveSlopeScheme(linearZone(zone, {50, 35}, {1150, 35})), SlopeScheme::OneSlope);
}

// Only the bottom side of the zone lies on a wall.
TEST(ApplyShowerScheme, PointDrainPlacements)
{
    const Room room = roomOf(box(-1000, 0, 2000, 2000));
    const Room corner = roomOf(box(0, 0, 3000, 2000));
    struct Case {
        const Room* room;
        SlopeScheme scheme;
        Vec2 at;
    };
    // A pressed grate is centred half its size from the wall, 150 / 2 = 75 mm. In the second room
    // the zone's left side is on a wall too, so the drain is set 75 mm from both sides.
    const std::vector<Case> cases{
        {&room, SlopeScheme::Wall, {450, 75}},
        {&room, SlopeScheme::Envelope, {450, 450}},
        {&corner, SlopeScheme::Corner, {75, 75}},
    };
    for (const Case& c : cases) {
        // Starting from a linear drain with the envelope flag set shows that a point scheme resets
        // both the kind and the flag.
        ShowerZone zone = linearZone(box(0, 0, 900, 900), {100, 450}, {800, 450}, true);
        applyShowerScheme(*c.room, zone, c.scheme);
        EXPECT_EQ(zone.drain.kind, DrainKind::Point);
        EXPECT_FALSE(zone.drain.envelope);
        expectNear(zone.drain.at, c.at);
    }
}

TEST(ApplyShowerScheme, OneSlopeUsesLongestSideWithoutWalls)
{
    ShowerZone zone = slopeSchemesZoneOf(box(1000, 500, 2200, 1400), {1600, 950});
    applyShowerScheme(roomOf(box(0, 0, 4000, 3000)), zone, SlopeScheme::OneSlope);
    EXPECT_EQ(zone.drain.kind, DrainKind::Linear);
    // Both 1200 mm sides are equally long, so the first one, at y = 500, is taken. The drain lies
    // 35 mm inside it and stops 50 mm short of each end: 1000 + 50 = 1050 and 2200 - 50 = 2150.
    expectNear(zone.drain.a, {1050, 535});
    expectNear(zone.drain.b, {2150, 535});
    EXPECT_EQ(effectiveSlopeScheme(zone), SlopeScheme::OneSlope);
}

TEST(ApplyShowerScheme, OneSlopePrefersTheSideAtAWall)
{
    // The zone's right side (900 mm) stands at the room's wall; its 1200 mm sides do not.
    ShowerZone zone = slopeSchemesZoneOf(box(1000, 500, 2200, 1400), {1600, 950});
    applyShowerScheme(roomOf(box(0, 0, 2200, 3000)), zone, SlopeScheme::OneSlope);
    // A side at a wall wins over a longer free one: x = 2200 - 35 = 2165, and y runs from 500 + 50
    // to 1400 - 50.
    expectNear(zone.drain.a, {2165, 550});
    expectNear(zone.drain.b, {2165, 1350});
}

TEST(ApplyShowerScheme, AxisDrainLengths)
{
    struct Case {
        Polygon zone;
        SlopeScheme scheme;
        double length;
        Vec2 axis;
    };
    // An envelope drain is as long as the difference of the sides, 1500 - 900 = 600, so that its
    // ends are as far from the short sides as its line is from the long ones. For 1200 × 80 the
    // difference of 1120 gives way to the 1100 mm left by 50 mm at each end. Two slopes use that
    // full length at once.
    const std::vector<Case> cases{
        {box(0, 0, 1200, 900), SlopeScheme::LinearEnvelope, 300, {1, 0}},
        {box(0, 0, 1500, 900), SlopeScheme::LinearEnvelope, 600, {1, 0}},
        {box(0, 0, 1200, 80), SlopeScheme::LinearEnvelope, 1100, {1, 0}},
        {box(0, 0, 1200, 900), SlopeScheme::TwoSlope, 1100, {1, 0}},
        {box(0, 0, 900, 1500), SlopeScheme::LinearEnvelope, 600, {0, 1}},
    };
    const Room room = roomOf(box(-500, -500, 3000, 3000));
    for (const Case& c : cases) {
        ShowerZone zone = slopeSchemesZoneOf(c.zone, {100, 100});
        applyShowerScheme(room, zone, c.scheme);
        EXPECT_EQ(zone.drain.kind, DrainKind::Linear);
        EXPECT_EQ(zone.drain.envelope, c.scheme == SlopeScheme::LinearEnvelope);
        EXPECT_NEAR(qor::geom::distance(zone.drain.a, zone.drain.b), c.length, 1e-6);
        const qor::geom::Box b = qor::geom::bounds(c.zone);
        expectNear((zone.drain.a + zone.drain.b) * 0.5, {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2});
        // The order of the ends matters as well: the drain points from a to b towards larger x or
        // y.
        expectNear(zone.drain.b - zone.drain.a, c.axis * c.length);
    }
}

TEST(ApplyShowerScheme, LinearEnvelopeKeepsADrainThatSolves)
{
    // A newly placed drain would be 600 mm long, from x = 450 to 1050. This one is 700 mm long and
    // off centre, so unchanged ends prove that it was kept and only the flag was switched on.
    ShowerZone zone = linearZone(box(0, 0, 1500, 900), {300, 450}, {1000, 450});
    applyShowerScheme(roomOf(box(0, 0, 3000, 3000)), zone, SlopeScheme::LinearEnvelope);
    EXPECT_TRUE(zone.drain.envelope);
    expectNear(zone.drain.a, {300, 450});
    expectNear(zone.drain.b, {1000, 450});
}

TEST(ApplyShowerScheme, TooFewPointsChangeNothing)
{
    ShowerZone zone = slopeSchemesZoneOf({{0, 0}, {1000, 0}}, {5, 5});
    const ShowerZone before = zone;
    applyShowerScheme(roomOf(box(0, 0, 3000, 3000)), zone, SlopeScheme::TwoSlope);
    EXPECT_EQ(zone, before);
}

// Square zones with a point drain: the plane towards the nearest side is the steepest.
TEST(LimitZoneSlope, ScalesToTwoPercentInTenthsNotBelowOne)
{
    struct Case {
        double side;
        Vec2 drain;
        double slope;
        double limited;
    };
    // The steepest slopes agree with one common rise around the zone, set by the side farthest
    // from the drain. For the first case that is 640 · 1.5 % = 9.6 mm, and over the nearest 300 mm
    // it makes 3.2 %. Scaling gives 1.5 · 2 / 3.2 = 0.94, cut to 0.9. In the third case the
    // quotient may land just under 1.6 in floating point, and cutting it plainly would lose a
    // tenth.
    const std::vector<Case> cases{
        {940, {470, 300}, 1.5, 1.0},  // steepest 3.2 %: 0.9 raised to 1
        {900, {450, 400}, 2.0, 1.6},  // steepest 2.5 %
        {900, {450, 400}, 2.4, 1.6},  // steepest 3 %: 2.4 · 2 / 3 is a whole tenth only on paper
        {1000, {500, 500}, 1.5, 1.5}, // every plane at 1.5 %
        {1000, {500, 500}, 2.0, 2.0}, // at the limit
    };
    for (const Case& c : cases) {
        ShowerZone zone = slopeSchemesZoneOf(box(0, 0, c.side, c.side), c.drain);
        zone.slopePct = c.slope;
        limitZoneSlope(zone);
        EXPECT_DOUBLE_EQ(zone.slopePct, c.limited) << c.side;
    }
}

TEST(LimitZoneSlope, GeometryErrorChangesNothing)
{
    // The drain lies far outside the zone, so there are no planes to measure and even 7 %, well
    // above the limit, stays.
    ShowerZone zone = slopeSchemesZoneOf(box(0, 0, 1000, 1000), {5000, 5000});
    zone.slopePct = 7.0;
    limitZoneSlope(zone);
    EXPECT_DOUBLE_EQ(zone.slopePct, 7.0);
}

TEST(LinearDrainAlongSide, PlacesAgainstTheSide)
{
    ShowerZone zone = slopeSchemesZoneOf(box(0, 0, 1200, 900), {600, 450});
    zone.drain.envelope = true;
    ASSERT_TRUE(linearDrainAlongSide(zone, 1));
    EXPECT_EQ(zone.drain.kind, DrainKind::Linear);
    EXPECT_FALSE(zone.drain.envelope);
    // Side 1 is at x = 1200, so the drain runs at 1200 - 35 = 1165, from 50 to 900 - 50 = 850. The
    // envelope flag left on the point drain is cleared when the kind changes.
    expectNear(zone.drain.a, {1165, 50});
    expectNear(zone.drain.b, {1165, 850});

    // A drain that is already linear keeps its envelope flag.
    zone.drain.envelope = true;
    ASSERT_TRUE(linearDrainAlongSide(zone, 0));
    EXPECT_TRUE(zone.drain.envelope);
}

TEST(LinearDrainAlongSide, RefusesShortSidesAndBadIndices)
{
    const ShowerZone original = slopeSchemesZoneOf({{0, 0}, {1000, 0}, {1000, 199}, {0, 199}}, {500, 100});
    // Sides 1 and 3 are 199 mm long and would leave only 99 mm between the end gaps; -1 and 4 are
    // no sides at all.
    for (const int side : {1, 3, -1, 4}) {
        ShowerZone zone = original;
        EXPECT_FALSE(linearDrainAlongSide(zone, side)) << side;
        EXPECT_EQ(zone, original);
    }
}

TEST(ResizeShowerZone, KeepsEdgesOnTheRoomsExtremes)
{
    const Room room = roomOf(box(0, 0, 3000, 2000));
    // In the corner of largest x and smallest y: x keeps its high edge, y its low edge.
    ShowerZone corner = slopeSchemesZoneOf(box(2100, 0, 3000, 900), {2550, 450});
    resizeShowerZone(room, corner, 1200, 600);
    EXPECT_EQ(corner.polygon, box(1800, 0, 3000, 600));
    // The drain was in the middle of the zone, an envelope, so it goes to the middle of the new
    // box instead of keeping its coordinates.
    expectNear(corner.drain.at, {2400, 300});

    // Spanning the whole width: x keeps its low edge.
    ShowerZone wide = slopeSchemesZoneOf(box(0, 500, 3000, 1400), {1500, 950});
    resizeShowerZone(room, wide, 2000, 900);
    EXPECT_EQ(wide.polygon, box(0, 500, 2000, 1400));
}

TEST(ResizeShowerZone, PlacesTheDrainAgainForItsScheme)
{
    const Room room = roomOf(box(0, 0, 3000, 2000));
    ShowerZone zone = slopeSchemesZoneOf(box(0, 0, 900, 900), {450, 75});
    ASSERT_EQ(effectiveSlopeScheme(zone), SlopeScheme::Wall);
    resizeShowerZone(room, zone, 1200, 900);
    // What survives a resize is the scheme: the drain is centred on the widened side again and
    // stays 75 mm from the wall.
    expectNear(zone.drain.at, {600, 75});

    const ShowerZone before = zone;
    // A width of 0.5 mm is refused as a whole, so neither the polygon nor the drain may change.
    resizeShowerZone(room, zone, 0.5, 900);
    EXPECT_EQ(zone, before);
}

TEST(ZoneSidesAtWalls, TolerancesAndSmallRooms)
{
    const Room room = roomOf(box(0, 0, 3000, 2000));
    struct Case {
        double y;
        bool atWall;
    };
    // The tolerance is not symmetric: a side may stand up to 5 mm inside the room but only about 1
    // mm beyond the wall.
    for (const Case c : {Case{5, true}, Case{6, false}, Case{-1, true}, Case{-2, false}}) {
        const std::vector<bool> flags = zoneSidesAtWalls(room, box(500, c.y, 1400, 900));
        ASSERT_EQ(flags.size(), 4u);
        EXPECT_EQ(flags[0], c.atWall) << c.y;
        EXPECT_FALSE(flags[1]);
    }
    // A room contour of two points has no walls, yet the result still holds one flag per zone
    // side, so callers can index it by side.
    EXPECT_EQ(zoneSidesAtWalls(roomOf({{0, 0}, {3000, 0}}), box(0, 0, 900, 900)), std::vector<bool>(4, false));
}

TEST(ZoneSideHelpers, LongestSideCornerUnitAndAxis)
{
    const Polygon zone = box(0, 0, 1200, 900);
    // With no side flagged all sides compete, and the first of equals wins. Once some are flagged
    // only those count, so a 900 mm side can beat a 1200 mm one. The 0 for an empty zone is not a
    // valid index.
    EXPECT_EQ(longestZoneSide(zone, {false, false, false, false}), 0);
    EXPECT_EQ(longestZoneSide(zone, {false, true, false, true}), 1);
    EXPECT_EQ(longestZoneSide({}, {}), 0);
    // Corner i is where side i - 1 ends and side i begins, so flagged sides 3 and 0 give point 0,
    // and sides 1 and 2 give point 2. Without such a pair the answer is 0.
    EXPECT_EQ(wallCornerOfZone(zone, {true, false, false, true}), 0);
    EXPECT_EQ(wallCornerOfZone(zone, {false, true, true, false}), 2);
    EXPECT_EQ(wallCornerOfZone(zone, {false, false, false, false}), 0);
    // Coinciding points have no direction, so a fixed one along x is returned instead of dividing
    // by a zero length.
    expectNear(unitFromTo({1, 1}, {1, 1}), {1, 0});
    expectNear(unitFromTo({0, 0}, {0, -5}), {0, -1});

    Vec2 centre;
    Vec2 axis;
    double longSide = 0;
    double shortSide = 0;
    boxAxis(box(0, 0, 300, 800), centre, axis, longSide, shortSide);
    expectNear(centre, {150, 400});
    expectNear(axis, {0, 1});
    EXPECT_DOUBLE_EQ(longSide, 800);
    EXPECT_DOUBLE_EQ(shortSide, 300);
}

// Puts a zone into the room's low corner, so its bottom side is on wall 0 and its left side on
// wall 3. Tests call placeBath to choose how far an object reaches into the strip above the top
// side, then read the labels in side order.
class ShowerZoneSideLabels : public ::testing::Test {
protected:
    // A bath 1500 × 700 standing above the zone's top side, its front `overlap` mm into the 30 mm strip.
    void placeBath(double overlap)
    {
        Object bath;
        bath.id = "o1";
        bath.asset = "bath";
        // The position is the middle of the back edge: with an overlap of 10 the front is at y =
        // 920 and the back 700 mm further, at 1620.
        bath.pos = {750, 930 - overlap + 700, 0};
        room.objects = {bath};
    }

    Room room = roomOf(box(0, 0, 4000, 3000));
    ShowerZone zone = slopeSchemesZoneOf(box(0, 0, 1500, 900), {750, 450});
    Catalog catalog;

    // The object only names its asset; the size needed for the overlap and the text of the label
    // come from this catalog entry, so its key has to match the object's asset.
    void SetUp() override
    {
        Asset asset;
        asset.id = "bath";
        asset.name = "Ванна 150";
        asset.size = {1500, 700, 600};
        catalog.assets["bath"] = asset;
    }
};

TEST_F(ShowerZoneSideLabels, WallsAndObjectsAlongSides)
{
    placeBath(10);
    // Wall labels count from 1, so wall 0 reads as the first. Without a catalog the bath's label
    // is missing while the wall labels remain.
    EXPECT_EQ(showerZoneSideLabels(room, &catalog, zone),
              (std::vector<std::string>{"стена 1", "", "Ванна 150", "стена 4"}));
    EXPECT_EQ(showerZoneSideLabels(room, nullptr, zone), (std::vector<std::string>{"стена 1", "", "", "стена 4"}));
}

TEST_F(ShowerZoneSideLabels, ThinOverlapIsNotEnough)
{
    placeBath(2);
    EXPECT_EQ(showerZoneSideLabels(room, &catalog, zone)[2], "");
}
