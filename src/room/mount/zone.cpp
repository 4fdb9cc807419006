// A shower zone and its drain: the zone goes with its walls, its drain keeps its place in the zone,
// to the zone's corner it is bound to.

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "room/mount/zone_joints.h"
#include "room/plan_walls.h"

namespace qor::model::mount {

namespace {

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
    if (std::abs(offA - offB) <= kHalfway) return {ca, cb};
    return {offA < offB ? ca : cb};
}

bool cornersOf(const std::vector<int>& corners, const geom::Polygon& outline)
{
    return !corners.empty() && std::all_of(corners.begin(), corners.end(), [&](int k) {
        return k >= 0 && k < static_cast<int>(outline.size());
    });
}

// The zone's own outline before and after an edit with a point on each edge where a joint of its
// wall's parts was lent to it before or is after: the joint itself, or where there is none, a point
// along the edge. `at` is where each point of the own outline stands in them, `lent` which of their
// points are not the zone's own, `lentAfter` which of those are points of the wall after the edit
// only, `lentBefore` which before it only. A joint lent on one side only stands on the other at its
// share of the way along the edge; the two corners of a step between the parts stand where the one
// joint stands on the other side.
struct JointedOutlines {
    geom::Polygon was, now;
    std::vector<int> at;
    std::vector<char> lent, lentAfter, lentBefore;
};

// Those outlines from the own ones and the joints on each edge k (from point k, in its order) before
// and after.
JointedOutlines jointed(const geom::Polygon& was, const geom::Polygon& now, const std::vector<geom::Polygon>& before,
                        const std::vector<geom::Polygon>& after)
{
    JointedOutlines e;
    const std::size_t m = was.size();
    const geom::Polygon none;
    for (std::size_t k = 0; k < m; ++k) {
        e.at.push_back(static_cast<int>(e.was.size()));
        e.was.push_back(was[k]);
        e.now.push_back(now[k]);
        e.lent.push_back(0);
        e.lentAfter.push_back(0);
        e.lentBefore.push_back(0);
        const geom::Polygon& b = k < before.size() ? before[k] : none;
        const geom::Polygon& a = k < after.size() ? after[k] : none;
        const geom::Vec2 w0 = was[k], w1 = was[(k + 1) % m], n0 = now[k], n1 = now[(k + 1) % m];
        const auto share = [](geom::Vec2 from, geom::Vec2 to, geom::Vec2 q) {
            const double l = geom::dot(to - from, to - from);
            return l > 1e-18 ? std::clamp(geom::dot(q - from, to - from) / l, 0.0, 1.0) : 0.5;
        };
        for (std::size_t i = 0; i < std::max(b.size(), a.size()); ++i) {
            const geom::Vec2* wasJoint = b.empty() ? nullptr : &b[std::min(i, b.size() - 1)];
            const geom::Vec2* nowJoint = a.empty() ? nullptr : &a[std::min(i, a.size() - 1)];
            const double t = wasJoint ? share(w0, w1, *wasJoint) : share(n0, n1, *nowJoint);
            e.was.push_back(wasJoint ? *wasJoint : w0 + (w1 - w0) * t);
            e.now.push_back(nowJoint ? *nowJoint : n0 + (n1 - n0) * t);
            e.lent.push_back(1);
            e.lentAfter.push_back(wasJoint ? 0 : 1);
            e.lentBefore.push_back(nowJoint ? 0 : 1);
        }
    }
    return e;
}

// An edge of the jointed outlines by its ends, in the outline's order.
using JointedEdge = std::pair<std::size_t, std::size_t>;

// Of the edge from corner k to its neighbour `side` of the outline and, where that neighbour is a
// point lent to the zone (a joint of its wall's parts), the edge on from it, the one beside which the
// point p stands in `e.was`, or in `e.now` where `after`.
JointedEdge edgeBeside(const JointedOutlines& e, std::size_t k, std::size_t side, geom::Vec2 p, bool after = false)
{
    const std::size_t m = e.was.size();
    const bool next = side == (k + 1) % m;
    const std::pair<std::size_t, std::size_t> own = next ? std::pair{k, side} : std::pair{side, k};
    if (!e.lent[side]) return own;
    // Past the joint, seen along whichever of the two edges at it keeps its direction through the
    // edit: where one part of the wall is bowed or straightened, the edge along the curve's chord
    // leans, and the straight part tells the side the point stands beside alike before and after.
    // Seen along the edge from the corner, a point in front of a joint that pokes into the zone may
    // stand past the joint and still not beside the edge on from it: it keeps to the edge from the
    // corner, beside which an edit that moves it off the joint leaves it, so that the reverse edit
    // keeps it by the same edge.
    const std::size_t far = next ? (side + 1) % m : (side + m - 1) % m;
    const auto turn = [&e](std::size_t from, std::size_t to) {
        return std::abs(geom::cross(unitOrZero(e.was[to] - e.was[from]), unitOrZero(e.now[to] - e.now[from])));
    };
    const bool alongOn = turn(side, far) + kParallelSine < turn(k, side);
    const geom::Polygon& at = after ? e.now : e.was;
    const geom::Vec2 onward = at[far] - at[side], d = alongOn ? onward : at[side] - at[k];
    if (!(geom::dot(d, d) > 1e-18) || geom::dot(p - at[side], d) <= 0 || geom::dot(p - at[side], onward) <= 0)
        return own;
    return next ? std::pair{side, far} : std::pair{far, side};
}

// The edges at corner k towards `side` a point p may keep its distance from: the one it stands beside
// before the edit and, beside a joint the wall lends only after the edit, the other one too. Where
// the point stands beside that joint is told where the joint is a point of the wall, on the point's
// place after the edit (standsBeside), so that the reverse edit, which tells it before, keeps the
// point by the same edge and gives it back its place.
std::vector<JointedEdge> edgesToKeep(const JointedOutlines& e, std::size_t k, std::size_t side, geom::Vec2 p)
{
    const std::size_t m = e.was.size();
    const JointedEdge chosen = edgeBeside(e, k, side, p);
    if (!e.lentAfter[side]) return {chosen};
    const bool next = side == (k + 1) % m;
    const JointedEdge own = next ? std::pair{k, side} : std::pair{side, k};
    const JointedEdge on = next ? std::pair{side, (side + 1) % m} : std::pair{(side + m - 1) % m, side};
    return {chosen, chosen == own ? on : own};
}

// Whether the point q, kept by `edge` at corner k towards `side`, stands beside that edge after the
// edit, where the joint there is lent only after it; true elsewhere.
bool standsBeside(const JointedOutlines& e, std::size_t k, std::size_t side, geom::Vec2 q, const JointedEdge& edge)
{
    return !e.lentAfter[side] || edgeBeside(e, k, side, q, true) == edge;
}

// Where a point of the zone goes that keeps its distances to the lines of the edges `edge0` and
// `edge1` at corner i, the outline going from `e.was` to `e.now`; by the corner's own step where the
// edges there run parallel.
geom::Vec2 keptByEdges(const JointedOutlines& e, std::size_t i, const JointedEdge& edge0, const JointedEdge& edge1,
                       geom::Vec2 p)
{
    const geom::Polygon &was = e.was, &now = e.now;
    const auto [a0, b0] = edge0;
    const auto [a1, b1] = edge1;
    const geom::Vec2 e0 = unitOrZero(was[b0] - was[a0]), e1 = unitOrZero(was[b1] - was[a1]);
    const geom::Vec2 f0 = unitOrZero(now[b0] - now[a0]), f1 = unitOrZero(now[b1] - now[a1]);
    // Signed distances from the two edge lines, kept about the corner's new place.
    const double s0 = geom::cross(e0, p - was[a0]), s1 = geom::cross(e1, p - was[a1]);
    // cross(f, q) is the distance of q from the line along f through the corner; a line through a
    // joint lies as far from it as the joint.
    const geom::Vec2 n0{-f0.y, f0.x}, n1{-f1.y, f1.x};
    geom::Vec2 q;
    if (std::abs(geom::cross(e0, e1)) <= kSharpestMeeting ||
        !meetLines(n0, s0 + geom::dot(n0, now[a0] - now[i]), n1, s1 + geom::dot(n1, now[a1] - now[i]), q))
        return p + (now[i] - was[i]);
    return now[i] + q;
}

// Of corner k's edges towards `side`, where that neighbour is a joint of the wall's parts before the
// edit and after it and the edge towards `other` is the zone's own: the edge on from the joint where
// the point p stands further from the line of that other edge than the joint does, in the outline
// before the edit and after it alike, else the edge from the corner, the part at the corner. The
// point keeps its distance from that line by either edge, while an edit that takes the corner along
// the wall takes the point along with it: seen along the wall it may pass the joint, but seen from
// that line an edit and its reverse tell it alike, so that the reverse gives it back its place. None
// for another corner.
std::optional<JointedEdge> pastJoint(const JointedOutlines& e, std::size_t k, std::size_t side, std::size_t other,
                                     geom::Vec2 p)
{
    if (!e.lent[side] || e.lentAfter[side] || e.lentBefore[side] || e.lent[other]) return std::nullopt;
    const std::size_t m = e.was.size();
    const bool next = side == (k + 1) % m;
    const JointedEdge own = next ? std::pair{k, side} : std::pair{side, k};
    // On from the joint: past the ends of a step between the parts, each lent, that the point stands
    // past along the wall, the edge of the part beyond the step, not the step's own edge across the wall.
    std::size_t joint = side;
    for (std::size_t far = next ? (joint + 1) % m : (joint + m - 1) % m;
         far != k && e.lent[far] && geom::dot(p - e.was[far], e.was[side] - e.was[k]) > 0;
         far = next ? (joint + 1) % m : (joint + m - 1) % m)
        joint = far;
    const JointedEdge on = next ? std::pair{joint, (joint + 1) % m} : std::pair{(joint + m - 1) % m, joint};
    const JointedEdge across = next ? std::pair{other, k} : std::pair{k, other};
    const auto from = [&across](const geom::Polygon& at, geom::Vec2 q) {
        return geom::cross(unitOrZero(at[across.second] - at[across.first]), q - at[across.first]);
    };
    const double was = from(e.was, e.was[side]), now = from(e.now, e.now[side]);
    if (!(was * now > 0)) return std::nullopt;
    const double inward = was > 0 ? 1.0 : -1.0;
    return inward * from(e.was, p) > std::max(inward * was, inward * now) ? on : own;
}

// Where a point of the zone goes that keeps its distances to the lines of the two edges of the
// outline meeting at corner k: the drain at its corner keeps its distance to the wall there, to the
// wall across it, and its place if the walls turn; where the zone follows the joint of its wall's
// parts, to the part it stands beside (pastJoint, edgesToKeep).
geom::Vec2 keptAtCorner(const JointedOutlines& e, int k, geom::Vec2 p)
{
    const std::size_t n = e.was.size(), i = static_cast<std::size_t>(k);
    const std::size_t before = (i + n - 1) % n, after = (i + 1) % n;
    if (const auto edge = pastJoint(e, i, before, after, p)) return keptByEdges(e, i, *edge, {i, after}, p);
    if (const auto edge = pastJoint(e, i, after, before, p)) return keptByEdges(e, i, {before, i}, *edge, p);
    const std::vector<JointedEdge> edges0 = edgesToKeep(e, i, before, p), edges1 = edgesToKeep(e, i, after, p);
    for (const JointedEdge& edge0 : edges0)
        for (const JointedEdge& edge1 : edges1)
            if (const geom::Vec2 q = keptByEdges(e, i, edge0, edge1, p);
                standsBeside(e, i, before, q, edge0) && standsBeside(e, i, after, q, edge1))
                return q;
    return keptByEdges(e, i, edges0.front(), edges1.front(), p);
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
// zone's edge across them at corner `ka` (or on from the joint lent next to it, beside which it
// stands). It depends on the outline alone, so an edit and its reverse bring it back; nullopt where
// the edges do not tell.
std::optional<geom::Vec2> keptHalfway(const JointedOutlines& e, int ka, int kb, const WallFrame& a, const WallFrame& b,
                                      geom::Vec2 p)
{
    const geom::Polygon &was = e.was, &now = e.now;
    const std::size_t ia = static_cast<std::size_t>(ka), ib = static_cast<std::size_t>(kb);
    const auto [alongA, acrossA] = cornerNeighbours(was, ia, a);
    const auto [alongB, acrossB] = cornerNeighbours(was, ib, b);
    if (alongA >= was.size() || alongB >= was.size()) return std::nullopt;
    const ZoneLine a1 = zoneLine(now, ia, alongA), b1 = zoneLine(now, ib, alongB);
    if (!a1.valid || !b1.valid) return std::nullopt;
    // (nA − nB)·q = nA·oA − nB·oB and nC·q = depth + nC·oC, the first scaled to a unit normal.
    const geom::Vec2 m = a1.inward - b1.inward;
    const double length = std::hypot(m.x, m.y);
    if (!(length > 1e-9)) return std::nullopt;
    const double r0 = geom::dot(a1.inward, a1.at) - geom::dot(b1.inward, b1.at);
    const auto keptBy = [&](const JointedEdge& across) -> std::optional<geom::Vec2> {
        const ZoneLine c0 = zoneLine(was, across.first, across.second), c1 = zoneLine(now, across.first, across.second);
        if (!c0.valid || !c1.valid) return std::nullopt;
        const double depth = geom::dot(p - c0.at, c0.inward);
        geom::Vec2 q;
        if (!meetLines(m * (1.0 / length), r0 / length, c1.inward, depth + geom::dot(c1.inward, c1.at), q))
            return std::nullopt;
        return q;
    };
    // The zone's edge across the walls beside which the drain stands: on from a joint lent there.
    const std::vector<JointedEdge> across = edgesToKeep(e, ia, acrossA, p);
    for (const JointedEdge& edge : across)
        if (const auto q = keptBy(edge); q && standsBeside(e, ia, acrossA, *q, edge)) return q;
    return keptBy(across.front());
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
// an edit and its reverse bring the drain back where it stood. The edges at a corner run as the
// zone's outline runs from it (`edges`): along the joint of its wall's parts where it follows one,
// so that the drain keeps its place to the part at its corner.
template <typename Edges>
void carrySpanningZone(ShowerZone& zone, const OutlineMove& move, const geom::Polygon& oldContour, const Edges& edges)
{
    const geom::Polygon was = zone.polygon;
    for (geom::Vec2& p : zone.polygon) p = move.carry(p);
    // In a corner the edit opens, the drain keeps its place to the zone's corner there, as the zone
    // does to the walls. A zone bound before it kept its corners takes them from where it stood
    // before this edit.
    std::vector<int> corners;
    if (move.openedCorner)
        corners = {nearestCorner(was, {*move.openedCorner})};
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
    const JointedOutlines e = edges(was, zone.polygon);
    for (int& k : corners) k = e.at[static_cast<std::size_t>(k)];
    // Halfway between the walls, halfway between the zone's edges on them.
    const std::pair<WallFrame, WallFrame> facing =
        corners.size() == 2 ? facingWallsOf(oldContour, was, zone.walls) : std::pair<WallFrame, WallFrame>{};
    const auto kept = [&](geom::Vec2 p) {
        if (corners.size() == 1) return keptAtCorner(e, corners.front(), p);
        if (facing.first.valid && facing.second.valid)
            if (const auto q = keptHalfway(e, corners[0], corners[1], facing.first, facing.second, p)) return *q;
        geom::Vec2 sum{};
        for (const int k : corners) sum = sum + keptAtCorner(e, k, p);
        return sum * (1.0 / static_cast<double>(corners.size()));
    };
    if (zone.drain.kind != DrainKind::Linear) {
        zone.drain.at = kept(zone.drain.at);
        return;
    }
    const std::size_t k = static_cast<std::size_t>(corners.front());
    const bool fromA = geom::distance(zone.drain.a, e.was[k]) <= geom::distance(zone.drain.b, e.was[k]);
    geom::Vec2& end = fromA ? zone.drain.a : zone.drain.b;
    geom::Vec2& other = fromA ? zone.drain.b : zone.drain.a;
    const geom::Vec2 grate = edgeTurn(e.was, e.now, k, other - end);
    end = kept(end);
    other = end + grate;
}

// The points of the outline `full` between each two of its own points (those `own` marks), in the
// outline's order: runs[k] lies on the edge from the k-th own point to the next, the points before
// the first own point on the edge from the last.
std::vector<std::vector<geom::Vec2>> runsBetween(const geom::Polygon& full, const std::vector<char>& own)
{
    std::vector<std::vector<geom::Vec2>> runs;
    std::vector<geom::Vec2> leading;
    for (std::size_t k = 0; k < full.size(); ++k) {
        if (own[k])
            runs.emplace_back();
        else
            (runs.empty() ? leading : runs.back()).push_back(full[k]);
    }
    if (!runs.empty()) runs.back().insert(runs.back().end(), leading.begin(), leading.end());
    return runs;
}

// Whether the point is one of the joints found on the outline's edges.
bool isJoint(const std::vector<std::optional<geom::Vec2>>& joints, geom::Vec2 p)
{
    return std::any_of(joints.begin(), joints.end(), [p](const std::optional<geom::Vec2>& j) {
        return j && geom::distance(*j, p) <= kWallContactTolerance;
    });
}

// The points of the outline `full` that `own` marks, in the outline's order.
geom::Polygon ownOf(const geom::Polygon& full, const std::vector<char>& own)
{
    geom::Polygon out;
    for (std::size_t k = 0; k < full.size(); ++k)
        if (own[k]) out.push_back(full[k]);
    return out;
}

// Where a drain's point goes across a zone that follows a curved wall along its own edge k, from the
// curve's points `run` between that edge's ends to the outline `own` without them (`toOwn`), or back,
// seen across the edge (AcrossLine::share): a wall bowed into the zone leaves the drain in it, and
// straightened gives it back its place.
geom::Vec2 acrossCurve(const geom::Polygon& own, std::size_t k, const std::vector<geom::Vec2>& run, geom::Vec2 p,
                       bool toOwn, const HalfGrate& grate)
{
    const std::size_t m = own.size();
    const geom::Vec2 a = own[k], b = own[(k + 1) % m];
    const double length = geom::distance(a, b);
    if (run.empty() || !(length > 1e-9)) return p;
    const geom::Vec2 e = (b - a) * (1.0 / length);
    const AcrossLine line{a, e, geom::signedArea(own) >= 0 ? geom::Vec2{-e.y, e.x} : geom::Vec2{e.y, -e.x}};
    const double s = geom::dot(p - a, e);
    // A point beyond the edge's ends is across no part of the curve: the line across the edge there
    // meets the zone's edges elsewhere, not the far side from the curve.
    if (s < 0.0 || s > length) return p;
    std::vector<geom::Vec2> curve{a};
    curve.insert(curve.end(), run.begin(), run.end());
    curve.push_back(b);
    std::vector<std::pair<geom::Vec2, geom::Vec2>> segments;
    for (std::size_t j = 0; j + 1 < curve.size(); ++j) segments.emplace_back(curve[j], curve[j + 1]);
    double near = 0.0;
    const bool found = line.underGrate(s, grate, segments, near);
    double far = 1e300;
    for (std::size_t j = 0; j < m; ++j) {
        double depth = 0.0;
        if (j != k && line.meets(s, own[j], own[(j + 1) % m], depth) && depth > 1e-9) far = std::min(far, depth);
    }
    if (!found || !(far < 1e300)) return p;
    return line.share(p, near, far, grate.reach(line.n), toOwn);
}

// The drain goes across the zone along each curve the zone follows (back to the zone's own outline in
// the reverse order).
void drainAcrossCurves(ShowerDrain& drain, const geom::Polygon& own, const std::vector<std::vector<geom::Vec2>>& runs,
                       bool toOwn)
{
    carryDrainBy(drain, [&](geom::Vec2 p, const HalfGrate& grate) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::size_t k = toOwn ? runs.size() - 1 - i : i;
            p = acrossCurve(own, k, runs[k], p, toOwn, grate);
        }
        return p;
    });
}

}  // namespace

