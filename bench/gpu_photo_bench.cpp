// The photo renderer's graphics-card side over the reference bathroom: packing its trace scene
// (textures reduced to a budget), the ray-query rewrite with its digest, and on the OpenGL backend
// (llvmpipe under Xvfb here) one pass at 640 × 360 beside the processor's, and the start of a
// photo with and without a cached program binary. Run under scripts/run-with-display.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bath_photo.h"
#include "pathtrace/cpu_renderer.h"
#include "pathtrace/gpu_renderer.h"
#include "pathtrace/gpu_scene.h"
#include "pathtrace/ray_query_source.h"

using namespace qor;
using namespace qor::pathtrace;
using qor::pathtrace::bench::bath;

namespace {

void BM_PackGpuScene(benchmark::State& state)
{
    const auto budget = static_cast<std::uint64_t>(state.range(0)) << 20;
    int cap = 0;
    for (auto _ : state) {
        const GpuScene g = packGpuScene(bath().trace, budget);
        cap = g.texCap;
        benchmark::DoNotOptimize(g.misc.data());
    }
    state.counters["texCap"] = cap;
}
BENCHMARK(BM_PackGpuScene)->Arg(768)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RayQuerySourceWithDigest(benchmark::State& state)
{
    for (auto _ : state) {
        ParamLayout layout;
        benchmark::DoNotOptimize(sourceDigest(rayQuerySource(layout)));
    }
}
BENCHMARK(BM_RayQuerySourceWithDigest)->Unit(benchmark::kMillisecond);

detail::PassInfo passOf(const detail::CameraFrame& frame, const PhotoSettings& s, int index)
{
    return {&bath().trace, &frame, &s, index, 1e30F, 0, nullptr, nullptr, false};
}

void BM_CpuPass640x360(benchmark::State& state)
{
    const PhotoSettings s;
    const detail::CameraFrame frame = detail::makeCameraFrame(bath().shot, 640, 360);
    CpuRenderer renderer({}, {});
    detail::Accum a;
    a.allocate(640, 360);
    int k = 0;
    for (auto _ : state) renderer.tracePass(passOf(frame, s, k++), a);
}
BENCHMARK(BM_CpuPass640x360)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlPass640x360(benchmark::State& state)
{
    QTemporaryDir cache;
    qputenv("QOR_SHADER_CACHE", cache.path().toLocal8Bit());
    const PhotoSettings s;
    const detail::CameraFrame frame = detail::makeCameraFrame(bath().shot, 640, 360);
    GpuRenderer gpu({}, {});
    std::string error;
    if (!gpu.prepareOnCaller(error) || !gpu.initDevice(error) || !gpu.uploadScene(bath().trace, 640, 360, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    detail::Accum a;
    int k = 0;
    for (auto _ : state) gpu.tracePass(passOf(frame, s, k++), a);
    gpu.releaseDevice();
}
BENCHMARK(BM_GlPass640x360)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// initDevice: context, function set and the program, compiled (empty cache) or loaded (cache hit).
void BM_GlStart(benchmark::State& state)
{
    const bool cached = state.range(0) != 0;
    QTemporaryDir cache;
    qputenv("QOR_SHADER_CACHE", cache.path().toLocal8Bit());
    // Mesa's own shader cache would turn every compile into a load.
    qputenv("MESA_SHADER_CACHE_DISABLE", "true");
    GpuRenderer gpu({}, {});
    std::string error;
    if (!gpu.prepareOnCaller(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (cached) {
        gpu.initDevice(error);
        gpu.releaseDevice();
    }
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            QDir(cache.path()).removeRecursively();
            state.ResumeTiming();
        }
        if (!gpu.initDevice(error)) state.SkipWithError(error.c_str());
        gpu.releaseDevice();
    }
}
BENCHMARK(BM_GlStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
