// The downloads window: a list rebuild over a network index of 5,000 packages in 150 vendors with
// 500 of them installed, per tab with and without a search; the card refresh over 1,000 rows with
// 200 queued packages; the rebuild after the index changed; and the packages folder walk of 500 packages of 200 files with the GUI
// thread's end of it (the sizes taken and the list rebuilt).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/catalog/catalog_mirror.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/theme.h"
#include "ui/panels/downloads_window.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

/// The mirror's private members the benchmark fills directly.
struct MirrorTestAccess {
    static store::CatalogIndex& index(CatalogMirror& m) { return m.index_; }
    static std::deque<CatalogMirror::DownloadJob>& queue(CatalogMirror& m) { return m.queue_; }
    static QHash<QString, QString>& installedVersions(CatalogMirror& m) { return m.installedVersions_; }
};

}  // namespace qor::ui

namespace {

using namespace qor;

/// A session, its workspace, a published mirror of `packages` index entries in `vendors` vendors
/// (two packages per collection) with `installed` of them installed and `queued` queued, and the window.
struct Downloads {
    Downloads(int packages, int vendors, int installed, int queued)
    {
        ui::MirrorConfig config;
        config.cacheDir = QString::fromStdString(folder.file("catalog-net"));
        config.packagesDir = QString::fromStdString(session.packagesDir());
        mirror = std::make_unique<ui::CatalogMirror>(config);
        store::CatalogIndex& index = ui::MirrorTestAccess::index(*mirror);
        for (int v = 0; v < vendors; ++v) index.vendors.push_back({"v" + std::to_string(v), "Фабрика " + std::to_string(v), "", false});
        for (int i = 0; i < packages; ++i) {
            store::CatalogIndex::Package p;
            p.id = "p" + std::to_string(i);
            p.name = "Пакет " + std::to_string(i);
            p.vendor = "v" + std::to_string(i % vendors);
            p.category = i % 3 == 0 ? "mosaic" : "tile.wall";
            p.collection = "Коллекция " + std::to_string(i / 2);
            p.version = "2.0";
            p.size = 10000000 + i;
            p.skuCount = 12;
            index.packages.push_back(p);
            if (i < installed) ui::MirrorTestAccess::installedVersions(*mirror)[QString::fromStdString(p.id)] = "1.0";
        }
        for (int i = 0; i < queued; ++i) {
            ui::CatalogMirror::DownloadJob job;
            job.isPackage = true;
            job.id = QStringLiteral("p%1").arg(packages - 1 - i);
            job.size = 10000000;
            ui::MirrorTestAccess::queue(*mirror).push_back(job);
        }
        ui::CatalogMirror::setInstance(mirror.get());
        window = std::make_unique<ui::DownloadsWindow>(&workspace, nullptr);
    }
    ~Downloads()
    {
        window.reset();
        ui::CatalogMirror::setInstance(nullptr);
    }
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::Workspace workspace{session, nullptr};
    std::unique_ptr<ui::CatalogMirror> mirror;
    std::unique_ptr<ui::DownloadsWindow> window;
};

const char* const kTabs[] = {"queue", "disk", "updates", "all"};

void BM_RebuildList(benchmark::State& state)
{
    static Downloads& d = *new Downloads(5000, 150, 500, 50);  // kept to the end of the program
    const QString tab = QLatin1String(kTabs[state.range(0)]);
    d.window->tabs->setCurrent(tab);
    d.window->search->setText(state.range(1) ? QStringLiteral("фабрика 1") : QString());
    for (auto _ : state) d.window->rebuildList();
    state.SetLabel((tab + (state.range(1) ? " + search" : "")).toStdString());
}
BENCHMARK(BM_RebuildList)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// The rebuild after the index or the installed packages changed: the index rows are built anew.
void BM_RebuildListAfterIndexChange(benchmark::State& state)
{
    static Downloads& d = *new Downloads(5000, 150, 500, 50);  // kept to the end of the program
    d.window->tabs->setCurrent(QStringLiteral("all"));
    d.window->search->setText(QString());
    for (auto _ : state) {
        d.window->forgetMirrorRows();
        d.window->rebuildList();
    }
}
BENCHMARK(BM_RebuildListAfterIndexChange)->Unit(benchmark::kMillisecond);

void BM_RefreshActive(benchmark::State& state)
{
    // 2,000 packages, two per collection: 1,000 collection rows.
    static Downloads& d = *new Downloads(2000, 150, 200, 200);  // kept to the end of the program
    d.window->tabs->setCurrent(QStringLiteral("all"));
    d.window->rebuildList();
    for (auto _ : state) d.window->refreshActive();
}
BENCHMARK(BM_RefreshActive)->Unit(benchmark::kMicrosecond);

/// A packages folder of 500 packages of 200 small files each.
const QString& packagesFolder()
{
    static QTemporaryDir root;
    static bool made = false;
    if (!made) {
        made = true;
        for (int p = 0; p < 500; ++p) {
            const QString dir = root.filePath(QStringLiteral("p%1/textures").arg(p));
            QDir().mkpath(dir);
            for (int f = 0; f < 200; ++f) {
                QFile file(dir + QStringLiteral("/t%1.png").arg(f));
                if (file.open(QIODevice::WriteOnly)) file.write("png");
            }
        }
    }
    static const QString path = root.path();
    return path;
}

void BM_ScanPackagesFolder(benchmark::State& state)
{
    const QString& root = packagesFolder();
    for (auto _ : state) {
        qint64 total = 0;
        benchmark::DoNotOptimize(ui::packagesFolderSizes(root, total));
    }
}
BENCHMARK(BM_ScanPackagesFolder)->Unit(benchmark::kMillisecond);

void BM_ApplyDiskUsage(benchmark::State& state)
{
    static Downloads& d = *new Downloads(5000, 150, 500, 50);  // kept to the end of the program
    qint64 total = 0;
    const QHash<QString, qint64> sizes = ui::packagesFolderSizes(packagesFolder(), total);
    d.window->tabs->setCurrent(QStringLiteral("all"));
    for (auto _ : state) ui::DownloadsWindow::applyDiskUsage(d.window.get(), sizes, total);
}
BENCHMARK(BM_ApplyDiskUsage)->Unit(benchmark::kMillisecond);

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
