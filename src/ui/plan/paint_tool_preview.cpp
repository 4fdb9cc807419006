// The previews of the drawing tools: the wall being drawn with its band, length and typed entry,
// the calibration line, and the dimension being placed.
#include <QPainter>
#include <QPainterPathStroker>

#include "desktop/interact/length_entry.h"
#include "room/plan_walls.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/grouped_text.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/light_paint.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Picks the preview by the active tool and returns after painting it, so the previews of two tools
// never mix. The wall and calibration tools share paintPolylinePreview, which joins the points
// already clicked in polyPoints to a moving target taken from toolPoint or from the typed entry.
// Lines are drawn in plan units, while tips are placed in widget pixels through toScreen.
void PlanView::paintToolPreview(QPainter& painter)
{
    const int tool = workspace->tool;
    // On a wall's elevation the light tool matches no branch here and paints nothing.
    if (tool == Tool::Light && wall < 0) {
        paintLightToolPreview(painter, *workspace, workspace->room(), viewTransform(), lightDraft);
        paintLightSpacing(painter);
        return;
    }
    if (tool == Tool::Box) {
        paintBlockTool(painter);
        return;
    }
    if (tool == Tool::Door || tool == Tool::Window) {
        paintOpeningGhost(painter);
        return;
    }
    if (tool == Tool::Column || tool == Tool::Niche || tool == Tool::ShowerZone || tool == Tool::Region) {
        paintRectanglePreview(painter);
        return;
    }
    if (tool == Tool::Wall || tool == Tool::Calibrate) {
        // paintPolylinePreview replaces and then resets the painter's transform; this pair gives
        // the caller's one back.
        painter.save();
        paintPolylinePreview(painter, tool, workspace->toolSettings.wallThickness);
        painter.restore();
        return;
    }
    if (tool != Tool::Dimension) return;
    // With one point the dimension follows the pointer on the measured line itself. With two the
    // measured length is fixed, and the pointer sets just how far from them the line stands.
    if (polyPoints.size() == 1) {
        paintDimension(painter, polyPoints[0], toolPoint, 0.0, mmText(geom::length(toolPoint - polyPoints[0])), true, {}, 0.0);
    } else if (polyPoints.size() >= 2) {
        // The offset is measured in plan units and passed in pixels: 300 at a scale of 0.1 becomes
        // 30, with the sign turned.
        paintDimension(painter, polyPoints[0], polyPoints[1], -dimensionOffset(*this, toolPoint) * scale,
                       mmText(geom::length(polyPoints[1] - polyPoints[0])), true, {}, 0.0);
    }
    if (polyPoints.size() < 2)
        paintToolSnap(painter, polyPoints.empty() ? std::nullopt : std::optional<geom::Vec2>(polyPoints.back()));
}

void PlanView::paintPolylinePreview(QPainter& painter, int tool, double wallThickness)
{
    const QColor brand = Theme::instance().palette().brand;
    geom::Vec2 target = toolPoint;
    // A typed length overrides the pointer once there is a point to measure from. An entry that
    // does not parse leaves the target at the pointer; while an arc is pending the text is shown
    // as a radius instead.
    if (!typedEntry.isEmpty() && !polyPoints.empty() && !arcPending) {
        desktop::LengthEntry entry;
        std::string error;
        if (desktop::parseLengthEntry(typedEntry.toStdString(), entry, error))
            target = desktop::entryTarget(polyPoints.back(), toolPoint, entry);
    }
    const model::Wall preview = polyWall(target);
    std::vector<geom::Vec2> path;
    if (tool == Tool::Wall) {
        if (preview.points.size() >= 2) path = model::wallAxisPolyline(preview, 1.0);
    } else if (!polyPoints.empty()) {
        path = polyPoints;
        path.push_back(target);
    }
    if (path.size() >= 2) {
        QPainterPath line;
        line.moveTo(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i) line.lineTo(path[i].x, path[i].y);
        painter.setTransform(viewTransform());
        if (tool == Tool::Wall) {
            QPainterPathStroker band;
            // The stroker works on the path in plan units, so the band keeps the wall's true
            // thickness at any zoom, unlike the cosmetic axis line over it. Flat caps end it
            // exactly at the end points.
            band.setWidth(wallThickness);
            band.setJoinStyle(Qt::MiterJoin);
            band.setCapStyle(Qt::FlatCap);
            QColor fill = brand;
            fill.setAlphaF(0.22f);
            painter.fillPath(band.createStroke(line), fill);
            painter.strokePath(line, cosmeticPen(brand, 1.2, Qt::DashLine));
        } else {
            painter.strokePath(line, cosmeticPen(brand, 1.5));
        }
        // The tips below are given in widget pixels and would be moved and scaled again under the
        // view's transform.
        painter.resetTransform();
    }
    if (tool == Tool::Wall) {
        paintToolSnap(painter, polyPoints.empty() ? std::nullopt : std::optional<geom::Vec2>(polyPoints.back()));
        if (!arcPending) paintDrawAngle(painter, target);
    }
    const QPointF tip = toScreen(target) + QPointF(16, 40);
    if (arcPending) {
        // The arc being bent is the last segment of the preview wall; while it is still straight
        // there is no radius to show.
        const model::WallSegment last = model::wallSegment(preview, model::segmentCount(preview) - 1);
        const QString text = last.arc ? trq1("R %1 мм", grouped(last.radius)) : trq("Прямая");
        paintTip(painter, tip, typedEntry.isEmpty() ? text : trq1("Радиус: %1▏", typedEntry), true);
    } else if (!polyPoints.empty()) {
        const double d = geom::length(target - polyPoints.back());
        if (d > 1.0) paintDimension(painter, polyPoints.back(), target, 20.0, grouped(d), true, {}, 0.0);
        if (!typedEntry.isEmpty()) {
            paintTip(painter, tip, trq1("Длина: %1▏", typedEntry), true);
            if (!typedEntryError.isEmpty()) paintTip(painter, tip + QPointF(0, 24), typedEntryError, false);
        }
    }
    // Both ends are set, so what remains is to type the real length between them.
    if (tool == Tool::Calibrate && polyPoints.size() == 2)
        paintTip(painter, toScreen(polyPoints[1]) + QPointF(16, 14),
                 trq1("Реальная длина: %1▏ мм, Enter", typedEntry), true);
}

}  // namespace qor::ui
