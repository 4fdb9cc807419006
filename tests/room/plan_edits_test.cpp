/*
 * Puts small hand-built floor plans through geometric edits and height updates, then compares the
 * stored coordinates, openings and heights. Geometric edits find a wall by id and a segment or
 * point by zero-based index, and they answer with a string: empty when applied, otherwise a
 * Russian message with the plan left as it was. Walls keep their own copies of shared corners, so
 * a joint is only a matter of ends lying close together, and many checks look at which copies
 * follow an edit. Height updates change the plan or its rooms in place and return no message.
 */
#include "room/plan_edits.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "model/project.h"
#include "room/plan_checks.h"
#include "room/plan_walls.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

constexpr double kPlanEditsNaN = std::numeric_limits<double>::quiet_NaN();

// Leaving out the bulges gives a wall of straight segments. Otherwise there is one bulge per
// segment, so one fewer than the points.
Wall makeWall(std::string id, std::vector<Vec2> points, std::vector<double> bulges = {})
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.bulges = std::move(bulges);
    return w;
}

// A 4000 x 3000 room of four single-segment walls joined at the corners, counter-clockwise.
FloorPlan rectanglePlan()
{
    FloorPlan plan;
    // Each corner is stored twice, once in each wall that meets there. An edit that moves one copy
    // without the other opens the room, which is why the tests check the neighbours as well as the
    // edited wall.
    plan.walls = {makeWall("bottom", {{0, 0}, {4000, 0}}), makeWall("right", {{4000, 0}, {4000, 3000}}),
                  makeWall("top", {{4000, 3000}, {0, 3000}}), makeWall("left", {{0, 3000}, {0, 0}})};
    return plan;
}

// The width is left at its default of 800 mm, centred on the along position. A test that cuts a
// wall near an opening has to allow for that reach.
PlanOpening opening(std::string id, std::string wall, int segment, double along)
{
    PlanOpening o;
    o.id = std::move(id);
    o.wall = std::move(wall);
    o.segment = segment;
    o.along = along;
    return o;
}

void expectPoints(const Wall& wall, const std::vector<Vec2>& expected, double tolerance = 1e-9)
{
    // The size is asserted first because the loop indexes both lists by the expected count. A
    // failed ASSERT leaves this helper but not the calling test, which goes on to its next check.
    ASSERT_EQ(wall.points.size(), expected.size()) << wall.id;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(wall.points[k].x, expected[k].x, tolerance) << wall.id << " point " << k;
        EXPECT_NEAR(wall.points[k].y, expected[k].y, tolerance) << wall.id << " point " << k;
    }
}

}  // namespace

TEST(PlanEditsMoveSegment, SideWallsFollowAndTheAlongPartIsDropped)
{
    // Both offsets must give the same plan: the bottom wall runs along x, so of {300, -500} just
    // the -500 across it counts and the 300 is dropped.
    for (const Vec2 offset : {Vec2{0, -500}, Vec2{300, -500}}) {
        // Rebuilt for each offset, as the second move would otherwise start from the already moved
        // wall.
        FloorPlan plan = rectanglePlan();
        ASSERT_EQ(plan.moveSegment("bottom", 0, offset), "");
        expectPoints(*plan.findWall("bottom"), {{0, -500}, {4000, -500}});
        expectPoints(*plan.findWall("right"), {{4000, -500}, {4000, 3000}});
        expectPoints(*plan.findWall("left"), {{0, 3000}, {0, -500}});
        expectPoints(*plan.findWall("top"), {{4000, 3000}, {0, 3000}});
    }
}

