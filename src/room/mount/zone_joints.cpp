// The joints of a wall's parts lent to an outline that stands against them: found before an edit,
// laid in again after it, so that the outline keeps against both parts.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "room/mount/zone_joints.h"
#include "room/plan_walls.h"

namespace qor::model::mount {

namespace {

// Whether an edge of the outline runs the other way after it went from `was` to `now`.
bool edgeTurnedBack(const geom::Polygon& was, const geom::Polygon& now)
{
    const std::size_t m = was.size();
    for (std::size_t k = 0; m == now.size() && k < m; ++k)
        if (geom::dot(was[(k + 1) % m] - was[k], now[(k + 1) % m] - now[k]) <= 0.0) return true;
    return false;
}

// The walls of the contour that are parts of the walls an outline stands against (axis 1 of
// `span`), by index; `carried` maps each of the span's old walls to the contour's walls it goes on as.
template <typename Carried>
std::vector<char> partsStoodAgainst(std::size_t walls, const std::vector<SpanWall>& span, const Carried& carried)
{
    std::vector<char> parts(walls, 0);
    for (const SpanWall& w : span)
        if (w.axis == 1)
            for (const int j : carried(w.index))
                if (j >= 0 && static_cast<std::size_t>(j) < walls) parts[static_cast<std::size_t>(j)] = 1;
    return parts;
}

}  // namespace

// Whether the point lies on the wall, between its ends.
bool onWall(const WallFrame& wall, geom::Vec2 p)
{
    const double s = wall.position(p);
    return std::abs(wall.depth(p)) <= kWallContactTolerance && s >= -kWallContactTolerance &&
           s <= wall.length + kWallContactTolerance;
}

// The walls of the map's new contour the walls an outline stands against (of `span`) go on as.
std::vector<char> partsAfter(const WallMap& map, const std::vector<SpanWall>& span)
{
    return partsStoodAgainst(map.newContour.size(), span, [&map](int index) {
        std::vector<int> walls;
        if (map.hasPieces(index))
            for (const WallPiece& p : map.pieces[static_cast<std::size_t>(index)]) walls.push_back(p.newWall);
        return walls;
    });
}

// The corners of the contour between the parts of the walls the outline stands against (`parts`)
// that an edge from a to b passes, in order from a: the joints of the row of parts from the one a
// stands on to the one b stands on, not within a curve (`same`), off the edge's ends, however sharply
// two parts meet there: a joint dragged so far that the parts meet past square still has both their
// faces against the outline; for an edge that may pass a step (`steps`: one that passed a joint lent
// to it before, or ran along one wall whose parts the edit steps apart, edgesStepped), the two ends of
// a step between two of them facing the room alike where one wall of no part parts them (a part made
// thicker or thinner); none where no such row joins them. A part bowed is every segment of
// its curve, and a row passes no curve but one the edge ends on.
std::vector<int> jointsBetween(const geom::Polygon& contour, const SameCurve& same, const std::vector<char>& parts,
                               geom::Vec2 a, geom::Vec2 b, bool steps)
{
    const int n = static_cast<int>(contour.size());
    if (n < 3) return {};
    const auto part = [&](int wall) {
        for (int j = 0; j < n; ++j)
            if ((j == wall || same(wall, j)) && parts[static_cast<std::size_t>(j)]) return true;
        return false;
    };
    const auto on = [&](int wall, geom::Vec2 p) { return part(wall) && onWall(ccwWallFrame(contour, wall), p); };
    const auto onCurveOf = [&](int wall, geom::Vec2 p) {
        for (int j = 0; j < n; ++j)
            if ((j == wall || same(wall, j)) && on(j, p)) return true;
        return false;
    };
    // A part bowed faces the room as its chord does, however far its end segment turns from it: so a
    // step from the curve's end to the part beside joins them as it does once straightened.
    const auto frameOf = [&](int wall) {
        const WallFrame chord = chordFrame(contour, wall, same);
        return chord.valid ? chord : ccwWallFrame(contour, wall);
    };
    const auto facingAlike = [&](int from, int to) {
        const WallFrame f = frameOf(from), t = frameOf(to);
        return f.valid && t.valid && geom::dot(f.inward, t.inward) > 0.0;
    };
    // The row from a part a stands on, either way round the contour, each corner with whether it is
    // an end of a step; of an end within the contact of two parts, the row from the farther one,
    // whose joint the end then is or passes.
    std::optional<std::vector<std::pair<int, bool>>> row;
    for (int first = 0; first < n; ++first) {
        if (!on(first, a)) continue;
        for (const int dir : {1, -1}) {
            std::vector<std::pair<int, bool>> corners;
            for (int w = first, step = 0; step < n; ++step) {
                if (onCurveOf(w, b)) {
                    if (!row || corners.size() > row->size()) row = corners;
                    break;
                }
                const int next = (w + dir + n) % n;
                if (!part(next)) {
                    const int beyond = (next + dir + n) % n;
                    if (!steps || n < 4 || same(next, next) || !parts[static_cast<std::size_t>(w)] ||
                        !parts[static_cast<std::size_t>(beyond)] || same(w, beyond) || !facingAlike(w, beyond))
                        break;
                    corners.emplace_back(dir > 0 ? next : w, true);
                    corners.emplace_back(dir > 0 ? beyond : next, true);
                    w = beyond;
                    continue;
                }
                if (!same(w, next)) {
                    // A joint is of two parts themselves, not of other segments of their curves.
                    if (!parts[static_cast<std::size_t>(w)] || !parts[static_cast<std::size_t>(next)]) break;
                    if (same(next, next) && !onCurveOf(next, b)) break;
                    corners.emplace_back(dir > 0 ? next : w, false);
                }
                w = next;
            }
        }
    }
    std::vector<int> joints;
    const std::vector<std::pair<int, bool>> found = row.value_or(std::vector<std::pair<int, bool>>{});
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int c = found[i].first;
        const bool stepEnd = found[i].second;
        const geom::Vec2 joint = contour[static_cast<std::size_t>(c)];
        const auto near = [&](geom::Vec2 p, int corner) {
            return geom::distance(p, contour[static_cast<std::size_t>(corner)]) <= kWallContactTolerance;
        };
        if (stepEnd) {
            // A step's ends go together, the second right after the first.
            const int other = found[i + 1].first;
            if (!near(a, c) && !near(b, c) && !near(a, other) && !near(b, other)) joints.insert(joints.end(), {c, other});
            ++i;
            continue;
        }
        // An end within the contact of the joint is the joint, unless it stands at the end of the
        // row, on the corner of a part with a wall that is none: a part shrunk under the contact
        // still lends its joint to an outline whose corner stands at the part's other end.
        const auto atJoint = [&](geom::Vec2 p) {
            if (!near(p, c)) return false;
            const int end = nearestCorner(contour, {p});
            return end == c || end < 0 || (part((end + n - 1) % n) && part(end));
        };
        // An edge through the joint already follows both parts.
        if (!atJoint(a) && !atJoint(b) && geom::segmentDistance(joint, a, b) > 1e-6 * geom::distance(a, b))
            joints.push_back(c);
    }
    return joints;
}

