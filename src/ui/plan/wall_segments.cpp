// Angle captions of plan walls: the angle between the last drawn wall segment and the segment to the
// pointer while walls are drawn.
#include <cmath>

#include "geom/geometry.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/object_overlays.h"

namespace qor::ui {

double vertexAngle(geom::Vec2 a, geom::Vec2 vertex, geom::Vec2 b)
{
    const geom::Vec2 u = a - vertex;
    const geom::Vec2 v = b - vertex;
    const double lu = geom::length(u);
    const double lv = geom::length(v);
    if (lu < 1e-6 || lv < 1e-6) return 0.0;
    const double c = std::clamp((u.x * v.x + u.y * v.y) / (lu * lv), -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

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
