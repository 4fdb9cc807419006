// What spans the room between two walls facing each other: each point goes with the walls it
// spans between and the wall it stands against, so it reaches both after the edit.

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "room/mount/wall_moves.h"
#include "room/plan_walls.h"

namespace qor::model::mount {

std::optional<SpanWall> curveEndSegment(const SpanWall& w, geom::Vec2 p, const std::vector<SpanWall>& walls);

WallFrame chordFrame(const geom::Polygon& contour, int wall, const SameCurve& same)
{
    const int n = static_cast<int>(contour.size());
    if (n < 3 || wall < 0 || wall >= n || !same(wall, wall)) return {};
    const auto [start, end] = curveEnds(n, wall, same);
    return usableFrame({contour[static_cast<std::size_t>(start)], contour[static_cast<std::size_t>((end + 1) % n)]}, 0);
}

namespace {

// Whether the edit bows a part of the old wall into an arc: some of its pieces are segments of a curve.
bool partBowed(const WallMap& map, int wall)
{
    if (!map.hasPieces(wall)) return false;
    const auto& pieces = map.pieces[static_cast<std::size_t>(wall)];
    return std::any_of(pieces.begin(), pieces.end(), [&map](const WallPiece& p) { return map.sameCurve(p.newWall, p.newWall); });
}

// The move of the straight piece of the old wall whose new wall's face reaches the point carried,
// the piece nearest to the point's place along the old wall first; invalid where none does. Where the
// curve's face meets the face of the part beside further along than the parts' joint, that part's
// face takes the stretch between over, and a point there stays on it.
WallMove faceReaching(const WallMap& map, int wall, double at, geom::Vec2 p)
{
    WallMove reaching;
    double best = 1e300;
    for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(wall)]) {
        const double d = at < piece.from ? piece.from - at : at > piece.to ? at - piece.to : 0.0;
        if (map.sameCurve(piece.newWall, piece.newWall) || d >= best - 1e-9) continue;
        const WallMove m = wallMove(map, wall, piece);
        if (!m.valid || !withinEnds(m.to, m.carry(p))) continue;
        reaching = m;
        best = d;
    }
    return reaching;
}

// The move of the segment of the curve the old wall's part was bowed into that stands nearest to the
// point's place along the old wall; invalid where no part of it is bowed.
WallMove nearestCurveSegment(const WallMap& map, int wall, double at)
{
    WallMove nearest;
    double best = 1e300;
    for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(wall)]) {
        const double d = at < piece.from ? piece.from - at : at > piece.to ? at - piece.to : 0.0;
        if (!map.sameCurve(piece.newWall, piece.newWall) || d >= best - 1e-9) continue;
        const WallMove m = wallMove(map, wall, piece);
        if (!m.valid) continue;
        nearest = m;
        best = d;
    }
    return nearest;
}

// Whether wall j of the contour is of the joint at an end of the curve segment i is part of: a wall
// that follows no plan wall, from the curve's face to the face of the wall beside it, is the curve's end.
bool ofCurveJoint(const SameCurve& same, int walls, int j, int i)
{
    if (!same.joint(j) || !same(i, i)) return false;
    auto [first, last] = curveEnds(walls, i, same);
    for (int k = 0; k < walls && same.joint((first + walls - 1) % walls); ++k) first = (first + walls - 1) % walls;
    for (int k = 0; k < walls && same.joint((last + 1) % walls); ++k) last = (last + 1) % walls;
    return (j - first + walls) % walls <= (last - first + walls) % walls;
}

// Two walls face each other across the room when they do not meet and look at each other, their
// faces turned more than 120 degrees apart: the slanted sides of a trapezoid do, the two walls of a
// sharp corner meet.
bool faceEachOther(const SpanWall& a, const SpanWall& b, int walls)
{
    const int apart = std::abs(a.index - b.index);
    return apart != 1 && apart != walls - 1 && geom::dot(a.facing, b.facing) < -0.5;
}

// Whether the edit bows a part of the old wall into the room: some of its pieces are segments of a
// curve whose points lie in the room off its chord.
bool partBowedIn(const WallMap& map, int wall)
{
    if (!map.hasPieces(wall)) return false;
    const int n = static_cast<int>(map.newContour.size());
    for (const WallPiece& p : map.pieces[static_cast<std::size_t>(wall)]) {
        const WallFrame chord = chordFrame(map.newContour, p.newWall, SameCurve{map, false});
        if (!chord.valid) continue;
        const auto [start, end] = curveEnds(n, p.newWall, SameCurve{map, false});
        for (int j = (start + 1) % n; j != (end + 1) % n; j = (j + 1) % n)
            if (chord.depth(map.newContour[static_cast<std::size_t>(j)]) > kWallContactTolerance) return true;
    }
    return false;
}

// Where a segment of a curved wall of the map's old contour looks into the room as the curved wall:
// along its chord's normal, from the curve's one end to its other; so does a wall of the joint at the
// curve's end (ofCurveJoint), the end of the curved wall's face. `own` for any other wall.
geom::Vec2 curveFacing(const WallMap& map, int wall, geom::Vec2 own)
{
    const SameCurve same{map, true};
    const int walls = static_cast<int>(map.oldContour.size());
    int curve = wall;
    for (int i = 0; i < walls && !same(curve, curve); ++i)
        if (ofCurveJoint(same, walls, wall, i)) curve = i;
    const WallFrame chord = chordFrame(map.oldContour, curve, same);
    return chord.valid ? chord.inward : own;
}

// The segments of a curve, the bowed part of a wall split in parts in line, whose straight part the
// outline stands along further than the curve reaches between its ends (SpanWall::besideStraightPart):
// as the outline stood along that part most when the part beside it was bowed. It stands along the
// part itself, not its line run on past its ends, where the curve's far end may come within touching
// distance (a curve meeting a leaning wall's face next to that line).
void markBesideStraightPart(std::vector<SpanWall>& touched, const WallMap& map, const geom::Polygon& footprint)
{
    const SameCurve same{map, true};
    for (SpanWall& w : touched) {
        const WallFrame chord = chordFrame(map.oldContour, w.index, same);
        if (!chord.valid) continue;
        w.besideStraightPart = std::any_of(touched.begin(), touched.end(), [&](const SpanWall& s) {
            if (s.axis != w.axis || map.sameOldCurve(s.index, s.index) || !same.oneWall(s.index, w.index)) return false;
            const WallContact c = footprintContact(s.from, footprint);
            return std::min(c.hi, s.from.length) - std::max(c.lo, 0.0) > chord.length;
        });
    }
}

