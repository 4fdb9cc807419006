#include "desktop/plan_drawing.h"

#include "geom/polygon.h"
#include "model/room.h"
#include "room/room_walls.h"
#include "room/wall_runs.h"

namespace qor::desktop {

namespace {

using geom::Polygon;
using geom::Vec2;

// The band of one opening through its wall: its chord on the room face, pushed out by the wall's
// thickness; empty when the opening's wall has no such span.
Polygon openingStrip(const model::Room& room, const model::Opening& opening)
{
    const model::WallSpan span = model::wallSpan(room, opening.wall, opening.x, opening.w);
    if (!span.valid) return {};
    const Vec2 out = span.normal * -room.wallThicknessAt(opening.wall);
    return {span.start, span.end, span.end + out, span.start + out};
}

}  // namespace

PlanDrawing buildPlanDrawing(const model::Room& room, const model::Catalog&)
{
    PlanDrawing drawing;
    drawing.contour = geom::ccw(room.contour);
    const int n = static_cast<int>(drawing.contour.size());
    if (n < 3) return drawing;
    Polygon outer = model::roomWallSegments(room);
    if (static_cast<int>(outer.size()) == n) drawing.outerContour = std::move(outer);
    const Polygon& rim = drawing.outerContour.empty() ? drawing.contour : drawing.outerContour;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        PlanItem item{room.wallRunStart(i), {drawing.contour[i], drawing.contour[j]}};
        // Without an outer outline the strip degenerates to the segment itself.
        if (&rim != &drawing.contour) item.polygon.insert(item.polygon.end(), {rim[j], rim[i]});
        drawing.walls.push_back(std::move(item));
    }
    for (const model::Opening& opening : room.openings) {
        Polygon strip = openingStrip(room, opening);
        if (!strip.empty()) drawing.openings.push_back({opening.wall, std::move(strip)});
    }
    drawing.bounds = geom::bounds(rim);
    return drawing;
}

}  // namespace qor::desktop
