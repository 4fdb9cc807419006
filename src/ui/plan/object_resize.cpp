// Resizing the selected object on the plan by its side and front handles, or by a size typed during
// the drag: the handles, the drag step on the object's size step, the free distance in front of the
// moved side and the "object.resize" (and "object.transform") calls.
#include <cmath>
#include <limits>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "desktop/interact/footprint_edit.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/object_geometry.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The lower limit for dragged and typed sizes alike, in millimetres. The message in resizeKey
// spells the number out, so the two must change together.
constexpr double kMinSize = 20.0;

// In the object's own frame the origin is the middle of its back edge, x runs along the width and
// the front lies at negative y. For 600 by 400 the handles 0, 1 and 2 are at (300, -200), (-300,
// -200) and (0, -400).
geom::Vec2 handleLocal(int handle, double w, double d)
{
    if (handle == 0) return {w / 2.0, -d / 2.0};
    if (handle == 1) return {-w / 2.0, -d / 2.0};
    return {0.0, -d};
}

geom::Vec2 handleOutward(int handle) { return handle == 0 ? geom::Vec2{1, 0} : handle == 1 ? geom::Vec2{-1, 0} : geom::Vec2{0, -1}; }

// Takes the nearest hit over all edges, the modulo closing the outline from the last point to the
// first. An empty polygon gives infinity, which the minimum in resizeClearance ignores.
double edgeHit(const geom::Polygon& polygon, geom::Vec2 origin, geom::Vec2 direction)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < polygon.size(); ++i)
        best = std::min(best, desktop::rayHitDistance(origin, direction, polygon[i], polygon[(i + 1) % polygon.size()]));
    return best;
}

}  // namespace

// Distance from the point along the direction to the nearest of the room's contour, solids, shower
// zones and other objects. It can be infinite, so a caller must bound it before drawing.
double resizeClearance(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                       geom::Vec2 point, geom::Vec2 direction)
{
    double best = edgeHit(room.contour, point, direction);
    for (const model::Solid& solid : room.solids) best = std::min(best, edgeHit(solid.footprint, point, direction));
    for (const model::ShowerZone& zone : room.showerZones) best = std::min(best, edgeHit(zone.polygon, point, direction));
    for (const model::Object& other : room.objects) {
        // The object itself and members of its group are no obstacles. The check for an empty
        // group matters: without it all ungrouped objects would count as one group and be skipped.
        if (other.id == object.id || (!object.group.empty() && other.group == object.group)) continue;
        if (const model::Asset* asset = catalog.findAsset(other.asset))
            best = std::min(best, edgeHit(model::objectFootprint(other, *asset), point, direction));
    }
    return best;
}

// The asset is looked up only once the object is found, so a non-null asset implies a non-null
// object. Callers rely on this and test the asset alone.
PlanView::ObjectAsset PlanView::selectedObjectAsset() const
{
    ObjectAsset found;
    found.object = workspace->selectedObject(&found.room);
    if (found.object) found.asset = workspace->session.catalog.findAsset(found.object->asset);
    return found;
}

// Answers -1 outside the plan, with another tool or during a drag. The reach is compared in screen
// coordinates, so handles are equally easy to grab at every zoom; where they overlap, the lower
// number wins and a side handle comes before the front one.
int PlanView::resizeHandleAt(QPointF point) const
{
    if (wall >= 0 || workspace->tool != Tool::Select || dragKind != None) return -1;
    const ObjectAsset selected = selectedObjectAsset();
    if (!selected.asset) return -1;
    const std::array<double, 3> size = model::objectSize(*selected.object, *selected.asset);
    const double reach = Theme::instance().metrics().pickRadius;
    for (int handle = 0; handle < 3; ++handle) {
        const QPointF p = toScreen(model::objectToRoom(*selected.object, handleLocal(handle, size[0], size[1])));
        if (std::abs(p.x() - point.x()) <= reach && std::abs(p.y() - point.y()) <= reach) return handle;
    }
    return -1;
}

QString PlanView::resizeHint(int handle)
{
    return trq1("%1 (Shift — шаг 10 мм, Alt — 1 мм; цифры и Enter — точно)",
                handle == 2 ? trq("Тяните — глубина изделия") : trq("Тяните — ширина изделия"));
}

