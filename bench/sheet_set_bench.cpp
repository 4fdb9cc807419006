// Timing of the sheet set: building the whole set of the reference bathroom, of a first bathroom of
// the template and of projects of 5 and 20 reference bathrooms, each sheet kind alone on a laid
// room, settling the texts of those sheets, the plan view's hatches of a 10 m room's wall ring, and
// writing the SVG of every sheet of the bathroom's set.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "estimate/estimate.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/room_walls.h"
#include "sheet/hatches.h"
#include "sheet/sheet_set.h"
#include "sheet/svg_writer.h"
#include "sheet/text_clearance.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"
#include "sheet/template_rooms.h"

using namespace qor;

namespace {

model::Project bathrooms(const model::Catalog& catalog, int count)
{
    model::Project project;
    project.name = "Дом";
    for (int i = 0; i < count; ++i) {
        model::Room room = fixtures::bathroom::bathRoom(catalog);
        room.id = "bath" + std::to_string(i);
        room.name = "Ванная " + std::to_string(i + 1);
        project.rooms.push_back(std::move(room));
    }
    return project;
}

// The whole set; Arg is the number of bathrooms.
void buildSheetSet(benchmark::State& state)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Project project = bathrooms(catalog, static_cast<int>(state.range(0)));
    std::size_t sheets = 0;
    for (auto _ : state) sheets = sheet::buildSheets(project, catalog, sheet::SheetOptions{}).size();
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(buildSheetSet)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// The whole set of a first bathroom: the combined bathroom template with two niches, a shower zone
// with a point drain and a diagonal floor in three tiles.
void buildFirstBathroomSheets(benchmark::State& state)
{
    const model::Catalog catalog = sheet::test::threeTileCatalog();
    model::Project project;
    project.name = "Квартира";
    project.rooms = {sheet::test::templateRoom("bath_combined", 2, sheet::test::Drain::Point, "diagonal")};
    std::size_t sheets = 0;
    for (auto _ : state) sheets = sheet::buildSheets(project, catalog, sheet::SheetOptions{}).size();
    state.counters["sheets"] = static_cast<double>(sheets);
}
BENCHMARK(buildFirstBathroomSheets)->Unit(benchmark::kMillisecond);

// Each sheet kind of the bathroom, its faces laid and its estimate computed beforehand.
struct LaidBathroom {
    model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Project project = bathrooms(catalog, 1);
    const model::Room& room = project.rooms[0];
    std::vector<model::ResolvedSurface> faces = model::resolvedSurfacesOf(room, catalog);
    model::ProjectEstimate estimate = model::computeEstimate(project, catalog, {});
    sheet::SheetOptions options;
};

void sheetKind(benchmark::State& state)
{
    const LaidBathroom b;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: benchmark::DoNotOptimize(sheet::floorPlan(b.room, b.catalog, b.estimate, b.options, b.faces)); break;
        case 1:
            for (int wall = 0; wall < static_cast<int>(b.room.contour.size()); ++wall)
                benchmark::DoNotOptimize(sheet::wallElevation(b.room, wall, b.catalog, b.estimate, b.options, b.faces));
            break;
        case 2:
            benchmark::DoNotOptimize(sheet::constructionSheets(b.room, b.catalog, b.estimate, b.options, b.faces));
            break;
        case 3: benchmark::DoNotOptimize(sheet::showerSheets(b.room, b.catalog, b.estimate, b.options, b.faces)); break;
        case 4: benchmark::DoNotOptimize(sheet::cutMap(b.estimate, b.options)); break;
        default: benchmark::DoNotOptimize(sheet::materialsTable(b.estimate, b.catalog, "руб.", b.options)); break;
        }
    }
}
// 0 floor plan, 1 all wall elevations, 2 construction sheets, 3 shower sheets, 4 cut map, 5 materials table.
BENCHMARK(sheetKind)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Settling the texts of the bathroom's floor plan, wall elevations, construction and shower sheets,
// built beforehand; texts placed in all.
void settleTheSheets(benchmark::State& state)
{
    const LaidBathroom b;
    std::vector<sheet::Sheet> drawn{sheet::floorPlan(b.room, b.catalog, b.estimate, b.options, b.faces)};
    for (int wall = 0; wall < static_cast<int>(b.room.contour.size()); ++wall)
        drawn.push_back(sheet::wallElevation(b.room, wall, b.catalog, b.estimate, b.options, b.faces));
    for (sheet::Sheet& s : sheet::constructionSheets(b.room, b.catalog, b.estimate, b.options, b.faces))
        drawn.push_back(std::move(s));
    for (sheet::Sheet& s : sheet::showerSheets(b.room, b.catalog, b.estimate, b.options, b.faces))
        drawn.push_back(std::move(s));
    std::size_t placed = 0;
    for (const sheet::Sheet& s : drawn) placed += s.placed.size();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<sheet::Sheet> sheets = drawn;
        state.ResumeTiming();
        for (sheet::Sheet& s : sheets) sheet::settleTexts(s);
        benchmark::DoNotOptimize(sheets);
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(settleTheSheets)->Unit(benchmark::kMillisecond);

// The wall ring of a 10 × 8 m room with 100 mm walls drawn at 1:20 (500 × 400 mm), spacing 1.5 mm.
void hatchOfWallRing(benchmark::State& state)
{
    model::Room room = model::rectRoom("Зал", 10000, 8000, 2700);
    std::vector<geom::Polygon> rings{model::roomWallSegments(room), geom::ccw(room.contour)};
    for (geom::Polygon& ring : rings)
        for (geom::Vec2& p : ring) p = p * (1.0 / 20);
    std::size_t elements = 0;
    for (auto _ : state) {
        const sheet::HatchGeometry h = sheet::hatchGeometry(rings, static_cast<int>(state.range(0)), 1.5);
        elements = h.lines.size() + h.polygons.size() + h.dots.size();
    }
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(hatchOfWallRing)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// Every sheet of the bathroom's set written as SVG; bytes in all.
void svgOfTheSet(benchmark::State& state)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const std::vector<sheet::Sheet> sheets = sheet::buildSheets(bathrooms(catalog, 1), catalog, sheet::SheetOptions{});
    std::size_t bytes = 0;
    double slowest = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const sheet::Sheet& s : sheets) {
            const auto start = std::chrono::steady_clock::now();
            bytes += sheet::toSvg(s).size();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
        }
    }
    state.counters["sheets"] = static_cast<double>(sheets.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["slowestSheetMs"] = slowest;
}
BENCHMARK(svgOfTheSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
