// Finding the selection on a fake backend: the hull and the sample points, flights to the selection
// and to boxes, and the visibility probe by read-back and by direct reads.

#include "ui/view3d/widget/widget_fixture.h"
#include "vec3_expect.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using qor::testing::expectNear;
using ui::testing::spin;
using ui::testing::waitUntil;

using ViewportFocus = WidgetFixture;

TEST(ViewportFocusGeometry, HullAndSamplePoints)
{
    EXPECT_TRUE(convexHull({{0, 0}, {1, 1}}).isEmpty());
    EXPECT_TRUE(convexHull({{0, 0}, {1, 1}, {2, 2}}).isEmpty());  // collinear
    const QPolygonF hull = convexHull({{0, 0}, {4, 0}, {2, 1}, {4, 3}, {0, 3}, {0, 0}});
    ASSERT_EQ(hull.size(), 4);
    EXPECT_EQ(hull.front(), QPointF(0, 0));
    const std::vector<QPointF> points = probeSamplePoints(QRectF(10, 20, 40, 80));
    ASSERT_EQ(points.size(), 9U);
    EXPECT_EQ(points[0], QPointF(30, 60));
    EXPECT_EQ(points[1], QPointF(30, 40));
    EXPECT_EQ(points[8], QPointF(40, 80));
}

TEST_F(ViewportFocus, FlightsToTheSelectionAndToBoxes)
{
    make(false);
    lookAtWall();
    widget->setWalking(1);
    widget->focusBounds(Box3{}, 0.0);
    EXPECT_TRUE(widget->walking());  // an empty box changes nothing
    Box3 room;
    room.extend(Vec3{0, 0, 0});
    room.extend(Vec3{4, 2.7, 3});
    widget->focusBounds(room, 45.0);
    EXPECT_FALSE(widget->walking());
    // The flight blends with the frames: the camera has not moved yet.
    const OrbitCamera start = widget->camera();
    widget->stopCameraAnimation();
    EXPECT_TRUE(sameCamera(widget->camera(), start));
}

TEST_F(ViewportFocus, FlightEndsFittingTheBox)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    Box3 room;
    room.extend(Vec3{0, 0, 0});
    room.extend(Vec3{4, 2.7, 3});
    OrbitCamera turned = widget->camera();
    turned.yaw = 45.0;
    const OrbitCamera end = fitCamera(turned, room, double(widget->width()) / widget->height());
    widget->focusBounds(room, 45.0);
    EXPECT_TRUE(waitUntil([&] { return sameCamera(widget->camera(), end); }, 2000));
}

TEST_F(ViewportFocus, ProbeReadsTheSelectionsIds)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    Box3 box;
    box.extend(Vec3{0.5, 0.5, 0});
    box.extend(Vec3{1.5, 1.5, 0});
    widget->setSelectionBounds(box);
    widget->setSelectedIds({1});
    // Not in the id buffer at any sample point: hidden.
    script->pickId = 7;
    spin(300);  // the camera settles
    widget->update();
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_EQ(script->frames.back().probePoints.size(), 9U);
    EXPECT_FALSE(widget->probeVisibility().visible);
    EXPECT_EQ(script->count("pickAt"), 9);
    // The read-back of the last frame answers for the same rectangle.
    script->probesReady = true;
    script->probeIds = {0, 1, 0};
    const VisibilityProbe probe = widget->probeVisibility();
    EXPECT_TRUE(probe.visible);
    EXPECT_EQ(script->count("pickAt"), 9);
    EXPECT_TRUE(QRectF(widget->rect()).contains(probe.rect));
    // Partly behind the eye: no target at all, and nothing requested per frame.
    box.extend(Vec3{1.0, 1.0, 9.0});
    widget->setSelectionBounds(box);
    widget->update();
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_TRUE(script->frames.back().probePoints.empty());
    EXPECT_FALSE(widget->probeVisibility().visible);
}

TEST_F(ViewportFocus, ShowSelectedWithoutSelectionGoesHome)
{
    make(false);
    lookAtWall();
    widget->setWalking(1);
    widget->showSelected();
    EXPECT_FALSE(widget->walking());
}

