// The wall carry case by case: rows in the plan room of four walls drawn counter-clockwise round
// 0…3000 × 0…2500.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

using namespace carry_cases;

std::vector<CarryCase> planRoomCases()
{
    const json linearRightDrain{{"drainKind", "linear"}, {"drainA", {2687.5, 1991.0}}, {"drainB", {2687.5, 1291.0}}};
    // The right wall split at y 1 756.25, its joint dragged to (2 800, jointY), the bottom wall moved
    // 400 mm down and typed `length` long, which leans the parts out of line, then `bowed` bowed
    // 350 mm out of the room and straightened.
    const auto leaningSplitBowEdits = [](double jointY, double length, const char* bowed) {
        return std::vector<cmd::api::Call>{
            {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000.0, 1756.25}}}},
            {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800.0, jointY}}, {"joined", true}}},
            {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0.0, -400.0}}}},
            lengthCall(0, length),
            {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", -350}}},
            {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", 0}}}};
    };
    // The zone stands in its room, its drain in it, and has a point on each corner of the room's
    // bottom side, where the parts of a split bottom wall meet and where they meet the side walls.
    const auto alongBothParts = zoneOnCorners([](Vec2 c) { return c.y < 50 + kCaseNear; });
    // A box from wall to wall along the bottom wall, whose parts an edit moved out of line: in the
    // room, a point on each of the wall's corners.
    const auto boxAlongBothParts = [](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 1u) << what;
        const geom::Polygon& box = room.solids.front().footprint;
        expectOutlineInRoom(room, box, what);
        for (const Vec2& c : room.contour)
            if (c.y < 50 + kCaseNear) {
                EXPECT_TRUE(
                    std::any_of(box.begin(), box.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; }))
                    << what << ": the box leaves the wall at the room's corner (" << c.x << ", " << c.y << ")";
            }
    };
    const auto drainKeptInZone = [](CaseBox zoneWas, Vec2 a, Vec2 b) {
        return [zoneWas, a, b](const model::Room& room, const std::string& what) {
            const model::ShowerZone& zone = caseZone(room);
            const geom::Polygon was = casePolygon(zoneWas);
            // As far from every corner of the zone as when placed: it went whole with its zone.
            const auto distances = [](const geom::Polygon& outline, Vec2 p) {
                std::vector<double> d;
                for (const Vec2& q : outline) d.push_back(geom::distance(p, q));
                std::sort(d.begin(), d.end());
                return d;
            };
            for (const auto& [end, now] : {std::pair{a, zone.drain.a}, std::pair{b, zone.drain.b}}) {
                const std::vector<double> want = distances(was, end), got = distances(zone.polygon, now);
                for (std::size_t k = 0; k < want.size() && k < got.size(); ++k)
                    EXPECT_NEAR(got[k], want[k], kCaseNear) << what << ": the drain's end from a corner of its zone";
            }
        };
    };
    // The box «на коробе» lies on the other box, each corner 35 or 315 from the left wall, however
    // that wall slants.
    const auto onLowerBoxAtSlantedLeft = [](const model::Room& room, const std::string& what) {
        ASSERT_EQ(room.solids.size(), 2u) << what;
        const model::Solid& lower = room.solids[0].name == "на коробе" ? room.solids[1] : room.solids[0];
        const model::Solid& upper = room.solids[0].name == "на коробе" ? room.solids[0] : room.solids[1];
        for (const Vec2& q : upper.footprint)
            EXPECT_TRUE(geom::contains(lower.footprint, q)) << what << ": a corner of the upper box is off the lower one";
        // The left wall is the last of the contour, however many segments a bowed wall adds.
        const model::WallFrame left = caseWall(room, static_cast<int>(room.contour.size()) - 1);
        for (const Vec2& q : upper.footprint) {
            const double d = left.depth(q);
            EXPECT_TRUE(std::abs(d - 35) < kCaseNear || std::abs(d - 315) < kCaseNear)
                << what << ": a corner of the upper box " << d << " from the slanted wall, not 35 or 315";
        }
    };
    const cmd::api::Call leftBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({50, 400, 50, 2450}))}, {"height", 800}}};
    const cmd::api::Call onLeftBox{"solid.add",
                                   {{"room", "r"},
                                    {"polygon", casePoints(casePolygon({85, 365, 290, 2210}))},
                                    {"elevation", 800},
                                    {"height", 300},
                                    {"name", "на коробе"}}};
    return {
        {"border on a plan wall in a stored variant, the wall drawn 400 shorter", {bandCall(0)},
         {variantAdd, {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2600}}}, variantBack},
         bandAcross(0, 2500), CaseRoom::Plan},
        {"linear drain in a zone at a wall that turns",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2856.25, 137.5}}, {"drainB", {2681.25, 137.5}}})},
         {lengthCall(0, 2880), lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}}},
         drainKeptInZone({2550, 2900, 50, 400}, {2856.25, 137.5}, {2681.25, 137.5}), CaseRoom::Plan},
        // The top wall moved off the column in the top left corner leaves the left face in two parts;
        // bowed and straightened, the left wall gives the window back to the lower part it stood on.
        {"window on a face in parts, its wall bowed and straightened",
         {{"opening.add", {{"wall", 3}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {{"column.add", {{"polygon", {{0, 2500}, {300, 2500}, {300, 2200}, {0, 2200}}}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         openingAlong({50, 100}, {50, 450}), CaseRoom::Plan},
        // A zone in a corner is bound to every part of the bowed wall it stood against, the part at
        // the corner too, so straightened the wall gives it back its corner.
        {"zone in a corner, its wall bowed and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({2600, 2950, 50, 400}), CaseRoom::Plan},
        {"zone in a corner, its wall bowed in and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({2600, 2950, 50, 400}), CaseRoom::Plan},
        // A zone in a corner with a linear drain along the wall, or a point drain near it, the wall
        // bowed into the zone: the drain went by its middle's share of the way from the curve there,
        // and its grate, where the curve bows in deeper or across its width, stood under the curve,
        // out of the zone, so the zone's slopes were not laid. The grate keeps clear of the curve over
        // its whole length and width.
        {"linear drain along the wall in a corner, the wall bowed into the zone",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"point drain in a corner zone, the wall bowed into the zone",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 137.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"linear drain along the wall in a corner, the wall bowed in 200",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 200}}}}, expectSlopesLaid, CaseRoom::Plan},
        {"linear drain along the wall in a corner, the wall bowed into the zone and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2900, 100}}, {"drainB", {2900, 350}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.a, {2900, 100}, what + ", drain's end a");
             expectCasePoint(caseZone(room).drain.b, {2900, 350}, what + ", drain's end b");
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
         },
         CaseRoom::Plan},
        // A zone against a wall bowed out of the room turns with the segment of the curve at its
        // middle, and stands against the curve with its ends, in the room (it went whole with
        // that segment, its ends 6 mm beyond the curve); straightened, the wall gives it back its place.
        {"zone near a corner against a wall bowed out of the room",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // One end on the curve, the other within a couple of millimetres of it: the curve is
             // drawn of straight pieces the zone's edge does not follow.
             std::vector<double> off;
             for (const Vec2& q : caseZone(room).polygon) off.push_back(caseOffOutline(room.contour, q));
             std::sort(off.begin(), off.end());
             ASSERT_GE(off.size(), 2u) << what;
             EXPECT_LE(off[0], kCaseNear) << what << ": the zone stands against the curve";
             EXPECT_LE(off[1], 2.0) << what << ": the zone's other end stands against the curve";
         },
         CaseRoom::Plan},
        {"zone near a corner against a wall bowed out of the room and straightened",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2550, 2900, 50, 400}), {2812.5, 312.5}), CaseRoom::Plan},
        {"zone near a corner against a wall bowed into the room and straightened",
         {zoneCall({2550, 2900, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2812.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(casePolygon({2550, 2900, 50, 400}), {2812.5, 312.5}), CaseRoom::Plan},
        // A step of a zone or a box from wall to wall 40 % of the way across went with the wall nearer
        // at each edit: the right wall moved in (short of the step or past it) left it with the left
        // wall, and moved out again it took it along, 1 000 or 1 800 mm too far.
        {"a zone from wall to wall with a step 40 % of the way across, the far wall moved in and out",
         {zoneCall(kSteppedStrip, json{{"drainKind", "point"}, {"drainAt", {kSteppedDrain.x, kSteppedDrain.y}}})},
         {moveWallCall("w1", -1000), moveWallCall("w1", 1000)}, zoneAt(kSteppedStrip, kSteppedDrain), CaseRoom::Plan},
        {"a zone from wall to wall with a step 40 % of the way across, the far wall moved in past it and out",
         {zoneCall(kSteppedStrip, json{{"drainKind", "point"}, {"drainAt", {kSteppedDrain.x, kSteppedDrain.y}}})},
         {moveWallCall("w1", -1800), moveWallCall("w1", 1800)}, zoneAt(kSteppedStrip, kSteppedDrain), CaseRoom::Plan},
        {"a box from wall to wall with a step 40 % of the way across, the far wall moved in past it and out",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSteppedStrip)}, {"height", 800}}}},
         {moveWallCall("w1", -1800), moveWallCall("w1", 1800)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kSteppedStrip.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kSteppedStrip[k], what);
         },
         CaseRoom::Plan},
        // So does a box there, and the vanity on it goes with it.
        {"box near a corner against a wall bowed out of the room, a vanity on it",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2550, 2900, 50, 400}))}, {"height", 800}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2725}, {"y", 225}, {"z", 800}}}},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             double nearest = 1e300;
             for (const Vec2& q : room.solids.front().footprint) {
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the box leaves its room at (" << q.x << ", " << q.y << "), "
                     << caseOffOutline(room.contour, q) << " mm";
                 nearest = std::min(nearest, caseOffOutline(room.contour, q));
             }
             EXPECT_LE(nearest, kCaseNear) << what << ": the box stands against the curve";
             onTheBox(room, what);
         },
         CaseRoom::Plan},
        {"box near a corner against a wall bowed out of the room and straightened, a vanity on it",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2550, 2900, 50, 400}))}, {"height", 800}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2725}, {"y", 225}, {"z", 800}}}},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             boxAt({2550, 2900, 50, 400})(room, what);
             objectAt({2725, 225})(room, what);
         },
         CaseRoom::Plan},
        // A box on a box from the bottom wall to the top one, against the left wall: bowed and
        // straightened, the bottom wall takes both back where they stood.
        {"box on a box from wall to wall, the wall it stands on bowed out and straightened",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         onBoxAt({85, 365, 290, 2210}), CaseRoom::Plan},
        {"box on a box from wall to wall, the wall it stands on bowed in and straightened",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         onBoxAt({85, 365, 290, 2210}), CaseRoom::Plan},
        {"drain in the middle of a zone from wall to wall, a wall it spans to bowed out and straightened",
         {zoneCall({50, 400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {312.5, 1250}}})},
         {{"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         drainAt({312.5, 1250}), CaseRoom::Plan},
        // A linear drain along the zone's own wall turns as that wall turns, so it stays in the zone,
        // along the wall and as long.
        {"linear drain along a zone's wall from wall to wall, that wall turned",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "linear"}, {"drainA", {2400, 312.5}}, {"drainB", {1700, 312.5}}})},
         {{"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {0, -400}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 end : {zone.drain.a, zone.drain.b})
                 EXPECT_TRUE(geom::contains(zone.polygon, end)) << what << ": a drain's end leaves the zone";
             EXPECT_NEAR(geom::distance(zone.drain.a, zone.drain.b), 700, kCaseNear) << what << ": the drain's length";
             const model::WallFrame wall = caseWall(room, 0);
             EXPECT_NEAR(wall.depth(zone.drain.a), wall.depth(zone.drain.b), kCaseNear)
                 << what << ": the drain runs along its wall";
         },
         CaseRoom::Plan},
        // Found by the property test (seed 7033): the wall a box from wall to wall stands against
        // slanted, the box on it slants with it and stays on it, whichever corner it keeps its place to.
        {"box on a box from wall to wall, the wall it stands against slanted",
         {leftBox, onLeftBox},
         {{"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"to", {-300, 0}}, {"joined", true}}}},
         onLowerBoxAtSlantedLeft, CaseRoom::Plan},
        // A curved wall elsewhere in the room changes nothing of that.
        {"box on a box from wall to wall, the wall it stands against slanted, the wall across bowed",
         {leftBox, onLeftBox},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 200}}},
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"to", {-300, 0}}, {"joined", true}}}},
         onLowerBoxAtSlantedLeft, CaseRoom::Plan},
        // Halfway between the walls it spans to, the drain keeps its distance to the zone's own wall
        // when that wall turns.
        {"drain halfway in a zone from wall to wall, its own wall turned",
         {zoneCall({2430, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2570.4, 1250}}})},
         {{"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800, 2300}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseWall(room, 1).depth(caseZone(room).drain.at), 379.6, kCaseNear)
                 << what << ": the drain from the zone's own wall";
         },
         CaseRoom::Plan},
        // Bowed, a wall the zone spans to takes the zone's corner off its end to the part of the curve
        // the zone's far edge meets, and binds the zone to that part, so straightened it gives the
        // corner back.
        {"zone from wall to wall, a wall it spans to bowed and straightened",
         {zoneCall({50, 2950, 50, 450}, json{{"drainKind", "point"}, {"drainAt", {2225, 350}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 107.5}}},
          {"wall.setThickness", {{"wall", "w3"}, {"thickness", 50}}},
          lengthCall(3, 2186),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({25, 2950, 264, 664}), CaseRoom::Plan},
        // A zone 350 × 870 in the corner of the bottom wall and the right one, the room made 400 mm
        // narrower, the right wall split 500 mm up its axis and the part above moved 40 mm into the
        // room: the part below now slants to it. Kept in its corner, every point keeps its distances
        // from the bottom wall and from the slanting part, the right side along that part's line past
        // the split (found by the property test, seed 4242). Its point on the right wall above the split
        // went with the upper part, so that its right side ran straight from the corner to there and the
        // joint of the two parts cut 17 mm into it, out of the room.
        {"zone in a corner of a split wall, the part above the split moved in",
         {zoneCall({2600, 2950, 50, 920}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 702.5}}})},
         {lengthCall(0, 2500), {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 500}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-40, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::WallFrame bottom = caseWall(room, 0), lower = caseWall(room, 1);
             for (const Vec2& q : caseZone(room).polygon) {
                 const double fromLower = std::abs(lower.depth(q));
                 EXPECT_TRUE(std::abs(fromLower) <= kCaseNear || std::abs(fromLower - 350) <= kCaseNear)
                     << what << ": the point (" << q.x << ", " << q.y << ") is " << fromLower
                     << " mm from the slanting part, not 0 or 350";
                 const double fromBottom = std::abs(bottom.depth(q));
                 EXPECT_TRUE(std::abs(fromBottom) <= kCaseNear || std::abs(fromBottom - 870) <= kCaseNear)
                     << what << ": the point (" << q.x << ", " << q.y << ") is " << fromBottom
                     << " mm from the bottom wall, not 0 or 870";
             }
         },
         CaseRoom::Plan},
        // A split wall leaves the room one wall along both parts, its source naming one of them; what
        // stands along each part goes with that part when it is edited, whichever part the source names.
        // The zone in the corner of the left wall and the part split off at the bottom wall's left:
        // that part made thinner, its face comes 25 mm nearer the wall's axis and takes the zone along.
        {"zone in a corner, the wall split and its part at the corner made thinner",
         {zoneCall({50, 400, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}}},
         zoneBox({50, 400, 25, 375}), CaseRoom::Plan},
        // A box against the upper part of the right wall, split above the wall's middle, so the room's
        // right wall names the lower part: that part made thinner, the box goes with it.
        {"box against a split wall, the part it stands against made thinner",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2600, 2950, 2000, 2350}))}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1800}}}},
          {"wall.edit", {{"wall", "after w1"}, {"thickness", 50}}}},
         boxAt({2625, 2975, 2000, 2350}), CaseRoom::Plan},
        // A zone from wall to wall stands against both parts of the bottom wall: the shorter one made
        // thinner, it keeps against the longer one and its shape (found by the property test, seed 6).
        {"zone from wall to wall along a split wall, its shorter part made thinner",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {440, 0}}}},
          {"wall.edit", {{"wall", "w0"}, {"thickness", 50}}}},
         zoneBox({50, 2950, 50, 400}), CaseRoom::Plan},
        // The longer part made thinner instead, its face 25 mm back: the zone keeps to it, its far side
        // 350 mm off its face, and its corner on the shorter part stays against that part's face, the
        // step between the parts lent to it. With the longer part alone, the zone went 25 mm into the
        // shorter part's wall.
        {"zone from wall to wall along a split wall, its longer part made thinner",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {1782, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectZoneCorners(room, {{50, 25}, {1782, 25}, {1782, 50}, {2950, 50}, {2950, 375}, {50, 375}}, what);
         },
         CaseRoom::Plan},
        // The shorter part made thicker, its face 25 mm out into the zone: the zone keeps to the longer
        // part and its shape, but its corner on the shorter part gives way to that part's face, the
        // step between the parts lent to it, where the face cut 25 mm into the zone.
        {"zone from wall to wall along a split wall, its shorter part made thicker",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {440, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 150}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectZoneCorners(room, {{50, 75}, {440, 75}, {440, 50}, {2950, 50}, {2950, 400}, {50, 400}}, what);
         },
         CaseRoom::Plan},
        // A column against the left wall, a vanity below it: the left wall split behind the column
        // renames the face below the column after the new part, while the face above it keeps the old
        // wall's name; the vanity stays on the face below, where it stands (found by the property test,
        // seed 80).
        {"vanity on a wall split behind a column beside it",
         {{"object.place", {{"asset", "vanity"}, {"wall", 3}, {"along", 312}}}},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2320}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 362}, what);
             const model::WallFrame wall = caseWall(room, o.wall);
             EXPECT_GE(wall.position({o.pos[0], o.pos[1]}), 0.0) << what << ": along its own wall";
             EXPECT_LE(wall.position({o.pos[0], o.pos[1]}), wall.length) << what << ": along its own wall";
         },
         CaseRoom::Plan},
        // Skirting laid along the bottom wall runs along both its parts: the part at the corner made
        // thinner, each part's face keeps it, the short step between them gets none.
        {"skirting along a split wall, a part made thinner",
         {{"profile.set", {{"room", "r"}, {"edge", "skirting:0"}, {"sku", "P"}}}},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520, 0}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             std::vector<std::string> edges;
             for (const model::EdgeProfile& e : room.profiles) edges.push_back(e.edge);
             std::sort(edges.begin(), edges.end());
             EXPECT_EQ(edges, (std::vector<std::string>{"skirting:0", "skirting:2"})) << what;
         },
         CaseRoom::Plan},
        // Found by the property test (seed 1111): a zone in the bottom right corner reaching up past a
        // split of the right wall, the bottom wall moved 400 mm in and the upper part of the right
        // wall, which the zone stands along most, 400 mm to the left: the lower part now slants
        // between them across the room's corner, and the zone keeps to the bottom wall and the upper
        // part, as a rectangle, clear of the slanting part. Kept to the room's corner, it would cut
        // 320 mm into the upper part.
        {"zone in a corner past a split of its wall, the upper part moved in",
         {zoneCall({2600, 2950, 50, 980}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 762.5}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-400, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2200, 2550, 450, 1380}, what);
             expectCasePoint(caseZone(room).drain.at, {2462.5, 1147.5}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // The same with the upper part moved 360 mm: the lower part turns 45 degrees, which leaves it
        // the same wall, and the zone took the corner's turn, sheared into a parallelogram along the
        // lower part and 630 mm off the upper one at its top.
        {"zone in a corner past a split of its wall, the upper part moved in less",
         {zoneCall({2600, 2950, 50, 980}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 747.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 762.5}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.moveSegment", {{"wall", "after w1"}, {"segment", 0}, {"by", {-360, 0}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2240, 2590, 450, 1380}, what);
             expectCasePoint(caseZone(room).drain.at, {2502.5, 1147.5}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // A zone along the top wall from the left wall to the right one, the right wall split 2 100 mm
        // up, below the zone's top corner, and its lower part bowed 350 mm into the room: the zone's
        // corner on the lower part goes onto the curve, the one on the upper part stays. All of the zone
        // went with the part it stands along most, the lower, and its top corner was carried along the
        // curve past its end, 229 mm out of the room beyond the upper part, and stayed there when the
        // part was straightened (found by the property test, seed 3797054612).
        {"zone from wall to wall, the part of a split wall below its corner bowed into it",
         {zoneCall({50, 2950, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 1767.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             const CaseBox b = caseBoxOf(caseZone(room).polygon);
             EXPECT_NEAR(b.x1, 2950, kCaseNear) << what << ": the corner on the upper part";
             EXPECT_NEAR(b.y1, 2450, kCaseNear) << what << ": the zone's top";
             EXPECT_NEAR(b.y0, 1540, kCaseNear) << what << ": the zone's bottom";
             for (const Vec2& q : caseZone(room).polygon)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the zone leaves its room at (" << q.x << ", " << q.y << ")";
         },
         CaseRoom::Plan},
        {"zone from wall to wall, the part of a split wall below its corner bowed into it and straightened",
         {zoneCall({50, 2950, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 1767.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 2100}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {50, 2950, 1540, 2450}, what);
         },
         CaseRoom::Plan},
        // A zone from the bottom wall to the top one along the right wall, its corner at the bottom
        // wall 20 mm past a split of that wall, over the part left of the split; that part bowed out of
        // the room. Onto the curve, the corner would stand below the other part's face, and the
        // zone's edge from it to its corner in the room's corner would pass behind the joint of the
        // parts, out of the room (found by the property test, seed 713677719). It stays on the line of
        // the part it stands along most, in the room.
        {"zone from wall to wall along a wall, the part of a split wall it barely reaches bowed out of the room",
         {zoneCall({2380, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2522.5, 1850}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneBox({2380, 2950, 50, 2450})(room, what);
         },
         CaseRoom::Plan},
        // A zone 480 deep in the corner of the bottom wall and the right wall, the right wall split
        // 500 mm up and the room typed narrower, which leans the upper part right from the joint, so
        // that the zone's right edge runs along the lower part and 17.7 mm on past the joint, then the
        // lower part bowed 250 mm out of the room, a half circle (found by the property test, seed
        // 90159). The curve comes back into the zone at the joint: the zone's corner past the joint,
        // on the lower part's line, goes along the zone's top edge onto the upper part's face, and the
        // curve's points are laid in between; straightened, the zone is as it was. The drain's grate
        // no longer fits under the curve, and the edit tells so.
        {"zone in a corner along a split wall past its joint, the upper part leaning, the lower part bowed out of the room",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         typedShorterSplitBowEdits(-250, false), {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{1600, 530}, {1600, 50}, {1950, 50}}, {1862.5, 410})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return std::abs(q.y - 530) <= kCaseNear && q.x > 1900 + kCaseNear && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's corner past the joint is not on the upper part's face";
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 2100 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone does not keep to the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner along a split wall past its joint, the upper part leaning, the lower part bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         typedShorterSplitBowEdits(-250, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{1900, 530}, {1550, 530}, {1550, 50}, {1900, 50}}, {1812.5, 410})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The same zone, the right wall split 500 mm up, its upper part split again at y 900 and 580,
        // and the lower part moved 70 mm into the room, which leans the short part from the lower
        // part's end at (2 880, 518.79) up to (2 950, 598.79); then the lower part bowed 235 mm out of
        // the room (found by the property test, seed 90159, after its typed-length case held). The
        // curve's end meets the leaning part's face through a short joint wall from (2 871.88, 445.89)
        // to (2 825.39, 456.38), on that face's line: the joint is the end of the face beside. The
        // zone's corner past the joint goes along its top edge onto the leaning part's face at
        // (2 889.81, 530), and the curve's points and the joint's point on that face, which come into
        // the zone, are laid in between, so no wall cuts into it. Straightened, those points are the
        // wall's again: a joint wall the zone now stands along is the curved wall's end, facing as its
        // chord, not a wall across the zone from the bottom one, and the zone is as it was.
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part bowed out of the room through a joint wall",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         splitThriceMovedBowEdits(false), {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2578.367, 530}, {2578.367, 50}, {2928.367, 50}, {2889.812, 530}, {2871.883, 445.892},
                        {2825.395, 456.381}},
                       {2840.867, 410})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 3100 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone does not keep to the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part bowed out of the room through a joint wall and straightened",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         splitThriceMovedBowEdits(true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2880, 530}, {2530, 530}, {2530, 50}, {2880, 50}}, {2792.5, 410})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The zone 480 deep in the corner of the bottom wall and the right wall, the right wall split
        // 500 mm up, its upper part split again at y 900 and 580, the lower part moved 140 mm into the
        // room, which leans the short part above it, then the lower part typed 609 mm long (found by
        // the property test, seed 90159, once its bow through a joint wall held). The zone's top corner
        // stands 1 mm up the leaning part from its joint with the lower part, a corner that juts into
        // the room: touching the leaning part at that point only, the zone stands along the lower part
        // there, not in the joint, and stays in the corner of the two walls it was placed in, which
        // the typed length leaves where it was.
        {"zone in a corner along a split wall past its joint, the part above leaning, the lower part typed longer",
         {zoneCall(geom::Polygon{{2950, 530}, {2600, 530}, {2600, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2862.5, 410}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 900}}}},
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 580}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {-140, 0}}}},
          lengthCall(1, 609)},
         zoneKeeps({{2810, 530}, {2460, 530}, {2460, 50}, {2810, 50}}, {2722.5, 410}), CaseRoom::Plan},
        // The same case shrunk another way (found by the property test, seed 90159): a zone 500 deep in
        // that corner, the right wall split at y 500 and 900, a wall drawn out of the room from the
        // joint at (3 000, 500) to (3 268.33, 365.84), the lower part moved 10 mm into the room, which
        // leans the part above it from (2 940, 500.62) up to (2 950, 900.62), then bowed 250 mm out of
        // the room. The curve's end meets the face of the wall drawn out through a joint wall 7 mm long,
        // and that face runs back 250 mm to the leaning part's line at (2 939.21, 468.98). The zone's
        // corner past the joint goes along its top edge onto the leaning part's face, past the joint
        // wall and the face of the wall drawn out, which the zone is not bound to: that face's end,
        // which comes into the zone, is laid in between its corners on the curve and on the leaning
        // part, so the zone keeps within the room. Moved 80 mm in and bowed 240 mm, the curve meets
        // that face without a joint wall, and its end at (2 862.71, 468.49) is laid in the same way.
        // Straightened, that point is the wall's again, and the zone is as it was.
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room",
         {drawnOutZone()}, drawnOutBowEdits(10, 250, false), expectZoneWithinRoom, CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room and straightened",
         {drawnOutZone()}, drawnOutBowEdits(10, 250, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2940, 550}, {2590, 550}, {2590, 50}, {2940, 50}}, {2852.5, 425})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room to that wall's face",
         {drawnOutZone()}, drawnOutBowEdits(80, 240, false), expectZoneWithinRoom, CaseRoom::Plan},
        {"zone in a corner along a split wall past its joint, a wall drawn out from the joint, the lower part bowed out of the room to that wall's face and straightened",
         {drawnOutZone()}, drawnOutBowEdits(80, 240, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2870, 550}, {2520, 550}, {2520, 50}, {2870, 50}}, {2782.5, 425})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // The same case shrunk a third way: a zone 930 deep in the corner of the bottom wall and the
        // right wall, the right wall split at y 518.75, the bottom wall moved 350 mm down, the upper
        // part split again at y 915 and the part between moved 260 mm into the room, which leans the
        // lower part from (2 932.84, -300) up to (2 690, 511.43) and the zone with it, its top corner
        // on the lower part's line past the joint, at (2 654.51, 630); then the lower part bowed 350 mm
        // out of the room. The curve's end comes back onto the middle part's face at (2 690, 463.75),
        // below the joint. The zone's edge along the lower part starts at the room's corner, which its
        // point rounds off by a hair: that corner is no end of the lower part the edge runs past, the
        // joint is. So its corner past the joint goes along its top edge onto the middle part's face,
        // at (2 690, 630), not with the corner to (2 707.22, 630), 17 mm behind that face, and the
        // curve is laid in up to its end there. Straightened, the zone is as it was.
        {"zone in a corner along a split wall's leaning lower part past its joint, the lower part bowed out of the room back onto the part above",
         {leaningPastJointZone()}, leaningPastJointBowEdits(false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2690, 630}, {2341.881, 630}, {2620.212, -300}, {2985.55, -300}, {2690, 463.752}},
                       caseZone(room).drain.at)(room, what);
         },
         CaseRoom::Plan},
        {"zone in a corner along a split wall's leaning lower part past its joint, the lower part bowed out of the room back onto the part above and straightened",
         {leaningPastJointZone()}, leaningPastJointBowEdits(true),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2654.514, 630}, {2289.175, 630}, {2567.506, -300}, {2932.845, -300}}, caseZone(room).drain.at)(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::Plan},
        // A zone in the corner of the bottom wall and the right wall, the right wall bowed out of the
        // room, then the bottom wall (found by the property test, seeds 77 and 4209983474): both walls
        // of the corner curved, the zone went with the bottom wall's end segment, which the edit turns
        // 25 degrees, and stood 11 mm past the curve. It goes with the wall the edit does not bow, the
        // one whose end turns less at the corner, and its point on the bowed wall goes onto the curve.
        {"zone in a corner, the other wall bowed out of the room, then its own",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        {"zone in a corner, the other wall bowed out of the room, the room made narrower, then its own wall bowed out",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}, lengthCall(0, 2652), lengthCall(0, 2382),
          lengthCall(0, 2112), {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        // A zone in the corner of the top wall and the right wall bowed out of the room, the room made
        // narrower and the bottom wall bowed: the corner stays, but the curve's far end moves, and the
        // zone went with the segment of the curve it touches, 1.7 mm over the top wall (found by the
        // property test, seed 4209983474). A corner that stays keeps the zone where it stands.
        {"zone in a corner of a wall bowed out of the room, the wall across the room bowed",
         {zoneCall(geom::Polygon{{2100, 2450}, {2100, 2030}, {2950, 2030}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2312.5, 2345}}})},
         {{"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}}, lengthCall(0, 2532), lengthCall(0, 2142),
          lengthCall(0, 1752), {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::Plan},
        // A zone 850 × 350 in the corner of the bottom wall and the right wall, the bottom wall split at
        // x 2 175 and the joint dragged to (2 070, 10), so that the zone stands wholly along the part
        // at the corner, out of line with the part on the left; then that part bowed 350 mm out of the
        // room (found by the property test, seed 90197). So deep a bow meets the left part's face
        // 40 mm on from the joint, at (2 109.71, 60.19), right of the zone's left edge: the zone went
        // with the corner 43 mm down and its point on the wall's face found no curve along its left
        // edge, and stood 44 mm into the wall below the left part. A bow that draws the face's far end
        // back along the wall beside takes the point onto that wall's face, as it does where the
        // parts are in line, and the curve is laid in from there; straightened, the zone is back.
        {"zone in a corner of a split wall wholly along the part at the corner, out of line, bowed deep out of the room",
         {zoneCall(geom::Polygon{{2950, 400}, {2100, 400}, {2100, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2737.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2175, 0}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {2070, 10}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the right wall's face ends, the contour's point on it lying lowest.
             Vec2 corner{0, 1e9};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.x - 2950) <= kCaseNear && q.y < corner.y) corner = q;
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 p) { return geom::distance(p, corner) <= kCaseNear; }))
                 << what << ": the zone leaves the room's corner";
             // Its left edge reaches down to the left part's face.
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&](Vec2 p) {
                 return std::abs(p.x - 2100) <= kCaseNear && p.y < 100 && caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its left edge does not reach the wall";
         },
         CaseRoom::Plan},
        {"zone in a corner of a split wall wholly along the part at the corner, out of line, bowed deep out of the room and straightened",
         {zoneCall(geom::Polygon{{2950, 400}, {2100, 400}, {2100, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2737.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2175, 0}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {2070, 10}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // Back as it stood before the bow: 350 mm deep off the part's face, from (2 070.15, 60) to
             // (2 950, 50.54), its sides upright.
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
             zoneKeeps({{2950, 400.561}, {2100, 409.701}, {2100, 59.680}, {2950, 50.541}}, {2737.5, 315.341})(room, what);
         },
         CaseRoom::Plan},
        // A box stacked on a box in the room's corner, the corner slanted by a joined vertex moved, two
        // lengths typed and an undo between (found by the property test, seed 271828): typing the top
        // wall's length moves the left wall along it, which turns the bottom wall 0.0075 degrees, and
        // the box under, keeping its distance from both walls of the corner, changes its shape by
        // 0.05 mm; the box on it goes whole with the corner it keeps its place to, so it is 0.05 mm
        // nearer to the far corner. It stays on the box, its shape as placed.
        {"box stacked on a box in a slanted corner, lengths typed round an undo",
         {{"solid.add", {{"room", "r"}, {"polygon", {{569.9999999999999, 50}, {569.9999999999999, 480}, {50, 480}, {50, 50}}}, {"height", 800}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800}, {"height", 300},
                         {"polygon", {{517.9999999999999, 93}, {517.9999999999999, 437}, {101.99999999999997, 437}, {101.99999999999997, 93}}}}}},
         {lengthCall(0, 2500), {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-185, -50}}}},
          lengthCall(0, 2282), {"undo", {}}, lengthCall(3, 2055), lengthCall(2, 2484)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 2u) << what;
             const geom::Polygon& under = room.solids[0].footprint;
             const geom::Polygon& stacked = room.solids[1].footprint;
             ASSERT_EQ(stacked.size(), 4u) << what;
             for (std::size_t k = 0; k < 4; ++k) {
                 EXPECT_NEAR(geom::distance(stacked[k], stacked[(k + 1) % 4]), k % 2 == 0 ? 344 : 416, kCaseNear) << what;
                 EXPECT_TRUE(geom::contains(under, stacked[k])) << what << ": off the box under it";
             }
             EXPECT_NEAR(geom::distance(stacked[0], stacked[2]), std::hypot(344, 416), kCaseNear) << what;
         },
         CaseRoom::Plan},
        // The left wall drawn as two walls in line, split halfway, and typed 400 mm shorter (found by
        // the property test, seed 303): the room wall runs along both parts and names the upper one,
        // whose end at the split is the end that moves, so the lower part was carried up whole and the
        // bottom wall leaned from its foot; the wall read 2 007 mm. The bottom wall shifts whole, with
        // the zone in its corner.
        {"zone in the corner of a wall drawn in two parts in line, the wall typed shorter",
         {zoneCall(casePolygon({50, 400, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {137.5, 137.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1250}}}}, lengthCall(3, 2000)},
         [](const model::Room& room, const std::string& what) {
             zoneBox({50, 400, 450, 800})(room, what);
             expectCaseBox(room.contour, {50, 2950, 450, 2450}, what + ", the room");
         },
         CaseRoom::Plan},
        // A zone from the left wall to the right one along the bottom wall, the wall split 600 mm from
        // the left and that part moved 400 mm out of the room, so that the longer part slants down to
        // it (found by the property test, seed 18): the zone keeps its depth against the longer part,
        // which it stands along most, but its corner on the left wall goes with the moved part, and the
        // joint of the parts is lent to it. Kept to the longer part's line, that corner stood on the
        // left wall 91 mm beyond the moved part, out of the room. Moved on, the zone follows both parts
        // again; moved back in line, the zone and its drain are as they stood.
        {"zone from wall to wall along a split wall, its shorter part moved out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         alongBothParts, CaseRoom::Plan},
        {"zone from wall to wall along a split wall, its shorter part moved out, the right wall moved in",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}, moveWallCall("w1", -400)},
         alongBothParts, CaseRoom::Plan},
        {"zone from wall to wall along a split wall, its shorter part moved out of the room and back",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {50, 2950, 50, 400}, what);
             expectCasePoint(caseZone(room).drain.at, {2225, 312.5}, what + ", drain");
         },
         CaseRoom::Plan},
        // A zone from the left wall to the right one along the bottom wall, the wall split 600 mm from
        // the left and its longer part moved 400 mm out of the room: the shorter part now slants
        // steeply from the left wall at y 27 down to the joint at (615, −350). The zone's corner on the
        // left wall goes with the shorter part; its corner above it, kept 350 mm off the longer part,
        // would stand below it and turn the zone's left side back, so the zone kept to the longer part
        // alone and stood 313 mm out of the room at the left wall, across the shorter part. Every point
        // of it goes with the part it stands across from: the zone keeps its 350 mm from the shorter
        // part at the left wall and from the longer part at the right one, the joint lent to it, and
        // its drain keeps its place to the corner on the nearer wall.
        {"zone from wall to wall along a split wall, its longer part moved out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [alongBothParts](const model::Room& room, const std::string& what) {
             alongBothParts(room, what);
             expectDeepFromEachPart(room, caseZone(room).polygon, 350, what);
             drainAt({2225, -87.5})(room, what);
         },
         CaseRoom::Plan},
        // The same moved back in line: the zone's corner above the left wall's foot, 350 mm off the
        // shorter part and 797 mm off the longer part's line, went with the longer part, as every point
        // off the part beside it did, and the zone came back 797 mm deep at the left wall. Where no edge
        // of the zone off its wall runs along the longer part, as here, where each point went with the
        // part it stands across from, a point nearer the shorter part goes with that part; a zone whose
        // far side runs along the longer part keeps its depth from it.
        {"zone from wall to wall along a split wall, its longer part moved out of the room and back",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         zoneAsPlaced({50, 2950, 50, 400}, {2225, 312.5}), CaseRoom::Plan},
        // A zone in the top corner of the left wall, reaching 14 mm past where the wall is split, the
        // bottom corner dragged out twice (found by the property test, seed 7): the first drag bends the
        // lower part a little off the upper one's line, the second bends it further and moves their
        // joint 2 mm down. The zone went with that joint, taken for a corner it stood in, and left the
        // top wall by 2 mm, though the room's corner it stands in stayed where it was. Parts of a wall
        // met nearly in line make no corner.
        {"zone in the corner at a split wall, the part below it bent twice",
         {zoneCall({50, 400, 1930, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 2060}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-60, -200}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-260, -400}}}}},
         zoneAsPlaced({50, 400, 1930, 2450}, {137.5, 2060}), CaseRoom::Plan},
        // A column set twice over in the top left corner, the top wall, which runs into it, typed 300 mm
        // longer (found by the property test, seed 101, when it read back every typed length): the
        // column the room wall names went with the wall's moved end, the other stayed, and the room
        // wall still ran into it: it kept its length. Every column with that face goes along.
        {"a column set twice over in the corner, the wall running into it typed longer",
         {zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}})},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}}, lengthCall(2, 2950)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectCasePoint(room.contour[2], {2950, 2450}, what + ", the wall's corner that stays");
             expectCasePoint(room.contour[3], {0, 2450}, what + ", its corner at the column");
             expectCaseBox(caseZone(room).polygon, {2550, 2900, 60, 410}, what + ", the zone");
         },
         CaseRoom::Plan},
        // The same with a column 300 mm square set into one 350 mm square there (found by the property
        // test, seed 101, once the column set twice over went along): the larger, whose face the
        // room wall runs into, went with the moved end and bared the smaller, which the wall then ran
        // into, 10 mm short. The room sees the two as one column: both go along.
        {"a column set into a larger one in the corner, the wall running into them typed longer",
         {zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}})},
         {{"column.add", {{"polygon", {{0, 2500}, {0, 2200}, {300, 2200}, {300, 2500}}}}},
          {"column.add", {{"polygon", {{0, 2500}, {0, 2150}, {350, 2150}, {350, 2500}}}}}, lengthCall(2, 2910)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectCasePoint(room.contour[2], {2950, 2450}, what + ", the wall's corner that stays");
             expectCasePoint(room.contour[3], {40, 2450}, what + ", its corner at the columns");
             expectCaseBox(caseZone(room).polygon, {2550, 2900, 60, 410}, what + ", the zone");
         },
         CaseRoom::Plan},
        // A box from wall to wall along the bottom wall split 600 mm from the left, its longer part
        // moved 400 mm out of the room, or its shorter part (found by the property test, seeds 18, 101
        // and 303): the box kept to the longer part and its depth from it, and its corner on the left
        // wall went 313 mm (91 mm) past the shorter part's face, out of the room, through the wall. Its
        // footprint goes as a zone's outline does, the joint of the parts lent to it: the longer part
        // moved out, each corner goes with the part it stands across from, 350 mm deep from the part
        // at each wall; the shorter part moved out, the box keeps its depth against the longer part
        // and its corner on the left wall goes with the moved part. Moved back in line, the joint is
        // dropped and the box is as placed.
        {"box from wall to wall along a split wall, its longer part moved out of the room",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         [boxAlongBothParts](const model::Room& room, const std::string& what) {
             boxAlongBothParts(room, what);
             expectDeepFromEachPart(room, room.solids.front().footprint, 350, what);
         },
         CaseRoom::Plan},
        {"box from wall to wall along a split wall, its shorter part moved out of the room",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}}},
         boxAlongBothParts, CaseRoom::Plan},
        {"box from wall to wall along a split wall, its longer part moved out of the room and back",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "after w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         boxAt({50, 2950, 50, 400}), CaseRoom::Plan},
        {"box from wall to wall along a split wall, its shorter part moved out of the room and back",
         {boxCall({50, 2950, 50, 400})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 400}}}}},
         boxAt({50, 2950, 50, 400}), CaseRoom::Plan},
        // A zone along the bottom wall, x 100 … 650, the wall split at x 600 (the room names its wall
        // after the longer part) and the shorter part, under the zone, bowed 290 mm out of the room and
        // straightened again (found by the property test, seed 303, once it found the wall a thing
        // stands against along the face of the plan wall at its place). Bowed, the curve is nearly a
        // half circle, and a place on the straight wall keeps its distance from the nearer end along
        // the curve: the middle of the zone's edge, 275 mm from the left end, goes onto a segment on
        // the curve's side, turned 45 degrees, and the zone, turned with it and kept as far off the
        // curve as before along that segment's normal, stands at (-8.9, -82.8), (307.7, 367.0),
        // (21.4, 568.4), (-295.1, 118.6): through the left wall, out of the room. Straightened, its edge
        // runs along no segment of the curve, so it was taken as it stood. Turned with a segment of a
        // deep bow out of the room, a thing would reach through the walls beside: it keeps its bearing
        // instead, comes out as far off the curve as it stood off the wall, and goes back straightened.
        {"zone along the shorter part of a split wall, that part bowed deep out of the room and straightened",
         {zoneCall({100, 650, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {512.5, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -290}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({100, 650, 50, 400}, {512.5, 312.5}), CaseRoom::Plan},
        // A zone from the left wall to the right one along the bottom wall, 980 mm deep, the right wall
        // split at y 1 025, 5 mm below the zone's corner on it, and the lower part bowed 350 mm into
        // the zone (the zone and the split of the property test's seed 2308305011). The curve's face
        // meets the upper part's at (2950, 1058.1), past the joint of the parts, so the stretch of the
        // upper part's line the corner stood on lies behind the curve: kept with that part, the corner
        // stayed at (2950, 1030), out of the room, the zone's edge from the curve's end at the bottom,
        // (2817.7, 50), running to it through the bulge. It goes with the curve instead: the zone keeps
        // its depth from the bottom wall and follows the curve up to its top edge, its corner on the
        // curve at (2896.9, 1030).
        {"zone from wall to wall along the bottom wall, its corner just past the split of the right wall, the lower part bowed into it",
         {zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_NEAR(caseBoxOf(zone).y1, 1030, kCaseNear) << what << ": its depth from the bottom wall";
             // The right end of its top edge stands on the room's face.
             Vec2 corner{-1e300, 0};
             for (const Vec2 q : zone)
                 if (std::abs(q.y - 1030) <= kCaseNear && q.x > corner.x) corner = q;
             EXPECT_LE(caseOffOutline(room.contour, corner), kCaseNear)
                 << what << ": its corner at (" << corner.x << ", " << corner.y << ") on the curve";
         },
         CaseRoom::Plan},
        // The same straightened again: the corner that went with the curve comes back from it onto the
        // wall's line, where it stood. Carried from behind the curve, it went to (4071.7, 1030), 1.1 m
        // out of the room, and the drain to (2689.4, 785).
        {"zone from wall to wall along the bottom wall, its corner just past the split of the right wall, the lower part bowed into it and straightened",
         {zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({50, 2950, 50, 1030}, {2225, 785}), CaseRoom::Plan},
        // A column set into the plan's bottom left corner, then the bottom wall drawn up past it, 50 mm
        // clear of its top, so that it stands outside the room; the left wall typed 160 mm longer
        // (found by the property test, seed 60606, when it read back every typed length, with a zone
        // that plays no part): the bottom wall shifted down with the wall's end and its face passed the
        // column's top by 10 mm, so the column stood in the room's corner and the wall read 2 150 mm,
        // untold. The column the wall would reach past its end goes along with that end, as the
        // bottom wall does: it stays 50 mm clear outside, and the room keeps its four walls with the
        // length typed.
        {"a column outside the room, a wall typed longer brings it into the room's corner",
         {},
         {lengthCall(0, 2500), {"column.add", {{"polygon", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}}}},
          lengthCall(0, 1850), {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2100}}}, lengthCall(3, 2160)},
         {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 4u) << what << ": the column cuts into the room";
             EXPECT_NEAR(geom::distance(room.contour[3], room.contour[0]), 2160, kCaseNear) << what << ": the wall typed";
             EXPECT_TRUE(told.empty()) << what << ": told " << (told.empty() ? "" : told.front());
         }},
        // A zone from the left wall to the right one along the bottom wall, the wall split at x 600, the
        // room typed 2 500 wide, the left part moved 400 mm down, so that the right part slants up to
        // the right wall, and that part then bowed 350 mm out of the room (found by the property test,
        // seed 40002). The bowed part goes on as a curve whose middle segment meets no segment the left
        // part goes on as, so the two were taken as parted by a step, and the zone's corner on the
        // left part went back onto the slanted part's line, the curve's chord: to (50, -456.9), 107 mm
        // below the left part, out of the room. Parts that still meet at a corner, one of them bowed,
        // are not parted: the corner stays on its part.
        {"zone from wall to wall along a split wall whose parts were moved out of line, the slanting part bowed out of the room",
         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {600, 0}}}}, lengthCall(0, 2500),
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](Vec2 q) { return geom::distance(q, {50, -350}) <= kCaseNear; }))
                 << what << ": its corner on the left part";
         },
         CaseRoom::Plan},
        // A zone in the bottom right corner and one from wall to wall along the top wall, 430 mm deep
        // (the property test's seed 40013); the left wall split at y 1 943.75, 76 mm below the second
        // zone, the room's bottom left corner dragged to (-200, -200), which slants the lower part, and
        // the upper part bowed 275 mm out of the room, nearly a half circle. Near its lower end the
        // curve's face runs almost level, too nearly along the top wall to meet the line 430 mm off
        // it; the zone's corner, carried there along the curve, was left on that segment at
        // (35.4, 1997.0), the zone's bottom edge passing under the joint of the parts, out of the
        // room. It goes to the segment that line crosses instead: the zone keeps its depth, its
        // corner on the curve at (-101.8, 2020).
        {"zone from wall to wall along the top wall, the left wall split below it, its corner dragged and the upper part bowed out far round",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          zoneCall({50, 2950, 2020, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2127.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -275}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_NEAR(caseBoxOf(zone).y0, 2020, kCaseNear) << what << ": its depth from the top wall";
             for (const Vec2 q : zone)
                 if (q.x < 2900) {
                     EXPECT_LE(caseOffOutline(room.contour, q), kCaseNear) << what << ": its corner at (" << q.x << ", " << q.y << ") on the curve";
                 }
         },
         CaseRoom::Plan},
        // The same straightened again: the zone stands where it stood before the bow.
        {"zone from wall to wall along the top wall, the left wall split below it, its corner dragged and the upper part bowed out far round and straightened",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          zoneCall({50, 2950, 2020, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2127.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1943.75}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200, -200}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", -275}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({50, 2950, 2020, 2450}, {775, 2127.5}), CaseRoom::Plan},
        // A zone against the right wall near its top, the room typed narrower and the wall 205 mm
        // thick, the wall split below the zone and its upper part bowed 305 mm out of the room, then
        // straightened (found by the property test, seed 80001). So thick a wall bowed so deep comes
        // into the room at the curve's ends, where the arc meets the next wall steeply, so the wall was
        // not taken for bowed out: the zone turned 50 degrees with the curve's segment its middle went
        // to, reaching 190 mm through the top wall, and straightened it stayed there, 330 mm off. The
        // face around the zone lies out of the room: the zone keeps its bearing, comes out to the curve
        // and straightened goes back.
        {"zone against a thick wall split below it, the upper part bowed deep out of the room",
         {zoneCall({2600, 2950, 1880, 2270}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 2172.5}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWall", {{"room", "r"}, {"wall", 1}, {"thickness", 205}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 1700}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -305}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const double right = caseBoxOf(zone.polygon).x1;
             expectCaseCorners(zone.polygon, {right - 350, right, 1880, 2270}, what + ": as it stood, moved out");
             EXPECT_NEAR(caseOffOutline(room.contour, {right, 1880}), 0.0, kCaseNear) << what << ": against the curve";
             expectCasePoint(zone.drain.at, {right - 262.5, 2172.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        {"zone against a thick wall split below it, the upper part bowed deep out of the room and straightened",
         {zoneCall({2600, 2950, 1880, 2270}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 2172.5}}})},
         {{"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWall", {{"room", "r"}, {"wall", 1}, {"thickness", 205}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2600, 1700}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -305}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2147.5, 2497.5, 1880, 2270}, {2235, 2172.5}), CaseRoom::Plan},
        // A box from wall to wall along the top wall, a vanity on it at its back over the right part,
        // the top wall split at x 1860 and its left part moved 340 mm out, so that the right part
        // slants down to the right wall (found by the property test, seed 80015). The box keeps its
        // depth from the left part, the part it stands along most, and its back follows the slanted
        // part, so the right of its outline narrows and it gains a corner at the joint. The vanity
        // then kept its place to the box's first corner, its front left one, as for any box reshaped to
        // another number of corners, and went 340 mm out with the front: 10 mm into the wall, off its
        // box. It keeps to the box's corner it is bound to, followed to where the joint laid in left
        // it: as far from the slanted back and from the right wall as before, turned with the back.
        {"vanity on a box from wall to wall at its back over the part of the split top wall the other part moved out",
         {boxCall({50, 2950, 2100, 2450}),
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1964}, {"y", 2411.5}, {"z", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {1860, 2500}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 340}}}}},
         [](const model::Room& room, const std::string& what) {
             onTheBox(room, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             const model::WallFrame right = caseWall(room, 1), slanted = caseWall(room, 2);
             EXPECT_NEAR(right.depth({o.pos[0], o.pos[1]}), 986, kCaseNear) << what << ": off the right wall";
             EXPECT_NEAR(slanted.depth({o.pos[0], o.pos[1]}), 38.5, kCaseNear) << what << ": off the slanted back";
             // Placed square to the top wall, it runs along the slanted back.
             EXPECT_NEAR(std::remainder(o.rot - std::atan2(slanted.along.y, slanted.along.x) * 180 / M_PI, 180.0), 0, kCaseNear)
                 << what << ": turned with the back, to " << o.rot;
             EXPECT_NEAR(o.pos[2], 800, kCaseNear) << what << ": on the box's top";
         },
         CaseRoom::Plan},
        // The same with the vanity at the box's back left corner, which the joint laid in renumbers:
        // the vanity's record names that corner where it went, so the left wall moved out next takes
        // the vanity along, not the joint's corner, which stays.
        {"vanity on a box from wall to wall at its back left corner, the split top wall's left part moved out, then "
         "the left wall",
         {boxCall({50, 2950, 2100, 2450}),
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 350}, {"y", 2411.5}, {"z", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {1860, 2500}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 340}}}},
          moveWallCall("w3", -200)},
         [](const model::Room& room, const std::string& what) {
             onTheBox(room, what);
             assetAt("vanity", {150, 2751.5}, 800)(room, what);
         },
         CaseRoom::Plan},
        // A zone from the bottom wall to the top one along the left wall, the room made narrower by
        // typed lengths, the left wall split at y 2 000 and again at y 1 015, and its upper part moved
        // 400 mm out of the room (found by the property test, seed 1): the middle part, joined to it,
        // now slants from (50, 1 024.8) to (-350, 2 009.8). The zone stood along the middle part most
        // but has no point on it, and went whole with it: a parallelogram across the room, off the
        // lower part and the upper one. Every point of it goes with the part it stands on or across
        // from, and its edge from the upper part to the lower one is lent both joints of the row. Its
        // drain keeps its place to the zone's corner on the lower part, which stays; the zone's far
        // side, leaning in from the lower part to the upper one, leaves it out there, and the user is
        // told. Moved back, the zone is as placed.
        {"zone from wall to wall along a wall split twice, its upper part moved out of the room",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2000}}}},
          {"wall.split", {{"wall", "after w3"}, {"segment", 0}, {"at", {0, 1015}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-400, 0}}}}},
         {}, CaseRoom::Plan, 0, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneWithinRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             const auto has = [&zone](Vec2 c) {
                 return std::any_of(zone.polygon.begin(), zone.polygon.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; });
             };
             for (const Vec2& c : room.contour)
                 if (c.x < 100) {
                     EXPECT_TRUE(has(c)) << what << ": the zone leaves the wall at the room's corner (" << c.x << ", " << c.y << ")";
                 }
             // Each far corner 350 mm off the part it stands across from.
             EXPECT_TRUE(has({400, 50})) << what << ": its far corner on the bottom wall";
             EXPECT_TRUE(has({0, 2450})) << what << ": its far corner on the top wall";
             EXPECT_EQ(zone.polygon.size(), 6u) << what << ": its own four points and the two joints";
             expectCasePoint(zone.drain.at, {312.5, 650}, what + ": the drain");
             const bool inZone = geom::contains(zone.polygon, zone.drain.at) || caseOffOutline(zone.polygon, zone.drain.at) <= kCaseNear;
             EXPECT_TRUE(inZone || wall_carry_runs::toldDrainOut(told, "душ", zone.drain.kind))
                 << what << ": the drain is out of its zone and the user is not told";
         }},
        {"zone from wall to wall along a wall split twice, its upper part moved out of the room and back",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 2000}}}},
          {"wall.split", {{"wall", "after w3"}, {"segment", 0}, {"at", {0, 1015}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {-400, 0}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {400, 0}}}}},
         zoneAsPlaced({50, 400, 50, 2450}, {312.5, 650}), CaseRoom::Plan},
        // A zone from wall to wall along the right wall, the wall split at y 500, the bottom wall moved
        // 400 mm out of the room, the room typed narrower, the upper part split again in line at
        // y 1 485 and the lower part made thinner, which steps its face 25 mm back (found by the
        // property test, seed 40020, when a zone with no point on the stretch it stands along most
        // first went with the parts its points stand on): the zone's corner on the lower part went
        // back with that part and the step cut into the zone. A part parted from the others by a step
        // lends no joint, and the zone keeps to the stretch it stands along most.
        {"zone from wall to wall along a wall split twice, the part at its foot stepped back",
         {zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -400}}}},
          lengthCall(0, 2900),
          {"wall.split", {{"wall", "after w1"}, {"segment", 0}, {"at", {3000, 1485}}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{2600, 2450}, {2600, -350}, {2950, -350}, {2950, 2450}}, {2687.5, 1850})(room, what);
         },
         CaseRoom::Plan},
        // Found by the property test (seed 646701406): a zone from the left wall to the right one along
        // the top wall, the wall split 600 mm from the right and its longer part moved 400 mm out of the
        // room, so that the shorter part slants up to it from the right wall; the shorter part split
        // again near the right wall and the bottom wall typed 110 mm shorter, which turns the piece at
        // the right wall about 49 degrees about its joint with the slanting part, to 55 mm long and
        // nearly upright. The piece is still the same plan wall, one end where it was and the other
        // taken along by the right wall: the zone's corner on the right wall goes with the piece, into
        // the room's corner, and is lent the piece's joint with the slanting part and that part's with
        // the long one; the drain keeps its place. (With a wall of the same face taken as the old one
        // only up to 45 degrees, no old wall went on as the piece and the corner went with the
        // slanting part, 6 mm out of the room.)
        {"zone from wall to wall along a split wall, its longer part moved out, the shorter part split and turned by a typed length",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2400, 2500}}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2880, 2580}}}},
          lengthCall(0, 2790)},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 + kCaseNear; })(room, what);
             expectCasePoint(caseZone(room).drain.at, {775, 2587.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        // The same, the bottom wall typed 10 mm longer, as the seed had it: the piece turns 2 degrees
        // the other way. The corner of the zone on the right wall went with the slanting part, whose
        // line meets the right wall 5.5 mm short of the room's corner, in the room, so that the zone
        // kept no joint and its edge ran from there straight to the left wall (its depth from its wall
        // 804 mm where 797); a point on a piece turned about the end it kept goes with that piece,
        // whichever side of its face the slanting part would leave it.
        {"zone from wall to wall along a split wall, its longer part moved out, the shorter part split and turned a little by a typed length",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2400, 2500}}}},
          {"wall.moveSegment", {{"wall", "after w2"}, {"segment", 0}, {"by", {0, 400}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {2880, 2580}}}},
          lengthCall(0, 2910)},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 + kCaseNear; })(room, what);
             expectCasePoint(caseZone(room).drain.at, {775, 2587.5}, what + ": the drain");
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90196): a zone 350 wide from the bottom wall to the top one along
        // the right wall of the plan room, its point drain 262.5 mm off the right wall; the bottom wall typed
        // 2 500 and then 2 100 long, which brings the right wall in, the right wall split at y 500 and again at
        // y 100, and the joint of its lowest part with the middle one dragged to (2 190, 260), which leans both
        // out of line with the top part. The zone keeps against all three parts: its corner at the bottom goes
        // with the lowest part, which the drag turned about its foot, to the room's corner at (2 148.04, 50),
        // both joints of the parts are lent to it, and the drain keeps its place. Joined to the top part, the
        // one the zone stands along most, only through the middle one, the lowest part was taken for none
        // beside it: the corner stayed on the top part's line, 1.96 mm behind the lowest part's face, and the
        // zone's edge from the lower joint ran straight to its corner at the top, up to 9 mm off the middle
        // part.
        {"zone from wall to wall along a right wall split twice, the joint of its lowest part dragged out of line",
         {rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1850.0}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2200.0, 500.0}}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2200.0, 100.0}}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2190.0, 260.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_EQ(caseZone(room).polygon.size(), 6u) << what << ": the zone's four corners and the two joints of the parts";
             zoneKeeps({{1800, 2450}, {1800, 50}, {2148.04, 50}, {2139.96, 260.0801}, {2150, 501.0412}, {2150, 2450}},
                       {1887.5, 1850})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90012): a zone 350 wide from the bottom wall to the top one
        // along the right wall of the plan room, a linear drain 700 long 87.5 mm off its left side; the
        // right wall split at y 1 756, its joint dragged to (2 800, 1 556), the bottom wall moved 400 mm
        // down and typed 2 545 long, which leans both parts out of line, then the lower part bowed 350 mm
        // out of the room and straightened. The bow takes the grate 14.9 mm right and 1.5 mm down, across
        // the curve whose last point is the joint with the upper part; straightened, the drain is
        // measured back across the same face, through that joint, and stands again at
        // (2 306.40, 1 991.00)–(1 931.03, 1 400.15), where it stood before the bow. A point drain in
        // the same zone, beside the joint, comes back alike.
        {"linear drain of a zone from wall to wall along the leaning lower part of a split right wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1556.25, 2545, "w1"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1882.282, 2450}, {2242.122, -350}, {2595, -350}, {2348.535, 1567.805}, {2908.998, 2450}}, what);
             expectCasePoint(caseZone(room).drain.a, {2306.398, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1931.031, 1400.154}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        {"point drain of a zone from wall to wall beside the joint of the leaning lower part of a split right wall bowed and straightened",
         {rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1641.0}}})},
         leaningSplitBowEdits(1556.25, 2545, "w1"),
         [](const model::Room& room, const std::string& what) {
             expectCasePoint(caseZone(room).drain.at, {2084.042, 1641.0}, what + ": the drain");
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90012, once the lower part's case held): the same zone and
        // linear drain, the same split, drag and typed lengths, then the upper part of the right wall
        // bowed 350 mm out of the room and straightened. Bowed, the curve's face meets the lower part's
        // face 49.5 mm past the joint of the parts, at (2 342.22, 1 616.94), and the zone's corner at
        // the joint goes there: that point is the curve's end, the joint of the two parts, though the
        // curve's end segment turns across the lower part, since a bowed part faces the room as its
        // chord does. Straightened, the corner goes back with the curve's end to the joint at
        // (2 348.54, 1 567.80), and the drain to (2 306.40, 1 991.00)–(1 931.03, 1 400.15), where it
        // stood before the bow. Taken for the zone's own point along the lower part, the corner stayed
        // 49.5 mm past the joint, and the drain about 50 mm off.
        {"linear drain of a zone from wall to wall along the leaning upper part of a split right wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1556.25, 2545, "after w1"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1882.282, 2450}, {2242.122, -350}, {2595, -350}, {2348.535, 1567.805}, {2908.998, 2450}}, what);
             expectCasePoint(caseZone(room).drain.a, {2306.398, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1931.031, 1400.154}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        // Found by the property test (seed 90012, once the upper part's case held): the same zone and
        // linear drain, the same split, the joint dragged to (2 800, 1 806.25), the bottom wall moved
        // 400 mm down and typed 2 538 long, then the top wall bowed 350 mm out of the room and
        // straightened. The drain's end at the top stands 262.5 mm off the upper part and 459 mm below
        // the top wall, in front of the joint of the parts, which pokes into the zone: seen from the
        // zone's corner at the top, it stands 4.3 mm past the joint along the upper part, but not
        // beside the lower part either. It keeps its place by the upper part, the edge from its corner,
        // and the bow and the straightening give it back where it stood, at (2 146.16, 1 991)–(1 688.06,
        // 1 461.72). Taken for beside the lower part, it kept its distance from that part's line as
        // the bow tilted the zone's top edge, and came back 237 mm left, 441.9 mm off the upper part.
        {"linear drain of a zone from wall to wall along a split right wall leaning out of line, beside the joint, the top wall bowed and straightened",
         {rightWallZone(linearRightDrain)},
         leaningSplitBowEdits(1806.25, 2538, "w2"),
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{1925.826, 2450}, {2235.861, -350}, {2588, -350}, {2347.451, 1822.457}, {2890.597, 2450}}, what);
             EXPECT_NEAR(caseWall(room, 2).depth(caseZone(room).drain.a), 262.5, kCaseNear) << what << ": the drain's end a from the upper part";
             expectCasePoint(caseZone(room).drain.a, {2146.161, 1991.0}, what + ": the drain's end a");
             expectCasePoint(caseZone(room).drain.b, {1688.059, 1461.715}, what + ": the drain's end b");
         },
         CaseRoom::Plan},
        // Seed 90216: a vanity in the corner of the left wall and the bottom wall, 12 mm off each. The
        // room typed 2 500 wide, then 2 100 high (which takes the left wall to x 400), and the bottom
        // wall split at x 520: its side runs 58 mm along the short part at the corner and 392 along
        // the long part. The corner dragged out to (200, −200) leans the left wall and turns the short
        // part to slant across the corner, the long part left where it was: the vanity turns with the
        // left wall and keeps to the long part, 262 up the left wall's face from where that face's line
        // meets the long part's face (268.66, 50), 12 mm off the left wall, not 262 from the room's
        // new corner at (257.15, −105.32), where it would cut through both parts of the bottom wall.
        {"vanity in the corner of the left wall and a split bottom wall, the corner dragged out",
         {vanityAlong(3, 262)},
         {lengthCall(0, 2500),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {520.0, 0.0}}}},
          lengthCall(2, 2100),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {200.0, -200.0}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {299.977, 310.398}, what + ": where it stands");
             EXPECT_NEAR(o.rot, 85.7636, 1e-3) << what << ": its turn, the left wall's";
         },
         CaseRoom::Plan},
        // The same case shrunk a fourth way (seed 90159 at case 39 502): the zone 930 deep in the corner
        // of the bottom wall and the right wall, the right wall split at y 518.75, the bottom wall moved
        // 20 mm down, the room's wall 0 typed 2 500 and 2 100, which leans the upper part from the joint
        // at (2 150, 528.46) up to (2 925.89, 2 450), the zone's top corner on the lower part's line past
        // the joint, at (2 150, 960); then the lower part bowed 265 mm out of the room and straightened.
        // Bowed, the corner goes along the zone's top edge onto the upper part's face at (2 324.25, 960);
        // straightened, its edge from the zone's corner in the room's corner tells that the bow slid it
        // off the lower part's line, and it goes back onto that line, the zone as it was.
        {"zone in a corner along a split wall past its joint, the part above leaning by typed lengths, the lower part bowed out of the room and straightened",
         {leaningPastJointZone()},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 518.75}}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, -20}}}},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -265}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2150, 960}, {1800, 960}, {1800, 30}, {2150, 30}}, {2062.5, 727.5}), CaseRoom::Plan},
    };
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeItInAPlanRoom)
{
    for (const CarryCase& c : planRoomCases()) runCarryCase(c);
}

}  // namespace
}  // namespace qor::desktop
