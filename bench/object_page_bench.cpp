// The product page as the panel rebuilds it, with the room's placement check at every build: rooms
// of 10, 100 and 300 products, the shown one with a model of 50 materials in the model cache; and
// the furniture page of a laundry column and of a vanity with drawers.
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "model/catalog.h"
#include "panel_bench.h"
#include "scene/gltf_fixture.h"

namespace {

using namespace qor;

/// A shown panel over one room 12 × 10 m, the product of the id picked.
struct ObjectPanel : bench::Panel {
    ObjectPanel() { session.project.rooms.push_back(model::rectRoom("A", 12000, 10000, 2700)); }
    model::Room& room() { return session.project.rooms[0]; }
    void show(const std::string& object)
    {
        open();
        ws.select({5, room().id, {}, object, -1});
        QApplication::processEvents();
    }
};

/// A model of `count` small squares, one material each, written as the asset's model.
void writeModel(desktop::Session& session, model::Asset& asset, int count)
{
    std::vector<nlohmann::json> materials;
    for (int i = 0; i < count; ++i)
        materials.push_back({{"pbrMetallicRoughness", {{"metallicFactor", i % 3 == 0 ? 1.0 : 0.0}, {"roughnessFactor", 0.4}}}});
    asset.model = "models/" + asset.id + ".glb";
    const std::filesystem::path file = std::filesystem::path(session.libraryDir) / asset.model;
    std::filesystem::create_directories(file.parent_path());
    const std::vector<std::uint8_t> bytes = scene::test::squaresGlb(materials, std::vector<float>(count, 5.0F));
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void objectPage(benchmark::State& state)
{
    ObjectPanel p;
    model::Asset& mixer = p.session.catalog.assets["mixer"];
    mixer.id = "mixer";
    mixer.name = "Смеситель";
    mixer.kind = "mixer";
    mixer.size = {200, 200, 300};
    mixer.clearances = {{"front", 600, false, ""}};
    writeModel(p.session, mixer, 50);
    for (int i = 0; i < state.range(0); ++i) {
        model::Object o;
        o.id = "o" + std::to_string(i);
        o.asset = "mixer";
        o.pos = {300.0 + 550 * (i % 20), 300.0 + 600 * (i / 20), 0};
        p.room().objects.push_back(o);
    }
    p.show("o0");
    for (auto _ : state) p.rebuild();
    if (p.panel->title != QStringLiteral("Смеситель")) state.SkipWithError("the page shown is another");
}
BENCHMARK(objectPage)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void furniturePage(benchmark::State& state, const char* asset, const char* fronts)
{
    ObjectPanel p;
    model::Object o;
    o.id = "f";
    o.asset = asset;
    o.pos = {1000, 20, 0};
    o.rot = 180;
    if (*fronts) o.furniture.fronts = fronts;
    p.room().objects.push_back(o);
    p.show("f");
    for (auto _ : state) p.rebuild();
    if (!p.panel->title.startsWith(QStringLiteral("М-1"))) state.SkipWithError("the page shown is another");
}
BENCHMARK_CAPTURE(furniturePage, laundryColumn, "furniture.laundry", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(furniturePage, vanityWithDrawers, "furniture.vanity", "drawers3")->Unit(benchmark::kMillisecond);

}  // namespace
