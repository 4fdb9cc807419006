// Which plan wall face or column side each room edge lies on.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/contour_walls.h"
#include "room/plan_room_build.h"
#include "room/plan_sync.h"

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
    const double off = length(m - g.pointAt(g.project(m)));
    if (off > reach + std::max(piece.leftOffset, piece.rightOffset)) return std::nullopt;
    // How far the edge lies past the arc's ends, as for a straight face: the parts of an arc split in
    // two share one circle, and the edge goes with the part it lies along.
    const double outside = std::max(off - std::fabs(length(m - g.center) - g.radius), 0.0);
    return (std::fabs(length(p - face.center) - face.radius) + std::fabs(length(q - face.center) - face.radius)) / 2 +
           0.001 * outside;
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

// A stretch of a room wall that one straight plan segment's face covers, with its score.
struct FaceStretch {
    WallStretch stretch;
    double score = 0.0;
};

// The faces of the plan's full-height straight segments that the room wall runs along, each over the
// part of the wall its axis spans, scored as a room edge over that part is matched.
std::vector<FaceStretch> faceStretches(const FloorPlan& plan, const WallFrame& wall)
{
    std::vector<FaceStretch> found;
    for (int w = 0; w < static_cast<int>(plan.walls.size()); ++w) {
        const Wall& planWall = plan.walls[w];
        if (!planWall.isFullHeight(plan)) continue;
        for (int k = 0; k < segmentCount(planWall); ++k) {
            PlanSegment piece;
            piece.wall = w;
            piece.segment = k;
            piece.geometry = wallSegment(planWall, k);
            piece.leftOffset = planWall.justifyOffset();
            piece.rightOffset = planWall.innerOffset();
            if (piece.geometry.arc) continue;
            const double a = wall.position(piece.geometry.start), b = wall.position(piece.geometry.end);
            const double from = std::max(std::min(a, b), 0.0), to = std::min(std::max(a, b), wall.length);
            if (to - from <= 1.0) continue;
            Match best;
            tryWallFaces(piece, plan, wall.at(from, 0.0), wall.at(to, 0.0), best);
            if (!best.answer.source.wall.empty())
                found.push_back({{std::move(best.answer.source), from, to}, best.score});
        }
    }
    return found;
}

// The stretches of one room wall: at every place along it the best scored face there (the first in
// plan order among equals), stretches of one face joined, each reaching to the middle of any gap to
// the next and the first and last to the wall's ends. Empty when the wall runs along one plan wall.
std::vector<WallStretch> stretchesOf(const FloorPlan& plan, const WallFrame& wall)
{
    const std::vector<FaceStretch> found = faceStretches(plan, wall);
    if (found.size() < 2) return {};
    std::vector<double> cuts;
    for (const FaceStretch& f : found) {
        cuts.push_back(f.stretch.from);
        cuts.push_back(f.stretch.to);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<WallStretch> stretches;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double from = cuts[c], to = cuts[c + 1];
        if (to - from <= 1.0) continue;
        const FaceStretch* best = nullptr;
        for (const FaceStretch& f : found)
            if (f.stretch.from <= from && to <= f.stretch.to && (!best || f.score < best->score)) best = &f;
        if (!best) continue;
        if (!stretches.empty() && stretches.back().source == best->stretch.source)
            stretches.back().to = to;
        else
            stretches.push_back({best->stretch.source, from, to});
    }
    const auto otherWall = [&stretches](const WallStretch& s) {
        return s.source.wall != stretches.front().source.wall || s.source.side != stretches.front().source.side;
    };
    if (std::none_of(stretches.begin(), stretches.end(), otherWall)) return {};
    for (std::size_t k = 0; k + 1 < stretches.size(); ++k) {
        const double middle = (stretches[k].to + stretches[k + 1].from) / 2;
        stretches[k].to = middle;
        stretches[k + 1].from = middle;
    }
    stretches.front().from = 0.0;
    stretches.back().to = wall.length;
    return stretches;
}

}  // namespace

WallStretches wallStretchesIn(const FloorPlan& plan, const geom::Polygon& contour,
                              const std::vector<WallSource>& sources)
{
    WallStretches stretches(contour.size());
    for (std::size_t i = 0; i < contour.size() && i < sources.size(); ++i) {
        // Only a wall along a straight plan wall's face can be one of several walls drawn in line.
        if (sources[i].wall.empty() || !sources[i].arc.empty()) continue;
        const WallFrame wall = contourWallFrame(contour, static_cast<int>(i));
        if (wall.valid) stretches[i] = stretchesOf(plan, wall);
    }
    if (std::all_of(stretches.begin(), stretches.end(), [](const auto& s) { return s.empty(); })) return {};
    return stretches;
}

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
