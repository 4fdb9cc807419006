// The path tracer's kernel on the reference bathroom: camera and shadow rays through the hierarchy
// and through Embree 3 with the same rays and the same row hand-out, the hierarchy's build, and the
// bounce-light bake.
#include <atomic>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "pathtrace/bathroom_trace.h"
#include "pathtrace/bake_fixture.h"
#include "pathtrace/embree_reference.h"
#include "pathtrace/bounce_bake.h"
#include "pathtrace/photo_records.h"
#include "pathtrace/trace_prepare.h"
#include "platform/processor_count.h"

using namespace qor;
using namespace qor::pathtrace;

namespace {

// 1920 × 1080 gives 2,073,600 camera rays a frame. Both sides must stay divisible by 4, as the
// agreement count in raysEmbree samples every fourth pixel and divides by the exact quotient.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// What one traced frame needs. The triangles stand in the order that the hierarchy's hits number
// them, so a tracer built from this list names the same triangle by the same index.
struct RayCase {
    scene::Scene scene;
    std::vector<TriGeo> tris;
    Bvh bvh;
    detail::CameraFrame camera;
    V3 lamp;
};

const RayCase& bathroom()
{
    static const RayCase c = [] {
        RayCase r;
        r.scene = test::bathroomWithLamp();
        r.tris = test::sceneTriangles(r.scene);
        r.bvh.build(r.tris);
        // The camera is placed by fractions of the room's box, so it follows the room's size. In a
        // room from 0 to 2 in x and 0 to 3 in z the eye stands at x 1.0, z 2.55 and looks at x
        // 0.6, z 0.3.
        const auto& [lo, hi] = r.scene.roomBoxes[0];
        PhotoCamera shot;
        shot.eye[0] = lo[0] + 0.5 * (hi[0] - lo[0]);
        shot.eye[1] = 1.6;
        shot.eye[2] = lo[2] + 0.85 * (hi[2] - lo[2]);
        shot.target[0] = lo[0] + 0.3 * (hi[0] - lo[0]);
        shot.target[1] = 1.2;
        shot.target[2] = lo[2] + 0.1 * (hi[2] - lo[2]);
        r.camera = detail::makeCameraFrame(shot, kWidth, kHeight);
        // Needs a scene with at least one light; the shadow rays all go to this first one.
        const scene::Float3& p = r.scene.lights.front().position;
        r.lamp = {p[0], p[1], p[2]};
        return r;
    }();
    return c;
}

// The same bathroom, camera and lamp over the trace scene a photo renders: triangles split to
// edges of 0.35 m and the hierarchy the preparation built.
const RayCase& preparedBathroom()
{
    static const RayCase c = [] {
        RayCase r = bathroom();
        TraceScene trace;
        std::string warning;
        prepareTraceScene(r.scene, {}, {}, trace, warning);
        // Embree gets the triangles in input order, so that its hits name the same triangles.
        r.tris.assign(trace.bvh.tris.size(), {});
        // The hierarchy keeps its triangles in its own order, and primIndex tells where each stood
        // in the input. If primIndex[0] is 7, the hierarchy's first triangle goes to place 7.
        for (std::size_t k = 0; k < trace.bvh.tris.size(); ++k) r.tris[trace.bvh.primIndex[k]] = trace.bvh.tris[k];
        // Moved last, because the loop above still reads from it.
        r.bvh = std::move(trace.bvh);
        return r;
    }();
    return c;
}

Ray pixelRay(const detail::CameraFrame& camera, int x, int y)
{
    // Maps pixel centres to the range from -1 to 1 with y pointing up: x = 0 gives about -0.9995,
    // x = 1919 about 0.9995, and the top row y = 0 about 0.9991. Nothing is random, so each frame
    // and both tracers get the same rays.
    return cameraRay(camera, (x + 0.5F) / kWidth * 2.0F - 1.0F, 1.0F - (y + 0.5F) / kHeight * 2.0F, 0.5F, 0.5F);
}

// One primary ray per pixel and, on a hit, one shadow ray to the lamp; rows handed out one by one.
template <typename Tracer>
long long traceFrame(const RayCase& c, const Tracer& tracer, int threads)
{
    std::atomic<int> row{0};
    std::atomic<long long> rays{0};
    auto work = [&] {
        long long local = 0;
        // fetch_add hands each row to exactly one thread, and a thread stops at the first number
        // past the last row. With 8 threads the counter therefore ends at 1088. Rays are counted
        // locally and added once at the end, so the threads do not contend for the total.
        for (int y = row.fetch_add(1); y < kHeight; y = row.fetch_add(1))
            for (int x = 0; x < kWidth; ++x) {
                const Ray r = pixelRay(c.camera, x, y);
                Hit hit;
                ++local;
                if (!tracer.intersect(r.o, r.d, 0.0F, hit)) continue;
                const V3 p = r.o + r.d * hit.t;
                const V3 toLamp = c.lamp - p;
                const float dist = length(toLamp);
                // Both ends are shortened by 1e-3, so the ray does not hit the surface it starts
                // from or anything right at the lamp. The answer is not used, and DoNotOptimize
                // keeps the call from being dropped.
                benchmark::DoNotOptimize(tracer.occluded(p, toLamp / dist, 1e-3F, dist - 1e-3F));
                ++local;
            }
        rays += local;
    };
    std::vector<std::thread> workers;
    // The calling thread works too, so only threads - 1 are started, and with one thread none.
    // They must be joined before the total is read and before the counters they refer to go out of
    // scope.
    for (int k = 1; k < threads; ++k) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    return rays.load();
}

void raysBvh(benchmark::State& state, const RayCase& c)
{
    long long rays = 0;
    for (auto _ : state) rays += traceFrame(c, c.bvh, static_cast<int>(state.range(0)));
    // A rate counter is divided by the measured time. The registrations ask for real time, since
    // processor time of the main thread alone would leave out the workers.
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(c.tris.size());
    state.counters["cores"] = platform::usableProcessorCount();
}

void raysEmbree(benchmark::State& state, const RayCase& c, const test::EmbreeReference& embree)
{
    long long rays = 0;
    for (auto _ : state) rays += traceFrame(c, embree, static_cast<int>(state.range(0)));
    state.counters["rays/s"] = benchmark::Counter(static_cast<double>(rays), benchmark::Counter::kIsRate);
    // The share of camera rays whose nearest hit (or miss) is the same triangle in both.
    int agree = 0;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4) {
            const Ray r = pixelRay(c.camera, x, y);
            Hit a;
            Hit b;
            const bool ha = c.bvh.intersect(r.o, r.d, 0.0F, a);
            const bool hb = embree.intersect(r.o, r.d, 0.0F, b);
            // Two misses count as agreement, a hit against a miss does not, and two hits must name
            // the same triangle. The sample is 480 × 270 = 129,600 rays, taken after the timed
            // loop.
            agree += ha == hb && (!ha || a.prim == b.prim) ? 1 : 0;
        }
    state.counters["agree%"] = 100.0 * agree / ((kWidth / 4) * (kHeight / 4));
}

