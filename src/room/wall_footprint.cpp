#include "room/wall_footprint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "base/length_format.h"
#include "model/niche.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "geom/polygon_bits.h"
#include "room/plan_checks.h"
#include "room/plan_room_index.h"
#include "room/wall_joining.h"

namespace qor::model {
namespace wall_joining {

using geom::Vec2;

constexpr double kMinPieceLength = 1e-6;  // mm; shorter segments are dropped silently
constexpr double kMinFaceRadius = 0.5;    // mm; an arc face this tight cannot be drawn

Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }
double sweepSign(const WallSegment& g) { return g.sweep >= 0 ? 1.0 : -1.0; }

// Face radii of an arc piece: the left face lies towards the centre of a counter-clockwise arc.
double leftFaceRadius(const PlanSegment& p)
{
    return p.geometry.radius - sweepSign(p.geometry) * p.leftOffset;
}

double rightFaceRadius(const PlanSegment& p)
{
    return p.geometry.radius + sweepSign(p.geometry) * p.rightOffset;
}

// ---- Making the pieces ----

// The pieces of one wall, or none with a message when the wall or one of its arcs is unusable.
void addWallPieces(const FloorPlan& plan, int index, bool faces, std::vector<PlanSegment>& pieces,
                   std::vector<std::string>* messages)
{
    const Wall& wall = plan.walls[index];
    const auto note = [&](std::string text) {
        if (messages && faces) messages->push_back(std::move(text));
    };
    if (std::string text = checkPlanWall(wall); !text.empty()) {
        note(trArgs("%1 — стена пропущена", text));
        return;
    }
    if (segmentCount(wall) == 0 || wall.thickness <= 0) {
        note(trArgs("%1: нужны хотя бы две точки оси и толщина больше нуля", planWallLabel(wall, index)));
        return;
    }
    for (int j = 0; j < segmentCount(wall); ++j) {
        PlanSegment piece;
        piece.wall = index;
        piece.segment = j;
        piece.geometry = wallSegment(wall, j);
        piece.hasFaces = faces;
        if (piece.geometry.length() < kMinPieceLength) continue;
        if (faces) {
            piece.leftOffset = wall.justifyOffset();
            piece.rightOffset = wall.innerOffset();
        }
        if (faces && piece.geometry.arc &&
            !(leftFaceRadius(piece) > kMinFaceRadius && rightFaceRadius(piece) > kMinFaceRadius)) {
            note(trArgs("%1: радиус дуги (%2 мм) меньше половины толщины — сегмент %3 пропущен",
                        planWallLabel(wall, index), formatMm(piece.geometry.radius), j + 1));
            continue;
        }
        pieces.push_back(piece);
    }
}

// ---- Splitting at T junctions ----

// Where ends of other pieces touch the middle of each piece, as distances along it.
// A box covering every point of a piece's axis; an arc's whole circle is a safe cover.
geom::Box axisBox(const WallSegment& g)
{
    geom::Box b;
    b.expand(g.start);
    b.expand(g.end);
    if (g.arc) {
        b.expand(g.center - Vec2{g.radius, g.radius});
        b.expand(g.center + Vec2{g.radius, g.radius});
    }
    return b;
}

std::vector<std::vector<JunctionCut>> junctionCuts(const std::vector<PlanSegment>& pieces, double t)
{
    // Only pieces whose axis comes within t of an end can be cut there; the grid finds them in
    // ascending order, as a walk over all pieces would.
    std::vector<geom::Box> boxes;
    boxes.reserve(pieces.size());
    for (const PlanSegment& piece : pieces) boxes.push_back(grownBox(axisBox(piece.geometry), t));
    const BoxGrid grid = makeBoxGrid(std::move(boxes));
    std::vector<std::vector<JunctionCut>> cuts(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (const Vec2 p : {pieces[i].geometry.start, pieces[i].geometry.end}) {
            for (const int near : boxesNear(grid, geom::Box{p.x, p.y, p.x, p.y})) {
                const auto k = static_cast<std::size_t>(near);
                const WallSegment& g = pieces[k].geometry;
                if (k == i || distance(p, g.start) <= t || distance(p, g.end) <= t) continue;
                const double s = g.project(p);
                if (t < s && s < g.length() - t && distance(g.pointAt(s), p) <= t) cuts[k].push_back({s, p});
            }
        }
    }
    return cuts;
}

// Where a straight piece is cut at the station: the cutting end itself when it lies on the axis line,
// else the point at the station. The end is exact, while the point at the station is worked out from
// the piece's start, so a junction that stays where it is gives the same bits when the start moves.
Vec2 cutPoint(const WallSegment& g, const JunctionCut& cut)
{
    if (!g.arc && geom::cross(g.end - g.start, cut.at - g.start) == 0.0) return cut.at;
    return g.pointAt(cut.station);
}

// Whether two lists of cuts are the same bit for bit.
bool sameCuts(const std::vector<JunctionCut>& a, const std::vector<JunctionCut>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const JunctionCut& x, const JunctionCut& y) {
               return geom::sameBits(x.station, y.station) && geom::sameBits(x.at, y.at);
           });
}

