// Write, dump, parse and read of a project of 20 rooms with 10 finished faces each, with regions,
// objects and lights: the cost of every save, script seed and open.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench_project.h"

namespace {

using namespace qor;
using bench::benchProject;

void BM_WriteProjectJson(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(model::writeProjectJson(benchProject()));
}

void BM_DumpProjectJson(benchmark::State& state)
{
    const nlohmann::json j = model::writeProjectJson(benchProject());
    for (auto _ : state) benchmark::DoNotOptimize(j.dump());
    state.counters["bytes"] = static_cast<double>(j.dump().size());
}

void BM_ParseProjectJson(benchmark::State& state)
{
    const std::string text = model::writeProjectJson(benchProject()).dump();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

void BM_ReadProjectJson(benchmark::State& state)
{
    const nlohmann::json j = model::writeProjectJson(benchProject());
    for (auto _ : state) benchmark::DoNotOptimize(model::readProjectJson(j));
}

BENCHMARK(BM_WriteProjectJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpProjectJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseProjectJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
