// The processor's mip chain: a 2 × 2 box filter per level, through tables between sRGB bytes and
// linear light.
#include "viewport/mip_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "scene/build/colour.h"

namespace qor::viewport {
namespace {

/// Linear light in steps of 1/4095: fine enough that every sRGB byte comes back as itself.
constexpr int kLinearMax = 4095;

struct SrgbTables {
    std::array<std::uint16_t, 256> toLinear{};
    std::array<std::uint8_t, kLinearMax + 1> toSrgb{};

    SrgbTables()
    {
        for (int i = 0; i < 256; ++i)
            toLinear[std::size_t(i)] = std::uint16_t(std::lround(scene::srgbToLinear(float(i) / 255.0F) * kLinearMax));
        for (int i = 0; i <= kLinearMax; ++i)
            toSrgb[std::size_t(i)] = std::uint8_t(std::lround(scene::linearToSrgb(float(i) / kLinearMax) * 255.0F));
    }
};

const SrgbTables& srgbTables()
{
    static const SrgbTables tables;
    return tables;
}

/// The level below `above`: each texel the mean of the 2 × 2 above it, clamped at an edge one texel wide.
QImage halve(const QImage& above, bool srgb)
{
    const int w = std::max(1, above.width() / 2);
    const int h = std::max(1, above.height() / 2);
    QImage level(w, h, QImage::Format_RGBA8888);
    const SrgbTables& t = srgbTables();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* top = above.constScanLine(std::min(2 * y, above.height() - 1));
        const std::uint8_t* bottom = above.constScanLine(std::min(2 * y + 1, above.height() - 1));
        std::uint8_t* out = level.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int left = 4 * std::min(2 * x, above.width() - 1);
            const int right = 4 * std::min(2 * x + 1, above.width() - 1);
            for (int c = 0; c < 4; ++c) {
                if (srgb && c < 3) {
                    const int sum = t.toLinear[top[left + c]] + t.toLinear[top[right + c]] +
                                    t.toLinear[bottom[left + c]] + t.toLinear[bottom[right + c]];
                    out[4 * x + c] = t.toSrgb[std::size_t((sum + 2) >> 2)];
                } else {
                    out[4 * x + c] = std::uint8_t((top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) >> 2);
                }
            }
        }
    }
    return level;
}

}  // namespace

std::vector<QImage> mipChain(const QImage& picture, bool srgb)
{
    std::vector<QImage> levels;
    if (picture.isNull()) return levels;
    QImage above = picture.format() == QImage::Format_RGBA8888 ? picture : picture.convertToFormat(QImage::Format_RGBA8888);
    while (above.width() > 1 || above.height() > 1) {
        levels.push_back(halve(above, srgb));
        above = levels.back();
    }
    return levels;
}

}  // namespace qor::viewport
