// Timing of the assistant's suggestion step after an edit (20 rooms of 5 boxes, 3 niches and 15
// objects, laid faces cached), of the clearance search that finds no clear spot within 600 mm in a
// room of 30 objects, and of computing the studio environment image.
#include <benchmark/benchmark.h>

#include <map>

#include "desktop/present/studio_environment.h"
#include "desktop/present/suggest_engine.h"
#include "desktop/suggest_fixture.h"
#include "desktop/present/suggest_rules.h"
#include "fixtures/reference_bathroom.h"
#include "numbered.h"
#include "surface/resolve_surface.h"
#include "surface/room_surfaces.h"

using namespace qor;

namespace {

const model::Catalog& catalog()
{
    static const model::Catalog c = [] {
        model::Catalog built = desktop::test::suggestCatalog();
        built.assets["basin"] = desktop::test::product("basin", "Раковина", "basin", {600, 450, 200});
        return built;
    }();
    return c;
}

/// A 6000 × 4000 room: boxes along the bottom wall, niches in the right wall, basins and toilets in
/// three rows, and the floor and walls tiled.
model::Room busyRoom(int r)
{
    model::Room room = desktop::test::suggestRoom(numbered("r", r), 6000, 4000);
    for (int i = 0; i < 5; ++i)
        room.solids.push_back(fixtures::bathroom::box(numbered("r", r).append(numbered("b", i)).c_str(),
                                                      geom::rect(200 + i * 1100, 0, 600, 300), 1000));
    for (int i = 0; i < 3; ++i)
        room.niches.push_back(fixtures::bathroom::niche(numbered("r", r).append(numbered("n", i)).c_str(), 1,
                                                        300 + i * 1200, 1000, 400, 600, 100));
    for (int i = 0; i < 15; ++i)
        room.objects.push_back(desktop::test::placedObject(numbered("r", r).append(numbered("o", i)), i % 3 ? "basin" : "toilet",
                                                           500 + (i % 5) * 1100, 1500 + (i / 5) * 900, 0));
    model::SurfaceFinish tiled;
    tiled.skuSlots = {"A-wall"};
    for (const char* key : {"floor", "wall:0", "wall:1", "wall:2", "wall:3"}) room.finishes[key] = tiled;
    return room;
}

void BM_SuggestAfterMove(benchmark::State& state)
{
    model::Project project;
    for (int r = 0; r < 20; ++r) project.rooms.push_back(busyRoom(r));
    std::map<std::string, std::vector<model::ResolvedSurface>> cache;
    for (const model::Room& room : project.rooms) cache[room.id] = model::resolvedSurfacesOf(room, catalog());
    desktop::SuggestContext context = desktop::test::contextOf(project, &catalog());
    context.surfaces = [&](const model::Room& room) { return &cache.at(room.id); };
    desktop::SuggestEngine engine;
    engine.next(0, context);
    double& x = project.rooms[7].objects[4].pos[0];
    int i = 0;
    for (auto _ : state) {
        x += (i++ % 2 ? -20.0 : 20.0);
        benchmark::DoNotOptimize(engine.next(1, context));
        engine.shown.clear();
    }
}
BENCHMARK(BM_SuggestAfterMove)->Unit(benchmark::kMillisecond);

void BM_ClearPositionNoneFound(benchmark::State& state)
{
    // A toilet at the back of a room too shallow for its front zone, among 29 other objects.
    model::Room room = desktop::test::suggestRoom("r", 9000, 1000);
    room.objects.push_back(desktop::test::placedObject("t", "toilet", 4500, 1000, 0));
    for (int i = 0; i < 29; ++i)
        room.objects.push_back(
            desktop::test::placedObject(numbered("o", i), "basin", 350 + (i % 15) * 600, i < 15 ? 450 : 1000, 0));
    for (auto _ : state) benchmark::DoNotOptimize(desktop::clearPosition(room, catalog(), "t"));
}
BENCHMARK(BM_ClearPositionNoneFound)->Unit(benchmark::kMillisecond);

void BM_BuildStudioEnvironment(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(desktop::buildStudioEnvironment());
}
BENCHMARK(BM_BuildStudioEnvironment)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
