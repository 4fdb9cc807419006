// Timing of the plan geometry of the reference bathroom (door, window, niches, boxes, a shower zone
// and an arc wall): building it, and the two picks the plan canvas runs on every mouse move.
#include <benchmark/benchmark.h>

#include "desktop/interact/plan_geometry.h"
#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

const model::Catalog& catalog()
{
    static const model::Catalog c = fixtures::bathroom::bathCatalog();
    return c;
}

const desktop::PlanGeometry& geometry()
{
    static const desktop::PlanGeometry g = [] {
        desktop::PlanGeometry built;
        desktop::buildPlanGeometry(built, fixtures::bathroom::bathRoom(catalog()), catalog());
        return built;
    }();
    return g;
}

void BM_BuildPlanGeometry(benchmark::State& state)
{
    const model::Room room = fixtures::bathroom::bathRoom(catalog());
    for (auto _ : state) {
        desktop::PlanGeometry g;
        desktop::buildPlanGeometry(g, room, catalog());
        benchmark::DoNotOptimize(g.faces.data());
    }
}
BENCHMARK(BM_BuildPlanGeometry)->Unit(benchmark::kMillisecond);

// A sweep of points across the room and its walls, one pick per iteration.
void BM_PickInPlan(benchmark::State& state)
{
    const desktop::PlanGeometry& g = geometry();
    int i = 0;
    for (auto _ : state) {
        const geom::Vec2 p{-100.0 + (i % 29) * 100.0, -100.0 + (i / 29 % 33) * 100.0};
        benchmark::DoNotOptimize(g.pickInPlan(p, 10.0, true));
        ++i;
    }
}
BENCHMARK(BM_PickInPlan)->Unit(benchmark::kMicrosecond);

// A sweep over the elevation of the window's wall (reveals, niche, wall face).
void BM_PickOnWall(benchmark::State& state)
{
    const desktop::PlanGeometry& g = geometry();
    const int wall = fixtures::bathroom::segmentOf(g.room, "w3");
    int i = 0;
    for (auto _ : state) {
        const geom::Vec2 p{(i % 26) * 100.0, (i / 26 % 28) * 100.0};
        benchmark::DoNotOptimize(g.pickOnWall(wall, p, 10.0));
        ++i;
    }
}
BENCHMARK(BM_PickOnWall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
