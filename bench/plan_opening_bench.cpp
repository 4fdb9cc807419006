// The door tool's target per pointer move on a floor plan of about 300 walls.
#include <random>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "grid_plan.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// Sends random world points to updateOpeningTarget with the door tool active and reports how often
// a target is found. Only the floor plan of the new project is replaced, and the workspace reset
// comes before setTool so that it cannot undo the choice of tool.
void BM_OpeningTargetMove(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::PlanView view{&ws, nullptr};
    ui::Theme::instance().apply(1);
    view.resize(1600, 1000);
    session.newProject("План", 2700);
    session.project.floorPlan = bench::gridPlan({22, 13});
    ws.reset();
    ws.setTool(ui::Tool::Door);
    view.rebuildGeometry();
    view.fitView();
    state.counters["walls"] = static_cast<double>(session.project.floorPlan.walls.size());
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0, 88000), y(0, 39000);
    int found = 0;
    for (auto _ : state) {
        view.updateOpeningTarget({x(random), y(random)});
        found += view.openingTarget.found ? 1 : 0;
    }
    // Averaged over the iterations, so it reads as the share of moves with a target, from 0 to 1.
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpeningTargetMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this while QApplication is constructed, so it must come first; widgets then need no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
