#include "room/plan_rooms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/plan_islands.h"
#include "room/plan_room_build.h"
#include "room/plan_room_openings.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Whether a is lower than b: smaller y, or within 1e-6 in y with smaller x.
bool lowerPoint(Vec2 a, Vec2 b)
{
    if (std::fabs(a.y - b.y) > 1e-6) return a.y < b.y;
    return a.x < b.x;
}

// Whether point p between a and b can go: it repeats a, or the outline runs straight on through it.
bool removable(Vec2 a, Vec2 p, Vec2 b)
{
    if (distance(p, a) < 0.05) return true;
    const Vec2 ab = b - a;
    const double len = std::hypot(ab.x, ab.y);
    if (!(len > 1e-9)) return false;
    return std::fabs(geom::cross(ab, p - a)) / len < 0.01 && geom::dot(b - p, p - a) > 0.0;
}

// One pass over the outline; a removed point's successor is examined against the same predecessor.
bool simplifyPass(geom::Polygon& points)
{
    geom::Polygon kept;
    kept.reserve(points.size());
    const std::size_t n = points.size();
    for (std::size_t j = 0; j < n; ++j) {
        if (kept.size() + (n - j) < 3) {
            kept.insert(kept.end(), points.begin() + static_cast<std::ptrdiff_t>(j), points.end());
            break;
        }
        const Vec2 a = kept.empty() ? points.back() : kept.back();
        const Vec2 b = j + 1 < n ? points[j + 1] : kept.front();
        if (!removable(a, points[j], b)) kept.push_back(points[j]);
    }
    const bool removed = kept.size() < points.size();
    points = std::move(kept);
    return removed;
}

// Footprints of the walls below the storey height, united per wall in ascending wall index.
std::vector<LowWallUnion> lowWallUnions(const FloorPlan& plan)
{
    // Without a low wall every piece would be a faceless joining partner.
    if (std::all_of(plan.walls.begin(), plan.walls.end(), [&](const Wall& w) { return w.isFullHeight(plan); }))
        return {};
    std::map<int, std::vector<geom::Shape>> byWall;
    for (const PlanSegment& piece : planWallsToSegments(plan, false, nullptr))
        if (piece.hasFaces) byWall[piece.wall].push_back({geom::ccw(segmentFootprint(piece)), {}});
    std::vector<LowWallUnion> unions;
    for (const auto& [wall, shapes] : byWall) unions.push_back({wall, geom::unite(shapes, {})});
    return unions;
}

// Source, thickness and material of every edge, looking only at the items within reach of it.
void matchEdges(const PlanRoomInputs& in, PlanRoom& room)
{
    const std::size_t n = room.contour.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = room.contour[i];
        const Vec2 q = room.contour[(i + 1) % n];
        const geom::Box near = pointBox((p + q) * 0.5);
        std::vector<int> columns;
        for (const int entry : boxesNear(in.columnReach, near)) columns.push_back(in.columns[entry]);
        EdgeSource s = matchEdgeSourceAmong(p, q, in.pieces, boxesNear(in.pieceReach, near), *in.plan, columns);
        room.wallSources.push_back(std::move(s.source));
        room.wallThickness.push_back(s.thickness);
        room.wallMaterial.push_back(s.material);
    }
}

// The plan openings the room takes, in plan order, each checked against its room wall's length.
void takeOpenings(const PlanRoomInputs& in, PlanRoom& room, std::vector<std::string>& messages)
{
    Room walls;
    walls.contour = room.contour;
    walls.wallSources = room.wallSources;
    for (const int entry : boxesNear(in.openingReach, geom::bounds(room.contour))) {
        const ResolvedOpening& r = in.openings[entry];
        std::optional<Opening> o = roomOpeningFromResolved(r, room.contour, room.wallSources);
        if (!o) continue;
        if (std::string text = openingBeyondWallText(walls, *o, *r.opening); !text.empty())
            messages.push_back(std::move(text));
        room.openings.push_back(std::move(*o));
    }
}

// The plan opening ids the rooms took, viewed where the rooms hold them, in an open-addressed table:
// a lookup costs a hash and a compare or two.
class TakenIds {
public:
    explicit TakenIds(const std::vector<SharedPlanRoom>& rooms)
    {
        std::size_t count = 0;
        for (const SharedPlanRoom& room : rooms) count += room->openings.size();
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, nullptr);
        for (const SharedPlanRoom& room : rooms)
            for (const Opening& o : room->openings) {
                std::size_t k = slotOf(o.planOpening);
                while (slots_[k] && *slots_[k] != o.planOpening) k = (k + 1) & (slots_.size() - 1);
                slots_[k] = &o.planOpening;
            }
    }

    bool contains(const std::string& id) const
    {
        for (std::size_t k = slotOf(id); slots_[k]; k = (k + 1) & (slots_.size() - 1))
            if (*slots_[k] == id) return true;
        return false;
    }