// Whether the point stands on the line of segment `segment` of the contour past the end of its curve
// at the contour's point `tip`, not on the segment itself nor past its other end, within the curve.
bool pastCurveEnd(const geom::Polygon& contour, int segment, int tip, geom::Vec2 p)
{
    const WallFrame f = usableFrame(contour, segment);
    if (!f.valid || std::abs(f.depth(p)) > kWallContactTolerance || withinEnds(f, p)) return false;
    const double toTip = std::abs(f.position(p) - f.position(contour[static_cast<std::size_t>(tip)]));
    return toTip <= std::min(std::abs(f.position(p)), std::abs(f.position(p) - f.length)) + 1e-6;
}

// The segments at the ends of the curves of the old contour the outline is bound to, touched or not,
// whose curve's end took a point of it where it stands when the wall was bowed: onto the segment's
// line past the curve's end (segmentMet), or onto the face of the wall beyond that end (curveEndSegment).
// The wall straightened again gives the point back by that segment.
void addCurveEndsStoodPast(std::vector<SpanWall>& touched, const WallMap& map, const geom::Polygon& footprint,
                           const std::vector<int>& bound)
{
    const int n = static_cast<int>(map.oldContour.size());
    std::vector<SpanWall> added;
    for (int i = 0; i < n; ++i) {
        const bool known = std::any_of(touched.begin(), touched.end(), [i](const SpanWall& w) { return w.index == i; });
        if (known || !boundTo(&bound, i) || !map.sameOldCurve(i, i)) continue;
        const auto [start, end] = curveEnds(n, i, SameCurve{map, true});
        const int tip = i == start ? start : i == end ? (end + 1) % n : -1;
        const SpanWall probe{i, ccwWallFrame(map.oldContour, i), &map, 0, {}};
        const auto tookPoint = [&](geom::Vec2 p) {
            if (pastCurveEnd(map.oldContour, i, tip, p)) return true;
            const std::optional<SpanWall> segment = curveEndSegment(probe, p, touched);
            return segment && segment->index == i;
        };
        if (tip >= 0 && probe.from.valid && std::any_of(footprint.begin(), footprint.end(), tookPoint))
            added.push_back({i, probe.from, nullptr, 0, probe.from.inward});
    }
    touched.insert(touched.end(), added.begin(), added.end());
    std::sort(touched.begin(), touched.end(), [](const SpanWall& a, const SpanWall& b) { return a.index < b.index; });
}

// The walls an outline is bound to and touches, when among them are two that face each other; empty
// otherwise. A touched wall turned as one of those two is of axis 0, any other of axis 1.
std::vector<SpanWall> spanWalls(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    std::vector<SpanWall> touched = touchedWalls(map.oldContour, footprint, bound);
    addCurveEndsStoodPast(touched, map, footprint, bound);
    for (SpanWall& w : touched) w.facing = curveFacing(map, w.index, w.from.inward);
    const auto [first, second] = facingPair(touched, static_cast<int>(map.pieces.size()), &map);
    if (!first) return {};
    const SpanWall one = *first, other = *second;
    // Every segment of a curved wall is that wall, however far the curve turns from its first one, and
    // so is the joint at its end: a corner of the outline there stands on the wall it spans to, not on
    // a part of the wall it stands against. So too where the outline touches the curve's wall on its
    // straight part only: the joint is the end of the bowed part of that wall.
    const int walls = static_cast<int>(map.oldContour.size());
    const SameCurve same{map, true};
    const auto ofPartJoint = [&same, walls](const SpanWall& w, const SpanWall& of) {
        if (!same.joint(w.index)) return false;
        for (int i = 0; i < walls; ++i)
            if (same(i, i) && same.oneWall(i, of.index) && ofCurveJoint(same, walls, w.index, i)) return true;
        return false;
    };
    const auto turnedAs = [&](const SpanWall& w, const SpanWall& of) {
        return geom::dot(w.facing, of.facing) > 0.9 || map.sameOldCurve(w.index, of.index) ||
               ofCurveJoint(same, walls, w.index, of.index) || ofPartJoint(w, of);
    };
    for (SpanWall& w : touched) {
        w.map = &map;
        w.axis = turnedAs(w, one) || turnedAs(w, other) ? 0 : 1;
        const WallContact c = footprintContact(w.from, footprint);
        w.stretch = map.mainStretch(w.index, c.lo, c.hi);
    }
    markBesideStraightPart(touched, map, footprint);
    return touched;
}

// Where a point `da` from wall a and `db` from wall b stands, placed by both: where their lines meet
// at an angle whose sine is over kSharpestMeeting, or, for a point on the face of a segment of a
// curve (`curveSegment`), where they cross at a more glancing angle within the segment's ends, which
// bound it. So a curve bowed deep whose face crosses the other wall's line glancingly near its end
// takes the point there, as deep from that wall as before, not where the segment's own carry would.
bool meetOnWall(const WallFrame& a, double da, const WallFrame& b, double db, geom::Vec2& q, bool curveSegment)
{
    if (meetAt(a, da, b, db, q)) return true;
    return curveSegment && std::abs(da) <= kWallContactTolerance && meetAt(a, da, b, db, q, kParallelSine) &&
           withinEnds(a, q);
}

