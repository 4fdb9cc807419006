/*
 * Checks how neighbouring contour segments that carry the same arc name join into one curved wall,
 * and how wall numbers, lengths, points and spans are read from it. Two helpers build rooms from a
 * contour and one arc name per segment; the tests hand these rooms to the run functions and to the
 * room's own methods. The valid contours run counter-clockwise, so the left end of a wall seen
 * from inside is the end point of its segment, and coordinates along a run go against the contour
 * order.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "room/wall_runs.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// Entry i names the arc of the segment from vertex i to the next vertex, and an empty text means
// no arc. The two counts are not compared here, so a test can build a room whose sources do not
// match its contour.
Room withArcs(qor::geom::Polygon contour, const std::vector<std::string>& arcs)
{
    Room r;
    r.contour = std::move(contour);
    for (const std::string& arc : arcs) {
        WallSource s;
        s.arc = arc;
        r.wallSources.push_back(s);
    }
    return r;
}

// Six segments; 2, 3 and 4 (chords of 1000 mm each) come from one plan arc.
Room sixSegmentRoom()
{
    return withArcs({{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}},
                    {"", "", "w:0", "w:0", "w:0", ""});
}

Room rectangleWithArcs(const std::vector<std::string>& arcs)
{
    return withArcs({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, arcs);
}

void expectVec(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}

}  // namespace

TEST(WallRuns, ConsecutiveSegmentsOfOneArcFormARun)
{
    const Room r = sixSegmentRoom();
    const auto runs = wallRuns(r);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 4);
    // Segment 4 holds the left end, so the list runs backwards: segment 4 covers 0 to 1000,
    // segment 3 goes on from 1000 and segment 2 from 2000.
    EXPECT_EQ(runs[0].segments, (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(runs[0].offsets, (std::vector<double>{0, 1000, 2000}));
    EXPECT_DOUBLE_EQ(runs[0].length, 3000);
    // The result points into the caller's list, so the list has to outlive it; a segment outside a
    // run gives null.
    EXPECT_EQ(findWallRun(runs, 3), &runs[0]);
    EXPECT_EQ(findWallRun(runs, 1), nullptr);
}

TEST(WallRuns, RoomsWithoutRuns)
{
    struct Case {
        const char* what;
        Room room;
    };
    Room clockwise = rectangleWithArcs({"a", "a", "", ""});
    // The same rectangle walked the other way. Segment 1 is still 3000 long, so the shared length
    // check below holds for this case too.
    clockwise.contour = {{0, 3000}, {4000, 3000}, {4000, 0}, {0, 0}};
    const Case cases[] = {
        {"straight walls", rectangleWithArcs({"", "", "", ""})},
        {"no wall sources", rectangleWithArcs({})},
        {"source count differs", rectangleWithArcs({"a", "a", ""})},
        {"clockwise contour", clockwise},
        {"every segment on one arc", rectangleWithArcs({"c", "c", "c", "c"})},
        {"one-segment arcs", rectangleWithArcs({"a", "b", "", "c"})},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(wallRuns(c.room).empty()) << c.what;
        // With no runs, a wall number is just the index plus one and a run length is the segment's
        // own.
        EXPECT_EQ(c.room.wallNumber(2), 3) << c.what;
        EXPECT_DOUBLE_EQ(c.room.runLength(1), 3000) << c.what;
    }
}

TEST(WallRuns, RunAcrossIndexZeroIsOneRun)
{
    // Segment 3 ends at vertex 0, where segment 0 starts, so the pair is joined over the end of
    // the list. The left end is (4000, 0): segment 0 takes the first 4000 and segment 3 the other
    // 3000.
    const Room r = rectangleWithArcs({"a", "", "", "a"});
    const auto runs = wallRuns(r);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, 0);
    EXPECT_EQ(runs[0].segments, (std::vector<int>{0, 3}));
    EXPECT_EQ(runs[0].offsets, (std::vector<double>{0, 4000}));
    EXPECT_DOUBLE_EQ(runs[0].length, 7000);
    EXPECT_EQ(r.wallNumber(3), 1);
    EXPECT_EQ(r.wallNumber(2), 3);
    // The whole length is reported on the run's first segment, while segment 3 reports just its
    // own 3000.
    EXPECT_DOUBLE_EQ(r.runLength(0), 7000);
    EXPECT_DOUBLE_EQ(r.runLength(3), 3000);
}

TEST(WallRuns, AdjacentArcsMakeSeparateRuns)
{
    // Segments 1 and 2 touch, but their arc names differ, so the run ends there.
    const Room r = rectangleWithArcs({"a", "a", "b", "b"});
    const auto runs = wallRuns(r);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].segments, (std::vector<int>{1, 0}));
    EXPECT_EQ(runs[1].segments, (std::vector<int>{3, 2}));
    EXPECT_EQ(r.wallNumber(0), 1);
    EXPECT_EQ(r.wallNumber(3), 2);
}

TEST(WallRuns, NumbersStartAndLengthCountEachRunOnce)
{
    const Room r = sixSegmentRoom();
    const int numbers[] = {1, 2, 3, 3, 3, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.wallNumber(i), numbers[i]) << i;
    // An index past the contour ignores the joined numbering: 6 gives 7, not 5.
    EXPECT_EQ(r.wallNumber(6), 7);
    EXPECT_EQ(r.wallRunStart(2), 4);
    EXPECT_EQ(r.wallRunStart(3), 4);
    EXPECT_EQ(r.wallRunStart(5), 5);
    EXPECT_DOUBLE_EQ(r.runLength(4), 3000);
    EXPECT_DOUBLE_EQ(r.runLength(3), 1000);
    EXPECT_DOUBLE_EQ(r.runLength(5), std::hypot(2600.0, 3400.0));
    EXPECT_EQ(r.runLength(-1), 0);
    EXPECT_EQ(r.runLength(6), 0);
}

TEST(WallRuns, SegmentPointMeasuresFromTheLeftEnd)
{
    const qor::geom::Polygon rect{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    const WallPoint p = segmentPoint(rect, 0, 1000);
    ASSERT_TRUE(p.valid);
    expectVec(p.point, {3000, 0});
    expectVec(p.along, {-1, 0});
    expectVec(p.normal, {0, 1});
    // The coordinate is not clamped to the wall: 5000 on a wall of 4000 lands 1000 past its right
    // end.
    expectVec(segmentPoint(rect, 0, 5000).point, {-1000, 0});
    EXPECT_FALSE(segmentPoint(rect, 4, 0).valid);
    // Two equal points give the segment no direction, so the result is not valid.
    EXPECT_FALSE(segmentPoint({{0, 0}, {0, 0}, {10, 10}}, 0, 0).valid);
}

TEST(WallRuns, PointAtAWallCoordinateReadsAlongTheWholeRun)
{
    const Room r = sixSegmentRoom();
    struct Case {
        int wall;
        double x;
        Vec2 point;
    };
    const Case cases[] = {
        {3, 0, {2600, 3400}},      // the run's left end
        {3, 1500, {3700, 2400}},   // halfway along segment 3
        {2, 3500, {4000, 500}},    // beyond the run: segment 2's line extended
        {4, -500, {2200, 3700}},   // before the run: segment 4's line extended back
        {0, 1000, {3000, 0}},      // a straight wall
    };
    // Which segment of the run is named makes no difference. For wall 3 at 1500, segment 4 uses up
    // 1000 and the other 500 go from (3400, 2800) along (0.6, -0.8) to (3700, 2400).
    for (const Case& c : cases) {
        const WallPoint p = wallPointAt(r, c.wall, c.x);
        ASSERT_TRUE(p.valid) << c.wall << " " << c.x;
        expectVec(p.point, c.point);
    }
    const WallPoint start = wallPointAt(r, 4, 0);
    expectVec(start.along, {0.8, -0.6});
    expectVec(start.normal, {-0.6, -0.8});
    EXPECT_FALSE(wallPointAt(r, 6, 0).valid);
    EXPECT_FALSE(wallPointAt(r, -1, 0).valid);
}

TEST(WallRuns, SpanIsTheChordWithTheInwardNormal)
{
    const Room r = sixSegmentRoom();
    const WallSpan flat = wallSpan(r, 0, 1000, 2000);
    ASSERT_TRUE(flat.valid);
    expectVec(flat.start, {3000, 0});
    expectVec(flat.end, {1000, 0});
    expectVec(flat.direction, {-1, 0});
    expectVec(flat.normal, {0, 1});
    EXPECT_DOUBLE_EQ(flat.length, 2000);

    // Across the joint of segments 4 and 3 of the curved wall.
    const WallSpan curved = wallSpan(r, 4, 500, 1000);
    // The start is 500 along segment 4 and the end is 1500 along the run, on segment 3. The chord
    // cuts the corner, so it is about 990 long where the wall measures 1000.
    ASSERT_TRUE(curved.valid);
    expectVec(curved.start, {3000, 3100});
    expectVec(curved.end, {3700, 2400});
    const double h = std::sqrt(0.5);
    expectVec(curved.direction, {h, -h});
    expectVec(curved.normal, {-h, -h});
    EXPECT_NEAR(curved.length, std::hypot(700.0, 700.0), 1e-9);
}

TEST(WallRuns, SpanWithoutWidthOrWallIsInvalidAndZero)
{
    const Room r = sixSegmentRoom();
    // Zero width, negative width and a wall index past the contour share one outcome, with the
    // fields left at zero.
    for (const WallSpan& s : {wallSpan(r, 0, 100, 0), wallSpan(r, 0, 100, -5), wallSpan(r, 9, 100, 200)}) {
        EXPECT_FALSE(s.valid);
        EXPECT_EQ(s.start, Vec2{});
        EXPECT_EQ(s.end, Vec2{});
        EXPECT_EQ(s.direction, Vec2{});
        EXPECT_EQ(s.normal, Vec2{});
        EXPECT_EQ(s.length, 0);
    }
}
