// A zone along a curved wall: the curve's points are laid between the zone's own on it again, so a
// wall bowed into the zone leaves it in the room. A zone in a corner of a curved wall is in
// curved_corner.cpp.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "room/mount/curve_faces.h"

namespace qor::model::mount {

bool SameCurve::oneWall(int a, int b) const
{
    const int walls = static_cast<int>(map.pieces.size());
    if (old) {
        if (a < 0 || b < 0 || a >= walls || b >= walls) return false;
        for (const WallPiece& pa : map.pieces[static_cast<std::size_t>(a)])
            for (const WallPiece& pb : map.pieces[static_cast<std::size_t>(b)])
                if (pa.newWall >= 0 && pa.newWall == pb.newWall) return true;
        return false;
    }
    const auto carries = [this](const WallPiece& p, int j) { return p.newWall == j || map.sameCurve(p.newWall, j); };
    for (int w = 0; w < walls; ++w) {
        const auto pieces = map.pieces[static_cast<std::size_t>(w)];
        if (std::any_of(pieces.begin(), pieces.end(), [&](const WallPiece& p) { return carries(p, a); }) &&
            std::any_of(pieces.begin(), pieces.end(), [&](const WallPiece& p) { return carries(p, b); }))
            return true;
    }
    return false;
}

namespace {

// A curved wall of a contour: its segments from `first` on, `count` of them, in the contour's order.
struct ContourCurve {
    int first = -1;
    int count = 0;
};

// The curved walls of the contour, by `same` (whether two segments are of one curved wall).
std::vector<ContourCurve> contourCurves(const geom::Polygon& contour, const SameCurve& same)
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

// Where along the curve the point lies (placeOnCurve), or, on the straight part of the same wall
// beside one of the curve's ends (a wall split in parts in line, one of them bowed), just before
// the curve's first point (-0.5) or just past its last (count + 0.5): the edge from there to the
// curve passes the joint of the parts. kOffCurve elsewhere. With `anyWall`, on any straight wall
// that meets the curve at one of its ends, too: an edge from there onto the curve passes their corner.
constexpr double kOffCurve = -1.0;

double placeBesideCurve(const geom::Polygon& contour, const ContourCurve& curve, const SameCurve& same, geom::Vec2 p,
                        bool anyWall = false, std::vector<geom::Vec2>* joint = nullptr,
                        const std::vector<char>* held = nullptr)
{
    if (const double place = placeOnCurve(contour, curve, p); place >= 0) return place;
    const int n = static_cast<int>(contour.size());
    const int before = (curve.first + n - 1) % n, after = (curve.first + curve.count) % n;
    const auto on = [&](int j) { return onSegment(contour, j, p); };
    // Where the curve's face does not reach the face of the wall beside it, the walls of their joint
    // (SameCurve::joint) join the one to the other. Where the curve ends slantwise to that wall, the
    // joint is two walls, the end faces of both: a point on either is beside the curve. A joint of one
    // wall is the end of the face beside: a point on it or on that face past it is. Where the face
    // past the curve's end, or past a joint of one wall, is that of a wall the outline is not bound
    // to (`held`, per wall of the contour), such as a wall drawn out of the room from the joint of
    // two parts after the outline was placed, and the face after it faces the room as the curve's
    // chord does, as a part of the curved wall would, a point on that face after it is beside the
    // curve too. `joint` gets the joint's points between the curve's end and the point, from the
    // curve out, that other wall's far end too where the point lies past it.
    const WallFrame chord = held ? chordFrame(contour, curve.first, same) : WallFrame{};
    bool otherPassed = false;
    const auto passes = [&](int k, int count, int next) {
        if (same.joint(k)) return count == 0;
        const std::size_t i = static_cast<std::size_t>(k);
        if (otherPassed || !chord.valid || i >= held->size() || (*held)[i]) return false;
        otherPassed = true;
        const WallFrame beyond = ccwWallFrame(contour, next);
        return beyond.valid && geom::dot(chord.inward, beyond.inward) > 0.0;
    };
    std::vector<geom::Vec2> passed;
    const auto beside = [&](double place) {
        if (joint) *joint = passed;
        return place;
    };
    for (int k = before, count = 0; !same(k, k); k = (k + n - 1) % n, ++count) {
        if (on(k) && (anyWall || same.oneWall(k, curve.first))) return beside(-0.5);
        if (!passes(k, count, (k + n - 1) % n)) break;
        passed.push_back(contour[static_cast<std::size_t>(k)]);
    }
    passed.clear();
    otherPassed = false;
    for (int k = after, count = 0; !same(k, k); k = (k + 1) % n, ++count) {
        if (on(k) && (anyWall || same.oneWall((after + n - 1) % n, k))) return beside(curve.count + 0.5);
        if (!passes(k, count, (k + 1) % n)) break;
        passed.push_back(contour[static_cast<std::size_t>(k + 1) % contour.size()]);
    }
    return kOffCurve;
}

}  // namespace

bool onSegment(const geom::Polygon& contour, int j, geom::Vec2 p)
{
    const std::size_t i = static_cast<std::size_t>(j);
    return geom::segmentDistance(p, contour[i], contour[(i + 1) % contour.size()]) <= kWallContactTolerance;
}

// The segments of the contour that are the face of wall `wall`: every segment of its curve, or the
// wall alone.
std::vector<int> faceSegments(int walls, int wall, const SameCurve& same)
{
    std::vector<int> face;
    for (int j = 0; j < walls; ++j)
        if (j == wall || same(wall, j)) face.push_back(j);
    return face;
}

// The segments of the new contour the old segments `oldFace` go on as, with the rest of their curves.
std::vector<int> newFaceOf(const WallMap& map, const std::vector<int>& oldFace)
{
    std::vector<int> newFace;
    for (const int j : oldFace)
        for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(j)])
            for (const int k : faceSegments(static_cast<int>(map.newContour.size()), piece.newWall, SameCurve{map, false}))
                if (std::find(newFace.begin(), newFace.end(), k) == newFace.end()) newFace.push_back(k);
    return newFace;
}

