#pragma once
// Linear-light RGB float images of panoramas (landscapes and skies): 8-bit pictures turned linear,
// reduction by box averaging with a highlight clamp, and the sky's mean luminance that scales them.

#include <cstdint>
#include <vector>

namespace qor::scene {

/// A linear-light RGB image, three floats per pixel, rows from the top down; width or height 0 with
/// no pixels is the empty image.
struct LinearImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;
};

/// 0.2126 R + 0.7152 G + 0.0722 B.
float luminance(float r, float g, float b);

/// The reciprocal of the sky's (upper half's) mean luminance, rows weighted by their solid angle;
/// 1 when it is undefined (black sky, fewer than 2 rows).
float inverseSkyLuminance(const LinearImage& image);

/// An 8-bit sRGB RGBA picture (rows of width × 4 bytes) as a linear image reduced by a power of two
/// to at most maxWidth and scaled to a sky luminance of 1; the scale goes to *scale when given. The
/// empty image, scale untouched, for a non-positive size or no pixels.
LinearImage linearImage(int width, int height, const std::uint8_t* pixels, int maxWidth,
                        float* scale = nullptr);

/// Reduces the image by a power of two to at most maxWidth, limits highlights to three times the
/// sky's 99th percentile and scales it to a sky luminance of 1.
void shrinkLinearImage(LinearImage& image, int maxWidth);

}  // namespace qor::scene
