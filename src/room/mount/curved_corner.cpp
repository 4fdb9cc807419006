// A zone in a corner of a curved wall: it goes with the corner along the other wall, onto the curved
// wall's new face, its drain keeping its share of the way across the zone from the curve. A block in
// the corner a straight wall's line makes with a curved wall's face goes so as one piece.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "room/mount/curve_faces.h"

namespace qor::model::mount {

namespace {

// Whether the point lies on one of the contour's segments `face`.
bool onSegments(const geom::Polygon& contour, const std::vector<int>& face, geom::Vec2 p)
{
    return std::any_of(face.begin(), face.end(), [&](int j) { return onSegment(contour, j, p); });
}

// Whether the point lies on one of the contour's segments `face`, or at the corner where the face
// meets the other wall of a corner, which may lie off the face where the two meet through a sliver of
// neither wall (cornerWalls).
bool onFace(const geom::Polygon& contour, const std::vector<int>& face, geom::Vec2 p, geom::Vec2 corner)
{
    return geom::distance(p, corner) <= kWallContactTolerance || onSegments(contour, face, p);
}

// A corner of a wall bowed or straightened that a zone stands in: the old wall curved before the edit
// or after it (`curvedWall`), the straight one (`other`), the corner's old point (`at`) and, where
// the two walls meet there, that old contour point (`corner`); -1 where walls between them keep them
// apart and the zone stands where their lines meet. Of such a corner, `onCurvedFace` where its point
// lies on the curved wall's own face and the other wall's line runs on to it past that wall's end,
// across the walls between (the part of a split wall at the room's corner leaning off the line of
// the part the zone stands along).
struct CurvedCorner {
    int curvedWall = -1;
    int other = -1;
    int corner = -1;
    geom::Vec2 at;
    bool onCurvedFace = false;
};

// The straight line wall `wall` of the old contour runs along on the side of the edit where it is
// straight: its own before a bow, that of the wall it goes on as after a straightening (`after`).
// Invalid where the wall is curved on both sides.
WallFrame straightLineOf(const WallMap& map, int wall, bool& after)
{
    after = map.sameOldCurve(wall, wall);
    if (!after) return ccwWallFrame(map.oldContour, wall);
    for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(wall)])
        if (piece.newWall >= 0 && !map.sameCurve(piece.newWall, piece.newWall))
            return ccwWallFrame(map.newContour, piece.newWall);
    return {};
}

// The corner the line of a straight wall makes with the face of a wall bowed or straightened, that
// the outline bound to both stands in: its point on the curved wall's face lies on the straight
// wall's line past that wall's end, walls between keeping the end from the face, and its edge from
// there runs along the straight wall. None when it stands in no such corner.
CurvedCorner cornerOnCurvedFace(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound)
{
    const int n = static_cast<int>(map.pieces.size());
    const std::size_t m = outline.size();
    for (int c = 0; n >= 4 && c < n; ++c) {
        if (!boundTo(&bound, c) || !faceBowedOrStraightened(map, c)) continue;
        const WallFrame face = ccwWallFrame(map.oldContour, c);
        if (!face.valid || !touchesWithin(face, footprintContact(face, outline))) continue;
        const std::vector<int> curvedFace = oldFaceOf(map, c);
        for (int o = 0; o < n; ++o) {
            if (o == c || !boundTo(&bound, o) || map.sameOldCurve(o, o) || faceBowedOrStraightened(map, o)) continue;
            const WallFrame other = ccwWallFrame(map.oldContour, o);
            if (!other.valid || std::abs(geom::cross(face.along, other.along)) <= kSharpestMeeting) continue;
            const auto onOther = [&other](geom::Vec2 q) {
                return std::abs(other.depth(q)) <= kWallContactTolerance && withinEnds(other, q);
            };
            for (std::size_t i = 0; i < m; ++i) {
                const geom::Vec2 p = outline[i];
                if (std::abs(other.depth(p)) <= kWallContactTolerance && !withinEnds(other, p) &&
                    onSegments(map.oldContour, curvedFace, p) &&
                    (onOther(outline[(i + 1) % m]) || onOther(outline[(i + m - 1) % m])) &&
                    moveAt(map, o, other.position(p)).valid)
                    return {c, o, -1, p, true};
            }
        }
    }
    return {};
}

