/*
 * Builds small floor plans in millimetres, cuts them into pieces with planWallsToSegments and
 * compares the pieces' corners, nodes and messages with values worked out by hand. The pieces then
 * feed segmentFootprint and segmentFace, which give one piece's outline and face geometry, while
 * planWallShapes goes from a single wall to its finished shapes. The last test keeps one memo
 * through a chain of plan edits and holds planWallsToSegmentsAgain to the result of a full pass.
 */
#include "room/wall_footprint.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "geom/polygon.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// The default thickness of 200 puts each face 100 from the axis, which is where most of the
// expected coordinates come from. Bulges go by segment; a segment without one is straight, and 1
// makes a half circle running counterclockwise.
Wall makeWall(std::vector<Vec2> points, double thickness = 200, std::vector<double> bulges = {})
{
    Wall w;
    w.points = std::move(points);
    w.thickness = thickness;
    w.bulges = std::move(bulges);
    return w;
}

// Overwrites the ids with w1, w2 and so on by position, and moveSegment later finds walls by these
// ids. A wall pushed into the plan afterwards gets no id here and is reached by its index.
FloorPlan planOf(std::vector<Wall> walls)
{
    FloorPlan plan;
    for (std::size_t i = 0; i < walls.size(); ++i) walls[i].id = "w" + std::to_string(i + 1);
    plan.walls = std::move(walls);
    return plan;
}

void expectNear(Vec2 actual, Vec2 expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}


}  // namespace

// The first wall runs along +x, so its left face is y = 100; the second runs along +y, so its left
// face is x = 900. Equal sides are crossed with each other: the right faces y = -100 and x = 1100
// meet at (1100, -100), the left ones at (900, 100).
TEST(FootprintJoin, RightAngleMitres)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {1000, 0}}), makeWall({{1000, 0}, {1000, 1000}})});
    const auto pieces = planWallsToSegments(plan, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    expectNear(pieces[0].endRight, {1100, -100});  // 100·√2 from the node
    expectNear(pieces[0].endLeft, {900, 100});
    expectNear(pieces[1].startRight, {1100, -100});
    expectNear(pieces[1].startLeft, {900, 100});
    // Free ends get square caps.
    expectNear(pieces[0].startLeft, {0, 100});
    expectNear(pieces[0].startRight, {0, -100});

    const qor::geom::Polygon footprint = segmentFootprint(pieces[0]);
    // The outline runs from the right start corner along the right face, through the end node,
    // back along the left face and closes over the start node. On a mitre the node lies on the
    // line between the two corners, so it adds a point but no area.
    const qor::geom::Polygon expected = {{0, -100}, {1100, -100}, {1000, 0}, {900, 100}, {0, 100}, {0, 0}};
    ASSERT_EQ(footprint.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expectNear(footprint[i], expected[i]);
}

// The second wall turns back at under 3 degrees to the first. A mitre there would reach 100 /
// sin(1.43°), about 4000 mm from the node, so both walls keep square ends instead.
TEST(FootprintJoin, SharpAngleKeepsSquareEnds)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {2000, 0}}), makeWall({{2000, 0}, {0, 100}})});
    const auto pieces = planWallsToSegments(plan, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    expectNear(pieces[0].endRight, {2000, -100});
    expectNear(pieces[0].endLeft, {2000, 100});
    const Vec2 n = Vec2{-100, -2000} * (100 / std::hypot(100.0, 2000.0));  // left normal of wall 2 · 100
    expectNear(pieces[1].startLeft, Vec2{2000, 0} + n);
    expectNear(pieces[1].startRight, Vec2{2000, 0} - n);
}

// The branch ends on the middle of the first wall's axis, which cuts that wall in two. Both halves
// keep wall 0 and segment 0, since these indexes refer to the source wall and not to the pieces,
// and they come before the branch's piece.
TEST(FootprintJoin, TJunctionSplitsTheThroughWall)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {2000, 0}}), makeWall({{1000, 0}, {1000, 1000}})});
    const auto pieces = planWallsToSegments(plan, true, nullptr);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].wall, 0);
    EXPECT_EQ(pieces[1].wall, 0);
    EXPECT_EQ(pieces[1].segment, 0);
    expectNear(pieces[0].geometry.end, {1000, 0});
    expectNear(pieces[1].geometry.start, {1000, 0});
    // The branch's faces x = 900 and x = 1100 cross the through wall's left face y = 100, so the
    // two halves stop at different points on that side.
    expectNear(pieces[0].endLeft, {900, 100});
    expectNear(pieces[0].endRight, {1000, -100});  // the straight run keeps its square corner
    expectNear(pieces[1].startLeft, {1100, 100});
    expectNear(pieces[1].startRight, {1000, -100});
    expectNear(pieces[2].startLeft, {900, 100});
    expectNear(pieces[2].startRight, {1100, 100});
    // The three pieces must carry one and the same node, so it is compared with == and not through
    // expectNear.
    for (const Vec2 node : {pieces[0].endNode, pieces[1].startNode, pieces[2].startNode}) EXPECT_EQ(node, (Vec2{1000, 0}));
}