// The old wall's face: the segments of its curve, and those of the old walls that go on as one wall
// with them (SameCurve::oneWall), with their curves.
std::vector<int> oldFaceOf(const WallMap& map, int wall)
{
    const int n = static_cast<int>(map.oldContour.size());
    const SameCurve same{map, true};
    std::vector<int> face = faceSegments(n, wall, same);
    const auto in = [&face](int j) { return std::find(face.begin(), face.end(), j) != face.end(); };
    for (int j = 0; j < n; ++j) {
        if (in(j) || std::none_of(face.begin(), face.end(), [&](int k) { return same.oneWall(k, j); })) continue;
        for (const int k : faceSegments(n, j, same))
            if (!in(k)) face.push_back(k);
    }
    return face;
}

namespace {

// Per wall of the contour (the map's old one or its new one, as `same` says), whether an outline
// bound to the old walls `bound` is bound to it: one of those walls, or a wall they go on as, with
// the rest of its curve. None without `bound`.
std::vector<char> heldWalls(const SameCurve& same, const std::vector<int>* bound)
{
    if (!bound) return {};
    const geom::Polygon& contour = same.old ? same.map.oldContour : same.map.newContour;
    std::vector<char> held(contour.size(), 0);
    const std::vector<int> walls = same.old ? *bound : newFaceOf(same.map, *bound);
    for (const int j : walls)
        if (j >= 0 && static_cast<std::size_t>(j) < held.size()) held[static_cast<std::size_t>(j)] = 1;
    return held;
}

// How far the outline stands off the face (the segments `face` of the contour) along the unit normal
// n into the room: the least, where both reach across n, of its lowest boundary over the face's
// highest; negative where it reaches beyond the face, NaN where they do not meet across n. Both are
// drawn of straight pieces, so the least is at a corner of one of them.
double standOff(const geom::Polygon& outline, const geom::Polygon& contour, const std::vector<int>& face, geom::Vec2 n)
{
    const geom::Vec2 t{n.y, -n.x};
    const std::size_t m = outline.size(), c = contour.size();
    // The least (lowest) or the most (highest) height over n of the pieces a → b crossing s.
    const auto heightAt = [&](double s, geom::Vec2 a, geom::Vec2 b, double& h, bool lowest) {
        const double sa = geom::dot(a, t), sb = geom::dot(b, t);
        if (s < std::min(sa, sb) - 1e-9 || s > std::max(sa, sb) + 1e-9) return;
        const double ha = geom::dot(a, n), hb = geom::dot(b, n);
        const double at = std::abs(sb - sa) < 1e-12 ? (lowest ? std::min(ha, hb) : std::max(ha, hb))
                                                    : ha + (hb - ha) * std::clamp((s - sa) / (sb - sa), 0.0, 1.0);
        h = lowest ? std::min(h, at) : std::max(h, at);
    };
    std::vector<double> places;
    for (const geom::Vec2& p : outline) places.push_back(geom::dot(p, t));
    for (const int j : face) {
        places.push_back(geom::dot(contour[static_cast<std::size_t>(j)], t));
        places.push_back(geom::dot(contour[(static_cast<std::size_t>(j) + 1) % c], t));
    }
    double least = std::numeric_limits<double>::quiet_NaN();
    for (const double s : places) {
        double low = 1e300, high = -1e300;
        for (std::size_t k = 0; k < m; ++k) heightAt(s, outline[k], outline[(k + 1) % m], low, true);
        for (const int j : face)
            heightAt(s, contour[static_cast<std::size_t>(j)], contour[(static_cast<std::size_t>(j) + 1) % c], high, false);
        if (low < 1e299 && high > -1e299 && !(low - high >= least)) least = low - high;
    }
    return least;
}

// The segment of the face a zone against it goes with, and the middle of the zone's edge that goes
// with it: an edge that runs along a segment beside it and is turned toward it, as the edge of one
// that went with that segment does (the nearest such); else the edge turned toward the face whose
// middle is nearest to it, and, of the segments beside that edge, the one it runs most nearly along
// (the nearest to its middle among equals). So a zone laid along a segment of a curve goes with that
// segment again, wherever along the segment it stands and however far off the curve its ends are,
// and one a bowed part pushed off the straight part beside it goes with that part again, though its
// corner is nearer to the curve. -1 when no edge is turned toward the face; `crossing` gets the sine
// of the angle between that edge and the segment.
int segmentAgainst(const geom::Polygon& outline, const geom::Polygon& contour, const std::vector<int>& face,
                   geom::Vec2& middle, double& crossing)
{
    const std::size_t m = outline.size(), c = contour.size();
    const double turn = geom::signedArea(outline) >= 0 ? 1.0 : -1.0;
    const auto segmentOff = [&](int j, geom::Vec2 p) {
        return geom::segmentDistance(p, contour[static_cast<std::size_t>(j)], contour[(static_cast<std::size_t>(j) + 1) % c]);
    };
    // Whether the segment lies beside the edge from a, `length` long along `along`, seen along it.
    const auto beside = [&](const WallFrame& w, geom::Vec2 a, geom::Vec2 along, double length) {
        const double su = geom::dot(w.origin - a, along), sv = geom::dot(w.end() - a, along);
        return w.valid && std::max(su, sv) >= 0.0 && std::min(su, sv) <= length;
    };
    std::size_t edge = m;
    double nearest = 1e300;
    // An edge that runs along a segment beside it, turned toward it: the nearest such.
    int runs = -1;
    for (std::size_t k = 0; k < m; ++k) {
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        const double length = geom::distance(a, b);
        if (!(length > 1e-9)) continue;
        const geom::Vec2 d = (b - a) * (1.0 / length), mid = (a + b) * 0.5;
        const geom::Vec2 outward = geom::Vec2{b.y - a.y, a.x - b.x} * turn;
        for (const int j : face) {
            const WallFrame w = usableFrame(contour, j);
            if (!beside(w, a, d, length) || geom::dot(outward, w.inward) >= 0 ||
                std::abs(geom::cross(w.along, d)) > kParallelSine || !(segmentOff(j, mid) < nearest))
                continue;
            nearest = segmentOff(j, mid);
            edge = k;
            runs = j;
        }
    }
    if (runs >= 0) {
        middle = (outline[edge] + outline[(edge + 1) % m]) * 0.5;
        crossing = 0.0;
        return runs;
    }
    for (std::size_t k = 0; k < m; ++k) {
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        if (!(geom::distance(a, b) > 1e-9)) continue;
        const geom::Vec2 mid = (a + b) * 0.5, outward = geom::Vec2{b.y - a.y, a.x - b.x} * turn;
        int at = -1;
        double off = 1e300;
        for (const int j : face)
            if (usableFrame(contour, j).valid && segmentOff(j, mid) < off) {
                off = segmentOff(j, mid);
                at = j;
            }
        if (at >= 0 && geom::dot(outward, usableFrame(contour, at).inward) < 0 && off < nearest) {
            nearest = off;
            edge = k;
        }
    }
    if (edge == m) return -1;
    const geom::Vec2 a = outline[edge], b = outline[(edge + 1) % m];
    const double length = geom::distance(a, b);
    const geom::Vec2 along = (b - a) * (1.0 / length);
    middle = (a + b) * 0.5;
    int best = -1;
    double bestTurn = 1e300, bestOff = 1e300;
    for (const int j : face) {
        const WallFrame w = usableFrame(contour, j);
        if (!w.valid) continue;
        const double su = geom::dot(w.origin - a, along), sv = geom::dot(w.end() - a, along);
        if (std::max(su, sv) < 0.0 || std::min(su, sv) > length) continue;
        const double turn = std::abs(geom::cross(w.along, along)), off = segmentOff(j, middle);
        if (turn < bestTurn - 1e-12 || (turn <= bestTurn + 1e-12 && off < bestOff)) {
            best = j;
            bestTurn = turn;
            bestOff = off;
        }
    }
    crossing = bestTurn;
    return best;
}

// The bound segments of the old contour's curved walls whose end lies on the outline's edge, where
// no point of the outline is on the wall: a zone or a box turned against a wall bowed out of the room
// may stand against the curve only where it meets the next wall, which a straightened wall then
// carries it from.
std::vector<SpanWall> curveEndsOnOutline(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound)
{
    std::vector<SpanWall> touched;
    const std::size_t m = outline.size(), c = map.oldContour.size();
    const auto onOutline = [&](geom::Vec2 q) {
        for (std::size_t k = 0; k < m; ++k)
            if (geom::segmentDistance(q, outline[k], outline[(k + 1) % m]) <= kWallContactTolerance) return true;
        return false;
    };
    for (int i = 0; m >= 3 && i < static_cast<int>(c); ++i) {
        if (!boundTo(&bound, i) || !map.sameOldCurve(i, i)) continue;
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (frame.valid && (onOutline(map.oldContour[static_cast<std::size_t>(i)]) ||
                            onOutline(map.oldContour[(static_cast<std::size_t>(i) + 1) % c])))
            touched.push_back({i, frame, nullptr, 0, frame.inward});
    }
    return touched;
}

}  // namespace

