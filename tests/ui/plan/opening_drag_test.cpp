// Dragging openings: a door or window on its wall elevation moves on the 10 mm grid (a door keeps its
// bottom), an opening of a plan wall slides along that wall, kept inside it.
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

using OpeningDragTest = InputFixture;

// Both drags grab the opening 50 mm short of its centre (1250 against 1300, then 1520 against
// 1570), so the expected positions hold only if the pointer's travel is added to the old position,
// not if the centre jumps to the pointer.
TEST_F(OpeningDragTest, APlanOpeningSlidesAlongItsWallAndStaysInside)
{
    openFurnished();
    const cmd::api::ScriptResult added = ws.run(
        {"wall.addOpening", {{"wall", "w1"}, {"segment", 0}, {"along", 1300}, {"kind", "window"}, {"w", 600}, {"h", 900}, {"y", 900}}},
        "", true);
    ASSERT_TRUE(added.ok) << added.error.message;
    view->rebuildGeometry();
    const model::Room& room = session.project.rooms[0];
    const model::Opening* linked = nullptr;
    for (const model::Opening& o : room.openings)
        if (!o.planOpening.empty()) linked = &o;
    ASSERT_TRUE(linked);
    // Copied out before the drag, because linked points into room.openings, which an edit may
    // rebuild.
    const std::string planId = linked->planOpening;
    // Counted after the opening was added, so that only the drag's own step is measured.
    const std::size_t before = undoSteps();
    drag({1250, -50}, {1517, -40});
    ASSERT_EQ(undoSteps(), before + 1);
    const cmd::api::Call& call = view->dragScript.calls.at(0);
    EXPECT_EQ(call.tool, "planOpening.edit");
    EXPECT_EQ(call.params.at("opening"), planId);
    EXPECT_DOUBLE_EQ(call.params.at("along").get<double>(), 1570);  // 1300 + 267 on the 10 mm grid
    // Far past the wall's end the opening stops half its width before it.
    drag({1520, -50}, {5000, -50});
    EXPECT_DOUBLE_EQ(view->dragScript.calls.at(0).params.at("along").get<double>(), 2600 - 300);
}

TEST_F(OpeningDragTest, AnOpeningOnItsElevationMovesOnTheGridAndADoorKeepsItsBottom)
{
    openFurnished();
    namespace bath = fixtures::bathroom;
    // Looks the opening up anew and returns a copy on each call, so every check reads the document
    // as the last drag left it. The id must exist, since the result is dereferenced unchecked.
    auto openingOf = [this](const char* id) { return *session.project.rooms[0].findOpening(id); };
    view->setWall(bath::segmentOf(session.project.rooms[0], "w3"));
    view->fitView();
    view->rebuildGeometry();
    // The pointer travels +137 and -44, off the grid on both axes, yet both coordinates must land
    // on multiples of 10.
    drag({1500, 1750}, {1637, 1706});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "opening.move");
    EXPECT_DOUBLE_EQ(openingOf("window").x, 1340);
    EXPECT_DOUBLE_EQ(openingOf("window").y, 1260);
    // Dragged below the floor the window stops at 0.
    drag({1640, 1710}, {1640, -400});
    EXPECT_DOUBLE_EQ(openingOf("window").y, 0);

    view->setWall(bath::segmentOf(session.project.rooms[0], "w1"));
    view->fitView();
    view->rebuildGeometry();
    // The 300 upwards is dropped whole, while the 63 sideways still counts.
    drag({600, 1000}, {663, 1300});
    EXPECT_DOUBLE_EQ(openingOf("door").x, 260);
    EXPECT_DOUBLE_EQ(openingOf("door").y, 0);
}

TEST_F(OpeningDragTest, MAndXMirrorAndFlipTheSelectedDoorOnly)
{
    openFurnished();
    QString said;
    QObject::connect(&ws, &Workspace::message, [&](const QString& text, int) { said = text; });
    auto keyWith = [this](int code, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, code, mods);
        // sendEvent delivers before it returns, so the undo count can be read straight after.
        QApplication::sendEvent(view, &e);
    };
    ws.select({4, "bath", "", "window", -1});
    key(Qt::Key_M);
    EXPECT_EQ(undoSteps(), 0u);
    ws.select({4, "bath", "", "door", -1});
    keyWith(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(undoSteps(), 0u);
    const model::Opening before = *session.project.rooms[0].findOpening("door");
    key(Qt::Key_M);
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_TRUE(said.startsWith("Дверь: ")) << said.toStdString();
    key(Qt::Key_X);
    EXPECT_EQ(undoSteps(), 2u);
    // Had both keys toggled the same property, the second would have undone the first and the door
    // would equal its copy again.
    EXPECT_FALSE(*session.project.rooms[0].findOpening("door") == before);
    cmd::testing::recordCall({"door.set", {{"room", "bath"}, {"opening", "door"}, {"mirror", true}}});
    cmd::testing::recordCall({"door.set", {{"room", "bath"}, {"opening", "door"}, {"flip", true}}});
}

}  // namespace
}  // namespace qor::ui::testing
