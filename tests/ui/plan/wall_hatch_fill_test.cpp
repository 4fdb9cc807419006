// The floor plan's wall hatch is filled through footprints cut to the wall bodies instead of under a
// clip path of the bodies, and the canvas is filled as whole pixels: both keep the picture.
#include "plan_fixture.h"
#include "room/wall_footprint.h"
#include "ui/plan/hatch_brush.h"
#include "ui/plan/pixel_fill.h"
#include "ui/plan/shape_path.h"

namespace qor::ui::testing {
namespace {

class WallHatchFillTest : public PlanFixture {
protected:
    QPainterPath bodies() const
    {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const geom::Shape& shape : view->planRooms.walls) path.addPath(shapePath(shape));
        return path;
    }
};

TEST_F(WallHatchFillTest, EveryFootprintLiesInsideTheBodiesAndKeepsItsWallsOrder)
{
    openBathroomWithColumn();
    const model::FloorPlan& plan = session.project.floorPlan;
    ASSERT_EQ(view->planWallShapes.size(), plan.walls.size() + plan.columns.size());
    EXPECT_EQ(view->planWallShapes[1].material, static_cast<int>(model::BaseMaterial::Brick));
    EXPECT_EQ(view->planWallShapes.back().material, static_cast<int>(model::BaseMaterial::Wood));
    const QPainterPath within = bodies();
    for (std::size_t i = 0; i < view->planWallShapes.size(); ++i) {
        const QPainterPath& path = view->planWallShapes[i].path;
        if (i < plan.walls.size()) {
            EXPECT_FALSE(path.isEmpty()) << i;
        }
        // Sampled on a 10 mm grid a little inside its own edges, nothing of a footprint lies
        // outside the bodies.
        const QRectF box = path.boundingRect();
        int inside = 0;
        for (double y = box.top() + 0.5; y < box.bottom(); y += 10)
            for (double x = box.left() + 0.5; x < box.right(); x += 10) {
                if (!path.contains(QPointF(x, y))) continue;
                ++inside;
                EXPECT_TRUE(within.contains(QPointF(x, y))) << i << " at " << x << "," << y;
            }
        if (i < plan.walls.size()) {
            EXPECT_GT(inside, 0) << i;
        }
    }
}

TEST_F(WallHatchFillTest, TheCutFootprintsHatchAsTheBodiesClippedFootprintsDid)
{
    openBathroomWithColumn();
    view->fitView();
    const Theme::Palette& palette = Theme::instance().palette();
    const model::FloorPlan& plan = session.project.floorPlan;
    std::vector<QPainterPath> whole;
    for (const model::Wall& wall : plan.walls) {
        QPainterPath path;
        for (const geom::Shape& shape : model::planWallShapes(wall)) path.addPath(shapePath(shape));
        path.setFillRule(Qt::OddEvenFill);
        whole.push_back(path);
    }
    for (const model::Column& column : plan.columns) whole.push_back(polygonPath(column.polygon));
    for (double ratio : {1.0, 2.0}) {
        QImage clipped(qRound(800 * ratio), qRound(600 * ratio), QImage::Format_ARGB32_Premultiplied);
        clipped.setDevicePixelRatio(ratio);
        clipped.fill(palette.canvas);
        QImage cut = clipped;
        for (QImage* image : {&clipped, &cut}) {
            QPainter p(image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setTransform(view->viewTransform());
            p.fillPath(bodies(), palette.wallLine);
            if (image == &clipped) p.setClipPath(bodies(), Qt::IntersectClip);
            for (std::size_t i = 0; i < whole.size(); ++i) {
                QColor ink = palette.wallFill;
                QBrush hatch;
                hatchBrush(hatch, view->planWallShapes[i].material, ink, p.worldTransform(), ratio);
                p.fillPath(image == &clipped ? whole[i] : view->planWallShapes[i].path, hatch);
            }
        }
        // Inside the bodies every pixel is the same; on their antialiased edges the clip's coverage
        // and the footprint's multiplied, so a few edge pixels there show a little less hatch.
        EXPECT_EQ(pixelDifference(clipped, cut, 60).count, 0) << ratio;
        EXPECT_LT(pixelDifference(clipped, cut, 0).count, clipped.width() * clipped.height() / 400) << ratio;
    }
}

TEST(CanvasPixelFill, FillsAsAnAntialiasedFillOfTheWidgetRectangleDoes)
{
    const QColor colour(231, 226, 214);
    const struct {
        QSize size;
        double ratio;
    } cases[] = {{{800, 600}, 1.0}, {{801, 599}, 2.0}, {{640, 480}, 1.5}};
    for (const auto& c : cases) {
        QImage antialiased(qRound(c.size.width() * c.ratio), qRound(c.size.height() * c.ratio),
                           QImage::Format_ARGB32_Premultiplied);
        antialiased.setDevicePixelRatio(c.ratio);
        antialiased.fill(Qt::black);
        QImage pixels = antialiased;
        {
            QPainter p(&antialiased);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.fillRect(QRect(QPoint(0, 0), c.size), colour);
        }
        QPainter p(&pixels);
        p.setRenderHint(QPainter::Antialiasing, true);
        fillPixels(p, QRect(QPoint(0, 0), c.size), colour);
        // The painter's antialiasing comes back as it was.
        EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
        p.end();
        EXPECT_EQ(antialiased, pixels) << c.ratio;
        EXPECT_EQ(pixels.pixel(pixels.width() - 1, pixels.height() - 1), colour.rgb()) << c.ratio;
    }
}

}  // namespace
}  // namespace qor::ui::testing
