// The face page's hot paths: a whole rebuild of a tiled wall with a two-slot pattern and three
// zones, on its own and under the room wall page, the tile search over 50,000 articles per keystroke, the grout row over 1,000 grouts cold and
// cached, and the page of a 10 × 8 m floor in 100 mm mosaic with its cut summary.
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop/interact/selection.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "geom/polygon.h"
#include "layout/pattern.h"
#include "layout/pattern_library.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/properties/field_text.h"
#include "ui/properties/property_panel.h"
#include "ui/properties/tile_picker.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// The manufacturer is built from the length of the id, so "T" gives "Фабрика 1", while the
// picker's ten-character ids all give "Фабрика 10".
model::Sku tileSku(const std::string& id, double l, double w, const std::string& color)
{
    model::Sku sku;
    sku.id = id;
    sku.name = "Плитка " + id;
    sku.manufacturer = "Фабрика " + std::to_string(id.size());
    sku.collection = "Calacatta";
    sku.finish = "matte";
    sku.size = {l, w};
    sku.color = color;
    return sku;
}

// Member order matters: the session is configured from the folder, the workspace refers to the
// session and the panel to the workspace. Destruction runs the other way, so the panel goes first.
struct Face {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::Inspector> panel;

    Face() { session.newProject("Проверка", 2700); }
    void show(const std::string& key) { show(ui::makeSurfaceSelection(session.project.rooms[0].id, key)); }
    // Needs a room in the project already, as rooms[0] is read without a check. Each call replaces
    // the panel with a new one.
    void show(desktop::Selection pick)
    {
        ws.roomId = session.project.rooms[0].id;
        // Callers may leave the pick's room blank, as wallPageWithZones does; it is filled in
        // here.
        pick.roomId = ws.roomId;
        panel = std::make_unique<ui::Inspector>(&ws, nullptr);
        panel->resize(360, 900);
        panel->show();
        ws.select(pick);
        // The second pass gives events queued during the first a turn, so that they don't fall
        // into the timed loop.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void rebuild()
    {
        panel->rebuild();
        // Part of the timed work: events posted by the rebuild are handled within the same
        // iteration.
        QApplication::processEvents();
    }
};

/// Wall 0 of a 3000 × 2000 room tiled 600 × 300 in a two-slot pattern with three zones; returns the pattern.
std::string tileWallWithZones(Face& f)
{
    f.session.catalog.skus["T"] = tileSku("T", 600, 300, "#D0C8B8");
    f.session.catalog.skus["U"] = tileSku("U", 600, 300, "#806040");
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::SurfaceFinish wall;
    wall.skuSlots = {"T", "U"};
    // Takes the first pattern with exactly two slots, matching the two entries in skuSlots. If
    // there is none, patternId keeps its default.
    for (const layout::Pattern* p : layout::allPatterns())
        if (p->slotCount == 2) {
            wall.params.patternId = p->id;
            break;
        }
    for (int i = 0; i < 3; ++i) {
        model::Region zone;
        zone.id = "z" + std::to_string(i);
        zone.name = "Зона " + std::to_string(i);
        // The zones span x 200–900, 1100–1800 and 2000–2700, with 200 mm between them, so they
        // never overlap and stay inside the 3000 mm wall.
        zone.polygon = geom::rect(200 + 900 * i, 300, 700, 900);
        zone.skuSlots = {"U"};
        wall.regions.push_back(zone);
    }
    room.finishes["wall:0"] = wall;
    // The room is copied into the project, so its finishes must be complete before this line.
    f.session.project.rooms.push_back(room);
    return wall.params.patternId;
}

/// The face page picked on its own.
void wallWithZones(benchmark::State& state)
{
    Face f;
    // The label puts the pattern id beside the timing, since the pattern depends on the order of
    // the library.
    state.SetLabel(tileWallWithZones(f));
    f.show("wall:0");
    for (auto _ : state) f.rebuild();
}
BENCHMARK(wallWithZones)->Unit(benchmark::kMillisecond);

/// The same face page under the room wall page's own rows, as a wall pick shows it.
void wallPageWithZones(benchmark::State& state)
{
    Face f;
    state.SetLabel(tileWallWithZones(f));
    // Kind 3 with index 0 picks the wall itself and leaves the surface key empty, unlike the
    // "wall:0" pick above.
    f.show(desktop::Selection{3, {}, {}, {}, 0});
    for (auto _ : state) f.rebuild();
}
BENCHMARK(wallPageWithZones)->Unit(benchmark::kMillisecond);

void mosaicFloor(benchmark::State& state)
{
    Face f;
    f.session.catalog.skus["M"] = tileSku("M", 100, 100, "#FFFFFF");
    // Ignoring joints, this makes 100 × 80 = 8,000 tiles on the floor.
    model::Room room = model::rectRoom("A", 10000, 8000, 2700);
    model::SurfaceFinish floor;
    floor.skuSlots = {"M"};
    room.finishes["floor"] = floor;
    f.session.project.rooms.push_back(room);
    f.show("floor");
    for (auto _ : state) f.rebuild();
}
BENCHMARK(mosaicFloor)->Unit(benchmark::kMillisecond);

void pickerFill(benchmark::State& state, const char* text)
{
    // Built on the first call and shared by all four captures, so the catalogue is filled once and
    // outside the timed loop. A change made to it by one capture would be seen by the next.
    static Face* f = [] {
        auto* face = new Face;
        for (int i = 0; i < 50000; ++i) {
            // Starting at 100000 keeps every number at six digits, from sku-100000 to sku-149999,
            // so text order and numeric order agree.
            const std::string id = "sku-" + std::to_string(100000 + i);
            // Odd articles are 600 × 300 and even ones 300 × 300, so the "600x300" query describes
            // half of the catalogue.
            face->session.catalog.skus[id] = tileSku(id, i % 2 ? 600 : 300, 300, "#C0C0C0");
        }
        return face;
    }();
    ui::TilePicker picker(&f->ws, nullptr);
    const QString query = QString::fromUtf8(text);
    for (auto _ : state) picker.fill(query);
}
BENCHMARK_CAPTURE(pickerFill, empty, "")->Unit(benchmark::kMillisecond);
// This letter occurs in the name of every article, "Плитка …".
BENCHMARK_CAPTURE(pickerFill, oneLetter, "к")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pickerFill, size, "600x300")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pickerFill, words, "calacatta мат")->Unit(benchmark::kMillisecond);

