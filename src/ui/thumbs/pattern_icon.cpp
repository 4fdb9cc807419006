// The motif is evaluated for a module of 2 × 1 (1 × 1 for square-only schemes, the scheme's own ratio
// where it has one), repeated on the lattice around the origin and cut to a square three lattice
// steps wide, so every scheme shows a few whole repeats.

#include "ui/thumbs/pattern_icon.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "layout/pattern.h"
#include "ui/kit/theme.h"

namespace qor::ui {

namespace {

constexpr int kSide = 32;
constexpr double kRatio = 2.0;
constexpr int kRepeats = 4;

}  // namespace

QIcon patternIcon(const layout::Pattern& pattern)
{
    const double W = 100.0;
    const double L = pattern.squareOnly ? W : pattern.ratio > 0 ? pattern.ratio * W : 2 * W;
    const geom::Vec2 a = layout::evalPoint(pattern.a, L, W);
    const geom::Vec2 b = layout::evalPoint(pattern.b, L, W);
    const double step = std::max({std::hypot(a.x, a.y), std::hypot(b.x, b.y), L});
    const double span = 3 * step;

    const Theme& theme = Theme::instance();
    QPixmap pixmap(static_cast<int>(kSide * kRatio), static_cast<int>(kSide * kRatio));
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kSide, kSide), theme.metrics().radiusXs, theme.metrics().radiusXs);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, kSide, kSide), theme.palette().previewBg);
    // Plan coordinates: y up, the square centred on the origin.
    p.translate(kSide / 2.0, kSide / 2.0);
    p.scale(kSide / span, -kSide / span);
    p.setBrush(theme.palette().pieceFill);
    p.setPen(QPen(theme.palette().tileLine, 1.2 * span / kSide));
    for (int i = -kRepeats; i <= kRepeats; ++i)
        for (int j = -kRepeats; j <= kRepeats; ++j)
            for (const layout::MotifTile& tile : pattern.motif) {
                QPolygonF outline;
                for (geom::Vec2 v : layout::evalPolygon(tile.polygon, L, W))
                    outline << QPointF(v.x + i * a.x + j * b.x - step, v.y + i * a.y + j * b.y - step / 2);
                p.drawPolygon(outline);
            }
    p.end();
    return QIcon(pixmap);
}

}  // namespace qor::ui