TEST(PlanEditsMoveSegment, EndsSlideAlongASingleNeighbourElsePlainOffset)
{
    // A slanted neighbour keeps its direction: the end slides along it onto the moved line.
    FloorPlan slanted;
    slanted.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("n", {{1000, 0}, {2000, 1000}})};
    // The neighbour runs at 45 degrees, so reaching y = 500 takes its joint from (1000, 0) to
    // (1500, 500) and the segment grows to 1500. The free start has nothing to slide along and
    // goes straight up to (0, 500).
    ASSERT_EQ(slanted.moveSegment("a", 0, {0, 500}), "");
    expectPoints(*slanted.findWall("a"), {{0, 500}, {1500, 500}});
    expectPoints(*slanted.findWall("n"), {{1500, 500}, {2000, 1000}});

    // A straight continuation moves by the normal offset.
    FloorPlan parallel;
    parallel.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("n", {{1000, 0}, {2000, 0}})};
    // A neighbour in line never crosses the moved line, so there is no point to slide to. Its near
    // end goes up by 100 while its far end stays, which leaves it slanted.
    ASSERT_EQ(parallel.moveSegment("a", 0, {0, 100}), "");
    expectPoints(*parallel.findWall("n"), {{1000, 100}, {2000, 0}});

    // An end where two other walls meet moves by the normal offset too.
    FloorPlan fork;
    fork.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("n1", {{1000, 0}, {2000, 1000}}),
                  makeWall("n2", {{1000, 0}, {1000, -1000}})};
    // With two neighbours of different directions, sliding along one would pull the joint off the
    // other. Both near ends take the same offset, so the joint stays closed.
    ASSERT_EQ(fork.moveSegment("a", 0, {0, 100}), "");
    expectPoints(*fork.findWall("n1"), {{1000, 100}, {2000, 1000}});
    expectPoints(*fork.findWall("n2"), {{1000, 100}, {1000, -1000}});
}

TEST(PlanEditsMoveSegment, AnEndSlidesNoFurtherThanTheWallsAtItsJointStillRun)
{
    // A neighbour nearly in line with the segment would send the end along it 50 times the offset:
    // past the neighbour's far end, or past the segment's other end. It moves by the plain offset, as
    // at a neighbour in line, and the neighbour turns to it.
    struct Case {
        const char* name;
        Vec2 far;  // the neighbour's far end; it starts at the segment's end (1000, 0)
    };
    // Rising 2 in 1000, the first neighbour meets y = 100 at x = 51000, far past its end at 2000.
    // The second falls by 2, so the crossing lies backwards at x = -49000, beyond the segment's
    // own start at 0.
    for (const Case& c : {Case{"through the neighbour's far end", {2000, 2}}, Case{"through the segment's other end", {2000, -2}}}) {
        FloorPlan plan;
        plan.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("n", {{1000, 0}, c.far})};
        ASSERT_EQ(plan.moveSegment("a", 0, {0, 100}), "") << c.name;
        expectPoints(*plan.findWall("a"), {{0, 100}, {1000, 100}});
        expectPoints(*plan.findWall("n"), {{1000, 100}, c.far});
    }

    // A wall in line with its neighbour moved out and back: the way back would slide the joint to the
    // neighbour's far end, collapsing it; the plan is as it was instead.
    FloorPlan inLine;
    inLine.walls = {makeWall("a", {{0, 0}, {0, 3000}}), makeWall("n", {{0, 3000}, {0, 6000}})};
    const FloorPlan before = inLine;
    ASSERT_EQ(inLine.moveSegment("a", 0, {10, 0}), "");
    expectPoints(*inLine.findWall("n"), {{10, 3000}, {0, 6000}});
    // After the first move the neighbour runs from (10, 3000) to (0, 6000), so it meets x = 0
    // exactly at its far end. A slide there would leave it no length, so the plain offset applies
    // and returns the joint to (0, 3000).
    ASSERT_EQ(inLine.moveSegment("a", 0, {-10, 0}), "");
    EXPECT_EQ(inLine, before);
}

TEST(PlanEditsMovePoint, JoinedPointsFollowOnlyWhenAsked)
{
    FloorPlan joined = rectanglePlan();
    ASSERT_EQ(joined.movePoint("bottom", 1, {4200, -100}, true), "");
    expectPoints(*joined.findWall("bottom"), {{0, 0}, {4200, -100}});
    expectPoints(*joined.findWall("right"), {{4200, -100}, {4000, 3000}});

    FloorPlan apart = rectanglePlan();
    // With the last argument false the right wall keeps its copy of the corner at (4000, 0), so
    // the two walls come apart.
    ASSERT_EQ(apart.movePoint("bottom", 1, {4200, -100}, false), "");
    expectPoints(*apart.findWall("bottom"), {{0, 0}, {4200, -100}});
    expectPoints(*apart.findWall("right"), {{4000, 0}, {4000, 3000}});
}

