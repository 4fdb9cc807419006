// The plan canvas's input hot paths: one select-tool move (pick, hover caption and drag hint) over a
// whole floor of 40 rooms with 30 objects and 10 lights each; one drag preview step of an object on
// the reference bathroom and its deferred refresh; a plan-wall vertex drag step on 10 tiled rooms;
// the tool snap and the door tool's target on a plan of 300 walls; a block handle step on a wall of
// 10 openings, 10 niches and 10 blocks; an object resize step with its free distance among 40 objects.
#include <random>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "grid_plan.h"
#include "room/object_geometry.h"
#include "room/plan_sync.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// Calls the plan view's pointer steps directly, with no Qt events, and times one step per
// iteration. Benchmarks fill a project, hand it to Canvas::open, and those that need a gesture
// then write the view's drag, handle or tool state as if a press had already happened. That state
// and any references into the session's project have to come after open, which replaces the
// project and rebuilds the view. Members of Canvas build on the ones above them, folder, session,
// workspace, view, so their order also fixes a teardown in reverse.
struct Canvas {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};

    // WA_DontShowOnScreen has to be set before show(), which then makes the widget visible to Qt
    // without putting a window on the screen. The fixed size matches the 1600 by 1000 range of the
    // random points in BM_SelectMove.
    Canvas()
    {
        ui::Theme::instance().apply(1);
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
    }
    // Takes the project over by move. The order matters: newProject sets up the session, the given
    // project replaces the one it made, and only then do the workspace, the geometry and the zoom
    // follow, so that they are derived from the new contents.
    void open(model::Project project)
    {
        session.newProject("План", 2700);
        session.project = std::move(project);
        // Assigning through [] adds the cabinet or replaces one with the same id, so this also
        // works on a catalog that a benchmark filled before. The objects made below refer to it by
        // this id.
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

// Rooms are derived from the plan walls by syncRoomsWithPlan, so objects and lights can be added
// only after that call. Their ids start with the room's id, which keeps them distinct across the
// floor.
model::Project gridProject(bench::Grid g, int objects, int lights = 0)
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
            // Rows of six, 550 apart, with 450 between rows. Object 20 has column 2 and row 3, so
            // it lands at minX + 1400, minY + 1650.
            o.pos = {box.minX + 300 + (i % 6) * 550, box.minY + 300 + (i / 6) * 450, 0};
            room.objects.push_back(o);
        }
        for (int i = 0; i < lights; ++i) {
            model::Light light;
            light.id = room.id + "-l" + std::to_string(i);
            // Rows of five lights: number 7 has column 2 and row 1, which gives minX + 1200 + 600
            // = minX + 1800 and minY + 2300.
            light.x = box.minX + 400 + (i % 5) * 700;
            light.y = box.minY + 500 + (i / 5) * 1800;
            room.lights.push_back(light);
        }
    }
    return project;
}

// Runs the three steps of a hover in turn: the pick is stored first because the drag hint takes it
// as an argument. The pick and the hint get widget pixels, while the caption needs the same point
// in world coordinates.
void BM_SelectMove(benchmark::State& state)
{
    Canvas canvas;
    canvas.open(gridProject({8, 5}, 30, 10));
    // A fixed seed repeats the same pointer path on each run, and drawing the points before the
    // loop keeps the random generator out of the timing. The index wraps after 10000 points.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 1600), y(0, 1000);
    std::vector<QPointF> points(10000);
    for (QPointF& p : points) p = {x(random), y(random)};
    std::size_t i = 0;
    for (auto _ : state) {
        const QPointF p = points[i++ % points.size()];
        canvas.view.hoverSelection = canvas.view.pickAt(p);
        canvas.view.hoverCaption = canvas.view.hoverText(canvas.view.toWorld(p));
        canvas.view.dragHint(p, canvas.view.hoverSelection);
    }
    state.counters["rooms"] = static_cast<double>(canvas.session.project.rooms.size());
}
BENCHMARK(BM_SelectMove)->Unit(benchmark::kMicrosecond);

/// The reference bathroom with a cabinet, and an object drag armed on it.
struct BathDrag : Canvas {
    // Leaves the view in the middle of a drag, so that the benchmarks have only to set dragValue
    // and call commitDrag. The room comes from the fixture and is stored directly, without
    // syncRoomsWithPlan, and it needs the catalog to be in place first.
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
        // The target has to name the room and the object added above, and dragOrigin below repeats
        // that object's position.
        view.dragTarget = {5, room.id, "", "o1", -1};
        view.dragOrigin = {1250, 1200};
    }
};

