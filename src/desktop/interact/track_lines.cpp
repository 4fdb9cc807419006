// The tracking lines of a snap query and their crossings with each other and with edges.
#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/snap_tracking.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// The unit direction of an angle in degrees, rounded to 1e-6 so that 90° gives exactly (0, 1).
Vec2 directionOf(double degrees)
{
    return snapRound({std::cos(degrees * geom::kDegree), std::sin(degrees * geom::kDegree)});
}

// The distance of v's end from the line at the angle through the origin, with the exact cosine and sine.
double offsetFrom(Vec2 v, double degrees)
{
    return std::abs(v.y * std::cos(degrees * geom::kDegree) - v.x * std::sin(degrees * geom::kDegree));
}

// Adds at most one line from the start point, the ortho or the polar one, turned to the allowed
// angle nearest the cursor.
void addFromLine(const SnapQuery& query, const SnapSettings& settings, Vec2 c, double r,
                 std::vector<TrackLine>& lines)
{
    const Vec2 v = c - *query.from;
    // With the cursor on the start point there is no direction to round.
    if (geom::length(v) <= 1e-6) return;
    const double theta = std::atan2(v.y, v.x) / geom::kDegree;
    if (settings.ortho) {
        // A cursor at 50° gives round(0.56) = 1 and so 90°, while one at 40° gives 0°.
        const double angle = 90.0 * std::round(theta / 90.0);
        const Vec2 dir = directionOf(angle);
        // Ortho takes its line however far the cursor is from it, and the return below keeps the
        // polar line out.
        lines.push_back({*query.from, dir, kSnapOrtho, trArgs("Орто %1", angleText(angle)), offsetFrom(v, angle), true,
                         true});
        return;
    }
    const double step = settings.polarStep;
    // The lower limit on the step also keeps the division below away from zero.
    if (!settings.polar || step <= 0.1) return;
    const double angle = std::round(theta / step) * step;
    const Vec2 dir = directionOf(angle);
    const double e = offsetFrom(v, angle);
    // The cursor may be off the line by r or by a 3° cone, whichever is wider. At 1000 mm the cone
    // allows about 52 mm, so with a 45° step a cursor at 47° (35 mm off) passes and one at 50° (87
    // mm off) does not. The dot product rejects a rounded direction that is square to the cursor
    // or points away from it, which a very large step can give.
    if (geom::dot(v, dir) <= 0.0 || e > std::max(geom::length(v) * std::tan(3.0 * geom::kDegree), r)) return;
    lines.push_back({*query.from, dir, kSnapPolar, trArgs("Полярное %1", angleText(angle)), e, true, false});
}

void addExtension(Vec2 end, Vec2 dir, Vec2 c, double r, std::vector<TrackLine>& lines)
{
    const double t = geom::dot(c - end, dir);
    // The cursor must be more than r beyond the end, and at most 6000 mm from it along the line.
    if (t <= r || t > 6000.0) return;
    const double e = std::abs((c.y - end.y) * dir.x - (c.x - end.x) * dir.y);
    // The sideways limit is tighter here than the full r that addTracking allows.
    if (e > 0.8 * r) return;
    lines.push_back({end, dir, kSnapExtension, tr("Продолжение"), e, true, false});
}

void addExtensions(const SnapScene& scene, Vec2 c, double r, std::vector<TrackLine>& lines)
{
    for (const SnapSegment& s : scene.segments) {
        if (!s.endpoints) continue;
        const Vec2 u = normalized(s.b - s.a);
        // A unit direction has length 1, so a shorter result means the segment is too short to
        // have one.
        if (geom::length(u) < 0.5) continue;
        // Both directions point away from the segment, hence the reversed sign at its first end.
        addExtension(s.a, u * -1.0, c, r, lines);
        addExtension(s.b, u, c, r, lines);
    }
}

void addTracking(const SnapQuery& query, const SnapSettings& settings, Vec2 c, double r,
                 std::vector<TrackLine>& lines)
{
    for (const Vec2& p : query.tracked) {
        // While polar or ortho is on, lines from the start point are left to addFromLine, even if
        // that point is also tracked.
        if (query.from && geom::distance(*query.from, p) <= 1e-6 && (settings.polar || settings.ortho)) continue;
        for (const Vec2 h : {Vec2{1, 0}, Vec2{0, 1}}) {
            const double e = std::abs(h.x * (c.y - p.y) - h.y * (c.x - p.x));
            const double m = h.x * (c.x - p.x) + h.y * (c.y - p.y);
            // With r = 10 and the cursor 200 to the right of and 6 above the point, the horizontal
            // line passes (e = 6, m = 200) and the vertical one fails (e = 200). Closer than r
            // along the axis, the line is dropped too.
            if (e > r || std::abs(m) < r) continue;
            // The ray has to run towards the cursor, or trackCrossing would discard crossings on
            // the cursor's side as lying behind the origin.
            const Vec2 dir = m >= 0.0 ? h : h * -1.0;
            lines.push_back({p, dir, kSnapTracking,
                             std::abs(dir.x) > 0.5 ? tr("Трекинг: по горизонтали") : tr("Трекинг: по вертикали"), e,
                             true, false});
        }
    }
}

}  // namespace

