// The coverage of a triangle by accumulated signed areas: each edge deposits, row by row, the area
// to its right within each cell it crosses; a running sum along a row then gives every pixel its
// covered share. One box of cells per triangle, cleared before use.
#include "ui/properties/triangle_fill.h"

#include <algorithm>
#include <cmath>

namespace qor::ui {
namespace {

// a · x + b · y per channel with a + b = 255, rounded as QPainter's raster blending rounds.
QRgb interpolate(QRgb x, unsigned a, QRgb y, unsigned b)
{
    unsigned t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    unsigned u = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return u | t;
}

// Floor and ceiling of a coordinate that is not negative (the box's cells start at 0), without the
// library call that the baseline instruction set needs for them; a value a rounding below zero
// counts as zero.
int floorOf(float v) { return static_cast<int>(v); }
int ceilOf(float v)
{
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

}  // namespace

TriangleFill::TriangleFill(QImage& image)
    : bits_(image.bits()), stride_(image.bytesPerLine()), imageWidth_(image.width()), imageHeight_(image.height())
{
}

void TriangleFill::fill(const QPointF& a, const QPointF& b, const QPointF& c, QRgb color)
{
    const auto inside = [this](const QPointF& p) {
        // Written so that a NaN coordinate fails too.
        return p.x() >= 0 && p.y() >= 0 && p.x() <= imageWidth_ && p.y() <= imageHeight_;
    };
    if (!inside(a) || !inside(b) || !inside(c)) return;
    const double left = std::min({a.x(), b.x(), c.x()}), right = std::max({a.x(), b.x(), c.x()});
    const double top = std::min({a.y(), b.y(), c.y()}), bottom = std::max({a.y(), b.y(), c.y()});
    const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    const int w = std::max(1, static_cast<int>(std::ceil(right)) - x0);
    height_ = std::max(1, static_cast<int>(std::ceil(bottom)) - y0);
    // Two spare cells per row: an edge on the box's right side deposits into both.
    width_ = w + 2;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0F);
    spans_.assign(static_cast<std::size_t>(height_), {width_, -1});
    const auto local = [&](const QPointF& p) { return std::pair{float(p.x() - x0), float(p.y() - y0)}; };
    const auto [ax, ay] = local(a);
    const auto [bx, by] = local(b);
    const auto [cx, cy] = local(c);
    edge(ax, ay, bx, by);
    edge(bx, by, cx, cy);
    edge(cx, cy, ax, ay);
    const QRgb opaque = color | 0xff000000U;
    const int rows = std::min(height_, imageHeight_ - y0), columns = std::min(w, imageWidth_ - x0);
    for (int y = 0; y < rows; ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(bits_ + static_cast<std::ptrdiff_t>(y0 + y) * stride_) + x0;
        const float* cell = cells_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        float cover = 0;
        // Left of a row's first deposit nothing is covered, right of its last the deposits have
        // summed to nothing. The blend of a share of 255 gives the colour and of 0 the pixel, to the
        // bit: the inside of a face is written without it.
        const auto [first, last] = spans_[static_cast<std::size_t>(y)];
        for (int x = first; x < std::min(columns, last + 1); ++x) {
            cover += cell[x];
            const auto alpha = static_cast<unsigned>(std::min(std::abs(cover), 1.0F) * 255.0F + 0.5F);
            if (alpha == 255)
                pixel[x] = opaque;
            else if (alpha != 0)
                pixel[x] = interpolate(opaque, alpha, pixel[x], 255 - alpha);
        }
    }
}

void TriangleFill::edge(float px, float py, float qx, float qy)
{
    if (py == qy) return;
    const float direction = py < qy ? 1.0F : -1.0F;
    if (py > qy) std::swap(px, qx), std::swap(py, qy);
    const float dxdy = (qx - px) / (qy - py);
    float x = px;
    const int last = std::min(height_, ceilOf(qy));
    for (int y = static_cast<int>(py); y < last; ++y) {
        float* row = cells_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        const float dy = std::min(static_cast<float>(y + 1), qy) - std::max(static_cast<float>(y), py);
        const float next = x + dxdy * dy;
        const float d = dy * direction;
        const float lo = std::max(0.0F, std::min(x, next)), hi = std::max(0.0F, std::max(x, next));
        const int i0 = floorOf(lo), i1 = ceilOf(hi);
        const auto loFloor = static_cast<float>(i0), hiCeil = static_cast<float>(i1);
        auto& [first, last] = spans_[static_cast<std::size_t>(y)];
        first = std::min(first, i0);
        last = std::max(last, i1);
        if (i1 <= i0 + 1) {
            // Within one cell: the area right of the edge's middle goes to this cell, the rest on.
            const float middle = 0.5F * (x + next) - loFloor;
            row[i0] += d - d * middle;
            row[i0 + 1] += d * middle;
        } else {
            // Across cells: a triangle in the first and the last, even steps between.
            const float s = 1.0F / (hi - lo);
            const float f0 = lo - loFloor;
            const float a0 = 0.5F * s * (1 - f0) * (1 - f0);
            const float f1 = hi - hiCeil + 1;
            const float am = 0.5F * s * f1 * f1;
            row[i0] += d * a0;
            if (i1 == i0 + 2) {
                row[i0 + 1] += d * (1 - a0 - am);
            } else {
                const float a1 = s * (1.5F - f0);
                row[i0 + 1] += d * (a1 - a0);
                for (int i = i0 + 2; i < i1 - 1; ++i) row[i] += d * s;
                const float a2 = a1 + static_cast<float>(i1 - i0 - 3) * s;
                row[i1 - 1] += d * (1 - a2 - am);
            }
            row[i1] += d * am;
        }
        x = next;
    }
}

}  // namespace qor::ui
