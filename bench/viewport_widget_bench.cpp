// The 3D view widget on the real backend under Xvfb (scripts/run-with-display; `make bench`): the
// reference bathroom handed over to a fresh widget and again, the hand-over's steps one by one (pick
// index, ray-cast index, the bake's trace scene), a 1280 x 720 frame with the overlays in real and in
// processor time, the overlays' processor time alone, a brush-mode mouse move over the bathroom, and
// the bounce bake until the volume is ready.

#include <chrono>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "shader_cache_folder.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "pathtrace/bake_scene.h"
#include "pathtrace/bathroom_trace.h"
#include "scene/build/scene_entry.h"
#include "ui/view3d/viewport_widget.h"
#include "ui/view3d/widget/fake_backend.h"
#include "viewport/pick_index.h"

using namespace qor;

namespace {

std::shared_ptr<const scene::Scene> bathroom()
{
    static const auto built = [] {
        const model::Catalog catalog = fixtures::bathroom::bathCatalog();
        model::Project project;
        project.rooms = {fixtures::bathroom::bathRoom(catalog)};
        scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
        options.ceilings = true;
        return std::make_shared<const scene::Scene>(scene::buildScene(project, &catalog, options));
    }();
    return built;
}

void waitReady(viewport::ViewportWidget& widget)
{
    while (!widget.glReady() && widget.glError().isEmpty()) QApplication::processEvents();
}

// Upload ticks of the hand-over to a fresh widget: the longest GUI-thread step and the tick count.
void BM_HandOverFresh(benchmark::State& state)
{
    for (auto _ : state) {
        viewport::ViewportWidget widget;
        widget.resize(1280, 720);
        widget.show();
        waitReady(widget);
        int ticks = 0;
        const auto handOver = std::chrono::steady_clock::now();
        widget.setScene(std::make_shared<const scene::Scene>(*bathroom()));
        double longest = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - handOver).count();
        while (widget.scenePending()) {
            const auto start = std::chrono::steady_clock::now();
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 16);
            longest = std::max(longest,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++ticks;
        }
        state.counters["ticks"] = ticks;
        state.counters["longest_step_ms"] = longest;
        state.counters["apply_ms"] = widget.lastApplyMs();
        widget.completeLoading();
    }
}
BENCHMARK(BM_HandOverFresh)->Unit(benchmark::kMillisecond)->Iterations(2);

struct Shown {
    viewport::ViewportWidget widget;
    Shown()
    {
        widget.resize(1280, 720);
        widget.show();
        waitReady(widget);
        widget.setScene(bathroom());
        widget.completeLoading();
        widget.setViewPreset(0, false);
    }
};

Shown& shown()
{
    static Shown* s = new Shown;
    return *s;
}

