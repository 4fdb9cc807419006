// What stands against or on a wall goes where the wall goes: objects at a wall with the blocks they
// hold, hand-placed blocks and shower zones touching a wall and lights fitted on a wall keep their
// distance from the wall and their place between its ends; what stands in a corner follows the
// corner, an object along its own wall, what stands on a block goes with the block and a light
// fitted on an object with the object. A block or a zone from a wall to the wall facing it reaches
// both after the edit and keeps its depth against the wall it stands at. What stands free in the room
// keeps its place.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "geom/polygon.h"

#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "room/object_group.h"
#include "room/plan_walls.h"
#include "room/wall_fit.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// How an old wall carries a point onto its successor: the same distance into the room, the same
// place along the wall plus the piece's shift, which carryShift works out from the end that stayed.
struct WallMove {
    WallFrame from;  ///< the old wall, its origin moved to the corner for what follows a corner
    WallFrame to;    ///< the same of the new wall
    int newWall = -1;
    double shift = 0.0;
    bool valid = false;

    geom::Vec2 carry(geom::Vec2 p) const { return carryOnWall(from, to, shift, p); }
    // The same frame without a shift gives each point itself; working it out would round it off on
    // a slanted wall, so what stands there would creep on every edit.
    bool still() const { return from.origin == to.origin && from.along == to.along && shift == 0.0; }
    // Whether the point on the old wall's line goes somewhere else.
    bool moves(geom::Vec2 p) const { return valid && !still() && geom::distance(carry(p), p) >= 1e-6; }
    double turnDegrees() const
    {
        const double turn = std::atan2(to.along.y, to.along.x) - std::atan2(from.along.y, from.along.x);
        return std::abs(turn) >= 1e-9 ? turn * 180.0 / std::numbers::pi : 0.0;
    }
};

// A wall of the map with a length to carry along; invalid for a bad index or a wall under 1e-9 mm.
WallFrame usableFrame(const geom::Polygon& contour, int i)
{
    const WallFrame frame = contourWallFrame(contour, i);
    return frame.valid && frame.length >= 1e-9 ? frame : WallFrame{};
}

WallMove wallMove(const WallMap& map, int oldWall, const WallPiece& piece)
{
    WallMove move;
    move.shift = piece.shift;
    move.from = usableFrame(map.oldContour, oldWall);
    move.to = usableFrame(map.newContour, piece.newWall);
    move.newWall = piece.newWall;
    move.valid = map.oldContour.size() >= 3 && move.from.valid && move.to.valid;
    return move;
}

// The move of the old wall at a position along it, invalid when the wall has no successor there.
WallMove moveAt(const WallMap& map, int oldWall, double position)
{
    const WallPiece* piece = map.pieceAt(oldWall, position);
    return piece ? wallMove(map, oldWall, *piece) : WallMove{};
}

// Whether the contact has a point on the wall itself, not on its line beyond its ends.
bool touchesWithin(const WallFrame& frame, const WallContact& c)
{
    return c.points > 0 && c.hi >= -kWallContactTolerance && c.lo <= frame.length + kWallContactTolerance;
}

// Whether the outline is bound to the wall: always when it keeps no list of walls (`bound` null).
bool boundTo(const std::vector<int>* bound, int wall)
{
    return !bound || std::find(bound->begin(), bound->end(), wall) != bound->end();
}

// What stands in a corner touches both walls that meet there, at a point only where the corner is
// not square, and follows the corner's point, turned as the wall it lies along turns: its own wall
// `along` when it has one, which then is one of the corner's two, else the one it touches longer.
// It touches a wall with points within `reach` of the wall's line. Only corner `only` (an old contour
// point) counts when given: the one it was bound to. Invalid when it stands in no corner that moves,
// or in corners that move apart.
WallMove cornerMove(const WallMap& map, const geom::Polygon& footprint, int along = -1,
                    double reach = kWallContactTolerance, const std::vector<int>* bound = nullptr, int only = -1)
{
    const int n = static_cast<int>(map.pieces.size());
    WallMove chosen;
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        if (only >= 0 && k != only) continue;
        const int j = map.cornerMap[k];
        if (j < 0 || static_cast<std::size_t>(j) >= map.newContour.size()) continue;
        const geom::Vec2 corner = map.oldContour[k], next = map.newContour[j];
        if (geom::distance(corner, next) < 1e-6) continue;
        const int before = (k + n - 1) % n;
        if (along >= 0 && along != before && along != k) continue;
        if (!boundTo(bound, before) || !boundTo(bound, k)) continue;
        const WallFrame ending = ccwWallFrame(map.oldContour, before), starting = ccwWallFrame(map.oldContour, k);
        if (!ending.valid || !starting.valid) continue;
        const WallContact e = footprintContact(ending, footprint, reach);
        const WallContact s = footprintContact(starting, footprint, reach);
        if (!touchesWithin(ending, e) || !touchesWithin(starting, s)) continue;
        // The wall ending at the corner has it at position 0, the one starting there at its length.
        const bool alongEnding = along >= 0 ? along == before : e.hi - e.lo >= s.hi - s.lo;
        WallMove move = alongEnding ? moveAt(map, before, 0.0) : moveAt(map, k, starting.length);
        if (!move.valid) continue;
        move.from.origin = corner;
        move.to.origin = next;
        move.shift = 0.0;
        if (chosen.valid && geom::distance(chosen.carry(footprint[0]), move.carry(footprint[0])) > 1e-6)
            return {};
        chosen = move;
    }
    return chosen;
}

// What touches walls, in no corner that moves, follows the wall it touches whose line moves there,
// the longest such contact if it touches several, a contact at a point when it has no longer one;
// invalid when it touches none that moves.
WallMove contactMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    WallMove chosen;
    double longest = -1.0;
    for (int i = 0; i < static_cast<int>(map.pieces.size()); ++i) {
        if (!boundTo(&bound, i)) continue;
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!frame.valid) continue;
        const WallContact c = footprintContact(frame, footprint);
        // A contact on the wall's line beyond its ends is with no part of this wall.
        if (c.points == 0 || c.hi <= 0.0 || c.lo >= frame.length || !(c.hi - c.lo > longest)) continue;
        const double middle = (c.lo + c.hi) / 2;
        const WallMove move = moveAt(map, i, middle);
        if (!move.moves(frame.origin + frame.along * middle)) continue;
        chosen = move;
        longest = c.hi - c.lo;
    }
    return chosen;
}

// How a block or a shower zone of this outline goes with the walls it is bound to.
WallMove blockMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    if (footprint.empty() || bound.empty()) return {};
    const WallMove corner = cornerMove(map, footprint, -1, kWallContactTolerance, &bound);
    return corner.valid ? corner : contactMove(map, footprint, bound);
}

// A wall an outline that spans the room stands against, with where it goes: `axis` 0 for the walls
// facing each other across the span, 1 for a wall across them, as the back wall of a zone from the
// left wall to the right one.
//
// Each point goes with the part of the wall where it stands along it: a wall turned into an arc
// carries the ends of an outline along it to the ends of the curve, where the outline then reaches
// the walls it spans between, and straightened again gives each point back its place.
struct SpanWall {
    int index = -1;
    WallFrame from;
    const WallMap* map = nullptr;
    int axis = 0;
    geom::Vec2 facing;  ///< where the wall looks into the room: a curved wall's chord's, else its own

