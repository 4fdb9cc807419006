// Timing of the inspector's dry run: previewScript of a one-call script that adds a box solid, with
// the preview flag and a catalogue so that the difference compares both estimates, on the reference
// bathroom and on the estimate benchmark's project of 10 rooms. The parts of a preview are timed
// alone: copying the project, running the call on the copy, the face comparison of the difference
// (faces of the changed room resolved before and after), the two estimates, and the whole difference
// with its estimates.
#include <benchmark/benchmark.h>

#include "cmd/api/preview.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/history.h"
#include "cmd/room_commands.h"
#include "estimate/estimate.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

#include "fixtures/estimate_rooms.h"
#include "fixtures/reference_bathroom.h"

namespace {

using namespace qor;
using namespace qor::cmd::api;

/// A project, its catalogue, the room the box goes into and where.
struct PreviewCase {
    model::Project project;
    model::Catalog catalog;
    std::string roomId;
    geom::Polygon footprint;
};

const PreviewCase& bathroomCase()
{
    static const PreviewCase c = [] {
        PreviewCase out;
        out.catalog = fixtures::bathroom::bathCatalog();
        out.project.rooms.push_back(fixtures::bathroom::bathRoom(out.catalog));
        out.roomId = out.project.rooms[0].id;
        out.footprint = geom::rect(1200, 1400, 400, 300);
        return out;
    }();
    return c;
}

const PreviewCase& projectCase()
{
    static const PreviewCase c = [] {
        PreviewCase out;
        out.catalog = fixtures::estimate_rooms::benchCatalog();
        for (int i = 0; i < fixtures::estimate_rooms::kRooms; ++i)
            out.project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
        out.roomId = out.project.rooms[0].id;
        out.footprint = geom::rect(400, 400, 400, 300);
        return out;
    }();
    return c;
}

/// A stand-in for the solid tool: one call that appends a 1200 mm box to the room.
Registry benchRegistry(const PreviewCase& c)
{
    Registry registry;
    registry.add(Tool{"solid.add", "Добавить короб", {detail::roomParam()},
                      [&c](const Args&, const model::Project&, const Context&, Built& built, Error&) {
                          model::Solid solid;
                          solid.id = "box-bench";
                          solid.name = "Короб";
                          solid.footprint = c.footprint;
                          built.command = cmd::editRoom(c.roomId, "Добавить короб",
                                                        [solid](model::Room& room) { room.solids.push_back(solid); });
                          return true;
                      }});
    return registry;
}

Script addBox(const PreviewCase& c) { return Script{"", 1, {Call{"solid.add", {{"room", c.roomId}}}}}; }

Context previewContext(const PreviewCase& c)
{
    Context context;
    context.catalog = &c.catalog;
    context.preview = true;
    return context;
}

/// The project after the call, as the preview's copy ends up.
model::Project afterCall(const PreviewCase& c)
{
    model::Project after = c.project;
    cmd::History history(200);
    runScript(after, history, addBox(c), previewContext(c), benchRegistry(c));
    return after;
}

void whole(benchmark::State& state, const PreviewCase& c)
{
    const Registry registry = benchRegistry(c);
    const Context context = previewContext(c);
    for (auto _ : state) {
        const ScriptResult result = previewScript(c.project, addBox(c), context, registry);
        if (!result.ok || result.diff.entities.empty()) state.SkipWithError("preview failed");
        benchmark::DoNotOptimize(result);
    }
}

void copy(benchmark::State& state, const PreviewCase& c)
{
    for (auto _ : state) {
        model::Project copied = c.project;
        benchmark::DoNotOptimize(copied);
    }
}

void run(benchmark::State& state, const PreviewCase& c)
{
    const Registry registry = benchRegistry(c);
    const Context context = previewContext(c);
    for (auto _ : state) {
        state.PauseTiming();
        model::Project copied = c.project;
        cmd::History history(200);
        state.ResumeTiming();
        benchmark::DoNotOptimize(runScript(copied, history, addBox(c), context, registry));
    }
}

void faces(benchmark::State& state, const PreviewCase& c)
{
    const model::Project after = afterCall(c);
    Context context;  // no preview flag: the difference without the estimates
    context.catalog = &c.catalog;
    for (auto _ : state) benchmark::DoNotOptimize(diffProjects(c.project, after, context));
}

void difference(benchmark::State& state, const PreviewCase& c)
{
    const model::Project after = afterCall(c);
    const Context context = previewContext(c);
    for (auto _ : state) benchmark::DoNotOptimize(diffProjects(c.project, after, context));
}

void estimates(benchmark::State& state, const PreviewCase& c)
{
    const model::Project after = afterCall(c);
    const model::EstimateSettings settings;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::computeEstimate(c.project, c.catalog, settings));
        benchmark::DoNotOptimize(model::computeEstimate(after, c.catalog, settings));
    }
}

void BM_PreviewBathroom(benchmark::State& state) { whole(state, bathroomCase()); }
void BM_PreviewBathroomCopy(benchmark::State& state) { copy(state, bathroomCase()); }
void BM_PreviewBathroomRun(benchmark::State& state) { run(state, bathroomCase()); }
void BM_PreviewBathroomFaces(benchmark::State& state) { faces(state, bathroomCase()); }
void BM_PreviewBathroomEstimates(benchmark::State& state) { estimates(state, bathroomCase()); }
void BM_PreviewBathroomDifference(benchmark::State& state) { difference(state, bathroomCase()); }
void BM_PreviewProject(benchmark::State& state) { whole(state, projectCase()); }
void BM_PreviewProjectDifference(benchmark::State& state) { difference(state, projectCase()); }
void BM_PreviewProjectCopy(benchmark::State& state) { copy(state, projectCase()); }
void BM_PreviewProjectRun(benchmark::State& state) { run(state, projectCase()); }
void BM_PreviewProjectFaces(benchmark::State& state) { faces(state, projectCase()); }
void BM_PreviewProjectEstimates(benchmark::State& state) { estimates(state, projectCase()); }

}  // namespace

BENCHMARK(BM_PreviewBathroom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBathroomCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBathroomRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBathroomFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBathroomEstimates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewBathroomDifference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectEstimates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectDifference)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
