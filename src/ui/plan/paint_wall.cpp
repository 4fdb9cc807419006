// The shown wall developed flat (or the room's floor as a face, with its shower zones): the face
// filled by its finish with its tiles, doors and windows with their parts, blocks, niche backs and
// shelves, the floor line, the objects and furniture fronts at the wall, niche captions, dimensions
// (the wall's own and those the project places on the wall), the start marker and the highlights.
#include <QPainter>

#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "room/opening_outline.h"
#include "surface/resolve_surface.h"
#include "ui/kit/text_helpers.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/tr_qt.h"
#include "ui/workspace/object_overlays.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

// Paints one face from the geometry in elev, which must be built for the shown wall or floor
// beforehand. paintWall finds the resolved surface by the face's key and lets paintWallFace lay
// the fill, tiles, openings and outlines in face units under viewTransform. With the painter back
// in widget pixels it adds object fronts, niche names and dimensions, and the highlights near the
// end. The order of the calls is the stacking order, so moving one changes what covers what.
QPainterPath rectPath(double x0, double y0, double x1, double y1)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized());
    return path;
}

}  // namespace

void PlanView::paintWall(QPainter& painter, const model::Room& room)
{
    // Without valid geometry there are no bounds or face to use below, so a message takes the
    // place of the whole picture.
    if (!elev.valid) {
        painter.setPen(Theme::instance().palette().muted);
        painter.drawText(rect(), Qt::AlignCenter, trq("Стена не найдена"));
        return;
    }
    // Stays null when no resolved surface carries the face's key: the face then gets a plain fill,
    // and the narrow-cut step is skipped.
    const model::ResolvedSurface* surface = nullptr;
    for (const model::ResolvedSurface& s : surfacesFor(room))
        if (s.surface.key == elev.face.key) surface = &s;
    const geom::Box box = elev.bounds;
    paintWallFace(painter, room, surface);
    paintCutNumbers(painter, room, elev.face.key);
    paintRegionNames(painter, room, elev.face.key);
    paintSeamCheck(painter, room, elev.face.key);
    if (surface) paintNarrowCut(*surface);
    paintElevationObjects(painter, elevationObjects, viewTransform());
    paintFurnitureFronts(painter, room);
    paintElevationWallItems(painter, room);
    paintNicheLabels(painter);
    if (showDimensions) {
        paintDimension(painter, {box.minX, box.minY}, {box.maxX, box.minY}, 26, mmText(box.maxX - box.minX), false, {},
                       0.0);
        const double height = box.maxY - box.minY;
        // Seen from above this is the floor's depth, so it gets no callback for typing a new
        // value, unlike a wall's height.
        if (isFloorView()) {
            // When several walls are shown in a line, the height is given while the first one or
            // none is active; with activeSegment at 2 it is left out.
            paintDimension(painter, {box.minX, box.maxY}, {box.minX, box.minY}, 26, mmText(height), false, {}, 0.0);
        } else if (!lineMode || activeSegment <= 0) {
            // The callback waits for a typed value and may run after this paint, so it captures
            // copies of the id and the flag, not the room reference.
            const std::string roomId = room.id;
            const bool fromPlan = !room.wallSources.empty();
            paintDimension(painter, {box.minX, box.maxY}, {box.minX, box.minY}, 26, mmText(height), false,
                           [this, roomId, fromPlan](double typed) { commitWallHeight(roomId, fromPlan, typed); },
                           height);
        }
        paintOpeningDims(painter, room, box);
        paintNicheDims(painter, room, box);
    }
    // These dimensions are called whether or not showDimensions is set.
    paintObjectElevDims(painter, room, box);
    paintWallItemDims(painter, room);
    paintAnnotationDims(painter);
    paintStartMarker(painter);
    paintFocusDim(painter);
    paintHighlight(painter, workspace->selection, false);
    // The hover outline is skipped on the selected item, which is already marked, and while a
    // brush is in use.
    if (!(hoverSelection == workspace->selection) && workspace->brush.empty()) paintHighlight(painter, hoverSelection, true);
    paintAssistHover(painter);
    paintBrushHover(painter);
}

