// Convex clipping, the inset test and the single-polygon offsets.
#include <cmath>
#include <utility>

#include "geom/polygon.h"

namespace qor::geom {

namespace {

// One Sutherland-Hodgman pass: keeps the points whose side value is at least -1e-9 and emits the
// crossing wherever a vertex and its predecessor lie on different sides. `out` must not alias `in`.
template <class Side>
void clipHalfPlane(const Polygon& in, Polygon& out, Side side)
{
    out.clear();
    if (in.empty()) return;
    Vec2 prev = in.back();
    double sPrev = side(prev);
    bool inPrev = sPrev >= -1e-9;
    for (const Vec2& v : in) {
        const double s = side(v);
        const bool inside = s >= -1e-9;
        if (inside != inPrev) out.push_back(prev + (sPrev / (sPrev - s)) * (v - prev));
        if (inside) out.push_back(v);
        prev = v;
        sPrev = s;
        inPrev = inside;
    }
}

// Whether vertex k differs from its successor, i.e. whether edge k has a length.
bool edgeHasLength(const Polygon& poly, std::size_t k)
{
    return !(poly[k] == poly[k + 1 == poly.size() ? 0 : k + 1]);
}

std::size_t countNonZeroEdges(const Polygon& poly)
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < poly.size(); ++k) count += edgeHasLength(poly, k);
    return count;
}

Vec2 leftNormal(Vec2 e)
{
    const double l = std::hypot(e.x, e.y);
    return {-e.y / l, e.x / l};
}

// The crossing of the line through a along e1 with the line through b along e2.
Vec2 lineCrossing(Vec2 a, Vec2 e1, Vec2 b, Vec2 e2) { return a + (cross(b - a, e2) / cross(e1, e2)) * e1; }

}  // namespace

Polygon clipConvex(const Polygon& subject, const Polygon& clip)
{
    const std::size_t n = clip.size();
    if (n == 0) return subject;
    // Walk the clip polygon counter-clockwise without copying it: index k of ccw(clip).
    const bool reversed = signedArea(clip) < 0.0;
    const auto at = [&](std::size_t k) -> const Vec2& { return clip[reversed ? n - 1 - k : k]; };

    // Each half-plane adds at most one vertex: room for all of them at once.
    Polygon cur;
    Polygon next;
    cur.reserve(subject.size() + n);
    next.reserve(subject.size() + n);
    const Polygon* in = &subject;
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = at(k);
        const Vec2 edge = at(k + 1 == n ? 0 : k + 1) - a;
        clipHalfPlane(*in, next, [&](Vec2 q) { return cross(edge, q - a); });
        if (next.empty()) return {};
        std::swap(cur, next);
        in = &cur;
    }
    return cur;
}

Polygon leftOfLine(const Polygon& poly, Vec2 a, Vec2 d)
{
    Polygon out;
    out.reserve(poly.size() + 1);
    clipHalfPlane(poly, out, [&](Vec2 q) { return cross(d, q - a); });
    return out;
}

bool insetNonEmpty(const Polygon& poly, double distance, Polygon& scratchA, Polygon& scratchB)
{
    const std::size_t n = poly.size();
    scratchA.assign(poly.begin(), poly.end());
    for (std::size_t k = 0; k < n && scratchA.size() >= 3; ++k) {
        const Vec2 a = poly[k];
        const Vec2 edge = poly[k + 1 == n ? 0 : k + 1] - a;
        const double length = std::sqrt(dot(edge, edge));
        if (length < 1e-9) continue;
        clipHalfPlane(scratchA, scratchB, [&](Vec2 q) { return cross(edge, q - a) / length - distance; });
        std::swap(scratchA, scratchB);
    }
    return scratchA.size() >= 3 && absArea(scratchA) > 1e-6;
}

bool insetNonEmpty(const Polygon& poly, double distance)
{
    Polygon a;
    Polygon b;
    return insetNonEmpty(poly, distance, a, b);
}

Polygon offsetPolygon(const Polygon& poly, double distance)
{
    Polygon c = ccw(poly);
    if (distance == 0.0 || c.size() < 3) return c;
    // Repeated consecutive vertices would give zero-length edges without a normal: drop them.
    const std::size_t kept = countNonZeroEdges(c);
    if (kept < 3) return c;
    if (kept < c.size()) {
        Polygon distinct;
        distinct.reserve(kept);
        for (std::size_t k = 0; k < c.size(); ++k)
            if (edgeHasLength(c, k)) distinct.push_back(c[k]);
        c = std::move(distinct);
    }

    const std::size_t n = c.size();
    Polygon out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 p = c[k == 0 ? n - 1 : k - 1];
        const Vec2 v = c[k];
        const Vec2 e1 = v - p;
        const Vec2 e2 = c[k + 1 == n ? 0 : k + 1] - v;
        const Vec2 n1 = leftNormal(e1);
        if (std::abs(cross(e1, e2)) < 1e-12)
            out.push_back(v + distance * n1);
        else
            out.push_back(lineCrossing(p + distance * n1, e1, v + distance * leftNormal(e2), e2));
    }
    return out;
}

Polygon offsetEdges(const Polygon& poly, const std::vector<double>& distances)
{
    if (poly.size() < 3 || distances.size() != poly.size()) return poly;
    // A zero-length edge has no normal: drop it with its distance (vertex k starts edge k).
    const std::size_t kept = countNonZeroEdges(poly);
    if (kept < 3) return poly;
    Polygon verts;
    std::vector<double> dist;
    const bool dropSome = kept < poly.size();
    if (dropSome) {
        verts.reserve(kept);
        dist.reserve(kept);
        for (std::size_t k = 0; k < poly.size(); ++k) {
            if (!edgeHasLength(poly, k)) continue;
            verts.push_back(poly[k]);
            dist.push_back(distances[k]);
        }
    }
    const Polygon& c = dropSome ? verts : poly;
    const std::vector<double>& d = dropSome ? dist : distances;

    const std::size_t n = c.size();
    Polygon out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t prev = k == 0 ? n - 1 : k - 1;
        const Vec2 p = c[prev];
        const Vec2 v = c[k];
        const Vec2 e1 = v - p;
        const Vec2 e2 = c[k + 1 == n ? 0 : k + 1] - v;
        const Vec2 n2 = leftNormal(e2);
        const double lengths = std::hypot(e1.x, e1.y) * std::hypot(e2.x, e2.y);
        if (std::abs(cross(e1, e2)) < 1e-12 * lengths)
            out.push_back(v + d[k] * n2);
        else
            out.push_back(lineCrossing(p + d[prev] * leftNormal(e1), e1, v + d[k] * n2, e2));
    }
    return out;
}

}  // namespace qor::geom
