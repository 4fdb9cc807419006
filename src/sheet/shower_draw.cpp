// The small helpers of the shower drawings: unit vectors, upright text angles, centroids, overlap
// areas, arrows, slope arrows and grates.
#include "sheet/shower_draw.h"
#include "sheet/text_clearance.h"

#include <cmath>
#include <numbers>

#include "geom/boolean.h"
#include "geom/polygon.h"

namespace qor::sheet {

// The fallback direction lets callers go on with coinciding points; a NaN length fails the
// comparison and takes it too.
geom::Vec2 unitVector(geom::Vec2 v)
{
    const double n = geom::length(v);
    return n > 1e-12 ? v * (1.0 / n) : geom::Vec2{1, 0};
}

double uprightAngle(double x)
{
    while (x > 180) x -= 360;
    while (x <= -180) x += 360;
    // The small tolerance makes both vertical directions read the same way despite rounding: −90
    // becomes 90 and 90 stays. A text at 135 turns to −45.
    if (x > 90.001) x -= 180;
    if (x < -89.999) x += 180;
    return x;
}

geom::Vec2 centroid(const std::vector<geom::Vec2>& ring)
{
    if (ring.empty()) return {};
    double s = 0, sx = 0, sy = 0;
    for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
        const geom::Vec2 p = ring[i];
        const geom::Vec2 q = ring[(i + 1) % n];
        // Shoelace terms: s sums to twice the signed area, hence the division by 3·s at the end,
        // and the sign cancels for either winding. For the square from (0, 0) to (2, 2), s = 8 and
        // sx = 24, which gives x = 1.
        const double c = p.x * q.y - q.x * p.y;
        s += c;
        sx += (p.x + q.x) * c;
        sy += (p.y + q.y) * c;
    }
    if (std::fabs(s) < 1e-12) return ring.front();
    return {sx / (3 * s), sy / (3 * s)};
}

std::vector<geom::Vec2> mapPoints(const PointMap& map, const std::vector<geom::Vec2>& points)
{
    std::vector<geom::Vec2> out;
    out.reserve(points.size());
    for (geom::Vec2 p : points) out.push_back(map(p));
    return out;
}

double sharedArea(const geom::Polygon& region, const geom::Polygon& polygon)
{
    // The polygon library rounds to 0.0001 mm, which would make equal candidates differ by noise;
    // a convex polygon (every label box) is clipped exactly in floating point instead.
    if (geom::isConvex(polygon)) return geom::absArea(geom::clipConvex(region, geom::ccw(polygon)));
    return geom::area(geom::clipTo({region, {}}, polygon));
}

double outsideArea(const geom::Polygon& region, const geom::Polygon& polygon)
{
    // Rounding leaves ±1e-15 on a polygon wholly inside; equal candidates must tie exactly.
    const double outside = geom::absArea(polygon) - sharedArea(region, polygon);
    return outside < 1e-9 ? 0.0 : outside;
}

double overlapArea(const geom::Polygon& polygon, const std::vector<geom::Polygon>& others)
{
    const geom::Box p = geom::bounds(polygon);
    double sum = 0;
    for (const geom::Polygon& other : others) {
        const geom::Box q = geom::bounds(other);
        // Boxes that lie apart cannot share area, which spares the costly clipping. Others that
        // overlap one another are counted separately, so 3 mm² covered by two of them adds 6.
        if (q.minX > p.maxX || p.minX > q.maxX || q.minY > p.maxY || p.minY > q.maxY) continue;
        sum += sharedArea(other, polygon);
    }
    return sum;
}

geom::Polygon lineBand(geom::Vec2 a, geom::Vec2 b, double halfWidth)
{
    // u also pushes the ends out: (0, 0) to (10, 0) with half width 1 gives the box from (−1, −1)
    // to (11, 1). Coinciding points give a square.
    const geom::Vec2 u = unitVector(b - a) * halfWidth;
    const geom::Vec2 m{-u.y, u.x};
    return geom::ccw({a - u - m, b + u - m, b + u + m, a - u + m});
}

std::vector<geom::Polygon> strokeBands(const Sheet& drawn, double gap)
{
    std::vector<geom::Polygon> out;
    for (const Path& path : drawn.paths) {
        if (!path.stroked) continue;
        for (const auto& ring : path.rings) {
            const std::size_t n = ring.size();
            // A closed ring has a side from its last point back to the first, an open one does
            // not; a single point has none.
            const std::size_t sides = n < 2 ? 0 : path.closed ? n : n - 1;
            for (std::size_t i = 0; i < sides; ++i)
                out.push_back(lineBand(ring[i], ring[(i + 1) % n], gap + path.stroke.width / 2));
        }
    }
    return out;
}

void drawArrow(Sheet& sheet, geom::Vec2 from, geom::Vec2 to, std::uint32_t colour)
{
    const geom::Vec2 d = unitVector(to - from);
    const geom::Vec2 n{-d.y, d.x};
    // The shaft stops 1.5 mm short of the tip, inside the 2.2 mm head, so its square end does not
    // blunt the point.
    addLine(sheet, from, to - d * 1.5, {colour, 0.25, 0});
    addPath(sheet, {{{to, to - d * 2.2 + n * 0.7, to - d * 2.2 - n * 0.7}}, true, {colour, 0.1, 0}, true,
                    {colour, true}});
}

void drawSlopeArrow(Sheet& sheet, const SlopeLabel& label)
{
    constexpr std::uint32_t kBlue = 0x0D47A1;
    const geom::Vec2 half = label.direction * (label.length / 2);
    // Read before the arrow is added, so that it is the index of the arrow's first path.
    const std::size_t firstPath = sheet.paths.size();
    drawArrow(sheet, label.position - half, label.position + half, kBlue);
    const double a = uprightAngle(std::atan2(label.direction.y, label.direction.x) * 180 / std::numbers::pi);
    const double r = a * std::numbers::pi / 180;
    // The 1 mm offset follows the upright angle rather than the arrow, which keeps the text on its
    // reading side: an arrow pointing left has a = 0 and its text above it.
    addText(sheet, label.position + geom::Vec2{-std::sin(r), std::cos(r)}, label.text, 2.5, 1, a, false, kBlue);
    notePlacedText(sheet, firstPath, label.position, false);
}

void drawGrate(Sheet& sheet, const PointMap& map, const geom::Shape& shape)
{
    Path path{{mapPoints(map, shape.outer)}, true, {0x263238, 0.25, 0}, true, {0xCFD8DC, true}};
    for (const geom::Polygon& hole : shape.holes) path.rings.push_back(mapPoints(map, hole));
    addPath(sheet, std::move(path));
}

}  // namespace qor::sheet