// Times commitDrag while the drag is still going on: its result is read from previewProject, and a
// missing preview marks the run as failed with the view's own message.
void BM_ObjectDragStep(benchmark::State& state)
{
    BathDrag drag;
    double step = 0;
    for (auto _ : state) {
        // Step goes 10, 20 and so on to 810, then back to 0, so x runs between 850 and 1660.
        // Successive positions always differ, so no iteration repeats the position before it.
        step = step > 800 ? 0 : step + 10;
        drag.view.dragValue = {1250 - 400 + step, 1200};
        drag.view.commitDrag();
        if (!drag.view.previewProject) state.SkipWithError(drag.view.previewError.toStdString().c_str());
    }
}
BENCHMARK(BM_ObjectDragStep)->Unit(benchmark::kMillisecond);

// The preview has to exist before it can be refreshed, hence the single commitDrag. One refresh
// runs untimed, so the loop measures repeated refreshes of an unchanged preview rather than the
// first one.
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
    // The finish refers to the tile by id; the matching entry is added to the catalog two lines
    // below, before open builds anything from the project.
    for (model::Room& room : project.rooms) room.finishes["floor"] = bath::tiled("tile-100");
    canvas.session.catalog = bath::bathCatalog(2.0);
    canvas.session.catalog.skus["tile-100"] = bath::tile("tile-100", 100, 100);
    canvas.open(std::move(project));
    // Taken after open, because the wall list is moved into the session there. The start point is
    // copied below, so the steps are measured from a fixed place and do not add up.
    const model::Wall& moved = canvas.session.project.floorPlan.walls.back();
    canvas.view.dragKind = ui::PlanView::WallVertex;
    canvas.view.dragMoved = true;
    canvas.view.dragTarget = {8, "", "", moved.id, -1};
    canvas.view.dragIndex = 0;
    const geom::Vec2 start = moved.points[0];
    double step = 0;
    for (auto _ : state) {
        // The vertex moves by 10 up to 210 and then returns to its start; only x changes.
        step = step > 200 ? 0 : step + 10;
        canvas.view.dragValue = {start.x + step, start.y};
        canvas.view.commitDrag();
        if (!canvas.view.previewProject) state.SkipWithError(canvas.view.previewError.toStdString().c_str());
    }
    // Counts the entries of previewSurfaces after the last step, not the rooms of the project.
    state.counters["rooms"] = static_cast<double>(canvas.view.previewSurfaces.size());
}
BENCHMARK(BM_WallVertexDragStep)->Unit(benchmark::kMillisecond);

// The plan has walls but no rooms, as syncRoomsWithPlan is not called. Points are drawn inside the
// loop, so two random draws are part of the time. Their range divided by the 22 by 13 grid comes
// to 4000 by 3000 per cell.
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

/// A room 12 m long whose first wall holds 10 windows, 10 niches and 10 blocks, shown as an elevation.
model::Project longWallProject()
{
    namespace bath = fixtures::bathroom;
    model::Project project;
    model::Room room;
    room.id = "long";
    room.contour = {{0, 0}, {12000, 0}, {12000, 3000}, {0, 3000}};
    room.height = 2700;
    for (int i = 0; i < 10; ++i) {
        // Positions along the wall start at 100 and repeat every 1150. The last group starts at
        // 10450 and its niche at 10950, still within the 12000 of the wall.
        const double x = 100 + i * 1150;
        const std::string n = std::to_string(i);
        room.openings.push_back(bath::opening(model::OpeningKind::Window, ("w" + n).c_str(), 0, x, 1400, 400, 600));
        room.niches.push_back(bath::niche(("n" + n).c_str(), 0, x + 500, 300, 300, 300, 100));
        // Blocks are given as plan polygons, so the position along the wall has to be mirrored,
        // less the block's width of 400. For x = 4700 this gives 6900, and the block covers 6900
        // to 7300 in plan.
        const double planX = 12000 - x - 400;  // the wall runs from its left end at plan x 12000
        room.solids.push_back(bath::box(("b" + n).c_str(), {{planX, 0}, {planX + 400, 0}, {planX + 400, 200}, {planX, 200}}, 1000));
    }
    project.rooms = {room};
    return project;
}

