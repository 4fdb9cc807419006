// The door and window tools: the target on elevations, room plans and floor plans with its centre
// on the 10 mm step and its tolerance, and the calls a click sends.
#include "tool_fixture.h"
#include "desktop/interact/block_calls.h"

namespace qor::ui::testing {
namespace {

TEST(OpeningTarget, CentreStepsAndEndsOnTheShownWall)
{
    const geom::Box wall{0, 0, 805, 2700};
    struct Case {
        double x, width;
        bool found;
        double along;
    };
    // W 800 on a wall of 805: the centre pinned to 400 … 405; a wall as wide as the door is refused.
    for (const Case c : {Case{402, 800, true, 400}, Case{406, 800, true, 405}, Case{-300, 800, true, 400},
                         Case{200, 600, true, 300}, Case{333, 600, true, 330}, Case{400, 805, false, 0}}) {
        const desktop::PlanWallPick t = elevationOpeningTarget(wall, 3, c.x, c.width);
        EXPECT_EQ(t.found, c.found) << c.x;
        EXPECT_EQ(t.segment, 3);
        if (c.found) {
            EXPECT_DOUBLE_EQ(t.along, c.along) << c.x;
        }
    }
}

TEST(OpeningTarget, RoomWallNeedsToBeLongerAndNearer)
{
    model::Room room;
    room.contour = {{0, 0}, {800, 0}, {800, 2000}, {0, 2000}};
    // Wall 0 runs from (800, 0) to (0, 0) seen from inside: along = 800 − x.
    EXPECT_FALSE(roomWallOpeningTarget(room, {400, 10}, 800, 400).found);
    const desktop::PlanWallPick side = roomWallOpeningTarget(room, {790, 1004}, 800, 400);
    ASSERT_TRUE(side.found);
    EXPECT_EQ(side.segment, 1);
    EXPECT_DOUBLE_EQ(side.along, 1000);
    EXPECT_NEAR(side.point.x, 800, 1e-9);
    EXPECT_NEAR(side.point.y, 1000, 1e-9);
    EXPECT_FALSE(roomWallOpeningTarget(room, {400, 1000}, 800, 400).found);
    EXPECT_TRUE(roomWallOpeningTarget(room, {400, 1000}, 800, 401).found);
}

// The ghost names each size as its field shows it: a sill of 0,5 is 0,5, not 1.
TEST(OpeningGhost, TheLabelShowsTheSizesAsTheFieldsDo)
{
    ToolSettings settings;
    settings.windowHeight = 1400;
    settings.doorHeight = 2100.5;
    struct Case {
        bool window;
        double sill, width;
        const char* label;
    };
    for (const Case c : {Case{true, 0.5, 1200, "Окно 1\u2009200×1\u2009400, подоконник 0,5"},
                         Case{true, 900, 1200.3, "Окно 1\u2009200,3×1\u2009400, подоконник 900"},
                         Case{true, 0, 600, "Окно 600×1\u2009400, подоконник 0"},
                         Case{false, 0.5, 800, "Дверь 800×2\u2009100,5"}}) {
        settings.windowSill = c.sill;
        EXPECT_EQ(openingGhostLabel(c.window, c.width, settings).toStdString(), c.label) << c.sill;
    }
}

class OpeningToolTest : public ToolFixture {};

TEST_F(OpeningToolTest, RoomWallGetsTheLeftEdgeAndTheSuccessText)
{
    openRoom();
    useTool(Tool::Door);
    ws.toolSettings.doorWidth = 900;
    click({1500, 150});
    const cmd::api::Call door = lastCall("opening.add");
    ASSERT_EQ(door.tool, "opening.add");
    EXPECT_EQ(door.params["wall"], 0);
    EXPECT_EQ(door.params["x"], 1050);
    EXPECT_EQ(door.params["w"], 900);
    EXPECT_EQ(door.params["kind"], "door");
    EXPECT_FALSE(door.params.contains("y"));
    EXPECT_EQ(lastMessage(0), trq3("%1 %2×%3 добавлено", trq("Дверь"), PlanView::mmText(900), PlanView::mmText(2100)));
    ASSERT_EQ(session.project.rooms[0].openings.size(), 1u);

    useTool(Tool::Window);
    click({2980, 1000});
    EXPECT_EQ(lastCall("opening.add").params["y"], 900);
    EXPECT_EQ(lastCall("opening.add").params["x"], 400);
    ws.toolSettings.windowSill = 0;
    click({20, 1000});
    EXPECT_FALSE(lastCall("opening.add").params.contains("y"));
    recordCalls();
    EXPECT_EQ(session.project.rooms[0].openings.size(), 3u);
}

TEST_F(OpeningToolTest, ToleranceIsFourHundredMillimetresOrTwentyFourPixels)
{
    openRoom();
    useTool(Tool::Door);
    view->scale = 0.5;
    view->updateOpeningTarget({1500, 450});
    EXPECT_FALSE(view->openingTarget.found);
    view->updateOpeningTarget({1500, 390});
    EXPECT_TRUE(view->openingTarget.found);
    view->scale = 0.02;  // 24 px are 1200 mm
    view->updateOpeningTarget({1500, 900});
    EXPECT_TRUE(view->openingTarget.found);
    view->updateOpeningTarget({1500, 1100});  // nearer to the top wall, also within reach
    EXPECT_EQ(view->openingTarget.segment, 2);
}

TEST_F(OpeningToolTest, FarFromEveryWallIsRefused)
{
    openRoom({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}});
    useTool(Tool::Window);
    click({3000, 2500});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1), trq("Наведите на стену — проём ставится в стену"));
}

TEST_F(OpeningToolTest, PlanWallGetsTheCentre)
{
    openFurnished();
    ASSERT_TRUE(view->isFloorPlan());
    useTool(Tool::Door);
    click({1203, -20});
    const cmd::api::Call call = lastCall("wall.addOpening");
    ASSERT_EQ(call.tool, "wall.addOpening");
    EXPECT_EQ(call.params["wall"], "w1");
    EXPECT_EQ(call.params["segment"], 0);
    EXPECT_EQ(call.params["along"], 1250);
    EXPECT_FALSE(call.params.contains("y"));
    recordCalls();
}

TEST_F(OpeningToolTest, ElevationOfAPlanRoomCarriesTheCentreToThePlanWall)
{
    openFurnished();
    const int top = fixtures::bathroom::segmentOf(session.project.rooms[0], "w3");
    view->setWall(top);
    useTool(Tool::Window);
    ws.toolSettings.windowWidth = 300;  // between the niche and the window of that wall
    click({953, 1500});
    const cmd::api::Call call = lastCall("wall.addOpening");
    ASSERT_EQ(call.tool, "wall.addOpening");
    EXPECT_EQ(call.params["wall"], "w3");
    // The top wall's elevation runs with the plan's x; w3 runs from x 2550 to −50.
    EXPECT_EQ(call.params["along"], 2550 - 950);
    EXPECT_EQ(call.params["y"], 900);
    recordCalls();
}

TEST_F(OpeningToolTest, ElevationOfATemplateRoomAddsToTheRoomWall)
{
    openRoom();
    view->setWall(1);
    useTool(Tool::Door);
    click({1000, 500});
    const cmd::api::Call call = lastCall("opening.add");
    ASSERT_EQ(call.tool, "opening.add");
    EXPECT_EQ(call.params["wall"], 1);
    EXPECT_EQ(call.params["x"], 600);
    recordCalls();
}

}  // namespace
}  // namespace qor::ui::testing