bool AcrossLine::meets(double s, geom::Vec2 u, geom::Vec2 v, double& depth) const
{
    const double su = geom::dot(u - a, e), sv = geom::dot(v - a, e);
    if (su == sv || std::min(su, sv) > s || std::max(su, sv) < s) return false;
    depth = geom::dot(u - a, n) + (geom::dot(v - a, n) - geom::dot(u - a, n)) * (s - su) / (sv - su);
    return true;
}

bool AcrossLine::underGrate(double s, const HalfGrate& grate,
                            const std::vector<std::pair<geom::Vec2, geom::Vec2>>& curve, double& near) const
{
    // The grate's corners about its point, along the line and across it.
    const geom::Vec2 offsets[4] = {grate.along + grate.across, grate.along - grate.across, grate.along * -1.0 - grate.across,
                                   grate.across - grate.along};
    double cs[4], cd[4];
    for (int i = 0; i < 4; ++i) {
        cs[i] = geom::dot(offsets[i], e);
        cd[i] = geom::dot(offsets[i], n);
    }
    const double span = grate.reach(e), reach = grate.reach(n);
    // How far the grate's side towards the curve lies from its point at t along the line.
    const auto nearSide = [&](double t) {
        double lowest = 0.0;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if (std::min(cs[i], cs[j]) > t + 1e-9 || std::max(cs[i], cs[j]) < t - 1e-9) continue;
            const double d = std::abs(cs[j] - cs[i]) < 1e-12 ? std::min(cd[i], cd[j])
                                                              : cd[i] + (cd[j] - cd[i]) * (t - cs[i]) / (cs[j] - cs[i]);
            lowest = std::min(lowest, d);
        }
        return lowest;
    };
    // Both the curve and the grate's side are straight between their corners, so the curve comes
    // nearest the grate at one of them.
    std::vector<double> places(cs, cs + 4);
    for (const auto& [u, v] : curve)
        for (const geom::Vec2 q : {u, v})
            if (const double t = geom::dot(q - a, e) - s; std::abs(t) <= span) places.push_back(t);
    bool found = false;
    for (const double t : places) {
        double deepest = -1e300, depth = 0.0;
        for (const auto& [u, v] : curve)
            if (meets(s + t, u, v, depth)) deepest = std::max(deepest, depth);
        if (deepest < -1e299) continue;
        const double wanted = deepest - nearSide(t) - reach;
        near = found ? std::max(near, wanted) : wanted;
        found = true;
    }
    return found;
}

