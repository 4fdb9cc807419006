// Timing of the session's caches on the reference bathroom (a door, a window, niches, a shower
// zone): a surface query at an unchanged stamp, the fast path after another room changed, the quick
// re-lay from remembered start points when every face's search is new; the estimate's first call
// after a change and its cache hit; and the warning count with the surface cache warm.
#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "model/project.h"
#include "model/room.h"
#include "surface/resolve_surface.h"

#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"

using namespace qor;

namespace {

using fixtures::bathroom::bathCatalog;
using fixtures::bathroom::bathRoom;

/// A session over a temporary folder with the bathroom and a small second room open, laid once.
struct BathSession {
    TempFolder folder;
    desktop::Session session{config(folder)};

    static desktop::SessionConfig config(const TempFolder& folder)
    {
        desktop::SessionConfig made;
        made.dataDir = folder.file("data");
        made.userDir = folder.file("user");
        made.installDemoPackage = false;
        made.recoveryEnabled = false;
        return made;
    }

    BathSession()
    {
        session.catalog = bathCatalog();
        session.project.rooms = {bathRoom(session.catalog), model::rectRoom("Коридор", 1200, 2000, 2700)};
        session.projectOpen = true;
        session.surfacesShared(bath());
    }

    model::Room& bath() { return session.project.rooms.front(); }
};

void BM_SurfacesHit(benchmark::State& state)
{
    BathSession s;
    for (auto _ : state) benchmark::DoNotOptimize(s.session.surfacesShared(s.bath()));
}

// Another room's edit raised the document version: the bathroom's text is dumped and compared.
void BM_SurfacesFastPath(benchmark::State& state)
{
    BathSession s;
    for (auto _ : state) {
        ++s.session.documentVersion;
        benchmark::DoNotOptimize(s.session.surfacesShared(s.bath()));
    }
}

// Every face gets a joint no search has seen, so each call lays the whole room from the start
// points remembered from the call before. The one background refine this starts is waited for
// before the timing begins and never taken, so no further refine competes for the processor.
void BM_SurfacesQuickRelay(benchmark::State& state)
{
    BathSession s;
    double joint = 2.0;
    const auto newJoint = [&] {
        joint += 1e-4;
        for (auto& [key, finish] : s.bath().finishes) {
            finish.jointFromSku = false;
            finish.params.joint = joint;
        }
        ++s.session.documentVersion;
    };
    newJoint();
    s.session.surfacesShared(s.bath());
    if (s.session.refineCount() == 1) s.session.refines.begin()->second.result.wait();
    std::size_t faces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        newJoint();
        state.ResumeTiming();
        faces = s.session.surfacesShared(s.bath())->size();
    }
    state.counters["faces"] = static_cast<double>(faces);
    state.counters["complete"] = s.session.surfaceCache.at(s.bath().id).complete ? 1 : 0;
}

// The first call after a change: the rooms by the fast path, then the whole estimate.
void BM_EstimateFirst(benchmark::State& state)
{
    BathSession s;
    s.session.estimate();
    for (auto _ : state) {
        ++s.session.documentVersion;
        benchmark::DoNotOptimize(s.session.estimate().total);
    }
}

void BM_EstimateHit(benchmark::State& state)
{
    BathSession s;
    s.session.estimate();
    for (auto _ : state) benchmark::DoNotOptimize(s.session.estimate().total);
}

void BM_WarningCountWarm(benchmark::State& state)
{
    BathSession s;
    state.counters["warnings"] = s.session.warningCount();
    for (auto _ : state) benchmark::DoNotOptimize(s.session.warningCount());
}

}  // namespace

BENCHMARK(BM_SurfacesHit)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SurfacesFastPath)->Unit(benchmark::kMicrosecond);
// A call lays the whole room, so the default half second would time only a few.
BENCHMARK(BM_SurfacesQuickRelay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_EstimateFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateHit)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_WarningCountWarm)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