    /// The move of the wall where the point stands along it; invalid when the wall has no successor
    /// there: the point then keeps its place to it.
    WallMove moveAt(geom::Vec2 p) const { return map ? model::moveAt(*map, index, from.position(p)) : WallMove{}; }
};

// Two walls face each other across the room when they do not meet and look at each other, their
// faces turned more than 120 degrees apart: the slanted sides of a trapezoid do, the two walls of a
// sharp corner meet.
bool faceEachOther(const SpanWall& a, const SpanWall& b, int walls)
{
    const int apart = std::abs(a.index - b.index);
    return apart != 1 && apart != walls - 1 && geom::dot(a.facing, b.facing) < -0.5;
}

// The walls of the contour an outline is bound to and touches on the wall itself, their moves not
// yet set. A bound wall touched at one point counts: an outline that spans the room stands against
// a wall bowed into an arc with its two corners only, one on each end of the curve.
std::vector<SpanWall> touchedWalls(const geom::Polygon& contour, const geom::Polygon& footprint,
                                   const std::vector<int>& bound)
{
    std::vector<SpanWall> touched;
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        if (!boundTo(&bound, i)) continue;
        const WallFrame frame = ccwWallFrame(contour, i);
        if (!frame.valid) continue;
        const WallContact c = footprintContact(frame, footprint);
        if (touchesWithin(frame, c)) touched.push_back({i, frame, nullptr, 0, frame.inward});
    }
    return touched;
}

// The first two of the touched walls that face each other; both null when none do. Two segments of
// one curved wall of the map's old contour never do: they are one wall.
std::pair<const SpanWall*, const SpanWall*> facingPair(const std::vector<SpanWall>& touched, int walls,
                                                       const WallMap* map = nullptr)
{
    for (std::size_t a = 0; a < touched.size(); ++a)
        for (std::size_t b = a + 1; b < touched.size(); ++b)
            if (faceEachOther(touched[a], touched[b], walls) &&
                !(map && map->sameOldCurve(touched[a].index, touched[b].index)))
                return {&touched[a], &touched[b]};
    return {nullptr, nullptr};
}

// The first and the last segment of the curved wall segment `wall` of a contour of n segments is part
// of, by `same` (whether two segments are of one curved wall); both `wall` for a straight wall.
template <class Same>
std::pair<int, int> curveEnds(int n, int wall, const Same& same)
{
    int start = wall, end = wall;
    for (int k = 0; k < n && same(wall, (start + n - 1) % n); ++k) start = (start + n - 1) % n;
    for (int k = 0; k < n && same(wall, (end + 1) % n); ++k) end = (end + 1) % n;
    return {start, end};
}

// The chord of the curved wall segment `wall` of the contour is part of, as a wall's frame: from the
// curve's last point to its first, as each segment's frame runs. Invalid for a straight wall, a bad
// index or a curve whose ends meet.
template <class Same>
WallFrame chordFrame(const geom::Polygon& contour, int wall, const Same& same)
{
    const int n = static_cast<int>(contour.size());
    if (n < 3 || wall < 0 || wall >= n || !same(wall, wall)) return {};
    const auto [start, end] = curveEnds(n, wall, same);
    return usableFrame({contour[static_cast<std::size_t>(start)], contour[static_cast<std::size_t>((end + 1) % n)]}, 0);
}

// Where a segment of a curved wall of the map's old contour looks into the room as the curved wall:
// along its chord's normal, from the curve's one end to its other; `own` for any other wall.
geom::Vec2 curveFacing(const WallMap& map, int wall, geom::Vec2 own)
{
    const WallFrame chord =
        chordFrame(map.oldContour, wall, [&map](int a, int b) { return map.sameOldCurve(a, b); });
    return chord.valid ? chord.inward : own;
}

// The walls an outline is bound to and touches, when among them are two that face each other; empty
// otherwise. A touched wall turned as one of those two is of axis 0, any other of axis 1.
std::vector<SpanWall> spanWalls(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    std::vector<SpanWall> touched = touchedWalls(map.oldContour, footprint, bound);
    for (SpanWall& w : touched) w.facing = curveFacing(map, w.index, w.from.inward);
    const auto [first, second] = facingPair(touched, static_cast<int>(map.pieces.size()), &map);
    if (!first) return {};
    const SpanWall one = *first, other = *second;
    // Every segment of a curved wall is that wall, however far the curve turns from its first one.
    const auto turnedAs = [&map](const SpanWall& w, const SpanWall& of) {
        return geom::dot(w.facing, of.facing) > 0.9 || map.sameOldCurve(w.index, of.index);
    };
    for (SpanWall& w : touched) {
        w.map = &map;
        w.axis = turnedAs(w, one) || turnedAs(w, other) ? 0 : 1;
    }
    return touched;
}

// The wall of that axis nearest to the point, or null when the outline touches none of it.
const SpanWall* nearestSpanWall(const std::vector<SpanWall>& walls, int axis, geom::Vec2 p)
{
    const SpanWall* nearest = nullptr;
    for (const SpanWall& w : walls)
        if (w.axis == axis && (!nearest || std::abs(w.from.depth(p)) < std::abs(nearest->from.depth(p))))
            nearest = &w;
    return nearest;
}

// How far apart two walls' distances to a point may be for it to stand halfway between them, mm.
constexpr double kHalfway = 1e-3;

// The sine of the sharpest angle two walls may meet at for a point to be placed by its distances
// from both.
constexpr double kSharpestMeeting = 0.3;

// The point as far from wall a as `da` and from wall b as `db`; false when the walls run too nearly
// alike to meet.
bool meetAt(const WallFrame& a, double da, const WallFrame& b, double db, geom::Vec2& q)
{
    const double det = geom::cross(a.inward, b.inward);
    if (std::abs(det) <= kSharpestMeeting) return false;
    const double ca = da + geom::dot(a.inward, a.origin);
    const double cb = db + geom::dot(b.inward, b.origin);
    q = {(ca * b.inward.y - cb * a.inward.y) / det, (a.inward.x * cb - b.inward.x * ca) / det};
    return true;
}

// Whether the point lies between the wall's ends, seen along it.
bool withinEnds(const WallFrame& wall, geom::Vec2 q)
{
    const double t = wall.position(q);
    return t >= -1e-6 && t <= wall.length + 1e-6;
}

// A point on a wall the edit turns into an arc goes to the segment of the curve the other wall's
// line crosses, not to the line of the segment its place along the wall came to, beyond that
// segment's end: so it stands on the wall, and the reverse edit finds it on the segment it stands
// on. `at` is the new wall its place came to, `depth` the point's distance from the wall, `other`
// and `otherDepth` the wall across it and the point's distance from that.
int segmentMet(const WallMap& map, int at, double depth, const WallFrame& other, double otherDepth)
{
    const WallFrame to = usableFrame(map.newContour, at);
    geom::Vec2 q;
    if (!to.valid || std::abs(depth) > kWallContactTolerance || !meetAt(to, depth, other, otherDepth, q) ||
        withinEnds(to, q))
        return at;
    int met = at;
    double nearest = 1e300;
    for (int j = 0; j < static_cast<int>(map.newContour.size()); ++j) {
        if (!map.sameCurve(at, j)) continue;
        const WallFrame segment = usableFrame(map.newContour, j);
        geom::Vec2 r;
        if (!segment.valid || !meetAt(segment, depth, other, otherDepth, r) || !withinEnds(segment, r)) continue;
        if (geom::distance(q, r) < nearest) {
            nearest = geom::distance(q, r);
            met = j;
        }
    }
    return met;
}

