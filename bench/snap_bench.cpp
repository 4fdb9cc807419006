// Timing of what the plan view runs on every mouse move of a drawing or edit tool: the floor plan's
// snap scene and the snap resolution with tracking, the same on a wall elevation, the fitting of a
// drawn block into an L-shaped room and the clearance lines of a dragged block.
#include <benchmark/benchmark.h>

#include "numbered.h"
#include "desktop/interact/elevation_geometry.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/interact/room_fit.h"
#include "desktop/interact/snap_scene.h"
#include "desktop/interact/snap_tracking.h"
#include "fixtures/reference_bathroom.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

using namespace qor;
using geom::Vec2;

namespace {

// Side of a grid cell in mm and cells per row. kCells is an int on purpose of the column layout,
// where i / kCells must drop the remainder to give a row number.
constexpr double kCell = 3000;
constexpr int kCells = 12;

// 300 straight or arc walls on a 12 × 12 grid of 3 m cells (every sixth an arc), 20 columns, 40
// plan openings and the 25 rooms of the lower left 5 × 5 cells, built from the plan.
model::Project gridProject()
{
    model::Project p;
    auto& plan = p.floorPlan;
    // Each of the 12 full rows adds a horizontal and a vertical wall per cell, 24 in all, which
    // makes 288. The thirteenth pass, r = 12, adds only the 12 horizontals that close the top, so
    // the size check ends at exactly 300. No verticals are made at x = 36000.
    for (int r = 0; r <= kCells && plan.walls.size() < 300; ++r)
        for (int c = 0; c < kCells && plan.walls.size() < 300; ++c) {
            plan.walls.push_back(fixtures::bathroom::planWall("", {{c * kCell, r * kCell}, {(c + 1) * kCell, r * kCell}}));
            if (r < kCells)
                plan.walls.push_back(fixtures::bathroom::planWall("", {{c * kCell, r * kCell}, {c * kCell, (r + 1) * kCell}}));
        }
    // Ids are given in a second pass so that the number in an id is the wall's index; the openings
    // below find their walls by it. Walls 5, 11, 17 and so on up to 299 get one bulge, for their
    // single segment.
    for (std::size_t i = 0; i < plan.walls.size(); ++i) {
        plan.walls[i].id = numbered("w", static_cast<int>(i));
        if (i % 6 == 5) plan.walls[i].bulges = {0.1};
    }
    for (int i = 0; i < 20; ++i) {
        model::Column column;
        column.id = numbered("c", i);
        // Twelve columns fill the bottom row of cells and the other eight go into the second: i =
        // 13 lands in cell (1, 1) with its corner at (4400, 4400).
        column.polygon = geom::rect((i % kCells) * kCell + 1400, (i / kCells) * kCell + 1400, 300, 300);
        plan.columns.push_back(column);
    }
    for (int i = 0; i < 40; ++i) {
        model::PlanOpening door;
        door.id = numbered("d", i);
        // Multiples of 6 up to w234 never meet an arc, since arcs have remainder 5. The position
        // 1500 is half the length of these 3 m walls.
        door.wall = numbered("w", i * 6);
        door.along = 1500;
        plan.openings.push_back(door);
    }
    for (int i = 0; i < 25; ++i) {
        model::Room room = model::rectRoom("R", kCell - 100, kCell - 100, 2700);
        // The room is 100 mm smaller than its cell and shifted by 50, so its contour stays 50 mm
        // off the grid lines on each side. The box below reads contour[0] and therefore has to
        // come after this shift.
        for (Vec2& v : room.contour) v = v + Vec2{(i % 5) * kCell + 50, (i / 5) * kCell + 50};
        room.wallSources.resize(4);
        room.solids.push_back(fixtures::bathroom::box("b", geom::rect(room.contour[0].x, room.contour[0].y, 600, 400), 900));
        p.rooms.push_back(room);
    }
    return p;
}

const model::Project& project()
{
    // Built on the first call and shared by the plan benchmarks, so they all measure the same
    // plan.
    static const model::Project p = gridProject();
    return p;
}

// A cursor near a wall junction of the grid, moving from cell to cell.
Vec2 cursorAt(int i) { return {(i % 10 + 1) * kCell + 6, (i / 10 % 10 + 1) * kCell - 4}; }

// Offsets are relative to the cursor, so the query keeps its shape while the cursor travels. For
// cursorAt(0), which is (3006, 2996), the tracked points are (2106, 3296), (3406, 796) and (5006,
// 3001); the last is nearly level with the cursor, a close case for alignment.
desktop::SnapQuery queryAt(Vec2 cursor)
{
    const std::vector<Vec2> tracked{cursor + Vec2{-900, 300}, cursor + Vec2{400, -2200}, cursor + Vec2{2000, 5}};
    return {cursor, cursor + Vec2{-1500, -700}, tracked, std::nullopt, 10, std::nullopt};
}

void BM_PlanSnap(benchmark::State& state)
{
    int i = 0;
    const desktop::SnapSettings settings;
    for (auto _ : state) {
        const Vec2 c = cursorAt(i++);
        // The scene is built anew in every pass because this benchmark times the whole mouse move;
        // the two benchmarks after it time the parts.
        const desktop::SnapScene scene = desktop::planSnapScene(project(), true, "", "", "");
        benchmark::DoNotOptimize(desktop::resolveSnap(scene, queryAt(c), settings));
    }
    // Counted on a separate scene after the loop, so the count adds nothing to the measured time.
    state.counters["segments"] = static_cast<double>(desktop::planSnapScene(project(), true, "", "", "").segments.size());
}
BENCHMARK(BM_PlanSnap)->Unit(benchmark::kMicrosecond);

// The two halves of a plan mouse move: building the scene, and resolving on a built one.
void BM_PlanSnapScene(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(desktop::planSnapScene(project(), true, "", "", ""));
}
BENCHMARK(BM_PlanSnapScene)->Unit(benchmark::kMicrosecond);

void BM_PlanSnapResolve(benchmark::State& state)
{
    int i = 0;
    const desktop::SnapSettings settings;
    // Built once before the loop. The scene does not depend on the cursor, so one scene serves all
    // the queries.
    const desktop::SnapScene scene = desktop::planSnapScene(project(), true, "", "", "");
    for (auto _ : state) benchmark::DoNotOptimize(desktop::resolveSnap(scene, queryAt(cursorAt(i++)), settings));
}
BENCHMARK(BM_PlanSnapResolve)->Unit(benchmark::kMicrosecond);

// A 12 m wall with 10 windows, 10 niches and 10 boxes standing against it.
const desktop::ElevationGeometry& elevation()
{
    static const desktop::ElevationGeometry e = [] {
        model::Room room = model::rectRoom("R", 12000, 3000, 2700);
        for (int i = 0; i < 10; ++i) {
            const double x = 200 + i * 1180;
            room.openings.push_back(
                fixtures::bathroom::opening(model::OpeningKind::Window, numbered("o", i).c_str(), 0, x, 1800, 400, 600));
            room.niches.push_back(fixtures::bathroom::niche(numbered("n", i).c_str(), 0, x + 500, 1000, 300, 400, 100));
            // Boxes are laid out from the opposite end of the wall: px is 10900 for i = 0 and 280
            // for i = 9, so all ten stay within its 12000 mm.
            const double px = 12000 - x - 900;
            room.solids.push_back(fixtures::bathroom::box(numbered("s", i).c_str(), geom::rect(px, 0, 300, 300), 800));
        }
        return desktop::elevationGeometryOf(room, 0);
    }();
    return e;
}

void BM_ElevationSnap(benchmark::State& state)
{
    int i = 0;
    const desktop::SnapSettings settings;
    for (auto _ : state) {
        // The cursor sweeps x from 200 to 11470 in 50 steps and then starts over, at a height 3 mm
        // off the 1000 given to the niches. The query offsets are those of the plan, so some of
        // its points fall outside the wall, such as the tracked one at y = -1197.
        const Vec2 c{200 + (i++ % 50) * 230.0, 1003};
        const desktop::SnapScene scene = desktop::elevationSnapScene(elevation(), "");
        benchmark::DoNotOptimize(desktop::resolveSnap(scene, queryAt(c), settings));
    }
    state.counters["segments"] = static_cast<double>(desktop::elevationSnapScene(elevation(), "").segments.size());
}
BENCHMARK(BM_ElevationSnap)->Unit(benchmark::kMicrosecond);

void BM_FitRectToLRoom(benchmark::State& state)
{
    model::Room ell;
    // A 3 m square without its upper right quarter; the inner corner is at (1500, 1500).
    ell.contour = {{0, 0}, {3000, 0}, {3000, 1500}, {1500, 1500}, {1500, 3000}, {0, 3000}};
    int i = 0;
    for (auto _ : state) {
        const double d = (i++ % 20) * 10.0;
        // The 600 mm square slides diagonally but covers the inner corner in all 20 positions,
        // from 1200..1800 to 1390..1990. Part of it thus lies outside the room every time, and the
        // fit has real work to do.
        const geom::Polygon drawn = desktop::rectangleFromCorners({1200 + d, 1200 + d}, {1800 + d, 1800 + d});
        benchmark::DoNotOptimize(desktop::fitRectToRoom(drawn, ell, 60));
    }
}
BENCHMARK(BM_FitRectToLRoom)->Unit(benchmark::kMicrosecond);

void BM_SolidClearanceDims(benchmark::State& state)
{
    model::Room room = model::rectRoom("R", 8000, 6000, 2700);
    // Five columns by four rows of boxes; s7 has its corner at (3200, 1600).
    for (int i = 0; i < 20; ++i)
        room.solids.push_back(fixtures::bathroom::box(numbered("s", i).c_str(),
                                                      geom::rect((i % 5) * 1500 + 200, (i / 5) * 1400 + 200, 500, 400), 900));
    for (int i = 0; i < 3; ++i) {
        model::ShowerZone zone = fixtures::bathroom::showerZone();
        for (Vec2& v : zone.polygon) v = v + Vec2{i * 2500.0, 2900};
        room.showerZones.push_back(zone);
    }
    int i = 0;
    for (auto _ : state) {
        // The dragged rectangle moves right by up to 203 mm in the gap between the second and
        // third rows of boxes, y 2000 to 3000. It overlaps none of them in any position. The
        // room's own s7 stays where it is; only the rectangle passed with that id moves.
        const double d = (i++ % 30) * 7.0;
        benchmark::DoNotOptimize(
            desktop::solidClearanceDims(room, geom::rect(3900 + d, 2300, 400, 300), "s7", 6000));
    }
}
BENCHMARK(BM_SolidClearanceDims)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
