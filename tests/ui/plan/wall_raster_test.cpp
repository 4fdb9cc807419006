// The floor-plan walls kept as runs of device pixels: the runs hold every pixel the raster engine's
// antialiased fill of a shape touches; laid with the hatch they draw what the engine's fills of the
// bodies and the hatched footprints and the strokes of the outlines draw; moved by whole pixels they draw what runs built at the
// moved view draw; and the plan keeps them over whole-pixel pans only.
#include <functional>
#include <thread>

#include "plan_fixture.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/hatch_brush.h"
#include "ui/plan/shape_path.h"

namespace qor::ui::testing {
namespace {

bool inRuns(const std::vector<PixelRun>& runs, int x, int y)
{
    for (const PixelRun& r : runs)
        if (r.y == y && x >= r.x0 && x < r.x1) return true;
    return false;
}

TEST(WallRasterRuns, HoldEveryPixelTheAntialiasedFillTouchesAndLittleMore)
{
    const geom::Shape ring{geom::rect(0, 0, 300, 200), {geom::ccw(geom::rect(40, 40, 220, 120))}};
    const geom::Shape triangle{{{10, 10}, {290, 60}, {120, 190}}, {}};
    const geom::Shape sliver{{{5, 50.2}, {280, 50.2}, {280, 50.5}, {5, 50.5}}, {}};
    const geom::Shape spike{{{150, 20}, {153, 180.7}, {147, 180.7}}, {}};
    const struct {
        const char* name;
        geom::Shape shape;
        QTransform transform;
    } cases[] = {
        {"ring", ring, QTransform::fromTranslate(10.25, 30.5)},
        {"ring turned", ring, QTransform().translate(200, 20).rotate(33).scale(0.9, 1.3)},
        {"triangle flipped", triangle, QTransform(1.5, 0, 0, -1.5, 7.3, 390.6)},
        {"sliver", sliver, QTransform::fromTranslate(0.4, 0.7)},
        {"spike", spike, QTransform::fromScale(2, 2)},
    };
    const QRect clip(0, 0, 640, 420);
    for (const auto& c : cases) {
        QImage image(clip.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setTransform(c.transform);
            p.fillPath(shapePath(c.shape), Qt::white);
        }
        const std::vector<PixelRun> runs = shapeRuns({c.shape}, c.transform, clip, 1);
        ASSERT_FALSE(runs.empty()) << c.name;
        // Sorted by row and x, within the clip, never overlapping.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_LT(runs[i].x0, runs[i].x1) << c.name;
            EXPECT_TRUE(clip.contains(runs[i].x0, runs[i].y) && clip.contains(runs[i].x1 - 1, runs[i].y)) << c.name;
            if (i > 0 && runs[i].y == runs[i - 1].y) {
                EXPECT_GT(runs[i].x0, runs[i - 1].x1) << c.name;
            }
            if (i > 0) {
                EXPECT_GE(runs[i].y, runs[i - 1].y) << c.name;
            }
        }
        int touched = 0, held = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    ++touched;
                    EXPECT_TRUE(inRuns(runs, x, y)) << c.name << " misses " << x << "," << y;
                }
        for (const PixelRun& r : runs) held += r.x1 - r.x0;
        // The runs reach a pixel or two past the edges, not into the ring's hole or around the shape.
        EXPECT_LT(held, touched * 3 + 2000) << c.name;
    }
    // The ring's hole stays out of the runs.
    const std::vector<PixelRun> runs = shapeRuns({ring}, QTransform::fromTranslate(10.25, 30.5), clip, 1);
    EXPECT_FALSE(inRuns(runs, 150, 130));
    // A clip that misses the shape gives no runs, however far away the shape lies.
    EXPECT_TRUE(shapeRuns({ring}, QTransform::fromTranslate(1000, 0), clip, 1).empty());
    EXPECT_TRUE(shapeRuns({ring}, QTransform::fromTranslate(3e11, -4e11), clip, 1).empty());
    // Zoomed far into the ring's body, every row of the clip is one whole run.
    const std::vector<PixelRun> inside = shapeRuns({ring}, QTransform(1e7, 0, 0, 1e7, -1e8, -1e8), clip, 1);
    ASSERT_EQ(inside.size(), static_cast<std::size_t>(clip.height()));
    for (const PixelRun& r : inside) EXPECT_TRUE(r.x0 == clip.left() && r.x1 == clip.right() + 1) << r.y;
}