// Where a point goes with `across`, one of the walls an outline spans between: as far from it as
// before, and as far from `along`, the wall across them it stands against, so that it keeps its
// contact with both and its depth against the third; with no third wall, along `across` as that
// wall carries it.
//
// A curved `along` wall is measured by its chord, before and after alike: the outline keeps its depth
// from the line between the curve's ends, not from the segment where a point stands, and a point on
// the wall goes to where that line meets `across`, the end of the curve. So an outline against a wall
// bowed into an arc keeps its depth across the room, and straightened again it is as it was.
geom::Vec2 spanPointWith(const SpanWall& across, const SpanWall* along, geom::Vec2 p)
{
    const WallMove acrossMove = across.moveAt(p);
    if (along) {
        const WallMap* map = along->map;
        const WallMove alongMove = along->moveAt(p);
        WallFrame was = along->from;
        bool curved = false;
        if (map) {
            const WallFrame chord =
                chordFrame(map->oldContour, along->index, [map](int i, int j) { return map->sameOldCurve(i, j); });
            if (chord.valid) was = chord;
        }
        WallFrame a = acrossMove.valid ? acrossMove.to : across.from;
        WallFrame b = alongMove.valid ? alongMove.to : was;
        if (map && alongMove.valid) {
            const WallFrame chord =
                chordFrame(map->newContour, alongMove.newWall, [map](int i, int j) { return map->sameCurve(i, j); });
            curved = chord.valid;
            if (curved) b = chord;
        }
        const double da = across.from.depth(p), db = was.depth(p);
        // Each wall's segment settles once the other's has: a point in the corner of two arcs.
        int ia = acrossMove.newWall, ib = alongMove.newWall;
        for (int round = 0; round < 2 && across.map; ++round) {
            const WallMap& m = *across.map;
            if (acrossMove.valid) a = usableFrame(m.newContour, ia = segmentMet(m, ia, da, b, db));
            if (alongMove.valid && !curved) b = usableFrame(m.newContour, ib = segmentMet(m, ib, db, a, da));
        }
        geom::Vec2 q;
        if (meetAt(a, da, b, db, q)) return q;
    }
    return acrossMove.valid ? acrossMove.carry(p) : p;
}

// Where one point of an outline that spans the room goes: with the nearer of the two walls it spans
// between, or, standing halfway between them, halfway between where each would take it, so that a
// drain in the middle of a zone stays in its middle. A point whose walls stay keeps its place.
geom::Vec2 spanPoint(const std::vector<SpanWall>& walls, geom::Vec2 p)
{
    const SpanWall* first = nearestSpanWall(walls, 0, p);
    const SpanWall* second = nearestSpanWall(walls, 1, p);
    const auto still = [p](const SpanWall* w) { return !w || !w->moveAt(p).moves(p); };
    if (!first) return p;
    const SpanWall* other = nullptr;
    for (const SpanWall& w : walls)
        if (&w != first && w.axis == 0 && geom::dot(w.from.inward, first->from.inward) < 0 &&
            std::abs(std::abs(w.from.depth(p)) - std::abs(first->from.depth(p))) <= kHalfway)
            other = &w;
    if (still(first) && still(second) && still(other)) return p;
    const geom::Vec2 q = spanPointWith(*first, second, p);
    return other ? (q + spanPointWith(*other, second, p)) * 0.5 : q;
}

// How a block or a shower zone goes: as one piece with the walls it touches, or, when it spans the
// room, every point of it with the walls it spans between and the wall it stands against, so that
// it reaches both after the edit and keeps its size across them.
struct OutlineMove {
    WallMove whole;              ///< valid when it goes as one piece
    std::vector<SpanWall> span;  ///< the walls it spans between and stands against, when it spans,
                                 ///< or the two walls of a corner it stands in that the edit opens
    int openedCorner = -1;       ///< the room's corner (old contour point) it stands in, in that case

    bool spans() const { return !span.empty(); }
    bool moves() const { return spans() || (whole.valid && !whole.still()); }
    geom::Vec2 carry(geom::Vec2 p) const { return spans() ? spanPoint(span, p) : whole.carry(p); }
};

// The step of the point nearest to a wall the outline spans between: a drain's grate in a zone that
// spans the room goes whole by it, keeping its distance to the nearer of those walls and its size.
geom::Vec2 nearestStep(const OutlineMove& move, const geom::Polygon& points)
{
    const geom::Vec2* nearest = nullptr;
    double best = 1e300;
    for (const geom::Vec2& p : points) {
        const double off = std::abs(nearestSpanWall(move.span, 0, p)->from.depth(p));
        if (off < best) {
            best = off;
            nearest = &p;
        }
    }
    return nearest ? move.carry(*nearest) - *nearest : geom::Vec2{};
}

// The corner of the block under it that what stands on a block keeps its place to: the one bound
// when it was put there, else, for one bound before blocks kept it or a block reshaped since, the
// nearest to it now.
int cornerKept(int bound, const geom::Polygon& base, const geom::Polygon& on)
{
    return bound >= 0 && bound < static_cast<int>(base.size()) ? bound : nearestCorner(base, on);
}

// What stands on a block that spans the room goes whole, as the corner of that block it is bound to
// goes: it keeps its place to the corner, so to the walls there, and an edit and its reverse bring
// it back where it stood, however the block under it was stretched between them.
//
// Where the wall the lower block stands against turns, it turns with that wall about the corner, so it
// stays as far from the wall as the lower block does and keeps its shape. (That wall bowed into an arc
// or straightened, and a corner the edit opens, leave it turned as it was; a curve elsewhere in the
// room changes nothing of this.)
OutlineMove stepOnSpan(const OutlineMove& under, const geom::Polygon& base, int corner)
{
    WallMove move;
    move.from = under.span.front().from;
    move.to = move.from;
    move.valid = true;
    if (corner < 0 || corner >= static_cast<int>(base.size())) return {move, {}};
    const geom::Vec2 at = base[static_cast<std::size_t>(corner)];
    const geom::Vec2 step = under.carry(at) - at;
    move.to.origin = move.from.origin + step;
    const SpanWall* against = nearestSpanWall(under.span, 1, at);
    const WallMap* map = under.span.front().map;
    if (!against || !map || under.openedCorner >= 0) return {move, {}};
    const WallMove wall = against->moveAt(at);
    if (!wall.valid || map->sameOldCurve(against->index, against->index) || map->sameCurve(wall.newWall, wall.newWall) ||
        std::abs(geom::cross(wall.from.along, wall.to.along)) < 1e-12)
        return {move, {}};
    // The same frame as the wall's, at the corner before and after.
    move.from = wall.from;
    move.from.origin = at;
    move.to = wall.to;
    move.to.origin = at + step;
    move.shift = 0.0;
    return {move, {}};
}

