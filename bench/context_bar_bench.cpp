// The context bar's hot paths: the commands and values of a selected object with 1,000 to 50,000
// catalogue products (the replacement search walks the product map) and of a face in a room of 50
// faces; the bar's content set again unchanged against a rebuild, its placing among five panels; and
// filling the command palette with its first filtering.
#include <cmath>
#include <memory>
#include <string>

#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "base/ids.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "temp_folder.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/context_bar.h"
#include "ui/window/main_window.h"
#include "ui/workspace/context_actions.h"
#include "ui/workspace/context_fields.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// A host whose menus choose nothing.
class QuietHost : public ui::ContextHost {
public:
    explicit QuietHost(ui::Workspace& ws) : ws_(ws) {}
    ui::Workspace& workspace() override { return ws_; }
    int currentTab() const override { return 0; }
    void deleteSelection() override {}
    void openCatalogue() override {}
    void selectWall(int) override {}
    int chooseFromMenu(const std::vector<ui::MenuEntry>&, const QString&) override { return -1; }
    void hideContextBar() override {}
    void pickFrontMaterial(const QString&, std::function<void(const QString&)>) override {}

private:
    // Held by reference and not owned, so the workspace must outlive the host.
    ui::Workspace& ws_;
};

// Members are built in the order they are declared and destroyed in reverse. The session takes its
// configuration from the folder, the workspace takes the session and the host takes the workspace,
// so moving one above what it uses would pass on an object not yet built.
struct Room50 {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    QuietHost host{ws};
    std::string roomId;

    // Only the number of products varies with `assets`. The room and its object stay the same, so
    // timings at different counts compare catalogue sizes.
    explicit Room50(int assets)
    {
        session.newProject("Проверка", 2700);
        for (int i = 0; i < assets; ++i) {
            model::Asset asset;
            asset.id = "asset-" + std::to_string(i);
            asset.name = "Изделие " + std::to_string(i);
            // One product in ten is a toilet, starting with asset-0: 1,000 products give 100
            // toilets and 900 basins.
            asset.kind = i % 10 == 0 ? "toilet" : "basin";
            session.catalog.assets[asset.id] = asset;
        }
        // 48 walls and the floor and ceiling: a 48-gon with every face tiled.
        geom::Polygon contour;
        // The points lie 7.5 degrees apart on a circle of radius 3000, starting at (3000, 0). The
        // first point is not repeated at the end: the last wall runs from point 47 back to point
        // 0.
        for (int i = 0; i < 48; ++i)
            contour.push_back({3000 * std::cos(i * 2 * M_PI / 48), 3000 * std::sin(i * 2 * M_PI / 48)});
        model::Room room = model::rectRoom("Зал", 4000, 3000, 2700);
        // Replaces the 4000 × 3000 rectangle, of which only the room's other data is kept.
        room.contour = contour;
        // Wall keys go by contour index, so 0 to 47 covers each edge once. A change to the number
        // of points has to be made here too.
        for (int i = 0; i < 48; ++i) room.finishes[model::wallKey(i)].skuSlots = {"T"};
        room.finishes["floor"].skuSlots = {"T"};
        model::Object object;
        object.id = "o";
        // This id exists only if at least one product was made. As 0 % 10 is 0, the object is a
        // toilet and shares its kind with a tenth of the catalogue.
        object.asset = "asset-0";
        object.wall = 0;
        room.objects.push_back(object);
        // Copied before the push below moves the room away and leaves `room` unfit to read.
        roomId = room.id;
        session.project.rooms.push_back(std::move(room));
    }
};

void BM_ObjectActionsAndFields(benchmark::State& state)
{
    // The catalogue is filled outside the timed loop, so its cost stays out of the result.
    Room50 room(static_cast<int>(state.range(0)));
    // The fourth value is the id Room50 gives its object; the third, where the face benchmark puts
    // a wall key, stays empty.
    const desktop::Selection pick{5, room.roomId, {}, "o", -1};
    for (auto _ : state) {
        // Both calls fall in one iteration, so the reported time is their sum. DoNotOptimize keeps
        // the compiler from dropping results that nobody reads.
        benchmark::DoNotOptimize(ui::contextActions(room.host, pick));
        benchmark::DoNotOptimize(ui::contextFields(room.ws, pick));
    }
}
BENCHMARK(BM_ObjectActionsAndFields)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FaceActionsAndFieldsIn50FaceRoom(benchmark::State& state)
{
    // Ten products keep the catalogue's share small, so the time mostly reflects the room and its
    // faces.
    Room50 room(10);
    const desktop::Selection pick{2, room.roomId, "wall:3", {}, -1};
    ui::contextFields(room.ws, pick);  // the faces are resolved once, as on the first click
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::contextActions(room.host, pick));
        benchmark::DoNotOptimize(ui::contextFields(room.ws, pick));
    }
}
BENCHMARK(BM_FaceActionsAndFieldsIn50FaceRoom)->Unit(benchmark::kMillisecond);

