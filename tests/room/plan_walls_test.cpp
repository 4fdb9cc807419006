/*
 * Exercises wall geometry from the bottom up: single segments built from points and bulges, arcs
 * sampled into chords, wall lookups in a plan, and cursor snapping. The tests build small walls or
 * plans in memory, call the function under test and compare the result with values worked out by
 * hand. Lengths are in millimetres, and a positive bulge bends a segment to the right of its
 * direction of travel, a negative one to the left. No test shares mutable state with another, so
 * they can run in any order.
 */
#include "room/plan_walls.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "model/room.h"
#include "room/plan_snap.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

constexpr double kPi = std::numbers::pi;

// With no bulges given, all segments of the wall are straight. Fields not set here keep the
// defaults of Wall, and some tests below rely on those.
Wall makeWall(std::vector<Vec2> points, std::vector<double> bulges = {}, std::string id = "w")
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.bulges = std::move(bulges);
    return w;
}

// Uses EXPECT rather than ASSERT, so a wrong x does not hide a wrong y. The tolerance is absolute;
// callers widen it to 1e-6 where trigonometry at a radius of 1000 costs digits.
void expectNear(Vec2 actual, Vec2 expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(PlanWallsSegments, CountsAndMissingBulges)
{
    // The bulge list may be shorter than the segment list. Three points make two segments, and the
    // second has no entry, so it reads as bulge 0 and is straight.
    const Wall w = makeWall({{0, 0}, {1000, 0}, {1000, 1000}}, {0.5});
    EXPECT_EQ(segmentCount(w), 2);
    EXPECT_TRUE(wallSegment(w, 0).arc);
    EXPECT_FALSE(wallSegment(w, 1).arc);
    EXPECT_EQ(segmentBulge(w, 1), 0);
    EXPECT_EQ(segmentBulge(w, -1), 0);
    // A single point or an empty wall must give 0 segments, never -1, which is what a plain
    // "points minus one" would give for the empty wall.
    EXPECT_EQ(segmentCount(makeWall({{5, 5}})), 0);
    EXPECT_EQ(segmentCount(makeWall({})), 0);

    // Index 2 is one past the last segment. The answer is a straight segment with both ends at the
    // origin, so a bad index never reads beyond the points.
    const WallSegment outside = wallSegment(w, 2);
    EXPECT_FALSE(outside.arc);
    EXPECT_EQ(outside.start, Vec2{});
    EXPECT_EQ(outside.end, Vec2{});
}

TEST(PlanWallsSegments, HalfCircleBulgesToTheRight)
{
    // A bulge is the tangent of a quarter of the sweep: 1.0 means atan(1) * 4 = pi, a half circle.
    // The chord of 1000 is then the diameter, which gives radius 500 and centre (500, 0).
    const Wall w = makeWall({{0, 0}, {1000, 0}}, {1.0});
    const WallSegment s = wallSegment(w, 0);
    ASSERT_TRUE(s.arc);
    expectNear(s.center, {500, 0});
    EXPECT_NEAR(s.radius, 500, 1e-9);
    EXPECT_NEAR(s.sweep, kPi, 1e-12);
    EXPECT_NEAR(s.length(), 500 * kPi, 1e-9);
    expectNear(s.pointAt(s.length() / 2), {500, -500});
    expectNear(s.pointAt(s.length()), {1000, 0});
    expectNear(s.tangentAt(0), {0, -1});
    expectNear(s.tangentAt(s.length() / 2), {1, 0});
    // The sagitta has the opposite sign to the bulge: -bulge * chord / 2 = -1 * 1000 / 2 = -500,
    // negative because the arc lies to the right.
    EXPECT_NEAR(segmentSag(w, 0), -500, 1e-9);
}

TEST(PlanWallsSegments, QuarterCircleAroundTheOrigin)
{
    // tan(pi / 8) stands for a sweep of pi / 2. The chord is 1000 * sqrt(2), so the radius is
    // chord / (2 * sin(pi / 4)) = 1000 and the centre falls on the origin.
    const Wall w = makeWall({{1000, 0}, {0, 1000}}, {std::tan(kPi / 8)});
    const WallSegment s = wallSegment(w, 0);
    expectNear(s.center, {0, 0}, 1e-6);
    EXPECT_NEAR(s.radius, 1000, 1e-9);
    EXPECT_NEAR(s.startAngle, 0, 1e-12);
    expectNear(s.pointAt(500 * kPi / 2), {1000 * std::cos(kPi / 4), 1000 * std::sin(kPi / 4)}, 1e-6);
}

TEST(PlanWallsSegments, NegativeBulgeBulgesLeft)
{
    const Wall w = makeWall({{0, 0}, {2000, 0}}, {-0.5});
    const WallSegment s = wallSegment(w, 0);
    expectNear(s.pointAt(s.length() / 2), {1000, 500}, 1e-9);
    EXPECT_NEAR(segmentSag(w, 0), 500, 1e-9);
}

TEST(PlanWallsSegments, NearlyStraightAndZeroLength)
{
    // A bulge this small is treated as straight, with radius 0. Computed as an arc, its radius
    // would be about 2.5e12 mm and the centre would lose all useful precision.
    const WallSegment tiny = wallSegment(makeWall({{0, 0}, {1000, 0}}, {1e-10}), 0);
    EXPECT_FALSE(tiny.arc);
    EXPECT_EQ(tiny.radius, 0);
    EXPECT_EQ(segmentSag(makeWall({{0, 0}, {1000, 0}}, {1e-10}), 0), 0);

    // Coinciding ends have no direction, so even a bulge of 0.5 yields no arc. The tangent is the
    // zero vector instead of a division by zero, and any distance along the segment maps to the
    // one point.
    const WallSegment point = wallSegment(makeWall({{7, 7}, {7, 7}}, {0.5}), 0);
    EXPECT_FALSE(point.arc);
    EXPECT_EQ(point.length(), 0);
    EXPECT_EQ(point.tangentAt(0), Vec2{});
    EXPECT_EQ(point.pointAt(50), (Vec2{7, 7}));
    EXPECT_EQ(point.project({100, 100}), 0);
}

TEST(PlanWallsSegments, StraightMeasuring)
{
    const WallSegment s = wallSegment(makeWall({{0, 0}, {1000, 0}}), 0);
    // pointAt does not clamp on a straight segment, so -100 lands before the start. project does
    // clamp: x = -50 gives 0 and x = 1500 gives the full length of 1000.
    expectNear(s.pointAt(-100), {-100, 0});
    expectNear(s.tangentAt(300), {1, 0});
    const struct {
        Vec2 p;
        double along;
    } cases[] = {{{-50, 10}, 0}, {{300, 40}, 300}, {{1500, 3}, 1000}};
    for (const auto& c : cases) EXPECT_NEAR(s.project(c.p), c.along, 1e-9);
}

TEST(PlanWallsSegments, ArcProjection)
{
    // The arc is the lower half of a circle around (500, 0). A point whose direction from the
    // centre lies within the sweep projects along that radius; otherwise the nearer end wins.
    const WallSegment s = wallSegment(makeWall({{0, 0}, {1000, 0}}, {1.0}), 0);
    const struct {
        Vec2 p;
        double along;
    } cases[] = {
        {{500, -600}, 250 * kPi},  // outside the circle, below the middle
        {{500, -1}, 250 * kPi},
        {{400, 100}, 0},           // far side of the circle, nearer the start
        {{600, 100}, 500 * kPi},   // far side, nearer the end
    };
    for (const auto& c : cases) EXPECT_NEAR(s.project(c.p), c.along, 1e-9) << c.p.x << "," << c.p.y;
}

TEST(PlanWallsSegments, RadiusToSagitta)
{
    const struct {
        double chord, radius, sag;
    } cases[] = {{2000, 1000, 1000}, {2000, -1250, -500}, {2000, 999.8, 1000}, {2000, 1250, 500}};
    for (const auto& c : cases) EXPECT_NEAR(arcRadiusToSag(c.chord, c.radius), c.sag, 1e-9) << c.radius;
}

TEST(PlanWallsSampling, StepCounts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double radius, sweep, tolerance;
        int count;
    } cases[] = {
        {1000, kPi / 2, 1, 18},       // step 2 acos(0.999) = 0.0894 rad
        {1000, -kPi / 2, 1, 18},
        {1000, kPi / 2, 2000, 4},     // tolerance beyond the radius: 22.5 degree chords
        {1000, kPi / 8, 5000, 1},
        {1000, 0, 1, 1},
        {1000, 1e-13, 1, 1},
        {1000, nan, 1, 1},
        // Huge radii and a zero tolerance would need unbounded chords.
        {5e10, 6.2, 1, kMaxArcChords},
        {1000, kPi, 0, kMaxArcChords},
    };
    for (const auto& c : cases)
        EXPECT_EQ(arcStepCount(c.radius, c.sweep, c.tolerance), c.count) << c.radius << " " << c.sweep;
}