// The second wall starts 1.5 mm off the first one's axis, more than the plan's default join
// tolerance. The first wall therefore stays whole, with its end node at x = 2000, and the second
// starts with a square cap at its own y = 1.5.
TEST(FootprintJoin, EndBeyondToleranceGetsASquareCap)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {2000, 0}}), makeWall({{1000, 1.5}, {1000, 1000}})});
    const auto pieces = planWallsToSegments(plan, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    expectNear(pieces[0].endNode, {2000, 0});
    expectNear(pieces[1].startLeft, {900, 1.5});
    expectNear(pieces[1].startRight, {1100, 1.5});
}

// Faces on one line have no single crossing point, so the corners are taken straight across the
// node, 100 to either side.
TEST(FootprintJoin, CollinearWallsMeetSquare)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {1000, 0}}), makeWall({{1000, 0}, {2000, 0}})});
    const auto pieces = planWallsToSegments(plan, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    expectNear(pieces[0].endLeft, {1000, 100});
    expectNear(pieces[1].startLeft, {1000, 100});
    expectNear(pieces[0].endRight, {1000, -100});
    expectNear(pieces[1].startRight, {1000, -100});
}

TEST(FootprintJoin, ArcFacesMeetAtTheirCrossings)
{
    // A straight wall ending where a half circle (centre (1000, 0), radius 1000) starts downwards.
    const FloorPlan line = planOf({makeWall({{-1000, 0}, {0, 0}}), makeWall({{0, 0}, {2000, 0}}, 200, {1})});
    const auto pieces = planWallsToSegments(line, true, nullptr);
    ASSERT_EQ(pieces.size(), 2u);
    // The arc runs counterclockwise, so its left face is the inner one. From (x - 1000)² + 100² =
    // 900² follows x = 1000 ± √800000; the crossing near the joint has the minus sign, x ≈ 105.6.
    // The outer face gives x ≈ -95.4 in the same way.
    const Vec2 inner = {1000 - std::sqrt(800000.0), 100};    // circle r 900 with y = 100
    const Vec2 outer = {1000 - std::sqrt(1200000.0), -100};  // circle r 1100 with y = -100
    expectNear(pieces[0].endLeft, inner);
    expectNear(pieces[1].startLeft, inner);
    expectNear(pieces[0].endRight, outer);
    expectNear(pieces[1].startRight, outer);

    // Two arcs of radius 1000 whose outer faces (radius 1100) cross near their shared end.
    const FloorPlan arcs =
        planOf({makeWall({{0, 0}, {2000, 0}}, 200, {1}), makeWall({{2000, 0}, {2000, 2000}}, 200, {1})});
    const auto arcPieces = planWallsToSegments(arcs, true, nullptr);
    ASSERT_EQ(arcPieces.size(), 2u);
    // The circles have centres (1000, 0) and (2000, 1000), with (1500, 500) halfway. Half the
    // distance between the centres squared is 500000, so the crossings lie √(1210000 - 500000) =
    // √710000 from the midpoint, or √355000 along each coordinate. The one near (2000, 0) is about
    // (2095.8, -95.8).
    const double k = std::sqrt(355000.0);
    expectNear(arcPieces[0].endRight, {1500 + k, 500 - k});
    expectNear(arcPieces[1].startRight, {1500 + k, 500 - k});
}