// The corner of a wall curved before the edit or after it that the zone stands in, bound to both its
// walls: a corner of the room (of two curved walls there, the one whose end turns more,
// cornerCurvedWall), or where the zone's point on a straight wall lies on the straight line of a wall
// bowed or straightened (before the bow, after the straightening) that walls between keep apart from
// it, such as the part of a split wall made thicker than the part at the corner; or, the other way
// round, where its point on the face of a wall bowed or straightened lies on the line of a straight
// wall it runs along from there, walls between keeping that wall's end from the face, such as the
// part of a split wall at the room's corner leaning off the line of the part the zone stands along.
// None when it stands in no such corner.
CurvedCorner curvedCornerOf(const ShowerZone& zone, const WallMap& map, const geom::Polygon& outline)
{
    const int n = static_cast<int>(map.pieces.size());
    const auto onOutline = [&outline](geom::Vec2 q) {
        return std::any_of(outline.begin(), outline.end(), [q](geom::Vec2 p) { return geom::distance(p, q) <= kWallContactTolerance; });
    };
    // The joint of two parts of a wall that the edit straightens back in line, both going on as one
    // wall, is a corner no longer: a zone that reaches past it from the corner it stands in goes with
    // that corner, which stays. It goes with the joint only where it stands in no other corner.
    CurvedCorner joint;
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.oldContour.size(); ++k) {
        const auto [before, after] = cornerWalls(map, k);
        if (before < 0 || !boundToOldWall(&zone.walls, before, map) || !boundToOldWall(&zone.walls, after, map)) continue;
        const geom::Vec2 corner = map.oldContour[static_cast<std::size_t>(k)];
        if (!onOutline(corner)) continue;
        const bool a = faceBowedOrStraightened(map, before), b = faceBowedOrStraightened(map, after);
        CurvedCorner found;
        if (a != b) found = {a ? before : after, a ? after : before, k, corner};
        // Both curved: the points on the face of the one the edit bows go onto its new face.
        else if (const int wall = a ? cornerCurvedWall(map, k) : -1; wall >= 0)
            found = {wall, wall == before ? after : before, k, corner};
        if (found.curvedWall < 0) continue;
        if (!SameCurve{map, true}.oneWall(before, after)) return found;
        if (joint.curvedWall < 0) joint = found;
    }
    if (joint.curvedWall >= 0) return joint;
    for (int c = 0; n >= 4 && c < n; ++c) {
        if (!boundTo(&zone.walls, c) || !faceBowedOrStraightened(map, c)) continue;
        const WallFrame face = ccwWallFrame(map.oldContour, c);
        if (!face.valid || !touchesWithin(face, footprintContact(face, outline))) continue;
        for (int o = 0; o < n; ++o) {
            if (o == c || !boundTo(&zone.walls, o) || map.sameOldCurve(o, o) || faceBowedOrStraightened(map, o)) continue;
            const WallFrame other = ccwWallFrame(map.oldContour, o);
            if (!other.valid) continue;
            for (const geom::Vec2 p : outline) {
                if (std::abs(other.depth(p)) > kWallContactTolerance || !withinEnds(other, p)) continue;
                const WallMove otherMove = moveAt(map, o, other.position(p));
                if (!otherMove.valid) continue;
                // Where the curved wall is straight, the zone's point there lies on its line, the
                // two lines meeting at a corner.
                bool after = false;
                const WallFrame line = straightLineOf(map, c, after);
                const WallFrame otherLine = after ? otherMove.to : other;
                if (line.valid && std::abs(geom::cross(line.along, otherLine.along)) > kSharpestMeeting &&
                    std::abs(line.depth(after ? otherMove.carry(p) : p)) <= kWallContactTolerance)
                    return {c, o, -1, p};
            }
        }
    }
    return cornerOnCurvedFace(map, outline, zone.walls);
}