class WallRasterTest : public PlanFixture {
protected:
    /// The bathroom (one brick wall) with a wooden column standing across its first wall, fitted.
    void openWithColumn()
    {
        openBathroomWithColumn();
        view->fitView();
    }
    QImage canvas(double ratio) const
    {
        QImage image(qRound(800 * ratio), qRound(600 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Theme::instance().palette().canvas);
        return image;
    }
    /// The walls drawn by the raster engine: the bodies filled, each footprint hatched, the bodies outlined.
    QImage engineWalls(const QTransform& transform, double ratio) const
    {
        const Theme::Palette& palette = Theme::instance().palette();
        QImage image = canvas(ratio);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setTransform(transform);
        QPainterPath bodies;
        bodies.setFillRule(Qt::OddEvenFill);
        for (const geom::Shape& shape : view->planRooms.walls) bodies.addPath(shapePath(shape));
        p.fillPath(bodies, palette.wallLine);
        // The hatch tile laid from the picture's corner, one tile pixel on one device pixel.
        for (const PlanView::WallShape& shape : view->planWallShapes) {
            QImage tile = hatchTileImage(shape.material, palette.wallFill, ratio);
            tile.setDevicePixelRatio(1);
            QBrush hatch(tile);
            hatch.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio) * p.worldTransform().inverted());
            p.fillPath(shape.path, hatch);
        }
        for (const geom::Shape& shape : view->planRooms.walls) p.strokePath(shapePath(shape), cosmeticPen(palette.wallFill, 1));
        return image;
    }
    /// The walls built as runs under `transform` over `area` and laid moved by `shift`.
    QImage rasterWalls(const QTransform& transform, double ratio, QRect area, QPoint shift = {}) const
    {
        QImage image = canvas(ratio);
        WallRaster raster;
        raster.build(view->wallRasterInput(ratio), transform * QTransform::fromScale(ratio, ratio), area);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        raster.paint(p, shift, image.size(), ratio);
        return image;
    }
};

TEST_F(WallRasterTest, LaidRunsDrawWhatTheEnginesFillsOfBodiesAndHatchDraw)
{
    openWithColumn();
    ASSERT_EQ(view->wallRasterInput(1).tiles.size(), 3u);  // plain walls, brick, wood
    for (double ratio : {1.0, 2.0})
        for (QPointF move : {QPointF(0, 0), QPointF(0.3, -0.6), QPointF(-250, 40)}) {
            const QTransform transform = view->viewTransform() * QTransform::fromTranslate(move.x(), move.y());
            const QImage engine = engineWalls(transform, ratio);
            const QImage raster = rasterWalls(transform, ratio, QRect(QPoint(), engine.size()));
            // Inside the bodies every pixel is the same; on antialiased edges and where two footprints
            // of one hatch meet, coverages are rounded or joined differently by a few levels.
            const auto [differing, largest] = pixelDifference(engine, raster, 3);
            EXPECT_LT(differing, engine.width() * engine.height() / 2000) << ratio << " " << move.x();
            EXPECT_LE(largest, 60) << ratio << " " << move.x();
            EXPECT_NE(raster, canvas(ratio)) << ratio;
        }
}

