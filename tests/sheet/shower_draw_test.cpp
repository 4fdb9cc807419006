// The sheets' number format and the shower drawing helpers: unit vectors, upright angles, centroids,
// overlap areas, arrows and slope arrows, level labels and their search.

#include <gtest/gtest.h>

#include <cmath>

#include "geom/polygon.h"
#include "sheet/sheet_set.h"
#include "sheet/shower_draw.h"
#include "surface/shower_slopes.h"

using namespace qor;
using namespace qor::sheet;

namespace {

// The coordinates are compared one by one within the tolerance, so a failure shows which axis is
// off, and the test goes on to its later checks.
void expectNear(geom::Vec2 a, geom::Vec2 b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// One unit of the geometry is one unit of the sheet under this map, so the expected label
// positions below follow directly from the marks.
const PointMap identity = [](geom::Vec2 p) { return p; };

}  // namespace

TEST(SheetNumberFormat, FixedDecimalsWithCommaAndNoNegativeZero)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{1234.4, 0, "1234"}, {1200, 0, "1200"},     {2.26, 1, "2,3"},      {0.6, 2, "0,60"},
                 {12, 2, "12,00"},    {-0.04, 1, "0,0"},     {-0.004, 2, "0,00"},   {-0.4, 0, "0"},
                 {-0.0004, 3, "-0,000"}, {-1.5, 1, "-1,5"},  {1.2346, 3, "1,235"}};
    // Rounding comes first, then the sign: −0.04 at one decimal becomes 0,0 and loses its minus,
    // while −1.5 keeps it. At three decimals the minus stays even on zero, as −0.0004 gives
    // -0,000.
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.decimals), c.text) << c.value;
}

TEST(SheetNumberFormat, TableNumbersKeepThePointUnderAnyLocale)
{
    EXPECT_EQ(fixedText(3.056, 2), "3.06");
    EXPECT_EQ(fixedText(12.34, 1), "12.3");
    EXPECT_EQ(fixedText(2.5, 0), "2");  // the C format's rounding: ties to even on exact halves
}

TEST(ShowerDrawHelpers, UnitVectorsAndUprightAngles)
{
    // A vector of no length, or of one as tiny as 1e-13, has no usable direction and falls back to
    // the x axis instead of being divided by its length.
    expectNear(unitVector({0, 0}), {1, 0});
    expectNear(unitVector({1e-13, 0}), {1, 0});
    expectNear(unitVector({3, 4}), {0.6, 0.8});
    // −89.9995 lies below −89.999 and gains 180.
    const double cases[][2] = {{0, 0},  {180, 0},          {-90, 90},   {90, 90}, {90.0005, 90.0005},
                               {-89.9995, 90.0005}, {100, -80}, {370, 10}};
    // Half turns are added or removed until the text reads upright: 100 − 180 = −80 and 370 − 360
    // = 10. The small tolerance keeps 90.0005 as it is, so a vertical text with a rounding error
    // does not flip to the opposite reading direction.
    for (const auto& c : cases) EXPECT_NEAR(uprightAngle(c[0]), c[1], 1e-9) << c[0];
}

TEST(ShowerDrawHelpers, CentroidAndOverlapArea)
{
    const geom::Polygon square = geom::rect(0, 0, 10, 10);
    expectNear(centroid(square), {5, 5});
    expectNear(centroid({square.rbegin(), square.rend()}), {5, 5});
    // Points on one line enclose no area to divide by, so the first vertex is returned, not the
    // mean (2, 2).
    expectNear(centroid({{1, 1}, {2, 2}, {3, 3}}), {1, 1});
    // The shared strip runs from x = 5 to x = 10 over the full height: 5 × 10 = 50. Below, squares
    // that share just the edge x = 10 count as not overlapping.
    EXPECT_NEAR(overlapArea(square, {geom::rect(5, 0, 10, 10)}), 50, 1e-6);
    EXPECT_NEAR(overlapArea(square, {geom::rect(10, 0, 10, 10)}), 0, 1e-9);
    EXPECT_EQ(overlapArea(square, {}), 0);
}

TEST(ShowerDrawHelpers, ArrowAndSlopeArrow)
{
    Sheet sheet;
    drawArrow(sheet, {0, 0}, {10, 0}, 0x0D47A1);
    ASSERT_EQ(sheet.paths.size(), 2u);
    // The shaft stops 1.5 short of the tip and the head's base lies 2.2 behind it, so the shaft
    // ends inside the head and its stroke does not blunt the point.
    expectNear(sheet.paths[0].rings[0][1], {8.5, 0});
    const auto& head = sheet.paths[1].rings[0];
    expectNear(head[0], {10, 0});
    expectNear(head[1], {7.8, 0.7});
    expectNear(head[2], {7.8, -0.7});

    Sheet slope;
    // The arrow is centred on its point: length 10 towards −x puts the tail at (5, 0) and the tip
    // at (−5, 0). The text would be turned by 180° along that direction, and is brought back to 0.
    drawSlopeArrow(slope, {{0, 0}, {-1, 0}, 10, "1,5 %"});
    expectNear(slope.paths[0].rings[0][0], {5, 0});
    expectNear(slope.paths[1].rings[0][0], {-5, 0});
    ASSERT_EQ(slope.texts.size(), 1u);
    EXPECT_NEAR(slope.texts[0].rotation, 0, 1e-9);
    expectNear(slope.texts[0].position, {0, 1});
}

