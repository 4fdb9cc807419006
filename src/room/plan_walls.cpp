/*
 * Turns a wall's points and bulges into straight or arc segments and measures them: length, point,
 * tangent, projection, sagitta and a sampled polyline. wallSegment does the conversion, and the
 * WallSegment methods then rely only on the fields it filled in, so centre, radius, start angle
 * and sweep must agree with the end points. The remaining code splits a wall's thickness by its
 * justification and looks walls up by id.
 */
#include "room/plan_walls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/room.h"

namespace qor::model {
namespace {

using geom::Vec2;

double sweepSign(const WallSegment& s) { return s.sweep >= 0 ? 1.0 : -1.0; }

// Clockwise arcs count the angle down: 500 mm along a radius of 1000 mm is startAngle - 0.5. The
// radius must not be zero, so callers test arc first.
double angleAt(const WallSegment& s, double along) { return s.startAngle + sweepSign(s) * along / s.radius; }

}  // namespace

Vec2 pointOnCircle(Vec2 center, double radius, double angle)
{
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

Vec2 unitOrZero(Vec2 v)
{
    const double len = std::hypot(v.x, v.y);
    return len > 0 ? v * (1.0 / len) : Vec2{};
}

double WallSegment::length() const
{
    return arc ? std::fabs(sweep) * radius : distance(start, end);
}

Vec2 WallSegment::pointAt(double s) const
{
    if (arc) return pointOnCircle(center, radius, angleAt(*this, s));
    return start + s * unitOrZero(end - start);
}

Vec2 WallSegment::tangentAt(double s) const
{
    if (!arc) return unitOrZero(end - start);
    const double theta = angleAt(*this, s);
    // The derivative of the circle point by its angle, reversed for a clockwise arc so that it
    // still points along the travel.
    return sweepSign(*this) * Vec2{-std::sin(theta), std::cos(theta)};
}

double WallSegment::project(Vec2 p) const
{
    if (!arc) return std::clamp(geom::dot(p - start, unitOrZero(end - start)), 0.0, length());
    const double phi = std::atan2(p.y - center.y, p.x - center.x);
    // Angle travelled from the start, folded into one turn because atan2 jumps at ±pi. fmod keeps
    // the sign of its input, hence the extra turn for negative results.
    double d = std::fmod((phi - startAngle) * sweepSign(*this), 2.0 * std::numbers::pi);
    if (d < 0) d += 2.0 * std::numbers::pi;
    if (d <= std::fabs(sweep)) return d * radius;
    // Beyond the arc: the nearer end.
    return distance(p, start) <= distance(p, end) ? 0.0 : length();
}

int segmentCount(const Wall& wall)
{
    return wall.points.size() < 2 ? 0 : static_cast<int>(wall.points.size()) - 1;
}

double segmentBulge(const Wall& wall, int i)
{
    // The bulge list may be shorter than the segment list; segments without an entry are straight.
    return i >= 0 && static_cast<std::size_t>(i) < wall.bulges.size() ? wall.bulges[i] : 0.0;
}

WallSegment wallSegment(const Wall& wall, int i)
{
    WallSegment s;
    if (i < 0 || i >= segmentCount(wall)) return s;
    s.start = wall.points[i];
    s.end = wall.points[i + 1];
    const double bulge = segmentBulge(wall, i);
    const double chord = distance(s.start, s.end);
    // A tiny bulge would divide by zero in d and radius, a tiny chord in leftNormal; such segments
    // stay straight.
    if (std::fabs(bulge) < 1e-9 || chord < 1e-9) return s;
    // The centre lies on the chord's perpendicular bisector, on its left for a positive bulge.
    s.arc = true;
    s.sweep = 4.0 * std::atan(bulge);
    // Signed distance from the chord's midpoint to the centre. A chord of 2000 with bulge 0.5
    // gives d = 750 and radius 1250; at bulge 1, a half circle, d is 0, and beyond that the centre
    // changes sides.
    const double d = (chord / 2.0) * (1.0 - bulge * bulge) / (2.0 * bulge);
    const Vec2 leftNormal = Vec2{-(s.end.y - s.start.y), s.end.x - s.start.x} * (1.0 / chord);
    s.center = (s.start + s.end) * 0.5 + d * leftNormal;
    s.radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    s.startAngle = std::atan2(s.start.y - s.center.y, s.start.x - s.center.x);
    return s;
}

double segmentSag(const Wall& wall, int i)
{
    const WallSegment s = wallSegment(wall, i);
    return s.arc ? -segmentBulge(wall, i) * distance(s.start, s.end) / 2.0 : 0.0;
}

double arcRadiusToSag(double chord, double radius)
{
    const double r = std::fabs(radius);
    const double half = chord / 2.0;
    // Takes the shorter of the two possible arcs: chord 2000 and radius 1250 give 500. A radius
    // below half the chord would put a negative number under the root.
    const double sag = half > r ? half : r - std::sqrt(r * r - half * half);
    return radius < 0 ? -sag : sag;
}

bool isPlanKey(std::string_view text) { return text.size() >= 5 && text.starts_with("plan:"); }

int arcStepCount(double radius, double sweep, double tolerance)
{
    const double magnitude = std::fabs(sweep);
    // The negated comparison also sends NaN here.
    if (!(magnitude >= 1e-12)) return 1;
    double step = kMaxChordAngle;
    // A chord spanning angle a strays from the arc by radius * (1 - cos(a / 2)), solved here for
    // a. Radius 1000 and tolerance 1 give about 0.089 radians, so a quarter circle needs 18
    // chords.
    if (tolerance < radius)
        step = std::min(2.0 * std::acos(std::clamp(1.0 - tolerance / radius, -1.0, 1.0)), kMaxChordAngle);
    // A huge radius or a tolerance of zero would ask for an unbounded number of chords.
    const double count = std::ceil(magnitude / step - 1e-9);
    // Tested before the cast, since an infinite or NaN count cannot be converted to int.
    if (!(count < kMaxArcChords)) return kMaxArcChords;
    return std::max(1, static_cast<int>(count));
}

std::vector<Vec2> wallAxisPolyline(const Wall& wall, double tolerance)
{
    std::vector<Vec2> out;
    if (wall.points.empty()) return out;
    for (int i = 0; i < segmentCount(wall); ++i) {
        const WallSegment s = wallSegment(wall, i);
        out.push_back(s.start);
        if (!s.arc || std::fabs(s.sweep) < 1e-12) continue;
        const int n = arcStepCount(s.radius, s.sweep, tolerance);
        const double len = s.length();
        // Inner points only: the start is already in, and the end comes from the next segment or
        // the final push_back.
        for (int j = 1; j < n; ++j) out.push_back(s.pointAt(len * j / n));
    }
    out.push_back(wall.points.back());
    return out;
}

double Wall::justifyOffset() const
{
    switch (justify) {
    case Justify::Left: return 0.0;
    case Justify::Right: return thickness;
    case Justify::Center: break;
    }
    return thickness / 2.0;
}

// The two offsets add up to the thickness: a 200 mm wall gives 0 and 200 for Left, 100 and 100 for
// Center, 200 and 0 for Right.
double Wall::innerOffset() const { return thickness - justifyOffset(); }

bool Wall::isFullHeight(const FloorPlan& plan) const { return height <= 0 || height >= plan.height - 0.5; }

std::size_t FloorPlan::wallIndex(std::string_view id) const
{
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const Wall& w) { return w.id == id; });
    // Equals walls.size() when no wall has the id, so callers must compare before indexing.
    return static_cast<std::size_t>(it - walls.begin());
}

Wall* FloorPlan::findWall(std::string_view id)
{
    return editFirst(walls, [&](const Wall& w) { return w.id == id; });
}

const Wall* FloorPlan::findWall(std::string_view id) const
{
    const std::size_t i = wallIndex(id);
    return i < walls.size() ? &walls[i] : nullptr;
}

bool FloorPlan::hasWall(std::string_view id) const { return !id.empty() && findWall(id) != nullptr; }

bool FloorPlan::roomLostWalls(const Room& room) const
{
    // A room that never had wall sources has lost nothing. Otherwise one surviving wall is enough
    // to return false.
    if (room.wallSources.empty()) return false;
    return std::none_of(room.wallSources.begin(), room.wallSources.end(),
                        [&](const WallSource& s) { return !s.wall.empty() && findWall(s.wall); });
}

}  // namespace qor::model