std::vector<TrackLine> trackLines(const SnapScene& scene, const SnapQuery& query, const SnapSettings& settings,
                                  Vec2 c, double r)
{
    std::vector<TrackLine> lines;
    if (query.from) addFromLine(query, settings, c, r, lines);
    if (settings.enabled(SnapKind::Extension)) addExtensions(scene, c, r, lines);
    if (settings.tracking) addTracking(query, settings, c, r, lines);
    // The order matters to trackCrossing, which reads only the front of the list. The stable sort
    // keeps equal lines in the order they were added: start point, extensions, tracking.
    std::stable_sort(lines.begin(), lines.end(), [](const TrackLine& a, const TrackLine& b) {
        if (a.first != b.first) return a.first;
        return a.offset < b.offset;
    });
    return lines;
}

// Takes the crossing nearest the cursor among pairs of the first 8 lines, at most 28 pairs; the
// result is written only when one is found.
bool trackCrossing(const std::vector<TrackLine>& lines, Vec2 c, double r, SnapResult& result)
{
    const std::size_t n = std::min<std::size_t>(lines.size(), 8);
    double best = 1.5 * r;
    std::optional<LineCrossing> taken;
    std::size_t bi = 0, bj = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const TrackLine& a = lines[i];
            const TrackLine& b = lines[j];
            // For unit directions the cross product is the sine of the angle between them, so
            // lines less than about 4.6° apart count as parallel.
            if (std::abs(geom::cross(a.dir, b.dir)) < 0.08) continue;
            const auto x = lineIntersection(a.origin, a.dir, b.origin, b.dir);
            // t and s run along the first and the second line; a negative value lies behind that
            // line's origin, which a ray does not cover.
            if (!x || (a.ray && x->t < -1e-6) || (b.ray && x->s < -1e-6)) continue;
            if (const double d = geom::distance(x->point, c); d < best) {
                taken = x;
                best = d;
                bi = i;
                bj = j;
            }
        }
    if (!taken) return false;
    result.point = snapRound(taken->point);
    result.type = kSnapTracking;
    result.label = trArgs("Пересечение: %1 и %2", trackKindWord(lines[bi].type), trackKindWord(lines[bj].type));
    result.guides = {{lines[bi].origin, result.point}, {lines[bj].origin, result.point}};
    result.marks = {lines[bi].origin, lines[bj].origin};
    return true;
}

bool trackObjectCrossing(const TrackLine& line, const std::vector<SnapSegment>& nearby, Vec2 c, double r,
                         SnapResult& result)
{
    double best = r;
    std::optional<Vec2> taken;
    for (const SnapSegment& s : nearby) {
        // The edge's full vector serves as its direction, so s goes from 0 at one end to 1 at the
        // other.
        const auto x = lineIntersection(line.origin, line.dir, s.a, s.b - s.a);
        // Unlike in trackCrossing, a crossing at the ray's own origin is refused, so an edge
        // passing through that origin gives no snap there.
        if (!x || x->s < -1e-6 || x->s > 1.000001 || (line.ray && x->t < 1e-6)) continue;
        if (const double d = geom::distance(x->point, c); d < best) {
            taken = x->point;
            best = d;
        }
    }
    if (!taken) return false;
    result.point = snapRound(*taken);
    result.type = kSnapIntersection;
    result.label = trArgs("%1 × объект", line.label);
    result.guides = {{line.origin, result.point}};
    result.marks = {line.origin};
    return true;
}

void acquireTrackPoint(TrackedPoints& tracked, Vec2 point)
{
    // A point within 0.5 mm of a tracked one changes nothing, not even its place in the queue.
    for (const Vec2& p : tracked.points)
        if (geom::distance(p, point) < 0.5) return;
    tracked.points.push_back(point);
    // The oldest point is at the front and goes first.
    if (tracked.points.size() > tracked.capacity) tracked.points.erase(tracked.points.begin());
}

}  // namespace qor::desktop
