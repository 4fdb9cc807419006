#pragma once
// The convex hull of points on the screen or the plan, shared by the 3D view's focus frame and the
// plan's profile sections.

#include <vector>

#include <QPointF>
#include <QPolygonF>

namespace qor::ui {

/// The convex hull of the points, counter-clockwise without a repeated end; empty for fewer than three.
QPolygonF convexHull(std::vector<QPointF> points);

}  // namespace qor::ui