void groutRow(benchmark::State& state, bool cold)
{
    Face f;
    f.session.catalog.skus["T"] = tileSku("T", 600, 300, "#D0C8B8");
    for (int i = 0; i < 1000; ++i) {
        // One hex digit repeated six times gives 16 greys: i = 10 makes "#AAAAAA", and i = 16
        // starts again at "#000000".
        model::Sku grout = tileSku("G" + std::to_string(i), 0, 0, "#" + std::string(6, "0123456789ABCDEF"[i % 16]));
        grout.kind = "grout";
        // Every fifth grout is epoxy, 200 of the 1,000; the others keep the default material.
        if (i % 5 == 0) grout.material = "epoxy";
        f.session.catalog.skus[grout.id] = grout;
    }
    model::Room room = model::rectRoom("A", 3000, 2000, 2700);
    model::SurfaceFinish floor;
    floor.skuSlots = {"T"};
    room.finishes["floor"] = floor;
    f.session.project.rooms.push_back(room);
    f.show("floor");
    const desktop::Selection pick = ui::makeSurfaceSelection(f.ws.roomId, "floor");
    for (auto _ : state) {
        // Both caches are emptied inside the loop, so the cold figure includes the clearing.
        // Emptying only one would leave the row partly warm.
        if (cold) {
            f.session.groutCandidatesCache.clear();
            f.session.groutLabelCache.clear();
        }
        // The caller owns the returned row. Deleting it each time stops rows piling up under the
        // panel, and its cost is part of the timing.
        delete f.panel->groutRow(floor, pick);
    }
}
BENCHMARK_CAPTURE(groutRow, cold, true)->Unit(benchmark::kMillisecond);
// Reported in microseconds, while the cold case is in milliseconds.
BENCHMARK_CAPTURE(groutRow, cached, false)->Unit(benchmark::kMicrosecond);

}  // namespace
