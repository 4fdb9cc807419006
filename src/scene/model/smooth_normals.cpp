// Normals for models that bring none: corners at one place share the normals of the triangles that
// meet there, except across edges sharper than 40°, so a cube stays flat and a cylinder turns smooth.
#include <algorithm>
#include <cmath>

#include "scene/model/loaded_model.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// One corner on the 0.1 mm grid.
struct CornerKey {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t z = 0;
    std::uint32_t vertex = 0;

    friend bool operator<(const CornerKey& a, const CornerKey& b)
    {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        if (a.z != b.z) return a.z < b.z;
        return a.vertex < b.vertex;
    }
    bool samePlace(const CornerKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

Vec sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void smoothNormals(std::vector<ModelVertex>& vertices)
{
    const std::size_t triangles = vertices.size() / 3;
    // 1. Area-weighted and unit normal of every triangle.
    std::vector<Vec> weighted(triangles);
    std::vector<Vec> unit(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vec& a = vertices[3 * t].position;
        weighted[t] = cross(sub(vertices[3 * t + 1].position, a), sub(vertices[3 * t + 2].position, a));
        const double len = std::sqrt(dot(weighted[t], weighted[t]));
        unit[t] = len > 0.0 ? Vec{weighted[t][0] / len, weighted[t][1] / len, weighted[t][2] / len} : weighted[t];
    }
    // 2. Corners sorted by their place on the grid.
    const std::size_t corners = 3 * triangles;
    std::vector<CornerKey> keys(corners);
    for (std::size_t v = 0; v < corners; ++v) {
        const Vec& p = vertices[v].position;
        keys[v] = {std::llround(10.0 * p[0]), std::llround(10.0 * p[1]), std::llround(10.0 * p[2]),
                   static_cast<std::uint32_t>(v)};
    }
    std::sort(keys.begin(), keys.end());
    // 3. Each corner sums the triangles of its group that face within 40° of its own.
    const double limit = std::cos(40.0 * M_PI / 180.0);
    for (std::size_t begin = 0; begin < corners;) {
        std::size_t end = begin + 1;
        while (end < corners && keys[end].samePlace(keys[begin])) ++end;
        for (std::size_t i = begin; i < end; ++i) {
            const Vec& own = unit[keys[i].vertex / 3];
            Vec sum{0.0, 0.0, 0.0};
            for (std::size_t j = begin; j < end; ++j) {
                const std::size_t t = keys[j].vertex / 3;
                if (dot(unit[t], own) < limit) continue;
                for (std::size_t c = 0; c < 3; ++c) sum[c] += weighted[t][c];
            }
            const double len = std::sqrt(dot(sum, sum));
            vertices[keys[i].vertex].normal =
                len > 0.0 ? Vec{sum[0] / len, sum[1] / len, sum[2] / len} : Vec{0.0, 0.0, 1.0};
        }
        begin = end;
    }
}

}  // namespace qor::scene::detail
