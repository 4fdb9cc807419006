// The opening of a piece with one reflex corner from its two convex halves: known L-shapes by hand,
// and random tiles less an opening's corner against the library's opening.
#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"
#include "geom/split_opening.h"
#include "corner_cut_tiles.h"

using namespace qor::geom;

namespace {

using qor::geom::test::CornerCutTiles;

TEST(GeomSplitOpening, KnownPiecesByHand)
{
    // An L of arms 40 and 60 wide. At 15 the halves' insets still overlap: left to the other
    // shortcuts. At 25 the 40 wide arm is gone (9600 of 15600 mm² lost), at 35 both.
    const Polygon l{{0, 0}, {300, 0}, {300, 40}, {60, 40}, {60, 100}, {0, 100}};
    const SplitOpening split(l);
    ASSERT_TRUE(split.usable());
    EXPECT_EQ(split.losesMore(15, 2), std::nullopt);
    EXPECT_EQ(split.losesMore(25, 2), true);
    EXPECT_EQ(split.losesMore(25, 9599.5), std::nullopt);  // within the library's rounding
    EXPECT_EQ(split.losesMore(25, 9700), false);
    EXPECT_EQ(split.losesMore(35, 2), true);
    EXPECT_EQ(split.losesMore(20.005, 2), std::nullopt);  // the narrow arm right at its half width

    // A 200 × 600 tile with a right-angled notch whose tip comes 50 from the far side: at 30 the
    // inset parts at the tip and each half grows back whole, so the opening keeps the tile.
    const Polygon notched{{0, 0}, {200, 0}, {200, 200}, {50, 350}, {200, 500}, {200, 600}, {0, 600}};
    ClipperLib::Paths paths;
    appendShapePaths(paths, {notched, {}});
    const double a = absArea(notched);
    ASSERT_TRUE(SplitOpening(notched).usable());
    EXPECT_EQ(SplitOpening(notched).losesMore(30, a * 1e-5 + 2), false);
    EXPECT_FALSE(openingLosesMore(paths, a, 30, false, a * 1e-5 + 2));

    EXPECT_FALSE(SplitOpening(rect(0, 0, 100, 50)).usable());  // no reflex corner
    const Polygon twoNotches{{0, 0}, {100, 0}, {100, 40}, {60, 40}, {60, 60}, {100, 60}, {100, 100}, {0, 100}};
    EXPECT_FALSE(SplitOpening(twoNotches).usable());
}

// Tiles (rectangles at an angle, hexagons) less a square opening's corner, opened at random radii:
// wherever the halves answer, the library's opening agrees.
TEST(GeomSplitOpening, AnswersAsThePolygonLibrary)
{
    CornerCutTiles cuts(41);
    int answered = 0;
    int losses = 0;
    for (int trial = 0; trial < 2500; ++trial) {
        const Polygon tile = cuts.tile(trial);
        const Polygon opening = cuts.opening(trial % 3 ? cuts.uniform(0, 90) : 45.0);
        for (const Shape& piece : subtract({Shape{tile, {}}}, {Shape{opening, {}}})) {
            if (!piece.holes.empty() || hasSharpAngle(piece)) continue;
            const SplitOpening split(piece.outer);
            if (!split.usable()) continue;
            ClipperLib::Paths paths;
            appendShapePaths(paths, piece);
            const double a = area(piece);
            const double tolerance = a * 1e-5 + 2;
            for (int k = 0; k < 4; ++k) {
                const double radius = cuts.uniform(1, 80);
                const std::optional<bool> loses = split.losesMore(radius, tolerance);
                if (!loses) continue;
                ++answered;
                losses += *loses;
                EXPECT_EQ(*loses, openingLosesMore(paths, a, radius, false, tolerance))
                    << "trial " << trial << " radius " << radius;
            }
        }
    }
    EXPECT_GT(answered, 2000);
    EXPECT_GT(losses, 500);
    EXPECT_GT(answered - losses, 200);
}

}  // namespace
