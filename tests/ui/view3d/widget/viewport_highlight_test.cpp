// Highlights of the 3D view on a fake backend: outlines with holes and the label box, id lists that
// repaint only on change, overlay lines handed over before and after start-up, place targets and
// place mode.

#include <QApplication>
#include <QMouseEvent>

#include <iterator>

#include "ui/view3d/key_card.h"
#include "ui/view3d/widget/widget_fixture.h"
#include "test_data.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;
using ui::testing::spin;
using ui::testing::waitUntil;

using ViewportHighlight = WidgetFixture;

// Checks highlights in three ways: by comparing pixels of grabbed pictures, by reading the calls
// and frames that the fake backend records in script, and by calling the label placement functions
// directly with numbers. The picture tests wait until no scene work is pending, because a picture
// grabbed earlier could differ for reasons other than the highlight. The label tests grab the same
// outline without and with its text, so the pixels that differ are the label. The repaint test
// lets pending frames run out before it counts.
TEST_F(ViewportHighlight, OutlinesNeedThreePointsAndInnerLoopsAreHoles)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    // Corners run round the rectangle in the plane z = 0, where the wall lies, so at() with z = 0
    // finds points inside the loops.
    const auto square = [](double x0, double x1, double y0, double y1) {
        return std::vector<Vec3>{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    };
    // The second loop lies wholly inside the first and must cut a hole in it. The third has only
    // two points, encloses no area, and must not disturb the other two.
    widget->setHighlight({square(0.2, 3.8, 0.2, 2.5), square(1.5, 2.5, 1.0, 1.7),
                          {{3.0, 0.3, 0}, {3.7, 0.3, 0}}},
                         {});
    const QImage picture = widget->grabFramebuffer();
    picture.save(QString::fromStdString(shotFile("view3d-highlight.png")));
    const auto tint = [&](QPoint p) { return picture.pixelColor(p).blue(); };
    // The pixel near the corner shows plain background. The tint is measured as blue above that
    // level: more than 20 counts as filled, at most 2 as untouched.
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
    // A text 50 wide gives a box of 50 + 16 = 66, normally 16 right of and 20 below the pointer.
    // At x = 350 it would end at 350 + 16 + 66 = 432, past 400, so it goes left to 350 - 14 - 66 =
    // 270. At y = 290 it would end at 332, past 300, so its top is held at 300 - 22 - 6 = 272.
    const Case cases[] = {
        {{100, 100}, {116, 120, 66, 22}},
        {{350, 100}, {270, 120, 66, 22}},
        {{100, 290}, {116, 272, 66, 22}},
    };
    for (const Case& c : cases) EXPECT_EQ(highlightLabelBox(c.hover, 50, widget), c.box) << c.hover.x();
}

TEST(ViewportHighlightLabel, StaysWholeInsideTheViewNearEveryEdge)
{
    // A label wider than the room on either side of the pointer, and the pointer at each edge.
    const QSize widget(400, 300);
    // The boxes are 66, 316 and 516 wide: one fits beside the pointer, one fits the view of 400
    // but neither side of a pointer in the middle, and one is wider than the view itself.
    for (const double text : {50.0, 300.0, 500.0})
        for (const QPoint hover : {QPoint(2, 150), QPoint(398, 150), QPoint(200, 2), QPoint(200, 298), QPoint(2, 2),
                                   QPoint(398, 298), QPoint(200, 150)}) {
            const QRectF box = highlightLabelBox(hover, text, widget);
            EXPECT_GE(box.left(), 0) << hover.x() << ", " << hover.y() << " text " << text;
            EXPECT_GE(box.top(), 0) << hover.x() << ", " << hover.y() << " text " << text;
            // A box of 516 cannot end inside 400, so the right edge is checked just for boxes that
            // fit. For the widest one the left edge still has to stay in view, so the start of the
            // text is what remains visible.
            if (text + 16 <= widget.width()) { EXPECT_LE(box.right(), widget.width()) << hover.x() << ", " << hover.y(); }
            EXPECT_LE(box.bottom(), widget.height()) << hover.x() << ", " << hover.y() << " text " << text;
            // The box is moved, never narrowed, to fit.
            EXPECT_DOUBLE_EQ(box.width(), text + 16);
        }
}

