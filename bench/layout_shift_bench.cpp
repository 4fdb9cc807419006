// "layout.shift" as the arrow keys use it: a 3000 × 2700 mm wall with a door and a window, laid
// straight with 600 × 300 tiles and a 2 mm joint. Each nudge is the handler plus the apply of its
// command. Measured: 100 nudges in a row from an automatic start (the first one lays the face as the
// room solve places it, the rest move a pinned start), the first nudge alone with the room solve
// cached and with it solved afresh, and one nudge of a start that is already manual.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "cmd/command.h"
#include "cmd/tools/editor_tools.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"

namespace {

using namespace qor;

/// The room, its catalogue and a registry holding "layout.shift".
struct Setup {
    model::Project project;
    model::Catalog catalog;
    cmd::api::Registry registry;
    cmd::api::Context context;

    Setup()
    {
        model::Sku tile;
        tile.id = "T";
        tile.size = {600, 300};
        catalog.skus[tile.id] = tile;
        context.catalog = &catalog;
        cmd::api::detail::editor_tools::addLayoutShift(registry);

        model::Room room;
        room.id = "r";
        room.name = "Ванная";
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        room.height = 2700;
        model::Opening door;
        door.id = "door";
        door.wall = 0;
        door.x = 300;
        door.w = 800;
        door.h = 2000;
        model::Opening window = door;
        window.id = "window";
        window.kind = model::OpeningKind::Window;
        window.x = 1800;
        window.y = 900;
        window.h = 1200;
        room.openings = {door, window};
        model::SurfaceFinish finish;
        finish.skuSlots = {"T"};
        room.finishes["wall:0"] = finish;
        project.rooms.push_back(room);
    }

    /// One nudge by 1 mm: the handler, then the apply of its command.
    void nudge(model::Project& target, benchmark::State& state) const
    {
        cmd::api::Built built;
        cmd::api::Error error;
        const nlohmann::json args{{"surface", "wall:0"}, {"dx", 1}};
        if (!registry.run("layout.shift", args, target, context, built, error, "params"))
            return state.SkipWithError(error.message.c_str());
        built.command->apply(target);
        if (!built.command->applied()) state.SkipWithError("layout.shift did not apply");
    }
};

void BM_ShiftHundredFromAutomatic(benchmark::State& state)
{
    const Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        model::Project project = setup.project;
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) setup.nudge(project, state);
    }
    // Seconds per nudge, shown as a time.
    state.counters["perNudge"] =
        benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShiftHundredFromAutomatic)->Unit(benchmark::kMillisecond);

void BM_ShiftFirstNudgeCachedSolve(benchmark::State& state)
{
    const Setup setup;
    for (auto _ : state) {
        state.PauseTiming();
        model::Project project = setup.project;
        state.ResumeTiming();
        setup.nudge(project, state);
    }
}
BENCHMARK(BM_ShiftFirstNudgeCachedSolve)->Unit(benchmark::kMillisecond);

void BM_ShiftFirstNudgeFreshSolve(benchmark::State& state)
{
    const Setup setup;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A height a thousandth of a millimetre different every time is a room the solve has not seen.
        model::Project project = setup.project;
        project.rooms.front().height += 0.001 * ++run;
        state.ResumeTiming();
        setup.nudge(project, state);
    }
}
BENCHMARK(BM_ShiftFirstNudgeFreshSolve)->Unit(benchmark::kMillisecond);

void BM_ShiftManualNudge(benchmark::State& state)
{
    const Setup setup;
    model::Project pinned = setup.project;
    setup.nudge(pinned, state);
    for (auto _ : state) {
        state.PauseTiming();
        model::Project project = pinned;
        state.ResumeTiming();
        setup.nudge(project, state);
    }
}
BENCHMARK(BM_ShiftManualNudge)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