// The two walls of a corner an outline bound to both stands in, when the edit opens or closes the
// corner (turns one of its walls and not the other as much); empty otherwise. Every point of the
// outline then keeps its distance from both walls, so it stays against both: a rectangle in a corner
// that opens becomes the parallelogram between its walls, and closed again it is the rectangle. Turned
// whole with one of them, it would leave the other wall, or cut into it.
std::vector<SpanWall> openedCorner(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    const int n = static_cast<int>(map.pieces.size());
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        if (map.cornerMap[k] < 0) continue;
        const int before = (k + n - 1) % n;
        if (!boundTo(&bound, before) || !boundTo(&bound, k)) continue;
        const WallFrame ending = ccwWallFrame(map.oldContour, before), starting = ccwWallFrame(map.oldContour, k);
        if (!ending.valid || !starting.valid) continue;
        if (!touchesWithin(ending, footprintContact(ending, footprint)) ||
            !touchesWithin(starting, footprintContact(starting, footprint)))
            continue;
        const WallMove e = moveAt(map, before, 0.0), s = moveAt(map, k, starting.length);
        if (!e.valid || !s.valid) continue;
        // A wall bowed into an arc or straightened keeps what stands in its corners by the wall's end.
        const auto curved = [&map](int oldWall, int newWall) {
            return map.sameOldCurve(oldWall, oldWall) || map.sameCurve(newWall, newWall);
        };
        if (curved(before, e.newWall) || curved(k, s.newWall)) continue;
        const double was = std::atan2(geom::cross(ending.along, starting.along), geom::dot(ending.along, starting.along));
        const double is = std::atan2(geom::cross(e.to.along, s.to.along), geom::dot(e.to.along, s.to.along));
        // Closed so far that a point's distances from the two walls no longer fix it well, or opened
        // past a straight line, it turns whole with its wall as before.
        if (std::abs(is - was) < 1e-9 || std::abs(std::sin(is)) <= kSharpestMeeting || std::sin(is) * std::sin(was) <= 0)
            continue;
        return {SpanWall{before, ending, &map, 0, ending.inward}, SpanWall{k, starting, &map, 1, starting.inward}};
    }
    return {};
}

// How an outline goes with the walls it is bound to; one bound to none keeps its place.
OutlineMove outlineMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    std::vector<SpanWall> span = spanWalls(map, footprint, bound);
    if (!span.empty()) return {{}, std::move(span)};
    span = openedCorner(map, footprint, bound);
    if (!span.empty()) return {{}, span, span.back().index};
    return {blockMove(map, footprint, bound), {}};
}

