// The salon rows of a wall with 250 and 1,000 decors, made or taken over from the page before, the wall item page of one of 500 cabinets on
// one wall, the strip round rooms of 4, 200 and 2,000 corners, and whole rebuilds of
// the light page and of the light tool's rows.
#include <cmath>
#include <numbers>
#include <string>

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "surface/wall_items.h"
#include "temp_folder.h"
#include "ui/kit/form_widgets.h"
#include "ui/properties/field_text.h"
#include "ui/properties/panel_logic.h"
#include "ui/properties/property_panel.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// A shown panel over a session with one 4000 × 3000 room.
struct Panel {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::Inspector> panel;

    Panel()
    {
        session.newProject("Проверка", 2700);
        session.project.rooms.push_back(model::rectRoom("A", 4000, 3000, 2700));
        ws.roomId = room().id;
    }
    model::Room& room() { return session.project.rooms[0]; }
    void open()
    {
        panel = std::make_unique<ui::Inspector>(&ws, nullptr);
        panel->resize(360, 800);
        panel->show();
        QApplication::processEvents();
    }
    void rebuild()
    {
        panel->rebuild();
        QApplication::processEvents();  // the old page is deleted on the next turn
    }
};

// A wall face whose finish holds the given number of decors, and its selection.
desktop::Selection decorFace(Panel& p, int decors)
{
    model::Sku tile;
    tile.id = "T";
    tile.kind = "tile";
    tile.size = {300, 300};
    p.session.catalog.skus[tile.id] = tile;
    model::SurfaceFinish finish;
    finish.skuSlots = {"T"};
    for (int i = 0; i < decors; ++i) {
        model::Inset inset;
        inset.id = "d" + std::to_string(i);
        inset.polygon = geom::rect(i % 40 * 100.0, i / 40 * 100.0, 100, 100);
        finish.insets.push_back(inset);
    }
    p.room().finishes["wall:0"] = finish;
    return ui::makeSurfaceSelection(p.room().id, "wall:0");
}

void salonGroups(Panel& p, const desktop::Selection& face)
{
    const model::SurfaceFinish* f = &p.room().finishes.at("wall:0");
    p.panel->salonDecorButtons(p.room(), face, true, 0);
    p.panel->salonPanelsAndDecors(p.room(), face, f, true, 0);
    p.panel->salonWallItems(p.room(), 0);
    p.panel->salonEverywhere(p.room(), f, true, 0);
}

// The groups on a fresh panel: every card is made.
void salonRowsWithDecors(benchmark::State& state)
{
    Panel p;
    const desktop::Selection face = decorFace(p, int(state.range(0)));
    p.open();
    for (auto _ : state) {
        p.panel->beginPage();
        salonGroups(p, face);
        state.PauseTiming();
        delete p.panel->building;
        QApplication::processEvents();  // the posted events of the page would pile up otherwise
        state.ResumeTiming();
    }
}
BENCHMARK(salonRowsWithDecors)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// The groups built again while the page built before is still shown, as a rebuild after an edit
// does: the cards of that page are taken over.
void salonRowsRebuilt(benchmark::State& state)
{
    Panel p;
    const desktop::Selection face = decorFace(p, int(state.range(0)));
    p.open();
    QWidget* shown = nullptr;
    for (auto _ : state) {
        p.panel->beginPage();
        salonGroups(p, face);
        state.PauseTiming();
        delete shown;
        shown = p.panel->building;
        shown->show();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    delete shown;
}
BENCHMARK(salonRowsRebuilt)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// The whole page of the wall face rebuilt as after an edit, shown, and the old page deleted.
void facePageWithDecorsRebuilt(benchmark::State& state)
{
    Panel p;
    p.ws.select(decorFace(p, int(state.range(0))));
    p.open();
    for (auto _ : state) p.rebuild();
    state.counters["cards"] = double(p.panel->page->findChildren<ui::ClickCard*>().size());
}
BENCHMARK(facePageWithDecorsRebuilt)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with the decors' section open and scrolled to its last card, so that every card is built
// and the rebuilt page shows the last ones again.
void facePageScrolledToLastDecorRebuilt(benchmark::State& state)
{
    Panel p;
    p.ws.select(decorFace(p, int(state.range(0))));
    p.open();
    p.panel->goToSection(p.panel->sectionIndexByTitle(ui::trq("Фартук, бордюр, декоры")));
    QApplication::processEvents();
    QScrollBar* bar = p.panel->verticalScrollBar();
    for (int turn = 0; turn < 10 && bar->value() != bar->maximum(); ++turn) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    for (auto _ : state) p.rebuild();
    state.counters["cards"] = double(p.panel->page->findChildren<ui::ClickCard*>().size());
}
BENCHMARK(facePageScrolledToLastDecorRebuilt)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

// 500 cabinets on one wall: 7 mm wide 8 mm apart (no two overlap), or 600 mm wide 6 mm apart (each
// overlaps its 100 neighbours on either side, so the page shows about 200 warnings).
model::Room cabinets(model::Room room, bool overlapping)
{
    for (int i = 0; i < 500; ++i) {
        model::WallItem item = model::wallItemDefaults(model::WallItemKind::BaseCabinet);
        item.id = "c" + std::to_string(i);
        item.name = "Шкаф " + std::to_string(i);
        item.rect[0] = i * (overlapping ? 6.0 : 8.0);
        if (!overlapping) item.rect[2] = 7;
        room.wallItems.push_back(item);
    }
    return room;
}

void wallItemPageFiveHundredCabinets(benchmark::State& state)
{
    Panel p;
    p.room() = cabinets(p.room(), state.range(0) != 0);
    p.ws.select(desktop::Selection{12, p.room().id, {}, "c250", -1});
    p.open();
    for (auto _ : state) p.rebuild();
    state.counters["shown"] = double(ui::detail::wallItemWarnings(p.room(), p.room().wallItems[250]).size());
}
BENCHMARK(wallItemPageFiveHundredCabinets)->ArgName("overlapping")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The page of the overlapping cabinet scrolled to its last warning, so that every banner is built,
// and rebuilt there.
void wallItemPageScrolledToLastWarning(benchmark::State& state)
{
    Panel p;
    p.room() = cabinets(p.room(), true);
    p.ws.select(desktop::Selection{12, p.room().id, {}, "c250", -1});
    p.open();
    QScrollBar* bar = p.panel->verticalScrollBar();
    for (int turn = 0; turn < 20 && bar->value() != bar->maximum(); ++turn) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
    }
    for (auto _ : state) p.rebuild();
    int banners = 0;
    for (QWidget* w : p.panel->page->findChildren<QWidget*>()) banners += w->property("banner") == "warning";
    state.counters["banners"] = banners;
}
BENCHMARK(wallItemPageScrolledToLastWarning)->Unit(benchmark::kMillisecond);

