/*
 * Turns fitted slope planes into floor heights, corner marks and a screed volume, and holds the
 * plan-geometry routines this rests on. Planes enter through appendSlopePlane, which derives their
 * slope data before storing them. measureShowerGeometry reads that list with outline and drainTop,
 * so it has to run after all three are filled. It appends marks and adds to screedVolume, so a
 * second run on the same geometry would count both twice.
 */
#include "surface/shower_slopes.h"

#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/bath_accessories.h"

namespace qor::model {

using geom::Vec2;

namespace {

double planeHeight(const SlopePlane& plane, Vec2 p) { return plane.h0 + plane.gx * p.x + plane.gy * p.y; }

// Screed of one plane: the part of its boundary above the drain top, times its mean height there.
double planeScreed(const SlopePlane& plane, double drainTop)
{
    const geom::Polygon& b = plane.boundary();
    const double g = std::hypot(plane.gx, plane.gy);
    double lowest = 1e300;
    for (const Vec2 v : b) lowest = std::min(lowest, planeHeight(plane, v));
    // The mean of a linear height over an area is its value at the centroid, so a plane wholly
    // above the drain top needs one product: 2,000,000 mm² with a mean rise of 10 mm gives 20
    // litres. A flat plane must leave here too, because the clipping below divides by g; under the
    // drain top its rise is clamped to 0.
    if (lowest >= drainTop - 1e-9 || g < 1e-12) {
        const double rise = planeHeight(plane, polygonCentroid(b)) - drainTop;
        return geom::absArea(b) / 1e6 * std::max(rise, 0.0);
    }
    // Keep the uphill side of the level line z = drainTop, the right side of its direction d.
    const Vec2 d = Vec2{-plane.gy, plane.gx} * (1.0 / g);
    // Moving by t times the gradient changes the height by t·g², hence the division. With a
    // gradient of (0.02, 0) and b[0] 4 mm above the drain top, t is 4 / 0.0004 = 10000 and q lies
    // 200 mm downhill.
    const Vec2 q = b[0] - Vec2{plane.gx, plane.gy} * ((planeHeight(plane, b[0]) - drainTop) / (g * g));
    double volume = 0.0;
    for (const geom::Shape& s : geom::clipTo({b, {}}, halfPlane(q, d, -1))) {
        const double rise = planeHeight(plane, polygonCentroid(s.outer)) - drainTop;
        volume += geom::area(s) / 1e6 * std::max(rise, 0.0);
    }
    return volume;
}

}  // namespace

void SlopePlane::finish()
{
    const double g = std::hypot(gx, gy);
    slopePct = 100.0 * g;
    downhill = g > 1e-12 ? Vec2{-gx / g, -gy / g} : Vec2{};
    frame = {{0.0, 0.0, h0}, {1.0, 0.0, gx}, {0.0, 1.0, gy}};
}

const geom::Polygon& SlopePlane::boundary() const { return outline.empty() ? polygon : outline; }

void measureShowerGeometry(ShowerGeometry& geometry)
{
    // Corner marks and the highest point.
    double top = geometry.drainTop;
    for (const Vec2 v : geometry.outline) {
        const double z = slopeHeightAt(geometry, v);
        geometry.marks.push_back({v, z, tr("угол зоны")});
        top = std::max(top, z);
    }
    // Written only after the loop: with no planes, slopeHeightAt answers with the old topHeight.
    geometry.topHeight = top;
    geometry.rise = top - geometry.drainTop;

    // Screed volume. A plane without an outline is a further part of a piece cut in two by the
    // grate; the first plane of that piece carries the whole piece as its outline, so measuring the
    // further part's own polygon as well would count its area twice.
    for (const SlopePlane& plane : geometry.planes)
        if (!plane.outline.empty()) geometry.screedVolume += planeScreed(plane, geometry.drainTop);
}

double slopeHeightAt(const ShowerGeometry& geometry, Vec2 point)
{
    const SlopePlane* chosen = nullptr;
    double best = 1e300;
    for (const SlopePlane& plane : geometry.planes) {
        const double d = distanceToPolygon(plane.boundary(), point);
        // A later plane must be nearer by more than 1e-9, so rounding on a shared edge does not
        // flip the choice away from the earlier plane.
        if (d < best - 1e-9) {
            best = d;
            chosen = &plane;
        }
    }
    return chosen ? planeHeight(*chosen, point) : geometry.topHeight;
}

geom::Polygon halfPlane(Vec2 origin, Vec2 direction, int side)
{
    // The shape reaches 1e6 mm both ways along the line and 1e6 mm to the side, provided the
    // direction has unit length; anything farther out is cut off.
    constexpr double k = 1e6;
    const Vec2 n = Vec2{-direction.y, direction.x} * (side * k);
    const Vec2 along = direction * k;
    return geom::ccw({origin - along, origin + along, origin + along + n, origin - along + n});
}

bool chordAlong(const geom::Polygon& polygon, Vec2 origin, Vec2 direction, Vec2& a, Vec2& b)
{
    double tmin = 1e300;
    double tmax = -1e300;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 q0 = polygon[i];
        const Vec2 edge = polygon[(i + 1) % polygon.size()] - q0;
        const double den = edge.y * direction.x - edge.x * direction.y;
        if (std::abs(den) < 1e-12) continue;  // parallel to the line
        const Vec2 r = q0 - origin;
        const double onEdge = (r.x * direction.y - r.y * direction.x) / den;
        if (onEdge < -1e-9 || onEdge > 1.0 + 1e-9) continue;
        const double t = (r.x * edge.y - r.y * edge.x) / den;
        tmin = std::min(tmin, t);
        tmax = std::max(tmax, t);
    }
    // With no crossing the difference is hugely negative, so this also catches a miss; a and b are
    // then left untouched.
    if (tmax - tmin < 1e-6) return false;
    a = origin + direction * tmin;
    b = origin + direction * tmax;
    return true;
}

Vec2 polygonCentroid(const geom::Polygon& polygon)
{
    if (polygon.empty()) return {};
    double s = 0.0;
    Vec2 sum;
    Vec2 mean;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % polygon.size()];
        const double c = p.x * q.y - q.x * p.y;
        s += c;
        sum = sum + (p + q) * c;
        mean = mean + p;
    }
    if (std::abs(s) >= 1e-12) return sum * (1.0 / (3.0 * s));
    return mean * (1.0 / static_cast<double>(polygon.size()));
}

std::vector<geom::Shape> withoutGrate(const ShowerGeometry& geometry, const geom::Shape& region)
{
    return geom::subtract({region}, {{geometry.grate, {}}});
}

const geom::Shape* largestShape(const std::vector<geom::Shape>& shapes)
{
    // The result points into the caller's vector and is valid only while that vector lives
    // unchanged. Null means an empty list, since the first shape is taken whatever its area.
    const geom::Shape* best = nullptr;
    double bestArea = 0.0;
    for (const geom::Shape& s : shapes) {
        const double a = geom::area(s);
        if (!best || a > bestArea) {
            best = &s;
            bestArea = a;
        }
    }
    return best;
}

void appendSlopePlane(ShowerGeometry& geometry, const geom::Polygon& outline, const geom::Shape& region,
                      double h0, double gx, double gy)
{
    SlopePlane plane;
    plane.index = static_cast<std::int32_t>(geometry.planes.size());
    plane.outline = outline;
    plane.polygon = region.outer;
    plane.holes = region.holes;
    plane.h0 = h0;
    plane.gx = gx;
    plane.gy = gy;
    plane.finish();
    geometry.planes.push_back(std::move(plane));
}

}  // namespace qor::model