// The walls an outline is bound to, numbered as the walls carry on: each as every piece under the
// outline's contact with it before the edit and every piece the outline stands on after it, else the
// piece nearest the contact's middle; a wall with no piece is left out.
void renumberBound(std::vector<int>& bound, const WallMap& map, const geom::Polygon& before,
                   const geom::Polygon& after)
{
    const auto standsOn = [&map, &after](int newWall) {
        const WallFrame frame = usableFrame(map.newContour, newWall);
        return frame.valid && touchesWithin(frame, footprintContact(frame, after));
    };
    // A wall turned into an arc goes on as every segment of the curve, those in its middle too, which
    // carry no place of the straight wall.
    const auto curveOf = [&map](std::span<const WallPiece> pieces) {
        std::vector<int> walls;
        for (int j = 0; j < static_cast<int>(map.newContour.size()); ++j)
            if (std::any_of(pieces.begin(), pieces.end(),
                            [&map, j](const WallPiece& p) { return p.newWall == j || map.sameCurve(p.newWall, j); }))
                walls.push_back(j);
        return walls;
    };
    std::vector<int> now;
    for (const int wall : bound) {
        const WallFrame frame = ccwWallFrame(map.oldContour, wall);
        if (!frame.valid || !map.hasPieces(wall)) continue;
        const WallContact c = footprintContact(frame, before);
        // A wall the edit parted (bowed into an arc's sides, or split by a column) binds every part
        // the outline stood against, the one at a corner of the room included.
        const std::size_t had = now.size();
        if (c.points > 0) {
            for (const WallPiece& piece : map.pieces[wall])
                if (piece.newWall >= 0 && piece.to >= c.lo - kWallContactTolerance &&
                    piece.from <= c.hi + kWallContactTolerance)
                    now.push_back(piece.newWall);
            for (const int j : curveOf(map.pieces[wall]))
                if (standsOn(j)) now.push_back(j);
        }
        if (now.size() > had) continue;
        const double middle = c.points > 0 ? (c.lo + c.hi) / 2 : frame.length / 2;
        const WallPiece* piece = map.pieceAt(wall, std::clamp(middle, 0.0, frame.length));
        if (piece && piece->newWall >= 0) now.push_back(piece->newWall);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    bound = std::move(now);
}

// A light fitted on a wall and on no object goes with the wall it was put on, from its place along
// that wall; its wall is renumbered as the wall carries on, -1 where the wall is gone.
WallMove lightMove(const WallMap& map, Light& light)
{
    const geom::Vec2 at{light.x, light.y};
    const WallPiece* piece =
        map.hasPieces(light.wall) ? map.pieceAt(light.wall, map.oldWallPosition(light.wall, at)) : nullptr;
    const WallMove move = piece ? wallMove(map, light.wall, *piece) : WallMove{};
    light.wall = piece ? piece->newWall : -1;
    return move;
}

// The block each object rests on, as it was put there, by index, of those the walls carry; -1 for
// an object on none.
std::vector<int> blocksUnder(const Room& room)
{
    std::vector<int> under(room.objects.size(), -1);
    for (std::size_t o = 0; o < room.objects.size(); ++o) {
        const std::string& host = room.objects[o].hostSolid;
        for (std::size_t s = 0; !host.empty() && s < room.solids.size() && under[o] < 0; ++s)
            if (room.solids[s].id == host && keepsItsWalls(room.solids[s])) under[o] = static_cast<int>(s);
    }
    return under;
}

// The move of the object's own wall where it stands; invalid when it has none or the wall is gone.
WallMove ownWallMove(const WallMap& map, const Object& object)
{
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const WallPiece* piece =
        map.hasPieces(object.wall) ? map.pieceAt(object.wall, map.oldWallPosition(object.wall, at)) : nullptr;
    return piece ? wallMove(map, object.wall, *piece) : WallMove{};
}

// The widest clearance for the finish an object keeps from its wall that it keeps from the other wall
// of a corner too, mm: the plan places objects 12 mm off the walls, for the tile and its adhesive.
constexpr double kMostWallClearance = 50.0;

// The object's outline, and how close to a corner's other wall it stands in that corner: as close as
// its back to its own wall, up to kMostWallClearance. Its outline comes from its product: without the
// catalogue, or with a product the catalogue lacks, none.
struct CornerReach {
    geom::Polygon footprint;
    double reach = 0.0;
};

CornerReach cornerReach(const geom::Polygon& contour, const Object& object, const Catalog* catalog)
{
    const Asset* asset = catalog && object.wall >= 0 ? catalog->findAsset(object.asset) : nullptr;
    const WallFrame own = asset ? ccwWallFrame(contour, object.wall) : WallFrame{};
    if (!own.valid) return {};
    const double back = geom::dot(geom::Vec2{object.pos[0], object.pos[1]} - own.origin, own.inward);
    return {objectFootprint(object, *asset), std::clamp(back, 0.0, kMostWallClearance) + kWallContactTolerance};
}

// Which corner of its wall the object stands in now: 0 the one at the wall's origin, 1 the one at its
// far end, -1 none.
int cornerStoodIn(const geom::Polygon& contour, const Object& object, const CornerReach& r)
{
    const int n = static_cast<int>(contour.size());
    if (r.footprint.empty() || n < 3) return -1;
    const WallFrame own = ccwWallFrame(contour, object.wall);
    // Wall w meets wall w + 1 at its origin and wall w - 1 at its far end.
    for (const int end : {0, 1}) {
        const WallFrame next = ccwWallFrame(contour, end == 0 ? (object.wall + 1) % n : (object.wall + n - 1) % n);
        if (!next.valid) continue;
        const WallContact a = footprintContact(own, r.footprint, r.reach), b = footprintContact(next, r.footprint, r.reach);
        if (touchesWithin(own, a) && touchesWithin(next, b)) return end;
    }
    return -1;
}

// An object against a wall standing in a corner of that wall follows the corner along the wall, when
// it stood in a corner as it was placed or moved: which it stood in is decided once, by the first wall
// edit after, from where it stood then, so a corner an edit brings up to it later does not take it
// along. A carry that changes no wall decides nothing.
WallMove objectCornerMove(const WallMap& map, Object& object, const Catalog* catalog)
{
    // Without its product's outline (no catalogue here, or a product it lacks) nothing is decided.
    const CornerReach r = cornerReach(map.oldContour, object, catalog);
    if (object.wall < 0 || r.footprint.empty()) return {};
    const int stood = object.wallCorner < -1 ? cornerStoodIn(map.oldContour, object, r) : object.wallCorner;
    // Its wall meets the next wall at its origin (corner wall + 1) and the one before at its far end.
    const int n = static_cast<int>(map.oldContour.size());
    const int corner = stood == 0 ? (object.wall + 1) % std::max(n, 1) : object.wall;
    const WallMove move = stood >= 0 ? cornerMove(map, r.footprint, object.wall, r.reach, nullptr, corner) : WallMove{};
    if (object.wallCorner < -1 && (!map.isIdentity() || map.oldContour != map.newContour)) object.wallCorner = stood;
    return move;
}

// The object goes with the block it stands on or the corner it stands in, its wall renumbered as its
// wall carries on.
void followMove(Object& object, const WallMap& map, const WallMove& move)
{
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const WallPiece* piece =
        map.hasPieces(object.wall) ? map.pieceAt(object.wall, map.oldWallPosition(object.wall, at)) : nullptr;
    object.wall = piece ? piece->newWall : -1;
    if (!move.valid || move.still()) return;
    const geom::Vec2 moved = move.carry(at);
    object.pos[0] = moved.x;
    object.pos[1] = moved.y;
    object.rot += move.turnDegrees();
}

// How an object goes: with what it is bound to (the block it stands on, the corner it stands in),
// else with its own wall.
struct ObjectMove {
    WallMove move;
    bool bound = false;
};

// How far apart a drain's distances to the two walls its zone spans between may be for it to stand
// halfway between them, mm: less than a user could see.
constexpr double kDrainHalfway = 0.05;

// The walls a zone of this outline spans between on `contour`; both invalid when it spans none.
std::pair<WallFrame, WallFrame> facingWallsOf(const geom::Polygon& contour, const geom::Polygon& outline,
                                              const std::vector<int>& walls)
{
    const std::vector<SpanWall> touched = touchedWalls(contour, outline, walls);
    const auto [a, b] = facingPair(touched, static_cast<int>(contour.size()));
    if (!a) return {};
    return {a->from, b->from};
}

// The drain's point that keeps its place: a point drain's, a linear drain's end nearer to a wall.
geom::Vec2 drainPlace(const ShowerZone& zone, const WallFrame& a, const WallFrame& b)
{
    if (zone.drain.kind != DrainKind::Linear) return zone.drain.at;
    const auto off = [&](geom::Vec2 p) { return std::min(std::abs(a.depth(p)), std::abs(b.depth(p))); };
    return off(zone.drain.a) <= off(zone.drain.b) ? zone.drain.a : zone.drain.b;
}

// Whether the point lies on the wall, between its ends.
bool onWall(const WallFrame& wall, geom::Vec2 p)
{
    const double s = wall.position(p);
    return std::abs(wall.depth(p)) <= kWallContactTolerance && s >= -kWallContactTolerance &&
           s <= wall.length + kWallContactTolerance;
}

// The corner of the outline on the wall nearest to the point, of those that also stand on a wall
// across it (`across`, the zone's own wall) when there are such; -1 when none lies on the wall.
int nearestCornerOn(const geom::Polygon& outline, const WallFrame& wall, const std::vector<WallFrame>& across,
                    geom::Vec2 p)
{
    int corner = -1;
    bool cornered = false;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        if (std::abs(wall.depth(outline[k])) > kWallContactTolerance) continue;
        const bool atAcross =
            std::any_of(across.begin(), across.end(), [&](const WallFrame& w) { return onWall(w, outline[k]); });
        if (corner >= 0 && cornered && !atAcross) continue;
        const bool nearer =
            corner < 0 || geom::distance(outline[k], p) < geom::distance(outline[static_cast<std::size_t>(corner)], p);
        if (nearer || (atAcross && !cornered)) {
            corner = static_cast<int>(k);
            cornered = atAcross;
        }
    }
    return corner;
}

// The corners of the zone's outline `outline` its drain keeps its place to, on `contour`.
std::vector<int> drainCornersOn(const geom::Polygon& contour, const ShowerZone& zone, const geom::Polygon& outline)
{
    const auto [a, b] = facingWallsOf(contour, outline, zone.walls);
    if (!a.valid || !b.valid) return {};
    // The zone's own walls across the two it spans between: its corners there keep the drain's place
    // to both the nearer wall and its own.
    std::vector<WallFrame> across;
    for (const int i : zone.walls) {
        const WallFrame w = ccwWallFrame(contour, i);
        if (w.valid && std::abs(geom::dot(w.inward, a.inward)) < 0.9) across.push_back(w);
    }
    const geom::Vec2 p = drainPlace(zone, a, b);
    const double offA = std::abs(a.depth(p)), offB = std::abs(b.depth(p));
    const int ca = nearestCornerOn(outline, a, across, p), cb = nearestCornerOn(outline, b, across, p);
    if (ca < 0 || cb < 0) return {};
    if (std::abs(offA - offB) <= kDrainHalfway) return {ca, cb};
    return {offA < offB ? ca : cb};
}

bool cornersOf(const std::vector<int>& corners, const geom::Polygon& outline)
{
    return !corners.empty() && std::all_of(corners.begin(), corners.end(), [&](int k) {
        return k >= 0 && k < static_cast<int>(outline.size());
    });
}