// The piece cut into consecutive parts between the stations; cuts closer than t merge, the nearest
// to the start standing for them. A straight piece keeps its own far end.
void appendSplit(const PlanSegment& piece, std::vector<JunctionCut> cuts, double t, std::vector<PlanSegment>& out)
{
    const WallSegment& g = piece.geometry;
    const double length = g.length();
    std::sort(cuts.begin(), cuts.end(), [](const JunctionCut& a, const JunctionCut& b) {
        if (a.station != b.station) return a.station < b.station;
        return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
    });
    std::vector<JunctionCut> stations = {{0.0, g.pointAt(0.0)}};
    for (const JunctionCut& c : cuts)
        if (c.station > stations.back().station + t) stations.push_back({c.station, cutPoint(g, c)});
    if (length - stations.back().station <= t) stations.back() = {length, g.arc ? g.pointAt(length) : g.end};
    else stations.push_back({length, g.arc ? g.pointAt(length) : g.end});
    for (std::size_t k = 0; k + 1 < stations.size(); ++k) {
        PlanSegment part = piece;
        part.geometry.start = stations[k].at;
        part.geometry.end = stations[k + 1].at;
        if (g.arc) {
            part.geometry.startAngle = g.startAngle + sweepSign(g) * stations[k].station / g.radius;
            part.geometry.sweep = sweepSign(g) * (stations[k + 1].station - stations[k].station) / g.radius;
        }
        out.push_back(part);
    }
}

void splitAtJunctions(std::vector<PlanSegment>& pieces, double t)
{
    const std::vector<std::vector<JunctionCut>> cuts = junctionCuts(pieces, t);
    std::vector<PlanSegment> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (cuts[i].empty()) out.push_back(pieces[i]);
        else appendSplit(pieces[i], cuts[i], t, out);
    }
    pieces = std::move(out);
}

// ---- Joining at nodes ----

NodeEnd makeEnd(const std::vector<PlanSegment>& pieces, int index, bool atStart)
{
    const PlanSegment& p = pieces[index];
    NodeEnd e;
    e.piece = index;
    e.atStart = atStart;
    e.dir = atStart ? p.geometry.tangentAt(0.0) : p.geometry.tangentAt(p.geometry.length()) * -1.0;
    e.angle = std::atan2(e.dir.y, e.dir.x);
    // Seen from the far end the piece's left face lies on the right of dir.
    e.leftOffset = atStart ? p.leftOffset : p.rightOffset;
    e.rightOffset = atStart ? p.rightOffset : p.leftOffset;
    return e;
}

SegmentFace faceLeftOf(const std::vector<PlanSegment>& pieces, const NodeEnd& e)
{
    return segmentFace(pieces[e.piece], e.atStart ? FaceSide::Left : FaceSide::Right);
}

SegmentFace faceRightOf(const std::vector<PlanSegment>& pieces, const NodeEnd& e)
{
    return segmentFace(pieces[e.piece], e.atStart ? FaceSide::Right : FaceSide::Left);
}

// Nodes hashed by grid cell of at least the tolerance, so the nodes within t of a point lie in the
// 3 × 3 cells around it; each cell holds the first of its nodes, each node the next in its cell.
struct NodeCells {
    double size = 1.0;
    std::unordered_map<std::int64_t, int> first;
    std::vector<int> next;

