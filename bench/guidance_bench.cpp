// Timing of the assistant bar's run after one edit of the reference bathroom (the engine with
// trigger 1 and the re-check of the shown suggestion), of writing the recent-project summary with
// the estimate warm, and of drawing the recent plan picture at 96 × 64 and ratio 2.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "fixtures/reference_bathroom.h"
#include "temp_folder.h"
#include "ui/welcome/recent_info.h"
#include "ui/workspace/assistant.h"
#include "ui/workspace/workspace.h"

using namespace qor;
using namespace fixtures::bathroom;

namespace {

struct Bathroom {
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    Bathroom()
    {
        session.newProject("Ванная", 2700);
        session.catalog = bathCatalog();
        session.project.rooms = {bathRoom(session.catalog)};
        for (const model::Room& room : session.project.rooms) session.surfaces(room);
    }
};

void BM_AssistantAfterEdit(benchmark::State& state)
{
    Bathroom bath;
    ui::Workspace ws(bath.session, nullptr);
    QWidget parent;
    parent.resize(1200, 800);
    ui::Assistant bar(&ws, &parent);
    bar.refresh();
    model::Room& room = bath.session.project.rooms.front();
    double shift = 0.0;
    // A narrow-cuts proposal on display, so that every run re-checks it over the laid faces.
    const desktop::Suggestion shown{"cuts.narrow", room.id, "Узкие подрезки", {}, room.id};
    for (auto _ : state) {
        state.PauseTiming();
        if (!bar.isShowing()) bar.showSuggestion(shown);
        state.ResumeTiming();
        // One edit the engine sees: the first object moves by a millimetre.
        shift = shift > 0 ? -1.0 : 1.0;
        if (!room.objects.empty()) room.objects.front().pos[0] += shift;
        Q_EMIT ws.documentChanged();
    }
}
BENCHMARK(BM_AssistantAfterEdit)->Unit(benchmark::kMillisecond);

void BM_WriteRecentInfo(benchmark::State& state)
{
    Bathroom bath;
    bath.session.estimate();
    for (auto _ : state) ui::writeRecentInfo(QStringLiteral("/home/user/bath.qor"), bath.session);
}
BENCHMARK(BM_WriteRecentInfo)->Unit(benchmark::kMillisecond);

void BM_RecentThumbnail(benchmark::State& state)
{
    Bathroom bath;
    ui::writeRecentInfo(QStringLiteral("/home/user/bath.qor"), bath.session);
    const auto info = ui::readRecentInfo(QStringLiteral("/home/user/bath.qor"));
    for (auto _ : state) benchmark::DoNotOptimize(ui::recentThumbnail(info->rooms, 96, 64, 2.0));
}
BENCHMARK(BM_RecentThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
