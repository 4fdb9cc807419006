// The gizmo's handles painted (plane squares, axis arrows, strip ends, the centre dot) and the drags
// begun on them, on the ring, on the item or inside the gizmo, reported since the press.

#include <cmath>

#include <QPainter>

#include "geom/screen_projection.h"
#include "scene/build/scene.h"
#include "ui/view3d/viewport_widget.h"

namespace qor::viewport {

namespace {

// Draws the handles and runs a drag from press to release. beginObjectDrag tries the targets in a
// fixed order and fills objectDrag_, with handleDrag_ beside it when a handle was pressed.
// dragObject then reads that state, intersects the new pointer ray with the drag's constraint and
// emits the whole offset since the press, not the step since the last move. The part number
// selects the path: nonzero is a handle, and 0 is the ring or a horizontal move of the item.
constexpr double kDragNear = 0.02;
// Entry k belongs to handle 4 + k and names the two axes that its square spans, whose colours are
// mixed for it.
constexpr std::array<std::array<int, 2>, 3> kPlaneAxes{{{0, 1}, {0, 2}, {1, 2}}};

// Averages red, green and blue in whole numbers; alpha is not carried over, so the result is
// opaque.
QColor mean(const QColor& a, const QColor& b)
{
    return {(a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2};
}

Vec3 vecOf(const std::array<double, 3>& p)
{
    return {p[0], p[1], p[2]};
}

Ray viewRay(const scene::Ray& r)
{
    return {vecOf(r.origin), vecOf(r.direction)};
}

}  // namespace

void ViewportWidget::paintGizmoHandles(QPainter& painter)
{
    if (!gizmoInteractive()) return;
    const scene::MoveGizmo axes = currentMoveAxes();
    // Stays 0 for a ring or body drag as well, so those leave all the handles on show, while a
    // handle drag hides the others.
    const int active = objectDrag_.active ? objectDrag_.part : 0;
    const auto proj = [&](Vec3 p) { return onPicture(p, kDragNear); };
    const auto shown = [&](int number) { return active == 0 || active == number; };
    const auto hot = [&](int number) { return number == hoveredHandle_ || number == active; };
    const auto lit = [&](int number) { return number == active || (active == 0 && number == hoveredHandle_); };
    // The squares come first so that the arrows and the centre dot are painted over them.
    for (int k = 0; k < 3 && axes.visible; ++k) {
        const int number = 4 + k;
        if (!axes.planeShown[k] || !shown(number)) continue;
        QPolygonF square;
        for (const Vec3& c : scene::moveGizmoPlaneCorners(axes, k)) {
            const ScreenPoint p = proj(c);
            if (p.visible) square << QPointF(p.x, p.y);
        }
        // With a corner not visible the rest would make a triangle or less, so the square is left
        // out altogether.
        if (square.size() != 4) continue;
        const QColor colour =
            lit(number) ? accent_ : mean(axisColors_[kPlaneAxes[k][0]], axisColors_[kPlaneAxes[k][1]]);
        QColor fill = colour;
        fill.setAlpha(hot(number) ? 150 : 80);
        painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(fill);
        painter.drawPolygon(square);
    }
    const ScreenPoint origin = proj(axes.origin);
    for (int j = 0; j < 3 && axes.visible && origin.visible; ++j) {
        const int number = 1 + j;
        if (!axes.axisShown[j] || !shown(number)) continue;
        // Along the axis the shaft runs from 0.15 to 0.86 of the gizmo size, leaving the centre
        // free, and the head goes on to 1.12.
        const ScreenPoint s = proj(axes.origin + axes.axes[j] * (0.15 * axes.size));
        const ScreenPoint e = proj(axes.origin + axes.axes[j] * (0.86 * axes.size));
        const ScreenPoint tip = proj(axes.origin + axes.axes[j] * (1.12 * axes.size));
        if (!s.visible || !e.visible || !tip.visible) continue;
        const QColor colour = lit(number) ? accent_ : axisColors_[j];
        painter.setPen(QPen(paper_, hot(number) ? 6.5 : 5.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawLine(QPointF(s.x, s.y), QPointF(e.x, e.y));
        painter.setPen(QPen(colour, hot(number) ? 4.0 : 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter.drawLine(QPointF(s.x, s.y), QPointF(e.x, e.y));
        const QPointF along(tip.x - e.x, tip.y - e.y);
        const double k = std::hypot(along.x(), along.y());
        // An axis pointing almost at the viewer has a head of no length on screen; stopping here
        // avoids dividing by nearly zero below.
        if (k < 1.0) continue;
        const QPointF n(-along.y() / k, along.x() / k);
        // Half the width of the head's base, at least 6 pixels: a head 20 pixels long gets 9, one
        // 10 pixels long would get 4.5 and is raised to 6.
        const double h = std::max(0.45 * k, 6.0);
        painter.setPen(QPen(paper_, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF{QPointF(tip.x, tip.y), QPointF(e.x, e.y) + n * h, QPointF(e.x, e.y) - n * h});
    }
    for (const GizmoHandle& handle : gizmo_.handles) {
        const int number = handle.atStart ? 7 : 8;
        const ScreenPoint p = proj(handle.position);
        if (!p.visible || !shown(number)) continue;
        painter.setPen(QPen(accent_, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(hot(number) ? accent_ : paper_);
        const double r = hot(number) ? 7.0 : 6.0;
        painter.drawEllipse(QPointF(p.x, p.y), r, r);
    }
    if (axes.visible && origin.visible && !objectDrag_.active) {
        painter.setPen(QPen(paper_, 1.5));
        painter.setBrush(accent_);
        painter.drawEllipse(QPointF(origin.x, origin.y), 3.5, 3.5);
    }
}

// Returns false when no handle lies under the pixel or the drag cannot start, and beginObjectDrag
// then goes on to its other targets.
bool ViewportWidget::beginHandleDrag(QPoint pos, const scene::Ray& ray)
{
    if (!gizmoInteractive()) return false;
    const scene::MoveGizmo axes = currentMoveAxes();
    const int number =
        scene::moveGizmoHandleAt(pictureCamera(), axes, gizmo_.handles, width(), height(), pos.x() + 0.5, pos.y() + 0.5);
    if (number == 0 || !scene::beginMoveDrag(axes, number, gizmo_.handles, ray, handleDrag_)) return false;
    // Starts from a fresh record so that no rotation flag, angle or plane of the previous drag
    // remains.
    objectDrag_ = ObjectDrag{};
    objectDrag_.active = true;
    objectDrag_.roomId = QString::fromStdString(gizmo_.roomId);
    objectDrag_.itemId = QString::fromStdString(gizmo_.itemId);
    objectDrag_.isLight = gizmo_.isLight;
    objectDrag_.part = number;
    return true;
}

// Tries the handles, then the ring, then the item under the pointer, then the inside of the gizmo.
// The order matters: the ring and the handles would often be lost to the item behind them if the
// mesh were asked first.
bool ViewportWidget::beginObjectDrag(QPoint pos)
{
    if (width() < 1 || height() < 1 || !shownScene_) return false;
    const scene::Ray ray = pickRay(pos);
    if (beginHandleDrag(pos, ray)) return true;
    const auto start = [&](const std::string& room, const std::string& item, Vec3 point, bool light) {
        objectDrag_ = ObjectDrag{};
        objectDrag_.active = true;
        objectDrag_.roomId = QString::fromStdString(room);
        objectDrag_.itemId = QString::fromStdString(item);
        // The drag plane passes through the pressed point, not the floor, so the spot that was
        // grabbed keeps its place under the pointer.
        objectDrag_.planeHeight = point.y;
        objectDrag_.startPoint = point;
        objectDrag_.isLight = light;
        return true;
    };
    Vec3 onBase;
    // Where the pointer's ray meets the horizontal plane of the gizmo's base; without such a point
    // neither the ring nor the inside of the gizmo can be grabbed.
    const bool baseHit = gizmo_.valid && rayPlaneY(viewRay(ray), gizmo_.base.y, onBase);
    if (gizmo_.valid && !gizmo_.isLight && baseHit) {
        const std::vector<Vec3> ring = circlePoints(gizmo_.base, gizmo_.ringRadius, 72);
        // The ring is a thin line, so a press within 8 pixels of it counts.
        if (screenDistance(pictureCamera(), ring, width(), height(), pos.x(), pos.y()) <= 8.0) {
            start(gizmo_.roomId, gizmo_.itemId, onBase, false);
            objectDrag_.rotating = true;
            objectDrag_.startAngle = planAngle(gizmo_.base, onBase);
            return true;
        }
    }
    const scene::RayHit hit = raycastIndex_.raycastMeshes(ray, true, true);
    if (hit.mesh >= 0) {
        // Objects are looked up before lights. A mesh that belongs to neither starts no drag here
        // and leaves the press to the gizmo test below.
        const scene::ScenePart* part = shownScene_->partAt(&scene::Scene::objectParts, hit.mesh, hit.triangle);
        const bool light = part == nullptr;
        if (light) part = shownScene_->partAt(&scene::Scene::lightParts, hit.mesh, hit.triangle);
        if (part) return start(part->roomId, part->id, vecOf(hit.point), light);
    }
    if (baseHit && insideGizmo(pictureCamera(), gizmo_, width(), height(), pos.x() + 0.5, pos.y() + 0.5))
        return start(gizmo_.roomId, gizmo_.itemId, onBase, gizmo_.isLight);
    return false;
}

// Expects a drag begun by beginObjectDrag. Shift or Alt sets the free flag, which is passed on
// with every report.
void ViewportWidget::dragObject(QPoint pos, Qt::KeyboardModifiers mods, bool finished)
{
    const scene::Ray ray = pickRay(pos);
    const bool free = (mods & (Qt::ShiftModifier | Qt::AltModifier)) != 0;
    const ObjectDrag& d = objectDrag_;
    const auto report = [&](double dx, double dy, double dz, double extra, int part) {
        if (d.isLight) Q_EMIT lightDragging(d.roomId, d.itemId, dx, dy, dz, extra, part, free, finished);
        else Q_EMIT objectDragging(d.roomId, d.itemId, dx, dy, dz, extra, part, free, finished);
    };
    if (d.part != 0) {
        Vec3 delta;
        if (!scene::moveDragOffset(handleDrag_, ray, delta)) return;
        if (d.part >= 7) {
            // A strip end reports only a change of length: the offset's share along the strip
            // axis, in millimetres. With axis (1, 0, 0) and offset (0.3, 0, 0) that is 300.
            Q_EMIT lightDragging(d.roomId, d.itemId, 0, 0, 0, 1000.0 * dot(delta, handleDrag_.axis), d.part, free,
                               finished);
            return;
        }
        // The scene has y up while the plan has z up, and scene z runs against plan y. An offset
        // of (0.25, 0.1, -0.5) is reported as 250, 500, 100.
        report(1000.0 * delta.x, -1000.0 * delta.z, 1000.0 * delta.y, 0.0, d.part);
        return;
    }
    Vec3 hit;
    if (!rayPlaneY(viewRay(ray), d.planeHeight, hit)) return;
    if (d.rotating) {
        // The turn is the angle around the base now minus the angle at the press; the last
        // argument marks the report as a rotation.
        Q_EMIT objectDragging(d.roomId, d.itemId, 0, 0, 0, planAngle(gizmo_.base, hit) - d.startAngle, 0, free,
                            finished, true);
        return;
    }
    report(1000.0 * (hit.x - d.startPoint.x), -1000.0 * (hit.z - d.startPoint.z), 0.0, 0.0, 0);
}

}  // namespace qor::viewport
