// What stands in a corner of the room: it follows the corner's point, turned as the wall it lies
// along turns; a corner the edit opens or closes keeps it against both walls.

#include <algorithm>
#include <cmath>

#include "model/catalog.h"
#include "room/mount/wall_moves.h"
#include "room/object_geometry.h"

namespace qor::model::mount {

namespace {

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

// Whether the outline stands in the corner at `corner` along the wall as the edit leaves the wall:
// it stands along the part of the wall at the corner most, or as far as along any other, or the wall
// is carried on as one, or the part at the corner goes on as the same wall as the part it stands
// along most, or as none, so that that part reaches the corner. A plan wall justified to the face
// the room sees leaves the room a sliver of the face of the plan wall in line beyond its end at the
// corner; an edit that turns the wall takes the sliver out of the room, and what stood in the corner
// still stands there. Along a wall split in parts that the edit parts, what stands mostly along a
// part away from the corner is in no corner of the room's outline: it goes with that part and keeps
// its shape, as it does when the part at the corner turns so far that it is another wall (into the
// corner where that part's line meets the other wall's: cornerMove).
bool mostlyAtTheCorner(const WallMap& map, int wall, const WallContact& c, double corner)
{
    const int most = map.mainStretch(wall, c.lo, c.hi), atCorner = map.mainStretch(wall, corner, corner);
    if (most < 0 || most == atCorner) return true;
    // As far along the part at the corner as along the other, the joint halfway along it, it stands
    // in the corner it was placed in: no part holds it more, whichever the tie gives.
    const std::vector<WallStretch>& own = map.stretches[static_cast<std::size_t>(wall)];
    const auto overlap = [&own, &c](int k) {
        const WallStretch& s = own[static_cast<std::size_t>(k)];
        return std::min(c.hi, s.to) - std::max(c.lo, s.from);
    };
    if (atCorner >= 0 && overlap(atCorner) >= overlap(most) - kHalfway) return true;
    // A stretch with no piece of its own gives the piece nearest to it.
    const WallPiece* mostPiece = map.pieceAt(wall, (c.lo + c.hi) / 2, most);
    const WallPiece* cornerPiece = map.pieceAt(wall, corner, atCorner);
    return mostPiece && cornerPiece && mostPiece->newWall == cornerPiece->newWall;
}

// Whether corner k (an old contour point) is still a corner of the room after the edit: the wall
// ending there and the one starting there go on, at the corner, as walls of the new outline that
// meet, one ending where the other begins. Where the part of the other wall at the corner is gone
// and the wall runs on past where the corner was (a split wall's part removed, so that two rooms
// make one), the corner's point lies along a wall now, and what stood in the corner stands against
// that wall only. Segments of one curve straightened into one wall go on as that wall: their joint
// was no corner of the room.
bool cornerGoesOn(const WallMap& map, int k)
{
    const int n = static_cast<int>(map.pieces.size()), m = map.newWallCount;
    if (n < 3 || m < 3 || k < 0 || k >= n) return true;
    const WallFrame starting = ccwWallFrame(map.oldContour, k);
    const WallMove ending = moveAt(map, (k + n - 1) % n, 0.0), startingMove = moveAt(map, k, starting.length);
    if (!ending.valid || !startingMove.valid) return true;
    return startingMove.newWall == ending.newWall || startingMove.newWall == (ending.newWall + 1) % m;
}

// The far ends of the outline's two edges from its point in the corner: `alongEnding` of the one
// running the way the wall ending at the corner runs from it, `alongStarting` of the other. False
// where the outline has no point in the corner or an edge there has no length.
bool cornerEdges(const geom::Polygon& footprint, geom::Vec2 corner, const WallFrame& ending, const WallFrame& starting,
                 geom::Vec2& alongEnding, geom::Vec2& alongStarting)
{
    const std::size_t m = footprint.size();
    std::size_t at = m;
    for (std::size_t i = 0; i < m; ++i)
        if (geom::distance(footprint[i], corner) <= kWallContactTolerance) at = i;
    if (m < 3 || at == m) return false;
    geom::Vec2 next = footprint[(at + 1) % m], prev = footprint[(at + m - 1) % m];
    const geom::Vec2 q = footprint[at];
    if (geom::distance(next, q) <= kWallContactTolerance || geom::distance(prev, q) <= kWallContactTolerance) return false;
    // From the corner the wall ending there runs along its frame, the one starting there against it:
    // of the two ways to pair the edges with the walls, the one where they run nearer alike.
    const auto way = [q](geom::Vec2 p) { return (p - q) * (1.0 / geom::distance(p, q)); };
    const geom::Vec2 toEnding = ending.along, toStarting = starting.along * -1.0;
    if (geom::dot(way(prev), toEnding) + geom::dot(way(next), toStarting) >
        geom::dot(way(next), toEnding) + geom::dot(way(prev), toStarting))
        std::swap(next, prev);
    alongEnding = next;
    alongStarting = prev;
    return true;
}

// The frame of a wall of the corner as the outline was last placed along it: the line of its edge
// from the corner to `far`, the wall's own frame where that edge still runs along it. The frame of
// the wall ending at the corner has the corner at its origin, the one starting there at its length.
WallFrame placedFrame(const WallFrame& wall, geom::Vec2 corner, geom::Vec2 far, bool endsThere)
{
    const geom::Vec2 away = (far - corner) * (1.0 / geom::distance(far, corner));
    const geom::Vec2 along = endsThere ? away : away * -1.0;
    if (std::abs(geom::cross(wall.along, along)) <= kParallelSine && geom::dot(wall.along, along) > 0) return wall;
    WallFrame f = wall;
    f.along = along;
    f.inward = {along.y, -along.x};
    f.origin = endsThere ? corner : corner - along * wall.length;
    return f;
}

// A corner of two walls an outline may stand in: the wall `ending` there has the corner at
// `endingAt` along it, the wall `starting` there at `startingAt`; `at` is where their lines meet.
struct WallsCorner {
    int ending = -1, starting = -1;
    geom::Vec2 at;
    double endingAt = 0.0, startingAt = 0.0;
};

// The corners of the contour's walls an outline bound to both may stand in: each corner of the
// room, and where the outline stands along two walls with walls between them (the leaning part of a
// split wall, a notch a thicker part leaves), the corner their lines make, where it has a point and
// runs from there along both walls, off the ending one's origin along it, towards the starting one's
// far end, touching none of the walls between. Such walls were placed against as a corner and keep
// the outline so, whatever comes between.
std::vector<WallsCorner> wallsCorners(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    const int n = static_cast<int>(map.pieces.size());
    std::vector<WallsCorner> corners;
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        const int before = (k + n - 1) % n;
        if (map.cornerMap[k] >= 0 && boundTo(&bound, before) && boundTo(&bound, k))
            corners.push_back({before, k, map.oldContour[static_cast<std::size_t>(k)], 0.0,
                               ccwWallFrame(map.oldContour, k).length});
    }
    for (int i = 0; n >= 4 && i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (j == i || (i + 1) % n == j || (j + 1) % n == i || !boundTo(&bound, i) || !boundTo(&bound, j)) continue;
            const WallFrame ending = ccwWallFrame(map.oldContour, i), starting = ccwWallFrame(map.oldContour, j);
            geom::Vec2 at, farE, farS;
            if (!ending.valid || !starting.valid || !meetAt(ending, 0.0, starting, 0.0, at, kParallelSine) ||
                !cornerEdges(footprint, at, ending, starting, farE, farS))
                continue;
            const auto alongFrom = [&at](const WallFrame& wall, geom::Vec2 far, double way) {
                return std::abs(wall.depth(far)) <= kWallContactTolerance && geom::dot(far - at, wall.along) * way > 0;
            };
            if (!alongFrom(ending, farE, 1.0) || !alongFrom(starting, farS, -1.0)) continue;
            // A wall between that the outline touches holds it itself: the part of a split wall in
            // line beyond the part it stands along, in the room's corner of that part.
            bool held = false;
            for (int w = (i + 1) % n; w != j && !held; w = (w + 1) % n) {
                const WallFrame between = ccwWallFrame(map.oldContour, w);
                held = between.valid && touchesWithin(between, footprintContact(between, footprint));
            }
            if (!held)
                corners.push_back({i, j, at, std::clamp(ending.position(at), 0.0, ending.length),
                                   std::clamp(starting.position(at), 0.0, starting.length)});
        }
    return corners;
}

// How the two walls of corner c go where the outline stands in it: its contact with each and the
// wall's move at the corner. `valid` where it stands on both walls themselves, mostly along the part
// of each at the corner (mostlyAtTheCorner), both walls carried on there and neither bowed into an arc
// or straightened, in part or whole: such a wall keeps what stands in its corners by the wall's end.
struct StoodCorner {
    WallContact ending, starting;
    WallMove endingMove, startingMove;
    bool valid = false;
};

StoodCorner stoodCorner(const WallMap& map, const geom::Polygon& footprint, const WallsCorner& c)
{
    const WallFrame ending = ccwWallFrame(map.oldContour, c.ending), starting = ccwWallFrame(map.oldContour, c.starting);
    if (!ending.valid || !starting.valid) return {};
    StoodCorner out{footprintContact(ending, footprint), footprintContact(starting, footprint),
                    moveAt(map, c.ending, c.endingAt), moveAt(map, c.starting, c.startingAt)};
    out.valid = touchesWithin(ending, out.ending) && touchesWithin(starting, out.starting) &&
                mostlyAtTheCorner(map, c.ending, out.ending, c.endingAt) &&
                mostlyAtTheCorner(map, c.starting, out.starting, c.startingAt) && out.endingMove.valid &&
                out.startingMove.valid && !faceBowedOrStraightened(map, c.ending) &&
                !faceBowedOrStraightened(map, c.starting);
    return out;
}

// What stands in the corner the lines of two walls make with walls between them, no corner of the
// room, follows the point where those lines meet when the edit moves them without turning either:
// it keeps to both walls as it was placed against them, whatever the walls between do (a part of a
// split wall made thicker leaves a step between the other part's face and the wall across). Turned,
// the corner opens or closes (openedCorner). Invalid where it stands in no such corner, or in two
// that move apart; a corner that stays gives the move that keeps the outline where it stands.
WallMove linesCornerMove(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound)
{
    const int n = static_cast<int>(map.pieces.size());
    WallMove chosen;
    for (const WallsCorner& c : wallsCorners(map, footprint, bound)) {
        if ((c.ending + 1) % n == c.starting) continue;
        const StoodCorner w = stoodCorner(map, footprint, c);
        geom::Vec2 next;
        if (!w.valid || !unturned(w.endingMove) || !unturned(w.startingMove) ||
            !meetAt(w.endingMove.to, 0.0, w.startingMove.to, 0.0, next))
            continue;
        WallMove move = w.ending.hi - w.ending.lo >= w.starting.hi - w.starting.lo ? w.endingMove : w.startingMove;
        move.from.origin = c.at;
        move.to.origin = next;
        move.shift = 0.0;
        if (chosen.valid && geom::distance(chosen.carry(footprint[0]), move.carry(footprint[0])) > 1e-6) return {};
        chosen = move;
    }
    return chosen;
}

}  // namespace

