// Timing of the scene entry on the reference bathroom as the main window builds it (surfaces passed
// in, tile thickness and bevel, ceilings, eight lit spots), whole and with the lights off, and of the
// passes that finish it: compaction, the cutaway index and the window rooms.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bath_scene.h"

#include "model/project.h"
#include "numbered.h"
#include "scene/built_scene.h"
#include "scene/view/cutaway.h"
#include "scene/build/scene_entry.h"
#include "scene/build/scene_passes.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

struct Bath {
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    scene::SceneOptions options;

    Bath()
    {
        model::Room room = fixtures::bathroom::bathRoom(catalog);
        for (int i = 0; i < 8; ++i) {
            model::Light spot;
            spot.id = numbered("spot", i);
            spot.x = 400 + 500 * (i % 4);
            spot.y = 500 + 900 * (i / 4);
            room.lights.push_back(spot);
        }
        options = bathSceneOptions(room, catalog);
        options.ceilings = true;
        options.tileTilt = 0.06;
        project.rooms = {room};
    }
};

const Bath& bath()
{
    static const Bath fixture;
    return fixture;
}

void BM_BuildScene(benchmark::State& state)
{
    scene::SceneOptions options = bath().options;
    options.lights = state.range(0) != 0;
    std::size_t triangles = 0;
    for (auto _ : state) {
        const scene::Scene built = scene::buildScene(bath().project, &bath().catalog, options);
        triangles = 0;
        for (const scene::Mesh& mesh : built.meshes) triangles += mesh.indices.size() / 3;
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildScene)->Arg(1)->Arg(0)->ArgNames({"lights"})->Unit(benchmark::kMillisecond);

// One finishing pass on copies of the built scene before its passes ran.
template <typename Pass>
void timePass(benchmark::State& state, Pass pass)
{
    const scene::Scene raw = scene::test::builtRoomScene(bath().project.rooms[0], bath().catalog, bath().options, false);
    for (auto _ : state) {
        state.PauseTiming();
        scene::Scene copy = raw;
        state.ResumeTiming();
        pass(copy);
        benchmark::DoNotOptimize(copy.meshes.data());
    }
}

void BM_CompactScene(benchmark::State& state) { timePass(state, [](scene::Scene& s) { scene::compactScene(s); }); }
BENCHMARK(BM_CompactScene)->Unit(benchmark::kMicrosecond);

void BM_IndexCutaways(benchmark::State& state)
{
    timePass(state, [](scene::Scene& s) { scene::indexCutaways(s, false); });
}
BENCHMARK(BM_IndexCutaways)->Unit(benchmark::kMicrosecond);

void BM_AssignWindowRooms(benchmark::State& state)
{
    timePass(state, [](scene::Scene& s) { scene::assignWindowRooms(bath().project, bath().options, s); });
}
BENCHMARK(BM_AssignWindowRooms)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
