// The brush on the canvas: the face under the pointer (the current room first, then the face of a
// plan wall), its outline and caption, the click that lays the brush or takes a face's finish, a tile
// dragged in from the catalogue, the brush cursor, and the click the inspector's face pick waits for.
#include <algorithm>

#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "base/ids.h"
#include "desktop/interact/room_fit.h"
#include "desktop/session/session.h"
#include "ui/drag_formats.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/tr_qt.h"
#include "ui/workspace/idle_hints.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// The pointer leads into the cache, and the first call after a change of document or catalogue
// empties it. Use the result at once and do not keep it across an edit.
const desktop::PlanGeometry* PlanView::brushGeometry(const std::string& roomId)
{
    const desktop::Session& session = workspace->session;
    if (!session.projectOpen) return nullptr;
    const std::pair<std::uint64_t, std::uint64_t> key{session.documentVersion, session.catalogVersion};
    // The geometry is built from the room and the catalogue, so a new version of either makes the
    // entries of all rooms stale, not just the one asked for.
    if (key != brushGeometryKey) {
        brushGeometryCache.clear();
        brushGeometryKey = key;
    }
    if (auto it = brushGeometryCache.find(roomId); it != brushGeometryCache.end()) return &it->second;
    const model::Room* room = session.project.findRoom(roomId);
    if (!room) return nullptr;
    // The entry is created only once the room is known to exist, so an unknown id leaves no empty
    // geometry behind for a later call to find.
    desktop::PlanGeometry& geometry = brushGeometryCache[roomId];
    buildPlanGeometry(geometry, *room, session.catalog);
    return &geometry;
}

desktop::BrushTarget PlanView::brushTargetAt(QPointF point)
{
    if (!workspace->session.projectOpen) return {};
    const geom::Vec2 mm = toWorld(point);
    // Five screen pixels in millimetres: 50 mm at 0.1 px per mm.
    const double tolerance = 5.0 / scale;
    if (wall >= 0) {
        const desktop::PlanGeometry* g = brushGeometry(workspace->roomId);
        if (!g) return {};
        // The floor under the strip is the plan's floor turned: its faces are picked as on the plan.
        if (onStripFloor(point)) {
            const std::optional<geom::Vec2> onFloor = stripFloorPoint(point);
            // A point that maps to no place on the floor gives an empty target, not the wall face
            // behind it.
            return onFloor ? g->pickInPlan(*onFloor, tolerance, false) : desktop::BrushTarget{};
        }
        // The floor view shows a face that no wall holds: it is picked as a click selects it.
        if (isFloorView()) {
            const desktop::Selection hit = pickAt(point);
            return hit.kind == 2 ? desktop::targetForSelection(*g, hit) : desktop::BrushTarget{};
        }
        return g->pickOnWall(wall, mm, tolerance);
    }
    std::vector<const model::Room*> rooms = visibleRooms();
    // The current room moves to the front and the others keep their order, so where several rooms
    // answer for a point the current one wins.
    std::stable_partition(rooms.begin(), rooms.end(),
                          [&](const model::Room* room) { return room->id == workspace->roomId; });
    const bool drawsWalls = workspace->canDrawWalls();
    for (const model::Room* room : rooms)
        if (const desktop::PlanGeometry* g = brushGeometry(room->id)) {
            desktop::BrushTarget target = g->pickInPlan(mm, tolerance, !drawsWalls);
            // A target counts only with both a room and a surface key. The hover outline and the
            // catalogue drop apply the same test.
            if (!target.roomId.empty() && !target.surfaceKey.empty()) return target;
        }
    // Faces of plan walls are tried only after all the rooms have declined, so a room's own face
    // wins over the wall beside it.
    if (!drawsWalls) return {};
    const desktop::Selection hit = pickAt(point);
    if (hit.kind != 8 || hit.index < 0 || hit.roomId.empty()) return {};
    const desktop::PlanGeometry* g = brushGeometry(hit.roomId);
    return g ? desktop::targetForSelection(*g, hit) : desktop::BrushTarget{};
}

void PlanView::brushHoverMove(QPointF point)
{
    // Stored before the repaint, because paintBrushHover places its caption by it.
    cursorPos = point;
    workspace->setBrushHover(brushTargetAt(point));
    update();
}

bool PlanView::brushPress(QMouseEvent* event)
{
    // With no brush in hand, or with another button, the press is left to the caller.
    if (workspace->brush.empty() || event->button() != Qt::LeftButton) return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    workspace->pickMaterial(brushTargetAt(event->position()), mods.testFlag(Qt::ShiftModifier),
                            mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::AltModifier));
    // The click may have changed what lies under the pointer, so the hover is worked out again
    // without waiting for the next mouse move.
    brushHoverMove(event->position());
    return true;
}

