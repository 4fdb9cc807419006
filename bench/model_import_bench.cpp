// Timing of model import as the import page runs it on its worker: OBJ grids (written once to a
// temporary folder) read through Assimp in the import program and handed back, then turned into the
// product's GLB. The large grids of one to five million triangles give the import program's peak
// resident memory too, against the memory the program's limits let it use.
#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/physical_memory.h"
#include "scene/grid_obj.h"
#include "scene/model/import_child.h"
#include "scene/model/model_import.h"
#include "temp_folder.h"

using namespace qor;

namespace {

// A grid OBJ of about that many triangles, written the first time it is asked for; the folder goes
// at the program's end.
const std::string& gridObj(std::int64_t triangles)
{
    static TempFolder folder("qor_import_bench_");
    static std::map<std::int64_t, std::string> paths;
    auto [at, added] = paths.try_emplace(triangles, folder.file("grid_" + std::to_string(triangles) + ".obj"));
    if (added && !scene::test::writeGridObj(at->second, triangles)) at->second.clear();
    return at->second;
}

// The largest resident memory of any child this program has waited for, in bytes.
double childPeakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_ImportObj(benchmark::State& state)
{
    const std::string& path = gridObj(200'000);  // written before the timing starts
    scene::ImportedModel model;
    std::string error;
    for (auto _ : state) {
        if (!scene::importModelFile(path, model, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model.meshes.data());
    }
    state.counters["triangles"] = static_cast<double>(model.triangleCount());
}

// Millions of triangles, read under limits that take whatever the machine has, so that the peak is
// what the import needs; "fits" says whether the program's own limits on this machine let it through.
// The sizes run from small to large, so the largest child so far is this size's.
void BM_ImportLargeObj(benchmark::State& state)
{
    const std::string& path = gridObj(state.range(0) * 1'000'000);
    scene::ModelImportLimits limits = scene::defaultModelImportLimits();
    const std::uint64_t allowed = limits.memoryBytes;
    limits.memoryBytes = std::max(platform::totalPhysicalMemory(), allowed);
    limits.cpuSeconds = 600;
    limits.deadlineMs = 600'000;
    scene::ImportedModel model;
    std::string error;
    for (auto _ : state) {
        if (!scene::importModelInChild(path, limits, nullptr, model, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model.meshes.data());
    }
    const double peak = childPeakBytes();
    state.counters["triangles"] = static_cast<double>(model.triangleCount());
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["limit_MB"] = static_cast<double>(allowed) / 1e6;
    state.counters["fits"] = peak < static_cast<double>(allowed) ? 1 : 0;
}

void BM_ImportToGltf(benchmark::State& state)
{
    scene::ImportedModel model;
    std::string error;
    if (!scene::importModelFile(gridObj(200'000), model, error)) state.SkipWithError(error.c_str());
    const scene::ImportTransform transform{0.001, 0, 0, 0};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto glb = scene::importToGltf(model, transform);
        bytes = glb.size();
        benchmark::DoNotOptimize(glb.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

BENCHMARK(BM_ImportObj)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportLargeObj)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImportToGltf)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