// A point on a wall the edit turns into an arc goes to the segment of the curve the other wall's
// line crosses, not to the line of the segment its place along the wall came to, beyond that
// segment's end: so it stands on the wall, and the reverse edit finds it on the segment it stands
// on. `at` is the new wall its place came to, `depth` the point's distance from the wall, `other`
// and `otherDepth` the wall across it and the point's distance from that. A segment that runs too
// nearly along the other wall to meet its line (a curve bowed far round, near its end) gives no
// place on it either: the point goes to the segment the line crosses nearest to that segment.
int segmentMet(const WallMap& map, int at, double depth, const WallFrame& other, double otherDepth)
{
    const WallFrame to = usableFrame(map.newContour, at);
    geom::Vec2 q;
    if (!to.valid || std::abs(depth) > kWallContactTolerance) return at;
    // The line along the other wall, run into the room from the curve as its chord faces the room,
    // goes into the room through a segment that faces it alike; where the curve dips back to its end
    // beside a thicker wall, the line leaves the room through it, into the wall, no place for a point.
    const WallFrame chord = chordFrame(map.newContour, at, SameCurve{map, false});
    const double into = chord.valid ? geom::dot(chord.inward, other.along) : 0.0;
    const auto entersRoom = [&](const WallFrame& segment) {
        return std::abs(into) <= kParallelSine || geom::dot(segment.inward, other.along) * into > 0.0;
    };
    const bool meets = meetOnWall(to, depth, other, otherDepth, q, map.sameCurve(at, at));
    if (meets && withinEnds(to, q) && entersRoom(to)) return at;
    int met = at;
    double nearest = 1e300;
    for (int j = 0; j < static_cast<int>(map.newContour.size()); ++j) {
        if (!map.sameCurve(at, j)) continue;
        const WallFrame segment = usableFrame(map.newContour, j);
        geom::Vec2 r;
        if (!segment.valid || !meetOnWall(segment, depth, other, otherDepth, r, true) || !withinEnds(segment, r) ||
            !entersRoom(segment))
            continue;
        const double off = meets ? geom::distance(q, r) : geom::segmentDistance(r, to.origin, to.end());
        if (off < nearest) {
            nearest = off;
            met = j;
        }
    }
    // Where the other wall's line passes the curve beyond one of its ends, no segment of the curve
    // reaches it: the point stood past the wall's end and stays on the line of the curve's end
    // segment, so that the wall straightened gives it back, unless that line, turned with a curve
    // bowed into the room, takes it behind the face of the wall beyond that end, out of the room: it
    // goes to that wall's face then, where the line meets it.
    const int n = static_cast<int>(map.newContour.size());
    // A point whose place came to a wall of the joint at a curve's end (the curved part's end face, a
    // stretch of its other face), whose line the other wall's line meets only past its ends, out of
    // the room: it goes on through the joint to the first wall beyond it whose face that line meets
    // within its ends, any segment of it where that wall is curved itself. The wall straightened
    // again finds it on that face past the curve's end (curveEndSegment) and gives it back.
    const SameCurve newSame{map, false};
    if (nearest >= 1e300 && meets && n >= 3 && newSame.joint(at)) {
        for (const int step : {n - 1, 1}) {
            int j = at;
            for (int k = 0; k < n && newSame.joint(j); ++k) j = (j + step) % n;
            const int face0 = j;
            for (int k = 0; k < n && (k == 0 || map.sameCurve(face0, j)); ++k, j = (j + step) % n) {
                const WallFrame face = usableFrame(map.newContour, j);
                geom::Vec2 r;
                if (face.valid && meetOnWall(face, depth, other, otherDepth, r, map.sameCurve(j, j)) &&
                    withinEnds(face, r))
                    return j;
                if (!map.sameCurve(j, j)) break;
            }
        }
    }
    if (nearest < 1e300 || !meets || n < 3 || !map.sameCurve(at, at)) return met;
    const auto [first, last] = curveEnds(n, at, SameCurve{map, false});
    const geom::Vec2 start = map.newContour[static_cast<std::size_t>(first)];
    const geom::Vec2 end = map.newContour[static_cast<std::size_t>((last + 1) % n)];
    const int beyond = geom::distance(q, start) <= geom::distance(q, end) ? (first + n - 1) % n : (last + 1) % n;
    const WallFrame wall = usableFrame(map.newContour, beyond);
    geom::Vec2 r;
    if (!map.sameCurve(beyond, beyond) && wall.valid && wall.depth(q) < -kWallContactTolerance &&
        meetAt(wall, depth, other, otherDepth, r) && withinEnds(wall, r))
        return beyond;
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
// Where the curve's face meets the next wall's off the old face, the chord leans: where it would take
// the outline's edge on the wall behind the face of a straight part of a wall bowed in part, out of
// the room, a point standing along that part keeps to it instead, on its face or as deep off it as
// before. So the outline keeps its depth there, which the chord would take from it, and the wall
// straightened again finds each point at its old distance from the part it stands along.
//
// With the point it gives the lines it was placed by after the edit, and its distances from them
// before: `across`'s and `along`'s (the chord of a curved one).
struct SpanFix {
    geom::Vec2 q;
    WallFrame across, along;
    double acrossDepth = 0.0, alongDepth = 0.0;
};

SpanFix spanPointWith(const SpanWall& across, const SpanWall* along, geom::Vec2 p, bool onAlong = false)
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
        const double da = across.from.depth(p), db = onAlong ? 0.0 : was.depth(p);
        // Each wall's segment settles once the other's has: a point in the corner of two arcs.
        int ia = acrossMove.newWall, ib = alongMove.newWall;
        for (int round = 0; round < 2 && across.map; ++round) {
            const WallMap& m = *across.map;
            if (acrossMove.valid) a = usableFrame(m.newContour, ia = segmentMet(m, ia, da, b, db));
            if (alongMove.valid && !curved) b = usableFrame(m.newContour, ib = segmentMet(m, ib, db, a, da));
        }
        // Lines that met too sharply before the edit to fix the point by its distances from both did
        // not place it so: the wall's own carry took it there, as it does below where the lines after
        // an edit meet so sharply, and takes it back, so that the wall straightened again gives the
        // point its place. A point on a curve's face where they cross within its segment, however
        // glancingly, is placed by both before and after alike (meetOnWall). A point on both walls is
        // where they meet.
        const bool onBoth = std::abs(da) <= kWallContactTolerance && std::abs(db) <= kWallContactTolerance;
        geom::Vec2 q;
        const bool curvedBefore = across.map && across.map->sameOldCurve(across.index, across.index);
        const bool curvedAfter = across.map && acrossMove.valid && across.map->sameCurve(ia, ia);
        if ((onBoth || meetOnWall(across.from, da, was, db, q, curvedBefore)) &&
            meetOnWall(a, da, b, db, q, curvedAfter)) {
            // Where the chord would take the outline's edge on the wall behind the face of the
            // straight part the point stands along, the point keeps to that part: on its face, or off
            // it as deep as before.
            if (curved && map)
                if (const WallPiece* own = map->pieceAt(along->index, along->from.position(p)))
                    if (!map->sameCurve(own->newWall, own->newWall)) {
                        const WallMove ownMove = wallMove(*map, along->index, *own);
                        geom::Vec2 edge, r;
                        if (ownMove.valid && meetAt(a, da, b, 0.0, edge) && ownMove.to.depth(edge) < -1e-6 &&
                            meetAt(a, da, ownMove.to, along->from.depth(p), r))
                            return {r, a, ownMove.to, da, along->from.depth(p)};
                    }
            return {q, a, b, da, db};
        }
        // A point on both walls goes to where they meet, however sharply they meet: both its distances
        // are naught, so there is no error in either for a glancing angle to magnify.
        if (onBoth && meetAt(a, da, b, db, q, kParallelSine))
            return {q, a, b, da, db};
    }
    const WallFrame a = acrossMove.valid ? acrossMove.to : across.from;
    return {acrossMove.valid ? acrossMove.carry(p) : p, a, {}, across.from.depth(p), 0.0};
}

