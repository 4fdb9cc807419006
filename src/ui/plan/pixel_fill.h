#pragma once
// Fills of pixel-aligned rectangles written as whole pixels.


class QColor;
class QPainter;
class QRect;

namespace qor::ui {

/// Fills the widget rectangle with the colour as whole pixels, without antialiasing: the same picture
/// as an antialiased fill of a pixel-aligned rectangle, written row by row at once instead of through
/// the rasteriser's spans.
void fillPixels(QPainter& painter, const QRect& rect, const QColor& colour);

}  // namespace qor::ui
