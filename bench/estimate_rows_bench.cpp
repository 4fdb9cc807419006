// The estimate view's table and footer rebuilt after every estimate change: `estimateRows` and
// `estimateTotals` over an estimate of 500 lines of every kind (tile lines of catalogue articles,
// so their quantity texts and pack splits are worked out), and the command palette's tool entries
// built from the tool registry and ranked with a 12-character query.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "desktop/present/command_labels.h"
#include "desktop/present/estimate_rows.h"
#include "desktop/present/fuzzy_search.h"
#include "model/catalog.h"

#include "numbered.h"

namespace {

using namespace qor;

constexpr int kLines = 500;

// 200 tile lines of 200 articles, then consumables, finishes, objects, profiles, works and own
// lines; every twentieth line left out of the estimate.
struct BenchEstimate {
    model::Catalog catalog;
    model::ProjectEstimate estimate;

    BenchEstimate()
    {
        static const char* const kKinds[] = {"grout", "adhesive", "finish", "object", "profile", "work"};
        for (int i = 0; i < kLines; ++i) {
            model::EstimateLine line;
            const bool tile = i < 200;
            line.kind = tile ? "tile" : kKinds[i % 6];
            line.key = tile ? numbered("T", i) : (i % 50 == 1 ? numbered("custom:", i) : numbered("K", i));
            line.name = numbered("Позиция ", i);
            line.whole = 40 + i % 13;
            line.cuts = 10 + i % 7;
            line.cutTiles = 6 + i % 5;
            line.bought = 60;
            line.withReserve = 58;
            line.packs = 8;
            line.m2 = 10.5;
            line.laidM2 = 9.7;
            line.reserve = 0.1;
            line.sum = 100000 + i * 137;
            line.discount = i % 4 == 0 ? 5000 : 0;
            line.unitPrice = i % 9 == 0 ? 0 : 150000;
            line.unit = "шт";
            line.priceUnit = "м²";
            (i % 20 == 19 ? estimate.excluded : estimate.lines).push_back(line);
            if (!tile) continue;
            model::Sku sku;
            sku.id = line.key;
            sku.name = line.name;
            sku.size = {600, 300};
            sku.pieceM2 = 0.18;
            sku.pack = {8, 1.44, 25};
            sku.color = "#d0d0d0";
            catalog.skus.emplace(sku.id, sku);
        }
    }
};

const BenchEstimate& benchEstimate()
{
    static const BenchEstimate bench;
    return bench;
}

void BM_EstimateRows(benchmark::State& state)
{
    const BenchEstimate& b = benchEstimate();
    for (auto _ : state) benchmark::DoNotOptimize(desktop::estimateRows(b.estimate, b.catalog));
}
BENCHMARK(BM_EstimateRows)->Unit(benchmark::kMillisecond);

void BM_EstimateTotals(benchmark::State& state)
{
    const BenchEstimate& b = benchEstimate();
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::estimateSummaryLines(desktop::estimateTotals(b.estimate)));
}
BENCHMARK(BM_EstimateTotals)->Unit(benchmark::kMillisecond);

void BM_CommandPaletteEntries(benchmark::State& state)
{
    const std::vector<cmd::api::Tool>& tools = cmd::api::defaultRegistry().tools;
    for (auto _ : state) benchmark::DoNotOptimize(desktop::commandPaletteEntries(tools));
    state.counters["tools"] = static_cast<double>(tools.size());
}
BENCHMARK(BM_CommandPaletteEntries)->Unit(benchmark::kMicrosecond);

void BM_RankToolEntries(benchmark::State& state)
{
    const std::vector<desktop::PaletteEntry> entries = desktop::commandPaletteEntries(cmd::api::defaultRegistry().tools);
    for (auto _ : state) benchmark::DoNotOptimize(desktop::rankPaletteEntries(entries, "стена высота", 50));
    state.counters["entries"] = static_cast<double>(entries.size());
}
BENCHMARK(BM_RankToolEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