    static std::int64_t coord(double v, double size)
    {
        const double k = std::floor(v / size);
        if (std::isnan(k)) return 0;
        return k > 1e9 ? 1000000000 : k < -1e9 ? -1000000000 : static_cast<std::int64_t>(k);
    }
    static std::int64_t key(std::int64_t x, std::int64_t y) { return x * 4000000007LL + y; }
};

Vec2 endPoint(const std::vector<PlanSegment>& pieces, int end)
{
    const WallSegment& g = pieces[static_cast<std::size_t>(end / 2)].geometry;
    return end % 2 == 0 ? g.start : g.end;
}

// The first node, in the order they were made, within t of the point; -1 when there is none.
int nearestEarlierNode(const std::vector<Vec2>& points, const NodeCells& grid, Vec2 p, double t)
{
    const std::int64_t cx = NodeCells::coord(p.x, grid.size);
    const std::int64_t cy = NodeCells::coord(p.y, grid.size);
    int found = -1;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto it = grid.first.find(NodeCells::key(cx + dx, cy + dy));
            if (it == grid.first.end()) continue;
            for (int n = it->second; n >= 0; n = grid.next[static_cast<std::size_t>(n)])
                if ((found < 0 || n < found) && distance(points[static_cast<std::size_t>(n)], p) <= t) found = n;
        }
    }
    return found;
}

// Each of the given ends (ascending) joins the first node within t of it, or starts one, in their order.
NodeIndex indexNodes(const std::vector<PlanSegment>& pieces, const std::vector<int>& ends, double t)
{
    NodeIndex index;
    NodeCells grid;
    grid.size = std::isfinite(t) ? std::max(t, 1.0) : 1.0;
    grid.first.reserve(ends.size());
    std::vector<int> nodeOf;
    nodeOf.reserve(ends.size());
    for (const int end : ends) {
        const Vec2 p = endPoint(pieces, end);
        int n = nearestEarlierNode(index.points, grid, p, t);
        if (n < 0) {
            n = static_cast<int>(index.points.size());
            index.points.push_back(p);
            const auto [cell, fresh] = grid.first.try_emplace(
                NodeCells::key(NodeCells::coord(p.x, grid.size), NodeCells::coord(p.y, grid.size)), n);
            grid.next.push_back(fresh ? -1 : cell->second);
            cell->second = n;
        }
        nodeOf.push_back(n);
    }
    // The ends of each node, counted and placed in the order of the segments.
    index.firstEnd.assign(index.points.size() + 1, 0);
    for (const int n : nodeOf) ++index.firstEnd[static_cast<std::size_t>(n) + 1];
    for (std::size_t n = 0; n < index.points.size(); ++n) index.firstEnd[n + 1] += index.firstEnd[n];
    std::vector<std::size_t> placed(index.firstEnd.begin(), index.firstEnd.end() - 1);
    index.ends.resize(ends.size());
    for (std::size_t k = 0; k < ends.size(); ++k) index.ends[placed[static_cast<std::size_t>(nodeOf[k])]++] = ends[k];
    return index;
}

std::vector<int> allEnds(const std::vector<PlanSegment>& pieces)
{
    std::vector<int> ends(2 * pieces.size());
    for (std::size_t end = 0; end < ends.size(); ++end) ends[end] = static_cast<int>(end);
    return ends;
}

// One node with its ends turned about it.
Node nodeAt(const std::vector<PlanSegment>& pieces, const NodeIndex& index, std::size_t n)
{
    Node node{index.points[n], {}};
    node.ends.reserve(index.size(n));
    for (std::size_t k = index.firstEnd[n]; k < index.firstEnd[n + 1]; ++k)
        node.ends.push_back(makeEnd(pieces, index.ends[k] / 2, index.ends[k] % 2 == 0));
    std::stable_sort(node.ends.begin(), node.ends.end(),
                     [](const NodeEnd& a, const NodeEnd& b) { return a.angle < b.angle; });
    return node;
}

