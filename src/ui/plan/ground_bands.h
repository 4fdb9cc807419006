#pragma once
// Painting one drawing in horizontal bands of rows at once: each band gets its own painter on an
// image that views the band's rows of the image a widget is painted into, and the bands are painted
// on the calling thread and the worker pool's threads together. A cosmetic stroke that crosses a
// band's edge is cut there and its run started anew, which may shade its edge pixels a few levels
// otherwise than one painter would. A drawing that the raster
// engine spends most of a frame on (the plan's floors drawn from scaled pictures at pixel ratio 2)
// is then filled by several cores instead of one.

#include <functional>
#include <optional>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace qor::ui {

/// Where a widget painter's pixels lie in the image it paints: the image, the widget's device pixels
/// in it and the painter's render hints, pen and brush, which every band's painter starts with.
struct BandTarget {
    QImage* image = nullptr;
    QRect pixels;       ///< the widget's device pixels in `image`
    double ratio = 1.0;
    int rowStep = 1;    ///< band edges lie on multiples of this many widget rows, whole device rows
    QPainter::RenderHints hints;
    QPen pen;
    QBrush brush;
};

/// The target of `painter`, which paints a widget of `size`, when it can be painted in bands: it
/// paints an image (a widget's backing store, an image rendered into) unclipped and untransformed
/// over the widget's whole rectangle, at a pixel ratio that puts whole device rows on whole widget
/// rows at some step of at most four.
std::optional<BandTarget> bandTarget(QPainter& painter, QSize size);

/// Paints `paint` in `bands` bands of the target's rows, the calling thread taking one, and returns
/// when all are painted. Each band's painter works in the widget's coordinates and keeps to its
/// rows, with the target's hints, pen and brush; `paint` also gets the band's device pixels, in the
/// widget's device pixels, and must be safe to run on several threads at once. The bands are at
/// least two steps high; a widget too low for two paints in one. `pointRows` are the widget rows
/// whose aliased points `paint` draws at the row and a half (a grid's dots): no band starts just
/// below one, where neither band would draw it.
void paintBands(const BandTarget& target, int bands, const std::function<void(QPainter&, const QRect&)>& paint,
                const std::vector<int>& pointRows = {});

/// The substrate hatch brush of `hatchBrush`, textured with `hatchTileImage`'s tile: the same fill,
/// for painters on any thread (the tiles are looked up under a lock, and an image needs no pixmap).
/// A tile is made on the first call for its substrate, colour and ratio, which a band must not be.
QBrush sharedHatchBrush(int substrate, QColor colour, const QTransform& worldTransform, double ratio);

}  // namespace qor::ui
