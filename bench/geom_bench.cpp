// Timing of the shape operations the tile layout engine calls thousands of times per search:
// narrowWidth, clipTo and offset on tile-sized pieces.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/boolean.h"
#include "geom/polygon.h"

using namespace qor::geom;

namespace {

// The name becomes the last part of each benchmark's name, so it must differ between pieces.
struct Piece {
    std::string name;
    Shape shape;
};

// Turns a ring's winding round, so that a hole made with rect runs against an outline made with
// rect. The argument is a copy, and the caller's polygon is unchanged.
Polygon reversedPoly(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Tile-sized pieces as a 600 x 300 tile cut by a face leaves them.
std::vector<Piece> pieces()
{
    // The sliver tapers from 28 to 12, which averages the 20 in its name. The L-shapes have arms
    // of 150 and 30, one on each side of the 50 passed to narrowWidth.
    return {
        {"rect600x300", {rect(0, 0, 600, 300), {}}},
        {"triangle600x300", {{{0, 0}, {600, 0}, {0, 300}}, {}}},
        {"sliver600x20", {{{0, 0}, {600, 0}, {600, 12}, {0, 28}}, {}}},
        {"lshape_arm150", {{{0, 0}, {600, 0}, {600, 150}, {150, 150}, {150, 300}, {0, 300}}, {}}},
        {"lshape_arm30", {{{0, 0}, {600, 0}, {600, 30}, {30, 30}, {30, 300}, {0, 300}}, {}}},
        {"rect_with_hole", {rect(0, 0, 600, 300), {reversedPoly(rect(250, 100, 100, 100))}}},
        {"rect_with_pipe_holes",
         {rect(0, 0, 600, 300), {reversedPoly(rect(100, 100, 40, 40)), reversedPoly(rect(400, 150, 40, 40))}}},
    };
}

void narrowWidthCase(benchmark::State& state, const Shape& shape)
{
    for (auto _ : state) benchmark::DoNotOptimize(narrowWidth(shape, 50));
}

void clipToCase(benchmark::State& state, const Shape& shape, const Polygon& window)
{
    for (auto _ : state) benchmark::DoNotOptimize(clipTo(shape, window));
}

// offset takes a list of shapes, so each piece is registered as a list of one.
void offsetCase(benchmark::State& state, const std::vector<Shape>& shapes, double distance)
{
    for (auto _ : state) benchmark::DoNotOptimize(offset(shapes, distance));
}

// A wall face with a window and a pipe box, and tiles laid over it.
void clipFaceCase(benchmark::State& state, const Polygon& tile)
{
    // The window hole covers x 900–2100 and y 900–2300. The pipe box covers x 2700–3000 and y
    // 0–150, so two of its sides lie on the outline of the face.
    const Shape face{rect(0, 0, 3000, 2700),
                     {reversedPoly(rect(900, 900, 1200, 1400)), reversedPoly(rect(2700, 0, 300, 150))}};
    for (auto _ : state) benchmark::DoNotOptimize(clipTo(face, tile));
}

void registerAll()
{
    // Its top edge at y = 150 also meets special cases: it runs along the inner edge of the 150
    // arm and touches the bottom of the second pipe hole.
    const Polygon window = rect(300, -100, 400, 250);  // overlaps part of every piece
    for (const Piece& p : pieces()) {
        // Registration stores copies of the shape and window, which is needed because both are
        // gone by the time the benchmarks run.
        benchmark::RegisterBenchmark(("narrowWidth/" + p.name).c_str(), narrowWidthCase, p.shape);
        benchmark::RegisterBenchmark(("clipTo/" + p.name).c_str(), clipToCase, p.shape, window);
        benchmark::RegisterBenchmark(("offset+1/" + p.name).c_str(), offsetCase, std::vector<Shape>{p.shape}, 1.0);
        benchmark::RegisterBenchmark(("offset-1/" + p.name).c_str(), offsetCase, std::vector<Shape>{p.shape}, -1.0);
    }
    // The tile starts at x = 3000, so it shares an edge with the face but no area.
    benchmark::RegisterBenchmark("clipTo/face_tile_outside", clipFaceCase, rect(3000, 0, 600, 300));
    benchmark::RegisterBenchmark("clipTo/face_tile_inside", clipFaceCase, rect(0, 0, 600, 300));
    // The tile covers x 600–1200 and y 800–1100, so the window takes a 300 × 200 corner and leaves
    // an L-shape.
    benchmark::RegisterBenchmark("clipTo/face_tile_across_window", clipFaceCase, rect(600, 800, 600, 300));
    // The tile lies wholly within the window hole, so nothing of it remains.
    benchmark::RegisterBenchmark("clipTo/face_tile_in_window", clipFaceCase, rect(1200, 1200, 600, 300));
    benchmark::RegisterBenchmark("clipTo/face_tile_rotated45", clipFaceCase,
                                 rotated(rect(-300, -150, 600, 300), 45, {700, 700}));
}

}  // namespace

int main(int argc, char** argv)
{
    // These cases are registered at run time, so this must come before RunSpecifiedBenchmarks, or
    // there would be nothing to run.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
