/*
 * Measures and tests plane polygons held as vertex lists whose last vertex joins the first, so the
 * loops wrap the index. The sign of the area gives the winding, which the overlap and fitting
 * tests use to tell an edge's inner side. signedDistance combines contains with the nearest edge,
 * and labelPoint searches a shrinking grid over it.
 */
#include "geom/polygon.h"

#include <algorithm>
#include <cmath>

namespace qor::geom {

Box bounds(const Polygon& poly)
{
    Box b;
    for (const Vec2& p : poly) b.expand(p);
    return b;
}

double signedArea(const Polygon& poly)
{
    const std::size_t n = poly.size();
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2& a = poly[k];
        const Vec2& b = poly[k + 1 == n ? 0 : k + 1];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

double absArea(const Polygon& poly) { return std::abs(signedArea(poly)); }

double area(const Shape& shape)
{
    double a = absArea(shape.outer);
    // Absolute areas make the winding of holes irrelevant, but the holes must lie inside the outer
    // contour and apart from each other for the difference to be the true area.
    for (const Polygon& hole : shape.holes) a -= absArea(hole);
    return a;
}

double area(const std::vector<Shape>& shapes)
{
    double a = 0.0;
    for (const Shape& s : shapes) a += area(s);
    return a;
}

Polygon ccw(Polygon poly)
{
    if (signedArea(poly) < 0.0) std::reverse(poly.begin(), poly.end());
    return poly;
}

bool contains(const Polygon& poly, Vec2 p)
{
    const std::size_t n = poly.size();
    bool inside = false;
    for (std::size_t k = 0, j = n - 1; k < n; j = k++) {
        const Vec2& vk = poly[k];
        const Vec2& vj = poly[j];
        // Comparing both ends with the same strict test makes each edge half-open in y, so a ray
        // through a vertex counts once where the contour passes on and twice or not at all at a
        // peak. Horizontal edges fail the test, which keeps the divisor from being zero.
        if ((vk.y > p.y) != (vj.y > p.y) && vk.x + (vj.x - vk.x) * (p.y - vk.y) / (vj.y - vk.y) > p.x)
            inside = !inside;
    }
    return inside;
}

Polygon rect(double x, double y, double w, double h)
{
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

Polygon rotated(const Polygon& poly, double angleDeg, Vec2 offset)
{
    const double a = angleDeg * 3.141592653589793 / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    Polygon out;
    out.reserve(poly.size());
    for (const Vec2& p : poly) out.push_back({p.x * c - p.y * s + offset.x, p.x * s + p.y * c + offset.y});
    return out;
}

double segmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const double len2 = dot(ab, ab);
    double t = 0.0;
    if (len2 > 0.0) t = std::clamp(dot(p - a, ab) / len2, 0.0, 1.0);
    const Vec2 d = p - (a + t * ab);
    return std::sqrt(dot(d, d));
}

namespace {

// Smallest distance from p to the wrapping edges of one polygon, starting from `best`.
double nearestEdge(const Polygon& poly, Vec2 p, double best)
{
    const std::size_t n = poly.size();
    for (std::size_t k = 0, j = n - 1; k < n; j = k++) best = std::min(best, segmentDistance(p, poly[j], poly[k]));
    return best;
}

}  // namespace

double signedDistance(const Shape& shape, Vec2 p)
{
    double d = nearestEdge(shape.outer, p, 1e300);
    for (const Polygon& hole : shape.holes) d = nearestEdge(hole, p, d);
    bool inside = contains(shape.outer, p);
    for (std::size_t i = 0; inside && i < shape.holes.size(); ++i)
        if (contains(shape.holes[i], p)) inside = false;
    return inside ? d : -d;
}

Vec2 labelPoint(const Shape& shape, double* clearance)
{
    if (clearance) *clearance = 0.0;
    if (shape.outer.size() < 3) return shape.outer.empty() ? Vec2{} : shape.outer.front();

    const Box b = bounds(shape.outer);
    // The box centre may lie outside the shape, as in an L; its score is then negative and any
    // grid point inside beats it.
    Vec2 best{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    double bestScore = signedDistance(shape, best);
    Vec2 origin{b.minX, b.minY};
    Vec2 step{(b.maxX - b.minX) / 24, (b.maxY - b.minY) / 24};
    // Three passes, each a 25 x 25 grid spanning two steps of the previous one around the best point.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 25; ++i) {
            for (int j = 0; j < 25; ++j) {
                const Vec2 q{origin.x + i * step.x, origin.y + j * step.y};
                const double score = signedDistance(shape, q);
                if (score > bestScore) {
                    bestScore = score;
                    best = q;
                }
            }
        }
        // The best point becomes index 12 of the new grid, its middle. For a box 240 wide the
        // steps are 10, 0.83 and 0.07.
        origin = best - step;
        step = step * (1.0 / 12);
    }
    if (clearance) *clearance = std::max(bestScore, 0.0);
    return best;
}

bool isConvex(const Polygon& poly)
{
    const std::size_t n = poly.size();
    if (n < 3) return false;
    bool positive = false;
    bool negative = false;
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2& prev = poly[k == 0 ? n - 1 : k - 1];
        const Vec2& next = poly[k + 1 == n ? 0 : k + 1];
        const double turn = cross(poly[k] - prev, next - poly[k]);
        if (std::abs(turn) < 1e-9) continue;
        (turn > 0 ? positive : negative) = true;
    }
    // Exactly one sign must occur: both mean a reflex corner, neither a contour without a real
    // turn.
    return positive != negative;
}

