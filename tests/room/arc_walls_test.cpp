/*
 * Checks how a plan turns a wall segment into an arc and how openings keep their place when walls
 * change. setSegmentArc takes the arc's height over the chord, stores it as a bulge and answers
 * with an empty text, or with a message when it refuses. openingAnchors and reattachOpenings work
 * as a pair: the first notes where the openings' centres are, the second puts them on another wall
 * by those points.
 */
#include "room/arc_walls.h"

#include <gtest/gtest.h>

#include "room/plan_walls.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

FloorPlan onePlan(std::vector<Vec2> points, std::vector<double> bulges = {})
{
    FloorPlan plan;
    Wall w;
    w.id = "w";
    w.points = std::move(points);
    w.bulges = std::move(bulges);
    plan.walls.push_back(std::move(w));
    return plan;
}

PlanOpening opening(int segment, double along)
{
    PlanOpening o;
    o.wall = "w";
    o.segment = segment;
    o.along = along;
    return o;
}

Vec2 middleOf(const Wall& wall, int segment)
{
    // Half the segment's length along its course is the crown of an arc, so the point shows both
    // height and side.
    const WallSegment s = wallSegment(wall, segment);
    return s.pointAt(s.length() / 2);
}

}  // namespace

TEST(ArcWallsSetArc, SagittaGivesTheBulgeAndSide)
{
    struct Case {
        double sagitta;
        double bulge;
        Vec2 middle;
    };
    // The bulge is minus the sagitta over half the chord: 500 / 1000 gives -0.5. A sagitta a hair
    // over 1000 still passes as a half circle, and 0.3 counts as straight and gives 0.
    for (const Case c : {Case{500, -0.5, {1000, 500}}, Case{-1000, 1.0, {1000, -1000}},
                         Case{1000.0000005, -1.0, {1000, 1000}}, Case{0.3, 0.0, {1000, 0}}}) {
        FloorPlan plan = onePlan({{0, 0}, {2000, 0}}, {0.2});
        ASSERT_EQ(plan.setSegmentArc("w", 0, c.sagitta), "") << c.sagitta;
        ASSERT_EQ(plan.walls[0].bulges.size(), 1u);
        EXPECT_NEAR(plan.walls[0].bulges[0], c.bulge, 1e-6) << c.sagitta;
        const Vec2 m = middleOf(plan.walls[0], 0);
        EXPECT_NEAR(m.x, c.middle.x, 1e-3) << c.sagitta;
        EXPECT_NEAR(m.y, c.middle.y, 1e-3) << c.sagitta;
    }
}

TEST(ArcWallsSetArc, RefusedArcsChangeNothing)
{
    struct Case {
        const char* wall;
        int segment;
        double sagitta;
        const char* message;
    };
    // The segment index counts from 0 but the message from 1, so 3 is reported as 4. Segment 2 is
    // 0.5 mm long; its 0.2 is below half the chord, so the refusal is for length alone.
    const Case cases[] = {
        {"x", 0, 100, "стена «x» не найдена"},
        {"w", 3, 100, "у стены нет участка 4"},
        {"w", 1, 0.6, "в участке есть проём — на дуговой стене проёмы пока не ставятся"},
        {"w", 2, 0.2, "участок слишком короткий"},
        {"w", 0, 1000.5, "прогиб больше половины хорды (1000 мм)"},
        {"w", 0, -1000.5, "прогиб больше половины хорды (1000 мм)"},
    };
    for (const Case& c : cases) {
        FloorPlan plan = onePlan({{0, 0}, {2000, 0}, {2000, 1000}, {2000.5, 1000}});
        plan.openings = {opening(1, 500)};
        // Comparing the whole plan also catches a side effect such as a bulge list that was filled
        // in before the refusal.
        const FloorPlan before = plan;
        EXPECT_EQ(plan.setSegmentArc(c.wall, c.segment, c.sagitta), c.message) << c.message;
        EXPECT_EQ(plan, before) << c.message;
    }
}

TEST(ArcWallsSetArc, SegmentWithAnOpeningMayBeStraightened)
{
    // A sagitta of 0.3 straightens the segment, so the opening on it is no obstacle, unlike the
    // 0.6 refused above.
    FloorPlan plan = onePlan({{0, 0}, {2000, 0}}, {-0.0001});
    plan.openings = {opening(0, 700)};
    ASSERT_EQ(plan.setSegmentArc("w", 0, 0.3), "");
    EXPECT_EQ(plan.walls[0].bulges, std::vector<double>{0.0});
    EXPECT_EQ(plan.openings[0].segment, 0);
    EXPECT_NEAR(plan.openings[0].along, 700, 1e-3);  // the arc was 0.1 mm high
}

TEST(ArcWallsSetArc, OpeningsOnOtherSegmentsStayPut)
{
    FloorPlan plan = onePlan({{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}});
    plan.openings = {opening(0, 600), opening(2, 1500)};
    ASSERT_EQ(plan.setSegmentArc("w", 1, 400), "");
    // The wall began without bulges; the list now has one for each of its three segments, and 400
    // / 1000 gives -0.4 in the middle.
    EXPECT_EQ(plan.walls[0].bulges, (std::vector<double>{0.0, -0.4, 0.0}));
    EXPECT_EQ(plan.openings[0].segment, 0);
    EXPECT_NEAR(plan.openings[0].along, 600, 1e-9);
    EXPECT_EQ(plan.openings[1].segment, 2);
    EXPECT_NEAR(plan.openings[1].along, 1500, 1e-9);
}

TEST(ArcWallsAnchors, OpeningFollowsItsCentreToAnotherSegment)
{
    FloorPlan plan = onePlan({{0, 0}, {1000, 0}, {2000, 0}});
    plan.openings = {opening(1, 500), opening(5, 100)};
    plan.openings[1].along = 100;
    const std::vector<OpeningAnchor> anchors = plan.openingAnchors(plan.walls[0]);
    ASSERT_EQ(anchors.size(), 1u);  // the opening on a segment the wall lacks is not anchored
    // An anchor points into plan.openings, so that vector must not grow or shrink until
    // reattachOpenings has run.
    EXPECT_EQ(anchors[0].opening, &plan.openings[0]);
    // Segment 1 starts at x = 1000, and 500 along it is x = 1500.
    EXPECT_EQ(anchors[0].centre, (Vec2{1500, 0}));

    Wall merged;
    merged.id = "m";
    // The new wall runs the other way in a single segment, so x = 1500 is now 3000 - 1500 = 1500
    // from its start.
    merged.points = {{3000, 0}, {0, 0}};
    reattachOpenings(anchors, merged);
    EXPECT_EQ(plan.openings[0].wall, "m");
    EXPECT_EQ(plan.openings[0].segment, 0);
    EXPECT_NEAR(plan.openings[0].along, 1500, 1e-9);
    // Without an anchor the second opening keeps its old wall.
    EXPECT_EQ(plan.openings[1].wall, "w");
}
