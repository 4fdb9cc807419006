// One "wall.edit" (a thickness) through runScript on the grid plans of 1, 10 and 100 rooms: the run
// (plan edit, room synchronisation and the copies the step keeps), its undo and its redo, which are
// copies only. The live heap the history's one step holds is reported beside the run.
#include <malloc.h>

#include <string>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/plan_tools.h"
#include "grid_plan.h"
#include "model/project.h"
#include "room/plan_sync.h"

// Bytes of the heap in use, as glibc's allocator counts them (small chunks and mapped blocks).
static long long liveHeapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

namespace {

using namespace qor;
using namespace qor::bench;

/// A project whose rooms are derived from the grid plan, with the wall in the middle to edit.
struct Setup {
    model::Project project;
    std::string wallId;
    cmd::api::Registry registry;

    explicit Setup(int rooms)
    {
        const Grid g = gridFor(rooms);
        project.floorPlan = gridPlan(g);
        model::syncRoomsWithPlan(project, {});
        wallId = cellWallId(g.cols / 2, g.rows / 2);
        cmd::api::addWallEdit(registry);
    }

    bool edit(cmd::History& history, double thickness)
    {
        const cmd::api::Call call{"wall.edit", {{"wall", wallId}, {"thickness", thickness}}};
        const cmd::api::Script script{"", 1, {call}};
        return cmd::api::runScript(project, history, script, cmd::api::Context{}, registry).ok;
    }
};

void BM_WallEditRun(benchmark::State& state)
{
    Setup setup(static_cast<int>(state.range(0)));
    {
        cmd::History history(1);
        const long long before = liveHeapBytes();
        if (!setup.edit(history, 250)) state.SkipWithError("wall.edit failed");
        state.counters["stepKiB"] = static_cast<double>(liveHeapBytes() - before) / 1024.0;
    }
    cmd::History history(4);
    double thickness = 210;
    for (auto _ : state) {
        if (!setup.edit(history, thickness)) state.SkipWithError("wall.edit failed");
        thickness = thickness == 210 ? 220 : 210;
    }
    state.counters["rooms"] = static_cast<double>(setup.project.rooms.size());
}

// Times undo (redo untimed) or, with `timeRedo`, redo (undo untimed).
void undoRedo(benchmark::State& state, bool timeRedo)
{
    Setup setup(static_cast<int>(state.range(0)));
    cmd::History history(4);
    if (!setup.edit(history, 250)) state.SkipWithError("wall.edit failed");
    for (auto _ : state) {
        if (timeRedo) state.PauseTiming();
        history.undo(setup.project);
        if (timeRedo) state.ResumeTiming();
        else state.PauseTiming();
        history.redo(setup.project);
        if (!timeRedo) state.ResumeTiming();
    }
}

void BM_WallEditUndo(benchmark::State& state) { undoRedo(state, false); }
void BM_WallEditRedo(benchmark::State& state) { undoRedo(state, true); }

BENCHMARK(BM_WallEditRun)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallEditUndo)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WallEditRedo)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