// Where a point of the zone goes that keeps its distances to the lines of the two edges of the
// outline meeting at corner k, the outline going from `was` to `now`: the drain at its corner keeps
// its distance to the wall there, to the wall across it, and its place if the walls turn. By the
// corner's own step where the edges there run parallel.
geom::Vec2 keptAtCorner(const geom::Polygon& was, const geom::Polygon& now, int k, geom::Vec2 p)
{
    const std::size_t n = was.size(), i = static_cast<std::size_t>(k);
    const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    const geom::Vec2 e0 = unitOrZero(was[i] - was[prev]), e1 = unitOrZero(was[next] - was[i]);
    const geom::Vec2 f0 = unitOrZero(now[i] - now[prev]), f1 = unitOrZero(now[next] - now[i]);
    const double det0 = geom::cross(e0, e1), det1 = geom::cross(f0, f1);
    if (std::abs(det0) < 0.3 || std::abs(det1) < 0.3) return p + (now[i] - was[i]);
    // Signed distances from the two edge lines, kept about the corner's new place.
    const geom::Vec2 d = p - was[i];
    const double s0 = geom::cross(e0, d), s1 = geom::cross(e1, d);
    // Solve cross(f0, q) = s0, cross(f1, q) = s1 for q.
    const geom::Vec2 q = (f1 * s0 - f0 * s1) * (1.0 / det1);
    return now[i] + q;
}

// A line of the zone's outline: through `at`, its unit normal into the zone.
struct ZoneLine {
    geom::Vec2 at;
    geom::Vec2 inward;
    bool valid = false;
};

// The line through corner k and its neighbour `other` of the outline, its normal turned toward the
// outline's middle.
ZoneLine zoneLine(const geom::Polygon& outline, std::size_t k, std::size_t other)
{
    const geom::Vec2 d = outline[other] - outline[k];
    const double l = std::hypot(d.x, d.y);
    if (!(l > 1e-9)) return {};
    geom::Vec2 n{-d.y / l, d.x / l};
    geom::Vec2 middle{};
    for (const geom::Vec2& p : outline) middle = middle + p * (1.0 / static_cast<double>(outline.size()));
    if (geom::dot(middle - outline[k], n) < 0) n = n * -1.0;
    return {outline[k], n, true};
}

// The lines of corner k's two edges in `was` and `now`: the one along `wall` (its neighbour there lies
// on the wall), and the other; invalid when neither neighbour lies on it.
std::pair<std::size_t, std::size_t> cornerNeighbours(const geom::Polygon& was, std::size_t k, const WallFrame& wall)
{
    const std::size_t n = was.size(), prev = (k + n - 1) % n, next = (k + 1) % n;
    if (std::abs(wall.depth(was[prev])) <= kWallContactTolerance) return {prev, next};
    if (std::abs(wall.depth(was[next])) <= kWallContactTolerance) return {next, prev};
    return {n, n};
}

// Where a drain halfway between the two walls a zone spans between goes: halfway between the zone's
// edges on them again (their middle line, or the line halving their angle), as far as before from the
// zone's edge across them at corner `ka`. It depends on the outline alone, so an edit and its reverse
// bring it back; nullopt where the edges do not tell.
std::optional<geom::Vec2> keptHalfway(const geom::Polygon& was, const geom::Polygon& now, int ka, int kb,
                                      const WallFrame& a, const WallFrame& b, geom::Vec2 p)
{
    const std::size_t ia = static_cast<std::size_t>(ka), ib = static_cast<std::size_t>(kb);
    const auto [alongA, acrossA] = cornerNeighbours(was, ia, a);
    const auto [alongB, acrossB] = cornerNeighbours(was, ib, b);
    if (alongA >= was.size() || alongB >= was.size()) return std::nullopt;
    const ZoneLine c0 = zoneLine(was, ia, acrossA), c1 = zoneLine(now, ia, acrossA);
    const ZoneLine a1 = zoneLine(now, ia, alongA), b1 = zoneLine(now, ib, alongB);
    if (!c0.valid || !c1.valid || !a1.valid || !b1.valid) return std::nullopt;
    const double depth = geom::dot(p - c0.at, c0.inward);
    // (nA − nB)·q = nA·oA − nB·oB and nC·q = depth + nC·oC.
    const geom::Vec2 m = a1.inward - b1.inward;
    const double r0 = geom::dot(a1.inward, a1.at) - geom::dot(b1.inward, b1.at);
    const double r1 = depth + geom::dot(c1.inward, c1.at);
    const double det = m.x * c1.inward.y - m.y * c1.inward.x;
    if (std::abs(det) < 1e-6) return std::nullopt;
    return geom::Vec2{(r0 * c1.inward.y - m.y * r1) / det, (m.x * r1 - c1.inward.x * r0) / det};
}

// A linear drain's grate from its kept end, turned as the zone's edge at corner k it runs along turned
// (the edge there nearer its direction), so that it stays along its wall, as long as before.
geom::Vec2 edgeTurn(const geom::Polygon& was, const geom::Polygon& now, std::size_t k, geom::Vec2 grate)
{
    const std::size_t n = was.size(), prev = (k + n - 1) % n, next = (k + 1) % n;
    const geom::Vec2 e0 = was[k] - was[prev], e1 = was[next] - was[k];
    const geom::Vec2 f0 = now[k] - now[prev], f1 = now[next] - now[k];
    const auto sine = [](geom::Vec2 u, geom::Vec2 v) {
        const double l = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
        return l > 1e-12 ? std::abs(geom::cross(u, v)) / l : 1.0;
    };
    const bool first = sine(grate, e0) <= sine(grate, e1);
    const geom::Vec2 e = first ? e0 : e1, f = first ? f0 : f1;
    if (!(std::hypot(e.x, e.y) > 1e-9) || !(std::hypot(f.x, f.y) > 1e-9)) return grate;
    const double turn = std::atan2(f.y, f.x) - std::atan2(e.y, e.x);
    if (std::abs(turn) < 1e-12) return grate;
    const double c = std::cos(turn), s = std::sin(turn);
    return {grate.x * c - grate.y * s, grate.x * s + grate.y * c};
}

// A curved wall of a contour: its segments from `first` on, `count` of them, in the contour's order.
struct ContourCurve {
    int first = -1;
    int count = 0;
};

// The curved walls of the contour, by `same` (whether two segments are of one curved wall).
template <class Same>
std::vector<ContourCurve> contourCurves(const geom::Polygon& contour, const Same& same)
{
    const int n = static_cast<int>(contour.size());
    std::vector<ContourCurve> curves;
    for (int j = 0; n >= 3 && j < n; ++j) {
        if (!same(j, j) || same(j, (j + n - 1) % n)) continue;
        const auto [start, end] = curveEnds(n, j, same);
        curves.push_back({start, (end - start + n) % n + 1});
    }
    return curves;
}

// Where along the curve the point lies, within kWallContactTolerance of it: k + t on its k-th segment,
// t from 0 at that segment's first point to 1 at its last; -1 off the curve.
double placeOnCurve(const geom::Polygon& contour, const ContourCurve& curve, geom::Vec2 p)
{
    const std::size_t n = contour.size();
    double place = -1.0, nearest = 1e300;
    for (int k = 0; k < curve.count; ++k) {
        const geom::Vec2 a = contour[static_cast<std::size_t>(curve.first + k) % n];
        const geom::Vec2 d = contour[static_cast<std::size_t>(curve.first + k + 1) % n] - a;
        const double squared = geom::dot(d, d);
        if (!(squared > 1e-18)) continue;
        const double t = std::clamp(geom::dot(p - a, d) / squared, 0.0, 1.0);
        const double off = geom::distance(p, a + d * t);
        if (off <= kWallContactTolerance && off < nearest) {
            nearest = off;
            place = k + t;
        }
    }
    return place;
}