// The part of a wall at a corner the zone stands in, straight after the edit, as a point of the zone
// on the wall's face goes with it: the part's new face from its end at the corner (`u`) to its other
// end (`v`), the part's old face's far end, and how far the zone stood along the part, from the corner
// to that end. Invalid where the part is curved after the edit, or ends in the joint of a curve.
struct StraightPart {
    geom::Vec2 u, v, farEnd;
    std::vector<int> segments;  ///< the part's old face: its curve's segments, or the wall itself
    double along = 0.0;
    bool valid = false;
};

StraightPart straightPart(const WallMap& map, int wall, int corner)
{
    const int n = static_cast<int>(map.oldContour.size());
    const std::size_t k = static_cast<std::size_t>(corner), c = map.newContour.size();
    if (n < 3 || k >= map.cornerMap.size() || map.cornerMap[k] < 0 || static_cast<std::size_t>(map.cornerMap[k]) >= c)
        return {};
    // The new wall at the corner the part goes on as; a stretch of its old face along the part
    // beside it may go on as that part.
    const geom::Vec2 newCorner = map.newContour[static_cast<std::size_t>(map.cornerMap[k])];
    StraightPart part;
    part.segments = faceSegments(n, wall, SameCurve{map, true});
    const std::vector<int> face = newFaceOf(map, part.segments);
    const auto it = std::find_if(face.begin(), face.end(), [&](int j) {
        const std::size_t i = static_cast<std::size_t>(j);
        return geom::distance(map.newContour[i], newCorner) < 1e-6 || geom::distance(map.newContour[(i + 1) % c], newCorner) < 1e-6;
    });
    const SameCurve after{map, false};
    if (it == face.end() || std::any_of(face.begin(), face.end(), [&](int j) { return after(j, j) || after.joint(j); }))
        return {};
    const auto [first, last] = curveEnds(n, wall, SameCurve{map, true});
    const geom::Vec2 at = map.oldContour[k];
    const geom::Vec2 start = map.oldContour[static_cast<std::size_t>(first)];
    const geom::Vec2 end = map.oldContour[static_cast<std::size_t>((last + 1) % n)];
    part.farEnd = geom::distance(start, at) <= geom::distance(end, at) ? end : start;
    part.u = map.newContour[static_cast<std::size_t>(*it)];
    part.v = map.newContour[(static_cast<std::size_t>(*it) + 1) % c];
    if (geom::distance(part.v, newCorner) < geom::distance(part.u, newCorner)) std::swap(part.u, part.v);
    part.along = geom::distance(part.farEnd, at);
    part.valid = true;
    return part;
}

// The end of the straight face (the segments `face` of the contour) that the zone's edge from `a` to
// `b` runs along and past: the zone reaches along the face's line beyond its end, where the wall
// beside, a part of a split wall out of line with it, leaves that line. The wall beside there (a
// segment of the contour), or -1 where the edge runs along no end of the face so. An end within touch
// of either end of the edge is not passed: the edge starts at the corner there, however its point
// rounds off the contour's.
int wallPassed(const geom::Polygon& contour, const std::vector<int>& face, geom::Vec2 a, geom::Vec2 b)
{
    const int n = static_cast<int>(contour.size());
    const double length = geom::distance(a, b);
    if (!(length > 1e-9)) return -1;
    const geom::Vec2 d = (b - a) * (1.0 / length);
    const auto inFace = [&face](int j) { return std::find(face.begin(), face.end(), j) != face.end(); };
    for (const int j : face) {
        const WallFrame w = usableFrame(contour, j);
        if (!w.valid || std::abs(geom::cross(w.along, d)) > kParallelSine || std::abs(w.depth(b)) > kWallContactTolerance)
            continue;
        for (const int beside : {(j + n - 1) % n, (j + 1) % n}) {
            const geom::Vec2 end = contour[static_cast<std::size_t>(beside == (j + 1) % n ? beside : j)];
            const double s = geom::dot(end - a, d);
            if (!inFace(beside) && s > 0.0 && s < length && geom::distance(end, a) > kWallContactTolerance &&
                geom::distance(end, b) > kWallContactTolerance)
                return beside;
        }
    }
    return -1;
}

