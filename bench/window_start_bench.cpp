// The program from its entry to the main window shown with the reference bathroom open, as `main`
// runs it with the tests' data folder: the command line, the user folder and its lock, the data
// folder, the translations, the session built, the window with its OpenGL 3D view made, the
// bathroom opened and the window shown and painted. Then the 3D tab shows the bathroom's scene and
// the counter rss_mb is the resident memory of the process at that moment. Runs under a display
// (scripts/run-with-display).

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QTranslator>
#include <benchmark/benchmark.h>

#include "app/app_folders.h"
#include "app/entry_steps.h"
#include "app/instance_lock.h"
#include "app/session_task.h"
#include "app/ui_language.h"
#include "desktop/session/session.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/view3d/viewport.h"
#include "viewport/gl_format.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
using Clock = std::chrono::steady_clock;

/// The resident memory of this process in megabytes, from /proc/self/status.
double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

/// The session as `main` builds it over a fresh user folder.
std::unique_ptr<desktop::Session> startSession(const TempFolder& root, QLockFile*& lockOut)
{
    QCommandLineParser parser;
    app::setUpCommandLine(parser);
    parser.process(QStringList{"qorvane3d", "--user", QString::fromStdString(root.file("user")), "--data",
                               QStringLiteral(QOR_BENCH_DATA)});
    const QString userDir = app::userDataDir(parser.value("user"));
    QDir().mkpath(userDir);
    lockOut = new QLockFile(app::instanceLockPath(userDir));
    if (app::lockInstance(*lockOut) != app::LockResult::Locked) return nullptr;
    const QString dataDir = app::findDataDir(parser.value("data"));
    static QTranslator translator;
    app::installTranslator(dataDir.toStdString(), translator);
    desktop::SessionConfig config;
    app::fillSessionConfig(dataDir, userDir, config);
    return app::buildSession(config, app::layoutCachePath(userDir), app::layoutCacheKey());
}

void BM_StartToWindowWithBathroom(benchmark::State& state)
{
    using namespace fixtures::bathroom;
    desktop::viewportFactory() = desktop::makeViewport;
    double resident = 0;
    for (auto _ : state) {
        TempFolder root("qor_window_start_bench_");
        QLockFile* lock = nullptr;
        const Clock::time_point start = Clock::now();
        std::unique_ptr<desktop::Session> session = startSession(root, lock);
        if (!session) {
            state.SkipWithError("the user folder is locked");
            break;
        }
        auto window = std::make_unique<ui::MainWindow>(*session);
        window->newProject("Ванная");
        session->catalog = bathCatalog();
        session->project.rooms = {bathRoom(session->catalog)};
        window->workspace->reset();
        window->resize(1600, 1000);
        window->show();
        window->repaint();
        QApplication::processEvents();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());

        state.PauseTiming();
        window->setTab(3);
        window->refresh3D(true);
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
        window->repaint();
        resident = std::max(resident, residentMegabytes());
        window.reset();
        session.reset();
        delete lock;
        state.ResumeTiming();
    }
    state.counters["rss_mb"] = resident;
}
BENCHMARK(BM_StartToWindowWithBathroom)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QOR_LANG", "ru");
    QCoreApplication::setOrganizationName("QORVANE3D");
    QCoreApplication::setApplicationName("QORVANE 3D window start bench");
    viewport::installDefaultGlFormat();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
