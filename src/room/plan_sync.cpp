#include "room/plan_sync.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"
#include "room/contour_walls.h"
#include "room/plan_walls.h"
#include "room/surface_kinds.h"
#include "room/wall_carry.h"
#include "room/wall_runs.h"

namespace qor::model {

namespace {

using SharedWallMap = std::shared_ptr<const WallMap>;

// Rooms a thread keeps in each of its per-room memos (wall maps, settled rooms) before it forgets them all.
constexpr std::size_t kKeptRooms = 4096;

bool isPlanBuilt(const Room& room) { return !room.wallSources.empty(); }

bool hasNothingToFollow(const Project& project)
{
    const FloorPlan& plan = project.floorPlan;
    if (!plan.walls.empty() || !plan.columns.empty() || !plan.openings.empty()) return false;
    for (const Room& room : project.rooms)
        if (isPlanBuilt(room)) return false;
    return true;
}

std::vector<SharedPlanRoom> keepLargeRegions(std::vector<SharedPlanRoom> regions, double minArea)
{
    std::vector<SharedPlanRoom> kept;
    kept.reserve(regions.size());
    for (SharedPlanRoom& region : regions)
        if (region->area >= minArea) kept.push_back(std::move(region));
    return kept;
}

// The last former opening made from the same plan opening: its id and user settings carry over.
const Opening* formerOpening(const std::vector<Opening>& former, const std::string& planOpening)
{
    const Opening* found = nullptr;
    for (const Opening& o : former)
        if (!o.planOpening.empty() && o.planOpening == planOpening) found = &o;
    return found;
}

void takePlanOpenings(Room& room, const std::vector<Opening>& planOpenings)
{
    std::vector<Opening> former = std::move(room.openings);
    room.openings.clear();
    for (Opening& o : former)
        if (o.planOpening.empty()) room.openings.push_back(o);
    for (const Opening& fresh : planOpenings) {
        // Without a plan opening id the room opening could not be told from one placed by hand and
        // would be added once more on every rebuild.
        if (fresh.planOpening.empty()) continue;
        Opening o = fresh;
        if (const Opening* before = formerOpening(former, o.planOpening)) {
            o.id = before->id;
            o.tiledReveals = before->tiledReveals;
            o.tiledHatch = before->tiledHatch;
            o.edgeJoint = before->edgeJoint;
        } else {
            o.id = newId();
        }
        room.openings.push_back(std::move(o));
    }
}

void takePlanSolids(Room& room, const std::vector<Solid>& planSolids)
{
    std::vector<std::pair<std::string, EdgeJoint>> joints;
    std::vector<Solid> kept;
    for (Solid& s : room.solids) {
        if (isPlanKey(s.id))
            joints.emplace_back(s.id, s.edgeJoint);
        else
            kept.push_back(std::move(s));
    }
    room.solids = std::move(kept);
    for (const Solid& fresh : planSolids) {
        Solid s = fresh;
        for (const auto& [id, joint] : joints)
            if (id == s.id) s.edgeJoint = joint;
        room.solids.push_back(std::move(s));
    }
}

// Where the room's old walls ran along several plan walls of the plan before the edit: none without
// that plan, and none when the room keeps its outline, whose walls then carry on as they were.
WallStretches oldStretches(const Room& room, const geom::Polygon& oldContour, const PlanRoom& region,
                           const FloorPlan* planBefore)
{
    if (!planBefore || geom::sameBits(oldContour, region.contour)) return {};
    return wallStretchesIn(*planBefore, oldContour, room.wallSources);
}

// Where the room's new walls run along several plan walls of the plan after the edit, when one of its
// old walls is a segment of a curve the edit may have straightened, or runs along a plan wall no new
// wall names: the curve or the wall goes onto the new wall along its plan wall, which may name
// another plan wall drawn in line. None without that plan.
WallStretches newStretches(const Room& room, const geom::Polygon& oldContour, const PlanRoom& region,
                           const FloorPlan* planAfter)
{
    const auto unnamed = [&region](const WallSource& s) {
        return !s.wall.empty() && std::none_of(region.wallSources.begin(), region.wallSources.end(), [&s](const WallSource& t) {
            return t.wall == s.wall && t.side == s.side;
        });
    };
    if (!planAfter || geom::sameBits(oldContour, region.contour) ||
        std::none_of(room.wallSources.begin(), room.wallSources.end(),
                     [&unnamed](const WallSource& s) { return !s.arc.empty() || unnamed(s); }))
        return {};
    return wallStretchesIn(*planAfter, region.contour, region.wallSources);
}

// Whether the plan segment is one the edit turned about an end it kept: the same wall, its points as
// many before and after, one end of the segment where it was and the other moved.
bool segmentTurnedAboutEnd(const FloorPlan& before, const FloorPlan& after, const std::string& id, int segment)
{
    const Wall* b = before.findWall(id);
    const Wall* a = after.findWall(id);
    if (!b || !a || segment < 0) return false;
    const std::vector<geom::Vec2>& was = b->points;
    const std::vector<geom::Vec2>& now = a->points;
    const auto k = static_cast<std::size_t>(segment);
    if (was.size() != now.size() || k + 1 >= was.size()) return false;
    const HeldEnds held = heldEnds(was[k], was[k + 1], now[k], now[k + 1]);
    return held == HeldEnds::Start || held == HeldEnds::End;
}

// The plan segments the room's old walls ran along that the edit turned about an end each kept; none
// without both plans, and none when the room keeps its outline.
std::vector<TurnedSegment> turnedSegments(const Room& room, const geom::Polygon& oldContour, const PlanRoom& region,
                                          const WallStretches& stretches, const FloorPlan* planBefore,
                                          const FloorPlan* planAfter)
{
    if (!planBefore || !planAfter || geom::sameBits(oldContour, region.contour)) return {};
    std::vector<TurnedSegment> turned;
    const auto add = [&](const WallSource& s) {
        const TurnedSegment t{s.wall, s.segment};
        if (s.wall.empty() || std::find(turned.begin(), turned.end(), t) != turned.end()) return;
        if (segmentTurnedAboutEnd(*planBefore, *planAfter, s.wall, s.segment)) turned.push_back(t);
    };
    for (const WallSource& s : room.wallSources) add(s);
    for (const std::vector<WallStretch>& own : stretches)
        for (const WallStretch& t : own) add(t.source);
    return turned;
}

// Per wall of a room's outline (its sources, one per wall), whether it is the face of a plan wall at
// one of its ends, shown between the faces of two other plan walls that end at the same joint: where
// three walls meet at one point, bowing or moving one of them lays bare a sliver of another's end
// between the faces of the two the room has there, and those two still make the room's corner. The
// end faces that follow no plan wall between that face and one of the two (a bowed wall's end cut
// slantwise) are of the sliver too. None without the plan.
std::vector<char> jointFaces(const std::vector<WallSource>& sources, std::size_t walls, const FloorPlan* planOrNone)
{
    const std::size_t n = sources.size();
    if (!planOrNone || n < 4 || walls != n) return {};
    const FloorPlan& plan = *planOrNone;
    const auto bare = [&sources](std::size_t k) { return sources[k].wall.empty() && sources[k].column.empty(); };
    const auto endsAt = [&plan](const Wall* wall, geom::Vec2 p) {
        return wall && !wall->points.empty() && !wall->isClosed(plan.joinTolerance) &&
               (geom::distance(wall->points.front(), p) <= plan.joinTolerance ||
                geom::distance(wall->points.back(), p) <= plan.joinTolerance);
    };
    std::vector<char> faces(n, 0);
    for (std::size_t j = 0; j < n; ++j) {
        const std::string& own = sources[j].wall;
        if (own.empty() || !sources[j].column.empty()) continue;
        // The walls beside the run of walls along this plan wall's face that this one is part of.
        std::size_t before = (j + n - 1) % n, after = (j + 1) % n;
        for (std::size_t k = 0; k < n && sources[before].wall == own; ++k) before = (before + n - 1) % n;
        for (std::size_t k = 0; k < n && sources[after].wall == own; ++k) after = (after + 1) % n;
        for (std::size_t k = 0; k < n && bare(before); ++k) before = (before + n - 1) % n;
        for (std::size_t k = 0; k < n && bare(after); ++k) after = (after + 1) % n;
        const Wall* wall = plan.findWall(own);
        const Wall* ending = plan.findWall(sources[before].wall);
        const Wall* starting = plan.findWall(sources[after].wall);
        if (!wall || !ending || !starting || ending == wall || starting == wall || wall->points.empty()) continue;
        for (const geom::Vec2 end : {wall->points.front(), wall->points.back()})
            if (endsAt(wall, end) && endsAt(ending, end) && endsAt(starting, end)) faces[j] = 1;
    }
    if (std::none_of(faces.begin(), faces.end(), [](char f) { return f != 0; })) return {};
    std::vector<char> sliver = faces;
    for (std::size_t j = 0; j < n; ++j) {
        if (!faces[j]) continue;
        for (std::size_t k = (j + 1) % n, c = 0; c < n && bare(k); ++c, k = (k + 1) % n) sliver[k] = 1;
        for (std::size_t k = (j + n - 1) % n, c = 0; c < n && bare(k); ++c, k = (k + n - 1) % n) sliver[k] = 1;
    }
    return sliver;
}

// The wall map of the room's last update when it maps the same old walls onto the same new walls:
// after one plan edit most rooms keep their outline, so their map is the one worked out last time.
// Kept per thread and room id; a key equal bit for bit gives the same map as working it out.
SharedWallMap mapRoomWalls(const Room& room, const PlanRoom& region, const FloorPlan* planBefore,
                           const FloorPlan* planAfter)
{
    struct Kept {
        std::vector<WallSource> oldSources;
        std::vector<WallSource> newSources;
        WallStretches stretches;
        WallStretches newStretches;
        std::vector<TurnedSegment> turned;
        std::vector<char> oldJointFaces;
        std::vector<char> jointFaces;
        SharedWallMap map;
    };
    thread_local std::unordered_map<std::string, Kept> kept;
    const geom::Polygon oldContour = geom::ccw(room.contour);
    WallStretches stretches = oldStretches(room, oldContour, region, planBefore);
    WallStretches after = newStretches(room, oldContour, region, planAfter);
    std::vector<TurnedSegment> turned = turnedSegments(room, oldContour, region, stretches, planBefore, planAfter);
    const bool same = geom::sameBits(oldContour, region.contour);
    std::vector<char> oldJoints = same ? std::vector<char>{} : jointFaces(room.wallSources, oldContour.size(), planBefore);
    std::vector<char> joints = same ? std::vector<char>{} : jointFaces(region.wallSources, region.contour.size(), planAfter);
    const auto it = kept.find(room.id);
    if (it != kept.end() && geom::sameBits(it->second.map->oldContour, oldContour) &&
        geom::sameBits(it->second.map->newContour, region.contour) && it->second.oldSources == room.wallSources &&
        it->second.newSources == region.wallSources && it->second.stretches == stretches &&
        it->second.newStretches == after && it->second.turned == turned && it->second.oldJointFaces == oldJoints &&
        it->second.jointFaces == joints)
        return it->second.map;
    auto map = std::make_shared<WallMap>(mapWalls(oldContour, room.wallSources, region.contour, region.wallSources,
                                                  stretches, after, turned, oldJoints, joints));
    map->roomId = room.id;
    if (kept.size() >= kKeptRooms) kept.clear();
    kept[room.id] = {room.wallSources, region.wallSources, std::move(stretches), std::move(after), std::move(turned),
                     std::move(oldJoints), std::move(joints), map};
    return map;
}

// Whether the edit bows a wall of the room into an arc or straightens one: the arcs its walls run
// along before and after differ.
bool arcsChange(const std::vector<WallSource>& before, const std::vector<WallSource>& after)
{
    const auto arcs = [](const std::vector<WallSource>& sources) {
        std::vector<std::string_view> out;
        for (const WallSource& s : sources)
            if (!s.arc.empty()) out.push_back(s.arc);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    return arcs(before) != arcs(after);
}

// The outline the plan before the edit lays out for the room, where the room's own outline differs
// from it (a column's face typed changes the outline alone) and the edit bows one of its walls into
// an arc or straightens one; null otherwise, and without both plans. The regions of the plan before
// are found with a memo of their own, so the memo of the plans synchronised stays with the plan after.
SharedPlanRoom laidOutBefore(const Room& room, const PlanRoom& region, const FloorPlan* planBefore,
                             const FloorPlan* planAfter)
{
    if (!planBefore || !planAfter || !arcsChange(room.wallSources, region.wallSources)) return nullptr;
    thread_local PlanRegionMemo memo;
    std::vector<SharedPlanRoom> found;
    roomsFromPlanAgain(*planBefore, memo, found);
    const geom::Polygon contour = geom::ccw(room.contour);
    for (SharedPlanRoom& laid : found)
        if (laid->wallSources == room.wallSources)
            return geom::sameBits(laid->contour, contour) ? nullptr : std::move(laid);
    return nullptr;
}

// updateRoomFromPlan with the wall map as the thread's memo keeps it; the annotations drawn on the
// room and the finishes the stored variants keep for it go with its walls.
SharedWallMap updateRoomFromPlanShared(Room& room, std::vector<Annotation>& annotations, std::vector<Variant>& variants,
                                       const PlanRoom& region, std::vector<std::string>& messages,
                                       const Catalog* catalog, const FloorPlan* planBefore,
                                       const FloorPlan* planAfter)
{
    // Wall-bound items follow while the room still has its old outline to measure from: the one
    // carry every wall edit makes.
    const std::optional<Room> before = catalog ? std::optional<Room>(room) : std::nullopt;
    // A wall bowed into an arc keeps what stands on it by the straight wall the plan lays in its
    // place, which straightening it gives back. Where the room's outline is not the one the plan
    // laid (a typed face of a column), the edit also lays that outline anew: what the room holds
    // goes onto the outline of the plan before the edit first, as a plan edit takes it there, and
    // from that outline with the bow.
    if (const SharedPlanRoom laid = laidOutBefore(room, region, planBefore, planAfter)) {
        carryThroughWalls(room, annotations, variants, *mapRoomWalls(room, *laid, planBefore, planBefore), messages,
                          catalog);
        room.contour = laid->contour;
    }
    SharedWallMap map = mapRoomWalls(room, region, planBefore, planAfter);
    carryThroughWalls(room, annotations, variants, *map, messages, catalog);

    takePlanOpenings(room, region.openings);
    takePlanSolids(room, region.solids);
    room.contour = region.contour;
    room.wallThickness = region.wallThickness;
    room.wallMaterial = region.wallMaterial;
    room.wallSources = region.wallSources;
    hostOnCurveStarts(room);
    if (!annotations.empty() && !map->isIdentity()) hostAnnotationsOnCurveStarts(annotations, room);
    if (before) tellNewConflicts(*before, room, messages, catalog);
    return map;
}

// A room that the update from its region left as it was, with no message: the same room and region
// give the same room, map and silence again (an update that draws an id for a new opening changes
// the room), so the room need not be written. Kept per thread and room id. The memo holds the room's
// record, which keeps it shared: a change to the room through its list goes to a copy, so a list that
// still holds this very record holds the settled room.
struct SettledRoom {
    RoomList::Record room;
    SharedPlanRoom region;  ///< never changed, so the same pointer is the same region
    SharedWallMap map;
};

std::unordered_map<std::string, SettledRoom>& settledRooms()
{
    thread_local std::unordered_map<std::string, SettledRoom> settled;
    return settled;
}

// Whether the room is the settled one: the very record, or else an equal room (a copy, or a record
// from another list), which then becomes the record the memo holds.
bool isSettledRoom(SettledRoom& settled, const RoomList& rooms, std::size_t r)
{
    if (rooms.isRecord(r, settled.room)) return true;
    if (!(*settled.room == rooms[r])) return false;
    settled.room = rooms.shared(r);
    return true;
}

// The room updated from its region, or left untouched when it is settled with it; the wall map.
// The check reads the room through const access; only a room that is updated is taken for change,
// and only after the hook, which may keep the room's record as it was.
SharedWallMap updateRoom(Project& project, std::size_t r, const SharedPlanRoom& shared, SyncReport& report,
                         const RoomChangeHook& beforeChange, const SyncOptions& options)
{
    const RoomList& rooms = project.rooms;
    const PlanRoom& region = *shared;
    auto& settled = settledRooms();
    if (const auto it = settled.find(rooms[r].id);
        it != settled.end() && (it->second.region == shared || *it->second.region == region) &&
        isSettledRoom(it->second, rooms, r))
        return it->second.map;
    if (beforeChange) beforeChange(r, false);
    // A room taking a new outline changes, so only one keeping its outline may settle; leaving a
    // room out of the memo only costs its update next time. Holding the record makes the change
    // below work on a copy of it.
    RoomList::Record before;
    if (rooms[r].contour == region.contour) before = rooms.shared(r);
    Room& room = project.rooms.edit(r);
    const std::size_t said = report.messages.size();
    SharedWallMap map = updateRoomFromPlanShared(room, project.annotations, project.variants, region, report.messages,
                                                 options.catalog, options.planBefore,
                                                 options.planBefore ? &project.floorPlan : nullptr);
    if (before && room == *before && report.messages.size() == said) {
        // Left as it was: the list takes back the record it held, which copies of the project share.
        project.rooms.put(r, before);
        if (settled.size() >= kKeptRooms) settled.clear();
        settled.insert_or_assign(before->id, SettledRoom{before, shared, map});
    } else {
        settled.erase(room.id);
    }
    return map;
}

void updateMatchedRooms(Project& project, const std::vector<SharedPlanRoom>& regions, const RoomMatch& match,
                        SyncReport& report, const RoomChangeHook& beforeChange, const SyncOptions& options)
{
    report.updated.reserve(regions.size());
    report.changes.reserve(regions.size());
    for (std::size_t g = 0; g < regions.size(); ++g) {
        const int r = match.roomOfRegion[g];
        if (r < 0) continue;
        SharedWallMap map = updateRoom(project, static_cast<std::size_t>(r), regions[g], report, beforeChange, options);
        const Room& room = std::as_const(project.rooms)[static_cast<std::size_t>(r)];
        report.changes.push_back(std::move(map));
        report.updated.push_back(room.id);
    }
}

// New rooms for the regions nobody took; a region that fills a void of a removed room stays empty.
// Returns per void whether a region still fills it.
std::vector<bool> createNewRooms(Project& project, const std::vector<SharedPlanRoom>& regions, const RoomMatch& match,
                                 SyncReport& report)
{
    std::vector<bool> voidInUse(project.floorPlan.voids.size(), false);
    std::size_t number = project.rooms.size();
    for (std::size_t g = 0; g < regions.size(); ++g) {
        if (match.roomOfRegion[g] >= 0) continue;
        if (const int v = matchVoid(project.floorPlan, regions[g]->contour); v >= 0) {
            voidInUse[static_cast<std::size_t>(v)] = true;
            continue;
        }
        ++number;
        Room room;
        room.id = newId();
        room.name = trArgs("Помещение %1", number);
        room.type = RoomKind::Room;
        room.height = project.floorPlan.height;
        // A new room has nothing drawn on it yet, nor finishes in a stored variant.
        std::vector<Annotation> none;
        std::vector<Variant> noVariants;
        updateRoomFromPlanShared(room, none, noVariants, *regions[g], report.messages, nullptr, nullptr, nullptr);
        room.ensureDefaultLight();
        report.created.push_back(room.id);
        project.rooms.push_back(std::move(room));
    }
    return voidInUse;
}

void forgetUnusedVoids(FloorPlan& plan, const std::vector<bool>& voidInUse)
{
    for (std::size_t v = voidInUse.size(); v-- > 0;)
        if (!voidInUse[v]) plan.voids.erase(plan.voids.begin() + static_cast<std::ptrdiff_t>(v));
}

}  // namespace

SyncReport syncRoomsWithPlan(Project& project, const SyncOptions& options)
{
    return syncRoomsWithPlan(project, options, {});
}

SyncReport syncRoomsWithPlan(Project& project, const SyncOptions& options, const RoomChangeHook& beforeChange)
{
    SyncReport report;
    if (hasNothingToFollow(project)) return report;

    // Regions of the plan, the small ones left out; each thread remembers the plan it saw last, so
    // that an edit finds again only the regions around what it changed.
    thread_local PlanRegionMemo memo;
    std::vector<SharedPlanRoom> found;
    report.messages = std::move(roomsFromPlanAgain(project.floorPlan, memo, found).messages);
    const std::vector<SharedPlanRoom> regions = keepLargeRegions(std::move(found), options.minArea);

    // Matched rooms take their regions; plan-built rooms without one are listed.
    const RoomMatch match = matchRoomsToPlan(project, regions, options);
    updateMatchedRooms(project, regions, match, report, beforeChange, options);
    const RoomList& rooms = project.rooms;
    for (std::size_t r = 0; r < match.roomMatched.size(); ++r)
        if (!match.roomMatched[r] && isPlanBuilt(rooms[r])) report.unbound.push_back(rooms[r].id);

    // New rooms, then the voids that no region fills any more are forgotten.
    forgetUnusedVoids(project.floorPlan, createNewRooms(project, regions, match, report));

    markUnboundRooms(project, options, report, beforeChange);
    return report;
}

SyncReport previewSync(const Project& project, const SyncOptions& options)
{
    Project copy = project;
    return syncRoomsWithPlan(copy, options);
}

WallMap updateRoomFromPlan(Room& room, const PlanRoom& region, std::vector<std::string>& messages,
                           const Catalog* catalog)
{
    std::vector<Annotation> none;
    std::vector<Variant> noVariants;
    return *updateRoomFromPlanShared(room, none, noVariants, region, messages, catalog, nullptr, nullptr);
}

void markUnboundRooms(Project& project, const SyncOptions& options, SyncReport& report,
                      const RoomChangeHook& beforeChange)
{
    std::vector<std::string> stillUnbound;
    for (const std::string& id : report.unbound) {
        const Room* room = std::as_const(project).findRoom(id);
        if (!room) continue;
        const std::string name = room->name;
        if (options.removeRoomsWithWalls && wallsOnlyOfRoom(project, *room).empty()) {
            if (beforeChange) beforeChange(project.indexOfRoom(*room), true);
            project.eraseRoom(id);
            report.removed.push_back(name);
            report.messages.push_back(titledText(name, tr("Помещение"), "Помещение удалено вместе со стенами (Ctrl+Z — вернуть)",
                                                 "Помещение «%1» удалено вместе со стенами (Ctrl+Z — вернуть)"));
        } else {
            stillUnbound.push_back(id);
            report.messages.push_back(unboundRoomText(name));
        }
    }
    report.unbound = std::move(stillUnbound);
}

std::string unboundRoomText(const std::string& name)
{
    return titledText(name, tr("Помещение"),
                      "Помещение больше не ограничено стенами плана — оставлено как было: нарисуйте стены "
                      "заново (пол и отделка подстроятся) или удалите помещение",
                      "Помещение «%1» больше не ограничено стенами плана — оставлено как было: нарисуйте стены "
                      "заново (пол и отделка подстроятся) или удалите помещение");
}

}  // namespace qor::model
