/*
 * Checks how walls are reversed, joined end to end and freed of needless points, and that doors
 * survive this in place. The joining tests call joinWallAtFreeEnds by wall id and then look at the
 * id it returns, the remaining walls and the openings. A join may turn a wall around, which
 * rewrites an opening's numbers and flags, so doors are compared by their position in the plan
 * before and after.
 */
#include "room/wall_join.h"

#include <gtest/gtest.h>

#include "room/plan_walls.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// The id is set here because openings and joins refer to walls by it. Thickness stays at the
// default, so walls made this way do not differ in it unless a test changes it.
Wall makeWall(std::string id, std::vector<Vec2> points, std::vector<double> bulges = {})
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.bulges = std::move(bulges);
    return w;
}

void expectPoints(const Wall& wall, const std::vector<Vec2>& expected)
{
    // A wrong count leaves only this helper, before the loop can index past the end; the calling
    // test goes on.
    ASSERT_EQ(wall.points.size(), expected.size()) << wall.id;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(wall.points[k].x, expected[k].x, 1e-9) << wall.id << " point " << k;
        EXPECT_NEAR(wall.points[k].y, expected[k].y, 1e-9) << wall.id << " point " << k;
    }
}

// Where a door really is: its hinge point and the side its leaf opens to, in plan coordinates.
struct DoorInPlace {
    Vec2 hinge;
    Vec2 swingSide;
    // The threshold on the side the leaf opens to: thresholdRight when it swings right, threshold
    // otherwise.
    Threshold leftOfSwing = Threshold::Leaf;
};

// The opening's along marks its middle, and the hinge lies half a width before or after it along
// the tangent. For a wall from (0, 0) to (3000, 0) and a door at 1000, the hinge is at x = 1000 -
// w/2. After reversal the door is at 2000 with hingeAtEnd set, which gives the same point. The
// opening's wall must exist in the plan, as the lookup result is dereferenced.
DoorInPlace doorInPlace(const FloorPlan& plan, const PlanOpening& o)
{
    const WallSegment s = wallSegment(*plan.findWall(o.wall), o.segment);
    const Vec2 u = s.tangentAt(o.along);
    const Vec2 left{-u.y, u.x};
    const Vec2 swing = o.swingRight ? -1.0 * left : left;
    return {s.pointAt(o.along) + (o.hingeAtEnd ? 1.0 : -1.0) * (o.w / 2) * u, swing,
            o.swingRight ? o.thresholdRight : o.threshold};
}

void expectSamePlace(const DoorInPlace& a, const DoorInPlace& b)
{
    EXPECT_NEAR(a.hinge.x, b.hinge.x, 1e-6);
    EXPECT_NEAR(a.hinge.y, b.hinge.y, 1e-6);
    EXPECT_NEAR(a.swingSide.x, b.swingSide.x, 1e-9);
    EXPECT_NEAR(a.swingSide.y, b.swingSide.y, 1e-9);
    EXPECT_EQ(a.leftOfSwing, b.leftOfSwing);
}

}  // namespace

// The single bulge belongs to the first segment and the second counts as 0. Backwards the order
// swaps and the sign flips, because an arc curving to one side of the axis curves to the other
// when followed the opposite way.
TEST(WallJoinReverse, PointsAndBulgesRunBackwards)
{
    Wall w = makeWall("w", {{0, 0}, {1000, 0}, {1000, 1000}}, {0.5});
    w.reverse();
    expectPoints(w, {{1000, 1000}, {1000, 0}, {0, 0}});
    EXPECT_EQ(w.bulges, (std::vector<double>{0.0, -0.5}));
}

// The new wall is added after the old one's end, so the old points keep their order and the door
// needs no change. The old id survives, while the name comes from the new wall, as the old one has
// none.
TEST(WallJoinJoin, RightAngleJoinKeepsTheOldIdAndTheDoor)
{
    FloorPlan plan;
    plan.walls = {makeWall("old", {{0, 0}, {3000, 0}}), makeWall("new", {{3000, 0}, {3000, 2000}})};
    plan.walls[1].name = "Перегородка";
    PlanOpening door;
    door.wall = "old";
    door.along = 1000;
    plan.openings = {door};

    EXPECT_EQ(plan.joinWallAtFreeEnds("new", 2.0), "old");
    ASSERT_EQ(plan.walls.size(), 1u);
    expectPoints(plan.walls[0], {{0, 0}, {3000, 0}, {3000, 2000}});
    EXPECT_EQ(plan.walls[0].name, "Перегородка");
    EXPECT_EQ(plan.openings[0].wall, "old");
    EXPECT_EQ(plan.openings[0].segment, 0);
    EXPECT_NEAR(plan.openings[0].along, 1000, 1e-9);
    EXPECT_FALSE(plan.openings[0].swingRight);
}