TEST(PlanWallsSampling, AxisPolylineSamplesArcs)
{
    const Wall w = makeWall({{-500, 1000}, {1000, 0}, {0, 1000}}, {0, std::tan(kPi / 8)});
    const std::vector<Vec2> line = wallAxisPolyline(w, 1.0);
    ASSERT_EQ(line.size(), 20u);  // two segment starts, 17 arc points, the last point
    // Wall vertices must come through exactly, hence EXPECT_EQ; only points inside the arc are
    // computed and need a tolerance.
    EXPECT_EQ(line[0], (Vec2{-500, 1000}));
    EXPECT_EQ(line[1], (Vec2{1000, 0}));
    EXPECT_EQ(line.back(), (Vec2{0, 1000}));
    for (std::size_t i = 2; i + 1 < line.size(); ++i) EXPECT_NEAR(std::hypot(line[i].x, line[i].y), 1000, 1e-6);
    // The first point inside the arc lies one step from its start: 90 degrees / 18 = 5 degrees.
    EXPECT_NEAR(std::atan2(line[2].y, line[2].x), kPi / 2 / 18, 1e-9);

    EXPECT_TRUE(wallAxisPolyline(makeWall({}), 1).empty());
    EXPECT_EQ(wallAxisPolyline(makeWall({{3, 4}}), 1), (std::vector<Vec2>{{3, 4}}));
}

