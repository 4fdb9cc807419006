#pragma once
// Outline strokes of paths, dashed ones laid as dashes and kept as pictures while the path moves.


class QPainter;
class QPainterPath;
class QPen;

namespace qor::ui {

/// Strokes the path as `QPainter::strokePath` does; a dashed pen wider than one device pixel is laid
/// as dashes and filled in small groups, which the raster engine fills much faster. The stroke is kept
/// as a picture (kept_drawing.h) and copied while the path moves by whole device pixels; while nothing
/// is kept (a zoom settling) it is drawn as dash lines (dash_lines.h).
void strokeDashed(QPainter& painter, const QPainterPath& path, const QPen& pen);
/// The same stroke drawn straight onto the painter, without a kept picture.
void strokeOutline(QPainter& painter, const QPainterPath& path, const QPen& pen);

}  // namespace qor::ui
