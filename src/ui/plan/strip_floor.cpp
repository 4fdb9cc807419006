// The room's floor under the wall strip: turned so that the strip's first wall lies along its top
// edge, 200 mm under the base line, as the floor of the unfolded room seen from inside. It is painted
// with its finish and tiles, the shower zones' faces in its holes as on the plan, tagged "Пол" and
// dimensioned; picks and layout drags on it map back to plan millimetres through the inverse of its
// transform.
#include <algorithm>

#include <QPainter>
#include <QSettings>

#include "base/ids.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

void PlanView::setStripFloor(bool on)
{
    if (on == stripFloor) return;
    stripFloor = on;
    QSettings().setValue(QStringLiteral("view/stripFloor"), on);
    if (lineMode) {
        viewFitted = false;
        fitView();
    }
    update();
}

std::optional<QTransform> PlanView::stripFloorTransform() const
{
    if (!lineMode || !stripFloor || !stripFloorFound || strip.entries.empty()) return std::nullopt;
    const model::Room* room = roomFor(workspace->roomId);
    if (!room) return std::nullopt;
    const geom::Polygon contour = geom::ccw(room->contour);
    const int i = strip.entries.front().wall;
    if (i < 0 || i >= static_cast<int>(contour.size())) return std::nullopt;
    // A curved first wall turns the floor by the chord between its two ends, not by its first side.
    int last = i;
    for (const WallStrip::Entry& entry : strip.entries)
        if (room->wallRunStart(entry.wall) == i) last = entry.wall;
    if (last < 0 || last >= static_cast<int>(contour.size())) return std::nullopt;
    const geom::Vec2 a = contour[static_cast<std::size_t>(last)];
    const geom::Vec2 b = contour[static_cast<std::size_t>(i + 1) % contour.size()];
    const double length = geom::length(b - a);
    if (length < 1.0) return std::nullopt;
    const geom::Vec2 u{(b.x - a.x) / length, (b.y - a.y) / length};
    const double x0 = strip.entries.front().start;
    // x' = x0 − u·(P − B), y' = −(u × (P − B)) − 200: a turn and a shift, never a mirror.
    return QTransform(-u.x, u.y, -u.y, -u.x, x0 + u.x * b.x + u.y * b.y, u.x * b.y - u.y * b.x - 200.0);
}

std::optional<geom::Box> PlanView::stripFloorBounds() const
{
    const std::optional<QTransform> transform = stripFloorTransform();
    if (!transform || stripFloorShape.outer.empty()) return std::nullopt;
    geom::Box box;
    for (geom::Vec2 p : stripFloorShape.outer) {
        const QPointF q = transform->map(QPointF(p.x, p.y));
        box.expand({q.x(), q.y()});
    }
    return box;
}

bool PlanView::onStripFloor(QPointF point) const
{
    return lineMode && stripFloor && toWorld(point).y < -1.0;
}

std::optional<geom::Vec2> PlanView::stripFloorPoint(QPointF point) const
{
    const std::optional<QTransform> transform = stripFloorTransform();
    if (!transform || !transform->isInvertible()) return std::nullopt;
    // Strip millimetres also inside a scope, whose offset is moved by the entered wall's start.
    const geom::Vec2 s = toWorld(point);
    const QPointF p = transform->inverted().map(QPointF(s.x + segmentStart, s.y));
    if (!geom::contains(stripFloorShape.outer, {p.x(), p.y()})) return std::nullopt;
    return geom::Vec2{p.x(), p.y()};
}

geom::Vec2 PlanView::stripFloorOffset(geom::Vec2 offset) const
{
    const std::optional<QTransform> transform = stripFloorTransform();
    const std::vector<model::Surface>& zones = stripFloorGeometry.zoneFaces;
    const bool onFloor = dragTarget.surface == model::floorKey() ||
                         std::any_of(zones.begin(), zones.end(),
                                     [&](const model::Surface& zone) { return zone.key == dragTarget.surface; });
    if (!onStripFloor(pressPos) || !onFloor || !transform || !transform->isInvertible()) return offset;
    const QPointF v = transform->inverted().map(QPointF(offset.x, offset.y)) - transform->inverted().map(QPointF(0, 0));
    return {v.x(), v.y()};
}

