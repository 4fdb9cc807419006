// Pieces of one colour are merged into one path and filled once; textured pieces are filled with a
// brush that lays the face picture over the piece's whole tile, so a cut shows its part of the tile.
#include "ui/thumbs/face_tiles.h"

#include <atomic>
#include <cmath>
#include <map>

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "desktop/session/session.h"
#include "estimate/material_library.h"
#include "surface/resolve_surface.h"
#include "ui/kit/theme.h"
#include "ui/thumbs/tile_images.h"
#include "ui/tr_qt.h"

namespace qor::ui {

namespace {

// Atomic, so the switch may be read and set from different threads without a lock.
std::atomic<bool> g_narrowMarking{true};

void addPolygon(QPainterPath& path, const geom::Polygon& polygon)
{
    if (polygon.size() < 3) return;
    path.moveTo(polygon[0].x, polygon[0].y);
    for (std::size_t i = 1; i < polygon.size(); ++i) path.lineTo(polygon[i].x, polygon[i].y);
    path.closeSubpath();
}

// A whole tile, or one without parts, is drawn by its outline. A cut tile adds each part and its
// holes as separate subpaths, and the odd-even fill leaves the holes open.
void addPiece(QPainterPath& path, const layout::LaidTile& tile)
{
    if (tile.whole || tile.parts.empty()) return addPolygon(path, tile.outline);
    for (const geom::Shape& part : tile.parts) {
        addPolygon(path, part.outer);
        for (const geom::Polygon& hole : part.holes) addPolygon(path, hole);
    }
}

// The first comparison rejects an empty box, whose minimum exceeds its maximum. Boxes that only
// touch the edge of the world rectangle count as meeting it.
bool boxMeets(const geom::Box& box, const QRectF& world)
{
    return box.minX <= box.maxX && box.maxX >= world.left() && box.minX <= world.right() &&
           box.maxY >= world.top() && box.minY <= world.bottom();
}

// A slot out of range, an unknown article and an article without a colour all fall back to the
// theme's light tile colour. The mask strips the alpha byte, leaving plain RGB for the parser.
QColor articleColour(const model::Catalog& catalog, const std::vector<std::string>& slots, int slot)
{
    const QColor fallback = Theme::instance().palette().tileLight;
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return fallback;
    const model::Sku* sku = model::findSku(catalog, slots[slot]);
    if (!sku || sku->color.empty()) return fallback;
    return QColor::fromRgb(model::parseHexColor(sku->color, fallback.rgb() & 0xFFFFFF));
}

// The brush that lays the picture over the whole tile: its first corner, first side and last side.
QBrush textureBrush(const QImage& picture, const geom::Polygon& outline)
{
    // The outline needs at least three points and the picture must not be null, which add checks
    // first. For corners (100,50), (700,50) and (100,350) and a picture of 300 by 150 pixels both
    // scales are 2, so pixel (150,75) lands on (400,200), the middle of the tile.
    const geom::Vec2 o = outline[0], u = outline[1], v = outline.back();
    QTransform map(( u.x - o.x) / picture.width(), (u.y - o.y) / picture.width(), (v.x - o.x) / picture.height(),
                   (v.y - o.y) / picture.height(), o.x, o.y);
    QBrush brush(picture);
    brush.setTransform(map);
    return brush;
}

// Textured pieces are painted at once, while flat ones are only gathered by colour. The caller has
// to fill colours and then narrow after the last add, or those pieces stay invisible.
struct PiecePainter {
    QPainter& painter;
    const model::Catalog& catalog;
    int mode;
    QRectF world;
    std::map<QRgb, QPainterPath> colours;
    QPainterPath narrow;

