// A room face painted for the offer: the laid tiles clipped to the outline, the faces seen through
// its holes painted in them and the openings left white, the outline and the openings stroked, the
// wall items sketched over it and the overall sizes written along the lower and left edges.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "base/ids.h"
#include "base/number_format.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "surface/grate_faces.h"
#include "surface/resolve_surface.h"
#include "surface/wall_items.h"
#include "ui/kit/theme.h"
#include "ui/offer/offer_render.h"
#include "ui/plan/shape_path.h"
#include "ui/thumbs/face_tiles.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

const QColor kInk(0x1C, 0x1B, 0x19);
const QColor kMuted(0x6B, 0x67, 0x60);

// The wall index of a "wall:<n>" face key; -1 for any other face.
int wallIndex(const std::string& key)
{
    constexpr std::string_view prefix = "wall:";
    if (key.rfind(prefix, 0) != 0) return -1;
    int index = -1;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data() + prefix.size(), end, index);
    return ec == std::errc() && ptr == end ? index : -1;
}

void drawSizeLabels(QPainter& painter, const QRectF& box, double margin, double w, double h, int size)
{
    QFont font = Theme::instance().font(std::max(12, size / 60), 400);
    painter.setFont(font);
    painter.setPen(kMuted);
    painter.drawText(QRectF(box.left(), box.bottom() + 2, box.width(), margin - 4), Qt::AlignHCenter | Qt::AlignTop,
                     trq1("%1 мм", groupDigits(w)));
    painter.save();
    painter.translate(box.left() - 4, box.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-box.height() / 2, 4 - margin, box.height(), margin - 6),
                     Qt::AlignHCenter | Qt::AlignBottom, trq1("%1 мм", groupDigits(h)));
    painter.restore();
}

}  // namespace

QString groupDigits(double value)
{
    const long long rounded = std::llround(value);
    const std::string digits = integerText(rounded < 0 ? -rounded : rounded);
    return QString::fromStdString((rounded < 0 ? "-" : "") + qor::groupDigits(digits, "\u00A0"));
}

