// The catalogue panel with the tree, the network catalogue, the filters, the tile card and own
// prices, over 50,000 tile articles and 500 network collections: a reload per keystroke with and
// without the tree, the state refresh of 2,000 network rows, the refill of the filter choices, a
// card of a tile with 9 faces and 3 sizes, and the save of an own price with its two reloads.
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "model/catalog.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/catalog/catalog_model.h"
#include "ui/catalog/catalog_panel.h"
#include "ui/catalog/tile_card.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/asset_thumbs.h"
#include "ui/workspace/workspace.h"

#include "numbered.h"
#include "panel_catalogue.h"

namespace qor::ui {
/// The mirror's index, filled here without a synchronisation.
struct MirrorTestAccess {
    static store::CatalogIndex& index(CatalogMirror& m) { return m.index_; }
};
}  // namespace qor::ui

namespace {

using namespace qor;

struct TreeRig {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace ws{session, nullptr};
    ui::AssetThumbs thumbs{session, nullptr};
    std::unique_ptr<ui::CatalogMirror> mirror;
    std::unique_ptr<ui::CatalogPanel> panel;

    TreeRig()
    {
        // The articles come from a library, so that an own price's reload of the libraries keeps them.
        fillCatalogue(session.salonLibrary.catalog);
        session.loadLibraries(false);
        ui::MirrorConfig config;
        config.cacheDir = QString::fromStdString(folder.path()) + "/net";
        config.packagesDir = QString::fromStdString(folder.path()) + "/store";
        mirror = std::make_unique<ui::CatalogMirror>(config);
        setNetCollections(500);
        ui::CatalogMirror::setInstance(mirror.get());
        panel = std::make_unique<ui::CatalogPanel>(&ws, &thumbs, nullptr);
        panel->resize(420, 1000);
        panel->show();
        QApplication::processEvents();
    }
    ~TreeRig() { ui::CatalogMirror::setInstance(nullptr); }

    /// Network collections of the tiles tab: 50 factories, some of them the installed ones.
    void setNetCollections(int n)
    {
        std::vector<store::CatalogIndex::Package>& packages = ui::MirrorTestAccess::index(*mirror).packages;
        packages.clear();
        for (int i = 0; i < n; ++i) {
            store::CatalogIndex::Package p;
            p.id = numbered("net", i);
            p.name = numbered("Сетевая ", i);
            p.vendor = numbered("Фабрика ", (i * 7) % 350);
            p.category = "tile";
            p.collection = numbered("Сеть ", i);
            p.url = "packages/" + p.id + ".qorpk";
            p.size = 40000000;
            p.skuCount = 20;
            packages.push_back(p);
        }
    }
};

std::unique_ptr<TreeRig>& rigHolder()
{
    static std::unique_ptr<TreeRig> r;
    return r;
}

TreeRig& rig()
{
    if (!rigHolder()) rigHolder() = std::make_unique<TreeRig>();
    return *rigHolder();
}

void setSearch(ui::CatalogPanel& panel, const char* text)
{
    panel.searchField()->blockSignals(true);
    panel.searchField()->setText(QString::fromUtf8(text));
    panel.searchField()->blockSignals(false);
}

void BM_ReloadPerKeystroke(benchmark::State& state)
{
    static const char* const kSearches[] = {"", "60x30", "белый керамогранит"};
    TreeRig& r = rig();
    r.panel->setTreeMode(state.range(1) != 0);
    setSearch(*r.panel, kSearches[state.range(0)]);
    for (auto _ : state) r.panel->reload();
    state.SetLabel(std::string(state.range(1) ? "tree, " : "list, ") + std::to_string(r.panel->entryList().size()) +
                   " entries");
    r.panel->setTreeMode(false);
}
BENCHMARK(BM_ReloadPerKeystroke)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// 2,000 rows of network collections against an index of 2,000 collections.
void BM_RefreshNetStates(benchmark::State& state)
{
    TreeRig& r = rig();
    r.setNetCollections(2000);
    ui::CatalogModel& model = *r.panel->listModel();
    model.clear();
    for (int i = 0; i < 2000; ++i) {
        ui::CatalogRow item = ui::makeCatalogItem(QString::fromStdString(numbered("Сетевая ", i)), "node");
        item.setData(QStringList{QString::fromStdString(numbered("net", i))}, ui::NetPackagesRole);
        model.appendRow(std::move(item));
    }
    for (auto _ : state) benchmark::DoNotOptimize(r.panel->refreshNetStates());
    r.setNetCollections(500);
}
BENCHMARK(BM_RefreshNetStates)->Unit(benchmark::kMillisecond);

void BM_RefillFilterChoices(benchmark::State& state)
{
    TreeRig& r = rig();
    for (auto _ : state) r.panel->refillFilterChoices();
}
BENCHMARK(BM_RefillFilterChoices)->Unit(benchmark::kMillisecond);

// A tile of 9 faces shown with two other sizes; its swatches are in the cache after the first call.
void BM_CardSetTile(benchmark::State& state)
{
    TreeRig& r = rig();
    for (const char* id : {"T0", "T3000", "T6000"}) r.session.catalog.skus.at(id).faces.resize(9);
    ui::TileCard& card = *r.panel->tileCard();
    const ui::TileCardInfo info{"T0", {"T0", "T3000", "T6000"}, "Коллекция 0 › Плитка", 1, 3, "на стену", true};
    card.setTile(info);
    for (auto _ : state) {
        card.setTile(info);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CardSetTile)->Unit(benchmark::kMillisecond);

// The save of an own price: the session's file write and library reload, the panel's reload on
// documentChanged and on the catalogChanged that follows it, each alone after a save that is not
// timed, and the whole save as the price popup makes it; then a plain catalogChanged (a change made
// to the catalogue without a record), which compares every article.
void BM_OwnPriceSave(benchmark::State& state)
{
    TreeRig& r = rig();
    setSearch(*r.panel, "");
    const int part = static_cast<int>(state.range(0));
    std::int64_t amount = 100000;
    for (auto _ : state) {
        std::string error;
        desktop::UserPrice price;
        price.perM2 = ++amount;
        if (part == 1 || part == 2) state.PauseTiming();
        if (part <= 3) r.session.setOwnPrice("T7", price, error);
        if (part == 1) state.ResumeTiming();
        if (part >= 1 && part <= 3) Q_EMIT r.ws.documentChanged();
        if (part == 2) state.ResumeTiming();
        if (part == 2 || part == 3) r.ws.announceRecordedCatalogChange();
        if (part == 4) Q_EMIT r.ws.catalogChanged();
    }
    static const char* const kParts[] = {"session save", "documentChanged", "catalogChanged", "whole save",
                                         "plain catalogChanged"};
    state.SetLabel(kParts[part]);
}
BENCHMARK(BM_OwnPriceSave)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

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
