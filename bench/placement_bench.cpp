// Timing of object placement on a cursor move: the placement rules with their snap, and the snap
// alone, in a U-shaped room of 8 walls with 6 boxes and 40 placed products.
#include <benchmark/benchmark.h>

#include "desktop/interact/object_placement.h"
#include "desktop/placement_fixture.h"

using namespace qor;

namespace {

const model::Catalog& catalog()
{
    static const model::Catalog c = desktop::test::placementCatalog();
    return c;
}

/// The U-shaped room: 6000 × 4000 with a 2000 × 2000 notch in the middle of its top side.
const model::Room& room()
{
    static const model::Room r = [] {
        model::Room built = desktop::test::placementRoom();
        built.contour = {{0, 0}, {6000, 0}, {6000, 4000}, {4000, 4000}, {4000, 2000}, {2000, 2000}, {2000, 4000}, {0, 4000}};
        for (int i = 0; i < 6; ++i) {
            model::Solid box;
            box.id = "b" + std::to_string(i);
            box.footprint = geom::rect(300 + i * 900, 0, 400, 250);
            box.height = 1000;
            built.solids.push_back(box);
        }
        const char* assets[] = {"cab", "tumba", "penal", "basin"};
        for (int i = 0; i < 40; ++i) {
            const double rot = (i % 4) * 90.0;
            const double x = 400 + (i % 10) * 560;
            const double y = i < 20 ? 600 + (i / 10) * 700 : 2600 + (i / 10 - 2) * 500;
            built.objects.push_back(desktop::test::placedObject("o" + std::to_string(i), assets[i % 4], x,
                                                                x > 1800 && x < 4200 && y > 1900 ? 1500 : y, rot));
        }
        return built;
    }();
    return r;
}

/// A sweep of cursor points over the room, one per iteration.
geom::Vec2 cursor(int i) { return {50.0 + (i % 59) * 100.0, 50.0 + (i / 59 % 39) * 100.0}; }

void BM_PlaceAtPoint(benchmark::State& state)
{
    const model::Asset& asset = *catalog().findAsset(state.range(0) ? "basin" : "cab");
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(desktop::placeAtPoint(room(), catalog(), asset, cursor(i), 0.0, 8.0, false));
        ++i;
    }
}
BENCHMARK(BM_PlaceAtPoint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlacementSnap(benchmark::State& state)
{
    const model::Object moving = desktop::test::placedObject("m", "cab", 0, 0, 180);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(desktop::placementSnap(room(), catalog(), moving, cursor(i), 8.0, false));
        ++i;
    }
}
BENCHMARK(BM_PlacementSnap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
