// Indexes of the plan items that rooms look up: each box covers every place from which a room
// edge or room could still reach the item, so that items outside it can be skipped unseen.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/plan_room_build.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Extra reach beyond the matching limits, against rounding at the limits.
constexpr double kSlack = 1.0;

// Bounds of an arc: its ends and the points where it passes due east, north, west or south.
geom::Box arcBounds(const WallSegment& g)
{
    geom::Box box;
    box.expand(g.start);
    box.expand(g.end);
    const double sign = g.sweep >= 0 ? 1.0 : -1.0;
    for (int k = 0; k < 4; ++k) {
        const double quarter = k * std::numbers::pi / 2.0;
        double d = std::fmod((quarter - g.startAngle) * sign, 2.0 * std::numbers::pi);
        if (d < 0) d += 2.0 * std::numbers::pi;
        if (d <= std::fabs(g.sweep)) box.expand(pointOnCircle(g.center, g.radius, quarter));
    }
    return box;
}

geom::Box axisBounds(const WallSegment& g)
{
    if (g.arc) return arcBounds(g);
    geom::Box box;
    box.expand(g.start);
    box.expand(g.end);
    return box;
}

// Where an edge midpoint can still match a face of the segment, and the segment's axis midpoint.
void addSegmentBoxes(const PlanRoomInputs& in, const PlanSegment& piece, std::vector<geom::Box>& reach,
                     std::vector<geom::Box>& middle)
{
    // An edge midpoint matches a face only within 3 mm of it and 3·thickness + 10 mm past its ends.
    const double t = in.plan->walls[piece.wall].thickness;
    const double margin = 3.0 * t + 10.0 + 3.0 + std::max(piece.leftOffset, piece.rightOffset) + kSlack;
    reach.push_back(grownBox(axisBounds(piece.geometry), margin));
    middle.push_back(pointBox(piece.geometry.pointAt(piece.geometry.length() / 2.0)));
}

// The boxes of the cut wall segments, in cells or to be scanned.
void indexPieces(PlanRoomInputs& in, bool cells)
{
    std::vector<geom::Box> reach;
    std::vector<geom::Box> middle;
    for (const PlanSegment& piece : in.pieces) addSegmentBoxes(in, piece, reach, middle);
    in.pieceReach = cells ? makeBoxGrid(std::move(reach)) : boxScan(std::move(reach));
    in.pieceMiddle = cells ? makeBoxGrid(std::move(middle)) : boxScan(std::move(middle));
}

// The kept segment whose faces are this one's, of a wall of the same thickness, tried where the
// segments before it left off: a junction that comes or goes shifts the later segments by a place or
// so. Updates the shift; -1 when there is none near.
int keptSegmentNear(const KeptPlanRooms& kept, const std::vector<bool>& facesSame, const PlanSegment& piece,
                    std::size_t k, std::ptrdiff_t& shift)
{
    if (!facesSame[static_cast<std::size_t>(piece.wall)]) return -1;
    for (const std::ptrdiff_t step : {std::ptrdiff_t{0}, std::ptrdiff_t{-1}, std::ptrdiff_t{1}, std::ptrdiff_t{-2}, std::ptrdiff_t{2}}) {
        const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k) + shift + step;
        if (i < 0 || i >= static_cast<std::ptrdiff_t>(kept.pieces.size())) continue;
        if (!sameSegmentFaces(kept.pieces[static_cast<std::size_t>(i)], piece)) continue;
        shift += step;
        return static_cast<int>(i);
    }
    return -1;
}

// The boxes of the cut wall segments without cells, those of a segment whose faces are a kept one's,
// of a wall of the same thickness, taken from the kept rooms: they depend on nothing else.
void indexPiecesAgain(PlanRoomInputs& in, const KeptPlanRooms& kept, const std::vector<bool>& facesSame,
                      std::vector<int>& pairs)
{
    std::vector<geom::Box> reach;
    std::vector<geom::Box> middle;
    reach.reserve(in.pieces.size());
    middle.reserve(in.pieces.size());
    const bool boxed = kept.pieceReach.size() == kept.pieces.size() && kept.pieceMiddle.size() == kept.pieces.size();
    std::ptrdiff_t shift = 0;
    // The segments that the last call gave and this one gives unchanged pair without a comparison,
    // when the kept rooms hold the last call's.
    const bool carried = kept.piecesSerial != 0 && kept.piecesSerial == in.piecesLastSerial && in.piecesAsLast &&
                         in.piecesAsLast->size() == in.pieces.size();
    if (boxed) pairs.assign(in.pieces.size(), -1);
    for (std::size_t k = 0; k < in.pieces.size(); ++k) {
        int i = -1;
        if (const int j = carried ? (*in.piecesAsLast)[k] : -1; boxed && j >= 0 &&
            static_cast<std::size_t>(j) < kept.pieces.size() && facesSame[static_cast<std::size_t>(in.pieces[k].wall)]) {
            i = j;
            shift = static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(k);
        } else if (boxed) {
            i = keptSegmentNear(kept, facesSame, in.pieces[k], k, shift);
        }
        if (boxed) pairs[k] = i;
        if (i < 0) {
            addSegmentBoxes(in, in.pieces[k], reach, middle);
            continue;
        }
        reach.push_back(kept.pieceReach[static_cast<std::size_t>(i)]);
        middle.push_back(kept.pieceMiddle[static_cast<std::size_t>(i)]);
    }
    in.pieceReach = boxScan(std::move(reach));
    in.pieceMiddle = boxScan(std::move(middle));
}