bool faceBowedOrStraightened(const WallMap& map, int oldWall)
{
    if (!map.hasPieces(oldWall)) return map.sameOldCurve(oldWall, oldWall);
    for (const int j : oldFaceOf(map, oldWall)) {
        if (map.sameOldCurve(j, j)) return true;
        for (const WallPiece& piece : map.pieces[static_cast<std::size_t>(j)])
            if (map.sameCurve(piece.newWall, piece.newWall)) return true;
    }
    return false;
}

// What stands against one wall only, curved before or after the edit, goes whole with the segment
// of the wall its edge runs along (segmentAgainst), turned with it, and then along that segment's
// normal so that it stands as far off the wall's new face as it stood off the old one (standOff).
// Turned with the middle of a wall bowed out of the room, a zone or a box would reach beyond the
// curve at its ends; so it stands against the curve with them, in the room, and straightened again
// it is as it was.
WallMove againstCurveMove(const WallMap& map, const geom::Polygon& outline, const std::vector<int>& bound)
{
    std::vector<SpanWall> touched = touchedWalls(map.oldContour, outline, bound);
    for (const SpanWall& end : curveEndsOnOutline(map, outline, bound))
        if (std::none_of(touched.begin(), touched.end(), [&end](const SpanWall& w) { return w.index == end.index; }))
            touched.push_back(end);
    // Against a curve, a corner of the outline that grazes a straight wall beside it is no contact
    // with that wall: the outline stands against the curve.
    const auto curvedWall = [&map](const SpanWall& w) { return map.sameOldCurve(w.index, w.index); };
    if (std::any_of(touched.begin(), touched.end(), curvedWall))
        std::erase_if(touched, [&](const SpanWall& w) {
            return !curvedWall(w) && footprintContact(w.from, outline).points == 1;
        });
    if (touched.empty()) return {};
    const int wall = touched.front().index;
    if (std::any_of(touched.begin(), touched.end(),
                    [&](const SpanWall& w) { return w.index != wall && !map.sameOldCurve(w.index, wall); }))
        return {};
    const std::vector<int> oldFace = oldFaceOf(map, wall);
    const std::vector<int> newFace = newFaceOf(map, oldFace);
    const bool curved =
        std::any_of(oldFace.begin(), oldFace.end(), [&map](int j) { return map.sameOldCurve(j, j); }) ||
        std::any_of(newFace.begin(), newFace.end(), [&map](int j) { return map.sameCurve(j, j); });
    geom::Vec2 middle;
    double crossing = 1.0;
    const int segment = curved ? segmentAgainst(outline, map.oldContour, oldFace, middle, crossing) : -1;
    if (segment < 0) return {};
    const WallFrame against = usableFrame(map.oldContour, segment);
    WallMove move = moveAt(map, segment, against.position(middle));
    // An outline against a curve that runs along none of its segments was not turned with one: a
    // wall bowed into it from beside the part it stood along pushed it off, turned as it stood.
    // Straightened, the wall takes it back as it stands, along the straight wall, instead of turning
    // it with the segment it touches.
    if (move.valid && map.sameOldCurve(segment, segment) && !map.sameCurve(move.newWall, move.newWall) &&
        crossing > kParallelSine) {
        move.from = move.to;
        move.shift = 0.0;
    }
    const double was = move.valid ? standOff(outline, map.oldContour, oldFace, move.from.inward) : 0.0;
    if (!move.valid || std::isnan(was)) return {};
    const auto standAsBefore = [&](WallMove& m) {
        geom::Polygon carried = outline;
        for (geom::Vec2& p : carried) p = m.carry(p);
        const double is = standOff(carried, map.newContour, newFace, m.to.inward);
        if (!std::isnan(is)) m.to.origin = m.to.origin + m.to.inward * (was - is);
    };
    standAsBefore(move);
    // A straight wall bowed out of the room leaves the room around what stood against it: across the
    // outline's stretch of the wall the new face stands no nearer to it than the old one did. (Beside
    // it, near the curve's ends, the face of a thick wall bowed deep comes into the room, where the
    // arc meets the next wall steeply.) Turned with a segment of a deep bow, it would reach through
    // the walls beside the curve: then it turns with none, keeps its bearing and comes out to stand
    // as far off the curve as it stood off the wall, and straightened again it goes back the same way.
    const auto bowedOut = [&] {
        const double around = standOff(outline, map.newContour, newFace, against.inward);
        return !std::isnan(around) && around >= was - kWallContactTolerance;
    };
    const auto throughWalls = [&] {
        const std::size_t n = map.newContour.size();
        return std::any_of(outline.begin(), outline.end(), [&](geom::Vec2 p) {
            const geom::Vec2 q = move.carry(p);
            if (geom::contains(map.newContour, q)) return false;
            for (std::size_t j = 0; j < n; ++j)
                if (geom::segmentDistance(q, map.newContour[j], map.newContour[(j + 1) % n]) <= kWallContactTolerance)
                    return false;
            return true;
        });
    };
    if (!map.sameOldCurve(segment, segment) && map.sameCurve(move.newWall, move.newWall) && bowedOut() &&
        throughWalls()) {
        move.to = move.from;
        move.shift = 0.0;
        standAsBefore(move);
    }
    return move;
}

