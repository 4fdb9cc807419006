// The kit's hot paths: an icon from the pixmap cache (its key building dominates) and a rendering
// at 24 px, ratio 2; a theme switch that re-colours 2,000 registered icons; the command palette's
// rebuild per keystroke over 1,000 entries; 100,000 events of other types dispatched with and
// without the canvas frame's application-wide filter; and a floating card's repaint after a resize
// against a blit from its cache; the property panel header's relayout with 20 chips, the current
// one in the overflow.
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "ui/kit/command_palette.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/icons.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/theme.h"

namespace {

using namespace qor;

void iconCacheHit(benchmark::State& state)
{
    ui::Theme::instance().apply(1);
    const QColor color = ui::Theme::instance().palette().text;
    ui::renderIcon("trash", 16, color, 1.25);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(ui::renderIcon("trash", 16, color, 1.25));
}
BENCHMARK(iconCacheHit)->Unit(benchmark::kMicrosecond);

void iconCacheMiss(benchmark::State& state)
{
    const QStringList names = {"trash", "bath", "door", "window", "settings", "palette", "cube", "camera"};
    int serial = 0;
    for (auto _ : state) {
        // A colour never asked for before: every call renders.
        const QColor color = QColor::fromRgb(static_cast<QRgb>(0xff000000u + (++serial & 0xffffff)));
        benchmark::DoNotOptimize(ui::renderIcon(names[serial % names.size()], 24, color, 2.0));
    }
}
BENCHMARK(iconCacheMiss)->Unit(benchmark::kMicrosecond);

void themeSwitchWith2000Icons(benchmark::State& state)
{
    std::vector<std::unique_ptr<QToolButton>> buttons;
    const QStringList names = {"trash", "bath", "door", "window", "settings", "palette", "cube", "camera"};
    for (int i = 0; i < 2000; ++i) {
        buttons.push_back(std::make_unique<QToolButton>());
        ui::setIcon(buttons.back().get(), names[i % names.size()]);
    }
    int mode = 1;
    for (auto _ : state) {
        mode = 3 - mode;
        ui::Theme::instance().apply(mode);
    }
}
BENCHMARK(themeSwitchWith2000Icons)->Unit(benchmark::kMillisecond)->Iterations(10);

void paletteRefilterPerKeystroke(benchmark::State& state)
{
    QWidget anchor;
    anchor.resize(1200, 800);
    ui::CommandPalette palette(&anchor);
    std::vector<desktop::PaletteEntry> entries;
    std::vector<std::function<void()>> actions;
    const char* words[] = {"Стена", "Плитка", "Шов", "Экспорт", "Ниша", "Смета", "Окно", "Дверь"};
    for (int i = 0; i < 1000; ++i) {
        entries.push_back({"action:" + std::to_string(i), std::string(words[i % 8]) + " " + std::to_string(i),
                           "Команда", i % 3 ? "" : "Ctrl+" + std::to_string(i % 10), "затирка раскладка"});
        actions.emplace_back();
    }
    palette.setEntries(std::move(entries), std::move(actions));
    const QStringList queries = {"ш", "шо", "шов", "шов 1", "пли", "экс"};
    int i = 0;
    for (auto _ : state) palette.setQuery(queries[i++ % queries.size()]);
}
BENCHMARK(paletteRefilterPerKeystroke)->Unit(benchmark::kMillisecond);

void dispatchOtherEvents(benchmark::State& state)
{
    QWidget target;
    std::unique_ptr<ui::HolstFrame> frame;
    if (state.range(0) == 1) frame = std::make_unique<ui::HolstFrame>(new QWidget);
    QEvent event(QEvent::User);
    for (auto _ : state)
        for (int i = 0; i < 100000; ++i) QApplication::sendEvent(&target, &event);
    state.SetLabel(state.range(0) == 1 ? "with the frame's filter" : "without");
}
BENCHMARK(dispatchOtherEvents)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A card of 480 × 900 on the 200 % screen painted into a pixmap of that ratio.
void floatPanelPaint(benchmark::State& state)
{
    const bool resize = state.range(0) == 1;
    ui::FloatPanel panel(new QWidget, QMargins(10, 10, 10, 10));
    panel.resize(480, 900);
    state.counters["ratio"] = panel.devicePixelRatioF();
    QPixmap target(960, 1800);
    target.setDevicePixelRatio(2.0);
    panel.render(&target);
    int width = 480;
    for (auto _ : state) {
        if (resize) panel.resize(width = 960 - width + 1, 900);  // 480 and 481 in turn
        panel.render(&target, {}, {}, QWidget::DrawWindowBackground);
    }
    state.SetLabel(resize ? "repaint after a resize" : "blit from the cache");
}
BENCHMARK(floatPanelPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Twenty section chips in a 320 px header: most go to the overflow, and the current one, the last,
// is pulled into the row on every relayout.
void navRelayoutTwentyChips(benchmark::State& state)
{
    QWidget viewport;
    viewport.resize(320, 600);
    auto* nav = new ui::InspectorNav(&viewport);
    nav->resize(320, 10);
    QStringList titles;
    for (int i = 0; i < 20; ++i) titles << QString("Раздел %1").arg(i + 1);
    nav->setContent("Поверхность", "Стена 1", titles, {});
    nav->setCurrent(19);
    for (auto _ : state) nav->relayout();
    state.counters["height"] = nav->preferredHeight();
}
BENCHMARK(navRelayoutTwentyChips)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets on a 200 % screen: the floating card paints and caches at ratio 2.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
