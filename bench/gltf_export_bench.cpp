// Timing of the GLB export of the reference bathroom: its room built once (faces laid, tile thickness
// and bevel on, tangents added), then the whole file assembled in memory per iteration.
#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bath_scene.h"

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/export/gltf_writer.h"
#include "scene/build/scene.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

scene::Scene bathroomScene()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    const scene::SceneOptions options = bathSceneOptions(room, catalog);
    scene::detail::Builder builder(&catalog, options);
    builder.room(room);
    scene::addMissingTangents(builder.scene);
    scene::finalizeScene(builder.scene);
    return builder.scene;
}

void BM_BathroomGlb(benchmark::State& state)
{
    const scene::Scene scene = bathroomScene();
    const scene::GltfCamera camera{{0.5, 1.6, 2.0}, {1.0, 1.2, -1.0}, 50.0, 1.5};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> glb = scene::buildGltf(scene, "QORVANE 3D", &camera);
        bytes = glb.size();
        benchmark::DoNotOptimize(glb.data());
    }
    std::size_t triangles = 0;
    for (const scene::Mesh& mesh : scene.meshes) triangles += mesh.indices.size() / 3;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["meshes"] = static_cast<double>(scene.meshes.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}

}  // namespace

BENCHMARK(BM_BathroomGlb)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
