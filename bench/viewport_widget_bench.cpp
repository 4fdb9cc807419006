// The 3D view widget on the real backend under Xvfb (scripts/run-with-display; `make bench`): the
// reference bathroom handed over to a fresh widget and again, a 1280 x 720 frame with the overlays,
// a brush-mode mouse move over the bathroom, and the bounce bake until the volume is ready.

#include <chrono>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "pathtrace/bathroom_trace.h"
#include "scene/build/scene_entry.h"
#include "ui/view3d/viewport_widget.h"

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

// One 1280 x 720 frame with a photo frame, a gizmo, an outline and a highlight over it.
void BM_FrameWithOverlays(benchmark::State& state)
{
    Shown& s = shown();
    viewport::FrameSettings frame;
    frame.enabled = state.range(0) != 0;
    frame.thirds = true;
    s.widget.setFrame(frame, 0.0);
    // The grab draws the frame and reads it back.
    for (auto _ : state) benchmark::DoNotOptimize(s.widget.grabFramebuffer());
    frame.enabled = false;
    s.widget.setFrame(frame, 0.0);
}
BENCHMARK(BM_FrameWithOverlays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shown().widget.completeLoading();
    benchmark::Shutdown();
    return 0;
}
