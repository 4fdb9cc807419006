// One edit of the program: runScript of a one-call script whose tool renames one room, on the
// document-model benchmark's project (20 rooms × 10 finished faces), with the script's own seed and
// with a seed derived from the project. The hash and seed benchmarks show the share of a run spent
// serialising the project and hashing it; the room-count variants show how a one-room edit grows with
// the project.
#include <benchmark/benchmark.h>

#include "base/fnv_jump.h"
#include "bench_project.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/history.h"
#include "model/project_text.h"

namespace {

using namespace qor;

/// Replaces one room by an edited copy; undo puts the old copy back.
class EditOneRoom : public cmd::Command {
public:
    EditOneRoom(model::Room before, model::Room after) : before_(std::move(before)), after_(std::move(after)) {}
    std::string label() const override { return "Переименовать помещение"; }
    void apply(model::Project& project) override { put(project, after_); }
    void revert(model::Project& project) override { put(project, before_); }

private:
    void put(model::Project& project, const model::Room& room)
    {
        if (model::Room* target = project.findRoom(room.id)) *target = room;
    }
    model::Room before_;
    model::Room after_;
};

cmd::api::Registry benchRegistry()
{
    using namespace cmd::api;
    Registry registry;
    registry.add(Tool{"room.rename", "Переименовать помещение",
                      {detail::roomParam(), Param("name", ParamType::String, "Название", true)},
                      [](const Args& args, const model::Project& project, const Context&, Built& built,
                         Error& error) {
                          const model::Room* room = detail::resolveRoom(args, project, error);
                          if (!room) return false;
                          model::Room after = *room;
                          after.name = args.getString("name");
                          built.command = std::make_unique<EditOneRoom>(*room, std::move(after));
                          built.result = {{"roomId", room->id}};
                          return true;
                      }});
    return registry;
}

cmd::api::Script renameScript(const model::Project& project, std::uint64_t seed)
{
    return cmd::api::Script{"", seed, {{"room.rename", {{"room", project.rooms[7].id}, {"name", "Ванная"}}}}};
}

void BM_RunScript(benchmark::State& state)
{
    model::Project project = bench::benchProject();
    cmd::History history(200);
    const cmd::api::Registry registry = benchRegistry();
    const cmd::api::Context context;
    const cmd::api::Script script = renameScript(project, static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        const cmd::api::ScriptResult result = cmd::api::runScript(project, history, script, context, registry);
        if (!result.ok) state.SkipWithError(result.error.message.c_str());
        benchmark::DoNotOptimize(result);
    }
}

/// A project of n benchmark rooms.
model::Project roomsProject(int n)
{
    model::Project p;
    p.id = model::newId();
    for (int i = 0; i < n; ++i) p.rooms.push_back(bench::benchRoom(i));
    return p;
}

// The rename of one room with a derived seed on projects of 1, 10 and 100 rooms: the cost of one call
// against the size of the project.
void BM_RunScriptRooms(benchmark::State& state)
{
    model::Project project = roomsProject(static_cast<int>(state.range(0)));
    cmd::History history(200);
    const cmd::api::Registry registry = benchRegistry();
    const cmd::api::Context context;
    int n = 0;
    const auto rename = [&] {
        const cmd::api::Script script{
            "", 0, {{"room.rename", {{"room", project.rooms[0].id}, {"name", "Ванная " + std::to_string(++n)}}}}};
        return cmd::api::runScript(project, history, script, context, registry);
    };
    // After the first edits the hash jumps of the rooms behind the renamed one are built.
    rename();
    rename();
    model::waitForTextJumps();
    for (auto _ : state) {
        const cmd::api::ScriptResult result = rename();
        if (!result.ok) state.SkipWithError(result.error.message.c_str());
        benchmark::DoNotOptimize(result);
    }
}

// The hash of a project of 1, 10 and 100 rooms after one of its rooms changed.
void BM_ProjectHashRooms(benchmark::State& state)
{
    model::Project project = roomsProject(static_cast<int>(state.range(0)));
    int n = 0;
    const auto hashAfterRename = [&] {
        project.rooms[0].name = "Ванная " + std::to_string(++n);
        return cmd::api::projectHash(project);
    };
    hashAfterRename();
    hashAfterRename();
    model::waitForTextJumps();
    for (auto _ : state) benchmark::DoNotOptimize(hashAfterRename());
}

// What the worker spends on the hash jumps of one room's text, by the room's text size: once per
// room text that stays while an edit before it changes.
void BM_RoomHashJump(benchmark::State& state)
{
    const std::string text = model::roomJsonText(bench::benchRoom(0))->text;
    for (auto _ : state) benchmark::DoNotOptimize(fnvJump(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ProjectHash(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(cmd::api::projectHash(bench::benchProject()));
}

void BM_DeriveSeed(benchmark::State& state)
{
    const cmd::api::Script script = renameScript(bench::benchProject(), 0);
    for (auto _ : state) benchmark::DoNotOptimize(cmd::api::deriveSeed(bench::benchProject(), script));
}

// Argument: the script's seed; 0 derives one from the project and the script.
BENCHMARK(BM_RunScript)->Arg(0)->Arg(42)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunScriptRooms)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomHashJump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectHash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectHashRooms)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeriveSeed)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
