// The estimate and sheets pages' hot paths: `EstimateView::rebuild` over the 500-line estimate with
// 30 rooms of 10 faces cached in the session (swatches warm after the first rebuild), the filter
// pass per keystroke, a full 1280 × 800 paint beside a folded group of 500 rows, the sheets PDF of
// the tiled rooms per page at 600 dpi, and the sheet canvas's repaint at 1, 10 and 40 px/mm.
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_estimate.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/tiled_rooms.h"
#include "temp_folder.h"
#include "ui/kit/theme.h"
#include "ui/panels/project_panel.h"
#include "ui/views/estimate_view.h"
#include "ui/views/sheets_view.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

// The view comes last because it refers to the workspace, which refers to the session. It is a
// pointer so that the constructor can fill the session first and create the view afterwards.
struct Page {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::EstimateView> view;

    Page()
    {
        ui::Theme::instance().apply(1);
        const bench_estimate::BenchEstimate& b = bench_estimate::benchEstimate();
        session.newProject("Квартира", 2700);
        session.catalog = b.catalog;
        // A copy, because the benchmark estimate is shared and const, and the room tallies are
        // added below.
        model::ProjectEstimate estimate = b.estimate;
        for (int r = 0; r < 30; ++r) {
            model::RoomTally room;
            room.roomId = "r" + std::to_string(r);
            for (int f = 0; f < 10; ++f) {
                model::FaceTally face;
                face.key = "wall:" + std::to_string(f);
                face.name = "Стена";
                face.base = "tile";
                // Each face uses three articles of its own: face 0 has T0 to T2 and face 9 has T27
                // to T29. Every room repeats the same 30, which makes 900 usage entries over 300
                // faces.
                for (int a = 0; a < 3; ++a)
                    face.usage.push_back({.sku = "T" + std::to_string(f * 3 + a), .label = "", .m2 = 1.0, .whole = 4, .cut = 2, .share = 100});
                room.faces.push_back(face);
            }
            estimate.rooms.push_back(room);
            // The project room takes the tally's id, so the two can be matched.
            session.project.rooms.push_back(fixtures::tiledRoom(room.roomId, "Комната"));
        }
        // The handmade estimate is stored under the session's current stamp, once the catalogue
        // and rooms are set and before the view is created. The timings then concern showing an
        // estimate, not computing one.
        session.estimateCache = desktop::Session::EstimateCache{session.cacheStamp(), estimate};
        view = std::make_unique<ui::EstimateView>(ws, nullptr);
        view->resize(1300, 800);
        view->show();
    }
};

// Built on first use, which must come after the QApplication exists because it creates widgets. It
// is never deleted, so no widget is destroyed at exit after the application has gone. The
// benchmarks share this page, so the filter text and folded group are put back after use.
Page& page()
{
    static Page* p = new Page;
    return *p;
}

void rebuild(benchmark::State& state)
{
    Page& p = page();
    for (auto _ : state) p.view->rebuild();
    // Counts the model's top-level rows only.
    state.counters["rows"] = p.view->model->rowCount();
}
BENCHMARK(rebuild)->Unit(benchmark::kMillisecond);

void fillRoomsTree(benchmark::State& state)
{
    Page& p = page();
    for (auto _ : state) p.view->fillRoomsTree();
}
BENCHMARK(fillRoomsTree)->Unit(benchmark::kMillisecond);

void filterKeystroke(benchmark::State& state)
{
    Page& p = page();
    int i = 0;
    // The text alternates because QLineEdit reports a change only when the text differs; setting
    // the same text again would time almost nothing.
    for (auto _ : state) p.view->search->setText(++i % 2 ? QStringLiteral("позиция 1") : QStringLiteral("позиция"));
    // Leaves the shared page unfiltered for whichever benchmark runs next.
    p.view->search->clear();
}
BENCHMARK(filterKeystroke)->Unit(benchmark::kMillisecond);

