// Finding the selection on a fake backend: the hull and the sample points, flights to the selection
// and to boxes, and the visibility probe by read-back and by direct reads.

#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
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
