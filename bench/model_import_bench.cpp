// Timing of model import as the import page runs it on its worker: a 200,000-triangle OBJ (a
// 317 × 316 grid of quads, written once to a temporary folder) read through Assimp in the import
// program and handed back, then turned into the product's GLB.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "scene/model/model_import.h"

using namespace qor;

namespace {

constexpr int columns = 317;
constexpr int rows = 316;

const std::string& gridObj()
{
    static const std::string path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "qor_import_bench_grid.obj";
        std::ofstream out(file);
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) out << "v " << c << ' ' << (r * c % 7) << ' ' << r << '\n';
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const int a = r * (columns + 1) + c + 1;
                const int b = a + columns + 1;
                out << "f " << a << ' ' << a + 1 << ' ' << b + 1 << "\nf " << a << ' ' << b + 1 << ' ' << b << '\n';
            }
        return file.string();
    }();
    return path;
}

void BM_ImportObj(benchmark::State& state)
{
    const std::string& path = gridObj();  // written before the timing starts
    scene::ImportedModel model;
    std::string error;
    for (auto _ : state) {
        if (!scene::importModelFile(path, model, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(model.meshes.data());
    }
    state.counters["triangles"] = static_cast<double>(model.triangleCount());
}

void BM_ImportToGltf(benchmark::State& state)
{
    scene::ImportedModel model;
    std::string error;
    if (!scene::importModelFile(gridObj(), model, error)) state.SkipWithError(error.c_str());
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
BENCHMARK(BM_ImportToGltf)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
