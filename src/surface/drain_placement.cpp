// Placing a shower zone's drain for a slope scheme or along a side, the 2 % slope limit, and
// resizing a zone; declared in slope_schemes.h.

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_geometry.h"
#include "surface/slope_schemes.h"

namespace qor::model {

using geom::Vec2;

namespace {

// A linear grate stops this far short of each corner of its side.
constexpr double kCornerGap = 50.0;

// The grate of width w lying against side P_k → P_k+1, inside the zone, 50 mm short of each corner.
void placeAlongSide(ShowerDrain& drain, const geom::Polygon& outline, std::size_t k, double w)
{
    const Vec2 p = outline[k];
    const Vec2 q = outline[(k + 1) % outline.size()];
    const Vec2 u = unitFromTo(p, q);
    const Vec2 m{-u.y, u.x};
    drain.kind = DrainKind::Linear;
    drain.a = p + u * kCornerGap + m * (w / 2.0);
    drain.b = q - u * kCornerGap + m * (w / 2.0);
}

// A linear drain on the zone's main axis, long enough for its scheme.
void placeOnAxis(ShowerDrain& drain, const geom::Polygon& outline, SlopeScheme scheme)
{
    Vec2 centre;
    Vec2 axis;
    double longSide = 0.0;
    double shortSide = 0.0;
    boxAxis(outline, centre, axis, longSide, shortSide);
    const bool envelope = scheme == SlopeScheme::LinearEnvelope;
    // Under an envelope the grate leaves the short side's width free at its ends, but stays 300 mm long.
    const double length =
        envelope && shortSide >= 100.0 ? std::max(longSide - shortSide, 300.0) : longSide - 100.0;
    drain.kind = DrainKind::Linear;
    drain.a = centre - axis * (length / 2.0);
    drain.b = centre + axis * (length / 2.0);
    drain.envelope = envelope;
}

// The point-drain centre for the envelope, wall and corner schemes.
Vec2 pointDrainAt(const geom::Polygon& outline, const std::vector<bool>& flags, SlopeScheme scheme, double g)
{
    const std::size_t n = outline.size();
    if (scheme == SlopeScheme::Wall) {
        const std::size_t k = static_cast<std::size_t>(longestZoneSide(outline, flags));
        const Vec2 p = outline[k];
        const Vec2 q = outline[(k + 1) % n];
        const Vec2 u = unitFromTo(p, q);
        return (p + q) * 0.5 + Vec2{-u.y, u.x} * (g / 2.0);
    }
    if (scheme == SlopeScheme::Corner) {
        const std::size_t k = static_cast<std::size_t>(wallCornerOfZone(outline, flags));
        const Vec2 c = outline[k];
        const Vec2 along = unitFromTo(c, outline[(k + 1) % n]) + unitFromTo(c, outline[(k + n - 1) % n]);
        return c + along * (g / 2.0);
    }
    const geom::Box box = geom::bounds(outline);
    return {(box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0};
}

// The edge of the zone that stays put on one axis: its high edge when only that one lies on the
// room's high extreme, else its low edge.
double fixedEdge(double zoneMin, double zoneMax, double roomMin, double roomMax)
{
    const bool atHigh = std::abs(zoneMax - roomMax) <= 5.0;
    const bool atLow = std::abs(zoneMin - roomMin) <= 5.0;
    return atHigh && !atLow ? zoneMax : zoneMin;
}

}  // namespace

void applyShowerScheme(const Room& room, ShowerZone& zone, SlopeScheme scheme)
{
    if (zone.polygon.size() < 3) return;
    const geom::Polygon outline = geom::ccw(zone.polygon);
    const std::vector<bool> flags = zoneSidesAtWalls(room, outline);
    const double g = std::max(zone.drain.grate, 1.0);
    const double w = std::max(zone.drain.width, 1.0);
    ShowerDrain& drain = zone.drain;

    if (scheme == SlopeScheme::LinearEnvelope && drain.kind == DrainKind::Linear && !drain.envelope) {
        // Keep the user's linear drain when the envelope solves around it.
        ShowerZone trial = zone;
        trial.drain.envelope = true;
        if (showerGeometry(trial).error.empty()) {
            drain.envelope = true;
            limitZoneSlope(zone);
            return;
        }
    }
    drain.envelope = false;
    switch (scheme) {
    case SlopeScheme::Envelope:
    case SlopeScheme::Wall:
    case SlopeScheme::Corner:
        drain.kind = DrainKind::Point;
        drain.at = pointDrainAt(outline, flags, scheme, g);
        break;
    case SlopeScheme::OneSlope:
        placeAlongSide(drain, outline, static_cast<std::size_t>(longestZoneSide(outline, flags)), w);
        break;
    default:  // linearEnvelope, twoSlope and any unknown value
        placeOnAxis(drain, outline, scheme);
        break;
    }
    limitZoneSlope(zone);
}

bool linearDrainAlongSide(ShowerZone& zone, int side)
{
    const geom::Polygon outline = geom::ccw(zone.polygon);
    if (outline.size() < 3 || side < 0 || static_cast<std::size_t>(side) >= outline.size()) return false;
    const std::size_t k = static_cast<std::size_t>(side);
    const Vec2 d = outline[(k + 1) % outline.size()] - outline[k];
    if (std::hypot(d.x, d.y) < 200.0) return false;
    // A point drain turning linear drops a stale envelope flag; a linear drain keeps its own.
    if (zone.drain.kind != DrainKind::Linear) zone.drain.envelope = false;
    placeAlongSide(zone.drain, outline, k, std::max(zone.drain.width, 1.0));
    limitZoneSlope(zone);
    return true;
}

void limitZoneSlope(ShowerZone& zone)
{
    const ShowerGeometry geometry = showerGeometry(zone);
    if (!geometry.error.empty() || geometry.planes.empty()) return;
    double steepest = 0.0;
    for (const SlopePlane& plane : geometry.planes) steepest = std::max(steepest, plane.slopePct);
    if (steepest <= kMaxPlaneSlopePct) return;
    // Rounded down to a tenth; the 1e-6 keeps a ratio that is a whole tenth up to rounding noise.
    const double scaled = std::floor(zone.slopePct * 2.0 / steepest * 10.0 + 1e-6) / 10.0;
    zone.slopePct = std::max(1.0, std::min(zone.slopePct, scaled));
}

void resizeShowerZone(const Room& room, ShowerZone& zone, double width, double depth)
{
    if (zone.polygon.size() < 3 || !(width >= 1.0) || !(depth >= 1.0)) return;
    const geom::Box box = geom::bounds(zone.polygon);
    const double oldWidth = box.maxX - box.minX;
    const double oldDepth = box.maxY - box.minY;
    if (oldWidth < 1e-6 || oldDepth < 1e-6) return;
    const SlopeScheme scheme = effectiveSlopeScheme(zone);

    const geom::Box roomBox = room.contour.empty() ? box : geom::bounds(room.contour);
    const double fx = fixedEdge(box.minX, box.maxX, roomBox.minX, roomBox.maxX);
    const double fy = fixedEdge(box.minY, box.maxY, roomBox.minY, roomBox.maxY);
    const auto scale = [&](Vec2 p) {
        return Vec2{fx + (p.x - fx) * width / oldWidth, fy + (p.y - fy) * depth / oldDepth};
    };
    for (Vec2& p : zone.polygon) p = scale(p);

    if (scheme != SlopeScheme::Envelope)
        applyShowerScheme(room, zone, scheme);
    else
        zone.drain.at = scale(zone.drain.at);
}

}  // namespace qor::model
