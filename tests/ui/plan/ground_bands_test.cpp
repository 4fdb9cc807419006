// The ground of a settling zoom painted in bands of rows at once gives the pixels of one painter, but
// for the edge pixels of cosmetic strokes that cross a band's edge:
// a drawing of every kind the ground uses, in bands of a widget placed anywhere in its image at
// pixel ratios 1, 1.5 and 2; targets that take no bands are refused; and the plan's zoom frames of a
// furnished bathroom, a flat of tiled rooms and a template room painted in bands match the same
// frames painted whole in every tile mode, at ratio 1 and, in a child run of this program with
// QT_SCALE_FACTOR=2, at ratio 2, leaving the same tips and face pictures; a face being revealed, a
// settled zoom and a paint of part of the widget are painted whole. The scheme mode's face pictures
// of settled zoom steps, rendered in bands of rows on several threads, match the pictures rendered
// whole, pixel for pixel, at ratio 1 and, in child runs, at ratios 1.5 and 2.

#include <QPainterPath>
#include <QPicture>

#include "input_fixture.h"
#include "room/plan_sync.h"
#include "ui/plan/ground_bands.h"
#include "ui/scaled_child_run.h"

namespace qor::ui::testing {
namespace {

// What the ground's painters do: a canvas fill, antialiased fills and a cosmetic stroke under a world
// transform, a picture drawn scaled and smoothed, a picture copied after the transform is reset, a
// hatch brush laid from the widget's corner, and points on whole pixels.
void groundLike(QPainter& p, QSizeF size)
{
    p.fillRect(QRectF(QPointF(), size), QColor(236, 238, 240));
    p.save();
    p.setTransform(QTransform(0.31, 0, 0, -0.31, size.width() * 0.4, size.height() * 0.9));
    QPainterPath floor;
    floor.addEllipse(QPointF(250, 600), 520, 330);
    p.fillPath(floor, QColor(200, 184, 154));
    p.fillPath(floor, sharedHatchBrush(4, QColor(40, 40, 60), p.worldTransform(), p.device()->devicePixelRatio()));
    // Upright outlines: a slanted cosmetic stroke cut at a band's edge shades its edge otherwise.
    QPen pen(QColor(20, 20, 30), 1.2);
    pen.setCosmetic(true);
    QPainterPath frame;
    frame.addRect(QRectF(-200, 350, 900, 480));
    p.strokePath(frame, pen);
    QImage picture(90, 70, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgba(x * 2, y * 3, (x * y) % 255, 255));
    p.setTransform(QTransform(1.27, 0, 0, 1.27, 13.3, 7.6));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QPointF(4.5, 9.25), picture);
    p.resetTransform();
    p.drawImage(QPointF(size.width() - 95, 3), picture);
    p.restore();
    QVector<QPointF> points;
    for (int y = 0; y < size.height(); y += 7)
        for (int x = 0; x < size.width(); x += 9) points.push_back(QPointF(x + 0.5, y + 0.5));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawPoints(points.data(), static_cast<int>(points.size()));
    p.restore();
}

TEST(PaintBands, GiveThePixelsOfOnePainterWhereverTheWidgetLies)
{
    const struct {
        const char* name;
        double ratio;
        QSize widget;
        QPoint at;  ///< the widget's corner in the image, in device pixels
        int bands;
    } cases[] = {
        {"ratio 1", 1.0, {240, 161}, {0, 0}, 4},
        {"ratio 2", 2.0, {240, 161}, {0, 0}, 4},
        {"ratio 1.5, rows of two steps", 1.5, {240, 162}, {0, 0}, 5},
        {"placed in a larger image", 2.0, {200, 120}, {30, 18}, 3},
        {"more bands than rows", 2.0, {60, 3}, {0, 0}, 8},
        {"many thin bands", 1.0, {120, 100}, {0, 0}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QSize size(qRound(c.widget.width() * c.ratio), qRound(c.widget.height() * c.ratio));
        QImage whole(size, QImage::Format_ARGB32_Premultiplied);
        whole.setDevicePixelRatio(c.ratio);
        whole.fill(Qt::magenta);
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing, true);
            groundLike(p, QSizeF(c.widget));
        }
        QImage image(size + QSize(c.at.x() * 2, c.at.y() * 2), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::magenta);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            BandTarget target;
            target.image = &image;
            target.ratio = c.ratio;
            target.pixels = QRect(c.at, size);
            target.rowStep = c.ratio == 1.5 ? 2 : 1;
            target.hints = p.renderHints();
            std::vector<int> dotRows;
            for (int y = 0; y < c.widget.height(); y += 7) dotRows.push_back(y);
            paintBands(target, c.bands, [&](QPainter& band, const QRect&) { groundLike(band, QSizeF(c.widget)); }, dotRows);
        }
        const QImage banded = image.copy(QRect(c.at, size));
        // Beside the widget the image is as it was.
        QImage beside = image;
        {
            QPainter p(&beside);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.resetTransform();
            p.setWorldTransform(QTransform::fromScale(1 / c.ratio, 1 / c.ratio));
            p.fillRect(QRect(c.at, size), Qt::magenta);
        }
        for (int y = 0; y < beside.height(); y += 3)
            for (int x = 0; x < beside.width(); x += 3) ASSERT_EQ(beside.pixel(x, y), QColor(Qt::magenta).rgba()) << x << "," << y;
        // The smoothed picture's last column may be sampled a level otherwise in bands a few rows high.
        EXPECT_EQ(pixelDifference(banded, whole, 1).count, 0);
        EXPECT_LE(pixelDifference(banded, whole, 0).count, c.widget.height() * c.ratio);
    }
}

