#pragma once

#include <utility>

class QColor;
class QPainter;
class QPen;
class QRectF;

namespace qor::ui {

/// The logical width of a line of `width` logical pixels rounded to whole device pixels (at least
/// one) at the painter's horizontal device scale; `width` itself when that scale is not positive.
double pixelWidth(const QPainter& painter, double width);
/// A solid pen of that device-pixel width, with square caps and bevel joins.
QPen pixelPen(const QPainter& painter, const QColor& color, double width);
/// The edges `low` and `high` (logical) moved so that a stroke of `strokePixels` device pixels
/// centred on them covers whole device pixels inside the interval, under x ↦ scale·x + offset.
std::pair<double, double> pixelSnap(double low, double high, double scale, double offset, int strokePixels);
/// The rectangle along which an outline of `width` logical pixels drawn with `pixelPen` stays
/// inside `rect` and sharp: snapped per axis under a plain scale, else inset by half the width.
QRectF pixelRect(const QPainter& painter, const QRectF& rect, double width);

}  // namespace qor::ui
