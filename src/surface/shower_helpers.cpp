#include "surface/shower_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/surface_kinds.h"

namespace qor::model {

using geom::Vec2;

namespace {

// More decimals than a double holds in millimetres only print noise.
constexpr int kMaxDecimals = 15;
// Below 2^53 every whole double is exact, so a scaled and rounded value divides back cleanly.
constexpr double kExactIntegers = 9007199254740992.0;

// The value with exactly k decimals, rounded half away from zero and independent of the C locale.
std::string fixedText(double value, int k)
{
    const double scale = std::pow(10.0, k);
    const double scaled = std::round(value * scale);
    // A rounded value prints its own digits; beyond the exact range to_chars rounds the value itself.
    const double shown = std::fabs(scaled) < kExactIntegers ? scaled / scale : value;
    // Room for the 309 integer digits of the largest double, a sign, a point and the decimals.
    char buf[330 + kMaxDecimals];
    const auto end = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::fixed, k).ptr;
    return std::string(buf, end);
}

}  // namespace

std::vector<geom::Shape> curbShapes(const Room& room, const ShowerZone& zone)
{
    if (zone.curb.height <= 0.0 || zone.curb.width <= 0.0 || zone.polygon.size() < 3) return {};
    const std::vector<geom::Shape> inner{{geom::ccw(zone.polygon), {}}};
    const std::vector<geom::Shape> ring = geom::subtract(geom::offset(inner, zone.curb.width), inner);
    std::vector<geom::Shape> pieces = geom::intersect(ring, {{geom::ccw(room.contour), {}}});
    std::erase_if(pieces, [](const geom::Shape& s) { return geom::area(s) <= 1.0; });
    return pieces;
}

SegmentOnWall wallOverlap(const geom::Polygon& polygon, Vec2 a, Vec2 b, double tolerance)
{
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const WallFrame wall = contourWallFrame(polygon, static_cast<int>(i));
        const double length = wall.length;
        if (length < 1e-9) continue;
        const double distA = wall.depth(a);
        const double distB = wall.depth(b);
        if (distA < -1.0 || distA > tolerance || distB < -1.0 || distB > tolerance) continue;
        const double sA = wall.position(a);
        const double sB = wall.position(b);
        const double lo = std::min(sA, sB);
        const double hi = std::max(sA, sB);
        const double from = std::max(lo, 0.0);
        const double to = std::min(hi, length);
        if (to - from > 1.0) return {true, static_cast<int>(i), from, to, lo >= -1.0 && hi <= length + 1.0};
    }
    return {};
}

std::string decimalText(double value, int decimals)
{
    std::string text = fixedText(value, std::clamp(decimals, 0, kMaxDecimals));
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text == "-0" ? "0" : text;
}

GrateFrame drainGrateFrame(const ShowerZone& zone)
{
    const ShowerDrain& d = zone.drain;
    if (d.kind != DrainKind::Linear) return {d.at, {1.0, 0.0}, std::max(d.grate, 1.0), std::max(d.grate, 1.0)};
    // A grate without length keeps a finite axis, so nothing downstream divides by zero.
    const double length = std::max(std::hypot(d.b.x - d.a.x, d.b.y - d.a.y), 1e-6);
    return {(d.a + d.b) * 0.5, (d.b - d.a) * (1.0 / length), length, std::max(d.width, 1.0)};
}

geom::Polygon orientedRect(Vec2 centre, Vec2 axis, double length, double width)
{
    const Vec2 h = axis * (length / 2.0);
    const Vec2 n = Vec2{-axis.y, axis.x} * (width / 2.0);
    return geom::ccw({centre - h - n, centre + h - n, centre + h + n, centre - h + n});
}

bool lidFits(const GrateFrame& frame) { return std::min(frame.length, frame.width) > 22.0; }

std::string showerZoneLabel(const ShowerZone& zone)
{
    return trArgs("Душевая зона%1", quotedName(zone.name, tr("Душевая зона")));
}

}  // namespace qor::model
