// Segment crossing tests and the guarded unit vector.
#include <gtest/gtest.h>

#include "geom/polygon.h"

using namespace qor::geom;

// A crossing counts only where each segment passes through the interior of the other; touching,
// overlapping and zero-length segments do not.
TEST(GeomSegmentsCross, OnlyProperCrossingsCount)
{
    struct Case {
        Vec2 a1, a2, b1, b2;
        bool cross;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "an X"},
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, false, "an end on the other segment"},
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, false, "shared end point"},
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, "collinear overlap"},
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, "parallel"},
        {{0, 0}, {10, 0}, {12, -5}, {12, 5}, false, "the line crosses, the segment does not"},
        {{0, 0}, {0, 0}, {-1, -1}, {1, 1}, false, "a point-sized segment"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsCross(c.a1, c.a2, c.b1, c.b2), c.cross) << c.what;
        // Swapping the two segments and reversing one of them must not change the answer.
        EXPECT_EQ(segmentsCross(c.b2, c.b1, c.a1, c.a2), c.cross) << c.what << " (swapped)";
    }
}

TEST(GeomSegmentsCross, PolygonIncludesItsClosingEdge)
{
    const Polygon square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(segmentCrossesPolygon({-5, 5}, {5, 5}, square));    // the closing edge x = 0
    // Passes through both the bottom and the top edge, so two crossings still give true.
    EXPECT_TRUE(segmentCrossesPolygon({5, -5}, {5, 15}, square));
    EXPECT_FALSE(segmentCrossesPolygon({2, 2}, {8, 8}, square));    // wholly inside
    // Collinear with the bottom edge, and it meets the two side edges only at their end points, so
    // no edge is properly crossed.
    EXPECT_FALSE(segmentCrossesPolygon({-5, 0}, {15, 0}, square));  // along an edge
    EXPECT_FALSE(segmentCrossesPolygon({-5, 5}, {5, 5}, {}));
}

TEST(GeomUnitOr, FallbackForTinyVectors)
{
    const Vec2 u = unitOr({3, -4}, {0, -1});
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, -0.8);
    // A length of 1e-9 still takes the fallback, while 2e-9 below is already scaled to length 1.
    EXPECT_EQ(unitOr({1e-9, 0}, {0, -1}), (Vec2{0, -1}));
    EXPECT_EQ(unitOr({0, 0}, {0, -1}), (Vec2{0, -1}));
    EXPECT_DOUBLE_EQ(unitOr({2e-9, 0}, {0, -1}).x, 1.0);
}