// Which points of the outline follow a curved wall of the contour: each lies on the curve off its ends,
// between two neighbours on the same curve. None when fewer than three points would be left.
template <class Same>
std::vector<char> pointsAlongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const Same& same)
{
    const std::size_t m = outline.size(), n = contour.size();
    std::vector<char> along(m, 0);
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    std::size_t left = m;
    for (std::size_t k = 0; m >= 3 && k < m; ++k)
        for (const ContourCurve& c : curves) {
            const geom::Vec2 p = outline[k];
            const geom::Vec2 start = contour[static_cast<std::size_t>(c.first)];
            const geom::Vec2 end = contour[static_cast<std::size_t>(c.first + c.count) % n];
            if (placeOnCurve(contour, c, p) < 0 || geom::distance(p, start) <= kWallContactTolerance ||
                geom::distance(p, end) <= kWallContactTolerance)
                continue;
            if (placeOnCurve(contour, c, outline[(k + m - 1) % m]) >= 0 && placeOnCurve(contour, c, outline[(k + 1) % m]) >= 0) {
                along[k] = 1;
                --left;
                break;
            }
        }
    if (left < 3) along.assign(m, 0);
    return along;
}

// The outline with the points of the contour's curved walls laid between each two of its neighbours on
// one curved wall where the wall bows into the outline, so that the edge between them would cut
// through the wall, or where the outline followed that wall before the edit (`followed[k]` for the
// edge from point k): so it stays in the room and against the wall. `index` gets where each point of
// the outline went.
template <class Same>
geom::Polygon alongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const Same& same,
                          const std::vector<char>& followed, std::vector<int>& index)
{
    const std::size_t m = outline.size(), n = contour.size();
    const double turn = geom::signedArea(outline) >= 0 ? 1.0 : -1.0;
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    geom::Polygon out;
    index.assign(m, -1);
    for (std::size_t k = 0; k < m; ++k) {
        index[k] = static_cast<int>(out.size());
        out.push_back(outline[k]);
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        for (const ContourCurve& c : curves) {
            const double ta = placeOnCurve(contour, c, a), tb = placeOnCurve(contour, c, b);
            if (ta < 0 || tb < 0) continue;
            std::vector<geom::Vec2> between;
            for (int j = 1; j < c.count; ++j) {
                const geom::Vec2 v = contour[static_cast<std::size_t>(c.first + j) % n];
                if (j > std::min(ta, tb) && j < std::max(ta, tb) && geom::distance(v, a) > 1e-6 && geom::distance(v, b) > 1e-6)
                    between.push_back(v);
            }
            if (ta > tb) std::reverse(between.begin(), between.end());
            const double length = geom::distance(a, b);
            const bool bowsIn = std::any_of(between.begin(), between.end(), [&](geom::Vec2 v) {
                return turn * geom::cross(b - a, v - a) > kWallContactTolerance * length;
            });
            if (bowsIn || (k < followed.size() && followed[k])) out.insert(out.end(), between.begin(), between.end());
            break;
        }
    }
    return out;
}

// The corners by the outline's points' new places in `index`; none when one of them has none.
std::vector<int> cornersRenumbered(const std::vector<int>& corners, const std::vector<int>& index)
{
    std::vector<int> now;
    for (const int k : corners) {
        if (k < 0 || static_cast<std::size_t>(k) >= index.size() || index[static_cast<std::size_t>(k)] < 0) return {};
        now.push_back(index[static_cast<std::size_t>(k)]);
    }
    return now;
}

