// The automatic searches uncached: the start search and the pick search on a 3000 × 2700 wall with
// a door and a window, 600 × 300 tiles laid straight with a 2 mm joint, on 1, 2, 4 and 8 threads;
// the start origins of a whole four-wall room; and one trial of each search split into laying and
// scoring. The program is linked with layPattern wrapped, so each search also reports its lays.
#include <atomic>
#include <cstdint>
#include <vector>

#include <sched.h>

#include <benchmark/benchmark.h>

#include "base/ids.h"
#include "layout/auto_pick.h"
#include "layout/auto_start.h"
#include "layout/lay_pattern.h"
#include "layout/scoring.h"
#include "layout/start_cost.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/resolve_surface.h"
#include "surface/room_layout.h"

#include "fixtures/search_room.h"

#include "lay_counter.h"

using namespace qor;
using qor::bench::lays;

namespace {

// Pins the calling thread (and the workers it starts) to the first n processors while it lives; the
// parallel map sizes itself by the processors its caller may run on, so every search runs on n threads.
struct Pinned {
    explicit Pinned(std::int64_t n)
    {
        sched_getaffinity(0, sizeof saved, &saved);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::int64_t cpu = 0; cpu < n; ++cpu) CPU_SET(static_cast<int>(cpu), &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    ~Pinned() { sched_setaffinity(0, sizeof saved, &saved); }
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

    cpu_set_t saved;
};

using fixtures::search_room::room;

// Wall 0 of that room: its shape with the two holes, its visibility and its layout parameters.
struct Wall {
    model::Surface face;
    geom::Shape shape;
    layout::Visibility visibility;
    layout::LayoutParams params;
};

const Wall& wall()
{
    static const Wall w = [] {
        const model::Room r = room(3000);
        const model::Catalog catalog;
        Wall out;
        for (const auto& s : model::finishableSurfaces(r, catalog))
            if (s.key == model::wallKey(0)) out.face = s;
        out.shape = {out.face.outline, out.face.holes};
        out.visibility = model::visibilityOf(r, catalog, out.face);
        return out;
    }();
    return w;
}

// Every iteration searches with an origin a millionth of a millimetre from every earlier one: a
// key no cache holds, and the same work.
layout::LayoutParams freshParams()
{
    static std::int64_t searches = 0;
    layout::LayoutParams params = wall().params;
    params.origin.x = static_cast<double>(++searches) * 1e-6;
    return params;
}

void reportLays(benchmark::State& state, std::int64_t before)
{
    state.counters["lays"] = benchmark::Counter(static_cast<double>(lays.load() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_AutoStart(benchmark::State& state)
{
    const Pinned pinned(state.range(0));
    const layout::CostWeights weights = model::autoStartWeights(wall().face);
    const std::int64_t before = lays.load();
    for (auto _ : state) benchmark::DoNotOptimize(layout::autoStart(wall().shape, freshParams(), weights, 1, 20.0));
    reportLays(state, before);
}

void BM_AutoPick(benchmark::State& state)
{
    const Pinned pinned(state.range(0));
    const std::int64_t before = lays.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::autoPick(wall().shape, freshParams(), wall().visibility, {},
                                                  layout::AutoWeights{}, layout::AutoSearch{true, true}));
    reportLays(state, before);
}

// The floor's pick search and the joint solve of the four walls; the room grows by 0.01 mm every
// iteration, which changes every key (they hold two decimals) and nothing else that counts.
void BM_RoomStartOrigins(benchmark::State& state)
{
    const Pinned pinned(state.range(0));
    static std::int64_t solves = 0;
    const model::Catalog catalog;
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        state.PauseTiming();
        const model::Room r = room(3000 + 0.01 * static_cast<double>(++solves));
        const std::vector<model::Surface> surfaces = model::finishableSurfaces(r, catalog);
        state.ResumeTiming();
        benchmark::DoNotOptimize(model::roomStartOrigins(r, catalog, surfaces));
    }
    reportLays(state, before);
}

// One trial of either search: the lay, then the pick search's score or the start search's cost.
void BM_LayPattern(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(layout::layPattern(wall().shape, wall().params));
}

void BM_ScoreLayout(benchmark::State& state)
{
    const layout::LayoutResult laid = layout::layPattern(wall().shape, wall().params);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout::scoreLayout(laid, wall().params, wall().visibility, layout::AutoWeights{}));
}

void BM_StartCost(benchmark::State& state)
{
    const layout::LayoutResult laid = layout::layPattern(wall().shape, wall().params);
    const layout::CostWeights weights = model::autoStartWeights(wall().face);
    for (auto _ : state) benchmark::DoNotOptimize(layout::startCost(wall().shape, wall().params, weights, &laid));
}

BENCHMARK(BM_AutoStart)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPick)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomStartOrigins)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayPattern)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScoreLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartCost)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
