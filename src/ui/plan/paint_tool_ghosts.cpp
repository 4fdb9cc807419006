// The previews of the opening and rectangle tools: the door or window ghost on the hovered wall with
// its distances to the wall's ends and its size, and the rectangle being drawn with its sizes.
#include <QPainter>

#include "desktop/interact/room_fit.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Shows what the door, window and rectangle tools are about to place, working from the pointer
// state the view holds. paintOpeningGhost turns openingTarget and openingWidth into a polygon
// across the wall, then adds the free lengths and a tip worded by openingGhostLabel.
// paintRectanglePreview builds one outline and hands it to paintToolOutline and paintRectSizes.
// Shapes are painted in plan units under viewTransform, dimensions and tips after the painter is
// restored.
QString openingGhostLabel(bool window, double width, const ToolSettings& settings)
{
    const auto length = [](double mm) { return QString::fromStdString(desktop::groupedLength(mm)); };
    return window ? trq3("Окно %1×%2, подоконник %3", length(width), length(settings.windowHeight),
                         length(settings.windowSill))
                  : trq2("Дверь %1×%2", length(width), length(settings.doorHeight));
}

void PlanView::paintOpeningGhost(QPainter& painter)
{
    const desktop::PlanWallPick& target = openingTarget;
    // The tangent serves below as a unit direction; a zero one would collapse the ghost to a
    // point.
    if (!target.found || geom::length(target.tangent) < 0.5) return;
    const ToolSettings& settings = workspace->toolSettings;
    const bool window = workspace->tool == Tool::Window;
    const double g = openingWidth();
    const model::Wall* planWall = workspace->session.project.floorPlan.findWall(target.wallId);
    // Half the wall plus 20 on either side, so the ghost stands out past both wall faces: a 120
    // wall gives 80 each way. 120 also stands in when the wall is not found.
    const double across = (planWall ? planWall->thickness : 120.0) / 2 + 20.0;
    const geom::Vec2 dir = target.tangent, normal{-dir.y, dir.x}, c = target.point;
    const geom::Vec2 near = c - dir * (g / 2), far = c + dir * (g / 2);
    QPolygonF ghost;
    // The corners go round the perimeter; another order would make the polygon cross itself.
    for (geom::Vec2 p : {near - normal * across, far - normal * across, far + normal * across, near + normal * across})
        ghost << QPointF(p.x, p.y);
    const QColor brand = Theme::instance().palette().brand;
    QColor fill = brand;
    fill.setAlphaF(0.25f);
    painter.save();
    painter.setTransform(viewTransform());
    painter.setPen(cosmeticPen(brand, 1.5));
    painter.setBrush(fill);
    painter.drawPolygon(ghost);
    painter.restore();
    // Free wall left on both sides of the opening: with a segment of 3000, the centre at 1000 and
    // a width of 900 they are 550 and 1550. An opening overhanging an end gives a negative length,
    // which the checks below drop.
    const double before = target.along - g / 2, after = target.segmentLength - target.along - g / 2;
    if (before > 1.0) paintDimension(painter, c - dir * target.along, near, 26.0, mmText(before), true, {}, 0.0);
    if (after > 1.0)
        paintDimension(painter, far, c + dir * (target.segmentLength - target.along), 26.0, mmText(after), true, {}, 0.0);
    paintTip(painter, cursorPos + QPointF(16, 14), openingGhostLabel(window, g, settings), false);
}

void PlanView::paintToolOutline(QPainter& painter, const std::vector<geom::Vec2>& outline, bool closed,
                                Qt::PenStyle style)
{
    const QColor brand = Theme::instance().palette().brand;
    QPainterPath path;
    // The first point is read without a check, so callers must pass a non-empty outline.
    path.moveTo(outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i) path.lineTo(outline[i].x, outline[i].y);
    if (closed) path.closeSubpath();
    painter.save();
    painter.setTransform(viewTransform());
    if (closed) {
        QColor fill = brand;
        fill.setAlphaF(0.16f);
        painter.fillPath(path, fill);
    }
    painter.strokePath(path, cosmeticPen(brand, 1.5, style));
    painter.restore();
}

void PlanView::paintRectSizes(QPainter& painter, const std::vector<geom::Vec2>& outline)
{
    // Sizes come from the bounds, so it does not matter which way the rectangle was dragged. A
    // side of 1 mm or less gets no dimension.
    const geom::Box b = geom::bounds(outline);
    if (b.maxX - b.minX > 1.0)
        paintDimension(painter, {b.minX, b.maxY}, {b.maxX, b.maxY}, -16.0, mmText(b.maxX - b.minX), true, {}, 0.0);
    if (b.maxY - b.minY > 1.0)
        paintDimension(painter, {b.minX, b.minY}, {b.minX, b.maxY}, 16.0, mmText(b.maxY - b.minY), true, {}, 0.0);
}

void PlanView::paintRectanglePreview(QPainter& painter)
{
    // Until the first corner is set there is no rectangle, and just the snap mark is painted.
    if (rectArmed) {
        const std::vector<geom::Vec2> rect = desktop::rectangleFromCorners(rectCorner, toolPoint);
        paintToolOutline(painter, rect, true, workspace->tool == Tool::Region ? Qt::DashLine : Qt::SolidLine);
        paintRectSizes(painter, rect);
    }
    paintToolSnap(painter, std::nullopt);
}

}  // namespace qor::ui