void PlanView::paintWallFace(QPainter& painter, const model::Room& room, const model::ResolvedSurface* surface)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const model::Catalog& catalog = workspace->session.catalog;
    painter.save();
    painter.setTransform(viewTransform());
    // Used twice: filled first as the ground, and stroked after the openings and solids so that
    // the face's edge stays visible over them.
    const QPainterPath face = shapePath(geom::Shape{elev.face.outline, elev.face.holes});
    if (surface) {
        painter.fillPath(face, finishBaseColour(surface->finish.base));
        paintSurfaceTiles(painter, room.id, *surface);
    } else {
        painter.fillPath(face, palette.roomFill);
    }
    // The backs of niches and the sides of blocks on the wall lie under what is drawn on them:
    // openings, block outlines, niche outlines and shelves.
    paintElevationFaces(painter, room.id);
    const QPen line = cosmeticPen(palette.ink, 1.2);
    for (const desktop::HitShape& item : elev.openings) {
        const model::Opening* opening = room.findOpening(item.selection.itemId);
        const QPainterPath path = polygonPath(item.outline);
        // A door takes the canvas colour and so reads as a gap in the wall; other openings, and
        // one whose id is not found in the room, take the glass colour.
        painter.fillPath(path, opening && opening->kind == model::OpeningKind::Door ? palette.canvas : palette.glassPlan);
        painter.strokePath(path, line);
        // Parts are worked out just for doors and windows. The rest keep the plain outline drawn
        // above, and a null opening must not reach openingElevation.
        if (!opening || (opening->kind != model::OpeningKind::Door && opening->kind != model::OpeningKind::Window)) continue;
        for (const model::ElevationRect& part : model::openingElevation(room, *opening)) {
            const QPainterPath p = rectPath(part.x0, part.z0, part.x1, part.z1);
            if (part.kind == model::OpeningPartKind::Glass) painter.fillPath(p, palette.glassPlan);
            painter.strokePath(p, cosmeticPen(palette.ink, part.kind == model::OpeningPartKind::Frame ? 1.2 : 0.8));
        }
    }
    // The finishes go down before the outlines, which they would otherwise cover.
    paintSolidFinishes(painter, room, catalog, elev.solids);
    for (const desktop::HitShape& item : elev.solids) painter.strokePath(polygonPath(item.outline), line);
    for (const desktop::HitShape& item : elev.nicheBacks)
        painter.strokePath(polygonPath(item.outline), cosmeticPen(palette.ink, 1.0, Qt::DashLine));
    paintNicheShelves(painter, room, wall, catalog);
    painter.strokePath(face, cosmeticPen(palette.ink, 1.5));
    if (isFloorView()) {
        // The zones cut out of the floor, seen from above with their tiles and drains as on the plan.
        paintFloorFaces(painter, room, elev.zoneFaces);
        paintShowerZones(painter, room);
    } else {
        painter.setPen(cosmeticPen(palette.ink, 2.0));
        // Height 0 is the floor. The line runs 200 past both ends of the face in face units, which
        // is 20 pixels at a scale of 0.1.
        painter.drawLine(QPointF(elev.bounds.minX - 200, 0), QPointF(elev.bounds.maxX + 200, 0));
    }
    painter.restore();
}

// Draws the parts of the furniture standing at the shown wall. It works in widget pixels,
// converting the corners of the parts through toScreen, so no view transform is set.
void PlanView::paintFurnitureFronts(QPainter& painter, const model::Room& room)
{
    const QColor ink = Theme::instance().palette().objectLine;
    painter.save();
    QPen pen(ink, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    for (const desktop::HitShape& item : elevationObjects) {
        const model::Object* object = nullptr;
        for (const model::Object& o : room.objects)
            if (o.id == item.selection.itemId) object = &o;
        const model::Asset* asset = object ? workspace->session.catalog.findAsset(object->asset) : nullptr;
        // An object or asset that is not found ends here, as does furniture that shows up in this
        // elevation but belongs to another wall. An empty outline would give no usable bounds.
        if (!asset || asset->kind != "furniture" || object->wall != wall || item.outline.empty()) continue;
        const geom::Box b = geom::bounds(item.outline);
        const double cx = (b.minX + b.maxX) / 2.0;
        // Part positions are measured from the middle of the object, so mirroring is a change of
        // sign. Around a centre of 1000, a part from -300 to -50 lies at 700 to 950, and mirrored
        // at 1300 to 1050; normalized() puts the swapped ends back in order.
        const double s = object->mirrored ? -1.0 : 1.0;
        const model::Furniture furniture = model::effectiveFurniture(*object, *asset);
        for (const model::FurniturePart& part : model::furnitureParts(furniture, model::objectSize(*object, *asset))) {
            if (part.kind == model::FurniturePartKind::Carcass) continue;
            const QRectF r = QRectF(toScreen({cx + s * part.x0, b.minY + part.z0}), toScreen({cx + s * part.x1, b.minY + part.z1}))
                                 .normalized();
            // Metal parts are filled with the line colour, the others are left as outlines so that
            // what lies beneath shows through.
            painter.setBrush(part.kind == model::FurniturePartKind::Metal ? QBrush(ink) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
        }
    }
    painter.restore();
}

// Offers niche names to the label layer, sized by the niche as it appears on screen, so zooming in
// can bring a name back.
void PlanView::paintNicheLabels(QPainter& painter)
{
    const Theme& theme = Theme::instance();
    const QFont font = theme.font(12, 400);
    const QFontMetricsF metrics(font);
    for (const desktop::HitShape& item : elev.niches) {
        const geom::Box b = geom::bounds(item.outline);
        const QRectF r = QRectF(toScreen({b.minX, b.minY}), toScreen({b.maxX, b.maxY})).normalized();
        const QString text = QString::fromStdString(item.label);
        const double advance = metrics.horizontalAdvance(text) + 8;
        // A name too wide for its niche goes on two lines if the height allows. A name needing 128
        // pixels in a niche 100 wide and 60 high wraps at a width of 96; at a height of 30 it
        // stays on one line and is shortened.
        const bool wrap = advance > r.width() - 4 && r.height() > 36;
        const double h = wrap ? 2 * metrics.height() + 2 : 16;
        const double w = std::min(advance, r.width() - 4);
        // A niche up to 16 pixels high or 28 wide gets no name.
        if (r.height() <= 16 || w <= 24) continue;
        QRectF candidate(0, 0, w, h);
        candidate.moveCenter(r.center());
        // The drawing function owns copies of the font and text and takes its rectangle from the
        // label layer, so it does not depend on this loop's variables.
        addLabel(
            painter, 60, {candidate},
            [font, text, wrap](QPainter& p, const QRectF& at, int) {
                p.setFont(font);
                p.setPen(Theme::instance().palette().muted);
                // Two lines at most, the last one cut; a single line is cut inside the name's quotes.
                const QString shown = wrap ? wrapText(QFontMetrics(font), text, static_cast<int>(at.width()), 2)
                                                 .join(QLatin1Char('\n'))
                                           : elideInsideQuotes(QFontMetricsF(font), text, at.width());
                p.drawText(at, Qt::AlignCenter, shown);
            },
            false, true);
    }
}

}  // namespace qor::ui
