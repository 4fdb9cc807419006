// The wall elevation of the reference bathroom: painting its busiest wall with dimensions, the
// highlight and the seam check (cold and on a hover repaint), one Alt+arrow layout shift with its
// preview, and the start-point anchor snap per pointer move.
#include <random>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

/// The reference bathroom on its wall with the most items (the left wall: niche, block, outlets).
struct BathWall {
    // Declared in order of dependence: the view uses the workspace, which uses the session, which
    // uses the folder. Destruction runs the other way round.
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    QImage image{1600, 1000, QImage::Format_ARGB32_Premultiplied};

    BathWall()
    {
        namespace bath = fixtures::bathroom;
        ui::Theme::instance().apply(1);
        view.resize(1600, 1000);
        // Lets show() make the view visible to Qt, with its layout and events, without a window on
        // the screen.
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.show();
        session.newProject("Ванная", 2700);
        session.catalog = bath::bathCatalog();
        // The four walls form a closed rectangle of 2600 × 3100, each starting where the one
        // before ends.
        session.project.floorPlan.walls = {bath::planWall("w1", {{-50, -50}, {2550, -50}}),
                                           bath::planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                                           bath::planWall("w3", {{2550, 3050}, {-50, 3050}}),
                                           bath::planWall("w4", {{-50, 3050}, {-50, -50}})};
        session.project.rooms = {bath::bathRoom(session.catalog)};
        ws.reset();
        // The segment is looked up by the wall's id in the finished room, so this follows the
        // assignment of the rooms and the workspace reset.
        view.setWall(bath::segmentOf(session.project.rooms[0], "w4"));
        view.setShowSeamCheck(true);
        // Rebuilt here directly, ahead of fitView, which has to fit the geometry of the wall just
        // chosen.
        view.rebuildGeometry();
        view.fitView();
        ws.select({9, "bath", "", "N1", -1});
    }
    void paint() { view.render(&image); }
};

void BM_WallPaintCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new view for each iteration, since a second paint could reuse what the first worked
        // out. Its costly construction is kept out of the timing.
        BathWall wall;
        state.ResumeTiming();
        wall.paint();
    }
}
// The count is fixed because every iteration repeats the long untimed set-up.
BENCHMARK(BM_WallPaintCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WallHoverRepaint(benchmark::State& state)
{
    BathWall wall;
    // This untimed paint takes the cold work, leaving repaints of a view already drawn for the
    // loop.
    wall.paint();
    const desktop::Selection shapes[] = {{4, "bath", "", "door", -1}, {2, "bath", wall.view.elev.face.key, "", -1}};
    std::size_t i = 0;
    for (auto _ : state) {
        // The two shapes alternate, so each repaint has a changed hover. The field is set
        // directly, which leaves mouse handling and picking out of the time.
        wall.view.hoverSelection = shapes[i++ % 2];
        wall.paint();
    }
}
BENCHMARK(BM_WallHoverRepaint)->Unit(benchmark::kMillisecond);

void BM_AltArrowShift(benchmark::State& state)
{
    BathWall wall;
    wall.ws.select({2, "bath", "floor", "", -1});
    // Leaves the elevation set up by BathWall, so that the keys shift the floor selected above.
    wall.view.setWall(-1);
    wall.view.rebuildGeometry();
    int key = Qt::Key_Right;
    for (auto _ : state) {
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;  // the shift stays near zero
        QKeyEvent e(QEvent::KeyPress, key, Qt::AltModifier);
        // sendEvent returns after the view has handled the key, so the shift lies wholly inside
        // the iteration. The first key sent is Left, then Right, and so on.
        QApplication::sendEvent(&wall.view, &e);
    }
    // Stops the timer the shifts may have left running before the view is destroyed.
    wall.view.previewEndTimer.stop();
}
BENCHMARK(BM_AltArrowShift)->Unit(benchmark::kMillisecond);

void BM_StartAnchorSnapFirst(benchmark::State& state)
{
    BathWall wall;
    const desktop::Selection face{2, "bath", wall.view.elev.face.key, "", -1};
    for (auto _ : state) {
        // An empty key makes the next snap collect its targets again, so each iteration pays for
        // the first move of a drag.
        wall.view.startTargetsKey.clear();
        benchmark::DoNotOptimize(wall.view.snapStartAnchor(face, {1200, 900}, false));
    }
}
BENCHMARK(BM_StartAnchorSnapFirst)->Unit(benchmark::kMicrosecond);

// The key is left alone here, so after the first snap the collected targets can serve the later
// ones, as on further pointer moves.
void BM_StartAnchorSnap(benchmark::State& state)
{
    BathWall wall;
    const desktop::Selection face{2, "bath", wall.view.elev.face.key, "", -1};
    // The fixed seed repeats the same sequence of points in every run, spread over 3000 × 2700 mm
    // of the wall.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0, 3000), y(0, 2700);
    for (auto _ : state) benchmark::DoNotOptimize(wall.view.snapStartAnchor(face, {x(random), y(random)}, false));
    // Read after the loop, because the snaps are what fill the list.
    state.counters["targets"] = static_cast<double>(wall.view.startTargets.size());
}
BENCHMARK(BM_StartAnchorSnap)->Unit(benchmark::kMicrosecond);

}  // namespace
