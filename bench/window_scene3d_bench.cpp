// The main window's 3D scene job on the GUI thread: making the job input (project copy, catalogue
// snapshot, shared laid faces) for 1, 10 and 50 reference bathrooms; a burst of 100 edits on the 3D
// tab during one build, with the builds it costs and the longest edit; and collecting the shortcut rows.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "scene/build/scene.h"
#include "temp_folder.h"
#include "ui/view3d/viewport.h"
#include "ui/window/main_window.h"
#include "ui/window/scene3d_job.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;
using namespace fixtures::bathroom;

class NullViewport : public desktop::IViewport {
public:
    QWidget* widget() override { return &widget_; }
    void setScene(scene::Scene&&) override {}
    void resetView() override {}

private:
    QWidget widget_;
};

struct Bathrooms {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};

    explicit Bathrooms(int count)
    {
        session.newProject("Ванные", 2700);
        session.catalog = bathCatalog();
        for (int i = 0; i < count; ++i) {
            model::Room room = bathRoom(session.catalog);
            room.id = "room-" + std::to_string(i);
            session.project.rooms.push_back(room);
        }
        ui::makeScene3DInput(session);  // the laid faces are cached, as after any earlier build
    }
};

void BM_MakeScene3DInput(benchmark::State& state)
{
    Bathrooms rooms(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui::makeScene3DInput(rooms.session));
}
BENCHMARK(BM_MakeScene3DInput)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_CollectShortcuts(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::MainWindow window(session);
    for (auto _ : state) benchmark::DoNotOptimize(window.collectShortcuts());
}
BENCHMARK(BM_CollectShortcuts)->Unit(benchmark::kMicrosecond);

void BM_WindowWithTopBarAndMenu(benchmark::State& state)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    for (auto _ : state) ui::MainWindow window(session);
}
BENCHMARK(BM_WindowWithTopBarAndMenu)->Unit(benchmark::kMillisecond);

// 100 renames on the 3D tab while the first build is held: the builds it costs and the longest edit.
void editBurst()
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    ui::MainWindow window(session);
    window.viewport = std::make_unique<NullViewport>();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> builds{0};
    window.buildScene3D = [&](const ui::Scene3DJob&) {
        if (++builds == 1) gate.wait();
        return scene::Scene{};
    };
    window.newProject("Ванная");
    session.catalog = bathCatalog();
    session.project.rooms = {bathRoom(session.catalog)};
    window.workspace->reset();
    window.show();
    window.setTab(2);
    double longest = 0.0;
    const std::string room = session.project.rooms.front().id;
    for (int i = 0; i < 100; ++i) {
        const auto start = std::chrono::steady_clock::now();
        window.workspace->run(cmd::api::Call{"room.edit", {{"room", room}, {"name", "Ванная " + std::to_string(i)}}},
                              {}, false);
        longest = std::max(longest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    release.set_value();
    window.waitScene3DJobs();
    std::printf("100 edits during one build: %d builds, longest edit with its refresh %.2f ms\n", builds.load(), longest);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    editBurst();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