// `variant` shifts the numbers in the labels: 0 gives 0 to 5 and 1 gives 1 to 6, so each of the
// six texts differs between the two variants. The last action alone has its flag set.
std::vector<ui::ContextAction> sixActions(int variant)
{
    std::vector<ui::ContextAction> actions;
    for (int i = 0; i < 6; ++i)
        actions.push_back({QStringLiteral("Команда %1").arg(i + variant), QStringLiteral("rotate"), {}, i == 5, [] {}});
    return actions;
}

std::vector<ui::ContextField> fourFields()
{
    std::vector<ui::ContextField> fields;
    for (int i = 0; i < 4; ++i) fields.push_back({QStringLiteral("Ш%1").arg(i), QStringLiteral("600"), "мм", {}, 0, [](double) {}, {}});
    return fields;
}

void BM_SetContentUnchanged(benchmark::State& state)
{
    QWidget view;
    ui::ContextBar bar(&view);
    const auto actions = sixActions(0);
    const auto fields = fourFields();
    // The first call fills the empty bar outside the timing, so every timed call passes content
    // the bar already holds.
    bar.setContent(actions, fields);
    for (auto _ : state) benchmark::DoNotOptimize(bar.setContent(actions, fields));
}
BENCHMARK(BM_SetContentUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SetContentRebuilt(benchmark::State& state)
{
    QWidget view;
    ui::ContextBar bar(&view);
    const auto fields = fourFields();
    int i = 0;
    for (auto _ : state) {
        // The variant alternates 1, 0, 1, 0, so no call repeats the content of the one before; a
        // repeat would time the unchanged case instead. Making the six actions is part of the
        // measured time here, while the fields are made once.
        bar.setContent(sixActions(++i % 2), fields);
        QApplication::processEvents();  // the replaced widgets are deleted later
    }
}
BENCHMARK(BM_SetContentRebuilt)->Unit(benchmark::kMicrosecond);

void BM_PlaceAmongFiveRectangles(benchmark::State& state)
{
    QWidget view;
    ui::ContextBar bar(&view);
    bar.setContent(sixActions(0), fourFields());
    // Each rectangle is x, y, width and height. These three stack up the left edge, at 600 to 630,
    // 640 to 680 and 700 to 760 down the view; the two obstacles sit towards the lower right of
    // the 1700 × 820 area.
    const std::vector<QRect> floating{{12, 700, 300, 60}, {12, 640, 200, 40}, {12, 600, 220, 30}};
    const std::vector<QRect> obstacles{{1500, 760, 140, 30}, {1400, 700, 100, 30}};
    for (auto _ : state) benchmark::DoNotOptimize(bar.place(QRect(0, 0, 1700, 820), floating, obstacles));
}
BENCHMARK(BM_PlaceAmongFiveRectangles)->Unit(benchmark::kMicrosecond);

void BM_OpenCommandPalette(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::MainWindow window(session);
    window.newProject("Проверка");
    for (int i = 0; i < 50; ++i) session.project.rooms.push_back(model::rectRoom("Комната " + std::to_string(i), 3000, 2000, 2700));
    // The rooms went straight into the project, so the workspace is reset after they are in place
    // and the selection is made last, on the reset workspace.
    window.workspace->reset();
    window.workspace->select({1, session.project.rooms.front().id, {}, {}, -1});
    // The window is built once, and every iteration opens the palette again on it.
    for (auto _ : state) window.openCommandPalette({});
    state.counters["actions"] = static_cast<double>(window.registeredActions.size());
}
BENCHMARK(BM_OpenCommandPalette)->Unit(benchmark::kMillisecond);

}  // namespace
