// The work page's hot paths on the reference bathroom: the tile tray's refresh after an edit (and a
// rebuild over cached swatches), a swatch the cache lacks, a one-face tile brush click with its
// script and the Shift click on a wall, locating 1,000 warnings over 20 rooms of 30 faces, the
// elevation row with an unchanged signature and the tool strip's fitting.
#include <memory>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "estimate/estimate_model.h"
#include "bath_window.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/thumbs/tile_swatch.h"
#include "ui/window/main_window.h"
#include "ui/window/project_tray.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
using namespace fixtures::bathroom;

struct BathPage : BathWindow {
    // Reads the first room, so the reference project must hold at least one; front() on an empty
    // list is undefined.
    std::string roomId() const { return session.project.rooms.front().id; }
};

void BM_TrayRefreshAfterEdit(benchmark::State& state)
{
    // Built before the loop, so opening the window and loading the project stay out of the timing.
    BathPage page;
    for (auto _ : state) page.window->projectTray->refresh();
}
BENCHMARK(BM_TrayRefreshAfterEdit)->Unit(benchmark::kMicrosecond);

void BM_TrayRebuildFromCachedSwatches(benchmark::State& state)
{
    BathPage page;
    int i = 0;
    // Since i goes up before the test, the brush runs wall tile, floor tile, wall tile, and no
    // iteration sets the brush the previous one left.
    for (auto _ : state) {
        // A brush change rebuilds the buttons; every swatch is already cached.
        page.window->workspace->setBrush(++i % 2 ? kWallTile : kFloorTile);
        // Runs the events queued so far inside the timed body, so their cost counts here and they
        // don't pile up over the iterations.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TrayRebuildFromCachedSwatches)->Unit(benchmark::kMicrosecond);

void BM_SwatchMiss32At2(benchmark::State& state)
{
    BathPage page;
    // A copy, so the changing ids below leave the catalogue alone. The result of findSku is
    // dereferenced unchecked: kWallTile must be in the catalogue.
    model::Sku sku = *model::findSku(page.session.catalog, kWallTile);
    int i = 0;
    for (auto _ : state) {
        // The ids run miss-1, miss-2 and so on without repeating within a run, so no iteration
        // asks for the id of an earlier one.
        sku.id = "miss-" + std::to_string(++i);
        benchmark::DoNotOptimize(ui::tileSwatch(&page.session, sku, 32, 2.0, false));
    }
}
BENCHMARK(BM_SwatchMiss32At2)->Unit(benchmark::kMicrosecond);

void brushClick(benchmark::State& state, bool allWalls)
{
    BathPage page;
    std::string key;
    // Keeps the first face whose key starts with "wall:"; once key is filled, later walls can't
    // replace it.
    for (const model::Surface& face : model::finishableSurfaces(page.session.project.rooms.front(), page.session.catalog))
        if (key.empty() && startsWith(face.key, "wall:")) key = face.key;
    const ui::BrushTarget wall{page.roomId(), key, {}, {}, "Стена"};
    int i = 0;
    int laid = 0;
    // Alternates the two tiles, floor tile first, so a click never repeats the tile of the click
    // before it.
    for (auto _ : state) laid += page.window->workspace->applyBrush(wall, ++i % 2 ? kFloorTile : kWallTile, allWalls);
    // kAvgIterations divides the sum by the iteration count: 300 over 100 iterations is reported
    // as 3.
    state.counters["laid"] = benchmark::Counter(laid, benchmark::Counter::kAvgIterations);
}

void BM_TileBrushClickOneFace(benchmark::State& state) { brushClick(state, false); }
BENCHMARK(BM_TileBrushClickOneFace)->Unit(benchmark::kMillisecond);

void BM_TileBrushClickAllWalls(benchmark::State& state) { brushClick(state, true); }
BENCHMARK(BM_TileBrushClickAllWalls)->Unit(benchmark::kMillisecond);

void BM_Locate1000WarningsIn20RoomsOf30Faces(benchmark::State& state)
{
    std::vector<model::RoomTally> rooms(20);
    for (int r = 0; r < 20; ++r) {
        rooms[r].roomId = "room-" + std::to_string(r);
        rooms[r].roomName = "Помещение " + std::to_string(r + 1);
        for (int f = 0; f < 30; ++f) {
            model::FaceTally face;
            face.key = "wall:" + std::to_string(f);
            face.name = "Стена " + std::to_string(f + 1);
            rooms[r].faces.push_back(face);
        }
    }
    std::vector<std::string> texts;
    // Room and face indices both come from i, so the texts repeat after 60, the least common
    // multiple of 20 and 30. For i = 45 the room index is 5 and the face index 15, which gives
    // "Помещение 6, Стена 16".
    for (int i = 0; i < 1000; ++i)
        texts.push_back(rooms[i % 20].roomName + ", " + rooms[i % 20].faces[i % 30].name + ": узкая подрезка 12 мм");
    // One iteration locates the whole batch, so a reported millisecond means a microsecond per
    // warning.
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(ui::MainWindow::locateWarning(text, rooms));
}
BENCHMARK(BM_Locate1000WarningsIn20RoomsOf30Faces)->Unit(benchmark::kMillisecond);

void BM_RebuildWallTabsUnchanged(benchmark::State& state)
{
    BathPage page;
    // The first call is made untimed, so the loop measures only repeated calls with nothing
    // changed between them.
    page.window->rebuildWallTabs();
    for (auto _ : state) page.window->rebuildWallTabs();
}
BENCHMARK(BM_RebuildWallTabsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FitToolStrip(benchmark::State& state)
{
    BathPage page;
    for (auto _ : state) page.window->fitToolStrip();
}
BENCHMARK(BM_FitToolStrip)->Unit(benchmark::kMicrosecond);

}  // namespace
