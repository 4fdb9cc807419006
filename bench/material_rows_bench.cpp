// The niche page, the block page and the material section as the panel rebuilds them: a room of 12
// walls with 20 blocks and 20 niches, and a tiled face with its base section over a library of 500
// materials.
#include <cmath>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "panel_bench.h"
#include "ui/properties/field_text.h"

namespace {

using namespace qor;

/// A shown panel with the pick made.
struct PickPanel : bench::Panel {
    void show(const desktop::Selection& pick)
    {
        open();
        ws.select(pick);
        QApplication::processEvents();
    }
};

/// A twelve-sided room 8 m across with 20 boxes in a grid and 20 niches spread over its walls.
model::Room busyRoom()
{
    model::Room room = model::rectRoom("A", 1, 1, 2700);
    room.contour.clear();
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12;
        room.contour.push_back({4000 * std::cos(a), 4000 * std::sin(a)});
    }
    for (int i = 0; i < 20; ++i) {
        model::Solid s;
        s.id = "b" + std::to_string(i);
        s.footprint = geom::rect(-2000 + 800 * (i % 5), -1600 + 800 * (i / 5), 500, 400);
        s.finishMaterial = i % 2 ? "m1" : "";
        room.solids.push_back(s);
        model::Niche n;
        n.id = "n" + std::to_string(i);
        n.wall = i % 12;
        n.x = 100 + 500 * (i / 12);
        n.y = 900;
        n.w = 300;
        n.h = 400;
        n.shelves = i % 3;
        room.niches.push_back(n);
    }
    return room;
}

void addMaterials(model::Catalog& catalog, int count)
{
    const char* categories[] = {"paint", "wood", "stone", "concrete", "metal", "glass"};
    for (int i = 0; i < count; ++i) {
        model::LibraryMaterial& m = catalog.materials["m" + std::to_string(i)];
        m.id = "m" + std::to_string(i);
        m.name = "Материал " + std::to_string(i);
        m.category = categories[i % 6];
        m.tintable = i % 2 == 0;
    }
}

void page(benchmark::State& state, std::uint32_t kind, const std::string& item, const char* headline)
{
    PickPanel p;
    p.session.project.rooms.push_back(busyRoom());
    addMaterials(p.session.catalog, 20);
    p.show({kind, p.session.project.rooms[0].id, {}, item, -1});
    for (auto _ : state) p.rebuild();
    if (p.panel->title != QString::fromUtf8(headline)) state.SkipWithError("the page shown is another");
}
BENCHMARK_CAPTURE(page, niche, 9, "n3", "Ниша")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(page, block, 7, "b1", "Короб")->Unit(benchmark::kMillisecond);

void surfacePageWithMaterials(benchmark::State& state)
{
    PickPanel p;
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::Sku tile;
    tile.id = "T1";
    tile.name = "Плитка";
    tile.kind = "tile";
    tile.size = {300, 300};
    p.session.catalog.skus[tile.id] = tile;
    model::SurfaceFinish finish;  // tiles with the rest of the face painted: the base section and its area
    finish.base = model::FinishBase::Paint;
    finish.skuSlots = {"T1"};
    room.finishes["wall:0"] = finish;
    p.session.project.rooms.push_back(room);
    addMaterials(p.session.catalog, 500);
    p.show(ui::makeSurfaceSelection(p.session.project.rooms[0].id, "wall:0"));
    for (auto _ : state) p.rebuild();
}
BENCHMARK(surfacePageWithMaterials)->Unit(benchmark::kMillisecond);

}  // namespace