// Crossings of a line (unit direction) with a circle.
std::vector<Vec2> lineCircle(Vec2 p, Vec2 d, Vec2 c, double r)
{
    const Vec2 f = p - c;
    const double g = geom::dot(f, d);
    const double disc = g * g - (geom::dot(f, f) - r * r);
    if (disc < 0) return {};
    const double root = std::sqrt(disc);
    return {p + (-g - root) * d, p + (-g + root) * d};
}

std::vector<Vec2> circleCircle(Vec2 c1, double r1, Vec2 c2, double r2)
{
    const double d = distance(c1, c2);
    if (d < 1e-9 || d > r1 + r2 || d < std::fabs(r1 - r2)) return {};
    const Vec2 u = (c2 - c1) * (1.0 / d);
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
    const Vec2 mid = c1 + a * u;
    return {mid + h * leftNormal(u), mid - h * leftNormal(u)};
}

// Crossings of two faces of which at least one is a circle.
std::vector<Vec2> faceCrossings(const SegmentFace& a, const SegmentFace& b)
{
    if (a.arc && b.arc) return circleCircle(a.center, a.radius, b.center, b.radius);
    if (a.arc) return lineCircle(b.point, b.direction, a.center, a.radius);
    return lineCircle(a.point, a.direction, b.center, b.radius);
}

// The mitre point of A's left face with B's right face, or none when they run parallel.
std::optional<Vec2> mitrePoint(const std::vector<PlanSegment>& pieces, const NodeEnd& A, const NodeEnd& B,
                               Vec2 a, Vec2 b)
{
    const double denom = geom::cross(A.dir, B.dir);
    if (std::fabs(denom) < 1e-9) return std::nullopt;
    Vec2 p = a + (geom::cross(b - a, B.dir) / denom) * A.dir;
    // A curved face meets the other face elsewhere than the tangent line: take the nearest crossing.
    const SegmentFace fa = faceLeftOf(pieces, A);
    const SegmentFace fb = faceRightOf(pieces, B);
    if (fa.arc || fb.arc) {
        const std::vector<Vec2> crossings = faceCrossings(fa, fb);
        const auto nearest = std::min_element(crossings.begin(), crossings.end(), [&](Vec2 x, Vec2 y) {
            return distance(x, p) < distance(y, p);
        });
        if (nearest != crossings.end()) p = *nearest;
    }
    return p;
}

// Sets A's left corner and B's right corner, the two faces that look at each other.
void joinPair(const std::vector<PlanSegment>& pieces, Vec2 node, NodeEnd& A, NodeEnd& B)
{
    const Vec2 a = node + A.leftOffset * leftNormal(A.dir);
    const Vec2 b = node - B.rightOffset * leftNormal(B.dir);
    A.leftCorner = a;
    B.rightCorner = b;
    const std::optional<Vec2> p = mitrePoint(pieces, A, B, a, b);
    if (!p) return;
    // Mitre limit: a very sharp joint would send the corner far away, so it keeps square ends.
    const double m = std::max({A.leftOffset, A.rightOffset, B.leftOffset, B.rightOffset});
    if (distance(*p, node) > 6.0 * m + 1.0) return;
    A.leftCorner = *p;
    B.rightCorner = *p;
}

// The other end's corner on this end's side, where it lies on the end between this end's corner and
// the node: the two ends run on one line there (see PlanSegment::startLeftStep).
std::optional<Vec2> stepOn(Vec2 node, Vec2 own, Vec2 other)
{
    const Vec2 ownWay = own - node, otherWay = other - node;
    const double ownLength = distance({}, ownWay), otherLength = distance({}, otherWay);
    if (!(otherLength > 1e-9) || !(otherLength < ownLength - 1e-9) || geom::dot(ownWay, otherWay) <= 0) return std::nullopt;
    return other;
}

// Two ends meeting in line at a step keep square ends on one line, each face's corner where the
// other end's face is not: each end takes the other's corner lying on it.
void markSteps(Node& node)
{
    NodeEnd& a = node.ends[0];
    NodeEnd& b = node.ends[1];
    if (std::fabs(geom::cross(a.dir, b.dir)) >= 1e-9 || geom::dot(a.dir, b.dir) >= 0) return;
    // A's left face looks at B's right one (joinPair), on one side of the line across.
    a.leftStep = stepOn(node.point, a.leftCorner, b.rightCorner);
    b.rightStep = stepOn(node.point, b.rightCorner, a.leftCorner);
    a.rightStep = stepOn(node.point, a.rightCorner, b.leftCorner);
    b.leftStep = stepOn(node.point, b.leftCorner, a.rightCorner);
}