// The wall of the contour beside the face (the segments `face`) at its end away from the corner `at`:
// the segment before its first or after its last, whichever end lies further from the corner; -1
// where the face is the whole contour.
int besideFarEnd(const geom::Polygon& contour, const std::vector<int>& face, geom::Vec2 at)
{
    const int n = static_cast<int>(contour.size());
    int beside = -1;
    double furthest = -1.0;
    const auto consider = [&](geom::Vec2 end, int wall) {
        if (std::find(face.begin(), face.end(), wall) != face.end() || !(geom::distance(end, at) > furthest)) return;
        furthest = geom::distance(end, at);
        beside = wall;
    };
    for (const int j : face) {
        consider(contour[static_cast<std::size_t>(j)], (j + n - 1) % n);
        consider(contour[static_cast<std::size_t>((j + 1) % n)], (j + 1) % n);
    }
    return beside;
}

// Whether the point lies on a wall of the contour.
bool onContour(const geom::Polygon& contour, geom::Vec2 p)
{
    for (int j = 0; j < static_cast<int>(contour.size()); ++j)
        if (onSegment(contour, j, p)) return true;
    return false;
}

// A zone in a corner of a wall bowed into an arc or straightened: it went whole with the corner along
// the other wall, and each of its points on the wall's old face but the corner goes along the zone's
// edge that leaves the wall there, to where that edge meets the wall's new face, or, bowed, the face
// of the wall beside the face's far end, which a deep bow's steep end leaves running on past where
// the old face began (besideFarEnd). So the zone keeps to the curve, in the room, and straightened
// again it is as it was.
//
// In a corner the walls' lines make across walls between, a bow takes a point onto the curve only
// where the curve comes into the zone: bowed away, the curve lies behind the walls between, and the
// zone keeps to the wall's line, where the straightened wall gives it back. Where the corner's point
// lies on the curved wall's face itself (CurvedCorner::onCurvedFace), no wall stands between it and
// the curve: it goes as the zone's other points on the face do, along its edge on the other wall's
// line, and the zone keeps to the curve as in a corner of the room.
//
// The zone goes with the part of the wall at the corner, which it stands along most. Where
// that part is straight after the edit, a point of it on the part's old face, or on the face of the
// part beside past the part's far end, nearer to that end than the corner is, goes with the part:
// onto its new face's line, run on past the joint, unless the face beside comes first along the edge
// (that line passes behind it, out of the room). A bow of the part took the point off that line
// onto the face beside, the curve giving no line to keep to past its end, and a bow of the part
// beside ran the part's face on to the curve; straightened, the part gives the point back its place.
// So it does, however far from the part's end, to a point on a wall beside whose edge runs straight
// from the zone's corner: the bow slid it there from the part's line, which that edge ran along.
// A point on the face of the wall beside the curve's far end stays on that wall's face as the edit
// moves it, the curve kept or not: it goes along the zone's edge that leaves that face.
// Where the part beside leans off the part's line, the zone's edge along the part may run on past
// the joint on that line: its point there goes as one on the part's face (wallPassed), and the bow
// takes it onto the curve or the face beside, whichever its other edge meets first.
void slideOntoFace(ShowerZone& zone, const geom::Polygon& was, const WallMap& map, const std::vector<int>& oldFace,
                   const std::vector<int>& newFace, const CurvedCorner& corner)
{
    const std::size_t m = was.size(), c = map.newContour.size();
    const geom::Vec2 at = corner.at;
    // Where walls between keep the curved wall from the corner, no part of it reaches the corner.
    const bool acrossWalls = corner.corner < 0, bowed = !map.sameOldCurve(corner.curvedWall, corner.curvedWall);
    const bool behindWalls = acrossWalls && !corner.onCurvedFace;
    const StraightPart part = acrossWalls ? StraightPart{} : straightPart(map, corner.curvedWall, corner.corner);
    const auto withPart = [&](geom::Vec2 p) {
        const std::size_t n = map.oldContour.size();
        return part.valid && (geom::distance(p, part.farEnd) < part.along ||
                              std::any_of(part.segments.begin(), part.segments.end(), [&](int j) {
                                  const std::size_t i = static_cast<std::size_t>(j);
                                  return geom::segmentDistance(p, map.oldContour[i], map.oldContour[(i + 1) % n]) <=
                                         kWallContactTolerance;
                              }));
    };
    // A deep bow turns the curve's end steeply off the wall beside the face's far end, whose face then
    // runs on past the old face's end to meet the curve: a point of the old face there goes onto that
    // wall's face, as it does where the two are parts of a wall in line, of one face.
    const int farBeside = besideFarEnd(map.oldContour, oldFace, at);
    // The curve may end on a wall that did not stand beside the old face: a bow of one part of a
    // split wall, the other part made thinner, meets that part's face and leaves out the step between
    // the two. A point of the old face goes onto the wall beside the new face's far end as well.
    const auto atCorner = std::find_if(was.begin(), was.end(),
                                       [at](geom::Vec2 p) { return geom::distance(p, at) <= kWallContactTolerance; });
    const geom::Vec2 newAt =
        atCorner == was.end() ? at : zone.polygon[static_cast<std::size_t>(atCorner - was.begin())];
    const int newBeside = bowed ? besideFarEnd(map.newContour, newFace, newAt) : -1;
    for (std::size_t i = 0; i < m; ++i) {
        if (geom::distance(was[i], at) <= kWallContactTolerance && !corner.onCurvedFace) continue;
        const std::size_t prev = (i + m - 1) % m, next = (i + 1) % m;
        const bool prevOn = onFace(map.oldContour, oldFace, was[prev], at), nextOn = onFace(map.oldContour, oldFace, was[next], at);
        // Off the face, a point goes as one on it where the zone's edge from the face runs on along
        // the face's line past its end (wallPassed): a bow takes it onto the new face or the face of
        // the wall beside, whichever its other edge meets first. Straightened, a point on the wall
        // beside the curve's far end that goes with the part (withPart) goes onto the part's line.
        int beside = -1;
        bool toPart = withPart(was[i]);
        if (!onFace(map.oldContour, oldFace, was[i], at)) {
            if (prevOn == nextOn) continue;
            if (bowed) beside = wallPassed(map.oldContour, oldFace, was[prevOn ? prev : next], was[i]);
            if (beside < 0 && farBeside >= 0 && onFace(map.oldContour, {farBeside}, was[i], at)) beside = farBeside;
            // Straightened, a point on a wall beside whose edge runs straight from the zone's corner
            // is one the bow slid off the part's line, the edge having run along the part past its
            // joint: the curve's end at the corner is where the bow left that edge's other end.
            if (!bowed && part.valid && geom::distance(was[prevOn ? prev : next], at) <= kWallContactTolerance &&
                onContour(map.oldContour, was[i]))
                toPart = true;
            if (beside < 0 && !(toPart && onContour(map.oldContour, was[i]))) continue;
        } else if (bowed) {
            beside = farBeside;
        }
        if (prevOn == nextOn) continue;
        const geom::Vec2 from = zone.polygon[prevOn ? next : prev], q = zone.polygon[i], d = q - from;
        // The nearest place beyond `from` where the line from it through the point meets the new face:
        // a segment of it between its ends, the straight part's line on past its end at the joint.
        double best = 1e300;
        const auto meet = [&](geom::Vec2 u, geom::Vec2 v, double upTo) {
            const double det = geom::cross(d, v - u);
            if (std::abs(det) < 1e-12) return;
            const double t = geom::cross(u - from, v - u) / det, w = geom::cross(u - from, d) / det;
            if (t > 1e-9 && w >= -1e-9 && w <= upTo + 1e-9) best = std::min(best, t);
        };
        for (const int j : newFace)
            meet(map.newContour[static_cast<std::size_t>(j)], map.newContour[(static_cast<std::size_t>(j) + 1) % c], 1.0);
        if (beside >= 0)
            for (const int j : newFaceOf(map, {beside}))
                meet(map.newContour[static_cast<std::size_t>(j)], map.newContour[(static_cast<std::size_t>(j) + 1) % c], 1.0);
        if (beside == farBeside && newBeside >= 0)
            meet(map.newContour[static_cast<std::size_t>(newBeside)],
                 map.newContour[(static_cast<std::size_t>(newBeside) + 1) % c], 1.0);
        if (toPart) meet(part.u, part.v, std::numeric_limits<double>::infinity());
        if (behindWalls && bowed) best = std::min(best, 1.0);
        if (best < 1e300) zone.polygon[i] = from + d * best;
    }
}