// Which points of the outline follow a curved wall of the contour: each lies on the curve off its ends,
// between two neighbours on the same curve, or at the joint of a bowed part of a split wall and the
// straight part beside it, between a neighbour on each. With the walls the outline is bound to
// (`bound`), a point at the curve's end between a neighbour on the curve and one on the face of the
// straight wall beyond that end that the outline is not bound to also follows the curve: the curve
// bowed into the room took that neighbour onto that face, and laid the end's point in between
// (alongCurves). So does a corner of a joint wall from the curve's end to the face beside that comes
// into the outline between a neighbour on that face and one nearer the curve, or the far end of the
// face of a wall it is not bound to (`held`, the old walls it is bound to) past which it reaches
// that face (placeBesideCurve). None when fewer than three points would be left.
std::vector<char> pointsAlongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                                    const std::vector<int>* bound, const geom::Vec2* corner,
                                    const std::vector<int>* held)
{
    const std::size_t m = outline.size(), n = contour.size();
    std::vector<char> along(m, 0);
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    const std::vector<char> heldHere = heldWalls(same, held);
    const std::vector<char>* heldWall = held ? &heldHere : nullptr;
    const double turn = geom::signedArea(outline) >= 0 ? 1.0 : -1.0;
    std::size_t left = m;
    for (std::size_t k = 0; m >= 3 && k < m; ++k)
        for (const ContourCurve& c : curves) {
            const geom::Vec2 p = outline[k];
            const geom::Vec2 start = contour[static_cast<std::size_t>(c.first)];
            const geom::Vec2 end = contour[static_cast<std::size_t>(c.first + c.count) % n];
            // The joint of a bowed part and the straight part beside it, of one wall, is the curve's
            // too: the outline follows it from the straight part onto the curve.
            const bool atStart = geom::distance(p, start) <= kWallContactTolerance;
            const bool atEnd = geom::distance(p, end) <= kWallContactTolerance;
            const auto beside = [&](geom::Vec2 q, std::vector<geom::Vec2>* joint = nullptr) {
                const double place = placeBesideCurve(contour, c, same, q, false, joint, heldWall);
                if (place != kOffCurve) return place;
                const double any = placeBesideCurve(contour, c, same, q, true, joint, heldWall);
                // The wall beside the curve's end the point is on, past the walls of their joint.
                const int passed = joint ? static_cast<int>(joint->size()) : 0, walls = static_cast<int>(n);
                const int wall = any == -0.5 ? ((c.first - 1 - passed) % walls + walls) % walls
                                 : any == c.count + 0.5 ? (c.first + c.count + passed) % walls
                                                        : -1;
                if (wall < 0) return kOffCurve;
                if (bound && !boundTo(bound, wall)) return any;
                // Away from the corner the outline stands in, a part of a split wall beside the curve,
                // out of line with it, faces the room as the curve's chord does: their joint is the
                // curve's end, as it is of parts in line.
                if (!corner || geom::distance(p, *corner) <= kWallContactTolerance) return kOffCurve;
                const WallFrame chord = chordFrame(contour, c.first, same), part = ccwWallFrame(contour, wall);
                return chord.valid && part.valid && geom::dot(chord.inward, part.inward) > 0.0 ? any : kOffCurve;
            };
            // A corner of the joint from the curve's end to the face beside, between a neighbour past
            // it (on that face, or the joint further out) and one nearer the curve (on it, or at the
            // joint's corner before), that comes into the outline off the edge between the two, is
            // the curve's as its points are: alongCurves laid it in.
            const geom::Vec2 before = outline[(k + m - 1) % m], after = outline[(k + 1) % m];
            const auto atJoint = [&](geom::Vec2 past, geom::Vec2 near) {
                std::vector<geom::Vec2> joint;
                beside(past, &joint);
                const auto at = [&joint](geom::Vec2 q) {
                    return std::find_if(joint.begin(), joint.end(),
                                        [q](geom::Vec2 v) { return geom::distance(v, q) <= kWallContactTolerance; });
                };
                const auto own = at(p);
                return own != joint.end() && (placeOnCurve(contour, c, near) >= 0 || at(near) < own);
            };
            if (placeOnCurve(contour, c, p) < 0) {
                const double length = geom::distance(before, after);
                if (!(turn * geom::cross(after - before, p - before) > 1e-6 * length) ||
                    (!atJoint(before, after) && !atJoint(after, before)))
                    continue;
                along[k] = 1;
                --left;
                break;
            }
            const double prev = beside(outline[(k + m - 1) % m]);
            const double next = beside(outline[(k + 1) % m]);
            // A neighbour placed at the curve's end but off its point lies past that end, on the joint
            // to the next wall's face (alongCurves lays the end's point in there).
            const auto past = [](double place, geom::Vec2 q, geom::Vec2 point, double at) {
                return place == at && geom::distance(q, point) > kHalfway;
            };
            const double last = c.count;
            const bool pastStart =
                atStart && ((past(prev, before, start, 0.0) && next > 0) || (past(next, after, start, 0.0) && prev > 0));
            const bool pastEnd = atEnd && ((past(prev, before, end, last) && next >= 0 && next < last) ||
                                           (past(next, after, end, last) && prev >= 0 && prev < last));
            // From the straight wall beside the curve's end, the outline follows the curve on from its
            // end's point: the edge to the neighbour on the curve runs along it. An own corner there
            // whose edge cuts across the curve to a point further along (the wall bowed away from the
            // outline) is the outline's, not the curve's.
            const auto runsOn = [&](double place, geom::Vec2 q) {
                return place < 0 || placeOnCurve(contour, c, (p + q) * 0.5) >= 0;
            };
            const bool follows =
                atStart ? (prev == -0.5 && next > 0 && runsOn(next, after)) || (next == -0.5 && prev > 0 && runsOn(prev, before))
                : atEnd ? (prev == last + 0.5 && next >= -0.5 && next < last && runsOn(next, after)) ||
                              (next == last + 0.5 && prev >= -0.5 && prev < last && runsOn(prev, before))
                        : prev >= 0 && next >= 0;
            const bool through = pastStart || pastEnd || follows;
            if (through) {
                along[k] = 1;
                --left;
                break;
            }
        }
    if (left < 3) along.assign(m, 0);
    return along;
}

