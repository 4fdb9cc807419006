// The salon tools that lay the room's faces to place something on one of them, as a script runs them
// (argument check and handler; the command is built, not applied), on the left wall of the reference
// bathroom: "inset.decorAt" on a whole tile, "inset.panel" centred with the seam snap and
// "region.border" at 1000 mm with the seam snap. Each runs with the layout caches emptied before
// every call (cold) and filled (warm); beside them the laying of the room's faces alone, which each
// call does once. The program is linked with layPattern wrapped, so each call also reports its lays.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "cmd/api/registry.h"
#include "cmd/tools/salon_tools.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"
#include "lay_counter.h"
#include "layout_caches.h"

using namespace qor;
using qor::bench::clearLayoutCaches;
using qor::bench::lays;

namespace {

namespace salon = cmd::api::detail::salon_tools;

model::Sku article(const char* id, double length, double width)
{
    model::Sku sku;
    sku.id = id;
    sku.name = id;
    sku.size = {length, width};
    return sku;
}

/// The reference bathroom with a decor of the wall tile's format, a panel of 1200 × 600 and a border
/// of 250 × 60 in its catalogue, and a registry holding the salon tools measured.
struct Setup {
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    cmd::api::Registry registry;
    cmd::api::Context context;
    std::string wall;

    Setup()
    {
        for (const model::Sku& sku : {article("decor", 300, 600), article("panel", 1200, 600), article("border", 250, 60)})
            catalog.skus[sku.id] = sku;
        context.catalog = &catalog;
        project.rooms.push_back(fixtures::bathroom::bathRoom(catalog));
        wall = model::wallKey(fixtures::bathroom::segmentOf(project.rooms.front(), "w4"));
        salon::addInsetDecorAt(registry);
        salon::addInsetPanel(registry);
        salon::addRegionBorder(registry);
    }

    /// The arguments of the measured call of `tool` on the left wall.
    nlohmann::json args(const std::string& tool) const
    {
        if (tool == "inset.panel") return {{"surface", wall}, {"sku", "panel"}};
        if (tool == "region.border") return {{"surface", wall}, {"sku", "border"}, {"y", 1000}};
        return {{"surface", wall}, {"sku", "decor"}, {"point", wholeTileCentre()}};
    }

    /// The centre of the first whole tile laid on the left wall.
    nlohmann::json wholeTileCentre() const
    {
        const std::optional<model::ResolvedSurface> laid = salon::resolvedFaceOf(project.rooms.front(), context, wall);
        if (!laid) return nullptr;
        for (const layout::LaidTile& piece : laid->layout.main.pieces) {
            if (!piece.whole) continue;
            const geom::Box box = geom::bounds(piece.outline);
            return {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
        }
        return nullptr;
    }

    bool run(const std::string& tool, const nlohmann::json& params) const
    {
        cmd::api::Built built;
        cmd::api::Error error;
        return registry.run(tool, params, project, context, built, error, "params") && built.command;
    }
};

void reportLays(benchmark::State& state, std::int64_t before)
{
    state.counters["lays/call"] =
        static_cast<double>(lays.load() - before) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

void BM_SalonToolCold(benchmark::State& state, const std::string& tool)
{
    const Setup setup;
    const nlohmann::json params = setup.args(tool);
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        state.PauseTiming();
        clearLayoutCaches();
        state.ResumeTiming();
        if (!setup.run(tool, params)) state.SkipWithError("the call failed");
    }
    reportLays(state, before);
}

void BM_SalonToolWarm(benchmark::State& state, const std::string& tool)
{
    const Setup setup;
    const nlohmann::json params = setup.args(tool);
    clearLayoutCaches();
    if (!setup.run(tool, params)) state.SkipWithError("the call failed");
    const std::int64_t before = lays.load();
    for (auto _ : state)
        if (!setup.run(tool, params)) state.SkipWithError("the call failed");
    reportLays(state, before);
}

/// The room's faces laid once, as every measured call lays them.
void BM_RoomFaces(benchmark::State& state, bool cold)
{
    const Setup setup;
    const model::Room& room = setup.project.rooms.front();
    clearLayoutCaches();
    model::resolvedSurfacesOf(room, setup.catalog);
    const std::int64_t before = lays.load();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            clearLayoutCaches();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(model::resolvedSurfacesOf(room, setup.catalog));
    }
    reportLays(state, before);
}

}  // namespace

// A cold call takes long enough that the default half second would time a single one.
BENCHMARK_CAPTURE(BM_SalonToolCold, decorAt, std::string("inset.decorAt"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SalonToolWarm, decorAt, std::string("inset.decorAt"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SalonToolCold, panel, std::string("inset.panel"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SalonToolWarm, panel, std::string("inset.panel"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SalonToolCold, border, std::string("region.border"))
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SalonToolWarm, border, std::string("region.border"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RoomFaces, cold, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RoomFaces, warm, false)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
