// Timing of the 3D view's work that follows the document on the GUI thread: the seam grid of the
// reference bathroom and of a room of small tiles that reaches the 400 000-line limit (its lines and
// their memory as counters), and one step of an object drag (with the placement snap) and of a
// light drag on the reference bathroom.
#include <benchmark/benchmark.h>

#include "base/ids.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "model/project.h"
#include "ui/view3d/gizmo_drag.h"
#include "ui/view3d/seam_grid.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

/// A session over a temporary folder with the given rooms open and their faces laid.
struct OpenSession {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};

    OpenSession(model::Catalog catalog, std::vector<model::Room> rooms)
    {
        session.catalog = std::move(catalog);
        session.project.rooms = std::move(rooms);
        session.projectOpen = true;
        for (const model::Room& room : session.project.rooms) session.surfaces(room);
    }
};

OpenSession bathSession()
{
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Room room = fixtures::bathroom::bathRoom(catalog);
    return {catalog, {room}};
}

// A 5 × 4 m room, 2.7 m high, every wall and the floor in 20 × 20 mm tiles.
OpenSession smallTileSession()
{
    model::Catalog catalog;
    model::Sku chip;
    chip.id = "chip";
    chip.size = {20, 20};
    catalog.skus[chip.id] = chip;
    model::Room room = model::rectRoom("Мозаика", 5000, 4000, 2700);
    for (int i = 0; i < 4; ++i) room.finishes[model::wallKey(i)].skuSlots = {"chip"};
    room.finishes[model::floorKey()].skuSlots = {"chip"};
    return {catalog, {room}};
}

// The grid of the session's project, its line count and memory as counters.
void seamGrid(benchmark::State& state, OpenSession s)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        const desktop::SeamGrid grid = desktop::seamGridLines(s.session, 4);
        lines = grid.joints.size() + grid.borders.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["MB"] = static_cast<double>(lines * sizeof(desktop::SeamLine)) / 1e6;
}

void BM_SeamGridBathroom(benchmark::State& state) { seamGrid(state, bathSession()); }

void BM_SeamGridAtTheLimit(benchmark::State& state) { seamGrid(state, smallTileSession()); }

// The bathroom with a cabinet in its middle and a ceiling spot.
struct DragScene {
    model::Catalog catalog = fixtures::bathroom::bathCatalogWithCabinet();
    model::Project project;

    DragScene() { project.rooms.push_back(fixtures::bathroom::bathRoomWithCabinet(catalog)); }

    ui::GizmoDrag drag(const char* item, int part, double dx, double dy) const
    {
        ui::GizmoDrag d;
        d.roomId = project.rooms[0].id;
        d.itemId = item;
        d.part = part;
        d.dxMm = dx;
        d.dyMm = dy;
        return d;
    }
};

void BM_ObjectDragStep(benchmark::State& state)
{
    const DragScene scene;
    double dx = 0.0;
    for (auto _ : state) {
        dx = dx > 800 ? -800 : dx + 7;
        benchmark::DoNotOptimize(ui::objectDrag(scene.project, scene.catalog, scene.drag("cab", 0, dx, -dx / 2)));
    }
}

void BM_LightDragStep(benchmark::State& state)
{
    const DragScene scene;
    double dx = 0.0;
    for (auto _ : state) {
        dx = dx > 800 ? -800 : dx + 7;
        benchmark::DoNotOptimize(ui::lightDrag(scene.project, scene.drag("spot", 0, dx, -dx / 2)));
    }
}

}  // namespace

BENCHMARK(BM_SeamGridBathroom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeamGridAtTheLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LightDragStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