TEST(PlanWallsSampling, ExtremeArcIsCapped)
{
    // The largest legal bulge over the widest legal chord: about 500,000 chords of 1 mm tolerance.
    const Wall w = makeWall({{-1e9, 0}, {1e9, 0}}, {100});
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Vec2> line = wallAxisPolyline(w, 1.0);
    // One arc contributes its start and the points between chords, then the last wall point
    // follows: the chord count plus one.
    EXPECT_EQ(line.size(), static_cast<std::size_t>(kMaxArcChords) + 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST(PlanWallsRecords, JustifyOffsets)
{
    const struct {
        Justify justify;
        // The two offsets split the wall thickness and add up to 200, the thickness of a default
        // Wall.
        double left, right;
    } cases[] = {{Justify::Left, 0, 200}, {Justify::Right, 200, 0}, {Justify::Center, 100, 100}};
    for (const auto& c : cases) {
        Wall w;
        w.justify = c.justify;
        EXPECT_EQ(w.justifyOffset(), c.left);
        EXPECT_EQ(w.innerOffset(), c.right);
    }
    Wall other;
    // The name "middle" gives the same offset as Justify::Center.
    other.justify = justifyFromName("middle");
    EXPECT_EQ(other.justifyOffset(), 100);
}

TEST(PlanWallsRecords, FullHeight)
{
    FloorPlan plan;  // height 2700
    const struct {
        double height;
        // Zero or less means the wall follows the plan height. Otherwise it counts as full from
        // half a millimetre below 2700 upwards, so 2699.6 passes and 2699.4 does not.
        bool full;
    } cases[] = {{0, true}, {-5, true}, {2699.6, true}, {2699.4, false}, {1200, false}, {3000, true}};
    for (const auto& c : cases) {
        Wall w;
        w.height = c.height;
        EXPECT_EQ(w.isFullHeight(plan), c.full) << c.height;
    }
}

TEST(PlanWallsRecords, FindWallTakesTheFirstExactId)
{
    FloorPlan plan;
    plan.walls = {makeWall({}, {}, "a"), makeWall({}, {}, "b"), makeWall({}, {}, "a"), makeWall({}, {}, "")};
    plan.walls[0].name = "first";
    EXPECT_EQ(std::as_const(plan).findWall("a")->name, "first");
    EXPECT_EQ(plan.findWall("A"), nullptr);
    // The pointer refers to the wall inside the plan, so writing through it changes plan.walls[1].
    plan.findWall("b")->thickness = 300;
    EXPECT_EQ(plan.walls[1].thickness, 300);
    EXPECT_TRUE(plan.hasWall("b"));
    EXPECT_FALSE(plan.hasWall("c"));
    // A wall with an empty id does exist in this plan, yet an empty id never matches.
    EXPECT_FALSE(plan.hasWall(""));
}

TEST(PlanWallsRecords, RoomLostWalls)
{
    FloorPlan plan;
    plan.walls = {makeWall({}, {}, "a")};
    const auto room = [](std::vector<std::string> ids) {
        Room r;
        for (std::string& id : ids) {
            WallSource source;
            source.wall = std::move(id);
            r.wallSources.push_back(source);
        }
        return r;
    };
    // A room counts as having lost its walls only if it names sources and none of them is found.
    // One surviving wall is enough, and a room without sources has nothing to lose.
    EXPECT_FALSE(plan.roomLostWalls(Room{}));
    EXPECT_FALSE(plan.roomLostWalls(room({"gone", "a", ""})));
    EXPECT_TRUE(plan.roomLostWalls(room({"gone", "", "other"})));
    EXPECT_TRUE(plan.roomLostWalls(room({""})));
}

TEST(PlanWallsRecords, PlanKeys)
{
    const struct {
        const char* text;
        bool key;
    } cases[] = {{"plan:x1", true}, {"plan:", true}, {"plan", false}, {"Plan:x", false}, {"xplan:a", false}};
    for (const auto& c : cases) EXPECT_EQ(isPlanKey(c.text), c.key) << c.text;
}

TEST(PlanWallsSnap, PointsBeatMidpointsBeatNearest)
{
    FloorPlan plan;
    plan.walls = {makeWall({{0, 0}, {10, 0}}, {}, "a")};
    PlanSnapOptions options;
    options.radius = 10;

    // The kind of candidate is weighed before distance: the end point wins although the midpoint
    // is closer.
    const PlanSnap end = snapToPlan(plan, {4, 0}, options);  // end point at 4 mm, midpoint at 1 mm
    EXPECT_EQ(end.kind, PlanSnapKind::WallPoint);
    EXPECT_EQ(end.point, (Vec2{0, 0}));
    EXPECT_EQ(end.id, "a");
    EXPECT_EQ(end.vertex, 0);
    EXPECT_EQ(end.segment, -1);
    EXPECT_EQ(end.distance, 4);

    options.radius = 4;
    // With radius 4 the end at (10, 0) is 5 mm away and drops out. The midpoint is sqrt(10) = 3.16
    // mm away and still beats the nearest point on the wall at 3 mm.
    const PlanSnap mid = snapToPlan(plan, {6, 3}, options);
    EXPECT_EQ(mid.kind, PlanSnapKind::Midpoint);
    EXPECT_EQ(mid.point, (Vec2{5, 0}));
    EXPECT_EQ(mid.segment, 0);
    EXPECT_EQ(mid.vertex, -1);

    options.midpoints = false;
    const PlanSnap nearest = snapToPlan(plan, {6, 3}, options);
    EXPECT_EQ(nearest.kind, PlanSnapKind::Nearest);
    EXPECT_EQ(nearest.point, (Vec2{6, 0}));
    EXPECT_EQ(nearest.distance, 3);
}

TEST(PlanWallsSnap, ColumnsSkipsAndEmptyResult)
{
    FloorPlan plan;
    plan.walls = {makeWall({{0, 0}, {1000, 0}}, {1.0}, "arc")};
    Column column;
    column.id = "c";
    column.polygon = {{490, -510}, {520, -510}, {520, -480}};
    plan.columns = {column};
    PlanSnapOptions options;
    options.radius = 50;

    // Column vertex 0 and the middle of the arc are both about 7.07 mm from the cursor, and the
    // column vertex is taken.
    const PlanSnap vertex = snapToPlan(plan, {495, -505}, options);
    EXPECT_EQ(vertex.kind, PlanSnapKind::ColumnVertex);
    EXPECT_EQ(vertex.id, "c");
    EXPECT_EQ(vertex.vertex, 0);

    options.columnVertices = false;
    const PlanSnap mid = snapToPlan(plan, {495, -505}, options);  // the arc's middle is (500, -500)
    EXPECT_EQ(mid.kind, PlanSnapKind::Midpoint);
    expectNear(mid.point, {500, -500});

    // Skipping the only wall, with column vertices already off, leaves no candidate. The result
    // then holds neutral values, with -1 for both indices.
    options.skipWall = "arc";
    const PlanSnap none = snapToPlan(plan, {495, -505}, options);
    EXPECT_EQ(none.kind, PlanSnapKind::None);
    EXPECT_EQ(none.point, Vec2{});
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.segment, -1);
    EXPECT_EQ(none.vertex, -1);
    EXPECT_EQ(none.distance, 0);
}

TEST(PlanWallsSnap, EarlierCandidateKeepsATie)
{
    FloorPlan plan;
    plan.walls = {makeWall({{0, 0}, {10, 0}}, {}, "a"), makeWall({{10, 0}, {10, 10}}, {}, "b")};
    PlanSnapOptions options;
    options.radius = 5;
    // Both walls have an end at (10, 0), 1 mm from the cursor. The wall listed first keeps the
    // hit, so the result does not flip between joined walls.
    const PlanSnap s = snapToPlan(plan, {10, 1}, options);
    EXPECT_EQ(s.id, "a");
    EXPECT_EQ(s.vertex, 1);
}
