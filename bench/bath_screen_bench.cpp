// Timing of "bath.screen" refitting a screen with a toe recess under a bath in the furnished reference
// bathroom (the tests' shared fixture, with a bath along the top wall, a toilet and a vanity added):
// one whole call through the registry (argument check and handler, the command built but not
// applied), and the parts the handler spends its time in: the room check (run twice per call, on the
// room before and after), the face list (once per call, for the finishes of new faces), building the
// screen and copying the room.
#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/tools/bath_screen_tools.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/bath_screen.h"
#include "surface/face_list.h"
#include "surface/room_validation.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

model::Asset asset(const char* id, const char* kind, std::array<double, 3> size)
{
    model::Asset a;
    a.id = id;
    a.kind = kind;
    a.size = size;
    return a;
}

model::Object product(const char* id, const char* asset, double x, double y, double rot)
{
    model::Object object;
    object.id = id;
    object.asset = asset;
    object.pos = {x, y, 0.0};
    object.rot = rot;
    return object;
}

/// The reference bathroom and its catalogue with a bath, a toilet and a vanity placed.
struct Furnished {
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    cmd::api::Registry registry;
    cmd::api::Context context;

    Furnished()
    {
        for (const model::Asset& a : {asset("tub", "bath", {1500, 700, 580}), asset("wc", "toilet", {380, 600, 400}),
                                      asset("basin", "washbasin", {600, 450, 850})})
            catalog.assets[a.id] = a;
        model::Room room = fixtures::bathroom::bathRoom(catalog);
        // Along the top wall right of the shower, its back at the wall and its feet end free.
        room.objects.push_back(product("bath", "tub", 1650, 3000, 0));
        room.objects.push_back(product("toilet", "wc", 250, 1200, 90));
        room.objects.push_back(product("vanity", "basin", 1200, 0, 180));
        project.rooms.push_back(room);
        context.catalog = &catalog;
        cmd::api::detail::registerBathScreenTools(registry);
    }

    /// Runs the call and, when asked, applies its command; aborts the benchmark on failure.
    bool call(benchmark::State& state, const nlohmann::json& args, bool apply)
    {
        cmd::api::Built built;
        cmd::api::Error error;
        if (!registry.run("bath.screen", args, project, context, built, error, "params")) {
            state.SkipWithError((error.where + ": " + error.message).c_str());
            return false;
        }
        if (apply) built.command->apply(project);
        return true;
    }
};

const nlohmann::json kRefit{{"object", "bath"}};

/// The room after a first call has built the screen and its recess.
bool withScreen(benchmark::State& state, Furnished& f)
{
    return f.call(state, {{"object", "bath"}, {"recess", true}}, true);
}

void BM_BathScreenRefit(benchmark::State& state)
{
    Furnished f;
    if (!withScreen(state, f)) return;
    for (auto _ : state)
        if (!f.call(state, kRefit, false)) return;
    state.counters["faces"] = static_cast<double>(model::surfacesOf(f.project.rooms.front()).size());
}

void BM_RoomCheck(benchmark::State& state)
{
    Furnished f;
    if (!withScreen(state, f)) return;
    for (auto _ : state) benchmark::DoNotOptimize(model::checkRoom(f.project.rooms.front()));
}

void BM_FaceList(benchmark::State& state)
{
    Furnished f;
    if (!withScreen(state, f)) return;
    for (auto _ : state) benchmark::DoNotOptimize(model::surfacesOf(f.project.rooms.front()));
}

void BM_BuildScreen(benchmark::State& state)
{
    Furnished f;
    const model::Room& room = f.project.rooms.front();
    const model::Asset& tub = f.catalog.assets.at("tub");
    std::string message;
    for (auto _ : state)
        benchmark::DoNotOptimize(model::buildBathScreen(room, room.objects.front(), tub, {}, message));
}

void BM_RoomCopy(benchmark::State& state)
{
    Furnished f;
    if (!withScreen(state, f)) return;
    for (auto _ : state) {
        model::Room copy = f.project.rooms.front();
        benchmark::DoNotOptimize(copy);
    }
}

}  // namespace

BENCHMARK(BM_BathScreenRefit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaceList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomCopy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
