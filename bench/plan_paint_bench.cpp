// The plan canvas's hot paths in a 1600 × 1000 widget, on the reference bathroom and on a flat of six
// 20 m² rooms in 300 × 300 with a 60 m² hall in 600 × 600: a cold paint, a hover repaint, whole-pixel
// and fractional pans, a zoom step while settling (its ground in bands, and in one as case 6) and
// after, in each tile drawing mode; the cold and hover paints, a whole-pixel pan and a zoom step of
// the bathroom with 200 lamps (plan 2), the zoom also with a new scale on every frame (case 7), as a
// wheel gives, which the lamps' pictures have to follow; the face
// pictures' peak bytes while zooming into one face; the geometry rebuild of the bathroom and of 30
// rooms with 213 plan walls and 20 columns; the label placer with 200 and 1000 requests; and a
// dashed outline of two rooms at ratio 2 stroked by the engine, in filled groups and as dash lines.
// Run with QT_SCALE_FACTOR=2 for the figures at pixel ratio 2.
#include <chrono>
#include <random>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "room/plan_sync.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dash_lines.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/label_placement.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// A plan canvas over a session, its surfaces and estimate warm before anything is measured.
struct Canvas {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    QImage image;

    Canvas()
    {
        ui::Theme::instance().apply(1);
        session.newProject("План", 2700);
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        const double ratio = view.devicePixelRatioF();
        image = QImage(qRound(1600 * ratio), qRound(1000 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    void warm()
    {
        ws.reset();
        for (const model::Room& room : session.project.rooms) session.surfaces(room);
        session.estimate();
        while (session.isRefining()) {
            QThread::msleep(20);
            session.collectRefined();
        }
        view.rebuildGeometry();
        view.fitView();
        paint();
    }
    void paint() { view.render(&image); }
};

Canvas* bathroom()
{
    namespace bath = fixtures::bathroom;
    auto* c = new Canvas;
    c->session.catalog = bath::bathCatalog();
    c->session.project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                          bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                          bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                          bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
    c->session.project.rooms = {bath::bathRoom(c->session.catalog)};
    c->warm();
    return c;
}

// Six rooms of 5 × 4 m in three columns and two rows, and a hall of 15 × 4 m along their bottom.
Canvas* flat()
{
    namespace bath = fixtures::bathroom;
    auto* c = new Canvas;
    c->session.catalog.skus["t300"] = bath::tile("t300", 300, 300);
    c->session.catalog.skus["t600"] = bath::tile("t600", 600, 600);
    model::WallList& walls = c->session.project.floorPlan.walls;
    for (int j = 0; j <= 3; ++j)
        walls.push_back(bath::planWall(("h" + std::to_string(j)).c_str(), {{0, j * 4000.0}, {15000, j * 4000.0}}));
    for (int i = 0; i <= 3; ++i)
        walls.push_back(bath::planWall(("v" + std::to_string(i)).c_str(), {{i * 5000.0, 4000}, {i * 5000.0, 12000}}));
    walls.push_back(bath::planWall("hl", {{0, 0}, {0, 4000}}));
    walls.push_back(bath::planWall("hr", {{15000, 0}, {15000, 4000}}));
    model::syncRoomsWithPlan(c->session.project, {});
    for (model::Room& room : c->session.project.rooms) {
        const bool hall = geom::absArea(room.contour) > 40e6;
        room.finishes["floor"] = bath::tiled(hall ? "t600" : "t300");
    }
    c->warm();
    return c;
}

// The bathroom with 200 ceiling lamps in a grid of 20 × 10: spots, surface lamps and pendants.
Canvas* lit()
{
    Canvas* c = bathroom();
    model::Room& room = c->session.project.rooms.front();
    for (int i = 0; i < 200; ++i) {
        model::Light light;
        light.id = "l" + std::to_string(i);
        light.kind = i % 3 == 0 ? model::LightKind::Spot : i % 3 == 1 ? model::LightKind::Surface : model::LightKind::Pendant;
        light.x = 150 + (i % 20) * 115.3;
        light.y = 150 + (i / 20) * 271.7;
        light.beam = 40;
        room.lights.push_back(light);
    }
    ++c->session.documentVersion;
    c->warm();
    return c;
}

Canvas& canvas(int which)
{
    static Canvas* canvases[3] = {bathroom(), flat(), lit()};
    return *canvases[which];
}

// While a zoom settles the face pictures stay at the scale they were painted at: the steps go
// 1.25 and 0.8 times that scale by turns, so that every frame draws them scaled by a wheel step.
double settlingStep(int step) { return step == 1 ? 1.25 : step % 2 ? 1.5625 : 0.64; }

void planPaint(benchmark::State& state)
{
    Canvas& b = canvas(static_cast<int>(state.range(2)));
    b.view.setTileView(static_cast<int>(state.range(0)));
    b.view.fitView();
    b.paint();
    const int kind = static_cast<int>(state.range(1));
    const int bands = b.view.groundBandCount;
    if (kind == 6) b.view.groundBandCount = 1;
    int step = 0;
    // The clock of the frames that draw the pictures larger and smaller, apart: a zoom step in.
    double inMs = 0, outMs = 0;
    for (auto _ : state) {
        ++step;
        const auto start = std::chrono::steady_clock::now();
        switch (kind) {
        case 0: b.view.faceCache.clear(); b.view.planLayer = {}; break;             // cold
        case 1: break;                                                                // hover
        case 2: b.view.offset += QPointF(step % 2 ? 1 : -1, 0); break;               // whole-pixel pan
        case 3: b.view.offset += QPointF(step % 2 ? 0.5 : -0.5, 0); break;           // fractional pan
        case 4: b.view.zoomBy(settlingStep(step)); break;                             // zoom, settling
        case 5: b.view.zoomBy(step % 2 ? 1.25 : 0.8); b.view.repaintTimer.stop(); break;  // settled zoom
        case 6: b.view.zoomBy(settlingStep(step)); break;  // zoom, settling, the ground in one band
        case 7: b.view.zoomBy(settlingStep(step) * (step % 2 ? 1.002 : 1.0)); break;  // no scale twice
        }
        b.paint();
        (step % 2 ? inMs : outMs) += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["refines"] = static_cast<double>(b.session.refineCount());
    if (kind >= 4 && step > 1) {
        state.counters["in_ms"] = inMs / ((step + 1) / 2);
        state.counters["out_ms"] = outMs / (step / 2);
    }
    b.view.groundBandCount = bands;
}
BENCHMARK(planPaint)
    ->ArgNames({"mode", "case", "plan"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Args({0, 0, 2})
    ->Args({0, 1, 2})
    ->Args({0, 2, 2})
    ->Args({0, 4, 2})
    ->Args({0, 7, 2})
    ->Unit(benchmark::kMillisecond);

// Zooms step by step into the middle of the hall's floor and keeps the largest size of the face
// pictures on the way.
void faceCachePeak(benchmark::State& state)
{
    Canvas& c = canvas(1);
    std::int64_t peak = 0;
    for (auto _ : state) {
        c.view.fitView();
        c.paint();
        for (int step = 0; step < 12; ++step) {
            c.view.zoomBy(1.25);
            c.view.repaintTimer.stop();
            c.paint();
            peak = std::max(peak, c.view.faceCacheBytes());
        }
    }
    state.counters["peakMB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(faceCachePeak)->Unit(benchmark::kMillisecond)->Iterations(3);

// 30 rooms of 4 × 3 m in six columns and five rows; every cell edge is three collinear plan walls
// (213 in all), the bottom ones arcs, and the first 20 rooms hold a column.
Canvas* campus()
{
    namespace bath = fixtures::bathroom;
    auto* c = new Canvas;
    model::WallList& walls = c->session.project.floorPlan.walls;
    const auto edge = [&](geom::Vec2 a, geom::Vec2 b, double bulge) {
        for (int k = 0; k < 3; ++k) {
            const geom::Vec2 p = a + (b - a) * (k / 3.0), q = a + (b - a) * ((k + 1) / 3.0);
            model::Wall w = bath::planWall(("w" + std::to_string(walls.size())).c_str(), {p, q});
            if (bulge != 0) w.bulges = {bulge};
            walls.push_back(std::move(w));
        }
    };
    for (int j = 0; j <= 5; ++j)
        for (int i = 0; i < 6; ++i) edge({i * 4000.0, j * 3000.0}, {(i + 1) * 4000.0, j * 3000.0}, j == 0 ? 0.05 : 0);
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i <= 6; ++i) edge({i * 4000.0, j * 3000.0}, {i * 4000.0, (j + 1) * 3000.0}, 0);
    for (int n = 0; n < 20; ++n) {
        model::Column column;
        column.id = "c" + std::to_string(n);
        column.polygon = geom::rect((n % 6) * 4000.0 + 1500, (n / 6) * 3000.0 + 1000, 300, 300);
        c->session.project.floorPlan.columns.push_back(column);
    }
    model::syncRoomsWithPlan(c->session.project, {});
    c->warm();
    return c;
}

void planRebuild(benchmark::State& state)
{
    static Canvas* large = campus();
    Canvas& c = state.range(0) == 0 ? canvas(0) : *large;
    state.counters["rooms"] = static_cast<double>(c.session.project.rooms.size());
    state.counters["walls"] = static_cast<double>(c.session.project.floorPlan.walls.size());
    for (auto _ : state) c.view.rebuildGeometry();
}
BENCHMARK(planRebuild)->ArgName("campus")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void labelPlacement(benchmark::State& state)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 1500);
    std::vector<ui::LabelRequest> requests(state.range(0));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        requests[i].priority = static_cast<int>(i % 5) * 10;
        requests[i].avoidObstacles = i % 2 == 0;
        for (int c = 0; c < 3; ++c) requests[i].candidates.push_back(QRectF(at(random), at(random) * 0.6, 40, 16));
    }
    std::vector<QRectF> obstacles;
    for (int i = 0; i < 100; ++i) obstacles.push_back(QRectF(at(random), at(random) * 0.6, 30, 30));
    for (auto _ : state) benchmark::DoNotOptimize(ui::placeLabels(requests, obstacles, 2.0));
}
BENCHMARK(labelPlacement)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Two rectangles of 1300 × 850 and 400 × 350 px (about 970 dashes of a 2 px pen at ratio 2), and a
// turned copy of the smaller one, whose dashes are slanted: 0 the engine's dashed stroke, 1 the
// groups of `strokeOutline`, 2 the dash lines.
void dashedOutline(benchmark::State& state)
{
    QImage image(3200, 2000, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(QColor(236, 232, 224));
    QPainterPath path;
    path.addRect(QRectF(100.3, 80.7, 1300, 850));
    path.addRect(QRectF(300.3, 180.7, 400, 350));
    if (state.range(1)) path = QTransform().translate(700, 100).rotate(17).map(path);
    const QPen pen = ui::cosmeticPen(QColor(40, 90, 200), 2.0, Qt::DashLine);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (auto _ : state) {
        if (state.range(0) == 0) p.strokePath(path, pen);
        if (state.range(0) == 1) ui::strokeOutline(p, path, pen);
        if (state.range(0) == 2) ui::strokeDashLines(p, path, pen);
    }
}
BENCHMARK(dashedOutline)->ArgNames({"way", "turned"})->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
