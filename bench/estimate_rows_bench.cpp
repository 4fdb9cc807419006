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

#include "bench_estimate.h"

namespace {

using namespace qor;
using bench_estimate::BenchEstimate;
using bench_estimate::benchEstimate;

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