void indexColumns(PlanRoomInputs& in)
{
    in.columns = checkedColumns(*in.plan);
    std::vector<geom::Box> reach;
    // A side matches within 3 mm across and 1 mm past its ends.
    for (const int c : in.columns) reach.push_back(grownBox(geom::bounds(in.plan->columns[c].polygon), 4.0 + kSlack));
    in.columnReach = makeBoxGrid(std::move(reach));
}

void indexLowWalls(PlanRoomInputs& in)
{
    std::vector<geom::Box> boxes;
    for (const LowWallUnion& low : in.lowUnions) {
        geom::Box box;
        for (const geom::Shape& s : low.shapes)
            for (const Vec2 p : s.outer) box.expand(p);
        boxes.push_back(box);
    }
    in.lowBoxes = makeBoxGrid(std::move(boxes));
}

// Where a room edge can still take the resolved opening: within the wider face offset plus 1 mm of its centre.
geom::Box openingReach(const ResolvedOpening& r)
{
    const double s = std::clamp(r.opening->along, 0.0, r.segment.length());
    const double margin = std::max(r.wall->justifyOffset(), r.wall->innerOffset()) + 1.0 + kSlack + 1.0;
    return grownBox(pointBox(r.segment.pointAt(s)), margin);
}

// resolvePlanOpening for the plan's opening i on the plan's wall w (the walls' count for none), which
// the resolution then names by index.
std::optional<ResolvedOpening> resolveAt(const FloorPlan& plan, std::size_t i, std::size_t w)
{
    std::optional<ResolvedOpening> r =
        resolvePlanOpening(plan, plan.openings[i], w < plan.walls.size() ? &plan.walls[w] : nullptr);
    if (r) {
        r->openingIndex = i;
        r->wallIndex = w;
    }
    return r;
}

void indexOpenings(PlanRoomInputs& in)
{
    const FloorPlan& plan = *in.plan;
    // The walls by id in one sorted list rather than a node per wall: the first wall of an id wins,
    // which the stable sort keeps first among its equals.
    std::vector<std::pair<std::string_view, std::size_t>> walls;
    walls.reserve(plan.walls.size());
    for (std::size_t w = 0; w < plan.walls.size(); ++w) walls.emplace_back(plan.walls[w].id, w);
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(walls.begin(), walls.end(), byId);
    const auto wallOf = [&](std::string_view id) {
        const auto it = std::lower_bound(walls.begin(), walls.end(), std::pair<std::string_view, std::size_t>{id, 0}, byId);
        return it != walls.end() && it->first == id ? it->second : plan.walls.size();
    };
    std::vector<geom::Box> reach;
    reach.reserve(plan.openings.size());
    in.openings.reserve(plan.openings.size());
    for (int i = 0; i < static_cast<int>(plan.openings.size()); ++i) {
        const std::optional<ResolvedOpening> r = resolveAt(plan, static_cast<std::size_t>(i), wallOf(plan.openings[i].wall));
        if (!r) continue;
        reach.push_back(openingReach(*r));
        in.openings.push_back(*r);
    }
    in.openingReach = makeBoxGrid(std::move(reach));
}

// Whether every opening resolves as it did for the kept rooms: the openings have the same bits, and
// every wall that differs from the kept one at its index had and has an id that no opening names, so
// that each named id still finds the same first wall, unchanged.
bool sameOpeningsAsKept(const KeptPlanRooms& kept, const FloorPlan& plan, const std::vector<bool>& wallSame)
{
    if (kept.walls.size() != plan.walls.size() || !sameItemsBits(kept.openings, plan.openings)) return false;
    const auto named = [&plan](const std::string& id) {
        return std::any_of(plan.openings.begin(), plan.openings.end(), [&id](const PlanOpening& o) { return o.wall == id; });
    };
    for (std::size_t i = 0; i < plan.walls.size(); ++i)
        if (!wallSame[i] && (named(kept.walls[i].id) || named(plan.walls[i].id))) return false;
    return true;
}

