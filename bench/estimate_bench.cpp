// Timing of the estimate of a project of 10 L-shaped rooms, each with 8 tiled faces (six walls,
// floor, ceiling) of about 500 pieces: with the rooms' surfaces laid beforehand and handed in
// through the provider, as the session does, and without a provider, when the estimate lays every
// face itself. Two parts of the face pass are timed alone: the narrow-cut visibility of every face
// and the packing of every article's cut pieces.
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/ids.h"
#include "estimate/estimate.h"
#include "layout/cut_packing.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/room_surfaces.h"

#include "fixtures/estimate_rooms.h"

using namespace qor::model;

namespace {

using fixtures::estimate_rooms::benchCatalog;
using fixtures::estimate_rooms::benchRoom;
using fixtures::estimate_rooms::kRooms;

struct BenchProject {
    Project project;
    Catalog catalog = benchCatalog();
    std::map<std::string, std::vector<ResolvedSurface>> laid;

    BenchProject()
    {
        for (int i = 0; i < kRooms; ++i) project.rooms.push_back(benchRoom(i));
        for (const Room& room : project.rooms) laid[room.id] = resolvedSurfacesOf(room, catalog);
    }

    std::size_t pieces() const
    {
        std::size_t n = 0;
        for (const auto& [id, faces] : laid)
            for (const ResolvedSurface& f : faces) n += f.layout.main.pieces.size();
        return n;
    }
};

const BenchProject& benchProject()
{
    static const BenchProject p;
    return p;
}

void withProvider(benchmark::State& state)
{
    const BenchProject& p = benchProject();
    const SurfacesProvider provider = [&p](const Room& room) -> const std::vector<ResolvedSurface>& {
        return p.laid.at(room.id);
    };
    const EstimateSettings settings;
    std::size_t cuts = 0;
    for (auto _ : state) {
        ProjectEstimate e = computeEstimate(p.project, p.catalog, settings, provider);
        cuts = e.cuts.size();
        benchmark::DoNotOptimize(e);
    }
    state.counters["pieces"] = static_cast<double>(p.pieces());
    state.counters["cuts"] = static_cast<double>(cuts);
}

void withoutProvider(benchmark::State& state)
{
    const BenchProject& p = benchProject();
    const EstimateSettings settings;
    for (auto _ : state) benchmark::DoNotOptimize(computeEstimate(p.project, p.catalog, settings));
}

// The visibility of narrow cuts on every face of the project, as the face pass asks it.
void narrowCutVisibility(benchmark::State& state)
{
    const BenchProject& p = benchProject();
    int narrow = 0;
    for (auto _ : state) {
        narrow = 0;
        for (const Room& room : p.project.rooms)
            for (const ResolvedSurface& f : p.laid.at(room.id)) narrow += visibleNarrowCuts(room, p.catalog, f);
        benchmark::DoNotOptimize(narrow);
    }
    state.counters["visibleNarrow"] = narrow;
}

// The cut packing of every article, with the pieces the estimate offers it.
void cutPacking(benchmark::State& state)
{
    const BenchProject& p = benchProject();
    std::map<std::string, std::vector<PackItem>> bySku;
    for (const Room& room : p.project.rooms)
        for (const ResolvedSurface& f : p.laid.at(room.id))
            for (const qor::layout::LaidTile& t : f.layout.main.pieces)
                if (!t.whole) {
                    std::vector<PackItem>& items = bySku[f.finish.skuSlots.front()];
                    items.push_back({t.longExtent, t.shortExtent, static_cast<std::int32_t>(items.size())});
                }
    for (auto _ : state)
        for (const auto& [sku, items] : bySku)
            benchmark::DoNotOptimize(qor::layout::packCutPieces(items, 120, 90, {2.0, 30.0}));
}

}  // namespace

BENCHMARK(withProvider)->Unit(benchmark::kMillisecond);
BENCHMARK(withoutProvider)->Unit(benchmark::kMillisecond);
BENCHMARK(narrowCutVisibility)->Unit(benchmark::kMillisecond);
BENCHMARK(cutPacking)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
