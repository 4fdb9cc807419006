// Timing of the scene builder's room step and of the building's structure: every face and drain grate
// of the reference bathroom (its surfaces laid beforehand and passed in, tile thickness and bevel on);
// and for a plan of four rooms with sixteen walls, four doors and four windows, the plan walls with
// their slabs, the collected openings and the shell and openings steps, with the parts that dominate
// the plan walls timed on their own: the boolean cut of each height band and the split wall tops.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bath_scene.h"

#include "geom/boolean.h"
#include "model/floor_plan.h"
#include "model/room.h"
#include "room/plan_rooms.h"
#include "scene/build/builder.h"
#include "scene/structure/openings.h"
#include "scene/structure/shell.h"
#include "surface/room_surfaces.h"

#include "fixtures/reference_bathroom.h"

using namespace qor;

namespace {

std::size_t triangleCount(const scene::Scene& scene)
{
    // Three indices make one triangle, so shared vertices do not affect the count.
    std::size_t count = 0;
    for (const scene::Mesh& mesh : scene.meshes) count += mesh.indices.size() / 3;
    return count;
}

void BM_BathroomRoom(benchmark::State& state)
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    const model::Room room = fixtures::bathroom::bathRoom(catalog);
    // The surfaces are laid here, outside the loop, so the timing covers the builder's room step
    // without the layout.
    const scene::SceneOptions options = bathSceneOptions(room, catalog);
    std::size_t triangles = 0;
    for (auto _ : state) {
        // The builder's scene grows as steps run, so each iteration needs a new one for the
        // triangle count to describe a single room.
        scene::detail::Builder builder(&catalog, options);
        builder.room(room);
        triangles = triangleCount(builder.scene);
        benchmark::DoNotOptimize(builder.scene);
    }
    state.counters["faces"] = static_cast<double>(options.surfaces.at(room.id)->size());
    // Surfaces are keyed by room id; at() throws if this room's entry is absent.
    state.counters["triangles"] = static_cast<double>(triangles);
}

model::Wall planWall(const std::string& id, geom::Vec2 a, geom::Vec2 b)
{
    model::Wall wall;
    wall.id = id;
    wall.points = {a, b};
    return wall;
}

model::PlanOpening planOpening(const std::string& wall, model::OpeningKind kind, double y, double h)
{
    model::PlanOpening opening;
    // The id is derived from the wall, so it stays unique only while a wall carries one opening.
    opening.id = "o-" + wall;
    opening.wall = wall;
    // Half of a 4000 mm wall. The band cut benchmark places its cuts at wall midpoints and so
    // depends on this value.
    opening.along = 2000;
    opening.kind = kind;
    opening.y = y;
    opening.h = h;
    opening.w = kind == model::OpeningKind::Door ? 800 : 1200;
    return opening;
}

// A 2 × 2 grid of 4000 × 4000 rooms: twelve walls along the cell sides, a 1500 mm stub partition in
// each room, a door in each inner wall and a window in one outer wall of each room.
struct FourRooms {
    model::FloorPlan plan;
    std::vector<model::Room> rooms;

    FourRooms()
    {
        // Six horizontal walls, named by row and then column: h10 is the left half of the middle
        // line.
        for (int row = 0; row <= 2; ++row)
            for (int col = 0; col < 2; ++col) {
                const std::string id = "h" + std::to_string(row) + std::to_string(col);
                plan.walls.push_back(planWall(id, {col * 4000.0, row * 4000.0}, {(col + 1) * 4000.0, row * 4000.0}));
            }
        // Six vertical walls, named by column and then row: v10 is the upper half of the middle
        // line, where y grows downwards.
        for (int col = 0; col <= 2; ++col)
            for (int row = 0; row < 2; ++row) {
                const std::string id = "v" + std::to_string(col) + std::to_string(row);
                plan.walls.push_back(planWall(id, {col * 4000.0, row * 4000.0}, {col * 4000.0, (row + 1) * 4000.0}));
            }
        for (int cell = 0; cell < 4; ++cell) {
            // The remainder gives the column and the integer division the row: cell 3 has its
            // corner at (4000, 4000) and its stub from (6500, 4000) to (6500, 5500).
            const geom::Vec2 corner{(cell % 2) * 4000.0, (cell / 2) * 4000.0};
            plan.walls.push_back(planWall("stub" + std::to_string(cell), corner + geom::Vec2{2500, 0},
                                          corner + geom::Vec2{2500, 1500}));
        }
        // Row 1 and column 1 are the lines between cells, so these four walls each separate two
        // rooms.
        for (const char* inner : {"h10", "h11", "v10", "v11"})
            plan.openings.push_back(planOpening(inner, model::OpeningKind::Door, 0, 2100));
        for (const char* outer : {"h00", "h01", "h20", "h21"})
            plan.openings.push_back(planOpening(outer, model::OpeningKind::Window, 900, 1200));
        // Rooms are derived from the walls, so this has to follow the wall loops. The range-for
        // keeps the whole temporary result alive while its rooms member is read.
        for (const model::PlanRoom& found : model::roomsFromPlan(plan).rooms) {
            model::Room room;
            // The id takes the size before the push, so numbering starts at room0.
            room.id = "room" + std::to_string(rooms.size());
            room.contour = found.contour;
            room.wallSources = found.wallSources;
            room.wallThickness = found.wallThickness;
            rooms.push_back(std::move(room));
        }
    }

