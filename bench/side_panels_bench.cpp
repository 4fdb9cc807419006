// The 3D side panels and the shortcut window on the GUI thread: the light panel's refresh (with its
// 97 sun directions) followed by one paint of the sun dial, the frame panel's syncControls, and the
// shortcut window's rebuild per keystroke over both help tables and 150 action rows.
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"
#include "ui/editors/hotkeys_window.h"
#include "ui/kit/theme.h"
#include "ui/photo/frame_panel.h"
#include "ui/photo/light_panel.h"
#include "ui/photo/sun_dial.h"
#include "ui/workspace/workspace.h"

namespace {

using namespace qor;

void lightPanelRefresh(benchmark::State& state)
{
    ui::Theme::instance().apply(1);
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    session.newProject("Свет", 2700);
    ui::Workspace workspace(session, nullptr);
    ui::LightPanel panel(&workspace, nullptr);
    panel.resize(panel.sizeHint());
    ui::SunDial* dial = panel.findChild<ui::SunDial*>();
    QImage target(dial->size(), QImage::Format_ARGB32_Premultiplied);
    double hour = 6;
    for (auto _ : state) {
        session.project.lighting.hour = hour = hour > 20 ? 6 : hour + 0.25;
        panel.refresh();
        dial->render(&target);
    }
    state.SetLabel("refresh + dial paint");
}
BENCHMARK(lightPanelRefresh)->Unit(benchmark::kMillisecond);

void framePanelSync(benchmark::State& state)
{
    ui::FramePanel panel(nullptr);
    panel.setOnChanged({}, [] { return 1.3; }, {});
    viewport::FrameSettings settings;
    settings.enabled = true;
    int step = 0;
    for (auto _ : state) {
        settings.format = step % 6;
        settings.focalMm = 12 + step % 70;
        settings.portrait = step % 2 == 1;
        ++step;
        panel.syncControls(settings);
    }
}
BENCHMARK(framePanelSync)->Unit(benchmark::kMicrosecond);

void hotkeysRebuild(benchmark::State& state)
{
    std::vector<ui::ShortcutRow> rows;
    const char* groups[] = {"Файл", "Правка", "Вид", "План", "Раскладка", "Каталог", "3D"};
    for (int i = 0; i < 150; ++i)
        rows.push_back({"Ctrl+" + std::to_string(i), "Действие " + std::to_string(i), groups[i % 7], ""});
    rows.insert(rows.end(), ui::planShortcutRows().begin(), ui::planShortcutRows().end());
    rows.insert(rows.end(), ui::viewShortcutRows().begin(), ui::viewShortcutRows().end());
    ui::Theme::instance().apply(1);
    ui::HotkeysWindow window(nullptr);
    window.resize(760, 620);
    window.show();
    window.setShortcuts(rows);
    const QString typed = QStringLiteral("действие 1");
    int length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        window.searchField()->setText(typed.left(length));  // runs rebuild
        // As the event loop does between keystrokes: the new rows' layout and polish events, then
        // the deletion of the old rows.
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetLabel("one keystroke: rebuild, posted events, deletion of the old rows");
}
BENCHMARK(hotkeysRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
