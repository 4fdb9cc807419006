// One plan edit (a wall segment moved by 10 mm) followed by a full synchronisation of the rooms with
// the plan, on grid plans of 1, 10 and 100 rooms with an arc outer wall, a column and a door per
// room: the cost the user waits for on every plan edit. The rebuild of the rooms from the plan alone
// is measured beside it, to tell its share.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"

namespace {

using namespace qor;

constexpr double kCellW = 4000;
constexpr double kCellH = 3000;

struct Grid {
    int cols = 1;
    int rows = 1;
};

Grid gridFor(int rooms)
{
    if (rooms >= 100) return {10, 10};
    if (rooms >= 10) return {5, 2};
    return {1, 1};
}

model::Wall wall(std::string id, std::vector<geom::Vec2> points)
{
    model::Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    return w;
}

// "<prefix><col>_<row>", built by appending (GCC 12 warns falsely on chained string additions).
std::string cellId(const char* prefix, int col, int row)
{
    std::string id = prefix;
    id += std::to_string(col);
    id += '_';
    id += std::to_string(row);
    return id;
}

std::string cellWallId(int col, int row) { return cellId("v", col, row); }

// Bottom wall: one arc per cell bulging outwards. The other horizontal walls run straight across
// the whole plan, so every vertical wall ends on the middle of one (a T-junction).
model::FloorPlan gridPlan(Grid g)
{
    model::FloorPlan plan;
    model::Wall bottom = wall("bottom", {});
    for (int i = 0; i <= g.cols; ++i) bottom.points.push_back({i * kCellW, 0});
    bottom.bulges.assign(static_cast<std::size_t>(g.cols), 0.2);
    plan.walls.push_back(bottom);
    for (int j = 1; j <= g.rows; ++j)
        plan.walls.push_back(wall(cellId("h", 0, j), {{0, j * kCellH}, {g.cols * kCellW, j * kCellH}}));

    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i <= g.cols; ++i)
            plan.walls.push_back(wall(cellWallId(i, j), {{i * kCellW, j * kCellH}, {i * kCellW, (j + 1) * kCellH}}));
        for (int i = 0; i < g.cols; ++i) {
            model::Column column;
            column.id = cellId("c", i, j);
            column.polygon = geom::rect(i * kCellW + 1200, j * kCellH + 1000, 300, 300);
            plan.columns.push_back(column);
            model::PlanOpening door;
            door.id = cellId("d", i, j);
            door.wall = cellWallId(i, j);
            door.along = kCellH / 2;
            plan.openings.push_back(door);
        }
    }
    return plan;
}

void BM_EditAndSync(benchmark::State& state)
{
    const Grid g = gridFor(static_cast<int>(state.range(0)));
    model::Project project;
    project.floorPlan = gridPlan(g);
    model::syncRoomsWithPlan(project, {});
    const std::string moved = cellWallId(g.cols / 2, g.rows / 2);
    double step = 10;
    for (auto _ : state) {
        const std::string error = project.floorPlan.moveSegment(moved, 0, {step, 0});
        if (!error.empty()) state.SkipWithError(error.c_str());
        const model::SyncReport report = model::syncRoomsWithPlan(project, {});
        if (!report.created.empty() || !report.unbound.empty()) state.SkipWithError("rooms not kept");
        benchmark::DoNotOptimize(report);
        step = -step;
    }
    state.counters["rooms"] = static_cast<double>(project.rooms.size());
}

void BM_RoomsFromPlan(benchmark::State& state)
{
    const model::FloorPlan plan = gridPlan(gridFor(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(model::roomsFromPlan(plan));
}

BENCHMARK(BM_EditAndSync)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsFromPlan)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
