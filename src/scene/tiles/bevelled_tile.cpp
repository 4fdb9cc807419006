#include "scene/tiles/bevelled_tile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

constexpr std::size_t kMaxCorners = 64;

// The polygon without repeated corners (a corner within 1e-6 mm of the one kept before it) and then
// without corners on a straight line through their neighbours. Repeated corners go first: tested
// against its own copy, a corner would look collinear and be lost together with the copy.
std::vector<Vec2> cleaned(const std::vector<Vec2>& p)
{
    std::vector<Vec2> distinct;
    for (const Vec2& corner : p)
        if (distinct.empty() || geom::distance(corner, distinct.back()) >= 1e-6) distinct.push_back(corner);
    while (distinct.size() > 1 && geom::distance(distinct.back(), distinct.front()) < 1e-6) distinct.pop_back();
    std::vector<Vec2> out;
    const std::size_t n = distinct.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 in = distinct[k] - distinct[(k + n - 1) % n];
        const Vec2 next = distinct[(k + 1) % n] - distinct[k];
        if (std::abs(geom::cross(in, next)) <= 1e-6 * geom::length(in) * geom::length(next)) continue;
        out.push_back(distinct[k]);
    }
    return out;
}

Vec3 unit(Vec3 v)
{
    const double len = geom::length(v);
    return len > 0.0 ? v * (1.0 / len) : v;
}

// One vertex of the piece: face point at a depth, with its shading normal.
struct Corner {
    Vec2 point;
    double depth = 0.0;
    Vec3 normal;
};

struct PieceWriter {
    Mesh& mesh;
    const BevelParams& params;
    Vec3 n;  ///< face normal: every position lies along it

    Vec3 roomPoint(const Corner& c) const
    {
        const model::Surface& f = *params.face;
        return f.origin + f.axisU * c.point.x + f.axisV * c.point.y + n * c.depth;
    }

    // One triangle, its last two corners swapped when it would face against the given normal.
    void triangle(Corner a, Corner b, Corner c, Vec3 facing) const
    {
        const Vec3 pa = roomPoint(a);
        if (geom::dot(geom::cross(roomPoint(b) - pa, roomPoint(c) - pa), facing) < 0.0) std::swap(b, c);
        for (const Corner& k : {a, b, c})
            pushVertex(mesh, roomPoint(k), params.origin, k.normal, params.texture.uv(k.point));
    }
};

Vec3 topNormal(const BevelParams& p, Vec3 n, const std::vector<Vec2>& corners)
{
    if (!(p.tilt > 0.0)) return n;
    Vec2 centre;
    for (const Vec2& c : corners) centre = centre + c;
    centre = centre * (1.0 / static_cast<double>(corners.size()));
    const model::Surface& f = *p.face;
    const std::uint32_t h = tiltHash(f.origin.x * 3.1 + centre.x, centre.y + f.origin.y * 1.7 + f.origin.z);
    const double phi = static_cast<double>(h & 0xFFFF) / 65535.0 * 6.283185307179586;
    const Vec3 d = f.axisU * std::cos(phi) + f.axisV * std::sin(phi);
    const double tau = static_cast<double>(h >> 16) / 65535.0 * p.tilt * 3.14159265358979 / 180.0;
    return unit(n + d * std::tan(tau));
}

}  // namespace

bool insetConvex(const std::vector<Vec2>& polygon, double x, InsetPolygon& r)
{
    r.corners = cleaned(polygon);
    const std::size_t n = r.corners.size();
    if (n < 3 || n > kMaxCorners) return false;
    const std::vector<Vec2>& q = r.corners;
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) sum += geom::cross(q[k], q[(k + 1) % n]);
    r.orientation = sum > 0.0 ? 1 : -1;
    r.normals.assign(n, {});
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 d1 = q[k] - q[(k + n - 1) % n];
        const Vec2 d2 = q[(k + 1) % n] - q[k];
        if (!(geom::cross(d1, d2) * r.orientation > 0.0)) return false;
        const double len = geom::length(d2);
        if (3.0 * x > len) return false;
        r.normals[k] = Vec2{d2.y, -d2.x} * (r.orientation / len);
    }
    r.inset.assign(n, {});
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t prev = (k + n - 1) % n;
        const Vec2 d1 = q[k] - q[prev];
        const Vec2 d2 = q[(k + 1) % n] - q[k];
        const double det = geom::cross(d1, d2);
        if (std::abs(det) < 1e-9) return false;
        const Vec2 p1 = q[prev] - r.normals[prev] * x;
        const Vec2 p2 = q[k] - r.normals[k] * x;
        r.inset[k] = p1 + d1 * (geom::cross(p2 - p1, d2) / det);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!(geom::dot(r.inset[(k + 1) % n] - r.inset[k], q[(k + 1) % n] - q[k]) > 0.0)) return false;
    return true;
}

std::uint32_t tiltHash(double a, double b)
{
    const auto ia = static_cast<std::uint32_t>(std::llround(7.0 * a));
    const auto ib = static_cast<std::uint32_t>(std::llround(7.0 * b));
    std::uint32_t h = (ia * 73856093U) ^ (ib * 19349663U);
    h ^= h >> 16;
    h *= 2146121005U;
    h ^= h >> 15;
    h *= 2221713035U;
    h ^= h >> 16;
    return h;
}

double tileBodyDepth(double depth, double bevel) { return std::max(depth - 0.8 * bevel, 0.35 * depth); }

bool bevelledTile(Mesh& mesh, const std::vector<Vec2>& polygon, const BevelParams& p)
{
    if (!(p.bevel > 0.0) || polygon.size() < 3) return false;
    InsetPolygon piece;
    if (!insetConvex(polygon, p.bevel, piece)) return false;
    const model::Surface& f = *p.face;
    Vec3 n = geom::cross(f.axisU, f.axisV);
    const double len = geom::length(n);
    n = len > 1e-12 ? n * (1.0 / len) : Vec3{0.0, 0.0, 1.0};
    if (f.backFacing) n = n * -1.0;
    // The tilt changes only the shading; every position lies along the face normal.
    const Vec3 a = topNormal(p, n, piece.corners);
    const double top = p.thickness;
    const double rim = tileBodyDepth(top, p.bevel);
    const PieceWriter writer{mesh, p, n};
    const std::vector<Vec2>& in = piece.inset;
    const std::vector<Vec2>& q = piece.corners;
    const std::size_t count = q.size();
    for (std::size_t k = 2; k < count; ++k) writer.triangle({in[0], top, a}, {in[k - 1], top, a}, {in[k], top, a}, a);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t m = (k + 1) % count;
        const Vec3 edge = unit(f.axisU * piece.normals[k].x + f.axisV * piece.normals[k].y);
        const Vec3 b = unit(edge + n * 0.8);
        // The outline corners carry the chamfer's normal, the inset ones the top's: a rounded edge.
        writer.triangle({in[k], top, a}, {in[m], top, a}, {q[m], rim, b}, b);
        writer.triangle({in[k], top, a}, {q[m], rim, b}, {q[k], rim, b}, b);
    }
    return true;
}

}  // namespace qor::scene::detail
