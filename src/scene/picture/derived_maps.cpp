/*
 * Turns RGBA pictures into normal or roughness maps by way of a height field of their fine detail.
 * The field is complete before the first pixel is written, which is what lets deriveMapInPlace
 * overwrite its own input. The Sobel normal or the percentile range then comes from the field
 * alone, not from the pixels.
 */
#include "scene/picture/derived_maps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "scene/picture/height_field.h"
#include "scene/build/scene.h"

namespace qor::scene {

namespace {

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(255.0 * v, 0.0, 255.0))); }

// Maps components from -1..1 to 0..255, so the flat normal (0, 0, 1) becomes 128, 128, 255. Three
// bytes are written; alpha is left to the caller.
void writeNormal(const std::array<double, 3>& n, std::uint8_t* out)
{
    for (int k = 0; k < 3; ++k) out[k] = toByte(0.5 * n[k] + 0.5);
}

// Roughness z on the lowest detail, y on the highest, linear in between.
void writeRoughness(std::uint8_t* pixels, int width, int height, int stride, const std::vector<float>& field,
                    double y, double z)
{
    // quantileRange reorders its list, while the loop below needs the field in pixel order.
    std::vector<float> copy = field;
    const auto [lo, hi] = quantileRange(copy);
    // A flat picture has hi equal to lo; the floor avoids dividing by zero, and t = 0 then gives z
    // everywhere.
    const float span = std::max(1e-6F, hi - lo);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(r) * stride;
        for (int c = 0; c < width; ++c) {
            const float t = std::clamp((field[static_cast<std::size_t>(r) * width + c] - lo) / span, 0.0F, 1.0F);
            // With y = 0.4, z = 0.9 and t = 0.5 the roughness is 0.65, stored as 166.
            const std::uint8_t v = toByte(z - t * (z - y));
            std::uint8_t* p = row + static_cast<std::size_t>(c) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
}

}  // namespace

void applyDerivedMap(const Texture& texture, std::uint8_t* pixels, int width, int height, int stride)
{
    if (texture.derived == 0) return;
    const auto& p = texture.derivedParams;
    deriveMapInPlace(pixels, width, height, stride, texture.derived != 1, p[0], p[1], p[2]);
}

void deriveMapInPlace(std::uint8_t* pixels, int width, int height, int stride, bool roughness, double x, double y,
                      double z)
{
    if (pixels == nullptr || width < 1 || height < 1) return;
    const std::vector<float> field = heightFromImage(pixels, width, height, stride, true);
    if (roughness) {
        writeRoughness(pixels, width, height, stride, field, y, z);
        return;
    }
    const double s = 12.0 * std::clamp(x, 0.0, 1.0);
    for (int r = 0; r < height; ++r) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(r) * stride;
        for (int c = 0; c < width; ++c) {
            writeNormal(sobelNormal(field, width, height, c, r, s), row + static_cast<std::size_t>(c) * 4);
            row[static_cast<std::size_t>(c) * 4 + 3] = 255;
        }
    }
}

std::vector<std::uint8_t> normalMapFromImage(const std::uint8_t* pixels, int width, int height, double strength)
{
    if (width <= 0 || height <= 0) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3, 0);
    // Missing pixels still give a full-sized map, all zero, whereas a bad size gives an empty
    // list.
    if (pixels == nullptr) return out;
    // Without normalising, the relief follows the picture's own contrast, unlike in
    // deriveMapInPlace.
    const std::vector<float> field = heightFromImage(pixels, width, height, 4 * width, false);
    const double s = 12.0 * std::clamp(strength, 0.0, 1.0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            writeNormal(sobelNormal(field, width, height, x, y, s), out.data() + 3 * (static_cast<std::size_t>(y) * width + x));
    return out;
}

}  // namespace qor::scene
