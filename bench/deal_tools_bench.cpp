// The bulk finish tools of the deal file through the registry. "finish.applyToWalls" carries wall 0 of
// an eight-wall T-shaped room, every wall tiled with 600 × 300 tiles and a border across wall 0, to
// all seven other walls with the joints continued round the corners: the handler alone, the joint
// continuation alone (the part that lays the faces), and the whole call as a script with its undo
// step. "sku.replace" swaps one article laid in every face of the document benchmarks' 20-room
// project: the handler alone (it counts the uses on a copy of the rooms), the whole call, and the
// project hash the script runner takes before every call. The
// program is linked with layPattern wrapped, so each benchmark also reports its lays per call.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/deal_file_tools.h"
#include "geom/polygon.h"
#include "layout/joint_continuation.h"
#include "model/catalog.h"
#include "model/project.h"

#include "bench_project.h"
#include "lay_counter.h"

using namespace qor;
using qor::bench::lays;

namespace {

model::Sku tile(std::string id, double length, double width)
{
    model::Sku sku;
    sku.id = std::move(id);
    sku.name = sku.id;
    sku.size = {length, width};
    return sku;
}

/// A project, a catalogue of two 600 × 300 tiles "T" and "U", and a registry of the deal-file tools.
struct Setup {
    model::Project project;
    model::Catalog catalog;
    cmd::api::Registry registry;
    cmd::api::Context context;
    cmd::History history{50};

    Setup()
    {
        for (const model::Sku& sku : {tile("T", 600, 300), tile("U", 600, 300)}) catalog.skus[sku.id] = sku;
        context.catalog = &catalog;
        cmd::api::detail::registerDealAndSalonTools(registry);
    }

    /// The handler alone: arguments checked, the command built, not applied.
    bool build(const std::string& tool, const nlohmann::json& params, cmd::api::Built& built)
    {
        cmd::api::Error error;
        return registry.run(tool, params, project, context, built, error, "p");
    }

    /// The whole call: the script run, its command applied and recorded as an undo step.
    bool call(const std::string& tool, const nlohmann::json& params)
    {
        return cmd::api::runScript(project, history, cmd::api::Script{"", 7, {cmd::api::Call{tool, params}}},
                                   context, registry)
            .ok;
    }
};

void reportLays(benchmark::State& state, std::int64_t before)
{
    state.counters["lays/call"] = static_cast<double>(lays.load() - before) /
                                  static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

/// The T-shaped room: eight walls, each tiled; wall 0 holds a 100 mm border across its width.
void useTRoom(Setup& setup)
{
    model::Room room;
    room.id = "room";
    room.name = "Ванная";
    room.contour = {{0, 0},       {4000, 0},    {4000, 2500}, {3000, 2500},
                    {3000, 3500}, {1000, 3500}, {1000, 2500}, {0, 2500}};
    room.height = 2700;
    for (std::size_t i = 0; i < room.contour.size(); ++i) room.finishes[model::wallKey(static_cast<int>(i))].skuSlots = {"T"};
    model::SurfaceFinish& source = room.finishes["wall:0"];
    source.autoStart = false;
    source.start = model::StartPoint{{37, 12}};
    model::Region border;
    border.id = "border";
    border.polygon = geom::rect(0, 1200, 4000, 100);
    border.skuSlots = {"U"};
    source.regions = {border};
    setup.project.rooms = {room};
}

const nlohmann::json kAllWalls{{"from", "wall:0"}, {"all", true}, {"continueSeams", true}};

void BM_ApplyToWallsHandler(benchmark::State& state)
{
    Setup setup;
    useTRoom(setup);
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        cmd::api::Built built;
        if (!setup.build("finish.applyToWalls", kAllWalls, built)) state.SkipWithError("finish.applyToWalls failed");
    }
    reportLays(state, before);
}

/// The joint continuation the handler runs, on the room with the finish already carried.
void BM_ApplyToWallsJointContinuation(benchmark::State& state)
{
    Setup setup;
    useTRoom(setup);
    if (!setup.call("finish.applyToWalls", {{"from", "wall:0"}, {"all", true}, {"continueSeams", false}}))
        state.SkipWithError("finish.applyToWalls failed");
    const model::Room& room = setup.project.rooms.front();
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        std::vector<std::string> warnings;
        if (model::alignWallJoints(room, setup.catalog, "wall:0", warnings).size() != 7)
            state.SkipWithError("alignWallJoints failed");
    }
    reportLays(state, before);
}

void BM_ApplyToWallsCall(benchmark::State& state)
{
    Setup setup;
    useTRoom(setup);
    const std::int64_t before = lays.load();
    for (auto _ : state)
        if (!setup.call("finish.applyToWalls", kAllWalls)) state.SkipWithError("finish.applyToWalls failed");
    reportLays(state, before);
}

/// The document benchmarks' project with every face's first slot holding "T".
void useTwentyRooms(Setup& setup)
{
    setup.project = bench::benchProject();
    for (model::Room& room : setup.project.rooms)
        for (auto& [key, finish] : room.finishes) finish.skuSlots.front() = "T";
}

void BM_SkuReplaceHandler(benchmark::State& state)
{
    Setup setup;
    useTwentyRooms(setup);
    const nlohmann::json params{{"from", "T"}, {"to", "U"}, {"scope", "project"}};
    for (auto _ : state) {
        cmd::api::Built built;
        if (!setup.build("sku.replace", params, built) || built.result.value("replaced", 0) != 200)
            state.SkipWithError("sku.replace failed");
    }
}

/// The whole call, swapping "T" and "U" back and forth.
void BM_SkuReplaceCall(benchmark::State& state)
{
    Setup setup;
    useTwentyRooms(setup);
    bool forth = true;
    for (auto _ : state) {
        const nlohmann::json params{{"from", forth ? "T" : "U"}, {"to", forth ? "U" : "T"}, {"scope", "project"}};
        if (!setup.call("sku.replace", params)) state.SkipWithError("sku.replace failed");
        forth = !forth;
    }
}

/// What the script runner adds to every call on this project: the hash of its whole JSON text.
void BM_SkuReplaceRunnerHash(benchmark::State& state)
{
    Setup setup;
    useTwentyRooms(setup);
    for (auto _ : state) benchmark::DoNotOptimize(cmd::api::projectHash(setup.project));
}

}  // namespace

BENCHMARK(BM_ApplyToWallsHandler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyToWallsJointContinuation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyToWallsCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkuReplaceHandler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkuReplaceCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkuReplaceRunnerHash)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
