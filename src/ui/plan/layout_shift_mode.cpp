// The layout shift mode: the next press drags the layout of the selected face, the shown wall or the
// floor, shown by a chip; an Alt press drags the finished face under the pointer.
#include <QPainter>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "surface/resolve_surface.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/plan/plan_view.h"
#include "ui/tr_qt.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

// A null room counts as no finish, so callers can pass the result of a lookup unchecked. Only a
// selection of kind 2 names a face.
bool hasFinish(const model::Room* room, const desktop::Selection& face)
{
    return room && face.kind == 2 && room->finishes.count(face.surface) > 0;
}

// The selection wins if its face has a finish, and keeps its itemId, so a selected region is
// shifted itself. Else it is the shown wall, or the floor of the current room. A result of kind 0
// means there is nothing to shift.
desktop::Selection PlanView::layoutShiftTarget() const
{
    const desktop::Selection& pick = workspace->selection;
    if (!pick.roomId.empty() && hasFinish(roomFor(pick.roomId), pick)) return pick;
    const model::Room* room = roomFor(workspace->roomId);
    if (!room) return {};
    const desktop::Selection candidate{2, room->id, wall >= 0 && elev.valid ? elev.face.key : std::string("floor"), "", -1};
    return hasFinish(room, candidate) ? candidate : desktop::Selection{};
}

// Unlike layoutShiftTarget it goes by the pointer alone and offers whole faces from the outlines
// it tests. A face without a finish counts as no hit.
desktop::Selection PlanView::layoutShiftTargetAt(QPointF p)
{
    const geom::Vec2 w = toWorld(p);
    if (wall < 0) {
        std::vector<const model::Room*> rooms = visibleRooms();
        // The current room is tested first, so it wins where outlines overlap; the other rooms
        // keep their order.
        std::stable_partition(rooms.begin(), rooms.end(), [this](const model::Room* r) { return r->id == workspace->roomId; });
        for (const model::Room* room : rooms) {
            const desktop::PlanGeometry* g = geometryFor(room->id);
            // The conditional yields a temporary list that lives as long as the loop, so the
            // candidate takes the key by value.
            for (const model::Surface& face : g ? g->drawing.faces : std::vector<model::Surface>{}) {
                const desktop::Selection candidate{2, room->id, face.key, "", -1};
                if (geom::contains(face.outline, w) && hasFinish(room, candidate)) return candidate;
            }
        }
        return {};
    }
    const model::Room* room = roomFor(workspace->roomId);
    // The floor under the strip is not part of the wall's elevation, so it is tested before the
    // wall's outline.
    if (room && onStripFloor(p)) {
        const desktop::Selection floor = pickAt(p);
        return hasFinish(room, floor) ? floor : desktop::Selection{};
    }
    if (!room || !elev.valid || !geom::contains(elev.face.outline, w)) return {};
    const desktop::Selection candidate{2, room->id, elev.face.key, "", -1};
    return hasFinish(room, candidate) ? candidate : desktop::Selection{};
}

// Switching on without a target leaves the mode off, so the next press is not held for a drag that
// has nothing to move.
void PlanView::setLayoutShiftMode(bool on)
{
    layoutShiftMode = on && layoutShiftTarget().kind != 0;
    if (layoutShiftMode) hoverCaption.clear();
    setCursor(layoutShiftMode ? Qt::SizeAllCursor : Qt::ArrowCursor);
    update();
}

// Only records the start and changes no layout. dragValue begins at zero because
// paintRegionStartMarker adds it to the committed origin.
void PlanView::startLayoutDrag(const desktop::Selection& face)
{
    workspace->select(face);
    dragKind = LayoutMove;
    dragTarget = face;
    startAnchor = layoutStartAt(face.roomId, face.surface);
    dragValue = {0, 0};
    hoverCaption.clear();
    setCursor(Qt::SizeAllCursor);
}

void PlanView::paintLayoutShiftChip(QPainter& painter)
{
    // Cleared before the early return, so a chip that is not drawn leaves no rectangle behind.
    layoutShiftChipRect = {};
    if (dragKind != None || workspace->tool != Tool::Select || !layoutShiftMode || layoutShiftTarget().kind == 0) return;
    const Theme& theme = Theme::instance();
    const QString text = trq("Сдвиг раскладки");
    const QFont font = theme.font(12, 500);
    // The 42 px hold the 26 px before the text, where the icon ends at 9 + 14 = 23, the 8 px after
    // it and 8 px to spare.
    const double w = QFontMetricsF(font).horizontalAdvance(text) + 42;
    // Moves down a row, from 36 to 66, when the selection chip has a rectangle, so that rectangle
    // must be up to date before this runs.
    const QRectF chip(width() - 16 - w, showSelectionChipRect.isEmpty() ? 36 : 66, w, 24);
    layoutShiftChipRect = chip;
    painter.save();
    painter.resetTransform();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(theme.palette().brand, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(layoutShiftChipHover ? theme.palette().brand.lighter(125) : theme.palette().brand);
    painter.drawRoundedRect(chip, 12, 12);
    painter.drawPixmap(QPointF(chip.left() + 9, chip.top() + 5),
                       iconColored(QStringLiteral("arrows-move"), theme.palette().onBrand).pixmap(14, 14));
    painter.setFont(font);
    painter.setPen(theme.palette().onBrand);
    painter.drawText(chip.adjusted(26, 0, -8, 0), Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace qor::ui