// The middle segment is 150 long between walls 400 thick. Its right face y = 800 would run from x
// = 200 back to x = -50, against the direction of the axis, so both of its corners are put at the
// middle, x = 75.
TEST(FootprintJoin, FaceTurnedInsideOutCollapses)
{
    const FloorPlan plan = planOf({makeWall({{0, 0}, {0, 1000}, {150, 1000}, {150, 0}}, 400)});
    std::vector<std::string> messages;
    const auto pieces = planWallsToSegments(plan, true, &messages);
    ASSERT_EQ(pieces.size(), 3u);
    expectNear(pieces[1].startRight, {75, 800});
    expectNear(pieces[1].endRight, {75, 800});
    expectNear(pieces[1].startLeft, {-200, 1200});
    expectNear(pieces[1].endLeft, {350, 1200});
    // Only the short segment's face is closed up; the neighbours keep their own crossings at x =
    // 200 and x = -50.
    expectNear(pieces[0].endRight, {200, 800});
    expectNear(pieces[2].startRight, {-50, 800});
    EXPECT_EQ(messages, (std::vector<std::string>{"Стена 1: толщина 400 мм больше, чем позволяет длина сегмента 2 "
                                                  "между соседними стенами — грань стены сведена в точку; "
                                                  "проверьте толщину"}));
    // Without a list the same pieces come back.
    EXPECT_EQ(planWallsToSegments(plan, true, nullptr).size(), 3u);
}

// Each bad wall is left out on its own without stopping the rest, and messages follow the order of
// the walls. An arc needs a radius above half the thickness: a chord of 180 with bulge 1 gives 90
// and is dropped, while 201.2 gives 100.6 and stays.
TEST(FootprintPieces, SkippedWallsAndArcs)
{
    Wall named = makeWall({{0, 0}});
    named.name = "Перегородка";
    Wall invalid = makeWall({{0, 0}, {std::nan(""), 5}});
    const FloorPlan plan = planOf({
        makeWall({{0, 0}, {180, 0}}, 200, {1}),                 // arc radius 90
        makeWall({{0, 5000}, {201.2, 5000}}, 200, {1}),         // arc radius 100.6 stays
        makeWall({{0, 9000}}),                                   // one point
        makeWall({{0, 12000}, {100, 12000}}, 0),                 // no thickness
        named,
        invalid,
        makeWall({{0, 20000}, {0, 20000}, {500, 20000}}),        // a zero-length segment is dropped
    });
    std::vector<std::string> messages;
    const auto pieces = planWallsToSegments(plan, true, &messages);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].wall, 1);
    EXPECT_EQ(pieces[1].wall, 6);
    // The dropped zero-length segment still counts, so the remaining one keeps index 1 and points
    // at the right pair of source points. Dropping it adds no message.
    EXPECT_EQ(pieces[1].segment, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Стена 1: радиус дуги (90 мм) меньше половины толщины — сегмент 1 пропущен",
                            "Стена 3: нужны хотя бы две точки оси и толщина больше нуля",
                            "Стена 4: нужны хотя бы две точки оси и толщина больше нуля",
                            "Стена «Перегородка»: нужны хотя бы две точки оси и толщина больше нуля",
                            "Стена, точка 2: недопустимое значение координаты или размера (не число или больше "
                            "10⁹ мм по модулю) — стена пропущена",
                        }));
}

// With false, the low walls get faces and the full height ones take part only as axes; with true,
// the low walls are left out altogether.
TEST(FootprintPieces, LowWallsJoinFullHeightAxes)
{
    Wall low = makeWall({{1000, 0}, {1000, 1000}});
    low.height = 1200;
    Wall lowBad = makeWall({{0, 5000}});
    lowBad.height = 1000;
    const FloorPlan plan = planOf({makeWall({{0, 0}, {2000, 0}}), low, makeWall({{0, 9000}}), lowBad});

    std::vector<std::string> messages;
    const auto pieces = planWallsToSegments(plan, false, &messages);
    // The low wall still cuts the full height one at x = 1000, which makes two faceless pieces
    // plus its own.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_FALSE(pieces[0].hasFaces);
    EXPECT_EQ(pieces[0].leftOffset, 0);
    EXPECT_EQ(pieces[1].rightOffset, 0);
    EXPECT_TRUE(pieces[2].hasFaces);
    // The full height wall has zero offsets here, so the low wall's faces run down to its axis at
    // y = 0 and not to y = 100.
    expectNear(pieces[2].startLeft, {900, 0});
    expectNear(pieces[2].startRight, {1100, 0});
    // Only walls that would have faces are reported: the low one here.
    EXPECT_EQ(messages, (std::vector<std::string>{"Стена 4: нужны хотя бы две точки оси и толщина больше нуля"}));

    // Emptied so that the list holds only what the second call reports.
    messages.clear();
    const auto full = planWallsToSegments(plan, true, &messages);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_TRUE(full[0].hasFaces);
    EXPECT_EQ(messages, (std::vector<std::string>{"Стена 3: нужны хотя бы две точки оси и толщина больше нуля"}));
}

