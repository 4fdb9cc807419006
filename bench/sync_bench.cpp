// One plan edit (a wall segment moved by 10 mm) followed by a full synchronisation of the rooms with
// the plan, on grid plans of 1, 10 and 100 rooms with an arc outer wall, a column and a door per
// room: the cost the user waits for on every plan edit. The rebuild of the rooms from the plan alone
// is measured beside it, to tell its share, and the same move made as a tool call ("wall.moveSegment"
// run as a script: handler, the plan command's apply with its copies of the project's state, the
// re-synchronisation, the project hash of the journal and the history step) above it, also on a short
// wall whose junction with the wall it stands on slides along it.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/plan_wall_tools.h"
#include "grid_plan.h"
#include "model/project_text.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"

namespace {

using namespace qor;
using namespace qor::bench;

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

// `wall.moveSegment` through the runner on the wall, moved by 10 mm along `along` and back, as in a
// drag past its first steps (the hash jumps of the texts after the wall are built first).
// The timed call, as a function of its own, so that a profiler can count the calls in the loop apart
// from those of the set-up (valgrind --toggle-collect='*timedCall*').
template <typename F>
[[gnu::noinline]] cmd::api::ScriptResult timedCall(const F& f)
{
    return f();
}

void moveSegmentBackAndForth(benchmark::State& state, model::Project& project, const std::string& moved,
                             geom::Vec2 along)
{
    model::syncRoomsWithPlan(project, {});
    cmd::api::Registry registry;
    cmd::api::detail::builtin_tools::registerWallTools(registry);
    cmd::History history(200);
    const cmd::api::Context context;
    double step = 10;
    const auto move = [&] {
        const cmd::api::Script script{
            "", 7, {{"wall.moveSegment", {{"wall", moved}, {"by", {step * along.x, step * along.y}}}}}};
        step = -step;
        return cmd::api::runScript(project, history, script, context, registry);
    };
    move();
    move();
    model::waitForTextJumps();
    for (auto _ : state) {
        const cmd::api::ScriptResult result = timedCall(move);
        if (!result.ok) state.SkipWithError(result.error.message.c_str());
        else if (result.calls[0].result.contains("roomsCreated")) state.SkipWithError("rooms not kept");
        benchmark::DoNotOptimize(result);
    }
    state.counters["rooms"] = static_cast<double>(project.rooms.size());
}

void BM_MoveSegmentTool(benchmark::State& state)
{
    const Grid g = gridFor(static_cast<int>(state.range(0)));
    model::Project project;
    project.floorPlan = gridPlan(g);
    moveSegmentBackAndForth(state, project, cellWallId(g.cols / 2, g.rows / 2), {1, 0});
}

// The same tool call on the left outer wall of the corner cell, which bounds exactly one room at every
// size, so the 1-room and 100-room figures compare the same edit.
void BM_MoveSegmentToolOneRoom(benchmark::State& state)
{
    const Grid g = gridFor(static_cast<int>(state.range(0)));
    model::Project project;
    project.floorPlan = gridPlan(g);
    moveSegmentBackAndForth(state, project, cellWallId(0, 0), {1, 0});
}

// The same tool call on a short wall hanging from the top wall of the middle cell into it, moved
// sideways by 10 mm and back: its junction slides along the wall it stands on, so that wall's cut
// segments change shape while every other wall's stay.
void BM_MoveSegmentToolInnerWall(benchmark::State& state)
{
    const Grid g = gridFor(static_cast<int>(state.range(0)));
    model::Project project;
    project.floorPlan = gridPlan(g);
    const double x = (g.cols / 2 + 0.5) * kCellW;
    const double top = (g.rows / 2 + 1) * kCellH;
    project.floorPlan.walls.push_back(wall("stub", {{x, top - 1200}, {x, top}}));
    moveSegmentBackAndForth(state, project, "stub", {1, 0});
}

void BM_RoomsFromPlan(benchmark::State& state)
{
    const model::FloorPlan plan = gridPlan(gridFor(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(model::roomsFromPlan(plan));
}

BENCHMARK(BM_EditAndSync)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSegmentTool)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSegmentToolOneRoom)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSegmentToolInnerWall)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomsFromPlan)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
