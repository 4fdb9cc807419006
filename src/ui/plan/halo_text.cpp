// Texts drawn over the drawing (tiles, paper, walls, the canvas) carry a halo: the glyph outlines are
// stroked in a backdrop colour before they are filled, so light text reads on light tiles in the
// dark theme and dark text on dark finishes in the light one.
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "ui/plan/plan_view.h"

namespace qor::ui {

QRectF paintHaloText(QPainter& painter, const QRectF& rect, const QFont& font, const QString& text, const QColor& ink,
                   const QColor& halo, double haloWidth)
{
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(rect.center().x() - metrics.horizontalAdvance(text) / 2,
                 rect.center().y() + (metrics.ascent() - metrics.descent()) / 2, font, text);
    if (path.isEmpty()) return {};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, QPen(halo, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, ink);
    painter.restore();
    return path.boundingRect().adjusted(-haloWidth / 2, -haloWidth / 2, haloWidth / 2, haloWidth / 2);
}

}  // namespace qor::ui
