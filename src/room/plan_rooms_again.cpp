// Finding the regions of a plan again from those of the plan before it. Only around the footprints
// that differ are the walls united and cut out of a frame again, inside a window that holds every
// region the differing footprints touch; the other regions are the memo's. A region that nothing
// changed touches is the same region in both plans, since all that bounds it is unchanged.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/fnv_hash.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"
#include "room/plan_room_build.h"
#include "room/plan_rooms.h"

namespace qor::model {
namespace {

// Reach of a changed footprint, mm: regions whose bounds come this close are found again.
constexpr double kTouch = 1.0;
// Margin of the window beyond the regions it holds, mm, so that none of them reaches its frame.
constexpr double kWindowMargin = 10.0;

/// Where the shapes differ from the memo's.
struct ShapeChange {
    geom::Box box;          ///< bounds of every shape without an equal partner on the other side
    bool any = false;       ///< some shape has none
    bool wallKept = false;  ///< an unchanged shape has area, so the walls still unite to something
};

ShapeChange compareShapes(const std::vector<geom::Shape>& before, const std::vector<geom::Shape>& after)
{
    // The shapes before by hash in a sorted list rather than a hash map: one allocation instead of
    // one per shape. Which of several equal shapes pairs makes no difference, as they are equal.
    std::vector<std::pair<std::uint64_t, std::size_t>> byHash;
    byHash.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) byHash.emplace_back(shapeHash(before[i]), i);
    std::sort(byHash.begin(), byHash.end());
    std::vector<bool> paired(before.size(), false);
    ShapeChange change;
    const auto note = [&change](const geom::Shape& s) {
        change.any = true;
        for (const geom::Vec2 p : s.outer) change.box.expand(p);
    };
    for (const geom::Shape& s : after) {
        const std::uint64_t h = shapeHash(s);
        auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<std::uint64_t, std::size_t>{h, 0});
        while (it != byHash.end() && it->first == h && (paired[it->second] || !(before[it->second] == s))) ++it;
        if (it == byHash.end() || it->first != h) {
            note(s);
            continue;
        }
        paired[it->second] = true;
        if (geom::absArea(s.outer) >= 1.0) change.wallKept = true;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) note(before[i]);
    return change;
}

bool insideFrame(const geom::Box& b, const geom::Box& frame)
{
    return b.minX > frame.minX + 0.001 && b.minY > frame.minY + 0.001 && b.maxX < frame.maxX - 0.001 &&
           b.maxY < frame.maxY - 0.001;
}

void keepRegions(std::vector<geom::Shape> regions, bool inFoundOrder, PlanRegionMemo& memo)
{
    memo.regions = std::move(regions);
    memo.regionBoxes.clear();
    for (const geom::Shape& region : memo.regions) memo.regionBoxes.push_back(geom::bounds(region.outer));
    memo.inFoundOrder = inFoundOrder;
}

void findAfresh(const std::vector<geom::Shape>& shapes, PlanRegionMemo& memo)
{
    const std::vector<geom::Shape> walls = geom::unite(shapes, {});
    memo.walled = !walls.empty();
    keepRegions(memo.walled ? enclosedRegions(walls) : std::vector<geom::Shape>{}, true, memo);
}

// Whether a box reaches past the extent of every wall and column: a connected area holding such a
// point is part of the plan's outside, which surrounds the extent.
bool beyondExtent(const geom::Box& b, const geom::Box& extent)
{
    return b.minX < extent.minX - kTouch || b.minY < extent.minY - kTouch || b.maxX > extent.maxX + kTouch ||
           b.maxY > extent.maxY + kTouch;
}

