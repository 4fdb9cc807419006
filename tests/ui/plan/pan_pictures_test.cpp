// What the plan keeps for pans draws what a fresh paint draws: face pictures moved by whole device
// pixels (the scheme mode's included) and the ground beneath the walls moved over a run of pans
// against a paint with nothing kept, at pixel ratio 1 and, in a
// child run of this program with QT_SCALE_FACTOR=2, at ratio 2; dashed outlines laid in groups
// against the engine's own dashed stroke; and the hatch tile drawn at the device's ratio.

#include "input_fixture.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/hatch_brush.h"
#include "ui/plan/kept_drawing.h"
#include "ui/scaled_child_run.h"

namespace qor::ui::testing {
namespace {

class PanPicturesTest : public InputFixture {
protected:
    /// The canvas in device pixels at the view's own ratio.
    QImage deviceRender()
    {
        const double ratio = view->devicePixelRatioF();
        QImage image(qRound(view->width() * ratio), qRound(view->height() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        view->render(&image);
        return image;
    }
    QImage freshRender()
    {
        view->planLayer = {};
        view->faceCache.clear();
        return deviceRender();
    }

    /// Pans by whole device pixels in every tile mode with the floor selected (its dashed outline
    /// drawn) and compares each frame with a paint that kept nothing.
    void pansMatchFreshPaints()
    {
        openFurnished();
        host.show();
        view->fitView();
        ws.select({2, "bath", "floor", "", -1});
        const double ratio = view->devicePixelRatioF();
        for (int mode : {0, 1, 2}) {
            view->setTileView(mode);
            view->fitView();
            freshRender();
            for (QPointF step : {QPointF(1, 0), QPointF(0, -3), QPointF(1 / ratio, 2 / ratio), QPointF(-7, 5)}) {
                view->offset += step;
                const std::vector<qint64> before = pictureKeys();
                const QImage panned = deviceRender();
                // The face pictures moved instead of being drawn again.
                EXPECT_EQ(pictureKeys(), before) << "mode " << mode;
                const QImage fresh = freshRender();
                // The narrow-cut marking inside a texture or colour picture is a pattern laid from the
                // picture's corner, a whole widget pixel: after a pan by half a widget pixel (one device
                // pixel at ratio 2) the moved picture's pattern sits one device pixel off a fresh one's.
                const bool halfPixel = step.x() != std::round(step.x()) || step.y() != std::round(step.y());
                const int allowed = halfPixel && mode != 2 ? panned.width() * panned.height() / 200 : 0;
                EXPECT_LE(pixelDifference(panned, fresh, 0).count, allowed)
                    << "mode " << mode << " ratio " << ratio << " step " << step.x() << "," << step.y();
            }
            EXPECT_FALSE(view->faceCache.empty()) << "mode " << mode;
        }
    }
    /// Pans step after step with the floor selected, in every tile mode, so that each frame moves the
    /// ground the frame before kept, and compares each frame with a paint that kept nothing. A step of
    /// half a widget pixel and one across half the view paint the ground anew on the way.
    void panRunsMatchFreshPaints()
    {
        openFurnished();
        host.show();
        ws.select({2, "bath", "floor", "", -1});
        const double ratio = view->devicePixelRatioF();
        for (int mode : {0, 1, 2}) {
            view->setTileView(mode);
            view->fitView();
            deviceRender();
            int moved = 0;
            bool halfPixel = false;
            for (QPointF step : {QPointF(1, 0), QPointF(1, 0), QPointF(0, -3), QPointF(-7, 5), QPointF(0.5, 0),
                                 QPointF(2, 1), QPointF(-1, 0), QPointF(450, -250), QPointF(-3, -2), QPointF(-5, 0), QPointF(-200, 100), QPointF(1, 1)}) {
                view->offset += step;
                const bool fromGround = !view->planLayer.groundKey.empty();
                const std::uint64_t renders = view->faceRenders;
                const QImage panned = deviceRender();
                moved += fromGround && view->faceRenders == renders;
                std::vector<QRectF> tips;
                for (const PlanView::TipArea& tip : view->hoverTips) tips.push_back(tip.rect);
                // The frame and the pictures it moved stay for the next step.
                PlanView::PlanLayer kept = view->planLayer;
                const auto pictures = view->faceCache;
                const QImage fresh = freshRender();
                // The narrow-cut tips lie where a fresh paint puts them.
                ASSERT_EQ(view->hoverTips.size(), tips.size()) << "mode " << mode;
                for (std::size_t i = 0; i < tips.size(); ++i)
                    EXPECT_LT((view->hoverTips[i].rect.topLeft() - tips[i].topLeft()).manhattanLength(), 1e-6)
                        << "mode " << mode << " step " << step.x() << "," << step.y();
                view->planLayer = kept;
                view->faceCache = pictures;
                // A picture moved by half a widget pixel keeps its narrow-cut pattern one device pixel
                // off a fresh one's as long as it is moved on (see above).
                halfPixel = halfPixel || step.x() != std::round(step.x()) || step.y() != std::round(step.y());
                const int allowed = halfPixel && mode != 2 ? panned.width() * panned.height() / 200 : 0;
                // A scheme picture moved on over several steps, rendered where its face crossed the
                // edge of the view and its margin, has a few pixels a level or two off a fresh one.
                const int level = mode == 2 ? 2 : 0;
                EXPECT_LE(pixelDifference(panned, fresh, level).count, allowed)
                    << "mode " << mode << " ratio " << ratio << " step " << step.x() << "," << step.y();
            }
            // Most steps moved a kept ground whose faces' pictures covered the view.
            EXPECT_GE(moved, 7) << "mode " << mode;
        }
    }
    std::vector<qint64> pictureKeys() const
    {
        std::vector<qint64> keys;
        for (const auto& [face, entry] : view->faceCache) keys.push_back(entry.image.cacheKey());
        return keys;
    }
};

TEST_F(PanPicturesTest, WholePixelPansMatchFreshPaintsInEveryModeAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    pansMatchFreshPaints();
}

// Run only by the child below, at pixel ratio 2.
TEST_F(PanPicturesTest, DISABLED_WholePixelPansMatchFreshPaintsAtRatioTwo)
{
    ASSERT_EQ(view->devicePixelRatioF(), 2);
    pansMatchFreshPaints();
}

TEST(PanPicturesAtRatioTwo, WholePixelPansMatchFreshPaintsInEveryMode)
{
    expectPassesInChildAtScale("2", "PanPicturesTest.DISABLED_WholePixelPansMatchFreshPaintsAtRatioTwo");
}

TEST_F(PanPicturesTest, RunsOfPansOverAKeptGroundMatchFreshPaintsAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    panRunsMatchFreshPaints();
}

// Run only by the child below, at pixel ratio 2.
TEST_F(PanPicturesTest, DISABLED_RunsOfPansOverAKeptGroundMatchFreshPaintsAtRatioTwo)
{
    ASSERT_EQ(view->devicePixelRatioF(), 2);
    panRunsMatchFreshPaints();
}

TEST(PanPicturesAtRatioTwo, RunsOfPansOverAKeptGroundMatchFreshPaints)
{
    expectPassesInChildAtScale("2", "PanPicturesTest.DISABLED_RunsOfPansOverAKeptGroundMatchFreshPaintsAtRatioTwo");
}

// Groups of dashes filled one after another blend twice only where two dashes of different groups
// share an antialiased pixel, which the outline's corners alone can give: a handful of pixels.
TEST(DashedOutline, GroupedDashesMatchTheEnginesDashedStroke)
{
    setKeepingDrawings(true);  // a settling paint earlier in the run leaves it off
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(0, 0), QPointF(2600, 0), QPointF(2600, 1000), QPointF(1800, 1000),
                               QPointF(1800, 3100), QPointF(0, 3100), QPointF(0, 0)}));
    path.closeSubpath();
    path.addEllipse(QPointF(900, 1500), 400, 300);
    const QTransform view = QTransform::fromScale(0.29, 0.29) * QTransform::fromTranslate(40.3, 20.7);
    for (double ratio : {1.0, 2.0})
        for (double width : {1.4, 2.0}) {
            QImage engine(qRound(900 * ratio), qRound(1000 * ratio), QImage::Format_ARGB32_Premultiplied);
            engine.setDevicePixelRatio(ratio);
            engine.fill(Qt::white);
            QImage grouped = engine;
            const QPen pen = cosmeticPen(QColor(40, 90, 200), width, Qt::DashLine);
            for (QImage* image : {&engine, &grouped}) {
                QPainter p(image);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setTransform(view);
                if (image == &engine)
                    p.strokePath(path, pen);
                else
                    strokeDashed(p, path, pen);
            }
            EXPECT_LT(pixelDifference(engine, grouped, 0).count, 40) << ratio << " " << width;
            EXPECT_EQ(pixelDifference(engine, grouped, 130).count, 0) << ratio << " " << width;
        }
}

// A pen that is not cosmetic is laid in the painter's coordinates: dashed rectangles one pixel wide
// and wider, at ratio 1 and 2, and a dashed ellipse under a zoom.
TEST(DashedOutline, PensThatAreNotCosmeticMatchTheEnginesDashedStroke)
{
    setKeepingDrawings(true);  // a settling paint earlier in the run leaves it off
    QPainterPath rect, ellipse;
    rect.addRect(QRectF(20.5, 30.25, 700, 420));
    ellipse.addEllipse(QPointF(60, 50), 45, 30);
    const struct {
        const QPainterPath& path;
        QTransform transform;
        double width;
    } cases[] = {{rect, QTransform(), 1.0}, {rect, QTransform(), 1.6}, {ellipse, QTransform::fromScale(5, 5), 1.5}};
    for (double ratio : {1.0, 2.0})
        for (const auto& c : cases) {
            QImage engine(qRound(800 * ratio), qRound(600 * ratio), QImage::Format_ARGB32_Premultiplied);
            engine.setDevicePixelRatio(ratio);
            engine.fill(Qt::white);
            QImage grouped = engine;
            const QPen pen(QColor(200, 60, 40), c.width, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
            for (QImage* image : {&engine, &grouped}) {
                QPainter p(image);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setTransform(c.transform);
                if (image == &engine)
                    p.strokePath(c.path, pen);
                else
                    strokeDashed(p, c.path, pen);
            }
            EXPECT_LT(pixelDifference(engine, grouped, 0).count, 40) << ratio << " " << c.width;
            EXPECT_EQ(pixelDifference(engine, grouped, 130).count, 0) << ratio << " " << c.width;
        }
}

TEST(HatchTiles, AtRatioTwoOneTilePixelFallsOnOneDevicePixelAndTheHatchKeepsItsPeriod)
{
    QBrush brush;
    QColor ink(10, 20, 30);
    const QTransform zoom = QTransform::fromScale(0.3, 0.3) * QTransform::fromTranslate(17.25, 9.5);
    hatchBrush(brush, static_cast<int>(model::BaseMaterial::Brick), ink, zoom, 2.0);
    EXPECT_EQ(brush.texture().size(), QSize(72, 72));
    EXPECT_EQ(brush.texture().devicePixelRatio(), 2.0);
    QImage two(400, 300, QImage::Format_ARGB32_Premultiplied);
    two.setDevicePixelRatio(2);
    two.fill(Qt::white);
    {
        QPainter p(&two);
        p.setTransform(zoom);
        p.fillRect(QRectF(0, 0, 700, 500), brush);
    }
    // Laid from the widget's origin in 36 px tiles: at ratio 2 the picture repeats every 72 device
    // pixels and not every 36 (a tile laid at half its size would).
    int inkPixels = 0;
    int halfPeriodDiffers = 0;
    for (int y = 40; y < 100; ++y)
        for (int x = 40; x < 100; ++x) {
            EXPECT_EQ(two.pixel(x, y), two.pixel(x + 72, y + 72)) << x << "," << y;
            inkPixels += two.pixel(x, y) != qRgb(255, 255, 255);
            halfPeriodDiffers += two.pixel(x, y) != two.pixel(x + 36, y);
        }
    EXPECT_GT(inkPixels, 300);
    EXPECT_GT(halfPeriodDiffers, 300);
}

}  // namespace
}  // namespace qor::ui::testing