TEST_F(WallRasterTest, RunsMovedByWholePixelsDrawWhatRunsBuiltAtTheMovedViewDraw)
{
    openWithColumn();
    for (double ratio : {1.0, 2.0}) {
        const QTransform transform = view->viewTransform() * QTransform::fromTranslate(0.37, 0.81);
        const QSize device = canvas(ratio).size();
        const QRect area = QRect(QPoint(), device).adjusted(-300, -300, 300, 300);
        // Small steps, a step that pushes walls past the left edge, one that brings back walls
        // rasterised beyond the picture.
        for (QPoint shift : {QPoint(1, 0), QPoint(-3, 2), QPoint(37, -71), QPoint(-260, 5), QPoint(250, 280)}) {
            const QImage moved = rasterWalls(transform, ratio, area, shift);
            const QTransform there = transform * QTransform::fromTranslate(shift.x() / ratio, shift.y() / ratio);
            const QImage fresh = rasterWalls(there, ratio, area.translated(shift));
            EXPECT_EQ(pixelDifference(moved, fresh, 0).count, 0) << ratio << " " << shift.x() << "," << shift.y();
        }
    }
}

TEST_F(WallRasterTest, RowsDrawnInPiecesOnThreadsOfTheirOwnDrawWhatOnePaintDraws)
{
    openWithColumn();
    for (double ratio : {1.0, 2.0}) {
        const QTransform transform = view->viewTransform() * QTransform::fromTranslate(0.37, 0.81);
        const QImage whole = rasterWalls(transform, ratio, QRect(QPoint(), canvas(ratio).size()), QPoint(5, -9));
        WallRaster raster;
        raster.build(view->wallRasterInput(ratio), transform * QTransform::fromScale(ratio, ratio),
                     QRect(QPoint(), whole.size()));
        // Edges off the strip's rows of 32, a piece of one row, an empty one and one past the bottom.
        const int h = whole.height();
        const std::vector<std::pair<int, int>> pieces{{0, 1}, {1, 45}, {45, 45}, {45, 130}, {130, h / 2}, {h / 2, h + 40}};
        QImage pieced = canvas(ratio);
        uchar* const bits = pieced.bits();
        std::vector<std::thread> threads;
        for (const auto& [first, end] : pieces)
            threads.emplace_back([&, first = first, end = end] {
                QImage rows(bits, pieced.width(), pieced.height(), pieced.bytesPerLine(), pieced.format());
                rows.setDevicePixelRatio(ratio);
                QPainter p(&rows);
                p.setRenderHint(QPainter::Antialiasing, true);
                raster.paintRows(p, QPoint(5, -9), whole.size(), ratio, first, end);
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(pixelDifference(whole, pieced, 0).count, 0) << ratio;
    }
}

TEST_F(WallRasterTest, ThePlanKeepsItsRunsOverWholePixelPansOnly)
{
    openWithColumn();
    host.show();
    view->fitView();
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    const struct {
        const char* step;
        std::function<void()> change;
        bool kept;
    } steps[] = {
        {"zoom in and settle", [&] { view->zoomBy(4); view->repaintTimer.stop(); }, false},
        {"whole-pixel pan", [&] { view->offset += QPointF(3, -2); }, true},
        {"back", [&] { view->offset += QPointF(-3, 2); }, true},
        {"fractional pan", [&] { view->offset += QPointF(0.25, 0); }, false},
        {"whole-pixel pan after it", [&] { view->offset += QPointF(-7, 0); }, true},
        {"pan past the kept margin", [&] { view->offset += QPointF(view->width() / 2.0, 0); }, false},
        {"zoom", [&] { view->zoomBy(1.25); }, false},
        {"document change", [&] { ws.documentChanged(); }, false},
        {"repaint with nothing changed", [] {}, true},
    };
    for (const auto& s : steps) {
        const QTransform before = view->wallRaster.transform();
        const QRect area = view->wallRaster.area();
        const std::vector<std::uint64_t> key = view->wallRasterKey;
        s.change();
        view->render(&image);
        const bool kept = view->wallRaster.transform() == before && view->wallRaster.area() == area &&
                          view->wallRasterKey == key;
        EXPECT_EQ(kept, s.kept) << s.step;
    }
}

}  // namespace
}  // namespace qor::ui::testing
