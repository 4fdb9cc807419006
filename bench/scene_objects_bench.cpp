// Timing of catalogue objects in the scene builder: reading a 100,000-triangle model (normals made
// by smoothing, or given and shared), placing 50 objects of one 10,000-triangle model (plain, and with
// a finish, a metal and a surface option) as every rebuild does, and building 20 vanity units.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"

#include "scene/gltf_fixture.h"

using namespace qor;

namespace {

// A wavy n × n grid of 2n² triangles, 1 m across; with normals the file gives them per vertex. The
// second half of the grid uses a metal material.
std::vector<std::uint8_t> gridModel(int n, bool normals)
{
    scene::test::GltfFixture f;
    // Vertices go in row by row, n + 1 to a row, so vertex (i, j) has index j * (n + 1) + i; the
    // index code below relies on that order.
    std::vector<float> positions;
    std::vector<float> normalList;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = static_cast<double>(i) / n;
            const double z = static_cast<double>(j) / n;
            positions.insert(positions.end(),
                             {static_cast<float>(x), static_cast<float>(0.05 * std::sin(12 * x) * std::cos(9 * z)),
                              static_cast<float>(z)});
            // One up vector per position keeps both lists the same length, as glTF requires of the
            // attributes of one primitive.
            normalList.insert(normalList.end(), {0.0F, 1.0F, 0.0F});
        }
    // Rows below n / 2 go to the first list. With n = 71 that is 35 rows (4,970 triangles) against
    // 36 (5,112), together 10,082.
    std::vector<std::uint32_t> halves[2];
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            const auto b = a + 1;
            const auto c = a + static_cast<std::uint32_t>(n + 1);
            // Both triangles are wound so that their face normal points to +Y, the side the given
            // normals name.
            halves[j < n / 2 ? 0 : 1].insert(halves[j < n / 2 ? 0 : 1].end(), {a, c, b, b, c, c + 1});
        }
    // Primitives name their material by index, so the non-metal one has to be added first and the
    // metal one second.
    f.material({{"pbrMetallicRoughness", {{"metallicFactor", 0.0}, {"roughnessFactor", 0.4}}}});
    f.material({{"pbrMetallicRoughness", {{"metallicFactor", 1.0}, {"roughnessFactor", 0.2}}}});
    // Both primitives share one set of vertex attributes and differ only in indices and material.
    const nlohmann::json position = f.floats(positions, "VEC3");
    nlohmann::json attributes = {{"POSITION", position}};
    if (normals) attributes["NORMAL"] = f.floats(normalList, "VEC3");
    nlohmann::json primitives = nlohmann::json::array();
    for (int k = 0; k < 2; ++k)
        primitives.push_back({{"attributes", attributes}, {"indices", f.indices(halves[k])}, {"material", k}});
    f.meshNode(primitives);
    return f.glb();
}

void loadModel(benchmark::State& state)
{
    // 2 × 224² gives 100,352 triangles. The bytes are made before the loop, so only reading them
    // is timed.
    const std::vector<std::uint8_t> bytes = gridModel(224, state.range(0) != 0);
    std::size_t triangles = 0;
    for (auto _ : state) {
        // The qualified name matters: plain loadModel would mean this benchmark function.
        const auto model = scene::detail::loadModel(bytes);
        // Reset on each pass, so the counter reports one model and not the sum over iterations.
        triangles = 0;
        for (const auto& p : model->primitives) triangles += p.indices.size() / 3;
        benchmark::DoNotOptimize(model);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(loadModel)->Arg(0)->Arg(1)->ArgNames({"normals"})->Unit(benchmark::kMillisecond);

// A catalogue with one modelled asset (file written to a temporary content folder), paint and metal
// finishes, and the built-in vanity.
struct ObjectScene {
    // Both benchmarks' fixtures use this same path. The later one rewrites the file with equal
    // bytes, and at exit the second removal simply finds no folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qor_scene_objects_bench";
    model::Catalog catalog;
    scene::SceneOptions options;

    ObjectScene()
    {
        std::filesystem::create_directories(folder);
        const std::vector<std::uint8_t> bytes = gridModel(71, true);  // 10,082 triangles
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a builder can read it.
        std::ofstream(folder / "basin.glb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        model::Asset basin;
        basin.id = "basin";
        basin.name = "Раковина";
        // Millimetres matching the grid: 1 m both ways, and 100 for a wave that runs from -0.05 to
        // 0.05 m.
        basin.size = {1000, 1000, 100};
        basin.model = "basin.glb";
        catalog.assets[basin.id] = basin;
        for (const char* id : {"white", "steel"}) {
            model::LibraryMaterial m;
            m.id = id;
            m.name = id;
            m.category = "coating";
            // Wrapping one side in std::string compares the text; two plain char pointers would
            // compare addresses.
            m.metallic = id == std::string("steel") ? 1.0 : 0.0;
            catalog.materials[id] = m;
        }
        options.contentFolders = {folder.string()};
        // The cache belongs to the fixture's options, so it outlives the builder made in each
        // iteration.
        options.modelCache = scene::makeModelCache();
    }
    ~ObjectScene() { std::filesystem::remove_all(folder); }
};

void addObjects(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; a
    // static fixture writes the file once and keeps its cache between calls.
    static ObjectScene fixture;
    const bool finished = state.range(0) != 0;
    std::vector<model::Object> objects;
    for (int i = 0; i < 50; ++i) {
        model::Object o;
        o.id = "o" + std::to_string(i);
        o.asset = "basin";
        o.pos = {100.0 * i, 500.0, 800.0};
        o.rot = 15.0 * i;
        o.mirrored = i % 2 == 1;
        if (finished) {
            o.finishMaterial = "white";
            o.metalMaterial = "steel";
            o.surface = "brushed";
        }
        objects.push_back(o);
    }
    for (auto _ : state) {
        // A new builder per iteration starts with an empty scene; a reused one would pile up
        // meshes from earlier passes.
        scene::detail::Builder b(&fixture.catalog, fixture.options);
        for (const model::Object& o : objects) b.addObject(o);
        benchmark::DoNotOptimize(b.scene.meshes.data());
    }
    // The two flags together turn the count into time per object: an iteration of 10 ms shows as
    // 0.2 ms. The 50 must follow the length of the object loop above.
    state.counters["per_object"] =
        benchmark::Counter(50.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(addObjects)->Arg(0)->Arg(1)->ArgNames({"finished"})->Unit(benchmark::kMillisecond);

void addFurniture(benchmark::State& state)
{
    static ObjectScene fixture;
    // The lookup must succeed, since the timed loop dereferences the result. It is done once here
    // and stays out of the timing.
    const model::Asset* vanity = fixture.catalog.findAsset("furniture.vanity");
    std::vector<model::Object> objects;
    for (int i = 0; i < 20; ++i) {
        model::Object o;
        o.id = "v" + std::to_string(i);
        o.asset = "furniture.vanity";
        o.pos = {900.0 * i, 0.0, 0.0};
        o.furniture.type = "vanity";
        o.furniture.frontMaterial = "white";
        objects.push_back(o);
    }
    for (auto _ : state) {
        scene::detail::Builder b(&fixture.catalog, fixture.options);
        for (const model::Object& o : objects) b.addFurniture(o, *vanity);
        benchmark::DoNotOptimize(b.scene.meshes.data());
    }
}
BENCHMARK(addFurniture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