// A wall bowed into an arc or straightened turns at its end as the curve's end segment does, far
// more than the wall turns as a whole: what stands in its corner goes with the other wall. Where both
// walls of the corner are curved, two curved walls and not one, the one the edit bows turns more at
// the corner than the other.
int cornerCurvedWall(const WallMap& map, int k)
{
    const int n = static_cast<int>(map.pieces.size());
    if (n < 3 || k < 0 || k >= n) return -1;
    const auto [before, after] = cornerWalls(map, k);
    if (before < 0) return -1;
    const WallFrame starting = ccwWallFrame(map.oldContour, after);
    if (!starting.valid) return -1;
    const WallMove endingMove = moveAt(map, before, 0.0), startingMove = moveAt(map, after, starting.length);
    // The joint of a curve's face and the next wall's face is the curve's end.
    const auto joint = [](const std::vector<char>& joints, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < joints.size() && joints[static_cast<std::size_t>(i)];
    };
    const auto curved = [&](int oldWall, const WallMove& m) {
        return map.sameOldCurve(oldWall, oldWall) || joint(map.oldJoints, oldWall) ||
               (m.valid && (map.sameCurve(m.newWall, m.newWall) || joint(map.newJoints, m.newWall)));
    };
    const bool endingCurved = curved(before, endingMove), startingCurved = curved(after, startingMove);
    if (endingCurved != startingCurved) return endingCurved ? before : after;
    // Two segments of one curve meet at no corner of the room.
    if (!endingCurved || !endingMove.valid || !startingMove.valid || map.sameOldCurve(before, after) ||
        map.sameCurve(endingMove.newWall, startingMove.newWall))
        return -1;
    return std::abs(endingMove.turnDegrees()) >= std::abs(startingMove.turnDegrees()) ? before : after;
}

