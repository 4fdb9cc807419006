/*
 * Drives a block draft through clicks, typed text and undo steps in its three modes: a rectangle
 * (0), a polygon (1) and a span along a wall (2). Each input returns a step holding a message or,
 * once the block is complete, the tool call, after which the draft is empty and ready for the next
 * block. The draft keeps its points, wall and stage between inputs, so the order of the clicks in
 * a test matters. A refused input leaves the draft as it was, and the tests go on from there.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cmd/tools/recorded_calls.h"
#include "desktop/interact/block_draft.h"
#include "model/catalog.h"
#include "desktop/placement_fixture.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using nlohmann::json;

using test::squareRoom;

class BlockDraftTest : public testing::Test {
protected:
    model::Room room = squareRoom();
    BlockTemplate block = blockPreset("box");
    BlockDraft draft;

    // `tolerance` is how near a wall, in millimetres, a rectangle must be to be pulled onto it; 0
    // leaves it as drawn.
    DraftStep click(Vec2 p, bool closes = false, double tolerance = 60) { return draft.click(room, p, closes, block, tolerance); }
    DraftStep enter(std::string_view text, Vec2 cursor = {}) { return draft.enterText(room, text, cursor, block, 60); }

    // Clicks the wall of the span and, when given, its end, in along-a-wall mode.
    void startSpan(Vec2 first, std::optional<Vec2> second = std::nullopt)
    {
        // This sets the mode only. A draft already in mode 2 keeps what it holds, so call the
        // helper on an empty draft.
        draft.setMode(2);
        ASSERT_EQ(click(first).message, "");
        if (second) {
            ASSERT_EQ(click(*second).message, "");
        }
    }

    static cmd::api::Call callOf(const DraftStep& step)
    {
        EXPECT_TRUE(step.done);
        EXPECT_EQ(step.message, "");
        cmd::testing::recordCall(*step.call);
        // Returned by value, because the step is usually a temporary that is gone by the next
        // statement.
        return *step.call;
    }
};

TEST_F(BlockDraftTest, RectangleRefusedThenFinished)
{
    EXPECT_FALSE(click({0, 0}).done);
    const DraftStep thin = click({600, 15});
    EXPECT_EQ(thin.message, "Слишком маленький прямоугольник — отодвиньте вторую точку");
    // The refused corner is dropped and the first one stays, so the next click finishes the
    // rectangle from (0, 0).
    EXPECT_EQ(draft.points.size(), 1u);
    const cmd::api::Call call = callOf(click({600, 400}));
    EXPECT_EQ(call.tool, "solid.add");
    EXPECT_EQ(call.params["polygon"].size(), 4u);
    EXPECT_TRUE(draft.points.empty());
}

TEST_F(BlockDraftTest, RectangleFittedOrAsDrawn)
{
    click({30, 40});
    // The corner at (30, 40) is within 60 mm of two walls, so the rectangle moves into the room's
    // corner. It is shifted, not stretched, and stays 600 × 600.
    EXPECT_EQ(callOf(click({630, 640})).params["polygon"], (json{{0, 600}, {0, 0}, {600, 0}, {600, 600}}));
    draft.click(room, {30, 40}, false, block, 0);
    EXPECT_EQ(callOf(draft.click(room, {630, 640}, false, block, 0)).params["polygon"],
              (json{{30, 40}, {630, 40}, {630, 640}, {30, 640}}));
    // A typed size from the first corner continues as a click.
    click({100, 100});
    // The typed sizes have no sign; the cursor gives the direction. It is right of and above (100,
    // 100), so the opposite corner is (700, 500).
    EXPECT_EQ(callOf(enter("600;400", {900, 900})).params["polygon"],
              (json{{100, 100}, {700, 100}, {700, 500}, {100, 500}}));
    EXPECT_FALSE(enter("600").done);  // no first corner: nothing happens
}

TEST_F(BlockDraftTest, Polygon)
{
    draft.setMode(1);
    EXPECT_EQ(enter("1000").message, "Сначала поставьте первую точку");
    click({0, 0});
    click({0.8, 0});
    EXPECT_EQ(draft.points.size(), 1u);  // within 1 mm of the last vertex
    // Length, then angle in degrees: 1000 mm at 90° from (0, 0) leads to (0, 1000).
    EXPECT_EQ(enter("1000;90").message, "");
    EXPECT_EQ(draft.points.back(), (Vec2{0, 1000}));
    // Empty text asks to finish the polygon, which has only two points so far.
    EXPECT_EQ(enter("").message, "У многоугольника не меньше трёх точек");
    EXPECT_EQ(enter("abc").message.empty(), false);
    click({0, 2000});
    // There are three points now, but all on the line x = 0, so the area is zero. The undo step
    // below takes off the last one.
    EXPECT_EQ(enter("").message, "Многоугольник вырожден — точки лежат на одной прямой");
    draft.undoStep();
    click({1000, 1000});
    // The closing click adds no vertex of its own: (0.5, 0.5) does not appear in the polygon.
    const cmd::api::Call call = callOf(click({0.5, 0.5}, true));
    EXPECT_EQ(call.params["polygon"], (json{{0, 0}, {0, 1000}, {1000, 1000}}));
    // setMode with the current mode keeps the points; another mode resets.
    click({5, 5});
    draft.setMode(1);
    EXPECT_EQ(draft.points.size(), 1u);
    draft.setMode(0);
    EXPECT_TRUE(draft.points.empty());
}

TEST_F(BlockDraftTest, SpanAlongAWall)
{
    draft.setMode(2);
    // The nearest wall is 600 mm away, which is too far; the click at 400 mm below is accepted.
    EXPECT_EQ(click({1500, 600}).message, "Щёлкните у стены — блок строится вдоль неё");
    EXPECT_EQ(enter("100").message, "Сначала щёлкните у стены");
    // 400 mm from the bottom wall (wall 0, its left end at (3000, 0)): the span starts at 3000 − 1000.
    ASSERT_EQ(click({1000, 400}).message, "");
    EXPECT_EQ(draft.wall, 0);
    EXPECT_EQ(draft.start, 2000);
    EXPECT_EQ(click({1010, 400}).message, "Отрезок вдоль стены слишком короткий");
    ASSERT_EQ(click({2600, 10}).message, "");
    EXPECT_EQ(draft.stage, 2);
    // The second click is at 3000 − 2600 = 400, before the first at 2000. The ends are put in
    // order, so `start` is the smaller one.
    EXPECT_EQ(draft.start, 400);
    EXPECT_EQ(draft.end, 2000);
    // The depth follows the cursor in steps of 10 mm: 333 gives 330 here, and 604 gives 600 in the
    // click below.
    EXPECT_EQ(draft.preview(room, {0, 333}, block),
              (std::vector<Vec2>{{2600, 0}, {1000, 0}, {1000, 330}, {2600, 330}}));
    // A click on the wall's outer side gives depth 0.
    EXPECT_EQ(click({1500, -50}).message, "Глубина должна быть больше нуля");
    const cmd::api::Call call = callOf(click({1500, 604}));
    EXPECT_EQ(call.tool, "solid.addOnWall");
    EXPECT_EQ(call.params, (json{{"room", "r"}, {"wall", 0}, {"x", 400}, {"w", 1600}, {"depth", 600}, {"h", 1200},
                                 {"kind", "box"}}));
    EXPECT_EQ(draft.stage, 0);
}

TEST_F(BlockDraftTest, TypedSpanAndDepth)
{
    startSpan({500, 100});  // start 2500 along wall 0
    // Towards the cursor beyond the start (along > 2500, that is plan x < 500): it does not fit.
    EXPECT_EQ(enter("1000", {100, 100}).message, "Отрезок в 1000 мм не помещается в стену 3000 мм");
    EXPECT_EQ(enter("0", {100, 100}).message, "длина должна быть больше нуля");
    EXPECT_FALSE(enter("2 м +", {100, 100}).message.empty());
    // The cursor at plan x 2000 is 1000 along the wall, before the start at 2500, so the length is
    // laid backwards: 2500 − 1000 = 1500.
    EXPECT_EQ(enter("1000", {2000, 100}).message, "");
    EXPECT_EQ(draft.start, 1500);
    EXPECT_EQ(draft.end, 2500);
    EXPECT_EQ(callOf(enter("")).params["depth"], 600);  // the template's depth

    startSpan({2900, 100});  // start 100
    // Laid back from 100, the span would begin at −0.4. Such a small overrun is accepted and the
    // start becomes 0.
    EXPECT_EQ(enter("100.4", {2950, 100}).message, "");
    EXPECT_EQ(draft.start, 0);
    EXPECT_EQ(draft.end, 100);
    // Typed sizes may carry a unit: 35 cm become 350 mm.
    EXPECT_EQ(callOf(enter("35 см")).params["depth"], 350);
}

TEST_F(BlockDraftTest, BackspaceAndPreview)
{
    startSpan({1000, 400}, Vec2{2600, 10});
    draft.undoStep();
    EXPECT_EQ(draft.stage, 1);
    EXPECT_EQ(draft.wall, 0);
    // The span now hangs on the end at 400 (plan x 2600), although the first click was at 2000.
    // The depth at this stage is the template's 600, not the cursor's 900.
    EXPECT_EQ(draft.preview(room, {2200, 900}, block),
              (std::vector<Vec2>{{2600, 0}, {2200, 0}, {2200, 600}, {2600, 600}}));
    draft.undoStep();
    EXPECT_EQ(draft.stage, 0);
    EXPECT_EQ(draft.wall, -1);
    EXPECT_TRUE(draft.preview(room, {2200, 900}, block).empty());
    // The room lost the wall under the draft: the next click resets silently.
    startSpan({1000, 400});
    model::Room changed = room;
    // The new walls are all under half a millimetre long, so none of them can carry the span that
    // was begun.
    changed.contour = {{0, 0}, {0, 0.2}, {0.4, 0.2}};
    EXPECT_EQ(draft.click(changed, {2600, 10}, false, block, 60).message, "");
    EXPECT_EQ(draft.stage, 0);
}

TEST(BlockDraft, NearestRoomWallAndTexts)
{
    const model::Room room = squareRoom();
    const RoomWallPick pick = nearestRoomWall(room, {1500, 400}, 500);
    ASSERT_TRUE(pick.found);
    EXPECT_EQ(pick.frame.index, 0);
    EXPECT_EQ(pick.position, 1500);
    EXPECT_EQ(pick.distance, 400);
    // A corner at equal distance from walls 0 and 1: the lower index.
    EXPECT_EQ(nearestRoomWall(room, {3100, -100}, 500).frame.index, 0);
    // The middle of the room is 1500 mm from every wall, beyond the 500 mm reach.
    EXPECT_FALSE(nearestRoomWall(room, {1500, 1500}, 500).found);
    EXPECT_EQ(wholeMmText(1234.5), "1235 мм");
    // Halves round away from zero, so −2.5 gives −3 and not −2.
    EXPECT_EQ(wholeMmText(-2.5), "-3 мм");
}

}  // namespace
}  // namespace qor::desktop
