// The outline of the selected item and of the item under the pointer, in the brand colour: faces
// dashed, bands and bodies filled faintly, the room side of a plan wall picked from a room stressed.
#include <charconv>

#include <QPainter>

#include "desktop/session/session.h"
#include "room/plan_walls.h"
#include "room/wall_footprint.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The colour arrives by value, so thinning it leaves the theme's palette entry untouched; opacity
// runs from 0 to 1.
QColor withAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

/// The wall index after "wall:"; -1 when no integer follows.
int wallOfKey(const std::string& key)
{
    if (key.rfind("wall:", 0) != 0) return -1;
    int n = 0;
    const char* begin = key.data() + 5;
    // Parsing stops at the first character that is not part of the number, so "wall:3:x" gives 3,
    // while "wall:" and a number too large for int give -1. A minus sign is accepted ("wall:-2"
    // gives -2), so callers test for n >= 0 rather than for -1.
    const auto [end, ec] = std::from_chars(begin, key.data() + key.size(), n);
    return ec == std::errc{} && end != begin ? n : -1;
}

}  // namespace

// paintPlan calls this for the selection and then, if it is another item and no brush is held, for
// the hovered one. The kind decides which shape list is searched. Shapes stay in model coordinates
// under viewTransform(), which the two helpers below rely on being set already.
void PlanView::paintHighlight(QPainter& painter, const desktop::Selection& selection, bool hover)
{
    if (selection.kind == 0) return;
    painter.save();
    painter.setTransform(viewTransform());
    const QColor brand = Theme::instance().palette().brand;
    const QColor colour = hover ? withAlpha(brand, 0.55) : brand;
    const double width = hover ? 1.5 : 2.0;
    // Hover and selection differ only in the values captured here: a thinner, paler stroke and a
    // fill of 0.10 instead of 0.18. The fill goes first so that it does not tint the stroke.
    auto outline = [&](const geom::Polygon& polygon, bool fill) {
        const QPainterPath path = polygonPath(polygon);
        if (fill) painter.fillPath(path, withAlpha(brand, hover ? 0.10 : 0.18));
        painter.strokePath(path, cosmeticPen(colour, width));
    };
    auto matchOutline = [&](const std::vector<desktop::HitShape>& shapes, bool fill) {
        for (const desktop::HitShape& shape : shapes)
            if (shape.selection == selection) outline(shape.outline, fill);
    };
    const model::Project* project = projectInUse();
    // A floor-plan wall and a column are drawn in plan coordinates: on a wall's sheet or the strip of
    // all walls, where x runs along the wall and y up it, they have no outline to show.
    if (wall >= 0 && (selection.kind == 8 || selection.kind == 10)) {
        // This exit has to undo the save above as well, or the view transform would stay on the
        // painter for whatever is drawn next.
        painter.restore();
        return;
    }
    if (selection.kind == 8) {
        paintPlanWallHighlight(painter, selection, hover, colour, width);
    } else if (selection.kind == 10) {
        // Without a project the loop runs over an empty list.
        for (const model::Column& column : project ? project->floorPlan.columns : model::ColumnList{})
            if (column.id == selection.itemId) outline(column.polygon, true);
    } else if (wall >= 0) {
        paintElevationHighlight(painter, selection, hover, colour, width, outline);
    } else if (const desktop::PlanGeometry* g = geometryFor(selection.roomId)) {
        const desktop::PlanDrawing& d = g->drawing;
        switch (selection.kind) {
        // A whole room is outlined only when selected; hovering over it draws nothing.
        case 1:
            if (!hover) strokeDashed(painter, polygonPath(d.contour), cosmeticPen(colour, 2.0, Qt::DashLine));
            break;
        case 2: {
            for (const model::Surface& face : d.faces)
                if (face.key == selection.surface)
                    strokeDashed(painter, shapePath(desktop::faceShapeInPlan(face, desktop::faceShape(face))),
                                 cosmeticPen(colour, width, hover ? Qt::SolidLine : Qt::DashLine));
            // A key such as "wall:2" stands for a face and for a wall: the face is stroked above,
            // then the wall bodies with index 2 are filled. For "floor" n is -1, and the n >= 0
            // test keeps it from matching a body whose index is -1 too.
            const int n = wallOfKey(selection.surface);
            for (const desktop::HitShape& shape : d.walls)
                if (n >= 0 && shape.selection.index == n) outline(shape.outline, true);
            break;
        }
        case 3: matchOutline(d.walls, true); break;
        case 4: matchOutline(d.openings, true); break;
        case 5: matchOutline(d.objects, false); break;
        case 6: matchOutline(d.showerZones, false); break;
        case 7: matchOutline(d.solids, true); break;
        // Niches, kind 9, end here: they are outlined on the elevation but not on the plan.
        default: break;
        }
    }
    painter.restore();
}

