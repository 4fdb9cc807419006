// The light tool's step hint, tracked points, room centroid and wall distances.
#include "desktop/interact/light_aids.h"

#include <cmath>

#include "base/number_format.h"
#include "base/translation.h"
#include "desktop/present/grouped_number.h"
#include "model/room.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// The hit of the ray p + t·d on the contour side nearest beyond 0.5 mm; none when no side is met.
std::optional<double> nearestSideAlong(const geom::Polygon& c, Vec2 p, Vec2 d)
{
    std::optional<double> best;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Vec2 e = c[(i + 1) % n] - c[i];
        const double den = e.y * d.x - e.x * d.y;
        if (std::abs(den) < 1e-9) continue;
        // Solves p + t·d = c[i] + s·e; t is in millimetres because the callers pass unit
        // directions, and s is the fraction along the side.
        const double t = ((c[i].x - p.x) * e.y - (c[i].y - p.y) * e.x) / den;
        const double s = ((c[i].x - p.x) * d.y - (c[i].y - p.y) * d.x) / den;
        // Both ends of the side count, so a ray through a corner is caught by either neighbour; a
        // wall the point lies on is passed over.
        if (!(t > 0.5) || s < 0.0 || s > 1.0) continue;
        if (!best || t < *best) best = t;
    }
    return best;
}

}  // namespace

bool applyStepHint(SnapResult& result, Vec2 origin, double step, double tolerance)
{
    // Refusing steps under 1 also keeps the division below away from zero.
    if (step < 1.0 || (result.type != kSnapPolar && result.type != kSnapOrtho)) return false;
    const double f = geom::distance(result.point, origin);
    const double g = std::round(f / step);
    // A count of 0 would pull the cursor onto the origin. From 1 up, f is at least about half a
    // step, so dividing by it is sound.
    if (g < 1.0 || std::abs(f - step * g) > tolerance) return false;
    // With step 600, distance 1190 and tolerance 15, g is 2 and the point moves out to 1200 along
    // the same line.
    const Vec2 p = origin + (step * g / f) * (result.point - origin);
    result.point = {std::round(p.x * 10.0) / 10.0, std::round(p.y * 10.0) / 10.0};
    const std::string times = g > 1.0 ? " \u00D7" + integerText(static_cast<std::int64_t>(g)) : std::string();
    result.label = trArgs("Шаг %1 мм%2", groupedNumber(step), times);
    // The guides were drawn to the old point, so their far ends follow it.
    for (GuideSegment& guide : result.guides) guide[1] = result.point;
    return true;
}

std::vector<Vec2> lightTrackPoints(const model::Room& room, const std::string& excludedLightId)
{
    std::vector<Vec2> points;
    for (const model::Light& light : room.lights)
        if (light.kind != model::LightKind::Strip && light.id != excludedLightId) points.push_back({light.x, light.y});
    if (const auto c = polygonCentroid(room.contour)) points.push_back({std::round(c->x), std::round(c->y)});
    return points;
}

std::optional<Vec2> polygonCentroid(const geom::Polygon& p)
{
    const std::size_t n = p.size();
    double a2 = 0.0, sx = 0.0, sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % n];
        // Twice the signed area of the triangle with the origin. The sign cancels in the final
        // division, so either orientation works: a square from 0 to 2 gives a2 = 8, sx = 24 and x
        // = 24 / 24 = 1.
        const double c = u.x * v.y - v.x * u.y;
        a2 += c;
        sx += (u.x + v.x) * c;
        sy += (u.y + v.y) * c;
    }
    if (std::abs(a2) < 1e-6) return std::nullopt;
    return Vec2{sx / (3.0 * a2), sy / (3.0 * a2)};
}

std::vector<WallDistance> wallDistances(const model::Room& room, Vec2 p)
{
    std::vector<WallDistance> out;
    for (const Vec2 axis : {Vec2{1, 0}, Vec2{0, 1}}) {
        std::optional<double> best;
        Vec2 dir;
        for (const Vec2 d : {axis * -1.0, axis}) {
            const std::optional<double> t = nearestSideAlong(room.contour, p, d);
            // On a tie the negative direction, tried first, stays.
            if (t && (!best || *t < *best)) {
                best = t;
                dir = d;
            }
        }
        // An axis whose rays meet no side adds nothing, so the list can hold fewer than two
        // entries.
        if (best) out.push_back({p, p + *best * dir, *best});
    }
    return out;
}

}  // namespace qor::desktop
