// A zone along a curved wall: the curve's points are laid between the zone's own on it again, so a
// wall bowed into the zone leaves it in the room.

#include <algorithm>
#include <cmath>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

namespace {

// A curved wall of a contour: its segments from `first` on, `count` of them, in the contour's order.
struct ContourCurve {
    int first = -1;
    int count = 0;
};

// The curved walls of the contour, by `same` (whether two segments are of one curved wall).
std::vector<ContourCurve> contourCurves(const geom::Polygon& contour, const SameCurve& same)
{
    const int n = static_cast<int>(contour.size());
    std::vector<ContourCurve> curves;
    for (int j = 0; n >= 3 && j < n; ++j) {
        if (!same(j, j) || same(j, (j + n - 1) % n)) continue;
        const auto [start, end] = curveEnds(n, j, same);
        curves.push_back({start, (end - start + n) % n + 1});
    }
    return curves;
}

// Where along the curve the point lies, within kWallContactTolerance of it: k + t on its k-th segment,
// t from 0 at that segment's first point to 1 at its last; -1 off the curve.
double placeOnCurve(const geom::Polygon& contour, const ContourCurve& curve, geom::Vec2 p)
{
    const std::size_t n = contour.size();
    double place = -1.0, nearest = 1e300;
    for (int k = 0; k < curve.count; ++k) {
        const geom::Vec2 a = contour[static_cast<std::size_t>(curve.first + k) % n];
        const geom::Vec2 d = contour[static_cast<std::size_t>(curve.first + k + 1) % n] - a;
        const double squared = geom::dot(d, d);
        if (!(squared > 1e-18)) continue;
        const double t = std::clamp(geom::dot(p - a, d) / squared, 0.0, 1.0);
        const double off = geom::distance(p, a + d * t);
        if (off <= kWallContactTolerance && off < nearest) {
            nearest = off;
            place = k + t;
        }
    }
    return place;
}

}  // namespace

// Which points of the outline follow a curved wall of the contour: each lies on the curve off its ends,
// between two neighbours on the same curve. None when fewer than three points would be left.
std::vector<char> pointsAlongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same)
{
    const std::size_t m = outline.size(), n = contour.size();
    std::vector<char> along(m, 0);
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    std::size_t left = m;
    for (std::size_t k = 0; m >= 3 && k < m; ++k)
        for (const ContourCurve& c : curves) {
            const geom::Vec2 p = outline[k];
            const geom::Vec2 start = contour[static_cast<std::size_t>(c.first)];
            const geom::Vec2 end = contour[static_cast<std::size_t>(c.first + c.count) % n];
            if (placeOnCurve(contour, c, p) < 0 || geom::distance(p, start) <= kWallContactTolerance ||
                geom::distance(p, end) <= kWallContactTolerance)
                continue;
            if (placeOnCurve(contour, c, outline[(k + m - 1) % m]) >= 0 && placeOnCurve(contour, c, outline[(k + 1) % m]) >= 0) {
                along[k] = 1;
                --left;
                break;
            }
        }
    if (left < 3) along.assign(m, 0);
    return along;
}

// The outline with the points of the contour's curved walls laid between each two of its neighbours on
// one curved wall where the wall bows into the outline, so that the edge between them would cut
// through the wall, or where the outline followed that wall before the edit (`followed[k]` for the
// edge from point k): so it stays in the room and against the wall. `index` gets where each point of
// the outline went.
geom::Polygon alongCurves(const geom::Polygon& outline, const geom::Polygon& contour, const SameCurve& same,
                          const std::vector<char>& followed, std::vector<int>& index)
{
    const std::size_t m = outline.size(), n = contour.size();
    const double turn = geom::signedArea(outline) >= 0 ? 1.0 : -1.0;
    const std::vector<ContourCurve> curves = contourCurves(contour, same);
    geom::Polygon out;
    index.assign(m, -1);
    for (std::size_t k = 0; k < m; ++k) {
        index[k] = static_cast<int>(out.size());
        out.push_back(outline[k]);
        const geom::Vec2 a = outline[k], b = outline[(k + 1) % m];
        for (const ContourCurve& c : curves) {
            const double ta = placeOnCurve(contour, c, a), tb = placeOnCurve(contour, c, b);
            if (ta < 0 || tb < 0) continue;
            std::vector<geom::Vec2> between;
            for (int j = 1; j < c.count; ++j) {
                const geom::Vec2 v = contour[static_cast<std::size_t>(c.first + j) % n];
                if (j > std::min(ta, tb) && j < std::max(ta, tb) && geom::distance(v, a) > 1e-6 && geom::distance(v, b) > 1e-6)
                    between.push_back(v);
            }
            if (ta > tb) std::reverse(between.begin(), between.end());
            const double length = geom::distance(a, b);
            const bool bowsIn = std::any_of(between.begin(), between.end(), [&](geom::Vec2 v) {
                return turn * geom::cross(b - a, v - a) > kWallContactTolerance * length;
            });
            if (bowsIn || (k < followed.size() && followed[k])) out.insert(out.end(), between.begin(), between.end());
            break;
        }
    }
    return out;
}

}  // namespace qor::model::mount