bool PlanView::pressResizeHandle(QPointF point)
{
    const int handle = resizeHandleAt(point);
    if (handle < 0) return false;
    // No null check is needed here: resizeHandleAt returns a handle only when the object and its
    // asset were found.
    const ObjectAsset selected = selectedObjectAsset();
    const std::array<double, 3> size = model::objectSize(*selected.object, *selected.asset);
    dragKind = ObjectResize;
    dragTarget = workspace->selection;
    resizeHandle = handle;
    // Both ends start at the current size, so a press released without movement makes resizeCalls
    // report nothing to do.
    resizeFrom = resizeTo = handle == 2 ? size[1] : size[0];
    resizeTyped.clear();
    hoverCaption.clear();
    return true;
}

void PlanView::dragResize(geom::Vec2 pointer, Qt::KeyboardModifiers modifiers)
{
    const ObjectAsset selected = selectedObjectAsset();
    if (!selected.asset) return;
    // Subtracting the mapped origin from the mapped unit points leaves the object's axes as
    // directions in the room, whatever its position and rotation. The dot products then give the
    // pointer in the object's own frame.
    const geom::Vec2 o = model::objectToRoom(*selected.object, {0, 0});
    const geom::Vec2 x = model::objectToRoom(*selected.object, {1, 0}) - o;
    const geom::Vec2 y = model::objectToRoom(*selected.object, {0, 1}) - o;
    const double u = geom::dot(pointer - o, x), v = geom::dot(pointer - o, y);
    // The size is measured from the side that stays put, which lies half the starting width from
    // the origin, or at the origin for depth. With a width of 600 and the pointer at u = 420,
    // handle 0 gives 300 + 420 = 720, which furniture's step of 50 rounds to 700.
    const double raw = resizeHandle == 0 ? resizeFrom / 2.0 + u : resizeHandle == 1 ? resizeFrom / 2.0 - u : -v;
    const double step = (modifiers & Qt::AltModifier)     ? 1.0
                        : (modifiers & Qt::ShiftModifier) ? 10.0
                        : selected.asset->kind == "furniture" ? 50.0
                                                              : 10.0;
    // The limit is applied after rounding, so a pointer dragged past the opposite side, where raw
    // is negative, holds the size at the minimum.
    resizeTo = std::max(std::round(raw / step) * step, kMinSize);
    // Moving the pointer again discards whatever was typed, so the caption returns to the dragged
    // size.
    resizeTyped.clear();
}

// Appends the calls that turn resizeFrom into resizeTo. Returns false and leaves the script
// untouched when there is no object or the size has not changed.
bool PlanView::resizeCalls(cmd::api::Script& script) const
{
    const ObjectAsset selected = selectedObjectAsset();
    if (!selected.asset || std::abs(resizeTo - resizeFrom) < 1e-9) return false;
    const std::string& roomId = selected.room->id;
    const model::Object& object = *selected.object;
    script.calls.push_back({"object.resize",
                            {{"room", roomId}, {"object", object.id}, {resizeHandle == 2 ? "depth" : "width", resizeTo},
                             {"proportional", false}}});
    // Depth grows from the back edge, where the object's origin lies, so its position needs no
    // correction.
    if (resizeHandle == 2) return true;
    // The object moves by half the change towards the dragged side, so the opposite side stays put.
    const double s = resizeHandle == 0 ? 1.0 : -1.0;
    // Widening 600 to 700 by handle 1 moves the origin to local x = -50; the right side is then at
    // -50 + 350 = 300, where it was.
    const geom::Vec2 p = model::objectToRoom(object, {s * (resizeTo - resizeFrom) / 2.0, 0.0});
    nlohmann::json move{{"room", roomId}, {"object", object.id}, {"x", p.x}, {"y", p.y}};
    if (object.wall >= 0) move["wall"] = object.wall;
    script.calls.push_back({"object.transform", move});
    return true;
}

