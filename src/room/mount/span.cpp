// What spans the room between two walls facing each other: each point goes with the walls it
// spans between and the wall it stands against, so it reaches both after the edit.

#include <cmath>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

namespace {

// Two walls face each other across the room when they do not meet and look at each other, their
// faces turned more than 120 degrees apart: the slanted sides of a trapezoid do, the two walls of a
// sharp corner meet.
bool faceEachOther(const SpanWall& a, const SpanWall& b, int walls)
{
    const int apart = std::abs(a.index - b.index);
    return apart != 1 && apart != walls - 1 && geom::dot(a.facing, b.facing) < -0.5;
}

// The chord of the curved wall segment `wall` of the contour is part of, as a wall's frame: from the
// curve's last point to its first, as each segment's frame runs. Invalid for a straight wall, a bad
// index or a curve whose ends meet.
WallFrame chordFrame(const geom::Polygon& contour, int wall, const SameCurve& same)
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
        chordFrame(map.oldContour, wall, SameCurve{map, true});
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
        const WallContact c = footprintContact(w.from, footprint);
        w.stretch = map.mainStretch(w.index, c.lo, c.hi);
    }
    return touched;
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
                chordFrame(map->oldContour, along->index, SameCurve{*map, true});
            if (chord.valid) was = chord;
        }
        WallFrame a = acrossMove.valid ? acrossMove.to : across.from;
        WallFrame b = alongMove.valid ? alongMove.to : was;
        if (map && alongMove.valid) {
            const WallFrame chord =
                chordFrame(map->newContour, alongMove.newWall, SameCurve{*map, false});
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

}  // namespace

// The first and the last segment of the curved wall segment `wall` of a contour of n segments is part
// of, by `same` (whether two segments are of one curved wall); both `wall` for a straight wall.
std::pair<int, int> curveEnds(int n, int wall, const SameCurve& same)
{
    int start = wall, end = wall;
    for (int k = 0; k < n && same(wall, (start + n - 1) % n); ++k) start = (start + n - 1) % n;
    for (int k = 0; k < n && same(wall, (end + 1) % n); ++k) end = (end + 1) % n;
    return {start, end};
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
                                                       const WallMap* map)
{
    for (std::size_t a = 0; a < touched.size(); ++a)
        for (std::size_t b = a + 1; b < touched.size(); ++b)
            if (faceEachOther(touched[a], touched[b], walls) &&
                !(map && map->sameOldCurve(touched[a].index, touched[b].index)))
                return {&touched[a], &touched[b]};
    return {nullptr, nullptr};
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

// How an outline goes with the walls it is bound to; one bound to none keeps its place.
OutlineMove outlineMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    std::vector<SpanWall> span = spanWalls(map, footprint, bound);
    if (!span.empty()) return {{}, std::move(span)};
    span = openedCorner(map, footprint, bound);
    if (!span.empty()) return {{}, span, span.back().index};
    return {blockMove(map, footprint, bound), {}};
}

}  // namespace qor::model::mount
