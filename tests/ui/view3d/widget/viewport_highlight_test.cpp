// Highlights of the 3D view on a fake backend: outlines with holes and the label box, id lists that
// repaint only on change, overlay lines handed over before and after start-up, place targets and
// place mode.

#include <QApplication>
#include <QMouseEvent>

#include "ui/view3d/widget/widget_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::spin;
using ui::testing::waitUntil;

using ViewportHighlight = WidgetFixture;

TEST_F(ViewportHighlight, OutlinesNeedThreePointsAndInnerLoopsAreHoles)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    const auto square = [](double x0, double x1, double y0, double y1) {
        return std::vector<Vec3>{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    };
    widget->setHighlight({square(0.2, 3.8, 0.2, 2.5), square(1.5, 2.5, 1.0, 1.7),
                          {{3.0, 0.3, 0}, {3.7, 0.3, 0}}},
                         {});
    const QImage picture = widget->grabFramebuffer();
    picture.save(QStringLiteral("/tmp/v4-highlight.png"));
    const auto tint = [&](QPoint p) { return picture.pixelColor(p).blue(); };
    const int background = tint(QPoint(2, 2));
    EXPECT_GT(tint(at(0.6, 2.0, 0)), background + 20);  // inside the outer loop
    EXPECT_LE(tint(at(2.0, 1.35, 0)), background + 2);  // the hole
}

TEST(ViewportHighlightLabel, FlipsLeftNearTheRightEdgeAndStaysAboveTheBottom)
{
    const QSize widget(400, 300);
    struct Case {
        QPoint hover;
        QRectF box;
    };
    const Case cases[] = {
        {{100, 100}, {116, 120, 66, 22}},
        {{350, 100}, {270, 120, 66, 22}},
        {{100, 290}, {116, 272, 66, 22}},
    };
    for (const Case& c : cases) EXPECT_EQ(highlightLabelBox(c.hover, 50, widget), c.box) << c.hover.x();
}

TEST_F(ViewportHighlight, SameIdsTwiceRepaintOnce)
{
    make();
    lookAtWall();
    ASSERT_TRUE(framesDrawn(1));
    spin(100);
    widget->setSelectedIds({1, 2});
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_EQ(script->frames.back().view.selectedIds, (std::vector<std::uint32_t>{1, 2}));
    spin(100);
    const int frames = script->count("render");
    widget->setSelectedIds({1, 2});
    widget->setHoveredIds({});
    spin(150);
    EXPECT_EQ(script->count("render"), frames);
}

TEST_F(ViewportHighlight, OverlayLinesWaitForStartUpAndHighlightsAreNeverFaded)
{
    make(false);
    widget->setSeamLines({{0, 0, 0}, {1, 0, 0}}, {1, 1, 1, 0.5F}, {0, 0, -1});
    widget->setHighlightLines({{0, 1, 0}, {1, 1, 0}, {2, 2, 2}}, QColor(255, 0, 0));
    EXPECT_EQ(script->count("setOverlayLines"), 0);
    widget->show();
    ASSERT_TRUE(waitUntil([&] { return script->count("setOverlayLines") == 1; }));
    EXPECT_EQ(script->overlayPoints.size(), 5U);  // the odd point is the backend's to drop
    EXPECT_EQ(script->overlayColors, (std::vector<float>{1, 1, 1, 0.5F, 1, 0, 0, 1}));
    EXPECT_EQ(script->overlayNormals, (std::vector<float>{0, 0, -1, 0, 0, 0}));
}

TEST_F(ViewportHighlight, PlaceTargetAndPlaceMode)
{
    make(false);
    lookAtWall();
    Vec3 hit;
    QString room;
    QString key;
    ASSERT_TRUE(widget->placeTarget(at(1.0, 1.5, 0), hit, room, key));
    EXPECT_EQ(key, QStringLiteral("wall:0"));
    EXPECT_NEAR(hit.z, 0.0, 1e-6);
    ASSERT_TRUE(widget->placeTarget(at(3.3, 0.7, 0.5), hit, room, key));
    EXPECT_EQ(room, QStringLiteral("r1"));
    EXPECT_TRUE(key.isEmpty());
    EXPECT_FALSE(widget->placeTarget(QPoint(2, 2), hit, room, key));
    widget->setCursor(Qt::WaitCursor);
    widget->setPlacing(false);
    EXPECT_EQ(widget->cursor().shape(), Qt::WaitCursor);
    widget->setPlacing(true);
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    QSignalSpy clicked(widget.get(), &ViewportWidget::placeClicked);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 50), widget->mapToGlobal(QPointF(50, 50)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget.get(), &press);
    QApplication::sendEvent(widget.get(), &release);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toPoint(), QPoint(50, 50));
}
