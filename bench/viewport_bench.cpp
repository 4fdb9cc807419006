// Timing of the 3D view's backend on the driver it runs on (Mesa's software renderer under Xvfb in
// `make bench`): uploading the reference bathroom's scene, first and again (which uploads no
// geometry), the pick index of that scene and of a large synthetic one with a million look-ups,
// start-up, one 1280 x 720 frame with 4 samples with and without ambient occlusion, with the GPU
// stage times as counters, and the picture uploads: the pump over 20 new 2048 x 2048 JPEGs and the
// binding of 8 on 1, 2 and 4 decode threads.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <benchmark/benchmark.h>

#include "shader_cache_folder.h"
#include "bath_scene.h"

#include "model/project.h"
#include "scene/build/scene_entry.h"
#include "viewport/gl_access.h"
#include "viewport/gl_textures.h"
#include "viewport/mip_chain.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

// The reference bathroom as the main window builds it: surfaces passed in, tile thickness and bevel,
// ceilings on.
const scene::Scene& bathScene()
{
    static const scene::Scene built = [] {
        const model::Catalog catalog = fixtures::bathroom::bathCatalog();
        model::Project project;
        project.rooms = {fixtures::bathroom::bathRoom(catalog)};
        scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
        options.ceilings = true;
        return scene::buildScene(project, &catalog, options);
    }();
    return built;
}

// The process's context and one initialised backend.
struct Gl {
    QOffscreenSurface surface;
    QOpenGLContext context;
    viewport::GlBackend backend;
    double initializeMs = 0.0;