// Works on the shapes kept for the wall view, with the painter state and the outline function
// handed over by paintHighlight. The tests are not exclusive: a face (kind 2) may lie on a solid,
// on a niche back, on the wall itself or in one of its zones, so all those lists are searched.
void PlanView::paintElevationHighlight(QPainter& painter, const desktop::Selection& selection, bool hover,
                                       const QColor& colour, double width,
                                       const std::function<void(const geom::Polygon&, bool)>& outline)
{
    auto matchOutline = [&](const std::vector<desktop::HitShape>& shapes) {
        for (const desktop::HitShape& shape : shapes)
            if (shape.selection == selection) outline(shape.outline, true);
    };
    const std::uint32_t kind = selection.kind;
    if (kind == 5) matchOutline(elevationObjects);
    if (kind == 4) matchOutline(elev.openings);
    if (kind == 7) matchOutline(elev.solids);
    if (kind == 2) matchOutline(elev.solidFaces);
    if (kind == 9) matchOutline(elev.niches);
    if (kind != 2 && kind != 9) return;
    // A selected niche carries no face key of its own to compare, so the key of its back is built
    // from its id: item "n1" looks for "niche:n1:back". The back is stroked without a fill, as the
    // niche outline has already been filled.
    const std::string back = "niche:" + selection.itemId + ":back";
    for (const desktop::HitShape& shape : elev.nicheBacks)
        if (shape.selection == selection || (kind == 9 && shape.selection.surface == back)) outline(shape.outline, false);
    // The wall face and its zones are read only from a valid elevation.
    if (kind != 2 || !elev.valid) return;
    const auto stroke = [&](const model::Surface& face) {
        if (face.key == selection.surface)
            strokeDashed(painter, shapePath(desktop::faceShape(face)),
                         cosmeticPen(colour, width, hover ? Qt::SolidLine : Qt::DashLine));
    };
    stroke(elev.face);
    for (const model::Surface& face : elev.zoneFaces) stroke(face);
}

// An index of 0 or more means the wall was picked from a room: the whole body is then filled more
// faintly (0.10 instead of 0.22 when selected) so that the room's own side, filled at 0.45, stands
// out against it.
void PlanView::paintPlanWallHighlight(QPainter& painter, const desktop::Selection& selection, bool hover,
                                      const QColor& colour, double width)
{
    const model::Project* project = projectInUse();
    const model::Wall* planWall = project ? project->floorPlan.findWall(selection.itemId) : nullptr;
    if (!planWall) return;
    const QColor brand = Theme::instance().palette().brand;
    const bool side = selection.index >= 0;
    for (const geom::Shape& shape : model::planWallShapes(*planWall)) {
        QPainterPath path = shapePath(shape);
        // Odd-even filling leaves inner rings empty whichever way they are wound.
        path.setFillRule(Qt::OddEvenFill);
        painter.fillPath(path, withAlpha(brand, side ? (hover ? 0.06 : 0.10) : (hover ? 0.12 : 0.22)));
        painter.strokePath(path, cosmeticPen(colour, width));
    }
    const desktop::PlanGeometry* g = side ? geometryFor(selection.roomId) : nullptr;
    const geom::Polygon& contour = g ? g->drawing.contour : geom::Polygon{};
    // The index must still fall within the room's present contour before it is used to read points
    // from it; a missing room geometry skips the stressed side altogether.
    if (g && contour.size() > static_cast<std::size_t>(selection.index)) {
        for (const desktop::HitShape& shape : g->drawing.walls)
            if (shape.selection.index == selection.index)
                painter.fillPath(polygonPath(shape.outline), withAlpha(brand, hover ? 0.25 : 0.45));
        const geom::Vec2 a = contour[selection.index];
        // The modulo closes the contour: with four points, edge 3 runs from point 3 back to point
        // 0.
        const geom::Vec2 b = contour[(selection.index + 1) % contour.size()];
        painter.setPen(cosmeticPen(brand, hover ? 3.0 : 4.0));
        painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
    // The wall's axis is drawn for the selection only.
    if (hover) return;
    const std::vector<geom::Vec2> axis = model::wallAxisPolyline(*planWall, 1.0);
    QPolygonF line;
    for (geom::Vec2 p : axis) line << QPointF(p.x, p.y);
    painter.setPen(cosmeticPen(colour, 1.0, Qt::DashDotLine));
    painter.drawPolyline(line);
}

}  // namespace qor::ui
