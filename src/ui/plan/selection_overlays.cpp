// Three overlays that draw attention to one item, all from the item's outlines in the shown view: the
// veil that greys out everything around the selected item, the assistant's target with where its
// object would go, and the "Показать выбранное (F)" chip while the selected item is not wholly in view.
#include <utility>

#include <QPainter>

#include "base/ids.h"
#include "desktop/interact/plan_geometry.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Kinds whose selected item gets the veil; 6 is a shower zone and 10 a column. The chip below
// widens this set with 8 and 11 on its own, so a kind added here affects both overlays.
bool isFocusKind(std::uint32_t kind)
{
    return kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 10;
}

// Compares whole selections rather than bare ids, so an item of another kind or room with the same
// id is not picked up. A selection that occurs several times in the list adds several outlines.
void addMatching(std::vector<geom::Polygon>& out, const std::vector<desktop::HitShape>& list,
                 const desktop::Selection& selection)
{
    for (const desktop::HitShape& item : list)
        if (item.selection == selection) out.push_back(item.outline);
}

}  // namespace

// An empty result means there is nothing to outline in the shown view. The veil and the
// assistant's target then draw nothing, while the chip takes it as "out of view" and appears.
// Callers need not check the view themselves: line mode, a column on a wall's sheet and a room
// without geometry end up here as empty.
std::vector<geom::Polygon> PlanView::selectionOutlines(const desktop::Selection& sel) const
{
    std::vector<geom::Polygon> out;
    if (sel.kind == 0 || lineMode) return out;
    if (sel.kind == 10) {
        // A column's outline is a plan shape: a wall's sheet has none to show.
        if (wall >= 0) return out;
        // Columns are read from the project's floor plan, not from a room's drawing, so this
        // branch has to come before the lookup by room below.
        if (const model::Project* project = projectInUse())
            for (const model::Column& column : project->floorPlan.columns)
                if (column.id == sel.itemId) out.push_back(column.polygon);
        return out;
    }
    if (wall < 0) {
        // The geometry may be missing for the room; the null check keeps the list addresses below
        // valid.
        const desktop::PlanGeometry* g = geometryFor(sel.roomId);
        if (!g) return out;
        for (const auto* list : {&g->drawing.openings, &g->drawing.objects, &g->drawing.showerZones, &g->drawing.solids})
            addMatching(out, *list, sel);
        // A room is matched by its geometry alone: the lookup by room id has already found the
        // right one, so the contour needs no comparison.
        if (sel.kind == 1) out.push_back(g->drawing.contour);
        return out;
    }
    for (const auto* list : {&elevationObjects, &elev.openings, &elev.solids, &elev.niches}) addMatching(out, *list, sel);
    // The backs of niches are searched just for kind 9, on top of the niches themselves, so such a
    // selection can give two outlines.
    if (sel.kind == 9) addMatching(out, elev.nicheBacks, sel);
    return out;
}

// Builds one clear area in plan or sheet units, then cuts it out of a veil in widget pixels. A
// door's swing square is completed from three points: hinge (0,0), latch (800,0) and open end
// (0,800) give the fourth corner (800,800). It is united with the outlines, so the part where the
// two overlap stays clear as well.
void PlanView::paintFocusDim(QPainter& painter)
{
    const desktop::Selection& sel = workspace->selection;
    // No veil during a drag or with another tool, so the surroundings stay readable while
    // something is being moved or drawn.
    if (!isFocusKind(sel.kind) || dragKind != None || workspace->tool != Tool::Select) return;
    const std::vector<geom::Polygon> outlines = selectionOutlines(sel);
    // Without this return an item with no outline would leave the veil uncut and grey out the
    // whole view.
    if (outlines.empty()) return;
    QPainterPath items;
    for (const geom::Polygon& outline : outlines) items.addPath(polygonPath(outline));
    // A selected door keeps its leaf and swing arc clear of the veil: the square they sweep.
    if (const desktop::PlanGeometry* g = wall < 0 ? geometryFor(sel.roomId) : nullptr)
        for (const desktop::DoorSwingShape& swing : g->drawing.doorSwings)
            if (swing.openingId == sel.itemId)
                items = items.united(polygonPath({swing.hinge, swing.latch, swing.latch + swing.openEnd - swing.hinge, swing.openEnd}));
    QPainterPath veil;
    veil.addRect(QRectF(rect()));
    QColor colour = Theme::instance().palette().canvas;
    colour.setAlpha(120);
    painter.save();
    // The veil is the widget's own rectangle, so the painter must work in pixels here; the clear
    // area is brought to pixels by mapping it through the view transform.
    painter.resetTransform();
    painter.fillPath(veil.subtracted(viewTransform().map(items)), colour);
    painter.restore();
}