TEST(PaintBands, TargetsThatTakeNoBandsAreRefused)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    const struct {
        const char* name;
        std::function<void(QPainter&)> setUp;
        double ratio;
        bool taken;
    } cases[] = {
        {"plain image", [](QPainter&) {}, 1.0, true},
        {"ratio 2", [](QPainter&) {}, 2.0, true},
        {"clipped", [](QPainter& p) { p.setClipRect(QRect(0, 0, 50, 50)); }, 1.0, false},
        {"transformed", [](QPainter& p) { p.translate(3, 0); }, 1.0, false},
        {"translucent", [](QPainter& p) { p.setOpacity(0.5); }, 1.0, false},
        {"another composition", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }, 1.0, false},
        {"rows never whole", [](QPainter&) {}, 1.3, false},
    };
    for (const auto& c : cases) {
        image.setDevicePixelRatio(c.ratio);
        QPainter p(&image);
        c.setUp(p);
        const QSize widget(qRound(200 / c.ratio), qRound(100 / c.ratio));
        const std::optional<BandTarget> target = bandTarget(p, widget);
        EXPECT_EQ(target.has_value(), c.taken) << c.name;
        if (target) {
            EXPECT_EQ(target->pixels, QRect(0, 0, 200, 100)) << c.name;
        }
    }
    // Larger than the image, or painted onto a picture of another kind.
    {
        QPainter p(&image);
        EXPECT_FALSE(bandTarget(p, QSize(400, 100)));
    }
    QPicture picture;
    QPainter recording(&picture);
    EXPECT_FALSE(bandTarget(recording, QSize(50, 50)));
}

class GroundBandsTest : public InputFixture {
protected:
    /// The bathroom and a template kitchen, tiled, shown alone.
    void openTemplateRoom()
    {
        openFurnished();
        model::Room kitchen = model::rectRoom("Кухня", 3000, 2000, 2700);
        kitchen.finishes["floor"] = fixtures::bathroom::tiled(fixtures::bathroom::kFloorTile);
        kitchen.wallMaterial.assign(4, model::BaseMaterial::Brick);
        session.project.rooms.push_back(kitchen);
        ws.documentChanged();
        ws.setRoom(session.project.rooms[1].id);
        view->fitView();
        view->rebuildGeometry();
    }

    /// Six 5 × 4 m rooms in 300 × 300 over a 15 × 4 m hall in 600 × 600.
    void openFlat()
    {
        namespace bath = fixtures::bathroom;
        session.newProject("Квартира", 2700);
        session.catalog.skus["t300"] = bath::tile("t300", 300, 300);
        session.catalog.skus["t600"] = bath::tile("t600", 600, 600);
        session.catalog.skus["t300"].color = "#C8B89A";
        session.catalog.skus["t600"].color = "#A0A8B0";
        ++session.catalogVersion;
        model::WallList& walls = session.project.floorPlan.walls;
        for (int j = 0; j <= 3; ++j)
            walls.push_back(bath::planWall(("h" + std::to_string(j)).c_str(), {{0, j * 4000.0}, {15000, j * 4000.0}}));
        for (int i = 0; i <= 3; ++i)
            walls.push_back(bath::planWall(("v" + std::to_string(i)).c_str(), {{i * 5000.0, 4000}, {i * 5000.0, 12000}}));
        walls.push_back(bath::planWall("hl", {{0, 0}, {0, 4000}}));
        walls.push_back(bath::planWall("hr", {{15000, 0}, {15000, 4000}}));
        model::syncRoomsWithPlan(session.project, {});
        for (model::Room& room : session.project.rooms)
            room.finishes["floor"] = bath::tiled(geom::absArea(room.contour) > 40e6 ? "t600" : "t300");
        ws.reset();
        host.show();
        view->fitView();
        view->rebuildGeometry();
    }