std::optional<geom::Vec2> jointBesideCurve(const geom::Polygon& contour, const SameCurve& same, geom::Vec2 a,
                                           geom::Vec2 b)
{
    const std::size_t n = contour.size();
    for (const ContourCurve& c : contourCurves(contour, same)) {
        const double ta = placeBesideCurve(contour, c, same, a), tb = placeBesideCurve(contour, c, same, b);
        if (ta == kOffCurve || tb == kOffCurve) continue;
        const double lo = std::min(ta, tb), hi = std::max(ta, tb);
        // One end on the curve, the other on the straight part before its first point or past its last.
        const bool before = lo == -0.5 && hi >= 0 && hi <= c.count, after = hi == c.count + 0.5 && lo >= 0;
        if (!before && !after) continue;
        const geom::Vec2 joint = contour[static_cast<std::size_t>(before ? c.first : c.first + c.count) % n];
        if (geom::distance(joint, a) > kWallContactTolerance && geom::distance(joint, b) > kWallContactTolerance)
            return joint;
    }
    return std::nullopt;
}

namespace {

// Whether the edge from a to b runs along one wall of the contour, both its ends on it: no point of
// the contour lies between them, though one of them touches a curve's end beside that wall.
bool alongOneWall(const geom::Polygon& contour, geom::Vec2 a, geom::Vec2 b)
{
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const geom::Vec2 u = contour[i], v = contour[(i + 1) % contour.size()];
        if (geom::segmentDistance(a, u, v) <= kWallContactTolerance && geom::segmentDistance(b, u, v) <= kWallContactTolerance)
            return true;
    }
    return false;
}

}  // namespace

