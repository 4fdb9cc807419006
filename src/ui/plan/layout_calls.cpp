// The calls that turn or shift the layout of the selected face or of a region inside it, and the
// start marker of a selected region with a layout of its own.
#include <utility>

#include <QPainter>

#include "base/ids.h"
#include "desktop/interact/selection_helpers.h"
#include "desktop/session/session.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Sets an absolute angle, so neither branch needs the layout's present one. A selection with an
// itemId is a region inside the face and gets the region's call; with an empty itemId the angle
// goes to the layout of the whole face.
cmd::api::Call PlanView::layoutAngleCall(const desktop::Selection& selection, double angle) const
{
    if (selection.kind == 2 && !selection.itemId.empty()) return desktop::regionAngleCall(selection, angle);
    return desktop::surfaceCall(selection, "layout.setAngle", {{"angle", angle}});
}

// dx and dy are relative, in the layout's axes with y upwards. selectedResolvedSurface returns
// null for a whole-face selection, so the null test also chooses between region and face.
cmd::api::Call PlanView::layoutShiftCall(const desktop::Selection& selection, double dx, double dy) const
{
    if (const model::ResolvedSurface* face = selectedResolvedSurface(selection))
        return desktop::regionOriginCall(*face, selection, dx, dy);
    return desktop::surfaceCall(selection, "layout.shift", {{"dx", dx}, {"dy", dy}});
}

// Looks in the session's own project, not in a preview, so a shift is always counted from the
// committed layout. The pointer leads into the session's list of faces: the callers here use it at
// once and do not store it.
const model::ResolvedSurface* PlanView::selectedResolvedSurface(const desktop::Selection& selection) const
{
    if (selection.kind != 2 || selection.itemId.empty() || !workspace->session.projectOpen) return nullptr;
    const model::Room* room = std::as_const(workspace->session.project).findRoom(selection.roomId);
    if (!room) return nullptr;
    for (const model::ResolvedSurface& face : workspace->session.surfaces(*room))
        if (face.surface.key == selection.surface) return &face;
    return nullptr;
}

// While the ring or the layout is dragged the marker follows dragTarget, so a change of selection
// cannot move it to another region. Otherwise it belongs to the selection, and only under the
// Select tool outside line mode.
std::optional<RegionStartMarker> PlanView::regionStartMarker() const
{
    const bool dragging = dragKind == LayoutRotate || dragKind == LayoutMove;
    const desktop::Selection& pick = dragging ? dragTarget : workspace->selection;
    if (pick.kind != 2 || pick.itemId.empty() || lineMode || workspace->tool != Tool::Select) return std::nullopt;
    // The plan (wall < 0) accepts all keys without the "wall:" prefix, such as "floor"; a wall
    // view accepts the key of that one wall.
    const bool shown = wall < 0 ? pick.surface.rfind("wall:", 0) != 0 : pick.surface == model::wallKey(wall);
    if (!shown) return std::nullopt;
    const model::Room* room = roomFor(pick.roomId);
    const model::Region* region = room ? desktop::selectedRegion(*room, pick) : nullptr;
    const model::ResolvedSurface* face = selectedResolvedSurface(pick);
    if (!region || !face || !desktop::regionHasTile(*region)) return std::nullopt;
    const std::optional<layout::LayoutParams> params = desktop::regionLayoutOf(*face, pick.itemId);
    if (!params) return std::nullopt;
    return RegionStartMarker{pick, params->origin, params->angle, *params};
}

// Returns true when the marker was drawn. A running drag is not yet in the project, so its live
// angle or shift is laid over the committed values here.
bool PlanView::paintRegionStartMarker(QPainter& painter)
{
    const std::optional<RegionStartMarker> marker = regionStartMarker();
    if (!marker) return false;
    geom::Vec2 at = marker->origin;
    double angle = marker->angle;
    bool longCross = false;
    if (dragKind == LayoutRotate && dragTarget == marker->sel) angle = dragAngle;
    if (dragKind == LayoutMove && dragMoved && dragTarget == marker->sel) {
        at = at + dragValue;
        longCross = true;
    }
    const QPointF s = toScreen(at);
    const QColor brand = Theme::instance().palette().brand;
    QColor faint = brand;
    faint.setAlphaF(0.55f);
    painter.save();
    // s is already in widget pixels from toScreen; a transform left on the painter would be
    // applied to it a second time.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Screen y grows downwards, hence the minus: at 90° u is (0, -1), straight up, and v is (-1,
    // 0), a quarter turn further anticlockwise.
    const double theta = -angle * M_PI / 180.0;
    const QPointF u(std::cos(theta), std::sin(theta));
    const QPointF v(std::sin(theta), -std::cos(theta));
    // The widget's diagonal as half length lets the cross reach the edges from any point inside
    // the widget.
    const double length = longCross ? std::hypot(width(), height()) : Theme::instance().metrics().startMarkerSize;
    painter.setPen(QPen(faint, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(s - length * u, s + length * u);
    painter.drawLine(s + length * v, s - length * v);
    QColor halo = brand;
    halo.setAlphaF(0.22f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(s, 12, 12);
    painter.setPen(QPen(brand, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(brand);
    painter.drawEllipse(s, 5, 5);
    painter.restore();
    paintLayoutHandles(painter, s);
    // The 26 px square covers the halo of radius 12 with 1 px to spare, so labels that avoid
    // obstacles keep off it.
    addLabelObstacle(QRectF(s - QPointF(13, 13), QSizeF(26, 26)));
    return true;
}

}  // namespace qor::ui
