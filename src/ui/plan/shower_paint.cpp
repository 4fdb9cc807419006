// The handles of the selected shower zone, the point drain's distances to the nearer zone sides
// (typed in place), the clearances and size of a zone being reshaped and the linear drain being
// dragged with its length and angle.
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include <nlohmann/json.hpp>

#include "desktop/interact/footprint_edit.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/grouped_text.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Draws the zone as it would be after the drag, from the drag members, or as it is in the document
// when nothing is dragged. A drag of another kind hides it.
void PlanView::paintShowerZone(QPainter& painter)
{
    if (wall >= 0 || workspace->tool != Tool::Select || (dragKind != None && dragKind != DrainHandle)) return;
    const model::Room* room = nullptr;
    const model::ShowerZone* zone = selectedShowerZone(&room);
    if (!zone) return;
    const bool dragging = dragKind == DrainHandle;
    const bool boxDrag = dragging && zoneHandle < 8;
    const bool drainDrag = dragging && zoneHandle >= 8;
    const bool line = zone->drain.kind == model::DrainKind::Linear;
    // While a side moves this is the live box. While the drain moves it is the box at the press,
    // the same one that limits the drain.
    const geom::Box box = boxDrag ? zoneBox : drainDrag ? zoneBoxFrom : geom::bounds(zone->polygon);
    // While the zone is reshaped the drain is shown where zoneCalls would put it, through the same
    // mapping.
    const geom::Vec2 at = boxDrag ? mapToBox(zone->drain.at, zoneBoxFrom, zoneBox) : drainDrag ? dragDrainAt : zone->drain.at;
    if (!line) paintDrainDims(painter, *room, *zone, box, at);
    // The moving linear drain brings its own handles and tip, so the general handles below are not
    // drawn over it.
    if (line && drainDrag) return paintLineDrain(painter, *zone);
    for (int handle : zoneHandles(*room, *zone)) {
        // During a drag only the handle being held stays visible.
        if (dragging && handle != zoneHandle) continue;
        const geom::Vec2 p = handle == 8 && !line ? at : zoneHandlePoint(handle, box, zone->drain);
        paintHandle(painter, toScreen(p), dragging || handle >= 8);
    }
    if (!boxDrag) return;
    // A copy, because the zone is taken out of it: its old outline would otherwise count as an
    // obstacle to its own new one.
    model::Room others = *room;
    std::erase_if(others.showerZones, [zone](const model::ShowerZone& z) { return z.id == zone->id; });
    const ZoneHandleAxes m = zoneHandleAxes(zoneHandle);
    for (const desktop::DimLine& gap : desktop::solidClearanceDims(others, rectPolygon(zoneBox), {}, 6000.0)) {
        const bool horizontal = std::abs(gap.from.y - gap.to.y) < 1e-6;
        // Keeps the gaps on the sides being moved: with handle 1 (maxX) a level gap is shown if it
        // runs towards larger x, and upright ones are dropped.
        const bool outward =
            horizontal ? m.x && ((gap.to.x > gap.from.x) == m.maxX) : m.y && ((gap.to.y > gap.from.y) == m.maxY);
        if (outward) paintDimension(painter, gap.from, gap.to, 0, grouped(gap.length), true, {}, gap.length);
    }
    paintTip(painter, cursorPos + QPointF(18, -34),
             trq2("Ш %1 × Г %2 мм", grouped(zoneBox.maxX - zoneBox.minX), grouped(zoneBox.maxY - zoneBox.minY)), true);
}

// Measures the point drain to the nearer side on each axis and, outside a drag, lets the distance
// be typed.
void PlanView::paintDrainDims(QPainter& painter, const model::Room& room, const model::ShowerZone& zone,
                              const geom::Box& box, geom::Vec2 p)
{
    // In a box from 0 to 900 a drain at 300 is measured to 0 and one at 700 to 900; in the exact
    // middle the min side is taken.
    const double xSide = box.maxX - p.x >= p.x - box.minX ? box.minX : box.maxX;
    const double ySide = box.maxY - p.y >= p.y - box.minY ? box.minY : box.maxY;
    // Ids are copied because the edit callback can run after this paint, when the references may
    // no longer hold.
    const std::string roomId = room.id, zoneId = zone.id;
    // The typed distance puts the drain that far from the side, on the side of it where it lies.
    auto edit = [this, roomId, zoneId, p](bool alongX, double side) -> std::function<void(double)> {
        // An empty function leaves the dimension without an edit during a drag, when the document
        // still holds the old position.
        if (dragKind != None) return {};
        return [this, roomId, zoneId, p, alongX, side](double d) {
            geom::Vec2 moved = p;
            double& c = alongX ? moved.x : moved.y;
            // With the side at 900 and the drain at 700, a typed 150 gives 750. The other
            // coordinate is kept.
            c = c > side ? side + d : side - d;
            const nlohmann::json at{std::round(moved.x * 10.0) / 10.0, std::round(moved.y * 10.0) / 10.0};
            workspace->run({"shower.setZone", {{"room", roomId}, {"zone", zoneId}, {"drainAt", at}}},
                           trq("Трап: расстояние до края"), true);
        };
    };
    // Below half a millimetre the drain lies on the side and there is no distance worth drawing.
    if (const double dx = std::abs(p.x - xSide); dx > 0.5)
        paintDimension(painter, p, {xSide, p.y}, 0, grouped(dx), true, edit(true, xSide), dx);
    if (const double dy = std::abs(p.y - ySide); dy > 0.5)
        paintDimension(painter, p, {p.x, ySide}, 0, grouped(dy), true, edit(false, ySide), dy);
}

// Shows the dragged linear drain from its live ends; the width comes from the document, as
// dragging does not change it.
void PlanView::paintLineDrain(QPainter& painter, const model::ShowerZone& zone)
{
    const geom::Vec2 a = dragDrainA, b = dragDrainB;
    const double length = geom::length(b - a);
    // Coinciding ends have no direction, and the next line would divide by zero.
    if (length < 1e-6) return;
    const geom::Vec2 u = (b - a) * (1.0 / length);
    // Half the width across the drain, taken as at least 1 mm so the outline keeps two long sides.
    const geom::Vec2 side = geom::Vec2{-u.y, u.x} * (std::max(zone.drain.width, 1.0) / 2.0);
    QPainterPath outline;
    outline.addPolygon(QPolygonF{toScreen(a + side), toScreen(b + side), toScreen(b - side), toScreen(a - side)});
    outline.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Theme::instance().palette().blueLine, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
    paintHandle(painter, toScreen((a + b) * 0.5), zoneHandle == 8);
    paintHandle(painter, toScreen(a), zoneHandle == 9);
    paintHandle(painter, toScreen(b), zoneHandle == 10);
    double angle = std::atan2(u.y, u.x) * 180.0 / M_PI;
    // A drain has no front or back, so the angle is folded into half a turn: -30° reads 150°. From
    // 179.95° up, which would round to 180.0 at one decimal, it wraps to about 0.
    if (angle < 0) angle += 180.0;
    if (angle >= 179.95) angle -= 180.0;
    paintTip(painter, cursorPos + QPointF(18, -34), trq2("%1 мм · %2°", grouped(length), shortDecimalQ(angle, 1)), true);
}

}  // namespace qor::ui