    // The pointers lead into the rooms member: they hold only while this object lives and that
    // vector is not resized.
    std::vector<const model::Room*> roomList() const
    {
        std::vector<const model::Room*> list;
        for (const model::Room& room : rooms) list.push_back(&room);
        return list;
    }
};

void BM_PlanShellAndOpenings(benchmark::State& state)
{
    const FourRooms four;
    const std::vector<const model::Room*> rooms = four.roomList();
    scene::SceneOptions options;
    options.ceilings = true;
    std::size_t triangles = 0;
    for (auto _ : state) {
        // No catalogue is passed here, as the plan's walls and openings are built without one.
        scene::detail::Builder builder(nullptr, options);
        scene::detail::ShellMeshes shell;
        // Walls and openings are first gathered into plain lists, which the builder then turns
        // into scene meshes; both lists must be filled before the two builder steps below.
        scene::addPlanWalls(four.plan, rooms, options, shell);
        std::vector<scene::detail::OpeningInstance> instances;
        scene::collectPlanOpenings(four.plan, rooms, instances);
        builder.shell(shell);
        builder.openings(instances, nullptr);
        triangles = triangleCount(builder.scene);
        benchmark::DoNotOptimize(builder.scene);
    }
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["walls"] = static_cast<double>(four.plan.walls.size());
    state.counters["openings"] = static_cast<double>(four.plan.openings.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_PlanWalls(benchmark::State& state)
{
    const FourRooms four;
    const std::vector<const model::Room*> rooms = four.roomList();
    scene::SceneOptions options;
    options.ceilings = true;
    std::size_t tops = 0;
    for (auto _ : state) {
        // The shell meshes are filled by appending, so they start empty in each pass, and the top
        // count is that of one plan.
        scene::detail::ShellMeshes shell;
        scene::addPlanWalls(four.plan, rooms, options, shell);
        tops = shell.tops.indices.size() / 3;
        benchmark::DoNotOptimize(shell);
    }
    state.counters["topTriangles"] = static_cast<double>(tops);
}

void BM_PlanFootprint(benchmark::State& state)
{
    const FourRooms four;
    // Only the walls are kept, but the call also finds the rooms, so its full cost is timed.
    for (auto _ : state) benchmark::DoNotOptimize(model::roomsFromPlan(four.plan).walls);
}

// One band's section: the footprint minus the cuts of all eight openings.
void BM_PlanBandCut(benchmark::State& state)
{
    const FourRooms four;
    // The footprint and the cuts are prepared once; the loop times the subtraction alone.
    const std::vector<geom::Shape> walls = model::roomsFromPlan(four.plan).walls;
    std::vector<geom::Shape> cuts;
    for (const model::PlanOpening& opening : four.plan.openings) {
        const model::Wall* wall = four.plan.findWall(opening.wall);
        const geom::Vec2 a = wall->points[0];
        const geom::Vec2 b = wall->points[1];
        // The openings sit at 2000 on walls 4000 long, so the midpoint is their centre.
        const geom::Vec2 mid = (a + b) * 0.5;
        // One extra millimetre at each end: a door of 800 gives 401, a window of 1200 gives 601.
        const double half = opening.w / 2 + 1;
        // The cut runs along the wall and reaches 120 to each side of its axis, which must cover
        // the wall's thickness. Window h00 gives a rectangle from (1399, -120) sized 1202 × 240;
        // door v10 gives one from (3880, 1599) sized 240 × 802. Comparing y exactly works because
        // both ends come from the same product.
        cuts.push_back({a.y == b.y ? geom::rect(mid.x - half, mid.y - 120, 2 * half, 240)
                                   : geom::rect(mid.x - 120, mid.y - half, 240, 2 * half),
                        {}});
    }
    for (auto _ : state) benchmark::DoNotOptimize(geom::subtract(walls, cuts));
}

void BM_PlanWallTops(benchmark::State& state)
{
    const FourRooms four;
    const std::vector<geom::Shape> walls = model::roomsFromPlan(four.plan).walls;
    scene::detail::WallContext context;
    // Every room has to be in the context before tops are added, and the loop then reuses that
    // context unchanged.
    for (const model::Room& room : four.rooms) context.addRoom(room, four.plan.height);
    for (auto _ : state) {
        // A new mesh per pass, so tops from earlier iterations do not accumulate.
        scene::Mesh tops;
        context.addWallTops(tops, walls, four.plan.height);
        benchmark::DoNotOptimize(tops);
    }
}

void BM_PlanOpenings(benchmark::State& state)
{
    const FourRooms four;
    const std::vector<const model::Room*> rooms = four.roomList();
    for (auto _ : state) {
        // Collecting the openings and building them are timed together, with no walls or slabs in
        // the scene.
        std::vector<scene::detail::OpeningInstance> instances;
        scene::collectPlanOpenings(four.plan, rooms, instances);
        scene::detail::Builder builder(nullptr, scene::SceneOptions{});
        builder.openings(instances, nullptr);
        benchmark::DoNotOptimize(builder.scene);
    }
}

}  // namespace

// The unit only sets how times are printed; the shorter steps use microseconds to stay readable.
BENCHMARK(BM_BathroomRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanShellAndOpenings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanWalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanFootprint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanBandCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanWallTops)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanOpenings)->Unit(benchmark::kMicrosecond);

// Supplies main, which runs the benchmarks registered above during static initialisation.
BENCHMARK_MAIN();