geom::Vec2 AcrossLine::share(geom::Vec2 p, double near, double far, double reach, bool toOwn) const
{
    // Where the curve reaches the zone's far side the zone has no breadth to share out.
    if (!(far - near > 1e-6)) return p;
    const double d = geom::dot(p - a, n);
    if (!(far - near - 2 * reach > 1e-6)) reach = 0.0;
    const double moved = toOwn ? reach + (d - near - reach) / (far - near - 2 * reach) * (far - 2 * reach)
                               : near + reach + (d - reach) / (far - 2 * reach) * (far - near - 2 * reach);
    return p + (dir == geom::Vec2{} ? n : dir) * (moved - d);
}

// A zone goes whole with its walls, or, spanning the room, point by point. Where it spans along a
// curved wall, its points that follow the curve between two of its own on it are left to the curve:
// its own points carry it and its drain, and the curve's points are laid between those on it again,
// where the wall bows into the zone or where the zone followed it. So a wall bowed into the zone
// leaves it in the room, against the curve, and straightened gives the zone back as it was. A zone in
// a corner of a curved wall keeps to the wall's face (carryZoneInCurvedCorner).
void carryZone(ShowerZone& zone, const OutlineMove& move, const WallMap& map)
{
    if (!move.spans()) {
        if (!carryZoneInCurvedCorner(zone, move, map)) {
            for (geom::Vec2& p : zone.polygon) p = move.carry(p);
            zone.drain.at = move.carry(zone.drain.at);
            zone.drain.a = move.carry(zone.drain.a);
            zone.drain.b = move.carry(zone.drain.b);
        }
        return;
    }
    // The points a curve or the joint of its wall's parts lent it are left to the wall. Only a zone
    // from wall to wall follows the parts of its wall; one in a corner the edit opens keeps to its two
    // walls.
    const std::vector<SpanWall> against = !move.openedCorner ? move.span : std::vector<SpanWall>{};
    const std::vector<char> curves =
        pointsAlongCurves(zone.polygon, map.oldContour, SameCurve{map, true}, &zone.walls, nullptr, &zone.walls);
    std::vector<char> joints = jointsLent(zone.polygon, map.oldContour, SameCurve{map, true}, against);
    std::vector<char> along(curves.size());
    for (std::size_t k = 0; k < along.size(); ++k) along[k] = curves[k] || joints[k];
    if (std::count(along.begin(), along.end(), 0) < 3) {
        along = curves;
        joints.assign(curves.size(), 0);
    }
    geom::Polygon own;
    std::vector<int> index(zone.polygon.size(), -1);
    // Whether the edge from each point of its own followed a curve, and the joint lent on it; the
    // points before the first of its own are on the edge from the last.
    std::vector<char> followed;
    std::vector<geom::Polygon> jointBefore;
    bool fromLast = false;
    geom::Polygon leadingJoints;
    for (std::size_t k = 0; k < zone.polygon.size(); ++k) {
        if (along[k]) {
            if (followed.empty()) {
                fromLast = fromLast || curves[k];
                if (joints[k]) leadingJoints.push_back(zone.polygon[k]);
            } else {
                followed.back() = followed.back() || curves[k];
                if (joints[k]) jointBefore.back().push_back(zone.polygon[k]);
            }
            continue;
        }
        index[k] = static_cast<int>(own.size());
        own.push_back(zone.polygon[k]);
        followed.push_back(0);
        jointBefore.emplace_back();
    }
    if (fromLast && !followed.empty()) followed.back() = 1;
    if (!jointBefore.empty())
        jointBefore.back().insert(jointBefore.back().end(), leadingJoints.begin(), leadingJoints.end());
    // An edge from a bowed part of the wall onto its straight part passes their joint: the drain
    // beside the straight part keeps to it, not to the curve's chord.
    std::vector<std::optional<geom::Vec2>> curveJoints(own.size());
    for (std::size_t k = 0; k < own.size(); ++k) {
        curveJoints[k] =
            jointBesideCurve(map.oldContour, SameCurve{map, true}, own[k], own[(k + 1) % own.size()]);
        if (jointBefore[k].empty() && curveJoints[k]) jointBefore[k] = {*curveJoints[k]};
    }
    // The drain as across the zone's own outline, from the curves it follows, each joint of a curve
    // with its wall's straight part a point of it; the joints it keeps to by the edges at its corner.
    // A joint lent at the end of a curve the zone follows, where the curve meets a part of the wall
    // out of line with it, is the curve's last point: the face the drain is measured from runs
    // through it, as it does where the curve's points are laid in again after an edit, so that a
    // bow and its straightening measure the drain across the same face.
    const std::size_t points = zone.polygon.size();
    const auto endsCurve = [&](std::size_t k) { return curves[(k + points - 1) % points] || curves[(k + 1) % points]; };
    geom::Polygon withCurves;
    std::vector<char> ownBefore;
    for (std::size_t k = 0; k < along.size(); ++k) {
        const bool curveJoint = along[k] && isJoint(curveJoints, zone.polygon[k]);
        if (joints[k] && !curveJoint && !endsCurve(k)) continue;
        withCurves.push_back(zone.polygon[k]);
        ownBefore.push_back(along[k] && !curveJoint ? 0 : 1);
    }
    drainAcrossCurves(zone.drain, ownOf(withCurves, ownBefore), runsBetween(withCurves, ownBefore), true);
    zone.drainCorners = cornersRenumbered(zone.drainCorners, index);
    zone.polygon = std::move(own);
    // The joint each edge of the own outline carried to `now` passes, on the new contour.
    const std::vector<char> parts = partsAfter(map, against);
    const std::vector<char> stepped = edgesStepped(zone.polygon, along, joints, against);
    const auto edges = [&](const geom::Polygon& was, const geom::Polygon& now) {
        std::vector<geom::Polygon> after(now.size());
        for (std::size_t k = 0; k < now.size(); ++k) {
            for (const int c : jointsBetween(map.newContour, SameCurve{map, false}, parts, now[k], now[(k + 1) % now.size()],
                                             k < stepped.size() && stepped[k]))
                after[k].push_back(map.newContour[static_cast<std::size_t>(c)]);
            if (after[k].empty())
                if (const auto j = jointBesideCurve(map.newContour, SameCurve{map, false}, now[k], now[(k + 1) % now.size()]))
                    after[k] = {*j};
        }
        return jointed(was, now, jointBefore, after);
    };
    const OutlineMove chosen = ownPointsMove(zone.polygon, move, [&](const OutlineMove& m) {
        ShowerZone carried = zone;
        carrySpanningZone(carried, m, map.oldContour, edges);
        return carried.polygon;
    });
    carrySpanningZone(zone, chosen, map.oldContour, edges);
    const geom::Polygon carried = zone.polygon;
    zone.polygon = alongCurves(zone.polygon, map.newContour, SameCurve{map, false}, followed, index, &zone.walls);
    // The joints of the parts of its wall laid in again, and where one is at the end of a part bowed
    // into the zone, the curve's points up to it too, before the drain is measured across the curves:
    // the way back measures it across the same curve.
    std::vector<int> jointIndex;
    zone.polygon = alongJoints(zone.polygon, map, parts, stepped, jointIndex);
    for (int& k : index)
        if (k >= 0) k = jointIndex[static_cast<std::size_t>(k)];
    std::vector<char> joint(zone.polygon.size(), 1);
    for (const int k : jointIndex) joint[static_cast<std::size_t>(k)] = 0;
    if (zone.polygon.size() != jointIndex.size()) {
        std::vector<int> curveIndex;
        zone.polygon = alongCurves(zone.polygon, map.newContour, SameCurve{map, false},
                                   std::vector<char>(zone.polygon.size(), 0), curveIndex, &zone.walls);
        for (int& k : index)
            if (k >= 0) k = curveIndex[static_cast<std::size_t>(k)];
        std::vector<char> laid(zone.polygon.size(), 0);
        for (std::size_t k = 0; k < curveIndex.size(); ++k) laid[static_cast<std::size_t>(curveIndex[k])] = joint[k];
        joint = std::move(laid);
    }
    std::vector<char> ownAfter(zone.polygon.size(), 0);
    for (const int k : index)
        if (k >= 0 && static_cast<std::size_t>(k) < ownAfter.size()) ownAfter[static_cast<std::size_t>(k)] = 1;
    // The drain back across the curves, each joint of a curve with its wall's straight part again a
    // point of the outline it is measured on, the joints of the parts left out, as on the way there.
    std::vector<std::optional<geom::Vec2>> jointAfter(carried.size());
    for (std::size_t k = 0; k < carried.size(); ++k)
        jointAfter[k] =
            jointBesideCurve(map.newContour, SameCurve{map, false}, carried[k], carried[(k + 1) % carried.size()]);
    geom::Polygon measured;
    std::vector<char> ownMeasured;
    for (std::size_t k = 0; k < zone.polygon.size(); ++k) {
        if (joint[k]) continue;
        measured.push_back(zone.polygon[k]);
        ownMeasured.push_back(ownAfter[k] || isJoint(jointAfter, zone.polygon[k]) ? 1 : 0);
    }
    drainAcrossCurves(zone.drain, ownOf(measured, ownMeasured), runsBetween(measured, ownMeasured), false);
    zone.drainCorners = cornersRenumbered(zone.drainCorners, index);
}

}  // namespace qor::model::mount

namespace qor::model {

std::vector<int> drainCornersFor(const Room& room, const ShowerZone& zone)
{
    return mount::drainCornersOn(geom::ccw(room.contour), zone, zone.polygon);
}

}  // namespace qor::model
