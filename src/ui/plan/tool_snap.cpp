// The snap every tool point goes through (object snaps of the plan or the shown wall, the room's own
// targets, tracking and the grid) and its overlay: guides, tracked points, markers and the caption.
#include <QPainter>
#include <QPainterPath>

#include "desktop/interact/snap_scene.h"
#include "desktop/session/session.h"
#include "ui/kit/snap_state.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Turns a raw tool point into a snapped one, and draws what the snap found. snapToolPoint collects
// the targets of the shown view in a scene, adds the cursor and the tracked points as a query, and
// lets resolveSnap choose. Its one lasting effect is on trackedPoints, which later queries read
// back and paintToolSnap shows as small pluses. paintToolSnap draws the stored toolSnap, with
// paintSnapMarker picking the marker by the snap's type. Without a project the scene stays empty,
// but the query still runs.
desktop::SnapResult PlanView::snapToolPoint(geom::Vec2 point, Qt::KeyboardModifiers modifiers,
                                            std::optional<geom::Vec2> from, const std::vector<geom::Vec2>& references,
                                            std::optional<geom::Vec2> close, const std::string& skipWallId,
                                            const model::Room* room, const std::string& skipLightId,
                                            std::optional<geom::Vec2> gridOrigin)
{
    // A copy: the modifier keys and the room change the settings for this one point and must not
    // reach the shared SnapState.
    desktop::SnapSettings settings = SnapState::instance().settings;
    settings.gridStep = 10.0;
    const bool alt = modifiers & Qt::AltModifier;
    // Shift turns off object snaps and tracking but leaves the grid as the user set it; Alt turns
    // off the grid as well.
    if (alt || (modifiers & Qt::ShiftModifier)) {
        settings.osnap = false;
        settings.tracking = false;
    }
    if (alt) settings.grid = false;
    desktop::SnapScene scene;
    if (const model::Project* project = projectInUse()) {
        // The strip has its own coordinates, so its case must come before the single elevation,
        // which would give targets in the wrong system.
        if (wall < 0)
            scene = desktop::planSnapScene(*project, workspace->canDrawWalls(), workspace->roomId, skipWallId, blockDragId);
        else if (lineMode && activeSegment < 0)
            scene = stripSnapTargets();  // the region tool across walls works in strip coordinates
        else
            scene = desktop::elevationSnapScene(elev, blockDragId);
        if (room) {
            desktop::addRoomToScene(scene, *room, false, {});
            desktop::addLightCentres(scene, *room, skipLightId);
            // Sets the light centre bit whatever kinds the user has on; otherwise the centres just
            // added could be ignored.
            settings.kinds |= static_cast<std::uint32_t>(desktop::SnapKind::LightCentre);
        }
    }
    desktop::SnapQuery query;
    query.cursor = point;
    query.from = from;
    query.tracked = trackedPoints.points;
    // The caller's reference points count for this query only; they are not stored in
    // trackedPoints.
    query.tracked.insert(query.tracked.end(), references.begin(), references.end());
    query.closeTarget = close;
    query.gridOrigin = gridOrigin;
    // Ten screen pixels in millimetres: 200 mm at 0.05 pixels per millimetre, 20 mm at 0.5.
    query.radius = 10.0 / scale;
    desktop::SnapResult result = desktop::resolveSnap(scene, query, settings);
    // With Shift or Alt held tracking is off, so passing over a point then does not add it to the
    // tracked ones.
    if (result.acquire && settings.tracking) desktop::acquireTrackPoint(trackedPoints, *result.acquire);
    return result;
}

namespace {

void plus(QPainter& painter, QPointF p, double arm)
{
    painter.drawLine(p + QPointF(-arm, 0), p + QPointF(arm, 0));
    painter.drawLine(p + QPointF(0, -arm), p + QPointF(0, arm));
}

void cross(QPainter& painter, QPointF p, double arm)
{
    painter.drawLine(p + QPointF(-arm, -arm), p + QPointF(arm, arm));
    painter.drawLine(p + QPointF(-arm, arm), p + QPointF(arm, -arm));
}

// The points are pixel offsets from p. drawPolygon joins the last to the first and fills with the
// current brush, so callers set that beforehand.
void polygon(QPainter& painter, QPointF p, std::initializer_list<QPointF> points)
{
    QPolygonF shape;
    for (QPointF q : points) shape << p + q;
    painter.drawPolygon(shape);
}

}  // namespace

