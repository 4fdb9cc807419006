/*
 * Follows the accumulator through its working order: allocate sizes and clears the channels,
 * addPass raises the sample counts, and resolve divides the summed colour by them. The tests write
 * colour and samples directly, so no renderer is needed.
 */
#include <gtest/gtest.h>

#include "pathtrace/photo_records.h"

namespace qor::pathtrace {
namespace {

TEST(Accum, AllocatesZeroedChannelsOfTheirWidths)
{
    detail::Accum a;
    a.allocate(4, 3);
    EXPECT_EQ(a.color.size(), 36u);
    EXPECT_EQ(a.albedo.size(), 36u);
    EXPECT_EQ(a.normal.size(), 36u);
    for (auto* c : {&a.lumaSq, &a.depth, &a.firstHit, &a.samples}) EXPECT_EQ(c->size(), 12u);
    a.color[5] = 1;
    // Same size as before, yet the old value must go; merely resizing a vector would keep it.
    a.allocate(4, 3);
    EXPECT_EQ(a.color[5], 0.0F);
}

TEST(Accum, AddPassCountsOnlyFinishedRowsAndMaskedPixels)
{
    detail::Accum a;
    a.allocate(3, 3);
    a.addPass(2, {});
    a.addPass(-1, {});
    // The first pass covers rows 0 and 1, −1 rows add nothing, and this one adds 1 where the mask
    // is set, so pixel 0 ends at 2 and pixel 8 at 0.
    a.addPass(3, {1, 0, 1, 0, 1, 0, 1, 1, 0});
    const std::vector<float> expected{2, 1, 2, 1, 2, 1, 1, 1, 0};
    EXPECT_EQ(a.samples, expected);
}

TEST(Accum, ResolveDividesAndRepeatsTheRowAboveWhereUnsampled)
{
    detail::Accum a;
    a.allocate(2, 3);
    for (int p = 0; p < 2; ++p) {
        a.samples[p] = 2;
        // Only row 0 has samples. Its colours divide by 2 to 1, 2, 3 and 2, 3, 4; row 1 copies
        // them, and row 2 copies row 1.
        for (int c = 0; c < 3; ++c) a.color[3 * p + c] = static_cast<float>(2 * (p + 1 + c));
    }
    std::vector<float> picture;
    a.resolve(picture);
    const std::vector<float> row{1, 2, 3, 2, 3, 4};
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::vector<float>(picture.begin() + 6 * y, picture.begin() + 6 * y + 6), row) << y;
    detail::Accum empty;
    empty.allocate(2, 2);
    // The top row has nothing above it to repeat, so the picture is black, and the reused buffer
    // shrinks from 18 values to 12.
    empty.resolve(picture);
    EXPECT_EQ(picture, std::vector<float>(12, 0.0F));
}

TEST(PhotoRecords, DefaultsAreThoseOfAFreshRender)
{
    const PhotoStatus s;
    EXPECT_EQ(s.activeFraction, 1.0F);
    EXPECT_EQ(s.scale, 1);
    const detail::CameraFrame f;
    EXPECT_EQ(f.tanH, 0.5F);
    EXPECT_EQ(f.focus, 1.0F);
    const PhotoSettings p;
    EXPECT_TRUE(std::isnan(p.exposureEv));
    EXPECT_EQ(p.denoiseDevice, "auto");
}

}  // namespace
}  // namespace qor::pathtrace