namespace {

/// The screen rectangle of the room box's corners in a view; empty when one lies behind the eye.
QRectF placed(const OrbitCamera& camera, const Box3& room, QSize view)
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int i = 0; i < 8; ++i) {
        const ScreenPoint s = project(camera, room.corner(i), view.width(), view.height(), 0.02);
        if (!s.visible) return {};
        left = std::min(left, s.x), right = std::max(right, s.x), top = std::min(top, s.y), bottom = std::max(bottom, s.y);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The framing moves of the view: Home, F, a flight to a box and the five standard views.
enum Move { Home, Selected, Flight, Door, Top, Front, Side };
constexpr Move kMoves[] = {Home, Selected, Flight, Door, Top, Front, Side};
const char* const kMoveNames[] = {"Home", "F", "a flight to the room", "from the door", "top", "front", "side"};

// Sizes the view, lays the part a 340 px panel on its right leaves (or the whole view) and the frame,
// and starts from the front view; the part's right edge as a share of the width.
double layPart(ViewportWidget& widget, QSize size, bool open, const FrameSettings& frame)
{
    widget.resize(size);
    const double right = open ? (size.width() - 340.0) / size.width() : 1.0;
    widget.setViewPart([right] { return QRectF(0.0, 0.0, right, 1.0); });
    widget.setFrame(frame, 0.0);
    widget.setViewPreset(2, false);
    return right;
}

// Presses one move; a flight looks from `yaw` (NaN: along the current look), a preset flies when
// `animated`.
void press(ViewportWidget& widget, Move move, const Box3& room, double yaw, bool animated)
{
    switch (move) {
    case Home: widget.homeView(); break;
    case Selected: widget.showSelected(); break;
    case Flight: widget.focusBounds(room, yaw); break;
    default: widget.setViewPreset(move == Door ? 0 : move == Top ? 1 : move == Front ? 3 : 4, animated);
    }
}

}  // namespace

// Home, F, every preset and a flight to a box frame the room in the part of the view the property
// panel floating over its right side leaves (or in the photo frame laid there): the room's box stands
// across the part's middle and wholly inside it, at 1440 × 900 and at 960 × 540, the panel open or
// closed, the frame on or off. The view from the door keeps its eye where it stands in the room and
// turns to have what it looks at in the part's middle.
TEST_F(ViewportFocus, FramingMovesCentreTheRoomInThePartThePanelsLeave)
{
    make(false);
    widget->setScene(boxScene(2.7, 3.0));
    const Box3 room = widget->sceneBounds();
    ASSERT_TRUE(room.valid());
    widget->setSelectionBounds(room);
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        widget->resize(size);
        widget->setViewPart({});
        widget->setFrame(FrameSettings{}, 0.0);
        widget->setViewPreset(0, false);
        const OrbitCamera door = widget->camera();
        for (const bool open : {true, false})
            for (const bool framed : {false, true})
                for (const Move move : kMoves) {
                    const std::string what = std::to_string(size.width()) + " × " + std::to_string(size.height()) +
                                             (open ? ", the panel open, " : ", the panel closed, ") +
                                             (framed ? "framed, " : "") + kMoveNames[move];
                    FrameSettings frame;
                    frame.enabled = framed;
                    const double right = layPart(*widget, size, open, frame);
                    press(*widget, move, room, 120.0, false);
                    OrbitCamera camera = widget->restingCamera();
                    widget->stopCameraAnimation();
                    widget->setCamera(camera);
                    // The lens the view draws with: the frame's, laid in the part.
                    widget->setFrame(frame, 0.0);
                    camera = widget->camera();
                    const FrameRect fr = widget->shownFrame();
                    const QRectF area = framed ? QRectF(fr.x, fr.y, fr.width, fr.height)
                                               : QRectF(0.0, 0.0, right * size.width(), size.height());
                    if (move == Door) {
                        expectNear(camera.eye(), door.eye(), 1e-9);
                        const ScreenPoint looked = project(camera, door.target, size.width(), size.height(), 0.02);
                        EXPECT_NEAR(looked.x, area.center().x(), 0.02 * area.width()) << what;
                        continue;
                    }
                    const QRectF box = placed(camera, room, size);
                    ASSERT_FALSE(box.isEmpty()) << what;
                    EXPECT_NEAR(box.center().x(), area.center().x(), 0.05 * area.width())
                        << what << ": the room's middle " << (box.center().x() - area.center().x()) / area.width() * 100
                        << " % of the part's width off its middle";
                    EXPECT_TRUE(area.contains(box)) << what << ": the room's box " << box.left() << "-" << box.right()
                                                    << " × " << box.top() << "-" << box.bottom() << " leaves the part "
                                                    << area.left() << "-" << area.right();
                }
    }
}