private:
    std::size_t slotOf(const std::string& id) const { return std::hash<std::string>{}(id) & (slots_.size() - 1); }

    std::vector<const std::string*> slots_;  ///< null: free
};

// Moves the kept count of rooms taking each plan opening id from the placed rooms to these, which
// become the placed rooms; true when every id is taken or not as it was. Rooms at the same place in
// both lists are the same rooms; only the others are counted out and in.
bool retakeOpenings(KeptPlanRooms& kept, const std::vector<SharedPlanRoom>& rooms)
{
    bool same = kept.takenCounted;
    if (!kept.takenCounted) kept.takenCount.clear();
    std::vector<const PlanRoom*> gone;
    std::vector<const PlanRoom*> come;
    for (std::size_t i = 0; i < std::max(rooms.size(), kept.placedRooms.size()); ++i) {
        const PlanRoom* now = i < rooms.size() ? rooms[i].get() : nullptr;
        const PlanRoom* was = kept.takenCounted && i < kept.placedRooms.size() ? kept.placedRooms[i].get() : nullptr;
        if (now == was) continue;
        if (was) gone.push_back(was);
        if (now) come.push_back(now);
    }
    // A room that only moved in the list is neither gone nor come.
    std::sort(gone.begin(), gone.end());
    std::sort(come.begin(), come.end());
    std::vector<const PlanRoom*> moved;
    std::set_intersection(gone.begin(), gone.end(), come.begin(), come.end(), std::back_inserter(moved));
    const auto stays = [&moved](const PlanRoom* r) { return std::binary_search(moved.begin(), moved.end(), r); };
    for (const PlanRoom* room : gone) {
        if (stays(room)) continue;
        for (const Opening& o : room->openings) {
            const auto it = kept.takenCount.find(o.planOpening);
            if (it != kept.takenCount.end() && --it->second == 0) {
                kept.takenCount.erase(it);
                same = false;
            }
        }
    }
    for (const PlanRoom* room : come) {
        if (stays(room)) continue;
        for (const Opening& o : room->openings)
            if (kept.takenCount[o.planOpening]++ == 0) same = false;
    }
    kept.placedRooms = rooms;
    kept.takenCounted = true;
    return same;
}

}  // namespace

std::vector<int> boundingColumns(const FloorPlan& plan, std::vector<std::string>& messages)
{
    std::vector<int> bounding;
    for (int i = 0; i < static_cast<int>(plan.columns.size()); ++i) {
        const Column& column = plan.columns[i];
        if (std::string text = checkPlanColumn(column); !text.empty())
            messages.push_back(trArgs("%1 — колонна пропущена", text));
        else if (column.polygon.size() >= 3 && geom::absArea(column.polygon) >= 1.0)
            bounding.push_back(i);
        else
            messages.push_back(trArgs("Колонна %1: нужен контур из трёх и более точек", i + 1));
    }
    return bounding;
}

std::vector<geom::Shape> wallAndColumnShapes(const FloorPlan& plan, const std::vector<PlanSegment>& pieces,
                                             std::vector<std::string>& messages)
{
    std::vector<geom::Shape> shapes;
    for (const PlanSegment& piece : pieces) shapes.push_back({geom::ccw(segmentFootprint(piece)), {}});
    for (const int i : boundingColumns(plan, messages))
        shapes.push_back({geom::ccw(plan.columns[static_cast<std::size_t>(i)].polygon), {}});
    return shapes;
}

std::vector<geom::Shape> enclosedRegions(const std::vector<geom::Shape>& walls)
{
    geom::Box box;
    for (const geom::Shape& s : walls)
        for (const Vec2 p : s.outer) box.expand(p);
    const geom::Box frame = grownBox(box, 1000.0);
    const geom::Polygon rect = geom::rect(frame.minX, frame.minY, frame.maxX - frame.minX, frame.maxY - frame.minY);
    std::vector<geom::Shape> inside;
    for (geom::Shape& region : geom::subtract({{rect, {}}}, walls)) {
        const geom::Box b = geom::bounds(region.outer);
        if (b.minX > frame.minX + 0.001 && b.minY > frame.minY + 0.001 && b.maxX < frame.maxX - 0.001 &&
            b.maxY < frame.maxY - 0.001)
            inside.push_back(std::move(region));
    }
    return inside;
}

geom::Polygon simplifyContour(geom::Polygon points)
{
    while (points.size() >= 3 && simplifyPass(points)) {
    }
    if (points.size() < 3) return {};
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (lowerPoint(points[i], points[best])) best = i;
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(best), points.end());
    return points;
}

