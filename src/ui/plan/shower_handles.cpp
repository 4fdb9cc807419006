// The handles a shower zone offers and where they lie, which sides they move, and the snaps of a
// linear drain: its direction to the zone's sides or 45°, its long side onto a zone side.
#include <cmath>

#include "geom/polygon.h"
#include "ui/plan/plan_view.h"

namespace qor::ui {

namespace {

double midX(const geom::Box& b) { return (b.minX + b.maxX) / 2.0; }
double midY(const geom::Box& b) { return (b.minY + b.maxY) / 2.0; }

// Linear map from one range to another: 300 in 0 to 900 becomes 400 in 0 to 1200.
double mapAxis(double v, double from0, double from1, double to0, double to1)
{
    // A range without extent has no relative position, so the result is the start of the target
    // range instead of a division by zero.
    if (from1 - from0 <= 1e-9) return to0;
    return (v - from0) / (from1 - from0) * (to1 - to0) + to0;
}

}  // namespace

// Handles 0 and 1 move minX and maxX, 2 and 3 move minY and maxY, and 4 to 7 are corners moving
// one side of each axis. Handle 5, for example, moves maxX and minY. The drain's handles from 8 up
// move no side.
ZoneHandleAxes zoneHandleAxes(int h)
{
    const bool box = h >= 0 && h <= 7;
    return {box && (h <= 1 || h >= 4), h == 1 || h == 5 || h == 7, box && h >= 2, h == 3 || h == 6 || h == 7};
}

// Lists the handles in the order in which zoneHandleAt tries them. A zone that is not box-like has
// no side or corner handles, just those of its drain.
std::vector<int> zoneHandles(const model::Room& room, const model::ShowerZone& zone)
{
    std::vector<int> handles;
    if (zone.polygon.size() >= 4 && geom::isBoxLike(zone.polygon, 0.001)) {
        const geom::Box b = geom::bounds(zone.polygon);
        const std::array<geom::Vec2, 4> mids{{{b.minX, midY(b)}, {b.maxX, midY(b)}, {midX(b), b.minY}, {midX(b), b.maxY}}};
        std::array<bool, 4> free{};
        const std::size_t n = room.contour.size();
        for (int side = 0; side < 4; ++side) {
            free[side] = true;
            // A side is held by the wall when its middle lies less than 2 mm from a segment of the
            // room's contour; the modulo closes the contour from the last point to the first.
            for (std::size_t i = 0; i < n; ++i)
                if (geom::segmentDistance(mids[side], room.contour[i], room.contour[(i + 1) % n]) < 2.0) free[side] = false;
            if (free[side]) handles.push_back(side);
        }
        // A corner needs both of its sides free: for i = 1 these are sides 1 (maxX) and 2 (minY),
        // which gives handle 5.
        for (int i = 0; i < 4; ++i)
            if (free[i % 2 == 0 ? 0 : 1] && free[i < 2 ? 2 : 3]) handles.push_back(4 + i);
    }
    handles.push_back(8);
    if (zone.drain.kind == model::DrainKind::Linear) handles.insert(handles.end(), {9, 10});
    return handles;
}

// Sides and corners come from the box passed in, so a live box moves them during a drag; the
// drain's points come from the drain given. Handle 8 falls to the default: the middle of a linear
// drain or the place of a point drain.
geom::Vec2 zoneHandlePoint(int handle, const geom::Box& b, const model::ShowerDrain& drain)
{
    switch (handle) {
    case 0: return {b.minX, midY(b)};
    case 1: return {b.maxX, midY(b)};
    case 2: return {midX(b), b.minY};
    case 3: return {midX(b), b.maxY};
    case 4: return {b.minX, b.minY};
    case 5: return {b.maxX, b.minY};
    case 6: return {b.minX, b.maxY};
    case 7: return {b.maxX, b.maxY};
    case 9: return drain.a;
    case 10: return drain.b;
    default: return drain.kind == model::DrainKind::Linear ? (drain.a + drain.b) * 0.5 : drain.at;
    }
}

geom::Vec2 mapToBox(geom::Vec2 p, const geom::Box& from, const geom::Box& to)
{
    return {mapAxis(p.x, from.minX, from.maxX, to.minX, to.maxX), mapAxis(p.y, from.minY, from.maxY, to.minY, to.maxY)};
}

// Returns a unit vector. The candidates are the zone's sides and the multiples of 45°, and the
// closest one within 4° wins: 43° becomes 45°, while 40° stays.
geom::Vec2 snapDrainDirection(geom::Vec2 v, const geom::Polygon& polygon)
{
    const double len = geom::length(v);
    if (len < 1e-9) return {1, 0};
    std::vector<double> candidates;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const geom::Vec2 d = polygon[(i + 1) % polygon.size()] - polygon[i];
        if (geom::length(d) > 1.0) candidates.push_back(std::atan2(d.y, d.x) * 180.0 / M_PI);
    }
    for (int k = 0; k < 8; ++k) candidates.push_back(45.0 * k);
    const double angle = std::atan2(v.y, v.x) * 180.0 / M_PI;
    // The starting value is the tolerance in degrees. As the comparison is strict, a tie goes to
    // the earlier candidate, and the zone's sides come first.
    double best = 4.0, snapped = angle;
    for (double c : candidates)
        for (double turn : {c, c + 180.0, c - 180.0}) {
            // The remainder brings the difference into -180 to 180, so 359° and 0° are 1° apart.
            // The half turns tried above let a side match in both directions.
            const double diff = std::abs(std::remainder(angle - turn, 360.0));
            if (diff < best) {
                best = diff;
                snapped = turn;
            }
        }
    if (snapped == angle) return v * (1.0 / len);
    return {std::cos(snapped * M_PI / 180.0), std::sin(snapped * M_PI / 180.0)};
}

// Takes the centre and unit direction of the drain and returns the shifted centre; the direction
// is left alone. The polygon must run counter-clockwise.
geom::Vec2 snapLineDrain(geom::Vec2 c, geom::Vec2 u, double width, const geom::Polygon& polygon, const geom::Box& box,
                         double tolerance)
{
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const geom::Vec2 e = polygon[i], d = polygon[(i + 1) % polygon.size()] - e;
        const double len = geom::length(d);
        // The cross product over the length is the sine of the angle between side and drain, so
        // sides more than about 1.1° off parallel are passed over, as are those shorter than 1 mm.
        if (len < 1.0 || std::abs(geom::cross(d, u)) / len > 0.02) continue;
        const geom::Vec2 n{-d.y / len, d.x / len};
        const double s = geom::dot(c - e, n);
        // The centre goes half a width inside the side, so that the long edge lies on it: at width
        // 70 a centre 40 mm in moves to 35. Later sides test the centre already shifted.
        if (std::abs(s - width / 2.0) < tolerance) c = c + n * (width / 2.0 - s);
    }
    // Centres the drain only along its own length, so this does not undo a snap to a parallel
    // side.
    if (std::abs(u.x) > 0.999 && std::abs(c.x - midX(box)) < tolerance) c.x = midX(box);
    if (std::abs(u.y) > 0.999 && std::abs(c.y - midY(box)) < tolerance) c.y = midY(box);
    return c;
}

// The four corners and both drain ends share the diagonal cursor.
Qt::CursorShape zoneHandleCursor(int handle)
{
    if (handle <= 1) return Qt::SizeHorCursor;
    if (handle <= 3) return Qt::SizeVerCursor;
    return handle == 8 ? Qt::SizeAllCursor : Qt::SizeFDiagCursor;
}

}  // namespace qor::ui
