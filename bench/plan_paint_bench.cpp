// The plan canvas's hot paths on the reference bathroom in a 1600 × 1000 widget: a cold paint, a
// hover repaint, whole-pixel and fractional pans, a zoom step while settling and after, in each tile
// drawing mode; the geometry rebuild; and the label placer with 200 and 1000 requests.
#include <random>

#include <QApplication>
#include <QImage>
#include <QThread>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

struct Bathroom {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    QImage image{1600, 1000, QImage::Format_ARGB32_Premultiplied};

    Bathroom()
    {
        namespace bath = fixtures::bathroom;
        ui::Theme::instance().apply(1);
        session.newProject("Ванная", 2700);
        session.catalog = bath::bathCatalog();
        session.project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                           bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                           bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                           bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
        session.project.rooms = {bath::bathRoom(session.catalog)};
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        ws.reset();
        // Surfaces warm: the background refinements are taken before measuring.
        session.surfaces(session.project.rooms[0]);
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

Bathroom& bathroom()
{
    static Bathroom* b = new Bathroom;
    return *b;
}

void planPaint(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.view.setTileView(static_cast<int>(state.range(0)));
    b.view.fitView();
    b.paint();
    const int kind = static_cast<int>(state.range(1));
    int step = 0;
    for (auto _ : state) {
        ++step;
        switch (kind) {
        case 0: b.view.faceCache.clear(); break;                                    // cold
        case 1: break;                                                                // hover
        case 2: b.view.offset += QPointF(step % 2 ? 1 : -1, 0); break;               // whole-pixel pan
        case 3: b.view.offset += QPointF(step % 2 ? 0.5 : -0.5, 0); break;           // fractional pan
        case 4: b.view.zoomBy(step % 2 ? 1.25 : 0.8); break;                          // zoom, settling
        case 5: b.view.zoomBy(step % 2 ? 1.25 : 0.8); b.view.repaintTimer.stop(); break;  // settled zoom
        }
        b.paint();
    }
    state.counters["refines"] = static_cast<double>(b.session.refineCount());
}
BENCHMARK(planPaint)
    ->ArgNames({"mode", "case"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);

void planRebuild(benchmark::State& state)
{
    Bathroom& b = bathroom();
    for (auto _ : state) b.view.rebuildGeometry();
}
BENCHMARK(planRebuild)->Unit(benchmark::kMillisecond);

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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
