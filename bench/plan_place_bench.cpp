// The plan's placing hot paths: the brush hover per pointer move over 20 rooms (warm, and the first
// move after a document change), the placement ghost per move on the plan and on an elevation with
// 50 objects at the wall, the light tool's move with its snap and step hint, and a plan paint with
// 200 lights.
#include <random>

#include <QImage>

#include <benchmark/benchmark.h>

#include "desktop/interact/elevation_objects.h"
#include "desktop/interact/object_placement.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "grid_plan.h"
#include "room/plan_sync.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// Times the view's placing and hovering calls over a grid of rooms, feeding them pointer positions
// without Qt events. The constructor leaves a fitted view and 4096 fixed random widget points,
// which next hands out in turn. Benchmarks that change session.project directly also raise
// documentVersion, the sign of a changed document, before the measured calls. Setup stays outside
// the loops, except where the change itself is what is measured.
struct Canvas {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    std::vector<QPointF> points;

    explicit Canvas(bench::Grid grid)
    {
        ui::Theme::instance().apply(1);
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        session.newProject("План", 2700);
        model::Project project;
        project.floorPlan = bench::gridPlan(grid);
        model::syncRoomsWithPlan(project, {});
        session.project = std::move(project);
        model::Asset cab;
        cab.id = "cab";
        cab.name = "Шкаф";
        cab.kind = "cabinet";
        cab.size = {400, 300, 800};
        session.catalog.assets[cab.id] = cab;
        ws.reset();
        view.rebuildGeometry();
        view.fitView();
        std::mt19937 random(7);
        std::uniform_real_distribution<double> x(0, 1600), y(0, 1000);
        points.resize(4096);
        for (QPointF& p : points) p = {x(random), y(random)};
    }
    // The caller owns the index, so benchmarks stay independent of each other. It wraps to the
    // first point after 4096.
    QPointF next(std::size_t& i) const { return points[i++ % points.size()]; }
};

// The document version stays put during the loop, so whatever was prepared for one room can serve
// later moves. An outline is asked for only if the target names a room and that room has geometry;
// misses stay in the average.
void BM_BrushHoverWarm(benchmark::State& state)
{
    Canvas canvas({5, 4});
    std::size_t i = 0;
    for (auto _ : state) {
        const desktop::BrushTarget target = canvas.view.brushTargetAt(canvas.next(i));
        if (const desktop::PlanGeometry* g = target.roomId.empty() ? nullptr : canvas.view.brushGeometry(target.roomId))
            benchmark::DoNotOptimize(g->planOutline(target));
    }
    state.counters["rooms"] = static_cast<double>(canvas.session.project.rooms.size());
}
BENCHMARK(BM_BrushHoverWarm)->Unit(benchmark::kMicrosecond);

void BM_BrushHoverAfterChange(benchmark::State& state)
{
    Canvas canvas({5, 4});
    std::size_t i = 0;
    for (auto _ : state) {
        // Raising the version in each iteration makes every pick the first one after a change.
        ++canvas.session.documentVersion;
        benchmark::DoNotOptimize(canvas.view.brushTargetAt(canvas.next(i)));
    }
}
BENCHMARK(BM_BrushHoverAfterChange)->Unit(benchmark::kMillisecond);

void BM_GhostOnPlan(benchmark::State& state)
{
    Canvas canvas({5, 4});
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(canvas.view.updatePlaceGhost("cab", canvas.next(i), false));
}
BENCHMARK(BM_GhostOnPlan)->Unit(benchmark::kMicrosecond);

