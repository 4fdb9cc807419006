// Timing of layPattern, the call the start and layout searches repeat thousands of times per face:
// a wall with a window and a door and an L-shaped floor with a notch, laid with the common patterns
// and a 144-chip mosaic sheet, plus a stress case of small tiles on a large face.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"

#include "fixtures/lay_faces.h"

using namespace qor;
using geom::Shape;
using layout::LayoutParams;

namespace {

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
    using namespace fixtures::lay_faces;
    const std::vector<PatternCase> patterns = patternCases();
    const std::vector<FaceCase> faces = faceCases();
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
