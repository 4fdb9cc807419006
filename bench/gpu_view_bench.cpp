// The OpenGL 3D view over the real backend under Xvfb (scripts/run-with-display; `make bench`), tied
// to a workspace on the reference bathroom: brush hover over the same face and onto a new face with
// the joint preview, the selection refresh of each kind, one opening animation tick and the first
// tick's scene copy, the seam grid rebuilt as after a document change, and a placing hover.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "shader_cache_folder.h"
#include "../bench/bath_scene.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"
#include "ui/view3d/gpu_viewport.h"
#include "ui/workspace/workspace.h"

using namespace qor;

namespace {

struct Bathroom {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    desktop::GpuViewport gpu{nullptr};

    Bathroom()
    {
        session.newProject("Замер", 2700);
        session.baseCatalog = fixtures::bathroom::bathCatalogWithCabinet();
        session.catalog = session.baseCatalog;
        const model::Room room = fixtures::bathroom::bathRoomWithCabinet(session.catalog);
        session.project.rooms = {room};
        ws.roomId = room.id;
        gpu.widget()->resize(1280, 720);
        gpu.widget()->show();
        while (!gpu.view->glReady() && gpu.view->glError().isEmpty()) QApplication::processEvents();
        gpu.setWorkspace(&ws);
        gpu.setProject(session.project);
        gpu.setScene(scene::buildScene(session.project, &session.catalog, bathSceneOptions(room, session.catalog)));
        gpu.view->completeLoading();
        while (gpu.view->scenePending()) QApplication::processEvents();
    }
};

Bathroom& bathroom()
{
    static Bathroom* b = new Bathroom;
    return *b;
}

// A further move over the same face: the target and the preview come from the caches.
void BM_BrushHoverSameFace(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.ws.brush = fixtures::bathroom::kWallTile;
    b.gpu.onSurfaceHovered("bath", "wall:0");
    for (auto _ : state) b.gpu.onSurfaceHovered("bath", "wall:0");
}
BENCHMARK(BM_BrushHoverSameFace)->Unit(benchmark::kMicrosecond);

// Onto a new face with the tile brush: its target, ids, label and joint preview handed to the widget.
void BM_BrushHoverNewFace(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.ws.brush = fixtures::bathroom::kWallTile;
    bool first = true;
    for (auto _ : state) {
        b.gpu.onSurfaceHovered("bath", first ? "wall:0" : "wall:15");
        first = !first;
    }
    state.counters["lines"] = static_cast<double>(b.gpu.view->highlightLines().size() / 2);
}
BENCHMARK(BM_BrushHoverNewFace)->Unit(benchmark::kMillisecond);

// Onto a face with a tile that no layout has used yet: the window asks the start cache, hands the
// lay to a worker and shows the face meanwhile; the joints follow when the worker is done.
void BM_BrushHoverColdFace(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.ws.brush = fixtures::bathroom::kPlank;
    for (auto _ : state) b.gpu.onSurfaceHovered("bath", "wall:16");
    state.counters["lines"] = static_cast<double>(b.gpu.view->highlightLines().size() / 2);
}
BENCHMARK(BM_BrushHoverColdFace)->Unit(benchmark::kMillisecond)->Iterations(1);

// The selection refresh of each kind: room, floor, wall, opening, object, box, niche, light.
void BM_RefreshSelection(benchmark::State& state)
{
    Bathroom& b = bathroom();
    const desktop::Selection picks[] = {{1, "bath", "", "", -1},     {2, "bath", "floor", "", -1},
                                        {3, "bath", "", "", 0},      {4, "bath", "", "door", -1},
                                        {5, "bath", "", "cab", -1},  {7, "bath", "", "B1", -1},
                                        {9, "bath", "", "N1", -1},   {11, "bath", "", "spot", -1}};
    b.ws.selection = picks[state.range(0)];
    for (auto _ : state) b.gpu.refreshSelection();
}
BENCHMARK(BM_RefreshSelection)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// One opening animation tick: the door posed on the view's copy and the backend's geometry update.
void BM_OpeningTick(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.gpu.onOpeningClicked("bath", "door", "");
    b.gpu.animation.durationMs = 1e12;  // keep it swinging
    const std::size_t steps = b.session.history->undoCount();
    for (auto _ : state) b.gpu.stepOpeningAnimation();
    state.counters["posed"] = b.gpu.animation.active && b.session.history->undoCount() == steps ? 1 : 0;
    b.gpu.animation.active = false;
    b.gpu.animTimer->stop();
}
BENCHMARK(BM_OpeningTick)->Unit(benchmark::kMillisecond);

// The first tick's copy of the shown scene.
void BM_OpeningSceneCopy(benchmark::State& state)
{
    Bathroom& b = bathroom();
    const std::shared_ptr<const scene::Scene> shown = b.gpu.view->shownScene();
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<scene::Scene>(*shown));
}
BENCHMARK(BM_OpeningSceneCopy)->Unit(benchmark::kMillisecond);

// The seam grid rebuilt as after a document change (the faces laid already): the lines built and
// handed to the widget.
void BM_SeamGridRebuild(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.gpu.setSeamGrid(true);
    for (auto _ : state) {
        b.gpu.seamKey.reset();
        b.gpu.updateSeamGrid();
    }
    state.counters["lines"] = static_cast<double>(b.gpu.view->seamLines().size() / 2);
}
BENCHMARK(BM_SeamGridRebuild)->Unit(benchmark::kMillisecond);

// A placing hover: the asset located under the pointer on the floor and its ghost handed to the widget.
void BM_PlacingHover(benchmark::State& state)
{
    Bathroom& b = bathroom();
    b.gpu.view->setViewPreset(1, false);
    b.ws.startPlacing("cabinet");
    const QPoint middle(b.gpu.view->width() / 2 + 40, b.gpu.view->height() / 2 + 60);
    for (auto _ : state) Q_EMIT b.gpu.view->placeHover(middle, Qt::NoModifier);
    state.counters["ghost"] = b.gpu.view->dimensionLines().empty() ? 0 : 1;
    b.ws.cancelPlacing();
}
BENCHMARK(BM_PlacingHover)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The driver's shader cache starts empty, so the first frames time the same on every machine.
    const qor::gltest::ShaderCacheFolder shaderCache;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bathroom().gpu.view->completeLoading();
    benchmark::Shutdown();
    return 0;
}