void BM_RaysBvh(benchmark::State& state) { raysBvh(state, bathroom()); }
void BM_RaysEmbree(benchmark::State& state)
{
    // Kept between calls, because the benchmark runs this function for several thread counts and
    // may repeat it. It stays here and not in raysEmbree, where one static would serve both cases
    // with the triangles of whichever ran first.
    static const test::EmbreeReference embree(bathroom().tris);
    raysEmbree(state, bathroom(), embree);
}
void BM_RaysPreparedBvh(benchmark::State& state) { raysBvh(state, preparedBathroom()); }
void BM_RaysPreparedEmbree(benchmark::State& state)
{
    static const test::EmbreeReference embree(preparedBathroom().tris);
    raysEmbree(state, preparedBathroom(), embree);
}

void BM_BuildBathroom(benchmark::State& state)
{
    const RayCase& c = bathroom();
    Bvh bvh;
    for (auto _ : state) bvh.build(c.tris);
    state.counters["triangles"] = static_cast<double>(c.tris.size());
    state.counters["nodes"] = static_cast<double>(bvh.nodes.size());
}

void BM_BuildMillion(benchmark::State& state)
{
    // A tiled floor of 1000 × 1000 copies of one triangle, 10 cm apart.
    std::vector<TriGeo> tris;
    tris.reserve(1000000);
    for (int i = 0; i < 1000; ++i)
        for (int j = 0; j < 1000; ++j) tris.push_back({{0.1F * i, 0, 0.1F * j}, {0.09F, 0, 0}, {0, 0, 0.09F}});
    Bvh bvh;
    for (auto _ : state) bvh.build(tris);
    state.counters["nodes"] = static_cast<double>(bvh.nodes.size());
}

void BM_BounceBakeBathroom(benchmark::State& state)
{
    const scene::Scene& scene = bathroom().scene;
    for (auto _ : state) {
        // The trace scene is built anew in each pass, so the time covers preparation and bake
        // together.
        auto bake = buildTraceScene(scene, {});
        const BounceVolume v = bakeBounceProbes(*bake, nullptr, static_cast<int>(state.range(0)));
        state.counters["probes"] = v.nx * v.ny * v.nz;
    }
}

void BM_BounceBakeHall(benchmark::State& state)
{
    scene::Scene hall = test::boxRoom(60, 3, 40);
    // Replaces whatever lights the room came with by one lamp in the middle of the floor plan, 10
    // cm under the ceiling of 3.
    hall.lights = {test::ceilingLamp({30, 2.9F, 20})};
    for (auto _ : state) {
        auto bake = buildTraceScene(hall, {});
        const BounceVolume v = bakeBounceProbes(*bake, nullptr, static_cast<int>(state.range(0)));
        state.counters["probes"] = v.nx * v.ny * v.nz;
    }
}

}  // namespace

BENCHMARK(BM_RaysBvh)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RaysEmbree)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RaysPreparedBvh)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RaysPreparedEmbree)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildBathroom)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at two, so the library does not repeat the build of a million
// triangles to settle on a count.
BENCHMARK(BM_BuildMillion)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BounceBakeBathroom)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BounceBakeHall)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
