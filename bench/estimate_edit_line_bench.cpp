// Timing of "estimate.editLine" with a catalogue on the estimate benchmark's project (10 L-shaped
// rooms, each with 8 tiled faces of about 500 pieces). To find the line, its group and its calculated
// quantity the handler computes the whole estimate, laying every face afresh. Beside the handler call:
// the same call through the script runner with its undo, the estimate alone, and the laying of every
// face alone, which together tell where a call's time goes; the runner's call also on 1 and 100 such rooms.
// The runner's calls keep the thread's estimate parts, and the call and its undo leave the rooms as
// they were, so from the second call on its estimate is built on the kept pass over the rooms.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/estimate_line_tools.h"
#include "estimate/estimate.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/room_surfaces.h"

#include "fixtures/estimate_rooms.h"

using namespace qor;

namespace {

struct Setup {
    model::Project project;
    model::Catalog catalog = fixtures::estimate_rooms::benchCatalog();
    cmd::api::Registry registry;
    cmd::api::Context context;

    explicit Setup(int rooms = fixtures::estimate_rooms::kRooms)
    {
        for (int i = 0; i < rooms; ++i)
            project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
        cmd::api::detail::registerEstimateTools(registry);
        context.catalog = &catalog;
    }
};

const Setup& setup()
{
    static const Setup s;
    return s;
}

const nlohmann::json kArgs = {{"line", "WALL-A"}, {"qty", 40}};

// The handler alone: argument check, the estimate, the edit and the built command.
void handlerCall(benchmark::State& state)
{
    const Setup& s = setup();
    for (auto _ : state) {
        cmd::api::Built built;
        cmd::api::Error error;
        if (!s.registry.run("estimate.editLine", kArgs, s.project, s.context, built, error, "params"))
            state.SkipWithError(error.message.c_str());
        benchmark::DoNotOptimize(built);
    }
}

// The project of 100 such rooms.
const Setup& largeSetup()
{
    static const Setup s(100);
    return s;
}

// The call as the user makes it: through the runner into the history, then undone.
void runCallAndUndo(benchmark::State& state, const Setup& s)
{
    model::Project project = s.project;
    cmd::History history(10);
    const cmd::api::Script script{"", 7, {cmd::api::Call{"estimate.editLine", kArgs}}};
    for (auto _ : state) {
        if (!cmd::api::runScript(project, history, script, s.context, s.registry).ok)
            state.SkipWithError("the call failed");
        history.undo(project);
    }
}

// The project of one such room.
const Setup& oneSetup()
{
    static const Setup s(1);
    return s;
}

void runnerCallAndUndoOne(benchmark::State& state) { runCallAndUndo(state, oneSetup()); }
void runnerCallAndUndo(benchmark::State& state) { runCallAndUndo(state, setup()); }
void runnerCallAndUndoLarge(benchmark::State& state) { runCallAndUndo(state, largeSetup()); }

// The estimate without laid faces, as the handler computes it.
void estimateOnly(benchmark::State& state)
{
    const Setup& s = setup();
    const model::EstimateSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(model::computeEstimate(s.project, s.catalog, settings));
}

// The laying of every face of the project, the part of the estimate the session's cache would spare.
void layEveryFace(benchmark::State& state)
{
    const Setup& s = setup();
    for (auto _ : state)
        for (const model::Room& room : s.project.rooms)
            benchmark::DoNotOptimize(model::resolvedSurfacesOf(room, s.catalog));
}

}  // namespace

BENCHMARK(handlerCall)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(runnerCallAndUndoOne)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(runnerCallAndUndo)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(runnerCallAndUndoLarge)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(estimateOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(layEveryFace)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
