// Timing of laying every face of a reference bathroom: resolvedSurfacesOf (the quick path) with the
// layout caches emptied before each call, with every cache key new on each call, and with the caches
// filled; refineSurfaces (the full room solve) cold and warm; the quick path once the room solve is
// cached; the face list alone; and the tool niche.fitSeams, which lays the room's faces once, cold and
// warm. The program is linked with layPattern wrapped, so each benchmark also reports how many lays
// one call makes and how long they take, summed over all threads.
// The bathroom is the shared reference bathroom of the tests' fixtures.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/tools/niche_row_tools.h"
#include "layout/lay_pattern.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"
#include "layout_caches.h"

using namespace qor;

namespace {

std::atomic<std::int64_t> lays{0};
std::atomic<std::int64_t> layNanoseconds{0};

}  // namespace

// The mangled name of qor::layout::layPattern(const Shape&, const LayoutParams&, CutMeasure). The
// program is linked with --wrap of it (qor_count_lays), so every lay of the libraries comes here first.
#define QOR_LAY_PATTERN "_ZN3qor6layout10layPatternERKNS_4geom5ShapeERKNS0_12LayoutParamsENS0_10CutMeasureE"
layout::LayoutResult realLayPattern(const geom::Shape& face, const layout::LayoutParams& params, layout::CutMeasure measure) asm("__real_" QOR_LAY_PATTERN);
layout::LayoutResult countedLayPattern(const geom::Shape& face, const layout::LayoutParams& params, layout::CutMeasure measure) asm("__wrap_" QOR_LAY_PATTERN);

// Runs one lay and adds it and its duration to the totals.
layout::LayoutResult countedLayPattern(const geom::Shape& face, const layout::LayoutParams& params, layout::CutMeasure measure)
{
    const auto start = std::chrono::steady_clock::now();
    layout::LayoutResult result = realLayPattern(face, params, measure);
    const auto spent = std::chrono::steady_clock::now() - start;
    lays.fetch_add(1, std::memory_order_relaxed);
    layNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                             std::memory_order_relaxed);
    return result;
}

namespace {

using fixtures::bathroom::bathCatalog;
using fixtures::bathroom::bathRoom;
using qor::bench::clearLayoutCaches;

// The lays and lay time of the timed calls, per call, and what one call laid.
struct LayCounter {
    std::int64_t lays0 = lays.load();
    std::int64_t nanoseconds0 = layNanoseconds.load();
    std::int64_t calls = 0;

    void reportLays(benchmark::State& state) const
    {
        const double n = static_cast<double>(calls);
        state.counters["lays"] = static_cast<double>(lays.load() - lays0) / n;
        state.counters["layMs"] = static_cast<double>(layNanoseconds.load() - nanoseconds0) / 1e6 / n;
    }

    void report(benchmark::State& state, const std::vector<model::ResolvedSurface>& last) const
    {
        reportLays(state);
        state.counters["faces"] = static_cast<double>(last.size());
        std::size_t pieces = 0;
        for (const model::ResolvedSurface& face : last) {
            pieces += face.layout.main.pieces.size();
            for (const auto& region : face.layout.regions) pieces += region.result.pieces.size();
        }
        state.counters["pieces"] = static_cast<double>(pieces);
    }
};

// What one timed call does: the quick path or a refinement from an empty memory.
std::vector<model::ResolvedSurface> quick(const model::Room& room, const model::Catalog& catalog)
{
    return model::resolvedSurfacesOf(room, catalog);
}

std::vector<model::ResolvedSurface> refine(const model::Room& room, const model::Catalog& catalog)
{
    model::Laid laid;
    return model::refineSurfaces(room, catalog, laid);
}

using Call = std::vector<model::ResolvedSurface> (*)(const model::Room&, const model::Catalog&);

// Each call starts with every layout cache empty; emptying them is not timed and lays nothing.
void cold(benchmark::State& state, Call call)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        clearLayoutCaches();
        state.ResumeTiming();
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

// Each call reads a catalogue whose joints differ from those of every earlier call in the program
// by a multiple of 0.0001 mm, so every search and room key is new while the caches keep their old
// entries.
void coldByNewKeys(benchmark::State& state, Call call)
{
    static std::int64_t calls = 0;  // over all runs and repetitions, so no joint comes back
    const model::Room room = bathRoom(bathCatalog());
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        const model::Catalog catalog = bathCatalog(2.0 + 1e-4 * static_cast<double>(++calls));
        state.ResumeTiming();
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

// Calls after `fill` has filled the caches once, untimed.
void warm(benchmark::State& state, Call call, Call fill)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    clearLayoutCaches();
    fill(room, catalog);
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

void BM_QuickCold(benchmark::State& state) { cold(state, quick); }
void BM_QuickColdByNewKeys(benchmark::State& state) { coldByNewKeys(state, quick); }
void BM_QuickWarm(benchmark::State& state) { warm(state, quick, quick); }
void BM_QuickAfterRefine(benchmark::State& state) { warm(state, quick, refine); }
void BM_RefineCold(benchmark::State& state) { cold(state, refine); }
void BM_RefineWarm(benchmark::State& state) { warm(state, refine, refine); }

// The face list alone, the part of every call that lays nothing.
void BM_FaceList(benchmark::State& state)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    std::size_t faces = 0;
    for (auto _ : state) {
        const std::vector<model::Surface> list = model::finishableSurfaces(room, catalog);
        faces = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["faces"] = static_cast<double>(faces);
}

// The call niche.fitSeams on the left wall's niche as a script runs it: argument check and handler,
// which lays the room's faces and builds its command; the command is not applied.
struct FitSeamsCall {
    model::Catalog catalog = bathCatalog();
    model::Project project;
    cmd::api::Registry registry;
    cmd::api::Context context{&catalog, nullptr, {}, false};
    nlohmann::json args{{"niche", "N1"}};

    FitSeamsCall()
    {
        project.rooms.push_back(bathRoom(catalog));
        cmd::api::detail::addNicheFitSeams(registry);
    }
    bool run() const
    {
        cmd::api::Built built;
        cmd::api::Error error;
        return registry.run("niche.fitSeams", args, project, context, built, error, "params") && built.command;
    }
};

void BM_FitSeamsCold(benchmark::State& state)
{
    const FitSeamsCall call;
    LayCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        clearLayoutCaches();
        state.ResumeTiming();
        if (!call.run()) state.SkipWithError("niche.fitSeams failed");
        ++counter.calls;
    }
    counter.reportLays(state);
}

void BM_FitSeamsWarm(benchmark::State& state)
{
    const FitSeamsCall call;
    clearLayoutCaches();
    call.run();
    LayCounter counter;
    for (auto _ : state) {
        if (!call.run()) state.SkipWithError("niche.fitSeams failed");
        ++counter.calls;
    }
    counter.reportLays(state);
}

}  // namespace

// A cold call takes long enough that the default half second would time a single one.
BENCHMARK(BM_QuickCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuickColdByNewKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuickWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuickAfterRefine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefineCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RefineWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FitSeamsCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FitSeamsWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
