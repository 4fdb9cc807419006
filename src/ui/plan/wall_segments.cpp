// Shifting one straight segment of the selected plan wall sideways, and the angle captions of plan
// walls: at the corners of the selected wall, and between the last drawn segment and the pointer.
#include <cmath>

#include "desktop/session/session.h"
#include "geom/geometry.h"
#include "model/rounding.h"
#include "room/plan_walls.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/object_overlays.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Measures angles between wall legs, and tracks and captions the sideways drag of one wall
// segment. startWallSegmentDrag must come first: it stores the segment index that dragWallSegment
// uses to turn pointer positions into the offset dragValue, and paintPlanWallHints shows that
// offset's length. None of these steps changes the wall itself. With no drag running, the same
// painter captions the corners of the selected wall, while paintDrawAngle serves a polyline still
// being drawn. vertexAngle gives 0 to 180 degrees whatever the turning side, and 0 when a leg has
// almost no length.
double vertexAngle(geom::Vec2 a, geom::Vec2 vertex, geom::Vec2 b)
{
    const geom::Vec2 u = a - vertex;
    const geom::Vec2 v = b - vertex;
    const double lu = geom::length(u);
    const double lv = geom::length(v);
    if (lu < 1e-6 || lv < 1e-6) return 0.0;
    // Rounding can push the quotient just past 1 or -1 for legs in line, and acos would then
    // return NaN.
    const double c = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

void PlanView::startWallSegmentDrag(const desktop::Selection& pick)
{
    const model::Wall* planWall = workspace->session.project.floorPlan.findWall(pick.itemId);
    if (!planWall) return;
    // The segment nearest to the press wins, and on a tie the lower index. Arcs are passed over,
    // so a wall made only of arcs starts no drag.
    int best = -1;
    double nearest = 0.0;
    for (int i = 0; i < model::segmentCount(*planWall); ++i) {
        const model::WallSegment s = model::wallSegment(*planWall, i);
        if (s.arc) continue;
        const double d = geom::length(pressWorld - s.pointAt(s.project(pressWorld)));
        if (best < 0 || d < nearest) {
            best = i;
            nearest = d;
        }
    }
    if (best < 0) return;
    dragKind = WallSegment;
    dragTarget = pick;
    dragIndex = best;
    dragValue = {0, 0};
    hoverCaption.clear();
}

void PlanView::dragWallSegment(geom::Vec2 pointer, bool fine)
{
    const model::Wall* planWall = workspace->session.project.floorPlan.findWall(dragTarget.itemId);
    // The wall is looked up anew on each move, so the index kept since the press has to be checked
    // against its present segments.
    if (!planWall || dragIndex < 0 || dragIndex >= model::segmentCount(*planWall)) return;
    const model::WallSegment s = model::wallSegment(*planWall, dragIndex);
    const double len = geom::length(s.end - s.start);
    if (len < 1e-6) return;
    // Only movement along the unit normal counts. For a segment from (0, 0) to (1000, 0) the
    // normal is (0, 1), so a pointer moved by (300, 47.4) gives e = 47.4, which fine mode rounds
    // to 47.
    const geom::Vec2 n{-(s.end.y - s.start.y) / len, (s.end.x - s.start.x) / len};
    const double e = (pointer.x - pressWorld.x) * n.x + (pointer.y - pressWorld.y) * n.y;
    const double shift = fine ? std::round(e) : model::roundToStep(e, 10.0);
    dragValue = n * shift;
    setCursor(std::abs(n.x) > std::abs(n.y) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void PlanView::paintPlanWallHints(QPainter& painter)
{
    if (dragKind == WallSegment) {
        if (dragMoved)
            paintTip(painter, cursorPos + QPointF(18, -34), trq1("Сдвиг %1 мм", mmText(geom::length(dragValue))), true);
        return;
    }
    const desktop::Selection& pick = workspace->selection;
    if (pick.kind != 8 || wall >= 0 || dragKind != None || !workspace->session.projectOpen) return;
    const model::Wall* planWall = workspace->session.project.floorPlan.findWall(pick.itemId);
    if (!planWall || planWall->points.size() < 3) return;
    const std::vector<geom::Vec2>& p = planWall->points;
    const std::size_t n = p.size();
    const bool closed = geom::length(p.front() - p.back()) < 1.0;
    const double reach = 1.2 * Theme::instance().metrics().rowHeight;
    // A closed wall repeats its first point at the end, so corner 0 takes p[n - 2] as its
    // predecessor: five points of a square give corners 0 to 3. An open wall has no angle at
    // either end.
    for (std::size_t i = closed ? 0 : 1; i + 1 < n; ++i) {
        const geom::Vec2 previous = i == 0 ? p[n - 2] : p[i - 1];
        const double m = vertexAngle(previous, p[i], p[i + 1]);
        if (m < 1.0 || m > 179.5) continue;
        const geom::Vec2 a = previous - p[i], b = p[i + 1] - p[i];
        const geom::Vec2 bisector = a * (1.0 / geom::length(a)) + b * (1.0 / geom::length(b));
        if (geom::length(bisector) < 1e-6) continue;
        const QPointF corner = toScreen(p[i]);
        // The direction is measured between two screen points and then scaled to `reach`, which
        // keeps the caption equally far from the corner at any zoom.
        const QPointF d = toScreen(p[i] + bisector * (100.0 / geom::length(bisector))) - corner;
        const double dl = std::hypot(d.x(), d.y());
        if (dl < 1e-6) continue;
        paintTip(painter, corner + d * (reach / dl) + QPointF(-14, -9), angleText(m), std::abs(m - 90.0) >= 0.05);
    }
}

// The angle is taken at the last placed point: from (0, 0) to (1000, 0), a pointer at (2000, 0)
// reads 180 and one at (1000, 500) reads 90.
void PlanView::paintDrawAngle(QPainter& painter, geom::Vec2 pointer)
{
    if (polyPoints.size() < 2) return;
    const geom::Vec2 last = polyPoints.back();
    const geom::Vec2 prev = polyPoints[polyPoints.size() - 2];
    if (geom::length(pointer - last) < 1.0) return;
    const double h = vertexAngle(prev, last, pointer);
    paintTip(painter, toScreen(last) + QPointF(12, 12), angleText(h),
             std::abs(h - 90.0) > 0.05 && std::abs(h - 180.0) > 0.05);
}

}  // namespace qor::ui