// The outline with the points of the contour's curved walls laid between each two of its neighbours on
// one curved wall (or one on the curve, the other on the straight part of its wall beside it, the
// joint of the parts laid in too) where the wall bows into the outline, however little, so that the
// edge between them would cut through the wall, or where the outline followed that wall before the
// edit (`followed[k]` for the edge from point k): so it stays in the room and against the wall.
// Past a joint wall from the curve's end to the face beside, the joint's corners that come into the
// outline are laid in too, as is the far end of the face of a wall the outline is not bound to
// (`held`, the old walls it is bound to) past which it reaches that face (placeBesideCurve). An
// edge along one wall has nothing laid in. A corner of the curve nearer than kHalfway to one of the
// two is that point, which the outline keeps: the parts of a curve split in two are laid out with
// corners of their own, one of which may fall next to the outline's point where its edge leaves the
// curve. `index` gets where each point of the outline went.
geom::Polygon alongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                          const std::vector<char>& followed, std::vector<int>& index, const std::vector<int>* held)
{
    const std::size_t m = outline.size(), n = contour.size();
    const double turn = geom::signedArea(outline) >= 0 ? 1.0 : -1.0;
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    const std::vector<char> heldHere = heldWalls(same, held);
    const std::vector<char>* heldWall = held ? &heldHere : nullptr;
    geom::Polygon out;
    index.assign(m, -1);
    for (std::size_t k = 0; k < m; ++k) {
        index[k] = static_cast<int>(out.size());
        out.push_back(outline[k]);
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        for (const ContourCurve& c : curves) {
            // An edge from a point on the curve to one on a wall beyond the curve's end, where the
            // curve bows in, has the curve's points laid in up to that end too: it would cut through
            // the wall.
            const bool aOn = placeOnCurve(contour, c, a) >= 0, bOn = placeOnCurve(contour, c, b) >= 0;
            std::vector<geom::Vec2> jointA, jointB;
            const double ta = placeBesideCurve(contour, c, same, a, bOn, &jointA, heldWall);
            const double tb = placeBesideCurve(contour, c, same, b, aOn, &jointB, heldWall);
            if (ta == kOffCurve || tb == kOffCurve || alongOneWall(contour, a, b)) continue;
            std::vector<geom::Vec2> between;
            // A point of the outline placed at the curve's end but off its point lies past that end,
            // on the short joint from the curve's face to the face of the wall beside (placeOnCurve
            // stops at the curve's ends): the end's point lies between the two too. Where only it
            // bows into the outline (the joint stands out of the wall beside into the room), only it
            // is laid in: the outline keeps off the joint and does not follow a curve bowing away.
            std::optional<geom::Vec2> pastEnd;
            bool pastFirst = false;
            for (int j = 0; j <= c.count; ++j) {
                const geom::Vec2 v = contour[static_cast<std::size_t>(c.first + j) % n];
                if (geom::distance(v, a) <= kHalfway || geom::distance(v, b) <= kHalfway) continue;
                if (j > std::min(ta, tb) && j < std::max(ta, tb))
                    between.push_back(v);
                else if ((j == 0 || j == c.count) && (j == ta || j == tb) && ta != tb) {
                    pastEnd = v;
                    pastFirst = j == 0;
                }
            }
            const double length = geom::distance(a, b);
            const auto intoOutline = [&](geom::Vec2 v) { return turn * geom::cross(b - a, v - a) > 1e-6 * length; };
            if (pastEnd) {
                if (pastFirst) between.insert(between.begin(), *pastEnd);
                else between.push_back(*pastEnd);
            }
            const bool bowsIn = std::any_of(between.begin(), between.end(), [&](geom::Vec2 v) {
                return intoOutline(v) && !(pastEnd && v == *pastEnd);
            });
            if (!bowsIn && !(k < followed.size() && followed[k]))
                between = pastEnd && intoOutline(*pastEnd) ? std::vector<geom::Vec2>{*pastEnd} : std::vector<geom::Vec2>{};
            // Where the curve's end is joined to the face beside by a joint's walls, the joint's points
            // between that end and a point past it that come into the outline are laid in too, as the
            // end's point is: the outline keeps off the rest of the joint.
            for (int e = 0; e < 2 && ta != tb; ++e) {
                std::vector<geom::Vec2>& joint = e == 0 ? jointA : jointB;
                std::erase_if(joint, [&](geom::Vec2 v) {
                    return !intoOutline(v) || geom::distance(v, a) <= kHalfway || geom::distance(v, b) <= kHalfway;
                });
                if ((e == 0 ? ta : tb) == -0.5) between.insert(between.begin(), joint.rbegin(), joint.rend());
                else between.insert(between.end(), joint.begin(), joint.end());
            }
            if (ta > tb) std::reverse(between.begin(), between.end());
            out.insert(out.end(), between.begin(), between.end());
            break;
        }
    }
    return out;
}

