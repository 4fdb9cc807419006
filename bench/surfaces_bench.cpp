// Timing of the face list of a room: surfacesOf on rooms of 4 to 32 walls with 0 to 20 boxes
// standing against the walls, and the linking pass alone on the same lists, which shows how the
// pass grows with the number of faces (each box side searches the walls and its sibling sides).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "surface/face_links.h"
#include "surface/face_list.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// A regular polygon of `walls` walls around a circle of 3 m radius, counter-clockwise.
qor::geom::Polygon regularContour(int walls)
{
    qor::geom::Polygon contour;
    for (int i = 0; i < walls; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / walls;
        contour.push_back({3000.0 * std::cos(angle), 3000.0 * std::sin(angle)});
    }
    return contour;
}

// `count` boxes 300 deep spread over the walls in turn, each centred on its slot of the wall.
void addBoxes(Room& room, int count)
{
    const int walls = static_cast<int>(room.contour.size());
    const int slots = (count + walls - 1) / walls;
    for (int s = 0; s < count; ++s) {
        const int wall = s % walls;
        const Vec2 p = room.contour[wall];
        const Vec2 q = room.contour[(wall + 1) % walls];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        const Vec2 along = (q - p) * (1.0 / length);
        const Vec2 inward{-along.y, along.x};
        const Vec2 centre = p + along * (length * (s / walls + 0.5) / slots);
        const double half = std::min(200.0, 0.4 * length / slots);
        Solid box;
        box.id = "B";
        box.id += std::to_string(s);
        box.footprint = {centre - along * half, centre + along * half, centre + along * half + inward * 300.0,
                         centre - along * half + inward * 300.0};
        room.solids.push_back(box);
    }
}

Room benchRoom(int walls, int boxes)
{
    Room room;
    room.contour = regularContour(walls);
    addBoxes(room, boxes);
    return room;
}

void surfacesOfRoom(benchmark::State& state)
{
    const Room room = benchRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t faces = 0;
    for (auto _ : state) {
        std::vector<Surface> list = surfacesOf(room);
        faces = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["faces"] = static_cast<double>(faces);
}

// The linking pass alone; each run starts from a fresh copy of the builders' list.
void linkingPass(benchmark::State& state)
{
    const Room room = benchRoom(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<Surface> built = surfacesOf(room);
    for (auto _ : state) {
        std::vector<Surface> list = built;
        linkSurfaces(room, list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["faces"] = static_cast<double>(built.size());
}

void roomSizes(benchmark::internal::Benchmark* bench)
{
    for (int walls : {4, 8, 16, 32})
        for (int boxes : {0, 5, 10, 20}) bench->Args({walls, boxes});
    bench->ArgNames({"walls", "boxes"})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(surfacesOfRoom)->Apply(roomSizes);
BENCHMARK(linkingPass)->Apply(roomSizes);

BENCHMARK_MAIN();
