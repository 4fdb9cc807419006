#pragma once
// Antialiased filling of many small one-coloured triangles straight into an image's pixels: each
// pixel takes the share of its area that the triangle covers, as QPainter's antialiased fill does,
// at a small fraction of its cost per call (which dominates for faces a few pixels across).

#include <utility>
#include <vector>

#include <QImage>
#include <QPointF>

namespace qor::ui {

/// Fills triangles into an opaque image (RGB32 or premultiplied ARGB32); coordinates in device pixels.
class TriangleFill {
public:
    explicit TriangleFill(QImage& image);

    /// Blends the triangle over the image in the opaque colour. A triangle with a corner that is not
    /// finite or lies outside the image is left out: the pictures that use this fit their faces inside.
    void fill(const QPointF& a, const QPointF& b, const QPointF& c, QRgb color);

private:
    // Adds one edge's signed area and cover to the cells of the triangle's box.
    void edge(float px, float py, float qx, float qy);

    uchar* bits_;  ///< the image's pixels, detached once
    qsizetype stride_;
    int imageWidth_, imageHeight_;
    std::vector<float> cells_;  ///< (width + 2) × height accumulators of the current triangle's box
    std::vector<std::pair<int, int>> spans_;  ///< per row of the box, the first and last cell an edge touched
    int width_ = 0;             ///< the box's row length in cells
    int height_ = 0;
};

}  // namespace qor::ui
