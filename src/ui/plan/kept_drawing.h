// Drawings kept as device-pixel pictures between paints: a hover repaint or a pan by whole device
// pixels copies what an earlier paint drew instead of stroking and shaping it again.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace qor::ui {

/// What a kept drawing looks like: numbers for its pens, colours and sizes, a text in a font, and the
/// points that place it, in the painter's coordinates.
struct KeptDrawingKey {
    std::vector<double> style;
    QString text;
    QFont font;
    std::vector<QPointF> points;
};

/// A colour's 16-bit channels as two exact numbers of a key's style.
double colourHigh(const QColor& colour);
double colourLow(const QColor& colour);

/// Paints `draw` on the painter, or copies the picture of an earlier paint of the same key whose
/// points lay a whole number of device pixels away. `deviceBounds` holds all that `draw` paints, in
/// device pixels. `draw` gets the painter with the world transform it had, shifted in a picture; what
/// it derives from the painter's combined transform lands shifted alike. Every paint of a key copies
/// its picture, the first one too, so that a kept paint and a fresh one give the same pixels; a
/// painter with opacity, another composition mode or a projective transform draws directly.
void paintKept(QPainter& painter, const KeptDrawingKey& key, const QRectF& deviceBounds,
               const std::function<void(QPainter&)>& draw);

/// Paints `draw` as a picture kept by its look alone: the key's style, text and font, the painter's
/// turn and scale and the pixel ratio, not where it lies. The picture is placed with the key's first
/// point on the nearest whole device pixel, so it lies within half a device pixel of where `draw`
/// would put it. For a drawing whose look does not follow the view's scale (a label's box and text)
/// while a zoom settles: every frame has another scale, yet the picture stays the same. Drawn directly
/// where `paintKept` draws directly, apart from the keeping switch, which this ignores.
void paintPlaced(QPainter& painter, const KeptDrawingKey& key, const QRectF& deviceBounds,
                 const std::function<void(QPainter&)>& draw);

/// Bytes the pictures of `paintPlaced` hold.
std::size_t placedDrawingBytes();

/// While off, `paintKept` draws directly and keeps nothing: a view that changes its scale on every
/// frame (a zoom settling) would pay for pictures it never copies. On by default.
void setKeepingDrawings(bool keeping);
/// Whether `paintKept` keeps pictures: off while a zoom settles.
bool keepingDrawings();

/// Bytes the kept pictures hold.
std::size_t keptDrawingBytes();
/// Forgets every kept drawing and every placed picture.
void clearKeptDrawings();

}  // namespace qor::ui