// Home, F, a flight to the room along the current look and every standard view pressed five times
// from the resting view, at 1440 × 900 and 960 × 540 with the property panel open, the frame off or
// on: each ends where the first press did, and the camera stays as the first press left it.
TEST_F(ViewportFocus, FramingPressedAgainLeavesTheFramedViewAsItIs)
{
    make(false);
    widget->setScene(boxScene(2.7, 3.0));
    const Box3 room = widget->sceneBounds();
    ASSERT_TRUE(room.valid());
    widget->setSelectionBounds(room);
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const bool framed : {false, true})
            for (const Move move : kMoves) {
                FrameSettings frame;
                frame.enabled = framed;
                layPart(*widget, size, true, frame);
                OrbitCamera first;
                for (int times = 1; times <= 5; ++times) {
                    press(*widget, move, room, std::nan(""), true);
                    const OrbitCamera end = widget->restingCamera();
                    widget->setCamera(end);
                    if (times == 1) first = end;
                    EXPECT_TRUE(sameCamera(end, first))
                        << size.width() << (framed ? " framed, " : ", ") << kMoveNames[move] << " pressed " << times
                        << " times: yaw " << end.yaw << " against " << first.yaw << ", pitch " << end.pitch
                        << " against " << first.pitch;
                }
            }
}

// Home with the property panel open on the right or the catalogue on the left, at 1440 × 900 and at
// 960 × 540, then a left drag of 300 or 600 px (a turn of 90° or 180°) pressed over the empty background:
// the camera turns about the room's middle where the picture shows it, so the middle keeps its place and
// the room's box (square in plan, so that each of these turns shows it as Home did) stays in the part
// the panel leaves.
TEST_F(ViewportFocus, AnOrbitFromTheBackgroundKeepsTheRoomInThePartThePanelsLeave)
{
    make(false);
    widget->setScene(boxScene(2.7, 3.0));
    const Box3 room = widget->sceneBounds();
    ASSERT_TRUE(room.valid());
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)})
        for (const bool onLeft : {false, true})
            for (const int drag : {300, 600}) {
                widget->resize(size);
                const double panel = 340.0 / size.width();
                const QRectF share = onLeft ? QRectF(panel, 0.0, 1.0 - panel, 1.0) : QRectF(0.0, 0.0, 1.0 - panel, 1.0);
                widget->setViewPart([share] { return share; });
                widget->setViewPreset(2, false);  // Home, without its flight
                const ScreenPoint before = project(widget->camera(), room.centre(), size.width(), size.height(), 0.02);
                const QPoint from(onLeft ? size.width() - 20 : 20, 20);
                const int sign = onLeft ? -1 : 1;
                const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
                    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
                    QApplication::sendEvent(widget.get(), &event);
                };
                send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
                for (int step = 1; step <= 10; ++step)
                    send(QEvent::MouseMove, from + QPoint(sign * drag * step / 10, 0), Qt::NoButton, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, from + QPoint(sign * drag, 0), Qt::LeftButton, Qt::NoButton);
                const std::string what = std::to_string(size.width()) +
                                         (onLeft ? ", the panel on the left, " : ", the panel on the right, ") +
                                         std::to_string(drag) + " px";
                const ScreenPoint after = project(widget->camera(), room.centre(), size.width(), size.height(), 0.02);
                EXPECT_NEAR(after.x, before.x, 1.0) << what << ": the room's middle keeps its place";
                EXPECT_NEAR(after.y, before.y, 1.0) << what << ": the room's middle keeps its place";
                // The part, less the few pixels by which Home's fit may touch its edge.
                const double mx = 0.01 * size.width(), my = 0.015 * size.height();
                const QRectF area = QRectF(share.left() * size.width(), 0.0, share.width() * size.width(), size.height())
                                        .adjusted(-mx, -my, mx, my);
                const QRectF box = placed(widget->camera(), room, size);
                ASSERT_FALSE(box.isEmpty()) << what;
                EXPECT_TRUE(area.contains(box)) << what << ": the room's box " << box.left() << "-" << box.right() << " × "
                                                << box.top() << "-" << box.bottom() << " leaves the part " << area.left()
                                                << "-" << area.right() << " × 0-" << area.bottom();
            }
}
