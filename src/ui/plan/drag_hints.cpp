// Drag handles and what announces a drag: the handle square, the vertex handles of the selected
// plan wall with their length and angle bubble, the resize and rotate cursors, and the cursor and
// hint a hovered item gets for what a press there would drag.
#include <cmath>

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/object_overlays.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turns geometry into pointer feedback on the plan: cursors from directions, painted grips, and a
// cursor with a caption for the spot under the pointer. dragHint runs its hit tests in a fixed
// order and stops at the first match, so that order decides which of two overlapping grips is
// announced. The wall handles and the rotation grip depend on the workspace's selection and tool,
// and the length bubble also on the state of the running drag.
QCursor directionCursor(QPointF d)
{
    // Adding 360 makes the angle positive, and the remainder by 180 folds opposite directions
    // together, since a resize cursor points both ways. For (-1, -1) the steps give -135, 225 and
    // 45, the same diagonal as for (1, 1). A zero vector gives 0, so the horizontal cursor.
    const double angle = std::fmod(std::atan2(d.y(), d.x()) * 180.0 / M_PI + 360.0, 180.0);
    if (angle < 22.5 || angle >= 157.5) return Qt::SizeHorCursor;
    if (angle < 67.5) return Qt::SizeFDiagCursor;
    if (angle < 112.5) return Qt::SizeVerCursor;
    return Qt::SizeBDiagCursor;
}

QCursor rotateCursor()
{
    // Drawn on the first call and reused afterwards. It stays inside the function because a
    // QPixmap needs the application object to exist.
    static const QCursor cursor = [] {
        QPixmap pixmap(48, 48);
        // The 48 pixels become 24 drawing units, so the coordinates below are in a 24 by 24 square
        // whose middle, 12, 12, is both the arc's centre and the hot spot.
        pixmap.setDevicePixelRatio(2.0);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath arc;
        arc.arcMoveTo(QRectF(5, 5, 14, 14), 40);
        arc.arcTo(QRectF(5, 5, 14, 14), 40, 280);
        QPainterPath head;
        head.addPolygon(QPolygonF{{19.5, 5.5}, {18.2, 11}, {13.8, 7.4}});
        head.closeSubpath();
        // The wider white pass has to come first: the dark one covers its middle and leaves a
        // light rim that stays visible on dark backgrounds.
        for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255), 4.2}, std::pair{QColor(30, 30, 30), 1.8}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The arc is an open path, and the brush left by the previous pass would fill it
            // across its chord.
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            p.setBrush(colour);
            p.drawPath(head);
        }
        p.end();
        return QCursor(pixmap, 12, 12);
    }();
    return cursor;
}

void PlanView::paintHandle(QPainter& painter, QPointF c, bool active)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const double h = handleSize() / 2.0;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.handleHalo);
    painter.drawRect(QRectF(c.x() - h - 1.5, c.y() - h - 1.5, 2 * h + 3, 2 * h + 3));
    painter.setPen(QPen(palette.brand, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(active ? palette.brand : palette.chip);
    painter.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
    painter.restore();
}

void PlanView::paintPlanWallHandles(QPainter& painter)
{
    const desktop::Selection& pick = workspace->selection;
    if (pick.kind != 8 || wall >= 0 || workspace->tool != Tool::Select || !workspace->session.projectOpen) return;
    const model::Wall* planWall = workspace->session.project.floorPlan.findWall(pick.itemId);
    if (!planWall) return;
    for (std::size_t i = 0; i < planWall->points.size(); ++i)
        paintHandle(painter, toScreen(planWall->points[i]), dragKind == WallVertex && dragIndex == static_cast<int>(i));
    // Length and angle are both measured from snapOrigin, so the bubble waits for a vertex that
    // has moved and an origin that is valid.
    if (dragKind != WallVertex || !dragMoved || !snapOriginValid) return;
    const geom::Vec2 d = dragValue - snapOrigin;
    // The remainder after rounding, in the text below, keeps 360 off the bubble: 359.8 rounds to
    // 360 and shows as 0.
    const double angle = std::fmod(std::atan2(d.y, d.x) * 180.0 / M_PI + 360.0, 360.0);
    paintTip(painter, cursorPos + QPointF(18, -34),
             trq2("%1 мм · %2°", QString::fromStdString(desktop::groupedNumber(geom::length(d))),
                  QString::number(std::llround(angle) % 360)),
             true);
}

bool PlanView::rotationGripAt(QPointF pos) const
{
    if (wall >= 0 || workspace->tool != Tool::Select) return false;
    const model::Object* object = workspace->selectedObject();
    const model::Asset* asset = object ? workspace->session.catalog.findAsset(object->asset) : nullptr;
    return asset && hitRotationHandle(*object, *asset, viewTransform(), pos);
}

void PlanView::dragHint(QPointF pos, const desktop::Selection& hovered)
{
    if (spacePan) {
        setCursor(Qt::OpenHandCursor);
        return;
    }
    const BlockTarget target = blockEditTarget();
    const BlockHit handle = blockHandleAt(target, pos);
    // A block that is not an object gets these handles ahead of the labels; for an object they
    // wait until the label and rotation grip tests have failed.
    if (!target.isObject && (handle.kind == BlockHandle::Corner || handle.kind == BlockHandle::Edge ||
                             handle.kind == BlockHandle::Rotate)) {
        setCursor(handleCursor(target, handle));
        return;
    }
    if (labelHoverHint(pos)) return;
    if (rotationGripAt(pos)) {
        setCursor(rotateCursor());
        return;
    }
    if (handle.kind != BlockHandle::None) {
        setCursor(handleCursor(target, handle));
        return;
    }
    if (const int resize = resizeHandleAt(pos); resize >= 0) {
        hoverCaption = resizeHint(resize);
        setCursor(Qt::SizeAllCursor);
        return;
    }
    if (const int zone = zoneHandleAt(pos); zone >= 0) {
        hoverCaption = drainDragHint(zone);
        setCursor(zoneHandleCursor(zone));
        return;
    }
    if (const int ring = layoutHandleAt(pos); ring >= 0) {
        hoverCaption = layoutRingHint(ring);
        setCursor(ring == 4 ? Qt::OpenHandCursor : Qt::PointingHandCursor);
        return;
    }
    // Appends to a caption that is already set, whereas the handle branches above replace it.
    auto addHint = [this](const QString& hint) {
        hoverCaption = hoverCaption.isEmpty() ? hint : hoverCaption + QStringLiteral(" · ") + hint;
        setCursor(Qt::SizeAllCursor);
    };
    const bool select = workspace->tool == Tool::Select;
    if (arcHandleAt(pos) >= 0) {
        hoverCaption = trq("Тяните — выгнуть стену дугой, обратно к хорде — прямая");
        setCursor(Qt::SizeAllCursor);
    } else if (overStartMarker(pos) || planVertexAt(pos) >= 0 || layoutShiftMode) {
        setCursor(Qt::SizeAllCursor);
    } else if (const model::Room* room = hovered.kind == 2 && select ? roomFor(hovered.roomId) : nullptr;
               room && room->finishes.count(hovered.surface)) {
        addHint(trq("Тяните — сдвинуть раскладку"));
    } else if (hovered.kind == 8 && wall < 0 && select && hovered == workspace->selection) {
        // An unselected wall gets no move hint and falls through to the arrow.
        addHint(trq("Тяните — сдвинуть стену"));
    } else if (hovered.kind == 4 || hovered.kind == 5 || (hovered.kind == 2 && hovered == workspace->selection)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        // Clears a cursor left over from an earlier hover.
        setCursor(Qt::ArrowCursor);
    }
}

}  // namespace qor::ui
