// The tour plan: its transform, the hit order of noses and dots, drags kept inside the room, the
// heading drag, the capture lock; and the panorama strip's frame.

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "ui/cloud/pano_strip.h"
#include "ui/cloud/tour_plan_view.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

// sendEvent() delivers at once, so a test can check the result on its next line. A release reports
// no buttons as held, while presses and moves report the given one, as Qt does for real input.
void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(type, at, at, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

TEST(TourPlanTransform, FitsByTheLimitingSide)
{
    // The second room has no corners and must not affect the fit.
    const std::vector<geom::Polygon> rooms{geom::rect(0, 0, 2000, 1000), {}};
    // 32 px stay free on each side. By height the scale is 236 / 1000 = 0.236, by width it would
    // be 936 / 2000 = 0.468, and the smaller one wins.
    const TourPlanTransform wide = tourPlanTransform(rooms, {{0, 0}, {0, 0}}, 1000, 300, 16);
    EXPECT_DOUBLE_EQ(wide.scale, (300.0 - 64) / 1000);  // a flat widget fits by height
    // Plan y grows upwards and screen y downwards, so plan 0 lies at the bottom margin, at 268 px.
    EXPECT_NEAR(wide.toScreen({0, 0}).y(), 300 - 32, 1e-9);
    EXPECT_NEAR(wide.toScreen({0, 1000}).y(), 32, 1e-9);
    // Here the width limits: 336 / 2000 = 0.168 against 936 / 1000 by height. The empty list of
    // offsets leaves the room at the plan's origin.
    const TourPlanTransform tall = tourPlanTransform(rooms, {}, 400, 1000, 16);
    EXPECT_DOUBLE_EQ(tall.scale, (400.0 - 64) / 2000);
    EXPECT_NEAR(tall.toScreen({0, 0}).x(), 32, 1e-9);
    // toPlan() must undo toScreen(), as drags turn mouse positions back into plan millimetres.
    const geom::Vec2 back = tall.toPlan(tall.toScreen({700, 300}));
    EXPECT_NEAR(back.x, 700, 1e-9);
    EXPECT_NEAR(back.y, 300, 1e-9);
    // Nothing to fit gives no extent to divide by, so the transform falls back to scale 1 and
    // origin 0.
    const TourPlanTransform none = tourPlanTransform({{}}, {}, 400, 300, 16);
    EXPECT_EQ(none.scale, 1.0);
    EXPECT_EQ(none.ox, 0.0);
}

// The view works on the fixture's own vector through a pointer, so a drag is checked by reading
// points directly. Their x and y are local to the room: the second point's x of 1000 is 3000 on
// the plan, because its room is offset by 2000.
class TourPlan : public ::testing::Test {
protected:
    TourPlan()
    {
        Theme::instance().apply(1);
        view.resize(464, 264);  // 400 × 200 inside the margins: 1 px per 10 mm
        view.setRooms({geom::rect(0, 0, 2000, 2000), geom::rect(0, 0, 2000, 2000)}, {{0, 0}, {2000, 0}});
        points = {{"p1", "A", 0, "a", 1000, 1000, 1500, 90}, {"p2", "B", 1, "b", 1000, 1000, 1500, 0}};
        view.setPoints(&points);
        view.onChanged = [this] { ++changes; };
    }
    QPointF screen(geom::Vec2 plan) const { return view.viewTransform().toScreen(plan); }
    TourPlanView view{nullptr};
    std::vector<TourPoint> points;
    int changes = 0;
};

TEST_F(TourPlan, NoseBeforeDotAndEarlierPointsFirst)
{
    // Set by hitTest() to tell which part was hit: true for the nose, false for the dot.
    bool nose = false;
    const QPointF dot = screen({1000, 1000});
    EXPECT_EQ(view.hitTest(dot, nose), 0);
    EXPECT_FALSE(nose);
    EXPECT_EQ(view.hitTest(view.nosePosition(points[0]), nose), 0);
    EXPECT_TRUE(nose);
    EXPECT_NEAR(view.nosePosition(points[0]).x() - dot.x(), 26, 1e-9);  // heading 90 points right
    EXPECT_EQ(view.hitTest(dot + QPointF(0, 13.5), nose), 0);            // within 14 px of the dot
    // 30 px straight below the dot is beyond the dot's reach and away from the nose, which points
    // right.
    EXPECT_EQ(view.hitTest(dot + QPointF(0, 30), nose), -1);
    // The second point's dot under the first point's nose: the first point wins, by its nose.
    points[1].x = 1000 - 2000 + 260;
    // The second dot is now at plan x 2000 - 740 = 1260, which is 260 mm or 26 px right of the
    // first dot and so exactly at the first nose.
    EXPECT_EQ(view.hitTest(view.nosePosition(points[0]), nose), 0);
    EXPECT_TRUE(nose);
}

TEST_F(TourPlan, DragsMoveInsideTheRoomAndTurnTheView)
{
    const QPointF dot = screen({1000, 1000});
    mouse(view, QEvent::MouseButtonPress, dot);
    mouse(view, QEvent::MouseMove, screen({1500, 400}));
    EXPECT_NEAR(points[0].x, 1500, 1e-6);
    EXPECT_NEAR(points[0].y, 400, 1e-6);
    // The position is not clamped to the wall at 2000: a move outside the room is ignored and the
    // last one inside, 1500, stays.
    mouse(view, QEvent::MouseMove, screen({2500, 400}));  // into the next room: stays
    EXPECT_NEAR(points[0].x, 1500, 1e-6);
    mouse(view, QEvent::MouseButtonRelease, screen({2500, 400}));
    // Press, two moves and release make one change, not one for each move.
    EXPECT_EQ(changes, 1);

    const QPointF nose = view.nosePosition(points[1]);
    mouse(view, QEvent::MouseButtonPress, nose);
    // The second point stands at plan (3000, 1000), so the target lies straight below it, and
    // heading 180 points down the plan.
    mouse(view, QEvent::MouseMove, screen({2000 + 1000, 0}));  // straight down the plan
    EXPECT_NEAR(points[1].heading, 180, 1e-6);
    // From the dot to itself there is no direction, so the previous heading must survive.
    mouse(view, QEvent::MouseMove, screen({2000 + 1000, 1000}));  // onto the dot: kept
    EXPECT_NEAR(points[1].heading, 180, 1e-6);
    mouse(view, QEvent::MouseButtonRelease, nose);
    EXPECT_EQ(changes, 2);

    // A click without a move counts; the right button and a running capture start nothing.
    mouse(view, QEvent::MouseButtonPress, screen({3000, 1000}));
    mouse(view, QEvent::MouseButtonRelease, screen({3000, 1000}));
    EXPECT_EQ(changes, 3);
    mouse(view, QEvent::MouseButtonPress, screen({3000, 1000}), Qt::RightButton);
    mouse(view, QEvent::MouseButtonRelease, screen({3000, 1000}), Qt::RightButton);
    // Index 0 marks a capture in progress; from then on presses are ignored, so the count stays at
    // 3 and the point does not move.
    view.setProgress(0, {false, false});
    mouse(view, QEvent::MouseButtonPress, screen({3000, 1000}));
    mouse(view, QEvent::MouseMove, screen({3200, 1200}));
    mouse(view, QEvent::MouseButtonRelease, screen({3200, 1200}));
    EXPECT_EQ(changes, 3);
    EXPECT_NEAR(points[1].x, 1000, 1e-6);
}

TEST_F(TourPlan, PaintsRoomsAndPointsWithTheirProgress)
{
    // The first point is done and the second, index 1, is being captured.
    view.setProgress(1, {true, false});
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), Theme::instance().palette().canvas);
    // This spot is 50 px left of and 70 px above the first dot, clear of its drawing, so it shows
    // the plain room fill.
    EXPECT_EQ(shot.pixelColor(screen({500, 1700}).toPoint()), Theme::instance().palette().roomFill);
    const QPoint done = screen({1000, 1000}).toPoint() + QPoint(-6, 0);  // inside the filled dot, off the tick
    EXPECT_EQ(shot.pixelColor(done), Theme::instance().palette().text);
    const QPoint capturing = view.nosePosition(points[1]).toPoint();
    EXPECT_EQ(shot.pixelColor(capturing), Theme::instance().palette().accent);
}