// The ends are 0.5 apart, within the 2.0 passed in, and the axis turns by less than 0.4 degrees
// there, so the joint disappears and one segment is left.
TEST(WallJoinJoin, SlightKinkAtTheJointIsRemoved)
{
    FloorPlan plan;
    plan.walls = {makeWall("old", {{0, 0}, {3000, 0}}), makeWall("new", {{3000, 0.5}, {6000, 20}})};
    EXPECT_EQ(plan.joinWallAtFreeEnds("new", 2.0), "old");
    ASSERT_EQ(plan.walls.size(), 1u);
    expectPoints(plan.walls[0], {{0, 0}, {6000, 20}});
}

// In each case an end of the new wall touches another wall, yet the join must return the id it was
// given and leave the walls as they were.
TEST(WallJoinJoin, NoMergeWithoutAFreeEndOfTheSameBuild)
{
    struct Case {
        const char* name;
        std::vector<Wall> walls;
    };
    Wall thicker = makeWall("new", {{3000, 0}, {6000, 0}});
    thicker.thickness = 210;
    // First and last points are 0.5 apart, so the wall counts as closed and has no free end,
    // although both touch the new wall's start.
    Wall ring = makeWall("ring", {{3000, 0}, {3000, -1000}, {2000, -1000}, {3000, 0.5}});
    const std::vector<Case> cases = {
        {"other thickness", {makeWall("old", {{0, 0}, {3000, 0}}), thicker}},
        {"end used by a third wall",
         {makeWall("old", {{0, 0}, {3000, 0}}), makeWall("third", {{3000, 0}, {3000, 1000}}),
          makeWall("new", {{3000, 0}, {6000, 0}})}},
        {"closed partner", {ring, makeWall("new", {{3000, 0}, {6000, 0}})}},
    };
    for (const Case& c : cases) {
        FloorPlan plan;
        plan.walls = c.walls;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plan.joinWallAtFreeEnds("new", 2.0), "new");
        ASSERT_EQ(plan.walls.size(), c.walls.size());
        for (std::size_t k = 0; k < c.walls.size(); ++k) expectPoints(plan.walls[k], c.walls[k].points);
    }

    // Here the wall being joined is itself closed, and the old wall's free end at (0, 0) must not
    // open it.
    FloorPlan closed;
    closed.walls = {makeWall("old", {{0, 0}, {-1000, 0}}),
                    makeWall("new", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 0.5}})};
    EXPECT_EQ(closed.joinWallAtFreeEnds("new", 2.0), "new");
    ASSERT_EQ(closed.walls.size(), 2u);
    expectPoints(closed.walls[1], {{0, 0}, {1000, 0}, {1000, 1000}, {0, 0.5}});
    // An id that is not in the plan comes back unchanged.
    EXPECT_EQ(closed.joinWallAtFreeEnds("missing", 2.0), "missing");
}

// Both ends of the piece find a partner, so three walls become one under the id b. The piece met b
// at its first point, so b's points appear in reverse, and (1000, 0) is gone because the axis runs
// straight through it.
TEST(WallJoinJoin, PieceBetweenTwoFreeEndsMergesTwice)
{
    FloorPlan plan;
    plan.walls = {makeWall("a", {{0, 0}, {1000, 0}}), makeWall("b", {{2000, 0}, {2000, 1000}}),
                  makeWall("piece", {{1000, 0}, {2000, 0}})};
    EXPECT_EQ(plan.joinWallAtFreeEnds("piece", 2.0), "b");
    ASSERT_EQ(plan.walls.size(), 1u);
    EXPECT_EQ(plan.walls[0].id, "b");
    expectPoints(plan.walls[0], {{2000, 1000}, {2000, 0}, {0, 0}});
}

