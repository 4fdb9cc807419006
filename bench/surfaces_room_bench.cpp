// Timing of laying every face of a reference bathroom: resolvedSurfacesOf (the quick path) with the
// layout caches emptied before each call, with every cache key new on each call, and with the caches
// filled; refineSurfaces (the full room solve) cold and warm; the quick path once the room solve is
// cached; and the face list alone. The program is linked with the laying functions wrapped, so each
// benchmark also reports how many lays one call makes and how long they take, summed over all threads.
//
// The bathroom: 2500 × 3000 mm inside plan walls 100 thick, the right wall an arc bulging 200 mm out,
// a door, a window with tiled reveals, three niches (one in a box), two boxes, a shower zone with a
// point drain and a tiled curb in 100 × 100 mosaic on 300 × 300 sheets, six wall items and a
// herringbone carpet on the floor. Walls and box faces are tiled 300 × 600, the floor 600 × 300,
// all with an automatic start.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/search_cache.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/plan_rooms.h"
#include "surface/face_list.h"
#include "surface/room_layout_cache.h"
#include "surface/room_surfaces.h"

using namespace qor;

namespace {

std::atomic<std::int64_t> lays{0};
std::atomic<std::int64_t> layNanoseconds{0};

}  // namespace

// The mangled names of qor::layout::layPattern(const Shape&, const LayoutParams&) and of
// layWithPattern(const std::vector<Shape>&, const LayoutParams&). The program is linked with --wrap of
// both, so every call from another file of the library comes here first. layWithPattern lays each
// of its shapes with layPattern inside its own file, where the wrap cannot see it: a call of it
// counts one lay per shape.
#define QOR_LAY_PATTERN "_ZN3qor6layout10layPatternERKNS_4geom5ShapeERKNS0_12LayoutParamsE"
#define QOR_LAY_WITH_PATTERN "_ZN3qor6layout14layWithPatternERKSt6vectorINS_4geom5ShapeESaIS3_EERKNS0_12LayoutParamsE"
layout::LayoutResult realLayPattern(const geom::Shape& face, const layout::LayoutParams& params) asm("__real_" QOR_LAY_PATTERN);
layout::LayoutResult countedLayPattern(const geom::Shape& face, const layout::LayoutParams& params) asm("__wrap_" QOR_LAY_PATTERN);
layout::LayoutResult realLayWithPattern(const std::vector<geom::Shape>& shapes, const layout::LayoutParams& params) asm("__real_" QOR_LAY_WITH_PATTERN);
layout::LayoutResult countedLayWithPattern(const std::vector<geom::Shape>& shapes, const layout::LayoutParams& params) asm("__wrap_" QOR_LAY_WITH_PATTERN);

namespace {

// Runs one laying call and adds its lays and its duration to the totals.
template <typename Lay>
layout::LayoutResult counted(std::int64_t count, Lay lay)
{
    const auto start = std::chrono::steady_clock::now();
    layout::LayoutResult result = lay();
    const auto spent = std::chrono::steady_clock::now() - start;
    lays.fetch_add(count, std::memory_order_relaxed);
    layNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count(),
                             std::memory_order_relaxed);
    return result;
}

}  // namespace

layout::LayoutResult countedLayPattern(const geom::Shape& face, const layout::LayoutParams& params)
{
    return counted(1, [&] { return realLayPattern(face, params); });
}

layout::LayoutResult countedLayWithPattern(const std::vector<geom::Shape>& shapes, const layout::LayoutParams& params)
{
    return counted(static_cast<std::int64_t>(shapes.size()), [&] { return realLayWithPattern(shapes, params); });
}

