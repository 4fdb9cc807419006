// The own-pattern editor: one drag step on the canvas (snap, the editor's refresh with its pattern
// and check, preview and canvas paint) for 10 and 50 pieces of 600 × 300 and a 20 mm mosaic
// fragment; the preview at 300 × 180 px for a 52 mm and a 20 mm lattice; the joint re-spacing of
// 50 pieces; the tile column rebuilt per keystroke over 50,000 articles; and the variant comparison
// of the reference bathroom with what its estimates take of it.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "desktop/present/tile_groups.h"
#include "desktop/present/tile_search.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "estimate/finish_variants.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "layout/custom_pattern.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/editors/pattern_canvas.h"
#include "ui/editors/pattern_editor.h"
#include "ui/editors/pattern_preview.h"
#include "ui/editors/variants.h"
#include "ui/kit/theme.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

struct Editor {
    explicit Editor(int skus = 2)
    {
        for (int i = 0; i < skus; ++i) {
            model::Sku sku;
            sku.id = "s" + std::to_string(i);
            sku.name = "Плитка " + std::to_string(i);
            sku.manufacturer = "Фабрика " + std::to_string(i % 40);
            sku.collection = "Серия " + std::to_string(i % 400);
            sku.size = {600, 300};
            sku.color = "#A0B0C0";
            session.catalog.skus[sku.id] = sku;
        }
        editor = std::make_unique<ui::PatternEditor>(workspace, "", nullptr);
        editor->resize(1240, 760);
        editor->show();
        QApplication::processEvents();
    }
    /// Rows of pieces of the size with one joint between them.
    void lay(int count, double length, double width)
    {
        std::vector<ui::EditPiece> pieces;
        const int perRow = 5;
        for (int i = 0; i < count; ++i)
            pieces.push_back({"s0", length, width, (i % perRow) * (length + 2), (i / perRow) * (width + 2), 0});
        editor->canvas->setPieces(pieces);
    }
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace workspace{session, nullptr};
    std::unique_ptr<ui::PatternEditor> editor;
};

void BM_DragStep(benchmark::State& state)
{
    Editor e;
    const double size = state.range(1) ? 20 : 600;
    e.lay(int(state.range(0)), size, state.range(1) ? 20 : 300);
    ui::PatternCanvas& canvas = *e.editor->canvas;
    const QPointF start = canvas.toWidget({0, 0});
    QMouseEvent press(QEvent::MouseButtonPress, start, canvas.mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&canvas, &press);
    int step = 0;
    for (auto _ : state) {
        const QPointF at(start.x() + (step++ % 7), start.y());
        QMouseEvent move(QEvent::MouseMove, at, canvas.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
        canvas.repaint();
        e.editor->preview->repaint();
    }
    state.SetLabel(std::to_string(state.range(0)) + (state.range(1) ? " mosaic chips" : " pieces of 600x300"));
}
BENCHMARK(BM_DragStep)->Args({10, 0})->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);

void BM_PreviewPaint(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::PatternPreview preview(session, nullptr);
    preview.resize(300, 180);
    const double cell = double(state.range(0));
    const layout::Pattern pattern = layout::buildCustomPattern(
        "p", 2, {cell, 0}, {0, cell}, {{0, geom::rect(0, 0, cell - 2, cell - 2)}}, {"a"}, {"a"});
    preview.setPattern(pattern, true);
    QImage target(300, 180, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) preview.render(&target);
    state.SetLabel(std::to_string(state.range(0)) + " mm lattice");
}
BENCHMARK(BM_PreviewPaint)->Arg(52)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_SetJoint(benchmark::State& state)
{
    Editor e;
    e.lay(50, 600, 300);
    bool wide = false;
    for (auto _ : state) e.editor->canvas->setJoint((wide = !wide) ? 3 : 2);
}
BENCHMARK(BM_SetJoint)->Unit(benchmark::kMillisecond);

void BM_FillTiles(benchmark::State& state)
{
    static Editor& e = *new Editor(50000);  // kept to the end of the program
    const QString texts[] = {QStringLiteral("п"), QStringLiteral("пл"), QStringLiteral("плитка 12")};
    int k = 0;
    for (auto _ : state) e.editor->fillTiles(texts[k++ % 3]);
}
BENCHMARK(BM_FillTiles)->Unit(benchmark::kMillisecond);

/// The widget-free part of a keystroke: the catalogue query and the grouping.
void BM_TileGroups(benchmark::State& state)
{
    static Editor& e = *new Editor(50000);  // kept to the end of the program
    const std::string texts[] = {"п", "пл", "плитка 12"};
    int k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(desktop::tileGroups(e.session.catalog, nullptr, nullptr, "", texts[k++ % 3], 400));
}
BENCHMARK(BM_TileGroups)->Unit(benchmark::kMillisecond);

/// The catalogue query alone, as the grouping makes it.
void BM_TileQuery(benchmark::State& state)
{
    static Editor& e = *new Editor(50000);  // kept to the end of the program
    const std::string texts[] = {"п", "пл", "плитка 12"};
    int k = 0;
    for (auto _ : state) {
        desktop::TileQuery query;
        query.text = texts[k++ % 3];
        benchmark::DoNotOptimize(desktop::queryTiles(e.session.catalog, query, {}));
    }
}
BENCHMARK(BM_TileQuery)->Unit(benchmark::kMillisecond);

/// The comparison of the reference bathroom with 2 or 5 variants (each a copy of the finishes).
void BM_VariantCompare(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace workspace{session, nullptr};
    session.newProject("Ванная", 2700);
    session.catalog = fixtures::bathroom::bathCatalog();
    session.project.rooms = {fixtures::bathroom::bathRoom(session.catalog)};
    workspace.reset();
    for (int i = 1; i < state.range(0); ++i) workspace.run({"variant.add", nlohmann::json::object()}, QString(), true);
    ui::VariantCompare compare(workspace, nullptr);
    for (auto _ : state) compare.refresh();
    state.SetLabel(std::to_string(session.project.variants.size()) + " variants");
}
BENCHMARK(BM_VariantCompare)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

/// What a comparison spends on the estimates alone.
void BM_CompareEstimates(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace workspace{session, nullptr};
    session.newProject("Ванная", 2700);
    session.catalog = fixtures::bathroom::bathCatalog();
    session.project.rooms = {fixtures::bathroom::bathRoom(session.catalog)};
    workspace.reset();
    for (int i = 1; i < state.range(0); ++i) workspace.run({"variant.add", nlohmann::json::object()}, QString(), true);
    for (auto _ : state)
        benchmark::DoNotOptimize(model::compareVariants(session.project, session.catalog, session.salonRules));
}
BENCHMARK(BM_CompareEstimates)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    ui::Theme::instance().apply(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
