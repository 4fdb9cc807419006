/*
 * Checks how a point on the plan becomes a wall opening. pickPlanWallForOpening finds a straight
 * segment that is near and long enough and returns the opening's centre along it;
 * wallAddOpeningCall turns such a pick into a wall.addOpening command. The call test fills its
 * pick by hand, so the two are tested apart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/opening_placement.h"
#include "fixtures/reference_bathroom.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using fixtures::bathroom::planWall;

TEST(OpeningPlacement, SegmentLengthTakesTheWidthPlusOneMillimetre)
{
    const model::WallList fits{planWall("a", {{0, 0}, {901, 0}})};
    EXPECT_TRUE(pickPlanWallForOpening(fits, {450, 10}, 900, 400).found);
    // Short of 900 + 1 = 901, so the segment is passed over and distance keeps the 400 limit.
    const model::WallList short_{planWall("a", {{0, 0}, {900.5, 0}})};
    const PlanWallPick none = pickPlanWallForOpening(short_, {450, 10}, 900, 400);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.distance, 400);
}

TEST(OpeningPlacement, AlongOnTheStepAndWithinTheSegment)
{
    const model::WallList walls{planWall("a", {{0, 0}, {3000, 0}})};
    struct Case {
        double projection, along;
    };
    // Half of 900 must fit on both sides, so the centre stays within 450..2550: 37 is raised, 2996
    // lowered, and 1234 only rounds to 1230.
    for (const Case c : {Case{37, 450}, Case{1234, 1230}, Case{2996, 2550}}) {
        const PlanWallPick pick = pickPlanWallForOpening(walls, {c.projection, -120}, 900, 400);
        ASSERT_TRUE(pick.found);
        EXPECT_EQ(pick.along, c.along) << c.projection;
        EXPECT_EQ(pick.segmentLength, 3000);
        EXPECT_EQ(pick.distance, 120);
        EXPECT_EQ(pick.point, (Vec2{c.along, 0}));
        EXPECT_EQ(pick.tangent, (Vec2{1, 0}));
    }
    EXPECT_FALSE(pickPlanWallForOpening(walls, {1000, 401}, 900, 400).found);
}

TEST(OpeningPlacement, LaterSegmentWinsATieArcsNever)
{
    const model::WallList walls{planWall("a", {{0, 0}, {3000, 0}}), planWall("b", {{0, 200}, {3000, 200}}),
                                         planWall("arc", {{0, 100}, {3000, 100}}, 0.1)};
    // Both straight walls are 100 mm away; the arc's chord runs through the point, yet is not
    // picked.
    const PlanWallPick pick = pickPlanWallForOpening(walls, {1500, 100}, 900, 400);
    ASSERT_TRUE(pick.found);
    EXPECT_EQ(pick.wallId, "b");
    EXPECT_EQ(pick.segment, 0);
}

TEST(OpeningPlacement, Call)
{
    PlanWallPick pick;
    pick.found = true;
    pick.wallId = "w1";
    pick.segment = 2;
    pick.along = 234.5;
    const cmd::api::Call door = wallAddOpeningCall(pick, "door", 900, 2100, 0);
    cmd::testing::recordCall(door);
    EXPECT_EQ(door.tool, "wall.addOpening");
    // Comparing the whole object also proves that a zero last argument leaves out "y".
    EXPECT_EQ(door.params, (nlohmann::json{{"wall", "w1"}, {"segment", 2}, {"along", 235}, {"kind", "door"},
                                           {"w", 900}, {"h", 2100}}));
    const cmd::api::Call window = wallAddOpeningCall(pick, "window", 600, 900, 900);
    cmd::testing::recordCall(window);
    EXPECT_EQ(window.params["y"], 900);
}

}  // namespace
}  // namespace qor::desktop