TEST(PlanEditsMovePoint, ArcKeepsItsBulge)
{
    FloorPlan plan;
    plan.walls = {makeWall("arc", {{0, 0}, {1000, 0}}, {1.0})};
    // The bulge describes the arc relative to its chord, so keeping it scales the arc. A bulge of
    // 1 is a half circle: doubling the chord to 2000 takes the radius from 500 to 1000.
    ASSERT_EQ(plan.movePoint("arc", 1, {2000, 0}, true), "");
    EXPECT_EQ(plan.walls[0].bulges, std::vector<double>{1.0});
    EXPECT_NEAR(wallSegment(plan.walls[0], 0).radius, 1000, 1e-9);
}

TEST(PlanEditsSetSegmentLength, EndMovesAndTheSingleNeighbourShiftsWhole)
{
    FloorPlan plan = rectanglePlan();
    // The start stays and the end moves by (1000, 0). The right wall is carried whole, keeping its
    // length and direction, and the top wall's start follows its far end, so the top grows to 5000
    // and the left wall is untouched.
    ASSERT_EQ(plan.setSegmentLength("bottom", 0, 5000), "");
    expectPoints(*plan.findWall("bottom"), {{0, 0}, {5000, 0}});
    expectPoints(*plan.findWall("right"), {{5000, 0}, {5000, 3000}});
    expectPoints(*plan.findWall("top"), {{5000, 3000}, {0, 3000}});
    expectPoints(*plan.findWall("left"), {{0, 3000}, {0, 0}});
}

TEST(PlanEditsSetSegmentLength, NeighbourLeadingBackIsNotCarried)
{
    // The only neighbour at the end closes a triangle back to the start, so only the end moves.
    FloorPlan plan;
    // The far end of b lies 0.5 mm from the start of a, near enough to count as leading back.
    // Carrying b whole would drag that end 500 mm away from the start, which has to stay.
    plan.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("b", {{1000, 0}, {0, 0.5}})};
    ASSERT_EQ(plan.setSegmentLength("a", 0, 1500), "");
    expectPoints(*plan.findWall("b"), {{1500, 0}, {0, 0.5}});
}

