// Timing of the scene services the 3D view runs on every mouse move and every upload: ray
// picking into the reference bathroom's scene from outside and from inside (1000 rays per iteration,
// cutaway and back-face culling on), building the picker of that scene, indexing its cutaway from
// the ranges the builder left, packing a 100,000-triangle soup into vertex records, and the byte hash.
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bath_scene.h"

#include "scene/built_scene.h"
#include "scene/view/cutaway.h"
#include "scene/view/mesh_picker.h"
#include "scene/view/scene_queries.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

constexpr int kRays = 1000;

// The bathroom as the main window builds it: surfaces passed in, tile thickness and bevel on,
// ceilings on, walls, slabs, door and window; with its cutaway indexed or not yet.
scene::Scene buildBath(bool index)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    scene::SceneOptions options = bathSceneOptions(room, catalog);
    options.ceilings = true;
    options.tileTilt = 0.06;
    return scene::test::builtRoomScene(room, catalog, options, index);
}

const scene::Scene& bathScene()
{
    static const scene::Scene built = buildBath(true);
    return built;
}

// The centre of the scene's bounds.
std::array<double, 3> centreOf(const scene::MeshPicker& picker)
{
    std::array<double, 3> c{};
    for (std::size_t a = 0; a < 3; ++a) c[a] = (picker.bounds.min[a] + picker.bounds.max[a]) / 2.0;
    return c;
}

// Rays from cameras on a ring 5 m around the room, 1.5 m above its centre, aimed at points inside it;
// or from the room's centre at eye height in every direction.
std::vector<scene::Ray> rays(const scene::MeshPicker& picker, bool outside)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::array<double, 3> c = centreOf(picker);
    std::vector<scene::Ray> out;
    for (int i = 0; i < kRays; ++i) {
        scene::Ray ray;
        if (outside) {
            const double angle = 2.0 * M_PI * unit(random);
            ray.origin = {c[0] + 5.0 * std::cos(angle), c[1] + 1.5, c[2] + 5.0 * std::sin(angle)};
            std::array<double, 3> target{};
            for (std::size_t a = 0; a < 3; ++a)
                target[a] = picker.bounds.min[a] + unit(random) * (picker.bounds.max[a] - picker.bounds.min[a]);
            for (std::size_t a = 0; a < 3; ++a) ray.direction[a] = target[a] - ray.origin[a];
        } else {
            ray.origin = {c[0], 1.6, c[2]};
            const double z = 2.0 * unit(random) - 1.0;
            const double angle = 2.0 * M_PI * unit(random);
            const double r = std::sqrt(1.0 - z * z);
            ray.direction = {r * std::cos(angle), z, r * std::sin(angle)};
        }
        out.push_back(ray);
    }
    return out;
}

void raycast(benchmark::State& state, bool outside)
{
    scene::MeshPicker picker;
    picker.setScene(std::make_shared<const scene::Scene>(bathScene()));
    const std::vector<scene::Ray> list = rays(picker, outside);
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const scene::Ray& ray : list) hits += picker.raycastMeshes(ray, true, true).mesh >= 0 ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["triangles"] = static_cast<double>(scene::triangleCount(bathScene()));
    state.counters["usPerRay"] =
        benchmark::Counter(kRays * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RaycastFromOutside(benchmark::State& state) { raycast(state, true); }
void BM_RaycastFromInside(benchmark::State& state) { raycast(state, false); }

void BM_PickerSetScene(benchmark::State& state)
{
    const auto shared = std::make_shared<const scene::Scene>(bathScene());
    for (auto _ : state) {
        scene::MeshPicker picker;
        picker.setScene(shared);
        benchmark::DoNotOptimize(picker.entries.data());
    }
    state.counters["meshes"] = static_cast<double>(shared->meshes.size());
}

// Each call starts from the ranges the builder left, as after a fresh build.
void BM_IndexCutaways(benchmark::State& state)
{
    scene::Scene scene = buildBath(false);
    const std::vector<scene::CutRange> pending = scene.cutRanges;
    for (auto _ : state) {
        scene.cutRanges = pending;
        scene::indexCutaways(scene, false);
        benchmark::DoNotOptimize(scene.cutRanges.data());
    }
    state.counters["ranges"] = static_cast<double>(scene.cutRanges.size());
}

// A 100,000-triangle soup of a 250 × 200 grid of quads: every vertex stored once per triangle, so
// welding merges six corners into one inside the grid.
scene::Mesh gridSoup()
{
    scene::Mesh mesh;
    const auto corner = [&](int x, int y) {
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.positions.size() / 3));
        mesh.positions.insert(mesh.positions.end(),
                              {static_cast<float>(x) * 0.01F, 0.0F, static_cast<float>(y) * 0.01F});
        mesh.normals.insert(mesh.normals.end(), {0.0F, 1.0F, 0.0F});
        mesh.uvs.insert(mesh.uvs.end(), {static_cast<float>(x) / 250.0F, static_cast<float>(y) / 200.0F});
    };
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 250; ++x) {
            corner(x, y), corner(x + 1, y + 1), corner(x + 1, y);
            corner(x, y), corner(x, y + 1), corner(x + 1, y + 1);
        }
    return mesh;
}

void BM_PackSoup(benchmark::State& state)
{
    const scene::Mesh mesh = gridSoup();
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (auto _ : state) {
        scene::packMeshVertices(mesh, vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
    state.counters["vertices"] = static_cast<double>(vertices.size() / scene::kPackedVertexFloats);
}

void BM_HashBytes(benchmark::State& state)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)));
    std::mt19937 random(3);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    for (auto _ : state) benchmark::DoNotOptimize(scene::hashBytes(bytes.data(), bytes.size(), 0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(BM_RaycastFromOutside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastFromInside)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerSetScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexCutaways)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackSoup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HashBytes)->Arg(48)->Arg(1 << 20)->Arg(16 << 20);

BENCHMARK_MAIN();
