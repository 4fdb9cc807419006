// The catalogue panel while the user types and browses, over 50,000 tile articles of 300 factories
// (ten collections each, designs in two sizes) and 5,000 objects: a full reload per keystroke on the
// tiles tab, the factories overview, the layout of 2,000 design cards, a paint of a full grid and the
// lay-target badges of 2,000 rows; a keystroke on the objects tab.
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/catalog/catalog_nav.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/workspace/workspace.h"

#include "numbered.h"
#include "panel_catalogue.h"

namespace {

using namespace qor;

struct PanelRig {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::AssetThumbs thumbs{session, nullptr};
    std::unique_ptr<ui::CatalogPanel> panel;

    PanelRig()
    {
        fillCatalogue(session.catalog);
        panel = std::make_unique<ui::CatalogPanel>(&ws, &thumbs, nullptr);
        panel->resize(420, 900);
        panel->show();
        QApplication::processEvents();
    }
};

std::unique_ptr<PanelRig>& rigHolder()
{
    static std::unique_ptr<PanelRig> r;
    return r;
}

PanelRig& rig()
{
    if (!rigHolder()) rigHolder() = std::make_unique<PanelRig>();
    return *rigHolder();
}

void BM_ReloadPerKeystroke(benchmark::State& state)
{
    static const char* const kSearches[] = {"", "60x30", "белый керамогранит"};
    PanelRig& r = rig();
    r.panel->searchField()->blockSignals(true);
    r.panel->searchField()->setText(QString::fromUtf8(kSearches[state.range(0)]));
    r.panel->searchField()->blockSignals(false);
    for (auto _ : state) r.panel->reload();
    state.SetLabel(std::to_string(r.panel->listModel()->rowCount()) + " rows");
}
BENCHMARK(BM_ReloadPerKeystroke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The whole keystroke as the view sees it: the reload, then the layout of every row it lists.
void BM_ReloadAndLayout(benchmark::State& state)
{
    static const char* const kSearches[] = {"", "60x30", "белый керамогранит"};
    PanelRig& r = rig();
    r.panel->resize(436, 900);
    QApplication::processEvents();
    r.panel->searchField()->blockSignals(true);
    r.panel->searchField()->setText(QString::fromUtf8(kSearches[state.range(0)]));
    r.panel->searchField()->blockSignals(false);
    for (auto _ : state) {
        r.panel->reload();
        r.panel->listView()->doItemsLayout();
    }
    state.SetLabel(std::to_string(r.panel->listModel()->rowCount()) + " rows");
}
BENCHMARK(BM_ReloadAndLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FactoriesOverview(benchmark::State& state)
{
    PanelRig& r = rig();
    r.panel->searchField()->setText(QString());
    for (auto _ : state) r.panel->rebuildList();
    state.SetLabel(std::to_string(r.panel->listModel()->rowCount()) + " rows");
}
BENCHMARK(BM_FactoriesOverview)->Unit(benchmark::kMillisecond);

// 2,000 design rows with 1 to 8 sizes each.
void fillDesigns(ui::CatalogModel& model)
{
    model.clear();
    for (int i = 0; i < 2000; ++i) {
        ui::CatalogRow item = ui::makeCatalogItem(QString::fromStdString(numbered("Дизайн ", i)), "color");
        QStringList ids, sizes, prices;
        for (int v = 0; v <= i % 8; ++v) {
            ids << QString::fromStdString(numbered("T", i * 8 + v));
            sizes << QStringLiteral("%1×%2").arg(30 + v * 10).arg(60);
            prices << QStringLiteral("1 500 ₽/м²");
        }
        item.setData(ids, ui::VariantIdsRole);
        item.setData(sizes, ui::VariantSizesRole);
        item.setData(prices, ui::VariantPricesRole);
        item.setData(0, ui::VariantIndexRole);
        item.setData(ids.front(), ui::IdRole);
        QPixmap swatch(320, 320);
        swatch.fill(QColor(200, 190, 170));
        swatch.setDevicePixelRatio(2);
        item.setData(swatch, Qt::DecorationRole);
        model.appendRow(std::move(item));
    }
}

void BM_DesignLayout(benchmark::State& state)
{
    PanelRig& r = rig();
    r.panel->resize(static_cast<int>(state.range(0)) + 40, 900);
    QApplication::processEvents();
    fillDesigns(*r.panel->listModel());
    for (auto _ : state) r.panel->listView()->doItemsLayout();
}
BENCHMARK(BM_DesignLayout)->Arg(396)->Arg(800)->Unit(benchmark::kMillisecond);

void BM_GridPaint(benchmark::State& state)
{
    PanelRig& r = rig();
    r.panel->resize(436, 900);
    QApplication::processEvents();
    fillDesigns(*r.panel->listModel());
    r.panel->listView()->doItemsLayout();
    QPixmap target(r.panel->listView()->viewport()->size() * 2);
    target.setDevicePixelRatio(2);
    for (auto _ : state) r.panel->listView()->viewport()->render(&target);
}
BENCHMARK(BM_GridPaint)->Unit(benchmark::kMillisecond);

void BM_TargetBadges(benchmark::State& state)
{
    PanelRig& r = rig();
    fillDesigns(*r.panel->listModel());
    for (auto _ : state) r.panel->updateTargetBadges();
}
BENCHMARK(BM_TargetBadges)->Unit(benchmark::kMicrosecond);

// A reload per keystroke on the objects tab, 2,500 of the 5,000 objects on it, searched by name,
// factory and kind; the tab goes back to the tiles after it.
void BM_ObjectSearchPerKeystroke(benchmark::State& state)
{
    static const char* const kSearches[] = {"", "изделие 12", "фабрика 7 раковина"};
    PanelRig& r = rig();
    r.panel->tabBar()->setCurrent("asset");
    r.panel->tabBar()->changed("asset");
    r.panel->searchField()->blockSignals(true);
    r.panel->searchField()->setText(QString::fromUtf8(kSearches[state.range(0)]));
    r.panel->searchField()->blockSignals(false);
    for (auto _ : state) r.panel->reload();
    state.SetLabel(std::to_string(r.panel->entryList().size()) + " entries");
    r.panel->tabBar()->setCurrent("tile");
    r.panel->tabBar()->changed("tile");
}
BENCHMARK(BM_ObjectSearchPerKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qor::ui::Theme::instance().apply(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rigHolder().reset();  // the panel goes before the application
    return 0;
}