// The same content handed over again: the textures are on the GPU already.
void BM_HandOverAgain(benchmark::State& state)
{
    Shown& s = shown();
    for (auto _ : state) {
        s.widget.setScene(std::make_shared<const scene::Scene>(*bathroom()));
        while (s.widget.scenePending()) QApplication::processEvents();
        state.counters["apply_ms"] = s.widget.lastApplyMs();
    }
    s.widget.completeLoading();
}
BENCHMARK(BM_HandOverAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Shows the photo frame with its thirds over the view, or hides it.
void showPhotoFrame(Shown& s, bool on)
{
    viewport::FrameSettings frame;
    frame.enabled = on;
    frame.thirds = true;
    s.widget.setFrame(frame, 0.0);
}

// One 1280 x 720 frame with a photo frame, a gizmo, an outline and a highlight over it.
void BM_FrameWithOverlays(benchmark::State& state)
{
    Shown& s = shown();
    showPhotoFrame(s, state.range(0) != 0);
    // The grab draws the frame and reads it back.
    for (auto _ : state) benchmark::DoNotOptimize(s.widget.grabFramebuffer());
    showPhotoFrame(s, false);
}
BENCHMARK(BM_FrameWithOverlays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same frame of the bathroom in processor time, the renderer's threads included: without the
// photo frame (0), with it (1), and with its dim filled by the renderer as on other renderers (2).
void BM_FrameWithOverlaysCpu(benchmark::State& state)
{
    Shown& s = shown();
    showPhotoFrame(s, state.range(0) != 0);
    const bool onProcessor = s.widget.dimOnProcessor();
    s.widget.setDimOnProcessor(onProcessor && state.range(0) != 2);
    for (auto _ : state) benchmark::DoNotOptimize(s.widget.grabFramebuffer());
    s.widget.setDimOnProcessor(onProcessor);
    showPhotoFrame(s, false);
}
BENCHMARK(BM_FrameWithOverlaysCpu)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The steps of a hand-over on the GUI thread, one at a time: the pick index (the widget's and the
// backend's are built alike), the ray-cast index, and the trace scene the bounce bake starts from.
void BM_PickIndexBuild(benchmark::State& state)
{
    for (auto _ : state) {
        viewport::PickIndex index;
        index.build(*bathroom());
        benchmark::DoNotOptimize(index.entryCount());
    }
}
BENCHMARK(BM_PickIndexBuild)->Unit(benchmark::kMillisecond);

void BM_RaycastIndexBuild(benchmark::State& state)
{
    for (auto _ : state) {
        scene::MeshPicker picker;
        picker.setScene(bathroom());
        benchmark::DoNotOptimize(picker.bounds);
    }
}
BENCHMARK(BM_RaycastIndexBuild)->Unit(benchmark::kMillisecond);

void BM_BuildTraceScene(benchmark::State& state)
{
    const scene::Scene lit = pathtrace::test::bathroomWithLamp();
    const std::vector<float> albedo(lit.materials.size() * 3, 0.6F);
    for (auto _ : state) {
        const auto trace = pathtrace::buildTraceScene(lit, albedo);
        if (!trace) state.SkipWithError("no trace scene");
    }
}
BENCHMARK(BM_BuildTraceScene)->Unit(benchmark::kMillisecond);

// The Qt overlays alone at 1280 x 720 (a backend that draws nothing): a frame read back without
// overlays (0), with a gizmo (1), a selection outline (2), a highlight with its label (4), the photo
// frame (8) or all of them (15), in processor time; the difference to 0 is the overlays' cost.
void BM_OverlaysCpu(benchmark::State& state)
{
    auto script = std::make_shared<viewport::test::FakeScript>();
    viewport::ViewportWidget widget(nullptr, viewport::test::fakeFactory(script));
    widget.resize(1280, 720);
    widget.show();
    waitReady(widget);
    widget.setScene(bathroom());
    while (widget.scenePending()) QApplication::processEvents();
    widget.setViewPreset(2, false);
    const viewport::Box3 b = widget.sceneBounds();
    const viewport::Vec3 c{b.centre().x, b.min.y, b.centre().z};
    viewport::Gizmo gizmo;
    gizmo.valid = true;
    gizmo.label = "Тумба";
    for (int k = 0; k < 8; ++k)
        gizmo.corners[k] = c + viewport::Vec3{(k == 1 || k == 2 || k == 5 || k == 6) ? 0.3 : -0.3, k >= 4 ? 0.8 : 0.0,
                                              (k % 4 < 2) ? 0.25 : -0.25};
    gizmo.base = c;
    gizmo.ringRadius = 0.45;
    const long parts = state.range(0);
    if (parts & 1) widget.setGizmo(gizmo);
    const std::vector<viewport::Vec3> square{c + viewport::Vec3{-0.5, 0.01, 0.5}, c + viewport::Vec3{0.5, 0.01, 0.5},
                                             c + viewport::Vec3{0.5, 0.01, -0.5}, c + viewport::Vec3{-0.5, 0.01, -0.5}};
    viewport::FrameSettings frame;
    frame.enabled = (parts & 8) != 0;
    frame.thirds = true;
    if (parts & 2) widget.setSelectionOutline({square}, QStringLiteral("Пол"));
    if (parts & 4) widget.setHighlight({square}, QStringLiteral("Пол · 7,50 м²"));
    widget.setFrame(frame, 0.0);
    for (auto _ : state) benchmark::DoNotOptimize(widget.grabFramebuffer());
}
BENCHMARK(BM_OverlaysCpu)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A mouse move in brush mode: the CPU pick under the cursor and the hover report.
void BM_BrushHover(benchmark::State& state)
{
    Shown& s = shown();
    s.widget.setSurfaceMode(true, Qt::CrossCursor);
    int x = 300;
    for (auto _ : state) {
        x = x >= 900 ? 300 : x + 7;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 400), s.widget.mapToGlobal(QPointF(x, 400)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&s.widget, &move);
    }
    s.widget.setSurfaceMode(false, Qt::ArrowCursor);
}
BENCHMARK(BM_BrushHover)->Unit(benchmark::kMicrosecond);

// The bounce bake of the bathroom with its ceiling lamp until the volume is ready (background work).
void BM_BounceBake(benchmark::State& state)
{
    Shown& s = shown();
    const scene::Scene lit = pathtrace::test::bathroomWithLamp();
    for (auto _ : state) {
        s.widget.setScene(std::make_shared<const scene::Scene>(lit));
        s.widget.completeLoading();
    }
}
BENCHMARK(BM_BounceBake)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    // The driver's shader cache starts empty, so the first frames time the same on every machine.
    const qor::gltest::ShaderCacheFolder shaderCache;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shown().widget.completeLoading();
    benchmark::Shutdown();
    return 0;
}
