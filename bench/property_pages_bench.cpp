// The rebuild of the property panel's pages of a room and of what stands in it: the room page of a
// 12-wall room with 20 objects, 6 openings and 3 shower zones (its checks run at every build), the
// shower zone page with a point and a linear drain, the plan wall page of a 10-segment wall with the
// facing of a picked side, the drawing-tool page of every tool, the plan opening page of a swing door
// and of a three-sash window, and the paint of an opening's front view. The panel runs at device
// pixel ratio 2, as on the screens whose door icons cost most.
#include <cmath>
#include <string>

#include <QPixmap>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/floor_plan.h"
#include "panel_bench.h"

namespace {

using namespace qor;
using bench::Panel;

// A room whose contour zig-zags along its top: 12 walls.
model::Room twelveWalls()
{
    model::Room room = model::rectRoom("Ванная", 5000, 3000, 2700);
    room.contour = {{0, 0}, {5000, 0}, {5000, 3000}, {4000, 3000}, {4000, 2500}, {3000, 2500},
                    {3000, 3000}, {2000, 3000}, {2000, 2500}, {1000, 2500}, {1000, 3000}, {0, 3000}};
    room.wallThickness.assign(room.contour.size(), 120);
    return room;
}

model::ShowerZone zone(const std::string& id, geom::Polygon outline, bool linear)
{
    model::ShowerZone z;
    z.id = id;
    z.name = "Душ " + id;
    z.polygon = std::move(outline);
    const geom::Box box = geom::bounds(z.polygon);
    z.drain.at = {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    if (linear) {
        z.drain.kind = model::DrainKind::Linear;
        z.drain.a = {box.minX + 100, box.minY + 100};
        z.drain.b = {box.maxX - 100, box.minY + 100};
    }
    return z;
}

void fillRoom(Panel& p)
{
    model::Room room = twelveWalls();
    for (int i = 0; i < 4; ++i) {
        model::Asset asset;
        asset.id = "asset" + std::to_string(i);
        asset.name = "Изделие " + std::to_string(i);
        asset.size = {600, 500, 800};
        asset.clearances = {{"front", 600, false, "Зона перед изделием"}};
        p.session.catalog.assets[asset.id] = asset;
    }
    for (int i = 0; i < 20; ++i) {
        model::Object o;
        o.id = "o" + std::to_string(i);
        o.asset = "asset" + std::to_string(i % 4);
        o.pos = {300.0 + (i % 5) * 900, 400.0 + (i / 5) * 500, 0};
        room.objects.push_back(o);
    }
    for (int i = 0; i < 6; ++i) {
        model::Opening o;
        o.id = "d" + std::to_string(i);
        o.wall = i * 2;
        o.x = 100;
        o.w = 700;
        room.openings.push_back(o);
    }
    room.showerZones = {zone("1", geom::rect(0, 0, 900, 900), false), zone("2", geom::rect(4100, 0, 900, 900), true),
                        zone("3", geom::rect(2000, 0, 900, 900), false)};
    p.session.project.rooms.push_back(room);
    p.ws.roomId = room.id;
}

void roomPage(benchmark::State& state)
{
    Panel p;
    fillRoom(p);
    p.open();
    p.ws.select(desktop::Selection{1, p.ws.roomId, {}, {}, -1});
    for (auto _ : state) p.rebuild();
}
BENCHMARK(roomPage)->Unit(benchmark::kMillisecond);

void showerPage(benchmark::State& state, int zoneIndex)
{
    Panel p;
    fillRoom(p);
    p.open();
    p.ws.select(desktop::Selection{6, p.ws.roomId, {}, p.session.project.rooms[0].showerZones[zoneIndex].id, -1});
    for (auto _ : state) p.rebuild();
}
BENCHMARK_CAPTURE(showerPage, pointDrain, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(showerPage, linearDrain, 1)->Unit(benchmark::kMillisecond);

void planWallPage(benchmark::State& state)
{
    Panel p;
    fillRoom(p);
    model::Wall wall;
    wall.id = "w1";
    for (int i = 0; i <= 10; ++i) wall.points.push_back({i * 600.0, i % 2 * 400.0});
    p.session.project.floorPlan.walls.push_back(wall);
    p.open();
    p.ws.select(desktop::Selection{8, p.ws.roomId, {}, "w1", 1});
    for (auto _ : state) p.rebuild();
}
BENCHMARK(planWallPage)->Unit(benchmark::kMillisecond);

void drawToolPage(benchmark::State& state)
{
    Panel p;
    fillRoom(p);
    p.open();
    p.ws.setTool(int(state.range(0)));
    state.SetLabel(ui::Workspace::toolName(int(state.range(0))).toStdString());
    for (auto _ : state) p.rebuild();
}
BENCHMARK(drawToolPage)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// A door and a three-sash window in a plan wall along room wall 0.
Panel& planOpenings(Panel& p)
{
    fillRoom(p);
    model::Wall wall;
    wall.id = "pw";
    wall.points = {{5000, 0}, {0, 0}};
    p.session.project.floorPlan.walls.push_back(wall);
    model::Room& room = p.session.project.rooms[0];
    for (const model::OpeningKind kind : {model::OpeningKind::Door, model::OpeningKind::Window}) {
        const bool door = kind == model::OpeningKind::Door;
        model::PlanOpening plan;
        plan.id = door ? "pd" : "pwin";
        plan.wall = "pw";
        plan.kind = kind;
        plan.along = door ? 4000 : 2000;
        p.session.project.floorPlan.openings.push_back(plan);
        model::Opening o;
        o.id = plan.id;
        o.planOpening = plan.id;
        o.kind = kind;
        o.x = door ? 600 : 2400;
        o.y = door ? 0 : 900;
        o.w = door ? 800 : 1800;
        o.h = door ? 2100 : 1400;
        o.style.sashes = 3;
        o.style.sash[2].kind = model::SashKind::TiltTurn;
        room.openings.push_back(o);
    }
    return p;
}

void planOpeningPage(benchmark::State& state, const char* id)
{
    Panel p;
    planOpenings(p).open();
    p.ws.select(desktop::Selection{4, p.ws.roomId, {}, id, -1});
    for (auto _ : state) p.rebuild();
}
BENCHMARK_CAPTURE(planOpeningPage, swingDoor, "pd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(planOpeningPage, threeSashWindow, "pwin")->Unit(benchmark::kMillisecond);

void previewPaint(benchmark::State& state)
{
    Panel p;
    planOpenings(p).open();
    p.ws.select(desktop::Selection{4, p.ws.roomId, {}, "pwin", -1});
    p.rebuild();
    QWidget* preview = nullptr;
    for (QWidget* w : p.panel->page->findChildren<QWidget*>())
        if (w->minimumSize() == QSize(64, 64) && w->maximumSize() == QSize(64, 64) && w->children().isEmpty() &&
            std::string_view(w->metaObject()->className()) == "QWidget")
            preview = w;  // the front view: a plain 64 px widget of its own painting
    if (!preview) return state.SkipWithError("no front view");
    preview->setParent(nullptr);  // the picture alone, without the page around it
    QThreadPool::globalInstance()->waitForDone();  // the room's layout refinement, started by the page
    QPixmap target(128, 128);
    target.setDevicePixelRatio(2);
    for (auto _ : state) preview->render(&target);
}

// The same render of an empty widget of that size: what render itself costs beside the paint.
void emptyRender(benchmark::State& state)
{
    QWidget empty;
    empty.setFixedSize(64, 64);
    QPixmap target(128, 128);
    target.setDevicePixelRatio(2);
    for (auto _ : state) empty.render(&target);
}
BENCHMARK(emptyRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(previewPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
