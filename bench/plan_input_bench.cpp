// The plan canvas's input hot paths: one select-tool move (pick and hover caption) over a whole
// floor of 40 rooms with 30 objects each; one drag preview step of an object on the reference
// bathroom and its deferred refresh; a plan-wall vertex drag step on 10 tiled rooms; the tool snap
// and the door tool's target on a plan of 300 walls.
#include <random>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "grid_plan.h"
#include "room/plan_sync.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

struct Canvas {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};

    Canvas()
    {
        ui::Theme::instance().apply(1);
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
    }
    void open(model::Project project)
    {
        session.newProject("План", 2700);
        session.project = std::move(project);
        session.catalog.assets["cab"] = [] {
            model::Asset a;
            a.id = "cab";
            a.kind = "cabinet";
            a.size = {400, 300, 800};
            return a;
        }();
        ws.reset();
        view.rebuildGeometry();
        view.fitView();
    }
};

model::Project gridProject(bench::Grid g, int objects)
{
    model::Project project;
    project.floorPlan = bench::gridPlan(g);
    model::syncRoomsWithPlan(project, {});
    for (model::Room& room : project.rooms) {
        const geom::Box box = geom::bounds(room.contour);
        for (int i = 0; i < objects; ++i) {
            model::Object o;
            o.id = room.id + "-o" + std::to_string(i);
            o.asset = "cab";
            o.pos = {box.minX + 300 + (i % 6) * 550, box.minY + 300 + (i / 6) * 450, 0};
            room.objects.push_back(o);
        }
    }
    return project;
}

void BM_SelectMove(benchmark::State& state)
{
    Canvas canvas;
    canvas.open(gridProject({8, 5}, 30));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 1600), y(0, 1000);
    std::vector<QPointF> points(10000);
    for (QPointF& p : points) p = {x(random), y(random)};
    std::size_t i = 0;
    for (auto _ : state) {
        const QPointF p = points[i++ % points.size()];
        canvas.view.hoverSelection = canvas.view.pickAt(p);
        benchmark::DoNotOptimize(canvas.view.hoverText(canvas.view.toWorld(p)));
    }
    state.counters["rooms"] = static_cast<double>(canvas.session.project.rooms.size());
}
BENCHMARK(BM_SelectMove)->Unit(benchmark::kMicrosecond);

/// The reference bathroom with a cabinet, and an object drag armed on it.
struct BathDrag : Canvas {
    BathDrag()
    {
        namespace bath = fixtures::bathroom;
        model::Project project;
        project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                   bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                   bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                   bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
        session.newProject("Ванная", 2700);
        session.catalog = bath::bathCatalog();
        model::Room room = bath::bathRoom(session.catalog);
        model::Object o;
        o.id = "o1";
        o.asset = "cab";
        o.pos = {1250, 1200, 0};
        room.objects.push_back(o);
        project.rooms = {room};
        open(std::move(project));
        view.dragKind = ui::PlanView::ObjectMove;
        view.dragMoved = true;
        view.dragTarget = {5, room.id, "", "o1", -1};
        view.dragOrigin = {1250, 1200};
    }
};

void BM_ObjectDragStep(benchmark::State& state)
{
    BathDrag drag;
    double step = 0;
    for (auto _ : state) {
        step = step > 800 ? 0 : step + 10;
        drag.view.dragValue = {1250 - 400 + step, 1200};
        drag.view.commitDrag();
        if (!drag.view.previewProject) state.SkipWithError(drag.view.previewError.toStdString().c_str());
    }
}
BENCHMARK(BM_ObjectDragStep)->Unit(benchmark::kMillisecond);

void BM_ObjectDragRefresh(benchmark::State& state)
{
    BathDrag drag;
    drag.view.dragValue = {1000, 1200};
    drag.view.commitDrag();
    drag.view.refreshDragPreview();
    for (auto _ : state) drag.view.refreshDragPreview();
}
BENCHMARK(BM_ObjectDragRefresh)->Unit(benchmark::kMillisecond);

void BM_WallVertexDragStep(benchmark::State& state)
{
    namespace bath = fixtures::bathroom;
    Canvas canvas;
    model::Project project = gridProject({5, 2}, 0);
    for (model::Room& room : project.rooms) room.finishes["floor"] = bath::tiled("tile-100");
    canvas.session.catalog = bath::bathCatalog(2.0);
    canvas.session.catalog.skus["tile-100"] = bath::tile("tile-100", 100, 100);
    canvas.open(std::move(project));
    const model::Wall& moved = canvas.session.project.floorPlan.walls.back();
    canvas.view.dragKind = ui::PlanView::WallVertex;
    canvas.view.dragMoved = true;
    canvas.view.dragTarget = {8, "", "", moved.id, -1};
    canvas.view.dragIndex = 0;
    const geom::Vec2 start = moved.points[0];
    double step = 0;
    for (auto _ : state) {
        step = step > 200 ? 0 : step + 10;
        canvas.view.dragValue = {start.x + step, start.y};
        canvas.view.commitDrag();
        if (!canvas.view.previewProject) state.SkipWithError(canvas.view.previewError.toStdString().c_str());
    }
    state.counters["rooms"] = static_cast<double>(canvas.view.previewSurfaces.size());
}
BENCHMARK(BM_WallVertexDragStep)->Unit(benchmark::kMillisecond);

void BM_SnapToolPoint(benchmark::State& state)
{
    Canvas canvas;
    model::Project project;
    project.floorPlan = bench::gridPlan({22, 13});
    canvas.open(std::move(project));
    state.counters["walls"] = static_cast<double>(canvas.session.project.floorPlan.walls.size());
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0, 88000), y(0, 39000);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.view.snapToolPoint({x(random), y(random)}, Qt::NoModifier, geom::Vec2{1000, 1000},
                                                           {}, std::nullopt, {}, nullptr, {}));
}
BENCHMARK(BM_SnapToolPoint)->Unit(benchmark::kMicrosecond);

void BM_OpeningTargetMove(benchmark::State& state)
{
    Canvas canvas;
    model::Project project;
    project.floorPlan = bench::gridPlan({22, 13});
    canvas.open(std::move(project));
    canvas.ws.setTool(ui::Tool::Door);
    state.counters["walls"] = static_cast<double>(canvas.session.project.floorPlan.walls.size());
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0, 88000), y(0, 39000);
    int found = 0;
    for (auto _ : state) {
        canvas.view.updateOpeningTarget({x(random), y(random)});
        found += canvas.view.openingTarget.found ? 1 : 0;
    }
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpeningTargetMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
