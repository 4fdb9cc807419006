/*
 * Checks the sloped floor computed for a shower zone, a few lookups around it, and the messages
 * shown to the user about a bad zone. Small builders make a valid zone, and each test spoils as
 * little as possible, so a result can be traced to one cause. The geometry reports failure through
 * its error text, which must be empty before heights and planes mean anything. The zone check puts
 * the zone label in front of its messages, and the tests compare whole lists, so wording, order
 * and the absence of further messages all count.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/object.h"
#include "surface/shower_geometry.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Sets only the identity, outline and drain point. Slope, grate size and the rest stay at the
// model's defaults, and the heights expected below rely on the default slope.
ShowerZone showerGeometryZoneOf(const Polygon& polygon, Vec2 drain)
{
    ShowerZone zone;
    zone.id = "z1";
    zone.name = "Душ";
    zone.polygon = polygon;
    zone.drain.at = drain;
    return zone;
}

// Both outlines run counter-clockwise, the direction the geometry keeps, so the result can be
// compared with the input point by point.
const Polygon kSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
const Polygon kLong{{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};

// A linear drain 800 mm long through (1000, 500), turned by the angle from the long side.
ShowerZone turnedLinear(double degrees, bool envelope = false)
{
    ShowerZone zone = showerGeometryZoneOf(kLong, {});
    const double t = degrees * std::numbers::pi / 180.0;
    // Half the drain as a vector from its middle. At 0 degrees it is (400, 0), so the ends are
    // (600, 500) and (1400, 500).
    const Vec2 h{400 * std::cos(t), 400 * std::sin(t)};
    zone.drain.kind = DrainKind::Linear;
    zone.drain.a = Vec2{1000, 500} - h;
    zone.drain.b = Vec2{1000, 500} + h;
    zone.drain.envelope = envelope;
    return zone;
}

}  // namespace

// A centred point drain: the drain-top mark first, then the four corners at the edge height.
TEST(ShowerGeometryBuild, CentredPointDrain)
{
    const ShowerGeometry g = showerGeometry(showerGeometryZoneOf(kSquare, {500, 500}));
    ASSERT_TRUE(g.error.empty()) << g.error;
    EXPECT_EQ(g.outline, kSquare);
    EXPECT_EQ(g.planes.size(), 4u);
    // From the edge to the drain point is 500 mm, and the default slope of 1.5 % over that
    // distance gives 500 × 0.015 = 7.5 mm. The edge stays at zero and the drain lies below it.
    EXPECT_DOUBLE_EQ(g.drainTop, -7.5);
    EXPECT_NEAR(g.topHeight, 0.0, 1e-9);
    EXPECT_NEAR(g.rise, 7.5, 1e-9);
    ASSERT_EQ(g.marks.size(), 5u);
    EXPECT_EQ(g.marks[0].label, "верх трапа");
    EXPECT_EQ(g.marks[1].label, "угол зоны");
    EXPECT_GT(g.screedVolume, 0.0);
}

// A clockwise polygon is turned counter-clockwise; the podium raises the edge.
TEST(ShowerGeometryBuild, ClockwiseOutlineAndPodium)
{
    ShowerZone zone = showerGeometryZoneOf({{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}, {500, 500});
    zone.podium = 50;
    const ShowerGeometry g = showerGeometry(zone);
    ASSERT_TRUE(g.error.empty()) << g.error;
    EXPECT_GT(qor::geom::signedArea(g.outline), 0.0);
    EXPECT_NEAR(g.topHeight, 50.0, 1e-9);
    // The podium lifts the whole floor: 50 - 7.5 = 42.5.
    EXPECT_DOUBLE_EQ(g.drainTop, 42.5);
}

TEST(ShowerGeometryBuild, RecessLowersEdge)
{
    ShowerZone zone = showerGeometryZoneOf(kSquare, {500, 500});
    zone.recess = 20;
    // A negative podium counts as none here. The edge lies at -20 and not at -25, and the drain
    // 7.5 mm lower at -27.5.
    zone.podium = -5;
    const ShowerGeometry g = showerGeometry(zone);
    ASSERT_TRUE(g.error.empty()) << g.error;
    EXPECT_NEAR(g.topHeight, -20.0, 1e-9);
    EXPECT_DOUBLE_EQ(g.drainTop, -27.5);
}

TEST(ShowerGeometryBuild, ZoneWithoutOutline)
{
    // Three points enclosing 9000 mm², and two points.
    for (const Polygon& polygon : {Polygon{{0, 0}, {180, 0}, {0, 100}}, Polygon{{0, 0}, {1000, 0}}}) {
        // An outline that encloses too little area gets the same answer as one with too few
        // points, and no outline is passed on.
        const ShowerGeometry g = showerGeometry(showerGeometryZoneOf(polygon, {10, 10}));
        EXPECT_EQ(g.error, "контур зоны не задан — нарисуйте зону на плане");
        EXPECT_TRUE(g.outline.empty());
        EXPECT_TRUE(g.marks.empty());
    }
}

// A solver failure comes back as the record's error, with nothing measured.
TEST(ShowerGeometryBuild, SolverErrorIsKept)
{
    // The square ends at x = 1000, so this drain lies 500 mm outside it.
    const ShowerGeometry g = showerGeometry(showerGeometryZoneOf(kSquare, {1500, 500}));
    EXPECT_EQ(g.error, "трап вне душевой зоны — перенесите его внутрь");
    EXPECT_TRUE(g.marks.empty());
}

// A linear grate as wide as the zone leaves no plane to slope.
TEST(ShowerGeometryBuild, GrateCoversZone)
{
    // The grate runs along y = 50 and is 100 mm wide, so it covers y from 0 to 100, which is the
    // whole depth of the zone.
    ShowerZone zone = showerGeometryZoneOf({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}, {});
    zone.drain.kind = DrainKind::Linear;
    zone.drain.a = {0, 50};
    zone.drain.b = {1000, 50};
    zone.drain.width = 100;
    const ShowerGeometry g = showerGeometry(zone);
    EXPECT_EQ(g.error, "решётка трапа закрывает всю зону");
    // The grate outline is filled in even though the error is set, so a non-empty error does not
    // mean that every field is empty.
    EXPECT_FALSE(g.grate.empty());
}

// An outline with more points than measuring can bear is refused before solving.
TEST(ShowerGeometryBuild, TooManyPoints)
{
    Polygon circle;
    // One point above the limit. Dividing the full turn by n keeps the last point from repeating
    // the first.
    const int n = static_cast<int>(kMaxShowerZonePoints) + 1;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * i / n;
        circle.push_back({1000 + 1000 * std::cos(t), 1000 + 1000 * std::sin(t)});
    }
    const ShowerGeometry g = showerGeometry(showerGeometryZoneOf(circle, {1000, 1000}));
    EXPECT_EQ(g.error, "контур зоны слишком подробный (больше 2000 точек) — упростите его");
    EXPECT_TRUE(g.planes.empty());
    // Dropping one point leaves exactly the limit, which is still accepted.
    circle.pop_back();
    EXPECT_TRUE(showerGeometry(showerGeometryZoneOf(circle, {1000, 1000})).error.empty());
}

TEST(ShowerGeometrySkew, LinearDrainAngles)
{
    struct Case {
        ShowerZone zone;
        bool skewed;
    };
    ShowerZone point = showerGeometryZoneOf(kLong, {1000, 500});
    ShowerZone shortGrate = turnedLinear(10);
    // This grate is about 0.7 mm long and points at 45 degrees. Its direction would count as
    // skewed, but a drain this short is not judged.
    shortGrate.drain.b = shortGrate.drain.a + Vec2{0.5, 0.5};
    ShowerZone twoPoints = turnedLinear(10);
    twoPoints.polygon = {{0, 0}, {2000, 0}};
    // Half a degree off a side is tolerated, along the long side as well as across it, so 89.5
    // passes like 0.5. The envelope form is never reported here, even at the 2 degrees that fail
    // otherwise.
    const std::vector<Case> cases{
        {turnedLinear(0.0), false}, {turnedLinear(0.5), false}, {turnedLinear(2.0), true},
        {turnedLinear(89.5), false}, {turnedLinear(2.0, true), false}, {point, false},
        {shortGrate, false}, {twoPoints, false}};
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(isLinearDrainSkewed(cases[i].zone), cases[i].skewed) << i;
}

TEST(ShowerGeometryQueries, ShowerFaceOfKey)
{
    Room room;
    room.showerZones = {showerGeometryZoneOf(kSquare, {}), showerGeometryZoneOf(kSquare, {})};
    room.showerZones[1].id = "z2";
    struct Case {
        std::string key;
        int zone;  // index, or -1 for none
    };
    // The id is the part between "shower:" and the next colon, so a key with a further part such
    // as "shower:z2:floor" still finds its zone.
    const std::vector<Case> cases{{"shower:z1", 0}, {"shower:z2", 1}, {"shower:z2:floor", 1}, {"shower:z3", -1},
                                  {"shower:", -1},  {"floor", -1},    {"shower", -1},          {"wall:0", -1}};
    for (const Case& c : cases) {
        Surface surface;
        surface.key = c.key;
        const ShowerZone* found = showerFaceOf(room, surface);
        // Addresses are compared, not contents: the answer points into the room's own zone list
        // and is valid only as long as that list is not changed.
        EXPECT_EQ(found, c.zone < 0 ? nullptr : &room.showerZones[c.zone]) << c.key;
    }
    // With an empty zone id the bare key "shower:" matches, although the same key found nothing in
    // the cases above.
    room.showerZones[1].id = "";
    Surface bare;
    bare.key = "shower:";
    EXPECT_EQ(showerFaceOf(room, bare), &room.showerZones[1]);
}

TEST(ShowerGeometryQueries, DrainAssets)
{
    Room room;
    // The third zone has only two points, so its drain asset is left out. The second has no asset
    // and adds nothing.
    room.showerZones = {showerGeometryZoneOf(kSquare, {}), showerGeometryZoneOf(kSquare, {}), showerGeometryZoneOf({{0, 0}, {10, 0}}, {}), showerGeometryZoneOf(kSquare, {})};
    room.showerZones[0].drain.asset = "drain.a";
    room.showerZones[2].drain.asset = "drain.b";
    room.showerZones[3].drain.asset = "drain.a";
    // Duplicates stay, one entry per zone in zone order, so the list can be used for counting
    // drains.
    EXPECT_EQ(showerDrainAssets(room), (std::vector<std::string>{"drain.a", "drain.a"}));
}

TEST(ShowerGeometryQueries, DrainOutletPoint)
{
    Asset tray;
    tray.size = {900, 800, 40};
    Object object;
    object.pos = {1000, 2000, 10};
    object.rot = 90;

    // Without a "drain" anchor: the middle of the footprint at the top.
    qor::geom::Vec3 p = drainOutletPoint(object, tray);
    EXPECT_NEAR(p.x, 1400, 1e-9);
    EXPECT_NEAR(p.y, 2000, 1e-9);
    EXPECT_NEAR(p.z, 50, 1e-9);

    // With one: the anchor in the room, its height plus the elevation.
    tray.anchors.push_back({"drain", {100, 200, 5}});
    object.rot = 0;
    p = drainOutletPoint(object, tray);
    EXPECT_NEAR(p.x, 1100, 1e-9);
    EXPECT_NEAR(p.y, 2200, 1e-9);
    EXPECT_NEAR(p.z, 15, 1e-9);
}

namespace {

// A 3 × 3 m room holding the given zones.
Room roomWith(std::vector<ShowerZone> zones)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
    room.showerZones = std::move(zones);
    return room;
}

// A square of 1000 mm set 100 mm off the walls at x = 0 and y = 0, so touching a wall plays no
// part in the checks.
const Polygon kZone{{100, 100}, {1100, 100}, {1100, 1100}, {100, 1100}};

// The drain sits in the middle, 500 mm from each side, so all four planes get exactly the zone
// slope and none is too steep.
ShowerZone goodZone() { return showerGeometryZoneOf(kZone, {600, 600}); }

Solid boxAt(const Polygon& footprint, double elevation, const std::string& name)
{
    Solid solid;
    solid.name = name;
    solid.footprint = footprint;
    solid.elevation = elevation;
    return solid;
}

// The common ending of the steepness message. It is also searched for on its own where the number
// of steep planes is not fixed.
const std::string kSteepRule = "больше 2 %: сдвиньте трап ближе к центру зоны или уменьшите уклон";

}  // namespace

TEST(ShowerCheck, SoundZoneHasNoMessages) { EXPECT_TRUE(checkShowerZones(roomWith({goodZone()})).empty()); }

// A zone without outline gets that message alone, whatever else is wrong with it.
TEST(ShowerCheck, ZoneWithoutOutlineOnly)
{
    ShowerZone zone = showerGeometryZoneOf({{100, 100}, {280, 100}, {100, 200}}, {150, 150});
    // The slope and the podium would each bring a message of their own on a zone with a proper
    // outline.
    zone.slopePct = 3;
    zone.podium = -5;
    EXPECT_EQ(checkShowerZones(roomWith({zone})),
              (std::vector<std::string>{"Душевая зона «Душ»: контур зоны не задан — нарисуйте зону на плане"}));
}

TEST(ShowerCheck, ZoneValues)
{
    struct Case {
        double slope, recess, podium, curbHeight, curbWidth;
        std::string message;  // empty: none
    };
    // Both slope limits are inclusive: 1 and 2 pass, 2.01 and 0.5 do not. A curb width of zero
    // matters only when the curb has a height, as the last row shows.
    const std::vector<Case> cases{
        {2.0, 0, 0, 0, 60, ""},
        {1.0, 0, 0, 0, 60, ""},
        {2.01, 0, 0, 0, 60, "Душевая зона «Душ»: уклон 2,01 % вне допустимых 1–2 % — обычно 1,5 %"},
        {0.5, 0, 0, 0, 60, "Душевая зона «Душ»: уклон 0,5 % вне допустимых 1–2 % — обычно 1,5 %"},
        {1.5, -1, 0, 0, 60, "Душевая зона «Душ»: заглубление не может быть отрицательным"},
        {1.5, 0, -1, 0, 60, "Душевая зона «Душ»: высота подиума не может быть отрицательной"},
        {1.5, 20, 30, 0, 60, "Душевая зона «Душ»: подиум и заглубление вместе не бывают — оставьте что-то одно"},
        {1.5, 0, 50, 40, 60, "Душевая зона «Душ»: на подиуме бортик не нужен — уберите бортик или подиум"},
        {1.5, 0, 0, -10, 60, "Душевая зона «Душ»: у бортика высота и ширина должны быть больше нуля"},
        {1.5, 0, 0, 40, 0, "Душевая зона «Душ»: у бортика высота и ширина должны быть больше нуля"},
        {1.5, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        ShowerZone zone = goodZone();
        zone.slopePct = c.slope;
        zone.recess = c.recess;
        zone.podium = c.podium;
        zone.curb.height = c.curbHeight;
        zone.curb.width = c.curbWidth;
        const std::vector<std::string> expected = c.message.empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.message};
        EXPECT_EQ(checkShowerZones(roomWith({zone})), expected) << c.message;
    }
}

// A 2 × 1 m zone with a centred drain: the near sides fall twice as steeply as the zone slope.
TEST(ShowerCheck, SteepPlanes)
{
    // The far sides are 1000 mm from the drain and fall 1000 × 0.015 = 15 mm. The near sides fall
    // the same 15 mm over 500 mm, which is 3 %. They are the first and third edges of the outline,
    // hence the face numbers, which count from 1.
    ShowerZone zone = showerGeometryZoneOf({{100, 100}, {2100, 100}, {2100, 1100}, {100, 1100}}, {1100, 600});
    zone.slopePct = 1.5;
    EXPECT_EQ(checkShowerZones(roomWith({zone})),
              (std::vector<std::string>{"Душевая зона «Душ»: грань 1 получается с уклоном 3 % — " + kSteepRule,
                                        "Душевая зона «Душ»: грань 3 получается с уклоном 3 % — " + kSteepRule}));
    // A zone slope out of range is reported alone, without its planes.
    zone.slopePct = 2.5;
    EXPECT_EQ(checkShowerZones(roomWith({zone})),
              (std::vector<std::string>{"Душевая зона «Душ»: уклон 2,5 % вне допустимых 1–2 % — обычно 1,5 %"}));
}

TEST(ShowerCheck, GeometryErrorAfterLabel)
{
    ShowerZone zone = goodZone();
    zone.drain.at = {2000, 2000};
    // Without a name the label loses its quoted part and the message follows a colon directly.
    zone.name.clear();
    EXPECT_EQ(checkShowerZones(roomWith({zone})),
              (std::vector<std::string>{"Душевая зона: трап вне душевой зоны — перенесите его внутрь"}));
}

TEST(ShowerCheck, SkewedLinearDrain)
{
    ShowerZone zone = turnedLinear(2.0);
    zone.name = "Душ";
    Room room = roomWith({zone});
    // The zone spans 2000 × 1000 from the origin. Walls 100 mm outside it on every side keep the
    // message about leaving the room out of the list.
    room.contour = {{-100, -100}, {2100, -100}, {2100, 1100}, {-100, 1100}};
    const std::vector<std::string> messages = checkShowerZones(room);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "Душевая зона «Душ»: линейный трап повёрнут не вдоль сторон зоны — края зоны выйдут на "
                           "разной высоте; поверните трап вдоль стороны или выберите «Конверт под линейный трап»");
    // A turned drain may also make planes too steep. How many is left open, but no other kind of
    // message may follow.
    for (std::size_t i = 1; i < messages.size(); ++i) EXPECT_NE(messages[i].find(kSteepRule), std::string::npos);
}

TEST(ShowerCheck, ZoneOutsideWalls)
{
    ShowerZone zone = goodZone();
    // The zone now spans x from 2100 to 3100, which is 100 mm past the wall at 3000. The drain
    // moves along with it, or the error about a drain outside the zone would be reported too.
    for (Vec2& p : zone.polygon) p.x += 2000;
    zone.drain.at = {2600, 600};
    EXPECT_EQ(checkShowerZones(roomWith({zone})),
              (std::vector<std::string>{"Душевая зона «Душ» выходит за стены помещения — сдвиньте её внутрь"}));
}

// A box on the floor overlapping by 10 mm² is reported by name or kind; a wall cabinet above is not.
TEST(ShowerCheck, SolidsOnTheFloor)
{
    Room room = roomWith({goodZone()});
    // The unnamed box is named by its kind. The second reaches 2 mm into the zone over a depth of
    // 5 mm, which makes the 10 mm², and an elevation of 0.5 mm still counts as standing on the
    // floor. The last one starts 100 mm beside the zone.
    room.solids = {boxAt(qor::geom::rect(1095, 500, 2, 400), 0, ""),
                   boxAt(qor::geom::rect(1098, 500, 200, 5), 0.5, "Тумба"),
                   boxAt(qor::geom::rect(500, 500, 300, 300), 1500, "Шкаф"),
                   boxAt(qor::geom::rect(1200, 500, 300, 300), 0, "Рядом")};
    EXPECT_EQ(checkShowerZones(room),
              (std::vector<std::string>{
                  "Душевая зона «Душ» пересекается с объёмом «Короб» — уменьшите зону или сдвиньте объём",
                  "Душевая зона «Душ» пересекается с объёмом «Тумба» — уменьшите зону или сдвиньте объём"}));
}

// Each overlapping pair is reported once, by its earlier zone.
TEST(ShowerCheck, OverlappingZones)
{
    ShowerZone first = goodZone();
    ShowerZone second = showerGeometryZoneOf({{1700, 1700}, {2700, 1700}, {2700, 2700}, {1700, 2700}}, {2200, 2200});
    second.name = "Вторая";
    // This zone shares the square from 600 to 1100 with the first on both axes. The second begins
    // at 1700, past the end of both, and so takes part in no pair.
    ShowerZone third = showerGeometryZoneOf({{600, 600}, {1600, 600}, {1600, 1600}, {600, 1600}}, {1100, 1100});
    third.name = "Третья";
    EXPECT_EQ(checkShowerZones(roomWith({first, second, third})),
              (std::vector<std::string>{"Душевая зона «Душ» и Душевая зона «Третья» пересекаются — разведите их"}));
}