TEST(PanoStrip, TwoToOneFrameWithBandsAndTheLastPicture)
{
    // A height of 200 gives a 2:1 frame 400 wide, leaving bands of (600 - 400) / 2 = 100 px at the
    // sides. In the square below, the width limits and the bands go above and below.
    EXPECT_EQ(panoramaFrame({600, 200}), QRectF(100, 0, 400, 200));
    EXPECT_EQ(panoramaFrame({400, 400}), QRectF(0, 100, 400, 200));
    Theme::instance().apply(1);
    PanoStrip strip(nullptr);
    EXPECT_EQ(strip.minimumHeight(), 150);
    EXPECT_TRUE(strip.hasHeightForWidth());
    // Half the width in whole pixels: 601 / 2 gives 300.
    EXPECT_EQ(strip.heightForWidth(601), 300);
    strip.resize(600, 200);
    const QImage empty = strip.grab().toImage();
    EXPECT_EQ(empty.pixelColor(300, 10), Theme::instance().palette().photoBg);
    bool text = false;
    // Where the glyphs fall depends on the font, so the middle row is scanned for any pixel that
    // differs from the background.
    for (int x = 100; x < 500; ++x) text = text || empty.pixelColor(x, 100) != Theme::instance().palette().photoBg;
    EXPECT_TRUE(text);
    // A square picture tells stretching from fitting: with its proportions kept it would cover x
    // 200 to 400, and the pixel at 480 would not be red.
    QImage square(50, 50, QImage::Format_RGB32);
    square.fill(Qt::red);
    strip.setImage(square);
    const QImage shown = strip.grab().toImage();
    EXPECT_EQ(shown.pixelColor(300, 100), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(480, 100), QColor(Qt::red));  // stretched to the frame
    EXPECT_NE(shown.pixelColor(50, 100), QColor(Qt::red));   // the band left of it
}

}  // namespace
}  // namespace qor::ui
