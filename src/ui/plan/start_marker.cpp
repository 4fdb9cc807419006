// The layout start marker of the selected tiled face: which face shows it, its axes and its typed
// edge distances, the anchor snap of a dragged start, S to put the start under the pointer, and the
// hover tips of narrow cuts.
#include <algorithm>
#include <cmath>
#include <utility>

#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "desktop/interact/elevation_edit.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "layout/layout_params.h"
#include "surface/resolve_surface.h"
#include "surface/face_list.h"
#include "ui/kit/theme.h"
#include "ui/plan/dash_lines.h"
#include "ui/plan/halo_text.h"
#include "ui/plan/kept_drawing.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

QColor faded(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

std::string modeName(layout::AnchorMode mode) { return layout::anchorModeName(mode); }

}  // namespace

// True when the selection stands for this face as a whole. Kind 2 names the face directly and must
// carry no item and index -1; kinds 3 and 8 give a wall by its index, which is compared through
// the wall's key.
bool PlanView::isStartFaceSelected(const std::string& roomId, const std::string& surfaceKey) const
{
    if (lineMode && surfaceKey == "floor") return false;
    const desktop::Selection& pick = workspace->selection;
    if (pick.roomId != roomId) return false;
    if (pick.kind == 2) return pick.surface == surfaceKey && pick.itemId.empty() && pick.index == -1;
    if (pick.kind == 3 || pick.kind == 8) return pick.index >= 0 && model::wallKey(pick.index) == surfaceKey;
    return false;
}

// Falls back to a default start when the room or the face is not found; callers test valid before
// they take over its alignment.
desktop::LayoutStart PlanView::layoutStartAt(const std::string& roomId, const std::string& surfaceKey)
{
    const model::Room* room = roomFor(roomId);
    if (!room) return {};
    for (const model::ResolvedSurface& face : surfacesFor(*room))
        if (face.surface.key == surfaceKey) return desktop::layoutStartOf(face);
    return {};
}

// Returns the point to use and a label naming what it snapped to; the label is empty when nothing
// is snapped to.
PlanView::AnchorSnap PlanView::snapStartAnchor(const desktop::Selection& face, geom::Vec2 point, bool free)
{
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(face.roomId) : nullptr;
    if (!room) return {point, {}};
    const std::string key = face.roomId + "|" + face.surface;
    // The targets are kept per face and document version, so repeated calls for one face do not
    // work them out again. A new member that influences the targets must enter this test too, or
    // old ones would be used.
    if (key != startTargetsKey || workspace->session.documentVersion != startTargetsVersion) {
        // Cleared first, so a face that is not among the room's surfaces ends with no targets
        // rather than those of the previous face.
        startTargets.clear();
        for (const model::Surface& s : model::surfacesOf(*room))
            if (s.key == face.surface) startTargets = desktop::startTargetsOf(*room, s, workspace->session.catalog);
        startTargetsKey = key;
        startTargetsVersion = workspace->session.documentVersion;
    }
    // Free placement rounds to a tenth of a millimetre and skips the snap.
    if (free) return {{desktop::roundTenth(point.x), desktop::roundTenth(point.y)}, {}};
    // The reach is 8 screen pixels in millimetres, so zooming in makes the snap finer: 80 mm at
    // 0.1 px per mm, 8 mm at 1.
    const layout::SnappedAnchor snapped = layout::anchorSnap(point, startTargets, 8.0 / scale, 5.0);
    return {snapped.point, QString::fromStdString(layout::anchorLabel(snapped))};
}

