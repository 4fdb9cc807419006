/*
 * Covers a widget with copies of a pattern, each moved by whole multiples of the lattice vectors
 * `a` and `b`. `setPattern` stores a copy and requests a repaint, and `paintEvent` draws from that
 * copy. Tile colours are looked up by slot in the session's catalogue, with theme colours as
 * fallback. Pattern coordinates grow upward from the bottom left corner, so y is flipped for the
 * screen.
 */
#include "ui/editors/pattern_preview.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "desktop/session/session.h"
#include "model/catalog.h"
#include "ui/kit/theme.h"

namespace qor::ui {

PatternPreview::PatternPreview(desktop::Session& s, QWidget* parent) : QWidget(parent), session(s)
{
    setMinimumHeight(180);
}

void PatternPreview::setPattern(const layout::Pattern& next, bool isValid)
{
    pattern = next;
    valid = isValid;
    update();
}

void PatternPreview::paintEvent(QPaintEvent*)
{
    const Theme& theme = Theme::instance();
    const Theme::Palette& c = theme.palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    const double radius = theme.metrics().radiusM;
    frame.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(frame, c.previewBg);
    p.setClipPath(frame);
    const geom::Vec2 a{pattern.a.x.mm, pattern.a.y.mm}, b{pattern.b.x.mm, pattern.b.y.mm};
    // Zero or parallel vectors span no area and cannot cover the widget; a zero vector would also
    // divide by zero below.
    if (pattern.tiles.empty() || std::abs(a.x * b.y - a.y * b.x) < 1e-6) return;
    const double s = width() / 2400.0;
    // Repeats needed in each direction, judged by the shorter vector. A widget 300 × 180 has s =
    // 0.125 and shows 1440 mm of height; with a shorter vector of 600 that is (1440 + 2400) / 600
    // = 6.4, rounded up to 7, plus 2 = 9.
    const int n = int(std::ceil((height() / s + 2400) / std::min(std::hypot(a.x, a.y), std::hypot(b.x, b.y)))) + 2;
    // The colour of each tile is the same in every repeat, so it is worked out once.
    std::vector<QColor> fills;
    for (const layout::DrawnTile& tile : pattern.tiles) {
        const std::size_t slot = std::size_t(std::max(0, tile.slot));
        const model::Sku* sku =
            slot < pattern.slotSkus.size() ? model::findSku(session.catalog, pattern.slotSkus[slot]) : nullptr;
        QColor fill = sku && sku->color.size() == 7 ? QColor(QString::fromStdString(sku->color))
                                                    : (tile.slot % 2 == 0 ? c.tileFill : c.tileLine);
        fills.push_back(valid ? fill : fill.lighter(115));
    }
    const QRectF area(rect());
    p.setPen(QPen(c.pieceFill, 0.5));
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            for (std::size_t k = 0; k < pattern.tiles.size(); ++k) {
                const geom::Vec2 shift = a * double(i) + b * double(j);
                QPolygonF corners;
                for (geom::Vec2 q : pattern.tiles[k].polygon)
                    corners << QPointF((shift.x + q.x) * s, height() - (shift.y + q.y) * s);
                // A tile counts when any of it meets the widget, also one larger than the whole view.
                if (!corners.boundingRect().intersects(area)) continue;
                p.setBrush(fills[k]);
                p.drawPolygon(corners);
            }
}

}  // namespace qor::ui