void PlanView::skuDragMove(QDragMoveEvent* event)
{
    StripScope scope(this, event->position());
    cursorPos = event->position();
    const desktop::BrushTarget target = brushTargetAt(cursorPos);
    workspace->setBrushHover(target);
    update();
    // The answer to each move tells the drag source whether a drop is possible here, which also
    // decides the cursor the user sees.
    if (!target.roomId.empty() && !target.surfaceKey.empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

bool PlanView::skuDrop(QDropEvent* event)
{
    StripScope scope(this, event->position());
    const std::string sku = QString::fromUtf8(event->mimeData()->data(kSkuMime)).toStdString();
    // The face is found from the drop's own position, not from the last hover, which may lag
    // behind.
    const desktop::BrushTarget target = brushTargetAt(event->position());
    // Cleared before the test below, so a refused drop does not leave its outline on the canvas.
    workspace->setBrushHover({});
    if (target.roomId.empty() || target.surfaceKey.empty()) return false;
    return workspace->applyBrush(target, sku, event->modifiers().testFlag(Qt::ShiftModifier));
}

QCursor PlanView::brushCursor()
{
    const double ratio = qApp->devicePixelRatio();
    // The pixmap is made in device pixels, 48 at a ratio of 1.5. Setting its ratio afterwards lets
    // the drawing below use coordinates of a 32-unit square.
    const int side = static_cast<int>(std::lround(32 * ratio));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    const Theme::Palette& palette = Theme::instance().palette();
    const QPixmap halo = renderIcon(QStringLiteral("brush"), 24, palette.roomFill, ratio);
    const QPixmap icon = renderIcon(QStringLiteral("brush"), 24, palette.brand.darker(150), ratio);
    QPainter painter(&pixmap);
    // The pale icon is laid one unit to the left, right, top and bottom of (4, 3), where the dark
    // one follows. This forms a rim that keeps the cursor visible on dark surfaces.
    for (const QPoint at : {QPoint(3, 3), QPoint(5, 3), QPoint(4, 2), QPoint(4, 4)}) painter.drawPixmap(at, halo);
    painter.drawPixmap(QPoint(4, 3), icon);
    painter.end();
    // The hot spot lies near the lower left corner of the 24-unit icon drawn at (4, 3), so moving
    // the icon means moving these numbers as well.
    return QCursor(pixmap, 6, 25);
}

QString PlanView::brushHint() { return decorPickHint(); }

void PlanView::paintBrushHover(QPainter& painter)
{
    const desktop::BrushTarget& target = workspace->brushHover;
    if (target.roomId.empty() || target.surfaceKey.empty()) return;
    // The hover keeps only ids and a label, so the room it names may have gone since. Null then
    // means nothing is outlined.
    const desktop::PlanGeometry* g = brushGeometry(target.roomId);
    if (!g) return;
    // The floor view lies in plan coordinates: its faces are outlined as on the plan.
    const desktop::TargetOutline outline =
        wall < 0 || isFloorView() ? g->planOutline(target) : g->wallOutline(wall, target);
    if (outline.shapes.empty() && outline.segments.empty()) return;
    const QColor accent = Theme::instance().palette().brand;
    painter.save();
    painter.setTransform(viewTransform());
    QColor fill = accent;
    fill.setAlphaF(0.3);
    QPen edge(accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The painter works in plan millimetres here; a cosmetic pen keeps its width in pixels.
    edge.setCosmetic(true);
    for (const geom::Shape& shape : outline.shapes) {
        QPainterPath path = shapePath(shape);
        // With the odd-even rule, holes in a face stay unfilled whichever way their outlines run.
        path.setFillRule(Qt::OddEvenFill);
        painter.fillPath(path, fill);
        painter.strokePath(path, edge);
    }
    edge.setWidthF(5);
    painter.setPen(edge);
    for (const desktop::OutlineSegment& s : outline.segments) painter.drawLine(QPointF(s.a.x, s.a.y), QPointF(s.b.x, s.b.y));
    painter.restore();
    // Drawn after the restore, because the caption is placed in screen pixels and not in
    // millimetres.
    if (!target.label.empty()) paintTip(painter, cursorPos + QPointF(16, 20), QString::fromStdString(target.label), true);
}

bool PlanView::viewPickClick(geom::Vec2 point)
{
    if (!workspace->toolSettings.pickHandler) return false;
    std::string roomId = workspace->roomId;
    // On the plan this key is replaced below by the floor's, since a click there picks the floor
    // of the room under it.
    std::string key = model::wallKey(wall);
    if (wall < 0) {
        roomId = desktop::roomAt(workspace->session.project, point, workspace->roomId);
        key = model::floorKey();
    }
    // A click outside any room is used up with a message, and the handler stays in place, so the
    // user can simply click again.
    if (roomId.empty()) {
        Q_EMIT workspace->message(trq("Щёлкните по плитке помещения"), 1);
        return true;
    }
    // The handler is called through a copy because it may replace or clear the stored one while it
    // runs, which would destroy the function being executed.
    const ToolSettings::PickHandler pick = workspace->toolSettings.pickHandler;
    // False from the handler ends the pick: the handler is dropped and the cursor reset. True
    // keeps it waiting for a further click.
    if (!pick(roomId, key, point)) {
        workspace->toolSettings.pickHandler = {};
        unsetCursor();
    }
    update();
    return true;
}

}  // namespace qor::ui
