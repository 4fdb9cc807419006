// Which plan wall face or column side each room edge lies on.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/plan_room_build.h"

namespace qor::model {
namespace {

using geom::Vec2;

// Best score so far and what it stands for; a candidate must beat it strictly.
struct Match {
    double score = 3.0;  // mm: an edge farther than this from every face has no source
    EdgeSource answer;
};

// Score of an edge midpoint m with direction u against one face of a straight piece, or none.
std::optional<double> straightFaceScore(const PlanSegment& piece, double reach, int side, Vec2 m, Vec2 u)
{
    const WallSegment& g = piece.geometry;
    const Vec2 v = unitOrZero(g.end - g.start);
    if (std::fabs(geom::cross(v, u)) > 0.02) return std::nullopt;
    const double len = g.length();
    const double f = geom::dot(m - g.start, v);
    if (f < -reach || f > len + reach) return std::nullopt;
    const double outside = f < 0 ? -f : (f > len ? f - len : 0.0);
    const double o = side > 0 ? piece.leftOffset : piece.rightOffset;
    return std::fabs(geom::cross(v, m - g.start) - side * o) + 0.001 * outside;
}

// Score of an edge p–q against one face circle of an arc piece, or none when the edge is not nearly
// tangent to it. A room edge on an arc is a chord of its face circle, both ends on the circle, so the
// ends are scored: the chord's middle lies inside its own circle by the chord's sagitta, and the
// circle of another arc meeting this one may pass nearer to it.
std::optional<double> arcFaceScore(const PlanSegment& piece, double reach, int side, Vec2 p, Vec2 q)
{
    const Vec2 m = (p + q) * 0.5;
    const Vec2 u = unitOrZero(q - p);
    const SegmentFace face = segmentFace(piece, side > 0 ? FaceSide::Left : FaceSide::Right);
    const double dc = length(m - face.center);
    if (dc < 1e-9) return std::nullopt;
    if (std::fabs(geom::dot((m - face.center) * (1.0 / dc), u)) > 0.1) return std::nullopt;
    const WallSegment& g = piece.geometry;
    if (length(m - g.pointAt(g.project(m))) > reach + std::max(piece.leftOffset, piece.rightOffset))
        return std::nullopt;
    return (std::fabs(length(p - face.center) - face.radius) + std::fabs(length(q - face.center) - face.radius)) / 2;
}

void tryWallFaces(const PlanSegment& piece, const FloorPlan& plan, Vec2 p, Vec2 q, Match& best)
{
    const Wall& wall = plan.walls[piece.wall];
    const double reach = 3.0 * wall.thickness + 10.0;
    const Vec2 m = (p + q) * 0.5;
    const Vec2 u = unitOrZero(q - p);
    for (const int side : {1, -1}) {
        const std::optional<double> score = piece.geometry.arc ? arcFaceScore(piece, reach, side, p, q)
                                                               : straightFaceScore(piece, reach, side, m, u);
        if (!score || !(*score < best.score)) continue;
        best.score = *score;
        WallSource source;
        source.wall = wall.id;
        source.segment = piece.segment;
        source.side = side;
        if (piece.geometry.arc) source.arc = arcSourceKey(wall.id, piece.segment);
        best.answer = {std::move(source), wall.thickness, wall.material};
    }
}

void tryColumnSides(const Column& column, Vec2 m, Vec2 u, Match& best)
{
    const geom::Polygon& poly = column.polygon;
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 d = poly[(k + 1) % n] - poly[k];
        const double e = length(d);
        if (e < 1e-9) continue;
        const Vec2 dir = d * (1.0 / e);
        if (std::fabs(geom::cross(dir, u)) > 0.02) continue;
        const double along = geom::dot(m - poly[k], dir);
        if (along < -1.0 || along > e + 1.0) continue;
        const double score = std::fabs(geom::cross(dir, m - poly[k]));
        if (!(score < best.score)) continue;
        best.score = score;
        const geom::Box box = geom::bounds(poly);
        WallSource source;
        source.column = column.id;
        best.answer = {std::move(source), std::min(box.maxX - box.minX, box.maxY - box.minY), column.material};
    }
}

}  // namespace

std::string arcSourceKey(const std::string& wallId, int segment)
{
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, segment).ptr;
    return wallId + ":" + std::string(buf, end);
}

std::vector<int> checkedColumns(const FloorPlan& plan)
{
    std::vector<int> ids;
    for (int i = 0; i < static_cast<int>(plan.columns.size()); ++i)
        if (checkPlanColumn(plan.columns[i]).empty()) ids.push_back(i);
    return ids;
}

EdgeSource matchEdgeSourceAmong(Vec2 p, Vec2 q, const std::vector<PlanSegment>& pieces,
                                const std::vector<int>& pieceIds, const FloorPlan& plan,
                                const std::vector<int>& columnIds)
{
    const Vec2 m = (p + q) * 0.5;
    const Vec2 u = unitOrZero(q - p);
    Match best;
    for (const int i : pieceIds) tryWallFaces(pieces[i], plan, p, q, best);
    for (const int c : columnIds) tryColumnSides(plan.columns[c], m, u, best);
    return best.answer;
}

EdgeSource matchEdgeSource(Vec2 p, Vec2 q, const std::vector<PlanSegment>& pieces, const FloorPlan& plan)
{
    std::vector<int> all(pieces.size());
    std::iota(all.begin(), all.end(), 0);
    return matchEdgeSourceAmong(p, q, pieces, all, plan, checkedColumns(plan));
}

}  // namespace qor::model
