#include "room/room_walls.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "room/contour_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

int pointCount(const geom::Polygon& poly) { return static_cast<int>(poly.size()); }

// A slope takes part when it names a wall of the contour, has a depth, and that wall has a line to
// measure from (a wall without length would put every point at distance 0, under the knee).
bool isValidSlope(const geom::Polygon& ccwContour, const CeilingSlope& slope)
{
    const int n = pointCount(ccwContour);
    if (slope.wall < 0 || slope.wall >= n || !(slope.depth > 0.0)) return false;
    return length(ccwContour[(slope.wall + 1) % n] - ccwContour[slope.wall]) >= 1e-9;
}

bool hasValidSlope(const Room& room, const geom::Polygon& ccwContour)
{
    return std::any_of(room.slopes.begin(), room.slopes.end(),
                       [&](const CeilingSlope& s) { return isValidSlope(ccwContour, s); });
}

double planeHeight(const CeilingPlane& plane, Vec2 p) { return plane.c0 + plane.cx * p.x + plane.cy * p.y; }

// Adds one profile point, dropping a repeat of the last position and merging collinear runs.
void appendProfilePoint(std::vector<Vec2>& out, double s, double z)
{
    if (!out.empty() && std::abs(s - out.back().x) < 1e-6) return;
    if (out.size() >= 2) {
        const Vec2 p = out[out.size() - 2];
        const Vec2 q = out.back();
        if (std::abs((q.x - p.x) * (z - q.y) - (q.y - p.y) * (s - q.x)) < 1e-6) {
            out.back() = {s, z};
            return;
        }
    }
    out.push_back({s, z});
}

// Positions along a wall where the ceiling may bend, and there the value of every height function:
// one per valid slope and the base ceiling last. Between two breakpoints each function is linear.
struct ProfileSamples {
    std::vector<double> breaks;
    std::vector<std::vector<double>> values;  ///< [function][breakpoint]
};

// Samples the wall from b to c: a slope's function bends where the distance from its wall passes its
// depth or the wall itself.
ProfileSamples sampleProfile(const Room& room, const geom::Polygon& ccwContour, Vec2 b, Vec2 c)
{
    struct Ramp {
        CeilingSlope slope;
        double da = 0.0;  ///< distance from the slope's wall at b
        double db = 0.0;  ///< and at c
    };
    const double len = length(c - b);
    ProfileSamples out{{0.0, len}, {}};
    std::vector<Ramp> ramps;
    for (const CeilingSlope& slope : room.slopes) {
        if (!isValidSlope(ccwContour, slope)) continue;
        const Ramp r{slope, distanceFromWall(ccwContour, slope.wall, b),
                     distanceFromWall(ccwContour, slope.wall, c)};
        if (std::abs(r.db - r.da) > 1e-9) {
            for (double q : {slope.depth, 0.0}) {
                const double s = (q - r.da) / (r.db - r.da) * len;
                if (s > 0.0 && s < len) out.breaks.push_back(s);
            }
        }
        ramps.push_back(r);
    }
    std::sort(out.breaks.begin(), out.breaks.end());

    for (const Ramp& r : ramps) {
        auto& row = out.values.emplace_back();
        for (double s : out.breaks) row.push_back(slopeHeightAt(room, r.slope, r.da + (r.db - r.da) * s / len));
    }
    auto& base = out.values.emplace_back();
    for (double s : out.breaks) base.push_back(baseCeilingHeightAt(room, b + (c - b) * (s / len)));
    return out;
}

// The breakpoints and every crossing of two height functions, ascending. Within one interval the
// functions are linear, so a change of sign of their difference is an exact crossing.
std::vector<double> profileStops(const ProfileSamples& samples)
{
    const auto& br = samples.breaks;
    const auto& v = samples.values;
    std::vector<double> stops = br;
    for (std::size_t k = 0; k + 1 < br.size(); ++k) {
        if (br[k + 1] - br[k] < 1e-9) continue;
        for (std::size_t f = 0; f < v.size(); ++f) {
            for (std::size_t g = f + 1; g < v.size(); ++g) {
                const double g0 = v[f][k] - v[g][k];
                const double g1 = v[f][k + 1] - v[g][k + 1];
                if (g0 * g1 < 0.0) stops.push_back(br[k] + (br[k + 1] - br[k]) * g0 / (g0 - g1));
            }
        }
    }
    std::sort(stops.begin(), stops.end());
    return stops;
}

}  // namespace

bool Room::wallAxis(int wall, Vec2& origin, Vec2& direction) const
{
    const WallFrame frame = contourWallFrame(geom::ccw(contour), wall);
    if (frame.length < 1.0) return false;
    origin = frame.origin;
    direction = frame.along;
    return true;
}

geom::Polygon roomWallSegments(const Room& room)
{
    const geom::Polygon p = geom::ccw(room.contour);
    std::vector<double> distances(p.size());
    for (int i = 0; i < pointCount(p); ++i) distances[i] = -room.wallThicknessAt(i);
    return geom::offsetEdges(p, distances);
}

