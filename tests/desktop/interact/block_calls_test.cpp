/*
 * Checks the helpers that turn a block's template and drawn geometry into `solid.add` and
 * `solid.addOnWall` calls. `blockPreset` gives the starting sizes, `wallFrameInside` gives the
 * axes of a wall as seen from inside the room, and `rectangleTool` clips a rectangle drawn on an
 * elevation and builds the call from it. Fields left at their defaults are expected to be absent
 * from the call, so whole parameter objects are compared where that matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/block_calls.h"
#include "model/catalog.h"
#include "desktop/placement_fixture.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

using test::squareRoom;

TEST(BlockCalls, Presets)
{
    struct Case {
        const char* kind;
        double height, elevation, depth;
        const char* presetKind;
    };
    // The last case has a capital letter: kinds are matched exactly, and an unknown one falls back
    // to the installation preset.
    const Case cases[] = {{"countertop", 40, 850, 600, "countertop"}, {"shelf", 30, 1200, 250, "shelf"},
                          {"bathScreen", 1500, 0, 20, "bathScreen"},  {"step", 150, 0, 400, "step"},
                          {"podium", 200, 0, 600, "podium"},          {"box", 1200, 0, 600, "box"},
                          {"installation", 1200, 0, 200, "installation"}, {"Shelf", 1200, 0, 200, "installation"}};
    for (const Case& c : cases) {
        const BlockTemplate t = blockPreset(c.kind);
        EXPECT_EQ(t.kind, c.presetKind) << c.kind;
        EXPECT_EQ(t.height, c.height) << c.kind;
        EXPECT_EQ(t.elevation, c.elevation) << c.kind;
        EXPECT_EQ(t.depth, c.depth) << c.kind;
        EXPECT_EQ(t.name, "");
    }
}

TEST(BlockCalls, SolidCallsSendOnlyWhatIsSet)
{
    BlockTemplate t;
    t.kind = "box";
    // The 0.04 must arrive unrounded. The template's elevation is still 0, so the expected
    // parameters have no "elevation".
    const cmd::api::Call add = solidAddCall("r", {{0.04, 0}, {600, 0}, {600, 400}}, t);
    cmd::testing::recordCall(add);
    EXPECT_EQ(add.tool, "solid.add");
    EXPECT_EQ(add.params, (json{{"room", "r"}, {"polygon", {{0.04, 0}, {600, 0}, {600, 400}}}, {"kind", "box"},
                                {"height", 1200}}));
    t.elevation = 850;
    t.name = "Столешница";
    const cmd::api::Call named = solidAddCall("r", {{0, 0}, {600, 0}, {600, 400}}, t);
    cmd::testing::recordCall(named);
    EXPECT_EQ(named.params["elevation"], 850);
    EXPECT_EQ(named.params["name"], "Столешница");

    // The span is given by its two ends, 300 and 1500, and sent as a start and a width of 1200. An
    // elevation of 0 is left out, so there is no "y".
    const cmd::api::Call onWall = solidAddOnWallCall("r", 1, 300, 1500, 600, 0, 1200, blockPreset("box"));
    cmd::testing::recordCall(onWall);
    EXPECT_EQ(onWall.tool, "solid.addOnWall");
    EXPECT_EQ(onWall.params, (json{{"room", "r"}, {"wall", 1}, {"x", 300}, {"w", 1200}, {"depth", 600}, {"h", 1200},
                                   {"kind", "box"}}));
    const cmd::api::Call raised = solidAddOnWallCall("r", 1, 300, 1500, 600, 850, 40, t);
    cmd::testing::recordCall(raised);
    EXPECT_EQ(raised.params["y"], 850);
    EXPECT_EQ(raised.params["name"], "Столешница");
}

TEST(BlockCalls, WallFrameInside)
{
    const model::Room room = squareRoom();
    // Seen from inside the room, the left end of the bottom wall is at x = 3000, so distances
    // along it run against the plan's x axis.
    const WallFrame f = wallFrameInside(room, 0);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(f.index, 0);
    EXPECT_EQ(f.origin, (Vec2{3000, 0}));
    EXPECT_EQ(f.along, (Vec2{-1, 0}));
    EXPECT_EQ(f.inward, (Vec2{0, 1}));
    EXPECT_EQ(f.length, 3000);
    EXPECT_FALSE(wallFrameInside(room, -1).valid);
    // The square has walls 0 to 3. An index outside them gives an invalid frame, so callers must
    // check `valid` before using the axes.
    EXPECT_FALSE(wallFrameInside(room, 4).valid);
    model::Room clockwise = room;
    clockwise.contour = {{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}};
    // Made counter-clockwise first: wall 0 runs up the right side, its left end at the top.
    EXPECT_EQ(wallFrameInside(clockwise, 0).origin, (Vec2{3000, 3000}));
    model::Room tiny = room;
    // Wall 0 is only half a millimetre long here, too short to give a usable direction.
    tiny.contour = {{0, 0}, {0.5, 0}, {0.5, 3000}, {0, 3000}};
    EXPECT_FALSE(wallFrameInside(tiny, 0).valid);
}

TEST(BlockCalls, RectangleOnAnElevation)
{
    const model::Room room = squareRoom();
    // The rectangle is clipped to the wall: x from −100 to 0, and the top from 2900 to the 2700 mm
    // ceiling. That leaves a width of 700 and a height of 2700 − 500 = 2200.
    const DraftStep step = rectangleTool(room, 0, {-100, 500}, {700, 2900}, blockPreset("box"));
    ASSERT_TRUE(step.done);
    ASSERT_TRUE(step.call.has_value());
    cmd::testing::recordCall(*step.call);
    EXPECT_EQ(step.call->params["x"], 0);
    EXPECT_EQ(step.call->params["w"], 700);
    EXPECT_EQ(step.call->params["y"], 500);
    EXPECT_EQ(step.call->params["h"], 2200);
    EXPECT_EQ(step.call->params["depth"], 600);
    const char* small = "Слишком маленький прямоугольник — протяните мышью";
    EXPECT_EQ(rectangleTool(room, 0, {100, 100}, {115, 900}, {}).message, small);
    EXPECT_EQ(rectangleTool(room, 0, {100, 100}, {900, 115}, {}).message, small);
    // This one lies wholly beyond the 3000 mm wall, so nothing is left after clipping and it
    // counts as too small.
    EXPECT_EQ(rectangleTool(room, 0, {3100, 100}, {3500, 900}, {}).message, small);
    const DraftStep none = rectangleTool(room, 7, {0, 0}, {900, 900}, {});
    EXPECT_FALSE(none.done);
    EXPECT_EQ(none.message, "Нет такой стены");
    // A zero vector has no direction, so the x axis stands in for it and no division by zero
    // reaches the caller.
    EXPECT_EQ(unitDir({0, 0}), (Vec2{1, 0}));
    EXPECT_EQ(unitDir({0, -5}), (Vec2{0, -1}));
}

}  // namespace
}  // namespace qor::desktop
