// The welded edge list of a triangle soup, with the normals of the triangles on each edge.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "scene/model/visible_edges.h"

namespace qor::scene::detail {
namespace {

using Point = std::array<double, 3>;
using WeldKey = std::array<std::int64_t, 3>;

struct WeldHash {
    std::size_t operator()(const WeldKey& k) const
    {
        const auto h = static_cast<std::uint64_t>(k[0]) * 73856093ULL ^ static_cast<std::uint64_t>(k[1]) * 19349663ULL ^
                       static_cast<std::uint64_t>(k[2]) * 83492791ULL;
        return static_cast<std::size_t>(h);
    }
};

// The unit normal of the triangle; false when its area is (almost) zero.
bool triangleNormal(const Point& p0, const Point& p1, const Point& p2, Point& n)
{
    const Point u{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const Point v{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
    n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length < 1e-9) return false;
    for (double& c : n) c /= length;
    return true;
}

// Vertex numbers of positions on a 0.01 mm grid; the first point seen at a position stands for it.
class Welder {
public:
    Welder(EdgePoints& welded, std::size_t expected) : welded_(welded)
    {
        welded_.reserve(expected);
        numbers_.reserve(expected);
    }

    std::int32_t operator()(const Point& p)
    {
        const WeldKey key{std::llround(100.0 * p[0]), std::llround(100.0 * p[1]), std::llround(100.0 * p[2])};
        const auto [at, added] = numbers_.try_emplace(key, static_cast<std::int32_t>(welded_.size()));
        if (added) welded_.push_back(p);
        return at->second;
    }

private:
    EdgePoints& welded_;
    std::unordered_map<WeldKey, std::int32_t, WeldHash> numbers_;
};

}  // namespace

std::vector<MeshEdge> meshEdges(const EdgePoints& points, EdgePoints& welded)
{
    // A closed mesh has about half as many vertices and one and a half times as many edges as triangles.
    const std::size_t triangles = points.size() / 3;
    std::vector<MeshEdge> edges;
    edges.reserve(triangles * 3 / 2 + 3);
    std::unordered_map<std::uint64_t, std::size_t> index;
    index.reserve(triangles * 3 / 2 + 3);
    Welder weld(welded, triangles / 2 + 3);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Point* p = points.data() + 3 * t;
        Point n;
        if (!triangleNormal(p[0], p[1], p[2], n)) continue;
        const std::int32_t v[3] = {weld(p[0]), weld(p[1]), weld(p[2])};
        for (int i = 0; i < 3; ++i) {
            const std::int32_t a = std::min(v[i], v[(i + 1) % 3]);
            const std::int32_t b = std::max(v[i], v[(i + 1) % 3]);
            if (a == b) continue;
            const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) + static_cast<std::uint64_t>(b);
            const auto [at, added] = index.try_emplace(key, edges.size());
            if (added) edges.push_back({a, b, n, {0.0, 0.0, 0.0}, 0});
            MeshEdge& edge = edges[at->second];
            if (edge.count == 1) edge.normal2 = n;
            ++edge.count;
        }
    }
    return edges;
}

}  // namespace qor::scene::detail