// Offsets are measured from the axis to each side, so a face is the axis shifted by its offset: a
// parallel line for a straight segment, a circle with the same centre for an arc.
TEST(FootprintFaces, LinesAndCircles)
{
    PlanSegment straight;
    straight.geometry = wallSegment(makeWall({{0, 0}, {0, 1000}}), 0);
    straight.rightOffset = 200;  // left justified
    const SegmentFace left = segmentFace(straight, FaceSide::Left);
    const SegmentFace right = segmentFace(straight, FaceSide::Right);
    EXPECT_FALSE(left.arc);
    EXPECT_EQ(left.point, (Vec2{0, 0}));
    EXPECT_EQ(left.direction, (Vec2{0, 1}));
    EXPECT_EQ(right.point, (Vec2{200, 0}));

    PlanSegment arc;
    arc.geometry = wallSegment(makeWall({{0, 0}, {2000, 0}}, 200, {-1}), 0);  // clockwise, centre (1000, 0)
    arc.leftOffset = 50;
    arc.rightOffset = 150;
    EXPECT_TRUE(segmentFace(arc, FaceSide::Left).arc);
    expectNear(segmentFace(arc, FaceSide::Left).center, {1000, 0});
    // On a clockwise arc the centre lies to the right, so the left face is the outer one: 1000 +
    // 50 = 1050, and the right is 1000 - 150 = 850.
    EXPECT_NEAR(segmentFace(arc, FaceSide::Left).radius, 1050, 1e-9);
    EXPECT_NEAR(segmentFace(arc, FaceSide::Right).radius, 850, 1e-9);
}

TEST(FootprintShapes, SingleWallShapes)
{
    Wall low = makeWall({{0, 0}, {1000, 0}});
    low.height = 1000;  // still drawn: the copy is made full height
    const auto straight = planWallShapes(low);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_NEAR(qor::geom::area(straight), 200000, 1e-3);

    const auto corner = planWallShapes(makeWall({{0, 0}, {1000, 0}, {1000, 1000}}));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_TRUE(corner[0].holes.empty());
    // The mitred corner belongs to the first leg, 1100 long, which leaves 900 for the second. An
    // overlap or a gap at the joint would change this sum.
    EXPECT_NEAR(qor::geom::area(corner), 1100 * 200 + 900 * 200, 1e-3);

    EXPECT_TRUE(planWallShapes(makeWall({{0, 0}})).empty());
}

TEST(FootprintShapes, ArcBandFollowsBothFaces)
{
    const Wall arc = makeWall({{0, 0}, {2000, 0}}, 200, {1});
    const auto shapes = planWallShapes(arc);
    ASSERT_EQ(shapes.size(), 1u);
    // Half of a ring between radii 900 and 1100. The shape is built of chords, hence the allowance
    // of half a percent.
    const double exact = std::numbers::pi / 2 * (1100.0 * 1100.0 - 900.0 * 900.0);
    EXPECT_NEAR(qor::geom::area(shapes), exact, exact * 0.005);

    const auto pieces = planWallsToSegments(planOf({arc}), true, nullptr);
    ASSERT_EQ(pieces.size(), 1u);
    for (const Vec2 p : segmentFootprint(pieces[0])) {
        // Distance from the arc's centre (1000, 0). Chord ends must lie on the faces themselves,
        // at 900 or 1100; 1000 is for the two nodes on the axis.
        const double r = std::hypot(p.x - 1000, p.y);
        EXPECT_TRUE(std::fabs(r - 900) < 1e-6 || std::fabs(r - 1000) < 1e-6 || std::fabs(r - 1100) < 1e-6) << r;
    }
}

TEST(FootprintShapes, ExtremeArcFootprintIsCapped)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 100 is almost a full circle,
    // about 357.7 degrees, with a radius near 5·10¹⁰ mm. The coordinates sit exactly on the 10⁹
    // limit, which is still accepted.
    const Wall arc = makeWall({{-1e9, 0}, {1e9, 0}}, 200, {100});
    const auto pieces = planWallsToSegments(planOf({arc}), true, nullptr);
    ASSERT_EQ(pieces.size(), 1u);
    // Two faces of at most kMaxArcChords - 1 interior points each, plus the six corners and nodes.
    EXPECT_LE(segmentFootprint(pieces[0]).size(), static_cast<std::size_t>(2 * (kMaxArcChords - 1) + 6));
}

// The index counts from zero and the label from one; a name replaces the number.
TEST(FootprintLabels, NumberOrName)
{
    Wall w;
    EXPECT_EQ(planWallLabel(w, 2), "Стена 3");
    w.name = "Наружная";
    EXPECT_EQ(planWallLabel(w, 2), "Стена «Наружная»");
}