    void add(const layout::LayoutResult& result, const std::vector<std::string>& slots)
    {
        for (const layout::LaidTile& tile : result.pieces) {
            if (!boxMeets(tile.bounds, world)) continue;
            // Narrow pieces are collected before the texture branch, whose continue would
            // otherwise skip them.
            if (tile.narrow) addPiece(narrow, tile);
            if (mode == 0 && tile.outline.size() >= 3 && tile.slot >= 0 &&
                static_cast<std::size_t>(tile.slot) < slots.size()) {
                const QImage picture = tileImage(catalog, slots[tile.slot], tile.variant);
                if (!picture.isNull()) {
                    QPainterPath path;
                    addPiece(path, tile);
                    painter.fillPath(path, textureBrush(picture, tile.outline));
                    continue;
                }
            }
            // Scheme mode paints every piece paper white. Colour mode lands here too, as does a
            // texture piece whose picture is still null.
            const QColor colour = mode == 2 ? Theme::instance().palette().paper : articleColour(catalog, slots, tile.slot);
            addPiece(colours[colour.rgba()], tile);
        }
    }
};

}  // namespace

bool narrowCutMarking() { return g_narrowMarking.load(); }

void setNarrowCutMarking(bool on) { g_narrowMarking.store(on); }

void paintFaceTiles(QPainter& painter, desktop::Session& session, const model::ResolvedSurface& face, int mode,
                    const QTransform& worldToDevice, const QRectF& clip, bool marks)
{
    // A transform without an inverse, such as a zero scale, cannot map the clip back to world
    // coordinates, so nothing is painted.
    bool invertible = false;
    const QTransform back = worldToDevice.inverted(&invertible);
    if (!invertible) return;
    painter.save();
    painter.setTransform(worldToDevice);
    PiecePainter pieces{painter, session.catalog, mode, back.mapRect(clip.adjusted(-2, -2, 2, 2)), {}, {}};
    pieces.add(face.layout.main, face.finish.skuSlots);
    // Zone results and finish zones are paired by index. A result beyond the end of the finish's
    // list takes the slots of the face itself.
    for (std::size_t i = 0; i < face.layout.regions.size(); ++i)
        pieces.add(face.layout.regions[i].result,
                   i < face.finish.regions.size() ? face.finish.regions[i].skuSlots : face.finish.skuSlots);
    const Theme::Palette& palette = Theme::instance().palette();
    // Decor joins the gathered colours, so this has to come before the loop that fills them.
    for (const layout::DecorPiece& decor : face.layout.decor) addPolygon(pieces.colours[palette.cutFill.rgba()], decor.polygon);
    for (auto& [rgba, path] : pieces.colours) {
        path.setFillRule(Qt::OddEvenFill);
        painter.fillPath(path, QColor::fromRgba(rgba));
    }
    // The hatch goes on last, since the fills above would cover it.
    if (marks && narrowCutMarking() && !pieces.narrow.isEmpty()) {
        pieces.narrow.setFillRule(Qt::OddEvenFill);
        QBrush hatch(palette.narrowCut, Qt::BDiagPattern);
        // The brush gets the inverse of the painter's transform, so the two cancel and the hatch
        // keeps its spacing in device pixels at any zoom. At a scale of 0.1 the brush is enlarged
        // ten times.
        hatch.setTransform(worldToDevice.inverted());
        painter.fillPath(pieces.narrow, hatch);
    }
    painter.restore();
}

QRect narrowCutLegendRect(QSize viewSize)
{
    if (!narrowCutMarking()) return {};
    const QFontMetrics metrics(Theme::instance().font(12, 400));
    // The margins are added to the measured text: a text 80 wide gives a corner 126 wide, which
    // starts at x = 674 in a view of 800.
    const int width = metrics.horizontalAdvance(trq("узкая подрезка")) + 46;
    const int height = metrics.height() + 20;
    return {viewSize.width() - width, viewSize.height() - height, width, height};
}

void paintNarrowCutLabel(QPainter& painter, int mode, double right, double baseline)
{
    if (!narrowCutMarking()) return;
    const Theme& theme = Theme::instance();
    painter.save();
    painter.setFont(theme.numberFont(11, 400));
    const QString text = trq("узкая подрезка");
    const double width = painter.fontMetrics().horizontalAdvance(text);
    // Everything is laid out leftwards from right. With right = 300 and a text 80 wide, the swatch
    // covers 202 to 214 and the text starts at 220, a gap of 6.
    const QRectF swatch(right - width - 18, baseline - 10, 12, 12);
    painter.fillRect(swatch, mode == 2 ? theme.palette().paper : theme.palette().tileLight);
    QBrush hatch(theme.palette().narrowCut, Qt::BDiagPattern);
    painter.fillRect(swatch, hatch);
    painter.setPen(theme.palette().muted);
    painter.drawText(QPointF(right - width, baseline), text);
    painter.restore();
}

}  // namespace qor::ui
