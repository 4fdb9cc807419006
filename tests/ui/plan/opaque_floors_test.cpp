// The canvas fill is left out beneath the floors: the pixels it skips lie wholly inside their faces,
// clear of the outlines and the holes, and nothing an image held before a paint shows through the plan, at pixel
// ratio 1 and, in a child run of this program with QT_SCALE_FACTOR=2, at ratio 2: in every tile
// mode, in both themes, while a zoom settles (the face pictures drawn scaled) and after a pan.

#include <limits>

#include "input_fixture.h"
#include "ui/plan/shape_path.h"
#include "ui/plan/wall_raster.h"
#include "ui/scaled_child_run.h"

namespace qor::ui::testing {
namespace {

geom::Polygon ring(std::initializer_list<geom::Vec2> points) { return geom::Polygon(points); }

geom::Polygon circle(geom::Vec2 centre, double radius, int chords)
{
    geom::Polygon points;
    for (int i = 0; i < chords; ++i) {
        const double a = 2 * M_PI * i / chords;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

bool allCovered(const QImage& image, int x, int y, int radius)
{
    for (int v = y - radius; v <= y + radius; ++v)
        for (int u = x - radius; u <= x + radius; ++u)
            if (!QRect(QPoint(), image.size()).contains(u, v) || image.pixel(u, v) != qRgba(255, 255, 255, 255)) return false;
    return true;
}

TEST(InsideRuns, HoldThePixelsAFaceCoversWholeClearOfItsEdges)
{
    const geom::Polygon room = ring({{10, 20}, {110, 20}, {110, 80}, {10, 80}});
    const geom::Polygon column = geom::ccw(ring({{50, 40}, {60, 40}, {60, 50}, {50, 50}}));
    const struct {
        const char* name;
        geom::Shape shape;
        QTransform transform;
    } cases[] = {
        {"rectangle", {room, {}}, QTransform()},
        {"between pixels", {room, {}}, QTransform(0.99, 0, 0, 0.98, 0.4, 0.6)},
        {"with a column", {room, {column}}, QTransform()},
        {"L-shaped", {ring({{10, 20}, {110, 20}, {110, 50}, {60, 50}, {60, 80}, {10, 80}}), {}}, QTransform()},
        {"turned and flipped", {room, {}}, QTransform().translate(60, 110).rotate(-37).scale(0.9, -0.9)},
        {"notched to the middle", {ring({{10, 20}, {58, 20}, {60, 60}, {62, 20}, {110, 20}, {110, 80}, {10, 80}}), {}}, QTransform()},
        {"slit a third of a pixel wide", {ring({{10, 20}, {60, 20}, {60.1, 60}, {60.4, 60}, {60.5, 20}, {110, 20}, {110, 80}, {10, 80}}), {}},
         QTransform()},
        {"arc of chords", {circle({70, 60}, 45, 48), {}}, QTransform()},
        {"narrower than both margins", {ring({{10, 20}, {13, 20}, {13, 80}, {10, 80}}), {}}, QTransform()},
    };
    // The clip keeps two pixels of the picture around it, so neighbourhoods are seen whole.
    const QRect clip(2, 2, 136, 116);
    for (const auto& c : cases) {
        const std::vector<PixelRun> runs = insideRuns({c.shape}, c.transform, clip, 2);
        QImage image(140, 120, QImage::Format_ARGB32_Premultiplied), held = image;
        image.fill(Qt::transparent);
        held.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setTransform(c.transform);
            p.fillPath(shapePath(c.shape), Qt::white);
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const PixelRun& r = runs[i];
            ASSERT_LT(r.x0, r.x1) << c.name;
            if (i > 0) {
                ASSERT_TRUE(r.y > runs[i - 1].y || (r.y == runs[i - 1].y && r.x0 > runs[i - 1].x1)) << c.name;
            }
            for (int x = r.x0; x < r.x1; ++x) {
                held.setPixel(x, r.y, 0xffffffff);
                // Covered whole, and so are its neighbours: it lies clear of the edges.
                ASSERT_TRUE(allCovered(image, x, r.y, 1)) << c.name << " at " << x << "," << r.y;
            }
        }
        // And little more is left out than the margin: a pixel three clear of every edge is held.
        int deep = 0;
        for (int y = clip.top(); y <= clip.bottom(); ++y)
            for (int x = clip.left(); x <= clip.right(); ++x)
                if (allCovered(image, x, y, 3)) {
                    ++deep;
                    EXPECT_EQ(held.pixel(x, y), 0xffffffff) << c.name << " misses " << x << "," << y;
                }
        if (std::string(c.name) != "narrower than both margins") {
            EXPECT_GT(deep, 100) << c.name;
        } else {
            EXPECT_TRUE(runs.empty());
        }
    }
}

TEST(InsideRuns, AreCutToTheClipAndNoneForPointsBeyondNumbers)
{
    const geom::Shape far{ring({{-1e12, -1e12}, {1e12, -1e12}, {1e12, 1e12}, {-1e12, 1e12}}), {}};
    const QRect clip(5, 7, 30, 20);
    const std::vector<PixelRun> all = insideRuns({far}, QTransform(), clip, 2);
    ASSERT_EQ(all.size(), 20u);
    for (const PixelRun& r : all) EXPECT_TRUE(r.x0 == 5 && r.x1 == 35) << r.y;
    const geom::Shape broken{ring({{10, 20}, {std::numeric_limits<double>::infinity(), 20}, {110, 80}}), {}};
    EXPECT_TRUE(insideRuns({broken}, QTransform(), clip, 2).empty());
    EXPECT_TRUE(insideRuns({far}, QTransform(), QRect(), 2).empty());
}

class OpaqueFloorsTest : public InputFixture {
protected:
    /// The canvas in device pixels, painted over an image filled with `under` first.
    QImage renderOver(QColor under)
    {
        const double ratio = view->devicePixelRatioF();
        QImage image(qRound(view->width() * ratio), qRound(view->height() * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(under);
        view->render(&image);
        return image;
    }

    /// The bathroom with a column standing inside it, which cuts a hole in the floor.
    void openWithInnerColumn()
    {
        openFurnished();
        model::Column column;
        column.id = "c1";
        column.polygon = geom::rect(600, 1900, 300, 300);
        session.project.floorPlan.columns.push_back(column);
        ws.documentChanged();
        view->rebuildGeometry();
    }

    void nothingShowsThrough()
    {
        openWithInnerColumn();
        for (int theme : {1, 2}) {
            Theme::instance().apply(theme);
            for (int mode : {0, 1, 2}) {
                view->setTileView(mode);
                view->fitView();
                view->repaintTimer.stop();
                const struct {
                    const char* what;
                    std::function<void()> change;
                } steps[] = {
                    {"fitted", [] {}},
                    {"zoom in, settling", [&] { view->zoomBy(1.25); }},
                    {"zoom in again, settling", [&] { view->zoomBy(1.25); }},
                    {"zoom out, settling", [&] { view->zoomBy(0.8); }},
                    {"settled", [&] { view->repaintTimer.stop(); }},
                    {"whole-pixel pan", [&] { view->offset += QPointF(-37, 11); }},
                    {"kept layers", [] {}},
                    {"zoomed far in", [&] { view->zoomBy(6); view->repaintTimer.stop(); }},
                };
                for (const auto& s : steps) {
                    s.change();
                    const QImage black = renderOver(Qt::black);
                    const QImage magenta = renderOver(Qt::magenta);
                    EXPECT_EQ(pixelDifference(black, magenta, 0).count, 0)
                        << s.what << " mode " << mode << " theme " << theme << " ratio " << view->devicePixelRatioF();
                }
                // The floor was left unfilled at all: the test shows something.
                EXPECT_FALSE(view->opaqueFloors(view->visibleRooms()).isEmpty()) << "mode " << mode;
            }
        }
        Theme::instance().apply(1);
    }
};

TEST_F(OpaqueFloorsTest, NothingAnImageHeldShowsThroughThePlanAtRatioOne)
{
    if (view->devicePixelRatioF() != 1) GTEST_SKIP() << "run at pixel ratio 1";
    nothingShowsThrough();
}

// Run only by the child below, at pixel ratio 2.
TEST_F(OpaqueFloorsTest, DISABLED_NothingAnImageHeldShowsThroughThePlanAtRatioTwo)
{
    ASSERT_EQ(view->devicePixelRatioF(), 2);
    nothingShowsThrough();
}

TEST(OpaqueFloorsAtRatioTwo, NothingAnImageHeldShowsThroughThePlan)
{
    expectPassesInChildAtScale("2", "OpaqueFloorsTest.DISABLED_NothingAnImageHeldShowsThroughThePlanAtRatioTwo");
}

}  // namespace
}  // namespace qor::ui::testing