// Whether every wall id names the wall at the same index as in the kept plan: the walls that differ
// kept their ids, so the first wall of each id is where it was.
bool sameWallIds(const KeptPlanRooms& kept, const FloorPlan& plan, const std::vector<bool>& wallSame)
{
    if (kept.walls.size() != plan.walls.size()) return false;
    for (std::size_t i = 0; i < plan.walls.size(); ++i)
        if (!wallSame[i] && kept.walls[i].id != plan.walls[i].id) return false;
    return true;
}

// indexOpenings where the walls keep their ids: an opening equal to the kept one at its index, which
// resolved then on a wall that is unchanged, resolves as it did, with the same reach. The others are
// resolved afresh, on the wall the kept entry names or else the first wall of their id. False, with
// nothing done, when the walls' ids or the kept lists do not allow it.
bool indexOpeningsAgain(PlanRoomInputs& in, const KeptPlanRooms& kept, const std::vector<bool>& wallSame)
{
    const FloorPlan& plan = *in.plan;
    if (!sameWallIds(kept, plan, wallSame) || kept.openingReach.boxes.size() != kept.openingEntries.size())
        return false;
    std::vector<geom::Box> reach;
    reach.reserve(plan.openings.size());
    in.openings.reserve(plan.openings.size());
    std::size_t e = 0;
    for (std::size_t i = 0; i < plan.openings.size(); ++i) {
        while (e < kept.openingEntries.size() && kept.openingEntries[e].opening < i) ++e;
        const bool entered = e < kept.openingEntries.size() && kept.openingEntries[e].opening == i;
        const PlanOpening& opening = plan.openings[i];
        if (entered && i < kept.openings.size() && kept.openings[i] == opening && wallSame[kept.openingEntries[e].wall]) {
            const OpeningEntry& entry = kept.openingEntries[e];
            in.openings.push_back({&opening, &plan.walls[entry.wall], entry.segment, i, entry.wall});
            reach.push_back(kept.openingReach.boxes[e]);
            continue;
        }
        const std::size_t wall = entered && kept.walls[kept.openingEntries[e].wall].id == opening.wall
                                     ? kept.openingEntries[e].wall
                                     : plan.wallIndex(opening.wall);
        const std::optional<ResolvedOpening> r = resolveAt(plan, i, wall);
        if (!r) continue;
        reach.push_back(openingReach(*r));
        in.openings.push_back(*r);
    }
    in.openingReach = makeBoxGrid(std::move(reach));
    return true;
}

// The kept openings resolved again against this plan: the same entries, pointing into it.
void takeKeptOpenings(PlanRoomInputs& in, KeptPlanRooms& kept)
{
    const FloorPlan& plan = *in.plan;
    in.openings.reserve(kept.openingEntries.size());
    for (const OpeningEntry& e : kept.openingEntries)
        in.openings.push_back({&plan.openings[e.opening], &plan.walls[e.wall], e.segment, e.opening, e.wall});
    in.openingReach = std::move(kept.openingReach);
}

}  // namespace

void indexPlanRoomInputs(PlanRoomInputs& in)
{
    indexPieces(in, true);
    indexColumns(in);
    indexLowWalls(in);
    indexOpenings(in);
}

KeptIndexes indexPlanRoomInputsAgain(PlanRoomInputs& in, KeptPlanRooms& kept, const WallsSame& same)
{
    KeptIndexes taken;
    taken.columns = sameItemsBits(kept.columns, in.plan->columns);
    taken.openings = sameOpeningsAsKept(kept, *in.plan, same.whole);
    indexPiecesAgain(in, kept, same.faces, taken.pieces);
    if (taken.columns) {
        in.columns = kept.checkedColumns;
        in.columnReach = std::move(kept.columnReach);
    } else {
        indexColumns(in);
    }
    indexLowWalls(in);
    if (taken.openings) takeKeptOpenings(in, kept);
    else if (!indexOpeningsAgain(in, kept, same.whole)) indexOpenings(in);
    return taken;
}

void fillSegmentCells(PlanRoomInputs& in)
{
    if (in.pieceReach.scan) in.pieceReach = makeBoxGrid(std::move(in.pieceReach.boxes));
    if (in.pieceMiddle.scan) in.pieceMiddle = makeBoxGrid(std::move(in.pieceMiddle.boxes));
}

void narrowSegmentScans(PlanRoomInputs& in, const geom::Box& area)
{
    if (in.pieceReach.scan) narrowScan(in.pieceReach, area);
    if (in.pieceMiddle.scan) narrowScan(in.pieceMiddle, area);
}

}  // namespace qor::model
