// The photo renderer on the processor over the reference bathroom: samples per second of a pass
// by size, thread count and sequence, the per-pass thread start-up, the time to a noise level,
// and the steps around the passes (preparation, development with glow, the own denoiser, mask
// and metering, OpenEXR output).
#include <cmath>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "bath_photo.h"
#include "pathtrace/cpu_renderer.h"
#include "pathtrace/denoise.h"
#include "pathtrace/display_picture.h"
#include "pathtrace/exr_writer.h"
#include "pathtrace/trace_prepare.h"
#include "platform/processor_count.h"

using namespace qor;
using namespace qor::pathtrace;
using qor::pathtrace::bench::bath;

namespace {

// Passes of sampleIndex first .. first + count − 1 added into the frame's sums.
void tracePasses(detail::Accum& a, int w, int h, int threads, bool qmc, int first, int count,
                 const std::vector<std::uint8_t>* mask = nullptr)
{
    // Apart from the sequence switch the settings stay at their defaults, so runs differ only in
    // size, threads, sequence and mask.
    PhotoSettings s;
    s.qmc = qmc;
    const detail::CameraFrame frame = detail::makeCameraFrame(bath().shot, w, h);
    // The renderer is built anew on each call. Benchmarks that call this for a single pass
    // therefore time its construction too, not just the pass.
    CpuRenderer renderer({}, {});
    const std::vector<std::uint8_t> none;
    for (int k = first; k < first + count; ++k) {
        const detail::PassInfo info{&bath().trace, &frame, &s, k, 1e30F, threads, nullptr, mask, false};
        const int rows = renderer.tracePass(info, a);
        // The pass adds its light to the sums, and addPass then books it with the row count
        // tracePass returned and the same mask. The two calls belong together, one addPass per
        // tracePass; an empty mask stands for a pass without one.
        a.addPass(rows, mask != nullptr ? *mask : none);
    }
}

// The sums and the sample index k run on through the iterations, so each one traces the next
// sample of the same picture instead of repeating the first. The height follows from 16:9: 640
// gives 360, 1920 gives 1080.
void BM_TracePass(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
    detail::Accum a;
    a.allocate(w, h);
    int k = 0;
    for (auto _ : state) tracePasses(a, w, h, static_cast<int>(state.range(1)), state.range(2) != 0, k++, 1);
    // After the loop k equals the number of passes traced. Ten passes at 640 × 360 make 2,304,000
    // samples, which kIsRate divides by the measured time, here wall time because of UseRealTime.
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(w) * h * k, benchmark::Counter::kIsRate);
}

// A pass over a frame whose mask is all zero: what the threads of one pass cost to start and join.
void BM_PassStartup(benchmark::State& state)
{
    detail::Accum a;
    a.allocate(256, 256);
    const std::vector<std::uint8_t> mask(256 * 256, 0);
    for (auto _ : state) tracePasses(a, 256, 256, static_cast<int>(state.range(0)), true, 0, 1, &mask);
}

// Relative RMS error of the luminance: the summed squared differences over the summed squares of
// the reference, then the root. A picture 10% too bright everywhere gives 0.1. Both vectors hold
// RGB triples, and the reference must be at least as long as the picture.
double lumError(const std::vector<float>& picture, const std::vector<float>& reference)
{
    double err = 0.0, ref = 0.0;
    for (std::size_t p = 0; p + 2 < picture.size(); p += 3) {
        const double a = lum({picture[p], picture[p + 1], picture[p + 2]});
        const double b = lum({reference[p], reference[p + 1], reference[p + 2]});
        err += (a - b) * (a - b);
        ref += b * b;
    }
    // The floor keeps an all-black reference from dividing by zero.
    return std::sqrt(err / std::max(ref, 1e-30));
}

// The bathroom at 640 × 360 against a reference of 512 samples kept in the build folder.
const std::vector<float>& noiseReference()
{
    // A local static, so the file is read or the 512 passes are traced once per process, at the
    // first call.
    static const std::vector<float> ref = [] {
        const std::string path = "photo_bench_reference.bin";
        std::vector<float> r(640 * 360 * 3);
        std::ifstream in(path, std::ios::binary);
        // The path is relative to the working directory, and the only test is that 2,764,800 bytes
        // can be read (640 × 360 × 3 floats of 4 bytes). A missing or short file leads to a new
        // render; after a change to the scene or the tracer, delete the file to get a fresh
        // reference.
        if (in.read(reinterpret_cast<char*>(r.data()), static_cast<std::streamsize>(r.size() * 4))) return r;
        detail::Accum a;
        a.allocate(640, 360);
        // Sample indices 1000 to 1511 stay clear of the 0 to 511 that the timed runs use, so a
        // picture is not compared with its own samples.
        tracePasses(a, 640, 360, platform::usableProcessorCount(), true, 1000, 512);
        a.resolve(r);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size() * 4));
        return r;
    }();
    return ref;
}