bool Room::hasCornerHeights() const
{
    if (cornerHeights.size() != contour.size()) return false;
    return std::any_of(cornerHeights.begin(), cornerHeights.end(),
                       [&](double h) { return h > 0.0 && std::abs(h - height) > 1e-9; });
}

double cornerHeightAt(const Room& room, int corner)
{
    if (corner >= 0 && corner < static_cast<int>(room.cornerHeights.size()) && room.cornerHeights[corner] > 0.0)
        return room.cornerHeights[corner];
    return room.height;
}

CeilingPlane ceilingPlane(const Room& room)
{
    if (!room.hasCornerHeights()) return {room.height, 0.0, 0.0};
    const int n = pointCount(room.contour);

    // Means over the corners.
    double mx = 0.0, my = 0.0, mh = 0.0;
    for (int k = 0; k < n; ++k) {
        mx += room.contour[k].x;
        my += room.contour[k].y;
        mh += cornerHeightAt(room, k);
    }
    mx /= n;
    my /= n;
    mh /= n;

    // Sums of the centred values.
    double sxx = 0.0, sxy = 0.0, syy = 0.0, sxh = 0.0, syh = 0.0;
    for (int k = 0; k < n; ++k) {
        const double dx = room.contour[k].x - mx;
        const double dy = room.contour[k].y - my;
        const double dh = cornerHeightAt(room, k) - mh;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
        sxh += dx * dh;
        syh += dy * dh;
    }

    // Corners on one line leave the tilt undetermined: the ceiling stays flat at the mean.
    const double det = sxx * syy - sxy * sxy;
    if (std::abs(det) < 1e-9) return {mh, 0.0, 0.0};
    const double cx = (sxh * syy - syh * sxy) / det;
    const double cy = (syh * sxx - sxh * sxy) / det;
    return {mh - cx * mx - cy * my, cx, cy};
}

double baseCeilingHeightAt(const Room& room, Vec2 point)
{
    if (!room.hasCornerHeights()) return room.height;
    const int n = pointCount(room.contour);
    for (int i = 0; i < n; ++i) {
        const Vec2 a = room.contour[i];
        const Vec2 e = room.contour[(i + 1) % n] - a;
        const double len2 = geom::dot(e, e);
        if (len2 < 1e-12) continue;
        const double t = geom::dot(point - a, e) / len2;
        if (t < -1e-9 || t > 1.000000001) continue;
        if (length(point - (a + e * t)) > 1e-6) continue;
        // On this wall the ceiling runs straight from one corner height to the next.
        const double h0 = cornerHeightAt(room, i);
        return h0 + (cornerHeightAt(room, (i + 1) % n) - h0) * std::clamp(t, 0.0, 1.0);
    }
    return planeHeight(ceilingPlane(room), point);
}

double ceilingHeightAt(const Room& room, Vec2 point)
{
    double h = baseCeilingHeightAt(room, point);
    if (room.slopes.empty()) return h;
    const geom::Polygon p = geom::ccw(room.contour);
    for (const CeilingSlope& s : room.slopes) {
        if (!isValidSlope(p, s)) continue;
        h = std::min(h, slopeHeightAt(room, s, distanceFromWall(p, s.wall, point)));
    }
    return h;
}

double distanceFromWall(const geom::Polygon& ccwContour, int wall, Vec2 point)
{
    const WallFrame frame = contourWallFrame(ccwContour, wall);
    if (frame.length < 1e-9) return 0.0;
    return frame.depth(point);
}

double slopeHeightAt(const Room& room, const CeilingSlope& slope, double distance)
{
    if (distance >= slope.depth) return room.height;
    return slope.knee + (room.height - slope.knee) * std::max(distance, 0.0) / slope.depth;
}

std::vector<Vec2> wallTopProfile(const Room& room, int wall)
{
    const geom::Polygon p = geom::ccw(room.contour);
    const int n = pointCount(p);
    if (wall < 0 || wall >= n) return {};
    const WallFrame frame = contourWallFrame(p, wall);
    const Vec2 b = frame.origin;
    const Vec2 c = frame.end();
    const double len = frame.length;
    // A wall without length has no positions to interpolate; it keeps the height at its origin.
    if (len < 1e-9) return {{0.0, ceilingHeightAt(room, b)}, {0.0, ceilingHeightAt(room, b)}};
    if (!hasValidSlope(room, p)) return {{0.0, ceilingHeightAt(room, b)}, {len, ceilingHeightAt(room, c)}};

    const ProfileSamples samples = sampleProfile(room, p, b, c);
    std::vector<Vec2> out;
    for (double s : profileStops(samples)) appendProfilePoint(out, s, ceilingHeightAt(room, frame.at(s, 0.0)));
    return out;
}

}  // namespace qor::model
