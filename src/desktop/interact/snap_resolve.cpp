// The fixed order in which the cursor is snapped, and the projection onto the nearest tracking line.
#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "desktop/interact/snap_tracking.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

Vec2 gridPoint(Vec2 c, double g, Vec2 origin)
{
    return snapRound(origin + Vec2{std::round((c.x - origin.x) / g) * g, std::round((c.y - origin.y) / g) * g});
}

// The cursor projected onto the line: on the grid step along it (not on an extension), never behind
// the origin of a ray.
void projectOnLine(const TrackLine& line, Vec2 c, const SnapSettings& settings, SnapResult& result)
{
    double along = geom::dot(c - line.origin, line.dir);
    const double g = settings.gridStep;
    if (settings.grid && g > 0.0 && line.type != kSnapExtension) along = std::round(along / g) * g;
    if (along < 0.0 && line.ray) along = 0.0;
    result.point = snapRound(line.origin + along * line.dir);
    result.type = line.type;
    result.label = line.label;
    result.guides = {{line.origin, result.point}};
    if (line.type == kSnapTracking || line.type == kSnapExtension) result.marks = {line.origin};
}

}  // namespace

SnapResult resolveSnap(const SnapScene& scene, const SnapQuery& query, const SnapSettings& settings)
{
    const double r = std::max(query.radius, 1e-6);
    const Vec2 c = query.cursor;
    SnapResult result;
    result.point = c;
    // Closing the contour ignores every switch.
    if (query.closeTarget && geom::distance(c, *query.closeTarget) <= r) {
        result.point = *query.closeTarget;
        result.type = kSnapClose;
        result.label = tr("Замкнуть контур");
        return result;
    }
    const std::vector<SnapSegment> nearby = nearbySegments(scene, c, r);
    if (settings.osnap && objectSnap(scene, nearby, c, r, settings, result)) return result;
    const std::vector<TrackLine> lines = trackLines(scene, query, settings, c, r);
    if (trackCrossing(lines, c, r, result)) return result;
    if (!lines.empty() && settings.enabled(SnapKind::Intersection) &&
        trackObjectCrossing(lines.front(), nearby, c, r, result))
        return result;
    if (query.from && settings.enabled(SnapKind::Perpendicular) && !settings.ortho &&
        perpendicularSnap(*query.from, nearby, c, r, result))
        return result;
    if (!lines.empty()) {
        projectOnLine(lines.front(), c, settings, result);
        return result;
    }
    if (settings.enabled(SnapKind::Nearest) && nearestSnap(nearby, c, result)) return result;
    if (settings.grid && settings.gridStep > 0.0) {
        result.point = gridPoint(c, settings.gridStep, query.gridOrigin.value_or(Vec2{}));
        result.type = kSnapGrid;
    }
    return result;
}

}  // namespace qor::desktop
