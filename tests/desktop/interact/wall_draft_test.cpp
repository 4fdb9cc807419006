/*
 * Checks how a wall being drawn becomes a wall.add call, and how an arc's bulge is found from a
 * point or a radius. A bulge is the arc's height over half its chord, so 1 is a half circle, and
 * its sign tells the side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/wall_draft.h"

namespace qor::desktop {
namespace {

using nlohmann::json;

WallDraft twoPointDraft()
{
    WallDraft draft;
    draft.points = {{0, 0}, {3000, 0}};
    draft.bulges = {0};
    return draft;
}

TEST(WallDraft, DefaultsSendOnlyWhatIsSet)
{
    const cmd::api::Call call = wallAddArgs(twoPointDraft());
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.tool, "wall.add");
    EXPECT_EQ(call.params, (json{{"points", {{0, 0}, {3000, 0}}},
                                 {"thickness", 120},
                                 {"justify", "center"},
                                 {"material", "brick"},
                                 {"join", true}}));
}

TEST(WallDraft, OptionalArguments)
{
    WallDraft draft = twoPointDraft();
    // Coordinates are sent rounded to 0.1 mm, halves away from zero: -0.05 becomes -0.1 and
    // 1000.25 becomes 1000.3. Bulges, one per segment, go out unrounded.
    draft.points = {{2.04, -0.05}, {1000.25, 0}, {1000.25, 2000}};
    draft.bulges = {0, -0.25};
    // An empty material and a join switched off are left out of the call altogether.
    draft.material.clear();
    draft.height = 2500;
    draft.join = false;
    draft.justify = "left";
    const cmd::api::Call call = wallAddArgs(draft);
    cmd::testing::recordCall(call);
    EXPECT_EQ(call.params, (json{{"points", {{2.0, -0.1}, {1000.3, 0}, {1000.3, 2000}}},
                                 {"thickness", 120},
                                 {"justify", "left"},
                                 {"height", 2500},
                                 {"bulges", {0, -0.25}}}));
}

TEST(WallDraft, BulgeThroughPoint)
{
    struct Case {
        geom::Vec2 p;
        double bulge;
    };
    // Points on the positive y side give negative bulges. The point 3000 away would need more than
    // a half circle and is held at -1; a point in line with the chord gives 0.
    const Case cases[] = {
        {{1000, 1000}, -1}, {{1000, -1000}, 1}, {{1000, 0}, 0}, {{1000, 3000}, -1}, {{3000, 0}, 0},
        // A shallow arc: sagitta 268 over a chord of 2000 is the arc of radius 2000.
        {{1000, -(2000 - std::sqrt(3'000'000.0))}, (2000 - std::sqrt(3'000'000.0)) / 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_NEAR(bulgeThroughPoint({0, 0}, {2000, 0}, c.p), c.bulge, 1e-12);
    }
    EXPECT_EQ(bulgeThroughPoint({5, 5}, {5, 5}, {100, 100}), 0);
}

TEST(WallDraft, BulgeFromRadius)
{
    const double shallow = (2000 - std::sqrt(3'000'000.0)) / 1000;
    struct Case {
        double radius;
        geom::Vec2 side;
        double bulge;
    };
    // A radius of 500 cannot span a chord of 2000, so it ends as a half circle. The radius counts
    // by its size alone, and a side point on the chord itself gives the positive sign.
    const Case cases[] = {
        {500, {1000, -10}, 1},   {1000, {1000, -10}, 1},        {2000, {1000, -10}, shallow},
        {2000, {1000, 10}, -shallow}, {-2000, {1000, -10}, shallow}, {2000, {500, 0}, shallow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        EXPECT_NEAR(bulgeFromRadius({0, 0}, {2000, 0}, c.side, c.radius), c.bulge, 1e-12);
    }
    EXPECT_EQ(bulgeFromRadius({5, 5}, {5, 5}, {100, 100}, 1000), 0);
}

}  // namespace
}  // namespace qor::desktop
