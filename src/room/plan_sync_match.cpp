// Matching the regions found in the plan to the rooms they continue, and to the voids of removed rooms.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "geom/polygon_bits.h"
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
    double alike = 0.0;  ///< the area shared over the larger of the two outlines: how alike they are
    bool kept = false;   ///< the pair waits for the others: its room was kept as it was, or yields to one
};

// Per room, whether it names a plan wall or column that the plan before the edit (`plan`) no longer
// had: a room kept as it was when an earlier edit took its walls out, which may lie wholly in the
// region of the room that took its place. It continues a region only after the rooms the plan still
// builds, so that it never takes over theirs. A room naming a wall or column this edit takes out was
// built by the plan until now, and vies for a region as any other.
std::vector<char> roomsKeptWithoutWalls(const Project& project, const FloorPlan& plan)
{
    std::vector<std::string_view> walls, columns;
    for (const Wall& w : plan.walls) walls.push_back(w.id);
    for (const Column& c : plan.columns) columns.push_back(c.id);
    std::sort(walls.begin(), walls.end());
    std::sort(columns.begin(), columns.end());
    const auto lacks = [](const std::vector<std::string_view>& ids, const std::string& id) {
        return !id.empty() && !std::binary_search(ids.begin(), ids.end(), std::string_view(id));
    };
    std::vector<char> kept(project.rooms.size(), 0);
    for (std::size_t r = 0; r < project.rooms.size(); ++r)
        for (const WallSource& s : project.rooms[r].wallSources)
            if (lacks(walls, s.wall) || lacks(columns, s.column)) {
                kept[r] = 1;
                break;
            }
    return kept;
}

// A room whose outline is none of the regions of the plan before the edit: one kept as it was by an
// earlier edit (a wall taken out whose stretch of the room's wall its sources name by the wall drawn
// in line with it), which the plan no longer builds. Only asked of rooms that vie for a region with
// another room the plan built, which is rare, so the plan before is read only then.
class OutlinesBefore {
public:
    explicit OutlinesBefore(const FloorPlan& plan) : plan_(plan) {}

    bool keptWithoutRegion(const Room& room)
    {
        if (!read_) {
            for (const PlanRoom& region : roomsFromPlan(plan_).rooms) contours_.push_back(region.contour);
            read_ = true;
        }
        return std::none_of(contours_.begin(), contours_.end(),
                            [&room](const geom::Polygon& c) { return geom::sameBits(c, room.contour); });
    }

private:
    const FloorPlan& plan_;
    bool read_ = false;
    std::vector<geom::Polygon> contours_;
};

// Where two plan-built rooms, neither of them kept without its walls, vie for one region, the rooms
// among them the plan before the edit no longer built are kept too: a room that continued the region
// goes on continuing it whatever share of it a room left inside it has.
void markKeptAmongRivals(const Project& project, std::vector<Pair>& byRatio, std::vector<Pair>& byOverlap,
                         const SyncOptions& options)
{
    if (!options.planBefore) return;
    std::vector<std::pair<int, int>> byRegion;  // region, room
    for (const Pair& p : byRatio)
        if (!p.kept && !project.rooms[static_cast<std::size_t>(p.room)].wallSources.empty())
            byRegion.emplace_back(p.region, p.room);
    std::sort(byRegion.begin(), byRegion.end());
    std::vector<int> rivals;
    for (std::size_t k = 0; k + 1 < byRegion.size(); ++k)
        if (byRegion[k].first == byRegion[k + 1].first) {
            rivals.push_back(byRegion[k].second);
            rivals.push_back(byRegion[k + 1].second);
        }
    if (rivals.empty()) return;
    std::sort(rivals.begin(), rivals.end());
    rivals.erase(std::unique(rivals.begin(), rivals.end()), rivals.end());
    OutlinesBefore before(*options.planBefore);
    std::vector<int> kept;
    for (const int r : rivals)
        if (before.keptWithoutRegion(project.rooms[static_cast<std::size_t>(r)])) kept.push_back(r);
    for (std::vector<Pair>* pairs : {&byRatio, &byOverlap})
        for (Pair& p : *pairs)
            if (std::binary_search(kept.begin(), kept.end(), p.room)) p.kept = true;
}