void joinNode(const std::vector<PlanSegment>& pieces, Node& node)
{
    const std::size_t n = node.ends.size();
    if (n == 1) {
        NodeEnd& e = node.ends[0];
        e.leftCorner = node.point + e.leftOffset * leftNormal(e.dir);
        e.rightCorner = node.point - e.rightOffset * leftNormal(e.dir);
        return;
    }
    for (std::size_t k = 0; k < n; ++k) joinPair(pieces, node.point, node.ends[k], node.ends[(k + 1) % n]);
    if (n == 2) markSteps(node);
}

// Writes the corners of a joined node into its segments.
void writeNode(std::vector<PlanSegment>& pieces, const Node& node)
{
    for (const NodeEnd& e : node.ends) {
        PlanSegment& p = pieces[e.piece];
        if (e.atStart) {
            p.startLeft = e.leftCorner;
            p.startRight = e.rightCorner;
            p.startLeftStep = e.leftStep;
            p.startRightStep = e.rightStep;
            p.startNode = node.point;
        } else {
            p.endRight = e.leftCorner;
            p.endLeft = e.rightCorner;
            p.endRightStep = e.leftStep;
            p.endLeftStep = e.rightStep;
            p.endNode = node.point;
        }
    }
}

void joinAtNodes(std::vector<PlanSegment>& pieces, double t)
{
    const NodeIndex index = indexNodes(pieces, allEnds(pieces), t);
    for (std::size_t n = 0; n < index.points.size(); ++n) {
        Node node = nodeAt(pieces, index, n);
        joinNode(pieces, node);
        writeNode(pieces, node);
    }
}

// ---- Closing reversed faces ----

// Whether the joining made the face run backwards against the piece.
bool reversed(const PlanSegment& p, Vec2 from, Vec2 to)
{
    const WallSegment& g = p.geometry;
    if (g.arc) return g.project(to) < g.project(from) - 1e-6;
    return geom::dot(to - from, unitOrZero(g.end - g.start)) < -1e-6;
}

// Whether a face of the piece runs backwards, so that closing its faces changes it.
bool faceReversed(const PlanSegment& p)
{
    return p.hasFaces && (reversed(p, p.startLeft, p.endLeft) || reversed(p, p.startRight, p.endRight));
}

bool closeFace(const PlanSegment& p, Vec2& from, Vec2& to)
{
    if (!reversed(p, from, to)) return false;
    from = to = (from + to) * 0.5;
    return true;
}

// Closes the reversed faces of the piece, with a message for the first piece of each wall.
void closePiece(const FloorPlan& plan, PlanSegment& p, std::set<int>& reported, std::vector<std::string>* messages)
{
    if (!p.hasFaces) return;
    const bool left = closeFace(p, p.startLeft, p.endLeft);
    const bool right = closeFace(p, p.startRight, p.endRight);
    // A face closed to a point keeps no corner of another end on its ends.
    if (left) p.startLeftStep = p.endLeftStep = std::nullopt;
    if (right) p.startRightStep = p.endRightStep = std::nullopt;
    if (!(left || right) || !messages || !reported.insert(p.wall).second) return;
    const Wall& wall = plan.walls[p.wall];
    messages->push_back(trArgs("%1: толщина %2 мм больше, чем позволяет длина сегмента %3 между "
                               "соседними стенами — грань стены сведена в точку; проверьте толщину",
                               planWallLabel(wall, p.wall), formatMm(wall.thickness), p.segment + 1));
}

void closeReversedFaces(const FloorPlan& plan, std::vector<PlanSegment>& pieces,
                        std::vector<std::string>* messages)
{
    std::set<int> reported;
    for (PlanSegment& p : pieces) closePiece(plan, p, reported, messages);
}

