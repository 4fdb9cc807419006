/*
 * Draws a tile pattern into a small square pixmap: the motif is laid out for a sample tile, the
 * view is fitted around it, and copies are painted at lattice steps from -4 to 4 in both
 * directions. Icons of patterns that are not custom are kept in a static hash, one for each id and
 * theme mode.
 */
#include "ui/thumbs/pattern_icon.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "layout/pattern.h"
#include "layout/pattern_library.h"
#include "ui/kit/theme.h"

namespace qor::ui {
namespace {

constexpr int kSide = 40;  // drawn at twice the combo's 20 px so it stays sharp on 200 % screens

// The motif's tiles at the lattice origin, in millimetres of a 200 × 100 tile with an 8 mm joint.
std::vector<geom::Polygon> motifTiles(const layout::Pattern& p, double L, double W)
{
    std::vector<geom::Polygon> tiles;
    // Drawn polygons are taken as they are, without L and W; a custom pattern that has none falls
    // back to its motif.
    if (p.custom && !p.tiles.empty()) {
        for (const layout::DrawnTile& t : p.tiles) tiles.push_back(t.polygon);
    } else {
        for (const layout::MotifTile& t : p.motif) tiles.push_back(layout::evalPolygon(t.polygon, L, W));
    }
    return tiles;
}

QPixmap drawPattern(const layout::Pattern& p)
{
    const double joint = 8;
    const double W = 100 + joint;
    // A ratio of 3 gives L = 300 + 8 = 308 against W = 108; without a positive ratio the tile is
    // 200 long.
    const double L = (p.squareOnly ? 100 : p.ratio > 0 ? 100.0 * p.ratio : 200) + joint;
    const std::vector<geom::Polygon> tiles = motifTiles(p, L, W);
    const geom::Vec2 a = layout::evalPoint(p.a, L, W), b = layout::evalPoint(p.b, L, W);
    geom::Box box;
    for (const geom::Polygon& t : tiles)
        for (const geom::Vec2& v : t) box.expand(v);
    // The floor of 1.0 keeps the scale below from dividing by zero, and 1.6 leaves room for
    // neighbours. If the longest extent is 208, span is 332.8 and one pixel covers 8.32 mm.
    const double span = std::max({std::hypot(a.x, a.y), std::hypot(b.x, b.y), box.maxX - box.minX, 1.0}) * 1.6;
    const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
    const Theme::Palette& pal = Theme::instance().palette();
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(pal.joint);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painter transforms apply to the points in reverse order: the motif's centre moves to the
    // origin, is scaled with y flipped to point up, then lands in the pixmap's middle.
    painter.translate(kSide / 2.0, kSide / 2.0);
    painter.scale(kSide / span, -kSide / span);
    painter.translate(-cx, -cy);
    painter.setBrush(pal.tileFill);
    // The pen is scaled too, so this width comes out as one pixel.
    painter.setPen(QPen(pal.tileLine, span / kSide));
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            for (const geom::Polygon& t : tiles) {
                QPolygonF poly;
                for (const geom::Vec2& v : t) poly << QPointF(v.x + i * a.x + j * b.x, v.y + i * a.y + j * b.y);
                painter.drawPolygon(poly);
            }
    return pixmap;
}

}  // namespace

QIcon patternIcon(const std::string& patternId)
{
    // GUI thread only; keyed by the theme's mode. Own patterns change in the editor: drawn afresh.
    static QHash<QString, QIcon> cache;
    const QString key = QString::fromStdString(patternId) + (Theme::instance().isDark() ? QStringLiteral("|d") : QStringLiteral("|l"));
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    const layout::Pattern* pattern = layout::findPattern(patternId);
    // An unknown id is not cached, so it is looked up again next time.
    if (!pattern) return {};
    QIcon icon(drawPattern(*pattern));
    if (!pattern->custom) cache.insert(key, icon);
    return icon;
}

}  // namespace qor::ui