// What stands in a corner touches both walls that meet there, at a point only where the corner is
// not square, and follows the corner's point, turned as the wall it lies along turns: its own wall
// `along` when it has one, which then is one of the corner's two, else the straight one where the
// other is curved before or after the edit, else the one it touches longer.
// It touches a wall with points within `reach` of the wall's line. Only corner `only` (an old contour
// point) counts when given: the one it was bound to. A corner the edit leaves in place, neither of
// its walls turned there, keeps it where it stands when no corner of it moves. Bound to walls, with
// no corner given, it stands as well in a corner the lines of two walls make with walls between them
// (linesCornerMove), taken where no corner of the room it stands in moves. Invalid when it stands in
// no corner, or in corners that move apart.
WallMove cornerMove(const WallMap& map, const geom::Polygon& footprint, int along, double reach,
                    const std::vector<int>* bound, int only)
{
    const int n = static_cast<int>(map.pieces.size());
    WallMove chosen, kept;
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        if (only >= 0 && k != only) continue;
        const int j = map.cornerMap[k];
        if (j < 0 || static_cast<std::size_t>(j) >= map.newContour.size()) continue;
        const geom::Vec2 corner = map.oldContour[k];
        const auto [before, after] = cornerWalls(map, k);
        if (before < 0) continue;
        if (along >= 0 && along != before && along != after) continue;
        if (!boundToOldWall(bound, before, map) || !boundToOldWall(bound, after, map)) continue;
        const WallFrame ending = ccwWallFrame(map.oldContour, before), starting = ccwWallFrame(map.oldContour, after);
        if (!ending.valid || !starting.valid) continue;
        // Walls that met nearly in line make no corner (the joint of two parts of a split wall, one
        // turned a little): what stands along one of them only reaches the other. What has a point in
        // the corner still stands in it, however little the walls turn there.
        if (geom::dot(ending.along, starting.along) > 0 && std::abs(geom::cross(ending.along, starting.along)) <= kSharpestMeeting &&
            std::none_of(footprint.begin(), footprint.end(),
                         [corner](geom::Vec2 q) { return geom::distance(q, corner) <= kWallContactTolerance; }))
            continue;
        const WallContact e = footprintContact(ending, footprint, reach);
        const WallContact s = footprintContact(starting, footprint, reach);
        // Its edge off the corner a chord of a curve bowed away from it, the outline touches the curve
        // at the corner's point only, which lies off the curve's end segment where the two walls meet
        // through a sliver of neither (cornerWalls): it stands in the corner all the same.
        const int curvedWall = cornerCurvedWall(map, k);
        const bool atCorner = std::any_of(footprint.begin(), footprint.end(),
                                          [corner](geom::Vec2 q) { return geom::distance(q, corner) <= kWallContactTolerance; });
        if (!(touchesWithin(ending, e) || (atCorner && curvedWall == before)) ||
            !(touchesWithin(starting, s) || (atCorner && curvedWall == after)))
            continue;
        // A corner that juts into the room (the joint of a split wall's parts moved out of line) has
        // no inside to stand in: an outline along one of its walls that reaches the other at a point
        // only, off the corner's point, stands against the first wall, not in the corner, and a typed
        // length that moves the joint leaves it where it stands.
        const geom::Vec2 prev = map.oldContour[static_cast<std::size_t>((k + n - 1) % n)];
        const geom::Vec2 nextPoint = map.oldContour[static_cast<std::size_t>((k + 1) % n)];
        const bool juts = geom::signedArea(map.oldContour) * geom::cross(corner - prev, nextPoint - corner) < 0.0;
        const bool onCornerPoint = std::any_of(footprint.begin(), footprint.end(),
                                               [corner](geom::Vec2 q) { return geom::distance(q, corner) <= kHalfway; });
        if (juts && curvedWall < 0 && !onCornerPoint &&
            (e.hi - e.lo <= kWallContactTolerance || s.hi - s.lo <= kWallContactTolerance))
            continue;
        // The wall ending at the corner has it at position 0, the one starting there at its length.
        const bool mostlyE = mostlyAtTheCorner(map, before, e, 0.0), mostlyS = mostlyAtTheCorner(map, after, s, starting.length);
        const bool bowed = faceBowedOrStraightened(map, before) || faceBowedOrStraightened(map, after);
        // Along a wall split in parts that the edit parts, what stands mostly along a part away from
        // the corner goes with that part, and stands in the corner where that part's line meets the
        // other wall's, as the edit leaves them: moved as one piece off the other wall's line, it would
        // leave that wall or cut into it where the part runs slantwise to it. Only a part the edit
        // shifts without turning takes it so: the line of a part turned meets the other wall off the
        // part that still makes the corner, in the wall or away from it.
        const auto awayMove = [&map](int wall, const WallContact& c) {
            return moveAt(map, wall, (c.lo + c.hi) / 2, map.mainStretch(wall, c.lo, c.hi));
        };
        const bool byParts = !(mostlyE && mostlyS) && !bowed && (mostlyE || unturned(awayMove(before, e))) &&
                             (mostlyS || unturned(awayMove(after, s)));
        const WallMove endingMove = mostlyE || !byParts ? moveAt(map, before, 0.0) : awayMove(before, e);
        const WallMove startingMove = mostlyS || !byParts ? moveAt(map, after, starting.length) : awayMove(after, s);
        geom::Vec2 next = map.newContour[static_cast<std::size_t>(j)];
        if (byParts && !(endingMove.valid && startingMove.valid && meetAt(endingMove.to, 0.0, startingMove.to, 0.0, next)))
            continue;
        // A joint's cleanup may leave a sliver of a third wall between the corner's two (a thicker
        // wall meeting them there): the corner the outline stands in is still where the lines of its
        // two walls meet, not the end of the sliver, which would take it off one of them.
        geom::Vec2 meet;
        if (!byParts && !bowed && curvedWall < 0 && endingMove.valid && startingMove.valid &&
            std::max(std::abs(endingMove.to.depth(next)), std::abs(startingMove.to.depth(next))) > 1e-6 &&
            meetAt(endingMove.to, 0.0, startingMove.to, 0.0, meet))
            next = meet;
        // A corner the edit leaves where it was, neither wall turned at it, keeps what stands in it
        // where it stands; where a wall of it is bowed or straightened further off (a part of a split
        // wall beyond the corner), however far it reaches along the part bowed: it is not turned with
        // the curve's segment at its middle. It is taken when no corner of the outline moves.
        const bool stays = geom::distance(corner, next) < 1e-6;
        if (!stays && !byParts && !(mostlyE && mostlyS)) continue;
        if (stays) {
            if (unturned(endingMove) && unturned(startingMove)) {
                kept = endingMove;
                kept.from.origin = corner;
                kept.to.origin = next;
                kept.shift = 0.0;
            }
            continue;
        }
        const bool alongEnding = along >= 0       ? along == before
                                 : curvedWall >= 0 ? curvedWall == after
                                                   : e.hi - e.lo >= s.hi - s.lo;
        WallMove move = alongEnding ? endingMove : startingMove;
        if (!move.valid) continue;
        move.from.origin = corner;
        move.to.origin = next;
        move.shift = 0.0;
        if (chosen.valid && geom::distance(chosen.carry(footprint[0]), move.carry(footprint[0])) > 1e-6)
            return {};
        chosen = move;
    }
    if (chosen.valid) return chosen;
    // Placed against two walls with walls between them, it stands in the corner of their lines.
    const WallMove lines = bound && only < 0 ? linesCornerMove(map, footprint, *bound) : WallMove{};
    return lines.valid && (!lines.still() || !kept.valid) ? lines : kept;
}

