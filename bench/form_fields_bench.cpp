// The generic tool page rebuilt over a pick: `toolFormFields` of "surface.setTile" over a catalogue
// of 20,000 tile articles and 2,000 of other kinds, its "sku" picker sorting every tile by name.
#include <string>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "desktop/present/form_fields.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

#include "numbered.h"

namespace {

using namespace qor;

// Tile names of three materials and four colours; every eleventh article is of another kind.
const model::Catalog& catalogue()
{
    static const model::Catalog catalog = [] {
        static const char* const kColours[] = {"белый", "серый", "бежевый", "чёрный"};
        static const char* const kMaterials[] = {"керамогранит", "керамика", "мозаика"};
        static const char* const kOtherKinds[] = {"grout", "adhesive", "profile"};
        model::Catalog c;
        for (int i = 0; i < 22000; ++i) {
            model::Sku sku;
            sku.id = numbered("A", i);
            sku.kind = i % 11 != 10 ? "tile" : kOtherKinds[i % 3];
            sku.name = std::string(kMaterials[i % 3]) + " " + kColours[i % 4] + " " + numbered("", (i * 7919) % 22000);
            c.skus.emplace(sku.id, sku);
        }
        return c;
    }();
    return catalog;
}

void BM_ToolFormFieldsSetTile(benchmark::State& state)
{
    const model::Catalog& catalog = catalogue();
    model::Project project;
    model::Room room = model::rectRoom("Ванная", 3000, 2400, 2700);
    room.finishes["floor"].params.joint = 2;
    project.rooms.push_back(room);
    desktop::Selection pick;
    pick.kind = 2;
    pick.roomId = room.id;
    pick.surface = "floor";
    const cmd::api::Tool& tool = *cmd::api::defaultRegistry().find("surface.setTile");
    cmd::api::Context context;
    context.catalog = &catalog;
    for (auto _ : state) benchmark::DoNotOptimize(desktop::toolFormFields(tool, project, context, pick));
    state.counters["tiles"] = 20000;
}
BENCHMARK(BM_ToolFormFieldsSetTile)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
