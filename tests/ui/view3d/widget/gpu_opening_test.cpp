// A click on a door of the reference bathroom in 3D: selected, animated on the view's own copy of the
// scene for 344 or 220 ms, then toggled by one command; clicks while it swings are ignored.

#include <QSignalSpy>

#include "ui/view3d/widget/gpu_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::waitUntil;

namespace {

using Opening = GpuFixture;

const model::Opening& door(const desktop::Session& session) { return session.project.rooms[0].openings[0]; }

}  // namespace

TEST_F(Opening, AClosedSwingDoorOpensTo90DegreesOver344MsAndOneUndoStep)
{
    make();
    showProject();
    const std::size_t steps = undoSteps();
    Q_EMIT view->openingClicked("bath", "door", "");
    EXPECT_EQ(ws.selection, (desktop::Selection{4, "bath", "", "door", -1}));
    ASSERT_TRUE(gpu->animation.active);
    EXPECT_NEAR(gpu->animation.durationMs, 90.0 * 420.0 / 110.0, 1e-9);
    EXPECT_EQ(gpu->animation.to, 90.0);
    // A second click while it swings does nothing, not even a selection.
    ws.select({2, "bath", "floor", "", -1});
    Q_EMIT view->openingClicked("bath", "window", "");
    EXPECT_EQ(ws.selection.kind, 2U);
    ASSERT_TRUE(waitUntil([&] { return !script->geometry.empty(); }));
    EXPECT_NE(script->geometry.back(), view->shownScene().get()) << "the posed copy, not the shown scene";
    ASSERT_TRUE(waitUntil([&] { return !gpu->animation.active; }));
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(door(session).style.openAngle, 90.0);
    ws.undo();
    EXPECT_EQ(door(session).style.openAngle, 0.0);
}

TEST_F(Opening, AHalfOpenSlidingDoorClosesInTheShortest220Ms)
{
    model::Opening& slider = session.project.rooms[0].openings[0];
    slider.doorType = model::DoorType::Sliding;
    slider.style.openAngle = 0.5;
    make();
    showProject();
    Q_EMIT view->openingClicked("bath", "door", "");
    EXPECT_EQ(gpu->animation.durationMs, 220.0);
    EXPECT_EQ(gpu->animation.from, 0.5);
    EXPECT_EQ(gpu->animation.to, 0.0);
}

TEST_F(Opening, AFailedPoseCommitsOnTheFirstTick)
{
    make();
    showProject();
    gpu->setScene(scene::Scene{});  // a scene without the door: nothing to pose
    const std::size_t steps = undoSteps();
    Q_EMIT view->openingClicked("bath", "door", "");
    ASSERT_TRUE(gpu->animation.active);
    ASSERT_TRUE(waitUntil([&] { return !gpu->animation.active; }, 150)) << "the command runs on the first tick";
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(door(session).style.openAngle, 90.0);
    Q_EMIT view->openingClicked("bath", "nothing", "");
    EXPECT_FALSE(gpu->animation.active);
}

TEST_F(Opening, APlanIdFindsTheOpeningInAnyRoomAndNamesItToTheTool)
{
    session.project.rooms[0].openings[0].planOpening = "plan-door";
    make();
    showProject();
    QSignalSpy messages(&ws, &ui::Workspace::message);
    Q_EMIT view->openingClicked("elsewhere", "other", "plan-door");
    EXPECT_EQ(ws.selection, (desktop::Selection{4, "bath", "", "door", -1}));
    EXPECT_EQ(gpu->animation.openingKey, "plan-door");
    ASSERT_TRUE(waitUntil([&] { return !gpu->animation.active; }));
    // The project has no plan opening of that id: the tool refuses, and says so.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(1).toInt(), 2);
}