// p and all sizes are pixels, so the marker keeps its size at any zoom, provided the painter has
// no view transform, as paintToolSnap sees to.
void paintSnapMarker(QPainter& painter, const desktop::SnapResult& snap, QPointF p)
{
    const QColor text = Theme::instance().palette().text;
    painter.save();
    painter.setPen(QPen(text, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    switch (snap.type) {
    case 0:
    case 1:
        painter.setPen(QPen(text, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        plus(painter, p, 9);
        break;
    case 2: painter.drawRect(QRectF(p.x() - 6, p.y() - 6, 12, 12)); break;
    case 3: polygon(painter, p, {{0, -7}, {7, 6}, {-7, 6}}); break;
    // A right-angle sign: two long legs that meet at the lower left, with a small square in their
    // corner.
    case 5:
        painter.drawLine(p + QPointF(-6, 6), p + QPointF(6, 6));
        painter.drawLine(p + QPointF(-6, 6), p + QPointF(-6, -6));
        painter.drawPolyline(QPolygonF{p + QPointF(-6, 0), p, p + QPointF(0, 6)});
        break;
    // The order of the points makes the sides cross into an hourglass; with the last two swapped
    // it would be a plain square.
    case 6: polygon(painter, p, {{-6, -6}, {6, -6}, {-6, 6}, {6, 6}}); break;
    case 7: painter.drawEllipse(p, 6, 6); break;
    case 8: polygon(painter, p, {{0, -8}, {8, 0}, {0, 8}, {-8, 0}}); break;
    case 9: plus(painter, p, 4); break;
    case 10:
        painter.drawEllipse(p, 6, 6);
        // An arm of 4.2 along both axes reaches about 5.9 pixels along the diagonal, so the cross
        // ends just inside the circle of radius 6.
        cross(painter, p, 6 * 0.7);
        break;
    case 11:
        painter.drawEllipse(p, 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(text);
        painter.drawEllipse(p, 2, 2);
        break;
    default:
        // Types 4, 12, 13 and 14 come here and get a plain cross; a number outside 0 to 14 draws
        // nothing.
        if (snap.type >= 0 && snap.type <= 14) cross(painter, p, 6);
        break;
    }
    painter.restore();
}

void PlanView::paintToolSnap(QPainter& painter, std::optional<geom::Vec2> from)
{
    if (!toolSnapShown) return;
    const Theme::Palette& palette = Theme::instance().palette();
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen guide(palette.text, 1.0, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    // Dashes are counted in pen widths, so at width 1 this means 4 pixels on and 4 off.
    guide.setDashPattern({4, 4});
    painter.setPen(guide);
    painter.setOpacity(0.85);
    for (const desktop::GuideSegment& g : toolSnap.guides) {
        const QPointF a = toScreen(g[0]);
        QPointF b = toScreen(g[1]);
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // Carries the guide 40 pixels past its end: one 200 pixels long grows by a fifth. A guide
        // of a pixel or less has no usable direction, and a zero length would divide by zero.
        if (length > 1.0) b += d * (40.0 / length);
        painter.drawLine(a, b);
    }
    painter.setOpacity(1.0);
    painter.setPen(QPen(palette.muted, 1.0));
    for (geom::Vec2 p : trackedPoints.points) plus(painter, toScreen(p), 4);
    painter.setPen(QPen(palette.text, 1.5));
    for (geom::Vec2 p : toolSnap.marks) plus(painter, toScreen(p), 5);
    const QPointF p = toScreen(toolSnap.point);
    paintSnapMarker(painter, toolSnap, p);
    const QString caption = QString::fromStdString(desktop::trackingLabel(toolSnap, from));
    // Types 2 to 11 mark the caption as an object snap; the rest, such as 0, 1 or 12, get the
    // plain form.
    const bool objectSnap = toolSnap.type >= 2 && toolSnap.type <= 11;
    if (!caption.isEmpty()) paintTip(painter, p + QPointF(16, 14), caption, objectSnap);
    painter.restore();
}

}  // namespace qor::ui