// The regions found again around the change; false when a region there reaches the window's frame
// without reaching past the walls' extent (it may be enclosed beyond the window), or when a region has
// more than one hole. A region reaching past the extent is the outside, as a fresh derivation finds.
bool findAgain(const std::vector<geom::Shape>& shapes, const ShapeChange& change, PlanRegionMemo& memo)
{
    // The order of several holes in one region follows the union of the whole plan, even of a
    // region nothing touched, so such regions are only ever found afresh.
    if (std::any_of(memo.regions.begin(), memo.regions.end(), [](const geom::Shape& r) { return r.holes.size() > 1; }))
        return false;
    const geom::Box touched = grownBox(change.box, kTouch);
    std::vector<geom::Shape> regions;
    geom::Box window = touched;
    for (std::size_t r = 0; r < memo.regions.size(); ++r) {
        const geom::Box& b = memo.regionBoxes[r];
        if (boxesTouch(b, touched)) {
            window.expand({b.minX, b.minY});
            window.expand({b.maxX, b.maxY});
        } else {
            regions.push_back(std::move(memo.regions[r]));
        }
    }
    window = grownBox(window, kWindowMargin);
    std::vector<geom::Shape> near;
    geom::Box extent;
    for (const geom::Shape& s : shapes) {
        const geom::Box b = geom::bounds(s.outer);
        extent.expand({b.minX, b.minY});
        extent.expand({b.maxX, b.maxY});
        if (boxesTouch(b, window)) near.push_back(s);
    }
    const geom::Polygon rect =
        geom::rect(window.minX, window.minY, window.maxX - window.minX, window.maxY - window.minY);
    for (geom::Shape& region : geom::subtract({{rect, {}}}, geom::unite(near, {}))) {
        // Regions away from the change were kept above; what reaches the frame there is the outside.
        const geom::Box b = geom::bounds(region.outer);
        if (!boxesTouch(b, touched)) continue;
        if (!insideFrame(b, window)) {
            if (beyondExtent(b, extent)) continue;
            return false;
        }
        if (region.holes.size() > 1) return false;
        regions.push_back(std::move(region));
    }
    keepRegions(std::move(regions), false, memo);
    return true;
}

}  // namespace

std::uint64_t shapeHash(const geom::Shape& s)
{
    std::uint64_t h = geom::polygonHash(kFnvOffsetBasis, s.outer);
    for (const geom::Polygon& hole : s.holes) h = geom::polygonHash(h, hole);
    return h;
}

PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo)
{
    std::vector<SharedPlanRoom> rooms;
    PlanRooms result = roomsFromPlanAgain(plan, memo, rooms);
    takeRoomsInto(result, rooms);
    return result;
}

PlanRooms roomsFromPlanAgain(const FloorPlan& plan, PlanRegionMemo& memo, std::vector<SharedPlanRoom>& rooms)
{
    PlanRooms result;
    rooms.clear();
    PlanRoomInputs in;
    const std::vector<geom::Shape> shapes = readPlanWalls(plan, in, result, &memo.segments);
    // Compared as the booleans take them in, so that a footprint moved by less than their grid
    // (a wall's direction recomputed from a moved end) finds nothing again.
    std::vector<geom::Shape> inputs;
    inputs.reserve(shapes.size());
    for (const geom::Shape& s : shapes) inputs.push_back(geom::booleanInput(s));
    const ShapeChange change = memo.seen ? compareShapes(memo.shapes, inputs) : ShapeChange{};
    if (!memo.seen || change.any) {
        const bool again = memo.seen && memo.walled && change.wallKept && findAgain(shapes, change, memo);
        if (!again) findAfresh(shapes, memo);
    }
    memo.shapes = std::move(inputs);
    memo.seen = true;
    if (!memo.walled) return result;
    if (!memo.kept) memo.kept = std::make_shared<KeptPlanRooms>();
    if (buildPlanRooms(in, memo.regions, result, rooms, memo.kept.get()) > 1 && !memo.inFoundOrder) {
        // Messages of several regions follow the order in which a fresh derivation finds them.
        memo.seen = false;
        return roomsFromPlanAgain(plan, memo, rooms);
    }
    return result;
}

}  // namespace qor::model
