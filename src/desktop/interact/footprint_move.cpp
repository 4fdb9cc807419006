// A block's move snapped to the room and its neighbours, its clearance lines, and its calls.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/translation.h"
#include "desktop/interact/footprint_edit.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/surface_kinds.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// A block's two edges and its centre line on one axis.
void addBlockLines(double lo, double hi, const std::string& name, std::vector<SnapLine>& lines)
{
    lines.push_back({lo, false, false, name});
    lines.push_back({hi, false, false, name});
    lines.push_back({(lo + hi) / 2, false, true, name});
}

std::string captionOf(const SnapLine& line)
{
    // Wall points carry no name, so they have to be told apart first.
    if (line.toWall) return tr("к стене");
    return line.axis ? trArgs("по оси: %1", line.name) : trArgs("край к краю: %1", line.name);
}

// The least hit of the ray over every closed polygon's sides.
double nearestHit(Vec2 o, Vec2 v, const std::vector<const geom::Polygon*>& obstacles)
{
    double best = std::numeric_limits<double>::infinity();
    for (const geom::Polygon* poly : obstacles)
        for (std::size_t i = 0, n = poly->size(); i < n; ++i)
            best = std::min(best, rayHitDistance(o, v, (*poly)[i], (*poly)[(i + 1) % n]));
    return best;
}

}  // namespace

SnappedMove snapSolidMove(const model::Room& room, const model::Solid& solid, Vec2 d, double tolerance, bool free)
{
    if (free) return {roundTenth(d.x), roundTenth(d.y), {}};
    std::vector<SnapLine> xs, ys;
    // The wall targets are the contour's corners, so an oblique wall attracts the block at its end
    // points and not along its length.
    for (const Vec2& p : room.contour) {
        xs.push_back({p.x, true, false, {}});
        ys.push_back({p.y, true, false, {}});
    }
    for (const model::Solid& other : room.solids) {
        // The block's own edges would otherwise lie at gap 0 for a zero displacement and hold it
        // in place during small moves.
        if (other.id == solid.id || other.footprint.empty()) continue;
        const geom::Box b = geom::bounds(other.footprint);
        const std::string name = other.name.empty() ? model::solidKindTitle(other.kind) : other.name;
        addBlockLines(b.minX, b.maxX, name, xs);
        addBlockLines(b.minY, b.maxY, name, ys);
    }
    const geom::Box own = geom::bounds(solid.footprint);
    const AxisSnap x = snapAxis(tolerance, own.minX, own.maxX, d.x, xs);
    const AxisSnap y = snapAxis(tolerance, own.minY, own.maxY, d.y, ys);
    // Both axes may snap, but there is one caption, and x takes precedence.
    return {x.displacement, y.displacement, x.label.empty() ? y.label : x.label};
}

AxisSnap snapAxis(double tolerance, double low, double high, double d, const std::vector<SnapLine>& lines)
{
    AxisSnap out{roundToTen(d), {}, false};
    // The small addition lets a gap equal to the tolerance count. best then shrinks with each hit,
    // so the nearest line wins and the first of equals stays, edges before the centre.
    double best = tolerance + 1e-9;
    const double candidates[] = {low, high, (low + high) / 2};
    for (int c = 0; c < 3; ++c)
        for (const SnapLine& line : lines) {
            // The centre is matched with centre lines only, the edges with other blocks' edges and
            // wall points, so a block's middle doesn't snap to a wall.
            if (line.axis != (c == 2)) continue;
            const double gap = line.position - (candidates[c] + d);
            if (std::abs(gap) >= best) continue;
            best = std::abs(gap);
            // With low at 100, d at 47 and a line at 150, the gap is 3 and the displacement 50. It
            // isn't rounded to the 10 mm step, so the edge lands on the line itself.
            out = {d + gap, captionOf(line), true};
        }
    return out;
}

double rayHitDistance(Vec2 o, Vec2 v, Vec2 a, Vec2 b)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // den nears 0 for parallel lines, a ray running along the segment included. From (0, 0)
    // towards (1, 0), the segment (500, -100) to (500, 300) gives den 400, t 500 and s 0.25, a
    // quarter of the way along it.
    const double den = (b.y - a.y) * v.x - (b.x - a.x) * v.y;
    if (std::abs(den) < 1e-9) return kNone;
    const double t = ((a.x - o.x) * (b.y - a.y) - (a.y - o.y) * (b.x - a.x)) / den;
    const double s = ((a.x - o.x) * v.y - (a.y - o.y) * v.x) / den;
    // The lower limit on t drops a segment the ray starts on; the slack on s keeps a ray through a
    // shared corner from slipping between two sides.
    if (t < 1e-6 || s < -1e-9 || s > 1.000000001) return kNone;
    return t;
}

std::vector<DimLine> solidClearanceDims(const model::Room& room, const geom::Polygon& footprint,
                                        const std::string& excludedSolidId, double limit)
{
    if (footprint.size() < 3) return {};
    // Must outlive obstacles, which holds its address.
    const geom::Polygon contour = geom::ccw(room.contour);
    std::vector<const geom::Polygon*> obstacles{&contour};
    // The footprint passed in may be a moved copy, whose rays could run into the block's stored
    // place if that were not left out.
    for (const model::Solid& s : room.solids)
        if (s.id != excludedSolidId) obstacles.push_back(&s.footprint);
    for (const model::ShowerZone& z : room.showerZones) obstacles.push_back(&z.polygon);
    const geom::Box b = geom::bounds(footprint);
    const double mx = (b.minX + b.maxX) / 2, my = (b.minY + b.maxY) / 2;
    // The directions have length 1, so a hit's t is the distance itself. Rays start at the middle
    // of the bounding box's sides, which for a turned block may lie off its outline.
    const std::pair<Vec2, Vec2> rays[] = {
        {{b.maxX, my}, {1, 0}}, {{b.minX, my}, {-1, 0}}, {{mx, b.maxY}, {0, 1}}, {{mx, b.minY}, {0, -1}}};
    std::vector<DimLine> lines;
    for (const auto& [origin, dir] : rays) {
        const double f = nearestHit(origin, dir, obstacles);
        // A finite limit also drops the infinite result of a ray that hits nothing.
        if (f > 0.5 && f <= limit) lines.push_back({origin, origin + f * dir, f});
    }
    return lines;
}

cmd::api::Call solidTransformCall(const model::Room& room, const model::Solid& solid, double dx, double dy,
                                  double rotation)
{
    nlohmann::json params{{"room", room.id}, {"solid", solid.id}};
    if (std::abs(dx) > 1e-9) params["dx"] = roundTenth(dx);
    if (std::abs(dy) > 1e-9) params["dy"] = roundTenth(dy);
    if (std::abs(rotation) > 1e-9) params["rotate"] = roundTenth(rotation);
    return {"solid.transform", params};
}

cmd::api::Call solidPolygonEditCall(const model::Room& room, const model::Solid& solid, const geom::Polygon& polygon)
{
    return {"solid.edit", {{"room", room.id}, {"solid", solid.id}, {"polygon", pointsJson(polygon)}}};
}

}  // namespace qor::desktop