// The point on the line from q0 to q1 whose distances from the lines f0 and f1 stand as d0 to d1,
// as the point's distances from those walls stood before the edit: so it keeps its share of the way
// across, and the reverse edit gives it back. q0 itself where the two walls were one line.
geom::Vec2 atShare(geom::Vec2 q0, const WallFrame& f0, double d0, geom::Vec2 q1, const WallFrame& f1, double d1)
{
    if (d0 == 0.0 || !(std::abs(d0) + std::abs(d1) > 1e-9)) return q0;
    if (d1 == 0.0) return q1;
    // d1 · f0(q) − d0 · f1(q) is naught where the distances stand so; it runs straight from q0 to q1.
    const auto off = [&](geom::Vec2 q) { return d1 * f0.depth(q) - d0 * f1.depth(q); };
    const double g0 = off(q0), g1 = off(q1);
    const double t = std::abs(g0 - g1) > 1e-12 * (std::abs(g0) + std::abs(g1)) ? g0 / (g0 - g1) : d0 / (d0 + d1);
    return q0 + (q1 - q0) * t;
}

// Whether walls a and b of a contour of n walls meet at a corner.
bool adjacent(int a, int b, int n) { return n >= 3 && a != b && ((a + 1) % n == b || (b + 1) % n == a); }

// Whether the new walls a and b, both parts of the old wall, meet at a corner or through a row of
// its other parts, each two of them meeting at a corner: a wall split twice, its middle part moved out
// of line with both others, still joins them. Where `steps`, a step between two parts joins them too:
// one straight wall of no part between parts that face the room alike, as one part made thicker or
// thinner leaves it (its ends lent to the outline, jointsBetween).
bool joinedByParts(const WallMap& map, int oldWall, int a, int b, bool steps = false)
{
    const int n = map.newWallCount;
    if (!map.hasPieces(oldWall) || a == b || n < 3) return false;
    const auto pieces = map.pieces[static_cast<std::size_t>(oldWall)];
    const auto part = [&pieces](int j) {
        return std::any_of(pieces.begin(), pieces.end(), [j](const WallPiece& p) { return p.newWall == j; });
    };
    const SameCurve same{map, false};
    const auto stepBetween = [&](int from, int j, int to) {
        if (!steps || n < 4 || !part(from) || !part(to) || same(j, j) || same(from, to)) return false;
        const WallFrame f = ccwWallFrame(map.newContour, from), t = ccwWallFrame(map.newContour, to);
        return f.valid && t.valid && geom::dot(f.inward, t.inward) > 0.0;
    };
    for (const int dir : {1, -1})
        for (int j = (a + dir + n) % n, before = a, step = 0; step < n; before = j, j = (j + dir + n) % n, ++step) {
            if (j == b) return true;
            if (part(j)) continue;
            const int beyond = (j + dir + n) % n;
            if (!stepBetween(before, j, beyond)) break;
            j = beyond;
            if (j == b) return true;
        }
    return false;
}

// Whether an edge of the outline off the wall runs along it: the far side of an outline that keeps
// its depth from it. Edges on the face of a curve (`curve`, its segments, if any) are the curve
// itself, not a far side: its middle segment runs along its chord.
bool edgeOffAlong(const geom::Polygon& outline, const WallFrame& wall, const std::vector<WallFrame>& curve = {})
{
    const auto onCurve = [&curve](geom::Vec2 q) {
        return std::any_of(curve.begin(), curve.end(), [q](const WallFrame& f) {
            return geom::segmentDistance(q, f.origin, f.end()) <= kWallContactTolerance;
        });
    };
    const std::size_t m = outline.size();
    for (std::size_t k = 0; k < m; ++k) {
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        if (std::abs(wall.depth(a)) <= kWallContactTolerance || std::abs(wall.depth(b)) <= kWallContactTolerance) continue;
        if (onCurve(a) && onCurve(b)) continue;
        const geom::Vec2 d = unitOrZero(b - a);
        if (d != geom::Vec2{} && std::abs(geom::cross(d, wall.along)) <= kParallelSine) return true;
    }
    return false;
}

