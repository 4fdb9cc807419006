/*
 * Checks the cut figures of a tiled face, the score built from them and the search for a pattern
 * origin with better cuts. The tests lay a rectangular face with a 600 × 300 tile, or fill in a
 * result by hand where only the arithmetic matters. They share no state, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "layout/cut_stats.h"
#include "layout/lay_pattern.h"

using namespace qor;
using geom::Shape;
using layout::AlignOptions;
using layout::CutStats;
using layout::LayoutParams;

namespace {

Shape box(double w, double h) { return {geom::rect(0, 0, w, h), {}}; }

// Pattern and origin keep their defaults, so a grid line passes through the face corner and the
// first tile starts half a joint inside it, at 1 mm for a joint of 2.
LayoutParams cutStatsStraight(double joint)
{
    LayoutParams p;
    p.tileL = 600;
    p.tileW = 300;
    p.joint = joint;
    return p;
}

}  // namespace

TEST(CutStats, SidesCountWhereTheUncutTileReachesPastTheFaceBox)
{
    // Cuts at the right (400 wide) and the top (200 high); the corner piece counts at both.
    const CutStats s = layout::cutStatsOf(box(1000, 500), cutStatsStraight(0));
    EXPECT_EQ(s.whole, 1);
    EXPECT_EQ(s.cut, 3);
    EXPECT_EQ(s.narrow, 0);
    // The pieces are 600 × 300, 400 × 300, 600 × 200 and 400 × 200, so the shortest side of a cut
    // piece is 200.
    EXPECT_DOUBLE_EQ(s.minCut, 200);
    EXPECT_DOUBLE_EQ(s.minCutUsed, 100);
    EXPECT_DOUBLE_EQ(s.left, 0);
    EXPECT_DOUBLE_EQ(s.bottom, 0);
    EXPECT_NEAR(s.right, 400, 1e-9);
    EXPECT_NEAR(s.top, 200, 1e-9);
}

TEST(CutStats, NoCutsAndHalfMillimetreOverhangsCountAtNoSide)
{
    const struct {
        double width;
        int cut;
        double minCut;
    } cases[] = {
        {1200, 0, 0},          // whole tiles only
        {1199.6, 1, 300},      // the second tile reaches 0.4 mm past the box
    };
    for (const auto& c : cases) {
        const CutStats s = layout::cutStatsOf(box(c.width, 300), cutStatsStraight(0));
        EXPECT_EQ(s.cut, c.cut);
        EXPECT_NEAR(s.minCut, c.minCut, 1e-3);
        // The 0.4 mm overhang still makes a cut piece, 599.6 × 300, but is too small to be
        // reported as a cut at the right side.
        EXPECT_EQ(s.left + s.right + s.bottom + s.top, 0) << c.width;
    }
}

// Laying this face afresh would give 1 whole and 3 cut pieces, so 7 and 42 can only come from the
// passed result.
TEST(CutStats, GivenLayoutIsUsedAsItIs)
{
    layout::LayoutResult given;
    given.whole = 7;
    given.minCut = 42;
    const CutStats s = layout::cutStatsOf(box(1000, 500), cutStatsStraight(0), &given);
    EXPECT_EQ(s.whole, 7);
    EXPECT_EQ(s.cut, 0);
    EXPECT_DOUBLE_EQ(s.minCutUsed, 42);
}

TEST(CutStats, NarrowMarksFollowThePieces)
{
    const layout::LayoutResult r = layout::layPattern(box(640, 340), cutStatsStraight(0));
    const auto marks = layout::narrowCutMarks(r);
    ASSERT_EQ(marks.size(), 3u);  // 40 high, 40 wide, and the 40 × 40 corner
    // Marks follow the order of the pieces: piece 0 is whole and gets none, and piece 1 is the 600
    // × 40 strip above it, centred at (300, 320).
    EXPECT_NEAR(marks[0].width, 40, 1e-6);
    EXPECT_NEAR(marks[0].centre.x, 300, 1e-9);
    EXPECT_NEAR(marks[0].centre.y, 320, 1e-9);
    EXPECT_EQ(marks[0].bounds, r.pieces[1].bounds);
}

TEST(CutStats, ScorePutsNarrowCutsFirstAndNeverRewardsBeyondTheTarget)
{
    layout::LayoutResult r;
    r.whole = 2;
    r.cut = 3;
    CutStats s;
    s.cut = 3;
    s.minCut = 150;
    const AlignOptions plain;
    EXPECT_DOUBLE_EQ(layout::alignScore(s, r, plain, 150), 20);
    s.minCut = 400;
    EXPECT_DOUBLE_EQ(layout::alignScore(s, r, plain, 150), 20);
    s.minCut = 100;
    s.narrow = 1;
    // The smallest cut is 50 mm short of the 150 target, which costs 5000, and the one narrow
    // piece costs 1000000, so a narrow cut outweighs a shortfall.
    EXPECT_DOUBLE_EQ(layout::alignScore(s, r, plain, 150), 5000 + 1000000 + 20);
    s = {};
    s.left = 100;
    s.right = 200;
    s.bottom = 100;
    s.top = 150;
    r.sheets = 2;
    EXPECT_DOUBLE_EQ(layout::alignScore(s, r, plain, 150), 30 + 5 + 8);
    // Opposite sides differ by 100 mm and 50 mm. With the flags set each millimetre costs 40,
    // giving 4000 and 2000 instead of 30 and 5.
    EXPECT_DOUBLE_EQ(layout::alignScore(s, r, {true, true, true, true}, 150), 4000 + 2000 + 8);
}

TEST(CutStats, LatticeVectorsOfTheParams)
{
    geom::Vec2 a, b;
    ASSERT_TRUE(layout::latticeVectors(cutStatsStraight(2), a, b));
    EXPECT_EQ(a, (geom::Vec2{602, 0}));
    EXPECT_EQ(b, (geom::Vec2{0, 302}));
    LayoutParams hex = cutStatsStraight(0);
    hex.patternId = "hexagon";
    ASSERT_TRUE(layout::latticeVectors(hex, a, b));
    // Hexagon rows are spaced by tileL alone; the tileW of 300 plays no part.
    EXPECT_NEAR(b.y, 0.8660254037844386 * 600, 1e-9);
    LayoutParams bad = cutStatsStraight(2);
    bad.patternId = "nope";
    EXPECT_FALSE(layout::latticeVectors(bad, a, b));
    bad = cutStatsStraight(2);
    bad.tileW = 0;
    EXPECT_FALSE(layout::latticeVectors(bad, a, b));
}

TEST(CutStats, AlignWithoutFreeAxisKeepsTheOrigin)
{
    LayoutParams p = cutStatsStraight(2);
    p.origin = {7, 9};
    const auto report = layout::alignCuts(box(2000, 1000), p, {});
    EXPECT_EQ(report.origin, p.origin);
    EXPECT_FALSE(report.improved);
    EXPECT_EQ(report.after, report.before);
}

// Rows of 302 on a 1000 mm wall: the start leaves a 93 mm top row; the vertical scan balances
// two cut rows of 197 mm at origin y = 198.
TEST(CutStats, AlignAlongOneAxisBalancesTheCuts)
{
    const auto report = layout::alignCuts(box(2000, 1000), cutStatsStraight(2), {false, true, false, false});
    // The four pieces of the 93 mm top row; the right column, 193 mm wide, is not narrow.
    EXPECT_EQ(report.before.narrow, 4);
    ASSERT_TRUE(report.improved);
    EXPECT_NEAR(report.origin.x, 0, 1e-9);
    EXPECT_NEAR(report.origin.y, 198, 1e-9);
    EXPECT_EQ(report.after.narrow, 0);
    // Tiles start 1 mm above a grid line, so the bottom row ends at 197 and the top one runs from
    // 803 to 1000.
    EXPECT_NEAR(report.after.bottom, 197, 1e-6);
    EXPECT_NEAR(report.after.top, 197, 1e-6);
}

TEST(CutStats, AlignOnBothAxesRemovesNarrowCuts)
{
    const auto report = layout::alignCuts(box(2000, 1000), cutStatsStraight(2), {true, true, false, false});
    ASSERT_TRUE(report.improved);
    EXPECT_EQ(report.after.narrow, 0);
    EXPECT_GE(report.after.minCut, 150);
}