TEST(WallJoinJoin, ReversedWallsKeepTheirDoorsInPlace)
{
    // The piece ends at the old wall's first point, so both walls are reversed to chain them.
    FloorPlan plan;
    plan.walls = {makeWall("old", {{0, 0}, {3000, 0}}), makeWall("new", {{0, 2000}, {0, 0}})};
    PlanOpening onOld;
    onOld.wall = "old";
    onOld.along = 1000;
    onOld.threshold = Threshold::Wall;
    onOld.thresholdRight = Threshold::None;
    PlanOpening onNew = onOld;
    onNew.wall = "new";
    onNew.along = 500;
    onNew.swingRight = true;
    onNew.hingeAtEnd = true;
    plan.openings = {onOld, onNew};
    // Taken before the join, since afterwards the old walls and the openings' original values are
    // gone.
    const DoorInPlace oldDoor = doorInPlace(plan, plan.openings[0]);
    const DoorInPlace newDoor = doorInPlace(plan, plan.openings[1]);

    EXPECT_EQ(plan.joinWallAtFreeEnds("new", 2.0), "old");
    ASSERT_EQ(plan.walls.size(), 1u);
    expectPoints(plan.walls[0], {{3000, 0}, {0, 0}, {0, 2000}});

    const PlanOpening& a = plan.openings[0];
    EXPECT_EQ(a.wall, "old");
    EXPECT_EQ(a.segment, 0);
    // Measured from the other end of the 3000 long wall: 3000 - 1000. Left and right change places
    // too, so the swing and hinge flags flip and the two thresholds swap.
    EXPECT_NEAR(a.along, 2000, 1e-9);
    EXPECT_TRUE(a.swingRight);
    EXPECT_TRUE(a.hingeAtEnd);
    EXPECT_EQ(a.threshold, Threshold::None);
    EXPECT_EQ(a.thresholdRight, Threshold::Wall);
    expectSamePlace(doorInPlace(plan, a), oldDoor);

    const PlanOpening& b = plan.openings[1];
    EXPECT_EQ(b.wall, "old");
    // The old wall's only segment now comes first, so this door moves to segment 1, at 2000 - 500
    // = 1500 from the joint.
    EXPECT_EQ(b.segment, 1);
    EXPECT_NEAR(b.along, 1500, 1e-9);
    EXPECT_FALSE(b.swingRight);
    EXPECT_FALSE(b.hingeAtEnd);
    expectSamePlace(doorInPlace(plan, b), newDoor);
}

// A turn of 30 in 1000, about 1.7 degrees, is removed and one of 50 in 1000, about 2.9 degrees,
// stays. Points on one line are not enough: at a turn-back the axis reverses, and a point next to
// an arc is one of the arc's ends.
TEST(WallJoinKinks, OnlyStraightFreePointsOfStraightSegmentsGo)
{
    struct Case {
        const char* name;
        Wall wall;
        std::vector<Vec2> expected;
    };
    const std::vector<Case> cases = {
        {"collinear", makeWall("w", {{0, 0}, {1000, 0}, {2000, 0}, {3000, 30}}), {{0, 0}, {3000, 30}}},
        {"turn above the angle", makeWall("w", {{0, 0}, {1000, 0}, {2000, 50}}), {{0, 0}, {1000, 0}, {2000, 50}}},
        {"turn-back", makeWall("w", {{0, 0}, {1000, 0}, {500, 0}}), {{0, 0}, {1000, 0}, {500, 0}}},
        {"next to an arc", makeWall("w", {{0, 0}, {1000, 0}, {2000, 0}}, {0, 0.1}), {{0, 0}, {1000, 0}, {2000, 0}}},
        {"used by another wall", makeWall("w", {{0, 0}, {1500, 0}, {3000, 0}}), {{0, 0}, {1500, 0}, {3000, 0}}},
    };
    for (const Case& c : cases) {
        FloorPlan plan;
        // The second wall starts at (1500, 0), which coincides with a point of the tested wall
        // only in the last case.
        plan.walls = {c.wall, makeWall("other", {{1500, 0}, {1500, 1000}})};
        plan.removeStraightKinks(plan.walls[0], 2.0);
        SCOPED_TRACE(c.name);
        expectPoints(plan.walls[0], c.expected);
        // One bulge per segment must remain, even where the wall was made with an empty list.
        EXPECT_EQ(plan.walls[0].bulges.size(), c.expected.size() - 1);
    }
}