TEST_F(ViewportHighlight, TheSelectionLabelOfAWallPastTheTopComesDownIntoTheView)
{
    make();
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    // A wall far taller than the view shows: its top corners lie above the picture.
    const std::vector<Vec3> wall{{0.5, 0.2, 0}, {3.5, 0.2, 0}, {3.5, 30.0, 0}, {0.5, 30.0, 0}};
    // In the colours the window hands over in the light and the dark theme: brand, halo, inverse and
    // the text on it.
    struct Colours {
        const char* theme;
        QColor accent, paper, ink, white;
    };
    const Colours themes[] = {{"light", QColor(0xB5, 0x53, 0x2F), QColor(0xF4, 0xF2, 0xEE), QColor(0x19, 0x18, 0x17),
                               QColor(0xFF, 0xFF, 0xFF)},
                              {"dark", QColor(0xE0, 0x8A, 0x68), QColor(0x19, 0x18, 0x17), QColor(0xE6, 0xE1, 0xD8),
                               QColor(0x19, 0x18, 0x17)}};
    for (const Colours& c : themes) {
        widget->setThemeColors(c.accent, c.paper, c.ink, c.white, {Qt::red, Qt::green, Qt::blue});
        // The same wall is outlined in both pictures and only the text changes, so the outline
        // itself cancels out of the comparison.
        widget->setSelectionOutline({wall}, {});
        const QImage bare = widget->grabFramebuffer();
        widget->setSelectionOutline({wall}, QStringLiteral("Стена 4"));
        const QImage labelled = widget->grabFramebuffer();
        if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
            labelled.save(QString::fromUtf8(dir) + QStringLiteral("/view3d-wall-label-%1.png").arg(c.theme));
        ASSERT_EQ(bare.size(), labelled.size());
        // Uniting a null QRect with a pixel gives that pixel, so this grows into the bounding box
        // of all differing pixels and stays empty if the pictures are equal.
        QRect label;
        for (int y = 0; y < bare.height(); ++y)
            for (int x = 0; x < bare.width(); ++x)
                if (bare.pixel(x, y) != labelled.pixel(x, y)) label |= QRect(x, y, 1, 1);
        ASSERT_FALSE(label.isEmpty()) << "no label drawn, " << c.theme;
        // Whole: the full height of its box below the top edge, and within the sides.
        EXPECT_GE(label.top(), 4) << c.theme;
        // A label pushed partly above the picture would lose rows there, so a minimum height is
        // needed as well as the distance from the top edge.
        EXPECT_GE(label.height(), 18) << c.theme;
        EXPECT_TRUE(QRect(QPoint(), bare.size() / bare.devicePixelRatio()).contains(label)) << c.theme;
    }
}

TEST_F(ViewportHighlight, SameIdsTwiceRepaintOnce)
{
    make();
    lookAtWall();
    ASSERT_TRUE(framesDrawn(1));
    // Lets frames still on their way from start-up finish, so that the next frame waited for is
    // the one the selection causes.
    spin(100);
    widget->setSelectedIds({1, 2});
    ASSERT_TRUE(framesDrawn(1));
    EXPECT_EQ(script->frames.back().view.selectedIds, (std::vector<std::uint32_t>{1, 2}));
    spin(100);
    // Counted after the picture has settled. Both calls below repeat the state the widget already
    // has, the second because nothing was hovered before, so the count must not move.
    const int frames = script->count("render");
    widget->setSelectedIds({1, 2});
    widget->setHoveredIds({});
    // There is no event to wait for when nothing should happen, so time is given for an unwanted
    // frame to turn up.
    spin(150);
    EXPECT_EQ(script->count("render"), frames);
}

