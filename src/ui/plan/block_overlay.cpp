// The edit handles of the selected block, niche, door, window or object, following the previewed
// item during a handle drag, with the rotation knob on the plan and the gaps and caption of the drag.
#include <cmath>

#include <QPainter>

#include "desktop/interact/elevation_geometry.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/present/grouped_number.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"

namespace qor::ui {

// Works on its own copy of the target and swaps in only the geometry from the preview. The stored
// blockTarget keeps the shape of the press, from which the drag steps go on computing. A room or
// item absent from the preview leaves the geometry as given.
PlanView::BlockTarget PlanView::previewedBlockTarget(BlockTarget target) const
{
    const model::Room* room = previewProject ? previewProject->findRoom(target.roomId) : nullptr;
    if (!room) return target;
    if (!target.onElevation) {
        for (const model::Solid& solid : room->solids)
            if (solid.id == target.itemId) target.footprint = geom::ccw(solid.footprint);
        return target;
    }
    if (target.isOpening || target.isObject) {
        target.rect = elevationItemRect(*room, target);
        return target;
    }
    for (const model::Niche& niche : room->niches)
        if (niche.id == target.itemId) {
            target.rect = {niche.x, niche.y, niche.x + niche.w, niche.y + niche.h};
            return target;
        }
    // A solid stores a footprint, not a rectangle on the wall, so its outline is taken from
    // elevation geometry built for the previewed room. A niche, just above, holds its rectangle
    // directly.
    for (const desktop::HitShape& shape : desktop::elevationGeometryOf(*room, wall).solids)
        if (shape.selection.itemId == target.itemId && !shape.outline.empty()) target.rect = geom::bounds(shape.outline);
    return target;
}

void PlanView::paintBlockHandles(QPainter& painter)
{
    const bool dragging = dragKind == Block;
    // While some other drag runs the handles stay hidden. With no drag at all they follow the
    // current selection.
    if (dragKind != None && !dragging) return;
    BlockTarget target = dragging ? blockTarget : blockEditTarget();
    if (!target.valid) return;
    if (dragging && previewProject) target = previewedBlockTarget(target);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The handles are worked out from the previewed geometry, and the one being dragged is
    // recognised by its kind and index together, since corners and edges share the same numbers.
    for (const PlacedHandle& handle : blockHandles(target))
        paintHandle(painter, toScreen(handle.point),
                    dragging && static_cast<int>(handle.hit.kind) == blockHandleKind && handle.hit.index == blockHandleIndex);
    if (!target.onElevation) paintRotationKnob(painter, target, dragging && blockHandleKind == static_cast<int>(BlockHandle::Rotate));
    painter.restore();
    // A press without movement shows the active handle but no gaps or caption yet.
    if (!dragging || !dragMoved) return;
    for (const desktop::DimLine& gap : blockDims)
        if (gap.length > 0.5)
            paintDimension(painter, gap.from, gap.to, 0, QString::fromStdString(desktop::groupedNumber(gap.length)), true,
                           {}, gap.length);
    if (!blockLabel.isEmpty()) paintTip(painter, cursorPos + QPointF(18, -34), blockLabel, true);
}

void PlanView::paintRotationKnob(QPainter& painter, const BlockTarget& target, bool active)
{
    const Theme::Palette& palette = Theme::instance().palette();
    // Dividing by the scale keeps the knob 26 pixels off at any zoom.
    const desktop::RotateHandle knob = desktop::rotateHandleOf(target.footprint, 26.0 / scale);
    const QPointF k = toScreen(knob.handle);
    const QPointF c = toScreen(desktop::vertexCentroid(target.footprint));
    // Taking the distance from the centroid to the knob as radius makes the arc run through the
    // knob.
    const double r = std::hypot(k.x() - c.x(), k.y() - c.y());
    // Qt counts arc angles anticlockwise on screen, where y runs down.
    const double direction = std::atan2(-(k.y() - c.y()), k.x() - c.x()) * 180.0 / M_PI;
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    painter.setPen(cosmeticPen(palette.brand, 1.6));
    painter.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree. The arc spans 60° with the knob in its
    // middle: for a knob straight above, direction 90 starts it at 60 × 16 = 960 and it ends at
    // 120°.
    painter.drawArc(circle, static_cast<int>(std::lround((direction - 30.0) * 16.0)), 60 * 16);
    if (active) painter.drawLine(c, k);
    const double radius = handleSize() * 0.5 + 1.5;
    painter.setBrush(active ? palette.brand : palette.shell);
    painter.drawEllipse(k, radius, radius);
}

}  // namespace qor::ui