// A region a kept room vies for with rooms the plan builds is theirs when one of them is at least as
// alike to it as the kept room: the kept room lies inside the region of the room that took its place.
// Where the kept room is the more alike, the region is the kept room's own again (the walls that made
// the rooms one region closed between them), and the rooms the plan builds wait for it instead: a room
// that took the region of both, its outline holding each of the two regions whole, goes on with the
// other one, not with the larger.
void yieldToTheMoreAlike(std::vector<Pair>& byRatio, std::vector<Pair>& byOverlap)
{
    std::vector<std::pair<int, int>> turned;  // region, room: pairs whose waiting turns round
    for (const Pair& k : byRatio) {
        if (!k.kept) continue;
        bool rivals = false, lessAlike = true;
        for (const Pair& p : byRatio)
            if (!p.kept && p.region == k.region) {
                rivals = true;
                lessAlike = lessAlike && p.alike < k.alike;
            }
        if (!rivals || !lessAlike) continue;
        turned.emplace_back(k.region, k.room);
        for (const Pair& p : byRatio)
            if (!p.kept && p.region == k.region) turned.emplace_back(p.region, p.room);
    }
    if (turned.empty()) return;
    std::sort(turned.begin(), turned.end());
    turned.erase(std::unique(turned.begin(), turned.end()), turned.end());
    for (std::vector<Pair>* pairs : {&byRatio, &byOverlap})
        for (Pair& p : *pairs)
            if (std::binary_search(turned.begin(), turned.end(), std::pair<int, int>{p.region, p.room})) p.kept = !p.kept;
}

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
void pairLoneRoom(const Project& project, const std::vector<char>& takesPart, RoomMatch& match)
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

/// A room's outline as measured by the last call, with the regions it shared area with then.
struct RoomSeen {
    bool valid = false;      ///< the room took part in the match
    bool planBuilt = false;  ///< the room had wall sources
    RoomList::Record room;   ///< the room's record then, or one with the same outline found since
    geom::Polygon contour;
    geom::Polygon turned;  ///< the measured outline's own copy, when it was turned
    double area = 0.0;
    geom::Box box;
    std::vector<std::pair<const PlanRoom*, double>> shares;  ///< region, area shared; in region order
};

/// What the last call on this thread measured. Its regions are held, so no region made since can
/// take the address of one of them; a region's outline never changes. So a room whose outline has the
/// same bits shares with a region still given what it shared then, and only the regions new to this
/// call are measured against it.
struct MatchMemo {
    std::vector<SharedPlanRoom> regions;
    std::vector<std::size_t> givenAt;  ///< per region, its index in the call's list
    std::vector<Outline> outlines;  ///< per region
    std::vector<RoomSeen> rooms;    ///< by room index
    std::vector<const PlanRoom*> given;  ///< the regions in the order the call was given them
    bool adoptDrawnRooms = false;        ///< the call's option
    std::vector<char> kept;              ///< per room, roomsKeptWithoutWalls then
    RoomMatch match;                     ///< what the call gave
};

// Up to this many rooms measured again, each tries every region instead of a grid of their boxes.
constexpr std::size_t kRoomsMeasuredByScan = 4;

// The memo's index of a region the last call held, or -1.
int memoIndexOf(const MatchMemo& memo, const PlanRoom* region)
{
    const auto k = std::lower_bound(memo.regions.begin(), memo.regions.end(), region,
                                    [](const SharedPlanRoom& a, const PlanRoom* b) { return a.get() < b; });
    return k != memo.regions.end() && k->get() == region ? static_cast<int>(k - memo.regions.begin()) : -1;
}