// The segments of the plan's walls before cutting and joining, with the messages of the walls left out.
std::vector<PlanSegment> uncutPieces(const FloorPlan& plan, bool fullHeightOnly, std::vector<std::string>* messages)
{
    std::vector<PlanSegment> pieces;
    for (int i = 0; i < static_cast<int>(plan.walls.size()); ++i) {
        const bool full = plan.walls[i].isFullHeight(plan);
        if (fullHeightOnly && !full) continue;
        addWallPieces(plan, i, fullHeightOnly || !full, pieces, messages);
    }
    return pieces;
}

// ---- Footprint ----

// Points strictly between p and q on a face circle, stepped so that chords stay within 1 mm.
void appendFaceArc(Vec2 c, double r, double sweep, Vec2 p, Vec2 q, std::vector<Vec2>& out)
{
    if (r <= 0) return;
    const double alpha = std::atan2(p.y - c.y, p.x - c.x);
    double delta = std::atan2(q.y - c.y, q.x - c.x) - alpha;
    // Whole turns bring the face's sweep as close as possible to the axis sweep.
    delta -= 2.0 * std::numbers::pi * std::round((delta - sweep) / (2.0 * std::numbers::pi));
    if (std::fabs(delta) < 1e-12) return;
    const int n = arcStepCount(r, delta, 1.0);
    for (int i = 1; i < n; ++i) out.push_back(pointOnCircle(c, r, alpha + i * delta / n));
}

}  // namespace wall_joining

using namespace wall_joining;

std::string planWallLabel(const Wall& wall, int index)
{
    const std::string own = ownName(wall.name, tr("Стена"));
    return own.empty() ? trArgs("Стена %1", index + 1) : trArgs("Стена «%1»", own);
}

SegmentFace segmentFace(const PlanSegment& piece, FaceSide side)
{
    const WallSegment& g = piece.geometry;
    SegmentFace face;
    face.arc = g.arc;
    if (g.arc) {
        face.center = g.center;
        face.radius = side == FaceSide::Left ? leftFaceRadius(piece) : rightFaceRadius(piece);
        return face;
    }
    face.direction = unitOrZero(g.end - g.start);
    const Vec2 n = leftNormal(face.direction);
    face.point = side == FaceSide::Left ? g.start + piece.leftOffset * n : g.start - piece.rightOffset * n;
    return face;
}

std::vector<PlanSegment> planWallsToSegments(const FloorPlan& plan, bool fullHeightOnly,
                                             std::vector<std::string>* messages)
{
    std::vector<PlanSegment> pieces = uncutPieces(plan, fullHeightOnly, messages);
    const double t = plan.joinTolerance;
    splitAtJunctions(pieces, t);
    joinAtNodes(pieces, t);
    closeReversedFaces(plan, pieces, messages);
    return pieces;
}



geom::Polygon segmentFootprint(const PlanSegment& piece)
{
    const WallSegment& g = piece.geometry;
    geom::Polygon out = {piece.startRight};
    if (g.arc) appendFaceArc(g.center, rightFaceRadius(piece), g.sweep, piece.startRight, piece.endRight, out);
    const auto step = [&out](const std::optional<Vec2>& at) {
        if (at) out.push_back(*at);
    };
    out.push_back(piece.endRight);
    step(piece.endRightStep);
    out.push_back(piece.endNode);
    step(piece.endLeftStep);
    out.push_back(piece.endLeft);
    if (g.arc) {
        std::vector<Vec2> left;
        appendFaceArc(g.center, leftFaceRadius(piece), g.sweep, piece.startLeft, piece.endLeft, left);
        out.insert(out.end(), left.rbegin(), left.rend());
    }
    out.push_back(piece.startLeft);
    step(piece.startLeftStep);
    out.push_back(piece.startNode);
    step(piece.startRightStep);
    return out;
}

std::vector<geom::Shape> planWallShapes(const Wall& wall)
{
    FloorPlan plan;
    plan.walls = {wall};
    plan.walls[0].height = 0.0;
    plan.height = 2700.0;
    plan.joinTolerance = 1.0;
    std::vector<geom::Shape> shapes;
    for (const PlanSegment& piece : planWallsToSegments(plan, true, nullptr))
        shapes.push_back({geom::ccw(segmentFootprint(piece)), {}});
    return geom::unite(shapes, {});
}

}  // namespace qor::model
