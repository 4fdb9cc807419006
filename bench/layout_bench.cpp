// Timing of layPattern, the call the start and layout searches repeat thousands of times per face:
// a wall with a window and a door and an L-shaped floor with a notch, laid with the common patterns
// and a 144-chip mosaic sheet, plus a stress case of small tiles on a large face.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"

using namespace qor;
using geom::Polygon;
using geom::Shape;
using layout::LayoutParams;

namespace {

Polygon clockwise(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

Shape wallWithWindowAndDoor()
{
    return {geom::rect(0, 0, 3000, 2700),
            {clockwise(geom::rect(1500, 900, 1200, 1200)), clockwise(geom::rect(200, 0, 800, 2100))}};
}

// 4000 × 3000 with a 1500 × 1200 corner taken out and a 300 × 200 pipe notch in the long side.
Shape lShapedFloor()
{
    return {{{0, 0}, {1700, 0}, {1700, 200}, {2000, 200}, {2000, 0}, {4000, 0}, {4000, 1800}, {2500, 1800},
             {2500, 3000}, {0, 3000}},
            {}};
}

LayoutParams params(const char* pattern, double l, double w, double joint, double angle = 0)
{
    LayoutParams p;
    p.patternId = pattern;
    p.tileL = l;
    p.tileW = w;
    p.joint = joint;
    p.angle = angle;
    p.origin = {37, 23};
    return p;
}

// A 298 × 298 sheet of 12 × 12 chips of 23 mm at a 25 mm pitch.
LayoutParams mosaicSheet()
{
    auto sheet = std::make_shared<layout::SheetShape>();
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) sheet->chips.push_back(geom::rect(25.0 * i, 25.0 * j, 23, 23));
    sheet->latticeA = {300, 0};
    sheet->latticeB = {0, 300};
    sheet->sheetL = sheet->sheetW = 298;
    LayoutParams p = params("straight", 298, 298, 2);
    p.sheetShape = std::move(sheet);
    return p;
}

void layCase(benchmark::State& state, const Shape& face, const LayoutParams& p)
{
    std::size_t pieces = 0;
    for (auto _ : state) {
        const layout::LayoutResult r = layout::layPattern(face, p);
        pieces += r.pieces.size();
        benchmark::DoNotOptimize(r.tiledArea);
    }
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces) / static_cast<double>(state.iterations()));
    state.counters["pieces/s"] = benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}

void registerAll()
{
    const struct {
        std::string name;
        LayoutParams params;
    } patterns[] = {
        {"straight600x300", params("straight", 600, 300, 2)},
        {"herringbone45", params("herringbone", 598, 198, 2, 45)},
        {"hexagon200", params("hexagon", 200, 200, 2)},
        {"versailles200", params("versailles", 200, 200, 2)},
        {"mosaic144", mosaicSheet()},
    };
    const struct {
        std::string name;
        Shape face;
    } faces[] = {{"wall", wallWithWindowAndDoor()}, {"floorL", lShapedFloor()}};
    for (const auto& f : faces)
        for (const auto& p : patterns)
            benchmark::RegisterBenchmark(("layPattern/" + f.name + "/" + p.name).c_str(), layCase, f.face, p.params)
                ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("layPattern/stress20x20_on_5000x3000", layCase, Shape{geom::rect(0, 0, 5000, 3000), {}},
                                 params("straight", 20, 20, 0))
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