TEST(FootprintAgain, EveryEditCutsAndJoinsAsAFreshPassDoes)
{
    // A room of four walls with an inner wall standing on the bottom one, another one standing on the
    // inner one, and an arc wall off the right side; each edit follows the ones before it.
    FloorPlan plan = planOf({makeWall({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}, {0, 0}}),
                             makeWall({{3000, 0}, {3000, 4000}}), makeWall({{3000, 2000}, {6000, 2000}}),
                             makeWall({{6000, 1000}, {8000, 1000}, {8000, 3000}}, 150, {0.0, 0.5})});
    // The text goes into the failure trace, and the function changes the shared plan in place.
    struct Edit {
        const char* what;
        std::function<void(FloorPlan&)> apply;
    };
    // The order matters: later steps use walls that earlier ones pushed, such as walls[4], and
    // rely on the tolerance set before them.
    const std::vector<Edit> edits = {
        {"nothing changed", [](FloorPlan&) {}},
        {"the inner wall slid along the walls it cuts", [](FloorPlan& p) { p.moveSegment("w2", 0, {250, 0}); }},
        {"its end moved off the bottom wall", [](FloorPlan& p) { p.walls[1].points[0].y = 30; }},
        {"and back onto it", [](FloorPlan& p) { p.walls[1].points[0].y = 0; }},
        {"an end brought within the tolerance of a corner",
         [](FloorPlan& p) { p.walls[2].points[1] = {5999.5, 2000.4}; }},
        {"an end onto the middle of a cut segment, near another junction",
         [](FloorPlan& p) { p.walls.push_back(makeWall({{3250.6, 2000}, {3250.6, 3000}})); }},
        {"the new wall's end moved to meet the inner wall's junction",
         [](FloorPlan& p) { p.walls[4].points[0] = {3250.4, 2000.3}; }},
        {"the arc bent further", [](FloorPlan& p) { p.walls[3].bulges[1] = 0.9; }},
        {"the arc moved down the side", [](FloorPlan& p) { p.moveSegment("w4", 0, {0, -400}); }},
        {"a wall thickened past its short segment, its face closes",
         [](FloorPlan& p) { p.walls[2].thickness = 900; p.walls[2].points[0].x = 3400; }},
        {"the thickness back", [](FloorPlan& p) { p.walls[2].thickness = 200; }},
        {"the inner wall lowered, it leaves the segments", [](FloorPlan& p) { p.walls[1].height = 1000; }},
        {"and raised again", [](FloorPlan& p) { p.walls[1].height = 0; }},
        {"a wall skipped for a bad thickness", [](FloorPlan& p) { p.walls[4].thickness = 0; }},
        {"the tolerance widened", [](FloorPlan& p) { p.joinTolerance = 300; }},
        {"a wall moved within the wide tolerance", [](FloorPlan& p) { p.moveSegment("w3", 0, {0, 120}); }},
        {"ends in a chain: the second and third within the tolerance of the first, not of each other",
         [](FloorPlan& p) {
             // With the tolerance at 300, the ends at x = 8800 and x = 9250 lie 200 and 250 from
             // the one at x = 9000 but 450 from each other.
             p.walls.push_back(makeWall({{9000, -1000}, {9000, 0}}));
             p.walls.push_back(makeWall({{8800, -2000}, {8800, 0}}));
             p.walls.push_back(makeWall({{10250, -3000}, {9250, 0}}));
         }},
        {"the second end moved out of reach, the third still meets the first",
         [](FloorPlan& p) { p.walls[6].points[1] = {8800, 500}; }},
        {"and back into the chain", [](FloorPlan& p) { p.walls[6].points[1] = {8800, 0}; }},
        {"the tolerance back, the wall moved again",
         [](FloorPlan& p) { p.joinTolerance = 1; p.moveSegment("w3", 0, {0, -120}); }},
        {"no tolerance at all", [](FloorPlan& p) { p.joinTolerance = 0; p.moveSegment("w2", 0, {-250, 0}); }},
    };
    // Kept outside the loop so that each pass starts from what the previous one left; a new memo
    // per edit would never test reuse.
    PlanSegmentMemo memo;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.apply(plan);
        std::vector<std::string> fresh, again;
        const std::vector<PlanSegment> expected = planWallsToSegments(plan, true, &fresh);
        // The full pass on the same plan is the reference, for the pieces here and for the
        // messages, including their order, below.
        EXPECT_EQ(planWallsToSegmentsAgain(plan, memo, &again), expected);
        EXPECT_EQ(again, fresh);
    }
}
