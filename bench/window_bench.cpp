// The main window's costs on the offscreen platform: construction and first show, the one-second
// tick with nothing to do, updateTitle on the reference bathroom after an edit and when warm, and
// the resize pass that fits the status bar, the search button and the compact top bar.
#include <chrono>
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QResizeEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "bath_window.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/window/main_window.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
using namespace fixtures::bathroom;

void BM_WindowConstructAndShow(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    for (auto _ : state) {
        ui::MainWindow window(session);
        window.resize(1600, 1000);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowConstructAndShow)->Unit(benchmark::kMillisecond);

void BM_TickIdle(benchmark::State& state)
{
    BathWindow w;
    for (auto _ : state) w.window->tick();
}
BENCHMARK(BM_TickIdle)->Unit(benchmark::kMicrosecond);

void BM_UpdateTitleWarm(benchmark::State& state)
{
    BathWindow w;
    w.window->updateTitle();
    for (auto _ : state) w.window->updateTitle();
}
BENCHMARK(BM_UpdateTitleWarm)->Unit(benchmark::kMicrosecond);

// The rename's own run is outside the timing; updateTitle then meets a new document version.
void BM_UpdateTitleAfterEdit(benchmark::State& state)
{
    BathWindow w;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QObject::disconnect(w.window->workspace, &ui::Workspace::documentChanged, nullptr, nullptr);
        w.rename(++i);
        state.ResumeTiming();
        w.window->updateTitle();
    }
}
BENCHMARK(BM_UpdateTitleAfterEdit)->Unit(benchmark::kMicrosecond);

void BM_ResizePass(benchmark::State& state)
{
    BathWindow w;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        const QSize size(wide ? 2000 : 1080, 900);
        QResizeEvent event(size, w.window->size());
        w.window->resize(size);
        QApplication::sendEvent(w.window.get(), &event);
    }
}
BENCHMARK(BM_ResizePass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    {
        // The first updateTitle of a bathroom just opened: nothing cached yet.
        TempFolder folder;
        desktop::Session session{desktop::testSessionConfig(folder)};
        ui::MainWindow window(session);
        session.newProject("Ванная", 2700);
        session.catalog = bathCatalog();
        session.project.rooms = {bathRoom(session.catalog)};
        const auto start = std::chrono::steady_clock::now();
        window.updateTitle();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("first updateTitle on the reference bathroom: %.2f ms\n", ms);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
