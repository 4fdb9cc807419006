// Wall items on the shown wall: cabinets as filled boxes with their name and the height mark of
// their top or bottom, sockets, switches and water outlets as plates with their opening, captioned
// with their name and the height of their centre; a water outlet also shows its line's colour and
// name.
#include <cmath>

#include <QPainter>

#include "surface/wall_items.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// The kind is compared as well as the id, so that something of another kind with the same id does
// not light up a wall item.
bool picks(const desktop::Selection& selection, const model::WallItem& item)
{
    return selection.kind == 12 && selection.itemId == item.id;
}

// The cabinet's name inside it and the mark of the height its top (base) or bottom (wall) stands at.
void cabinetCaption(QPainter& painter, const model::WallItem& item, const QRectF& r)
{
    const Theme& theme = Theme::instance();
    // The name is left out of a box too small on screen to hold it; the height mark below is drawn
    // at any size.
    if (r.width() > 40 && r.height() > 30) {
        painter.setFont(theme.font(12, 400));
        painter.setPen(theme.palette().muted);
        painter.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QString::fromStdString(item.name));
    }
    const bool base = item.kind == model::WallItemKind::BaseCabinet;
    // Heights come from the item's own rectangle, not from the drawn one, which is in pixels. A
    // base cabinet with its bottom at 100 and a height of 720 is marked 820, a wall cabinet with
    // its bottom at 1400 is marked 1400.
    const double height = base ? item.rect[1] + item.rect[3] : item.rect[1];
    // The mark stands outside the box, 2 pixels clear of the edge it measures: 14 high from 16
    // above the top, or from 2 below the bottom. Its right end is 4 pixels inside the box's right
    // edge.
    const QRectF mark(r.right() - 4 - 66, base ? r.top() - 16 : r.bottom() + 2, 66, 14);
    painter.setFont(theme.numberFont(11, 400));
    painter.setPen(theme.palette().brand);
    painter.drawText(mark, Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromUtf8(base ? "▾ " : "▴ ") + PlanView::mmText(std::round(height)));
}

// Expects the plate in widget pixels, as the sizes and offsets here are, and takes the height from
// the item's rectangle: a bottom at 260 and a height of 80 give 300.
void plateCaption(QPainter& painter, const model::WallItem& item, const QRectF& r)
{
    if (r.width() <= 6) return;
    const Theme& theme = Theme::instance();
    painter.setFont(theme.font(12, 400));
    painter.setPen(theme.palette().muted);
    const QRectF box(r.center().x() - 60, r.bottom() + 2, 120, 14);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(item.name) + QStringLiteral(" · ") +
                         PlanView::mmText(std::round(item.rect[1] + item.rect[3] / 2)));
}

}  // namespace

// Draws each item in two steps: its shape under the view transform, in the wall's own units, then
// its caption in widget pixels, so that text keeps its size at every zoom. Items are drawn in the
// room's order, a later one over an earlier one and its caption.
void PlanView::paintElevationWallItems(QPainter& painter, const model::Room& room)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const QTransform view = viewTransform();
    for (const model::WallItem& item : room.wallItems) {
        if (item.wall != wall) continue;
        const bool selected = picks(workspace->selection, item);
        // Hovering thickens the outline as selecting does, but only selecting changes its colour.
        const double width = selected || picks(hoverSelection, item) ? 2.0 : 1.2;
        const QColor outline = selected ? palette.brand : palette.objectLine;
        const QRectF r(item.rect[0], item.rect[1], item.rect[2], item.rect[3]);
        const bool cabinet = model::isCabinetWallItemKind(item.kind);
        painter.save();
        painter.setTransform(view);
        painter.setPen(cosmeticPen(outline, width));
        if (cabinet) {
            QColor fill = palette.objectFill;
            fill.setAlphaF(0.78);
            painter.setBrush(fill);
            painter.drawRect(r);
            // Only cabinets at least 500 wide get the dotted middle line. It is under the view
            // transform, so its inset of 20 at both ends scales with the zoom, while the cosmetic
            // pen keeps its thickness.
            if (item.rect[2] >= 500) {
                painter.setPen(cosmeticPen(outline, 0.8, Qt::DotLine));
                painter.drawLine(QPointF(r.center().x(), r.top() + 20), QPointF(r.center().x(), r.bottom() - 20));
            }
        } else {
            painter.setBrush(palette.raised);
            painter.drawRoundedRect(r, 0.15 * r.width(), 0.15 * r.height());
            // Without a brush the circle is an outline and the plate's fill shows through it.
            painter.setBrush(Qt::NoBrush);
            const double radius = 0.275 * model::wallItemProtrusion(item);
            painter.drawEllipse(r.center(), radius, radius);
            if (item.kind == model::WallItemKind::Water) {
                const QColor line = outletColor(Theme::instance(), item.line);
                painter.setPen(cosmeticPen(line, 1.5));
                // A set line fills this larger circle, which then covers the one drawn before it,
                // as 0.4 exceeds 0.275. With no line it stays a ring and both circles show.
                painter.setBrush(item.line != model::OutletLine::None ? QBrush(line) : QBrush(Qt::NoBrush));
                const double outer = 0.4 * model::wallItemProtrusion(item);
                painter.drawEllipse(r.center(), outer, outer);
            }
        }
        // The view transform must be gone before the captions are drawn, or their pixel offsets
        // and fonts would be scaled with the wall.
        painter.restore();
        // The mapped rectangle is normalised, so its top is the upper edge on screen even where
        // the view flips the vertical axis; the captions rely on this to tell above from below.
        const QRectF drawn = view.mapRect(r);
        if (cabinet) {
            // A water outlet with no line set falls through to the plain plate caption.
            cabinetCaption(painter, item, drawn);
        } else if (item.kind == model::WallItemKind::Water && item.line != model::OutletLine::None) {
            painter.setFont(Theme::instance().font(12, 400));
            paintOutletLabel(painter, item, drawn);
        } else {
            plateCaption(painter, item, drawn);
        }
    }
}

}  // namespace qor::ui
