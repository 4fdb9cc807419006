// The block tool: rectangles by clicks, drags and typed sizes, polygons, spans along a wall with their
// depth, the Esc and Backspace orders, blocks on an elevation, the hints and the selection of the
// new block.
#include "tool_fixture.h"

namespace qor::ui::testing {
namespace {

// Each test starts in the fixture's 3000 × 2000 room "r" with snaps off, so a clicked point is
// exactly the point the tool gets. Clicks, moves and keys feed the view's draft and typed entry; a
// finished block leaves as a recorded call, changes the project and becomes the selection. Tests
// read the draft between gestures and the last call at the end.
class BlockToolTest : public ToolFixture {
protected:
    void SetUp() override
    {
        // The room comes first: useTool clears the recorded calls and messages, so a test sees
        // only what its own gestures cause.
        openRoom();
        useTool(Tool::Box);
    }
    void mode(const char* name)
    {
        ws.toolSettings.blockMode = name;
        // The draft holds a mode of its own, so the new setting has to be handed to it as well.
        view->blockDraft.setMode(view->blockToolMode());
    }
    nlohmann::json polygonOf(const cmd::api::Call& call) const { return call.params["polygon"]; }
};

TEST_F(BlockToolTest, RectangleByTwoClicksOrADragOverSixPixels)
{
    move({1000, 800}, Qt::NoButton);
    press({1000, 800});
    const QPointF corner = at({1000, 800});
    movePx(corner + QPointF(3, 3));
    // The release is built by hand because its place is in pixels: 3 px along each axis is about
    // 4.2 px, under the six that make a drag, so the press counts as a first click.
    QMouseEvent up(QEvent::MouseButtonRelease, corner + QPointF(3, 3), view->mapToGlobal(corner + QPointF(3, 3)),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
    EXPECT_EQ(view->blockDraft.points.size(), 1u);
    EXPECT_EQ(view->blockHint(), trq("Второй угол · «ширина;высота» с клавиатуры · Esc — отмена"));
    click({1600, 1300});
    const cmd::api::Call box = lastCall("solid.add");
    ASSERT_EQ(box.tool, "solid.add");
    EXPECT_TRUE(view->blockDraft.points.empty());
    EXPECT_EQ(ws.selection.kind, 7u);
    EXPECT_EQ(ws.selection.itemId, session.project.rooms[0].solids.at(0).id);

    // Here press and release lie 400 mm apart on each axis, so one drag gives both corners and the
    // room's second solid.
    move({2000, 800}, Qt::NoButton);
    press({2000, 800});
    move({2400, 1200});
    release({2400, 1200});
    EXPECT_EQ(session.project.rooms[0].solids.size(), 2u);
    recordCalls();
}

TEST_F(BlockToolTest, NarrowRectangleKeepsItsFirstCorner)
{
    click({1000, 800});
    // 10 mm wide and 500 high: the refusal keeps the first corner, so only the second point has to
    // be given again.
    click({1010, 1300});
    EXPECT_EQ(view->typedEntryError, trq("Слишком маленький прямоугольник — отодвиньте вторую точку"));
    EXPECT_EQ(lastMessage(1), view->typedEntryError);
    EXPECT_EQ(view->blockDraft.points.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BlockToolTest, TypedSizesGrowTowardsThePointer)
{
    // Both separators give width and height; a lone number gives the width and leaves the height
    // to the pointer.
    for (const QString& text : {QStringLiteral("1800;600"), QStringLiteral("1800×600"), QStringLiteral("1800")}) {
        openRoom();
        useTool(Tool::Box);
        click({2500, 1500});
        // The pointer lies left of and below the first corner, so sizes are subtracted: 2500 −
        // 1800 = 700 and 1500 − 600 = 900.
        move({1000, 1000}, Qt::NoButton);
        type(text);
        EXPECT_EQ(view->typedEntry, text);
        key(Qt::Key_Return);
        const cmd::api::Call box = lastCall("solid.add");
        ASSERT_EQ(box.tool, "solid.add") << text.toStdString();
        // Bounds are compared, so the order of the corners in the call does not matter.
        const geom::Box b = geom::bounds([&] {
            geom::Polygon p;
            for (const nlohmann::json& v : polygonOf(box)) p.push_back({v[0].get<double>(), v[1].get<double>()});
            return p;
        }());
        EXPECT_NEAR(b.minX, 700, 1e-6) << text.toStdString();
        EXPECT_NEAR(b.maxX, 2500, 1e-6);
        EXPECT_NEAR(b.maxY, 1500, 1e-6);
        // "1800" has four characters and no height, so the lower edge is the pointer's y, 1000.
        EXPECT_NEAR(b.minY, text.size() > 4 ? 900 : 1000, 1e-6) << text.toStdString();
        EXPECT_TRUE(view->typedEntry.isEmpty());
        recordCalls();
    }
}

TEST_F(BlockToolTest, PolygonClosesFromThreeVerticesAndRefusesALine)
{
    mode("poly");
    click({500, 500});
    // A click 0.5 mm off along each axis repeats the vertex and adds nothing.
    click({500.5, 500.5});
    EXPECT_EQ(view->blockDraft.points.size(), 1u);
    click({1500, 500});
    click({2500, 500});
    // Three vertices are enough in number but all have y = 500, so the outline has no area. The
    // points stay, and one more off the line makes it valid.
    key(Qt::Key_Return);
    EXPECT_EQ(view->typedEntryError, trq("Многоугольник вырожден — точки лежат на одной прямой"));
    EXPECT_EQ(view->blockDraft.points.size(), 3u);
    click({2500, 1500});
    EXPECT_EQ(view->blockHint(), trq("Следующая точка · длина с клавиатуры · в первую точку или Enter — замкнуть"));
    key(Qt::Key_Return);
    const cmd::api::Call block = lastCall("solid.add");
    ASSERT_EQ(block.tool, "solid.add");
    // The middle vertex (1500, 500) is kept although it lies on a straight edge, hence four.
    EXPECT_EQ(polygonOf(block).size(), 4u);
    recordCalls();
}

TEST_F(BlockToolTest, SpanAlongAWallThenItsDepth)
{
    mode("wall");
    click({1500, 1000});
    EXPECT_EQ(view->typedEntryError, trq("Щёлкните у стены — блок строится вдоль неё"));
    click({2500, 100});  // wall 0, 500 from its start (3000, 0)
    EXPECT_EQ(view->blockDraft.stage, 1);
    // The wall runs from (3000, 0) towards the origin; a pointer further that way makes the typed
    // length grow from 500 upwards.
    move({1500, 100}, Qt::NoButton);
    // 500 + 2600 = 3100 passes the wall's 3000, so the span is refused though 2600 alone is
    // shorter than the wall.
    type("2600");
    key(Qt::Key_Return);
    EXPECT_EQ(view->typedEntryError.toStdString(),
              trArgs("Отрезок в %1 не помещается в стену %2", "2600 мм", "3000 мм"));
    // The refused text is cleared and the start kept, so the next length can be typed at once: 500
    // + 1200 = 1700 fits.
    EXPECT_TRUE(view->typedEntry.isEmpty());
    EXPECT_EQ(view->blockDraft.stage, 1);
    type("1200");
    key(Qt::Key_Return);
    EXPECT_EQ(view->blockDraft.stage, 2);
    EXPECT_EQ(view->blockHint(), trq1("Глубина: щёлкните или введите число · Enter — %1", PlanView::mmText(600)));
    // With no typed text Backspace goes back one stage, from the depth to the span, and the start
    // at 500 survives.
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->blockDraft.stage, 1);
    EXPECT_NEAR(view->blockDraft.start, 500, 1e-6);
    type("1200");
    key(Qt::Key_Return);
    // The second Enter has no text behind it and takes the 600 offered in the hint.
    key(Qt::Key_Return);
    const cmd::api::Call block = lastCall("solid.addOnWall");
    ASSERT_EQ(block.tool, "solid.addOnWall");
    EXPECT_EQ(block.params["wall"], 0);
    EXPECT_NEAR(block.params["x"].get<double>(), 500, 1e-6);
    EXPECT_NEAR(block.params["w"].get<double>(), 1200, 1e-6);
    EXPECT_EQ(block.params["depth"], 600);
    EXPECT_EQ(ws.selection.kind, 7u);
    recordCalls();

    click({2500, 100});
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->blockDraft.stage, 0);
}

TEST_F(BlockToolTest, EscClearsTheTextThenTheDraftThenTheTool)
{
    // Each Esc undoes one layer only: the typed text, then the first corner, then the tool itself.
    click({1000, 800});
    type("12");
    key(Qt::Key_Escape);
    EXPECT_TRUE(view->typedEntry.isEmpty());
    EXPECT_EQ(view->blockDraft.points.size(), 1u);
    key(Qt::Key_Escape);
    EXPECT_TRUE(view->blockDraft.points.empty());
    EXPECT_EQ(ws.tool, Tool::Box);
    key(Qt::Key_Escape);
    EXPECT_EQ(ws.tool, Tool::Select);
}

TEST_F(BlockToolTest, ElevationRectangleIsABlockOnTheWall)
{
    view->setWall(0);
    EXPECT_EQ(view->blockHint(), trq("Блок на развёртке: прямоугольник по высоте — столешница, полка, экран ванны"));
    click({500, 850});
    ASSERT_TRUE(view->rectArmed);
    // The pointer is right of and above the first corner, so the typed sizes extend from (500,
    // 850) and that corner becomes the block's x and y.
    move({900, 1000}, Qt::NoButton);
    type("0");
    key(Qt::Key_Return);
    EXPECT_EQ(view->typedEntryError, trq("ширина должна быть больше нуля"));
    EXPECT_TRUE(view->rectArmed);
    // Backspace after the refusal must not disarm the rectangle, since the sizes typed next still
    // need its first corner.
    key(Qt::Key_Backspace);
    type("1200;40");
    key(Qt::Key_Return);
    const cmd::api::Call block = lastCall("solid.addOnWall");
    ASSERT_EQ(block.tool, "solid.addOnWall");
    EXPECT_EQ(block.params["x"], 500);
    EXPECT_EQ(block.params["w"], 1200);
    EXPECT_EQ(block.params["h"], 40);
    EXPECT_EQ(block.params["y"], 850);
    EXPECT_FALSE(view->rectArmed);
    recordCalls();
}

TEST(BlockResult, AResultWithoutATextSolidIdSelectsNothing)
{
    cmd::api::ScriptResult result;
    result.ok = true;
    // The id is the number 5, not text, and must give an empty id rather than fail; the array
    // below has no keys at all.
    result.calls.push_back({"solid.add", "", nlohmann::json{{"solidId", 5}}, {}});
    EXPECT_EQ(firstResultId(result, "solidId"), "");
    result.calls[0].result = nlohmann::json::array();
    EXPECT_EQ(firstResultId(result, "solidId"), "");
    result.calls[0].result = {{"solidId", "s1"}};
    EXPECT_EQ(firstResultId(result, "solidId"), "s1");
    // The call still holds "s1", but a failed script yields no id.
    result.ok = false;
    EXPECT_EQ(firstResultId(result, "solidId"), "");
}

TEST_F(BlockToolTest, StepWithoutASolidIdLeavesTheSelection)
{
    const desktop::Selection before = ws.selection;
    // Leftover text shows that a step which succeeds clears the entry even when it makes no solid.
    view->typedEntry = "5";
    view->runBlockStep({true, cmd::api::Call{"room.edit", {{"room", "r"}, {"name", "Ниша"}}}, {}}, "r");
    EXPECT_EQ(session.project.rooms[0].name, "Ниша");
    EXPECT_TRUE(view->typedEntry.isEmpty());
    EXPECT_EQ(ws.selection.kind, before.kind);
    EXPECT_EQ(ws.selection.itemId, before.itemId);
}

}  // namespace
}  // namespace qor::ui::testing