TEST_F(ViewportHighlight, OverlayLinesWaitForStartUpAndHighlightsAreNeverFaded)
{
    make(false);
    // The widget is not shown yet, so the lines have to be kept by it and handed over once the
    // backend has started.
    widget->setSeamLines({{0, 0, 0}, {1, 0, 0}}, {1, 1, 1, 0.5F}, {0, 0, -1});
    widget->setHighlightLines({{0, 1, 0}, {1, 1, 0}, {2, 2, 2}}, QColor(255, 0, 0));
    EXPECT_EQ(script->count("setOverlayLines"), 0);
    widget->show();
    // Both sets arrive in one call, not one call for each.
    ASSERT_TRUE(waitUntil([&] { return script->count("setOverlayLines") == 1; }));
    EXPECT_EQ(script->overlayPoints.size(), 5U);  // the odd point is the backend's to drop
    // One RGBA colour per set, seams first: the seams keep their alpha of 0.5, and the red 255, 0,
    // 0 becomes 1, 0, 0 with full alpha.
    EXPECT_EQ(script->overlayColors, (std::vector<float>{1, 1, 1, 0.5F, 1, 0, 0, 1}));
    // One normal per set. The seams pass on theirs, while the highlight lines get a zero normal,
    // which gives the backend no direction to fade them by.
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
    // Over the object the target still has a room and a hit, but no surface key, so an empty key
    // does not mean a miss. A miss is told by the return value, as at the corner pixel below.
    ASSERT_TRUE(widget->placeTarget(at(3.3, 0.7, 0.5), hit, room, key));
    EXPECT_EQ(room, QStringLiteral("r1"));
    EXPECT_TRUE(key.isEmpty());
    EXPECT_FALSE(widget->placeTarget(QPoint(2, 2), hit, room, key));
    widget->setCursor(Qt::WaitCursor);
    // Place mode is already off, so switching it off again must leave a cursor set by someone else
    // alone.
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

TEST(ViewportHighlightLabel, ALabelUnderTheKeyCardGoesBelowItOrBesideIt)
{
    const QRect card(16, 16, 240, 194);
    struct Case {
        QRectF box;
        QSize widget;
        QRectF moved;
    };
    // The card covers x from 16 to 256 and y from 16 to 210, and a moved label keeps 4 px from it.
    // Below means y = 210 + 4 = 214. In a view 220 high the label would then end at 234, so it
    // goes beside the card at x = 256 + 4 = 260 instead.
    const Case cases[] = {
        {{300, 40, 70, 20}, {800, 600}, {300, 40, 70, 20}},  // clear of the card
        {{100, 6, 70, 20}, {800, 600}, {100, 214, 70, 20}},  // under it: below
        {{250, 100, 70, 20}, {800, 600}, {250, 214, 70, 20}},  // within 4 px of its side
        {{100, 6, 70, 20}, {400, 220}, {260, 6, 70, 20}},  // too low a view: beside it
        {{100, 6, 70, 20}, {800, 600}, {100, 6, 70, 20}},  // no card
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The last case passes a null rectangle for the card. Its box is the one that was moved in
        // the second case, so it staying put is due to the missing card alone.
        const Case& c = cases[i];
        EXPECT_EQ(clearOfCard(c.box, i + 1 == std::size(cases) ? QRect() : card, c.widget), c.moved) << i;
    }
}

// The orbit card shows over the top left corner for the first seconds: the label of a wall whose
// top lies there is drawn clear of it.
TEST_F(ViewportHighlight, TheSelectionLabelStaysClearOfTheKeyCard)
{
    make();
    widget->resize(640, 480);
    lookAtWall();
    ASSERT_TRUE(waitUntil([&] { return !widget->scenePending(); }));
    // The card has to be on screen before its geometry is read and before either picture is
    // grabbed, or the label would have nothing to avoid.
    widget->pokeNavigation();
    ASSERT_TRUE(waitUntil([&] { return widget->keyCard()->isVisible(); }));
    const QRect card = widget->keyCard()->geometry();
    const std::vector<Vec3> wall{{0.3, 0.2, 0}, {1.2, 0.2, 0}, {1.2, 2.6, 0}, {0.3, 2.6, 0}};
    const QPoint top = at(1.2, 2.6, 0);
    // Guards the set-up: if a change of camera, size or card moved this point out from under the
    // card, the final check could pass without the label having been moved at all.
    ASSERT_TRUE(card.contains(top + QPoint(20, -16))) << "the label would lie under the card";
    widget->setSelectionOutline({wall}, {});
    const QImage bare = widget->grabFramebuffer();
    widget->setSelectionOutline({wall}, QStringLiteral("Стена 1"));
    const QImage labelled = widget->grabFramebuffer();
    if (const QByteArray dir = qgetenv("QOR_SHOT_DIR"); !dir.isEmpty())
        labelled.save(QString::fromUtf8(dir) + QStringLiteral("/view3d-label-by-card.png"));
    QRect label;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < bare.width(); ++x)
            if (bare.pixel(x, y) != labelled.pixel(x, y)) label |= QRect(x, y, 1, 1);
    ASSERT_FALSE(label.isEmpty()) << "no label drawn";
    EXPECT_FALSE(label.intersects(card)) << label.x() << "," << label.y() << " " << label.width() << "×" << label.height();
}
