/*
 * Extracts a picture's fine relief from its brightness and offers the operations that turn such a
 * field into normals and value ranges. heightFromImage blurs twice with boxBlur, keeps the
 * difference and may scale it by quantileRange. sobelNormal reads the finished field through
 * heightAt, which repeats the border values outwards. Fields are stored row by row without
 * padding, whatever the stride of the source picture.
 */
#include "scene/picture/height_field.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace qor::scene {

std::vector<float> heightFromImage(const std::uint8_t* pixels, int width, int height, int stride, bool normalise)
{
    std::vector<float> field(static_cast<std::size_t>(width) * height);
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(r) * stride;
        float* out = field.data() + static_cast<std::size_t>(r) * width;
        for (int c = 0; c < width; ++c) {
            const std::uint8_t* p = row + static_cast<std::size_t>(c) * 4;
            out[c] = (0.2126F * p[0] + 0.7152F * p[1] + 0.0722F * p[2]) / 255.0F;
        }
    }
    // The 3 × 3 mean softens single-pixel noise, which would otherwise show up as steep slopes in
    // the normals.
    field = boxBlur(field, width, height, 1);
    // Take away the coarse shading: only detail finer than about a sixteenth of the picture stays.
    const std::vector<float> coarse = boxBlur(field, width, height, std::max(2, std::max(width, height) / 16));
    // The result is signed: above zero where a pixel is brighter than its surroundings, below zero
    // where it is darker.
    for (std::size_t i = 0; i < field.size(); ++i) field[i] -= coarse[i];
    if (!normalise) return field;
    std::vector<float> copy = field;
    const auto [lo, hi] = quantileRange(copy);
    // A nearly flat field stays as it is, since stretching it would blow noise up into relief. A
    // range of 0.06 is multiplied by 5.
    if (hi - lo > 0.0001F) {
        const float s = 0.3F / (hi - lo);
        for (float& v : field) v *= s;
    }
    return field;
}

std::vector<float> boxBlur(const std::vector<float>& field, int width, int height, int radius)
{
    // One extra row and column of zeros: entry (r, c) holds the sum of the first r rows and c
    // columns, so windows touching the top or left border need no special case.
    const std::size_t stride = static_cast<std::size_t>(width) + 1;
    // Doubles, because the window sums are small differences of totals that grow with the whole
    // picture.
    std::vector<double> sums(stride * (static_cast<std::size_t>(height) + 1), 0.0);
    for (int r = 0; r < height; ++r) {
        const float* in = field.data() + static_cast<std::size_t>(r) * width;
        const double* above = sums.data() + static_cast<std::size_t>(r) * stride;
        double* row = sums.data() + static_cast<std::size_t>(r + 1) * stride;
        double running = 0.0;
        for (int c = 0; c < width; ++c) {
            running += in[c];
            row[c + 1] = above[c + 1] + running;
        }
    }
    std::vector<float> out(field.size());
    for (int r = 0; r < height; ++r) {
        const int r0 = std::max(r - radius, 0);
        const int r1 = std::min(r + radius + 1, height);
        const double* top = sums.data() + static_cast<std::size_t>(r0) * stride;
        const double* bottom = sums.data() + static_cast<std::size_t>(r1) * stride;
        float* dst = out.data() + static_cast<std::size_t>(r) * width;
        for (int c = 0; c < width; ++c) {
            const int c0 = std::max(c - radius, 0);
            const int c1 = std::min(c + radius + 1, width);
            // The area counts only cells inside the field, so borders do not darken: with radius
            // 1, a corner of a larger field is divided by 4, not 9.
            const double area = static_cast<double>(c1 - c0) * (r1 - r0);
            dst[c] = static_cast<float>((bottom[c1] - top[c1] - bottom[c0] + top[c0]) / area);
        }
    }
    return out;
}

float quantile(std::vector<float>& values, double q)
{
    // The list must not be empty, as size() - 1 would wrap; quantileRange checks this first. For
    // 100 values, q = 0.02 gives rank 1 and q = 0.98 rank 97.
    const auto rank = static_cast<std::ptrdiff_t>(std::floor(static_cast<double>(values.size() - 1) * q));
    std::nth_element(values.begin(), values.begin() + rank, values.end());
    return values[static_cast<std::size_t>(rank)];
}

std::pair<float, float> quantileRange(std::vector<float>& values)
{
    if (values.empty()) return {0.0F, 0.0F};
    const float lo = quantile(values, 0.02);
    return {lo, quantile(values, 0.98)};
}

float heightAt(const std::vector<float>& field, int width, int height, int x, int y)
{
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    return field[static_cast<std::size_t>(y) * width + x];
}

std::array<double, 3> sobelNormal(const std::vector<float>& field, int width, int height, int x, int y,
                                  double strength)
{
    const auto h = [&](int dx, int dy) { return static_cast<double>(heightAt(field, width, height, x + dx, y + dy)); };
    const double gx = (h(1, -1) + 2 * h(1, 0) + h(1, 1)) - (h(-1, -1) + 2 * h(-1, 0) + h(-1, 1));
    const double gy = (h(-1, 1) + 2 * h(0, 1) + h(1, 1)) - (h(-1, -1) + 2 * h(0, -1) + h(1, -1));
    // Each side of the kernel weighs 4 and the sides lie two pixels apart, so dividing by 8 gives
    // the slope per pixel. A rise of 0.1 per pixel to the right gives gx = 0.8 and, at strength
    // 12, nx = -1.2 before normalising.
    const double nx = -strength * gx / 8.0;
    const double ny = strength * gy / 8.0;
    const double length = std::sqrt(nx * nx + ny * ny + 1.0);
    return {nx / length, ny / length, 1.0 / length};
}

}  // namespace qor::scene