namespace {

/// The face's visible side: the normal of its frame, turned for a back-facing face.
geom::Vec3 visibleNormal(const model::Surface& surface)
{
    const geom::Vec3 n = geom::cross(surface.axisU, surface.axisV);
    const double length = geom::length(n);
    if (!(length > 0.0)) return {};
    const double sign = surface.backFacing ? -1.0 : 1.0;
    return {sign * n.x / length, sign * n.y / length, sign * n.z / length};
}

/// The outline with its holes cut out, as one odd-even path.
QPainterPath facePath(const model::Surface& surface)
{
    QPainterPath path = polygonPath(surface.outline);
    for (const geom::Polygon& hole : surface.holes) path.addPath(polygonPath(hole));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

/// A point of the room's floor plane in the coordinates of a horizontal face.
QPointF onFlatFace(const model::Surface& surface, geom::Vec2 p)
{
    const geom::Vec3 d = geom::Vec3{p.x, p.y, 0.0} - surface.origin;
    return {geom::dot(d, surface.axisU), geom::dot(d, surface.axisV)};
}

/// A polygon of the floor plane as a path in a horizontal face's coordinates.
QPainterPath flatPath(const model::Surface& surface, const geom::Polygon& polygon)
{
    QPolygonF ring;
    for (const geom::Vec2 p : polygon) ring << onFlatFace(surface, p);
    QPainterPath path;
    path.addPolygon(ring);
    path.closeSubpath();
    return path;
}

/// The drains' grates in ink with their slots open, as the plan draws them.
void drawGrates(QPainter& painter, const model::Room& room, const model::Surface& floor)
{
    for (const model::Surface& grate : model::showerSurfaces(room)) {
        QPainterPath path = flatPath(floor, grate.outline);
        for (const geom::Polygon& slot : grate.holes) path.addPath(flatPath(floor, slot));
        path.setFillRule(Qt::OddEvenFill);
        painter.fillPath(path, kInk);
    }
}

/// What the face's picture leaves uncovered: its holes, and the notches of its outline (a box
/// standing against the wall or on the floor's edge), within the outline's bounds.
QPainterPath gapsPath(const model::Surface& surface)
{
    const geom::Box box = geom::bounds(surface.outline);
    QPainterPath bounds;
    bounds.addRect(QRectF(box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY));
    return bounds.subtracted(facePath(surface));
}

}  // namespace

std::vector<SeenFace> facesSeenThrough(const std::vector<model::ResolvedSurface>& faces,
                                       const model::ResolvedSurface& face)
{
    std::vector<SeenFace> seen;
    const model::Surface& f = face.surface;
    const geom::Vec3 n = visibleNormal(f);
    if (f.outline.size() < 3 || !f.segments.empty() || geom::length(n) == 0.0) return seen;
    const QPainterPath holes = gapsPath(f);
    if (holes.isEmpty()) return seen;
    for (const model::ResolvedSurface& other : faces) {
        const model::Surface& g = other.surface;
        // Only flat faces turned the same way, as they are seen through the hole straight on.
        if (&other == &face || g.key == f.key || !g.segments.empty() || g.outline.size() < 3 || geom::dot(visibleNormal(g), n) < 0.99)
            continue;
        const geom::Vec3 d = g.origin - f.origin;
        const QTransform toFace(geom::dot(g.axisU, f.axisU), geom::dot(g.axisU, f.axisV), geom::dot(g.axisV, f.axisU),
                                geom::dot(g.axisV, f.axisV), geom::dot(d, f.axisU), geom::dot(d, f.axisV));
        if (!toFace.map(facePath(g)).intersects(holes)) continue;
        seen.push_back({&other, toFace, geom::dot(d, n)});
    }
    std::stable_sort(seen.begin(), seen.end(), [](const SeenFace& a, const SeenFace& b) { return a.depth < b.depth; });
    return seen;
}

QImage renderRoomImage(desktop::Session& session, const model::Room& room, const model::ResolvedSurface& face, int size)
{
    const model::Surface& surface = face.surface;
    const geom::Box box = geom::bounds(surface.outline);
    const double w = box.maxX - box.minX, h = box.maxY - box.minY;
    if (surface.outline.empty() || !(w > 0) || !(h > 0)) return {};
    const double m = 0.06 * std::max(w, h);
    const double s = size / std::max(w + 2 * m, h + 2 * m);
    QImage image(std::max(1, static_cast<int>(std::ceil(s * (w + 2 * m)))),
                 std::max(1, static_cast<int>(std::ceil(s * (h + 2 * m)))), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QTransform toImage(s, 0, 0, -s, (m - box.minX) * s, (box.maxY + m) * s);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tiles, clipped to the outline with the holes cut out; no narrow-cut warnings on a picture.
    QPainterPath clip = polygonPath(surface.outline);
    for (const geom::Polygon& hole : surface.holes) clip.addPath(polygonPath(hole));
    clip.setFillRule(Qt::OddEvenFill);
    painter.setClipPath(toImage.map(clip), Qt::ReplaceClip);
    loadFaceTextures(session, face);
    setNarrowCutMarking(false);
    paintFaceTiles(painter, session, face, 0, toImage, QRectF(image.rect()), true);
    // What the 3D view shows through the holes: the shower zone, a box's top or front, a niche's back.
    const QPainterPath holes = gapsPath(surface);
    QPen seenEdge(kMuted, std::max(size / 1000.0, 1.0));
    seenEdge.setCosmetic(true);
    // Seen from above the floor, a block shows its footprint, as the sheets draw it, under its top.
    if (surface.key == model::floorKey()) {
        painter.setClipPath(toImage.map(holes), Qt::ReplaceClip);
        painter.setTransform(toImage);
        for (const model::Solid& solid : room.solids) {
            if (solid.footprint.size() < 3) continue;
            painter.setPen(seenEdge);
            painter.setBrush(QColor(0xD9, 0xD6, 0xCF));
            painter.drawPath(flatPath(surface, solid.footprint));
        }
        painter.resetTransform();
        painter.setClipping(false);
    }
    for (const SeenFace& seen : facesSeenThrough(session.surfaces(room), face)) {
        const QTransform toSeen = seen.toFace * toImage;
        const QPainterPath shape = seen.toFace.map(facePath(seen.face->surface)).intersected(holes);
        painter.setClipPath(toImage.map(shape), Qt::ReplaceClip);
        painter.fillPath(toImage.map(shape), QColor(0xEF, 0xEB, 0xE4));
        loadFaceTextures(session, *seen.face);
        paintFaceTiles(painter, session, *seen.face, 0, toSeen, QRectF(image.rect()), true);
        painter.setClipping(false);
        painter.strokePath(toImage.map(shape), seenEdge);
    }
    setNarrowCutMarking(true);

    // The outline and the openings.
    painter.setClipping(false);
    painter.setTransform(toImage);
    if (surface.key == model::floorKey()) drawGrates(painter, room, surface);
    QPen pen(kInk, std::max(size / 800.0, 1.5));
    pen.setCosmetic(true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    painter.drawPath(polygonPath(surface.outline));
    pen.setWidthF(pen.widthF() * 0.7);
    painter.setPen(pen);
    for (const geom::Polygon& hole : surface.holes) painter.drawPath(polygonPath(hole));

    QFont font = Theme::instance().font(13, 400);
    drawWallItems(painter, room, face, toImage, size, font);
    painter.resetTransform();
    const QRectF rect = toImage.mapRect(QRectF(box.minX, box.minY, w, h));
    drawSizeLabels(painter, rect, m * s, w, h, size);
    return image;
}

void drawWallItems(QPainter& painter, const model::Room& room, const model::ResolvedSurface& face,
                   const QTransform& toImage, int size, QFont& font)
{
    const int wall = wallIndex(face.surface.key);
    if (wall < 0) return;
    for (const model::WallItem& item : room.wallItems) {
        if (item.wall != wall) continue;
        QPen pen(kMuted, std::max(size / 1000.0, 1.2));
        pen.setCosmetic(true);
        painter.setPen(pen);
        const QRectF rect(item.rect[0], item.rect[1], item.rect[2], item.rect[3]);
        if (model::isCabinetWallItemKind(item.kind)) {
            painter.setBrush(QColor(255, 255, 255, 215));
            painter.drawRect(rect);
            painter.save();
            painter.resetTransform();
            const QRectF label = toImage.mapRect(rect).adjusted(4, 4, -4, -4);
            font.setPixelSize(std::max(10, static_cast<int>(toImage.mapRect(rect).width() / 9)));
            painter.setFont(font);
            painter.setPen(kMuted);
            painter.drawText(label, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(item.name));
            painter.restore();
            continue;
        }
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawRoundedRect(rect, 0.12 * rect.width(), 0.12 * rect.height(), Qt::AbsoluteSize);
        painter.setBrush(Qt::NoBrush);
        const double r = 0.3 * model::wallItemHoleDiameter(item);
        painter.drawEllipse(rect.center(), r, r);
    }
}

}  // namespace qor::ui
