// Arc walls: the handles that bend a selected plan wall's segment by its sagitta, and the wall tool's
// arc mode, in which a segment is given by its end and a point on the arc or a typed radius.
#include <algorithm>
#include <cmath>

#include <QPainter>

#include "base/expression.h"
#include "desktop/interact/wall_draft.h"
#include "desktop/session/session.h"
#include "room/plan_walls.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

/// Whether a plan opening sits in the wall's segment.
bool carriesOpening(const model::FloorPlan& plan, const std::string& wallId, int segment)
{
    // Such a segment gets no bending handle. arcHandleAt and paintArcHud both ask here, so what is
    // drawn and what can be grabbed stay the same.
    return std::any_of(plan.openings.begin(), plan.openings.end(), [&](const model::PlanOpening& o) {
        return o.wall == wallId && o.segment == segment;
    });
}

geom::Vec2 handlePoint(const model::Wall& wall, int i)
{
    const model::WallSegment segment = model::wallSegment(wall, i);
    // Half the segment's own length, not the chord's middle, so the handle of a bent segment sits
    // on its arc.
    return segment.pointAt(segment.length() / 2.0);
}

}  // namespace

double PlanView::handleSize() const
{
    return static_cast<double>(Theme::instance().metrics().handleSize);
}

int PlanView::arcHandleAt(QPointF point) const
{
    const model::Project* project = projectInUse();
    const desktop::Selection& pick = workspace->selection;
    // The conditions match those of paintArcHud; changing them in one place alone would leave
    // invisible handles or dead ones.
    if (!project || wall >= 0 || workspace->tool != Tool::Select || pick.kind != 8) return -1;
    const model::Wall* planWall = project->floorPlan.findWall(pick.itemId);
    if (!planWall) return -1;
    for (int i = 0; i < model::segmentCount(*planWall); ++i) {
        if (carriesOpening(project->floorPlan, planWall->id, i)) continue;
        const QPointF d = toScreen(handlePoint(*planWall, i)) - point;
        // Measured in screen pixels, so the reach does not change with zoom. It is nearly twice
        // the drawn radius: a handleSize of 8 draws 4.5 and catches within 8. Where handles
        // overlap, the lowest segment index wins.
        if (std::hypot(d.x(), d.y()) <= handleSize()) return i;
    }
    return -1;
}

// Returns false with the drag state untouched when the press missed the handles. A hit implies
// that the project and the wall exist, so they are not checked again.
bool PlanView::startArcDrag()
{
    const int i = arcHandleAt(pressPos);
    if (i < 0) return false;
    const model::Wall* planWall = projectInUse()->floorPlan.findWall(workspace->selection.itemId);
    dragKind = WallArc;
    dragTarget = workspace->selection;
    dragIndex = i;
    // The drag starts from the present sagitta, held in x; y is unused for this kind of drag.
    dragValue = {model::segmentSag(*planWall, i), 0.0};
    hoverCaption.clear();
    setCursor(Qt::SizeAllCursor);
    return true;
}

void PlanView::arcDragStep(geom::Vec2 point, bool alt)
{
    const model::Project* project = projectInUse();
    const model::Wall* planWall = project ? project->floorPlan.findWall(dragTarget.itemId) : nullptr;
    // The wall is looked up again at each step, because the plan may have changed since the press
    // and the stored index may no longer fit.
    if (!planWall || dragIndex < 0 || dragIndex >= model::segmentCount(*planWall)) return;
    const geom::Vec2 a = planWall->points[dragIndex];
    const geom::Vec2 b = planWall->points[dragIndex + 1];
    const double c = geom::length(b - a);
    if (c < 1.0) return;
    const geom::Vec2 m = (a + b) * 0.5;
    // The signed distance of the pointer from the chord, by the cross product; its place along the
    // chord does not count. For a chord from (0,0) to (1000,0) and the pointer at (300,123) it is
    // 123.
    const double e = ((point.y - m.y) * (b.x - a.x) - (point.x - m.x) * (b.y - a.y)) / c;
    // Without Alt the sagitta goes in steps of 10, and anything that rounds below 20 becomes
    // straight: 123 gives 120, 14 gives 0. Alt keeps whole units and no straight snap.
    double s = alt ? std::round(e) : std::round(e / 10.0) * 10.0;
    if (!alt && std::abs(s) < 20.0) s = 0.0;
    // Half the chord is a half circle, the most a segment can bend this way.
    dragValue = {std::clamp(s, -c / 2.0, c / 2.0), 0.0};
}