// Settles where the start is, then draws axes, disc, handles and edge distances round it in widget
// pixels. A region's own marker takes precedence and ends the method.
void PlanView::paintStartMarker(QPainter& painter)
{
    if (paintRegionStartMarker(painter)) return;
    std::string key;
    std::string roomId;
    std::optional<geom::Vec2> at = startPointTarget(&key, &roomId);
    if (!at) return;
    const desktop::LayoutStart s = layoutStartAt(roomId, key);
    const bool moving = dragKind == StartPoint || dragKind == LayoutMove;
    // Until the pointer has really moved, a press shows the start as the document has it. The
    // surface is compared so that a drag on another face does not move this marker.
    const bool dragged = dragMoved && dragTarget.surface == key && (moving || dragKind == LayoutRotate);
    if (dragged && dragKind == StartPoint) at = dragValue;
    // For a moved layout dragValue is a shift to add to the anchor, whereas for a dragged start it
    // is the point itself.
    if (dragged && dragKind == LayoutMove) at = dragValue + startAnchor.point;
    // A face being dragged shows its marker even if it is not the selected one.
    if (!dragged && !isStartFaceSelected(roomId, key)) return;
    const Theme& theme = Theme::instance();
    const QColor brand = theme.palette().brand;
    const QPointF p = toScreen(*at);
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double a = dragged && dragKind == LayoutRotate ? dragAngle : s.angle;
    // Negated because y runs down in widget pixels: an angle of 90° gives u = (0, -1), which
    // points up on the screen.
    const double theta = -a * M_PI / 180.0;
    // The widget's diagonal makes the axes cross the whole view from any point in it, so a dragged
    // start can be lined up with distant joints or edges.
    const double length = dragged ? std::hypot(width(), height()) : theme.metrics().startMarkerSize;
    const QPointF u(std::cos(theta), std::sin(theta));
    const QPointF v(-std::sin(theta), std::cos(theta));
    const QPen axes(faded(brand, 0.55), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    // While a zoom settles the marker keeps its size on every frame: its axes are drawn as dash lines
    // and its disc is copied as a picture placed on the nearest whole device pixel.
    const bool settling = repaintTimer.isActive() && !dragged;
    QPainterPath cross;
    cross.moveTo(p - length * u);
    cross.lineTo(p + length * u);
    cross.moveTo(p - length * v);
    cross.lineTo(p + length * v);
    // The plain lines also serve as the fallback when strokeDashLines reports that it did not
    // draw.
    if (!settling || !strokeDashLines(painter, cross, axes)) {
        painter.setPen(axes);
        painter.drawLine(p - length * u, p + length * u);
        painter.drawLine(p - length * v, p + length * v);
    }
    // A start set by hand has a solid brand dot; an automatic or invalid one gets the chip colour.
    const QColor fill = s.valid && !s.autoStart ? brand : theme.palette().chip;
    // Takes its painter as a parameter, since it is either called directly or handed to
    // paintPlaced.
    const auto disc = [&](QPainter& q) {
        q.setPen(Qt::NoPen);
        q.setBrush(faded(brand, 0.22));
        q.drawEllipse(p, 12, 12);
        q.setPen(QPen(brand, 2));
        q.setBrush(fill);
        q.drawEllipse(p, 5, 5);
        q.setPen(QPen(brand, 1.6));
        for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) q.drawLine(p + 18 * d, p + 7 * d);
    };
    if (settling) {
        // The key holds what changes the picture here: both colours and the point. Anything new
        // that alters the disc's look has to be added to it.
        const KeptDrawingKey key{{colourHigh(brand), colourLow(brand), colourHigh(fill), colourLow(fill)}, {}, {}, {p}};
        // The 40 px square has to contain the disc's arms, which reach 18 px from the centre plus
        // half their pen.
        paintPlaced(painter, key, painter.combinedTransform().mapRect(QRectF(p - QPointF(20, 20), QSizeF(40, 40))), disc);
    } else {
        disc(painter);
    }
    painter.restore();
    paintLayoutHandles(painter, p);
    // Registered before the distances, so that the marker's square is known by the time their
    // labels are placed.
    addLabelObstacle(QRectF(p - QPointF(13, 13), QSizeF(26, 26)));
    // The selection built here names the whole face, in the form isStartFaceSelected accepts for
    // kind 2.
    paintStartDistances(painter, {2, roomId, key, "", -1}, *at, s);
    if (dragged && !dragLabel.isEmpty()) paintTip(painter, p + QPointF(18, -34), dragLabel, true);
}