// The two walls of a corner an outline bound to both stands in, when the edit opens or closes the
// corner (turns one of its walls and not the other as much); empty otherwise. Every point of the
// outline then keeps its distance from both walls, so it stays against both: a rectangle in a corner
// that opens becomes the parallelogram between its walls, and closed again it is the rectangle. Turned
// whole with one of them, it would leave the other wall, or cut into it. So it is in the corner the
// lines of two walls make with walls between them. An outline along a wall from one of its corners to
// the other stands in the corner where it lies along both walls, not in the one where it only reaches
// the other wall with a point. Opened from a corner too sharp, the outline's record of standing along
// both (its outline as the edit that closed the corner left it) gives the walls as it was last placed
// along them: its own edges from the corner.
std::vector<SpanWall> openedCorner(const WallMap& map, const geom::Polygon& footprint, const std::vector<int>& bound,
                                   const geom::Polygon* closed, bool* closesSharp, geom::Vec2* at)
{
    std::vector<SpanWall> chosen;
    int alongBoth = -1;
    for (const WallsCorner& c : wallsCorners(map, footprint, bound)) {
        const int before = c.ending, k = c.starting;
        const StoodCorner stood = stoodCorner(map, footprint, c);
        if (!stood.valid) continue;
        const WallFrame ending = ccwWallFrame(map.oldContour, before), starting = ccwWallFrame(map.oldContour, k);
        const WallContact &ce = stood.ending, &cs = stood.starting;
        const WallMove &e = stood.endingMove, &s = stood.startingMove;
        const auto angle = [](geom::Vec2 a, geom::Vec2 b) { return std::atan2(geom::cross(a, b), geom::dot(a, b)); };
        const double is = angle(e.to.along, s.to.along);
        const bool sharpBefore = std::abs(std::sin(angle(ending.along, starting.along))) <= kSharpestMeeting;
        const bool sharpAfter = std::abs(std::sin(is)) <= kSharpestMeeting;
        // Along both walls from its point in the corner, or, in a corner closed too sharply since,
        // as its record (`closed`) says it was last placed along both.
        const geom::Vec2 corner = c.at;
        geom::Vec2 farE, farS;
        const bool edges = cornerEdges(footprint, corner, ending, starting, farE, farS);
        const bool recorded = edges && closed && *closed == footprint;
        const bool onBoth = edges && std::abs(ending.depth(farE)) <= kWallContactTolerance &&
                            std::abs(starting.depth(farS)) <= kWallContactTolerance;
        // Where the edit leaves the corner too sharp for a point's distances from both walls to fix
        // it, what lies along both turns whole with one wall, its edge along the other left where
        // that wall ran: the carried outline is its record, and the corner opened again places every
        // point by its distances from the walls as they ran then.
        if (closesSharp && sharpAfter && ((onBoth && !sharpBefore) || recorded)) *closesSharp = true;
        const WallFrame endingWas = recorded && sharpBefore ? placedFrame(ending, corner, farE, true) : ending;
        const WallFrame startingWas = recorded && sharpBefore ? placedFrame(starting, corner, farS, false) : starting;
        const double was = angle(endingWas.along, startingWas.along);
        // Closed so far that a point's distances from the two walls no longer fix it well, or opened
        // past a straight line, it turns whole with its wall as before. So it does where the walls met
        // that nearly in line before the edit, with no record of standing along both: what stood along
        // one of them only reached the other, and keeping its distances from both would stretch or
        // squeeze it along its wall.
        if (std::abs(is - was) < 1e-9 || sharpAfter || std::abs(std::sin(was)) <= kSharpestMeeting ||
            std::sin(is) * std::sin(was) <= 0)
            continue;
        const int along = static_cast<int>(ce.touches) + static_cast<int>(cs.touches);
        if (along <= alongBoth) continue;
        std::vector<SpanWall> walls{SpanWall{before, endingWas, &map, 0, endingWas.inward, -1, c.endingAt},
                                    SpanWall{k, startingWas, &map, 1, startingWas.inward, -1, c.startingAt}};
        // Opened from so sharp only a little, its distances as placed would take a point on a wall
        // past the wall's end: it goes on whole with its wall, as while the corner was too sharp.
        const auto pastEnd = [](const WallFrame& wall, geom::Vec2 q) {
            return std::abs(wall.depth(q)) <= kWallContactTolerance && !withinEnds(wall, q);
        };
        if (recorded && sharpBefore && std::any_of(footprint.begin(), footprint.end(), [&](geom::Vec2 p) {
                const geom::Vec2 q = spanPoint(walls, p);
                return pastEnd(e.to, q) || pastEnd(s.to, q);
            }))
            continue;
        alongBoth = along;
        chosen = std::move(walls);
        if (at) *at = corner;
    }
    return chosen;
}