// The zone keeps its edges on its walls, its drain where it was in the zone; its slopes are laid
// from these again. In a zone that spans the room the drain keeps its place to the corner of the
// zone it is bound to, on the nearer of the walls the zone spans between (halfway between them, it
// goes halfway as the corners on both go), and a linear drain goes whole as its end nearer to such a
// wall goes, so that it keeps its length and its end on the wall. The corners are the zone's own, so
// an edit and its reverse bring the drain back where it stood.
void carrySpanningZone(ShowerZone& zone, const OutlineMove& move, const geom::Polygon& oldContour)
{
    const geom::Polygon was = zone.polygon;
    for (geom::Vec2& p : zone.polygon) p = move.carry(p);
    // In a corner the edit opens, the drain keeps its place to the zone's corner there, as the zone
    // does to the walls. A zone bound before it kept its corners takes them from where it stood
    // before this edit.
    std::vector<int> corners;
    if (move.openedCorner >= 0)
        corners = {nearestCorner(was, {oldContour[static_cast<std::size_t>(move.openedCorner)]})};
    else if (!cornersOf(zone.drainCorners, was))
        zone.drainCorners = drainCornersOn(oldContour, zone, was);
    if (corners.empty()) corners = zone.drainCorners;
    if (!cornersOf(corners, was)) {
        const geom::Vec2 step = nearestStep(move, {zone.drain.a, zone.drain.b});
        if (zone.drain.kind != DrainKind::Linear) zone.drain.at = move.carry(zone.drain.at);
        zone.drain.a = zone.drain.a + step;
        zone.drain.b = zone.drain.b + step;
        return;
    }
    // Halfway between the walls, halfway between the zone's edges on them.
    const std::pair<WallFrame, WallFrame> facing =
        corners.size() == 2 ? facingWallsOf(oldContour, was, zone.walls) : std::pair<WallFrame, WallFrame>{};
    const auto kept = [&](geom::Vec2 p) {
        if (corners.size() == 1) return keptAtCorner(was, zone.polygon, corners.front(), p);
        if (facing.first.valid && facing.second.valid)
            if (const auto q = keptHalfway(was, zone.polygon, corners[0], corners[1], facing.first, facing.second, p))
                return *q;
        geom::Vec2 sum{};
        for (const int k : corners) sum = sum + keptAtCorner(was, zone.polygon, k, p);
        return sum * (1.0 / static_cast<double>(corners.size()));
    };
    if (zone.drain.kind != DrainKind::Linear) {
        zone.drain.at = kept(zone.drain.at);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(corners.front());
    const bool fromA = geom::distance(zone.drain.a, was[k]) <= geom::distance(zone.drain.b, was[k]);
    geom::Vec2& end = fromA ? zone.drain.a : zone.drain.b;
    geom::Vec2& other = fromA ? zone.drain.b : zone.drain.a;
    const geom::Vec2 grate = edgeTurn(was, zone.polygon, k, other - end);
    end = kept(end);
    other = end + grate;
}

// A zone goes whole with its walls, or, spanning the room, point by point. Where it spans along a
// curved wall, its points that follow the curve between two of its own on it are left to the curve:
// its own points carry it and its drain, and the curve's points are laid between those on it again,
// where the wall bows into the zone or where the zone followed it. So a wall bowed into the zone
// leaves it in the room, against the curve, and straightened gives the zone back as it was.
void carryZone(ShowerZone& zone, const OutlineMove& move, const WallMap& map)
{
    if (!move.spans()) {
        for (geom::Vec2& p : zone.polygon) p = move.carry(p);
        zone.drain.at = move.carry(zone.drain.at);
        zone.drain.a = move.carry(zone.drain.a);
        zone.drain.b = move.carry(zone.drain.b);
        return;
    }
    const std::vector<char> along =
        pointsAlongCurves(zone.polygon, map.oldContour, [&map](int a, int b) { return map.sameOldCurve(a, b); });
    geom::Polygon own;
    std::vector<int> index(zone.polygon.size(), -1);
    // Whether the edge from each point of its own followed a curve; the points before the first of its
    // own are on the edge from the last.
    std::vector<char> followed;
    bool fromLast = false;
    for (std::size_t k = 0; k < zone.polygon.size(); ++k) {
        if (along[k]) {
            if (followed.empty())
                fromLast = true;
            else
                followed.back() = 1;
            continue;
        }
        index[k] = static_cast<int>(own.size());
        own.push_back(zone.polygon[k]);
        followed.push_back(0);
    }
    if (fromLast && !followed.empty()) followed.back() = 1;
    zone.drainCorners = cornersRenumbered(zone.drainCorners, index);
    zone.polygon = std::move(own);
    carrySpanningZone(zone, move, map.oldContour);
    zone.polygon = alongCurves(zone.polygon, map.newContour, [&map](int a, int b) { return map.sameCurve(a, b); },
                               followed, index);
    zone.drainCorners = cornersRenumbered(zone.drainCorners, index);
}

// The block each block stands on, as it was put there; -1 for one on the floor or on none the walls
// carry.
std::vector<int> blocksBelow(const Room& room)
{
    std::vector<int> below(room.solids.size(), -1);
    for (std::size_t s = 0; s < room.solids.size(); ++s) {
        const std::string& base = room.solids[s].hostSolid;
        for (std::size_t b = 0; !base.empty() && b < room.solids.size() && below[s] < 0; ++b)
            if (b != s && room.solids[b].id == base && keepsItsWalls(room.solids[b])) below[s] = static_cast<int>(b);
    }
    return below;
}

// How each block goes, those on a block with the block under them (the lowest first, so a stack
// goes as one); one on a block that takes the room's size goes whole with the place under it.
std::vector<OutlineMove> blockMoves(const Room& room, const WallMap& map)
{
    const std::vector<int> below = blocksBelow(room);
    std::vector<OutlineMove> moves(room.solids.size());
    std::vector<char> done(room.solids.size(), 0);
    // A stack is no higher than the number of blocks; the bound also stops a loop of equal tops.
    for (std::size_t pass = 0; pass <= room.solids.size(); ++pass) {
        for (std::size_t s = 0; s < room.solids.size(); ++s) {
            if (done[s] || !keepsItsWalls(room.solids[s])) continue;
            const int b = below[s];
            if (b >= 0 && !done[static_cast<std::size_t>(b)] && pass < room.solids.size()) continue;
            const std::size_t u = static_cast<std::size_t>(b);
            const OutlineMove* under = b >= 0 && done[u] ? &moves[u] : nullptr;
            if (!under)
                moves[s] = outlineMove(map, room.solids[s].footprint, room.solids[s].walls);
            else
                moves[s] = under->spans() ? stepOnSpan(*under, room.solids[u].footprint,
                                                       cornerKept(room.solids[s].hostCorner, room.solids[u].footprint,
                                                                  room.solids[s].footprint))
                                          : *under;
            done[s] = 1;
        }
    }
    return moves;
}

// A member of a group goes as the member bound to a block or a corner goes, the first of them, when
// it stands against the same wall or against none: a mirror grouped over a vanity in a corner stays
// over the vanity. A member against another wall goes with that wall, as it would ungrouped.
void moveGroupsTogether(const Room& room, std::vector<ObjectMove>& moves)
{
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        const Object& bound = room.objects[i];
        if (bound.group.empty() || !moves[i].bound || !moves[i].move.valid || moves[i].move.still()) continue;
        for (std::size_t k = 0; k < room.objects.size(); ++k) {
            const Object& member = room.objects[k];
            if (member.group == bound.group && !moves[k].bound && (member.wall < 0 || member.wall == bound.wall))
                moves[k] = {moves[i].move, true};
        }
    }
}

}  // namespace

void Room::followWalls(const WallMap& map, const Catalog* catalog)
{
    // Everything is measured against the old walls first: what stands on a block goes with the
    // block, a group with its bound member. A light fitted on an object goes with it below.
    const std::vector<int> under = blocksUnder(*this);
    const std::vector<OutlineMove> solidMoves = blockMoves(*this, map);
    std::vector<ObjectMove> objectMoves(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const OutlineMove* block = under[i] >= 0 ? &solidMoves[static_cast<std::size_t>(under[i])] : nullptr;
        if (block && !block->spans())
            objectMoves[i] = {block->whole, true};
        else if (block) {
            // On a block that takes the room's size it goes whole as its corner of the block goes.
            const geom::Polygon& base = solids[static_cast<std::size_t>(under[i])].footprint;
            const int corner = cornerKept(objects[i].hostCorner, base, {{objects[i].pos[0], objects[i].pos[1]}});
            objectMoves[i] = {stepOnSpan(*block, base, corner).whole, true};
        }
        else if (const WallMove corner = objectCornerMove(map, objects[i], catalog); corner.valid)
            objectMoves[i] = {corner, true};
        else
            objectMoves[i] = {ownWallMove(map, objects[i]), false};
    }
    moveGroupsTogether(*this, objectMoves);

    for (std::size_t i = 0; i < solids.size(); ++i) {
        const geom::Polygon before = solids[i].footprint;
        if (solidMoves[i].moves())
            for (geom::Vec2& p : solids[i].footprint) p = solidMoves[i].carry(p);
        renumberBound(solids[i].walls, map, before, solids[i].footprint);
    }
    for (ShowerZone& zone : showerZones) {
        const geom::Polygon before = zone.polygon;
        if (const OutlineMove move = outlineMove(map, zone.polygon, zone.walls); move.moves())
            carryZone(zone, move, map);
        renumberBound(zone.walls, map, before, zone.polygon);
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object& object = objects[i];
        const Object before = object;
        followMove(object, map, objectMoves[i].move);
        if (object.pos == before.pos && object.rot == before.rot) continue;
        moveAttachedSolids(*this, object.id, before, object);
        moveFittedLights(*this, object.id, before, object);
    }
    for (Light& light : lights) {
        if (!fitsOnWall(light) || !light.hostObject.empty()) continue;
        const WallMove move = lightMove(map, light);
        if (!move.valid || move.still()) continue;
        const geom::Vec2 moved = move.carry({light.x, light.y});
        light.x = moved.x;
        light.y = moved.y;
        light.rotation += move.turnDegrees();
    }
}

void decideWallCorners(Room& room, const Catalog* catalog)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (Object& object : room.objects) {
        if (object.wallCorner >= -1) continue;
        // Without its product's outline nothing is decided: the next wall edit decides it.
        const CornerReach r = cornerReach(contour, object, catalog);
        if (object.wall >= 0 && !r.footprint.empty()) object.wallCorner = cornerStoodIn(contour, object, r);
    }
}

std::vector<int> drainCornersFor(const Room& room, const ShowerZone& zone)
{
    return drainCornersOn(geom::ccw(room.contour), zone, zone.polygon);
}

void Object::followWall(const WallMap& map)
{
    // An infinite position is near no piece: the object then stands free where it is.
    followMove(*this, map, ownWallMove(map, *this));
}

}  // namespace qor::model
