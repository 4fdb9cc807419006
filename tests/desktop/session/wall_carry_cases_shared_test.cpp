// The wall carry case by case: rows in two plan rooms drawn side by side, sharing a wall.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

using namespace carry_cases;

// The shared wall leaning 600 mm (SharedSlanted) split at (3 214.5, 893.75), the first room's top wall
// split and its bottom left corner dragged to (-200, -200), a wall 100 thick drawn from the joint down
// into the second room, its free end 90 mm above the bottom wall's face, and the second room's wall
// along the upper part (its wall 3, about 1 600 long) typed `length` long.
std::vector<cmd::api::Call> wallFromJointTypedEdits(double length)
{
    return {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2880, 2500}}}},
            {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3214.5, 893.75}}}},
            {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}},
            {"wall.add", {{"points", {{3214.5, 893.75}, {3417.8866733270524, 140.7334921378183}}}, {"thickness", 100}}},
            {"room.setWallLength", {{"room", "r1"}, {"wall", 3}, {"length", length}}}};
}

std::vector<CarryCase> sharingAWallCases()
{
    // A zone from wall to wall along the second room's top wall, from the shared wall leaning right
    // 300 mm at the top to the room's right wall, the first room's bottom wall moved 240 mm down, the
    // shared wall split `at`, below the zone, its upper part bowed 330 mm into the first room and
    // straightened again (found by the property test, seed 90402, shrunk to the split at
    // (3 197.25, 1 561.55) and at (3 199.5, 1 582.1)). Bowed away from the zone, the curve leaves the
    // zone's corners on its face at the zone's bottom edge and where the line of the curve's end
    // segment meets the top wall's face; the zone's edge between them is a chord across the curve.
    // The curve's face meets the top wall's through a joint, 1.9 mm long with the lower split and
    // 28.5 mm with the higher. That corner is the zone's own, not a point of the curve it follows on
    // from the top wall, and it stands on the end segment's line, not on the joint's face (0.2 mm
    // behind it with the higher split): straightened, the zone comes back as it stood, along the
    // shared wall's face, which after the move runs from (3 306.50, 2 100) to (3 344.82, 2 450).
    // Taken for the curve's, the corner went with the curve and the zone was left a triangle (lower
    // split); measured from the joint's face, it came back 0.19 mm short of the shared wall (higher
    // split).
    // A box the same, «короб», goes by the same rule and comes back as it stood.
    const auto slantSplitCase = [](Vec2 at, bool box) {
        const geom::Polygon outline{{3302.3587, 2100}, {5950, 2100}, {5950, 2450}, {3344.3587, 2450}};
        const geom::Polygon back{{3306.5032, 2100}, {5950, 2100}, {5950, 2450}, {3344.8244, 2450}};
        const cmd::api::Call place =
            box ? cmd::api::Call{"solid.add", {{"height", 800}, {"polygon", casePoints(outline)}}}
                : zoneCall(outline, json{{"drainKind", "point"}, {"drainAt", {3972.144025, 2187.5}}});
        return CarryCase{std::string(box ? "box" : "zone") +
                             " from wall to wall along the top wall beside a leaning shared wall split at y " +
                             std::to_string(static_cast<int>(at.y)) + ", its upper part bowed away and straightened",
                         {withRoom(place, "r1")},
                         {{"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -240}}}},
                          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {at.x, at.y}}}},
                          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 330}}},
                          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
                         [box, back](const model::Room& room, const std::string& what) {
                             if (!box) return zoneAt(back, {3974.5845, 2187.5})(room, what);
                             ASSERT_EQ(room.solids.size(), 1u) << what;
                             const geom::Polygon& footprint = room.solids.front().footprint;
                             ASSERT_EQ(footprint.size(), back.size()) << what;
                             for (std::size_t k = 0; k < back.size(); ++k) expectCasePoint(footprint[k], back[k], what);
                         },
                         CaseRoom::TwoPlanRooms,
                         1};
    };
    // A zone 350 deep from the bottom wall to the top one against the wall the two rooms share, on
    // each side of it, the drain 350 from the bottom wall in the first, 400 from the top one in the
    // second.
    const geom::Polygon sharedZone0 = casePolygon({2600, 2950, 50, 2450}), sharedZone1 = casePolygon({3050, 3400, 50, 2450});
    const cmd::api::Call zoneOnShared0 =
        withRoom(zoneCall(sharedZone0, json{{"drainKind", "point"}, {"drainAt", {2775, 400}}}), "r0");
    const cmd::api::Call zoneOnShared1 =
        withRoom(zoneCall(sharedZone1, json{{"drainKind", "point"}, {"drainAt", {3225, 2050}}}), "r1");
    const auto sharedArc = [](double sagitta) {
        return cmd::api::Call{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", sagitta}}};
    };
    // The first room's bottom plan wall made 400 mm shorter: its end, where the shared wall and the
    // second room's bottom wall meet it, moves and the shared wall leans from there.
    const cmd::api::Call slantShared{"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}};
    const cmd::api::Call shrinkSecondRoom{"wall.moveSegment", {{"wall", "v1"}, {"segment", 0}, {"by", {-400, 0}}}};
    const cmd::api::Call removeShared{"wall.remove", {{"wall", "w1"}}};
    // The first room reaches to the second room's right wall, 400 in; its only object stands at the
    // point, against that wall (-1 none) and in that corner of it (-1 none).
    const auto vanityAfterRemoval = [](Vec2 at, int wall, int corner) {
        return [at, wall, corner](const model::Room& room, const std::string& what) {
            EXPECT_NEAR(caseBoxOf(room.contour).x1, 5550, kCaseNear) << what << ": the room takes the other's region";
            ASSERT_EQ(room.objects.size(), 1u) << what;
            const model::Object& o = room.objects.front();
            expectCasePoint({o.pos[0], o.pos[1]}, at, what);
            EXPECT_EQ(o.wall, wall) << what << ": the wall it stands against";
            EXPECT_EQ(o.wallCorner, corner) << what << ": the corner it stands in";
        };
    };
    const auto zonesByBowedSharedWall = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        for (std::size_t r = 0; r < 2; ++r) {
            const std::string which = what + ", room " + std::to_string(r + 1);
            const geom::Polygon& contour = rooms[r].contour;
            const geom::Polygon& other = rooms[1 - r].contour;
            const model::ShowerZone& zone = caseZone(rooms[r]);
            // Every point of the zone's edges lies in its room and none in the other room.
            for (std::size_t k = 0; k < zone.polygon.size(); ++k)
                for (int step = 0; step <= 20; ++step) {
                    const Vec2 a = zone.polygon[k], b = zone.polygon[(k + 1) % zone.polygon.size()];
                    const Vec2 q = a + (b - a) * (step / 20.0);
                    EXPECT_TRUE(geom::contains(contour, q) || caseOffOutline(contour, q) <= kCaseNear)
                        << which << ": the zone leaves its room at (" << q.x << ", " << q.y << "), "
                        << caseOffOutline(contour, q) << " mm";
                    EXPECT_FALSE(geom::contains(other, q) && caseOffOutline(other, q) > kCaseNear)
                        << which << ": the zone reaches into the other room at (" << q.x << ", " << q.y << ")";
                }
            EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << which << ": the drain leaves its zone";
            // The ends of the curve: the room's corners on the bottom and the top wall nearest the
            // shared wall's line.
            Vec2 ends[2];
            for (const int end : {0, 1}) {
                const double y = end == 0 ? 50 : 2450;
                double nearest = 1e300;
                for (const Vec2& p : contour)
                    if (std::abs(p.y - y) < 1e-6 && std::abs(p.x - 3000) < nearest) {
                        nearest = std::abs(p.x - 3000);
                        ends[end] = p;
                    }
                EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                        [&](Vec2 p) { return geom::distance(p, ends[end]) <= kCaseNear; }))
                    << which << ": the zone leaves the curve's end at (" << ends[end].x << ", " << ends[end].y << ")";
                const auto on = std::count_if(zone.polygon.begin(), zone.polygon.end(),
                                              [y](Vec2 p) { return std::abs(p.y - y) <= kCaseNear; });
                EXPECT_EQ(on, 2) << which << ": the zone reaches the wall at y " << y;
            }
            double deepest = 0;
            for (const Vec2& p : zone.polygon) deepest = std::max(deepest, std::abs(p.x - ends[0].x));
            EXPECT_NEAR(ends[0].x, ends[1].x, kCaseNear) << which << ": the curve's chord";
            EXPECT_NEAR(deepest, 350, kCaseNear) << which << ": the zone's depth from the curve's chord";
        }
    };
    // The zones as placed, the second room's drain at `drain1`.
    const auto zonesPlacedWith = [sharedZone0, sharedZone1](Vec2 drain1) {
        return [sharedZone0, sharedZone1, drain1](const std::vector<model::Room>& rooms, const std::string& what) {
            ASSERT_EQ(rooms.size(), 2u) << what;
            for (std::size_t r = 0; r < 2; ++r) {
                const model::ShowerZone& zone = caseZone(rooms[r]);
                const geom::Polygon& want = r == 0 ? sharedZone0 : sharedZone1;
                const std::string which = what + ", room " + std::to_string(r + 1);
                ASSERT_EQ(zone.polygon.size(), want.size()) << which;
                for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], which);
                expectCasePoint(zone.drain.at, r == 0 ? Vec2{2775, 400} : drain1, which + ", drain");
            }
        };
    };
    // In the second room, a zone against the shared wall with its drain 600 from the bottom wall and
    // 175 from the shared wall, where the wall bowed 300 into that room comes 230 into the zone.
    const cmd::api::Call zoneOnShared1Low =
        withRoom(zoneCall(sharedZone1, json{{"drainKind", "point"}, {"drainAt", {3225, 650}}}), "r1");
    // The zone in the first room from the left wall to the shared one along the bottom wall, 590
    // deep; with the shared wall bowed 235 into that room it follows the curve from the bottom wall
    // up to its far edge. Every corner of the curve between the zone's two points on it is a point of
    // the zone, and the zone stands in its room.
    const geom::Polygon bottomStrip0 = casePolygon({50, 2950, 50, 640});
    const auto followsTheCurve = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        const geom::Polygon& contour = rooms[0].contour;
        const model::ShowerZone& zone = caseZone(rooms[0]);
        for (const Vec2& q : zone.polygon)
            EXPECT_TRUE(geom::contains(contour, q) || caseOffOutline(contour, q) <= kCaseNear)
                << what << ": the zone leaves its room at (" << q.x << ", " << q.y << ")";
        for (const Vec2& c : contour) {
            EXPECT_FALSE(geom::contains(zone.polygon, c) && caseOffOutline(zone.polygon, c) > kCaseNear)
                << what << ": the curve cuts into the zone at (" << c.x << ", " << c.y << ")";
            const bool onCurve = c.x > 2000 && c.y > 50 + kCaseNear;
            const bool alongZone = c.y < 640 - kCaseNear;
            if (onCurve && alongZone) {
                EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                        [c](Vec2 p) { return geom::distance(p, c) <= kCaseNear; }))
                    << what << ": the zone leaves the curve's corner at (" << c.x << ", " << c.y << ")";
            }
        }
        EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << what << ": the drain leaves its zone";
    };
    const auto zonesAsPlaced = [sharedZone0, sharedZone1](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        for (std::size_t r = 0; r < 2; ++r) {
            const model::ShowerZone& zone = caseZone(rooms[r]);
            const geom::Polygon& want = r == 0 ? sharedZone0 : sharedZone1;
            const std::string which = what + ", room " + std::to_string(r + 1);
            ASSERT_EQ(zone.polygon.size(), want.size()) << which;
            for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone.polygon[k], want[k], which);
            expectCasePoint(zone.drain.at, r == 0 ? Vec2{2775, 400} : Vec2{3225, 2050}, which + ", drain");
        }
    };
    return {
        // Bowed the other way, the second room's top wall is all its own: no part of it is taken for
        // the first room's arc it meets, so straightened it gives the mirror back its place.
        {"mirror at the middle of a wall that meets another arc, bowed and straightened",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"wall", 2}, {"along", 1302.82065}}}},
         {{"wall.setArc", {{"wall", "v2"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "v2"}, {"segment", 0}, {"sagitta", 0}}}},
         objectAt({4647.179, 2438}), CaseRoom::TwoPlanRooms, 1},
        // A wall two rooms share bowed: it bows into one room and out of the other. The zone against it
        // on each side stays in its room and out of the other, against the curve's ends and reaching
        // both walls it spans between, its far edge as far from the curve's chord as it was from the
        // wall; in the room the wall bows into, the zone follows the curve. Straightened, each zone is
        // as it was.
        {"zones from wall to wall on both sides of a shared wall, the wall bowed",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed the other way",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(-200)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed and straightened",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200), sharedArc(0)}, {}, CaseRoom::SharedWall, 0, zonesAsPlaced},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed, bowed the other way and straightened",
         {zoneOnShared0, zoneOnShared1}, {sharedArc(200), sharedArc(-200), sharedArc(0)}, {}, CaseRoom::SharedWall, 0,
         zonesAsPlaced},
        // Found by the property test once it bowed a shared wall (seed 71): the curve came into the
        // zone over the drain, which kept its distance from the curve's chord and so stood outside the
        // zone, beyond the wall in the other room. The drain keeps its share of the way across the
        // zone, from the curve to the zone's far side, so it stays in the zone and straightened the
        // wall gives it back its place.
        {"zones from wall to wall on both sides of a shared wall, the wall bowed over a drain",
         {zoneOnShared0, zoneOnShared1Low}, {sharedArc(-300)}, {}, CaseRoom::SharedWall, 0, zonesByBowedSharedWall},
        {"zones from wall to wall on both sides of a shared wall, the wall bowed over a drain and straightened",
         {zoneOnShared0, zoneOnShared1Low}, {sharedArc(-300), sharedArc(0)}, {}, CaseRoom::SharedWall, 0,
         zonesPlacedWith({3225, 650})},
        // Found once the property test checked zones midway through a wall bowed and straightened: a
        // zone in the corner of a wall bowed into it turned with the curve's first segment, and stood
        // 140 mm past the bottom wall; turned no more, the curve cut 130 mm into it. It goes with the
        // corner along the straight wall there, its point on the bowed wall goes along its top edge
        // onto the curve, and it follows the curve between; its drain keeps its share of the way from
        // the curve to the zone's far side.
        {"zone in a corner of a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300)}, zoneBox({3080.2663, 3430.2663, 50, 400}), CaseRoom::SharedWall, 1},
        {"zone in a corner of a wall two rooms share, the wall bowed into it, in its room",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {slantShared, sharedArc(-350)}, expectZoneInRoom,
         CaseRoom::SharedWall, 1},
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain and straightened",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {slantShared, sharedArc(-350), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.at, {3089.248922, 2187.5}, what + ", drain");
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what;
         },
         CaseRoom::SharedWall, 1},
        // The same across a zone from wall to wall along the wall two rooms share, bowed 100 mm into it:
        // the grate, 230 mm across a zone 250 mm wide at its height, stood 23 mm under the curve.
        {"linear drain across a zone from wall to wall along a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3060, 1250}}, {"drainB", {3290, 1250}}})},
         {sharedArc(-100)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"linear drain across a zone from wall to wall along a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3060, 1250}}, {"drainB", {3290, 1250}}})},
         {sharedArc(-100), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {3060, 1250}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {3290, 1250}, what + ", drain's end b");
         },
         CaseRoom::SharedWall, 1},
        // Found by the property test (seeds 2 and 32): a linear drain across a zone in the corner of a
        // wall two rooms share, the wall bowed into the zone, went whole by its middle's share of the
        // way from the curve, and its end nearer the wall stood under the curve, out of the zone. The
        // middle keeps its share of the way it has, the grate reaching across each side of it, so the
        // grate stays in the zone; straightened, the wall gives the drain back its place.
        {"linear drain in a zone in a corner of a wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 2100, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2187.5}}, {"drainB", {3268.75, 2187.5}}})},
         {sharedArc(-350)}, expectSlopesLaid, CaseRoom::SharedWall, 1},
        {"linear drain in a zone in a corner of a slanted wall two rooms share, the wall bowed into it",
         {zoneCall({3050, 3400, 2020, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2127.5}}, {"drainB", {3268.75, 2127.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2520}}}, sharedArc(-350)}, expectSlopesLaid,
         CaseRoom::SharedWall, 1},
        {"linear drain in a zone in a corner of a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 2100, 2450},
                   json{{"drainKind", "linear"}, {"drainA", {3093.75, 2187.5}}, {"drainB", {3268.75, 2187.5}}})},
         {sharedArc(-350), sharedArc(0)},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {3093.75, 2187.5}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {3268.75, 2187.5}, what + ", drain's end b");
             expectCaseBox(caseZone(room).polygon, {3050, 3400, 2100, 2450}, what);
         },
         CaseRoom::SharedWall, 1},
        {"zone in a corner of a wall two rooms share, the wall bowed into it and straightened",
         {zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}})},
         {sharedArc(-300), sharedArc(0)}, zoneAt(casePolygon({3050, 3400, 50, 400}), {3312.5, 137.5}),
         CaseRoom::SharedWall, 1},
        // Found once the property test checked drains midway through a wall bowed and straightened: a
        // linear drain along a wall two rooms share, the wall bowed deep into its zone, stood under the
        // curve. Its middle keeps its share of the way across the zone and takes the grate along whole.
        {"linear drain along a wall two rooms share, the wall bowed deep into its zone",
         {zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "linear"}, {"drainA", {3298.5, 475}}, {"drainB", {3298.5, 1175}}})},
         {sharedArc(-350)}, expectZoneInRoom, CaseRoom::SharedWall, 1},
        // Found by the property test once it bowed a shared wall (seed 54): an edit of the room the
        // bowed wall bows into gives the curve a corner more along the zone, which the zone follows;
        // straightened, the zone is as placed.
        {"zone along a wall two rooms share, the wall bowed into it and the top wall moved",
         {withRoom(zoneCall(bottomStrip0, json{{"drainKind", "point"}, {"drainAt", {2225, 492.5}}}), "r0")},
         {sharedArc(235), {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, -160}}}}}, {},
         CaseRoom::SharedWall, 0, followsTheCurve},
        {"zone along a wall two rooms share, the wall bowed into it, the top wall moved, the wall straightened",
         {withRoom(zoneCall(bottomStrip0, json{{"drainKind", "point"}, {"drainAt", {2225, 492.5}}}), "r0")},
         {sharedArc(235), {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, -160}}}}, sharedArc(0)},
         zoneAt(bottomStrip0, {2225, 492.5}), CaseRoom::SharedWall},
        // Found by the property test (seed 777). The wall two rooms share removed, the first room takes
        // the region of both (the second, made smaller first, is left as it was): a vanity in a corner
        // of that wall stands in no corner any more and stays where it stands, against its wall now
        // 5 500 long; one in a corner of walls that stay keeps that corner, and goes with it when
        // its other wall is moved after; one against the removed wall stands free where it stood.
        {"vanity in a corner of the wall two rooms share, that wall removed",
         {withRoom(vanityAlong(0, 262), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2688, 62}, 0, -1), CaseRoom::SharedWall},
        {"vanity in a corner of walls that stay, the wall two rooms share removed, then the corner's other wall moved",
         {withRoom(vanityAlong(0, 2638), "r0")},
         {shrinkSecondRoom, removeShared, {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-200, 0}}}}},
         vanityAfterRemoval({112, 62}, 0, 1), CaseRoom::SharedWall},
        {"vanity against the wall two rooms share, that wall removed",
         {withRoom(vanityAlong(1, 1200), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2938, 1250}, -1, -1), CaseRoom::SharedWall},
        // Found by the property test (seed 2027). The wall two rooms share removed, the left wall typed
        // shorter (which moves the top wall w2 down 60 mm, the second room's top wall v2 now slanting up
        // to it, nearly in line with it) and v2 moved 400 mm up: its joint with w2 would slide along w2
        // to where v2's line crosses it, 17 m to the left, past w2's other end, drawing w2 back through
        // it. The joint moves with v2 instead, as at a wall in line, and w2 turns up to it about its left
        // end: the vanity goes with w2, turned with it, as far from its face as before.
        {"vanity against a wall nearly in line with its neighbour, the neighbour moved away",
         {withRoom(vanityAlong(2, 312), "r0")},
         {removeShared, {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2440}}},
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 1}, {"to", {5800, -200}}, {"joined", true}}},
          lengthCall(4, 2552),
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {-7.998400479840057, 399.92002399200277}}}}},
         [](const model::Room& room, const std::string& what) {
             if (expectVanityAgainst(room, 2, what).valid) {
                 EXPECT_GT(room.objects.front().rot, 7) << what << ": the wall turned up to the moved joint";
             }
         },
         CaseRoom::SharedWallLeftUpward},
        {"vanity against the wall two rooms share in its corner, that wall removed",
         {withRoom(vanityAlong(1, 262), "r0")}, {shrinkSecondRoom, removeShared},
         vanityAfterRemoval({2938, 2188}, -1, -1), CaseRoom::SharedWall},
        // Found by the property test: the second room, left as it was when the wall the two rooms shared
        // was removed, lies wholly in the first room's region. A wall of the first room bowed out, that
        // room goes on taking its region and the second is still left as it was, its vanity on its wall;
        // the second room took the region before, which left its vanity on none.
        {"a room left as it was by a removed wall, a slanted wall of the room that took its region bowed",
         {withRoom(vanityAlong(2, 1200), "r1")},
         {shrinkSecondRoom, {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"to", {3000, 200}}, {"joined", true}}},
          removeShared, {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -250}}}},
         {}, CaseRoom::SharedWall, 1,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             EXPECT_NEAR(caseBoxOf(rooms[0].contour).x1, 5550, kCaseNear) << what << ": the first room's right end";
             EXPECT_LT(caseBoxOf(rooms[0].contour).y0, -100) << what << ": the first room's wall bowed out";
             EXPECT_EQ(rooms[1].contour.size(), 4u) << what << ": the second room as it was";
             ASSERT_EQ(rooms[1].objects.size(), 1u) << what;
             const model::Object& vanity = rooms[1].objects.front();
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {4250, 2438}, what + ", the vanity");
             ASSERT_GE(vanity.wall, 0) << what << ": the vanity is unhooked";
             EXPECT_NEAR(caseWall(rooms[1], vanity.wall).depth({vanity.pos[0], vanity.pos[1]}), 12, kCaseNear)
                 << what << ": the vanity against the top wall";
         }},
        // Found by the property test: a band along the top wall, a column set into its corner and the left
        // wall typed out past the column, which leaves 10 mm of the top wall's face beside the column. The
        // wall two rooms share removed, the top face of the room that takes both runs along w2 and the
        // second room's v2 and names v2: the band stays on that face, across it as it was across the wall,
        // not on the 10 mm of w2 beside the column, where it was cut to nothing.
        {"band along a wall, the wall two rooms share removed, the wall's face left beside a column",
         {withRoom(bandCall(2), "r0")},
         {{"column.add", {{"polygon", {{0, 2500}, {300, 2500}, {300, 2200}, {0, 2200}}}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2960}}}, removeShared},
         [](const model::Room& room, const std::string& what) {
             int top = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (caseWall(room, w).length > 3000 && std::abs(caseWall(room, w).origin.y - 2450) < kCaseNear) top = w;
             ASSERT_GE(top, 0) << what << ": no top face";
             const CaseBox b = caseBoxOf(caseBand(room, "wall:" + std::to_string(top)).polygon);
             EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start";
             EXPECT_NEAR(b.x1, caseWall(room, top).length + 1, kCaseNear) << what << ": the band's end";
         },
         CaseRoom::SharedWallBottomLeftward},
        // Found by the property (seed 379): a box in the corner of the slanted wall two rooms share,
        // a box on it, the other room's walls typed about and the shared corner moved: the corner
        // turns the lower box whole, and the box on it went only by the corner's step, unturned,
        // 5 mm off its place on the lower box.
        {"box on a box in the corner of a slanted shared wall, the corner moved",
         {{"solid.add", {{"room", "r0"}, {"polygon", {{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811},
                                                    {2610.5802, 50.0}, {2960.5802, 50.0}}}, {"height", 800}, {"name", "короб"}}},
          {"solid.add", {{"room", "r0"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{2999.092680029727, 356.30200012386297}, {2719.092680029727, 356.30200012386297},
                                      {2653.748253336636, 84.03355556931811}, {2933.748253336636, 84.03355556931811}}}}}},
         {{"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 2600}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2087}}},
          {"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 1800}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {3075, 70}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const geom::Polygon &base = room.solids[0].footprint, &on = room.solids[1].footprint;
             const geom::Polygon baseWas{{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811},
                                         {2610.5802, 50.0}, {2960.5802, 50.0}};
             const geom::Polygon onWas{{2999.092680029727, 356.30200012386297}, {2719.092680029727, 356.30200012386297},
                                       {2653.748253336636, 84.03355556931811}, {2933.748253336636, 84.03355556931811}};
             // The lower box went whole: the one on it keeps its distance from each of its corners.
             for (std::size_t i = 0; i < 4; ++i)
                 for (std::size_t k = 0; k < 4; ++k) {
                     ASSERT_NEAR(geom::distance(base[i], base[k]), geom::distance(baseWas[i], baseWas[k]), kCaseNear) << what;
                     EXPECT_NEAR(geom::distance(on[i], base[k]), geom::distance(onWas[i], baseWas[k]), kCaseNear)
                         << what << ": corner " << i << " of the box on it from corner " << k << " of the box under it";
                 }
         },
         CaseRoom::SharedSlanted},
        // Found by the property test: the wall two rooms share removed, the first room's bottom face runs
        // along w0 and the second room's v0, in line, and names only the longer, v0. v0 moved 400 mm out of
        // the room slants w0, whose end is joined to it: a zone in the corner of the left wall and w0
        // stays in that corner, against both, as the stretch along w0 goes with w0.
        {"zone in a corner of a face along two walls in line, the other wall moved out",
         {withRoom(zoneCall({50, 400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}}), "r0")},
         {{"wall.moveSegment", {{"wall", "v1"}, {"segment", 0}, {"by", {-400, 0}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 5000}}},
          {"wall.moveSegment", {{"wall", "v0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [](const model::Room& room, const std::string& what) {
             for (const Vec2& q : caseZone(room).polygon)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone leaves the room at (" << q.x << ", " << q.y << ")";
             EXPECT_NEAR(caseBoxOf(caseZone(room).polygon).x0, 50, kCaseNear) << what << ": the zone against the left wall";
         },
         CaseRoom::SharedWall},
        // A zone from the wall two rooms share to the second room's right wall, 540 mm deep, the shared
        // wall split 500 mm up and its upper part bowed 350 mm into the second room (found by the property
        // test, seed 13). The zone keeps to the lower part it stands along most, but its corner on the
        // upper part goes with that part onto the curve, where the zone's top edge meets it: the curve
        // no longer cuts the corner off, and the zone is in the room. Straightened again, the wall gives
        // the zone back as it was.
        {"zone from a split shared wall to the wall facing it, the part above bowed into it",
         {withRoom(zoneCall({3050, 5950, 50, 590}, json{{"drainKind", "point"}, {"drainAt", {5225, 455}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             const auto holds = [&zone](Vec2 q) {
                 return std::any_of(zone.begin(), zone.end(), [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; });
             };
             for (const Vec2 q : {Vec2{3050, 50}, Vec2{5950, 50}, Vec2{5950, 590}})
                 EXPECT_TRUE(holds(q)) << what << ": the zone's corner (" << q.x << ", " << q.y << ") stays";
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 p) {
                 return std::abs(p.y - 590) <= kCaseNear && p.x > 3100 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its corner on the upper part is on the curve";
         },
         CaseRoom::SharedWall, 1},
        {"zone from a split shared wall to the wall facing it, the part above bowed into it and straightened",
         {withRoom(zoneCall({3050, 5950, 50, 590}, json{{"drainKind", "point"}, {"drainAt", {5225, 455}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 5950, 50, 590}, {5225, 455}),
         CaseRoom::SharedWall, 1},
        // Found by the property test (seed 2290893337): a band and skirting along the second room's
        // bottom wall v0, the first room's bottom wall typed shorter (which draws the shared wall's foot
        // and v0's start left), v0 split, the part split off at the right leant 50 mm down at its far
        // end and moved 150 mm up. Its joint with v0 once slid along v0's line 10.8 m away, past the
        // part's far end, so that the room saw the part's other side; the property asked the band to
        // stay on that face, which had no place for it. The part now moves by the plain offset and v0
        // turns to the joint: the band lies across each part's face and the skirting along both.
        {"band and skirting along a split wall, its part leant and moved nearly along its line",
         {{"region.border", {{"room", "r1"}, {"surface", "wall:0"}, {"sku", "B"}, {"name", "пояс"}, {"y", 350.0}}},
          {"profile.set", {{"room", "r1"}, {"edge", "skirting:0"}, {"sku", "P"}}}},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "v0"}, {"segment", 0}, {"at", {3280, 0}}}},
          {"wall.moveVertex", {{"wall", "after v0"}, {"vertex", 1}, {"to", {5800, -50}}, {"joined", true}}},
          {"wall.moveSegment", {{"wall", "after v0"}, {"segment", 0}, {"by", {2.975604821738921, 149.9704830156416}}}}},
         [](const model::Room& room, const std::string& what) {
             std::vector<std::string> faces, edges;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 const std::string& source = room.wallSources[static_cast<std::size_t>(w)].wall;
                 if (source != "v0" && source.size() != 36) continue;
                 const std::string key = "wall:" + std::to_string(w);
                 faces.push_back(key);
                 const CaseBox b = caseBoxOf(caseBand(room, key).polygon);
                 EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start on " << key;
                 EXPECT_NEAR(b.x1, caseWall(room, w).length + 1, kCaseNear) << what << ": the band's end on " << key;
                 EXPECT_NEAR(b.y0, 350, kCaseNear) << what << ": the band's height on " << key;
             }
             EXPECT_EQ(faces.size(), 2u) << what << ": the faces of both parts";
             for (const model::EdgeProfile& e : room.profiles) edges.push_back("wall:" + e.edge.substr(9));
             std::sort(edges.begin(), edges.end());
             EXPECT_EQ(edges, faces) << what << ": the skirting";
         },
         CaseRoom::SharedWall, 1},
        // Found by the property test (seed 2222): a zone in the bottom corner of the slanted wall two
        // rooms share, the room beside it reshaped, the shared wall bowed 350 mm, so that the zone's
        // side runs along two points of the curve, then removed: the rooms become one, and the zone
        // stands where it stood, the curve's points kept in its outline, its drain in it (the test
        // bowed the wall, then straightened it and undid that).
        {"zone in a corner of a bowed shared wall, the wall removed",
         {zoneCall({{3042.260733366363, 390.3355556931811}, {2692.260733366363, 390.3355556931811}, {2610.5802, 50.0},
                    {2960.5802, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2934.3406000247724, 305.25166676988584}}})},
         {lengthCall(0, 2511),
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"to", {5800, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.remove", {{"wall", "w2"}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon want{{2864.36289, 390.33556}, {2665.06663, 390.33556}, {2583.3861, 50},
                                      {2933.3861, 50},         {2899.1448, 188.4143},   {2872.5855, 328.5057}};
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), want.size()) << what;
             for (std::size_t k = 0; k < want.size(); ++k) expectCasePoint(zone[k], want[k], what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedSlantedClockwise},
        // Found by the property test (seed 667894303): a zone in the corner of the first room's bottom
        // wall and the wall the rooms share, that wall split halfway up and its lower part, at the
        // corner, removed: the rooms become one, the zone stands free of the wall stub left above it.
        // The second room, which the plan's walls no longer bound, is kept as it was: typing its wall
        // is refused, since it would move the plan walls of the room they still bound while the second
        // room stays put; the zone stays where it stood.
        {"zone in a corner of a split shared wall, the part at the corner removed, the far wall typed",
         {withRoom(zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
         },
         CaseRoom::SharedWall, 0, {}, {}, "Помещение «Помещение 2» больше не ограничено стенами плана"},
        // Found by the property test (seed 90433): the wall the rooms share, leaning 600 mm, split at
        // (3 214.5, 893.75), and a wall 100 thick drawn from that joint down into the second room, its
        // free end 90 mm above the bottom wall's face. The second room's wall along the upper part,
        // typed longer by 80 mm, moves the joint down along it, and the wall drawn from the joint goes
        // along whole: its end comes into the bottom wall and closes a triangle off the room, which
        // then went on as the room while the typed wall went to a new room. A typed length only
        // reshapes the rooms, so one that would make the plan's walls enclose a new room is refused;
        // the plan and the rooms stay as they were, the zone in the first room with them.
        {"a wall drawn from a joint of the leaning shared wall, the part above typed so that it closes a room off",
         {withRoom(zoneCall({100, 450, 60, 410}, json{{"drainKind", "point"}, {"drainAt", {362.5, 322.5}}}), "r0")},
         wallFromJointTypedEdits(1680),
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {100, 450, 60, 410}, what);
             expectCasePoint(caseZone(room).drain.at, {362.5, 322.5}, what + ", drain");
         },
         CaseRoom::SharedSlanted, 0, {}, {}, "при такой длине стены плана отгораживают новое помещение"},
        // The same typed 40 mm longer: the drawn wall's end stays clear of the bottom wall, the edit is
        // done and the second room's wall reads as typed.
        {"a wall drawn from a joint of the leaning shared wall, the part above typed with its end kept free",
         {},
         wallFromJointTypedEdits(1640),
         [](const model::Room& room, const std::string& what) {
             ASSERT_GT(room.contour.size(), 4u) << what;
             EXPECT_NEAR(geom::distance(room.contour[3], room.contour[4]), 1640, kCaseNear) << what;
         },
         CaseRoom::SharedSlanted, 1,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             EXPECT_EQ(rooms.size(), 2u) << what << ": no room closed off";
         }},
        // Found by the property test (seed 3980172827): a vanity in the middle of the left wall, the room
        // made narrower from the left, the left wall split at the vanity's middle and the bottom wall
        // typed shorter once more, which moves the lower part further in and slants the upper part. The
        // vanity stood at the joint of the parts, on both alike: it keeps to one of them, 12 mm in front
        // of its face and between its ends.
        {"vanity at the joint of a split wall, one part moved",
         {{"object.place", {{"room", "r0"}, {"asset", "vanity"}, {"wall", 3}, {"along", 1200.0}}}},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {400, 1250}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             ASSERT_GE(o.wall, 0) << what << ": the vanity keeps a wall";
             const std::string& part = room.wallSources[static_cast<std::size_t>(o.wall)].wall;
             EXPECT_TRUE(part == "w3" || part.size() == 36) << what << ": on " << part << ", not on a part of w3";
             const model::WallFrame f = caseWall(room, o.wall);
             EXPECT_NEAR(f.depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": in front of its part";
             EXPECT_GE(f.position({o.pos[0], o.pos[1]}), -kCaseNear) << what << ": between its part's ends";
             EXPECT_LE(f.position({o.pos[0], o.pos[1]}), f.length + kCaseNear) << what << ": between its part's ends";
         },
         CaseRoom::SharedWallBottomLeftward},
        // Found by the property test (seed 6666): a zone from wall to wall along the wall two rooms
        // share, split in its middle, so the zone stands along both parts alike; the first room's
        // bottom wall typed shorter slants the part below the split out of the zone's room. The zone
        // keeps to the first part along its wall, the lower one, turned with it, as deep off it as
        // before, from the bottom wall to the top one and in its room.
        {"zone along both parts of a wall two rooms share split in its middle, the lower part slanted out",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             int lower = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (std::abs(caseWall(room, w).along.x) > 0.1) lower = w;
             ASSERT_GE(lower, 0) << what << ": no slanted lower part";
             const model::WallFrame part = caseWall(room, lower);
             int on = 0, bottom = 0, top = 0;
             double deepest = 0;
             for (const Vec2& q : zone) {
                 on += std::abs(part.depth(q)) <= kCaseNear ? 1 : 0;
                 bottom += std::abs(q.y - 50) <= kCaseNear ? 1 : 0;
                 top += std::abs(q.y - 2450) <= kCaseNear ? 1 : 0;
                 deepest = std::max(deepest, part.depth(q));
             }
             EXPECT_EQ(on, 2) << what << ": against the lower part";
             EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": its depth off the lower part";
             EXPECT_EQ(bottom, 2) << what << ": on the bottom wall";
             EXPECT_EQ(top, 2) << what << ": on the top wall";
             EXPECT_NEAR(part.depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain off the lower part";
         },
         CaseRoom::SharedWall, 1},
        // A zone against the lower part of a wall two rooms share, split 1 250 mm up, 20 mm below the
        // split; that part bowed 315 mm out of the room, then straightened. Bowed, the zone turns with
        // the segment of the curve its edge runs along and stands against the curve where the curve
        // meets the upper part, none of its points on the curve; straightened, the wall gives it back
        // its place. Bowed 200 mm, its corner also grazes the upper part's face, which it does not
        // stand against (found by the property test, seed 230935).
        {"zone against a part of a split wall two rooms share, near the split, the part bowed out of the room and straightened",
         {withRoom(zoneCall({2600, 2950, 440, 1230}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1032.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 440, 1230}), {2687.5, 1032.5}), CaseRoom::SharedWall},
        {"zone against a part of a split wall two rooms share, near the split, the part bowed less out of the room and straightened",
         {withRoom(zoneCall({2600, 2950, 440, 1230}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1032.5}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -200}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 440, 1230}), {2687.5, 1032.5}), CaseRoom::SharedWall},
        {"zone along both parts of a split slanted shared wall, the lower part bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2107}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2605.82073, 1268.75}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::SharedWall, 1},
        // A point drain in a corner of a slanted wall two rooms share, the wall bowed into the zone: the
        // drain went across the curve's chord, which slants to the zone's edge leaving the wall, and its
        // grate stood 8 mm out of the zone. It goes across along that edge, as the zone's point on the
        // wall went onto the curve, and keeps its distance from it.
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain, its grate",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectGrateInZone, CaseRoom::SharedWall, 1},
        // A wall split in two, one part bowed and straightened again: the room's wall along both parts
        // names one of them, so the curve's segments go onto the wall along their own plan wall, which
        // may name the other part; and what the bowed part pushed off without turning it comes back as
        // it stands.
        //
        // A zone in the middle of the right wall two rooms share, 970 … 1 530 mm up, the wall split at
        // 1 470 mm: the lower part runs along most of it and names the room's one right wall. The upper
        // part bowed 350 mm into the room pushes the zone 141 mm clear of the curve, which it then
        // touches with one corner only; straightened, it comes back against the wall, not turned with
        // the segment its corner touched (found by the property test, seed 2947217016).
        {"zone in the middle of a split shared wall, its upper part bowed into the room and straightened",
         {withRoom(zoneCall({2600, 2950, 970, 1530}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1390}}}), "r0")},
         {{"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2880}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1470.4}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2373}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             zoneAt(casePolygon({2600, 2950, 970, 1530}), {2687.5, 1390})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedWallDownward},
        // The same zone, the part it stands on bowed: it turns with the segment of the curve at its
        // middle and stands off the upper part, which its corner touches, none of it on the curve;
        // straightened, the curve and the upper part one wall again, it turns back with that segment
        // and stands against the wall as it stood, the face it kept off being both parts' (seed
        // 2947217016 as it runs now).
        {"zone in the middle of a split shared wall, the part it stands on bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2600, 1530}, {2600, 970}, {2950, 970}, {2950, 1530}}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1390}}}), "r0")},
         {{"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2880}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1470.3999999999999}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2373}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2600, 1530}, {2600, 970}, {2950, 970}, {2950, 1530}}, {2687.5, 1390}),
         CaseRoom::SharedWallDownward},
        // The same on the second room's side of the shared wall, the first room's bottom plan wall
        // made shorter, which slants the shared wall, split just above the zone's top corner: bowed 350 mm,
        // the part above pushed the zone 58 mm off the wall into the room (found by the property test,
        // seed 4135486329). The shared wall turns about its top, so the zone keeps its distance from
        // there and its top corner stands at (2883.16, 1453.26), 2.3 mm below the split's joint on the
        // face; straightened, the zone stands there again.
        {"zone on a slanted shared wall split just above it, the part above bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 1060, 1440}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 1155}}}), "r1")},
         {slantShared,
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2834.144, 1463.4}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2823.12, 3228.76, 1022.74, 1453.26}, what);
         },
         CaseRoom::SharedWallDownward, 1},
        // A zone in the corner of the bottom wall and the right wall, the right wall split 500 mm up, the
        // room made narrower from the left and the lower part bowed 250 mm into the room, a half circle,
        // then straightened again: the zone, pushed off along the bottom wall and laid along the curve
        // while the wall is bowed, comes back to its corner with its own points only, instead of
        // keeping the curve's (found by the property test, seed 13; seeds 999 and 1618 with the part
        // bowed 350 mm).
        {"zone in a corner of a split wall, the part at the corner bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}}, lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}}, {2862.5, 312.5}),
         CaseRoom::SharedWallBottomLeftward},
        {"zone in a corner of a split wall, the part at the corner, shorter than the zone is deep, bowed and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 706.25}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}}, {2862.5, 312.5}), CaseRoom::SharedWall},
        {"zone in a corner of a split wall, the room's walls moved, the part at the corner bowed and straightened",
         {withRoom(zoneCall(geom::Polygon{{2950, 750}, {2600, 750}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 575}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -260}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2511}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {-200, 2300}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(geom::Polygon{{2950, 490}, {2600, 490}, {2600, -210}, {2950, -210}}, {2862.5, 315}), CaseRoom::SharedWall},
        // The zone 10 mm below the split, the part above bowed into the room: the curve's face leaves
        // the wall's line 17 mm below the split, and the zone, whose corner at the room's corner stays,
        // was left as it stood, its corner 4 mm into the wall; its point there goes onto the curve
        // (found by the property test, seed 1618).
        {"zone in a corner of a split wall just below the split, the part above bowed into the room",
         {withRoom(zoneCall(geom::Polygon{{2950, 750}, {2600, 750}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 575}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -260}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2511}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {-200, 2300}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         expectZoneInRoom, CaseRoom::SharedWall},
        // A box against the wall two rooms share, the wall split 40 mm above the box's foot and the
        // part below bowed 350 mm into the box's room, then straightened (found by the property test,
        // seed 31337): bowed, the box went clear of the curve, 106 mm off the part above; straightened,
        // the curve's segments had no successor, for the room's one straight wall there is named after
        // the part above, and the box stayed 106 mm off the wall. It comes back against the wall, as
        // it stood before the bow, and the vanity on it goes along.
        {"box against both parts of a split shared wall, the shorter part bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1"),
          withRoom({"object.place", {{"asset", "vanity"}, {"x", 3365}, {"y", 1098}, {"z", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {3365, 1098}, what + ", the vanity");
         },
         CaseRoom::SharedWall, 1},
        // The same box, the wall split 90 mm above its foot and the part below bowed as far: the curve
        // pushes the box 152 mm off the part above, its foot then nearer to the curve than its side to
        // that part; straightened, it comes back against the wall unturned, not turned with the segment
        // of the curve its foot is nearest to.
        {"box against both parts of a split shared wall, the shorter part bowed far into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1150}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
         },
         CaseRoom::SharedWall, 1},
        // The box and a zone across the wall from it, the wall split 240 mm above their foot and the
        // part below, the longer part of each, bowed 350 mm into the one or the other: straightened, each
        // went with the segment of the curve its foot was nearest to, turned with it and stood off the
        // wall. Each edge that runs along a part of the wall beside it, as the edge a thing went with
        // that part does, takes it back along that part, against the wall and unturned.
        {"box against both parts of a split shared wall, the longer part bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({3050, 3400, 1060, 1440}))}, {"height", 800}}}, "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1300}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {3050, 3400, 1060, 1440}, what);
         },
         CaseRoom::SharedWall, 1},
        {"zone against both parts of a split shared wall, the longer part bowed into it and straightened",
         {withRoom(zoneCall({2600, 2950, 1060, 1440}, json{{"drainKind", "point"}, {"drainAt", {2800, 1250}}}), "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1300}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2600, 2950, 1060, 1440}), {2800, 1250}), CaseRoom::SharedWall},
        // A zone in the corner of the bottom wall and the wall two rooms share, that wall drawn from its
        // top, the second room's bottom wall moved 400 mm down, which slants the first room's bottom
        // wall, the shared wall split and its upper part taken out, the two rooms made one, and the top
        // wall typed longer, which turns the bottom wall a little (found by the property test, seed
        // 31337): the lower part, at the corner, is still there, though the room's face along both
        // parts was named after the upper one, so the zone stands in its corner, against both walls.
        {"zone in a corner of a split wall whose other part is taken out, the corner then opened a little",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {2600, 400}, {2600, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}),
                   "r0")},
         {{"wall.moveSegment", {{"wall", "v0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2803}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1044.9454}}}},
          {"wall.remove", {{"wall", "w1"}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 2}, {"length", 5500}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             int against = 0;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 int on = 0;
                 for (const Vec2& q : zone) on += std::abs(caseWall(room, w).depth(q)) <= kCaseNear ? 1 : 0;
                 against += on >= 2 ? 1 : 0;
             }
             EXPECT_EQ(against, 2) << what << ": the walls the zone stands against";
             expectZoneInRoom(room, what);
         },
         CaseRoom::SharedWallDownward},
        // A vanity on the bottom wall of the first of two rooms beside a slanted wall drawn from its
        // top, the slanted wall split 500 mm below its top and the upper part justified to its left
        // face: the parts' bodies touch along only half a wall's thickness, the plan finds one region
        // for both rooms and the second room takes it, the first left as it was. The first room's
        // slanted plan wall made 400 mm shorter, which lifts the lower part's foot and tilts the bottom
        // wall, then the lower part bowed into the first room, which closes the rooms apart again
        // (found by the property test, seed 13): the second room, whose outline held
        // each of the two regions whole, went on with the larger, the first room's, and the first room
        // took the second's, its vanity left at the old place, far out of its room and off any wall.
        // The first room, as alike to its region again as it was, takes it back; the second its own.
        // The lifted foot turns the bottom wall about its left end, and the vanity keeps its distance
        // from there, its middle 2 598 mm along the wall's face as placed, 12 mm off it.
        {"vanity in a room a justified part of a split wall made one with the room beside, the other part bowed",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312.0}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3480, 2000}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.setLength", {{"wall", "after w1"}, {"segment", 0}, {"length", 1656.64127577}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         {}, CaseRoom::SharedSlanted, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             const CaseBox first = caseBoxOf(rooms[0].contour), second = caseBoxOf(rooms[1].contour);
             EXPECT_NEAR(first.x0, 50, kCaseNear) << what << ": the first room keeps to the left";
             EXPECT_NEAR(second.x1, 5950, kCaseNear) << what << ": the second room keeps to the right";
             ASSERT_EQ(rooms[0].objects.size(), 1u) << what;
             const model::Object& vanity = rooms[0].objects.front();
             EXPECT_TRUE(geom::contains(rooms[0].contour, {vanity.pos[0], vanity.pos[1]})) << what << ": the vanity in its room";
             EXPECT_EQ(vanity.wall, 0) << what << ": the wall the vanity stands against";
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {2626.351, 392.846}, what + ", the vanity");
         }},
        // A point drain in a corner of a slanted wall two rooms share, the wall bowed into the zone, its
        // grate kept in the zone (a row above): it stands in the zone's corner, within a grate's reach
        // of the bottom edge and of the curve's three chords, and the slopes took every chord for a side
        // and refused the zone as «решётка трапа прижата к трём сторонам зоны». The chords of one curve
        // are one side to the grate, so it is pressed against two, as in a corner of straight walls.
        {"zone in a corner of a slanted wall two rooms share, the wall bowed into it over the drain, its slopes",
         {zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::SharedWall, 1},
        // A box in the corner of the bottom wall and the wall two rooms share, as deep along that wall
        // as both its parts: the wall split 519 mm up, nearly halfway along the box, and the part above
        // bowed 350 mm into it, then straightened (found by the property test, seed 31). The box stands a
        // little more along the part above than along the one at the corner, so it was taken as in no
        // corner and went with the segment of the curve at its middle: turned 36°, it ended 267 mm out
        // of the room through the lower part, and straightened it stayed there. Its corner stays, with
        // neither wall turned there, so it stays where it stands, bowed and straightened.
        {"box in a corner along both parts of a split shared wall, the part above bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(casePolygon({2600, 2950, 50, 990}))}, {"height", 800}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 518.75}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseBox(room.solids.front().footprint, {2600, 2950, 50, 990}, what);
         },
         CaseRoom::SharedWallDownward},
        // A zone 350 mm wide in the top corner of the second room at the wall two rooms share, a
        // linear drain 175 mm long across it; the shared wall bowed 350 mm into the zone (found by the
        // property test, seeds 1618 and 8675309): the zone goes with its corner along the top wall to
        // the curve's end, keeping its width, and its corner at the bottom slides along its edge onto
        // the curve, where at the drain's height the zone is 147 mm across, too narrow for the grate
        // anywhere across it. The drain keeps its place, across the zone at its height and as long.
        // A plan edit is not refused for what it leaves the room with, so the user must be told that
        // this zone's grate now reaches out of it; a drain out of its zone untold is a fault.
        {"zone in a corner of a shared wall bowed into it as deep as the zone, a linear drain across it",
         {withRoom(zoneCall(casePolygon({3050, 3400, 1810, 2450}), json{{"drainKind", "linear"}, {"drainA", {3093.75, 1970}}, {"drainB", {3268.75, 1970}}}), "r1")},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         {}, CaseRoom::SharedWallDownward, 1, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneWithinRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             // The curve's end on the top wall's face: the room's corner on it nearest the shared wall.
             Vec2 end{1e300, 0};
             for (const Vec2& c : room.contour)
                 if (std::abs(c.y - 2450) <= kCaseNear && c.x < end.x) end = c;
             expectCaseBox(zone.polygon, {end.x, end.x + 350, 1810, 2450}, what);
             // Against the top wall and the curve with every point but its corner off both.
             for (const Vec2& q : zone.polygon)
                 if (geom::distance(q, {end.x + 350, 1810}) > kCaseNear) {
                     EXPECT_LE(caseOffOutline(room.contour, q), kCaseNear)
                         << what << ": (" << q.x << ", " << q.y << ") leaves the walls";
                 }
             const model::ShowerDrain& d = zone.drain;
             EXPECT_NEAR(geom::distance(d.a, d.b), 175, kCaseNear) << what << ": the drain's length";
             EXPECT_NEAR(d.a.y, 1970, kCaseNear) << what << ": the drain's start off its height";
             EXPECT_NEAR(d.b.y, 1970, kCaseNear) << what << ": the drain's end off its height";
             EXPECT_TRUE(geom::contains(zone.polygon, (d.a + d.b) * 0.5)) << what << ": the drain no longer lies across the zone";
             const auto inZone = [&zone](Vec2 q) { return geom::contains(zone.polygon, q) || caseOffOutline(zone.polygon, q) <= kCaseNear; };
             std::string all;
             for (const std::string& m : told) all += "\n  " + m;
             EXPECT_TRUE((inZone(d.a) && inZone(d.b)) || wall_carry_runs::toldDrainOut(told, "душ", d.kind))
                 << what << ": the drain is out of its zone and the user is not told; told:" << all;
         }},
        // A vanity in the corner of the first room's bottom wall and the wall two rooms share, the
        // shared wall split 2 000 mm up and its lower part, at the vanity's corner, removed, so the
        // rooms make one and the bottom wall runs on into the second room's (found by the property
        // test, seed 2029): the room's right wall went on as the face of the part above, so the vanity
        // kept its corner, which the rooms' joining took away, and its page put it in the corner at the
        // joined room's far wall. The walls carrying the bottom wall and the right one on at the corner
        // no longer meet there: the vanity stands against the bottom wall only, where it stood.
        {"vanity in a corner of a split shared wall, the part at the corner removed",
         {withRoom(vanityAlong(0, 262), "r0")},
         {{"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setThickness", {{"wall", "w2"}, {"thickness", 50}}},
          {"wall.remove", {{"wall", "after w1"}}}},
         vanityAfterRemoval({2688, 62}, 0, -1), CaseRoom::SharedWallDownward},
        // The second room's top wall typed 400 mm shorter, its end at the wall the rooms share, where
        // the first room's top wall meets it too (found by the property test, seed 20270102, once it
        // read back every typed length): moving that end alone leaned the shared wall, and the wall
        // read 2 507 mm. The shared wall shifts whole, upright; the first room grows by what the second
        // gives, and the zone in its corner at the shared wall goes with the corner.
        {"zone in the corner at a shared wall, the room beside typed narrower at the top",
         {withRoom(zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0")},
         {{"room.setWallLength", {{"room", "r1"}, {"wall", 2}, {"length", 2500}}}},
         zoneBox({3000, 3350, 50, 400}), CaseRoom::SharedWall, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             expectCaseBox(rooms[0].contour, {50, 3350, 50, 2450}, what + ", the first room");
             expectCaseBox(rooms[1].contour, {3450, 5950, 50, 2450}, what + ", the second room");
         }},
        // The wall two rooms share removed: the plan's walls no longer bound the room beside, which is
        // kept as it was, and its bottom wall typed 110 mm longer lengthened the plan wall under it, now
        // one face with the first room's bottom wall, and leaned the first room's left wall instead; the
        // wall read 6 007.8. The edit is refused with what the plan tells of that room, and the plan
        // stays as it was.
        {"room beside a removed shared wall, its bottom wall typed longer",
         {},
         {{"wall.remove", {{"wall", "w1"}}}, withRoom(lengthCall(0, 3010), "r1")},
         {}, CaseRoom::SharedWall, 1, {}, {},
         "Помещение «Помещение 2» больше не ограничено стенами плана"},
        // The wall two rooms share typed shorter, where the first room's bowed top wall and the second
        // room's top wall meet it (found by the property test, seeds 101, 303 and 2308305011): that end
        // moved alone, the bow took a new radius on its new chord and the wall read 9 mm long. The bow
        // shifts whole along the shared wall, keeping its shape, so the wall reads as typed; the zone
        // on the bottom wall stays.
        {"zone on the bottom wall, the shared wall under a bowed top wall typed shorter",
         {withRoom(zoneCall(casePolygon({1000, 1350, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {1087.5, 137.5}}}), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 1}, {"length", 2000}}}},
         [](const model::Room& room, const std::string& what) {
             zoneBox({1000, 1350, 50, 400})(room, what);
             EXPECT_NEAR(geom::distance(room.contour[1], room.contour[2]), 2000, kCaseNear) << what << ": the wall typed";
         },
         CaseRoom::TwoPlanRooms},
        // A zone from the shared wall to the right wall along the second room's bottom wall, the shared
        // wall bowed 315 mm into it (straightened, the straightening undone), the bottom wall's far end
        // moved, the shared wall thinned to 90 mm and split at y 1 850, above the zone (found by the
        // property test, seed 10). The lower part of the split curve is laid out with corners of its
        // own, one of which, (3636.282, 1111.015), falls 0.01 mm from the zone's corner where its edge
        // leaves the curve, (3636.284, 1111.024): the zone keeps its corner and takes no point of the
        // curve so near it, so it has no edge a user could not see.
        {"zone from wall to wall along the second room's bottom wall, the shared wall thinned and split above it",
         {withRoom(zoneCall(geom::Polygon{{5950, 1120}, {3320.2198, 1120}, {3063.4198, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5276.50495, 852.5}}}),
                   "r1")},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          {"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"joined", true}, {"to", {5800, -40}}}},
          {"wall.setThickness", {{"wall", "w2"}, {"thickness", 90}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3444, 1850}}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(geom::signedArea(zone) > 0) << what;
             for (std::size_t k = 0; k < zone.size(); ++k)
                 EXPECT_GT(geom::distance(zone[k], zone[(k + 1) % zone.size()]), 0.05)
                     << what << ": the zone has two points at (" << zone[k].x << ", " << zone[k].y << ")";
         },
         CaseRoom::SharedSlantedClockwise, 1},
        // A zone from the bottom wall to the top one along the wall two rooms share, in the second
        // room, its drain 600 mm up; the shared wall split 500 mm up and the part at the bottom bowed
        // 250 mm into the zone (found by the property test, seed 2029). The zone's corner at the bottom
        // goes with the curve's end along the bottom wall, to (3222.5, 50), and the zone follows the
        // curve up to the joint of the parts, (3050, 545.8), and the straight part above it. Its edge
        // along the wall seen without the curve, from the top corner to the curve's end, leans: the
        // drain kept its distance from that line and went 130 mm across, and the share across the
        // curve, the straight part taken for part of it, took it on to (3722.7, 670.1), out of the zone.
        // Straightened, the zone's far corner at the bottom kept its 167.6 mm from the curve's chord,
        // the nearer line, and went to (3217.7, 50). The drain, beside the straight part, keeps to it,
        // and every corner off the wall keeps its depth from the straight part's line, the line the
        // whole wall stood on, since the zone stands along that part further than the curve reaches.
        {"zone from wall to wall along a split shared wall, the part at its corner bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}}},
         zoneKeeps({{3400, 50}, {3400, 2450}, {3050, 2450}}, {3312.5, 650}),
         CaseRoom::SharedWall, 1},
        {"zone from wall to wall along a split shared wall, the part at its corner bowed into it and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 3400, 50, 2450}, {3312.5, 650}),
         CaseRoom::SharedWall, 1},
        // A zone in the middle of the second room's bottom wall, the wall split 3.3 mm right of the
        // zone, the far part's end dragged to (5 840, 60), which turns that part up by 3° and brings the
        // joint's corner to 1.95 mm from the zone, then the near part typed 400 mm shorter (found by
        // the property test, seed 90144). The drag took the far part on among the zone's walls, as
        // touching it there, so the joint was a corner the zone stood in, and the typed length took the
        // zone 400 mm along with the joint. The zone was put against the near part only; an edit that
        // moves the parts out of line binds it to none it did not stand against, so it keeps its place
        // along the near part, whose end at the leaning wall stays. The near part now ends under the
        // zone and the far part's face runs 21 mm into it, which the edit tells, as it tells of any
        // zone a wall is shortened past.
        {"zone in a wall's middle beside the joint a split and a drag of the far part leave, the near part typed shorter",
         {withRoom(zoneCall(geom::Polygon{{4721.7099, 400}, {4291.7099, 400}, {4291.7099, 50}, {4721.7099, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {4614.2099, 312.5}}}),
                   "r1")},
         {{"wall.split", {{"wall", "v0"}, {"segment", 0}, {"at", {4725, 0}}}},
          {"wall.moveVertex", {{"wall", "after v0"}, {"vertex", 1}, {"joined", true}, {"to", {5840, 60}}}},
          {"wall.setLength", {{"wall", "v0"}, {"segment", 0}, {"length", 1325}}}},
         zoneAsPlaced({4291.7099, 4721.7099, 50, 400}, {4614.2099, 312.5}), CaseRoom::SharedSlantedUpward, 1, {},
         [](const model::Room&, const std::vector<std::string>& told, const std::string& what) {
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& t) { return t.find("«душ»") != std::string::npos; }))
                 << what << ": the user is not told of the zone the far part's face runs into";
         }},
        // A zone from the left wall to the right one along the bottom wall, the right wall leaning 600 mm
        // and drawn from the top, split at y 987.5 (the room names its wall after the upper part), the
        // lower part bowed 350 mm out of the room and straightened (found by the property test, seed
        // 101, once it found the wall a thing stands against along the face of the plan wall at its
        // place). Bowed, the curve's first segment meets the bottom wall at (2996.7, 50) at 11 degrees,
        // too sharp to fix a point by its distances from both, and the zone's corner there was carried
        // by that segment alone, 8.4 mm short along its line, to (2988.4, 48.4), 1.6 mm below the
        // bottom wall's face; straightened, it kept those 1.6 mm, at (2960.2, 48.4), and the drain went
        // 1.3 mm off. A point on both walls goes to where they meet, however sharply.
        {"zone from wall to wall along the bottom wall, the lower part of the split leaning wall bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{3044.5802, 400}, {50, 400}, {50, 50}, {2960.5802, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2280.18515, 312.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3237, 987.5}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const Vec2 corner : {Vec2{2960.5802, 50}, Vec2{3044.5802, 400}, Vec2{50, 50}, Vec2{50, 400}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
             expectCasePoint(caseZone(room).drain.at, {2280.18515, 312.5}, what + ": the drain");
         },
         CaseRoom::SharedSlanted},
        // A box in the second room against the upper part of the shared wall leaning 600 mm, that wall
        // split at y 1 700, the second room's top wall set to the right of its line (its face 50 mm
        // lower), the first room's top wall removed and the upper part bowed 345 mm out of the second
        // room, then straightened (found by the property test, seed 60606). With no wall beyond the
        // joint, the curve's face runs on past the line across the part's end until it meets the top
        // wall's face, turning back along it. The segments of the curve were put in order by where they
        // lie along the straight wall, which mixed up those that turn back: bowed, the box turned with a
        // segment low on the curve and stood 125 mm beyond the top wall, at (4088.5, 2525.1); straightened,
        // it stayed 330 mm off its place. The curve's segments follow one another as its face runs.
        {"box against the upper part of a split leaning shared wall, bowed out of its room past its joint, and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(kBoxOnLeaningPart)}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3408, 1700}}}},
          {"wall.edit", {{"wall", "v2"}, {"justify", "right"}}},
          {"wall.remove", {{"wall", "w2"}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 345}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kBoxOnLeaningPart.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kBoxOnLeaningPart[k], what);
         },
         CaseRoom::SharedSlantedUpward, 1},
        {"box against the upper part of a split leaning shared wall, bowed out of its room past its joint",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(kBoxOnLeaningPart)}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3408, 1700}}}},
          {"wall.edit", {{"wall", "v2"}, {"justify", "right"}}},
          {"wall.remove", {{"wall", "w2"}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 345}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectOutlineInRoom(room, room.solids.front().footprint, what);
         },
         CaseRoom::SharedSlantedUpward, 1},
        // A zone 350 × 350 in the second room's corner of the shared wall and the bottom wall, the
        // shared wall made 102.5 mm thick, split 631 mm up and its lower part bowed 315 mm out of the
        // room, nearly a half circle, then straightened (found by the property test, seed 80021). So
        // thick a wall bowed so deep has its face meet the bottom wall's face nearly along it, short of
        // it: the outline joins the two through a joint 1.25 mm long that follows no plan wall, which
        // no old wall went on as and which went on as nothing. The zone turned whole with a segment of
        // the curve, 56°, 42 mm out through the bottom wall (taken for a corner through a sliver, the
        // joint's top still cut 0.7 mm into it), and straightened it did not come back. The joint is
        // the curved wall's end: bowed, the zone goes with the corner at its foot along the bottom wall,
        // its point on the wall's face along its top edge onto the curve, and the joint's top, standing
        // 1.25 mm into the room, is laid into it; straightened, it is back as placed.
        {"zone in the second room's bottom corner of a thick shared wall split above it, the part bowed deep out of the room",
         {withRoom(zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}}), "r1")},
         {{"room.setWall", {{"room", "r1"}, {"wall", 3}, {"thickness", 102.5}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -315}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the bottom wall's face ends, the contour's point on it lying
             // furthest left.
             Vec2 corner{1e9, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y - 50) <= kCaseNear && q.x < corner.x) corner = q;
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 q : {corner, corner + Vec2{350, 0}, corner + Vec2{350, 350}})
                 EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                         [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; }))
                     << what << ": no corner at (" << q.x << ", " << q.y << ")";
             // Its top edge reaches the curve, and it is in the corner still, the grate where it stood
             // in the zone.
             EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(), [&](Vec2 p) {
                 return std::abs(p.y - 400) <= kCaseNear && p.x < corner.x - 200 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its top edge reaches the curve";
             expectCasePoint(zone.drain.at, corner + Vec2{262.5, 87.5}, what + ": the drain");
         },
         CaseRoom::SharedWallDownward, 1},
        {"zone in the second room's bottom corner of a thick shared wall split above it, the part bowed deep out of the room and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 137.5}}}), "r1")},
         {{"room.setWall", {{"room", "r1"}, {"wall", 3}, {"thickness", 102.5}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3051.25, 3401.25, 50, 400}, {3313.75, 137.5}), CaseRoom::SharedWallDownward, 1},
        // A zone from the left wall to the right one along the bottom wall of the first of two plan
        // rooms, the wall they share leaning right 600 mm at the top, bowed 200 mm into the room and
        // then split at (3 480, 2 000), far above the zone (found by the property test, seed 90195).
        // The split lays the curve's face out anew in two parts, its corners in other places: the zone
        // keeps its strip from the left wall to the curve's face, 350 deep, its end along the curve
        // through the curve's corners below its top edge as they now stand, its drain where it was.
        {"zone from wall to wall across to a wall bowed into the room, the curve split far from it",
         {zoneCall(geom::Polygon{{3044.5802, 400}, {50, 400}, {50, 50}, {2960.5802, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2280.18515, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -200}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3480, 2000}}}}},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.x > 2900 && c.y < 400; })(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const CaseBox box = caseBoxOf(zone.polygon);
             EXPECT_NEAR(box.x0, 50, kCaseNear) << what << ": the zone's left side";
             EXPECT_NEAR(box.y0, 50, kCaseNear) << what << ": the zone's bottom";
             EXPECT_NEAR(box.y1, 400, kCaseNear) << what << ": the zone's top";
             for (const Vec2& q : zone.polygon)
                 EXPECT_TRUE(std::abs(q.x - 50) <= kCaseNear || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone's point (" << q.x << ", " << q.y << ") is on neither the left wall nor the curve";
             EXPECT_NEAR(zone.drain.at.y, 312.5, kCaseNear) << what << ": the drain from the bottom wall";
         },
         CaseRoom::SharedSlanted},
        // A zone from wall to wall along the shared wall in the room beside, the shared wall split 668.75
        // mm up and moved in by the first room's wall 0 typed shorter, its lower part split again, the
        // upper part then bowed 350 mm into the zone's room and straightened (found by the property test,
        // seed 90036). Bowed, the zone's corner on the bottom wall stands across from the straight lower
        // part, 800 mm off it; the line of one segment of the curve, run on past the curve, passes 1.2 mm
        // from that corner. Taken for a point on that segment, the corner kept its depth from the
        // curve's leaning chord when straightened, 818.4 mm, instead of going with the lower part.
        {"zone from wall to wall along a split shared wall in the room beside, the upper part bowed into it and straightened",
         {withRoom(zoneCall(casePolygon({3050, 3850, 50, 2450}), json{{"drainKind", "point"}, {"drainAt", {3650, 650}}}),
                   "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 668.75}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {2600, 535}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2650, 3450, 50, 2450}), {3250, 650}), CaseRoom::SharedWallDownward, 1},
        // Found by the property test (seed 90005): the second of two rooms sharing the straight wall
        // w1, a zone from that wall to the far one along the bottom wall; w1 bowed 350 mm into the
        // zone, straightened, the straightening undone and w1 bowed 40 mm the other way. The zone
        // followed the curve while it bowed into it, so it keeps to the curve's face bowed away too:
        // its edge on the wall runs from its own corner on the curve 400 mm up down the curve's
        // corner at y 392.59 to the curve's end on the bottom wall, which leans 3 degrees past
        // square to it, and its drain stays where it stood. That corner is the zone's own, where its
        // wall meets the wall it reaches, however the bowed wall's end leans: the property test took it
        // for a joint of the bottom wall's parts once the bowed wall had no number to be known by.
        {"zone from wall to wall along the bottom wall of the room beside, the shared wall bowed into it, straightened, "
         "the straightening undone and the wall bowed the other way",
         {withRoom(zoneCall(CaseBox{3050, 5950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {5225, 312.5}}}), "r1")},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 40}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 5u) << what << ": its own four corners and the curve's one";
             zoneKeeps({{5950, 400}, {3028.597135, 400}, {3028.8579, 392.5918}, {3046.9557, 50}, {5950, 50}},
                       {5225, 312.5})(room, what);
         },
         CaseRoom::SharedWall, 1},
        // A box from wall to wall along the bottom wall up to the wall the rooms share, 1 200 deep, and
        // a box stacked on it, drawn in by a fifth, which keeps its place to the lower box's corner at
        // the left wall; the shared wall bowed 350 mm into the room, which takes the lower box's end
        // at it in, to (2 600, 1 250) at the top, past the upper box's corner (2 660, 1 130). Bowed,
        // the upper box is shifted by the least that keeps it whole on the lower box's top, its shape
        // kept, its corner there on the lower box's end; straightened, it is back where it was put.
        {"box stacked on a box from wall to wall up to the shared wall, the shared wall bowed into the room",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{50, 50}, {2950, 50}, {2950, 1250}, {50, 1250}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{330, 170}, {2660, 170}, {2660, 1130}, {330, 1130}}}}}},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const bool upperFirst = room.solids[0].name == "на коробе";
             const geom::Shape lower{room.solids[upperFirst ? 1 : 0].footprint, {}};
             const geom::Polygon& upper = room.solids[upperFirst ? 0 : 1].footprint;
             double nearestEdge = 1e300;
             for (const Vec2& q : upper) {
                 EXPECT_GE(geom::signedDistance(lower, q), -kCaseNear)
                     << what << ": the corner (" << q.x << ", " << q.y << ") of the upper box is off the lower one";
                 nearestEdge = std::min(nearestEdge, std::abs(geom::signedDistance(lower, q)));
             }
             EXPECT_NEAR(nearestEdge, 0, kCaseNear) << what << ": no corner of the upper box on the lower box's edge";
             const CaseBox b = caseBoxOf(upper);
             EXPECT_NEAR(b.x1 - b.x0, 2330, kCaseNear) << what << ": the upper box's length";
             EXPECT_NEAR(b.y1 - b.y0, 960, kCaseNear) << what << ": the upper box's depth";
         },
         CaseRoom::SharedWall},
        {"box stacked on a box from wall to wall up to the shared wall, the shared wall bowed into the room and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{50, 50}, {2950, 50}, {2950, 1250}, {50, 1250}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{330, 170}, {2660, 170}, {2660, 1130}, {330, 1130}}}}}},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         upperBoxAt({330, 2660, 170, 1130}), CaseRoom::SharedWall},
        // A zone from wall to wall along the second room's side of the wall the two rooms share, which
        // leans right 600 mm at the top, 580 deep; the first room's bottom wall typed 2 511 and then
        // 2 200 long, which leans the shared wall further, the shared wall split at (3 000.34, 2 000),
        // its lower part bowed 350 mm into the second room, then straightened (found by the property
        // test, seed 90250). Bowed, the zone stands along the curve more than along the straight upper
        // part; its far corner on the top wall stands across from that part, off its line just past
        // its top end, where the curve's chord, leaning from the parts' joint to the curve's foot,
        // passes nearer to the corner than the part itself does. The corner goes with the part nearest
        // to it measured to the part itself, a bowed part to its face: it keeps its depth from the
        // upper part, and the straightened wall gives the zone back as the straight wall held it.
        {"zone from wall to wall along a leaning split shared wall, its lower part bowed into the zone and straightened",
         {zoneCall(geom::Polygon{{3659.8899501332658, 50}, {4235.889950133265, 2450}, {3639.4198, 2450}, {3063.4198, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {3654.7724125999493, 650}}})},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2511}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2200}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000.33584, 2000}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // The shared wall's face from (3 234.27, 2 450) down to (2 273.86, 50), the zone's far
             // side 580 off it.
             const model::ShowerZone& zone = caseZone(room);
             EXPECT_EQ(zone.polygon.size(), 4u) << what << ": the zone's own corners only";
             zoneKeeps({{2898.578, 50}, {3858.981, 2450}, {3234.266, 2450}, {2273.863, 50}}, {2982.5, 650})(room, what);
             const model::WallFrame shared = caseWall(room, 3);
             for (const Vec2& q : zone.polygon)
                 if (std::abs(shared.depth(q)) > kCaseNear) {
                     EXPECT_NEAR(shared.depth(q), 580, kCaseNear) << what << ": the far side at (" << q.x << ", " << q.y << ")";
                 }
         },
         CaseRoom::SharedSlanted, 1},
        slantSplitCase({3197.25, 1561.55}, false), slantSplitCase({3199.5, 1582.1}, false),
        slantSplitCase({3197.25, 1561.55}, true), slantSplitCase({3199.5, 1582.1}, true),
    };
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeItInTwoRoomsSharingAWall)
{
    for (const CarryCase& c : sharingAWallCases()) runCarryCase(c);
}

}  // namespace
}  // namespace qor::desktop
