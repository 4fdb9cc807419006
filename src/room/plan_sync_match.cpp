// Matching the regions found in the plan to the rooms they continue, and to the voids of removed rooms.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geom/polygon.h"
#include "room/outline_overlap.h"
#include "room/plan_room_index.h"
#include "room/plan_sync.h"

namespace qor::model {

namespace {

// An outline measured once: the pair loops compare every room with every region. A counter-clockwise
// outline is read where it stands, the others are turned into `turned`; the outline measured must
// outlive it.
struct Outline {
    const geom::Polygon* source = nullptr;
    geom::Polygon turned;
    double area = 0.0;
    geom::Box box;

    const geom::Polygon& polygon() const { return turned.empty() ? *source : turned; }
};

Outline measure(const geom::Polygon& polygon)
{
    Outline o;
    o.source = &polygon;
    // A counter-clockwise outline's area is the size of the signed area already summed.
    const double signedArea = geom::signedArea(polygon);
    if (signedArea < 0.0) o.turned = geom::ccw(polygon);
    o.area = o.turned.empty() ? std::abs(signedArea) : geom::absArea(o.turned);
    o.box = geom::bounds(o.polygon());
    return o;
}

// Area shared by two outlines. Outlines whose boxes do not overlap share nothing, which spares the
// polygon intersection for all but the neighbouring pairs.
double sharedArea(const Outline& a, const Outline& b)
{
    if (a.box.maxX <= b.box.minX || b.box.maxX <= a.box.minX || a.box.maxY <= b.box.minY ||
        b.box.maxY <= a.box.minY)
        return 0.0;
    return outlineOverlap(a.polygon(), b.polygon());
}

// The regions that may share area with an outline of this box, ascending; every region for a box
// that is not finite, whose comparisons the grid cannot answer as the pair test does.
std::vector<int> candidates(const BoxGrid& grid, const geom::Box& box, std::size_t count)
{
    if (std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY))
        return boxesNear(grid, box);
    std::vector<int> every(count);
    for (std::size_t g = 0; g < count; ++g) every[g] = static_cast<int>(g);
    return every;
}

struct Pair {
    int room = 0;
    int region = 0;
    double ratio = 0.0;
    double shared = 0.0;
};

void pairInOrder(const std::vector<Pair>& pairs, RoomMatch& match)
{
    for (const Pair& p : pairs) {
        if (match.roomMatched[static_cast<std::size_t>(p.room)]) continue;
        if (match.roomOfRegion[static_cast<std::size_t>(p.region)] >= 0) continue;
        match.roomMatched[static_cast<std::size_t>(p.room)] = true;
        match.roomOfRegion[static_cast<std::size_t>(p.region)] = p.room;
    }
}

// A plan moved as a whole keeps its single room: the one plan-built room and the one region left.
void pairLoneRoom(const Project& project, const std::vector<bool>& takesPart, RoomMatch& match)
{
    int planRoom = -1;
    int planRooms = 0;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        if (project.rooms[r].wallSources.empty()) continue;
        if (match.roomMatched[r]) return;
        ++planRooms;
        planRoom = static_cast<int>(r);
    }
    if (planRooms != 1 || !takesPart[static_cast<std::size_t>(planRoom)]) return;
    const auto unpaired = std::count(match.roomOfRegion.begin(), match.roomOfRegion.end(), -1);
    if (unpaired != 1) return;
    const auto region = std::find(match.roomOfRegion.begin(), match.roomOfRegion.end(), -1);
    *region = planRoom;
    match.roomMatched[static_cast<std::size_t>(planRoom)] = true;
}

}  // namespace

RoomMatch matchRoomsToPlan(const Project& project, const std::vector<SharedPlanRoom>& regions,
                           const SyncOptions& options)
{
    RoomMatch match;
    match.roomOfRegion.assign(regions.size(), -1);
    match.roomMatched.assign(project.rooms.size(), false);

    std::vector<Outline> regionOutlines;
    regionOutlines.reserve(regions.size());
    std::vector<geom::Box> regionBoxes;
    regionBoxes.reserve(regions.size());
    for (const SharedPlanRoom& region : regions) {
        regionOutlines.push_back(measure(region->contour));
        regionBoxes.push_back(regionOutlines.back().box);
    }
    // Only regions whose boxes touch a room's can share area with it; they come in ascending order,
    // as a scan of every region meets them.
    const BoxGrid regionGrid = makeBoxGrid(std::move(regionBoxes));

    // Candidate pairs: plan-built rooms by the larger of their shares, drawn rooms only by a large
    // share both ways; plan-built rooms also keep every overlap as a fallback.
    std::vector<Pair> byRatio;
    std::vector<Pair> byOverlap;
    byRatio.reserve(project.rooms.size());
    byOverlap.reserve(project.rooms.size());
    std::vector<bool> takesPart(project.rooms.size(), false);
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        const Room& room = project.rooms[r];
        const bool planBuilt = !room.wallSources.empty();
        if (room.contour.size() < 3 || !(planBuilt || options.adoptDrawnRooms)) continue;
        const Outline outline = measure(room.contour);
        if (outline.area <= 0) continue;
        takesPart[r] = true;
        for (const int near : candidates(regionGrid, outline.box, regions.size())) {
            const auto g = static_cast<std::size_t>(near);
            const double shared = sharedArea(outline, regionOutlines[g]);
            if (shared <= 0) continue;
            const double larger = std::max(outline.area, regionOutlines[g].area);
            const Pair pair{static_cast<int>(r), static_cast<int>(g),
                            shared / std::min(outline.area, regionOutlines[g].area), shared};
            if (planBuilt) {
                byOverlap.push_back(pair);
                if (pair.ratio >= 0.3) byRatio.push_back(pair);
            } else if (pair.ratio >= 0.5 && shared / larger >= 0.5) {
                byRatio.push_back(pair);
            }
        }
    }

    // Best shares first, then the largest overlaps for what is left.
    std::stable_sort(byRatio.begin(), byRatio.end(), [](const Pair& a, const Pair& b) {
        return a.ratio != b.ratio ? a.ratio > b.ratio : a.shared > b.shared;
    });
    pairInOrder(byRatio, match);
    std::stable_sort(byOverlap.begin(), byOverlap.end(), [](const Pair& a, const Pair& b) { return a.shared > b.shared; });
    pairInOrder(byOverlap, match);

    pairLoneRoom(project, takesPart, match);
    return match;
}

int matchVoid(const FloorPlan& plan, const geom::Polygon& outline)
{
    const Outline region = measure(outline);
    if (region.area <= 0) return -1;
    for (std::size_t v = 0; v < plan.voids.size(); ++v) {
        const Outline gap = measure(plan.voids[v]);
        if (gap.area <= 0) continue;
        if (sharedArea(region, gap) >= 0.9 * std::max(region.area, gap.area)) return static_cast<int>(v);
    }
    return -1;
}

}  // namespace qor::model