// Takes keys only during a resize drag. Typed text is just collected and shown; it becomes the
// size on Enter, and a rejected entry leaves the drag running so it can be corrected.
bool PlanView::resizeKey(QKeyEvent* event)
{
    if (dragKind != ObjectResize) return false;
    const int key = event->key();
    const QString text = event->text();
    if (key == Qt::Key_Backspace) {
        resizeTyped.chop(1);
        update();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const ExprResult typed = evalLength(resizeTyped.toStdString(), LengthUnit::mm);
        if (resizeTyped.isEmpty()) {
            Q_EMIT workspace->message(trq("Наберите размер, мм"), 1);
        } else if (!typed.ok || typed.value < kMinSize) {
            Q_EMIT workspace->message(trq("Размер не меньше 20 мм"), 1);
        } else {
            resizeTo = typed.value;
            cmd::api::Script script;
            // The calls are built while the drag's state still stands; only then is the drag ended
            // and the script run.
            const bool any = resizeCalls(script);
            cancelToolMode();
            if (any) workspace->execute(script, true);
        }
        return true;
    }
    static const QStringList signs{QStringLiteral(","), QStringLiteral("."), QStringLiteral("+"), QStringLiteral("-"),
                                   QStringLiteral("*")};
    if (!text.isEmpty() && (text[0].isDigit() || signs.contains(text))) {
        resizeTyped += text;
        update();
        return true;
    }
    return false;
}

// Without a drag it paints the three handles of the selected object. During a resize it paints
// only the dragged handle at its future place, the free distance ahead of it and the size caption.
void PlanView::paintTypedSize(QPainter& painter)
{
    if (wall >= 0 || workspace->tool != Tool::Select || (dragKind != None && dragKind != ObjectResize)) return;
    const ObjectAsset selected = selectedObjectAsset();
    if (!selected.asset) return;
    const model::Object& object = *selected.object;
    const std::array<double, 3> size = model::objectSize(object, *selected.asset);
    if (dragKind == None) {
        for (int handle = 0; handle < 3; ++handle)
            paintHandle(painter, toScreen(model::objectToRoom(object, handleLocal(handle, size[0], size[1]))), false);
        return;
    }
    geom::Vec2 local = handleLocal(resizeHandle, size[0], size[1]);
    // The handle is placed from the fixed side: for 600 dragged to 700, handle 0 sits at 700 - 300
    // = 400 and handle 1 at 300 - 700 = -400.
    if (resizeHandle == 0) local.x = resizeTo - size[0] / 2.0;
    if (resizeHandle == 1) local.x = size[0] / 2.0 - resizeTo;
    if (resizeHandle == 2) local.y = -resizeTo;
    const geom::Vec2 h = model::objectToRoom(object, local);
    paintHandle(painter, toScreen(h), true);
    const geom::Vec2 ahead = model::objectToRoom(object, local + handleOutward(resizeHandle)) - h;
    const geom::Vec2 d = ahead * (1.0 / std::max(geom::length(ahead), 1e-9));
    const double free = resizeClearance(*selected.room, workspace->session.catalog, object, h, d);
    // The upper bound also drops an infinite clearance, and the lower one a side that already
    // touches its obstacle.
    if (free > 0.5 && free <= 6000.0) paintDimension(painter, h, h + d * free, 0, mmText(free), true, {}, free);
    const QString prefix = resizeHandle == 2 ? trq("Г ") : trq("Ш ");
    const QString caption = resizeTyped.isEmpty() ? trq2("%1%2 мм", prefix, mmText(resizeTo))
                                                  : trq2("%1%2 мм · Enter", prefix, resizeTyped);
    const QPointF s = toScreen(h);
    // The outward direction is taken between two mapped screen points, so the caption's side
    // follows the object's rotation as it is seen.
    const QPointF t = toScreen(model::objectToRoom(object, local + handleOutward(resizeHandle) * 10.0)) - s;
    const double tl = std::max(std::hypot(t.x(), t.y()), 1e-9);
    QPointF at = s + QPointF(18, -10);
    if (std::abs(t.y() / tl) > 0.5) {
        at = s + QPointF(14, -10);
    } else if (t.x() / tl < 0) {
        // paintTip makes its bubble 14 wider than the text, so shifting by w + 14 + 18 ends the
        // bubble 18 pixels left of the handle: a text of 80 starts at -112 and ends at -18.
        const double w = QFontMetricsF(Theme::instance().numberFont(12, 400)).horizontalAdvance(caption);
        at = s + QPointF(-18 - (w + 14), -10);
    }
    paintTip(painter, at, caption, false);
}

}  // namespace qor::ui
