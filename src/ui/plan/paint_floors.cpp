// The base layer of a room on the plan: its faces seen from above with their tiles or a plain fill,
// the finishes of its solids, its item outlines, shower zones and drains, niches and, where the
// floor-plan walls are not drawn instead, its walls hatched by substrate. The floor view draws its
// shower zones with the same painters. Also the tile painter that the plan, the elevation and the
// strip floor share, and the numbers of cut pieces.
#include <cmath>

#include <QPainter>

#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "surface/grate_faces.h"
#include "surface/niche_faces.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/plan/cosmetic_pen.h"
#include "ui/plan/dashed_stroke.h"
#include "ui/plan/ground_bands.h"
#include "ui/plan/plan_view.h"
#include "ui/plan/shape_path.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

const model::ResolvedSurface* findSurface(const std::vector<model::ResolvedSurface>& surfaces, const std::string& key)
{
    for (const model::ResolvedSurface& s : surfaces)
        if (s.surface.key == key) return &s;
    return nullptr;
}

QPainterPath facePath(const model::Surface& face)
{
    return shapePath(geom::Shape{face.outline, face.holes});
}

}  // namespace

void PlanView::paintRoomFloor(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& g,
                              bool drawWalls)
{
    const Theme::Palette& palette = Theme::instance().palette();
    painter.save();
    painter.setTransform(viewTransform());
    paintFloorFaces(painter, room, g.drawing.faces);
    // The pass before the bands needs the faces' pictures, tips and hatch tiles only.
    if (!groundPrepass) {
        paintSolidFinishes(painter, room, workspace->session.catalog, g.drawing.solids);
        for (const desktop::HitShape& outline : g.drawing.solids)
            if (!outline.outline.empty()) painter.strokePath(polygonPath(outline.outline), cosmeticPen(palette.ink, 1.2));
        paintShowerZones(painter, room);
    }
    // Bands leave the niches, and a template room's walls over them, to the painter they share
    // (paintGroundInBands).
    if (!groundPrepass && !groundBand) {
        // Over the walls: a niche as deep as its wall lies wholly inside the wall's body.
        if (drawWalls) paintRoomWalls(painter, room, g);
        paintNiches(painter, room);
    }
    painter.restore();
}

void PlanView::paintFloorFaces(QPainter& painter, const model::Room& room, const std::vector<model::Surface>& faces)
{
    const Theme::Palette& palette = Theme::instance().palette();
    const std::vector<model::ResolvedSurface>& surfaces = surfacesFor(room);
    for (const model::Surface& face : faces) {
        if (face.outline.size() < 3) continue;
        const QPainterPath path = facePath(face);
        const bool floor = face.key == "floor";
        if (const model::ResolvedSurface* laid = findSurface(surfaces, face.key); laid && groundBand) {
            // A band paints no face being revealed, and the pass before it left the tips.
            paintTiles(painter, *laid);
        } else if (laid) {
            // The joint colour comes with the face's picture, under its tiles. While they are being
            // revealed the reveal lays the article's colour beyond them, over the face filled first.
            if (revealProgress(room.id, *laid) < 1.0) painter.fillPath(path, palette.joint);
            faceBackdrop = palette.joint.rgba();
            paintSurfaceTiles(painter, room.id, *laid);
            faceBackdrop = 0;
            paintNarrowCut(*laid);
        } else if (!groundPrepass) {
            painter.fillPath(path, floor ? palette.roomFill : palette.wallFillAlt);
        }
        if (groundPrepass) continue;
        if (floor)
            for (const geom::Polygon& hole : face.holes) painter.fillPath(polygonPath(hole), palette.wallFillAlt);
        painter.strokePath(path, cosmeticPen(palette.ink, floor ? 0.8 : 1.0));
    }
}