// The direction into the zone `own` along its edge that leaves the face (the segments `face` of the
// contour) away from the zone's corner `corner`: the edge its point on the face went along onto the
// new face (slideOntoFace). Zero where no edge leaves the face so.
geom::Vec2 leavingFace(const geom::Polygon& own, const geom::Polygon& contour, const std::vector<int>& face,
                       geom::Vec2 corner)
{
    const std::size_t m = own.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (geom::distance(own[i], corner) <= kWallContactTolerance || !onFace(contour, face, own[i], corner)) continue;
        const std::size_t prev = (i + m - 1) % m, next = (i + 1) % m;
        const bool prevOn = onFace(contour, face, own[prev], corner), nextOn = onFace(contour, face, own[next], corner);
        if (prevOn == nextOn) continue;
        const geom::Vec2 d = own[prevOn ? next : prev] - own[i];
        const double length = std::hypot(d.x, d.y);
        if (length > 1e-9) return d * (1.0 / length);
    }
    return {};
}

// Where a drain's point goes across a zone in a corner of a curved wall, whose face on the contour is
// the segments `face`: from the curve to the zone as if the wall were straight along the curve's
// chord (`toOwn`), or back, seen across the zone (AcrossLine::share) from the curve, where it bows
// into the zone, to the zone's far side `own`: so it stays in the zone, and straightened the wall
// gives it back its place. It goes across along the zone's edge that leaves the wall away from the
// corner `corner` (leavingFace), as the zone's point there went onto the curve, so that it keeps its
// distance from that edge, where across the chord of a slanted wall it would come nearer to it; across
// the chord where no edge leaves the wall so. A face along a wall split beside its bowed part runs
// along that part's straight neighbour too: the drain is measured across the curve it lies across
// from.
geom::Vec2 acrossCurvedFace(const geom::Polygon& own, const geom::Polygon& contour, const std::vector<int>& face,
                            const SameCurve& same, geom::Vec2 corner, geom::Vec2 p, bool toOwn, const HalfGrate& grate)
{
    const int n = static_cast<int>(contour.size());
    if (own.size() < 3) return p;
    geom::Vec2 middle{};
    for (const geom::Vec2& q : own) middle = middle + q * (1.0 / static_cast<double>(own.size()));
    const geom::Vec2 leaving = leavingFace(own, contour, face, corner);
    for (const int j : face) {
        if (!same(j, j)) continue;
        const auto [start, end] = curveEnds(n, j, same);
        if (j != start && std::find(face.begin(), face.end(), start) != face.end()) continue;
        const geom::Vec2 a = contour[static_cast<std::size_t>(start)], b = contour[static_cast<std::size_t>((end + 1) % n)];
        const double length = geom::distance(a, b);
        if (!(length > 1e-9)) continue;
        const geom::Vec2 e = (b - a) * (1.0 / length);
        AcrossLine line{a, e, geom::cross(e, middle - a) >= 0 ? geom::Vec2{-e.y, e.x} : geom::Vec2{e.y, -e.x}};
        // Along the zone's edge leaving the wall, measured from the chord: slantwise where the edge
        // leaves the chord slanting, unless so steeply that the measure is not well fixed.
        if (const double sine = geom::dot(leaving, line.n); sine > kSharpestMeeting) {
            const geom::Vec2 normal{-leaving.y, leaving.x};
            line.e = normal * (1.0 / geom::dot(e, normal));
            line.n = line.n * (1.0 / sine);
            line.dir = leaving;
        }
        const double s = geom::dot(p - line.a, line.e);
        std::vector<std::pair<geom::Vec2, geom::Vec2>> segments;
        for (int k = start, count = 0; count < n; k = (k + 1) % n, ++count) {
            segments.emplace_back(contour[static_cast<std::size_t>(k)], contour[static_cast<std::size_t>((k + 1) % n)]);
            if (k == end) break;
        }
        double near = 0.0, far = -1e300, depth = 0.0;
        // Not across from this curve: the drain keeps its place to it.
        if (!line.underGrate(s, grate, segments, near)) continue;
        for (std::size_t k = 0; k < own.size(); ++k)
            if (line.meets(s, own[k], own[(k + 1) % own.size()], depth)) far = std::max(far, depth);
        // A curve bowing away from the zone leaves the drain as it is.
        if (far < -1e299) return p;
        return line.share(p, std::max(near, 0.0), far, grate.reach(line.n), toOwn);
    }
    return p;
}