Polygon withoutCollinear(Polygon poly)
{
    constexpr double kSame = 1e-9;  // mm², relative to the edge lengths: a turn this small is none
    // mm: a vertex this near the line through its neighbours is on it, whatever the turn; a vertex
    // repeated but for the rounding of doubles has edges too short to tell their turn by.
    constexpr double kNear = 1e-7;
    bool removed = true;
    while (removed && poly.size() >= 3) {
        removed = false;
        // k stays put after an erase, so the vertex that moves into its place is tested against
        // its new neighbours. The vertex before it has a new neighbour too, which is why the outer
        // loop goes round again.
        for (std::size_t k = 0; k < poly.size() && poly.size() >= 3;) {
            const std::size_t n = poly.size();
            const Vec2 prev = poly[k == 0 ? n - 1 : k - 1];
            const Vec2 next = poly[k + 1 == n ? 0 : k + 1];
            const Vec2 in = poly[k] - prev;
            const Vec2 out = next - poly[k];
            // Squared, to spare the roots: |cross| ≤ kSame·|in|·|out| or ≤ kNear·|next − prev|.
            const Vec2 across = next - prev;
            const double turn = std::pow(cross(in, out), 2);
            // Doubling back has a cross product of 0 as well, so the tip of a spike without width
            // is removed too.
            if (turn <= kSame * kSame * dot(in, in) * dot(out, out) || turn <= kNear * kNear * dot(across, across)) {
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(k));
                removed = true;
            } else {
                ++k;
            }
        }
    }
    if (poly.size() < 3) poly.clear();
    return poly;
}

namespace {

// Whether some edge of `edges` has every vertex of `other` on its outer side or on its line.
bool separatedByEdgeOf(const Polygon& edges, const Polygon& other)
{
    const double orientation = signedArea(edges) < 0.0 ? -1.0 : 1.0;
    const std::size_t n = edges.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = edges[k];
        const Vec2 edge = edges[k + 1 == n ? 0 : k + 1] - a;
        const double tolerance = 1e-9 * std::sqrt(dot(edge, edge));
        const bool allOutside = std::all_of(other.begin(), other.end(), [&](Vec2 p) {
            // The cross product is the edge's length times the distance from its line, so the
            // tolerance amounts to a distance of 1e-9 for an edge of any length; `orientation`
            // makes the inner side positive for either winding.
            return orientation * cross(edge, p - a) <= tolerance;
        });
        if (allOutside) return true;
    }
    return false;
}

}  // namespace

bool convexOverlap(const Polygon& a, const Polygon& b)
{
    if (a.size() < 3 || b.size() < 3) return false;
    // Convex polygons that share no area can be parted along an edge of one of them, and it may be
    // either's, hence both calls. The answer holds only for convex input.
    return !separatedByEdgeOf(a, b) && !separatedByEdgeOf(b, a);
}

bool isBoxLike(const Polygon& poly, double tolerance)
{
    if (poly.size() < 4) return false;
    const Box b = bounds(poly);
    const double c = (b.maxX - b.minX) * (b.maxY - b.minY);
    // A 100 x 50 box at tolerance 1e-6 may differ by 0.005 mm² plus the fixed 1e-6; c > 0 turns
    // away flat polygons.
    return c > 0 && c * tolerance + 1e-6 >= std::abs(absArea(poly) - c);
}

namespace {

bool hasSpike(const Polygon& poly, double cosLimit)
{
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 u = poly[k == 0 ? n - 1 : k - 1] - poly[k];
        const Vec2 w = poly[k + 1 == n ? 0 : k + 1] - poly[k];
        const double lu = std::sqrt(dot(u, u));
        const double lw = std::sqrt(dot(w, w));
        // Both vectors leave the vertex, so a narrow corner has a cosine near 1 and a straight run
        // one of -1. Edges without length are skipped, as they have no direction.
        if (lu > 0 && lw > 0 && dot(u, w) / (lu * lw) > cosLimit) return true;
    }
    return false;
}

}  // namespace

bool hasSharpAngle(const Shape& shape)
{
    const double cosLimit = std::cos(3.141592653589793 / 60);
    if (hasSpike(shape.outer, cosLimit)) return true;
    for (const Polygon& hole : shape.holes)
        if (hasSpike(hole, cosLimit)) return true;
    return false;
}

bool fitsInside(const Polygon& outline, const Polygon& piece, const std::vector<Box>& boxes)
{
    const Box pb = bounds(piece);
    // The boxes are tested against the piece's bounds, so a slanted piece can be refused though
    // only an empty corner of its bounds reaches a box; touching is allowed.
    for (const Box& box : boxes)
        if (pb.minX < box.maxX && pb.maxX > box.minX && pb.minY < box.maxY && pb.maxY > box.minY) return false;
    for (const Vec2& v : piece)
        if (!contains(outline, v)) return false;

    // Walk the piece counter-clockwise without copying it: index k of ccw(piece).
    const std::size_t n = piece.size();
    const bool reversed = signedArea(piece) < 0.0;
    const auto at = [&](std::size_t k) -> const Vec2& { return piece[reversed ? n - 1 - k : k]; };
    // The piece's vertices can all be inside while a reflex corner of the outline pokes into it,
    // so an outline vertex strictly inside the piece refuses it; one on the piece's edge does not.
    // Being left of every edge means inside only for a convex piece.
    for (const Vec2& q : outline) {
        bool strictlyInside = true;
        for (std::size_t k = 0; k < n && strictlyInside; ++k) {
            const Vec2& a = at(k);
            const Vec2& b = at(k + 1 == n ? 0 : k + 1);
            strictlyInside = cross(b - a, q - a) > 1e-9;
        }
        if (strictlyInside) return false;
    }
    return true;
}

}  // namespace qor::geom
