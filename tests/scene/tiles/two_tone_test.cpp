// Recolouring tile joints: the joint search by rows or columns, its refusals, and how far each pixel
// moves towards the target colour.
#include <gtest/gtest.h>

#include "scene/tiles/two_tone.h"

namespace qor::scene {
namespace {

// An RGBA picture of one grey body with grey joint rows or columns.
struct Tile {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    // The fill covers all four channels; the loop then sets alpha to 7, a value no grey here uses,
    // so a write to alpha would show.
    Tile(int w, int h, std::uint8_t body) : width(w), height(h), pixels(static_cast<std::size_t>(w * h * 4), body)
    {
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 7;  // alpha is never touched
    }
    void set(int x, int y, std::uint8_t grey)
    {
        std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
        p[0] = p[1] = p[2] = grey;
    }
    void row(int y, std::uint8_t grey)
    {
        for (int x = 0; x < width; ++x) set(x, y, grey);
    }
    void column(int x, std::uint8_t grey)
    {
        for (int y = 0; y < height; ++y) set(x, y, grey);
    }
    // Reading red alone is enough, since set and tint give the three colour channels equal values.
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>((y * width + x) * 4)]; }
    bool tint(std::uint8_t grey)
    {
        const std::uint8_t target[3] = {grey, grey, grey};
        return tintTwoTone(pixels.data(), width, height, width * 4, target);
    }
};

TEST(TwoTone, GroutRowsAreFoundAndRecoloured)
{
    Tile tile(64, 200, 100);
    for (const int y : {20, 90, 160}) tile.row(y, 20);
    const TwoTone tone = findTwoTone(tile.pixels.data(), 64, 200, 64 * 4);
    ASSERT_TRUE(tone.found);
    EXPECT_EQ(tone.lineColor, (std::array<std::uint8_t, 3>{20, 20, 20}));
    EXPECT_EQ(tone.bodyColor, (std::array<std::uint8_t, 3>{100, 100, 100}));
    ASSERT_TRUE(tile.tint(220));
    EXPECT_EQ(tile.at(5, 90), 220);
    EXPECT_EQ(tile.at(5, 91), 100);
    EXPECT_EQ(tile.pixels[3], 7);
}

TEST(TwoTone, GroutColumnsAreFoundWhenRowsShowNone)
{
    // Every row crosses the same five bright columns, so all row means are equal and no row stands
    // out; only the column search can find the joints.
    Tile tile(120, 40, 180);
    for (const int x : {10, 11, 60, 61, 110}) tile.column(x, 240);
    const TwoTone tone = findTwoTone(tile.pixels.data(), 120, 40, 120 * 4);
    ASSERT_TRUE(tone.found);
    EXPECT_EQ(tone.lineColor[0], 240);
    EXPECT_EQ(tone.bodyColor[0], 180);
}

TEST(TwoTone, PicturesWithoutDistinctJointsAreLeftUnchanged)
{
    struct Case {
        const char* what;
        Tile tile;
    };
    std::vector<Case> cases;
    cases.push_back({"too narrow", Tile(15, 64, 100)});
    cases.back().tile.row(10, 20);
    cases.back().tile.row(30, 20);
    // Ten adjacent rows form a single run, which is not taken for joints however clearly it
    // differs from the body.
    cases.push_back({"one band of rows", Tile(64, 200, 100)});
    for (int y = 50; y < 60; ++y) cases.back().tile.row(y, 20);
    cases.push_back({"lumas 11 apart", Tile(64, 200, 100)});
    for (const int y : {20, 90, 160}) cases.back().tile.row(y, 89);
    cases.push_back({"every fifth row", Tile(64, 200, 100)});
    for (int y = 0; y < 200; y += 5) cases.back().tile.row(y, 20);
    for (Case& c : cases) {
        // The copy lets each refusal be checked for having written nothing, alpha included.
        const std::vector<std::uint8_t> before = c.tile.pixels;
        EXPECT_FALSE(c.tile.tint(220)) << c.what;
        EXPECT_EQ(c.tile.pixels, before) << c.what;
    }
    // This is the accepting side of the limit: 100 - 88 = 12 is enough, while the 11 of the case
    // above is not.
    Tile twelve(64, 200, 100);
    for (const int y : {20, 90, 160}) twelve.row(y, 88);
    EXPECT_TRUE(twelve.tint(220));
}

TEST(TwoTone, PixelsMoveBySmoothstepOfTheirPlaceBetweenBodyAndJoint)
{
    // Body 100, joints 20: 45 % of the way is 64, 65 % is 48.
    Tile tile(64, 200, 100);
    for (const int y : {20, 90, 160}) tile.row(y, 20);
    // Two odd pixels lower the mean of row 50 by only (36 + 52) / 64 = 1.4, so it still counts as
    // body.
    tile.set(3, 50, 64);
    tile.set(5, 50, 48);
    ASSERT_TRUE(tile.tint(220));
    EXPECT_EQ(tile.at(0, 50), 100);
    EXPECT_EQ(tile.at(3, 50), 64);
    // The pixel is shifted by half of the joint's own change, 48 + 0.5 * 200 = 148; blending it
    // halfway to the target would give 134 and lose its offset from the joint colour.
    EXPECT_EQ(tile.at(5, 50), 148);  // s = 0.5 of the move from 20 to 220
    EXPECT_EQ(tile.at(0, 20), 220);
}

TEST(TwoTone, MediansRunsAndOutliers)
{
    EXPECT_EQ(medianOf({}), 0.0);
    EXPECT_EQ(medianOf({3, 1, 2}), 2.0);
    // An even count takes the upper of the two middle values, not their average of 2.5.
    EXPECT_EQ(medianOf({4, 1, 3, 2}), 3.0);
    EXPECT_EQ(runCount({}), 0);
    EXPECT_EQ(runCount({1, 2, 3}), 1);
    // The runs are 1, then 3 and 4, then 8; the lines are listed in ascending order.
    EXPECT_EQ(runCount({1, 3, 4, 8}), 3);
    std::vector<double> means(20, 100.0);
    means[2] = 150;
    means[7] = 50;
    EXPECT_EQ(outlierLines(means), std::vector<int>{2});  // a tie goes to the brighter lines
    means[9] = 93;  // 7 below: outside the threshold of 4 and above 6
    EXPECT_EQ(outlierLines(means), (std::vector<int>{7, 9}));
    // White keeps its full 255, so the weights add up to 1.
    EXPECT_DOUBLE_EQ(luma709(255, 255, 255), 255.0);
}

}  // namespace
}  // namespace qor::scene