TEST(PlanEditsErrors, RefusedEditsChangeNothing)
{
    // Shared ending of the messages for a coordinate that is not a number or is too large, such as
    // 2e9. Bad lengths don't use it: NaN and 2e9 get the same message as zero.
    const std::string bad = badNumberText();
    struct Case {
        const char* name;
        std::function<std::string(FloorPlan&)> edit;
        std::string message;
    };
    // Messages count from one while the calls count from zero, so index 1 is reported as 2 and -1
    // as 0. Split points are judged by their place along the wall: {0.8, 30} falls 0.8 mm from the
    // start and {1200, 0} lies past the end, so both count as the wall's ends despite being off
    // it.
    const std::vector<Case> cases = {
        {"move, no wall", [](FloorPlan& p) { return p.moveSegment("x", 0, {0, 1}); }, "Стена не найдена"},
        {"length, no wall", [](FloorPlan& p) { return p.setSegmentLength("x", 0, 10); }, "Стена не найдена"},
        {"point, no wall", [](FloorPlan& p) { return p.movePoint("x", 0, {}, true); }, "Стена не найдена"},
        {"split, no wall", [](FloorPlan& p) { return p.splitAt("x", 0, {}, "n"); }, "Стена не найдена"},
        {"move, segment", [](FloorPlan& p) { return p.moveSegment("s", 1, {0, 1}); }, "У стены нет участка 2"},
        {"length, segment", [](FloorPlan& p) { return p.setSegmentLength("s", -1, 10); }, "У стены нет участка 0"},
        {"point, index", [](FloorPlan& p) { return p.movePoint("s", 2, {}, true); }, "У стены нет точки 3"},
        {"split, segment", [](FloorPlan& p) { return p.splitAt("s", 1, {}, "n"); }, "У стены нет сегмента 2"},
        {"move, offset", [](FloorPlan& p) { return p.moveSegment("s", 0, {kPlanEditsNaN, 0}); }, "Сдвиг стены" + bad},
        {"point, position", [](FloorPlan& p) { return p.movePoint("s", 0, {0, 2e9}, true); }, "Точка стены" + bad},
        {"split, point", [](FloorPlan& p) { return p.splitAt("s", 0, {kPlanEditsNaN, 0}, "n"); }, "Точка деления" + bad},
        {"length 0", [](FloorPlan& p) { return p.setSegmentLength("s", 0, 0); }, "Длина должна быть больше нуля"},
        {"length -5", [](FloorPlan& p) { return p.setSegmentLength("s", 0, -5); }, "Длина должна быть больше нуля"},
        {"length NaN", [](FloorPlan& p) { return p.setSegmentLength("s", 0, kPlanEditsNaN); }, "Длина должна быть больше нуля"},
        {"length 2e9", [](FloorPlan& p) { return p.setSegmentLength("s", 0, 2e9); }, "Длина должна быть больше нуля"},
        {"move, arc", [](FloorPlan& p) { return p.moveSegment("arc", 0, {0, 1}); },
         "Дуговую стену двигайте за точки на концах"},
        {"length, arc", [](FloorPlan& p) { return p.setSegmentLength("arc", 0, 10); },
         "Длина дуги задаётся её концами — потяните точку мышью"},
        {"move, zero", [](FloorPlan& p) { return p.moveSegment("zero", 0, {0, 1}); }, "Участок стены нулевой длины"},
        {"length, zero", [](FloorPlan& p) { return p.setSegmentLength("zero", 0, 10); }, "Участок стены нулевой длины"},
        {"split, first point", [](FloorPlan& p) { return p.splitAt("s", 0, {0.8, 30}, "n"); },
         "Точка деления совпадает с концом стены — выберите точку внутри"},
        {"split, last point", [](FloorPlan& p) { return p.splitAt("s", 0, {1200, 0}, "n"); },
         "Точка деления совпадает с концом стены — выберите точку внутри"},
    };
    for (const Case& c : cases) {
        FloorPlan plan;
        // One wall for each kind of refusal: a straight one with a single segment, an arc, and one
        // whose two points coincide and so has no direction.
        plan.walls = {makeWall("s", {{0, 0}, {1000, 0}}), makeWall("arc", {{0, 0}, {0, 1000}}, {0.5}),
                      makeWall("zero", {{5, 5}, {5, 5}})};
        const FloorPlan before = plan;
        EXPECT_EQ(c.edit(plan), c.message) << c.name;
        // Compares the whole plan, so an edit that changes a wall before finding its input bad
        // fails here even when its message is right.
        EXPECT_EQ(plan, before) << c.name;
    }
}

TEST(PlanEditsMoveSegment, CollapsingSegmentIsRefused)
{
    // The base of a triangle moved up to its apex: both ends slide along the sides into one point.
    FloorPlan plan;
    plan.walls = {makeWall("base", {{0, 0}, {2000, 0}}), makeWall("b", {{2000, 0}, {1000, 1000}}),
                  makeWall("c", {{1000, 1000}, {0, 0}})};
    const FloorPlan before = plan;
    // At y = 1000 both sides of the triangle have reached (1000, 1000), so the base would have no
    // length left. The sides must be unchanged too, not just the base.
    EXPECT_EQ(plan.moveSegment("base", 0, {0, 1000}), "Стена схлопывается — сдвиньте меньше");
    EXPECT_EQ(plan, before);
}

TEST(PlanEditsSplit, InsideAStraightSegmentCarriesTheOpeningsBeyond)
{
    FloorPlan plan;
    plan.walls = {makeWall("w", {{0, 0}, {4000, 0}}), makeWall("other", {{0, 0}, {0, 3000}})};
    plan.walls[0].name = "Фасад";
    plan.walls[0].thickness = 250;
    // The openings lie on either side of the cut at 2000. The first reaches from 600 to 1400 and
    // the second, once narrowed to 300, from 2050 to 2350, so neither is cut.
    plan.openings = {opening("before", "w", 0, 1000), opening("after", "w", 0, 2200)};
    // Clear of the cut at 2000 (its 800 mm default would reach over it, 1800 to 2600).
    plan.openings.edit(1).w = 300;
    // The point is 40 mm off the wall and is brought onto it, so the cut falls at (2000, 0).
    ASSERT_EQ(plan.splitAt("w", 0, {2000, 40}, "new"), "");

    ASSERT_EQ(plan.walls.size(), 3u);
    EXPECT_EQ(plan.walls[0].id, "w");
    expectPoints(plan.walls[0], {{0, 0}, {2000, 0}});
    // The new part goes directly after the wall it came from, which pushes the unrelated wall from
    // index 1 to 2. It also takes over the name and thickness.
    EXPECT_EQ(plan.walls[1].id, "new");
    expectPoints(plan.walls[1], {{2000, 0}, {4000, 0}});
    EXPECT_EQ(plan.walls[1].name, "Фасад");
    EXPECT_EQ(plan.walls[1].thickness, 250);
    EXPECT_EQ(plan.walls[2].id, "other");
    // The wall was built without bulges, yet each part ends up with an explicit zero for its one
    // segment.
    EXPECT_EQ(plan.walls[0].bulges, std::vector<double>{0.0});
    EXPECT_EQ(plan.walls[1].bulges, std::vector<double>{0.0});

    EXPECT_EQ(plan.openings[0].wall, "w");
    EXPECT_EQ(plan.openings[0].along, 1000);
    EXPECT_EQ(plan.openings[1].wall, "new");
    EXPECT_EQ(plan.openings[1].segment, 0);
    // Positions are measured from the start of the segment, and the new wall starts at the cut:
    // 2200 - 2000 = 200.
    EXPECT_NEAR(plan.openings[1].along, 200, 1e-9);
}

