// The wall carry case by case: rows in a plan room with a second room drawn beyond its right wall.
#include "wall_carry_case_table.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

using namespace carry_cases;

std::vector<CarryCase> roomBesideCases()
{
    // The cases at the shared wall split below the second room's zone (PlanClockwiseDownwardBeside):
    // the first room's wall 0 typed 2 500 long, the shared wall split at y 1 962.5, wall 0 typed 2 100,
    // the lower part made 50 thick, the upper part bowed 235 mm into the first room and, where
    // `straightened`, straightened again; the zone in the second room's corner of the top wall and
    // the shared wall.
    const auto thinnedLowerPartEdits = [](bool straightened) {
        std::vector<cmd::api::Call> edits{withRoom(lengthCall(0, 2500), "r0"),
                                          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1962.5}}}},
                                          withRoom(lengthCall(0, 2100), "r0"),
                                          {"wall.setThickness", {{"wall", "after w2"}, {"thickness", 50}}},
                                          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -235}}}};
        if (straightened) edits.push_back({"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}});
        return edits;
    };
    // A zone 770 along the shared wall in the first room's corner of the top wall and that wall,
    // the wall split at y 1 718.75, 38.75 mm above the zone's bottom edge, the room made 800 mm
    // narrower by typed lengths, the upper part bowed `sagitta` into the zone and straightened again
    // (found by the property test, seed 90369, shrunk to 320 and to 300). Bowed, the zone goes with
    // the corner along the top wall to the curve's end and follows the curve; the curve's face meets
    // the lower part's at y 1 679.74 (320), just below the zone's bottom edge, whose right corner
    // then goes onto the curve, or at y 1 682.07 (300), just above it, where the zone keeps its
    // corner on the lower part and a point on the joint. Straightened, the lower part and the curve
    // go on as one wall again and their joint is no corner: the zone goes with the corner of the
    // curve and the top wall, which stays, and comes back as it stood. Taken for standing in the
    // joint, it went with the top wall's corner without its point by the joint sliding back onto the
    // straightened face: that point went 146 to 162 mm past the wall, and the zone's corner on the top
    // wall was dropped as a point the curve had lent it.
    const auto jointBowCase = [](double sagitta) {
        return CarryCase{
            "zone in the corner of the top wall and a split shared wall, its edge just past the joint, the upper part bowed " +
                std::to_string(static_cast<int>(sagitta)) + " into it and straightened",
            {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 1680}, {2950, 1680}, {2950, 2450}},
                               json{{"drainKind", "point"}, {"drainAt", {2687.5, 2257.5}}}),
                      "r0")},
            {withRoom(lengthCall(0, 2500), "r0"),
             {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1718.75}}}},
             withRoom(lengthCall(0, 2100), "r0"),
             {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", sagitta}}},
             {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
            zoneAsPlaced({2600, 2950, 1680, 2450}, {2687.5, 2257.5}),
            CaseRoom::PlanClockwiseBeside};
    };
    // The shared wall split at y 1 925, the first room's wall 1 (the lower part) made `thickness`
    // thick, the upper part bowed 265 mm into the first room and, where `straightened`, straightened
    // again; the zone from the shared wall to the far wall along the second room's top wall, 460 deep.
    const auto splitThickerBelowBowEdits = [](double thickness, bool straightened) {
        std::vector<cmd::api::Call> edits{{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1925}}}},
                                          {"room.setWall", {{"room", "r0"}, {"wall", 1}, {"thickness", thickness}}},
                                          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 265}}}};
        if (straightened) edits.push_back({"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}});
        return edits;
    };
    const cmd::api::Call topZoneBesideThicker =
        withRoom(zoneCall({3050, 5950, 1990, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2105}}}), "r1");
    // Bowed, that zone keeps within the room and 460 mm below the top wall, from where that depth
    // meets the curve's face to the right wall.
    const auto topZoneKeepsItsDepth = [](const model::Room& room, const std::string& what) {
        expectZoneWithinRoom(room, what);
        const geom::Polygon& zone = caseZone(room).polygon;
        EXPECT_NEAR(caseBoxOf(zone).y0, 1990, kCaseNear) << what << ": the zone's depth";
        const auto left =
            std::min_element(zone.begin(), zone.end(), [](Vec2 a, Vec2 b) { return a.x + a.y < b.x + b.y; });
        EXPECT_NEAR(left->y, 1990, kCaseNear) << what << ": the corner on the curve at the zone's depth";
        EXPECT_LE(caseOffOutline(room.contour, *left), kCaseNear) << what << ": the corner on the curve's face";
        EXPECT_LT(left->x, 3000) << what << ": the corner where the curve's face comes to that depth from the room";
        EXPECT_TRUE(std::any_of(zone.begin(), zone.end(),
                                [](Vec2 q) { return geom::distance(q, {5950, 1990}) <= kCaseNear; }))
            << what << ": the corner on the right wall";
    };
    const cmd::api::Call sharedCornerZone =
        withRoom(zoneCall(geom::Polygon{{3050, 2010}, {3400, 2010}, {3400, 2450}, {3050, 2450}},
                          json{{"drainKind", "point"}, {"drainAt", {3137.5, 2120}}}),
                 "r1");
    // The clockwise plan room and the room beside it, the wall they share split 500 mm up, the first
    // room made 400 mm narrower and the lower part of the split wall removed.
    const cmd::api::Call splitZone =
        withRoom(zoneCall({2600, 2950, 50, 400}, json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}}), "r0");
    const cmd::api::Call splitWall{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}};
    const cmd::api::Call narrowFirst{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}};
    const cmd::api::Call removeLowerPart{"wall.remove", {{"wall", "w2"}}};
    // The second room holds the region of both, round the part of the split wall left standing
    // straight; the first is as it was, its zone in its corner.
    const auto regionKept = [](const std::vector<model::Room>& rooms, const std::string& what) {
        ASSERT_EQ(rooms.size(), 2u) << what;
        expectCaseBox(geom::ccw(rooms[0].contour), {450, 2950, 50, 2450}, what + ", the first room as it was");
        EXPECT_EQ(rooms[0].contour.size(), 4u) << what << ": the first room as it was";
        EXPECT_EQ(rooms[1].contour.size(), 8u) << what << ": the second room round the straight part";
        expectCaseBox(geom::ccw(rooms[1].contour), {450, 5950, 50, 2450}, what + ", the second room");
        expectCaseBox(caseZone(rooms[0]).polygon, {2600, 2950, 50, 400}, what + ", the zone");
    };
    // The bottom wall of the clockwise plan room with the room beside it split 520 mm from its right
    // end and that short part moved 20 mm down, which leans the long part from (450, 49.52) to
    // (2 480.24, 30): an outline from wall to wall along the bottom wall, 350 deep from the long part,
    // keeps to both parts, its top right corner 345.5 above the short part. Then the second room's
    // right wall v1 is set 2 100 long, which takes the second room's bottom wall 400 mm up and with it
    // the joint of the shared wall and the short part: the short part rises from (2 463.21, 30.16)
    // to (2 950, 404.62), past the outline's far side there (found by the property test, seed 90324).
    const std::vector<cmd::api::Call> steepShortPartEdits{
        withRoom(lengthCall(0, 2500), "r0"),
        {"wall.split", {{"wall", "w3"}, {"segment", 0}, {"at", {2480, 0}}}},
        {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {0, -20}}}},
        {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {400, 500}}}},
        {"wall.setLength", {{"wall", "v1"}, {"segment", 0}, {"length", 2100}}}};
    const geom::Polygon alongBottom{{2950, 400}, {50, 400}, {50, 50}, {2950, 50}};
    // Where that outline stands after the edits: its corners on the room's corners of the bottom wall,
    // its top left corner on the left wall 350 from the long part as before, its top right corner on
    // the right wall 345.5 from the short part, the part it stands across from there, as before.
    const geom::Polygon alongSteepPart{
        {2950, 840.5131}, {450, 399.5377}, {450, 49.5215}, {2463.2068, 30.1638}, {2950, 404.6201}};
    const auto keepsDepthFromEachPart = [](const geom::Polygon& outline, const model::Room& room, const std::string& what) {
        ASSERT_EQ(outline.size(), 5u) << what;
        expectDepthsFrom(room, {outline[1]}, {{4, {350}}}, what + ", from the long part");
        expectDepthsFrom(room, {outline[0]}, {{0, {345.4993}}}, what + ", from the short part");
    };
    return {
        // Found by the property test (seed 3333): a zone from the left wall to the slanted right one
        // along the top wall, its drain bound to the zone's corner at the left wall, the bottom of the
        // room moved and the slanted wall bowed into the zone: the drain lies beyond the lower end of
        // the zone's side on the curve, where a line across that side enters the zone through its
        // bottom edge, and it went as if it stood between the curve and that edge, to the room's
        // corner, out of the zone. Across no part of the curve, it keeps its place.
        {"zone from wall to slanted wall along the top wall, the slanted wall bowed into it after the bottom moved",
         {zoneCall(geom::Polygon{{50, 1620}, {3144.0413, 1620}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {903.139871, 2167.8}}})},
         {{"wall.moveVertex", {{"wall", "v0"}, {"vertex", 0}, {"to", {5800, -200}}, {"joined", true}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 1}, {"to", {2895, -200}}, {"joined", true}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 1}, {"length", 2537}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -160}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCasePoint(caseZone(room).drain.at, {903.139871, 2167.8}, what + ", drain");
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // Found by the property test (seed 4444): the wall the rooms share split 500 mm up, the first
        // room made narrower and the lower part removed: the second room takes the region of both, and
        // the first, which names the upper part for its right wall, is left as it was. That part bowed
        // and straightened, the second room went on to the first, whose outline lay wholly in the
        // region, and the second was left with the curve that no longer stands. The room that held the
        // region keeps it; the first keeps its zone in its corner. So too when a column put in the
        // second room's corner is taken out again (the same seed, once the first was mended): the
        // second room, which named the column, was taken for one kept as it was.
        {"a room left as it was by a removed part of a split wall, the part left bowed and straightened",
         {splitZone},
         {splitWall, narrowFirst, removeLowerPart, {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         {}, CaseRoom::PlanClockwiseBeside, 0, regionKept},
        {"a room left as it was by a removed part of a split wall, a column added in the other room and removed",
         {splitZone},
         {splitWall, narrowFirst, removeLowerPart,
          {"column.add", {{"name", "колонна"}, {"polygon", {{400, 0}, {400, 300}, {700, 300}, {700, 0}}}}},
          {"column.remove", {{"column", "колонна"}}}},
         {}, CaseRoom::PlanClockwiseBeside, 0, regionKept},
        // A zone from wall to wall along the wall two rooms share, the wall split 450 mm above the
        // zone's foot and the part above bowed 350 mm into the zone, as deep as the zone (found by the
        // property test, seed 858561460): its foot went with the part it stands along most, the bowed
        // one, off the curve's chord, which slants, 11 mm past the lower part, and the curve ran across
        // it. Its point on the lower part keeps to that part, and its side follows the joint and the
        // curve. So does a zone along a slanted shared wall whose lower part is bowed into it: its top
        // corner went along the chord 145 mm past the upper part, out of the room (seed 3148422459).
        {"zone along both parts of a split shared wall, the longer part bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanClockwiseBeside, 1},
        // A zone 350 × 910 in the second room's top left corner, against the wall the rooms share,
        // that wall split 500 mm below the top and its lower part typed 1 600 long (the top wall then
        // slopes down to the left, the zone's corner on it at (3 050, 2 056.22)), the lower part made
        // 5 mm thicker through the first room's wall, so that its face stands 2.5 mm out of the upper
        // part's and the zone, which stands along the lower part a little further, goes 2.5 mm along
        // with it; then the lower part bowed 350 mm into the zone (found by the property test, seed
        // 90124). The zone stands in the corner that the lower part's line makes with the top wall,
        // across the upper part and the step between: it went whole with the curve's segment where it
        // stood along the lower part, turned 44 degrees, into the upper part and out of the room. It keeps its corner on
        // the top wall, which the bow leaves where it is, and its point on the lower part goes along
        // its bottom edge onto the curve, as in a corner of the room; straightened, it is as it was.
        // The curve leaves no place across the zone for the grate, and the edit tells so.
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(105, -350, false), {}, CaseRoom::PlanClockwiseBeside, 1, {},
         [](const model::Room& room, const std::vector<std::string>& told, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneKeeps({{3052.5, 2056.557533}, {3402.5, 2103.224192}, {3402.5, 1185.17094}}, caseZone(room).drain.at)(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return q.x > 3300 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's point on the lower part is not on the curve";
             EXPECT_TRUE(std::any_of(told.begin(), told.end(), [](const std::string& m) {
                 return m.starts_with("Душевая зона «душ»: решётка трапа");
             })) << what << ": the grate reaching out of the zone is not told";
         }},
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(105, -350, true),
         zoneKeeps({{3052.5, 1138.504282}, {3402.5, 1185.17094}, {3402.5, 2103.224192}, {3052.5, 2056.557533}},
                   {3140, 1379.684259}),
         CaseRoom::PlanClockwiseBeside, 1},
        // The same with the lower part made 2.5 mm thicker, its face 1.25 mm out of the upper part's,
        // and bowed 350 mm away from the zone, into the first room, then straightened (found by the
        // property test, seed 90124). The curve lies behind the upper part, so the zone keeps its place, and
        // straightened it is as it was: taken out along its bottom edge onto the curve, as in a corner
        // of the room, its left edge would run through the upper part, and the curve's end at the
        // upper part, laid in as a corner of the zone, would be taken on the straightening for the
        // corner the zone stands in.
        {"zone in a corner across a step to the thicker part of a split shared wall, that part bowed away from it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3050, 1540}, {3400, 1540}, {3400, 2450}, {3050, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3137.5, 1767.5}}}),
                   "r1")},
         splitSharedThickenedBowEdits(102.5, 350, true),
         [](const model::Room& room, const std::string& what) {
             zoneKeeps({{3051.25, 1138.337615}, {3401.25, 1185.004274}, {3401.25, 2103.057525}, {3051.25, 2056.390867}},
                       {3138.75, 1379.517593})(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // The same on the slanted wall of a room beside another, the zone reaching 265 mm past the
        // split: bowed, the room's corner reshaped by rounding only, the corner was taken as opened and
        // the zone carried point by point, its corner past the split left 158 mm into the wall; now it
        // keeps to the curve by that corner, and straightened, the part at the corner and the curve one
        // wall again, it is back as it stood, not turned with the segment of the curve its corner
        // touched (found by the property test, seed 1618).
        {"zone in a corner of a split slanted wall past the split, the part above bowed into the room",
         {withRoom(zoneCall(kPastSplit, json{{"drainKind", "point"}, {"drainAt", {2932.479719133952, 586.1534927829379}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-400, -400}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         expectZoneInRoom, CaseRoom::PlanSlantedBeside},
        {"zone in a corner of a split slanted wall past the split, the part above bowed into the room and straightened",
         {withRoom(zoneCall(kPastSplit, json{{"drainKind", "point"}, {"drainAt", {2932.479719133952, 586.1534927829379}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {-400, -400}}, {"joined", true}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAt(kPastSplitMoved, kPastSplitMovedDrain), CaseRoom::PlanSlantedBeside},
        // A vanity against the second room's bottom wall, that wall taken out of the plan (the room, no
        // longer closed, keeps its outline), a short wall drawn beside the lower part of the split wall
        // the rooms share and that part bowed into the second room (found by the property test, seed 5):
        // the bow closes a lens between the two, which the room takes for its outline. The vanity stood
        // against a wall the plan no longer has, so it stands where it stood, against no wall.
        {"vanity at a wall taken out of the plan, its room then rebuilt by a bow",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 0}, {"along", 312}}}, "r1")},
         {{"wall.remove", {{"wall", "w3"}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 593.75}}}},
          {"wall.remove", {{"wall", "v0"}}},
          {"wall.add", {{"points", {{3000, 593.75}, {3000, 83.75}}}, {"thickness", 100}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -205}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             EXPECT_EQ(o.wall, -1) << what << ": it hangs on a wall";
             expectCasePoint({o.pos[0], o.pos[1]}, {5638, 62}, what);
             EXPECT_NEAR(o.rot, 180, kCaseNear) << what << ": its turn";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // Found by the property test (seed 4135486329): a zone in the corner of the bottom wall and the
        // slanted one, its side along the slant. That wall justified to the face the room sees, the
        // room's corner moves past the bottom wall's end onto the face of the next room's bottom wall,
        // in line: the room's bottom wall runs along both plan walls, 6 mm of it along the other's at
        // the corner. The slanted plan wall made shorter turns the bottom wall and takes that sliver out
        // of the room; the zone, along the bottom wall's own part most, was taken for one in no corner
        // and went with that part as one piece, 96 mm off the slanted wall. It stays in the corner,
        // which opens: every point as far from both walls as before.
        {"zone in the corner of a slanted wall justified to its face, that wall typed shorter",
         {zoneCall(geom::Polygon{{2997.3421272164505, 397.5068934704227}, {2647.3421272164505, 397.5068934704227},
                                 {2605.6413, 50.0}, {2955.6413, 50.0}},
                   json{{"drainKind", "point"}, {"drainAt", {2899.4169204123377, 310.63017010281703}}})},
         {{"wall.edit", {{"wall", "w2"}, {"justify", "right"}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 2117.717426496}}}},
         [](const model::Room& room, const std::string& what) {
             zoneAt({{3096.553229, 804.610594}, {2740.990082, 758.251062}, {2698.267854, 402.232568}, {3053.831, 448.5921}},
                    {2996.981885, 704.016088})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // A window near the origin of the bottom wall of the first of two rooms beside a slanted wall, a
        // column set into the bottom wall's far corner, the wall typed shorter and undone, the slanted
        // wall removed so the rooms make one, whose bottom wall runs along both rooms' bottom walls and
        // names the second's, then that wall typed longer (found by the property test, seed 1234567):
        // the first room's bottom plan wall slides 60 mm along its line, the left wall's foot with it,
        // and the column the long face runs into goes with them, so that face, from the room's right
        // corner to the column, reads the length typed and no sliver of the plan wall's face opens
        // between the column and the left wall. The window stays where it stood on that face.
        {"window on a bottom wall the rooms beside a removed slanted wall share, that wall typed longer past a column",
         {{"opening.add", {{"wall", 0}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}},
         {{"column.add", {{"polygon", {{0, 0}, {0, 300}, {300, 300}, {300, 0}}}}},
          lengthCall(0, 2256), {"undo", json::object()},
          {"wall.remove", {{"wall", "w2"}}}, lengthCall(0, 5710)},
         [](const model::Room& room, const std::string& what) {
             openingAlong({2905.6413, 50}, {2555.6413, 50})(room, what);
             ASSERT_EQ(room.openings.size(), 1u) << what;
             EXPECT_NEAR(caseWall(room, room.openings.front().wall).length, 5710, kCaseNear)
                 << what << ": the typed face";
             for (int w = 0; w < static_cast<int>(room.contour.size()); ++w)
                 EXPECT_GT(caseWall(room, w).length, 100) << what << ": a sliver, wall " << w + 1;
         },
         CaseRoom::PlanClockwiseSlantedBeside},
        // The same box in the same corner of a room whose wall beyond the corner slants 300 mm out,
        // a parallelogram along it, 960 mm deep (found by the property test, seed 31): it stood 270 mm
        // off its corner, out of the room, for the lower part's direction came back from the edit
        // turned by the rounding of the contour's points (6e-6°), and the corner counted as turned.
        {"box in a corner along both parts of a split slanted wall, the part above bowed into it and straightened",
         {withRoom({"solid.add", {{"polygon", casePoints(geom::Polygon{{3070.0207117936934, 1003.1617649474451}, {2720.0207117936934, 1003.1617649474451}, {2605.6413, 50.0}, {2955.6413, 50.0}})}, {"height", 800}}}, "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3062.25, 518.75}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCasePoint(room.solids.front().footprint[0], {3070.0207117936934, 1003.1617649474451}, what);
             expectCasePoint(room.solids.front().footprint[2], {2605.6413, 50.0}, what);
         },
         CaseRoom::PlanSlantedBeside},
        // The same in the clockwise room beside another, the shared wall w2 drawn upward and split
        // 500 mm up, its lower part, at the vanity's corner, removed after the room was typed narrower
        // and wider again and two of its walls made thinner (found by the property test, seed 90270):
        // the rooms make one, whose bottom wall runs on to the second room's right wall, and the room's
        // right face goes on as the face of the part above. The vanity stands in no corner any more and
        // stays where it stood, against the bottom wall, whose origin is now the joined room's far
        // corner.
        {"vanity in a corner of a split shared wall drawn upward, the part at the corner removed",
         {withRoom(vanityAlong(0, 262), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2880}}},
          {"wall.setThickness", {{"wall", "w0"}, {"thickness", 50}}},
          {"wall.setThickness", {{"wall", "v1"}, {"thickness", 90}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2905}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 500}}}},
          {"wall.remove", {{"wall", "w2"}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseBoxOf(room.contour).x1, 5955, kCaseNear) << what << ": the room takes the other's region";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {2688, 62}, what);
             EXPECT_NEAR(o.rot, 180, kCaseNear) << what << ": its turn";
             ASSERT_EQ(o.wall, 0) << what << ": the wall it stands against";
             EXPECT_NEAR(caseWall(room, 0).depth({o.pos[0], o.pos[1]}), 12, kCaseNear) << what << ": off the bottom wall";
             EXPECT_EQ(o.wallCorner, -1) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBeside},
        // The second room's top wall v2 moved 160 mm up (found by the property test, seed 90168), the
        // joint it shares with the wall the rooms share going with it, where the upper part of the
        // first room's bowed top wall, split, made 107.5 (or 147.5) thick and bowed 175 mm again, meets
        // them too: that part's face pokes 1.15 (or 21.3) mm past the shared wall's face into the
        // second room, and the joint's cleanup cuts the second room's corner by a sliver that wide. The zone in that corner stands where the lines of the shared wall and of v2
        // meet, against both, not at the sliver's end, off the shared wall along all its edge there.
        {"zone in the second room's corner at a shared wall, its top wall moved up with the joint of a thick bowed part",
         {withRoom(zoneCall(casePolygon({3050, 3400, 2100, 2450}), json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickBowedPartJointEdits(107.5),
         zoneAsPlaced({3050, 3400, 2260, 2610}, {3137.5, 2347.5}), CaseRoom::PlanClockwiseBowedTopLeftwardBeside, 1},
        {"zone in the second room's corner at a shared wall, its top wall moved up with the joint of a thicker bowed part",
         {withRoom(zoneCall(casePolygon({3050, 3400, 2100, 2450}), json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickBowedPartJointEdits(147.5),
         zoneAsPlaced({3050, 3400, 2260, 2610}, {3137.5, 2347.5}), CaseRoom::PlanClockwiseBowedTopLeftwardBeside, 1},
        // The room beside a leaning shared wall split 500 mm up, a short wall drawn on from the joint
        // down into the shared wall toward the bottom wall, and its face in the room beside typed 608
        // (found by the property test, seed 90127). The short wall's end is free, so the typed length
        // lengthens it; at 446.6 mm the room's wall along it reaches the bottom wall's face, which
        // ends it from there on, and the wall read 446.6 with nothing told. No length of the short
        // wall gives 608: the edit is refused, saying the wall runs into another wall, and the plan
        // stays as it was.
        {"short wall drawn on from the joint of a split shared wall, typed longer than the room beside lets it run",
         {},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3060, 500}}}},
          {"wall.add", {{"points", {{3060, 500}, {3054.00119964012, 200.059982005998}}}, {"thickness", 100}}},
          withRoom(lengthCall(4, 608), "r1")},
         {}, CaseRoom::PlanClockwiseSlantedTopLeftwardBeside, 1, {}, {},
         "слишком длинная стена: она упирается в другую стену"},
        // A zone from wall to wall along the wall two rooms share, in the second room, the wall split at
        // y 1 906 and the part at the top bowed 295 mm into the zone, then straightened (found by the
        // property test, seed 8). Straightened, the zone's far corner on the bottom wall went with the
        // curve, not with the lower part it stands beside: the line of one segment of the curve, run on
        // past the curve, passes 56 mm from that corner, so that segment was taken for the nearest wall,
        // and the corner kept its 892 mm from the curve's chord, which leans, and went to (3942.6, 50).
        // A segment of a curve is that far from a point as the curve's chord is.
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it and straightened, its corner on the bottom wall",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             for (const Vec2 corner : {Vec2{3050, 50}, Vec2{3400, 50}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // The same zone along the shared wall split at y 1 906, its part at the top bowed 295 mm into
        // the zone (found by the property test, seed 8): the zone's corner at the top goes with the
        // curve's end to (3241.8, 2450), its far corner there stays, 350 mm off the lower part's line.
        // The drain, 1 200 mm below the joint, was shared out across the curve measured from the
        // zone's own edge along the wall, which leans from the curve's end to (3050, 50), and went
        // 65 mm across; straightened, the far corner at the top kept its 150 mm from the curve's chord,
        // the nearer line, and went to (3200.4, 2450). Both keep to the straight lower part.
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}}},
         zoneKeeps({{3050, 50}, {3400, 50}, {3400, 2450}}, {3312.5, 650}),
         CaseRoom::PlanClockwiseBeside, 1},
        {"zone from wall to wall along a split shared wall, the part at the top bowed into it and straightened",
         {withRoom(zoneCall({3050, 3400, 50, 2450}, json{{"drainKind", "point"}, {"drainAt", {3312.5, 650}}}), "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1906.25}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -295}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({3050, 3400, 50, 2450}, {3312.5, 650}),
         CaseRoom::PlanClockwiseBeside, 1},
        // A zone in the top corner of the second room at the wall the rooms share, which leans 300 mm,
        // reaching below where that wall is split, its lower part justified right, wholly on the first
        // room's side of its line (found by the property test, seed 1112131): the zone stands mostly
        // along the lower part, whose face in the second room moves 50 mm towards the first, and went
        // with it as one piece, square to the leaning wall, 6 mm into the top wall. It goes with that
        // part along the top wall, into the corner where that part's face meets the top wall's. The
        // two rooms stay two: the parts' square ends on one slanting line left a sliver between them
        // that joined the rooms round the lower part.
        {"zone in the corner at a leaning split shared wall, mostly along its lower part justified otherwise",
         {withRoom(zoneCall(geom::Polygon{{3229.9792882063066, 1496.8382350525549}, {3579.9792882063066, 1496.8382350525549},
                                          {3694.3587, 2450}, {3344.3587, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {3346.07414115473, 1735.128676289416}}}),
                   "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3237.75, 1981.25}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "right"}}}},
         [](const model::Room& room, const std::string& what) {
             // Along the top wall by as far as a face moved 50 mm square to the leaning wall meets it.
             const Vec2 shift{-50 * std::hypot(300.0, 2500.0) / 2500, 0};
             const geom::Polygon placed{{3229.9792882063066, 1496.8382350525549}, {3579.9792882063066, 1496.8382350525549},
                                        {3694.3587, 2450}, {3344.3587, 2450}};
             const model::ShowerZone& zone = caseZone(room);
             ASSERT_EQ(zone.polygon.size(), placed.size()) << what;
             for (std::size_t k = 0; k < placed.size(); ++k) expectCasePoint(zone.polygon[k], placed[k] + shift, what);
             expectCasePoint(zone.drain.at, Vec2{3346.07414115473, 1735.128676289416} + shift, what + ": the drain");
         },
         CaseRoom::PlanSlantedBeside, 1,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             EXPECT_FALSE(geom::contains(rooms[1].contour, {1000, 1000})) << what << ": the second room reaches into the first";
             EXPECT_TRUE(geom::contains(rooms[0].contour, {1000, 1000})) << what << ": the first room";
         }},
        // The wall two rooms share split halfway, the second room's bottom wall typed 400 mm shorter
        // (found by the property test, seed 2308305011, once it read back every typed length): its
        // end, where the shared wall's lower part and the first room's bottom wall meet, moved alone
        // and leaned the lower part; the wall read 2 013 mm. The shared wall shifts whole, both parts
        // upright, and the zone in the first room's corner at it goes with the corner.
        {"zone in the corner at a shared wall drawn in two parts, the room beside typed narrower",
         {withRoom(zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 137.5}}}), "r0")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1250}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {3000, 3350, 50, 400}, what);
         },
         CaseRoom::PlanClockwiseBeside, 0,
         [](const std::vector<model::Room>& rooms, const std::string& what) {
             ASSERT_EQ(rooms.size(), 2u) << what;
             expectCaseBox(rooms[0].contour, {50, 3350, 50, 2450}, what + ", the first room");
             expectCaseBox(rooms[1].contour, {3450, 5950, 50, 2450}, what + ", the second room");
         }},
        // The same with the shared wall leaning, split at y 2 000, and a zone against it near its foot
        // (found by the property test, seed 303, once the shared wall shifted whole): the room wall
        // along both parts, carried part by part, took the zone onto each part's new line square to
        // it, so that it slid 47 mm up along the wall. Both parts move by one step, as a wall moved
        // whole: the zone goes by that step, its side on the wall's face at the heights it stood.
        {"zone against a leaning shared wall drawn in two parts, the room typed narrower",
         {withRoom(zoneCall({{2655.7924947769493, 488.85156261121955}, {2614.0916675604985, 141.3446691407971},
                             {2961.5985610309212, 99.64384192434636}, {3003.299388247372, 447.15073539476884}},
                            json{{"drainKind", "point"}, {"drainAt", {2732.2440113404423, 391.54963243950124}}}),
                   "r0")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3240, 2000}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}}},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             // The face of the shared wall: the room's wall between its two corners furthest right.
             geom::Polygon corners = room.contour;
             std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) { return a.x > b.x; });
             const Vec2 a = corners[0], along = (corners[1] - a) * (1.0 / geom::distance(corners[1], a));
             for (const auto& [k, y] : {std::pair{2, 99.64384192434636}, std::pair{3, 447.15073539476884}}) {
                 EXPECT_NEAR(geom::cross(along, zone[k] - a), 0, kCaseNear) << what << ": corner " << k << " on the face";
                 EXPECT_NEAR(zone[k].y, y, kCaseNear) << what << ": corner " << k << " at its height";
             }
             EXPECT_NEAR(geom::distance(zone[0], zone[2]), 350 * std::sqrt(2.0), kCaseNear) << what << ": the zone keeps its shape";
         },
         CaseRoom::PlanSlantedBeside},
        // The same along the right wall, the zone at y 170 … 700, the wall split at y 631 and its lower
        // part bowed 315 mm out of the room (found by the property test, seed 33): bowed, the zone
        // goes to (3318.8, -269.5), (3282.5, 78.6), (2755.4, 23.7), (2791.6, -324.4), below the bottom
        // wall, and straightened it stays there.
        {"zone along the lower part of a split wall, that part bowed deep out of the room and straightened",
         {zoneCall(casePolygon({2600, 2950, 170, 700}), json{{"drainKind", "point"}, {"drainAt", {2687.5, 567.5}}})},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 631.25}}}},
          lengthCall(0, 2500),
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -315}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2600, 2950, 170, 700}, {2687.5, 567.5}), CaseRoom::PlanClockwiseBeside},
        // The seed's own case: the clockwise plan room with a second room beyond its right wall w2,
        // drawn down; two small zones in its bottom right corner, 10 mm off the bottom wall, and the
        // zone from wall to wall; wall 0 typed 2 500 mm, the left wall's bottom end dragged to
        // (200, -200), which slants the bottom wall and the zone's top edge; the right wall split at
        // y 1 025 and its lower part bowed 350 mm into the room and straightened. Straightened, the
        // zone's corner on the right wall, behind the curve while bowed, went 1.1 m out of the room,
        // the zone no longer reaching the right wall and the drain no longer 725 mm from it.
        {"zone from wall to wall along a slanted bottom wall, its corner just past the split of the right wall, the lower part bowed into it and straightened",
         {withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 1"),
          withName(zoneCall(casePolygon({2550, 2900, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2812.5, 322.5}}}), "zone 2"),
          zoneCall({50, 2950, 50, 1030}, json{{"drainKind", "point"}, {"drainAt", {2225, 785}}})},
         {lengthCall(0, 2500),
          {"wall.moveVertex", {{"wall", "w0"}, {"vertex", 0}, {"to", {200, -200}}, {"joined", true}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1025}}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const model::ShowerZone& zone = caseZone(room);
             EXPECT_EQ(zone.polygon.size(), 4u) << what << ": the zone's own corners only";
             EXPECT_EQ(std::count_if(zone.polygon.begin(), zone.polygon.end(), [](Vec2 q) { return std::abs(q.x - 2950) <= kCaseNear; }), 2)
                 << what << ": two corners on the right wall";
             EXPECT_NEAR(zone.drain.at.x, 2225, kCaseNear) << what << ": the drain 725 mm from the right wall";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A zone in the corner of the bottom wall and the right wall bowed 350 mm into the room, the
        // bottom wall then moved 160 mm down (found by the property test, seed 9): the curve is laid
        // out anew over a longer chord, its points carried from its top end, which stayed, so its
        // first segment went on as the third and the room's corner at the curve's foot had no
        // successor. The zone then went down with the bottom wall alone, its corner 0.1 mm past the
        // curve's new foot, out of the room, and no longer on the room's corner. The corner at a
        // curve's end goes on as the new curve's end, and the zone with it.
        {"zone in the corner of a bowed wall, the wall beside moved so that the curve is laid out anew",
         {zoneCall(casePolygon({2600, 2950, 50, 400}), json{{"drainKind", "point"}, {"drainAt", {2862.5, 312.5}}})},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}}, lengthCall(0, 2463),
          {"wall.moveSegment", {{"wall", "w3"}, {"segment", 0}, {"by", {0, -160}}}}},
         [](const model::Room& room, const std::string& what) {
             // The room's corner at the curve's foot: the bottom wall's right end.
             Vec2 foot{-1e300, 0};
             for (const Vec2 q : room.contour)
                 if (std::abs(q.y + 110) <= kCaseNear && q.x > foot.x) foot = q;
             ASSERT_NEAR(foot.y, -110, kCaseNear) << what;
             expectZoneWithinRoom(room, what);
             zoneKeeps({foot, foot - Vec2{350, 0}, foot + Vec2{-350, 350}}, {2676.9, 152.5})(room, what);
         },
         CaseRoom::PlanClockwiseBeside},
        // A zone in the second room from its bottom wall to its top one along the wall the rooms share,
        // leaning 300 mm, that wall split at y 500 and moved by the first room's typed width, the
        // second room's top wall then moved 80 mm down, which turns the upper part out of line with
        // the lower one, and the upper part bowed 350 mm into the zone (found by the property test,
        // seed 9). The zone was lent the joint of the parts; bowed, the joint is the curve's end, and
        // the edge from the curve's other end to the zone's corner on the lower part passed neither
        // the joint nor the curve, which cut 190 mm into the zone. An edge leaving a bowed part from
        // any segment of its curve passes the joint, and the curve's points are laid in up to it.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -80}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}}},
         expectZoneInRoom, CaseRoom::PlanSlantedBeside, 1},
        // The same zone, the upper part straightened again (found by the property test, seed 9, once
        // the bowed part kept out of the zone). Bowed, the zone's far corner on the bottom wall keeps
        // its depth from the upper part's chord and goes from (2607.22, 50) to (2598.49, 50);
        // straightened, the curve's segment at the joint, shorter than the lower part, was taken as
        // the part the zone stands along less, and the far corner, nearer to the lower part, went
        // with that part, which stays, so it stayed at (2598.49, 50); and the drain, measured across
        // the curve on the way back only, went 55 mm nearer the shared wall, to (2539.41, 657.82). A
        // part bowed stands along the zone with every segment of its curve, its chord the line the
        // far side runs along, and the drain is measured across the curve both ways.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -80}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2607.22, 50}, {2897.22, 2370}, {2544.5, 2370}, {2256.72, 50}}, {2594.04, 650}),
         CaseRoom::PlanSlantedBeside, 1},
        // A zone in the second room's corner of the leaning shared wall and the top wall, 350 along
        // each, the shared wall split at y 1850 and its lower part moved 397 mm right and 48 down, so
        // that the upper part leans the other way, then that part bowed 350 mm into the first room and
        // straightened (found by the property test, seed 40018). Bowed, the chord of the curve's face
        // leans so far from the top wall that a segment of the curve along the zone, away from the
        // top wall in the contour's order, was taken as a wall across from it: the zone spanned the
        // two and, straightened, its corner stayed 64 mm along the top wall from the room's corner and
        // the rest of it skewed. A curved wall meets the wall at its end with every segment, so the
        // zone stays in its corner and comes back where it stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened",
         {leaningCornerZone()},
         leaningSplitEdits({397.15073539476884, -47.65808824737226}, 350, true),
         zoneKeeps({{3536.83, 2102.49}, {3918.97, 2102.49}, {3760.0, 2450}, {3377.86, 2450}}, {3592.62, 2189.37}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A zone from the bottom wall to the top one along the right wall, the room typed 1 700 wide, the
        // right wall split at y 1 268.75 and its upper part bowed 230 mm into the room, then
        // straightened (found by the property test, seed 40010). Bowed, the zone follows the curve; its
        // middle segment, on the wall's face itself, runs along the curve's chord and was taken for the
        // zone's far side keeping its depth from the chord, so the far corner on the bottom wall went
        // with the lower part by the chord's slant, to (2 548.1, 50), 401.9 mm off the wall. The
        // curve's own segments are not a far side: the corner stays at (2 600, 50).
        {"zone from wall to wall along a split wall, its upper part bowed into the room and straightened",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 1700}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1268.75}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -230}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2600, 50}, {2950, 50}, {2950, 2450}}, {2687.5, 1850}), CaseRoom::PlanClockwiseDownwardBeside},
        // A zone from wall to wall along the slanted wall two rooms share, the room typed narrower,
        // the shared wall split halfway up, the second room's right wall typed longer, which takes the
        // top wall's end at the shared wall 19.5 mm up, and the bottom wall moved 10 mm up, which turns
        // the lower part a little (found by the property test, seed 40020). The zone's far side runs
        // along the lower part, 350 mm from it; the top wall's move made the zone's stretch of the
        // upper part the longer, so the upper part was taken for the one the zone keeps its depth
        // from, and as the lower part turned the far corner on the top wall stayed, 351.1 mm from the
        // lower part and 347.8 from the upper. The part the far side runs along keeps it.
        {"zone from wall to wall along a split slanted shared wall, the second room's right wall typed longer, the bottom wall moved",
         {withRoom(zoneCall(geom::Polygon{{2891.130307263603, 2450}, {2603.130307263603, 50}, {2955.6413, 50}, {3243.6413, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2907.258055447702, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2350.3587, 1250}}}},
          {"wall.setLength", {{"wall", "v1"}, {"segment", 0}, {"length", 2520}}},
          {"wall.moveSegment", {{"wall", "w0"}, {"segment", 0}, {"by", {0, 10}}}}},
         [](const model::Room& room, const std::string& what) {
             // The far corner on the top wall keeps its 350 mm from the lower part's line, the far
             // side running along it as placed.
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 5u) << what;
             const Vec2 from = zone[2], to = zone[3], far = zone[0];
             const Vec2 d = (to - from) * (1.0 / geom::distance(from, to));
             EXPECT_NEAR(std::abs(geom::cross(d, far - from)), 350, kCaseNear) << what << ": the far corner's depth";
         },
         CaseRoom::PlanSlantedBeside},
        // The zone along the split shared wall whose parts the moved top wall turns out of line, as
        // among the cases that hold, the top wall moved 150 mm and the upper part bowed 285 mm the
        // other way, out of the zone, then straightened (found by the property test, seed 9). Bowed,
        // the zone's far side runs along the curve's chord, which it keeps its depth from, and it
        // touches the curve at its ends only; the curve was not taken for the part the far side runs
        // along, so the lower part, which it stands along more, was taken for the main one, and
        // straightened the far corner on the top wall, nearer to the lower part's line than to the
        // chord, stayed with it 21.6 mm off, at (2875.59, 2300). The far side of a part bowed runs
        // along its chord: the curve is the main part, and the corner comes back.
        {"zone along a split shared wall whose parts a moved wall turns out of line, the upper part bowed out of it and straightened",
         {withRoom(zoneCall(geom::Polygon{{3408.8696927363967, 50}, {3696.869692736397, 2450}, {3344.3587, 2450}, {3056.3587, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {3392.7419445522974, 650}}}),
                   "r1")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2506}}},
          {"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {2660.3587, 500}}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2106}}},
          {"wall.moveSegment", {{"wall", "v2"}, {"segment", 0}, {"by", {0, -150}}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 285}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneKeeps({{2605.33, 50}, {2897.22, 2300}, {2544.29, 2300}, {2256.72, 50}}, {2594.94, 650}),
         CaseRoom::PlanSlantedBeside, 1},
        // The zone along the right wall whose upper part is bowed into the room and straightened, as
        // among the cases that hold, the far corner on the top wall as placed too (found by the
        // property test, seed 40010). Bowed, the zone follows the curve and its far side runs along
        // the lower part, the main one; only the curve's segment at the joint was taken as beside it,
        // so straightened, the far corner on the top wall, nearer to the curve's chord than to the
        // lower part's line, went with another segment of the curve, keeping its depth from the chord's
        // slant, to (2 652.55, 2 450). A part bowed is beside the main part with every segment of its
        // curve: the corner stays with the lower part, at (2 600, 2 450).
        {"zone from wall to wall along a split wall, its upper part bowed into the room and straightened, as placed",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2100}}},
          {"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 1700}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1268.75}}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", -230}}},
          {"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2600, 2950, 50, 2450}, {2687.5, 1850}), CaseRoom::PlanClockwiseDownwardBeside},
        // Found by the property test (seed 40014): the clockwise plan room with a room beyond its right
        // wall, a zone from wall to wall along the top wall w1 (50…2950 × 2100…2450), w1 split at
        // x 1 522.5, the room's wall 1 typed 2 000 mm, the split's joint dragged to (1 322.5, 2 510),
        // which leaves the parts meeting at an angle, the zone lent the joint, its far side along the
        // left part w1 it stood along most when the parts were in line; then w1 made 50 mm thick,
        // which steps its face 25 mm back from the right part's. The parts, no longer meeting, were
        // taken as parted and lent no joint: the zone's corner on the right part went back onto w1's
        // line, 47 mm behind the right part's face, out of the room. Joined by the step, the zone
        // keeps to both faces: its corner on the right part stays there, the step's two ends are lent
        // to it as the joint was, and its far side keeps its 350 mm from w1's new face.
        {"zone from wall to wall along the top wall, its joint dragged out of line, the part it stood along most made thinner",
         {zoneCall({50, 2950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {775, 2187.5}}})},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1522.5, 2500}}}},
          lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {1322.5, 2510}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // w1's face: from the joint to the room's top left corner, the contour's point on the left
             // wall that lies highest.
             const geom::Polygon& contour = room.contour;
             std::size_t corner = 0;
             for (std::size_t k = 0; k < contour.size(); ++k)
                 if (contour[k].x < 100 && contour[k].y > contour[corner].y) corner = k;
             const Vec2 joint = contour[(corner + contour.size() - 1) % contour.size()], end = contour[corner];
             const Vec2 along = (end - joint) * (1.0 / geom::distance(end, joint));
             const auto depth = [&](Vec2 q) { return std::abs(geom::cross(along, q - joint)); };
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_GE(std::count_if(zone.begin(), zone.end(), [&](Vec2 q) { return depth(q) <= kCaseNear; }), 2)
                 << what << ": two points on w1's face";
             double deepest = 0;
             for (const Vec2 q : zone) deepest = std::max(deepest, depth(q));
             EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": its depth from w1";
             EXPECT_NEAR(depth(caseZone(room).drain.at), 262.5, kCaseNear) << what << ": the drain's distance from w1";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A box from wall to wall along the same top wall, through the same edits: its footprint keeps
        // to both faces as the zone's outline does, the step's ends lent to it.
        {"box from wall to wall along the top wall, its joint dragged out of line, the part it stood along most made thinner",
         {{"solid.add", {{"room", "r"}, {"polygon", {{50, 2100}, {2950, 2100}, {2950, 2450}, {50, 2450}}}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {1522.5, 2500}}}},
          lengthCall(1, 2000),
          {"wall.moveVertex", {{"wall", "w1"}, {"vertex", 1}, {"to", {1322.5, 2510}}, {"joined", true}}},
          {"wall.setThickness", {{"wall", "w1"}, {"thickness", 50}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2& q : box)
                 EXPECT_TRUE(geom::contains(room.contour, q) || caseOffOutline(room.contour, q) <= kCaseNear)
                     << what << ": the box leaves its room at (" << q.x << ", " << q.y << ")";
             for (const Vec2& c : room.contour)
                 EXPECT_FALSE(geom::contains(box, c) && caseOffOutline(box, c) > kCaseNear)
                     << what << ": the wall cuts into the box at (" << c.x << ", " << c.y << ")";
             // Every corner of the room's top wall, the step's two ends among them, is a corner of the box.
             for (const Vec2& c : room.contour)
                 if (c.y > 2400) {
                     EXPECT_TRUE(std::any_of(box.begin(), box.end(), [c](Vec2 q) { return geom::distance(q, c) <= kCaseNear; }))
                         << what << ": no corner at (" << c.x << ", " << c.y << ")";
                 }
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // The zone in the second room's corner of the leaning shared wall and the top wall, the
        // shared wall split at y 1850 and its lower part moved 10 mm left, the upper part then bowed
        // 225 mm into the first room (found by the property test, seed 40018, once the zone came back
        // from the straightening). The curve's face meets the top wall's face through a sliver 2.5 mm
        // long, (3307.56, 2450) to (3305.18, 2449.31), the end of the first room's top wall's face,
        // a segment of neither wall: the corner of the top wall and the upper part mapped to no corner
        // of the new outline, and the zone turned whole with a segment of the curve, 37°, out of the
        // room through the top wall. The sliver lies within touch of both walls' lines, so the two
        // still make the corner: the zone goes along the top wall to its end, on the curve.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away",
         {leaningCornerZone()},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225),
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 4000; }),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // The same, the upper part then straightened again (found by the property test, seed 40018,
        // once the zone stayed in its corner while bowed). The zone's corner is now the sliver's end
        // on the top wall, 2.5 mm from the curve's end: the corner of the top wall and the curve was
        // no corner of two walls meeting there, so the zone went whole with a segment of the curve it
        // touched, turned 17°, its corner 275 mm along the top wall from the room's corner; taken as
        // the corner of the two, it touched
        // the curve's end segment at the corner only, its edge off the corner a chord of the curve
        // bowed away from it, and its point on the curve was taken for off the face. It comes back
        // where it stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened, the curve's end off the corner",
         {leaningCornerZone()},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225, true),
         zoneKeeps({{3296.59, 2102.49}, {3647.27, 2102.49}, {3694.36, 2450}, {3343.68, 2450}}, {3396.03, 2189.37}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A zone from the left wall to the right one along the top wall of the clockwise plan room with
        // its right wall leaning, the left wall moved in by a typed length, the right wall split at
        // (3 177, 1 475), the top wall justified to its middle and brought down by the left wall's
        // length, which turns the upper part, and that part then bowed 315 mm into the room (found by
        // the property test, seed 80022). The zone's corner on the bottom edge stood on the upper
        // part's line 53 mm past its foot, beside the lower part; no segment of the curve reaches that
        // far down, and on the line of the curve's end segment, turned with the curve, the corner went
        // to (3 141.8, 1 430), 20 mm behind the lower part's face. It goes to that face, and the zone
        // follows the joint and the curve from there, keeping its depth from the top wall.
        {"zone from wall to wall along the top wall, the upper part of the split leaning wall turned and bowed into the room",
         {withName(zoneCall(casePolygon({2555.6413, 2905.6413, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2818.1413, 322.5}}}), "zone 1"),
          zoneCall(geom::Polygon{{50, 1830}, {3169.2413, 1830}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {834.460325, 1985}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3177, 1475}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "center"}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 315}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             EXPECT_NEAR(caseBoxOf(caseZone(room).polygon).y0, 1430, kCaseNear) << what << ": its depth from the top wall";
         },
         CaseRoom::PlanClockwiseSlantedTopLeftwardBeside},
        // The same zone along the right wall of the first of two plan rooms, that wall bowed 350 mm out
        // of the room and split on its curve (found by the property test, seed 40001, when joints
        // were first lent along a row of parts): the two curves meet at a corner far out beyond the
        // zone's side along the chord, of segments the zone stands against with none of its points,
        // and lending it that joint gave the zone a fifth point out there. A joint is lent only
        // between two parts the zone stands against themselves, not other segments of their curves.
        {"zone from wall to wall along a wall bowed out of the room, the curve split",
         {withRoom(zoneCall(geom::Polygon{{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}},
                            json{{"drainKind", "point"}, {"drainAt", {2687.5, 1850}}}),
                   "r0")},
         {{"wall.setArc", {{"wall", "w2"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 2000}}}}},
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.x > 2900 && (c.y < 50 + kCaseNear || c.y > 2450 - kCaseNear); })(room, what);
             EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": no joint of the two curves lent";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A zone 1 020 mm deep from wall to wall along the bottom wall, the left wall moved in 400 mm,
        // the right wall split at y 1 043.75, just below the zone's top corner on it (1 070), the room
        // typed 2 000 mm high, and the upper part bowed 350 mm out of the room, then straightened (the
        // property test, seed 80015). Bowed, the curve leaves the joint aslant, so its face meets the
        // lower part's face at y 1 078, above the zone's corner: the corner still stands on the lower
        // part's face and stays there with that part. Carried with the part past the split along the
        // wall's line, it went with a segment of the curve to (2 930.95, 1 070), before the segment's
        // face begins, 19 mm off the face into the room, and straightened, it stayed there.
        {"zone from wall to wall, its corner on the side wall just past the wall's split, the part beyond bowed out",
         {zoneCall(geom::Polygon{{2950, 1070}, {50, 1070}, {50, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2225, 815}}})},
         {{"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1043.75}}}},
          lengthCall(1, 2000),
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCaseCorners(caseZone(room).polygon, {450, 2950, 50, 1070}, what);
         },
         CaseRoom::PlanClockwiseBeside},
        {"zone from wall to wall, its corner on the side wall just past the wall's split, the part beyond bowed out and "
         "straightened",
         {zoneCall(geom::Polygon{{2950, 1070}, {50, 1070}, {50, 50}, {2950, 50}},
                   json{{"drainKind", "point"}, {"drainAt", {2225, 815}}})},
         {{"wall.setLength", {{"wall", "w3"}, {"segment", 0}, {"length", 2600}}},
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000, 1043.75}}}},
          lengthCall(1, 2000),
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             expectCaseCorners(caseZone(room).polygon, {450, 2950, 50, 1070}, what);
         },
         CaseRoom::PlanClockwiseBeside},
        {"zone in a corner, halfway along each part of its split wall, the part away from the corner moved in twice",
         {zoneCall(CaseBox{50, 400, 1550, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1775}}})},
         {moveWallCall("w0", 400), {"wall.remove", {{"wall", "v0"}}}, lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 2000}}}}, moveWallCall("w0", 400),
          lengthCall(0, 1300)},
         [](const model::Room& room, const std::string& what) {
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {900, 900, 0, 0}}, {3, {0, 350, 350, 0}}}, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // The zone in the second room's corner of the leaning shared wall and the top wall, as in the
        // rows above, the lower part moved 20 mm left, the upper part then bowed 225 mm into the first
        // room (found by the property test, seed 40018, once the zone stayed in its corner through the
        // 2.5 mm sliver). The first room's top wall's bowed face shows between the top wall's face and
        // the curve's in two segments, (3307.56, 2450) to (3295.04, 2446.39) to (3265.55, 2437.41),
        // 43.8 mm, the line of the curve's end segment 7 mm off the top wall's end: past touch of both
        // walls' lines, so the corner of the top wall and the upper part mapped to no corner and the
        // zone turned whole with a segment of the curve, out through the top wall. The sliver is the
        // end of a third plan wall at the joint where the top wall and the upper part end too, so the
        // two still make the corner, at the top wall's end: the zone goes along the top wall to its
        // end, on the curve. (A step a split part moved in leaves is a wall of the room between walls
        // that meet at no joint of their own, "zone in a corner past a split of its wall, the upper
        // part moved in", and makes no corner.)
        {"zone in the corner of a split leaning shared wall and the top wall, the lower part moved further, the upper part bowed away",
         {leaningCornerZone()},
         leaningSplitEdits({-19.85753676973844, 2.3829044123686134}, 225),
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 4000; }),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // The same, the upper part then straightened again (found by the property test, seed 40018,
        // once the zone stayed in its corner while bowed). The bowed outline's sliver, past touch of
        // both walls' lines, was no corner of the two, so the zone went with a segment of the curve,
        // turned, its corners 70 to 283 mm off. The sliver is the end of the third plan wall at their
        // joint in the plan before the edit too: the zone goes with the corner and comes back where it
        // stood before the bow.
        {"zone in the corner of a split leaning shared wall and the top wall, the lower part moved further, the upper part bowed away and straightened",
         {leaningCornerZone()},
         leaningSplitEdits({-19.85753676973844, 2.3829044123686134}, 225, true),
         zoneKeeps({{3290.502694, 2102.493107}, {3641.954412, 2102.493107}, {3694.464118, 2450}, {3343.0124, 2450}},
                   {3391.49305, 2189.36983}),
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // A box in the same corner, the lower part moved 10 mm left, the upper part bowed away and
        // straightened (found by the property test, seed 40018, once the zones held). Bowed, the box
        // goes with the corner's point along the top wall to its end, through the 2.5 mm sliver, its
        // edge off the corner a chord of the curve bowed away from it. Straightened, it touched the
        // curve at the corner's point only, 2.5 mm past the curve's end segment, which was taken for
        // standing in no corner: the box stayed where the bow had taken it, 36 mm along the top wall
        // from the room's corner. It goes back with the corner, as a zone there does.
        {"box in the corner of a split leaning shared wall and the top wall, the upper part bowed away and straightened",
         {withRoom(cmd::api::Call{"solid.add", {{"height", 800}, {"name", "box 102"},
                                                {"polygon", leaningCornerZone().params["polygon"]}}},
                   "r1")},
         leaningSplitEdits({-9.92876838486922, 1.1914522061843067}, 225, true),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             for (const Vec2 corner :
                  geom::Polygon{{3296.585581, 2102.493107}, {3647.269213, 2102.493107}, {3694.364532, 2450}, {3343.6809, 2450}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(),
                                         [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseSlantedUpwardBeside, 1},
        // Found by the property test (seed 90004): a zone in the second room's corner of the shared wall
        // and the top wall; the shared wall split at y 1 625, the first room's bottom wall typed 2 500
        // and then 2 260, which takes the shared wall 640 mm left, and the upper part bowed 350 mm into
        // the first room. Bowed that deep, the curve bares a 63 mm stretch of the first room's top wall's
        // face between its own face and the top wall's, at the plan walls' joint: the zone keeps to the
        // corner where the top wall's face meets that stretch, its edge down to the curve, in the room.
        // Straightened again, it stands in its corner as before the bow. The stretch was taken for a
        // wall of the room, so the corner went on as none: the zone turned 49 degrees with a segment of
        // the curve, 11 mm through the top wall, and stayed turned once the wall was straight. The plan
        // sync now tells the map of walls that the stretch is the face of a plan wall's end at the joint
        // of the plan walls the corner's walls end at, so the two make the corner through it.
        {"zone in the corner of a split shared wall moved by typed lengths, the upper part bowed deep",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
          withRoom(lengthCall(0, 2500), "r0"),
          withRoom(lengthCall(0, 2260), "r0"),
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}}},
         zoneOnCorners([](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 5000; }),
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone in the corner of a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
          withRoom(lengthCall(0, 2500), "r0"),
          withRoom(lengthCall(0, 2260), "r0"),
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 350}}},
          {"wall.setArc", {{"wall", "after w1"}, {"segment", 0}, {"sagitta", 0}}}},
         zoneAsPlaced({2410, 2760, 2100, 2450}, {2497.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same zone in the second room's corner of the top wall and the shared wall, the shared wall
        // split at y 1 887.5, the first room's bowed top wall made 205 thick, the upper part bowed 265 mm
        // into the first room and straightened again (found by the property test, seed 90289). Bowed,
        // the room's corner is where the top wall's face meets the face of the thick wall showing at
        // the plan walls' joint; the zone keeps to that corner, its point on the shared wall going along
        // its bottom edge onto the curve, so it stands on none of the curve's first segments, nor on the
        // 1.2 mm one the thick wall's face leaves at the corner. A curved wall binds by any of its
        // segments: the zone, bound to the segments of the curve it stands on, is still bound to both
        // walls of its corner, and straightened it comes back as it stood. Taken for a zone against one
        // segment of the curve, it went with that segment's straightening, turned 19 degrees and 710 mm
        // wide.
        {"zone in the corner of a split shared wall beside a thick bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(205),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same with the top wall 222.5 thick (seed 90289 again): the thick wall's face then meets the
        // curve further down, and the curve's chord, from that point to the joint of the parts, leans
        // so far that it looks more than 120 degrees away from the top wall. The two make the room's
        // corner through the thick wall's face all the same, and walls of one corner face each other
        // across no span: the zone stays in its corner and straightened comes back as it stood. Taken
        // for a zone spanning from the top wall to the curve, its corners on the top wall went 139 mm
        // right along it and it lost its square.
        {"zone in the corner of a split shared wall beside a thicker bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(222.5),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same split at y 1 925 (seed 90289 at case 31 076, shrunk a third way): bowed, the curved
        // part's end pokes past the thick top wall's face, so the room reaches the zone's corner through
        // that face, a 25.8 mm stretch of the curved part's other face and the curved part's end face,
        // and only then the curve. The stretch and the end face are the curve's end: the top wall and
        // the curve still make the corner through the thick wall's face, the zone keeps to it as with
        // the split lower down, and straightened it comes back as it stood. Taken for a straight wall of
        // its own, the stretch left the old corner no corner of the new room: the zone went whole with
        // a segment of the curve, turned about 68 degrees past the top wall, and stayed turned.
        {"zone in the corner of a split shared wall beside a thicker bowed top wall, split higher, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(205, 1925),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // A box in the same corner goes by the same corner: bowed, it keeps its square in the room's
        // corner where the top wall's face meets the thick wall's, within the room (it turned about 68
        // degrees with a segment of the curve, through the top wall), and straightened it stands as placed.
        {"box in the corner of a split shared wall beside a thicker bowed top wall, split higher, the upper part bowed",
         {withRoom(boxCall({3050, 3400, 2100, 2450}), "r1")},
         thickTopSplitBowEdits(205, 1925, 265, false),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const auto corner = std::find_if(room.contour.begin(), room.contour.end(),
                                              [](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 5000; });
             ASSERT_NE(corner, room.contour.end()) << what << ": the top wall's face ends at the thick wall's";
             expectCaseCorners(room.solids.front().footprint, {corner->x, corner->x + 350, 2100, 2450}, what);
             expectOutlineInRoom(room, room.solids.front().footprint, what);
         },
         CaseRoom::PlanBowedTopBeside, 1},
        {"box in the corner of a split shared wall beside a thicker bowed top wall, split higher, the upper part bowed and straightened",
         {withRoom(boxCall({3050, 3400, 2100, 2450}), "r1")},
         thickTopSplitBowEdits(205, 1925),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {3050, 3400, 2100, 2450}, what);
         },
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone from wall to wall along the top wall of the second room, split and thickened as above,
        // the upper part bowed 265 mm into the first room (seed 90289 at case 31 076, shrunk a sixth
        // way). Bowed, the room's corner is where the top wall's face ends at (3 163.92, 2 450) on the
        // thick wall's face, which the room then follows to that wall's end face and the curve. The
        // zone's corner on the top wall and the shared wall came to the stretch of the curved part's
        // other face at the curve's end, whose line meets the top wall's only at (2 731.01, 2 450), out
        // of the room; it goes on through the joint at the curve's end to the thick wall's face, which
        // the top wall's line meets within its ends, and keeps to the room's corner. Straightened, the
        // wall finds it on that face past the curve's end and gives it back by the curve's end segment:
        // the zone comes back as placed (it came back at 3 345.39, 295 mm off the shared wall).
        {"zone from wall to wall along the top wall from a split shared wall beside a thick bowed top wall, the upper part bowed",
         {withRoom(zoneCall({3050, 5950, 1990, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2105}}}), "r1")},
         thickTopSplitBowEdits(205, 1925, 265, false),
         [](const model::Room& room, const std::string& what) {
             const auto corner = std::find_if(room.contour.begin(), room.contour.end(),
                                              [](Vec2 c) { return std::abs(c.y - 2450) <= 1e-6 && c.x < 5000; });
             ASSERT_NE(corner, room.contour.end()) << what << ": the top wall's face ends at the thick wall's";
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&](Vec2 q) { return geom::distance(q, *corner) <= 1e-6; }))
                 << what << ": the zone keeps to the room's corner on the top wall";
             expectOutlineInRoom(room, zone, what);
         },
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone from wall to wall along the top wall from a split shared wall beside a thick bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 5950, 1990, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2105}}}), "r1")},
         thickTopSplitBowEdits(205, 1925),
         zoneAsPlaced({3050, 5950, 1990, 2450}, {3775, 2105}), CaseRoom::PlanBowedTopBeside, 1},
        // The same zone with the top wall made only 50 thick, the shared wall split at y 1 943.75 and the
        // upper part bowed 260 mm (seed 90289 at case 31 076, shrunk a fourth way): bowed, the room
        // reaches the zone's corner through the thin top wall's face and then the curved part's end face,
        // which follows no plan wall, before the curve. That end face is of the sliver at the joint, as
        // the thin wall's face is: the top wall and the curve still make the corner, the zone keeps to
        // it, and straightened it comes back as it stood, and so does a box there. Followed by a wall of
        // no plan wall, the thin wall's face was not known as a third wall's at the joint: the zone went
        // whole, turned about 10 degrees, and stayed turned; the box came back 63 mm into the shared wall.
        {"zone in the corner of a split shared wall beside a thin bowed top wall, the upper part bowed and straightened",
         {withRoom(zoneCall({3050, 3400, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3137.5, 2187.5}}}), "r1")},
         thickTopSplitBowEdits(50, 1943.75, 260),
         zoneAsPlaced({3050, 3400, 2100, 2450}, {3137.5, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        {"box in the corner of a split shared wall beside a thin bowed top wall, the upper part bowed and straightened",
         {withRoom(boxCall({3050, 3400, 2100, 2450}), "r1")},
         thickTopSplitBowEdits(50, 1943.75, 260),
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectCaseCorners(room.solids.front().footprint, {3050, 3400, 2100, 2450}, what);
         },
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone from wall to wall along the second room's top wall, the shared wall split at y 1 925, its
        // lower part made 115 thick from the first room, the upper part bowed 265 mm into the first room
        // (seed 90289 at case 31 076, shrunk a fifth way). Bowed, the curve's face comes down to the
        // thicker lower part's face at (3 057.5, 1 976.49), the step between the parts gone, and crosses
        // the line 460 mm below the top wall at (2 939.11, 1 990), glancingly (the sine 0.297): the
        // zone's corner on the upper part goes there, on the curve's face at its depth from the top
        // wall, its bottom edge along that line clear of the joint, and straightened it comes back as
        // it stood. Too glancing a crossing to be placed by its depths, the corner went by the curve's
        // end segment's own carry to (3 044.01, 1 975.76), 14 mm deeper, and its bottom edge passed
        // 0.67 mm under the joint: the lower part cut into the zone midway.
        {"zone from wall to wall along the top wall beside a split shared wall thicker below, the upper part bowed",
         {topZoneBesideThicker}, splitThickerBelowBowEdits(115, false), topZoneKeepsItsDepth,
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone from wall to wall along the top wall beside a split shared wall thicker below, the upper part bowed and straightened",
         {topZoneBesideThicker}, splitThickerBelowBowEdits(115, true),
         zoneAsPlaced({3050, 5950, 1990, 2450}, {3775, 2105}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same with the lower part made 222.5 mm thick (seed 90289 at case 31 076 again, found while the
        // corner went to any crossing of that line with the curve): the curve's face comes down past the
        // line 460 mm below the top wall at (2 938.65, 1 990), dips to 1 974 and rises back across it
        // to the joint at (3 111.25, 1 990.80), 0.8 mm above it. The corner goes where the line comes
        // into the room through the curve's face, not where it leaves it again into the wall at
        // (3 108.55, 1 990), and the joint, poking into the bottom edge, is laid into it; straightened,
        // the zone comes back as it stood. At the crossing on the curve's end segment, the joint stood
        // past the corner, not between the edge's ends, and the zone's bottom edge ran through it.
        {"zone from wall to wall along the top wall beside a split shared wall much thicker below, the upper part bowed",
         {topZoneBesideThicker}, splitThickerBelowBowEdits(222.5, false), topZoneKeepsItsDepth,
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone from wall to wall along the top wall beside a split shared wall much thicker below, the upper part bowed and straightened",
         {topZoneBesideThicker}, splitThickerBelowBowEdits(222.5, true),
         zoneAsPlaced({3050, 5950, 1990, 2450}, {3775, 2105}),
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone from the left wall to the leaning shared wall along the top wall, the leaning wall
        // split and its upper part turned by a typed length, then bowed 315 mm into the room and
        // straightened again (found by the property test, seed 80022, once the zone stayed in the room
        // while bowed). Bowed, the zone's corner (3 117.18, 1 430), on the upper part's line just past
        // the parts' joint, goes onto the lower part's face, which the zone is not bound to, and the
        // joint and the curve are laid in after it. Straightened, the joint was taken for a point of
        // the zone's own and the corner measured from a segment of the curve: five points, the corner
        // 0.3 mm off, the drain 1.5 mm off. The point the curve's end took onto a wall the zone is not
        // bound to goes with the curve's end segment again, and the joint is the curve's, lent: the
        // zone and its drain come back as they stood.
        {"zone from wall to wall along the top wall, the upper part of the split leaning wall turned and bowed into the room and straightened",
         {withName(zoneCall(casePolygon({2555.6413, 2905.6413, 60, 410}), json{{"drainKind", "point"}, {"drainAt", {2818.1413, 322.5}}}), "zone 1"),
          zoneCall(geom::Polygon{{50, 1830}, {3169.2413, 1830}, {3243.6413, 2450}, {50, 2450}},
                   json{{"drainKind", "point"}, {"drainAt", {834.460325, 1985}}})},
         {lengthCall(0, 2506),
          {"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3177, 1475}}}},
          {"wall.edit", {{"wall", "w1"}, {"justify", "center"}}},
          {"wall.setLength", {{"wall", "w0"}, {"segment", 0}, {"length", 2100}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 315}}},
          {"wall.setArc", {{"wall", "after w2"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_EQ(zone.size(), 4u) << what << ": the zone's own corners only";
             for (const Vec2 corner : geom::Polygon{{449.6413, 1430}, {3117.18, 1430}, {3239.2, 2050}, {449.6413, 2050}})
                 EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= 0.1; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
             expectCasePoint(caseZone(room).drain.at, {1234.1016, 1585}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseSlantedTopLeftwardBeside},
        // Found by the property test (seed 90004, once the zone in that corner came back): a zone from the
        // shared wall to the far wall along the second room's top wall, the shared wall split at y 1 662.5,
        // the first room's bottom wall typed 2 500 and 2 100 (the shared wall 800 mm left), the upper part
        // bowed 350 mm into the first room and straightened again. It comes back as it stood, its drain
        // 725 mm from the shared wall. The bared stretch of the first room's top wall at the curve's end
        // was taken for a wall across the span, which took the corner on the top wall 275 mm along it;
        // and the drain, kept to an edge of the zone at its corner, stood 439 mm off the shared wall.
        {"zone from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 2100, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 2187.5}}}), "r1")},
         typedSplitBowEdits(1662.5, 350),
         zoneBackAlongTop(2100, {2975, 2187.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // Found by the property test (seed 90004, once the zones above held): the same zone from wall to
        // wall along the second room's top wall, 620 deep, the shared wall split at y 1 775, moved
        // 800 mm left by the typed lengths, its upper part bowed 350 mm into the first room and
        // straightened: the zone comes back as it stood, 620 mm deep. Its far corner stands 55 mm above
        // the joint, on the upper stretch of the wall; bowed so deep, the curve's face there runs nearly
        // along the top wall and crosses the line 620 mm below it glancingly: the corner goes onto the
        // curve's face where that line crosses it within a segment, as deep as before, and straightened
        // it goes back by its depths alike, found on that segment. Taken 3.1 mm deeper by the part's own
        // carry while bowed and placed by its depth from the top wall once straightened, it came back
        // 3.1 mm deeper, at (2 250, 1 826.88), its far side slanting.
        {"zone 620 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 1830, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1985}}}), "r1")},
         typedSplitBowEdits(1775, 350),
         zoneBackAlongTop(1830, {2975, 1985}),
         CaseRoom::PlanBowedTopBeside, 1},
        // The same zone 630 deep (seed 90004, once the one 620 deep held): its far corner, 45 mm above
        // the joint, stands on the stretch of the upper part's face that the lower part's face takes
        // over when the part is bowed so deep, the curve's face starting 52 mm above the joint. Bowed,
        // that corner stays on the lower part's face, which reaches it; on the line of the curve's end
        // segment it stood 7 mm off that face in the room, against no wall, and straightened, the zone
        // touched none of the walls it spans between and stayed as the bow had left it (bowed 335 mm,
        // it went whole 42 mm into the far wall). The corner on the top wall goes where the line of
        // the curve's segment at its other end meets the top wall's line, or, bowed 335 mm, to the end
        // of the top wall's face, where the joint to the curve's face starts: on none of the curve's
        // segments, it goes back with the curve's end that took it there, and the zone comes back as
        // it stood, its drain too.
        {"zone 630 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed deep and straightened",
         {withRoom(zoneCall({3050, 5950, 1820, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1977.5}}}), "r1")},
         typedSplitBowEdits(1775, 350),
         zoneBackAlongTop(1820, {2975, 1977.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        {"zone 630 deep from wall to wall along the top wall from a split shared wall moved by typed lengths, the upper part bowed 335 mm and straightened",
         {withRoom(zoneCall({3050, 5950, 1820, 2450}, json{{"drainKind", "point"}, {"drainAt", {3775, 1977.5}}}), "r1")},
         typedSplitBowEdits(1775, 335),
         zoneBackAlongTop(1820, {2975, 1977.5}),
         CaseRoom::PlanBowedTopBeside, 1},
        // A zone 350 × 910 in the corner of the left wall and the top wall, the left wall split 450 mm
        // below the top, so that the zone stands along the lower part most, and that part moved 400 mm
        // into the room, which leans the upper part from the corner to the moved joint (found by the
        // property test, seed 90009). The zone goes with the lower part, as a rectangle against the top
        // wall and that part, in no corner of the room's outline: the two walls it stands against do
        // not meet there, the leaning upper part lies between them, but their lines still make the
        // corner it stands in. The lower part typed 1 568 mm long then draws the joint down, which
        // turns the top wall with it: the zone stays against both, every point and its drain as far
        // from each as before, as in a corner that opens, a parallelogram between the lower part's
        // line and the turned top wall. Turned whole with the top wall it left the lower part, 61 to
        // 224 mm off it.
        {"zone in a corner along the part of its split wall away from the corner, moved in, then that part typed shorter",
         {zoneCall(CaseBox{50, 400, 1540, 2450}, json{{"drainKind", "point"}, {"drainAt", {137.5, 1767.5}}})},
         {moveWallCall("w0", 400), {"wall.remove", {{"wall", "v0"}}}, lengthCall(0, 2100),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {800, 2000}}}}, moveWallCall("w0", 400),
          lengthCall(4, 1568)},
         [](const model::Room& room, const std::string& what) {
             expectDepthsFrom(room, caseZone(room).polygon, {{2, {910, 910, 0, 0}}, {4, {0, 350, 350, 0}}}, what);
             expectDepthsFrom(room, {caseZone(room).drain.at}, {{2, {682.5}}, {4, {87.5}}}, what + ": the drain");
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // Found by the property test (seed 90271): the clockwise plan room with a room beyond its right
        // wall w2, a zone 350 wide from the bottom wall to the top one along w2, its point drain 262.5 mm
        // off it; w2 split at y 931.25 and its lower part again at y 745, and the joint of the two lower
        // parts dragged 200 mm into the room, to (2 800, 895). The middle part, 186 mm long, turns nearly
        // flat: its face looks up into the room while the lowest part's looks left, the two meeting at
        // 92 degrees round a wedge of wall that juts into the zone. The zone keeps against all three
        // parts: its corner at the bottom goes with the lowest part to (2 937.59, 50), both joints are
        // lent to it, however sharply the parts meet, and the drain keeps its 262.5 mm from the top
        // part. Lent no joint where the parts met at more than a right angle, the zone's edge ran
        // straight from its corner at the bottom to the one at the top, through the wedge, and the
        // drain kept its depth from that slanted edge, 265.6 mm off the top part.
        {"zone from wall to wall along a right wall split twice, the joint of its lower parts dragged in past square",
         {withRoom(rightWallZone({{"drainKind", "point"}, {"drainAt", {2687.5, 1850.0}}}), "r0")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 931.25}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 745.0}}}},
          {"wall.moveVertex", {{"wall", "after w2"}, {"vertex", 1}, {"to", {2800.0, 895.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_EQ(caseZone(room).polygon.size(), 6u) << what << ": the zone's four corners and the two joints of the parts";
             zoneKeeps({{2600, 2450}, {2600, 50}, {2937.5936, 50}, {2739.8479, 934.9121}, {2950, 973.0022}, {2950, 2450}},
                       {2687.5, 1850})(room, what);
             expectZoneInRoom(room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A box from wall to wall along the same wall, through the same edits: its footprint keeps to the
        // three parts as the zone's outline does, both joints lent to it.
        {"box from wall to wall along a right wall split twice, the joint of its lower parts dragged in past square",
         {{"solid.add", {{"room", "r0"}, {"polygon", {{2600, 2450}, {2600, 50}, {2950, 50}, {2950, 2450}}}, {"height", 800}}}},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 931.25}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 745.0}}}},
          {"wall.moveVertex", {{"wall", "after w2"}, {"vertex", 1}, {"to", {2800.0, 895.0}}, {"joined", true}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& box = room.solids.front().footprint;
             EXPECT_EQ(box.size(), 6u) << what << ": the box's four corners and the two joints of the parts";
             for (const Vec2 corner : geom::Polygon{{2600, 2450}, {2600, 50}, {2937.5936, 50}, {2739.8479, 934.9121},
                                                    {2950, 973.0022}, {2950, 2450}})
                 EXPECT_TRUE(std::any_of(box.begin(), box.end(), [corner](Vec2 q) { return geom::distance(q, corner) <= kCaseNear; }))
                     << what << ": no corner at (" << corner.x << ", " << corner.y << ")";
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A window 350 wide on the second room's side of the wall the rooms share, which leans 300 mm,
        // 50 mm along that wall's face from the bottom corner; a column set into the second room's top
        // right corner and its left face, the room's wall 3, typed 600 long, which takes the room's top
        // wall 230 mm out to y 2 680 in the room's outline only (the plan wall v2 stays); the shared
        // wall w1 then bowed 350 mm and straightened (found by the property test, seed 90087, with the
        // first room's wall 0 typed 2 506 and 2 106 before, which the fault does not need). The bow lays
        // the room out from the plan again, so the top wall comes back to y 2 450 as the wall bows: the
        // window goes first onto the wall as the plan lays it, still 50 mm along it from the bottom
        // corner, and from there onto the curve, so that straightened it stands where it stood, from
        // (3 062.32, 99.64) to (3 104.02, 447.15). Taken onto the curve from the typed wall, which leans
        // otherwise, it came back 0.45 mm up the wall: the curve's end lies along the typed wall 0.45 mm
        // short of where it lies along the wall the straightening gives back.
        {"window on a leaning shared wall, a column set into the far corner and its face typed, the wall bowed and straightened",
         {withRoom({"opening.add", {{"wall", 3}, {"x", 50}, {"w", 350}, {"h", 600}, {"y", 900}, {"kind", "window"}}}, "r1")},
         {{"column.add", {{"polygon", {{6000, 2500}, {6000, 2080}, {5580, 2080}, {5580, 2500}}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 3}, {"length", 600}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", -350}}},
          {"wall.setArc", {{"wall", "w1"}, {"segment", 0}, {"sagitta", 0}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.openings.size(), 1u) << what;
             const model::Opening& o = room.openings.front();
             ASSERT_GE(o.wall, 0) << what << ": the window is unhooked";
             const model::WallFrame wall = caseWall(room, o.wall);
             expectCasePoint(wall.at(o.x, 0), {3062.31596, 99.64384}, what + ", the window's start");
             expectCasePoint(wall.at(o.x + o.w, 0), {3104.01679, 447.15074}, what + ", the window's end");
         },
         CaseRoom::PlanSlantedBeside, 1},
        // A zone 890 deep from the shared wall to the far wall along the second room's bottom wall, the
        // first room's top wall typed 2 810 long (the shared wall then leans from (3 000, 0) up to
        // (2 810, 2 500)), the shared wall split at y 950 and its upper part bowed 350 mm into the
        // zone's room (found by the property test, seed 90218). The zone's corner on the shared wall
        // stands 8.35 mm past the joint of the parts' faces, where the curve's face, bowed in, leaves the
        // lower part's face short of the joint on the wall's axis: it went with the lower part and stayed
        // on its line, behind the curve, out of the room. No straight part's face reaches it, so it goes
        // with the curve's segment nearest to it along the wall, onto the curve's face, 890 from the
        // bottom wall; straightened, the zone is as it was.
        {"zone from the leaning shared wall along the bottom wall, just past the split, the upper part bowed into it",
         {withRoom(zoneCall(geom::Polygon{{5950, 940}, {3050, 940}, {3050, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5225, 717.5}}}),
                   "r1")},
         sharedBowPastSplitEdits(false),
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             const geom::Polygon& zone = caseZone(room).polygon;
             EXPECT_TRUE(std::any_of(zone.begin(), zone.end(), [&room](Vec2 q) {
                 return std::abs(q.y - 940) <= kCaseNear && q.x < 3000 && caseOffOutline(room.contour, q) <= kCaseNear;
             })) << what << ": the zone's corner on the shared wall is not on the curve";
         },
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        {"zone from the leaning shared wall along the bottom wall, just past the split, the upper part bowed into it and straightened",
         {withRoom(zoneCall(geom::Polygon{{5950, 940}, {3050, 940}, {3050, 50}, {5950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {5225, 717.5}}}),
                   "r1")},
         sharedBowPastSplitEdits(true),
         zoneKeeps({{5950, 940}, {2978.70377, 940}, {3046.34, 50}, {5950, 50}}, {5225, 717.5}),
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        // A zone against the left wall of the first of two plan rooms, 100 … 720 mm up: the room typed
        // 2 500 wide takes the left wall 400 mm in, the wall is split at y 612.5, the top wall moved
        // 400 mm down and the second room typed 2 500 wide, the lower part split again at y 407.31,
        // just below the zone's middle (410), and that middle part made thinner, which steps its face
        // 25 mm back (found by the property test, seed 90267). The zone stands along the lowest part
        // most (307 mm of its 620) and keeps to it, wherever its middle is, as an outline from wall to
        // wall keeps to the stretch it stands along most: it stays where it stood, not 25 mm into the
        // lowest part's wall with the middle one.
        {"zone against a wall split twice, the part at its middle made thinner",
         {withRoom(zoneCall({50, 400, 100, 720}, json{{"drainKind", "point"}, {"drainAt", {312.5, 255}}}), "r0")},
         {{"room.setWallLength", {{"room", "r0"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {400, 612.5}}}},
          {"wall.moveSegment", {{"wall", "w1"}, {"segment", 0}, {"by", {0, -400}}}},
          {"room.setWallLength", {{"room", "r1"}, {"wall", 0}, {"length", 2500}}},
          {"wall.split", {{"wall", "after w0"}, {"segment", 0}, {"at", {400, 407.3125}}}},
          {"wall.setThickness", {{"wall", "after w0"}, {"thickness", 50}}}},
         zoneAsPlaced({450, 800, 100, 720}, {712.5, 255}), CaseRoom::PlanClockwiseLeftDownwardBeside},
        // Seed 90249: in the second room a vanity in the corner of the top wall and the shared wall,
        // 12 mm off each. The shared wall split twice, its upper part from y 1 861.41 up; the room's
        // bottom right corner dragged out; then a wall added from that joint up to (3 150.86,
        // 2 442.13), whose end reaches into the top wall: it cuts the corner out of the room, the
        // upper part's face no longer bounds it, and the top wall now begins at the new wall's end
        // at (3 120.57, 2 450). The vanity stood in a corner that is gone, as if its wall were taken
        // out: it stays where it stood, along its own wall, in no corner, and the new wall drawn
        // through it is the user's to see: the room's check of its objects tells it sticks out of the walls.
        {"vanity in the corner of the top wall and the shared wall's upper part, a wall added across the corner",
         {withRoom({"object.place", {{"asset", "vanity"}, {"wall", 2}, {"along", 262}}}, "r1")},
         {{"wall.split", {{"wall", "w2"}, {"segment", 0}, {"at", {3000.0, 593.75}}}},
          {"wall.split", {{"wall", "after w2"}, {"segment", 0}, {"at", {3000.0, 1861.40625}}}},
          {"wall.moveVertex", {{"wall", "w2"}, {"vertex", 0}, {"joined", true}, {"to", {3180.0, -200.0}}}},
          {"wall.add", {{"points", {{3000.0, 1861.40625}, {3150.8591636711876, 2442.1312389030345}}}, {"thickness", 100}}}},
         [](const model::Room& room, const std::string& what) {
             EXPECT_FALSE(std::any_of(room.contour.begin(), room.contour.end(),
                                      [](Vec2 c) { return geom::distance(c, {3050, 2450}) <= kCaseNear; }))
                 << what << ": the corner is cut out of the room";
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {3312, 2438}, what + ": where it stood");
             EXPECT_NEAR(o.rot, 0, 1e-9) << what << ": its turn";
             EXPECT_EQ(o.wall, 2) << what << ": the top wall it stands against";
             EXPECT_EQ(o.wallCorner, -1) << what << ": the corner it stands in";
         },
         CaseRoom::PlanClockwiseBeside, 1},
        // A zone in the second room's corner of the top wall and the shared wall, which is drawn
        // downward and split at y 1 962.5, 47.5 mm below the zone's edge; the lower part made 50 thick,
        // its face on the second room's side steps from x 3 050 to 3 025 at the split. The upper part
        // bowed 235 mm into the first room: its curve ends on the lower part's face at (3 025, 2 010.36),
        // past the step (found by the property test, seed 90259). The zone goes with the corner along
        // the top wall to the curve's end there, and its point on the upper part's face goes along the
        // zone's edge onto the lower part's face, the face beside the curve's far end now; the
        // straightened wall gives it back its place.
        {"zone in the corner of the top wall and a split shared wall bowed out of it, the lower part made thinner",
         {sharedCornerZone},
         thinnedLowerPartEdits(false),
         [](const model::Room& room, const std::string& what) {
             zoneOnCorners([](Vec2 c) { return c.y > 2450 - kCaseNear && c.x < 3050; })(room, what);
             zoneKeeps({{3025, 2010}, {3353.5213, 2010}, {3353.5213, 2450}}, {3091.0213, 2120})(room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        {"zone in the corner of the top wall and a split shared wall bowed out of it and straightened, the lower part made thinner",
         {sharedCornerZone},
         thinnedLowerPartEdits(true),
         zoneAt({{3050, 2010}, {3400, 2010}, {3400, 2450}, {3050, 2450}}, {3137.5, 2120}),
         CaseRoom::PlanClockwiseDownwardBeside, 1},
        // The zone along that bottom wall: its corner on the short part went with the part, up above
        // its top right corner, which stayed 350 from the long part: the zone's right edge turned back,
        // its top right corner out of the room under the short part, and its drain, kept to the zone's
        // bottom right corner by the edges there, 725 mm past the right wall, out of the room. Where a
        // point going with its own part turns an edge back, every point goes with the part it stands
        // across from: the top right corner with the short part, as deep above it as it stood. The
        // drain, across from the long part, which the edit left standing, stays where it stood.
        {"zone from wall to wall along the bottom wall in two parts, the short part dragged steep past its far side",
         {withRoom(zoneCall(alongBottom, json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}}), "r0")},
         steepShortPartEdits,
         [=](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             zoneAt(alongSteepPart, {2225, 294.9664})(room, what);
             keepsDepthFromEachPart(caseZone(room).polygon, room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        // A box there goes the same way: it turned back as the zone did.
        {"box from wall to wall along the bottom wall in two parts, the short part dragged steep past its far side",
         {withRoom({"solid.add", {{"height", 800}, {"name", "короб"}, {"polygon", casePoints(alongBottom)}}}, "r0")},
         steepShortPartEdits,
         [=](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             const geom::Polygon& footprint = room.solids.front().footprint;
             ASSERT_EQ(footprint.size(), alongSteepPart.size()) << what;
             for (std::size_t k = 0; k < footprint.size(); ++k) expectCasePoint(footprint[k], alongSteepPart[k], what);
             EXPECT_GT(geom::signedArea(footprint), 0.0) << what << ": the outline keeps its turn";
             keepsDepthFromEachPart(footprint, room, what);
         },
         CaseRoom::PlanClockwiseDownwardBeside},
        jointBowCase(320), jointBowCase(300),
        // A zone 410 × 350 on the left wall of the room with its right wall leaning, 50 mm below the
        // top wall, the right wall of the room beside (v1) set 2 140 long, which takes the joint of the
        // leaning wall and the top walls down 360 mm, and then the room's wall 0 typed 2 507, which
        // takes the leaning wall 400 mm left (found by the property test, seed 90426). The zone goes
        // with the left wall and stays where it stood, while the top wall, tilted down to the right,
        // comes into it: by a sliver at the first edit, which tells the user the zone reaches out
        // through the walls, and 7.4 mm at the second, which tells nothing new, the zone being out of
        // the room already.
        {"zone below the top wall on the left wall, the room beside made lower and wall 0 typed shorter",
         {zoneCall(geom::Polygon{{460, 2050}, {460, 2400}, {50, 2400}, {50, 2050}},
                   {{"drainKind", "point"}, {"drainAt", {357.5, 2137.5}}})},
         {{"wall.setLength", {{"wall", "v1"}, {"segment", 0}, {"length", 2140}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2507}}}},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {50, 460, 2050, 2400}, what);
             EXPECT_NEAR(caseWall(room, 2).depth({460, 2400}), -7.4, 0.1) << what << ": into the top wall";
         },
         CaseRoom::PlanSlantedBeside, 0, {},
         [](const model::Room&, const std::vector<std::string>& told, const std::string& what) {
             EXPECT_TRUE(wall_carry_runs::toldZoneOut(told, "душ")) << what << ": told the zone reaches out";
         }},
        // The counter-clockwise plan room with its bottom wall drawn leftward, the room beside it: the
        // room typed 2 500 wide, its bottom wall split at x 2 480 and the short part at the right made
        // 97.5 thick, which steps its face 1.25 mm out of the room, then the top wall set 2 200 long,
        // which leans the right wall in at the top. A zone from wall to wall along the bottom wall
        // follows the step; its drain, nearer the right wall, stands across from the long part, past
        // the step. It keeps its distance from the right wall by the long part's face beyond the step,
        // as it does without one: 725 mm from the leaning wall's face, in the zone (found by the
        // property test, seed 90423).
        {"zone from wall to wall along a bottom wall stepped 1.25 mm, the right wall leaned in, its drain nearer it",
         {withRoom(zoneCall(geom::Polygon{{2950, 400}, {50, 400}, {50, 50}, {2950, 50}},
                            json{{"drainKind", "point"}, {"drainAt", {2225, 312.5}}}),
                   "r0")},
         {withRoom(lengthCall(0, 2500), "r0"),
          {"wall.split", {{"wall", "w0"}, {"segment", 0}, {"at", {2480, 0}}}},
          {"wall.edit", {{"wall", "w0"}, {"thickness", 97.5}}},
          {"wall.setLength", {{"wall", "w2"}, {"segment", 0}, {"length", 2200}}}},
         [](const model::Room& room, const std::string& what) {
             expectZoneInRoom(room, what);
             // The right wall's axis runs from (3 000, 0) to (2 600, 2 500); its face 50 in from it.
             const Vec2 a{3000, 0}, b{2600, 2500}, d = caseZone(room).drain.at;
             EXPECT_NEAR(std::abs(geom::cross(b - a, d - a)) / geom::distance(a, b) - 50, 725, kCaseNear)
                 << what << ": the drain from the right wall's face";
         },
         CaseRoom::PlanBottomLeftwardTopRightwardBeside},
    };
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeItInAPlanRoomWithARoomBeside)
{
    for (const CarryCase& c : roomBesideCases()) runCarryCase(c);
}

}  // namespace
}  // namespace qor::desktop
