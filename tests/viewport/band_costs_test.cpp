// How many rows the next band of a pass drawn in slices takes: sized from what the rows cost in the
// bands before, so that a band reaching the costly rows stops there instead of overrunning the turn
// of the event loop it was given.
#include <gtest/gtest.h>

#include "viewport/frame_pace.h"

namespace qor::viewport {
namespace {

constexpr int kHeight = 320;  // ten rows a part
constexpr int kWidth = 100;

/// The whole picture measured at 0.1 ms a row, and rows 100-109 at 3 ms a row.
BandCosts floorBelowWall()
{
    BandCosts costs;
    costs.record(0, kHeight, kHeight, kWidth, 0.1 * kHeight);
    costs.record(100, 10, kHeight, kWidth, 30.0);
    return costs;
}

TEST(BandCosts, BandsStopBeforeTheCostlyRowsAndGrowAtMostTwofold)
{
    struct Case {
        const char* what;
        BandCosts costs;
        int row, lastRows, rows;
    };
    BandCosts cheapStart;
    cheapStart.record(0, 20, kHeight, kWidth, 2.0);
    BandCosts wallThenUnknown;
    wallThenUnknown.record(0, 100, kHeight, kWidth, 10.0);
    wallThenUnknown.record(100, 10, kHeight, kWidth, 30.0);
    const Case cases[] = {
        {"nothing measured: a sixteenth of the height", BandCosts{}, 0, 0, kHeight / 16},
        {"cheap rows measured, the next as costly as they: twice the last band", cheapStart, 20, 20, 40},
        {"ten cheap rows and nine of the costly ones fit 30 ms", floorBelowWall(), 90, 100, 19},
        {"inside the costly rows: ten of them", floorBelowWall(), 100, 19, 10},
        {"rows not yet measured cost as the costly ones below them", wallThenUnknown, 110, 30, 10},
        {"a band never grows past twice the last", floorBelowWall(), 200, 30, 60},
        {"the rows left", floorBelowWall(), 300, 200, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.costs.fit(c.row, kHeight, kWidth, 30.0, c.lastRows, 8), c.rows) << c.what;
}

TEST(BandCosts, TheFewestRowsGoEvenOverTheBudget)
{
    const BandCosts costs = floorBelowWall();
    EXPECT_EQ(costs.fit(100, kHeight, kWidth, 1.0, 10, 8), 8);
    EXPECT_EQ(costs.fit(316, kHeight, kWidth, 1.0, 10, 8), 4) << "fewer are left";
    EXPECT_NEAR(costs.cost(100, 8, kHeight, kWidth), 24.0, 1e-9);
    EXPECT_NEAR(costs.cost(0, 8, kHeight, kWidth), 0.8, 1e-9);
}

TEST(BandCosts, AnotherSizeFirstMeasuresABandThenCountsTheOldPartsByTheirDrift)
{
    BandCosts costs = floorBelowWall();
    // Twice the edge: the first band is the fewest rows, and nothing is expected of it yet.
    EXPECT_EQ(costs.fit(0, 2 * kHeight, 2 * kWidth, 30.0, 0, 8), 8);
    EXPECT_EQ(costs.cost(0, 8, 2 * kHeight, 2 * kWidth), 0.0);
    // It came out at twice the old cost a pixel: the old parts count double.
    costs.record(0, 8, 2 * kHeight, 2 * kWidth, 8 * 2 * kWidth * 0.002);
    EXPECT_NEAR(costs.drift, 2.0, 1e-9);
    EXPECT_NEAR(costs.cost(8, 16, 2 * kHeight, 2 * kWidth), 16 * 0.002 * 2 * kWidth, 1e-9);
    // The costly rows, now at 200-219, at 0.06 ms a pixel, 12 ms a row: two fit after the cheap ones.
    EXPECT_EQ(costs.fit(190, 2 * kHeight, 2 * kWidth, 30.0, 100, 8), 10 + 2);
    // The picture before is the old size again.
    EXPECT_EQ(costs.fit(0, kHeight, kWidth, 30.0, 0, 8), 8);
}

}  // namespace
}  // namespace qor::viewport