// regionsNow when every region of the last call that is still given stands where it stood, and the
// others are new and each given once, as they are while a plan is edited; nullopt otherwise.
std::optional<std::vector<int>> regionsInPlace(const MatchMemo& memo, const std::vector<SharedPlanRoom>& regions)
{
    if (memo.givenAt.size() != memo.regions.size()) return std::nullopt;
    std::vector<int> index(memo.regions.size(), -1);
    std::vector<char> hit(regions.size(), 0);
    for (std::size_t k = 0; k < memo.regions.size(); ++k) {
        const std::size_t g = memo.givenAt[k];
        if (g >= regions.size() || regions[g] != memo.regions[k]) continue;
        index[k] = static_cast<int>(g);
        hit[g] = 1;
    }
    std::vector<const PlanRoom*> others;
    for (std::size_t g = 0; g < regions.size(); ++g) {
        if (hit[g]) continue;
        if (memoIndexOf(memo, regions[g].get()) >= 0) return std::nullopt;
        others.push_back(regions[g].get());
    }
    std::sort(others.begin(), others.end());
    if (std::adjacent_find(others.begin(), others.end()) != others.end()) return std::nullopt;
    return index;
}

// The index of each of the last call's regions in this call's, or -1. A region listed twice is
// never taken over, so the memo is forgotten then.
std::vector<int> regionsNow(MatchMemo& memo, const std::vector<SharedPlanRoom>& regions)
{
    if (std::optional<std::vector<int>> index = regionsInPlace(memo, regions)) return std::move(*index);
    std::vector<std::pair<const PlanRoom*, int>> now;
    now.reserve(regions.size());
    for (std::size_t g = 0; g < regions.size(); ++g) now.emplace_back(regions[g].get(), static_cast<int>(g));
    std::sort(now.begin(), now.end());
    const auto twice = [](const auto& a, const auto& b) { return a.first == b.first; };
    if (std::adjacent_find(now.begin(), now.end(), twice) != now.end()) {
        memo = MatchMemo{};
        return {};
    }
    std::vector<int> index(memo.regions.size(), -1);
    for (std::size_t k = 0; k < memo.regions.size(); ++k) {
        const PlanRoom* p = memo.regions[k].get();
        const auto it = std::lower_bound(now.begin(), now.end(), std::pair<const PlanRoom*, int>{p, -1});
        if (it != now.end() && it->first == p) index[k] = it->second;
    }
    return index;
}

// This call's index of a region the last call held, or -1.
int regionIndexNow(const MatchMemo& memo, const std::vector<int>& moved, const PlanRoom* region)
{
    const int k = memoIndexOf(memo, region);
    return k < 0 ? -1 : moved[static_cast<std::size_t>(k)];
}

// The outline of every region: those of the last call are moved out of the memo, the others are
// measured and listed in `fresh`.
std::vector<Outline> regionOutlines(MatchMemo& memo, const std::vector<int>& moved,
                                    const std::vector<SharedPlanRoom>& regions, std::vector<int>& fresh)
{
    std::vector<Outline> outlines(regions.size());
    std::vector<char> taken(regions.size(), 0);
    for (std::size_t k = 0; k < moved.size(); ++k) {
        if (moved[k] < 0) continue;
        outlines[static_cast<std::size_t>(moved[k])] = std::move(memo.outlines[k]);
        taken[static_cast<std::size_t>(moved[k])] = 1;
    }
    for (std::size_t g = 0; g < regions.size(); ++g) {
        if (taken[g]) continue;
        outlines[g] = measure(regions[g]->contour);
        fresh.push_back(static_cast<int>(g));
    }
    return outlines;
}

// Keeps this call's regions, sorted by address, with their outlines for the next call to look up.
void keepRegions(MatchMemo& memo, const std::vector<SharedPlanRoom>& regions, std::vector<Outline>&& outlines)
{
    std::vector<std::size_t> order(regions.size());
    for (std::size_t g = 0; g < order.size(); ++g) order[g] = g;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return regions[a].get() < regions[b].get(); });
    memo.regions.clear();
    memo.givenAt.clear();
    memo.outlines.clear();
    for (const std::size_t g : order) {
        memo.regions.push_back(regions[g]);
        memo.givenAt.push_back(g);
        memo.outlines.push_back(std::move(outlines[g]));
    }
}