void paintBesideFoldedGroup(benchmark::State& state)
{
    Page& p = page();
    p.view->rebuild();
    // This flips the group's state, and the second call after the loop flips it back. The library
    // may run this function several times while it settles the iteration count, so an unpaired
    // call would fold and unfold the group on alternate runs.
    p.view->toggleGroup(QStringLiteral("Материалы"));
    p.view->resize(1328, 900);
    p.view->table->resize(1280, 800);
    // Allocated once outside the loop. Premultiplied ARGB is a format Qt's raster painter draws to
    // quickly, so little time goes on pixel conversion.
    QImage target(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) p.view->table->viewport()->render(&target);
    p.view->toggleGroup(QStringLiteral("Материалы"));
}
BENCHMARK(paintBesideFoldedGroup)->Unit(benchmark::kMillisecond);

struct Sheets {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    std::unique_ptr<ui::SheetsView> view;

    Sheets()
    {
        session.newProject("Ванная", 2700);
        session.catalog = fixtures::colouredCatalog();
        session.project.rooms.push_back(fixtures::tiledRoom("r1", "Ванная"));
        // The catalogue and room were written straight into the session, so the version is raised
        // by hand. Anything keyed to it would otherwise take the document as unchanged. The
        // workspace is reset and the view created only after that.
        ++session.documentVersion;
        ws.reset();
        view = std::make_unique<ui::SheetsView>(&ws, nullptr);
        view->resize(1400, 900);
        view->show();
    }
};

// Kept to the end of the program like `page()`, and shared by the PDF and canvas benchmarks.
Sheets& sheets()
{
    static Sheets* s = new Sheets;
    return *s;
}

void sheetsPdf(benchmark::State& state)
{
    Sheets& s = sheets();
    QTemporaryDir dir;
    QString error;
    // Each iteration writes the complete document to the same path, so the time per page is the
    // result divided by the "pages" counter.
    for (auto _ : state) benchmark::DoNotOptimize(s.view->writePdf(dir.filePath("sheets.pdf"), error));
    state.counters["pages"] = static_cast<double>(s.session.sheets().size());
}
BENCHMARK(sheetsPdf)->Unit(benchmark::kMillisecond);

void canvasRepaint(benchmark::State& state)
{
    Sheets& s = sheets();
    ui::SheetCanvas* canvas = s.view->sheetCanvas();
    canvas->resize(1100, 800);
    // Fitting follows the resize because it depends on the canvas size. It also replaces the scale
    // and offsets left by the previous argument's run.
    canvas->fit();
    // Argument 0 keeps the fitted scale; the others set pixels per millimetre directly.
    if (state.range(0) > 0) {
        canvas->scale = static_cast<double>(state.range(0));
        // The offsets grow with the scale, so the same point of the sheet stays at the canvas
        // corner: 10 px/mm gives -1000 and -800, 40 px/mm gives -4000 and -3200.
        canvas->offsetX = -canvas->scale * 100;
        canvas->offsetY = -canvas->scale * 80;
    }
    QImage target(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) canvas->render(&target);
    // For argument 0 this shows the scale that fitting chose.
    state.counters["px_per_mm"] = canvas->scale;
}
BENCHMARK(canvasRepaint)->Arg(0)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// The project panel over `rooms` tiled rooms (about six outline nodes each).
void projectPanelRebuild(benchmark::State& state)
{
    // Each run builds its own session, since the number of rooms differs between arguments; none
    // of this setup is timed.
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    session.newProject("Квартира", 2700);
    session.catalog = fixtures::colouredCatalog();
    for (int r = 0; r < state.range(0); ++r) session.project.rooms.push_back(fixtures::tiledRoom("r" + std::to_string(r), "Комната"));
    ++session.documentVersion;
    ui::ProjectPanel panel(&ws, nullptr);
    panel.resize(340, 800);
    panel.show();
    for (auto _ : state) panel.rebuild();
    int nodes = 0;
    // Adds each top-level row and its direct children, so a row with five children counts as 6.
    // Deeper rows are not counted.
    for (int r = 0; r < panel.model->rowCount(); ++r) nodes += 1 + panel.model->item(r)->rowCount();
    state.counters["nodes"] = nodes;
}
BENCHMARK(projectPanelRebuild)->Arg(1)->Arg(850)->Unit(benchmark::kMillisecond);

}  // namespace