TEST(PlanEditsSplit, NearAnInnerPointCutsThere)
{
    FloorPlan plan;
    plan.walls = {makeWall("w", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {0, 0, 0.25})};
    plan.openings = {opening("first", "w", 0, 500), opening("third", "w", 2, 400)};
    // The point falls at 999.2, less than a millimetre from the inner corner, so the cut is made
    // at the corner itself. This avoids a sliver segment of 0.8 mm.
    ASSERT_EQ(plan.splitAt("w", 0, {999.2, 10}, "new"), "");

    expectPoints(plan.walls[0], {{0, 0}, {1000, 0}});
    EXPECT_EQ(plan.walls[0].bulges, std::vector<double>{0.0});
    expectPoints(plan.walls[1], {{1000, 0}, {1000, 1000}, {0, 1000}});
    EXPECT_EQ(plan.walls[1].bulges, (std::vector<double>{0.0, 0.25}));
    EXPECT_EQ(plan.openings[0].wall, "w");
    EXPECT_EQ(plan.openings[1].wall, "new");
    // Segments 1 and 2 of the old wall become 0 and 1 of the new one. The opening's index drops by
    // one, but its position stays 400 because its segment was not shortened.
    EXPECT_EQ(plan.openings[1].segment, 1);
    EXPECT_EQ(plan.openings[1].along, 400);
}

TEST(PlanEditsSplit, HalfCircleSplitsIntoTwoQuarterArcs)
{
    FloorPlan plan;
    plan.walls = {makeWall("w", {{0, 0}, {1000, 0}}, {1.0})};
    // The arc has its centre at (500, 0) and radius 500, and passes through (500, -500). The given
    // point lies 200 mm outside it and is brought straight in to that spot.
    ASSERT_EQ(plan.splitAt("w", 0, {500, -700}, "new"), "");
    // A bulge is the tangent of a quarter of the swept angle. The half circle has tan(45°) = 1,
    // and each quarter circle has tan(22.5°), about 0.414.
    const double quarter = std::tan(std::numbers::pi / 8);
    expectPoints(plan.walls[0], {{0, 0}, {500, -500}}, 1e-6);
    expectPoints(plan.walls[1], {{500, -500}, {1000, 0}}, 1e-6);
    ASSERT_EQ(plan.walls[0].bulges.size(), 1u);
    ASSERT_EQ(plan.walls[1].bulges.size(), 1u);
    EXPECT_NEAR(plan.walls[0].bulges[0], quarter, 1e-9);
    EXPECT_NEAR(plan.walls[1].bulges[0], quarter, 1e-9);
    // Both parts must stay on the old circle, so the centre is checked as well as the ends.
    EXPECT_NEAR(wallSegment(plan.walls[1], 0).center.x, 500, 1e-6);
}

