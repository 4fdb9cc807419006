// One edit through the session on a project of 10 rooms × 10 finished faces (and of 1 and 100 rooms
// for the edit): execute of a one-call script with the change handler, once with the recovery draft
// (a journal row written into the draft and "session.json" rewritten) and once without, so that the
// difference is the draft's cost; the state file write alone; and a fresh recovery draft of that
// project.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "grid_plan.h"
#include "model/project_text.h"
#include "room/plan_sync.h"
#include "desktop/session/session.h"
#include "store/project_file.h"
#include "temp_folder.h"

namespace {

using namespace qor;

/// The benchmark project of n rooms.
model::Project roomsProject(int rooms)
{
    model::Project project;
    project.name = "Десять помещений";
    for (int i = 0; i < rooms; ++i) project.rooms.push_back(bench::benchRoom(i));
    // The file keeps ids unique: the shared room gives its openings none and its regions one.
    for (model::Room& room : project.rooms) {
        for (model::Opening& opening : room.openings) opening.id = model::newId();
        for (auto& [key, finish] : room.finishes)
            for (model::Region& region : finish.regions) region.id = model::newId();
    }
    return project;
}

/// A session over a temporary folder with the project (10 rooms unless told) opened from its file.
struct OpenBenchSession {
    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    std::string roomId;

    explicit OpenBenchSession(bool recovery, int rooms = 10) : OpenBenchSession(recovery, roomsProject(rooms)) {}

    OpenBenchSession(bool recovery, model::Project project)
    {
        project.id = model::newId();
        roomId = project.rooms[std::min<std::size_t>(3, project.rooms.size() - 1)].id;
        std::string error;
        if (!store::createProjectFile(folder.file("p.qor"), project, {}, error)) throw std::runtime_error(error);
        desktop::SessionConfig config;
        config.dataDir = folder.file("data");
        config.userDir = folder.file("user");
        config.installDemoPackage = false;
        config.recoveryEnabled = recovery;
        session = std::make_unique<desktop::Session>(std::move(config));
        std::vector<std::string> notices;
        if (!session->openFile(folder.file("p.qor"), notices, error)) throw std::runtime_error(error);
    }
};

void executeOneCall(benchmark::State& state, bool recovery)
{
    OpenBenchSession open(recovery, static_cast<int>(state.range(0)));
    int n = 0;
    const auto rename = [&] {
        return open.session->runTool("room.edit", {{"room", open.roomId}, {"name", "Помещение " + std::to_string(++n)}},
                                     "");
    };
    // After the first edits the hash jumps of the rooms behind the renamed one are built.
    rename();
    rename();
    model::waitForTextJumps();
    for (auto _ : state) {
        const cmd::api::ScriptResult result = rename();
        if (!result.ok) state.SkipWithError(result.error.message.c_str());
    }
}

void BM_ExecuteWithDraft(benchmark::State& state) { executeOneCall(state, true); }
BENCHMARK(BM_ExecuteWithDraft)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ExecuteWithoutDraft(benchmark::State& state) { executeOneCall(state, false); }
BENCHMARK(BM_ExecuteWithoutDraft)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// One step of a wall drag: the plan view simulates "wall.moveSegment" on a copy for every pointer move,
// on grid plans of 1, 10 and 100 rooms with the rooms built from the plan. The drag goes 10 mm further on
// every step, up to 600 mm (a second of pointer moves), and then starts again, so every figure is of the
// same drag however many steps the benchmark takes.
void BM_SimulateMoveSegment(benchmark::State& state)
{
    const bench::Grid g = bench::gridFor(static_cast<int>(state.range(0)));
    model::Project project;
    project.floorPlan = bench::gridPlan(g);
    model::syncRoomsWithPlan(project, {});
    OpenBenchSession open(true, std::move(project));
    const std::string moved = bench::cellWallId(g.cols / 2, g.rows / 2);
    double step = 0;
    for (auto _ : state) {
        step = step >= 600 ? 10 : step + 10;
        cmd::api::Error error;
        const cmd::api::Script script{"", 0, {{"wall.moveSegment", {{"wall", moved}, {"by", {step, 0}}}}}};
        if (!open.session->simulate(script, error)) state.SkipWithError(error.message.c_str());
    }
}
BENCHMARK(BM_SimulateMoveSegment)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_WriteSessionState(benchmark::State& state)
{
    OpenBenchSession open(true);
    bool clean = false;
    for (auto _ : state) open.session->writeSessionState(clean = !clean);  // a new text every time
}
BENCHMARK(BM_WriteSessionState)->Unit(benchmark::kMillisecond);

void BM_CreateRecoveryFile(benchmark::State& state)
{
    OpenBenchSession open(true);
    for (auto _ : state) open.session->createRecoveryFile();
}
BENCHMARK(BM_CreateRecoveryFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
