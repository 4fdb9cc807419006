// Gizmo drags of the 3D view on a fake backend: hovering a handle, an arrow drag in plan
// millimetres, the ring turning in degrees, a free move from inside the gizmo, and a light gizmo
// without a ring.

#include <QApplication>
#include <QMouseEvent>

#include "scene/view/move_gizmo.h"
#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

struct ViewportGizmo : WidgetFixture {
    void SetUp() override
    {
        make(false);
        lookAtWall();
        OrbitCamera camera;
        camera.target = Vec3{1.5, 0.3, 2.0};
        camera.yaw = 0.0;
        camera.pitch = 30.0;
        camera.distance = 4.0;
        widget->setCamera(camera);
        widget->setGizmo(gizmo(false));
    }

    static Gizmo gizmo(bool light)
    {
        Gizmo g;
        g.valid = true;
        g.roomId = "r1";
        g.itemId = light ? "l1" : "o1";
        g.isLight = light;
        g.corners = {Vec3{1.2, 0, 2.3}, Vec3{1.8, 0, 2.3}, Vec3{1.8, 0, 1.7}, Vec3{1.2, 0, 1.7},
                     Vec3{1.2, 0.6, 2.3}, Vec3{1.8, 0.6, 2.3}, Vec3{1.8, 0.6, 1.7}, Vec3{1.2, 0.6, 1.7}};
        g.base = Vec3{1.5, 0, 2};
        g.centre = Vec3{1.5, 0.3, 2};
        g.ringRadius = light ? 0.0 : 0.5;
        return g;
    }

    QPoint arrowPoint(int axis) const
    {
        const scene::MoveGizmo axes =
            scene::makeMoveGizmo(widget->camera(), Vec3{1.5, 0.3, 2}, 0.0, widget->height());
        const Vec3 p = axes.origin + axes.axes[axis] * (0.6 * axes.size);
        return at(p.x, p.y, p.z);
    }

    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, mods);
        QApplication::sendEvent(widget.get(), &event);
    }

    void leftDrag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, mods);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, mods);
    }
};

}  // namespace

TEST_F(ViewportGizmo, HoveringAHandleShowsTheMoveCursor)
{
    send(QEvent::MouseMove, arrowPoint(0), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeAllCursor);
    send(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dragHint(3), QString::fromUtf8("Тяните вверх или вниз"));
    EXPECT_TRUE(dragHint(9).isEmpty());
}

TEST_F(ViewportGizmo, ArrowDragReportsPlanMillimetresSinceThePress)
{
    QSignalSpy dragging(widget.get(), &ViewportWidget::objectDragging);
    const QPoint from = arrowPoint(0);
    leftDrag(from, from + QPoint(40, 0), Qt::ShiftModifier);
    ASSERT_EQ(dragging.count(), 2);
    const QList<QVariant> last = dragging.at(1);
    EXPECT_EQ(last.at(1).toString(), QStringLiteral("o1"));
    EXPECT_GT(last.at(2).toDouble(), 50.0);                  // along plan x
    EXPECT_NEAR(last.at(3).toDouble(), 0.0, 1e-6);           // nothing across
    EXPECT_NEAR(last.at(4).toDouble(), 0.0, 1e-6);           // nothing up
    EXPECT_EQ(last.at(6).toInt(), 1);
    EXPECT_TRUE(last.at(7).toBool());                         // Shift: fine steps
    EXPECT_FALSE(dragging.at(0).at(8).toBool());
    EXPECT_TRUE(last.at(8).toBool());
    EXPECT_DOUBLE_EQ(dragging.at(0).at(2).toDouble(), last.at(2).toDouble());
}

TEST_F(ViewportGizmo, RingTurnsInPlanDegrees)
{
    QSignalSpy dragging(widget.get(), &ViewportWidget::objectDragging);
    leftDrag(at(1.5, 0, 2.5), at(2.0, 0, 2.0));
    ASSERT_EQ(dragging.count(), 2);
    EXPECT_NEAR(dragging.at(1).at(5).toDouble(), 90.0, 3.0);
    EXPECT_EQ(dragging.at(1).at(6).toInt(), 0);
}

TEST_F(ViewportGizmo, RingDragsSayTheyAreOnTheRing)
{
    // Every step of a drag begun on the ring says so, whatever angle it has reached (the view takes
    // a ring drag for a turn even at exactly 0°).
    QSignalSpy dragging(widget.get(), &ViewportWidget::objectDragging);
    leftDrag(at(1.5, 0, 2.5), at(2.0, 0, 2.0));
    ASSERT_FALSE(dragging.isEmpty());
    EXPECT_TRUE(dragging.last().at(8).toBool());
    for (const QList<QVariant>& step : dragging) EXPECT_TRUE(step.at(9).toBool());
    // The body and the arrows are no ring drags.
    dragging.clear();
    leftDrag(at(1.25, 0.55, 2.25), at(1.25, 0.55, 2.25) + QPoint(-30, 0));
    const QPoint arrow = arrowPoint(0);
    leftDrag(arrow, arrow + QPoint(40, 0));
    ASSERT_FALSE(dragging.isEmpty());
    for (const QList<QVariant>& step : dragging) EXPECT_FALSE(step.at(9).toBool());
}