std::vector<QRectF> PlanView::stripFloorTagPlaces(const geom::Box& box) const
{
    const QRectF floor = QRectF(toScreen({box.minX, box.maxY}), toScreen({box.maxX, box.minY})).normalized();
    const QSizeF size(34, 18);
    std::vector<QRectF> places;
    const auto column = [&](double x, double reach) {
        for (double y = 6.0; y == 6.0 || y + size.height() <= reach; y += 12.0)
            places.emplace_back(floor.topLeft() + QPointF(x, y), size);
    };
    column(6.0, floor.height());
    if (floor.width() - 6.0 - size.width() > 6.0) column(floor.width() - 6.0 - size.width(), floor.height());
    // Outside the right edge, clear of the floor's width centred under a narrow floor, and down past
    // the walls' dimensions under the strip at least.
    column(floor.width() + 12.0, std::max(floor.height(), 64.0));
    return places;
}

void PlanView::paintStripFloor(QPainter& painter, const model::Room& room)
{
    const std::optional<QTransform> transform = stripFloorTransform();
    const std::optional<geom::Box> box = stripFloorBounds();
    if (!transform || !box) return;
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const model::ResolvedSurface* floor = nullptr;
    for (const model::ResolvedSurface& s : surfacesFor(room))
        if (s.surface.key == model::floorKey()) {
            floor = &s;
            break;
        }
    elevTransform = *transform;
    painter.save();
    painter.setTransform(viewTransform());
    const QPainterPath path = shapePath(stripFloorShape);
    if (floor) {
        const model::FinishBase base = floor->finish.base;
        painter.fillPath(path, base == model::FinishBase::Tile    ? palette.joint
                               : base == model::FinishBase::Paint ? palette.tileLight
                                                                  : palette.tileDark);
        paintSurfaceTiles(painter, room.id, *floor);
    } else {
        painter.fillPath(path, palette.roomFill);
    }
    // The shower zones are holes in the floor face: their own faces fill them, as on the plan.
    paintFloorFaces(painter, room, stripFloorGeometry.zoneFaces);
    paintShowerZones(painter, room);
    painter.strokePath(path, cosmeticPen(palette.ink, 1.5));
    const desktop::Selection& sel = workspace->selection;
    if (sel.kind == 2 && sel.surface == model::floorKey() && sel.roomId == room.id)
        painter.strokePath(path, cosmeticPen(palette.brand, 2.0, Qt::DashLine));
    for (const model::Surface& zone : stripFloorGeometry.zoneFaces)
        if (sel.kind == 2 && sel.surface == zone.key && sel.roomId == room.id)
            painter.strokePath(shapePath(desktop::faceShape(zone)), cosmeticPen(palette.brand, 2.0, Qt::DashLine));
    painter.restore();
    elevTransform = QTransform();

    // The tag goes with the labels, after the dimensions: where the first wall's length lies over the
    // floor's top left corner it steps down the floor's left edge, then its right edge, then outside.
    addLabel(painter, 20, stripFloorTagPlaces(*box),
             [](QPainter& p, const QRectF& tag, int) {
                 const Theme& theme = Theme::instance();
                 p.setFont(theme.font(12, 500));
                 p.setPen(Qt::NoPen);
                 p.setBrush(theme.palette().sunken);
                 p.drawRoundedRect(tag, theme.metrics().radiusXs, theme.metrics().radiusXs);
                 p.setPen(theme.palette().muted);
                 p.drawText(tag, Qt::AlignCenter, trq("Пол"));
             },
             true, false);
    if (!showDimensions) return;
    paintDimension(painter, {box->minX, box->minY}, {box->maxX, box->minY}, 26, mmText(box->maxX - box->minX), false, {},
                   0.0);
    paintDimension(painter, {box->minX, box->maxY}, {box->minX, box->minY}, 26, mmText(box->maxY - box->minY), false, {},
                   0.0);
}

}  // namespace qor::ui
