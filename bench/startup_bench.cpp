// The program's start-up up to the session handed over to the GUI thread, with the tests' data
// folder: the command line, the user folder and its lock, the data folder, the translations, the
// session's configuration and the session built behind the splash. The counter max_gui_wait_ms is
// the longest stretch in which the GUI thread processed no events while the session was built.

#include <algorithm>
#include <chrono>

#include <QCommandLineParser>
#include <QCoreApplication>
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
#include "temp_folder.h"

namespace {

using namespace qor;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_StartupToSession(benchmark::State& state)
{
    double longestWait = 0;
    for (auto _ : state) {
        TempFolder root("qor_startup_bench_");
        const QString user = QString::fromStdString(root.file("user"));
        const Clock::time_point start = Clock::now();

        QCommandLineParser parser;
        app::setUpCommandLine(parser);
        parser.process(QStringList{"qorvane3d", "--user", user, "--data", QStringLiteral(QOR_BENCH_DATA)});
        const QString userDir = app::userDataDir(parser.value("user"));
        QDir().mkpath(userDir);
        QLockFile lock(app::instanceLockPath(userDir));
        if (app::lockInstance(lock) != app::LockResult::Locked) state.SkipWithError("the user folder is locked");
        const QString dataDir = app::findDataDir(parser.value("data"));
        QTranslator translator;
        app::installTranslator(dataDir.toStdString(), translator);
        desktop::SessionConfig config;
        app::fillSessionConfig(dataDir, userDir, config);
        const std::string cachePath = app::layoutCachePath(userDir);
        const std::string cacheKey = app::layoutCacheKey();

        Clock::time_point lastPump = Clock::now();
        const auto pump = [&] {
            const Clock::time_point now = Clock::now();
            longestWait = std::max(longestWait, millisecondsBetween(lastPump, now));
            app::processPendingEvents();
            lastPump = Clock::now();
        };
        std::unique_ptr<desktop::Session> session = app::buildSession(config, cachePath, cacheKey, pump);
        const Clock::time_point handedOver = Clock::now();
        longestWait = std::max(longestWait, millisecondsBetween(lastPump, handedOver));
        state.SetIterationTime(std::chrono::duration<double>(handedOver - start).count());
        benchmark::DoNotOptimize(session.get());
    }
    state.counters["max_gui_wait_ms"] = longestWait;
}
BENCHMARK(BM_StartupToSession)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QOR_LANG", "ru");
    QCoreApplication::setOrganizationName("QORVANE3D");
    QCoreApplication::setApplicationName("QORVANE 3D startup bench");
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
