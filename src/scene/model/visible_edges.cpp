// The visible edges of a model in one view: a depth raster of its triangles, the candidate edges
// (borders, creases, silhouettes, facing steps), and each candidate sampled against the raster.
#include "scene/model/visible_edges.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::scene {
namespace {

using detail::DepthGrid;
using detail::MeshEdge;
using detail::ViewPoint;

constexpr std::size_t kMaxSegments = 6000;

struct Segment {
    geom::Vec2 a;
    geom::Vec2 b;
    double length = 0.0;
};

double dot(const std::array<double, 3>& u, const std::array<double, 3>& v)
{
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// Whether the edge may show: a border or non-manifold edge, a crease, a silhouette or a facing step.
bool isCandidate(const MeshEdge& edge, const std::array<double, 3>& view)
{
    if (edge.count != 2) return true;
    const double between = dot(edge.normal1, edge.normal2);
    const double b = dot(edge.normal1, view);
    const double c = dot(edge.normal2, view);
    const bool crease = between < 0.5;
    const bool silhouette = (b > 0.05 && c < -0.05) || (b < -0.05 && c > 0.05);
    const bool facingStep = ((b > 0.7) != (c > 0.7)) && between > 0.5;
    return crease || silhouette || facingStep;
}

// The raster over the projected box with a margin of one cell; false when the view is too small.
bool makeGrid(const std::vector<ViewPoint>& projected, DepthGrid& grid)
{
    geom::Box box;
    for (const ViewPoint& v : projected) box.expand(v.p);
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    if (box.minX > box.maxX || width + height < 1.0) return false;
    grid.cell = std::max(width, height) / 640.0;
    grid.originX = box.minX - grid.cell;
    grid.originY = box.minY - grid.cell;
    grid.columns = static_cast<int>(width / grid.cell) + 3;
    grid.rows = static_cast<int>(height / grid.cell) + 3;
    grid.depth.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows),
                      -std::numeric_limits<float>::infinity());
    return true;
}

// The visible stretches of the edge from a to b, sampled every half cell; runs shorter than 1.5
// cells are dropped.
void visibleRuns(const DepthGrid& grid, const ViewPoint& a, const ViewPoint& b, double length, double tolerance,
                 std::vector<Segment>& out)
{
    const int samples = 1 + static_cast<int>(2.0 * length / grid.cell);
    const auto position = [&](int i) { return a.p + (b.p - a.p) * (static_cast<double>(i) / samples); };
    int runStart = -1;
    for (int i = 0; i <= samples + 1; ++i) {
        bool visible = false;
        if (i <= samples) {
            const double t = static_cast<double>(i) / samples;
            visible = a.depth + t * (b.depth - a.depth) >= grid.at(position(i)) - tolerance;
        }
        if (visible && runStart < 0) runStart = i;
        if (visible || runStart < 0) continue;
        const geom::Vec2 from = position(runStart);
        const geom::Vec2 to = position(i - 1);
        const double runLength = geom::distance(from, to);
        if (runLength >= 1.5 * grid.cell) out.push_back({from, to, runLength});
        runStart = -1;
    }
}

}  // namespace

std::vector<std::vector<geom::Vec2>> visibleEdges(const EdgePoints& points, int axis)
{
    // Project every point and draw every complete triangle into the depth raster.
    std::vector<ViewPoint> projected;
    projected.reserve(points.size());
    for (const auto& p : points) projected.push_back(detail::projectToView(p, axis));
    DepthGrid grid;
    if (!makeGrid(projected, grid)) return {};
    for (std::size_t t = 0; t + 2 < points.size(); t += 3) grid.rasterize(projected[t], projected[t + 1], projected[t + 2]);

    // Sample each candidate edge against the raster.
    EdgePoints welded;
    const std::vector<MeshEdge> edges = detail::meshEdges(points, welded);
    const double tolerance = 2.5 * grid.cell;
    const std::array<double, 3> view = detail::viewDirection(axis);
    std::vector<Segment> segments;
    for (const MeshEdge& edge : edges) {
        if (!isCandidate(edge, view)) continue;
        const ViewPoint a = detail::projectToView(welded[static_cast<std::size_t>(edge.a)], axis);
        const ViewPoint b = detail::projectToView(welded[static_cast<std::size_t>(edge.b)], axis);
        const double length = geom::distance(a.p, b.p);
        if (length < grid.cell) continue;
        if (edge.count != 2 && grid.isSeam(a, b, length, tolerance)) continue;
        visibleRuns(grid, a, b, length, tolerance, segments);
    }

    // Keep the longest when there are too many to draw.
    if (segments.size() > kMaxSegments) {
        std::nth_element(segments.begin(), segments.begin() + kMaxSegments, segments.end(),
                         [](const Segment& l, const Segment& r) { return l.length > r.length; });
        segments.resize(kMaxSegments);
    }
    std::vector<std::vector<geom::Vec2>> lines;
    lines.reserve(segments.size());
    for (const Segment& s : segments) lines.push_back({s.a, s.b});
    return lines;
}

}  // namespace qor::scene
