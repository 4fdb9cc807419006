// The wall carry case by case: rows in a single plan room drawn another way: clockwise, with a
// leaning or bowed wall, or with some of its walls drawn the other way round.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

using namespace carry_cases;

std::vector<CarryCase> drawnAnotherWayCases()
{
    // The cases at the split left wall whose upper part leans off the lower part's line
    // (PlanSlantedLeftUpward): the left wall split at y 1 962.5, the right wall typed 2 068 long, the
    // wall `bowed` bowed 350 mm out of the room (the top wall w2, its sagitta -350, or the left wall's
    // lower part w3, its sagitta 350) and, where `straightened`, straightened again; the zone in the
    // corner of the top wall and the left wall.
    const auto leaningUpperPartEdits = [](const char* bowed, double sagitta, bool straightened) {
        std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0, 1962.5}}}},
                                          lengthCall(1, 2068),
                                          {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", sagitta}}}};
        if (straightened) edits.push_back({"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", 0}}});
        return edits;
    };
    // The bottom wall of the clockwise plan room with its walls drawn from their other ends split at
    // x 600, the room's bottom left corner dragged to (-200, -200), the longer part split again at
    // x 1 782 and its part from x 600 made `thickness` thick.
    const auto recessedMiddleEdits = [](double thickness) {
        return std::vector<cmd::api::Call>{
            {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {600, 0}}}},
            {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {-200, -200}}}},
            {"wall.split", {{"wall", "after w3"}, {"segment", 0}, {"at", {1782, 0}}}},
            {"wall.setThickness", {{"wall", "after w3"}, {"thickness", thickness}}}};
    };
    // A zone from the left wall to the right one along that wall, 350 deep, its drain 262.5 mm up,
    // through those edits: it has exactly the corners given, its drain where it stood.
    const auto recessedMiddleZone = [&recessedMiddleEdits](const std::string& what, double thickness,
                                                           const geom::Polygon& corners) {
        return CarryCase{what,
                         {zoneCall({50, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}})},
                         recessedMiddleEdits(thickness),
                         [corners](const model::Room& room, const std::string& what) {
                             expectZoneInRoom(room, what);
                             zoneKeeps(corners, {2225, 312.5})(room, what);
                             EXPECT_EQ(caseZone(room).polygon.size(), corners.size()) << what << ": the zone's points";
                         },
                         CaseRoom::PlanClockwiseReversed};
    };
    // The zone's corners through them with the part made 50 thick: the room's corner, the joint of the
    // slanting part, the step's two ends, the corner at the right wall, and its far side 350 mm up from
    // the thinner part's face.
    const geom::Polygon recessedMiddle{{2950, 375}, {-107.27041, 375}, {-145.0273, -134.718}, {493.8447, 25},
                                       {1782, 25},  {1782, 50},        {2950, 50}};
    // The left wall of the clockwise room drawn downward (PlanClockwiseLeftDownward) split at y 837.5,
    // and the edits after `before`: the room's wall 0 typed 2 500 long and back to 2 900, twice.
    const cmd::api::Call leftSplit{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 837.5}}}};
    const auto typedBackTwice = [](std::vector<cmd::api::Call> before) {
        for (int k = 0; k < 2; ++k)
            for (const double length : {2500.0, 2900.0}) before.push_back(lengthCall(0, length));
        return before;
    };
    const cmd::api::Call leftCornerZone = zoneCall(geom::Polygon{{50, 1470}, {400, 1470}, {400, 2450}, {50, 2450}},
                                                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1715}}});
    return {
        // A column in the corner under the top wall, the wall drawn past it and bowed: the column's face
        // parts the curve, and straightened the wall gives the zone in its middle back its place.
        {"zone in the middle of a wall a column parts, bowed and straightened",
         {zoneCall({1325, 1675, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1412.5, 2187.5}}})},
         {{"column.add", {{"polygon", {{3000, 2500}, {2700, 2500}, {2700, 2200}, {3000, 2200}}}}},
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 3060}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 250}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({1325, 1675, 2100, 2450}), CaseRoom::PlanClockwise},
        // Found by the property test (seed 7002).
        {"window near a corner a column stands in, the next wall bowed and straightened",
         {{"opening.add", {{"wall", 0}, {"x", 2500}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {lengthCall(0, 2850),
          {"column.add", {{"polygon", {{3000, 0}, {3000, 300}, {2700, 300}, {2700, 0}}}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.moveSegment", {{"wall", "w2"}, {"segment", 0}, {"by", {160, 0}}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 265}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         openingAlong({450, 50}, {100, 50}), CaseRoom::PlanClockwise},
        // A zone from the left wall to the slanted right one, against the bottom wall: bowed, that wall
        // takes the zone's two corners on it to the ends of the curve, and straightened gives them back.
        {"zone from wall to slanted wall, the wall it stands against bowed and straightened",
         {zoneCall(geom::Polygon{{2997.6413, 400}, {50, 400}, {50, 50}, {2955.6413, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2252.855975, 312.5}}})},
         {lengthCall(3, 2000), {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 335}}},
          {"wall.setArc", {{"wall", "w3"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{3006.6352, 400}, {50, 400}, {50, 50}, {2956.6352, 50}}, {2257.67855, 312.5}),
         CaseRoom::PlanClockwiseSlanted},
        // The same against the top wall: the curve's end segments look at the slanted wall across the
        // zone, yet the curve as a whole does not, so the zone still spans from the left wall to the
        // slanted one.
        {"zone from wall to slanted wall along the top wall, that wall bowed and straightened",
         {zoneCall(geom::Polygon{{50, 2100}, {3201.641, 2100}, {3243.641, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {905.89505, 2187.5}}})},
         {lengthCall(0, 2511), lengthCall(0, 2111), {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{844.641, 2100}, {3201.641, 2100}, {3243.641, 2450}, {844.641, 2450}}, {1700.536, 2187.5}),
         CaseRoom::PlanClockwiseSlanted},
        // Bowed far out, the zone's far corner comes to the segment in the curve's middle, which carries
        // no place of the straight wall; the zone is bound to it, and the curve's segments turned far
        // from its first are still the wall it spans to.
        {"zone 1 000 deep from wall to wall, a wall it spans to bowed far out and straightened",
         {zoneCall({50, 2950, 50, 1050}, json{{"drainKind", "point"}, {"drainAt", {2225, 800}}})},
         {lengthCall(0, 2500), lengthCall(3, 2000), lengthCall(0, 2100),
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneBox({850, 2950, 50, 1050}), CaseRoom::PlanClockwise},
        // A vanity on the bottom wall 262 mm from the right corner, the wall split left of it and its
        // right part moved 400 mm into the room: the vanity stays on that part's face, 262 mm from the
        // corner, while the left part now slants up to the moved one.
        {"vanity on a split wall, the part it stands on moved into the room",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {0, 400}}}}},
         objectAt({2688, 462}), CaseRoom::PlanClockwise},
        // A zone from wall to wall along the whole right wall, the wall split twice, 2 000 and 1 240 mm
        // up: typing the bottom wall 400 mm shorter moves the lowest part in and leans the middle one
        // to the top part. The zone goes whole with the lowest part, the one it stands along most,
        // though the middle of where it touches the wall is on the middle part; its drain with it
        // (found by the property test, seed 202).
        {"zone from wall to wall along a wall split twice, the room made narrower",
         {zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000, 1240}}}}, lengthCall(0, 2500)},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2200, 2550, 50, 2450}, what);
             expectCasePoint(caseZone(room).drain.at, {2287.5, 1850}, what + ", drain");
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A vanity near the right end of the bottom wall, that wall justified to the face the room sees
        // and split at x 1 345: typing the right wall shorter moves only the part beyond the split, and
        // the vanity, on that part, goes up with it and stands against it, now the room's wall 1 (found
        // by the property test, seed 4105).
        {"vanity on the part of a split wall justified to its face, the right wall typed shorter",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312}}}},
         {{"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}}, lengthCall(0, 2590),
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}}, lengthCall(1, 1650),
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {1345, 400}}}}, lengthCall(1, 1250)},
         [](const model::Room& room, const std::string& what) {
             expectVanityAgainst(room, 1, what);
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2638, 812}, what);
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // Found by the property test (seed 1942472755): a band across the right wall, a column set into
        // its bottom corner, the wall split above the column and its upper part typed shorter, which
        // moves the lower part down past the column. The face above the column runs along both parts
        // and names the longer one, first the lower part and then the upper: the band stays on that
        // face, across it, and none goes to the bit of the lower part's face the edit opened below the
        // column.
        {"band across a split wall beside a column, the part that face names changed by a typed length",
         {{"region.border", {{"room", "r"}, {"surface", "wall:1"}, {"sku", "B"}, {"name", "пояс"}, {"y", 350.0}}}},
         {{"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"column.add", {{"polygon", {{3000, 0}, {3000, 300}, {2700, 300}, {2700, 0}}}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1737.5}}}},
          lengthCall(0, 2250),
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 1133}}}},
         [](const model::Room& room, const std::string& what) {
             int above = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w) {
                 const model::WallFrame f = caseWall(room, w);
                 if (geom::distance(f.origin, {2950, 2450}) < kCaseNear && geom::distance(f.end(), {2950, 300}) < kCaseNear)
                     above = w;
             }
             ASSERT_GE(above, 0) << what << ": no face above the column";
             const std::string key = "wall:" + std::to_string(above);
             const CaseBox b = caseBoxOf(caseBand(room, key).polygon);
             EXPECT_NEAR(b.x0, -1, kCaseNear) << what << ": the band's start";
             EXPECT_NEAR(b.x1, caseWall(room, above).length + 1, kCaseNear) << what << ": the band's end";
             EXPECT_NEAR(b.y0, 350, kCaseNear) << what << ": the band's height";
             for (const auto& [face, finish] : room.finishes) {
                 if (face == key) continue;
                 for (const model::Region& r : finish.regions) EXPECT_NE(r.name, "пояс") << what << ": a band on " << face;
             }
         },
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 69). A vanity on the lower part of the slanted right wall,
        // split 650 mm up, the room made 10 mm longer at the bottom (which turns the lower part a little
        // off the upper one's line) and the upper part moved 400 mm out: the joint would slide along the
        // lower part's line to where it meets the moved part's, 220 m away (the two are nearly in line),
        // drawing the lower part back through its far end and the room into a sliver. The joint moves
        // with the upper part instead, as at a part in line, and the lower part turns out to it about its
        // foot: the vanity goes with it, turned with it, as far from its face as before.
        {"vanity on a split slanted wall, the other part moved out after the room was lengthened",
         {{"object.place", {{"asset", "vanity"}, {"wall", 1}, {"along", 2105.218235906721}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3078, 650}}}},
          lengthCall(3, 2410),
          {"wall.moveSegment",
           {{"wall", "after w1"}, {"segment", 0}, {"by", {397.15073539476884, -47.65808824737226}}}}},
         [](const model::Room& room, const std::string& what) {
             expectVanityAgainst(room, 1, what);
             const CaseBox b = caseBoxOf(room.contour);
             EXPECT_LT(b.x1 - b.x0, 5000) << what << ": the room stays about as wide as it was";
             EXPECT_LT(b.y1 - b.y0, 5000) << what << ": the room stays about as deep as it was";
         },
         CaseRoom::PlanSlanted},
        // Found by the property test (seed 3980172827): a zone in the bottom corner of the right wall, the
        // wall split 2 000 mm up and its lower part bowed 350 mm into the room. The room's right wall ran
        // along both parts, so its face now runs along the curve and the straight upper part: the drain
        // was measured across that straight part, which it does not lie across from, and stayed 87 mm
        // from the old wall, beyond the curve; straightened again, it went on to the room beside. It
        // keeps its share of the way across the zone from the curve, and straightened it is back.
        {"zone in a corner of a split wall, the part at the corner bowed into it",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwise},
        {"zone in a corner of a split wall, the part at the corner bowed into it and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
         },
         CaseRoom::PlanClockwise},
        // The same by a few millimetres (found by the property test, seed 646701406): a zone from the
        // left wall to the slanted right wall, its corner on the right wall's face a few millimetres
        // above where the wall is split, the upper part bowed 350 mm into the room: the corner stayed on
        // the upper part's old line, 13 mm beyond the curve; it goes onto the curve with that part.
        {"zone from wall to wall, its corner just past a split of the wall, the part above bowed into it",
         {zoneCall(geom::Polygon{{50, 50}, {2955.6413, 50}, {3020.4413, 590}, {50, 590}},
                   json{{"drainKind", "point"}, {"drainAt", {2265.68, 455}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3069.6, 580}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwiseSlanted},
        // Found by the property test (seed 5555): a zone 940 deep from the left wall to the right one,
        // the left wall split 470 mm up and the bottom wall typed shorter, which moves the part below
        // the split into the room and slants the part above: the zone keeps to that part, which it
        // stands along most, both its left corners on that part's line. The part bowed out, the corner
        // below the curve went onto the line of the curve's end segment; straightened, the wall kept
        // that corner off the line, measured from the segment the zone's other corner stood on, and
        // the zone no longer reached the left wall. It goes with the end segment and comes back.
        {"zone from wall to wall along a wall whose split neighbour is bowed out and straightened",
         {zoneCall({50, 2950, 50, 990}, json{{"drainKind", "point"}, {"drainAt", {2225, 755}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0, 518.75}}}}, lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             // The slanted part above the split: the wall from (450, 523.7) up to the top wall.
             int upper = -1;
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 if (std::abs(caseWall(room, w).along.x) > 0.1 && std::abs(caseWall(room, w).along.y) > 0.9) upper = w;
             ASSERT_GE(upper, 0) << what << ": no slanted part above the split";
             int onUpper = 0;
             for (const Vec2& q : zone) onUpper += std::abs(caseWall(room, upper).depth(q)) <= kCaseNear ? 1 : 0;
             EXPECT_EQ(onUpper, 2) << what << ": the zone's corners on the part above the split";
             expectCaseBox(zone, {355.866888, 2950, 50, 990}, what);
             expectCasePoint(caseZone(room).drain.at, {2225, 755}, what + ", drain");
         },
         CaseRoom::PlanClockwise},
        // Bowed into a zone, a part of a split wall beside a straight one. A zone along the bottom wall
        // from the left wall to the right one, 1 090 mm deep, two of the room's lengths typed, the right
        // wall split 672 mm up and its upper part bowed 350 mm into the room: the zone's top corner went
        // onto the curve and its bottom corner stayed on the lower part, and the zone's side between
        // them cut through the curve above the split (found by the property test, seeds 646701406 and
        // 3797054612). Its side now follows the wall from the lower part over the joint of the parts
        // and along the curve, as it follows a whole wall bowed into it.
        {"zone from wall to wall, the part of a split wall above its lower corner bowed into it",
         {zoneCall({50, 2950, 50, 1140}, json{{"drainKind", "point"}, {"drainAt", {2225, 867.5}}})},
         {lengthCall(3, 2000), lengthCall(0, 2500), {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 672}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectSlopesLaid, CaseRoom::PlanClockwise},
        // The room's right wall split in its middle, the part at the zone's corner bowed into it and
        // straightened: the room's wall along both parts, as long as each other, names the upper one
        // (seed 3980172827).
        {"zone in a corner of a wall split in its middle, the part at the corner bowed into it and straightened",
         {zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {2600, 2950, 50, 400}, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
             expectCasePoint(caseZone(room).drain.at, {2862.5, 312.5}, what + ", drain");
             EXPECT_EQ(caseZone(room).walls, (std::vector<int>{0, 1})) << what << ": the walls it keeps to";
         },
         CaseRoom::PlanClockwise},
        // A box from wall to wall along the bottom wall of the clockwise plan room with its right wall
        // leaning, a box stacked on it, the bottom wall split 600 mm from its right end, the room's wall
        // 0 typed 2 616 and the split's joint then dragged to (2200, -200) (found by the property test,
        // seed 90036, once the zone along a split shared wall bowed and straightened held). The
        // lower box goes with both parts of the bent wall, the joint lent to it as a fifth corner, its
        // far side along the left part, turned 6 degrees down. The upper box is bound to the lower
        // box's right front corner (mapped from index 3 to 4), whose longer side now runs only to the
        // lent joint, along the right part, turned 14 degrees up; turned with that side it swung its
        // left end out through the left part of the wall, 560 mm past it. It keeps its place in the
        // frame of the lower box's part under it instead, the left one, which it stands along most: as
        // far from that part's face as before, 35 mm, and 3.02 mm along it from the lower box's corner
        // at the left wall, turned as the part. Its right front corner then stands over the right part,
        // 125 mm past its face: bent so, the lower box holds no box of that size whole (turned and set
        // at its best, one corner stays 39 mm off), and the box keeps its shape.
        {"box stacked on a box from wall to wall along the bottom wall, the bottom wall split, typed, its joint dragged",
         boxStackedOnWallToWallBox(), splitJointDragged(),
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             ASSERT_EQ(room.contour.size(), 5u) << what;
             ASSERT_EQ(upper->footprint.size(), 4u) << what;
             // Wall 4 is the left part of the bottom wall, from the left wall to the joint.
             expectDepthsFrom(room, upper->footprint, {{4, {315, 315, 35, 35}}}, what);
             const model::WallFrame left = caseWall(room, 4);
             EXPECT_NEAR(std::abs(left.position(upper->footprint[2]) - left.position(room.contour[4])), 3.02283, kCaseNear)
                 << what << ": its place along the left part, from the left wall";
             EXPECT_NEAR(geom::distance(upper->footprint[0], upper->footprint[1]), 2358.11304, kCaseNear) << what << ": its shape";
             for (const Vec2& q : {upper->footprint[0], upper->footprint[1], upper->footprint[2]})
                 EXPECT_TRUE(geom::contains(lower->footprint, q))
                     << what << ": the corner (" << q.x << ", " << q.y << ") of the upper box is off the lower one";
         },
         CaseRoom::PlanClockwiseSlanted},
        // The same, the joint then dragged back into line: the lower box's side runs straight again,
        // and the upper box, kept to the part it stood along, comes back where it stood.
        {"box stacked on a box from wall to wall along the bottom wall, the bottom wall split, typed, its joint dragged and back",
         boxStackedOnWallToWallBox(), splitJointDragged(true),
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             ASSERT_EQ(upper->footprint.size(), 4u) << what;
             const geom::Polygon placed{{2700.77717, 365.0}, {342.66413, 365.0}, {342.66413, 85.0}, {2667.17717, 85.0}};
             for (std::size_t k = 0; k < 4; ++k) expectCasePoint(upper->footprint[k], placed[k], what + ": a corner of the upper box");
         },
         CaseRoom::PlanClockwiseSlanted},
        // A box 350 deep from wall to wall along the top wall, drawn rightward, and a box 2 320 × 280
        // stacked on it, as the property test placed them (seed 90193): the lower box's corner at the
        // right wall and the top wall a hair short of x 2 950, which binds the upper box to that corner.
        // The right wall justified left, which takes its face 50 mm out, and the room's wall 0 typed
        // 2 620 take both boxes with it, the upper one to 60 … 2 380; the top wall split at x 534 and
        // its part over the boxes bowed 350 mm out of the room lends the lower box the curve's end at
        // the split as a corner, and the upper box turns with the lower box's side along the bowed part,
        // which it stands along most. Straightened, that side runs straight through the joint again, as
        // long as the whole top side: the upper box keeps to the part it stood along most while it was
        // bowed, measured as far as the part ran before the edit, and comes back where it stood before
        // the bow.
        {"box stacked on a box from wall to wall along the top wall drawn rightward, the top wall split, its part over the boxes bowed and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", {{50.0, 2100.0}, {2950.0, 2100.0}, {2949.9999999999995, 2450.0}, {50.0, 2450.0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{340.0, 2135.0}, {2660.0, 2135.0}, {2660.0, 2415.0}, {340.0, 2415.0}}}}}},
         {{"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          lengthCall(0, 2620),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {534.0, 2500.0}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         upperBoxAt({60, 2380, 2135, 2415}), CaseRoom::PlanTopRightward},
        // A zone 350 deep from the left wall to the right wall leaning 300 mm, along the top wall, its
        // drain a quarter of the way in from the left wall and from its far side (found by the property
        // test, seed 90193, once the box stacked above held; with the top wall drawn rightward, and so
        // with it drawn leftward): the right wall justified left, which takes its face 50 mm out, the
        // room's wall 3 typed 2 000, the top wall split at x 660 and its right part bowed 300 mm out of
        // the room, which lays the zone along the chord from the left part's end to where the curve's
        // face meets the leaning wall's, 1.94 mm below the top wall's face. That end is within touching
        // distance of the left part's line run on past the part, but the zone stands along the left
        // part itself for 621 mm only, against the chord's 2 621: straightened, its corner on the
        // leaning wall keeps its depth from the chord, 350 mm, and comes back where it stood before the
        // bow.
        {"zone from wall to wall along the top wall at a leaning wall, the top wall split, its part at the leaning wall bowed and straightened",
         {zoneCall(geom::Polygon{{50.0, 2100.0}, {3201.6413, 2100.0}, {3243.6413, 2450.0}, {50.0, 2450.0}},
                   json{{"drainKind", "point"}, {"drainAt", {840.535325, 2187.5}}})},
         {{"wall.edit", {{"wall", "w1"}, {"justify", "left"}}},
          lengthCall(3, 2000),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {660.0, 2500.0}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -300}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt({{50, 2100}, {3242.857115, 2100}, {3292.8571, 2450}, {50, 2450}}, {840.535325, 2187.5}),
         CaseRoom::PlanSlanted},
        // A vanity against the top wall near its left end, the room narrowed, a column set against the
        // top wall at x 1990 … 2200, the top wall moved down onto the column's face and its right end
        // then raised 10 mm by a joined vertex moved (found by the property test, seed 424): the column
        // now stands 9 mm into the room and parts the top wall into a 4 mm piece right of it and the
        // long piece left of it, while its own face lies on the top wall's old line. The vanity keeps
        // its back to the long piece, turned with it, 12 mm off it.
        {"vanity against a top wall a column then parts, the wall turned off the column's face",
         {{"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 2588}}},
          {"object.place", {{"asset", "vanity"}, {"wall", 2}, {"along", 332}}}},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"column.add", {{"polygon", {{2200, 2500}, {1990, 2500}, {1990, 2290}, {2200, 2290}}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -160}}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 0}, {"joined", true}, {"to", {2255, 2350}}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 2u) << what;
             const model::Object& o = room.objects[1];
             ASSERT_GE(o.wall, 0) << what << ": it stands against no wall";
             ASSERT_LT(static_cast<std::size_t>(o.wall), room.wallSources.size()) << what;
             EXPECT_EQ(room.wallSources[static_cast<std::size_t>(o.wall)].wall, "w1") << what << ": its wall";
             const model::WallFrame wall = caseWall(room, o.wall);
             EXPECT_GT(wall.length, 1900) << what << ": not the top wall's part left of the column";
             EXPECT_NEAR(wall.depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": off its wall";
             EXPECT_NEAR(wall.position({o.pos[0], o.pos[1]}), 332, 1) << what << ": along its wall";
         },
         CaseRoom::PlanClockwiseTopLeftward},
        // A box from the left wall 870 mm along the bottom wall, that wall split at x 1185, the room
        // narrowed, the left part typed shorter, the right part moved 260 mm out, which slants the left
        // part down to it, and the right wall typed longer, which moves the right part further out
        // (found by the property test, seed 60606): the box lies along the slanted part from the
        // corner with the left wall almost to the corner with the right part, which it reaches with a
        // point. It stands in the corner with the left wall, which the edit opens: it keeps its
        // distances from the left wall and from the slanted part.
        {"box along a slanted part of a split wall from corner to corner, the corner opened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", {{920, 50}, {920, 400}, {50, 400}, {50, 50}}}}}},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {1185, 0}}}}, lengthCall(0, 2500),
          {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 915}}},
          {"wall.moveSegment", {{"wall", "after w3"}, {"segment", 0}, {"by", {0, -260}}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 2806}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), 4u) << what;
             for (const Vec2& q : box)
                 EXPECT_TRUE(std::abs(q.x - 50) <= kCaseNear || std::abs(q.x - 920) <= kCaseNear)
                     << what << ": (" << q.x << ", " << q.y << ") off its place from the left wall";
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // A room the plan no longer closes, its left wall removed, is kept as it was: the bottom wall
        // split at x 2 400 and its part at the corner removed after leave the vanity in the corner of
        // the left wall and the bottom one, where it stood.
        {"vanity in a corner of a room the plan no longer closes, the part of a split wall at the corner removed",
         {vanityAlong(3, 262)},
         {{"wall.remove", {{"wall", "w0"}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2400, 0}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -400}}}},
          {"wall.remove", {{"wall", "after w3"}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(geom::ccw(room.contour), {50, 2950, 50, 2450}, what + ", the room as it was");
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 312}, what);
             EXPECT_EQ(o.wall, 3) << what << ": the wall it stands against";
             EXPECT_EQ(o.wallCorner, 0) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwise},
        // The plan room with its right wall leaning and its left wall drawn up from its foot, a short
        // wall drawn on from the left wall's top out of the room, a column in the bottom left corner,
        // the top wall typed 3 680 on the plan, which leans the left wall, then the room's left wall
        // typed 2 395 (found by the property test, seed 90078). The top wall shifts whole up the left
        // wall; the short wall's end at the joint goes along and its far end stays, so it leans into
        // the room and its face cuts the corner, which then moves up by less than the shift: the wall,
        // from the column to that face, read 2 387.70 and nothing was told. The shift is corrected by
        // what the wall reads, so the wall reads as typed.
        {"left wall with a short wall drawn on from its top, the wall typed longer past a column",
         {},
         {{"wall.add", {{"points", {{0, 2500}, {-250, 2700}}}, {"thickness", 100}}},
          {"column.add", {{"polygon", {{0, 0}, {300, 0}, {300, 300}, {0, 300}}}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 3680}}}, lengthCall(3, 2395)},
         [](const model::Room& room, const std::string& what) {
             // The left wall's face: 50 mm into the room from the plan wall's line through (0, 0)
             // and (-380, 2500), which the typed length keeps.
             const Vec2 across = Vec2{2500, 380} * (1.0 / std::hypot(2500.0, 380.0));
             const auto onFace = [across](Vec2 q) { return std::abs(geom::dot(q, across) - 50) <= kCaseNear; };
             int found = 0;
             for (std::size_t k = 0; k < room.contour.size(); ++k) {
                 const Vec2 a = room.contour[k], b = room.contour[(k + 1) % room.contour.size()];
                 if (!onFace(a) || !onFace(b)) continue;
                 ++found;
                 EXPECT_NEAR(geom::distance(a, b), 2395, kCaseNear) << what << ": the left wall reads";
             }
             EXPECT_EQ(found, 1) << what << ": one wall along the left wall's face";
         },
         CaseRoom::PlanSlantedLeftUpward},
        // A WC seated on an installation in the middle of the right wall, the wall split across the
        // installation, the room made narrower, the lower part moved 390 mm out and the top wall typed
        // longer (found by the property test, seed 22): the WC keeps hanging 12 mm in front of the
        // middle of the installation's face.
        {"WC on an installation across a split of its wall, the lower part moved out",
         {{"solid.addOnWall", {{"room", "r"}, {"wall", 1}, {"x", 900}, {"w", 600}, {"depth", 200}, {"h", 1200},
                               {"kind", "installation"}, {"name", "инсталляция"}}},
          seatWc},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1437.5}}}}, lengthCall(0, 2500),
          moveWallCall("w2", 390), lengthCall(3, 2960)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Solid& host = room.solids.front();
             const model::Object& wc = room.objects.front();
             EXPECT_EQ(wc.hostSolid, host.id) << what << ": the WC hangs on the installation";
             // The side of the installation the WC hangs at: the one whose middle is nearest to it.
             const geom::Polygon f = geom::ccw(host.footprint);
             ASSERT_EQ(f.size(), 4u) << what;
             std::size_t face = 0;
             const auto middle = [&f](std::size_t k) { return (f[k] + f[(k + 1) % 4]) * 0.5; };
             for (std::size_t k = 1; k < 4; ++k)
                 if (geom::distance(middle(k), {wc.pos[0], wc.pos[1]}) < geom::distance(middle(face), {wc.pos[0], wc.pos[1]}))
                     face = k;
             const Vec2 a = f[face], b = f[(face + 1) % 4];
             EXPECT_NEAR(geom::distance(a, b), 600, kCaseNear) << what << ": the installation keeps its width";
             EXPECT_NEAR(geom::distance(b, f[(face + 2) % 4]), 200, kCaseNear) << what << ": the installation keeps its depth";
             const Vec2 t = (b - a) * (1.0 / geom::distance(a, b));
             expectCasePoint({wc.pos[0], wc.pos[1]}, middle(face) + Vec2{t.y, -t.x} * 12.0, what + ", the WC's back");
         },
         CaseRoom::PlanClockwise},
        // A zone from the bottom wall to the top one along the right wall, split at y 1 231, the top
        // wall's face moved up to its axis and the part above the split bowed 350 mm out of the room
        // (found by the property test, seed 33): bowed out, the curve's face meets the top wall's 54 mm
        // inside the old face, so the line between the curve's ends leans out towards the bottom. The
        // zone kept its depth from that line, and its corner on the lower part, which stays, went with
        // it past the lower part's face, 53 mm out of the room. That corner stays with the lower part,
        // the one at the top goes to the curve's end.
        {"zone from wall to wall along a split wall, the part at the top bowed out of the room",
         {zoneCall({2600, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1231.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [](Vec2 q) { return geom::distance(q, {2950, 50}) <= kCaseNear; }))
                 << what << ": its corner on the lower part moved";
         },
         CaseRoom::PlanClockwise},
        // The same along a wall split at y 725, the part above bowed 190 mm out, with a box from wall to
        // wall, and straightened again (found by the property test, seed 33, once the zone held): the
        // box's corner on the lower part went with the leaning chord to (2951.9, 50), 1.9 mm behind the
        // lower part's face, and straightened stayed there, against no wall. It stays on that face.
        {"box from wall to wall along a split wall, the part at the top bowed out of the room and straightened, its corner on the other part",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon({2600, 2950, 50, 2450}))}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 725}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 190}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2 corner : {Vec2{2950, 50}, Vec2{2950, 2500}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwise},
        // The zone from wall to wall along the right wall split at y 1 231, the top wall's face moved
        // up to its axis, the part above the split bowed 350 mm out of the room and straightened again
        // (found by the property test, seed 33). Bowed, the zone's corner at the top goes to the curve's
        // end (2895.8, 2500), 54 mm inside the old face, so the curve's chord leans out past the lower
        // part's face below the joint: the zone's corner off the wall at the bottom kept its depth from
        // that chord and went to (2652.5, 50), and straightened it kept its 297.5 mm from the lower
        // part, the nearer of the two walls the zone then touched at a point each. Bowed, that corner
        // now keeps its 350 mm from the lower part it stands along, as its corner on that part keeps
        // to its face, and straightened the zone is as placed.
        {"zone from wall to wall along a split wall, the part at the top bowed out of the room and straightened",
         {zoneCall({2600, 2950, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1231.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) { expectCaseCorners(caseZone(room).polygon, {2600, 2950, 50, 2500}, what); },
         CaseRoom::PlanClockwise},
        // The same with a box, the wall split at y 725 and bowed 190 mm: its corner off the wall at the
        // bottom went with the leaning chord to (2601.9, 50) and straightened stayed 1.9 mm off.
        {"box from wall to wall along a split wall, the part at the top bowed out of the room and straightened",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon({2600, 2950, 50, 2450}))}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 725}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 190}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {2600, 2950, 50, 2500}, what);
         },
         CaseRoom::PlanClockwise},
        // A zone 450 × 350 in the middle of the top wall, the room's left wall typed 400 mm shorter,
        // the top wall split right at the zone's left edge, the left wall made 50 thick, the right
        // wall typed 100 mm shorter, which lowers the right part and leans the left one down to the
        // joint, then the left wall's top dragged to (-200, 1 900), which leans the left part the other
        // way (found by the property test, seed 90216). The zone stands along the right part only: it
        // reaches the left part at the joint, no length along it. Bound to what it stands along, it
        // stays where the right part, which the drag leaves in place, holds it; bound to the left part
        // too, it stood in the joint as in a corner, and the drag took it 3.65 mm along with the joint
        // as the left part's turn moved it.
        {"zone in a wall's middle, its edge where the wall was split, the parts leaned one way then the other",
         {zoneCall({1275, 1725, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1387.5, 2187.5}}})},
         {lengthCall(3, 2000),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1275, 2100}}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          lengthCall(1, 1900),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 1}, {"joined", true}, {"to", {-200, 1900}}}}},
         zoneAsPlaced({1275, 1725, 1600, 1950}, {1387.5, 1687.5}), CaseRoom::PlanClockwiseRightUpward},
        // A zone from the bottom wall to the top one along the left wall, the room made narrower by
        // typed lengths of the bottom wall, the left wall split at y 1 887.5, its lower part's foot
        // moved to (1 000, 90) so that it slants, and that part made 227.5 mm thick (found by the
        // property test, seed 31415): the thicker part's face runs on into the room until the upper
        // part is 2 mm long, (850, 2 466) to (850, 2 468). The joint 2 mm below the zone's corner at
        // the top wall was taken for that corner, within its contact, and not lent: the zone's edge
        // passed 0.2 mm beside it and the zone stood against the upper part with one point only. An
        // end of an edge is a joint within its contact unless it stands on the corner where the row
        // of parts ends, at a wall the zone does not stand against.
        {"zone from wall to wall along a split wall, its lower part slanted and made thicker until the upper part is 2 mm long",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {312.5, 650}}})},
         {lengthCall(0, 2500),
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 62.5}}},
          lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 1887.5}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {1000, 90}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 227.5}}}},
         zoneOnCorners([](Vec2 c) { return c.x < 1200; }),
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 1, after 89 546 cases): the clockwise plan room, a mirror
        // with its light on the right wall, 600 wide about y 1 968; the right wall split at y 1 868.75,
        // under the mirror, the bottom wall typed 2 500 and the upper part, which holds the mirror's
        // middle, bowed 310 mm. The mirror was unhooked from every wall (its wall -1), and so went
        // with no wall any more, though its wall was bowed, not removed: the part is 631 mm long,
        // bowed nearly to a half circle, and the curve's segment the mirror's middle goes on as runs
        // against the wall's old way, which was taken for a wall drawn back through its far end.
        {"mirror with its light across the split of its wall, the part at its middle bowed",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 1}, {"along", 482}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2938, 1968}}, {"rotation", -180}, {"z", 760},
                         {"object", "mirror1"}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1868.75}}}},
          lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 310}}}},
         [](const model::Room& room, const std::string& what) {
             const auto mirror = std::find_if(room.objects.begin(), room.objects.end(),
                                              [](const model::Object& o) { return o.id == "mirror1"; });
             ASSERT_NE(mirror, room.objects.end()) << what;
             EXPECT_GE(mirror->wall, 0) << what << ": the mirror hangs on a wall";
         },
         CaseRoom::PlanClockwise},
        // Found by the property test (seed 90015): the clockwise plan room with its right wall leaning out
        // 300 at the top and its top wall drawn from the right, a zone from the left wall to the leaning
        // one along the top wall; the bottom wall typed 2 506, the top wall split 813 mm from the left
        // wall, the bottom wall typed 2 106, the top wall's longer part moved 400 mm out of the room, so
        // that the shorter part slants up to it from the left wall, and the bottom wall typed 1 706. The
        // zone spans from the left wall to the leaning one: its points on the left wall, which stays,
        // stay, those on the leaning wall go 400 mm left with it. The slanting part faces the leaning
        // wall more than 120 degrees apart, and the span took the two for the walls it spans between,
        // so the zone's corner on the left wall went 105 mm behind that wall, out of the room.
        {"zone from wall to wall along a split top wall, its longer part moved out so that the shorter part slants, the far wall moved",
         {zoneCall(geom::Polygon{{50, 2100}, {3201.6413, 2100}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {840.535325, 2187.5}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {862.8567132500004, 2500.0}}}},
          lengthCall(0, 2106),
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0.0, 400.0}}}},
          lengthCall(0, 1706)},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_EQ(zone.size(), 5u) << what;
             for (const Vec2 corner : geom::Polygon{{50, 2082.288}, {2050, 2500}, {2092, 2850}, {873.883, 2850}, {50, 2468.07}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= 0.1; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseSlantedTopLeftward},
        // Found by the property test (seed 90001): the clockwise plan room, a zone 350 × 350 in the
        // middle of the top wall, the wall split at x 1 342.5, 17.5 mm inside the zone's left edge,
        // and the shorter part bowed 230 mm out of the room: the curve's face meets the straight
        // part's at x 1 325.14, 0.14 mm off the zone's corner, which so touches the curve's end
        // segment at a point and is bound to it. Straightened, the zone went with that segment, the
        // one wall it touches whose line moves, turned 36 degrees with it, its middle 140 mm off. The
        // two parts go on as one wall: the zone goes with the part it stands along, and so does a
        // box there.
        {"zone in the middle of a wall split inside it, the shorter part bowed out and straightened",
         {zoneCall({1325, 1675, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {1412.5, 2187.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1342.5, 2500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 230}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({1325, 1675, 2100, 2450}, {1412.5, 2187.5}), CaseRoom::PlanClockwise},
        {"box in the middle of a wall split inside it, the shorter part bowed out and straightened",
         {boxCall({1325, 1675, 2100, 2450})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1342.5, 2500}}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 230}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {1325, 1675, 2100, 2450}, what);
         },
         CaseRoom::PlanClockwise},
        // A zone 350 × 900 in the corner of the left wall and the top wall, the left wall split where
        // the zone's side along it is halfway, and its lower part moved 400 mm into the room, which
        // leans the upper part from the corner to the moved joint (found by the property test, seed
        // 90009). The zone stands along both parts as far, so no part holds it more than the one at
        // the corner: it stays in the corner, now opened, as deep from the top wall and from the upper
        // part as placed. It went with the lower part, off the corner and the upper part, and a later
        // edit opening the corner further took it another way again.
        {"zone in a corner, halfway along each part of its split wall, the part away from the corner moved in",
         {zoneCall(CaseBox{50, 400, 1550, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1775}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0, 2000}}}}, moveWallCall("w0", 400)},
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {900, 900, 0, 0}}, {3, {0, 350, 350, 0}}}, what);
         },
         CaseRoom::PlanClockwise},
        // The clockwise plan room with its right wall leaning out 300 at the top and its top wall
        // bowed out 250, a zone in the corner of the bottom wall and the leaning wall, along both; the
        // leaning wall made 220 thick and split at y 743.75, the bottom wall typed 2 445, the part at
        // the zone bowed 350 mm out of the room (found by the property test, seed 80023). Bowed so
        // deep, the curve ends nearly square to its chord, which leans: the curve's end face slants up
        // from the bottom wall's end, and the bottom wall's own end face, 50 mm, shows between the
        // two, so that the joint from the bottom wall's face to the curve's is two walls that follow
        // no plan wall. Taken for no joint, it left the room's corner going on as none: the zone
        // turned whole with a segment of the curve, and straightened it stood turned, its corners
        // 130…360 mm off. Both walls are the curved wall's end, as a joint of one is: bowed, the zone
        // goes with the corner along the bottom wall to where that wall's face ends, its point on the
        // leaning wall's face along its top edge onto the curve, the curve laid in from its end;
        // straightened, it is back as placed.
        {"zone in the corner of a split leaning thick wall, the part at it bowed deep out of the room",
         {leaningBottomCornerZone()},
         thickLeaningSplitBowEdits(350),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The room's corner: where the bottom wall's face ends, the contour's point on it lying
             // furthest right.
             Vec2 corner{-1e9, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y - 50) <= kCaseNear && q.x > corner.x) corner = q;
             const model::ShowerZone& zone = caseZone(room);
             for (const Vec2 q : {corner, corner + Vec2{-350, 0}, corner + Vec2{-308.299167, 347.506893}})
                 EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(),
                                         [q](Vec2 p) { return geom::distance(p, q) <= kCaseNear; }))
                     << what << ": no corner at (" << q.x << ", " << q.y << ")";
             // Its top edge reaches the curve, and the drain keeps its place to the corner.
             EXPECT_TRUE(std::any_of(zone.polygon.begin(), zone.polygon.end(), [&](Vec2 p) {
                 return std::abs(p.y - 397.506893) <= kCaseNear && p.x > corner.x + 200 &&
                        caseOffOutline(room.contour, p) <= kCaseNear;
             })) << what << ": its top edge reaches the curve";
             expectCasePoint(zone.drain.at, corner + Vec2{-56.22401, 260.63017}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseSlantedBowedTop},
        {"zone in the corner of a split leaning thick wall, the part at it bowed deep out of the room and straightened",
         {leaningBottomCornerZone()},
         thickLeaningSplitBowEdits(350, true),
         zoneKeeps({{2936.911634, 397.506893}, {2586.911633, 397.506893}, {2545.210799, 50}, {2895.210800, 50}},
                   {2838.98679, 310.6301700509986}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // Found by the property test (seed 90040): the clockwise plan room with every wall drawn from its
        // other end, a zone 640 × 350 in the corner of the right wall and the top wall; the right wall
        // moved 1 230 mm in by typed lengths, the top wall split 10 mm short of the right wall's face,
        // its longer part made 150 thick (its face 25 mm lower, a notch 10 mm wide left at the corner),
        // and the room's top left corner dragged to (−200, 2 400), which turns that longer stretch of
        // the top wall by 2.9 degrees about its joint. The zone stands in the corner the right wall's
        // face and the stretch's face make across the notch, and keeps to both as in a corner that
        // opens: its right edge stays on the right wall, its top edge on the turned stretch, its drain
        // as far from each as before. Turned whole with the stretch, its corner at the right wall went
        // 20 mm into that wall (the case from seed 90009 is of the same kind).
        {"zone in a corner of the right wall and a split top wall's longer part, a notch between them, the part turned about its joint",
         {zoneCall(geom::Polygon{{2310, 2450}, {2310, 2100}, {2950, 2100}, {2950, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {2470, 2362.5}}})},
         {lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1760.0, 2500.0}}}},
          {"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 1820}}},
          {"room.setWall", {{"room", "r"}, {"wall", 2}, {"thickness", 150}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-200.0, 2400.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectDepthsFrom(room, caseZone(room).polygon, {{1, {640, 640, 0, 0}}, {4, {0, 350, 350, 0}}}, what);
             expectDepthsFrom(room, {caseZone(room).drain.at}, {{1, {480}}, {4, {87.5}}}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseReversed},
        // Found by the property test (seed 90040, once the zone across the notch held): a zone 650 × 350
        // in the corner of the left wall and the bottom wall of the clockwise plan room, the bottom wall
        // split 550 mm from the left wall's face, the right wall's top dragged to (2 800, 2 510) and the
        // right wall typed 2 400 long, which tilts the right stretch of the bottom wall by 0.04 degrees
        // about the joint; then the left wall moved 400 mm in and the top wall typed 1 504 mm, which tilts the
        // right part further. The lines of the left wall and the right part meet within a tenth of a
        // millimetre of the zone's corner, and the zone reaches 100 mm along the right part, but it
        // stands along the left part between them, in the room's corner of the left part and the left
        // wall, which no edit turns: it stays where the left wall took it.
        {"zone in the corner of the left wall and a split bottom wall's left part, the right part tilted by a typed length",
         {zoneCall(CaseBox{50, 700, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {537.5, 137.5}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {600.0, 0.0}}}},
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {2800.0, 2510.0}}, {"joined", true}}},
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2400}}},
          moveWallCall("w0", 400), lengthCall(1, 1504)},
         zoneAsPlaced({450, 1100, 50, 400}, {937.5, 137.5}),
         CaseRoom::PlanClockwiseBottomRightward},
        // The same room and edits as the zone in the corner of the split leaning thick wall bowed deep
        // and straightened, with a zone from the left wall to the leaning one along the bottom wall,
        // its drain a quarter of the way in from the leaning wall, and the part bowed 300 mm (found by
        // the property test, seed 80023, once that corner came back). Bowed so, the curve's end face is
        // one joint 384 mm long from the bottom wall's face at x 2 400.6, slanting up 24 degrees to the
        // curve: the zone goes with its corner there, lent the joint's top, and its drain keeps its
        // distances from the zone's edges at that corner. Straightened, the joint's foot was taken for
        // a joint of two parts of the bottom wall and left to the wall, the zone's corner with it, and
        // the drain stayed 1.1 m left, at (1 069.53, 313.74); and the edge beside the joint's top that
        // the drain keeps its distance from was told on the outline before each edit, so the bow, told
        // on the straight wall, which has no joint there, took another edge than the straightening.
        // The curve's end face is of the wall the zone spans to, as the curve is; beside a joint that
        // only the outline after an edit has, the drain keeps its distance from the edge it stands
        // beside there (bowed, it stands at (1 191.18, 312.5)), and straightened it comes back.
        {"zone from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed and straightened",
         {zoneCall(geom::Polygon{{2997.641300588241, 400.0}, {50.0, 400.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2252.8559753308855, 312.5}}})},
         thickLeaningSplitBowEdits(300, true),
         zoneKeeps({{2937.210807, 400}, {450.2108, 400}, {450.2108, 50}, {2895.2108, 50}}, {2192.425479, 312.5}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // The same room and edits as the zone along the bottom wall beside the split leaning thick
        // wall bowed and straightened, the zone 650 deep and the part bowed 350 mm, nearly into a half
        // circle (found by the property test, seed 80023, once that zone's drain came back). Bowed so,
        // the curve's face meets the upper part's face at (2 965.38, 634.75), below the parts' joint,
        // so that the zone's corner on the leaning wall at y 700, on the lower part's stretch, then
        // stands on the upper part's face. The zone stands along the lower part most, the one the edit
        // bows, whose face no longer reaches the corner: with it the corner went past the curve's end
        // along its end segment's line, to (2 900.13, 626.88), and came back 129 mm off the leaning
        // wall, the drain 108 mm left. A point of a bowed part whose own face no longer reaches it, nor
        // the face of the part the outline stands along most, goes with the part whose face reaches it
        // after the edit, here the upper part, which does not move: the corner stays at (2 973.21, 700)
        // and the zone comes back as placed, its drain at (2 212.68, 537.5).
        {"zone 650 deep from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed nearly round and straightened",
         {zoneCall(geom::Polygon{{3033.641301092448, 700.0}, {50.0, 700.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2273.105975614502, 537.5}}})},
         thickLeaningSplitBowEdits(350, true),
         zoneKeeps({{2973.210808, 700}, {450.2108, 700}, {450.2108, 50}, {2895.2108, 50}}, {2212.675482, 537.5}),
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // The same zone 650 deep, the part bowed 300 mm (found by the property test, seed 80023, once
        // the zone above held). Bowed so, the curve's end face is one joint from the bottom wall's face
        // at x 2 400.6 up to the curve, and the curve's face meets the upper part's face at
        // (2 967.88, 655.59), below the zone's corner at y 700, which stays on the upper part as above.
        // The curve bows away from the zone, which keeps off it: its edge runs straight from the
        // joint's foot to that corner, and the zone touches neither the curve nor the joint but at the
        // foot. The joint is the end of the bowed part of the wall the zone spans to, though the zone
        // touches that wall on its straight part only, so the corner at the foot goes with the joint:
        // straightened, the zone comes back with its four corners, its drain at (2 212.68, 537.5).
        // Taken for a wall along the bottom wall, the joint left the corner at the foot, and the
        // room's corner was laid in beside it, a fifth point on the zone's bottom edge.
        {"zone 650 deep from wall to wall along the bottom wall, the part of the split leaning thick wall at it bowed away from the zone and straightened",
         {zoneCall(geom::Polygon{{3033.641301092448, 700.0}, {50.0, 700.0}, {50.0, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2273.105975614502, 537.5}}})},
         thickLeaningSplitBowEdits(300, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{2973.210808, 700}, {450.2108, 700}, {450.2108, 50}, {2895.2108, 50}}, {2212.675482, 537.5})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's points";
         },
         CaseRoom::PlanClockwiseSlantedBowedTop},
        // A vanity 500 × 450 in the bottom right corner, 12 mm off both walls, the right wall split
        // near the corner and the part at the corner made 50 thick, so that its face steps 25 mm out
        // of the room (found by the property test, seed 90149, there with a second split). Where that
        // part is shorter than the vanity's side, 50 mm of the 462 it reaches up the wall, the vanity
        // stands along the next part, which did not move, and stays 12 mm off it; where the part
        // reaches past the vanity's side, the vanity goes with the corner, 25 mm out.
        {"vanity in a corner, a part of the corner's wall shorter than its side made thinner",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 100}}}},
          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2688, 62}, what);
         },
         CaseRoom::PlanClockwise},
        {"vanity in a corner, a part of the corner's wall longer than its side made thinner",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 0}, {"along", 262}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1000}}}},
          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             expectCasePoint({room.objects.front().pos[0], room.objects.front().pos[1]}, {2713, 62}, what);
         },
         CaseRoom::PlanClockwise},
        // A zone 350 × 350 in the bottom left corner of the clockwise plan room with its right wall
        // leaning, the left wall moved 400 mm in, the room's wall 0 typed 2 106 (which moves the right
        // wall), the bottom wall's right end dragged to (2 400.36, 10), so that it slopes up 1 in 200, a
        // column set into the top left corner and its bottom face, the room's wall 4, typed 600 long,
        // which takes the room's left wall 350 mm out to x 100 in the room's outline only (the plan
        // wall w0 stays at x 400) and turns the bottom wall a little about its right end; the left wall
        // then bowed 350 mm and straightened (found by the property test, seed 90052). The bow lays the
        // room out from the plan again, so the left wall comes back to x 450 as it bows and the bottom
        // wall turns back: the zone goes first into the corner as the plan lays it, each point keeping
        // its distances from both walls, and from there with the corner's point along the bottom wall.
        // Straightened, the zone is back in its corner, 350 from the left wall and from the bottom one,
        // its drain 262.5 from the left wall and 87.5 from the bottom one. Turned whole with the bottom
        // wall through both at once, its top right corner came back 0.27 mm nearer the left wall than
        // its bottom right one.
        {"zone in a corner, a column set into the other corner of its wall and the column's face typed, the wall bowed and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 400}, {50, 400}, {50, 50}}, json{{"drainKind", "point"}, {"drainAt", {312.5, 137.5}}})},
         {moveWallCall("w0", 400), lengthCall(0, 2106),
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {2400.3587, 10}}}},
          {"column.add", {{"polygon", {{400, 2500}, {400, 2200}, {700, 2200}, {700, 2500}}}}},
          lengthCall(4, 600),
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.contour.size(), 6u) << what;
             expectDepthsFrom(room, caseZone(room).polygon, {{0, {0, 350, 350, 0}}, {5, {350, 350, 0, 0}}}, what);
             EXPECT_NEAR(caseWall(room, 5).depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain from the left wall";
             EXPECT_NEAR(caseWall(room, 0).depth(caseZone(room).drain.at), 87.5, kCaseNear) << what << ": the drain from the bottom wall";
         },
         CaseRoom::PlanClockwiseSlantedBottomRightward},
        // Found by the property test (seed 90220): a zone 350 wide and 1 010 deep in the corner of the
        // bottom wall and the right wall leaning out 300 mm at the top, the bottom wall typed 2 506 long,
        // the leaning wall split at y 537.5 and its upper part made 105 thick. The zone stands along the
        // upper part further than along the lower one and keeps to the upper part's face, in the corner
        // where that face's line meets the bottom wall's face, 2.5 mm off the lower part's face. Then the
        // bottom wall is made 50 thick, its face 25 mm lower: the zone follows that corner of the two
        // faces' lines, with the lower part and the step between them, to (2 550.48, 25), its edge on the
        // upper part's face. Moved down with the bottom wall alone, it stood 3 mm into the upper part at
        // its top corner and 0.48 mm behind the lower part's face at its foot.
        {"zone in the corner of the bottom wall and the line of a leaning wall's thicker upper part, the bottom wall made thinner",
         {zoneCall(geom::Polygon{{3075.977972824615, 1052.805606871791}, {2725.977972824615, 1052.805606871791},
                                 {2605.6413, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2958.393804618461, 802.1042051538433}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2664.8587, 537.5}}}},
          {"wall.edit", {{"wall", "after w1"}, {"thickness", 105.0}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50.0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneCorners(room, {{2550.482, 25}, {2200.482, 25}, {2320.819, 1027.806}, {2670.819, 1027.806}}, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanSlanted},
        // Found by the property test (seed 90224): the clockwise plan room with every wall drawn from its
        // other end, a zone 350 × 730 in the corner of the top wall and the left wall, the left wall
        // split at y 2 000 and its upper part bowed 250 mm out of the room (a half circle), the zone's
        // edge along the curve and then 280 mm down the lower part's face; then the room typed 2 100
        // long and the top wall typed 1 800 long, which takes the corner 400 mm right and leans the
        // lower part from (400, 2 000) down to (0, 0). The zone goes with the corner, keeps to the
        // curve from the top wall to the curve's joint with the lower part, and its point on the lower
        // part's face goes along the zone's bottom edge onto that face, where it leans now: it had kept
        // 400 mm right of where it stood, 55 mm off the wall, the curve's points left out.
        {"zone in the corner of the top wall and a bowed upper part of the left wall, reaching down its straight part, the part leaned",
         {zoneCall(geom::Polygon{{50, 1720}, {400, 1720}, {400, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1902.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 2000.0}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -250}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 1800}}}},
         [](const model::Room& room, const std::string& what) {
             // The curve's face and its joint with the lower part's face, which runs from there down
             // to (60.99, 50): 50 mm off the line from (400, 2 000) to (0, 0).
             zoneOnCorners([](Vec2 c) { return c.x < 470 && c.y > 2000; })(room, what);
             zoneKeeps({{400 * 1720.0 / 2000 + 50 * std::sqrt(1.04), 1720}, {750, 1720}, {750, 2450}, {400, 2450}},
                       {487.5, 1902.5})(room, what);
         },
         CaseRoom::PlanClockwiseReversed},
        // The same case shrunk another way: the left wall split at y 1 756.25, its upper part bowed
        // 245 mm out of the room, the zone reaching 36 mm down the lower part's face; the top wall
        // typed 2 300 long takes the corner 100 mm left and leans the lower part from (−100, 1 756.25)
        // down to (0, 0), so that the zone's edge from the curve's top end to its point on the lower
        // part passes all but through the curve's joint with the lower part. The zone followed the
        // curve before the edit and keeps to it after: its points are laid in again, where they had
        // been left out for a curve that hardly bows into the zone's straight edge.
        {"zone in the corner of the top wall and a bowed upper part of the left wall, reaching just past its joint, the part leaned",
         {zoneCall(geom::Polygon{{50, 1720}, {400, 1720}, {400, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {137.5, 1902.5}}})},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 1756.25}}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -245}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}},
          {"undo", json::object()},
          lengthCall(0, 2500), lengthCall(0, 2100),
          {"wall.setLength", {{"wall", "w1"}, {"segment", 0}, {"length", 2300}}}},
         [](const model::Room& room, const std::string& what) {
             // The curve's face from the top wall's face at (−89.36, 2 450) to its joint with the lower
             // part's face at (−51.92, 1 791.43).
             zoneOnCorners([](Vec2 c) { return c.x < 0 && c.y > 1750; })(room, what);
             zoneKeeps({{-47.855, 1720}, {260.638, 1720}, {260.638, 2450}, {-89.3621, 2450}}, {-1.8621, 1902.5})(room, what);
         },
         CaseRoom::PlanClockwiseReversed},
        // The zone 960 deep in the corner of the bottom wall and the right wall leaning 300 mm out at
        // the top, its right edge along the leaning wall; the bottom left corner dragged out, the
        // bottom wall typed, the leaning wall split and the left wall set to a length, which turns the
        // leaning wall's lower part a little off the upper part's line: the zone, which stands along
        // the upper part a little further, keeps to that part's line, its corner on the bottom wall
        // 2.1 mm short of the room's corner, where the lower part leans off (found by the property
        // test, seed 90233). Then the bottom wall bowed 350 mm out of the room: the zone stands in the
        // corner the upper part's line makes with the bottom wall across the lower part, its point on
        // the bottom wall's face itself; it went whole with a segment of the curve near its end, turned
        // 23 degrees, 7.5 mm out of the room. Its points on the bottom wall go along their edges onto the
        // curve, the corner along the upper part's line, as in a corner of the room; bowed into the
        // room, the curve would cut into the zone unless its corner went so too; straightened again,
        // the zone is as it was.
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed out of the room",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(-350, false), expectZoneWithinRoom, CaseRoom::PlanSlanted},
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed into the room",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(350, false), expectZoneWithinRoom, CaseRoom::PlanSlanted},
        {"zone in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed and straightened",
         {zoneInSlantedCorner()}, slantedCornerBowEdits(-350, true),
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             zoneKeeps(kSlantedCornerBeforeBow, {2548.3137, 688.8952})(room, what);
         },
         CaseRoom::PlanSlanted},
        // A box of the same outline there (the same seed) went whole with the curve's segment too, 7.5
        // mm out of the room, and straightened came back 7.5 mm into the bottom wall. It goes whole
        // with the upper part, its corner along that part's line onto the curve, and straightened it
        // is as it was.
        {"box in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed out of the room",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSlantedCornerOutline)}, {"height", 800}}}},
         slantedCornerBowEdits(-350, false),
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& box = room.solids.front().footprint;
             expectOutlineInRoom(room, box, what);
             ASSERT_EQ(box.size(), kSlantedCornerBeforeBow.size()) << what;
             // Its corners as far apart as before: it keeps its shape.
             for (std::size_t k = 0; k < box.size(); ++k)
                 for (std::size_t j = k + 1; j < box.size(); ++j)
                     EXPECT_NEAR(geom::distance(box[k], box[j]),
                                 geom::distance(kSlantedCornerBeforeBow[k], kSlantedCornerBeforeBow[j]), kCaseNear)
                         << what << ": corners " << k << " and " << j;
         },
         CaseRoom::PlanSlanted},
        {"box in the corner of the bottom wall and a leaning split wall, the bottom left corner dragged out, the bottom wall bowed and straightened",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(kSlantedCornerOutline)}, {"height", 800}}}},
         slantedCornerBowEdits(-350, true),
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& box = room.solids.front().footprint;
             ASSERT_EQ(box.size(), kSlantedCornerBeforeBow.size()) << what;
             for (std::size_t k = 0; k < box.size(); ++k) expectCasePoint(box[k], kSlantedCornerBeforeBow[k], what);
         },
         CaseRoom::PlanSlanted},
        // Seed 90295: a vanity in the corner of the left wall and the bottom wall, the bottom wall split
        // at x 600 and the left wall moved 400 mm in, so that the short part at the corner runs from
        // the left wall to x 600; that part taken out leaves the plan open there. The room the plan no
        // longer closes is kept as it was, its face along the bottom named after the long part, and the
        // vanity stays in its corner, where the left wall took it.
        {"vanity in the corner of a split bottom wall, the left wall moved in, the short part at the corner removed",
         {vanityAlong(3, 262)},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {600.0, 0.0}}}},
          lengthCall(0, 2500),
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {400.0, 0.0}}}},
          {"wall.remove", {{"wall", "w3"}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_TRUE(std::any_of(room.contour.begin(), room.contour.end(),
                                     [](Vec2 c) { return geom::distance(c, {450, 50}) <= kCaseNear; }))
                 << what << ": the room keeps its corner";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {462, 312}, what + ": where the left wall took it");
             EXPECT_EQ(o.wallCorner, 0) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBottomRightward},
        // Seed 90322: a vanity in the corner of the left wall and the bottom wall, 12 mm off each, the
        // left wall split 787.5 and 255.69 mm above the bottom wall's face, so that its back runs
        // 243.69 mm along the lowest part, at the corner, and 256.31 along the part above, where its
        // back's middle stands. The bottom wall typed 2 500 long moves the lowest part in by 400 mm with
        // the corner and turns the part above to lean from (450, 322.39) up to the top part at
        // (50, 854.20), the lowest part now between it and the bottom wall. The vanity goes with the
        // part it stands along most, turned with it, 12 mm off its face: it stands in no corner. The
        // lines of that part and the bottom wall meet 340.8 mm below the part's lower end, at
        // (654.9, 50), out in the room; 262 mm up from there the vanity's back would stand against
        // no wall for 329 of its 500 mm.
        {"vanity in the corner of a left wall split twice, the part it stands along most turned away from the corner",
         {vanityAlong(3, 262)},
         {{"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {0.0, 837.5}}}},
          {"wall.split", {{"wall", "after w0"}, {"segment", 0}, {"at", {0.0, 305.6875}}}},
          lengthCall(0, 2500)},
         [](const model::Room& room, const std::string& what) {
             const model::WallFrame part = expectVanityAgainst(room, 4, what);
             ASSERT_TRUE(part.valid) << what;
             expectCasePoint(part.origin, {450, 322.3923}, what + ": the leaning part's lower end");
             expectCasePoint(part.end(), {50, 854.2048}, what + ": the leaning part's upper end");
             const model::Object& o = room.objects.front();
             const Vec2 at{o.pos[0], o.pos[1]};
             EXPECT_GE(part.position(at), 0.0) << what << ": its back's middle off the part, below it";
             EXPECT_LE(part.position(at), part.length) << what << ": its back's middle off the part, above it";
             // Its outline, 500 along its back and 450 deep, wholly in the room.
             for (const double along : {-250.0, 250.0})
                 for (const double deep : {0.0, 450.0}) {
                     const Vec2 q = part.at(part.position(at) + along, part.depth(at) + deep);
                     EXPECT_TRUE(geom::contains(room.contour, q))
                         << what << ": its corner (" << q.x << ", " << q.y << ") out of the room";
                 }
         },
         CaseRoom::PlanClockwiseLeftDownward},
        // Seed 90322, the room's wall 0 typed 2 500 long and then its old length 2 900 typed back,
        // twice: the bottom wall typed shorter takes the left wall's lower part in with the corner and
        // turns the part above about its top, whose end at the top wall slides 13.46 mm along it as the
        // mitre there changes. Whatever stands along the turned part keeps its distance from where the
        // part's old and new lines cross, so the length typed back carries it back exactly; carried by
        // the old end's place on the new line instead, it crept about 94 mm up the wall on every
        // round trip. A vanity, a zone and a box along the upper part, and the vanity of the row above
        // in the corner of the left wall split twice, which crept 244 mm up on one round trip.
        {"vanity along the upper part of a split left wall, the bottom wall typed shorter and back twice",
         {vanityAlong(3, 1500)},
         typedBackTwice({leftSplit}),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 1550}, what + ": the vanity where it stood");
             EXPECT_NEAR(o.rot, 90, 1e-6) << what << ": turned as it stood";
         },
         CaseRoom::PlanClockwiseLeftDownward},
        {"zone along the upper part of a split left wall, the bottom wall typed shorter and back twice",
         {zoneCall({50, 450, 1200, 1800}, json{{"drainKind", "point"}, {"drainAt", {250, 1500}}})},
         typedBackTwice({leftSplit}),
         zoneAsPlaced({50, 450, 1200, 1800}, {250, 1500}), CaseRoom::PlanClockwiseLeftDownward},
        {"box along the upper part of a split left wall, the bottom wall typed shorter and back twice",
         {boxCall({50, 350, 1200, 1700})},
         typedBackTwice({leftSplit}),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {50, 350, 1200, 1700}, what);
         },
         CaseRoom::PlanClockwiseLeftDownward},
        {"vanity in the corner of a left wall split twice, the bottom wall typed shorter and back twice",
         {vanityAlong(3, 262)},
         typedBackTwice({leftSplit, {"wall.split", {{"wall", "after w0"}, {"segment", 0}, {"at", {0.0, 305.6875}}}}}),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {62, 312}, what + ": the vanity in its corner");
             EXPECT_NEAR(o.rot, 90, 1e-6) << what << ": turned as it stood";
         },
         CaseRoom::PlanClockwiseLeftDownward},
        // A zone from the bottom wall to the top one along the left wall, drawn upward, a linear drain
        // near the bottom wall; the left wall split at y 537.5, a wall drawn out of the room from the
        // bottom left corner, that corner dragged to (−200, −140), which leans the lower part, and the
        // left wall justified left: the drain's lower end stands 4.75 mm above the joint of the parts,
        // 425 mm from the zone's bottom edge, the joint 432.27 mm from it. The bottom wall bowed 350 mm
        // out of the room takes the zone's corner there down along the lower part, and the drain with
        // it, past the joint seen along the lower part, the joint now 502.8 mm from the zone's bottom
        // edge, which runs from the curve's end to the zone's point on the curve (found by the
        // property test, seed 90268). The drain keeps to the upper part only
        // where it stands further from the zone's bottom edge than the joint does before the edit and
        // after it alike, else to the lower part at its corner: straightened, the wall gives it back
        // its place.
        {"linear drain just past the joint of a leaning lower part, the bottom wall bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "linear"}, {"drainA", {312.5, 475}}, {"drainB", {312.5, 1175}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0.0, 537.5}}}},
          {"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"joined", true}, {"to", {-200, -140}}}},
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w0"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             // As the justified wall left them: the zone from the bottom wall's face to the top one's,
             // its corner at the joint (50, 353.67), the drain 262.5 mm off the lower part's face (and
             // turned with that part, its upper end out of the zone, which the user is told).
             expectZoneWithinRoom(room, what);
             expectZoneCorners(room, {{400, -63.702168}, {400, 2450}, {50, 2450}, {50, 353.6731}, {-79.402, -84.676}}, what);
             expectCasePoint(caseZone(room).drain.a, {325.102422, 358.427607}, what + ": the drain's start");
             expectCasePoint(caseZone(room).drain.b, {523.289439, 1029.785862}, what + ": the drain's end");
         },
         CaseRoom::PlanLeftUpward},
        // The same case shrunk another way: the drain 129.5 mm off the left wall's face, from y 594 up;
        // the left wall split at y 650, its joint dragged to (45, 640), which leaves the lower part
        // only 58.5 mm long, leaning out to the joint, and the wall justified left; then the upper part bowed
        // 255 mm out of the room, which lengthens the lower part's face up to the curve at
        // (141.40, 585.28), and straightened. The drain's lower end, 544 mm from the zone's bottom edge,
        // stands past the joint straight and bowed alike: it keeps to the upper part's face, the
        // curve's chord while bowed, and straightened it comes back.
        {"linear drain past the joint of a short leaning lower part, the upper part bowed out of the room and straightened",
         {zoneCall(geom::Polygon{{400, 50}, {400, 2450}, {50, 2450}, {50, 50}},
                   json{{"drainKind", "linear"}, {"drainA", {179.5, 594}}, {"drainB", {179.5, 1294}}})},
         {{"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0.0, 650.0}}}},
          {"wall.add", {{"points", {{0.0, 0.0}, {-230.46638387921274, -192.05531989934397}}}, {"thickness", 100}}},
          {"wall.moveVertex", {{"wall", "w3"}, {"vertex", 1}, {"joined", true}, {"to", {45, 640}}}},
          {"wall.edit", {{"wall", "w3"}, {"justify", "left"}}},
          {"wall.setArc", {{"wall", "after w3"}, {"segment", 0}, {"sagitta", 255}}},
          {"wall.setArc", {{"wall", "after w3"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneWithinRoom(room, what);
             expectZoneCorners(room, {{459.391253, 50}, {401.326717, 2450}, {51.2243, 2450}, {107.8741, 108.4757}, {103.7625, 50}},
                               what);
             expectCasePoint(caseZone(room).drain.a, {271.832478, 594}, what + ": the drain's start");
             expectCasePoint(caseZone(room).drain.b, {320.930337, 1292.27602}, what + ": the drain's end");
         },
         CaseRoom::PlanLeftUpward},
        // A zone in the corner of the top wall and the left wall, which is drawn upward and split at
        // y 1 962.5 beside the zone's edge; the right wall typed 2 068 long brings the top wall down
        // to y 2 103.27 and leans the upper part of the left wall from (50, 1 967.89) up to
        // (20.47, 2 103.27), so that the zone's top corner stands on the top wall's face where the
        // lower part's line meets it past the upper part (found by the property test, seed 90255).
        // The top wall bowed 350 mm out of the room: the zone's points on its face go up their edges
        // onto the curve, the corner up the lower part's line, as in a corner of the room, instead of
        // the zone going whole with the curve's end segment, turned 18 degrees, out of the room; the
        // straightened wall gives it back its place.
        {"zone in the corner of a bowed top wall and the lower part of a split left wall, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits("w2", -350, false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{50, 1123.2693}, {400, 1123.2693}}, {137.5, 1368.2693})(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const double x : {50.0, 400.0})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room, x](Vec2 q) {
                     return std::abs(q.x - x) <= kCaseNear && q.y > 2103.2693 + 1 && caseOffOutline(room.contour, q) <= kCaseNear;
                 })) << what << ": no point on the curve above x " << x;
         },
         CaseRoom::PlanSlantedLeftUpward},
        {"zone in the corner of a top wall bowed and straightened and the lower part of a split left wall, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits("w2", -350, true),
         zoneAt({{50, 1123.2693}, {400, 1123.2693}, {400, 2103.2693}, {50, 2103.2693}}, {137.5, 1368.2693}),
         CaseRoom::PlanSlantedLeftUpward},
        // The same case shrunk another way: the lower part of the left wall bowed 350 mm out of the
        // room instead. The curve bows away from the zone, which keeps its place along the lower
        // part's line, but the curve's face at its top end, mitred with the leaning upper part's face,
        // comes 4 mm into the zone's edge at (54.05, 1 949.32), just below the zone's corner: the zone's
        // edge there runs from its ends to that corner, which keeps it within the room and its slopes
        // laid; straightened, the wall gives it back its four corners.
        {"zone in the corner of the top wall and a bowed lower part of a split left wall, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits("w3", 350, false),
         [](const model::Room& room, const std::string& what) {
             expectSlopesLaid(room, what);
             zoneAt({{50, 1123.2693}, {400, 1123.2693}, {400, 2103.2693}, {50, 2103.2693}, {54.0505, 1949.3179}},
                    {137.5, 1368.2693})(room, what);
         },
         CaseRoom::PlanSlantedLeftUpward},
        {"zone in the corner of the top wall and a lower part of a split left wall bowed and straightened, the upper part leaning off its line",
         {leftCornerZone},
         leaningUpperPartEdits("w3", 350, true),
         zoneAt({{50, 1123.2693}, {400, 1123.2693}, {400, 2103.2693}, {50, 2103.2693}}, {137.5, 1368.2693}),
         CaseRoom::PlanSlantedLeftUpward},
        // Found by the property test (seed 90308): a zone from the left wall to the right one along the
        // bottom wall, 350 deep; the bottom wall split at x 600 and the room's bottom left corner
        // dragged to (-200, -200), so that the short part slants up to the joint, the zone lent it;
        // then the long part split again at x 1 782, in line, and its part at the joint, which the zone
        // stands along a little further than the part at the right wall (1 188 mm to 1 168), made 50
        // thick, its face 25 mm back. The zone keeps to that part, its far side 350 mm off its face, and,
        // laid along the parts of its wall, to the faces of the others: its corner on the part at the
        // right wall stays there, against it, and the step between the two is lent to it as the
        // slanting part's joint is. With the part it stands along most alone, that corner went 25 mm
        // into the wall at the right, and the joint with the slanting part, no longer between two
        // points on the parts, was dropped: the zone's edge ran straight from the room's corner
        // through the walls.
        recessedMiddleZone("zone from wall to wall along a wall split twice, its short part slanted and the middle part made thinner",
                           50, recessedMiddle),
        // The same part made 97.5 thick, its face 1.25 mm back, or 102.5 thick, 1.25 mm out (as the
        // property test shrank the case further): a step as shallow is a step still, and the zone's
        // corner on the part at the right wall stays on that part's face. Left on the line of the part
        // it stands along most, it stood 1.25 mm into the wall at the right or off it, the step's ends
        // laid in before it, the edge from the step to it askew.
        recessedMiddleZone("zone from wall to wall along a wall split twice, its short part slanted and the middle part made a little thinner",
                           97.5, {{2950, 398.75}, {-105.51115, 398.75}, {-145.0273, -134.718}, {588.8447, 48.75},
                                  {1782, 48.75}, {1782, 50}, {2950, 50}}),
        recessedMiddleZone("zone from wall to wall along a wall split twice, its short part slanted and the middle part made a little thicker",
                           102.5, {{2950, 401.25}, {-105.32597, 401.25}, {-145.0273, -134.718}, {598.8447, 51.25},
                                   {1782, 51.25}, {1782, 50}, {2950, 50}}),
        // Made 150 thick, its face 25 mm out, the part at the joint is shorter than the part at the
        // right wall: it still meets the slanting part at their joint, which stays lent to the zone.
        // Taken for parted from the slanting part, since the longer part at the right wall does not
        // meet it, the zone's corner in the room's corner went back onto the thicker part's line,
        // 210 mm up the left wall.
        recessedMiddleZone("zone from wall to wall along a wall split twice, its short part slanted and the middle part made thicker",
                           150, {{2950, 425}, {-103.56671, 425}, {-145.0273, -134.718}, {693.8447, 75}, {1782, 75},
                                 {1782, 50}, {2950, 50}}),
        // A box from wall to wall along the same wall, through the same edits: its footprint keeps to
        // the faces of the parts as the zone's outline does.
        {"box from wall to wall along a wall split twice, its short part slanted and the middle part made thinner",
         {boxCall({50, 2950, 50, 400})},
         recessedMiddleEdits(50),
         [recessedMiddle](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             expectOutlineInRoom(room, box, what);
             for (const Vec2 corner : recessedMiddle)
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseReversed},
        // Found by the property test (seed 90444): a box from wall to wall along the left wall, which
        // is drawn upward, a vanity on its top 255.2 mm off the left wall's face; the right wall's top
        // dragged to (2800, 2300), which slants the top wall, the left wall split at y 612.5 and its
        // upper part moved 320 mm out of the room, which leans the lower part out to the joint. The box
        // follows the faces through the joint, which its outline gains as a corner, so the side along
        // the left wall runs bent. The vanity keeps to the part beside it: 255.2 mm off the upper part's
        // face, as far from the box's top side as before, unturned, not off the line of the short lower
        // part, which would put it past the box's left side.
        {"vanity on a box from wall to wall along a split wall drawn upward, the upper part moved out of the room",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"polygon", casePoints(casePolygon({50, 630, 50, 2450}))}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 305.2}, {"y", 1178}, {"z", 800}}}},
         {{"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"joined", true}, {"to", {2800, 2300}}}},
          {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {0.0, 612.5}}}},
          {"wall.moveSegment", {{"wall", "after w3"}, {"segment", 0}, {"by", {-320.0, 0.0}}}}},
         [](const model::Room& room, const std::string& what) {
             onTheBox(room, what);
             objectAt({-14.8, 1200.857105})(room, what);
             EXPECT_NEAR(room.objects.front().rot, 0.0, 1e-6) << what << ": the vanity turned";
             EXPECT_NEAR(room.objects.front().pos[2], 800.0, kCaseNear) << what << ": its height on the box";
         },
         CaseRoom::PlanLeftUpward},
    };
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeItInAPlanRoomDrawnAnotherWay)
{
    for (const CarryCase& c : drawnAnotherWayCases()) runCarryCase(c);
}

}  // namespace
}  // namespace qor::desktop
