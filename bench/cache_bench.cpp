// Writing and reading "layout-cache.bin" with both search caches full (2048 pick and 2048 start
// entries, keys of a wall outline with a door and its layout parameters, like those the searches
// build): the cost added to the program's end and to the session's start.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "layout/search_cache.h"

namespace {

using namespace qor;

const std::string kBuild = "layout+0123456789ab";

// The key of trial i: a 3000 × 2700 wall with a door, the default parameters and an eight-candidate
// start list, each different by its origin.
std::string keyOf(int i)
{
    geom::Shape wall{{{0, 0}, {3000, 0}, {3000, 2700}, {0, 2700}}, {{{400, 0}, {1200, 0}, {1200, 2000}, {400, 2000}}}};
    layout::LayoutParams params;
    params.origin = {static_cast<double>(i), 0};
    std::string key;
    layout::appendKeyShape(key, wall);
    return layout::appendKeyParams(key, params);
}

void fillCaches()
{
    const std::vector<layout::AutoStartCandidate> candidates(8);
    for (int i = 0; i < static_cast<int>(layout::kPickCacheCapacity); ++i) {
        const std::string key = keyOf(i);
        layout::cachePick(key, layout::AutoPick{{1.0 * i, 2}, {}, true});
        layout::cacheStarts(key, candidates);
    }
}

std::string cachePath()
{
    return (std::filesystem::temp_directory_path() / "qor_cache_bench_layout-cache.bin").string();
}

void BM_SaveLayoutCache(benchmark::State& state)
{
    fillCaches();
    const std::string path = cachePath();
    for (auto _ : state) benchmark::DoNotOptimize(layout::saveLayoutCache(path, kBuild));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void BM_LoadLayoutCache(benchmark::State& state)
{
    fillCaches();
    const std::string path = cachePath();
    layout::saveLayoutCache(path, kBuild);
    for (auto _ : state) benchmark::DoNotOptimize(layout::loadLayoutCache(path, kBuild));
    std::filesystem::remove(path);
}

BENCHMARK(BM_SaveLayoutCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLayoutCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