// One iteration is a whole render from empty sums to an error of 5% or 512 passes. Resolving the
// picture and measuring its error after each pass are part of the time.
void BM_TimeToFivePercent(benchmark::State& state)
{
    // Fetched ahead of the timed loop, as the first call may have to render the reference.
    const std::vector<float>& ref = noiseReference();
    const bool adaptive = state.range(1) != 0;
    int passes = 0;
    double error = 1.0;
    for (auto _ : state) {
        detail::Accum a;
        a.allocate(640, 360);
        std::vector<std::uint8_t> mask;
        std::vector<float> picture;
        // The starting error of 1.0 lets the first pass run. Both variables live outside the loop
        // so that the counters can report the last render.
        for (passes = 0, error = 1.0; error > 0.05 && passes < 512;) {
            // Until the first updateMask the mask is empty and a null pointer is passed, so the
            // early passes run unmasked.
            tracePasses(a, 640, 360, static_cast<int>(state.range(0)), true, passes, 1, mask.empty() ? nullptr : &mask);
            ++passes;
            // With the adaptive argument the mask is renewed after passes 16, 20, 24 and so on;
            // the passes in between reuse the last one.
            if (adaptive && passes >= 16 && passes % 4 == 0) a.updateMask(0.025F, mask);
            a.resolve(picture);
            error = lumError(picture, ref);
        }
    }
    state.counters["passes"] = passes;
    // A value above 0.05 here means that the render stopped at the cap of 512 passes.
    state.counters["error"] = error;
}

void BM_PrepareTraceScene(benchmark::State& state)
{
    for (auto _ : state) {
        TraceScene trace;
        std::string warning;
        prepareTraceScene(bath().scene, {}, {}, trace, warning);
        benchmark::DoNotOptimize(trace.bvh.nodes.data());
    }
    // The scenes of the loop are gone by now, so one more is prepared, untimed, just to count its
    // triangles.
    TraceScene trace;
    std::string warning;
    prepareTraceScene(bath().scene, {}, {}, trace, warning);
    state.counters["triangles"] = static_cast<double>(trace.bvh.tris.size());
}

// A repeatable noisy frame with values from 0 to 4.995, many of them above 1. Element 1, for
// example, is 2654435761 % 1000 = 761, divided by 200 = 3.805.
std::vector<float> testFrame(int w, int h)
{
    std::vector<float> f(3 * static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < f.size(); ++i) f[i] = static_cast<float>((i * 2654435761U) % 1000) / 200.0F;
    return f;
}

void BM_DevelopWithGlow(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
    const std::vector<float> frame = testFrame(w, h);
    const float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const int threads = platform::usableProcessorCount();
    PhotoImage image;
    std::vector<float> display;
    for (auto _ : state) {
        // With the second argument at 0 no glow is computed and developImage gets an empty vector
        // and no display buffer; at 1 the time covers both the glow and the development.
        const std::vector<float> g = state.range(1) != 0 ? glow(frame, w, h, 0.3, threads) : std::vector<float>{};
        developImage(image, frame, w, h, 0.3, m, g, 0, true, Lut{}, threads, state.range(1) != 0 ? &display : nullptr);
    }
}

void BM_AtrousFilter(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    const std::vector<float> frame = testFrame(w, h);
    // The guides are the same at every pixel, with all normals along the third axis, so only the
    // colour varies.
    std::vector<float> albedo(3 * n, 0.5F), normal(3 * n, 0.0F), depth(n, 2.0F), variance(n, 0.01F);
    for (std::size_t p = 0; p < n; ++p) normal[3 * p + 2] = 1.0F;
    const int threads = platform::usableProcessorCount();
    for (auto _ : state) {
        // The filter gets a fresh copy each time, or later iterations would work on an already
        // filtered picture. The copy counts in the time.
        std::vector<float> colour = frame;
        atrousFilter(colour, albedo, normal, depth, variance, w, h, threads);
    }
}

void BM_MaskAndMetering(benchmark::State& state)
{
    detail::Accum a;
    a.allocate(1920, 1080);
    // Two untimed passes fill the sums, so that mask and metering work on traced data.
    tracePasses(a, 1920, 1080, platform::usableProcessorCount(), true, 0, 2);
    const detail::CameraFrame frame = detail::makeCameraFrame(bath().shot, 1920, 1080);
    PhotoSettings s;
    const auto& [lo, hi] = bath().scene.roomBoxes[0];
    // The footprint of the first room box as four x, z corner pairs in order around it; the height
    // is taken along y.
    s.roomContour = {lo[0], lo[2], hi[0], lo[2], hi[0], hi[2], lo[0], hi[2]};
    s.roomHeight = hi[1] - lo[1];
    std::vector<std::uint8_t> mask;
    for (auto _ : state) {
        // A new state per iteration keeps the metering from starting at the exposure found before.
        detail::ExposureState x;
        x.autoExposure = true;
        benchmark::DoNotOptimize(a.updateMask(0.025F, mask));
        detail::applyAutoExposure(a, frame, s, x);
    }
}

void BM_WriteExr(benchmark::State& state)
{
    const std::vector<float> frame = testFrame(3840, 2160);
    const std::string path = (std::filesystem::temp_directory_path() / "photo_bench.exr").string();
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(writeExr(path, frame, 3840, 2160, error));
    std::filesystem::remove(path);
}

}  // namespace

// Sixteen runs: two sizes, four thread counts, two sequences. Wall time is needed because the CPU
// time of the calling thread would leave out the work of the others.
BENCHMARK(BM_TracePass)->ArgsProduct({{640, 1920}, {1, 2, 4, 8}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PassStartup)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TimeToFivePercent)->ArgsProduct({{1, 8}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrepareTraceScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevelopWithGlow)->ArgsProduct({{1920, 3840}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AtrousFilter)->Arg(1920)->Arg(3840)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MaskAndMetering)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteExr)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