// Measures from the start to the face's edges in four directions and draws a dimension for each,
// typed in place when no drag is running.
void PlanView::paintStartDistances(QPainter& painter, const desktop::Selection& face, geom::Vec2 point,
                                   const desktop::LayoutStart& s)
{
    const model::Room* room = roomFor(face.roomId);
    if (!room) return;
    for (const model::ResolvedSurface& f : surfacesFor(*room)) {
        if (f.surface.key != face.surface) continue;
        const layout::StartMarker marker = layout::anchorMarker(geom::Shape{f.surface.outline, f.surface.holes}, point, 50000);
        // The order left, right, down, up is shared with the directions below and with the index
        // that editStartDistance decodes; the three must change together.
        const std::array<layout::RayHit, 4> rays{marker.left, marker.right, marker.down, marker.up};
        const QFontMetricsF labelFont(Theme::instance().numberFont(12, 400));
        const bool manual = s.valid && !s.autoStart;
        // A start set by hand keeps its alignment when a distance is typed. For an automatic one
        // Joint is passed on both axes.
        const std::array<layout::AnchorMode, 2> modes{manual ? s.start.x : layout::AnchorMode::Joint,
                                                     manual ? s.start.y : layout::AnchorMode::Joint};
        const std::array<geom::Vec2, 4> along{geom::Vec2{-1, 0}, geom::Vec2{1, 0}, geom::Vec2{0, -1}, geom::Vec2{0, 1}};
        for (int i = 0; i < 4; ++i) {
            const layout::RayHit& ray = rays[i];
            // No dimension where the ray meets no edge or the edge is less than half a millimetre
            // away.
            if (!ray.hit || ray.distance < 0.5) continue;
            std::function<void(double)> edit;
            // During a drag the function stays empty and the distance cannot be typed. The values
            // are captured by copy because the edit can run after this paint.
            if (dragKind == None)
                edit = [this, face, rays, point, i, modes](double d) { editStartDistance(face, rays, point, i, modes, d); };
            // A label that does not fit on its line beside the marker's 26 px square would cover the
            // marker and its neighbours: it goes past the edge instead.
            const QPointF a = toScreen(point), b = toScreen(ray.point);
            // Compared in pixels: a text 30 px wide needs 30 + 8 + 26 = 64 px between start and
            // edge, and below that the label moves outside.
            if (std::hypot(b.x() - a.x(), b.y() - a.y()) < labelFont.horizontalAdvance(mmText(ray.distance)) + 8 + 26)
                paintShortStartDistance(painter, point, along[std::size_t(i)], ray, std::move(edit));
            else
                paintDimension(painter, point, ray.point, 0, mmText(ray.distance), true, std::move(edit), ray.distance);
        }
        return;
    }
}

// Works out three places for a label that does not fit between marker and edge and offers them in
// order of preference.
void PlanView::paintShortStartDistance(QPainter& painter, geom::Vec2 point, geom::Vec2 along, const layout::RayHit& ray,
                                       std::function<void(double)> edit)
{
    const QString text = mmText(ray.distance);
    const QPointF A = toScreen(point), B = toScreen(ray.point);
    const double len = std::hypot(B.x() - A.x(), B.y() - A.y());
    // Under 4 px the dimension line is left out and the label stands alone.
    if (len >= 4) paintDimensionLines(painter, A, B, 0, Theme::instance().palette().brand);
    // The ray's way on the screen, known also when the edge lies under the marker's centre.
    const QPointF step = toScreen(point + along) - A;
    // The step is one unit of the face's own axis, so its length depends on the zoom; dividing by
    // it leaves just the direction. The test below also turns away a value that is not a number.
    const double stepLength = std::hypot(step.x(), step.y());
    if (!(stepLength > 0)) return;
    const QPointF d = step / stepLength;
    const double w = textAdvance(Theme::instance().numberFont(12, 400), text) + 8;
    const double ax = std::abs(d.x()), ay = std::abs(d.y());
    // Half of the chip's extent along and across the ray. For a level ray these are w/2 and 8, for
    // an upright one 8 and w/2, and a slanted ray blends the two.
    const double alongHalf = (ax * w + ay * 16) / 2, acrossHalf = (ay * w + ax * 16) / 2;
    // The chip's centre lies past the edge or past the marker's square, whichever reaches further,
    // by a gap and half the chip's own extent along the ray; beside the axis it keeps clear of the
    // shift arrow on it (9 px round a point 27 px out), whose presses the chip would take.
    const QPointF c = A + (std::max(len, 13.0 * (ax + ay)) + 4 + alongHalf) * d;
    // Turns the ray to reading direction, rightwards or upwards, so that the side derived from it
    // is above a level ray and left of an upright one, whichever way the ray points.
    const QPointF r = d.x() < -1e-9 || (ax <= 1e-9 && d.y() > 0) ? -d : d;
    const QPointF side = (acrossHalf + 10) * QPointF(r.y(), -r.x());
    // The last place is on the axis, beyond the arrow's far rim at 27 + 9 px plus 2 px of air, or
    // beyond the edge if that is further.
    const QPointF pastArrow = A + (std::max(len, 27.0 + 9 + 2) + alongHalf) * d;
    // Above a level ray and left of an upright one, as other dimensions read, then on the other
    // side, then on the axis past the arrow.
    const auto chip = [w](QPointF centre) { return QRectF(centre.x() - w / 2, centre.y() - 8, w, 16); };
    offerDimensionLabel(painter, {chip(c + side), chip(c - side), chip(pastArrow)}, text, w, true, 0.0,
                        std::move(edit), ray.distance);
}