// Of the two parts of a wall at each joint the outline was lent, the one it stands along less is
// beside the other (SpanWall::besideMain).
void markBesideMain(std::vector<SpanWall>& span, const WallMap& map, const geom::Polygon& outline)
{
    const geom::Polygon& contour = map.oldContour;
    const std::vector<char> lent = jointsLent(outline, map.oldContour, SameCurve{map, true}, span);
    const int n = static_cast<int>(contour.size());
    const auto wall = [&span](int index) {
        const auto it = std::find_if(span.begin(), span.end(), [index](const SpanWall& w) { return w.index == index; });
        return it == span.end() ? nullptr : &*it;
    };
    const std::size_t m = lent.size();
    const auto cornerAt = [&](std::size_t k) {
        int c = 0;
        for (int j = 1; j < n; ++j)
            if (geom::distance(contour[static_cast<std::size_t>(j)], outline[k]) <
                geom::distance(contour[static_cast<std::size_t>(c)], outline[k]))
                c = j;
        return c;
    };
    // The two ends of a step between the parts are lent in a row, at neighbouring corners, the wall
    // between them none of the parts: two joints of a row of parts lent in a row have a part between.
    const auto stepOn = [&](std::size_t k) {
        const std::size_t next = (k + 1) % m;
        const int c = cornerAt(k), d = cornerAt(next);
        if (!lent[k] || !lent[next] || next == k || ((c + 1) % n != d && (d + 1) % n != c)) return false;
        return !wall((c + 1) % n == d ? c : d);
    };
    for (std::size_t k = 0; k < m; ++k) {
        if (!lent[k] || (m >= 2 && stepOn((k + m - 1) % m))) continue;
        const bool step = stepOn(k);
        const int c = step ? std::min(cornerAt(k), cornerAt((k + 1) % m)) : cornerAt(k);
        const int end = step ? std::max(cornerAt(k), cornerAt((k + 1) % m)) : c;
        // A step from the contour's last corner to its first.
        const bool wraps = step && end - c > 1;
        SpanWall* before = wall(((wraps ? end : c) + n - 1) % n);
        SpanWall* after = wall(wraps ? c : end);
        if (!before || !after) continue;
        before->jointLent = after->jointLent = true;
        // A part bowed is stood along by every segment of its curve.
        const SameCurve same{map, true};
        const auto stoodAlong = [&](const SpanWall& part) {
            double along = 0.0;
            for (const SpanWall& w : span)
                if (w.index == part.index || same(part.index, w.index)) {
                    const WallContact c = footprintContact(w.from, outline);
                    if (touchesWithin(w.from, c)) along += c.hi - c.lo;
                }
            return along;
        };
        // Whether the outline's far side runs along the part: of a part bowed, along its curve's
        // chord, the curve's own segments no far side.
        const auto farSideAlong = [&](const SpanWall& part) {
            if (!same(part.index, part.index)) return edgeOffAlong(outline, part.from);
            std::vector<WallFrame> curve;
            const auto [first, last] = curveEnds(n, part.index, same);
            for (int j = first;; j = (j + 1) % n) {
                curve.push_back(ccwWallFrame(contour, j));
                if (j == last) break;
            }
            const WallFrame chord = chordFrame(contour, part.index, same);
            return edgeOffAlong(outline, chord.valid ? chord : part.from, curve);
        };
        // The part the outline's far side runs along is the one it keeps its depth from, however a
        // moved wall lengthens the other part's stretch of it, or a bow out of the outline leaves it
        // touching the curve at its ends only; else the part it stands along more.
        const bool alongBefore = farSideAlong(*before), alongAfter = farSideAlong(*after);
        SpanWall* beside = alongBefore != alongAfter ? (alongBefore ? after : before)
                           : stoodAlong(*before) < stoodAlong(*after) ? before : after;
        const SpanWall* main = beside == before ? after : before;
        const bool takesNearer = !farSideAlong(*main);
        // The pieces the two parts go on as at their joint, where a wall's frame ends and the next
        // one's begins: a part that ran along plan walls drawn in line meets the other with its piece
        // there, whichever of its pieces is the longest.
        const WallPiece* pb = map.pieceAt(before->index, 0.0);
        const WallPiece* pa = map.pieceAt(after->index, after->from.length);
        // Parts that go on as one wall, back in line, are not parted, nor parts that still meet at a
        // corner (a part bowed meets the other with its curve's end segment), nor parts a step
        // between them joins, one wall made thicker or thinner: its ends are lent to the outline.
        const auto [b0, b1] = pb ? curveEnds(map.newWallCount, pb->newWall, SameCurve{map, false}) : std::pair{-1, -1};
        const auto [a0, a1] = pa ? curveEnds(map.newWallCount, pa->newWall, SameCurve{map, false}) : std::pair{-1, -1};
        const int walls = map.newWallCount;
        const auto joined = [walls](int from, int to) {
            return adjacent(from, to, walls) || (walls >= 4 && (from + 2) % walls == to);
        };
        const bool parted = !pb || !pa || (pb->newWall != pa->newWall && !joined(b1, a0) && !joined(a1, b0));
        // A part bowed is beside the main one with every segment of its curve.
        const int besideIndex = beside->index;
        for (SpanWall& w : span)
            if (w.index == besideIndex || same(besideIndex, w.index)) {
                w.besideMain = true;
                w.takesNearer = takesNearer;
                w.partedFromMain = parted;
            }
    }
}

// Of a wall that ran along plan walls drawn in line, the stretch the outline stands along most
// carries its points only where some of its points on the wall go on with it: where all of those
// stand on parts the edit takes out of line with it, each joined to it at a corner or through a row
// of other parts of the wall (joinedByParts), that one between them, each point goes with the part
// it stands on or across from (alongOwnParts), so that the outline keeps to those parts, lent the
// joints of the row. A part parted from it by a step lends no joint: the outline then keeps to the
// part it stands along most.
void ownPartsBesideMain(std::vector<SpanWall>& span, const WallMap& map, const geom::Polygon& footprint)
{
    for (SpanWall& w : span) {
        if (w.axis != 1 || w.stretch < 0) continue;
        bool beside = true;
        for (const geom::Vec2& p : footprint) {
            if (std::abs(w.from.depth(p)) > kWallContactTolerance) continue;
            const double at = w.from.position(p);
            const WallPiece* own = map.pieceAt(w.index, at);
            const WallPiece* main = map.pieceAt(w.index, at, w.stretch);
            beside = beside && own && main && joinedByParts(map, w.index, own->newWall, main->newWall);
        }
        if (beside) w.stretch = -1;
    }
}

}  // namespace

