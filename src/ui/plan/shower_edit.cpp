// Reshaping the selected shower zone by its free sides and corners and moving, turning and
// lengthening its drain: the handle under the pointer, the drag step with its snaps and limits, and
// the one "shower.setZone" the release commits.
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Smallest width and depth in mm that dragging a side or a corner can leave.
constexpr double kMinZone = 300.0;
// Shortest linear drain in mm that dragging one of its ends can leave.
constexpr double kMinLineDrain = 100.0;

// Nearest multiple of the step: 1234 with step 10 gives 1230, and 1235 gives 1240 since halves
// round away from zero. The step must not be zero.
double roundStep(double v, double step) { return std::round(v / step) * step; }

// A two-number array rounded to a tenth of a millimetre: 1234.56 becomes 1234.6.
nlohmann::json drainPointJson(geom::Vec2 p) { return {std::round(p.x * 10.0) / 10.0, std::round(p.y * 10.0) / 10.0}; }

}  // namespace

// Returns a pointer into the open project, so it must not be kept across a change of the document;
// the methods here look the zone up anew on each call. outRoom is written only when the zone is
// found, so callers start it at null.
const model::ShowerZone* PlanView::selectedShowerZone(const model::Room** outRoom) const
{
    const desktop::Selection& pick = workspace->selection;
    if (pick.kind != 6 || !workspace->session.projectOpen) return nullptr;
    const model::Room* room = std::as_const(workspace->session.project).findRoom(pick.roomId);
    if (!room) return nullptr;
    for (const model::ShowerZone& zone : room->showerZones)
        if (zone.id == pick.itemId) {
            if (outRoom) *outRoom = room;
            return &zone;
        }
    return nullptr;
}

// Returns the handle number or -1. The hit area is a square in screen pixels, so it stays the same
// size at any zoom. The first match in the order of zoneHandles wins: sides before corners before
// the drain.
int PlanView::zoneHandleAt(QPointF point) const
{
    if (wall >= 0 || workspace->tool != Tool::Select || dragKind != None) return -1;
    const model::Room* room = nullptr;
    const model::ShowerZone* zone = selectedShowerZone(&room);
    if (!zone) return -1;
    const geom::Box box = geom::bounds(zone->polygon);
    const double hit = Theme::instance().metrics().pickRadius;
    for (int handle : zoneHandles(*room, *zone)) {
        const QPointF p = toScreen(zoneHandlePoint(handle, box, zone->drain));
        // Handles 8 to 10 belong to the drain and get 4 px more reach than the sides and corners.
        const double reach = handle >= 8 ? hit + 4.0 : hit;
        if (std::abs(p.x() - point.x()) <= reach && std::abs(p.y() - point.y()) <= reach) return handle;
    }
    return -1;
}

bool PlanView::hasLineDrain() const
{
    const model::ShowerZone* zone = selectedShowerZone();
    return zone && zone->drain.kind == model::DrainKind::Linear;
}

QString PlanView::drainDragHint(int handle) const
{
    if (handle >= 9) return trq("Тяните — конец трапа: длина и поворот, привязка к сторонам зоны и 45° (Alt — свободно)");
    if (handle == 8)
        return hasLineDrain() ? trq("Тяните — линейный трап; прилипает к сторонам зоны (Alt — без привязки, шаг 1 мм)")
                              : trq("Тяните — трап; притягивается к осям зоны (Alt — без привязки, шаг 1 мм)");
    return trq1("%1; сторона у стены стоит (Alt — шаг 1 мм)",
                handle < 4 ? trq("Тяните — свободная сторона зоны") : trq("Тяните — угол зоны"));
}

// Starts the drag and freezes the state it is measured against. The zone needs no null check,
// because a handle of 0 or more is returned only when a zone is selected.
bool PlanView::pressZoneHandle(QPointF point)
{
    const int handle = zoneHandleAt(point);
    if (handle < 0) return false;
    const model::ShowerZone* zone = selectedShowerZone();
    dragKind = DrainHandle;
    dragTarget = workspace->selection;
    zoneHandle = handle;
    // The start box and the live box begin equal, and the drain points begin at the document's
    // values, so a press released without movement yields no command in zoneCalls.
    zoneBoxFrom = zoneBox = geom::bounds(zone->polygon);
    dragDrainAt = zone->drain.at;
    dragDrainA = zone->drain.a;
    dragDrainB = zone->drain.b;
    hoverCaption.clear();
    return true;
}

