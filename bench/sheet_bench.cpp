// Timing of the drawing sheets' hot paths: measuring a label in the stroke font, writing the SVG of
// a tiled floor plan (3,000 laid pieces and 500 texts), and drawing the largest wall of the reference
// bathroom with its tiles, position labels and cut-piece numbers, on an empty sheet and on one that
// already holds 1,000 texts (label placement reads every text of the sheet per label).

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "estimate/estimate.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "sheet/cut_numbers.h"
#include "sheet/position_marks.h"
#include "sheet/sheet.h"
#include "sheet/stroke_font.h"
#include "sheet/surface_tiles.h"
#include "sheet/svg_writer.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

// One call per iteration: the time in ns is the time of 10⁶ calls in ms.
void textWidthOfALabel(benchmark::State& state)
{
    const std::string label = "Керамогранит";  // 12 Cyrillic letters
    for (auto _ : state) benchmark::DoNotOptimize(sheet::textWidth(label, 2.5));
}
BENCHMARK(textWidthOfALabel);

// A floor plan of 60 × 50 tiles of 100 mm at 1:20 with 500 position and piece labels.
sheet::Sheet tiledFloorPlan()
{
    sheet::Sheet s;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 50; ++j) {
            sheet::Path p;
            p.rings.push_back(geom::rect(42 + i * 5.1, 82 + j * 3.8, 5, 3.7));
            p.closed = true;
            p.stroke = {0x6B6B6B, 0.1, 0};
            p.fill = {(i + j) % 2 ? 0xEDE8DFu : 0xBFD7F2u, true};
            sheet::addPath(s, std::move(p));
        }
    for (int k = 0; k < 500; ++k) {
        const geom::Vec2 at{45 + (k % 25) * 14.0, 85 + (k / 25) * 9.0};
        if (k % 3 == 0) sheet::addText(s, at, "П" + std::to_string(k % 12 + 1), 2.5, 1, 0, true);
        else if (k % 3 == 1) sheet::addText(s, at, std::to_string(k + 1), 2.1, 1, 0, false, 0x0D47A1);
        else sheet::addText(s, at, "Фартук", 2.5, 1);
    }
    return s;
}

void svgOfATiledFloorPlan(benchmark::State& state)
{
    const sheet::Sheet s = tiledFloorPlan();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = sheet::toSvg(s);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(svgOfATiledFloorPlan)->Unit(benchmark::kMillisecond);

// The reference bathroom laid once, its estimate, and its largest wall.
struct Bathroom {
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project;
    std::vector<model::ResolvedSurface> faces;
    model::ProjectEstimate estimate;
    const model::ResolvedSurface* wall = nullptr;

    Bathroom()
    {
        project.rooms.push_back(fixtures::bathroom::bathRoom(catalog));
        faces = model::resolvedSurfacesOf(project.rooms[0], catalog);
        estimate = model::computeEstimate(project, catalog, {},
                                          [this](const model::Room&) -> const std::vector<model::ResolvedSurface>& { return faces; });
        double largest = -1;
        for (const model::ResolvedSurface& face : faces) {
            const double a = geom::absArea(face.surface.outline);
            if (face.surface.key.rfind("wall:", 0) == 0 && a > largest) {
                largest = a;
                wall = &face;
            }
        }
    }
};

void drawLargestWall(benchmark::State& state)
{
    static const Bathroom bath;
    const geom::Box box = geom::bounds(bath.wall->surface.outline);
    sheet::Sheet base;
    double scale = 0;
    const sheet::View view = sheet::fitView(base, box, scale);
    for (int k = 0; k < state.range(0); ++k) sheet::addText(base, {30.0 + (k % 40) * 9, 20.0 + (k / 40) * 10}, "Текст", 2.5);
    const sheet::PointMap map = sheet::pointMap(view);
    std::size_t labels = 0;
    for (auto _ : state) {
        sheet::Sheet s = base;
        sheet::drawSurfaceTiles(s, map, *bath.wall, &bath.catalog);
        sheet::PositionMarks marks(bath.estimate, &bath.catalog);
        sheet::markSurface(marks, s, map, *bath.wall, {}, "");
        sheet::drawPieceNumbers(s, map, bath.estimate, bath.project.rooms[0].id, bath.wall->surface.key, bath.wall);
        labels = s.texts.size() - base.texts.size();
        benchmark::DoNotOptimize(s.paths.data());
    }
    state.counters["pieces"] = static_cast<double>(bath.wall->layout.main.pieces.size());
    state.counters["labels"] = static_cast<double>(labels);
}
BENCHMARK(drawLargestWall)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