// The rows of the wall holding the 500 cabinets on a fresh panel.
void wallListFiveHundredCabinets(benchmark::State& state)
{
    Panel p;
    p.room() = cabinets(p.room(), true);
    p.open();
    for (auto _ : state) {
        p.panel->beginPage();
        p.panel->salonWallItems(p.room(), 0);
        state.PauseTiming();
        delete p.panel->building;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(wallListFiveHundredCabinets)->Unit(benchmark::kMillisecond);

void wallItemChecksFiveHundredCabinets(benchmark::State& state)
{
    Panel p;
    p.room() = cabinets(p.room(), state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(ui::detail::wallItemWarnings(p.room(), p.room().wallItems[250]));
    state.counters["warnings"] = double(model::checkWallItems(p.room()).size());
}
BENCHMARK(wallItemChecksFiveHundredCabinets)->ArgName("overlapping")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void perimeterStrip(benchmark::State& state)
{
    Panel p;
    const int n = int(state.range(0));
    geom::Polygon contour;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        contour.push_back({2000 + 1900 * std::cos(a), 1500 + 1400 * std::sin(a)});
    }
    p.room().contour = n == 4 ? geom::Polygon{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}} : contour;
    p.open();
    for (auto _ : state) {
        p.panel->addPerimeterStrip(p.room(), false);
        state.PauseTiming();
        p.ws.undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(perimeterStrip)->Arg(4)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void lightPageRebuild(benchmark::State& state)
{
    Panel p;
    model::Light strip;
    strip.id = "L";
    strip.kind = model::LightKind::Strip;
    strip.path = {{0, 0}, {2000, 0}, {2000, 1000}};
    p.room().lights = {strip};
    p.ws.select(desktop::Selection{11, p.room().id, {}, "L", -1});
    p.open();
    for (auto _ : state) p.rebuild();
}
BENCHMARK(lightPageRebuild)->Unit(benchmark::kMillisecond);

void lightToolRows(benchmark::State& state)
{
    Panel p;
    p.ws.toolSettings.lightPreset = "strip-4000-10w";
    p.ws.toolSettings.stripMount = "wall";
    p.open();
    for (auto _ : state) {
        p.panel->beginPage();
        p.panel->pageLightTool();
        state.PauseTiming();
        delete p.panel->building;
        QApplication::processEvents();  // the posted events of the page would pile up otherwise
        state.ResumeTiming();
    }
}
BENCHMARK(lightToolRows)->Unit(benchmark::kMillisecond);

}  // namespace
