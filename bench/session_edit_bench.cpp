// One edit through the session on a project of 10 rooms × 10 finished faces: execute of a one-call
// script with the change handler, once with the recovery draft (a journal row written into the draft
// and "session.json" rewritten) and once without, so that the difference is the draft's cost; the
// state file write alone; and a fresh recovery draft of that project.
#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "desktop/session/session.h"
#include "store/project_file.h"
#include "temp_folder.h"

namespace {

using namespace qor;

/// A session over a temporary folder with the 10-room project opened from its file.
struct OpenBenchSession {
    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    std::string roomId;

    explicit OpenBenchSession(bool recovery)
    {
        model::Project project;
        project.id = model::newId();
        project.name = "Десять помещений";
        for (int i = 0; i < 10; ++i) project.rooms.push_back(bench::benchRoom(i));
        // The file keeps ids unique: the shared room gives its openings none and its regions one.
        for (model::Room& room : project.rooms) {
            for (model::Opening& opening : room.openings) opening.id = model::newId();
            for (auto& [key, finish] : room.finishes)
                for (model::Region& region : finish.regions) region.id = model::newId();
        }
        roomId = project.rooms[3].id;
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
    OpenBenchSession open(recovery);
    int n = 0;
    for (auto _ : state) {
        const cmd::api::ScriptResult result = open.session->runTool(
            "room.edit", {{"room", open.roomId}, {"name", "Помещение " + std::to_string(++n)}}, "");
        if (!result.ok) state.SkipWithError(result.error.message.c_str());
    }
}

void BM_ExecuteWithDraft(benchmark::State& state) { executeOneCall(state, true); }
BENCHMARK(BM_ExecuteWithDraft)->Unit(benchmark::kMillisecond);

void BM_ExecuteWithoutDraft(benchmark::State& state) { executeOneCall(state, false); }
BENCHMARK(BM_ExecuteWithoutDraft)->Unit(benchmark::kMillisecond);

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
