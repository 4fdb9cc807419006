/*
 * Rounds line widths and outline edges to whole device pixels so that thin strokes come out sharp.
 * A caller takes a pen from pixelPen and a rectangle from pixelRect with the same painter and
 * width; both use strokePixels, so under an equal positive scale on both axes pen and rectangle
 * agree on the stroke.
 */
#include "ui/kit/pixel_lines.h"

#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace qor::ui {
namespace {

int strokePixels(double scale, double width)
{
    // A fraction rounds up from .75: width 1 gives 1 pixel at scale 1.5 (1.75 floored) and 2 at
    // scale 1.75.
    return std::max(1, int(std::floor(scale * width + 0.25)));
}

}  // namespace

double pixelWidth(const QPainter& painter, double width)
{
    const double scale = std::abs(painter.deviceTransform().m11());
    // The negated test also catches NaN, and zero must not reach the division.
    if (!(scale > 0.0)) return width;
    return strokePixels(scale, width) / scale;
}

QPen pixelPen(const QPainter& painter, const QColor& color, double width)
{
    QPen pen(QBrush(color), pixelWidth(painter, width), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

std::pair<double, double> pixelSnap(double low, double high, double scale, double offset, int strokePixels)
{
    const double half = strokePixels / 2.0;
    const double a = std::round(low * scale + offset) + half;
    // An interval thinner than the stroke collapses onto the first edge instead of turning inside
    // out.
    const double b = std::max(std::round(high * scale + offset) - half, a);
    return {(a - offset) / scale, (b - offset) / scale};
}

QRectF pixelRect(const QPainter& painter, const QRectF& rect, double width)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() <= QTransform::TxScale && t.m11() > 0.0 && t.m22() > 0.0) {
        const auto [left, right] = pixelSnap(rect.left(), rect.right(), t.m11(), t.dx(), strokePixels(t.m11(), width));
        const auto [top, bottom] = pixelSnap(rect.top(), rect.bottom(), t.m22(), t.dy(), strokePixels(t.m22(), width));
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    const double inset = width / 2.0;
    return rect.adjusted(inset, inset, -inset, -inset);
}

}  // namespace qor::ui