// Which edges of the outline's own points (those `skip` leaves out) pass a point `lent` marks: edge
// j runs from the j-th own point to the next, the points before the first on the edge from the last.
std::vector<char> edgesPassing(const std::vector<char>& skip, const std::vector<char>& lent)
{
    std::vector<char> passes;
    bool leading = false;
    for (std::size_t k = 0; k < skip.size(); ++k) {
        if (!skip[k])
            passes.push_back(0);
        else if (passes.empty())
            leading = leading || lent[k];
        else
            passes.back() = passes.back() || lent[k];
    }
    if (leading && !passes.empty()) passes.back() = 1;
    return passes;
}

std::vector<char> edgesStepped(const geom::Polygon& own, const std::vector<char>& skip, const std::vector<char>& lent,
                               const std::vector<SpanWall>& span)
{
    std::vector<char> stepped = edgesPassing(skip, lent);
    const std::size_t m = own.size();
    for (std::size_t k = 0; k < m && k < stepped.size(); ++k)
        for (const SpanWall& w : span)
            if (w.axis == 1 && onWall(w.from, own[k]) && onWall(w.from, own[(k + 1) % m])) stepped[k] = 1;
    return stepped;
}

// The outline with the joints of the new contour laid in between each two of its neighbours on
// `parts` (partsAfter), so that it keeps against both parts; a step's ends on the edges `stepped`
// marks (edgesStepped). `index` gets where each point of the outline went.
geom::Polygon alongJoints(const geom::Polygon& outline, const WallMap& map, const std::vector<char>& parts,
                          const std::vector<char>& stepped, std::vector<int>& index)
{
    const std::size_t m = outline.size();
    geom::Polygon out;
    index.assign(m, -1);
    for (std::size_t k = 0; k < m; ++k) {
        index[k] = static_cast<int>(out.size());
        out.push_back(outline[k]);
        for (const int c : jointsBetween(map.newContour, SameCurve{map, false}, parts, outline[k], outline[(k + 1) % m],
                                         k < stepped.size() && stepped[k]))
            out.push_back(map.newContour[static_cast<std::size_t>(c)]);
    }
    return out;
}