// Works out the live state from the pointer and the state at the press, not from the previous
// step, so rounding does not pile up. Nothing is written to the document here; only the drag
// members change.
void PlanView::dragZoneHandle(geom::Vec2 p, Qt::KeyboardModifiers modifiers)
{
    const model::ShowerZone* zone = selectedShowerZone();
    if (!zone) return;
    const bool alt = modifiers & Qt::AltModifier;
    const double step = alt ? 1.0 : 10.0;
    if (zoneHandle >= 8 && zone->drain.kind == model::DrainKind::Linear) return dragLineDrain(*zone, p, alt);
    const geom::Box& from = zoneBoxFrom;
    if (zoneHandle == 8) {
        geom::Vec2 at{roundStep(p.x, step), roundStep(p.y, step)};
        // Turns 8 screen pixels into millimetres: at 0.1 px per mm the drain is drawn to an axis
        // from less than 80 mm away.
        const double tolerance = 8.0 / scale;
        const geom::Vec2 axes{(from.minX + from.maxX) / 2.0, (from.minY + from.maxY) / 2.0};
        // The raw pointer is tested, not the rounded one, and the axis value is taken unrounded,
        // so a zone from 0 to 905 centres its drain at 452.5.
        if (!alt && std::abs(p.x - axes.x) < tolerance) at.x = axes.x;
        if (!alt && std::abs(p.y - axes.y) < tolerance) at.y = axes.y;
        // Half the grate keeps the whole grate within the zone: a 100 mm grate in a zone from 0 to
        // 900 can have its centre between 50 and 850. This comes after the snaps, so the limit has
        // the last word.
        const double g = zone->drain.grate / 2.0;
        at.x = at.x > from.maxX - g ? from.maxX - g : at.x < from.minX + g ? from.minX + g : at.x;
        at.y = at.y > from.maxY - g ? from.maxY - g : at.y < from.minY + g ? from.minY + g : at.y;
        dragDrainAt = at;
        return;
    }
    // Starting from the box at the press leaves the sides that this handle does not move exactly
    // where they were.
    geom::Box box = from;
    const ZoneHandleAxes moves = zoneHandleAxes(zoneHandle);
    if (moves.x) {
        // The opposite side stands and the minimum size is measured from it: with minX at 1000 and
        // the pointer at 1204 the rounded 1200 gives way to 1300.
        if (moves.maxX)
            box.maxX = std::max(from.minX + kMinZone, roundStep(p.x, step));
        else
            box.minX = std::min(from.maxX - kMinZone, roundStep(p.x, step));
    }
    if (moves.y) {
        if (moves.maxY)
            box.maxY = std::max(from.minY + kMinZone, roundStep(p.y, step));
        else
            box.minY = std::min(from.maxY - kMinZone, roundStep(p.y, step));
    }
    zoneBox = box;
}

// Handle 8 shifts the whole drain at its present length and direction; 9 and 10 move one end while
// the other stays. Both read the drain from the document and write to the drag members.
void PlanView::dragLineDrain(const model::ShowerZone& zone, geom::Vec2 p, bool alt)
{
    const double step = alt ? 1.0 : 10.0;
    const geom::Vec2 a = zone.drain.a, b = zone.drain.b;
    // The floor of 1 mm avoids a division by zero when both ends coincide.
    const double length = std::max(geom::length(b - a), 1.0);
    const geom::Vec2 u = (b - a) * (1.0 / length);
    // snapLineDrain takes the left normal of a side as pointing into the zone, which holds only
    // for a counter-clockwise polygon.
    const geom::Polygon polygon = geom::ccw(zone.polygon);
    if (zoneHandle == 8) {
        geom::Vec2 c{roundStep(p.x, step), roundStep(p.y, step)};
        if (!alt) c = snapLineDrain(c, u, zone.drain.width, polygon, zoneBoxFrom, 8.0 / scale);
        dragDrainA = c - u * (length / 2.0);
        dragDrainB = c + u * (length / 2.0);
        return;
    }
    const geom::Vec2 fixed = zoneHandle == 9 ? b : a;
    geom::Vec2 v = p - fixed;
    const double reach = geom::length(v);
    geom::Vec2 direction = u;
    // With the pointer on the standing end there is no direction to derive, so the division is
    // skipped. Alt follows the pointer's angle freely.
    if (reach > 1e-9) direction = alt ? v * (1.0 / reach) : snapDrainDirection(v, polygon);
    // The length is rounded along the chosen direction, not per coordinate, so a snapped angle is
    // kept. A reach of 1234 gives 1230, and 62 is raised to 100.
    const double moved = std::max(roundStep(reach, step), kMinLineDrain);
    (zoneHandle == 9 ? dragDrainA : dragDrainB) = fixed + direction * moved;
}

// Adds at most one call to the script. It returns false and leaves the script alone when no zone
// is selected or the change is below 0.05 mm.
bool PlanView::zoneCalls(cmd::api::Script& script) const
{
    const model::Room* room = nullptr;
    const model::ShowerZone* zone = selectedShowerZone(&room);
    if (!zone) return false;
    const model::ShowerDrain& drain = zone->drain;
    const bool line = drain.kind == model::DrainKind::Linear;
    nlohmann::json args{{"room", room->id}, {"zone", zone->id}};
    // Either end or the middle of a linear drain commits both ends, since moving the middle
    // changes both.
    if (zoneHandle >= 8 && line) {
        if (geom::length(dragDrainA - drain.a) + geom::length(dragDrainB - drain.b) < 0.05) return false;
        args["drainA"] = drainPointJson(dragDrainA);
        args["drainB"] = drainPointJson(dragDrainB);
    } else if (zoneHandle == 8) {
        if (geom::length(dragDrainAt - drain.at) < 0.05) return false;
        args["drainAt"] = drainPointJson(dragDrainAt);
    } else {
        const geom::Box& f = zoneBoxFrom;
        const geom::Box& t = zoneBox;
        // Adds up the shifts of the two opposite corners, which between them cover all four sides.
        if (std::hypot(t.minX - f.minX, t.minY - f.minY) + std::hypot(t.maxX - f.maxX, t.maxY - f.maxY) < 0.05) return false;
        // The zone is written as a rectangle, corner after corner round the box. Side and corner
        // handles are offered for box-like zones alone, so no other outline is replaced here.
        args["polygon"] = {{t.minX, t.minY}, {t.maxX, t.minY}, {t.maxX, t.maxY}, {t.minX, t.maxY}};
        // The drain keeps its relative place in the resized zone: at x = 450 in a box from 0 to
        // 900 it goes to 600 when the box grows to 1200.
        if (line) {
            args["drainA"] = drainPointJson(mapToBox(drain.a, f, t));
            args["drainB"] = drainPointJson(mapToBox(drain.b, f, t));
        } else {
            args["drainAt"] = drainPointJson(mapToBox(drain.at, f, t));
        }
    }
    script.calls.push_back({"shower.setZone", args});
    return true;
}

}  // namespace qor::ui