TEST(ShowerLevelLabels, LeaderOnlyAwayFromTheAnchor)
{
    Sheet near;
    drawLevelLabel(near, {0, 0}, {0.3, 0.3}, "±0,000", false, false);
    EXPECT_EQ(near.paths.size(), 1u);  // the box only
    Sheet away;
    drawLevelLabel(away, {0, 0}, {3, 3}, "±0,000", true, true);
    ASSERT_EQ(away.paths.size(), 3u);
    // With both flags set the box extends left and down from the given point, which is therefore
    // its upper right corner.
    const geom::Box box = levelLabelBox({3, 3}, "±0,000", true, true);
    EXPECT_DOUBLE_EQ(box.maxX, 3);
    EXPECT_DOUBLE_EQ(box.maxY, 3);
    EXPECT_NEAR(box.maxY - box.minY, 3.2, 1e-12);
}

// The label's capitals stand inside its box, clear of its top and bottom lines; its leader, when it
// has one, is the path the sheet's settling moves the end of with the label.
TEST(ShowerLevelLabels, TheTextStandsInsideItsBox)
{
    for (const bool below : {false, true}) {
        Sheet sheet;
        drawLevelLabel(sheet, {0, 0}, {3, 3}, "−0,007", false, below);
        const geom::Box box = levelLabelBox({3, 3}, "−0,007", false, below);
        ASSERT_EQ(sheet.texts.size(), 1u);
        const Text& text = sheet.texts[0];
        EXPECT_GE(text.position.y - box.minY, 0.3);
        // The position is the baseline and the size the capital height, so their sum is the top of
        // the glyphs.
        EXPECT_GE(box.maxY - (text.position.y + text.size), 0.3);
        ASSERT_EQ(sheet.placed.size(), 1u);
        EXPECT_EQ(sheet.placed[0].leaderPath, 0);
        EXPECT_EQ(sheet.placed[0].firstPath, 2);  // after the leader and the dot at the mark
    }
}

TEST(ShowerLevelLabels, DrainLabelLandsThreeMillimetresAlongTheDiagonal)
{
    model::ShowerGeometry geometry;
    geometry.outline = geom::rect(-100, -100, 200, 200);
    geometry.marks = {{{0, 0}, -10.0, ""}};
    Sheet sheet;
    std::vector<geom::Polygon> occupied;
    drawLevelMarks(sheet, identity, geometry, true, occupied);
    ASSERT_EQ(occupied.size(), 1u);
    const geom::Box box = geom::bounds(occupied[0]);
    // The first place tried is free here: 3 along the diagonal is 3 / √2 = 2.1213 on each axis,
    // and the box grows right and up from there.
    EXPECT_NEAR(box.minX, 2.1213, 1e-3);
    EXPECT_NEAR(box.minY, 2.1213, 1e-3);
}

TEST(ShowerLevelLabels, FloorPlanSkipsCornersOfALevelAlreadyLabelled)
{
    model::ShowerGeometry geometry;
    geometry.outline = geom::rect(0, 0, 400, 400);
    geometry.marks = {{{200, 200}, 0.0, ""}, {{0, 0}, 15.0, ""}, {{400, 0}, 15.3, ""},
                      {{400, 400}, 15.6, ""}, {{0, 400}, 20.0, ""}};
    for (const bool detail : {false, true}) {
        Sheet sheet;
        // A box far from the zone stands for something drawn earlier; the labels are appended
        // after it, so it counts in the sizes below.
        std::vector<geom::Polygon> occupied{geom::rect(1000, 1000, 1, 1)};
        drawLevelMarks(sheet, identity, geometry, detail, occupied);
        // The detail sheet labels all five marks, 1 + 5 = 6. The floor plan leaves out one corner,
        // 1 + 4 = 5: 15.3 repeats the level of 15.0, while 15.6 is far enough from it to get its
        // own label.
        EXPECT_EQ(occupied.size(), detail ? 6u : 5u);
        // Each label avoids the boxes placed before it.
        for (std::size_t i = 1; i < occupied.size(); ++i)
            EXPECT_NEAR(overlapArea(occupied[i], {occupied.begin(), occupied.begin() + i}), 0, 1e-9);
    }
}

TEST(ShowerLevelLabels, CornerOutsideEveryCandidateStaysWithinTheRing)
{
    model::ShowerGeometry geometry;
    geometry.outline = geom::rect(0, 0, 2, 2);  // far too small for any label box
    geometry.marks = {{{1, 1}, 0.0, ""}, {{0, 0}, 5.0, ""}};
    Sheet sheet;
    std::vector<geom::Polygon> occupied;
    drawLevelMarks(sheet, identity, geometry, true, occupied);
    // A corner without a fitting place still gets a label; it is not dropped.
    ASSERT_EQ(occupied.size(), 2u);
    const geom::Box box = geom::bounds(occupied[1]);
    // The larger of the box's gaps from the corner (0, 0) along x and y, or zero where the box
    // reaches back to the corner's axes.
    const double nearest = std::max({0.0, box.minX, box.minY});
    EXPECT_LE(nearest, 10.0 + 1e-9);
}
