// Timing of the tile brush preview the 3D view redraws on every change of the hovered face: one
// 3000 × 2700 wall in 600 × 300 tiles, and all four walls of the room as with Shift held.
#include <benchmark/benchmark.h>

#include "desktop/interact/brush_preview.h"
#include "model/catalog.h"
#include "model/room.h"

using namespace qor;

namespace {

constexpr std::size_t kLimit = 6000;

model::Sku tile(const std::string& id, double length, double width)
{
    model::Sku sku;
    sku.id = id;
    sku.size = {length, width};
    sku.recommendedJoint = 2;
    return sku;
}

struct Scene {
    model::Catalog catalog;
    desktop::PlanGeometry geometry;
};

const Scene& scene()
{
    static const Scene s = [] {
        Scene built;
        for (const model::Sku& sku : {tile("t600", 600, 300), tile("t100", 100, 100)}) built.catalog.skus[sku.id] = sku;
        model::Room room = model::rectRoom("Ванная", 3000, 2000, 2700);
        room.id = std::string(1, 'r');  // assigning the literal trips GCC 12's false -Wrestrict warning
        desktop::buildPlanGeometry(built.geometry, room, built.catalog);
        return built;
    }();
    return s;
}

const desktop::BrushTarget kAllWalls{"r", "wall:0", {}, {"wall:0", "wall:1", "wall:2", "wall:3"}, ""};

void run(benchmark::State& state, const desktop::BrushTarget& target, const std::string& sku = "t600")
{
    const Scene& s = scene();
    std::size_t segments = 0;
    for (auto _ : state) {
        const auto lines = desktop::tileBrushPreview(s.geometry, target, sku, s.catalog, 2.0, kLimit);
        segments = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["segments"] = static_cast<double>(segments);
}

// Hovering again over a face whose start the layout caches already hold.
void BM_TileBrushPreviewWall(benchmark::State& state) { run(state, {"r", "wall:0", {}, {}, ""}); }
BENCHMARK(BM_TileBrushPreviewWall)->Unit(benchmark::kMillisecond);

void BM_TileBrushPreviewAllWalls(benchmark::State& state) { run(state, kAllWalls); }
BENCHMARK(BM_TileBrushPreviewAllWalls)->Unit(benchmark::kMillisecond);

void BM_TileBrushPreviewAllWallsAtLimit(benchmark::State& state) { run(state, kAllWalls, "t100"); }
BENCHMARK(BM_TileBrushPreviewAllWallsAtLimit)->Unit(benchmark::kMillisecond);

// The first hover with a tile never laid before: every iteration a new tile width, so the automatic
// start search runs uncached.
void BM_TileBrushPreviewWallFirstHover(benchmark::State& state)
{
    Scene s = scene();
    int i = 0;
    for (auto _ : state) {
        s.catalog.skus["t600"] = tile("t600", 600, 300.0 + 0.01 * ++i);
        benchmark::DoNotOptimize(
            desktop::tileBrushPreview(s.geometry, {"r", "wall:0", {}, {}, ""}, "t600", s.catalog, 2.0, kLimit).data());
    }
}
BENCHMARK(BM_TileBrushPreviewWallFirstHover)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