namespace {

// The corners of the contour at the ends of its curved walls (by `same`), where a curve's face meets
// the face beside it.
std::vector<std::size_t> curveEndCorners(const geom::Polygon& contour, const SameCurve& same)
{
    std::vector<std::size_t> ends;
    for (const ContourCurve& c : contourCurves(contour, same))
        for (const int k : {c.first, c.first + c.count})
            ends.push_back(static_cast<std::size_t>(k) % contour.size());
    return ends;
}

// Whether corner i of the contour comes into the outline's edge from a to b (`turn` the outline's):
// it lies more than kHalfway inside off the edge, and both walls at it cross the edge between its
// ends, the wedge between them out of the room.
bool comesIntoEdge(const geom::Polygon& contour, std::size_t i, geom::Vec2 a, geom::Vec2 b, double turn)
{
    const std::size_t n = contour.size();
    const geom::Vec2 v = contour[i], d = b - a;
    const double length = geom::distance(a, b);
    if (!(length > 2 * kHalfway) || !(turn * geom::cross(d, v - a) > kHalfway * length)) return false;
    // How far along the edge the wall from p to v crosses it; NaN where it does not.
    const auto along = [&](geom::Vec2 p) {
        const double det = geom::cross(d, v - p);
        if (std::abs(det) < 1e-12) return std::numeric_limits<double>::quiet_NaN();
        const double t = geom::cross(p - a, v - p) / det, s = geom::cross(p - a, d) / det;
        return s >= 0.0 && s <= 1.0 ? t : std::numeric_limits<double>::quiet_NaN();
    };
    const double t0 = along(contour[(i + n - 1) % n]), t1 = along(contour[(i + 1) % n]);
    const double inner = kHalfway / length;
    for (const double t : {t0, t1})
        if (!(t > inner && t < 1.0 - inner)) return false;
    return !geom::contains(contour, (a + d * t0 + v + a + d * t1) * (1.0 / 3));
}

}  // namespace

