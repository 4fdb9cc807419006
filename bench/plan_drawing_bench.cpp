// Timing of the plan drawing of the reference bathroom (door, window, niches, boxes, a shower zone
// and an arc wall): building it, and the click pick and the list of everything under the cursor
// that the plan view runs on every mouse move.
#include <benchmark/benchmark.h>

#include "desktop/interact/plan_drawing.h"
#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

const model::Catalog& catalog()
{
    static const model::Catalog c = fixtures::bathroom::bathCatalog();
    return c;
}

const model::Room& room()
{
    static const model::Room r = fixtures::bathroom::bathRoom(catalog());
    return r;
}

const desktop::PlanDrawing& drawing()
{
    static const desktop::PlanDrawing d = desktop::buildPlanDrawing(room(), catalog());
    return d;
}

// A point of a sweep across the room and its walls, 100 mm apart.
geom::Vec2 sweepPoint(int i) { return {-100.0 + (i % 29) * 100.0, -100.0 + (i / 29 % 33) * 100.0}; }

void BM_BuildPlanDrawing(benchmark::State& state)
{
    for (auto _ : state) {
        const desktop::PlanDrawing d = desktop::buildPlanDrawing(room(), catalog());
        benchmark::DoNotOptimize(d.faces.data());
    }
}
BENCHMARK(BM_BuildPlanDrawing)->Unit(benchmark::kMillisecond);

void BM_PickOnPlan(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(desktop::pickOnPlan(drawing(), room(), sweepPoint(i++), 4.0));
}
BENCHMARK(BM_PickOnPlan)->Unit(benchmark::kMicrosecond);

void BM_ItemsOnPlan(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(desktop::itemsOnPlan(drawing(), room(), sweepPoint(i++), 4.0));
}
BENCHMARK(BM_ItemsOnPlan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
