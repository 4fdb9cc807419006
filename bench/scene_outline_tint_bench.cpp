// Timing of two services over catalogue content: the visible edges of a 50,000-triangle model in the
// plan, front and side views (the outline source runs all three per asset), and the joint recolouring
// of a 2048 × 2048 tile picture.
#include <cmath>
#include <numbers>

#include <benchmark/benchmark.h>

#include "scene/tiles/two_tone.h"
#include "scene/model/visible_edges.h"

using namespace qor;

namespace {

// A torus of 125 × 200 quads (50,000 triangles), 600 mm across, lying in plan, as a triangle soup.
scene::EdgePoints torus()
{
    constexpr int kRing = 200, kTube = 125;
    constexpr double kMajor = 220.0, kMinor = 80.0;
    const auto point = [&](int i, int j) {
        const double u = 2 * std::numbers::pi * i / kRing, v = 2 * std::numbers::pi * j / kTube;
        const double r = kMajor + kMinor * std::cos(v);
        return std::array<double, 3>{300 + r * std::cos(u), 300 + r * std::sin(u), kMinor + kMinor * std::sin(v)};
    };
    scene::EdgePoints points;
    for (int i = 0; i < kRing; ++i)
        for (int j = 0; j < kTube; ++j) {
            const auto a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            points.insert(points.end(), {a, b, c, a, c, d});
        }
    return points;
}

void visibleEdgesOfTorus(benchmark::State& state)
{
    const scene::EdgePoints points = torus();
    const int axis = static_cast<int>(state.range(0));
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto edges = scene::visibleEdges(points, axis);
        lines = edges.size();
        benchmark::DoNotOptimize(edges.data());
    }
    state.counters["triangles"] = static_cast<double>(points.size() / 3);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(visibleEdgesOfTorus)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A 2048 × 2048 picture of 256-pixel tiles with 4-pixel dark joints both ways and a little grain.
std::vector<std::uint8_t> tilePicture(int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool joint = y % 256 < 4 || x % 256 < 4;
            const auto grey = static_cast<std::uint8_t>(joint ? 60 : 200 + (x * 7 + y * 13) % 9);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = grey;
            p[1] = grey;
            p[2] = static_cast<std::uint8_t>(grey - 10);
        }
    return pixels;
}

void tintTwoToneOfTile(benchmark::State& state)
{
    constexpr int kSize = 2048;
    std::vector<std::uint8_t> pixels = tilePicture(kSize);
    // The joints' own colour as the target: every pass does the full work on an unchanged picture.
    const scene::TwoTone tone = scene::findTwoTone(pixels.data(), kSize, kSize, kSize * 4);
    for (auto _ : state) {
        const bool changed = scene::tintTwoTone(pixels.data(), kSize, kSize, kSize * 4, tone.lineColor.data());
        benchmark::DoNotOptimize(changed);
    }
    state.counters["found"] = tone.found ? 1 : 0;
}
BENCHMARK(tintTwoToneOfTile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
