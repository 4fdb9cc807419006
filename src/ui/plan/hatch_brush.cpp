// The substrate hatch as a texture brush: a 36 px tile of the drawing sheets' hatch geometry,
// rendered once per hatch kind, colour and device pixel ratio and laid in screen pixels, so the hatch
// keeps its size at every zoom. The tile is drawn at the device's own ratio: the painter lays a tile
// of that ratio at its logical size, so one tile pixel falls on one device pixel and the raster
// engine copies the tile row by row instead of sampling a scaled texture for every pixel it fills.
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <QPainter>
#include <QPixmap>

#include "sheet/hatches.h"
#include "ui/plan/hatch_brush.h"
#include "ui/plan/shape_path.h"

namespace qor::ui {

namespace {

QPixmap hatchTile(int hatch, const QColor& colour, double ratio)
{
    const double base = hatch == 5 ? 7.5 : 3.6 * std::sqrt(2.0);
    const double spacing = hatch == 2 ? base / 1.5 * 2 : base;
    const geom::Polygon square{{0, 0}, {36, 0}, {36, 36}, {0, 36}};
    const sheet::HatchGeometry g = sheet::hatchGeometry({square}, hatch, spacing);
    const int pixels = static_cast<int>(std::lround(36 * ratio));
    QPixmap tile(pixels, pixels);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 1, Qt::SolidLine));
    for (const std::vector<geom::Vec2>& line : g.lines)
        for (std::size_t i = 1; i < line.size(); ++i)
            p.drawLine(QPointF(line[i - 1].x, line[i - 1].y), QPointF(line[i].x, line[i].y));
    p.setBrush(Qt::NoBrush);
    for (const geom::Polygon& polygon : g.polygons) p.drawPath(polygonPath(polygon));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (geom::Vec2 dot : g.dots) p.drawEllipse(QPointF(dot.x, dot.y), 0.8, 0.8);
    return tile;
}

// Tiles by hatch kind, colour at the hatch opacity and ratio. Painting runs on the GUI thread only;
// the tiles live until the program ends.
using TileKey = std::tuple<int, QRgb, double>;

// The key of a substrate's tile; the colour is set to the hatch opacity.
TileKey tileKey(int substrate, QColor& colour, double ratio)
{
    colour.setAlpha(170);
    return {sheet::hatchKindOf(static_cast<model::BaseMaterial>(substrate)), colour.rgba(), ratio};
}

}  // namespace

const QImage& hatchTileImage(int substrate, QColor colour, double ratio)
{
    static std::map<TileKey, QImage>* tiles = new std::map<TileKey, QImage>;
    const TileKey key = tileKey(substrate, colour, ratio);
    QImage& tile = (*tiles)[key];
    if (tile.isNull()) tile = hatchTile(std::get<0>(key), colour, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return tile;
}

QBrush& hatchBrush(QBrush& result, int substrate, QColor& colour, const QTransform& worldTransform, double ratio)
{
    static std::map<TileKey, QPixmap>* tiles = new std::map<TileKey, QPixmap>;
    const TileKey key = tileKey(substrate, colour, ratio);
    QPixmap& tile = (*tiles)[key];
    if (tile.isNull()) tile = hatchTile(std::get<0>(key), colour, ratio);
    result = QBrush(tile);
    // Undoing the world transform leaves screen pixels; the tile's own ratio maps those to device pixels.
    result.setTransform(worldTransform.inverted());
    return result;
}

}  // namespace qor::ui
