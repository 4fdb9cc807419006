// Line mode of a U-shaped room of eight walls with doors, windows, niches and cabinets, every face
// tiled: the strip rebuild (elevation and objects of every wall, with the plan geometry it rides on)
// and the strip's paint, warm and cold, and the "region.add" calls of a rectangle across all walls.
#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
namespace bath = fixtures::bathroom;

model::Room uRoom(const model::Catalog& catalog)
{
    model::Room room;
    room.id = "u";
    room.name = "Кухня";
    room.contour = {{0, 0}, {5000, 0}, {5000, 4000}, {3500, 4000}, {3500, 2000}, {1500, 2000}, {1500, 4000}, {0, 4000}};
    using model::OpeningKind;
    room.openings = {bath::opening(OpeningKind::Door, "d", 0, 400, 0, 800, 2050),
                     bath::opening(OpeningKind::Window, "w1", 1, 1200, 900, 1200, 1300),
                     bath::opening(OpeningKind::Window, "w2", 7, 1000, 900, 1200, 1300)};
    // Walls 2 to 6 have no opening, so each gets a niche; with the door on wall 0 and the windows
    // on walls 1 and 7, no wall of the strip is left plain.
    for (int wall = 2; wall < 7; ++wall)
        room.niches.push_back(bath::niche(("n" + std::to_string(wall)).c_str(), wall, 300, 1100, 400, 300, 100));
    // Positions run from x = 600 to 4100 in steps of 700, which leaves 100 mm between cabinets of
    // the 600 mm width set in Strip.
    for (int i = 0; i < 6; ++i) {
        model::Object object;
        object.id = "o" + std::to_string(i);
        object.asset = "cab";
        object.pos = {600.0 + i * 700.0, 220, 0};
        room.objects.push_back(object);
    }
    bath::finishFaces(room, catalog);
    return room;
}

// Each member is built from an earlier one: the session's settings from the folder, the workspace
// from the session, the view from the workspace. Reordering them would hand out objects not yet
// built. Destruction runs backwards, so the view goes before the workspace and the folder outlives
// the session.
struct Strip {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    QImage image{1600, 1000, QImage::Format_ARGB32_Premultiplied};

    Strip()
    {
        ui::Theme::instance().apply(1);
        view.resize(1600, 1000);
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        session.newProject("Кухня", 2700);
        session.catalog = bath::bathCatalog();
        model::Asset cabinet;
        cabinet.id = "cab";
        cabinet.name = "Шкаф";
        cabinet.kind = "cabinet";
        cabinet.size = {600, 400, 800};
        // Stored before uRoom is called, since the objects made there name their asset by this id.
        session.catalog.assets[cabinet.id] = cabinet;
        session.project.rooms = {uRoom(session.catalog)};
        ws.reset();
        ws.setRoom("u");
        view.setWall(0);
        view.setLineMode(true);
    }
    void paint() { view.render(&image); }
};

void BM_StripRebuild(benchmark::State& state)
{
    Strip strip;
    // One untimed paint, so that work done only on the first one stays out of the loop.
    strip.paint();
    for (auto _ : state) strip.view.rebuildGeometry();
    state.counters["walls"] = static_cast<double>(strip.view.stripSegments.size());
}
BENCHMARK(BM_StripRebuild)->Unit(benchmark::kMillisecond);

void BM_StripPaint(benchmark::State& state)
{
    Strip strip;
    strip.paint();
    for (auto _ : state) strip.paint();
}
BENCHMARK(BM_StripPaint)->Unit(benchmark::kMillisecond);

void BM_StripPaintCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Strip strip;
        state.ResumeTiming();
        strip.paint();
    }
}
// A fixed count, because the library would otherwise choose it from the timed part alone and
// repeat the paused set-up many times.
BENCHMARK(BM_StripPaintCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StripEnterLineModeCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Strip strip;
        // The constructor leaves line mode on; it goes off untimed, so that the timed call is a
        // real switch.
        strip.view.setLineMode(false);
        state.ResumeTiming();
        strip.view.setLineMode(true);
    }
}
BENCHMARK(BM_StripEnterLineModeCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RegionAddCallAcrossEightWalls(benchmark::State& state)
{
    Strip strip;
    const double total = strip.view.strip.totalLength();
    // Starts 100 mm before the strip and ends 100 mm after it, so the end walls are crossed in
    // full; in height it spans 800 to 1400.
    const geom::Polygon band = geom::rect(-100, 800, total + 200, 600);
    const nlohmann::json extra{{"name", "Пояс"}, {"sku", bath::kPlank}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ui::PlanView::regionAddCall(strip.session.project.rooms[0], strip.view.strip, band, extra, "Пояс по стенам"));
}
BENCHMARK(BM_RegionAddCallAcrossEightWalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which loads the platform plugin; this one needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
