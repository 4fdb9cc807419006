// The wall and dimension tools driven by presses, moves and keys in millimetres: points, typed
// lengths, the Esc and Backspace orders, the arc key, closing by snap into a room.
#include "input_fixture.h"
#include "ui/kit/snap_state.h"
#include "test_data.h"

namespace qor::ui::testing {
namespace {

// Every test begins on an empty plan with the view fitted, default snaps and the wall tool on.
// Unlike the tests with snaps off, these rely on snapping to close contours and straighten
// directions. Gestures build up the view's polyPoints and typed entry, and the tests follow these
// until a wall, room or dimension lands in the project.
class WallToolDispatchTest : public InputFixture {
protected:
    void SetUp() override
    {
        openEmpty();
        host.show();
        view->fitView();
        // The snaps are shared by the whole process, so they are set here rather than taken from
        // whichever test ran before.
        SnapState::instance().set(SnapSettings{});
        ws.setTool(Tool::Wall);
    }
};

TEST_F(WallToolDispatchTest, ClicksCloseARoomBySnap)
{
    for (geom::Vec2 p : {geom::Vec2{0, 0}, geom::Vec2{3000, 0}, geom::Vec2{3000, 4000}, geom::Vec2{0, 4000}}) click(p);
    EXPECT_EQ(view->polyPoints.size(), 4u);
    // Only 0.4 mm from the last vertex, so no fifth point is added.
    click({0.4, 4000});
    EXPECT_EQ(view->polyPoints.size(), 4u);
    // 10 mm from the first vertex (0, 0): the snap takes the click there, which closes the
    // contour, makes the room and leaves the tool.
    click({8, -6});
    EXPECT_TRUE(view->polyPoints.empty());
    ASSERT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(ws.tool, Tool::Select);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(WallToolDispatchTest, TypedLengthsGoAlongThePointer)
{
    // Before the first point there is nothing to measure from, so the digit is dropped.
    type("5");
    EXPECT_TRUE(view->typedEntry.isEmpty());
    click({0, 0});
    // The pointer is 3 mm off the axis; followed exactly, a length of 2500 would end 7.5 mm off,
    // but the direction is straightened and y stays 0.
    move({1000, 3}, Qt::NoButton);
    // Qt sends this event before it tries shortcuts; accepting it makes the digit arrive as an
    // ordinary key press.
    QKeyEvent overrideDigit(QEvent::ShortcutOverride, Qt::Key_2, Qt::NoModifier, "2");
    QApplication::sendEvent(view, &overrideDigit);
    EXPECT_TRUE(overrideDigit.isAccepted());
    type("2500");
    EXPECT_EQ(view->typedEntry, "2500");
    key(Qt::Key_Return);
    ASSERT_EQ(view->polyPoints.size(), 2u);
    EXPECT_NEAR(view->polyPoints[1].x, 2500, 1e-6);
    EXPECT_NEAR(view->polyPoints[1].y, 0, 1e-6);
    type("-5");
    key(Qt::Key_Return);
    EXPECT_FALSE(view->typedEntryError.isEmpty());
    // A refused length stays in the entry to be corrected, one character per Backspace.
    EXPECT_EQ(view->typedEntry, "-5");
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->typedEntry, "-");
}

TEST_F(WallToolDispatchTest, EscStepsBackThroughTheInput)
{
    click({0, 0});
    // The Cyrillic text shows that the arc switch goes by the key, not by the letter the layout
    // gives.
    key(Qt::Key_A, true, false, QStringLiteral("ф"));
    EXPECT_TRUE(ws.toolSettings.wallArc);
    key(Qt::Key_A, true, false, "A");
    EXPECT_FALSE(ws.toolSettings.wallArc);
    click({2000, 0});
    type("1");
    // Once text is being typed the same key adds a letter and no longer switches the arc.
    key(Qt::Key_A, true, false, "a");
    EXPECT_EQ(view->typedEntry, "1a");
    key(Qt::Key_Escape);
    EXPECT_TRUE(view->typedEntry.isEmpty());
    EXPECT_EQ(view->polyPoints.size(), 2u);
    key(Qt::Key_Backspace);
    EXPECT_EQ(view->polyPoints.size(), 1u);
    key(Qt::Key_Escape);
    EXPECT_TRUE(view->polyPoints.empty());
    EXPECT_EQ(ws.tool, Tool::Wall);
    click({0, 0});
    click({2000, 0});
    // With two points Esc finishes the wall instead of dropping it; with one point, as above, it
    // only clears the line.
    key(Qt::Key_Escape);
    EXPECT_EQ(session.project.floorPlan.walls.size(), 1u);
    key(Qt::Key_Escape);
    EXPECT_EQ(ws.tool, Tool::Select);
}

TEST_F(WallToolDispatchTest, TheDimensionToolSnapsTwoPointsAndPlacesOnTheThird)
{
    click({0, 0});
    click({3000, 0});
    click({3000, 3000});
    click({0, 3000});
    // Closing the contour leaves the wall tool, so the dimension tool is chosen after it.
    click({0, 0});
    ws.setTool(Tool::Dimension);
    click({500, 500});
    click({500, 500});
    EXPECT_EQ(view->polyPoints.size(), 1u);
    click({1500, 502});
    ASSERT_EQ(view->polyPoints.size(), 2u);
    // 803 − 500 = 303 from the measured line; the tolerance of 2 covers the second point clicked
    // at y = 502.
    click({1000, 803});
    EXPECT_TRUE(view->polyPoints.empty());
    ASSERT_EQ(session.project.annotations.size(), 1u);
    EXPECT_NEAR(session.project.annotations[0].offsetModel, 303, 2);
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(WallToolDispatchTest, TheWallPreviewFollowsTheTypedLength)
{
    click({0, 0});
    move({1500, 700}, Qt::NoButton);
    // The wall band, tinted in the brand colour, covers the typed end's way up the y axis.
    const QColor brand = Theme::instance().palette().brand;
    // The tint is blended with what lies below, so the test asks for clearly more red than blue,
    // not the exact colour, and requires the same of the brand colour itself.
    auto brandAt = [&](const QImage& image, geom::Vec2 mm) {
        const QColor c = image.pixelColor(at(mm).toPoint());
        return c.red() - c.blue() > 15 && brand.red() - brand.blue() > 15;
    };
    const QImage free = render();
    // Length and angle: 2400 at 90 degrees goes straight up from the origin, past the probe at
    // (30, 1800), while the free preview heads for (1500, 700) and misses it.
    type("2400;90");
    const QImage typed = render();
    typed.save(QString::fromStdString(shotFile("p2-wall-preview.png")));
    EXPECT_FALSE(brandAt(free, {30, 1800}));
    EXPECT_TRUE(brandAt(typed, {30, 1800}));
}

}  // namespace
}  // namespace qor::ui::testing