WallMove SpanWall::moveAt(geom::Vec2 p) const
{
    if (!map) return {};
    if (!std::isnan(corner)) return mount::moveAt(*map, index, corner, stretch);
    const double at = from.position(p);
    // Where the edit bows a part of a wall the outline spans from, or a part of the wall an outline
    // laid along curves stands against into the room (its edge then follows the joint of the parts
    // and the curve; bowed out, the chord it keeps to stands in the room, or where it leans out past
    // the other part, that part keeps the point: spanPointWith), a point on the wall goes
    // with the part it stands on: on the bowed part onto the curve, where with the part the outline
    // stands along most it would stay on that part's line, off the curve, which cuts the outline's
    // corner out of the room; on the other part it stays with that part, where with a bowed part it
    // would be carried along the curve past its end, or along its chord past the other part, out of
    // the room. A part bowed out of the room leaves it on the line of the part it stands along most,
    // in the room: on the curve, the outline's edge from it to the other part would pass behind the
    // joint of the parts, out of the room.
    //
    // So too where the edit moves the part a point of an outline laid along the wall stands on out
    // of line with the part it stands along most, the two joined at a corner of the room, through
    // a row of other parts of the wall or by a step between two of them, one made thicker or
    // thinner (joinedByParts), behind that part's line: with the part it stands along most the
    // point would be left behind its own part's face, into the wall; with its own part it stays
    // against it, the joints of the row lent to the outline (alongJoints), a step's two ends among
    // them. So too where it would be left off that face within the wall's contact, where the step
    // or joint laid in after would stand askew of it, and wherever it would be left off it for an
    // outline lent a joint at an end of the wall (jointLent), which keeps to its wall's parts, not to
    // its shape. Parts another edit parted lend none: the outline keeps to the part it stands along
    // most; so does an outline along a wall of parts in line that a part stepped back leaves in front
    // of it, beyond the wall's contact, which keeps its shape. A part the edit turned about an end it
    // kept (the wall beside took its other end along) is still the same wall: a point on it goes with
    // it on whichever side of its face the part the outline stands along most would leave the point,
    // as the corner of the room there goes with it.
    const WallMove most = mount::moveAt(*map, index, at, stretch);
    if (stretch < 0 || std::abs(from.depth(p)) > kWallContactTolerance) return most;
    const WallPiece* own = map->pieceAt(index, at);
    if (!own) return most;
    const WallMove ownMove = wallMove(*map, index, *own);
    if (axis == 0 ? partBowed(*map, index) : laidAlongCurves && partBowedIn(*map, index)) {
        const bool onCurve = map->sameCurve(own->newWall, own->newWall);
        const bool outOfRoom = onCurve && most.valid && ownMove.valid &&
                               most.to.depth(ownMove.carry(p)) < most.to.depth(most.carry(p));
        // The point stays with its own part only where that part's face still reaches it carried:
        // where the curve's face meets the straight part's further along than the parts' joint, the
        // stretch between lies behind the curve bowed into the room, and is the straight part's face
        // with the curve bowed out of it; there the point goes with the part whose face it is on: a
        // straight part whose face reaches it carried; where none does (a wall the outline spans from),
        // the curve bowed in, onto whose face it goes; else the part the outline stands along most.
        const bool offOwnFace = ownMove.valid && !withinEnds(ownMove.to, ownMove.carry(p));
        if (!outOfRoom && !offOwnFace) return ownMove;
        if (offOwnFace) {
            const WallMove over = faceReaching(*map, index, at, p);
            if (over.valid) return over;
            // No straight part's face reaches it: it lies behind the curve bowed into the room, and
            // goes with the curve's segment nearest to it along the wall, onto the curve's face.
            if (axis == 0 && partBowedIn(*map, index))
                if (const WallMove curve = nearestCurveSegment(*map, index, at); curve.valid) return curve;
        }
    } else if (axis == 1 && followsParts && most.valid && ownMove.valid &&
               joinedByParts(*map, index, own->newWall, most.newWall, true)) {
        const double off = ownMove.to.depth(most.carry(p));
        const bool offOwnFace = std::abs(off) > 1e-6 && (off <= kWallContactTolerance || jointLent);
        if (offOwnFace || map->stretchTurnedAboutEnd(index, at)) return ownMove;
    }
    return most;
}

