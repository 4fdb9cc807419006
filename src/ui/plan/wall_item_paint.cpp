// Trim profiles and wall items as the plan and the elevations show them: profile sections on the
// plan, cabinets on the plan, cabinets, sockets, switches and water outlets with their captions on
// the shown wall, the wall item under a point, and the faces of the shown wall for the brush.
#include <QPainter>

#include "desktop/interact/block_calls.h"
#include "desktop/session/session.h"
#include "estimate/estimate_profiles.h"
#include "model/catalog.h"
#include "surface/resolve_surface.h"
#include "surface/wall_items.h"
#include "ui/kit/convex_hull.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

QRectF itemRect(const model::WallItem& item)
{
    return {item.rect[0], item.rect[1], item.rect[2], item.rect[3]};
}

// An unknown SKU and a SKU with an empty colour both end in the fallback, so callers need not
// check either case.
QColor profileColour(const model::Catalog& catalog, const std::string& skuId, const QColor& fallback)
{
    const model::Sku* sku = model::findSku(catalog, skuId);
    return sku && !sku->color.empty() ? QColor(QString::fromStdString(sku->color)) : fallback;
}

}  // namespace

// The palette is read on each call, so the result follows the theme in use. A base that is neither
// Tile nor Paint gets the dark tile colour.
QColor finishBaseColour(model::FinishBase base)
{
    const Theme::Palette& palette = Theme::instance().palette();
    return base == model::FinishBase::Tile ? palette.joint : base == model::FinishBase::Paint ? palette.tileLight : palette.tileDark;
}

void PlanView::paintProfiles(QPainter& painter, const model::Room& room)
{
    if (room.profiles.empty()) return;
    const model::Catalog& catalog = workspace->session.catalog;
    const QColor line = Theme::instance().palette().objectLine;
    painter.save();
    painter.setTransform(viewTransform());
    painter.setPen(cosmeticPen(line, 1.0));
    for (const model::ProfilePiece& piece : model::profilesWithSku(room, catalog)) {
        // A piece is a box: its two ends, each moved by none or all of depth and width, give eight
        // corners. Dropping z projects them onto the plan, and the hull puts them in outline order
        // whichever way the piece runs. With a at (0,0,0), b at (1000,0,0), depth (0,20,0) and
        // width (0,0,80), the eight points fall on four places and the hull is a 1000 by 20
        // rectangle.
        std::vector<QPointF> corners;
        for (const geom::Vec3 end : {piece.a, piece.b})
            for (const double s : {0.0, 1.0})
                for (const double t : {0.0, 1.0}) {
                    const geom::Vec3 q = end + piece.depth * s + piece.width * t;
                    corners.emplace_back(q.x, q.y);
                }
        painter.setBrush(profileColour(catalog, piece.sku, line));
        painter.drawPolygon(convexHull(std::move(corners)));
    }
    painter.restore();
}

void PlanView::paintPlanWallItems(QPainter& painter, const model::Room& room)
{
    if (room.wallItems.empty()) return;
    // Outlets go first, so cabinet bodies are drawn over them. The call saves and restores the
    // painter itself, which lets the view transform be set afterwards.
    paintWaterOutlets(painter, room);
    const Theme::Palette& palette = Theme::instance().palette();
    painter.save();
    painter.setTransform(viewTransform());
    for (const model::WallItem& item : room.wallItems) {
        // Without a positive depth the body would collapse onto the wall line or reach out behind
        // it.
        if (!model::isCabinetWallItemKind(item.kind) || item.depth <= 0.0) continue;
        const desktop::WallFrame frame = desktop::wallFrameInside(room, item.wall);
        if (!frame.valid) continue;
        // On the plan only the item's offset and width along the wall count, not its height. With
        // the origin at (0,0), along (1,0), inward (0,1), offset 500, width 600 and depth 300, the
        // corners are (500,0), (1100,0), (1100,300) and (500,300).
        const geom::Vec2 a = frame.origin + frame.along * item.rect[0];
        const geom::Vec2 b = frame.origin + frame.along * (item.rect[0] + item.rect[2]);
        const geom::Vec2 in = frame.inward * item.depth;
        const QPolygonF body({QPointF(a.x, a.y), QPointF(b.x, b.y), QPointF(b.x + in.x, b.y + in.y), QPointF(a.x + in.x, a.y + in.y)});
        const bool base = item.kind == model::WallItemKind::BaseCabinet;
        QColor fill = palette.objectFill;
        // Other cabinets than base ones get a fully transparent fill and a dashed outline, so what
        // lies under them still shows.
        fill.setAlphaF(base ? 0.6 : 0.0);
        painter.setBrush(fill);
        painter.setPen(cosmeticPen(palette.objectLine, 1.0, base ? Qt::SolidLine : Qt::DashLine));
        painter.drawPolygon(body);
    }
    painter.restore();
}

desktop::Selection PlanView::wallItemAt(geom::Vec2 point) const
{
    const model::Room* room = wall >= 0 ? roomFor(workspace->roomId) : nullptr;
    if (!room) return {};
    // The margin in wall units shrinks as the scale grows: 30 at a scale of 0.1, 6 at 0.5. It also
    // gives an item of zero width or height something to hit.
    const double grow = 3.0 / scale;
    const model::WallItem* best = nullptr;
    for (const model::WallItem& item : room->wallItems) {
        if (item.wall != wall) continue;
        const QRectF r = itemRect(item).adjusted(-grow, -grow, grow, grow);
        if (!r.contains(point.x, point.y)) continue;
        // The smallest item under the point wins, so a socket within a cabinet's rectangle can
        // still be picked. Areas are compared without the margin, and on a tie the earlier item
        // stays.
        if (!best || item.rect[2] * item.rect[3] < best->rect[2] * best->rect[3]) best = &item;
    }
    return best ? desktop::Selection{12, room->id, {}, best->id, -1} : desktop::Selection{};
}

void PlanView::paintElevationFaces(QPainter& painter, const std::string& roomId)
{
    if (wall < 0) return;
    const desktop::PlanGeometry* g = brushGeometry(roomId);
    const model::Room* room = roomFor(roomId);
    if (!g || !room) return;
    const Theme::Palette& palette = Theme::instance().palette();
    const std::vector<model::ResolvedSurface>& surfaces = surfacesFor(*room);
    const QTransform view = viewTransform();
    for (const desktop::ElevationFace& face : g->elevationFaces(wall)) {
        // The wall's own face is laid by the wall painter.
        if (face.key == elev.face.key) continue;
        // Stays null when no surface has the face's key; the face then gets the plain room fill
        // and no tiles.
        const model::ResolvedSurface* resolved = nullptr;
        for (const model::ResolvedSurface& s : surfaces)
            if (s.surface.key == face.key) resolved = &s;
        const QPainterPath path = polygonPath(face.outline);
        painter.save();
        painter.setTransform(view);
        painter.fillPath(path, resolved ? finishBaseColour(resolved->finish.base) : palette.roomFill);
        // The view transform is dropped before the tiles because paintFaceTiles is handed a whole
        // transform of its own: first the shift to the face's place on the wall, then the view.
        painter.restore();
        if (resolved && tileView != 2)
            paintFaceTiles(painter, workspace->session, *resolved, tileView,
                           QTransform::fromTranslate(face.along, face.height) * view, rect(), true);
        // The outline is stroked after the fill and the tiles, which would otherwise cover its
        // inner half.
        painter.save();
        painter.setTransform(view);
        QPen pen(palette.ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        painter.strokePath(path, pen);
        painter.restore();
    }
}

}  // namespace qor::ui