namespace {

const char* const kWallTile = "wall-300x600";
const char* const kFloorTile = "floor-600x300";
const char* const kMosaic = "mosaic-100";
const char* const kPlank = "plank-598x198";

model::Sku tile(const char* id, double length, double width)
{
    model::Sku sku;
    sku.id = id;
    sku.size = {length, width};
    return sku;
}

// The four articles; `joint` is the joint every article asks for, so a new value makes every
// layout and search key new.
model::Catalog bathCatalog(double joint = 2.0)
{
    model::Catalog catalog;
    for (model::Sku sku : {tile(kWallTile, 300, 600), tile(kFloorTile, 600, 300), tile(kPlank, 598, 198)}) {
        sku.recommendedJoint = joint;
        catalog.skus[sku.id] = sku;
    }
    model::Sku mosaic = tile(kMosaic, 300, 300);
    mosaic.kind = "mosaic";
    mosaic.chip.size = {100, 100};
    mosaic.chip.joint = joint;
    catalog.skus[mosaic.id] = mosaic;
    return catalog;
}

model::Wall planWall(const char* id, std::vector<geom::Vec2> points, double bulge = 0.0)
{
    model::Wall wall;
    wall.id = id;
    wall.points = std::move(points);
    wall.bulges = {bulge};
    wall.thickness = 100;
    return wall;
}

// The room the plan's four walls enclose: 0..2500 × 0..3000 inside, the right wall (w2) an arc of
// 200 mm sagitta on its axis, cut into chords by the plan.
model::Room planRoom()
{
    model::FloorPlan plan;
    plan.walls = {planWall("w1", {{-50, -50}, {2550, -50}}), planWall("w2", {{2550, -50}, {2550, 3050}}, 0.129),
                  planWall("w3", {{2550, 3050}, {-50, 3050}}), planWall("w4", {{-50, 3050}, {-50, -50}})};
    const model::PlanRoom found = model::roomsFromPlan(plan).rooms.at(0);
    model::Room room;
    room.id = "bath";
    room.contour = found.contour;
    room.wallSources = found.wallSources;
    room.wallThickness = found.wallThickness;
    room.wallMaterial = found.wallMaterial;
    return room;
}

// The contour segment of a straight plan wall.
int segmentOf(const model::Room& room, const std::string& wall)
{
    for (std::size_t i = 0; i < room.wallSources.size(); ++i)
        if (room.wallSources[i].wall == wall) return static_cast<int>(i);
    return -1;
}

model::Opening opening(model::OpeningKind kind, const char* id, int wall, double x, double y, double w, double h)
{
    model::Opening o;
    o.id = id;
    o.kind = kind;
    o.wall = wall;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

model::Niche niche(const char* id, int wall, double x, double y, double w, double h, double depth)
{
    model::Niche n;
    n.id = id;
    n.wall = wall;
    n.x = x;
    n.y = y;
    n.w = w;
    n.h = h;
    n.depth = depth;
    return n;
}

model::Solid box(const char* id, geom::Polygon footprint, double height)
{
    model::Solid s;
    s.id = id;
    s.footprint = std::move(footprint);
    s.height = height;
    return s;
}

model::WallItem item(const char* id, model::WallItemKind kind, int wall, std::array<double, 4> rect)
{
    model::WallItem w;
    w.id = id;
    w.kind = kind;
    w.wall = wall;
    w.rect = rect;
    return w;
}

// The shower in the corner of the left and top walls, falling to a point drain, with a curb.
model::ShowerZone showerZone()
{
    model::ShowerZone zone;
    zone.id = "S";
    zone.polygon = {{0, 2100}, {900, 2100}, {900, 3000}, {0, 3000}};
    zone.drain.at = {450, 2550};
    zone.curb.height = 100;
    return zone;
}

// Everything placed in the room. Wall positions run from the wall's left end seen from inside:
// bottom x = 2500 − plan x, top x = plan x, left x = plan y.
void furnish(model::Room& room)
{
    const int bottom = segmentOf(room, "w1");
    const int top = segmentOf(room, "w3");
    const int left = segmentOf(room, "w4");
    using model::OpeningKind;
    using model::WallItemKind;

    room.openings.push_back(opening(OpeningKind::Door, "door", bottom, 200, 0, 800, 2050));
    model::Opening window = opening(OpeningKind::Window, "window", top, 1200, 1300, 600, 900);
    window.revealDepth = 150;
    window.tiledReveals = true;
    room.openings.push_back(window);

    // A toilet installation box against the left wall and a pipe riser in the corner of the left and
    // bottom walls, up to the ceiling.
    room.solids.push_back(box("B1", {{0, 900}, {250, 900}, {250, 1500}, {0, 1500}}, 1200));
    room.solids.push_back(box("B2", {{0, 0}, {250, 0}, {250, 250}, {0, 250}}, 2700));

    room.niches.push_back(niche("N1", left, 2300, 1300, 500, 400, 100));
    room.niches.push_back(niche("N2", top, 200, 1000, 500, 300, 100));
    model::Niche onBox = niche("N3", -1, 100, 950, 400, 200, 80);
    onBox.solid = "B1";
    onBox.side = 1;  // the side facing the room
    room.niches.push_back(onBox);

    room.showerZones.push_back(showerZone());

    model::WallItem cabinet = item("cab", WallItemKind::WallCabinet, bottom, {1500, 1200, 600, 700});
    cabinet.depth = 150;
    model::WallItem cold = item("cold", WallItemKind::Water, left, {2450, 1000, 60, 60});
    cold.line = model::OutletLine::Cold;
    model::WallItem hot = item("hot", WallItemKind::Water, left, {2650, 1000, 60, 60});
    hot.line = model::OutletLine::Hot;
    room.wallItems = {cabinet,
                      item("socket1", WallItemKind::Socket, bottom, {1380, 1100, 80, 80}),
                      item("switch", WallItemKind::Switch, bottom, {1100, 900, 80, 80}),
                      item("socket2", WallItemKind::Socket, top, {2100, 1000, 80, 80}),
                      cold,
                      hot};
}

model::SurfaceFinish tiled(const char* sku)
{
    model::SurfaceFinish finish;
    finish.skuSlots = {sku};
    finish.autoStart = true;
    return finish;
}

// A herringbone carpet in the free middle of the floor.
model::Region herringbone()
{
    model::Region region;
    region.id = "carpet";
    region.polygon = geom::rect(1000, 800, 1100, 1200);
    region.skuSlots = {kPlank};
    region.params.patternId = "herringbone";
    region.autoStart = true;
    return region;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Own finishes: walls and box faces in the wall tile, the floor with the carpet, the shower planes and
// curb in mosaic. Niche and reveal faces inherit from the face they are cut into.
void finishFaces(model::Room& room, const model::Catalog& catalog)
{
    model::SurfaceFinish floor = tiled(kFloorTile);
    floor.regions.push_back(herringbone());
    for (const model::Surface& face : model::finishableSurfaces(room, catalog)) {
        const std::string& key = face.key;
        if (startsWith(key, "wall:") || startsWith(key, "solid:"))
            room.finishes[key] = tiled(kWallTile);
        else if (key == "floor")
            room.finishes[key] = floor;
        else if (startsWith(key, "shower:S:face:") || startsWith(key, "shower:S:curb:"))
            room.finishes[key] = tiled(kMosaic);
    }
}

model::Room bathRoom(const model::Catalog& catalog)
{
    model::Room room = planRoom();
    furnish(room);
    finishFaces(room, catalog);
    return room;
}

template <typename Value>
void clearSearchCache(layout::PickCache<Value>& cache)
{
    std::lock_guard lock(cache.mutex);
    cache.index.clear();
    cache.recency.clear();
}

// Empties both search caches and the room layout cache, each under its own lock. The caches have no
// clear function of their own; their members are public.
void clearLayoutCaches()
{
    clearSearchCache(layout::pickCache());
    clearSearchCache(layout::startCache());
    model::RoomLayoutCache& rooms = model::RoomLayoutCache::instance();
    std::lock_guard lock(rooms.mutex);
    rooms.entries.clear();
}

// The lays and lay time of the timed calls, per call, and what one call laid.
struct LayCounter {
    std::int64_t lays0 = lays.load();
    std::int64_t nanoseconds0 = layNanoseconds.load();
    std::int64_t calls = 0;

    void report(benchmark::State& state, const std::vector<model::ResolvedSurface>& last) const
    {
        const double n = static_cast<double>(calls);
        state.counters["lays"] = static_cast<double>(lays.load() - lays0) / n;
        state.counters["layMs"] = static_cast<double>(layNanoseconds.load() - nanoseconds0) / 1e6 / n;
        state.counters["faces"] = static_cast<double>(last.size());
        std::size_t pieces = 0;
        for (const model::ResolvedSurface& face : last) {
            pieces += face.layout.main.pieces.size();
            for (const auto& region : face.layout.regions) pieces += region.result.pieces.size();
        }
        state.counters["pieces"] = static_cast<double>(pieces);
    }
};

// What one timed call does: the quick path or a refinement from an empty memory.
std::vector<model::ResolvedSurface> quick(const model::Room& room, const model::Catalog& catalog)
{
    return model::resolvedSurfacesOf(room, catalog);
}

std::vector<model::ResolvedSurface> refine(const model::Room& room, const model::Catalog& catalog)
{
    model::Laid laid;
    return model::refineSurfaces(room, catalog, laid);
}

using Call = std::vector<model::ResolvedSurface> (*)(const model::Room&, const model::Catalog&);

// Each call starts with every layout cache empty; emptying them is not timed and lays nothing.
void cold(benchmark::State& state, Call call)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        clearLayoutCaches();
        state.ResumeTiming();
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

// Each call reads a catalogue whose joints differ from those of every earlier call in the program
// by a multiple of 0.0001 mm, so every search and room key is new while the caches keep their old
// entries.
void coldByNewKeys(benchmark::State& state, Call call)
{
    static std::int64_t calls = 0;  // over all runs and repetitions, so no joint comes back
    const model::Room room = bathRoom(bathCatalog());
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        state.PauseTiming();
        const model::Catalog catalog = bathCatalog(2.0 + 1e-4 * static_cast<double>(++calls));
        state.ResumeTiming();
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

// Calls after `fill` has filled the caches once, untimed.
void warm(benchmark::State& state, Call call, Call fill)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    clearLayoutCaches();
    fill(room, catalog);
    std::vector<model::ResolvedSurface> last;
    LayCounter counter;
    for (auto _ : state) {
        last = call(room, catalog);
        benchmark::DoNotOptimize(last);
        ++counter.calls;
    }
    counter.report(state, last);
}

void BM_QuickCold(benchmark::State& state) { cold(state, quick); }
void BM_QuickColdByNewKeys(benchmark::State& state) { coldByNewKeys(state, quick); }
void BM_QuickWarm(benchmark::State& state) { warm(state, quick, quick); }
void BM_QuickAfterRefine(benchmark::State& state) { warm(state, quick, refine); }
void BM_RefineCold(benchmark::State& state) { cold(state, refine); }
void BM_RefineWarm(benchmark::State& state) { warm(state, refine, refine); }

// The face list alone, the part of every call that lays nothing.
void BM_FaceList(benchmark::State& state)
{
    const model::Catalog catalog = bathCatalog();
    const model::Room room = bathRoom(catalog);
    std::size_t faces = 0;
    for (auto _ : state) {
        const std::vector<model::Surface> list = model::finishableSurfaces(room, catalog);
        faces = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["faces"] = static_cast<double>(faces);
}

}  // namespace

// A cold call takes long enough that the default half second would time a single one.
BENCHMARK(BM_QuickCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuickColdByNewKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_QuickWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QuickAfterRefine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefineCold)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RefineWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FaceList)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