// Whether the call is the last one again: the very regions in the same order, the same option, and
// every room taking part or not as it did, plan-built or not as it was, and with the outline it had.
// The pairs are made of nothing else, so the match is the last one.
bool sameCallAsLast(const MatchMemo& memo, const Project& project, const std::vector<SharedPlanRoom>& regions,
                    const SyncOptions& options, const std::vector<char>& seen, const std::vector<char>& kept)
{
    if (memo.given.size() != regions.size() || memo.rooms.size() != project.rooms.size() ||
        memo.adoptDrawnRooms != options.adoptDrawnRooms || memo.match.roomMatched.size() != project.rooms.size() ||
        memo.kept != kept)
        return false;
    for (std::size_t g = 0; g < regions.size(); ++g)
        if (memo.given[g] != regions[g].get()) return false;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        const RoomSeen& was = memo.rooms[r];
        if (was.planBuilt != !project.rooms[r].wallSources.empty() || was.valid != (seen[r] != 0)) return false;
    }
    return true;
}

}  // namespace

RoomMatch matchRoomsToPlan(const Project& project, const std::vector<SharedPlanRoom>& regions,
                           const SyncOptions& options)
{
    RoomMatch match;
    match.roomOfRegion.assign(regions.size(), -1);
    match.roomMatched.assign(project.rooms.size(), false);
    thread_local MatchMemo memo;

    // Rooms: which outlines are as the last call measured them.
    const auto takesPartIn = [&options](const Room& room) {
        return room.contour.size() >= 3 && (!room.wallSources.empty() || options.adoptDrawnRooms);
    };
    std::vector<char> seen(project.rooms.size(), 0);
    std::size_t toMeasure = 0;
    const auto markSeen = [&] {
        toMeasure = 0;
        for (std::size_t r = 0; r < project.rooms.size(); ++r) {
            const Room& room = project.rooms[r];
            seen[r] = 0;
            if (!takesPartIn(room)) continue;
            // The very record measured has that outline; another one is compared bit for bit.
            seen[r] = r < memo.rooms.size() && memo.rooms[r].valid &&
                      (project.rooms.isRecord(r, memo.rooms[r].room) || geom::sameBits(memo.rooms[r].contour, room.contour));
            if (!seen[r]) ++toMeasure;
        }
    };
    markSeen();
    const std::vector<char> kept =
        roomsKeptWithoutWalls(project, options.planBefore ? *options.planBefore : project.floorPlan);
    if (toMeasure == 0 && sameCallAsLast(memo, project, regions, options, seen, kept)) return memo.match;

    // Regions: those of the last call keep their measured outlines, the others are measured.
    const std::size_t roomsHeld = memo.rooms.size();
    const std::vector<int> moved = regionsNow(memo, regions);
    // A memo forgotten for a region listed twice measured no room either.
    if (memo.rooms.size() != roomsHeld) markSeen();
    std::vector<int> newRegions;
    std::vector<Outline> outlines = regionOutlines(memo, moved, regions, newRegions);
    // Only regions whose boxes touch a room's can share area with it; they come in ascending order,
    // as a scan of every region meets them.
    BoxGrid regionGrid;
    if (toMeasure > kRoomsMeasuredByScan) {
        std::vector<geom::Box> regionBoxes;
        regionBoxes.reserve(regions.size());
        for (const Outline& o : outlines) regionBoxes.push_back(o.box);
        regionGrid = makeBoxGrid(std::move(regionBoxes));
    }
    memo.rooms.resize(project.rooms.size());

    // Candidate pairs: plan-built rooms by the larger of their shares, drawn rooms only by a large
    // share both ways; plan-built rooms also keep every overlap as a fallback.
    std::vector<Pair> byRatio;
    std::vector<Pair> byOverlap;
    byRatio.reserve(project.rooms.size());
    byOverlap.reserve(project.rooms.size());
    std::vector<char> takesPart(project.rooms.size(), 0);
    std::vector<std::pair<int, double>> shares;
    for (std::size_t r = 0; r < project.rooms.size(); ++r) {
        const Room& room = project.rooms[r];
        RoomSeen& was = memo.rooms[r];
        was.planBuilt = !room.wallSources.empty();
        was.room = project.rooms.shared(r);
        if (!takesPartIn(room)) {
            was.valid = false;
            continue;
        }
        const bool planBuilt = !room.wallSources.empty();
        shares.clear();
        Outline outline;
        if (seen[r]) {
            // The outline as measured, read where the memo keeps it.
            outline.source = was.turned.empty() ? &room.contour : &was.turned;
            outline.area = was.area;
            outline.box = was.box;
            if (outline.area <= 0) continue;
            for (const auto& [region, shared] : was.shares)
                if (const int g = regionIndexNow(memo, moved, region); g >= 0) shares.emplace_back(g, shared);
            for (const int g : newRegions)
                if (const double shared = sharedArea(outline, outlines[static_cast<std::size_t>(g)]); shared > 0)
                    shares.emplace_back(g, shared);
            std::sort(shares.begin(), shares.end());
        } else {
            outline = measure(room.contour);
            was.valid = true;
            was.contour = room.contour;
            was.turned = outline.turned;
            was.area = outline.area;
            was.box = outline.box;
            was.shares.clear();
            if (outline.area <= 0) continue;
            const auto tryRegion = [&](std::size_t g) {
                if (const double shared = sharedArea(outline, outlines[g]); shared > 0)
                    shares.emplace_back(static_cast<int>(g), shared);
            };
            if (toMeasure > kRoomsMeasuredByScan) {
                for (const int near : candidates(regionGrid, outline.box, regions.size())) tryRegion(static_cast<std::size_t>(near));
            } else {
                for (std::size_t g = 0; g < regions.size(); ++g) tryRegion(g);
            }
        }
        takesPart[r] = 1;
        was.shares.clear();
        for (const auto& [near, shared] : shares) {
            const auto g = static_cast<std::size_t>(near);
            was.shares.emplace_back(regions[g].get(), shared);
            const double larger = std::max(outline.area, outlines[g].area);
            const Pair pair{static_cast<int>(r), near, shared / std::min(outline.area, outlines[g].area), shared,
                            shared / larger, kept[r] != 0};
            if (planBuilt) {
                byOverlap.push_back(pair);
                if (pair.ratio >= 0.3) byRatio.push_back(pair);
            } else if (pair.ratio >= 0.5 && shared / larger >= 0.5) {
                byRatio.push_back(pair);
            }
        }
    }

    keepRegions(memo, regions, std::move(outlines));
    markKeptAmongRivals(project, byRatio, byOverlap, options);
    yieldToTheMoreAlike(byRatio, byOverlap);

    // Best shares first, then the largest overlaps for what is left; the rooms the plan still builds
    // before those kept without their walls.
    std::stable_sort(byRatio.begin(), byRatio.end(), [](const Pair& a, const Pair& b) {
        if (a.kept != b.kept) return b.kept;
        return a.ratio != b.ratio ? a.ratio > b.ratio : a.shared > b.shared;
    });
    pairInOrder(byRatio, match);
    std::stable_sort(byOverlap.begin(), byOverlap.end(), [](const Pair& a, const Pair& b) {
        return a.kept != b.kept ? b.kept : a.shared > b.shared;
    });
    pairInOrder(byOverlap, match);

    pairLoneRoom(project, takesPart, match);
    memo.given.clear();
    for (const SharedPlanRoom& region : regions) memo.given.push_back(region.get());
    memo.adoptDrawnRooms = options.adoptDrawnRooms;
    memo.kept = kept;
    memo.match = match;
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