TEST_F(ViewportGizmo, InsideTheGizmoMovesTheItemOnItsBasePlane)
{
    QSignalSpy dragging(widget.get(), &ViewportWidget::objectDragging);
    leftDrag(at(1.25, 0.55, 2.25), at(1.25, 0.55, 2.25) + QPoint(-30, 0));
    ASSERT_EQ(dragging.count(), 2);
    EXPECT_LT(dragging.at(1).at(2).toDouble(), 0.0);
    EXPECT_EQ(dragging.at(1).at(4).toDouble(), 0.0);
    EXPECT_EQ(dragging.at(1).at(6).toInt(), 0);
}

TEST_F(ViewportGizmo, LightGizmoHasNoRingAndClicksInsideReportTheLight)
{
    widget->setGizmo(gizmo(true));
    QSignalSpy lightDrag(widget.get(), &ViewportWidget::lightDragging);
    QSignalSpy nothing(widget.get(), &ViewportWidget::picked);
    QSignalSpy light(widget.get(), &ViewportWidget::lightPicked);
    leftDrag(at(1.5, 0, 2.5), at(2.0, 0, 2.0));
    EXPECT_EQ(lightDrag.count(), 0);
    const QPoint inside = at(1.25, 0.55, 2.25);
    leftDrag(inside, inside);
    ASSERT_EQ(light.count(), 1);
    EXPECT_EQ(light.at(0).at(1).toString(), QStringLiteral("l1"));
}

TEST_F(ViewportGizmo, AnArrowDragStopsFiftyMetresFromItsStart)
{
    QSignalSpy dragging(widget.get(), &ViewportWidget::objectDragging);
    const QPoint from = arrowPoint(0);
    for (const int far : {6000, -6000}) {
        leftDrag(from, from + QPoint(far, 0));
        ASSERT_FALSE(dragging.isEmpty());
        EXPECT_NEAR(dragging.last().at(2).toDouble(), far > 0 ? 50000.0 : -50000.0, 1e-6) << far;
        dragging.clear();
    }
}

TEST_F(ViewportGizmo, DuringAnArrowDragOnlyThatArrowIsPainted)
{
    const OrbitCamera camera = widget->camera();
    widget->show();
    ASSERT_TRUE(ui::testing::waitUntil([&] { return !widget->scenePending(); }));
    widget->setCamera(camera);
    const auto bluish = [](QColor c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 30; };
    const QPoint up = arrowPoint(2);
    ASSERT_TRUE(bluish(widget->grabFramebuffer().pixelColor(up))) << "the vertical arrow, before the drag";
    const QPoint from = arrowPoint(0);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(framesDrawn(1));
    const QImage during = widget->grabFramebuffer();
    EXPECT_FALSE(bluish(during.pixelColor(up))) << "the other arrows are hidden while one is dragged";
    const QPoint dragged = arrowPoint(0);
    const QColor x = during.pixelColor(dragged + QPoint(30, 0));
    send(QEvent::MouseButtonRelease, from + QPoint(30, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(x, widget->accentColor()) << "the dragged arrow stays, lit";
}

// While the view still shows the picture of an earlier camera (a new frame drawn in slices after Home
// or F), the gizmo drawn over it is made with that picture's camera: it spans on the view what the
// picture's camera gives it, not the size of the camera still being drawn, which from four times as far
// makes it four times as large over the nearer picture.
TEST_F(ViewportGizmo, OverAnOlderPictureTheGizmoIsMadeWithThePicturesCamera)
{
    make(true);
    lookAtWall();
    OrbitCamera near;
    near.target = Vec3{1.5, 0.3, 2.0};
    near.yaw = 0.0;
    near.pitch = 30.0;
    near.distance = 2.0;
    widget->setCamera(near);
    ASSERT_TRUE(framesDrawn(1));
    script->shown = {near, widget->width(), widget->height()};
    OrbitCamera far = near;
    far.distance = 8.0;
    widget->setCamera(far);
    widget->setGizmo({});
    const QImage bare = widget->grabFramebuffer();
    widget->setGizmo(gizmo(true));  // without its ring, which keeps its size in the room
    const QImage drawn = widget->grabFramebuffer();
    // How far the gizmo's strokes reach from the picture's middle.
    double reach = 0.0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != bare.pixel(x, y))
                reach = std::max(reach, std::hypot(x - drawn.width() / 2.0, y - drawn.height() / 2.0));
    const scene::MoveGizmo seen = scene::makeMoveGizmo(near, Vec3{1.5, 0.3, 2}, 0.0, widget->height());
    double longest = 0.0;
    for (const Vec3& axis : seen.axes) {
        const ScreenPoint p = project(near, seen.origin + axis * seen.size, widget->width(), widget->height(), 0.02);
        longest = std::max(longest, std::hypot(p.x - widget->width() / 2.0, p.y - widget->height() / 2.0));
    }
    EXPECT_GT(reach, 0.5 * longest) << "the gizmo is drawn";
    EXPECT_LT(reach, 1.2 * longest + 6.0) << "at the size the picture's camera gives it";
}
