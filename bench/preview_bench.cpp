// Timing of the inspector's dry run: previewScript of a one-call script that adds a box solid through
// the built-in "solid.add" of the default registry, with the preview flag and a catalogue so that the
// difference compares both estimates, on the reference bathroom and on the estimate benchmark's
// project of 10 rooms. The parts of a preview are timed alone: copying the project, running the call
// on the copy, the face comparison of the difference (faces of the changed room resolved before and
// after), the two estimates, and the whole difference with its estimates; the large case repeats the
// whole preview, the copy, the run, the faces, the estimates and the difference on 100 such rooms,
// and on one. The previews repeat one script, so from the second on the rooms' estimate parts are
// kept; the moving case shifts the box by a tenth of a millimetre each time (over 1000 places), so
// the edited room is counted and laid anew in every preview, as in a drag, and no layout of it is
// found in the caches from an earlier round.
#include <benchmark/benchmark.h>

#include "cmd/api/preview.h"
#include "cmd/api/registry.h"
#include "cmd/history.h"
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

PreviewCase roomsCase(int rooms)
{
    PreviewCase out;
    out.catalog = fixtures::estimate_rooms::benchCatalog();
    for (int i = 0; i < rooms; ++i) out.project.rooms.push_back(fixtures::estimate_rooms::benchRoom(i));
    out.roomId = out.project.rooms[0].id;
    out.footprint = geom::rect(400, 400, 400, 300);
    return out;
}

const PreviewCase& projectCase()
{
    static const PreviewCase c = roomsCase(fixtures::estimate_rooms::kRooms);
    return c;
}

const PreviewCase& oneCase()
{
    static const PreviewCase c = roomsCase(1);
    return c;
}

const PreviewCase& largeCase()
{
    static const PreviewCase c = roomsCase(100);
    return c;
}

/// The call of the built-in tool that adds a box of the default 1200 mm height over the footprint,
/// shifted by `shift` mm.
Script addBox(const PreviewCase& c, double shift = 0.0)
{
    nlohmann::json polygon = nlohmann::json::array();
    for (geom::Vec2 p : c.footprint) polygon.push_back({p.x + shift, p.y});
    return Script{"", 1, {Call{"solid.add", {{"room", c.roomId}, {"polygon", std::move(polygon)}}}}};
}

Context previewContext(const PreviewCase& c)
{
    Context context;
    context.catalog = &c.catalog;
    context.preview = true;
    return context;
}

/// The project after the call, as the preview's copy ends up; a failed call skips the benchmark.
model::Project afterCall(const PreviewCase& c, benchmark::State& state)
{
    model::Project after = c.project;
    cmd::History history(200);
    if (!runScript(after, history, addBox(c), previewContext(c), defaultRegistry()).ok)
        state.SkipWithError("solid.add failed");
    return after;
}

void whole(benchmark::State& state, const PreviewCase& c)
{
    const Registry& registry = defaultRegistry();
    const Context context = previewContext(c);
    for (auto _ : state) {
        const ScriptResult result = previewScript(c.project, addBox(c), context, registry);
        if (!result.ok || result.diff.entities.empty()) state.SkipWithError("preview failed");
        benchmark::DoNotOptimize(result);
    }
}

// The timed call, as a function of its own, so that a profiler can count the calls in the loop apart
// from those of the set-up (valgrind --toggle-collect='*timedCall*').
template <typename F>
[[gnu::noinline]] ScriptResult timedCall(const F& f)
{
    return f();
}

void moving(benchmark::State& state, const PreviewCase& c)
{
    const Registry& registry = defaultRegistry();
    const Context context = previewContext(c);
    // The runs that size the benchmark go on where the last left off, so they repeat no place.
    static int step = 0;
    for (auto _ : state) {
        const ScriptResult result =
            timedCall([&] { return previewScript(c.project, addBox(c, (step++ % 1000) * 0.1), context, registry); });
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
    const Registry& registry = defaultRegistry();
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
    const model::Project after = afterCall(c, state);
    Context context;  // no preview flag: the difference without the estimates
    context.catalog = &c.catalog;
    for (auto _ : state) benchmark::DoNotOptimize(diffProjects(c.project, after, context));
}

void difference(benchmark::State& state, const PreviewCase& c)
{
    const model::Project after = afterCall(c, state);
    const Context context = previewContext(c);
    for (auto _ : state) benchmark::DoNotOptimize(diffProjects(c.project, after, context));
}

void estimates(benchmark::State& state, const PreviewCase& c)
{
    const model::Project after = afterCall(c, state);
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
void BM_PreviewOne(benchmark::State& state) { whole(state, oneCase()); }
void BM_PreviewOneMoving(benchmark::State& state) { moving(state, oneCase()); }
void BM_PreviewOneEstimates(benchmark::State& state) { estimates(state, oneCase()); }
void BM_PreviewProjectMoving(benchmark::State& state) { moving(state, projectCase()); }
void BM_PreviewLarge(benchmark::State& state) { whole(state, largeCase()); }
void BM_PreviewLargeMoving(benchmark::State& state) { moving(state, largeCase()); }
void BM_PreviewLargeCopy(benchmark::State& state) { copy(state, largeCase()); }
void BM_PreviewLargeRun(benchmark::State& state) { run(state, largeCase()); }
void BM_PreviewLargeEstimates(benchmark::State& state) { estimates(state, largeCase()); }
void BM_PreviewLargeFaces(benchmark::State& state) { faces(state, largeCase()); }
void BM_PreviewLargeDifference(benchmark::State& state) { difference(state, largeCase()); }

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
BENCHMARK(BM_PreviewOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewOneMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewOneEstimates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewProjectMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeMoving)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeEstimates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewLargeDifference)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