// Argument 0 drags the niche by its body, 1 by a corner. The room is chosen before its wall, and
// the niche is selected before blockEditTarget is asked for the target, which must be valid for
// its rectangle to be used.
void BM_BlockHandleStepOnElevation(benchmark::State& state)
{
    Canvas canvas;
    canvas.open(longWallProject());
    canvas.ws.setRoom("long");
    canvas.view.setWall(0);
    canvas.view.rebuildGeometry();
    canvas.ws.select({9, "long", "", "n4", -1});
    canvas.view.blockTarget = canvas.view.blockEditTarget();
    if (!canvas.view.blockTarget.valid) state.SkipWithError("no niche on the wall");
    const geom::Box r = canvas.view.blockTarget.rect;
    const bool corner = state.range(0) == 1;
    canvas.view.blockHandleKind = static_cast<int>(corner ? ui::PlanView::BlockHandle::Corner : ui::PlanView::BlockHandle::Body);
    canvas.view.blockHandleIndex = 2;
    // The press point has to agree with the handle: the maximum corner for a corner drag, the
    // middle of the rectangle for the body.
    canvas.view.pressWorld = corner ? geom::Vec2{r.maxX, r.maxY} : geom::Vec2{(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
    double step = 0;
    for (auto _ : state) {
        // Step climbs by 7 to 602 and restarts at 0. The pointer is computed from the fixed press
        // point, so the largest offset is 602 by 301.
        step = step > 600 ? 0 : step + 7;
        canvas.view.blockDragMove(canvas.view.pressWorld + geom::Vec2{step, step / 2}, Qt::NoModifier);
        benchmark::DoNotOptimize(canvas.view.blockCall);
    }
    state.counters["gaps"] = static_cast<double>(canvas.view.blockDims.size());
}
BENCHMARK(BM_BlockHandleStepOnElevation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Covers what a resize move needs: the new size, the free distance beside the object and the
// script calls for the change. Object 20 of 40 is used, so there are neighbours around it.
void BM_ObjectResizeStep(benchmark::State& state)
{
    Canvas canvas;
    model::Project project = gridProject({1, 1}, 40);
    canvas.open(std::move(project));
    const model::Room& room = canvas.session.project.rooms.at(0);
    const model::Object& object = room.objects.at(20);
    canvas.ws.select({5, room.id, "", object.id, -1});
    canvas.view.dragKind = ui::PlanView::ObjectResize;
    canvas.view.resizeHandle = 0;
    // Both widths start at the cabinet's own 400, and the point (200, -150) below lies on its
    // edge, half the width and half the depth from the centre.
    canvas.view.resizeFrom = canvas.view.resizeTo = 400;
    const geom::Vec2 side = model::objectToRoom(object, {200, -150});
    double step = 0;
    for (auto _ : state) {
        step = step > 300 ? 0 : step + 3;
        canvas.view.dragResize(side + geom::Vec2{step, 0}, Qt::NoModifier);
        // The opposite edge stays at -200 in the object's coordinates, so the moved edge is at the
        // new width less 200: a width of 460 puts it at 260.
        const geom::Vec2 h = model::objectToRoom(object, {canvas.view.resizeTo - 200, -150});
        benchmark::DoNotOptimize(ui::resizeClearance(room, canvas.session.catalog, object, h, {1, 0}));
        // A fresh script per step keeps the calls of one step out of the next.
        cmd::api::Script script;
        benchmark::DoNotOptimize(canvas.view.resizeCalls(script));
    }
    state.counters["objects"] = static_cast<double>(room.objects.size());
}
BENCHMARK(BM_ObjectResizeStep)->Unit(benchmark::kMicrosecond);

// The tool is chosen after open, since open resets the workspace.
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
    // kAvgIterations divides the total by the iterations, so the figure is the share of points
    // with a target: 300 hits in 1000 moves show as 0.3.
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpeningTargetMove)->Unit(benchmark::kMicrosecond);

}  // namespace

// The platform has to be set before QApplication is constructed, as Qt picks its platform plugin
// there. The application in turn has to exist before the benchmarks create widgets, which is why
// BENCHMARK_MAIN is not used.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