    QImage renderAtRatio()
    {
        const double ratio = view->devicePixelRatioF();
        QImage image(qRound(view->width() * ratio), qRound(view->height() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        view->render(&image);
        return image;
    }

    struct Frame {
        QImage image;
        std::vector<std::pair<QRectF, QString>> tips;
        std::vector<const void*> pictures;  ///< the faces whose pictures this paint stamped
    };

    /// The frame of the current view painted straight onto the widget in `bands` bands.
    Frame paintFrame(int bands)
    {
        view->planLayer = {};
        view->groundBandCount = bands;
        Frame f;
        f.image = renderAtRatio();
        for (const PlanView::TipArea& tip : view->hoverTips) f.tips.emplace_back(tip.rect, tip.text);
        for (const auto& [face, entry] : view->faceCache)
            if (entry.lastUsed == view->paintSerial) f.pictures.push_back(face);
        return f;
    }

    /// The flat with its hall laid at 30°: slanted edges in every band.
    void openSlantedFlat()
    {
        openFlat();
        for (model::Room& room : session.project.rooms)
            if (geom::absArea(room.contour) > 40e6) room.finishes["floor"].params.angle = 30;
        ++session.documentVersion;
        Q_EMIT ws.documentChanged();
        view->fitView();
    }

    /// Renders the scheme pictures of settled zoom steps and a fractional pan afresh in bands of
    /// `bandPixels` and in one, and compares the frames and every face's picture.
    void schemeBandsMatchWholePictures()
    {
        const std::int64_t bandPixels = view->schemeBandPixels;
        const struct {
            const char* plan;
            std::function<void()> open;
        } plans[] = {
            {"bathroom", [&] { openFurnished(); }},
            {"flat", [&] { openFlat(); }},
            {"slanted flat", [&] { openSlantedFlat(); }},
        };
        const auto renderPictures = [&](std::int64_t pixels, std::map<const void*, QImage>& pictures) {
            view->schemeBandPixels = pixels;
            view->planLayer = {};
            view->faceCache.clear();
            const QImage frame = renderAtRatio();
            pictures.clear();
            for (const auto& [face, entry] : view->faceCache) pictures[face] = entry.image;
            return frame;
        };
        for (const auto& plan : plans) {
            plan.open();
            view->setTileView(2);
            view->fitView();
            bool banded = false;
            for (QPointF step : {QPointF(1.25, 0), QPointF(1.25, 0), QPointF(0.8, 0), QPointF(3, 0), QPointF(1, 0.5),
                                 QPointF(0.5, 0)}) {
                view->zoomBy(step.x());
                view->offset += QPointF(step.y(), step.y() / 3);
                view->repaintTimer.stop();
                for (std::int64_t pixels : {std::int64_t{1} << 9, std::int64_t{1} << 12, bandPixels}) {
                    SCOPED_TRACE(::testing::Message() << plan.plan << " zoom " << step.x() << " band pixels " << pixels
                                                      << " ratio " << view->devicePixelRatioF());
                    std::map<const void*, QImage> inBands, whole;
                    const QImage bandedFrame = renderPictures(pixels, inBands);
                    const QImage wholeFrame = renderPictures(0, whole);
                    EXPECT_EQ(pixelDifference(bandedFrame, wholeFrame, 0).count, 0);
                    ASSERT_EQ(inBands.size(), whole.size());
                    ASSERT_FALSE(whole.empty());
                    for (const auto& [face, picture] : whole) {
                        ASSERT_EQ(inBands[face].size(), picture.size());
                        EXPECT_EQ(pixelDifference(inBands[face], picture, 0).count, 0);
                        banded = banded || static_cast<std::int64_t>(picture.width()) * picture.height() >= 2 * pixels;
                    }
                }
            }
            // Some pictures were large enough for two bands or more.
            EXPECT_TRUE(banded) << plan.plan;
        }
        view->schemeBandPixels = bandPixels;
    }

    void bandsMatchOnePainter()
    {
        const int bands = view->groundBandCount;
        const struct {
            const char* plan;
            std::function<void()> open;
        } plans[] = {
            {"bathroom", [&] { openFurnished(); }},
            {"flat", [&] { openFlat(); }},
            {"template room", [&] { openTemplateRoom(); }},
        };
        for (const auto& plan : plans) {
            plan.open();
            for (int mode : {0, 1, 2}) {
                view->setTileView(mode);
                view->fitView();
                view->repaintTimer.stop();
                renderAtRatio();
                for (double zoom : {1.25, 1.25, 0.8, 0.7}) {
                    SCOPED_TRACE(::testing::Message() << plan.plan << " mode " << mode << " zoom " << zoom << " ratio "
                                                      << view->devicePixelRatioF());
                    view->zoomBy(zoom);
                    ASSERT_TRUE(view->repaintTimer.isActive());
                    const std::uint64_t before = view->groundBandPaints;
                    const Frame banded = paintFrame(bands);
                    EXPECT_EQ(view->groundBandPaints, before + 1);
                    const Frame whole = paintFrame(1);
                    EXPECT_EQ(view->groundBandPaints, before + 1);
                    // A cosmetic stroke crossing a band's edge (the bathroom's arc wall, a hatch's
                    // lines) is run anew from there and may shade its edge pixels otherwise.
                    const int area = banded.image.width() * banded.image.height();
                    EXPECT_LE(pixelDifference(banded.image, whole.image, 0).count, area / 100);
                    EXPECT_LE(pixelDifference(banded.image, whole.image, 3).count, area / 2000);
                    EXPECT_LE(pixelDifference(banded.image, whole.image, 0).largest, 40);
                    EXPECT_EQ(banded.tips, whole.tips);
                    EXPECT_EQ(banded.pictures, whole.pictures);
                }
            }
        }
        view->groundBandCount = bands;
    }
};

TEST_F(GroundBandsTest, AZoomFramePaintedInBandsMatchesOnePainterAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    bandsMatchOnePainter();
}

// Run only by the child below, at pixel ratio 2.
TEST_F(GroundBandsTest, DISABLED_AZoomFramePaintedInBandsMatchesOnePainterAtRatioTwo)
{
    ASSERT_EQ(view->devicePixelRatioF(), 2);
    bandsMatchOnePainter();
}

TEST(GroundBandsAtRatioTwo, AZoomFramePaintedInBandsMatchesOnePainter)
{
    expectPassesInChildAtScale("2", "GroundBandsTest.DISABLED_AZoomFramePaintedInBandsMatchesOnePainterAtRatioTwo");
}

TEST_F(GroundBandsTest, SchemePicturesRenderedInBandsMatchWholePicturesAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    schemeBandsMatchWholePictures();
}

// Run only by the children below, at pixel ratios 1.5 and 2.
TEST_F(GroundBandsTest, DISABLED_SchemePicturesRenderedInBandsMatchWholePicturesAtOtherRatios)
{
    ASSERT_NE(view->devicePixelRatioF(), 1);
    schemeBandsMatchWholePictures();
}

TEST(SchemeBandsAtOtherRatios, RenderedInBandsMatchWholePictures)
{
    for (const char* scale : {"1.5", "2"})
        expectPassesInChildAtScale(scale, "GroundBandsTest.DISABLED_SchemePicturesRenderedInBandsMatchWholePicturesAtOtherRatios");
}

TEST_F(GroundBandsTest, AFaceBeingRevealedWhileAZoomSettlesIsPaintedWholeOnce)
{
    openFurnished();
    Theme::instance().setMotion(true);
    paintFrame(4);
    model::SurfaceFinish& floor = session.project.rooms[0].finishes["floor"];
    floor.autoStart = false;
    floor.start = model::StartPoint{{400, 600}};
    ++session.documentVersion;
    Q_EMIT ws.documentChanged();
    view->zoomBy(1.25);
    const std::uint64_t before = view->groundBandPaints;
    const Frame revealed = paintFrame(4);
    EXPECT_EQ(view->groundBandPaints, before);
    EXPECT_TRUE(view->revealRunning);
    // The pass before the bands leaves nothing behind when it finds the reveal: the tips come once.
    const Frame whole = paintFrame(1);
    EXPECT_EQ(revealed.tips, whole.tips);
    EXPECT_FALSE(revealed.tips.empty());
}

TEST_F(GroundBandsTest, SettledFramesAndAPartOfTheWidgetArePaintedWhole)
{
    openFurnished();
    view->zoomBy(1.25);
    view->repaintTimer.stop();
    const std::uint64_t before = view->groundBandPaints;
    paintFrame(4);
    EXPECT_EQ(view->groundBandPaints, before) << "settled";
    // A paint of part of the widget leaves the rest of the image as it was.
    view->zoomBy(1.25);
    view->planLayer = {};
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    view->render(&image, QPoint(), QRegion(0, 0, view->width(), view->height() / 3));
    EXPECT_EQ(view->groundBandPaints, before) << "part of the widget";
    for (int y = view->height() / 3; y < view->height(); y += 7)
        ASSERT_EQ(image.pixel(view->width() / 2, y), QColor(Qt::magenta).rgba()) << y;
}

}  // namespace
}  // namespace qor::ui::testing
