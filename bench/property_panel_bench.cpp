// The property panel's hot paths: a whole rebuild of the floor plan page with 50 rooms and of the
// form of the tool with the most parameters, the form's preview on the reference bathroom and on a
// 20-room project, and the overlay layout that runs on every scroll step.
#include <algorithm>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "bench_project.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "panel_bench.h"
#include "ui/kit/value_field.h"

namespace {

using namespace qor;

using bench::Panel;

void planPageFiftyRooms(benchmark::State& state)
{
    Panel p;
    for (int i = 0; i < 50; ++i) p.session.project.rooms.push_back(model::rectRoom("R" + std::to_string(i), 3000, 2000, 2700));
    p.open();
    p.panel->goToSection(1);
    for (auto _ : state) p.rebuild();
}
BENCHMARK(planPageFiftyRooms)->Unit(benchmark::kMillisecond);

void formOfTheLargestTool(benchmark::State& state)
{
    Panel p;
    p.session.project.rooms.push_back(model::rectRoom("A", 3000, 2000, 2700));
    const auto& tools = p.session.registry.tools;
    const auto largest = std::max_element(tools.begin(), tools.end(),
                                          [](const auto& a, const auto& b) { return a.params.size() < b.params.size(); });
    p.open();
    p.panel->openToolForm(QString::fromStdString(largest->name));
    state.SetLabel(largest->name + " " + std::to_string(largest->params.size()) + " parameters");
    for (auto _ : state) p.rebuild();
}
BENCHMARK(formOfTheLargestTool)->Unit(benchmark::kMillisecond);

// "Предпросмотр" of a floor height on the project the case builds.
void preview(benchmark::State& state, bool bathroom)
{
    Panel p;
    if (bathroom) {
        p.session.catalog = fixtures::bathroom::bathCatalog();
        p.session.project.rooms.push_back(fixtures::bathroom::bathRoom(p.session.catalog));
    } else {
        p.session.project.rooms = bench::benchProject().rooms;
    }
    p.open();
    p.panel->openToolForm("plan.setHeight");
    QApplication::processEvents();  // the page left behind goes
    p.panel->page->findChild<ui::ValueField*>()->editor()->setText("3000");
    QPushButton* button = nullptr;
    for (QPushButton* b : p.panel->page->findChildren<QPushButton*>())
        if (b->text() == "Предпросмотр") button = b;
    for (auto _ : state) button->click();
    if (!p.panel->formStatus->text().startsWith("Смета") && !p.panel->formStatus->text().contains("\n"))
        state.SkipWithError(p.panel->formStatus->text().toStdString().c_str());
}
BENCHMARK_CAPTURE(preview, referenceBathroom, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(preview, twentyRooms, false)->Unit(benchmark::kMillisecond);

void overlayLayout(benchmark::State& state)
{
    Panel p;
    for (int i = 0; i < 50; ++i) p.session.project.rooms.push_back(model::rectRoom("R" + std::to_string(i), 3000, 2000, 2700));
    p.open();
    p.panel->goToSection(1);
    QApplication::processEvents();
    for (auto _ : state) p.panel->layoutOverlays();
}
BENCHMARK(overlayLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
