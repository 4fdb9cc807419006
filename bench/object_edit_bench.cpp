// "object.transform" and "object.toWall" through runScript on a 6 × 5 m room holding 60 products (with
// free zones in front and at the sides, some in groups), 12 boxes and 6 doors and windows, with the
// catalogue, so each call checks the placements before and after its edit. Beside the two calls: one
// placement check of the room, and the copy of the room that the edit command keeps, the parts the
// calls are made of.
#include <string>

#include <benchmark/benchmark.h>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/object_edit_tools.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/clearance.h"

namespace {

using namespace qor;

model::Asset product(const std::string& id, std::array<double, 3> size, double front)
{
    model::Asset a;
    a.id = id;
    a.name = id;
    a.kind = "furniture";
    a.size = size;
    a.clearances = {{"front", front, false, "проход"}, {"left", 100, false, ""}, {"right", 100, false, ""}};
    return a;
}

model::Catalog catalog()
{
    model::Catalog c;
    for (const model::Asset& a : {product("cab", {600, 450, 850}, 600), product("basin", {500, 400, 200}, 700),
                                  product("wc", {380, 600, 400}, 600), product("tall", {400, 350, 1900}, 500)})
        c.assets[a.id] = a;
    return c;
}

// 60 products on a 10 × 6 grid, a pair in every group of two, 12 boxes between them and 6 openings.
model::Room room()
{
    model::Room r;
    r.id = "r";
    r.name = "Санузел";
    r.contour = {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}};
    const char* assets[] = {"cab", "basin", "wc", "tall"};
    for (int i = 0; i < 60; ++i) {
        model::Object o;
        o.id = "o" + std::to_string(i);
        o.asset = assets[i % 4];
        o.pos = {300.0 + 580.0 * (i % 10), 700.0 + 780.0 * (i / 10), 0.0};
        o.rot = (i % 3) * 90.0;
        o.group = i % 5 == 0 ? "g" + std::to_string(i / 10) : "";
        r.objects.push_back(o);
    }
    for (int i = 0; i < 12; ++i) {
        model::Solid s;
        s.id = "s" + std::to_string(i);
        s.name = "Короб " + std::to_string(i);
        const double x = 200.0 + 480.0 * i, y = i % 2 ? 4700.0 : 50.0;
        s.footprint = {{x, y}, {x + 250, y}, {x + 250, y + 250}, {x, y + 250}};
        r.solids.push_back(s);
    }
    for (int i = 0; i < 6; ++i) {
        model::Opening o;
        o.id = "op" + std::to_string(i);
        o.kind = i % 2 ? model::OpeningKind::Window : model::OpeningKind::Door;
        o.wall = i % 4;
        o.x = 400.0 + 900.0 * (i / 4);
        o.y = i % 2 ? 900.0 : 0.0;
        o.w = 800;
        o.h = i % 2 ? 1200.0 : 2000.0;
        r.openings.push_back(o);
    }
    return r;
}

struct Setup {
    model::Project project;
    model::Catalog products = catalog();
    cmd::api::Registry registry;
    cmd::api::Context context;
    cmd::History history{4};

    Setup()
    {
        project.rooms.push_back(room());
        cmd::api::detail::registerObjectEditTools(registry);
        context.catalog = &products;
    }

    void call(benchmark::State& state, const std::string& tool, nlohmann::json params)
    {
        const cmd::api::Script script{"", 1, {cmd::api::Call{tool, std::move(params)}}};
        const cmd::api::ScriptResult result = cmd::api::runScript(project, history, script, context, registry);
        if (!result.ok) state.SkipWithError((tool + ": " + result.error.message).c_str());
    }
};

void BM_ObjectTransform(benchmark::State& state)
{
    Setup setup;
    double dx = 10;
    for (auto _ : state) {
        setup.call(state, "object.transform", {{"object", "o25"}, {"dx", dx}, {"rotateBy", dx / 10}});
        dx = -dx;
    }
}

void BM_ObjectToWall(benchmark::State& state)
{
    Setup setup;
    int wall = 0;
    for (auto _ : state) {
        setup.call(state, "object.toWall", {{"object", "o20"}, {"wall", wall}});
        wall = 2 - wall;
    }
}

void BM_CheckClearances(benchmark::State& state)
{
    const Setup setup;
    std::size_t issues = 0;
    for (auto _ : state) {
        issues = model::checkClearances(setup.project.rooms[0], setup.products).size();
        benchmark::DoNotOptimize(issues);
    }
    state.counters["issues"] = static_cast<double>(issues);
}

void BM_RoomCopy(benchmark::State& state)
{
    const Setup setup;
    for (auto _ : state) {
        model::Room copy = setup.project.rooms[0];
        benchmark::DoNotOptimize(copy);
    }
}

BENCHMARK(BM_ObjectTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectToWall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckClearances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