// Fills wall 0 before the view is switched to its elevation, then moves the ghost over it. If no
// move gives a ghost, the run is marked as failed, since its time would say nothing about placing.
void BM_GhostOnWall50(benchmark::State& state)
{
    Canvas canvas({1, 1});
    model::Room& room = canvas.session.project.rooms.front();
    const model::Asset& cab = canvas.session.catalog.assets.at("cab");
    // The length is that of the first edge of the counter-clockwise contour, so the contour is put
    // in that order before its points are read.
    const double length = geom::length(geom::ccw(room.contour)[1] - geom::ccw(room.contour)[0]);
    for (int k = 0; k < 50; ++k) {
        // Objects go to the middles of 50 equal parts of the wall. On a wall of 4000 the parts are
        // 80 wide, so the first is at 40 and the last at 3960. Each is pushed before the next is
        // placed, so placeAtWall receives a fuller room every time.
        desktop::Placement placement =
            desktop::placeAtWall(room, canvas.session.catalog, cab, 0, length * (k + 0.5) / 50.0, 1.0);
        placement.object.id = "o" + std::to_string(k);
        // Heights repeat as 0, 400 and 800.
        placement.object.pos[2] = static_cast<double>(k % 3) * 400;
        room.objects.push_back(placement.object);
    }
    ++canvas.session.documentVersion;
    canvas.ws.setRoom(room.id);
    canvas.view.setWall(0);
    canvas.view.fitView();
    std::size_t i = 0;
    double placed = 0;
    for (auto _ : state) placed += canvas.view.updatePlaceGhost("cab", canvas.next(i), true) ? 1 : 0;
    if (placed == 0) state.SkipWithError("no ghost on the wall");
    state.counters["placed"] = benchmark::Counter(placed, benchmark::Counter::kAvgIterations);
    state.counters["atWall"] = static_cast<double>(
        desktop::wallElevationObjects(room, canvas.session.catalog, 0, 300.0).size());
}
BENCHMARK(BM_GhostOnWall50)->Unit(benchmark::kMillisecond);

// Starts in the middle of a row, with a last lamp and a step of 600 already set, so the moves have
// something to snap and measure against.
void BM_LightToolMove(benchmark::State& state)
{
    Canvas canvas({5, 4});
    canvas.ws.setRoom(canvas.session.project.rooms.front().id);
    canvas.ws.setTool(ui::Tool::Light);
    const geom::Box box = geom::bounds(canvas.session.project.rooms.front().contour);
    canvas.view.lightDraft.rowActive = true;
    canvas.view.lightDraft.lastAt = {box.minX + 500, box.minY + 500};
    canvas.view.lightDraft.rowStep = 600;
    std::size_t k = 0;
    for (auto _ : state) {
        // The distance from the last lamp runs from 400 to 2493 in steps of 7, then starts again.
        // The pointer stays 3 off the lamp's line in y, so it does not lie on the row by itself.
        const double along = 400 + static_cast<double>(k++ % 300) * 7;
        canvas.view.lightToolMove({box.minX + 500 + along, box.minY + 503}, Qt::NoModifier);
    }
}
BENCHMARK(BM_LightToolMove)->Unit(benchmark::kMicrosecond);

// The argument is the number of lights per room, while the counter gives the total: 10 in each of
// 20 rooms makes 200. One untimed paint comes first, and each timed iteration includes a pick as
// well as the paint.
void BM_PaintWithLights(benchmark::State& state)
{
    Canvas canvas({5, 4});
    int n = 0;
    for (model::Room& room : canvas.session.project.rooms) {
        const geom::Box box = geom::bounds(room.contour);
        for (int k = 0; k < state.range(0); ++k) {
            model::Light light;
            light.id = "l" + std::to_string(n++);
            // The kinds repeat after six lights. A strip also gets a path, which runs 200 inside
            // the room's bounds.
            light.kind = static_cast<model::LightKind>(k % 6);
            light.x = box.minX + 300 + (k % 5) * 500;
            light.y = box.minY + 400 + (k / 5) * 800;
            if (light.kind == model::LightKind::Strip)
                light.path = {{box.minX + 200, box.minY + 200}, {box.maxX - 200, box.minY + 200}};
            room.lights.push_back(light);
        }
    }
    ++canvas.session.documentVersion;
    canvas.view.rebuildGeometry();
    QImage image(canvas.view.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.view.render(&image);
    std::size_t i = 0;
    for (auto _ : state) {
        canvas.view.hoverSelection = canvas.view.pickAt(canvas.next(i));
        canvas.view.render(&image);
    }
    state.counters["lights"] = n;
}
// 0 lights per room: the same paint without them, for comparison.
BENCHMARK(BM_PaintWithLights)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
