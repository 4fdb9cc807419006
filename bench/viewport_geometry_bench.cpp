// Timing of the 3D view's geometry that runs on the GUI thread: what a new project costs the view
// (the door view of room 0 and the walk walls) on the reference bathroom, the door view of a
// 12-corner room with four doors, and one walk tick's collision against 300 wall segments.
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "base/ids.h"
#include "model/project.h"
#include "viewport/door_view.h"
#include "viewport/walk_walls.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

model::Project bathProject()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    project.rooms.push_back(fixtures::bathroom::bathRoom(catalog));
    return project;
}

model::Opening door(int wall, double x)
{
    model::Opening o;
    o.kind = model::OpeningKind::Door;
    o.wall = wall;
    o.x = x;
    o.w = 800;
    o.h = 2050;
    return o;
}

// A cross of 12 corners, 7 × 7 m with arms 3 m wide, a door at the end of each arm, its walls and
// floor finished.
model::Project crossProject()
{
    model::Room room;
    room.id = "cross";
    room.contour = {{2000, 0}, {5000, 0}, {5000, 2000}, {7000, 2000}, {7000, 5000}, {5000, 5000},
                    {5000, 7000}, {2000, 7000}, {2000, 5000}, {0, 5000},   {0, 2000},    {2000, 2000}};
    for (int wall : {0, 3, 6, 9}) room.openings.push_back(door(wall, 1100));
    for (int i = 0; i < 12; ++i) room.finishes[model::wallKey(i)];
    room.finishes[model::floorKey()];
    model::Project project;
    project.rooms.push_back(room);
    return project;
}

void BM_SetProjectGeometry(benchmark::State& state)
{
    const model::Project project = bathProject();
    for (auto _ : state) {
        benchmark::DoNotOptimize(viewport::doorView(project, 0, 1000));
        benchmark::DoNotOptimize(viewport::walkWalls(project));
    }
}

void BM_DoorViewBathroom(benchmark::State& state)
{
    const model::Project project = bathProject();
    for (auto _ : state) benchmark::DoNotOptimize(viewport::doorView(project, 0, 1000));
}

void BM_DoorViewCross(benchmark::State& state)
{
    const model::Project project = crossProject();
    for (auto _ : state) benchmark::DoNotOptimize(viewport::doorView(project, 0, 1000));
}

// 300 segments: a wall 0.2 m beside the whole path, which pushes at every sub-step, and 299 others
// scattered over a 20 m square; the move of 4.2 m runs in 34 sub-steps.
void BM_CollideWalls(benchmark::State& state)
{
    viewport::WalkWalls walls;
    walls.segments.push_back({-1, 0.2, 6, 0.2});
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-10, 10), turn(0, 6.283185307179586);
    while (walls.segments.size() < 300) {
        const double x = at(random), z = at(random), a = turn(random);
        walls.segments.push_back({x, z, x + 2 * std::cos(a), z + 2 * std::sin(a)});
    }
    for (auto _ : state) {
        double x = 4.2, z = 0.0;
        viewport::collideWalls(0, 0, x, z, walls);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(z);
    }
}

}  // namespace

BENCHMARK(BM_SetProjectGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoorViewBathroom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoorViewCross)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollideWalls)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
