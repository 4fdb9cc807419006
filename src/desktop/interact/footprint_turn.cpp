// The rotation handle of a block's footprint and the snapped turn of a drag about its centroid.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "desktop/interact/footprint_edit.h"

namespace qor::desktop {

using geom::Vec2;

// This is the mean of the corners, not the area centroid, so extra corners along one side pull it
// towards them.
Vec2 vertexCentroid(const geom::Polygon& polygon)
{
    if (polygon.empty()) return {};
    Vec2 sum;
    for (const Vec2& p : polygon) sum = sum + p;
    return sum * (1.0 / static_cast<double>(polygon.size()));
}

double principalAngle(const geom::Polygon& polygon)
{
    const std::size_t n = polygon.size();
    if (n < 2) return 0.0;
    double longest = -1.0;
    Vec2 side;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d = polygon[(i + 1) % n] - polygon[i];
        // The margin lets the first of equally long sides win, so rounding noise cannot flip a
        // square's angle by 90°.
        if (geom::length(d) > longest + 1e-6) {
            longest = geom::length(d);
            side = d;
        }
    }
    // fmod keeps the sign, so a negative angle is lifted by 180; a tiny negative can round up to
    // exactly 180 there, which the return folds to 0.
    double angle = std::fmod(std::atan2(side.y, side.x) / geom::kDegree, 180.0);
    if (angle < 0.0) angle += 180.0;
    return angle >= 180.0 ? angle - 180.0 : angle;
}

double normalizeAngle180(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0) a -= 360.0;
    if (a <= -180.0) a += 360.0;
    return a;
}

RotateHandle rotateHandleOf(const geom::Polygon& footprint, double offset)
{
    RotateHandle h;
    h.centre = vertexCentroid(footprint);
    for (const Vec2& p : footprint) h.radius = std::max(h.radius, geom::distance(p, h.centre));
    h.angle = principalAngle(footprint);
    double dir = (h.angle + 90.0) * geom::kDegree;
    const double s = std::sin(dir);
    // Of the two perpendiculars the one with positive y is taken; when both are level, as for a
    // longest side at 90°, the one along +x.
    if (s < -1e-9 || (std::abs(s) <= 1e-9 && std::cos(dir) < 0.0)) dir += std::numbers::pi;
    h.handle = h.centre + (h.radius + offset) * Vec2{std::cos(dir), std::sin(dir)};
    return h;
}

double rotationFromDrag(const geom::Polygon& footprint, Vec2 start, Vec2 current, bool fine)
{
    const Vec2 c = vertexCentroid(footprint);
    const Vec2 a = start - c, b = current - c;
    if (geom::length(a) <= 1e-6 || geom::length(b) <= 1e-6) return 0.0;
    const double h = normalizeAngle180((std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) / geom::kDegree);
    const double g = principalAngle(footprint);
    // The resulting angle is snapped, not the turn: with g = 20 and a drag of 30 the sum 50 snaps
    // to 45, so the turn is 25.
    const double turn = fine ? std::round((h + g) * 10.0) / 10.0 - g : std::round((h + g) / 15.0) * 15.0 - g;
    return roundTenth(normalizeAngle180(turn));
}

}  // namespace qor::desktop
