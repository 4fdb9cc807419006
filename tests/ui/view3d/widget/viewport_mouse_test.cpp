// Mouse and wheel over the 3D view on a fake backend (no GPU pick, so the CPU ray cast answers):
// the click threshold, picks by kind with Ctrl on block faces, orbit and pan, brush hover and
// clicks, and the wheel on a widget of zero size.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

// Sends mouse and wheel events to the widget and checks the signals and the camera that result.
// Each test starts with the camera facing the wall, and at() turns a point of the room into the
// pixel where the current camera shows it, so clicks are aimed in room coordinates. drag() is a
// press, one move and a release; with equal or nearly equal ends it serves as a click. The move
// names no button of its own and carries the held one in the button state, as Qt delivers it.
// Events are handled before send() returns, so no waiting is needed.
struct ViewportMouse : WidgetFixture {
    void SetUp() override
    {
        make(false);
        lookAtWall();
    }

    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, mods);
        QApplication::sendEvent(widget.get(), &event);
    }

    void drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, from, button, button, mods);
        send(QEvent::MouseMove, to, Qt::NoButton, button, mods);
        send(QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
    }
};

}  // namespace

TEST_F(ViewportMouse, ClicksReportWhatIsUnderTheCursor)
{
    QSignalSpy surface(widget.get(), &ViewportWidget::surfacePicked);
    QSignalSpy block(widget.get(), &ViewportWidget::blockClicked);
    QSignalSpy object(widget.get(), &ViewportWidget::objectPicked);
    QSignalSpy nothing(widget.get(), &ViewportWidget::picked);
    const QPoint left = at(1.0, 1.5, 0.0);
    const QPoint right = at(2.6, 1.5, 0.0);
    // The distance is the sum of both axes: 2 + 1 = 3 is still a click, while 2 + 2 = 4 in the
    // last call is a drag and must report nothing.
    drag(left, left + QPoint(2, 1), Qt::LeftButton);  // 3 pixels: still a click
    // With Ctrl, this wall face reports its block b1 instead of the surface. The next click, on
    // wall:1, has no block to report and falls back to the surface, which is why there are two
    // surface picks and one block click.
    drag(left, left, Qt::LeftButton, Qt::ControlModifier);
    drag(right, right, Qt::LeftButton, Qt::ControlModifier);
    drag(at(3.3, 0.7, 0.5), at(3.3, 0.7, 0.5), Qt::LeftButton, Qt::ShiftModifier);
    drag(QPoint(2, 2), QPoint(2, 2), Qt::LeftButton);
    drag(left, left + QPoint(2, 2), Qt::LeftButton);  // 4 pixels: a drag
    ASSERT_EQ(surface.count(), 2);
    EXPECT_EQ(surface.at(0).at(1).toString(), QStringLiteral("wall:0"));
    EXPECT_EQ(surface.at(1).at(1).toString(), QStringLiteral("wall:1"));
    ASSERT_EQ(block.count(), 1);
    EXPECT_EQ(block.at(0).at(1).toString(), QStringLiteral("solid"));
    EXPECT_EQ(block.at(0).at(2).toString(), QStringLiteral("b1"));
    ASSERT_EQ(object.count(), 1);
    EXPECT_EQ(object.at(0).at(1).toString(), QStringLiteral("o1"));
    // A click into empty space is reported too, with an empty id, so that a listener can clear its
    // selection.
    ASSERT_EQ(nothing.count(), 1);
    EXPECT_TRUE(nothing.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(widget->nodeNameAt(at(3.3, 0.7, 0.5)), QStringLiteral("cabinet"));
    EXPECT_EQ(widget->meshIndexAt(QPoint(2, 2)), -1);
}

TEST_F(ViewportMouse, LeftDragOrbitsShiftOrRightDragPans)
{
    const OrbitCamera start = widget->camera();
    // The corner pixel shows nothing of the scene, so there is no hit to turn about and the target
    // has to stay where it is.
    drag(QPoint(2, 2), QPoint(40, 2), Qt::LeftButton);
    EXPECT_NE(widget->camera().yaw, start.yaw);
    EXPECT_NEAR(length(widget->camera().target - start.target), 0.0, 1e-9);  // empty space: about the target
    for (const auto& [button, mods] : {std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                       std::pair{Qt::RightButton, Qt::KeyboardModifiers()}}) {
        // Both ways of panning start from the same camera, so the second is not measured from
        // where the first one ended.
        widget->setCamera(start);
        const QPoint from = at(1.0, 1.5, 0.0);
        drag(from, from + QPoint(30, 0), button, mods);
        // An exact comparison: a pan shifts the target and must not touch the angle at all.
        EXPECT_DOUBLE_EQ(widget->camera().yaw, start.yaw);
        // The wall point under the press follows the cursor.
        EXPECT_NEAR(at(1.0, 1.5, 0.0).x(), from.x() + 30, 1.0);
    }
}

TEST_F(ViewportMouse, BrushModeHoversAndClicksSurfacesAndObjects)
{
    QSignalSpy hovered(widget.get(), &ViewportWidget::surfaceHovered);
    QSignalSpy clicked(widget.get(), &ViewportWidget::surfaceClicked);
    QEvent leave(QEvent::Leave);
    widget->setSurfaceMode(true, Qt::CrossCursor);
    // Leaving without having hovered anything stays silent, since there is no hover to take back.
    QApplication::sendEvent(widget.get(), &leave);
    EXPECT_EQ(hovered.count(), 0);  // nothing hovered yet
    send(QEvent::MouseMove, at(1.0, 1.5, 0.0), Qt::NoButton, Qt::NoButton);
    // Still on wall:0, only 0.1 further along. Hover is reported when the surface changes, not for
    // each move, so the count stays at 1.
    send(QEvent::MouseMove, at(1.1, 1.5, 0.0), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered.at(0).at(1).toString(), QStringLiteral("wall:0"));
    drag(at(3.3, 0.7, 0.5), at(3.3, 0.7, 0.5), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    // Objects arrive through the same signal as surfaces, told apart by the prefix before their
    // id.
    EXPECT_EQ(clicked.at(0).at(1).toString(), QStringLiteral("object:o1"));
    QApplication::sendEvent(widget.get(), &leave);
    // Leaving now adds one report with an empty key, which ends the hover on wall:0. The click on
    // the object in between added none.
    ASSERT_EQ(hovered.count(), 2);
    EXPECT_TRUE(hovered.at(1).at(1).toString().isEmpty());
}

TEST_F(ViewportMouse, WheelZoomsTowardsTheCursorEvenAtZeroSize)
{
    const double before = widget->camera().distance;
    const QPoint p = at(1.0, 1.5, 0.0);
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user, which
    // zooms in.
    QWheelEvent in(QPointF(p), widget->mapToGlobal(QPointF(p)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.get(), &in);
    EXPECT_LT(widget->camera().distance, before);
    // A minimum size would keep resize() from reaching zero, so it is lifted first.
    widget->setMinimumSize(0, 0);
    widget->resize(0, 0);
    const double small = widget->camera().distance;
    // The same event again, now with no width or height to divide by. Zooming must still work, and
    // a division by zero would show as a target that is no longer finite.
    QApplication::sendEvent(widget.get(), &in);
    EXPECT_LT(widget->camera().distance, small);
    EXPECT_TRUE(std::isfinite(widget->camera().target.x));
}
