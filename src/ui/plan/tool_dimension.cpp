// The dimension tool's third click, which turns the two points held into a linear dimension of the
// view, and the painting of the project's linear dimensions on the plan or the shown wall.
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "desktop/present/grouped_number.h"
#include "desktop/interact/room_fit.h"
#include "desktop/session/session.h"
#include "model/anchor_ref.h"
#include "surface/annotation_anchors.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

double dimensionOffset(const PlanView& view, geom::Vec2 q)
{
    if (view.polyPoints.size() < 2) return 0.0;
    const geom::Vec2 p0 = view.polyPoints[0];
    const geom::Vec2 p1 = view.polyPoints[1];
    const double d = geom::length(p1 - p0);
    if (d < 1e-6) return 0.0;
    return ((q.y - p0.y) * (p1.x - p0.x) - (p1.y - p0.y) * (q.x - p0.x)) / d;
}

geom::Vec2 dimensionLineEnd(model::DimOrient orient, geom::Vec2 p, geom::Vec2 q)
{
    if (orient == model::DimOrient::Horizontal) return {q.x, p.y};
    if (orient == model::DimOrient::Vertical) return {p.x, q.y};
    return q;
}

double dimensionOffsetPx(double offsetModel, double offsetPaper, double scale)
{
    // The plan's own sizes outside the walls keep 16 px clear of them; a size set off on paper
    // keeps the same clearance on its side.
    const double clearance = offsetPaper > 0 ? 16.0 : offsetPaper < 0 ? -16.0 : 0.0;
    return -(offsetModel * scale + clearance);
}

void PlanView::addDimension(geom::Vec2 press)
{
    const double offsetMm = dimensionOffset(*this, press);
    if (polyPoints.size() < 2) return;
    const geom::Vec2 p0 = polyPoints[0];
    const geom::Vec2 p1 = polyPoints[1];
    polyPoints.clear();
    toolSnapShown = false;
    const double d = geom::length(p1 - p0);
    if (d < 1.0) return;
    model::Annotation annotation;
    if (wall >= 0) {
        annotation.view = model::wallAnchorRef(workspace->roomId, wall);
    } else {
        std::string roomId = desktop::roomAt(workspace->session.project, (p0 + p1) * 0.5, workspace->roomId);
        if (roomId.empty() && workspace->room()) roomId = workspace->roomId;
        if (roomId.empty()) {
            Q_EMIT workspace->message(trq("Размер ставится в помещении — сначала замкните контур стенами"), 1);
            return;
        }
        annotation.view = model::planAnchorRef(roomId);
    }
    annotation.kind = model::AnnotationKind::Linear;
    annotation.points = {model::freeAnchorRef(p0), model::freeAnchorRef(p1)};
    annotation.offset = 0.0;
    annotation.offsetModel = std::round(offsetMm);
    workspace->run({"annotation.add", {{"annotation", nlohmann::json(annotation)}}}, trq1("Размер %1", mmText(d)), true);
}

void PlanView::paintAnnotationDims(QPainter& painter)
{
    const model::Project* project = projectInUse();
    if (!project || !showDimensions) return;
    std::set<std::string> views;
    if (wall < 0) {
        for (const model::Room* room : visibleRooms()) views.insert(model::planAnchorRef(room->id));
    } else {
        views.insert(model::wallAnchorRef(workspace->roomId, wall));
    }
    const model::Catalog& catalog = workspace->session.catalog;
    for (const model::Annotation& a : project->annotations) {
        if (a.kind != model::AnnotationKind::Linear || a.points.size() < 2 || !views.count(a.view)) continue;
        if (!a.autoKey.empty() && !a.pinned) continue;
        const model::AnchorRef ref = model::parseAnchorRef(a.view);
        const model::Room* room = project->findRoom(ref.roomId);
        const model::Annotation resolved = model::reportAnchorLoss(a, room, &catalog);
        const geom::Vec2 p = resolved.points[0].at;
        const geom::Vec2 q = dimensionLineEnd(a.orient, p, resolved.points[1].at);
        // A pinned automatic dimension along a wall stands in for the wall's own length, drawn
        // there already as before the pin; drawn again it would show the number twice.
        if (a.pinned && !a.autoKey.empty() && wall < 0 && room && drawsWallLength(*room, p, q)) continue;
        paintDimension(painter, p, q, dimensionOffsetPx(a.offsetModel, a.offset, scale),
                       QString::fromStdString(desktop::groupedNumber(geom::length(q - p))), false, {}, 0.0);
    }
}

}  // namespace qor::ui