void leaveOutCurveEndCorners(ShowerZone& zone, const WallMap& map)
{
    const geom::Polygon& contour = map.oldContour;
    const std::size_t m = zone.polygon.size();
    if (m < 4 || contour.size() < 3) return;
    const double turn = geom::signedArea(zone.polygon) >= 0 ? 1.0 : -1.0;
    std::vector<char> lent(m, 0);
    for (const std::size_t i : curveEndCorners(contour, SameCurve{map, true}))
        for (std::size_t k = 0; k < m; ++k)
            if (geom::distance(zone.polygon[k], contour[i]) <= kHalfway &&
                comesIntoEdge(contour, i, zone.polygon[(k + m - 1) % m], zone.polygon[(k + 1) % m], turn))
                lent[k] = 1;
    if (std::count(lent.begin(), lent.end(), 0) < 3 || std::find(lent.begin(), lent.end(), 1) == lent.end()) return;
    std::vector<int> index(m, -1);
    geom::Polygon own;
    for (std::size_t k = 0; k < m; ++k)
        if (!lent[k]) {
            index[k] = static_cast<int>(own.size());
            own.push_back(zone.polygon[k]);
        }
    zone.polygon = std::move(own);
    std::vector<int> corners;
    for (const int k : zone.drainCorners)
        if (k >= 0 && static_cast<std::size_t>(k) < m && index[static_cast<std::size_t>(k)] >= 0)
            corners.push_back(index[static_cast<std::size_t>(k)]);
    zone.drainCorners = corners.size() == zone.drainCorners.size() ? corners : std::vector<int>{};
}

void layInCurveEndCorners(ShowerZone& zone, const WallMap& map)
{
    const geom::Polygon& contour = map.newContour;
    const std::size_t m = zone.polygon.size();
    if (m < 3 || contour.size() < 3) return;
    const double turn = geom::signedArea(zone.polygon) >= 0 ? 1.0 : -1.0;
    const std::vector<std::size_t> ends = curveEndCorners(contour, SameCurve{map, false});
    geom::Polygon out;
    std::vector<int> index(m, -1);
    for (std::size_t k = 0; k < m; ++k) {
        index[k] = static_cast<int>(out.size());
        out.push_back(zone.polygon[k]);
        const auto into = std::find_if(ends.begin(), ends.end(), [&](std::size_t i) {
            return comesIntoEdge(contour, i, zone.polygon[k], zone.polygon[(k + 1) % m], turn);
        });
        if (into != ends.end()) out.push_back(contour[*into]);
    }
    if (out.size() == m) return;
    zone.polygon = std::move(out);
    for (int& k : zone.drainCorners)
        if (k >= 0 && static_cast<std::size_t>(k) < m) k = index[static_cast<std::size_t>(k)];
}

}  // namespace qor::model::mount
