/*
 * Builds the hull with the monotone chain method: points sorted by x, then y, give one chain on
 * the way forward and the other on the way back.
 */
#include "ui/kit/convex_hull.h"

#include <algorithm>

namespace qor::ui {

namespace {

double cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

}  // namespace

QPolygonF convexHull(std::vector<QPointF> points)
{
    if (points.size() < 3) return {};
    std::sort(points.begin(), points.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second chain ends on the starting point again, so the last entry is dropped. Points on
    // one line, such as (0,0), (1,1), (2,2), leave two and give an empty polygon.
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

}  // namespace qor::ui