// The drain across a zone in a corner of a curved wall (acrossCurvedFace).
void drainAcrossCurvedFace(ShowerDrain& drain, const geom::Polygon& own, const geom::Polygon& contour,
                           const std::vector<int>& face, const SameCurve& same, geom::Vec2 corner, bool toOwn)
{
    carryDrainBy(drain, [&](geom::Vec2 p, const HalfGrate& grate) {
        return acrossCurvedFace(own, contour, face, same, corner, p, toOwn, grate);
    });
}

}  // namespace

// A zone in a corner of a wall bowed into an arc or straightened, bound to both walls there: it goes
// with the corner's point along the other wall, its points on the wall's old face go onto its new
// face (slideOntoFace), the curve's points are laid between those on it again where the curve bows
// into the zone or the zone followed the curve before the edit, and the drain keeps its share of the
// way across the zone from the curve. False, and the zone untouched, for a zone in no such corner.
bool carryZoneInCurvedCorner(ShowerZone& zone, const OutlineMove& move, const WallMap& map)
{
    const CurvedCorner corner = curvedCornerOf(zone, map, zone.polygon);
    const int curvedWall = corner.curvedWall;
    if (curvedWall < 0) return false;
    // A curved wall the edit removed leaves no face to keep to: the zone keeps its outline.
    const std::vector<int> oldFace = oldFaceOf(map, curvedWall);
    const std::vector<int> newFace = newFaceOf(map, oldFace);
    if (newFace.empty()) return false;
    // Its own points, without those the curve lent it, and the drain as if the wall were straight.
    const std::vector<char> lent = pointsAlongCurves(zone.polygon, map.oldContour, SameCurve{map, true}, nullptr, &corner.at,
                                                  &zone.walls);
    // Whether the edge from each own point followed the curve, the points it lent laid after it (those
    // before the first own point are on the edge from the last).
    geom::Polygon was;
    std::vector<char> followed;
    bool fromLast = false;
    for (std::size_t k = 0; k < lent.size(); ++k) {
        if (!lent[k]) {
            was.push_back(zone.polygon[k]);
            followed.push_back(0);
        } else if (followed.empty()) {
            fromLast = true;
        } else {
            followed.back() = 1;
        }
    }
    if (fromLast && !followed.empty()) followed.back() = 1;
    const geom::Vec2 at = corner.at;
    drainAcrossCurvedFace(zone.drain, was, map.oldContour, oldFace, SameCurve{map, true}, at, true);
    // With the corner's own point, onto the new face, and the curve's points laid in again: not with
    // a segment of the curve the zone touches. A corner the edit leaves where it was, the other wall
    // not turned there, keeps the zone where it stands, however the segment of the curve it touches
    // moves (the curve's other end moved). A corner the walls' lines make across walls between goes
    // with the other wall, to where that wall takes its point.
    const int other = corner.other;
    const WallFrame otherFrame = ccwWallFrame(map.oldContour, other);
    const bool ending = corner.corner >= 0 && other == cornerWalls(map, corner.corner).first;
    const WallMove otherMove =
        moveAt(map, other, corner.corner < 0 ? otherFrame.position(at) : ending ? 0.0 : otherFrame.length);
    const int next = corner.corner >= 0 && static_cast<std::size_t>(corner.corner) < map.cornerMap.size()
                         ? map.cornerMap[static_cast<std::size_t>(corner.corner)]
                         : -1;
    std::optional<geom::Vec2> newAt;
    if (next >= 0 && static_cast<std::size_t>(next) < map.newContour.size()) newAt = map.newContour[static_cast<std::size_t>(next)];
    else if (corner.corner < 0 && otherMove.valid) newAt = otherMove.carry(at);
    const bool stays = !move.moves() || (newAt && geom::distance(*newAt, at) < 1e-6 && unturned(otherMove));
    WallMove withCorner =
        corner.corner >= 0 ? cornerMove(map, was, -1, kWallContactTolerance, &zone.walls, corner.corner) : WallMove{};
    // Its edge off the corner a chord of a curve bowed away from it, the zone touches the curve's end
    // segment at the corner only, which cornerMove does not take for standing in the corner: it goes
    // with the corner's point along the other wall all the same.
    if (!withCorner.valid && !stays && otherMove.valid && newAt) {
        withCorner = otherMove;
        withCorner.from.origin = at;
        withCorner.to.origin = *newAt;
        withCorner.shift = 0.0;
    }
    const auto carry = [&](geom::Vec2 p) {
        return withCorner.valid && !withCorner.still() ? withCorner.carry(p) : stays ? p : move.carry(p);
    };
    zone.polygon = was;
    for (geom::Vec2& p : zone.polygon) p = carry(p);
    zone.drain.at = carry(zone.drain.at);
    zone.drain.a = carry(zone.drain.a);
    zone.drain.b = carry(zone.drain.b);
    slideOntoFace(zone, was, map, oldFace, newFace, corner);
    // A corner's point on the curved wall's face went onto the new face with the zone's other points.
    geom::Vec2 cornerNow = carry(at);
    for (std::size_t i = 0; corner.onCurvedFace && i < was.size(); ++i)
        if (geom::distance(was[i], at) <= kWallContactTolerance) cornerNow = zone.polygon[i];
    drainAcrossCurvedFace(zone.drain, zone.polygon, map.newContour, newFace, SameCurve{map, false}, cornerNow, false);
    std::vector<int> index;
    zone.polygon = alongCurves(zone.polygon, map.newContour, SameCurve{map, false}, followed, index, &zone.walls);
    return true;
}

