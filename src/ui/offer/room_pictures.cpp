// A room face painted for the offer: the laid tiles clipped to the outline with the openings left
// white, the outline and the openings stroked, the wall items sketched over it and the overall sizes
// written along the lower and left edges.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "base/number_format.h"
#include "desktop/session/session.h"
#include "geom/polygon.h"
#include "model/room.h"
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
    setNarrowCutMarking(true);

    // The outline and the openings.
    painter.setClipping(false);
    painter.setTransform(toImage);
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