void alongOwnParts(std::vector<SpanWall>& span)
{
    // The parts of a wall carried on stretch by stretch and the parts a wall was already split in
    // alike: a point off the wall across from a part beside the main one goes with that part too.
    for (SpanWall& w : span)
        if (w.axis == 1) {
            w.stretch = -1;
            w.takesNearer = true;
        }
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

// The two of the touched walls that face each other most squarely; both null when none do. Two
// segments of one curved wall of the map's old contour never do: they are one wall. Nor do a wall and
// a segment of a curved wall that meets it at one of the curve's ends, however far along the curve:
// the curve is one wall, and the two make a corner, whose chord may lean past the other wall's face.
// Nor do a segment of a curve and a wall of the joint from the curve's face to the face of the wall
// beside it: the joint is the curve's end. Nor do two walls whose faces meet through the face of a
// third plan wall at their joint, or through a sliver of neither (cornerWalls): they make a corner of
// the room too, however far the chord of one of them leans. A part of a wall an edit turned to lean
// towards a wall across the room is no side of the span while the walls the outline spans between
// still stand across from each other.
std::pair<const SpanWall*, const SpanWall*> facingPair(const std::vector<SpanWall>& touched, int walls,
                                                       const WallMap* map)
{
    // The walls each corner of the old contour is made by, worked out at the first pair that asks.
    std::vector<std::pair<int, int>> corners;
    const auto meet = [map, walls, &corners](const SpanWall& a, const SpanWall& b) {
        if (!map || walls < 3) return false;
        if (corners.empty())
            for (int k = 0; k < walls; ++k) corners.push_back(cornerWalls(*map, k));
        const SameCurve same{*map, true};
        const auto [aFirst, aLast] = curveEnds(walls, a.index, same);
        const auto [bFirst, bLast] = curveEnds(walls, b.index, same);
        if ((aLast + 1) % walls == bFirst || (bLast + 1) % walls == aFirst) return true;
        if (ofCurveJoint(same, walls, a.index, b.index) || ofCurveJoint(same, walls, b.index, a.index)) return true;
        const auto of = [map](int wall, int j) { return j == wall || map->sameOldCurve(j, wall); };
        return std::any_of(corners.begin(), corners.end(), [&](const std::pair<int, int>& c) {
            return c.first >= 0 && ((of(a.index, c.first) && of(b.index, c.second)) ||
                                    (of(b.index, c.first) && of(a.index, c.second)));
        });
    };
    std::pair<const SpanWall*, const SpanWall*> pair{nullptr, nullptr};
    double facing = 0.0;
    for (std::size_t a = 0; a < touched.size(); ++a)
        for (std::size_t b = a + 1; b < touched.size(); ++b)
            if (faceEachOther(touched[a], touched[b], walls) &&
                !(map && map->sameOldCurve(touched[a].index, touched[b].index)) && !meet(touched[a], touched[b]) &&
                geom::dot(touched[a].facing, touched[b].facing) < facing - 1e-9) {
                pair = {&touched[a], &touched[b]};
                facing = geom::dot(touched[a].facing, touched[b].facing);
            }
    return pair;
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

// How far the point stands from the wall, to find the one it is nearest: nothing on the wall itself; a
// segment of a curved wall by the curve's chord, as spanPointWith measures it, since the line of one
// segment of the curve, run on past the curve, can pass near a point that stands off another wall:
// only a point on the segment itself, not on its line beyond its ends, stands on the wall, or one
// that the curve's end took where it stands (curveEndSegment, of the outline's walls `walls`).
double nearness(const SpanWall& w, geom::Vec2 p, const std::vector<SpanWall>& walls)
{
    if (curveEndSegment(w, p, walls)) return 0.0;
    const double own = std::abs(w.from.depth(p));
    if (!w.map || geom::segmentDistance(p, w.from.origin, w.from.end()) <= kWallContactTolerance) return own;
    const WallFrame chord = chordFrame(w.map->oldContour, w.index, SameCurve{*w.map, true});
    return chord.valid ? std::abs(chord.depth(p)) : own;
}

// How far the point stands from the part of a wall itself: from a straight part's segment, from the
// nearest segment of a bowed part's face; naught where the curve's end took it (curveEndSegment).
double partDistance(const SpanWall& w, geom::Vec2 p, const std::vector<SpanWall>& walls)
{
    if (!w.map || !w.map->sameOldCurve(w.index, w.index)) return geom::segmentDistance(p, w.from.origin, w.from.end());
    if (curveEndSegment(w, p, walls)) return 0.0;
    const geom::Polygon& contour = w.map->oldContour;
    const int n = static_cast<int>(contour.size());
    const auto [start, end] = curveEnds(n, w.index, SameCurve{*w.map, true});
    double nearest = 1e300;
    for (int j = start;; j = (j + 1) % n) {
        nearest = std::min(nearest, geom::segmentDistance(p, contour[static_cast<std::size_t>(j)],
                                                          contour[static_cast<std::size_t>((j + 1) % n)]));
        if (j == end) break;
    }
    return nearest;
}

// The walls of that axis the point stands between: the nearest segment of the walls facing one way
// and of those facing the other; the second null where the outline touches walls on one side only.
std::pair<const SpanWall*, const SpanWall*> sidesOf(const std::vector<SpanWall>& walls, int axis, geom::Vec2 p)
{
    const SpanWall* first = nullptr;
    const SpanWall* one = nullptr;
    const SpanWall* other = nullptr;
    // Of the parts of a wall out of line, one beside the main one, a point goes with the part nearest
    // to it measured to the part itself (partDistance): a straight part's line run on past its end may
    // pass near a point that stands across from another part of the row, and so may a bowed part's
    // chord, which leans from the parts' joint to the curve's far end, near a point across from the
    // straight part beside it.
    const bool parts = axis == 1 && std::any_of(walls.begin(), walls.end(), [](const SpanWall& w) { return w.besideMain; });
    const auto near = [&](const SpanWall& w) { return parts ? partDistance(w, p, walls) : nearness(w, p, walls); };
    for (const SpanWall& w : walls) {
        const bool offWall = std::abs(w.from.depth(p)) > kWallContactTolerance;
        const bool offBeside = w.besideMain && (w.partedFromMain || (!w.takesNearer && offWall));
        const bool offCurve = w.besideStraightPart && offWall;
        if (w.axis != axis || offBeside || offCurve) continue;
        if (!first) first = &w;
        const SpanWall*& side = geom::dot(w.facing, first->facing) > 0 ? one : other;
        // Of two segments of one curve, the nearer by its own line.
        const bool oneCurve = side && w.map && w.map->sameOldCurve(w.index, side->index);
        if (!side || (oneCurve ? std::abs(w.from.depth(p)) < std::abs(side->from.depth(p)) : near(w) < near(*side)))
            side = &w;
    }
    return {one, other};
}

// The segment at an end of the curved wall `w` is part of, on whose line the point stands past the
// curve's end, when it stands on no segment `w` of the curve: the curve's end took it there, onto the
// line of the segment the other wall's line does not cross, when the wall was bowed. It goes with
// that segment, so that the wall straightened again gives it back its place; measured from `w`, a
// segment the outline touches elsewhere on the curve, it would keep a depth it never had.
//
// So too a point on no segment of the curve but on the face of the straight wall beyond the curve's
// end, a wall the outline is not bound to (none of `walls`, those it stands against): the curve bowed
// into the room took it there, where the line of its end segment would have left it behind that face
// (segmentMet). It goes with the end segment as deep as it stands off that face, so that the wall
// straightened again gives it back its place on the wall's line; measured from that face, it would
// stay on it, off the wall it stood on.
std::optional<SpanWall> curveEndSegment(const SpanWall& w, geom::Vec2 p, const std::vector<SpanWall>& walls)
{
    if (!w.map) return std::nullopt;
    const WallMap& map = *w.map;
    const int n = static_cast<int>(map.oldContour.size());
    if (!map.sameOldCurve(w.index, w.index) || n < 3) return std::nullopt;
    const auto [start, end] = curveEnds(n, w.index, SameCurve{map, true});
    bool onCurve = false;
    for (int j = start;; j = (j + 1) % n) {
        const WallFrame f = usableFrame(map.oldContour, j);
        onCurve = onCurve || (f.valid && geom::segmentDistance(p, f.origin, f.end()) <= kWallContactTolerance);
        if (j == end) break;
    }
    const SameCurve same{map, true};
    for (const auto& [segment, step] : {std::pair{start, n - 1}, std::pair{end, 1}}) {
        const WallFrame f = usableFrame(map.oldContour, segment);
        // A point that stands on the end segment's line more nearly than on that face is where the
        // curve's end took it, on that line: it goes with the segment itself.
        const auto onFace = [&](int beyond, bool curvedFace) {
            const WallFrame face = usableFrame(map.oldContour, beyond);
            const bool bound =
                std::any_of(walls.begin(), walls.end(), [beyond](const SpanWall& s) { return s.index == beyond; });
            return !onCurve && f.valid && face.valid && !bound && map.sameOldCurve(beyond, beyond) == curvedFace &&
                   std::abs(face.depth(p)) <= kWallContactTolerance && withinEnds(face, p) &&
                   std::abs(f.depth(p)) >= std::abs(face.depth(p));
        };
        // Past the joint at the curve's end (its end face, a stretch of its other face) the wall beyond
        // may be curved itself: its face is then any of its segments, where segmentMet takes a point
        // whose place came to the joint.
        int beyond = (segment + step) % n;
        std::optional<int> met;
        if (onFace(beyond, false)) met = beyond;
        if (!met && same.joint(beyond)) {
            for (int k = 0; k < n && same.joint(beyond); ++k) beyond = (beyond + step) % n;
            const int face = beyond;
            const bool curvedFace = map.sameOldCurve(face, face);
            for (int k = 0; k < n && !met && (k == 0 || (curvedFace && map.sameOldCurve(face, beyond)));
                 ++k, beyond = (beyond + step) % n)
                if (onFace(beyond, curvedFace)) met = beyond;
        }
        if (!met) continue;
        const WallFrame face = usableFrame(map.oldContour, *met);
        SpanWall own = w;
        own.index = segment;
        own.from = f;
        own.from.origin = f.origin + f.inward * (f.depth(p) - face.depth(p));
        return own;
    }
    if (std::abs(w.from.depth(p)) <= kWallContactTolerance) return std::nullopt;
    for (const auto& [segment, tip] : {std::pair{start, start}, std::pair{end, (end + 1) % n}}) {
        if (segment == w.index || !pastCurveEnd(map.oldContour, segment, tip, p)) continue;
        SpanWall own = w;
        own.index = segment;
        own.from = usableFrame(map.oldContour, segment);
        return own;
    }
    return std::nullopt;
}

// Where one point of an outline that spans the room goes: it keeps its share of the way across
// between the two walls it spans between, and its distance from the wall it stands against (or its
// share between two facing it, for an outline that fills the room both ways). A point on one of the
// walls so stays on it, one halfway between them stays halfway (a drain in the middle of a zone
// stays in its middle), and one between them keeps its place to both: which wall it goes with is
// where it was placed, never the wall that an edit brings nearer, so an edit and its reverse give
// it back. A point whose walls stay keeps its place.
geom::Vec2 spanPoint(const std::vector<SpanWall>& walls, geom::Vec2 p)
{
    const std::pair<const SpanWall*, const SpanWall*> across0 = sidesOf(walls, 0, p), along1 = sidesOf(walls, 1, p);
    const std::optional<SpanWall> endA = across0.first ? curveEndSegment(*across0.first, p, walls) : std::nullopt;
    const std::optional<SpanWall> endB = across0.second ? curveEndSegment(*across0.second, p, walls) : std::nullopt;
    const SpanWall* a = endA ? &*endA : across0.first;
    const SpanWall* b = endB ? &*endB : across0.second;
    const SpanWall* c = along1.first;
    const SpanWall* d = along1.second;
    // A point on a part parted from the part the outline stands along most goes back onto that
    // part's line, as while the parts were in line.
    const bool parted = std::any_of(walls.begin(), walls.end(), [p](const SpanWall& w) {
        return w.besideMain && w.partedFromMain && std::abs(w.from.depth(p)) <= kWallContactTolerance;
    });
    const auto still = [p, parted](const SpanWall* w) { return !parted && (!w || !w->moveAt(p).moves(p)); };
    if (!a) return p;
    if (still(a) && still(b) && still(c) && still(d)) return p;
    // Across the span, against one of the walls across it.
    const auto across = [&](const SpanWall* along) {
        const bool onAlong = parted && along == c;
        const SpanFix one = spanPointWith(*a, along, p, onAlong);
        if (!b) return one;
        const SpanFix other = spanPointWith(*b, along, p, onAlong);
        SpanFix both = one;
        both.q = atShare(one.q, one.across, one.acrossDepth, other.q, other.across, other.acrossDepth);
        return both;
    };
    const SpanFix onC = across(c);
    if (!c || !d) return onC.q;
    const SpanFix onD = across(d);
    return atShare(onC.q, onC.along, onC.alongDepth, onD.q, onD.along, onD.alongDepth);
}

// How an outline goes with the walls it is bound to; one bound to none keeps its place.
OutlineMove outlineMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound,
                        bool laidAlongCurves, bool followsParts, const geom::Polygon* closed)
{
    std::vector<SpanWall> span = spanWalls(map, footprint, bound);
    for (SpanWall& w : span) {
        w.laidAlongCurves = laidAlongCurves;
        w.followsParts = followsParts;
    }
    if (followsParts) {
        ownPartsBesideMain(span, map, footprint);
        markBesideMain(span, map, footprint);
    }
    if (!span.empty()) return {{}, std::move(span), std::nullopt};
    bool closesSharp = false;
    geom::Vec2 corner;
    span = openedCorner(map, footprint, bound, closed, &closesSharp, &corner);
    if (!span.empty()) return {{}, span, corner};
    return {blockMove(map, footprint, bound), {}, std::nullopt, closesSharp};
}

geom::Polygon closedCornerAfter(const OutlineMove& move, const geom::Polygon& record, const geom::Polygon& before,
                                const geom::Polygon& after)
{
    if (move.closesSharp) return after;
    return !record.empty() && record == before && after == before ? record : geom::Polygon{};
}

}  // namespace qor::model::mount
