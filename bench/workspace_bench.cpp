// What the workspace adds to an edit beyond the session's own run, on a room of 500 objects: the
// copy of the picked room, the action ring and the repair of the pick, measured as
// Workspace::execute against Session::execute of the same rename.
#include <string>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

struct BigRoom {
    TempFolder folder;
    std::unique_ptr<desktop::Session> session;
    std::string roomId;

    BigRoom()
    {
        session = std::make_unique<desktop::Session>(desktop::testSessionConfig(folder));
        session->newProject("Большое помещение", 2700);
        model::Room room = model::rectRoom("Зал", 20000, 20000, 2700);
        for (int i = 0; i < 500; ++i) {
            model::Object object;
            object.id = "obj-" + std::to_string(i);
            object.asset = "basin";
            object.pos = {100.0 + (i % 25) * 700, 100.0 + (i / 25) * 700, 0};
            room.objects.push_back(object);
        }
        roomId = room.id;
        session->project.rooms.push_back(std::move(room));
    }
    cmd::api::Script rename(int i) const
    {
        cmd::api::Script script;
        script.calls.push_back({"room.edit", {{"room", roomId}, {"name", "Зал " + std::to_string(i)}}});
        return script;
    }
};

void sessionExecute(benchmark::State& state)
{
    BigRoom big;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(big.session->execute(big.rename(++i)));
}
BENCHMARK(sessionExecute)->Unit(benchmark::kMicrosecond);

void workspaceExecute(benchmark::State& state)
{
    BigRoom big;
    ui::Workspace ws(*big.session, nullptr);
    ws.select({5, big.roomId, {}, "obj-250", -1});
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ws.execute(big.rename(++i), true));
}
BENCHMARK(workspaceExecute)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