// An object against a wall standing in a corner of that wall follows the corner along the wall, when
// it stood in a corner as it was placed or moved: which it stood in is decided once, by the first wall
// edit after, from where it stood then, so a corner an edit brings up to it later does not take it
// along. A carry that changes no wall decides nothing. When the corner's other wall has no successor
// in the room (a plan wall removed), or the corner is no corner of the room any more (cornerGoesOn),
// the object stands in no corner from then on and stays where it stands; telling so takes no outline.
WallMove objectCornerMove(const WallMap& map, Object& object, const Catalog* catalog)
{
    if (object.wall < 0) return {};
    // Its wall meets the next wall at its origin (corner wall + 1) and the one before at its far end.
    const int n = std::max(static_cast<int>(map.oldContour.size()), 1);
    const auto otherWall = [&object, n](int corner) { return corner == 0 ? (object.wall + 1) % n : (object.wall + n - 1) % n; };
    const auto cornerPoint = [&object, n](int corner) { return corner == 0 ? (object.wall + 1) % n : object.wall; };
    const auto gone = [&](int corner) {
        return !map.hasPieces(otherWall(corner)) || !cornerGoesOn(map, cornerPoint(corner));
    };
    if (object.wallCorner >= 0 && gone(object.wallCorner)) {
        object.wallCorner = -1;
        return {};
    }
    // Without its product's outline (no catalogue here, or a product it lacks) nothing is decided.
    const CornerReach r = cornerReach(map.oldContour, object, catalog);
    if (r.footprint.empty()) return {};
    int stood = object.wallCorner < -1 ? cornerStoodIn(map.oldContour, object, r) : object.wallCorner;
    if (stood >= 0 && gone(stood)) stood = -1;
    const WallMove move =
        stood >= 0 ? cornerMove(map, r.footprint, object.wall, r.reach, nullptr, cornerPoint(stood)) : WallMove{};
    if (object.wallCorner < -1 && (!map.isIdentity() || map.oldContour != map.newContour)) object.wallCorner = stood;
    return move;
}

}  // namespace qor::model::mount

namespace qor::model {

void decideWallCorner(const geom::Polygon& contour, Object& object, const Catalog* catalog)
{
    if (object.wallCorner >= -1) return;
    // Without its product's outline nothing is decided: the next wall edit decides it.
    const mount::CornerReach r = mount::cornerReach(contour, object, catalog);
    if (object.wall >= 0 && !r.footprint.empty()) object.wallCorner = mount::cornerStoodIn(contour, object, r);
}

void decideWallCorners(Room& room, const Catalog* catalog)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    for (Object& object : room.objects) decideWallCorner(contour, object, catalog);
}

}  // namespace qor::model
