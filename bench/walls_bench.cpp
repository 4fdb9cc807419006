// Timing of solveWalls, the joint solve of all walls of a room: a 3000 × 2500 room with a door and a
// window, and an eight-wall L-shaped room, straight 600 × 300 tiles with a 2 mm joint on every wall
// and on the floor, all walls automatic. The program is linked with layPattern wrapped, so each
// benchmark also reports how many lays one solve makes.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "layout/lay_pattern.h"
#include "layout/parallel_map.h"
#include "layout/visibility.h"
#include "model/catalog.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"

#include "lay_counter.h"

using namespace qor;
using qor::bench::lays;

namespace {

model::Opening opening(model::OpeningKind kind, int wall, double x, double y, double w, double h)
{
    model::Opening o;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// A room's faces and the jobs the room solver would make for its walls and floor.
struct RoomJobs {
    model::Room room;
    std::vector<model::Surface> faces;
    std::vector<model::Job> walls;
    model::Job floor;

    explicit RoomJobs(model::Room r) : room(std::move(r))
    {
        const model::Catalog catalog;
        layout::LayoutParams params;  // straight 600 × 300, joint 2
        faces = model::surfacesOf(room);
        for (const auto& face : faces) {
            model::Job job;
            job.key = face.key;
            job.surface = &face;
            job.params = params;
            job.autoStart = face.kind == model::SurfaceKind::Wall;
            job.visibility = model::visibilityOf(room, catalog, face);
            job.wall = layout::wallIndexOfKey(face.key);
            if (face.kind == model::SurfaceKind::Floor) floor = job;
            if (face.kind != model::SurfaceKind::Wall || job.wall < 0) continue;
            job.tileKey = "|straight|600.00|300.00|2.00|0.00|0.00";
            walls.push_back(job);
        }
    }

    std::vector<const model::Job*> list() const
    {
        std::vector<const model::Job*> out;
        for (const auto& j : walls) out.push_back(&j);
        return out;
    }
};

model::Room fourWalls()
{
    model::Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2500}, {0, 2500}};
    r.openings.push_back(opening(model::OpeningKind::Door, 0, 1100, 0, 800, 2100));
    r.openings.push_back(opening(model::OpeningKind::Window, 1, 800, 900, 900, 1200));
    return r;
}

// An L: 4000 × 3000 with a 1500 × 1200 corner taken out and a 1400 × 300 box-out in the opposite corner.
model::Room eightWalls()
{
    model::Room r;
    r.contour = {{0, 0}, {4000, 0}, {4000, 1800}, {2500, 1800}, {2500, 3000}, {1400, 3000}, {1400, 2700}, {0, 2700}};
    r.openings.push_back(opening(model::OpeningKind::Door, 7, 600, 0, 800, 2100));
    return r;
}

// Solves the room's walls once per iteration; serially runs each solve inside a worker of a map of
// doubles, where every nested map of doubles runs on one thread.
void solve(benchmark::State& state, const model::Room& room, bool serially)
{
    const RoomJobs jobs(room);
    const auto list = jobs.list();
    const std::int64_t before = lays.load();
    std::int64_t solves = 0;
    for (auto _ : state) {
        model::StartOrigins out;
        if (serially) {
            parallelMap<double>(8, [&](std::uint64_t i) {
                if (i == 0) model::solveWalls(list, jobs.room, &jobs.floor, {0, 0}, out);
                return 0.0;
            });
        } else {
            model::solveWalls(list, jobs.room, &jobs.floor, {0, 0}, out);
        }
        benchmark::DoNotOptimize(out);
        ++solves;
    }
    state.counters["walls"] = static_cast<double>(list.size());
    state.counters["lays"] = static_cast<double>(lays.load() - before) / static_cast<double>(solves);
}

void BM_SolveWallsFour(benchmark::State& state) { solve(state, fourWalls(), false); }
void BM_SolveWallsFourOneThread(benchmark::State& state) { solve(state, fourWalls(), true); }
void BM_SolveWallsEight(benchmark::State& state) { solve(state, eightWalls(), false); }
void BM_SolveWallsEightOneThread(benchmark::State& state) { solve(state, eightWalls(), true); }

// The shared joint height of the four walls alone: one vertical period of trial levels per wall.
void BM_GroupLevelFour(benchmark::State& state)
{
    const RoomJobs jobs(fourWalls());
    const auto list = jobs.list();
    const std::int64_t before = lays.load();
    std::int64_t runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::groupLevel(list, layout::AutoWeights{}));
        ++runs;
    }
    state.counters["lays"] = static_cast<double>(lays.load() - before) / static_cast<double>(runs);
}

// One trial: lay and score one wall, the unit every part of the solve is made of; wall 1 of the
// four-wall room has a window, wall 2 is plain.
void evaluateWall(benchmark::State& state, std::size_t wall)
{
    const RoomJobs jobs(fourWalls());
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model::evaluateJob(jobs.walls[wall], {x, 0.0}, layout::AutoWeights{}));
        x += 1.0;
    }
}

void BM_EvaluateWindowWall(benchmark::State& state) { evaluateWall(state, 1); }
void BM_EvaluatePlainWall(benchmark::State& state) { evaluateWall(state, 2); }

}  // namespace

BENCHMARK(BM_SolveWallsFour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveWallsFourOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveWallsEight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveWallsEightOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroupLevelFour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EvaluateWindowWall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluatePlainWall)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
