// The mip levels the decoding jobs make: their sizes down to 1 × 1, colours averaged in linear
// light for the sRGB texture and as stored for the linear copy, alpha as stored.
#include "viewport/mip_chain.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scene/build/colour.h"

namespace qor::viewport {
namespace {

TEST(MipChain, HalvesDownToOneTexel)
{
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},  // odd edges round down, as GL's level sizes do
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        QImage picture(c.width, c.height, QImage::Format_RGBA8888);
        picture.fill(QColor(10, 20, 30, 40));
        const std::vector<QImage> chain = mipChain(picture, true);
        ASSERT_EQ(chain.size(), c.levels.size()) << c.width << " x " << c.height;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].width(), c.levels[i].first);
            EXPECT_EQ(chain[i].height(), c.levels[i].second);
            EXPECT_EQ(chain[i].format(), QImage::Format_RGBA8888);
        }
    }
    EXPECT_TRUE(mipChain(QImage(), true).empty());
}

TEST(MipChain, SrgbColoursMeetInLinearLightAndDataAsStored)
{
    // Black and white columns, alpha 0 and 255: the level below is one texel.
    QImage picture(2, 1, QImage::Format_RGBA8888);
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    picture.setPixelColor(1, 0, QColor(255, 255, 255, 255));
    const int grey = int(std::lround(scene::linearToSrgb(0.5F) * 255.0F));  // 188, not 128
    const QImage colour = mipChain(picture, true).at(0);
    const QImage data = mipChain(picture, false).at(0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(colour.constBits()[c], grey);
        EXPECT_EQ(data.constBits()[c], 128);
    }
    EXPECT_EQ(colour.constBits()[3], 128);
    EXPECT_EQ(data.constBits()[3], 128);

    // A plain picture keeps its colour at every level, whatever its value.
    for (int v = 0; v < 256; ++v) {
        QImage plain(4, 4, QImage::Format_RGBA8888);
        plain.fill(QColor(v, v, v, v));
        for (const bool srgb : {true, false})
            for (const QImage& level : mipChain(plain, srgb))
                for (int c = 0; c < 4; ++c) ASSERT_EQ(level.constBits()[c], v) << v << (srgb ? " srgb" : " data");
    }
}

}  // namespace
}  // namespace qor::viewport