    Gl()
    {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        if (!context.create() || !context.makeCurrent(&surface) || !backend.initialize(error)) {
            std::fprintf(stderr, "viewport_bench: no OpenGL 3.3 backend: %s\n", error.c_str());
            std::exit(1);
        }
        initializeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

Gl& gl()
{
    static Gl* instance = new Gl;
    return *instance;
}

void BM_SetSceneFirst(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    for (auto _ : state) {
        state.PauseTiming();
        b.setScene(scene::Scene{});
        state.ResumeTiming();
        b.setScene(bathScene());
        b.gl->glFinish();
    }
    state.counters["meshes"] = double(b.meshCache.size());
}
BENCHMARK(BM_SetSceneFirst)->Unit(benchmark::kMillisecond);

void BM_SetSceneAgain(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    b.setScene(bathScene());
    for (auto _ : state) b.setScene(bathScene());
}
BENCHMARK(BM_SetSceneAgain)->Unit(benchmark::kMillisecond);

void BM_PickIndexBath(benchmark::State& state)
{
    viewport::PickIndex index;
    for (auto _ : state) index.build(bathScene());
    state.counters["entries"] = double(index.entryCount());
}
BENCHMARK(BM_PickIndexBath)->Unit(benchmark::kMillisecond);

// 500 meshes of 4000 triangles, 50,000 parts of 40 triangles each (100 per mesh).
const scene::Scene& largeScene()
{
    static const scene::Scene built = [] {
        scene::Scene s;
        s.meshes.resize(500);
        for (std::size_t m = 0; m < s.meshes.size(); ++m) {
            s.meshes[m].indices.resize(3 * 4000);
            for (int p = 0; p < 100; ++p)
                s.faceParts.push_back({"r", "wall:" + std::to_string(m * 100 + std::size_t(p)), int(m), 120 * p, 120});
        }
        return s;
    }();
    return built;
}

void BM_PickIndexLarge(benchmark::State& state)
{
    viewport::PickIndex index;
    std::mt19937 random(3);
    std::vector<std::pair<int, std::uint32_t>> probes(1'000'000);
    for (auto& p : probes) p = {int(random() % 500), std::uint32_t(random() % 4000)};
    std::uint64_t sum = 0;
    for (auto _ : state) {
        index.build(largeScene());
        for (const auto& [mesh, triangle] : probes) sum += index.idAt(mesh, triangle);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PickIndexLarge)->Unit(benchmark::kMillisecond);

void BM_PickIndexLargeLookups(benchmark::State& state)
{
    viewport::PickIndex index;
    index.build(largeScene());
    std::mt19937 random(3);
    std::vector<std::pair<int, std::uint32_t>> probes(1'000'000);
    for (auto& p : probes) p = {int(random() % 500), std::uint32_t(random() % 4000)};
    std::uint64_t sum = 0;
    for (auto _ : state)
        for (const auto& [mesh, triangle] : probes) sum += index.idAt(mesh, triangle);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PickIndexLargeLookups)->Unit(benchmark::kMillisecond);

void BM_Initialize(benchmark::State& state)
{
    gl();
    for (auto _ : state) {
        viewport::GlBackend b;
        std::string error;
        b.initialize(error);
        b.gl->glFinish();
        b.release();
    }
}
BENCHMARK(BM_Initialize)->Unit(benchmark::kMillisecond)->Iterations(3);

// One 1280 x 720 frame of the bathroom from outside, 4 samples; argument: ambient occlusion on.
void BM_Frame(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    b.setScene(bathScene());
    QOpenGLFramebufferObject target(1280, 720);
    viewport::FrameInput frame;
    frame.framebuffer = target.handle();
    frame.width = 1280;
    frame.height = 720;
    frame.view.samples = 4;
    frame.view.ssao = state.range(0) != 0;
    frame.view.idPass = state.range(0) != 0;
    for (const scene::Mesh& m : bathScene().meshes)
        for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3)
            frame.sceneBounds.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
    frame.camera.target = frame.sceneBounds.centre();
    frame.camera.distance = 3.0 * frame.sceneBounds.radius();
    b.setGpuTiming(true);
    for (auto _ : state) {
        b.render(frame);
        b.gl->glFinish();
    }
    for (int i = 0; i < 3; ++i) b.render(frame);
    b.gl->glFinish();
    b.render(frame);
    for (const viewport::StageTiming& t : b.timings())
        if (t.ms > 0.0) state.counters["gpu " + t.name + " ms"] = t.ms;
    b.setGpuTiming(false);
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A frame of the moving camera at a share of the 1280 x 720 frame's edge (percent, first argument)
// and a number of samples (second), as the view draws one while it moves on a slow renderer.
void BM_MotionFrame(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    b.setScene(bathScene());
    const int width = int(1280 * state.range(0) / 100), height = int(720 * state.range(0) / 100);
    QOpenGLFramebufferObject target(width, height);
    viewport::FrameInput frame;
    frame.framebuffer = target.handle();
    frame.width = width;
    frame.height = height;
    frame.view.samples = int(state.range(1));
    for (const scene::Mesh& m : bathScene().meshes)
        for (std::size_t i = 0; i + 2 < m.positions.size(); i += 3)
            frame.sceneBounds.extend({m.positions[i], m.positions[i + 1], m.positions[i + 2]});
    frame.camera.target = frame.sceneBounds.centre();
    frame.camera.distance = 3.0 * frame.sceneBounds.radius();
    b.render(frame);
    b.gl->glFinish();
    for (auto _ : state) {
        frame.camera.yaw += 1.0;
        b.render(frame);
        b.gl->glFinish();
    }
}
BENCHMARK(BM_MotionFrame)->Args({100, 4})->Args({50, 4})->Unit(benchmark::kMillisecond);

// The content key of a 16 MB picture, taken on the GUI thread for every new picture.
void BM_ContentKey(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(16u << 20);
    std::mt19937 random(7);
    for (auto& b : bytes) b = std::uint8_t(random());
    for (auto _ : state) benchmark::DoNotOptimize(viewport::contentKey(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_ContentKey)->Unit(benchmark::kMillisecond);

// The lights, the probe placement and the mirror planes of the bathroom, as every setScene runs them.
void BM_LightsProbeMirrors(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    b.setScene(bathScene());
    for (auto _ : state) {
        b.setupLights(bathScene());
        b.findMirrorPlanes(bathScene());
    }
    state.counters["lights"] = b.lightCount;
}
BENCHMARK(BM_LightsProbeMirrors)->Unit(benchmark::kMillisecond);

// The selection flags of 50,000 pick entries whose ids did not change: no upload.
void BM_SelectionFlagsUnchanged(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    scene::Scene s;
    s.meshes.resize(1);
    for (int i = 0; i < 50000; ++i) {
        s.meshes[0].indices.insert(s.meshes[0].indices.end(), {0, 1, 2});
        s.objectParts.push_back({"room", "object " + std::to_string(i), 0, 3 * i, 3});
    }
    b.pickIndex.build(s);
    viewport::ViewOptions view;
    view.selectedIds = {12, 4000, 49000};
    view.hoveredIds = {77};
    b.updateSelectionFlags(view);
    for (auto _ : state) benchmark::DoNotOptimize(b.updateSelectionFlags(view));
    state.counters["entries"] = double(b.pickIndex.entryCount());
}
BENCHMARK(BM_SelectionFlagsUnchanged)->Unit(benchmark::kMicrosecond);

// A scene of n distinct 2048 x 2048 JPEG pictures (a gradient with noise, so decoding does real work).
const scene::Scene& jpegScene(int n)
{
    static std::map<int, scene::Scene> scenes;
    scene::Scene& built = scenes[n];
    if (!built.textures.empty()) return built;
    std::mt19937 random(7);
    for (int t = 0; t < n; ++t) {
        QImage picture(2048, 2048, QImage::Format_RGB32);
        for (int y = 0; y < 2048; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < 2048; ++x)
                row[x] = qRgb((x + t * 13) & 255, (y + int(random() & 31)) & 255, ((x ^ y) + t) & 255);
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG", 90);
        scene::Texture texture;
        texture.name = "bench/picture" + std::to_string(t) + ".jpg";
        texture.mime = "image/jpeg";
        texture.bytes = std::make_shared<const std::vector<std::uint8_t>>(jpeg.begin(), jpeg.end());
        built.textures.push_back(std::move(texture));
    }
    return built;
}

// Forgets every uploaded picture, so that the next pass finds them all missing.
void dropTextures(viewport::GlBackend& b)
{
    b.deleteTextures();
    b.colorTextures.clear();
    b.dataTextures.clear();
    b.textureAverages.clear();
    b.failedTextures.clear();
}

// The upload pump with its 6 ms budget over 20 new pictures, called once per 16 ms frame as the
// view does until it reports all present: the calls it takes and the longest call (with glFinish).
void BM_PumpUploads(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    const scene::Scene& pictures = jpegScene(20);
    // One upload alone, the most a call may take beyond its budget.
    const QImage decoded = viewport::decodeTexture(pictures.textures[0]);
    const std::vector<QImage> levels = viewport::mipChain(decoded, true);
    const auto before = std::chrono::steady_clock::now();
    std::uint32_t single = b.createTexture(decoded, levels, true);
    b.gl->glFinish();
    state.counters["one upload ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    b.gl->glDeleteTextures(1, &single);
    double calls = 0.0, longest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        dropTextures(b);
        state.ResumeTiming();
        for (bool done = false; !done;) {
            const auto start = std::chrono::steady_clock::now();
            done = b.pumpUploads(pictures, 6.0);
            b.gl->glFinish();
            const auto end = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(end - start).count());
            ++calls;
            std::this_thread::sleep_until(start + std::chrono::milliseconds(16));
        }
    }
    state.counters["calls"] = calls / double(state.iterations());
    state.counters["longest call ms"] = longest;
}
BENCHMARK(BM_PumpUploads)->Unit(benchmark::kMillisecond)->Iterations(3);

// Binding a scene of 8 pictures none of which is uploaded, decoded on 1, 2 and 4 threads.
void BM_BindSceneTextures(benchmark::State& state)
{
    viewport::GlBackend& b = gl().backend;
    const scene::Scene& pictures = jpegScene(8);
    const unsigned kept = b.hardwareThreads;
    b.hardwareThreads = unsigned(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        dropTextures(b);
        state.ResumeTiming();
        b.bindSceneTextures(pictures);
        b.gl->glFinish();
    }
    b.hardwareThreads = kept;
    dropTextures(b);
}
BENCHMARK(BM_BindSceneTextures)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The driver's shader cache starts empty, so the first frames time the same on every machine.
    const qor::gltest::ShaderCacheFolder shaderCache;
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("first initialize (context and backend): %.1f ms\n", gl().initializeMs);
    return 0;
}