void PlanView::paintArcHud(QPainter& painter)
{
    const model::Project* project = projectInUse();
    const desktop::Selection& pick = workspace->selection;
    if (!project || wall >= 0 || workspace->tool != Tool::Select || pick.kind != 8) return;
    const model::Wall* planWall = project->floorPlan.findWall(pick.itemId);
    if (!planWall) return;
    // While a handle is moving, the tip replaces the handles.
    if (dragKind == WallArc && dragMoved) {
        const double s = std::abs(dragValue.x);
        const double c = geom::length(planWall->points[dragIndex + 1] - planWall->points[dragIndex]);
        // The radius follows from chord c and sagitta s as c²/(8s) + s/2: 1000 and 120 give about
        // 1102. The test for s below 0.5 also keeps zero out of the division.
        paintTip(painter, cursorPos + QPointF(18, -34),
                 s < 0.5 ? trq("Прямая") : trq2("R %1 мм · прогиб %2 мм", mmText(c * c / (8 * s) + s / 2), mmText(s)),
                 false);
        return;
    }
    const Theme::Palette& palette = Theme::instance().palette();
    const double r = handleSize() / 2.0 + 0.5;
    painter.save();
    // toScreen already gives screen positions, so the painter's own transform must not be applied
    // to them a second time.
    painter.resetTransform();
    for (int i = 0; i < model::segmentCount(*planWall); ++i) {
        if (carriesOpening(project->floorPlan, planWall->id, i)) continue;
        const QPointF p = toScreen(handlePoint(*planWall, i));
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.handleHalo);
        painter.drawEllipse(p, r + 1.5, r + 1.5);
        painter.setPen(QPen(palette.brand, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(palette.chip);
        painter.drawEllipse(p, r, r);
    }
    painter.restore();
}

void PlanView::toggleWallArc()
{
    bool& arcs = workspace->toolSettings.wallArc;
    arcs = !arcs;
    // Leaving arc mode drops an end that still waits for its arc point; the points already placed
    // stay.
    if (!arcs) arcPending = false;
    Q_EMIT workspace->message(arcs ? trq("Дуга: щёлкните конец, затем точку на дуге (или введите радиус) · A — прямая")
                                   : trq("Прямая стена · A — дуга"),
                              0);
    Q_EMIT workspace->toolSettingsChanged();
    update();
}

// An arc takes two clicks: the first fixes its end, the second its curve. Returns true when the
// click was used up; false leaves it to the caller, as for the first point of a wall.
bool PlanView::wallArcClick(geom::Vec2 point)
{
    if (arcPending) {
        // Must be read before the lines below: pendingBulge returns 0 once arcPending is cleared
        // and needs the typed radius.
        const double bulge = pendingBulge();
        const geom::Vec2 end = arcEnd;
        arcPending = false;
        typedEntry.clear();
        typedEntryError.clear();
        appendPolyPoint(end, bulge);
        // Three points are enough to close, since two arcs out and back already enclose an area.
        if (polyPoints.size() >= 3 && geom::length(end - polyPoints.front()) < 0.5) finishWall();
        return true;
    }
    if (!workspace->toolSettings.wallArc || polyPoints.empty()) return false;
    // A click on the last point is swallowed without starting an arc, which would have no chord.
    if (geom::length(point - polyPoints.back()) > 1.0) {
        arcPending = true;
        arcEnd = point;
    }
    return true;
}

double PlanView::pendingBulge() const
{
    if (!arcPending || polyPoints.empty()) return 0.0;
    const geom::Vec2 a = polyPoints.back();
    if (!typedEntry.isEmpty()) {
        const ExprResult radius = evalLength(typedEntry.toStdString(), LengthUnit::mm);
        // A typed radius goes before the pointer. Text that does not evaluate, or a value not
        // above zero, falls through to the arc through toolPoint.
        if (radius.ok && radius.value > 0.0) return desktop::bulgeFromRadius(a, arcEnd, toolPoint, radius.value);
    }
    return desktop::bulgeThroughPoint(a, arcEnd, toolPoint);
}

void PlanView::appendPolyPoint(geom::Vec2 point, double bulge)
{
    // Keeps one bulge per segment, that is one fewer than the points. Missing entries are filled
    // with 0 for straight segments: three points without bulges get two zeros before the new one
    // is added. The first point has no segment, so its bulge is ignored.
    polyBulges.resize(polyPoints.empty() ? 0 : polyPoints.size() - 1, 0.0);
    if (!polyPoints.empty()) polyBulges.push_back(bulge);
    polyPoints.push_back(point);
}

void PlanView::stepBack()
{
    // The first step back only forgets the waiting arc end; the next one removes a point together
    // with the bulge of its segment.
    if (arcPending) {
        arcPending = false;
        return;
    }
    if (polyPoints.empty()) return;
    polyPoints.pop_back();
    polyBulges.resize(polyPoints.empty() ? 0 : polyPoints.size() - 1, 0.0);
}

// Builds the wall as it would look now, on copies, so the draft itself stays unchanged. An empty
// draft gives an empty wall.
model::Wall PlanView::polyWall(geom::Vec2 pointer) const
{
    model::Wall result;
    result.points = polyPoints;
    result.bulges = polyBulges;
    result.bulges.resize(polyPoints.empty() ? 0 : polyPoints.size() - 1, 0.0);
    if (!polyPoints.empty()) {
        // The open last segment runs to the fixed arc end while one waits, else to the pointer,
        // where pendingBulge gives 0 and the segment is straight.
        result.points.push_back(arcPending ? arcEnd : pointer);
        result.bulges.push_back(pendingBulge());
    }
    return result;
}

}  // namespace qor::ui
