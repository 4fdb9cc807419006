// Walk mode of the 3D view on a fake backend: entering once, the walker's fov and height limits,
// leaving with the orbit target ahead of the walker, and the orbit key card.

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QWheelEvent>

#include <chrono>
#include <thread>

#include "ui/view3d/key_card.h"
#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

using ViewportWalk = WidgetFixture;

// The spy counts changes of mode, not calls: the second setWalking(1) finds the view already
// walking and must add nothing, while the preset's return to orbit adds the second signal.
TEST_F(ViewportWalk, EnteringTwiceSignalsOnce)
{
    make(false);
    QSignalSpy changed(widget.get(), &ViewportWidget::navModeChanged);
    widget->setWalking(1);
    widget->setWalking(1);
    // An assertion that stops the test, because at(0) on the next line needs a recorded signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(widget->walking());
    // While walking, the view's camera stands at the walker's eye, so code that reads camera()
    // sees the walker's picture.
    EXPECT_NEAR(length(widget->camera().eye() - widget->walker().eye), 0.0, 1e-9);
    widget->setViewPreset(1, false);  // a preset needs orbit mode
    EXPECT_FALSE(widget->walking());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ViewportWalk, WalkerFovAndHeightLimits)
{
    struct Case {
        double orbitFov;
        double roomHeight;  // 0: no scene
        double fov;
        double maxHeight;
    };
    // An orbit fov of 90 comes down to 75, 40 goes up to 50, and 60 passes unchanged. The 2.5 m
    // room leaves 0.1 m under its ceiling; the same margin in the 1.05 m room would give 0.95, but
    // the limit stays at 1.0.
    const Case cases[] = {{90, 2.5, 75, 2.4}, {40, 1.05, 50, 1.0}, {60, 0, 60, 2.6}};
    for (const Case& c : cases) {
        make(false);
        if (c.roomHeight > 0) widget->setScene(boxScene(c.roomHeight));
        OrbitCamera camera = widget->camera();
        camera.fov = c.orbitFov;
        // The fov has to be set before walking starts, since the walker takes it over from the
        // orbit camera on entry.
        widget->setCamera(camera);
        widget->setWalking(1);
        EXPECT_DOUBLE_EQ(widget->walker().fov, c.fov);
        EXPECT_NEAR(widget->walker().maxHeight, c.maxHeight, 1e-6);
        // The eye starts at 1.6 m unless the limit is lower: 1.0 in the 1.05 m room.
        EXPECT_NEAR(widget->walker().eye.y, std::min(1.6, c.maxHeight), 1e-6);
    }
}

TEST_F(ViewportWalk, LeavingPutsTheTargetThreeMetresAhead)
{
    make(false);
    widget->setScene(boxScene(2.7, 4.0));
    DoorView door;
    door.valid = true;
    door.eye = Vec3{1.0, 1.6, 3.5};
    door.target = Vec3{1.0, 1.6, 0.5};
    widget->setDoorView(door);
    widget->setWalking(1);
    EXPECT_NEAR(length(widget->walker().eye - door.eye), 0.0, 1e-9);
    // The door view looks from z 3.5 to z 0.5, so three metres ahead of the walker is the door's
    // own target.
    const Vec3 ahead = widget->walker().eye + widget->walker().forward() * 3.0;
    widget->setWalking(0);
    EXPECT_NEAR(length(widget->camera().target - ahead), 0.0, 1e-6);
    // With the target 3 m ahead and a distance of 3, an orbit camera looking the same way has its
    // eye where the walker stood.
    EXPECT_NEAR(widget->camera().distance, 3.0, 1e-6);
    // The walker keeps its place for the next walk.
    widget->setWalking(1);
    EXPECT_NEAR(length(widget->walker().eye - door.eye), 0.0, 1e-9);
}

TEST_F(ViewportWalk, OrbitCardShowsAfterAPokeAndGoesOnAPress)
{
    make();
    widget->pokeNavigation();
    EXPECT_TRUE(widget->keyCard()->isVisible());
    EXPECT_DOUBLE_EQ(widget->keyCard()->opacity(), 1.0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &press);
    EXPECT_TRUE(widget->keyCard()->isHidden());
    // Walk mode brings the card back even though the press has just dismissed it.
    widget->setWalking(1);
    EXPECT_TRUE(widget->keyCard()->isVisible());
}

TEST_F(ViewportWalk, RightDragLooksAroundAndLeftDragStaysStill)
{
    make();
    widget->setScene(boxScene(2.7));
    widget->setWalking(1);
    // Positions are global so they compare directly with QCursor::pos(). These events do not move
    // the real pointer; any move of it seen below comes from setPos, here or in the widget.
    const auto mouse = [&](QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
        const QPointF local = widget->mapFromGlobal(QPointF(global));
        QMouseEvent event(type, local, QPointF(global), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget.get(), &event);
    };
    // Half the size, not rect().center(), which for a width of 640 gives 319 instead of 320; the
    // pointer is compared exactly below.
    const QPoint centre = widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2));
    const double yaw = widget->walker().yaw;
    mouse(QEvent::MouseButtonPress, centre + QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, centre + QPoint(80, 10), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, centre + QPoint(80, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(widget->walker().yaw, yaw);
    const QPoint before = centre + QPoint(30, 20);
    QCursor::setPos(before);
    mouse(QEvent::MouseButtonPress, before, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    // This lies 40 px right of the centre and 10 px right of the press, so there is a sideways
    // move to turn by from either point.
    mouse(QEvent::MouseMove, centre + QPoint(40, 0), Qt::NoButton, Qt::RightButton);
    EXPECT_NE(widget->walker().yaw, yaw);
    EXPECT_EQ(QCursor::pos(), centre);  // held in the middle while looking
    mouse(QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(QCursor::pos(), before);  // given back where the look began
    EXPECT_NE(widget->cursor().shape(), Qt::BlankCursor);
}

TEST_F(ViewportWalk, WheelChangesTheWalkingSpeed)
{
    make(false);
    widget->setWalking(1);
    const double distance = widget->camera().distance;
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget.get(), &wheel);
    EXPECT_NEAR(widget->walker().speed, 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(widget->camera().distance, distance);
}

TEST_F(ViewportWalk, AStalledTickMovesAsAQuarterSecond)
{
    make();
    widget->setFocus();
    widget->setWalking(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    QApplication::sendEvent(widget.get(), &press);
    // A copy taken with W already down; no timer runs between here and processEvents, so it holds
    // the state the overdue tick starts from.
    WalkCamera expected = widget->walker();
    // The GUI thread stalls for 700 ms; the next tick counts 0.25 s of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const Vec3 before = widget->walker().eye;
    // One pass of the event loop runs the overdue tick once.
    QCoreApplication::processEvents();
    ASSERT_GT(length(widget->walker().eye - before), 0.0);
    WalkInput forward;
    forward.forward = 1.0;
    // Replays the tick on the copy, with the same walls and full forward input. Had the widget
    // counted the whole 0.7 s, its eye would end elsewhere than after this 0.25 s step.
    expected.step(0.25, forward, widget->walkWalls());
    EXPECT_NEAR(length(widget->walker().eye - expected.eye), 0.0, 1e-9)
        << length(widget->walker().eye - before) << " " << length(expected.eye - before);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
    QApplication::sendEvent(widget.get(), &release);
}