// An outline that stands in the corner a straight wall's line makes with the face of a wall bowed or
// straightened (cornerOnCurvedFace) goes whole with the straight wall, its point in the corner along
// that wall's line as the edit leaves it, onto the curved wall's new face: the nearest place there
// either way, the face come up to it or gone back from it.
WallMove curvedFaceCornerMove(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound)
{
    const CurvedCorner corner = cornerOnCurvedFace(map, outline, bound);
    if (corner.curvedWall < 0) return {};
    WallMove move = moveAt(map, corner.other, ccwWallFrame(map.oldContour, corner.other).position(corner.at));
    if (!move.valid) return {};
    const geom::Vec2 from = move.carry(corner.at), d = move.to.along;
    const std::size_t c = map.newContour.size();
    double nearest = std::numeric_limits<double>::infinity();
    for (const int j : newFaceOf(map, oldFaceOf(map, corner.curvedWall))) {
        const geom::Vec2 u = map.newContour[static_cast<std::size_t>(j)], v = map.newContour[(static_cast<std::size_t>(j) + 1) % c];
        const double det = geom::cross(d, v - u);
        if (std::abs(det) < 1e-12) continue;
        const double t = geom::cross(u - from, v - u) / det, w = geom::cross(u - from, d) / det;
        if (w >= -1e-9 && w <= 1.0 + 1e-9 && std::abs(t) < std::abs(nearest)) nearest = t;
    }
    if (!std::isfinite(nearest)) return {};
    move.from.origin = corner.at;
    move.to.origin = from + d * nearest;
    move.shift = 0.0;
    return move;
}

}  // namespace qor::model::mount
