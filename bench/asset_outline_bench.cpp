// Timing of asset outlines as the outline worker computes them for every catalogue model shown: a
// 50,000-triangle torus (250 × 100 quads; its plan has a hole) outlined in all views, and the
// silhouette rings of one view alone.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/asset.h"
#include "scene/gltf_fixture.h"
#include "scene/model/loaded_model.h"
#include "scene/model/outline_source.h"
#include "scene/model/silhouette.h"

using namespace qor;

namespace {

constexpr int kAround = 250;
constexpr int kTube = 100;

// A torus of 300 mm radius and 100 mm tube, lying flat, as a GLB in metres with y up.
const std::vector<std::uint8_t>& torusModel()
{
    static const std::vector<std::uint8_t> bytes = [] {
        std::vector<float> positions;
        for (int i = 0; i < kAround; ++i)
            for (int j = 0; j < kTube; ++j) {
                const double u = 2.0 * std::numbers::pi * i / kAround;
                const double v = 2.0 * std::numbers::pi * j / kTube;
                const double r = 0.3 + 0.1 * std::cos(v);
                positions.insert(positions.end(), {static_cast<float>(r * std::cos(u)),
                                                   static_cast<float>(0.1 + 0.1 * std::sin(v)),
                                                   static_cast<float>(r * std::sin(u))});
            }
        std::vector<std::uint32_t> indices;
        const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i % kAround * kTube + j % kTube); };
        for (int i = 0; i < kAround; ++i)
            for (int j = 0; j < kTube; ++j)
                indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1),
                                               at(i + 1, j)});
        scene::test::GltfFixture f;
        f.meshNode(f.primitive(positions, indices));
        return f.glb();
    }();
    return bytes;
}

model::Asset torusAsset()
{
    model::Asset asset;
    asset.id = "torus";
    asset.model = "torus.glb";
    return asset;
}

void BM_AssetOutlineFromModel(benchmark::State& state)
{
    const model::Asset asset = torusAsset();
    const auto& bytes = torusModel();  // made before the timing starts
    std::size_t rings = 0;
    for (auto _ : state) {
        const auto outline = scene::assetOutlineFromModel(asset, bytes);
        if (!outline) state.SkipWithError("no outline");
        rings = outline ? outline->planShapes.size() : 0;
        benchmark::DoNotOptimize(outline.get());
    }
    state.counters["triangles"] = kAround * kTube * 2;
    state.counters["planRings"] = static_cast<double>(rings);
}

// Argument: the view, 0 plan (x, y), 1 front (x, z), 2 side (y, z).
void BM_SilhouetteRings(benchmark::State& state)
{
    std::vector<std::array<double, 3>> points;
    scene::detail::modelPoints(torusAsset(), torusModel(), points);
    const int view = static_cast<int>(state.range(0));
    const std::size_t u = view == 2 ? 1 : 0;
    const std::size_t v = view == 0 ? 1 : 2;
    std::vector<geom::Vec2> projected;
    for (const auto& p : points) projected.push_back({p[u], p[v]});
    std::size_t rings = 0;
    for (auto _ : state) {
        const auto result = scene::silhouetteRings(projected);
        rings = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["rings"] = static_cast<double>(rings);
}

}  // namespace

BENCHMARK(BM_AssetOutlineFromModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SilhouetteRings)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