void PlanView::paintShowerZones(QPainter& painter, const model::Room& room)
{
    if (room.showerZones.empty()) return;
    const Theme::Palette& palette = Theme::instance().palette();
    const std::vector<model::Surface> showerFaces = model::showerSurfaces(room);
    // Painted within a strip of the widget (a pan's ground), a zone beside it is not stroked: the
    // dashes cost the same clipped or not.
    QRectF clip;
    if (painter.hasClipping()) {
        const double reach = 3 / std::max(1e-9, std::sqrt(std::abs(painter.worldTransform().determinant())));
        clip = painter.clipBoundingRect().adjusted(-reach, -reach, reach, reach);
    }
    for (const model::ShowerZone& zone : room.showerZones) {
        QColor wash = palette.water;
        wash.setAlphaF(0.08);
        const QPainterPath path = polygonPath(zone.polygon);
        if (clip.isNull() || clip.intersects(path.boundingRect())) {
            painter.fillPath(path, wash);
            strokeDashed(painter, path, cosmeticPen(palette.water, 1.4, Qt::DashLine));
        }
        const std::string grateKey = "shower:" + zone.id + ":grate";
        const auto grate = std::find_if(showerFaces.begin(), showerFaces.end(),
                                        [&](const model::Surface& f) { return f.key == grateKey; });
        if (grate != showerFaces.end()) {
            painter.fillPath(facePath(*grate), palette.ink);
        } else if (zone.drain.kind == model::DrainKind::Linear) {
            painter.setPen(cosmeticPen(palette.ink, 3));
            painter.drawLine(QPointF(zone.drain.a.x, zone.drain.a.y), QPointF(zone.drain.b.x, zone.drain.b.y));
        } else {
            const double h = zone.drain.grate / 2;
            painter.setPen(cosmeticPen(palette.ink, 1.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(zone.drain.at.x - h, zone.drain.at.y - h, 2 * h, 2 * h));
        }
    }
}

void PlanView::paintNiches(QPainter& painter, const model::Room& room)
{
    painter.setPen(cosmeticPen(Theme::instance().palette().ink, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const model::Niche& niche : room.niches)
        if (const geom::Polygon outline = model::nichePlanOutline(room, niche); !outline.empty())
            painter.drawPath(polygonPath(outline));
}

void PlanView::paintRoomWalls(QPainter& painter, const model::Room& room, const desktop::PlanGeometry& g)
{
    const Theme::Palette& palette = Theme::instance().palette();
    for (const desktop::HitShape& body : g.drawing.walls) {
        const QPainterPath path = polygonPath(body.outline);
        painter.fillPath(path, palette.wallLine);
        const int index = std::max(0, body.selection.index);
        const int substrate =
            static_cast<std::size_t>(index) < room.wallMaterial.size() ? static_cast<int>(room.wallMaterial[index]) : 0;
        painter.fillPath(path, sharedHatchBrush(substrate, palette.wallFill, painter.worldTransform(),
                                                painter.device()->devicePixelRatio()));
        painter.strokePath(path, cosmeticPen(palette.wallFill, 1));
    }
}

void PlanView::paintSurfaceTiles(QPainter& painter, const std::string& roomId, const model::ResolvedSurface& face)
{
    const double progress = revealProgress(roomId, face);
    if (progress >= 1.0) return paintTiles(painter, face);
    revealRunning = true;
    beginReveal(painter, face, progress);
    paintTiles(painter, face);
    painter.restore();
}

void paintSolidFinishes(QPainter& painter, const model::Room& room, const model::Catalog& library,
                        const std::vector<desktop::HitShape>& outlines)
{
    const QColor water = Theme::instance().palette().water;
    for (const desktop::HitShape& entry : outlines) {
        if (entry.selection.kind != 7 || entry.outline.size() < 3) continue;
        const model::Solid* solid = nullptr;
        for (const model::Solid& s : room.solids)
            if (s.id == entry.selection.itemId) solid = &s;
        if (!solid || solid->finishMaterial.empty()) continue;
        const model::LibraryMaterial* material = model::findMaterial(library, solid->finishMaterial);
        if (!material) continue;
        const bool clear = material->transmission > 0.3;
        QColor colour = QColor::fromRgb(model::parseHexColor(
            solid->finishColor.empty() ? material->color : solid->finishColor, 0xCCCCCC));
        colour.setAlpha(clear ? 90 : 230);
        const QPainterPath path = polygonPath(entry.outline);
        painter.fillPath(path, colour);
        if (!clear) continue;
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        QColor line = water;
        line.setAlpha(200);
        painter.setPen(cosmeticPen(line, 1));
        const QRectF r = path.boundingRect();
        for (double h = -r.height(); h < r.width() + r.height(); h += 120)
            painter.drawLine(QPointF(r.left() + h, r.top()), QPointF(r.left() + h + r.height(), r.bottom()));
        painter.restore();
    }
}

void paintNicheShelves(QPainter& painter, const model::Room& room, int wall, const model::Catalog& library)
{
    painter.save();
    painter.setPen(cosmeticPen(Theme::instance().palette().objectLine, 1));
    for (const model::Niche& niche : room.niches) {
        const std::optional<double> offset = model::nicheOffsetOnWall(room, niche, wall);
        if (!offset) continue;
        QColor colour(200, 200, 200, 200);
        if (const model::LibraryMaterial* m = niche.shelfMaterial.empty() ? nullptr : model::findMaterial(library, niche.shelfMaterial)) {
            colour = QColor::fromRgb(model::parseHexColor(niche.shelfColor.empty() ? m->color : niche.shelfColor, 0xCCCCCC));
            colour.setAlpha(m->transmission > 0.3 ? 110 : 230);
        }
        painter.setBrush(colour);
        for (const model::NicheShelf& shelf : model::nicheShelves(niche))
            painter.drawRect(QRectF(*offset + niche.x, shelf.bottom, niche.w, shelf.thickness));
    }
    painter.restore();
}

}  // namespace qor::ui