// Moves the start so that it lies d from the edge its ray hit, changing one coordinate. With the
// right edge at 3000 a typed 450 gives x = 2550; on the left the distance is added to the edge
// instead.
void PlanView::editStartDistance(const desktop::Selection& face, const std::array<layout::RayHit, 4>& rays,
                                 geom::Vec2 point, int direction, std::array<layout::AnchorMode, 2> modes, double d)
{
    const layout::RayHit& ray = rays[direction];
    if (!ray.hit) return;
    // The other coordinate stays at the value passed in, so the distances on the other axis are
    // not disturbed.
    geom::Vec2 q = point;
    if (direction == 0) q.x = ray.point.x + d;
    if (direction == 1) q.x = ray.point.x - d;
    if (direction == 2) q.y = ray.point.y + d;
    if (direction == 3) q.y = ray.point.y - d;
    workspace->run(desktop::surfaceCall(face, "layout.setStartPoint",
                                        {{"x", desktop::roundTenth(q.x)},
                                         {"y", desktop::roundTenth(q.y)},
                                         {"alignX", modeName(modes[0])},
                                         {"alignY", modeName(modes[1])}}),
                   trq("Маркер: расстояние до края"), true);
    // Selects the whole face after the edit, so its marker stays shown even if the selection was a
    // wall by index.
    workspace->select(face);
}

// Returns true only if the command succeeded. A false result before that point leaves both
// document and selection as they were.
bool PlanView::setStartPointAtCursor()
{
    std::string roomId;
    std::string key;
    if (!workspace->selection.surfaceKey(roomId, key) || roomId.empty() || key.empty()) return false;
    // The selected face must be the one on show, the floor in plan or the open wall; otherwise the
    // pointer's position would be read in the wrong face's coordinates.
    if (key != (wall < 0 ? std::string("floor") : model::wallKey(wall))) return false;
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(roomId) : nullptr;
    // The face needs an entry among the room's finishes, as the start belongs to its layout.
    if (!room || !room->finishes.count(key)) return false;
    const QPoint local = mapFromGlobal(globalCursorPos());
    // With the pointer outside the view there is no place to put the start.
    if (!rect().contains(local)) return false;
    const desktop::Selection face{2, roomId, key, "", -1};
    const desktop::LayoutStart s = layoutStartAt(roomId, key);
    const AnchorSnap r = snapStartAnchor(face, toWorld(local), false);
    // Alignment set by hand is kept while the point moves; an automatic or missing start gets
    // "joint" on both axes, as in paintStartDistances.
    const bool manual = s.valid && !s.autoStart;
    const cmd::api::ScriptResult result =
        workspace->run(desktop::surfaceCall(face, "layout.setStartPoint",
                                            {{"x", desktop::roundTenth(r.point.x)},
                                             {"y", desktop::roundTenth(r.point.y)},
                                             {"alignX", manual ? modeName(s.start.x) : "joint"},
                                             {"alignY", manual ? modeName(s.start.y) : "joint"}}),
                       {}, true);
    // Runs whether or not the command succeeded, so the face is selected in either case.
    workspace->select(face);
    return result.ok;
}

// Draws nothing itself: it adds a hover area with its text to hoverTips for each narrow cut.
void PlanView::paintNarrowCut(const model::ResolvedSurface& face)
{
    // Through the whole view transform, so that a face drawn turned (the floor under the strip) gets
    // its tips where its pieces are drawn.
    const QTransform view = viewTransform();
    for (const desktop::NarrowCut& cut : desktop::narrowCutsOf(face.layout, 200)) {
        // Two opposite corners of the cut are enough, as the rectangle is rebuilt from them below.
        const geom::Vec2 a = facePointInView(face, {cut.bounds.minX, cut.bounds.minY});
        const geom::Vec2 b = facePointInView(face, {cut.bounds.maxX, cut.bounds.maxY});
        // Mapping can swap the corners, hence the normalizing. The 2 px are added after the
        // transform, so they stay 2 px at any zoom and make thin cuts easier to hit.
        const QRectF r =
            view.mapRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized()).adjusted(-2, -2, 2, 2);
        hoverTips.push_back({r, trq1("Узкая подрезка %1 мм", mmText(cut.width))});
    }
}

// A wall's sheet is drawn in the face's own coordinates, so the point passes through. In plan it
// is placed by the face's origin and axes: origin (1000, 500), U (0, 1) and V (-1, 0) take (200,
// 50) to (950, 700).
geom::Vec2 PlanView::facePointInView(const model::ResolvedSurface& face, geom::Vec2 p) const
{
    if (wall >= 0) return p;
    const model::Surface& s = face.surface;
    return {s.origin.x + p.x * s.axisU.x + p.y * s.axisV.x, s.origin.y + p.x * s.axisU.y + p.y * s.axisV.y};
}

}  // namespace qor::ui