// Highlights the target and, in plan with an offset given, adds a dashed ghost of each outline
// where it would land and a line between the two. Drawing happens in view coordinates, so outlines
// and offset are used as they are.
void PlanView::paintAssistHover(QPainter& painter)
{
    const AssistHover& target = workspace->assistHover;
    if (target.selection.kind == 0) return;
    const std::vector<geom::Polygon> outlines = selectionOutlines(target.selection);
    if (outlines.empty()) return;
    const QColor brand = Theme::instance().palette().brand;
    QColor fill = brand;
    painter.save();
    painter.setTransform(viewTransform());
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const geom::Polygon& outline : outlines) {
        const QPainterPath path = polygonPath(outline);
        // The same colour object serves the ghost at 0.1 further down, so the opacity has to be
        // set again on each pass; otherwise a second outline would be filled too faintly.
        fill.setAlphaF(0.2);
        painter.fillPath(path, fill);
        painter.strokePath(path, cosmeticPen(brand, 2.5));
        // On a wall's sheet the target is highlighted without a ghost, even when an offset is set.
        if (!target.hasOffset || wall >= 0) continue;
        // The shift is applied to a copy because the untouched outline is still needed as the
        // start of the connecting line.
        geom::Polygon moved = outline;
        for (geom::Vec2& p : moved) p = p + target.offset;
        const QPainterPath ghost = polygonPath(moved);
        fill.setAlphaF(0.1);
        painter.fillPath(ghost, fill);
        painter.strokePath(ghost, cosmeticPen(brand, 2.0, Qt::DashLine));
        const geom::Vec2 from = desktop::boundsCentre(outline);
        const geom::Vec2 to = desktop::boundsCentre(moved);
        painter.setPen(cosmeticPen(brand, 1.5));
        painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    }
    painter.restore();
}

// Gathers the item's points in pixels, leaves if they lie inside the view with a margin, and
// otherwise draws the chip in the top right corner. The rectangle it stores is the one it draws,
// and it is empty whenever the chip is not shown.
void PlanView::paintShowSelectionChip(QPainter& painter)
{
    // Cleared before the first return, so a chip that is no longer drawn does not leave its old
    // rectangle behind.
    showSelectionChipRect = {};
    const desktop::Selection& sel = workspace->selection;
    if (!(isFocusKind(sel.kind) || sel.kind == 8 || sel.kind == 11) || dragKind != None ||
        workspace->tool != Tool::Select)
        return;
    QRect bounds;
    // A point is added as a 1×1 rectangle because a union ignores a rectangle of zero size; a
    // light without a path would otherwise leave the bounds empty.
    const auto add = [&](geom::Vec2 p) { bounds |= QRect(toScreen(p).toPoint(), QSize(1, 1)); };
    for (const geom::Polygon& outline : selectionOutlines(sel))
        for (geom::Vec2 p : outline) add(p);
    // Lights have no outline in selectionOutlines, so their position and the points of their path
    // are added here.
    if (sel.kind == 11)
        if (const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(sel.roomId) : nullptr)
            for (const model::Light& light : room->lights)
                if (light.id == sel.itemId) {
                    add({light.x, light.y});
                    for (geom::Vec2 p : light.path) add(p);
                }
    // Empty bounds count as out of view. The margin is 16 px on each side: in a view 800 px wide
    // the item has to lie between pixels 16 and 783, and one point beyond that brings the chip up.
    if (!bounds.isEmpty() && rect().adjusted(16, 16, -16, -16).contains(bounds)) return;
    const Theme& theme = Theme::instance();
    const Theme::Palette& palette = theme.palette();
    const QString text = trq("Показать выбранное (F)");
    const QFont font = theme.font(12, 400);
    // Leaves 12 px on either side of the text. With text 150 px wide the chip is 174 px, and in an
    // 800 px view it starts at x = 610, which keeps 16 px to the right edge.
    const double w = QFontMetricsF(font).horizontalAdvance(text) + 24;
    showSelectionChipRect = QRectF(width() - 16 - w, 36, w, 24);
    const bool hover = showSelectionChipHover;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(hover ? palette.brand : palette.borderStrong, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(hover ? palette.brandSoft : palette.raised);
    painter.drawRoundedRect(showSelectionChipRect, 12, 12);
    painter.setFont(font);
    painter.setPen(hover ? palette.brand : palette.text);
    painter.drawText(showSelectionChipRect, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace qor::ui
