// The wall carry case by case: rows in a room built from a template.
#include "wall_carry_case_table.h"

#include <gtest/gtest.h>

namespace qor::desktop {
namespace {

using namespace carry_cases;

std::vector<CarryCase> templateRoomCases()
{
    // A zone in the corner of the top wall and a split shared wall, its edge on the leaning upper
    // part's line down past the parts' joint, the part `bowed` bowed by `sagitta` and straightened.
    const auto zoneCornerPastJoint = [](double sagitta, const std::string& what, const char* bowed) {
        return CarryCase{
            what,
            {withRoom(zoneCall(geom::Polygon{{3050, 1640}, {3400, 1640}, {3400, 2450}, {3050, 2450}},
                               json{{"drainKind", "point"}, {"drainAt", {3137.5, 1842.5}}}),
                      "r1")},
            {{"wall.split", {{"wall", "w1"}, {"segment", 0}, {"at", {3000, 1625}}}},
             {"wall.setLength", {{"wall", "v2"}, {"segment", 0}, {"length", 3010}}},
             {"wall.setThickness", {{"wall", "w1"}, {"thickness", 102.5}}},
             {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", sagitta}}},
             {"wall.setArc", {{"wall", bowed}, {"segment", 0}, {"sagitta", 0}}}},
            [](const model::Room& room, const std::string& what) {
                EXPECT_EQ(caseZone(room).polygon.size(), 4u) << what << ": the zone's own corners only";
                zoneKeeps({{3051.081914, 1640}, {3401.104771, 1640}, {3391.847656, 2450}, {3041.8248, 2450}},
                          {3136.27335, 1842.5})(room, what);
            },
            CaseRoom::SharedWallDownward,
            1};
    };
    const auto linearDrain = [](Vec2 a, Vec2 b) {
        return [a, b](const model::Room& room, const std::string& what) {
            expectCasePoint(caseZone(room).drain.a, a, what + ", drain start");
            expectCasePoint(caseZone(room).drain.b, b, what + ", drain end");
        };
    };
    // The trapezoid's top wall is wall 2, its slanted sides walls 1 and 3.
    const auto spansTrapezoid = [](const model::Room& room, const std::string& what) {
        const geom::Polygon& zone = caseZone(room).polygon;
        for (const int side : {1, 3}) {
            const model::WallFrame wall = caseWall(room, side);
            const auto on = std::count_if(zone.begin(), zone.end(),
                                          [&wall](Vec2 p) { return std::abs(wall.depth(p)) <= kCaseNear; });
            EXPECT_EQ(on, 2) << what << ": the zone reaches wall " << side + 1;
        }
        double deepest = 0;
        for (const Vec2& p : zone) deepest = std::max(deepest, caseWall(room, 2).depth(p));
        EXPECT_NEAR(deepest, 350, kCaseNear) << what << ": the zone's depth against the top wall";
    };
    // The toilet hangs with its back 12 mm in front of the middle of the face of the block named so
    // that looks toward -x, the block standing against the right wall.
    const auto hungOnLeftFace = [](std::string block) {
        return [block](const model::Room& room, const std::string& what) {
            const model::Solid* host = nullptr;
            for (const model::Solid& s : room.solids)
                if (s.name == block) host = &s;
            ASSERT_NE(host, nullptr) << what;
            const CaseBox b = caseBoxOf(host->footprint);
            for (const model::Object& o : room.objects)
                if (o.asset == "toilet") {
                    expectCasePoint({o.pos[0], o.pos[1]}, {b.x0 - 12, (b.y0 + b.y1) / 2}, what + ", the WC on its block");
                    EXPECT_EQ(o.hostSolid, host->id) << what << ": the WC hangs on the block";
                    return;
                }
            ADD_FAILURE() << what << ": no toilet";
        };
    };
    const cmd::api::Call installation{"solid.addOnWall",
                                      {{"room", "r"}, {"wall", "wall:1"}, {"x", 1000}, {"w", 600}, {"depth", 200},
                                       {"h", 1200}, {"kind", "installation"}, {"name", "инсталляция"}}};
    const cmd::api::Call sideBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2400, 3000, 900, 1500}))}, {"height", 800}, {"name", "короб"}}};
    const cmd::api::Call vanityOnSideBox{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1200}, {"z", 800}}};
    const cmd::api::Call frontBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({0, 3000, 0, 500}))}, {"height", 800}, {"name", "короб"}}};
    const cmd::api::Call otherBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({1000, 1400, 1500, 1900}))}, {"height", 500}, {"name", "другой"}}};
    const json pointDrain150{{"drainKind", "point"}, {"drainAt", {150, 2050}}};
    const json pointDrainRight{{"drainKind", "point"}, {"drainAt", {2850, 2050}}};
    const json linear700{{"drainKind", "linear"}, {"drainA", {50, 2050}}, {"drainB", {750, 2050}}};
    const cmd::api::Call box2{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({0, 3000, 0, 350}))}, {"height", 800}}};
    const cmd::api::Call onBox2{"solid.add",
                                {{"room", "r"},
                                 {"polygon", casePoints(casePolygon({300, 2700, 35, 315}))},
                                 {"elevation", 800},
                                 {"height", 300},
                                 {"name", "на коробе"}}};
    // A box against the right wall, 400 high, and a vanity put beside it at the height of its top.
    const cmd::api::Call lowBox{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2600, 3000, 900, 1300}))}, {"height", 400}, {"name", "низкий"}}};
    const cmd::api::Call vanityBeside{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2800}, {"y", 1700}, {"z", 400}}};
    const auto lowBoxBy = [](double dy) {
        return cmd::api::Call{"solid.transform", {{"room", "r"}, {"solid", "низкий"}, {"dy", dy}}};
    };
    // A vanity and a mirror over it at one floor point 12 mm off the right wall, and «Подсветка
    // зеркала» put on the mirror as the light tool puts it: at the mirror's point, 60 mm over its
    // top, on the mirror it was clicked on.
    const cmd::api::Call vanityRight{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"id", "vanity1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}}};
    const cmd::api::Call mirrorRight{"object.place",
                                     {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}, {"z", 1100}}};
    const cmd::api::Call mirrorLight{"light.add",
                                     {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2988, 1000}}, {"rotation", 0}, {"z", 1860}, {"object", "mirror1"}}};
    const auto mirrorLightAt = [](Vec2 at, double z, const std::string& host) {
        return [at, z, host](const model::Room& room, const std::string& what) {
            ASSERT_FALSE(room.lights.empty()) << what;
            const model::Light& light = room.lights.back();
            EXPECT_EQ(light.hostObject, host) << what << ": what the light hangs on";
            expectCasePoint({light.x, light.y}, at, what + ", the light");
            EXPECT_NEAR(light.z, z, kCaseNear) << what << ": the light's height";
        };
    };
    // A bath against the back wall with its screen; the screen stands 10 mm inside the bath's open
    // sides and reaches the wall.
    const cmd::api::Call bathBack{"object.place", {{"room", "r"}, {"asset", "bath"}, {"id", "bath1"}, {"wall", 2}, {"along", 1500}}};
    const cmd::api::Call bathScreen{"bath.screen", {{"room", "r"}, {"object", "bath1"}}};
    const auto screenAt = [](CaseBox want) {
        return [want](const model::Room& room, const std::string& what) {
            ASSERT_EQ(room.solids.size(), 1u) << what;
            EXPECT_EQ(room.solids.front().hostObject, "") << what << ": the screen still names its bath";
            expectCaseBox(room.solids.front().footprint, want, what);
        };
    };
    return {
        // What hangs on an object goes with it, and its removal unhooks it where it stands: a mirror
        // light then hangs on the mirror's wall, not on the vanity at the same point, and goes with
        // that wall 12 mm off it; a bath's screen stands against the walls as a box put there.
        {"mirror light, its mirror removed, the vanity at its point moved, the wall moved",
         {vanityRight, mirrorRight, mirrorLight},
         {{"object.remove", {{"room", "r"}, {"object", "mirror1"}}},
          {"object.move", {{"room", "r"}, {"object", "vanity1"}, {"x", 2988}, {"y", 1600}}},
          lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1860, "")},
        {"mirror light, its mirror removed, the wall moved", {mirrorRight, mirrorLight},
         {{"object.remove", {{"room", "r"}, {"object", "mirror1"}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1860, "")},
        {"mirror light, its mirror replaced by a taller one, the wall moved",
         {vanityRight, mirrorRight, mirrorLight},
         {{"object.replace", {{"room", "r"}, {"object", "mirror1"}, {"asset", "mirror-tall"}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 2060, "mirror1")},
        // Its own height typed 150 mm less brings the mirror's top down as much: its light stays
        // 60 mm over the top, as a taller mirror put in its place lifts it.
        {"mirror light, its mirror made lower, the wall moved", {mirrorRight, mirrorLight},
         {{"object.resize", {{"room", "r"}, {"object", "mirror1"}, {"height", 550}}}, lengthCall(0, 3200)},
         mirrorLightAt({3188, 1000}, 1710, "mirror1")},
        // A light fitted on a wall cabinet 100 mm under its top keeps that place to the top while the
        // furniture tools change the module's height: set on a plinth, its top stays at 2 000 and its
        // foot comes down to the floor; fitted to the ceiling, its top goes up to 2 700.
        {"light on a wall cabinet, the cabinet set on a plinth and fitted to the ceiling",
         {{"object.place", {{"room", "r"}, {"asset", "furniture.wall"}, {"id", "cabinet1"}, {"wall", 1}, {"x", 2988}, {"y", 1000}, {"z", 1300}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2988, 1000}}, {"rotation", 0}, {"z", 1900}, {"object", "cabinet1"}}}},
         {{"furniture.set", {{"room", "r"}, {"object", "cabinet1"}, {"support", "plinth"}}},
          {"furniture.fit", {{"room", "r"}, {"object", "cabinet1"}, {"mode", "ceiling"}}}},
         mirrorLightAt({2988, 1000}, 2600, "cabinet1")},
        {"bath screen, its bath removed, the back wall moved", {bathBack, bathScreen},
         {{"object.remove", {{"room", "r"}, {"object", "bath1"}}}, lengthCall(1, 2700)},
         screenAt({660, 2340, 1948, 2700})},
        // A zone from wall to wall against the back wall goes whole with the back wall.
        {"zone wall to wall, back wall out 200", {zoneCall(kBackStrip)}, {lengthCall(1, 2700)},
         zoneBox({0, 3000, 1800, 2700})},
        {"zone wall to wall, back wall in 500", {zoneCall(kBackStrip)}, {lengthCall(1, 2000)},
         zoneBox({0, 3000, 1100, 2000})},
        {"zone wall to wall, back wall in 600 (once turned inside out)", {zoneCall(kBackStrip)}, {lengthCall(1, 1900)},
         zoneBox({0, 3000, 1000, 1900})},
        // When a wall it spans to moves, it reaches both walls and keeps its depth.
        // (Moved out, the zone's faces grow steeper than the room's problem allowed: refused, naming it.)
        {"zone wall to wall, right wall in 400", {zoneCall(kBackStrip)}, {lengthCall(0, 2600)},
         zoneBox({0, 2600, 1600, 2500})},
        {"zone wall to wall, left wall in 400", {zoneCall(kBackStrip)}, {lengthCall(2, 2600)},
         zoneBox({400, 3000, 1600, 2500})},
        {"box wall to wall, back wall out 200", {box}, {lengthCall(1, 2700)}, boxAt({0, 3000, 1800, 2700})},
        {"box wall to wall, back wall in 600", {box}, {lengthCall(1, 1900)}, boxAt({0, 3000, 1000, 1900})},
        {"box wall to wall, right wall in 400", {box}, {lengthCall(0, 2600)}, boxAt({0, 2600, 1600, 2500})},
        // A drain keeps its place to the nearer of the walls the zone spans between.
        {"drain 150 from the left wall, right wall in 400", {zoneCall(kBackStrip, pointDrain150)}, {lengthCall(0, 2600)},
         drainAt({150, 2050})},
        {"drain 150 from the right wall, right wall in 400", {zoneCall(kBackStrip, pointDrainRight)},
         {lengthCall(0, 2600)}, drainAt({2450, 2050})},
        {"drain 150 from the left wall, back wall out 200", {zoneCall(kBackStrip, pointDrain150)}, {lengthCall(1, 2700)},
         drainAt({150, 2250})},
        {"linear drain at the left wall, right wall out 200", {zoneCall(kBackStrip, linear700)}, {lengthCall(0, 3200)},
         linearDrain({50, 2050}, {750, 2050})},
        {"linear drain at the left wall, right wall in 400", {zoneCall(kBackStrip, linear700)}, {lengthCall(0, 2600)},
         linearDrain({50, 2050}, {750, 2050})},
        // A border across a whole wall reaches both ends of it after the wall's length changes.
        {"border on the back wall, left wall out 200", {bandCall(2)}, {lengthCall(2, 3200)}, bandAcross(2, 3200)},
        {"border on the back wall, left wall in 400", {bandCall(2)}, {lengthCall(2, 2600)}, bandAcross(2, 2600)},
        {"border on the left wall, back wall out 200", {bandCall(3)}, {lengthCall(1, 2700)}, bandAcross(3, 2700)},
        {"border on the front wall, right wall out 200", {bandCall(0)}, {lengthCall(0, 3200)}, bandAcross(0, 3200)},
        // And so does the border the stored variant keeps, typed or drawn: the user stores «Вариант A»,
        // edits the wall in «Вариант B» and goes back to A.
        {"border on the back wall in a stored variant, left wall in 400", {bandCall(2)},
         {variantAdd, lengthCall(2, 2600), variantBack}, bandAcross(2, 2600)},
        {"border on the right wall in a stored variant, back wall out 200", {bandCall(1)},
         {variantAdd, lengthCall(1, 2700), variantBack}, bandAcross(1, 2700)},
        // What stands free of the walls when placed stays free, even once a wall was brought against it.
        {"zone 10 off the right wall, right wall in 10, then out 200", {zoneCall({2390, 2990, 800, 1400})},
         {lengthCall(0, 2990), lengthCall(0, 3190)}, zoneBox({2390, 2990, 800, 1400})},
        {"box 10 off the right wall, right wall in 10, then out 200",
         {{"solid.add", {{"room", "r"}, {"polygon", casePoints(casePolygon({2390, 2990, 800, 1400}))}, {"height", 800}}}},
         {lengthCall(0, 2990), lengthCall(0, 3190)}, boxAt({2390, 2990, 800, 1400})},
        // An object goes with the box it was put on, not with one moved under it later.
        {"vanity beside a box, the box moved under it, right wall out 200", {lowBox, vanityBeside},
         {lowBoxBy(600), lengthCall(0, 3200)}, objectAt({2800, 1700})},
        // What hangs on a block or stands on it goes with the block, whichever edit moves it.
        {"WC seated on an installation, the wall behind moved out 200", {installation, seatWc}, {lengthCall(0, 3200)},
         hungOnLeftFace("инсталляция")},
        {"WC seated on an installation, the installation moved along its wall", {installation, seatWc},
         {{"solid.transform", {{"room", "r"}, {"solid", "инсталляция"}, {"dy", -300}}}}, hungOnLeftFace("инсталляция")},
        {"vanity on a box, the box moved 300", {sideBox, vanityOnSideBox},
         {{"solid.transform", {{"room", "r"}, {"solid", "короб"}, {"dy", 300}}}}, assetAt("vanity", {2700, 1500}, 800)},
        {"vanity on a box, the box turned 90 about its middle",
         {sideBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1000}, {"z", 800}}}},
         {{"solid.transform", {{"room", "r"}, {"solid", "короб"}, {"rotate", 90}}}}, assetAt("vanity", {2900, 1200}, 800)},
        // A member of a group standing free goes as the member on a box goes.
        {"mirror grouped over a vanity on a box, the wall behind the box moved out 200",
         {sideBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2700}, {"y", 1200}, {"z", 800}, {"group", "g"}}},
          {"object.place", {{"room", "r"}, {"asset", "mirror"}, {"x", 2700}, {"y", 1200}, {"z", 1700}, {"group", "g"}}}},
         {lengthCall(0, 3200)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 2u) << what;
             for (const model::Object& o : room.objects) {
                 expectCasePoint({o.pos[0], o.pos[1]}, {2900, 1200}, what + ", " + o.asset);
                 EXPECT_EQ(o.wall, -1) << what << ": " << o.asset << " stands at no wall";
             }
         }},
        {"vanity on a box, the box raised 100", {sideBox, vanityOnSideBox},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"height", 900}}}}, assetAt("vanity", {2700, 1200}, 900)},
        // Moving one block binds nothing that stands on another one anew.
        {"vanity on a box from wall to wall, another box nudged between a wall edit and its reverse",
         {frontBox, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1000}, {"y", 250}, {"z", 800}}}, otherBox},
         {lengthCall(0, 1800), {"solid.transform", {{"room", "r"}, {"solid", "другой"}, {"dx", 100}}}, lengthCall(0, 3000)},
         assetAt("vanity", {1000, 250}, 800)},
        // A band laid over part of a wall stays a part, even once an edit brought the wall's other end
        // up to its end.
        {"band over half the back wall, the wall shortened to the band and back",
         {{"region.add", {{"room", "r"}, {"surface", "wall:2"}, {"sku", "B"}, {"name", "пояс"},
                          {"polygon", casePoints(casePolygon({1500, 3000, 1000, 1100}))}}}},
         {lengthCall(2, 1501), lengthCall(2, 3000)},
         [](const model::Room& room, const std::string& what) {
             const CaseBox b = caseBoxOf(caseBand(room, "wall:2").polygon);
             EXPECT_NEAR(b.x1 - b.x0, 1500, kCaseNear) << what << ": the band's length";
         }},
        // An object keeps the corner of its wall it stood in when placed, even once an edit shortened
        // the wall to its width, so that it stood in both corners, and the reverse edit.
        {"vanity in a corner, its wall shortened to the vanity's width and back",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 1}, {"along", 262}}}},
         {lengthCall(1, 524), lengthCall(1, 2500)}, objectAt({2988, 2238})},
        {"vanity in the other corner, its wall shortened to the vanity's width and back",
         {{"object.place", {{"room", "r"}, {"asset", "vanity"}, {"wall", 1}, {"along", 2238}}}},
         {lengthCall(1, 524), lengthCall(1, 2500)}, objectAt({2988, 262})},
        // Found by the property test.
        {"box on a box from wall to wall, front wall in 30", {box2, onBox2}, {lengthCall(3, 2470)},
         onBoxAt({300, 2700, 65, 345})},
        {"vanity on a box from wall to wall, back wall in 500",
         {box, {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 1500}, {"y", 2050}, {"z", 1000}}}},
         {lengthCall(1, 2000)}, objectAt({1500, 1550})},
        {"zone from slanted wall to slanted wall, which lean further with each edit",
         {zoneCall(kTrapezoidStrip, json{{"drainKind", "point"}, {"drainAt", {1103.125, 2737.5}}})},
         {lengthCall(0, 3100), lengthCall(3, 2641), lengthCall(3, 2241), lengthCall(3, 1841)},
         spansTrapezoid, CaseRoom::Trapezoid},
        // A mirror placed clear of the corner keeps its distance from the end of its wall that stays,
        // even once the wall shortened at the other end reaches it: the corner it never stood in does
        // not take it along.
        {"mirror clear of a corner the wall's other end is brought past",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"wall", 1}, {"along", 492}}}},
         {lengthCall(1, 1590), lengthCall(1, 1600), lengthCall(1, 1200), lengthCall(1, 1010)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& mirror = room.objects.front();
             ASSERT_EQ(mirror.wall, 1) << what;
             const model::WallFrame wall = caseWall(room, 1);
             EXPECT_NEAR(wall.length - wall.position({mirror.pos[0], mirror.pos[1]}), 1900 - 492, kCaseNear)
                 << what << ": the mirror from its wall's far end";
         },
         CaseRoom::BevelCorner},
        // A zone in a corner the edit opens (the top wall tilts as the bevel moves up whole) stays
        // against both walls, every point as far from each as before, and undone it is the square.
        {"zone in a corner the edit opens",
         {zoneCall({0, 350, 2150, 2500}, json{{"drainKind", "point"}, {"drainAt", {175, 2325}}})},
         {lengthCall(1, 2400)},
         zoneAt({{0, 2142.4852}, {350, 2215.4019}, {350, 2572.9167}, {0, 2500}}, {175, 2357.7009}),
         CaseRoom::BevelCorner},
        // The drain keeps its distance to the wall it stood nearer to when placed, even once another
        // edit brought the far wall nearer.
        {"drain nearer the front wall, the back wall brought in past it",
         {zoneCall({0, 350, 0, 2500}, json{{"drainKind", "point"}, {"drainAt", {262.5, 1025}}})},
         {lengthCall(3, 2100), lengthCall(3, 1700)},
         [](const model::Room& room, const std::string& what) {
             EXPECT_NEAR(caseWall(room, 0).depth(caseZone(room).drain.at), 1025, kCaseNear)
                 << what << ": the drain from the front wall";
             EXPECT_NEAR(caseWall(room, 3).depth(caseZone(room).drain.at), 262.5, kCaseNear)
                 << what << ": the drain from the zone's own wall";
         }},
        // Found by the property test (seed 351): a box against the cut corner, a vanity on it near one
        // end, the right wall typed in twice: the box, between the cut and the top wall, becomes the
        // parallelogram between them, and the vanity, which went whole as the box's corner went, ended
        // off the box. It keeps its distances from both walls, as every point of the box.
        {"vanity on a box against a cut corner, the right wall typed in twice",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", {{2050, 2500}, {2297.4873734152916, 2252.5126265847084},
                                      {2647.4873734152916, 2252.5126265847084}, {2400, 2500}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 2432.4949493661165}, {"y", 2401.0050506338835}, {"z", 800}}}},
         {lengthCall(0, 2600), lengthCall(0, 2200)}, onTheBox, CaseRoom::BevelCorner},
        // Found by the property test (seed 69): a zone in the corner of the right wall and a cut corner
        // the first two edits turned whole with the right wall, so its side no longer runs along the
        // cut; the third edit closes the corner, and every point of the zone keeps its distances from
        // both walls. The drain keeps its place to the zone's two sides at the corner, 185.6 from the
        // right wall and 61.9 from the zone's side (as far from the cut, 209.6, its grate would stick
        // out of the zone, and the edit would be refused).
        {"zone in a cut corner, the right wall typed in three times",
         {zoneCall(geom::Polygon{{3252.5126265847084, 2247.4873734152916}, {3252.5126265847084, 1897.4873734152916},
                                 {3500, 1650}, {3500, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {3314.3844699385313, 2098.1155300614687}}})},
         {lengthCall(0, 3100), lengthCall(0, 2700), lengthCall(0, 2300)},
         drainAt({2114.3844699385313, 2094.0998486798994}), CaseRoom::BevelTwo},
        // Found by the property test (seed 90439): a zone in the corner of the right wall and the cut,
        // 350 along the right wall and 510 along the cut, the room made 240 narrower. The cut then runs
        // from (2760, 1900) to the top wall's end at (2400, 2500), only 360 from the right wall, and
        // every point of the zone keeps its distances from both walls, so its far corner, 360.6 from
        // the right wall, goes 1.2 past the cut's end along the cut: a splinter through the top wall's
        // face 1.04 deep and 0.6 wide, nothing a user sees on the plan, and the user is not told.
        {"zone in the corner of the right wall and the cut, the room made narrower than the zone is wide",
         {zoneCall(geom::Polygon{{2639.375541594861, 2260.624458405139}, {2639.375541594861, 1910.6244584051392},
                                 {3000, 1550}, {3000, 1900}},
                   json{{"drainKind", "point"}, {"drainAt", {2729.5316561961454, 2082.9683438038546}}})},
         {lengthCall(0, 2760)},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             expectDepthsFrom(room, zone, {{1, {360.6245, 360.6245, 0, 0}}, {2, {0, 247.4874, 247.4874, 0}}}, what);
             EXPECT_NEAR(caseWall(room, 3).depth(zone[0]), -1.04, 0.01) << what << ": into the top wall";
         },
         CaseRoom::BevelCorner, 0, {},
         [](const model::Room&, const std::vector<std::string>& told, const std::string& what) {
             EXPECT_FALSE(wall_carry_runs::toldZoneOut(told, "душ")) << what << ": told of a splinter";
         }},
        // A sconce on the kitchen niche template's top wall right of the niche, 50 mm from the niche's
        // side wall, the room made 400 mm shorter and then 400 mm shorter again, which brings the
        // right wall past the niche's side: the top wall beside the niche then runs the other way,
        // its face to the room is its other side, and the sconce has no wall there any more. It stays
        // where it stood, on no wall, as what stands on a wall drawn through its far end does (found
        // by the property test, seed 3333).
        // A mirror with its light on the kitchen niche's right side, the room's right wall typed
        // longer than the niche is deep: the niche's side then runs the other way, 10 mm long, and the
        // mirror has no wall there any more. It stays where it stood, on no wall, its light on it
        // (found by the property test, seed 11).
        {"mirror on the kitchen niche's side, the room made longer than the niche is deep",
         {{"object.place", {{"room", "r"}, {"asset", "mirror"}, {"id", "mirror1"}, {"wall", 3}, {"along", 312}}},
          {"light.add", {{"room", "r"}, {"preset", "mirror-600-4000"}, {"at", {2588, 3138}}, {"rotation", -180}, {"z", 760}, {"object", "mirror1"}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3460}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& mirror = room.objects.front();
             expectCasePoint({mirror.pos[0], mirror.pos[1]}, {2588, 3138}, what);
             EXPECT_EQ(mirror.wall, -1) << what << ": the wall it stands against";
             ASSERT_FALSE(room.lights.empty()) << what;
             EXPECT_EQ(room.lights.back().hostObject, "mirror1") << what << ": what the light hangs on";
             expectCasePoint({room.lights.back().x, room.lights.back().y}, {2588, 3138}, what + ", the light");
         },
         CaseRoom::KitchenNiche},
        {"sconce on the wall beside the kitchen niche, the room made shorter past the niche",
         {{"light.add", {{"room", "r"}, {"preset", "sconce-400-2700"}, {"at", {2650, 2800}}, {"name", "бра"}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2800}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 0}, {"length", 2400}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_FALSE(room.lights.empty()) << what;
             const model::Light& sconce = room.lights.back();
             expectCasePoint({sconce.x, sconce.y}, {2650, 2800}, what);
             EXPECT_EQ(sconce.wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // The same of a vanity on the niche's right side wall, the room made longer twice, the second
        // time past the niche's top wall: that side wall then runs the other way, and the vanity, which
        // went onto its other side, turned about, stays where it stood, on no wall (found by the
        // property test, seed 24727).
        {"vanity on the kitchen niche's side wall, the room made longer past the niche",
         {{"object.place", {{"asset", "vanity"}, {"wall", 3}, {"along", 325}}}},
         {{"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3180}}},
          {"room.setWallLength", {{"room", "r"}, {"wall", 1}, {"length", 3460}}}},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& vanity = room.objects.front();
             expectCasePoint({vanity.pos[0], vanity.pos[1]}, {2588, 3125}, what);
             EXPECT_NEAR(vanity.rot, -90, kCaseNear) << what << ": its turn";
             EXPECT_EQ(vanity.wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // Found by the property test (seed 2290893337): a sconce on the niche's right side 50 mm below
        // its top, the room made narrower and its right wall typed longer twice, which moves the wall
        // right of the niche up, past the top of the niche's side: that side now runs 10 mm the other
        // way, the room on its other side, and keeps no place for the sconce. The sconce stays where it
        // stood, on no wall; it went 50 mm up from the side's top, out of the room.
        {"sconce on a wall its neighbour's typed length draws back through its far end",
         {{"light.add", {{"room", "r"}, {"at", {2600.0, 3400.0}}, {"name", "бра"}, {"preset", "sconce-400-2700"}}}},
         {lengthCall(0, 2800), lengthCall(1, 3130), lengthCall(1, 3460)},
         [](const model::Room& room, const std::string& what) {
             const model::Light* sconce = nullptr;
             for (const model::Light& l : room.lights)
                 if (l.name == "бра") sconce = &l;
             ASSERT_NE(sconce, nullptr) << what;
             expectCasePoint({sconce->x, sconce->y}, {2600, 3400}, what);
             EXPECT_EQ(sconce->wall, -1) << what << ": the wall it is on";
         },
         CaseRoom::KitchenNiche},
        // A box 10 mm off the right wall whose far side meets the installation's front, a vanity set on
        // the box's top 35 mm in front of that face, the right wall typed shorter, which takes the top
        // wall and the installation 250 mm down (found by the property test, seed 16180): the vanity
        // was bound to the installation's face, which it stood in front of, and went down with it off
        // the box. It stands on the box's top, so it stays on the box, which no wall carries.
        {"vanity on a box's top in front of an installation's face, the installation's wall moved",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"},
                         {"polygon", casePoints(casePolygon({870, 1690, 1600, 1950}))}}},
          {"object.place", {{"asset", "vanity"}, {"x", 952}, {"y", 1915}, {"z", 800}}}},
         {lengthCall(1, 1950)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& o = room.objects.front();
             expectCasePoint({o.pos[0], o.pos[1]}, {952, 1915}, what);
             EXPECT_NEAR(o.pos[2], 800, kCaseNear) << what << ": its height";
             for (const model::Solid& s : room.solids)
                 if (s.name == "короб") {
                     EXPECT_EQ(o.hostSolid, s.id) << what << ": the block it stands on";
                 }
         },
         CaseRoom::BathCombined},
        // Found by the property test (seed 646701406): a zone 510 along the right wall in its corner
        // with the cut, each side along one wall. The bottom wall typed 3 100 closes the corner to 11
        // degrees, too sharp for a point's distances from both walls to fix it: the zone goes with the
        // right wall it stands along longer, its side at the cut leaving the cut. Typed 3 160 the
        // corner opens to 18 degrees and the zone goes on with the right wall as one piece; keeping
        // each point's distance from the cut it only touches at the corner would pull its corner on
        // the right wall 180 mm along the wall, the zone 330 wide there.
        {"zone in a cut corner, the bottom wall typed so that the corner closes past the sharpest and opens again",
         {zoneCall(geom::Polygon{{3252.5126265847084, 2247.4873734152916}, {3252.5126265847084, 1737.4873734152916},
                                 {3500, 1490}, {3500, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {3314.3844699385313, 2058.1155300614687}}})},
         {lengthCall(0, 3100), lengthCall(0, 3160)},
         zoneAt(geom::Polygon{{2912.5126265847084, 2247.4873734152916}, {2912.5126265847084, 1737.4873734152916},
                              {3160, 1490}, {3160, 2000}},
                {2974.3844699385313, 2058.1155300614687}),
         CaseRoom::BevelTwo},
        // The same with a box 350 along the left wall and the cut at its top (seed 3797054612): the
        // right cut typed 1 043 turns the left cut and closes the corner to 17 degrees, and the box
        // turns with the left cut about the corner; the top wall typed 2 510 shifts the left cut 10 mm
        // and leans the left wall, opening the corner just past the sharpest. Its edge off the left
        // wall still runs where that wall ran as the box was placed: each point goes by its distances
        // from both walls as placed, as it would had the corner been typed so sharp at once, on both
        // walls again, 818 mm along each. (The zone above, whose point on the cut its distances as
        // placed would take past the cut's end, goes on whole with the right wall.)
        {"box in a cut corner, the cut turned so that the corner closes past the sharpest and opens again",
         {{"solid.add", {{"room", "r"}, {"height", 800},
                         {"polygon", casePoints(geom::Polygon{{0, 1650}, {247.48737341529161, 1897.4873734152916},
                                                              {247.48737341529161, 2247.4873734152916}, {0, 2000}})}}}},
         {lengthCall(0, 3420), lengthCall(2, 1043), lengthCall(3, 2510)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectDepthsFrom(room, room.solids.front().footprint, {{5, {0, 247.487, 247.487, 0}}, {4, {247.487, 247.487, 0, 0}}},
                              what);
         },
         CaseRoom::BevelTwo},
        // A zone in the corner of the cut and the left wall, typed lengths turning the cut nearly in
        // line with the left wall (found by the property test, seed 31, whose last length is 600 there,
        // which the zone then refuses): the zone, along the cut with a point in the corner, was taken
        // for one standing along a wall that only reaches the other past a joint, and stayed behind,
        // off the corner. A point in the corner keeps to it, however little the walls turn there.
        {"zone in a corner of the cut that typed lengths turn nearly in line with the other wall",
         {zoneCall(geom::Polygon{{0, 1650}, {247.48737341529161, 1897.4873734152916}, {247.48737341529161, 2247.4873734152916}, {0, 2000}},
                   json{{"drainKind", "point"}, {"drainAt", {61.871843353822904, 1799.371843353823}}})},
         {lengthCall(0, 3340), lengthCall(2, 905), lengthCall(3, 2100), lengthCall(3, 1700), lengthCall(2, 945),
          lengthCall(4, 700)},
         [](const model::Room& room, const std::string& what) {
             const geom::Polygon& zone = caseZone(room).polygon;
             ASSERT_EQ(zone.size(), 4u) << what;
             EXPECT_TRUE(std::any_of(room.contour.begin(), room.contour.end(), [&zone](Vec2 q) { return geom::distance(q, zone[3]) <= kCaseNear; }))
                 << what << ": its point in the room's corner";
         },
         CaseRoom::BevelTwo},
        // A zone in the corner of the left wall and the bevel above it, 470 along the wall and 350 along
        // the bevel (found by the property test, seed 2029): the bevel at the right typed 1 077 mm
        // takes the top wall up and turns the left bevel about that corner until the two meet at 17
        // degrees, too sharp for a point's distances from both walls to fix it, and the zone turns
        // whole with the bevel, off the wall; typed 717 mm the corner opens to 44 degrees again. Turned
        // with the bevel once more, the zone came back 6.6 mm off the wall it was placed against. Its
        // edge off that wall still runs where the wall ran as it was placed: each point goes by its
        // distances from both walls as it was placed, back on both, its drain in it.
        {"zone in a corner of a bevel closed sharper than its walls place it, and opened again",
         {zoneCall(geom::Polygon{{0.0, 1530.0}, {247.48737341529161, 1777.4873734152916},
                                 {247.48737341529161, 2247.4873734152916}, {0.0, 2000.0}},
                   json{{"drainKind", "point"}, {"drainAt", {103.94469683442247, 1784.3446968344224}}})},
         {lengthCall(2, 1077), lengthCall(2, 717)},
         [](const model::Room& room, const std::string& what) {
             const model::ShowerZone& zone = caseZone(room);
             expectDepthsFrom(room, zone.polygon, {{5, {0, 247.487, 247.487, 0}}, {4, {332.340, 332.340, 0, 0}}}, what);
             EXPECT_TRUE(geom::contains(zone.polygon, zone.drain.at)) << what << ": the drain";
         },
         CaseRoom::BevelTwo},
        // The same with a box: turned whole with the bevel it left the wall, and came back 6.6 mm off
        // it; it goes as the zone does.
        {"box in a corner of a bevel closed sharper than its walls place it, and opened again",
         {{"solid.add", {{"room", "r"}, {"height", 800},
                         {"polygon", casePoints(geom::Polygon{{0.0, 1530.0}, {247.48737341529161, 1777.4873734152916},
                                                              {247.48737341529161, 2247.4873734152916}, {0.0, 2000.0}})}}}},
         {lengthCall(2, 1077), lengthCall(2, 717)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             expectDepthsFrom(room, room.solids.front().footprint, {{5, {0, 247.487, 247.487, 0}}, {4, {332.340, 332.340, 0, 0}}},
                              what);
         },
         CaseRoom::BevelTwo},
        // A zone drawn along the left wall once the bevel above meets it at 17 degrees, reaching the
        // bevel with its corner only; the corner opened again to 44 degrees. It was never placed along
        // the bevel, so no edge of it stands for where the bevel ran: it stays as drawn, its side at the
        // corner square to the wall, not laid along the bevel.
        {"zone drawn along one wall of a corner already closed too sharply, the corner opened",
         {lengthCall(2, 1077), zoneCall(geom::Polygon{{0, 1500}, {300, 1500}, {300, 2000}, {0, 2000}},
                                        json{{"drainKind", "point"}, {"drainAt", {150, 1700}}})},
         {lengthCall(2, 717)},
         zoneAt(geom::Polygon{{0, 1500}, {300, 1500}, {300, 2000}, {0, 2000}}, {150, 1700}), CaseRoom::BevelTwo},
        // The template «Туалет», a box 350 deep along its left wall from the bottom wall to the top one
        // and a vanity set on the box's top at (315, 645), 645 mm from the box's end at the bottom wall;
        // the right wall typed 1 150 (the top wall comes down 350 mm), then the left wall typed 820 and
        // 600, which takes the bottom wall up 330 and 220 mm more (found by the property test, seed
        // 90063). The box goes from wall to wall, 600 long in the end, from y 550 to 1 150. The vanity
        // keeps its distance from the box's end at the bottom wall and goes up with that wall, as far as
        // the box's top still holds it: once the box is shorter than that distance it stays on the top,
        // at the top's far end, y 1 150, not 45 mm past it in the air.
        {"vanity on a box from wall to wall, the box shortened by typed lengths to less than the vanity's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600)},
         [](const model::Room& room, const std::string& what) {
             ASSERT_EQ(room.solids.size(), 1u) << what;
             ASSERT_EQ(room.objects.size(), 1u) << what;
             const model::Object& vanity = room.objects.front();
             const Vec2 at{vanity.pos[0], vanity.pos[1]};
             EXPECT_GE(geom::signedDistance(geom::Shape{room.solids.front().footprint, {}}, at), -kCaseNear)
                 << what << ": the vanity at (" << at.x << ", " << at.y << ") is off its box";
             expectCasePoint(at, {315, 1150}, what + ": the vanity at the box's far end");
             EXPECT_NEAR(vanity.pos[2], 800, kCaseNear) << what << ": on the box's top";
         },
         CaseRoom::Wc},
        // The same rule for the box's own edit: typed 600 long from its end at the bottom wall, the box
        // keeps the vanity on its top, at its far end.
        {"vanity on a box, the box typed shorter than the vanity's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 600}, {0, 600}, {0, 0}}}}}},
         assetAt("vanity", {315, 600}, 800), CaseRoom::Wc},
        // Both edits reversed, the lengths typed back to 820 and 1 150 or the box typed 1 500 long
        // again: the vanity's place on the box stays where the user put it while the box is too short
        // for it, only where it stands is shifted onto the top, so it comes back 645 mm from the box's
        // end at the bottom wall.
        {"vanity on a box from wall to wall, the box shortened by typed lengths below the vanity's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600), lengthCall(3, 820), lengthCall(3, 1150)},
         assetAt("vanity", {315, 645}, 800), CaseRoom::Wc},
        {"vanity on a box, the box typed shorter than the vanity's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"object.place", {{"room", "r"}, {"asset", "vanity"}, {"x", 315}, {"y", 645}, {"z", 800}}}},
         {{"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 600}, {0, 600}, {0, 0}}}}},
          {"solid.edit", {{"room", "r"}, {"solid", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}}},
         assetAt("vanity", {315, 645}, 800), CaseRoom::Wc},
        // The same box and edits with a box 200 long stacked on the box, as deep as it, its middle
        // 645 mm from the box's end at the bottom wall. The upper box keeps its place to the lower
        // box's corner at that wall and goes up with it, 745 mm from it, as far as the lower box's top
        // still holds it whole: once the lower box is shorter than that, it is shifted by the least
        // that keeps it on the top, its far end at the lower box's far end, from y 950 to 1 150, not
        // past it into the top wall, which would refuse the last length. Typed back, its place comes
        // back with the lower box's end, 545 mm from it, as put.
        {"box stacked on a box from wall to wall, the lower box shortened by typed lengths to less than the upper box's distance from its end",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{0, 545}, {350, 545}, {350, 745}, {0, 745}}}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600)}, upperBoxAt({0, 350, 950, 1150}), CaseRoom::Wc},
        {"box stacked on a box from wall to wall, the lower box shortened by typed lengths below the upper box's distance from its end and typed back",
         {{"solid.add", {{"room", "r"}, {"height", 800}, {"name", "короб"}, {"polygon", {{350, 0}, {350, 1500}, {0, 1500}, {0, 0}}}}},
          {"solid.add", {{"room", "r"}, {"elevation", 800.0}, {"height", 300}, {"name", "на коробе"},
                         {"polygon", {{0, 545}, {350, 545}, {350, 745}, {0, 745}}}}}},
         {lengthCall(1, 1150), lengthCall(3, 820), lengthCall(3, 600), lengthCall(3, 820), lengthCall(3, 1150)},
         upperBoxAt({0, 350, 545, 745}), CaseRoom::Wc},
        // A box from wall to wall along the bottom of the U-shaped room's notch, 1 500 long, and a box
        // 1 200 × 280 stacked on it, 150 mm from each end; the notch narrowed by typing the top wall
        // beside it 1 780, 2 140 and 2 260 long, which takes the lower box down to 740 (found by the
        // property test, seed 90212). While the lower box is longer than the upper one, the upper box
        // is shifted by the least that keeps it whole on the top; once it is shorter, it keeps its place
        // to the lower box's corner at the left wall of the notch as long as its middle stands on the
        // top, and is then pushed back by the least that keeps its middle there, as an object's floor
        // point: at 740 its middle on the lower box's end, x 2 240, not 10 mm past it, where it would
        // fall off. Typed back, it stands where it was put.
        {"box stacked on a box from wall to wall along the notch of the U-shaped room, the notch narrowed by typed lengths below the upper box's length",
         stackedInNotch(), {lengthCall(2, 1780), lengthCall(2, 2140), lengthCall(2, 2260)},
         [](const model::Room& room, const std::string& what) {
             const auto [lower, upper] = stackedBoxes(room);
             ASSERT_TRUE(lower && upper) << what;
             expectCaseBox(lower->footprint, {1500, 2240, 2150, 2500}, what + ", the lower box");
             expectCaseBox(upper->footprint, {1640, 2840, 2185, 2465}, what + ", the upper box");
             EXPECT_NEAR(upper->elevation, lower->elevation + lower->height, kCaseNear) << what << ": on the lower box's top";
         },
         CaseRoom::UShape},
        {"box stacked on a box from wall to wall along the notch of the U-shaped room, the notch narrowed below the upper box's length and typed back",
         stackedInNotch(),
         {lengthCall(2, 1780), lengthCall(2, 2140), lengthCall(2, 2260), lengthCall(2, 2140), lengthCall(2, 1780), lengthCall(2, 1500)},
         upperBoxAt({1650, 2850, 2185, 2465}), CaseRoom::UShape},
        // A zone 350 × 810 in the second room's corner of the shared wall and the top wall, the shared
        // wall split at y 1 625 (w1 the upper part, drawn down from the top), the second room's top wall
        // drawn 3 010 long, which takes the upper part's top end 10 mm into the first room, and the
        // upper part made 102.5 thick, so that its face leans from (3 050, 1 734.67) to (3 041.82,
        // 2 450); the upper part then bowed 350 mm into the first room and straightened (found by the
        // property test, seed 90059), or 350 mm into the zone. The zone goes with the upper part it
        // stands along most, its edge on that part's line down past the joint to its corner at
        // (3 051.08, 1 640), and a user expects it back as it stood before the bow. Bowed into the first
        // room, that corner goes onto the lower part's face, at (3 050, 1 640), the curve giving no line
        // to keep to past its end; bowed into the zone, whose face then reaches down past the corner,
        // onto the curve. Straightened, the corner goes with the upper part again, the zone standing
        // along the curve further than along the lower part: onto that part's line run on past the
        // joint, 1.08 mm off the lower part's face, and the zone's edge is straight as before. So too
        // with the lower part bowed 350 mm into the first room (seed 90059 once those held): the upper
        // part's face runs on to the curve, past the corner, which stays on it; straightened, the
        // corner goes with the upper part onto its line, not onto the lower part's face.
        zoneCornerPastJoint(-350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, bowed and straightened", "w1"),
        zoneCornerPastJoint(350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, bowed into the zone and straightened", "w1"),
        zoneCornerPastJoint(-350, "zone in a corner of a split shared wall and the top wall, the upper part leant by the top wall and made thicker, the lower part bowed and straightened", "after w1"),
        // A zone 350 × 350 on the bottom wall of the template with a column, 50 mm right of the
        // column, its wall 0 (from the left corner to the column) typed 1 630 and then 1 960 (found by
        // the property test, seed 90425). The first length narrows the column to 270 mm; the second
        // would take the column's left side 60 mm past its right side, the outline folding back over
        // itself along the bottom wall and that side running through the zone 10 mm from its edge. The
        // length is refused, walls 1 and 5 lying along one another, and the zone stays where it stood,
        // in its room.
        {"zone right of the column, wall 0 typed past the column's right side",
         {zoneCall(geom::Polygon{{2300, 350}, {1950, 350}, {1950, 0}, {2300, 0}},
                   {{"drainKind", "point"}, {"drainAt", {2212.5, 262.5}}})},
         {lengthCall(0, 1630), lengthCall(0, 1960)},
         [](const model::Room& room, const std::string& what) {
             expectCaseBox(caseZone(room).polygon, {1950, 2300, 0, 350}, what);
             expectZoneWithinRoom(room, what);
             EXPECT_NEAR(room.contour[1].x, 1630, kCaseNear) << what << ": the column's left side";
         },
         CaseRoom::Column, 0, {}, {}, "Стены 1 и 5 пересекаются"},
    };
}

TEST(WallCarryCases, EachThingStandsWhereItsWallsTakeItInATemplateRoom)
{
    for (const CarryCase& c : templateRoomCases()) runCarryCase(c);
}

}  // namespace
}  // namespace qor::desktop
