// The searching layout start tools through the registry (the handler alone: the command is built, not
// applied) on a 3000 × 2700 wall with a door and a window, straight 600 × 300 tiles, 2 mm joint:
// "layout.optimize" with both axes free (the cut alignment lays the face some 700 times on the calling
// thread), and "layout.pickStart" cold (every call misses the search caches, so the variant search
// runs) and warm (served from the caches). The program is linked with layPattern wrapped, so each
// call also reports its lays. Last, "layout.matchSeams" carrying one wall's joints round a room.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "cmd/tools/layout_start_tools.h"
#include "layout/lay_pattern.h"
#include "model/project.h"

#include "lay_counter.h"

using namespace qor;
using qor::bench::lays;

namespace {

model::Opening opening(model::OpeningKind kind, double x, double y, double w, double h)
{
    model::Opening o;
    o.id = kind == model::OpeningKind::Door ? "door" : "window";
    o.kind = kind;
    o.wall = 0;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

/// A 3000 × 2000 room 2700 high; wall 0 holds a door and a window and is tiled from a start 37 mm
/// from its left corner, 12 mm above the floor.
struct Setup {
    model::Project project;
    cmd::api::Registry registry;

    explicit Setup(bool autoStart)
    {
        model::Room room;
        room.id = "room";
        room.name = "Ванная";
        room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        room.height = 2700;
        room.openings = {opening(model::OpeningKind::Door, 400, 0, 800, 2000),
                         opening(model::OpeningKind::Window, 1800, 900, 900, 1200)};
        model::SurfaceFinish& finish = room.finishes["wall:0"];
        finish.autoStart = autoStart;
        if (!autoStart) finish.start = model::StartPoint{{37, 12}};
        project.rooms = {room};
        cmd::api::registerLayoutStartTools(registry);
    }

    model::SurfaceFinish& finish() { return project.rooms.front().finishes["wall:0"]; }

    bool run(const std::string& tool, const nlohmann::json& params)
    {
        cmd::api::Built built;
        cmd::api::Error error;
        return registry.run(tool, params, project, cmd::api::Context{}, built, error, "p");
    }
};

void reportLays(benchmark::State& state, std::int64_t before)
{
    state.counters["lays/call"] =
        static_cast<double>(lays.load() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

void BM_LayoutOptimize(benchmark::State& state)
{
    Setup setup(false);
    const std::int64_t before = lays.load();
    for (auto _ : state)
        if (!setup.run("layout.optimize", {{"surface", "wall:0"}})) state.SkipWithError("layout.optimize failed");
    reportLays(state, before);
}

void BM_LayoutPickStartCold(benchmark::State& state)
{
    Setup setup(true);
    static std::int64_t trial = 0;  // shared by repetitions, so none meets a joint used before
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        // A joint never used before makes every cache key new.
        state.PauseTiming();
        setup.finish().params.joint = 2.0 + static_cast<double>(++trial) * 1e-3;
        state.ResumeTiming();
        if (!setup.run("layout.pickStart", {{"surface", "wall:0"}})) state.SkipWithError("layout.pickStart failed");
    }
    reportLays(state, before);
}

void BM_LayoutPickStartWarm(benchmark::State& state)
{
    Setup setup(true);
    if (!setup.run("layout.pickStart", {{"surface", "wall:0"}})) state.SkipWithError("layout.pickStart failed");
    const std::int64_t before = lays.load();
    for (auto _ : state)
        if (!setup.run("layout.pickStart", {{"surface", "wall:0"}})) state.SkipWithError("layout.pickStart failed");
    reportLays(state, before);
}

/// "layout.matchSeams" with `around` from wall 0 of an eight-wall T-shaped room whose every wall is
/// tiled: the seven other walls continue its joints.
void BM_LayoutMatchSeamsAround(benchmark::State& state)
{
    model::Project project;
    model::Room room;
    room.id = "room";
    room.name = "Ванная";
    room.contour = {{0, 0},       {4000, 0},    {4000, 2500}, {3000, 2500},
                    {3000, 3500}, {1000, 3500}, {1000, 2500}, {0, 2500}};
    room.height = 2700;
    for (std::size_t i = 0; i < room.contour.size(); ++i) room.finishes["wall:" + std::to_string(i)];
    project.rooms = {room};
    cmd::api::Registry registry;
    cmd::api::registerLayoutStartTools(registry);
    const nlohmann::json params{{"surface", "wall:0"}, {"around", true}};
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        cmd::api::Built built;
        cmd::api::Error error;
        if (!registry.run("layout.matchSeams", params, project, cmd::api::Context{}, built, error, "p") ||
            built.result.value("changed", 0) != 7)
            state.SkipWithError("layout.matchSeams failed");
    }
    reportLays(state, before);
}

}  // namespace

BENCHMARK(BM_LayoutOptimize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutPickStartCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutPickStartWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutMatchSeamsAround)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