std::vector<char> jointsLent(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                             const std::vector<SpanWall>& span)
{
    const std::size_t m = outline.size();
    std::vector<char> lent(m, 0);
    const std::vector<char> parts =
        partsStoodAgainst(contour.size(), span, [](int index) { return std::vector<int>{index}; });
    // A run of points between two neighbours is lent where they are the joints of the row of parts
    // the edge between those neighbours would pass, one by one: a step's two ends are two of them.
    const auto atCorner = [&contour](geom::Vec2 p) {
        return std::any_of(contour.begin(), contour.end(),
                           [p](geom::Vec2 c) { return geom::distance(p, c) <= kWallContactTolerance; });
    };
    for (std::size_t k = 0; m >= 3 && k < m; ++k)
        for (std::size_t run = 1; run + 2 <= m && atCorner(outline[(k + run) % m]); ++run) {
            const std::vector<int> row =
                jointsBetween(contour, same, parts, outline[k], outline[(k + run + 1) % m], true);
            bool joints = row.size() == run;
            for (std::size_t i = 0; joints && i < run; ++i)
                joints = geom::distance(outline[(k + 1 + i) % m], contour[static_cast<std::size_t>(row[i])]) <=
                         kWallContactTolerance;
            for (std::size_t i = 0; joints && i < run; ++i) lent[(k + 1 + i) % m] = 1;
        }
    if (std::count(lent.begin(), lent.end(), 0) < 3) lent.assign(m, 0);
    return lent;
}

OutlineMove ownPointsMove(const geom::Polygon& own, const OutlineMove& move,
                          const std::function<geom::Polygon(const OutlineMove&)>& carried)
{
    // Where a point on a part of its wall going with that part turns the outline's edge back (a part
    // it stands along less left across its far side), every point goes with the part it stands
    // across from, so that the outline reaches the walls it spans between and keeps its depth from
    // each part there; a part moved so far into it that even so an edge turns back leaves the outline
    // to the part it stands along most, as if the parts were in line.
    const auto turnsBack = [&](const OutlineMove& m) { return edgeTurnedBack(own, carried(m)); };
    if (std::none_of(move.span.begin(), move.span.end(), [](const SpanWall& w) { return w.followsParts; }) ||
        !turnsBack(move))
        return move;
    OutlineMove byParts = move;
    alongOwnParts(byParts.span);
    if (!turnsBack(byParts)) return byParts;
    OutlineMove inLine = move;
    for (SpanWall& w : inLine.span) w.followsParts = false;
    return inLine;
}

geom::Polygon carryJointedOutline(const geom::Polygon& outline, const OutlineMove& move, const WallMap& map,
                                  std::vector<int>& index)
{
    geom::Polygon own;
    index.assign(outline.size(), -1);
    if (!move.spans()) {
        for (std::size_t k = 0; k < outline.size(); ++k) {
            index[k] = static_cast<int>(k);
            own.push_back(move.carry(outline[k]));
        }
        return own;
    }
    const std::vector<SpanWall> against = !move.openedCorner ? move.span : std::vector<SpanWall>{};
    const std::vector<char> joints = jointsLent(outline, map.oldContour, SameCurve{map, true}, against);
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (!joints[k]) {
            index[k] = static_cast<int>(own.size());
            own.push_back(outline[k]);
        }
    const OutlineMove chosen = ownPointsMove(own, move, [&own](const OutlineMove& m) {
        geom::Polygon now = own;
        for (geom::Vec2& p : now) p = m.carry(p);
        return now;
    });
    const std::vector<char> stepped = edgesStepped(own, joints, joints, against);
    for (geom::Vec2& p : own) p = chosen.carry(p);
    std::vector<int> jointIndex;
    own = alongJoints(own, map, partsAfter(map, against), stepped, jointIndex);
    for (int& k : index)
        if (k >= 0) k = jointIndex[static_cast<std::size_t>(k)];
    return own;
}

}  // namespace qor::model::mount