SharedPlanRoom buildPlanRoom(const PlanRoomInputs& in, const geom::Shape& region, std::vector<std::string>& messages)
{
    auto room = std::make_shared<PlanRoom>();
    room->contour = simplifyContour(geom::ccw(region.outer));
    if (room->contour.size() < 3) return nullptr;
    for (const geom::Polygon& hole : region.holes) room->holes.push_back(geom::ccw(hole));
    // In the room's own order: the subtraction returns the holes in an order that follows the whole
    // plan, and the island numbers (with what is stored under them) must not follow edits elsewhere.
    orderRoomHoles(room->holes);
    room->area = geom::area(region);
    matchEdges(in, *room);
    for (int i = 0; i < static_cast<int>(room->holes.size()); ++i)
        room->solids.push_back(holeSolid(in, room->holes[i], i));
    screenSolids(in, *room);
    takeOpenings(in, *room, messages);
    return room;
}

void takeRoomsInto(PlanRooms& result, std::vector<SharedPlanRoom>& rooms)
{
    result.rooms.reserve(result.rooms.size() + rooms.size());
    for (SharedPlanRoom& room : rooms) {
        // A room nobody else holds was made by buildPlanRoom as a changeable PlanRoom, so it may be
        // moved out; one the kept rooms hold is copied.
        if (room.use_count() == 1)
            result.rooms.push_back(std::move(const_cast<PlanRoom&>(*room)));
        else
            result.rooms.push_back(*room);
        room.reset();
    }
    rooms.clear();
}

void placePlanOpenings(const FloorPlan& plan, const std::vector<SharedPlanRoom>& rooms,
                       std::vector<std::string>& messages)
{
    const TakenIds taken(rooms);
    for (const PlanOpening& opening : plan.openings) {
        if (taken.contains(opening.id)) continue;
        if (std::string text = checkPlanOpening(opening); !text.empty())
            messages.push_back(trArgs("%1 — проём пропущен", text));
        else
            messages.push_back(
                trArgs("%1 не попал ни в одно помещение — проверьте стену и положение", planOpeningLabel(opening)));
    }
}

void readPlanSegments(const FloorPlan& plan, PlanRoomInputs& in, PlanRooms& result, PlanSegmentMemo* segments)
{
    // Full-height walls and columns bound rooms, lower walls only stand in them.
    in.plan = &plan;
    in.pieces = segments ? planWallsToSegmentsAgain(plan, *segments, &result.messages)
                         : planWallsToSegments(plan, true, &result.messages);
    if (segments) {
        in.piecesSerial = segments->serial;
        in.piecesLastSerial = segments->lastSerial;
        in.piecesAsLast = &segments->asLast;
    }
    in.lowUnions = lowWallUnions(plan);
    for (const LowWallUnion& low : in.lowUnions)
        result.lowWalls.insert(result.lowWalls.end(), low.shapes.begin(), low.shapes.end());
}

std::vector<geom::Shape> readPlanWalls(const FloorPlan& plan, PlanRoomInputs& in, PlanRooms& result)
{
    // The low-wall unions add no messages, so the column messages still follow those of the walls.
    readPlanSegments(plan, in, result, nullptr);
    return wallAndColumnShapes(plan, in.pieces, result.messages);
}

int buildPlanRooms(PlanRoomInputs& in, const std::vector<geom::Shape>& regions, PlanRooms& result,
                   std::vector<SharedPlanRoom>& rooms, KeptPlanRooms* kept, const RegionFacts* facts)
{
    // Rooms: every enclosed region, then sorted from the bottom of the plan up.
    int speaking = 0;
    if (kept) {
        speaking = buildKeptPlanRooms(in, regions, result, rooms, *kept, facts);
    } else {
        indexPlanRoomInputs(in);
        for (const geom::Shape& region : regions) {
            const std::size_t said = result.messages.size();
            if (SharedPlanRoom room = buildPlanRoom(in, region, result.messages)) rooms.push_back(std::move(room));
            if (result.messages.size() > said) ++speaking;
        }
    }
    std::stable_sort(rooms.begin(), rooms.end(), [](const SharedPlanRoom& a, const SharedPlanRoom& b) {
        return lowerPoint(a->contour.front(), b->contour.front());
    });

    // Openings: report those that no room took. The same openings against rooms that take the same of
    // them give the last report again.
    if (kept && retakeOpenings(*kept, rooms) && kept->openingsKept) {
        result.messages.insert(result.messages.end(), kept->placedMessages.begin(), kept->placedMessages.end());
        return speaking;
    }
    const std::size_t said = result.messages.size();
    placePlanOpenings(*in.plan, rooms, result.messages);
    if (kept)
        kept->placedMessages.assign(result.messages.begin() + static_cast<std::ptrdiff_t>(said), result.messages.end());
    return speaking;
}

PlanRooms roomsFromPlan(const FloorPlan& plan)
{
    PlanRooms result;
    PlanRoomInputs in;
    const std::vector<geom::Shape> shapes = readPlanWalls(plan, in, result);
    result.walls = geom::unite(shapes, {});
    if (result.walls.empty()) return result;
    std::vector<SharedPlanRoom> rooms;
    buildPlanRooms(in, enclosedRegions(result.walls), result, rooms);
    takeRoomsInto(result, rooms);
    return result;
}

}  // namespace qor::model