TEST(PlanEditsHeights, TallWallRaisesTheStoreyAndFullWallsStayFull)
{
    FloorPlan plan;
    plan.walls = {makeWall("tall", {}), makeWall("full", {}), makeWall("low", {}), makeWall("zero", {}),
                  makeWall("nearly", {})};
    plan.walls[0].height = 3000;
    plan.walls[1].height = 2700;
    plan.walls[2].height = 2500;
    plan.walls[4].height = 2699.6;
    // The tallest wall lifts the plan from 2700 to 3000. Walls within about half a millimetre of
    // the old height, 2700 and 2699.6 here, are stored as 0, meaning full height, so they rise
    // with it. The 2500 wall keeps its own height.
    plan.normalizeWallHeights();
    EXPECT_EQ(plan.height, 3000);
    const std::vector<double> expected = {0, 0, 2500, 0, 0};
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(plan.walls[k].height, expected[k]) << k;

    FloorPlan unchanged;
    unchanged.walls = {makeWall("low", {})};
    // This is 0.6 mm short of the plan height, just too far to count as full, so the wall keeps
    // its number.
    unchanged.walls[0].height = 2699.4;
    unchanged.normalizeWallHeights();
    EXPECT_EQ(unchanged.height, 2700);
    EXPECT_EQ(unchanged.walls[0].height, 2699.4);
}

TEST(PlanEditsHeights, PlanBuiltRoomsOfTheOldHeightFollowThePlan)
{
    Project project;
    project.rooms.resize(3);
    // Wall sources mark a room as built from the plan. The third room has none and so counts as
    // drawn by hand.
    project.rooms[0].wallSources = {WallSource{"w", 0, 1, "", ""}};
    project.rooms[1].wallSources = project.rooms[0].wallSources;
    project.rooms[1].height = 2500;
    project.floorPlan.height = 3000;

    // The argument is the height the plan had before; the new one is already in the plan. No room
    // stands at 3000.3, so nothing changes.
    project.applyPlanHeight(3000.3);
    EXPECT_EQ(project.rooms[0].height, 2700);

    // Just the first room is both built from the plan and at the old 2700, so it alone goes to
    // 3000. The second has a height of its own, and the third matches 2700 but did not come from
    // the plan.
    project.applyPlanHeight(2700);
    EXPECT_EQ(project.rooms[0].height, 3000);
    EXPECT_EQ(project.rooms[1].height, 2500);
    EXPECT_EQ(project.rooms[2].height, 2700);  // drawn by hand
}

// Ends join by their distance, not by each coordinate: a neighbour's end within the tolerance on
// both axes but farther off diagonally stays apart, for the neighbours found and the points moved.
TEST(PlanEditsJoints, EndsWithinTheToleranceByDistance)
{
    struct Case {
        Vec2 end;
        bool joined;
    };
    // The limit of 10 is inclusive: (1010, 0) joins and (1010.001, 0) does not. On the diagonal,
    // offsets of 7 and 7 are 9.9 away and join, while 7.5 and 7.5 are 10.6 away and stay apart.
    const std::vector<Case> cases = {
        {{1010, 0}, true},      {{1000, -10}, true},  {{1007, 7}, true},      {{1007.5, 7.5}, false},
        {{1010.001, 0}, false}, {{990, 10.5}, false}, {{1000, 0}, true},      {{993, -7}, true},
    };
    for (const Case& c : cases) {
        FloorPlan plan;
        // Must equal the 10 passed to the neighbour search below, since moving a point takes its
        // tolerance from the plan.
        plan.joinTolerance = 10;
        plan.walls = {makeWall("a", {{0, 0}, {1000, 0}, {1000, 800}}), makeWall("n", {c.end, {c.end.x, -900}})};
        // Leaves out segment 0 of the wall itself and returns the far ends of the others that meet
        // the point. The wall's own next segment comes first, with its far end at y = 800.
        const std::vector<Vec2> far = plan.jointNeighbours({1000, 0}, 10, "a", 0);
        // The wall's own next segment always meets the point; the neighbour only when joined.
        ASSERT_EQ(far.size(), c.joined ? 2u : 1u) << c.end.x << ", " << c.end.y;
        EXPECT_EQ(far[0].y, 800);
        ASSERT_EQ(plan.movePoint("a", 1, {1100, 0}, true), "");
        const Vec2 moved = plan.walls[1].points[0];
        // A joined end lands exactly on the new point instead of keeping its old gap: (1010, 0)
        // goes to (1100, 0), not (1110, 0).
        EXPECT_EQ(moved.x == 1100 && moved.y == 0, c.joined) << c.end.x << ", " << c.end.y;
    }
}
