// Wall items dragged along their wall's elevation and committed as "wallItem.edit", and the water
// outlets marked on the plan as dots just inside their wall and captioned by line on the elevation.
#include <utility>

#include <QFontMetricsF>
#include <QPainter>

#include "desktop/interact/wall_item_picks.h"
#include "desktop/present/grouped_number.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "room/wall_runs.h"
#include "surface/wall_items.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// Accepts a null room, so a failed room lookup can be passed straight in. The result points into
// the room's own list and holds only until that list changes.
const model::WallItem* findWallItem(const model::Room* room, const std::string& id)
{
    if (!room) return nullptr;
    for (const model::WallItem& item : room->wallItems)
        if (item.id == id) return &item;
    return nullptr;
}

QColor outletColor(const Theme& theme, model::OutletLine line)
{
    const Theme::Palette& palette = theme.palette();
    switch (line) {
    case model::OutletLine::Cold: return palette.blueLine;
    case model::OutletLine::Hot: return palette.redLine;
    case model::OutletLine::Sewer: return palette.brownLine;
    default: return palette.water;
    }
}

// With no open project, or when the room or item is gone, it returns before touching any drag
// state.
void PlanView::startWallItemDrag(const desktop::Selection& pick)
{
    const model::Room* room = workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(pick.roomId) : nullptr;
    const model::WallItem* item = findWallItem(room, pick.itemId);
    if (!item) return;
    dragKind = WallItemMove;
    dragTarget = pick;
    // Both start at the item's stored position, so a release without movement measures as zero in
    // commitWallItemDrag.
    dragOrigin = dragValue = {item->rect[0], item->rect[1]};
    hoverCaption.clear();
}

// Only dragValue changes here; the item in the project keeps its place until the edit is run. Each
// move is therefore worked out afresh from the stored item and the whole offset since the press,
// and steps do not add up. pressWorld must already hold the press point, as startWallItemDrag does
// not set it.
void PlanView::dragWallItem(geom::Vec2 pointer, bool fine)
{
    const model::Room* room =
        workspace->session.projectOpen ? std::as_const(workspace->session.project).findRoom(dragTarget.roomId) : nullptr;
    const model::WallItem* item = findWallItem(room, dragTarget.itemId);
    if (!item) return;
    dragValue = desktop::wallItemDragTarget(*room, *item, pointer - pressWorld, fine ? 1.0 : 10.0);
    setCursor(Qt::SizeAllCursor);
}

bool PlanView::commitWallItemDrag(cmd::api::Script& script)
{
    // The straight distance counts, not each axis: a move of 0.3 by 0.3 is about 0.42 and is
    // dropped, while 0.4 by 0.4 is about 0.57 and is committed. A dropped move also clears the
    // preview and rebuilds the geometry, and false says that no call was added.
    if (geom::length(dragValue - dragOrigin) < 0.5) {
        dragScript = {};
        dropPreview();
        rebuildGeometry();
        return false;
    }
    // x and y are the item's new position, not an offset. The call is only appended; running the
    // script is left to the caller.
    script.calls.push_back({"wallItem.edit",
                            {{"room", dragTarget.roomId}, {"item", dragTarget.itemId}, {"x", dragValue.x}, {"y", dragValue.y}}});
    return true;
}

void PlanView::paintWaterOutlets(QPainter& painter, const model::Room& room)
{
    const Theme& theme = Theme::instance();
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    const double row = theme.metrics().rowHeight;
    painter.save();
    // The centres come from toScreen and the radii from the row height, so a transform left on the
    // painter would be applied on top of them.
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const model::WallItem& item : room.wallItems) {
        if (item.kind != model::WallItemKind::Water || item.wall < 0 || item.wall >= n) continue;
        // Read along the whole wall, round a curved one too.
        const model::WallPoint wall = model::wallPointAt(room, item.wall, item.rect[0] + item.rect[2] / 2.0);
        // Within this loop `wall` is the point at the middle of the item's width and hides the
        // view's member of the same name.
        if (!wall.valid) continue;
        const bool sewer = item.line == model::OutletLine::Sewer;
        // A sewer dot sits twice as far into the room as the others, which keeps it apart from a
        // supply outlet at the same place on the wall.
        const geom::Vec2 at = wall.point + wall.normal * (sewer ? 90.0 : 45.0);
        const bool selected = workspace->selection.kind == 12 && workspace->selection.itemId == item.id;
        painter.setPen(selected ? QPen(theme.palette().brand, 2.0) : QPen(theme.palette().canvas, 1.2));
        painter.setBrush(outletColor(theme, item.line));
        // With a row height of 20 the radius is 4.4 for sewer and 3.2 for the rest, whatever the
        // zoom.
        const double radius = row * (sewer ? 0.22 : 0.16);
        painter.drawEllipse(toScreen(at), radius, radius);
    }
    painter.restore();
}

void PlanView::paintOutletLabel(QPainter& painter, const model::WallItem& item, const QRectF& drawn)
{
    const Theme& theme = Theme::instance();
    const QString text = QString::fromStdString(model::outletTitle(item.line));
    // Measured with the font the painter has now, which is also the one that draws; changing it in
    // between would misfit the box.
    const QFontMetricsF metrics(painter.font());
    const double tw = metrics.horizontalAdvance(text), th = metrics.height();
    // Cold captions go to the right, hot ones to the left and the rest below, so neighbouring
    // outlets' captions keep clear of each other more easily. With the right edge at 100, the
    // centre at y 50 and a text height of 12, a cold box starts at (104, 44).
    QRectF box(0, 0, tw + 4, th);
    if (item.line == model::OutletLine::Cold)
        box.moveTopLeft({drawn.right() + 4, drawn.center().y() - th / 2});
    else if (item.line == model::OutletLine::Hot)
        box.moveTopRight({drawn.left() - 4, drawn.center().y() - th / 2});
    else
        box.moveTopLeft({drawn.center().x() - box.width() / 2, drawn.bottom() + 2});
    painter.save();
    painter.setPen(outletColor(theme, item.line));
    painter.drawText(box, Qt::AlignCenter, text);
    auto is = [&item](const desktop::Selection& s) { return s.kind == 12 && s.itemId == item.id; };
    // The note above the item gives the height of its centre, not of its lower edge: a bottom of
    // 500 and a height of 100 read as 550.
    if (is(workspace->selection) || is(hoverSelection)) {
        const QString note = QString::fromStdString(item.name) + QStringLiteral(" · ") +
                             QString::fromStdString(desktop::groupedNumber(item.rect[1] + item.rect[3] / 2.0));
        painter.setPen(theme.palette().text);
        painter.drawText(QRectF(drawn.center().x() - 90, drawn.top() - 4 - th, 180, th), Qt::AlignCenter, note);
    }
    painter.restore();
}

}  // namespace qor::ui
