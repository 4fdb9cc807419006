// What the narrow-width search learns without clipping agrees with the clipping it skips: the inradius
// with the inset test, and an opening said to keep all of a piece with the polygon library's opening.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"
#include "corner_cut_tiles.h"
#include "regular_hexagon.h"

using namespace qor::geom;

namespace {

using qor::geom::test::CornerCutTiles;
using qor::geom::test::hexagon;

TEST(GeomPolygonInset, InradiusSeparatesInsetsThatLeaveArea)
{
    EXPECT_NEAR(convexInradius(rect(0, 0, 300, 100)), 50.0, 1e-9);
    EXPECT_NEAR(convexInradius({{0, 0}, {3, 0}, {0, 4}}), 1.0, 1e-9);  // (a + b - c) / 2 of a right triangle
    EXPECT_LT(convexInradius(Polygon{{0, 0}, {1, 0}}), 0.0);
    std::mt19937 rng(3);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int trial = 0; trial < 500; ++trial) {
        // A tile corner cut off by a slanted opening edge, as on a face laid at an angle.
        const Polygon tile = trial % 2 ? hexagon({0, 0}, uniform(30, 200), uniform(0, 60))
                                       : rotated(rect(0, 0, uniform(20, 600), uniform(20, 300)), uniform(0, 90), {});
        const Polygon half = rotated(rect(-1500, 0, 3000, 3000), uniform(0, 360), {uniform(-100, 100), uniform(-100, 100)});
        const Polygon piece = clipConvex(tile, half);
        if (piece.size() < 3 || absArea(piece) < 1) continue;
        const double r = convexInradius(ccw(piece));
        ASSERT_GT(r, 0.0);
        EXPECT_TRUE(insetNonEmpty(piece, r - 0.005)) << "trial " << trial;
        EXPECT_FALSE(insetNonEmpty(piece, r + 0.005)) << "trial " << trial;
    }
}

// Tiles less an opening's corner, opened at random radii: wherever the edges moved in keep the
// piece's shape, the library's opening loses no more than the narrow-width search's tolerance.
TEST(GeomPolygonInset, OpeningSaidToKeepAllLosesNothingInTheLibrary)
{
    CornerCutTiles cuts(9);
    int kept = 0;
    int lost = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Polygon tile = cuts.tile(trial);
        const Polygon opening = cuts.opening(cuts.uniform(0, 90));
        const std::vector<Shape> pieces = subtract({Shape{tile, {}}}, {Shape{opening, {}}});
        if (pieces.size() != 1 || !pieces[0].holes.empty() || hasSharpAngle(pieces[0])) continue;
        const Shape& piece = pieces[0];
        ClipperLib::Paths paths;
        appendShapePaths(paths, piece);
        const double tolerance = area(piece) * 1e-5 + 2;
        for (int k = 0; k < 4; ++k) {
            const double radius = cuts.uniform(1, 80);
            const bool keepsAll = openingKeepsAll(piece.outer, radius, 0.01);
            const double loss = area(piece) - openedArea(paths, radius, false);
            if (keepsAll) {
                ++kept;
                EXPECT_LE(loss, tolerance) << "trial " << trial << " radius " << radius;
            } else {
                lost += loss > tolerance;
            }
        }
    }
    EXPECT_GT(kept, 1000);
    EXPECT_GT(lost, 200);
}

// An edge that cuts off a corner stops bounding the inset once it shrinks to nothing: the opening
// grows the corner back filled, more than the piece. Any other collapse changes the piece.
TEST(GeomPolygonInset, CutOffCornersCollapseIntoFilledCorners)
{
    const Polygon box = rect(0, 0, 300, 100);
    // 300 × 100 with its top right corner cut off along a 45° edge of 10√2 (collapsing at 17.07).
    const Polygon chamfered{{0, 0}, {300, 0}, {300, 90}, {290, 100}, {0, 100}};
    // A 10 mm ledge at the same corner whose inner end turns right by 30°: it collapses at
    // 10 / (tan 45° − tan 15°) without cutting off a corner.
    const Polygon ledge{{0, 0}, {300, 0}, {300, 90}, {290, 90}, {290 - 10 * std::sqrt(3.0), 100}, {0, 100}};
    const double ledgeCollapse = 10 / (1 - std::tan(3.141592653589793 / 12));
    EXPECT_NEAR(firstLosingCollapse(box), 50.0, 1e-9);
    EXPECT_NEAR(firstLosingCollapse(chamfered), 50.0, 1e-9);
    EXPECT_NEAR(firstLosingCollapse(ledge), ledgeCollapse, 1e-9);

    struct Case {
        const char* name;
        Polygon piece;
        double radius;
        bool keepsAll;
    };
    const Case cases[] = {
        {"chamfer kept before its collapse", chamfered, 15, true},
        {"chamfer filled after its collapse", chamfered, 30, true},
        {"chamfer filled, the ends collapse", chamfered, 50.5, false},
        {"ledge before its collapse", ledge, ledgeCollapse - 1, true},
        {"ledge after its collapse", ledge, ledgeCollapse + 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openingKeepsAll(c.piece, c.radius, 0.01), c.keepsAll) << c.name;
        if (!c.keepsAll) continue;
        ClipperLib::Paths paths;
        appendShapePaths(paths, {c.piece, {}});
        EXPECT_LE(absArea(c.piece) - openedArea(paths, c.radius, false), absArea(c.piece) * 1e-5 + 2) << c.name;
    }
}

// Tiles less an opening's corner, with a small hole or a sharp sliver, opened at random radii: the
// bound on regrowing the shrunk piece is never below the library's regrown area, and the loss answer
// that trusts it is the one the full opening gives.
TEST(GeomPolygonInset, RegrownAreaBoundHoldsAndTheLossAnswerAgrees)
{
    CornerCutTiles cuts(21);
    const auto uniform = [&](double lo, double hi) { return cuts.uniform(lo, hi); };
    int certain = 0;
    int shrunkCases = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const Polygon tile = cuts.tile(trial);
        std::vector<Shape> cutters{{cuts.opening(uniform(0, 90)), {}}};
        if (trial % 5 == 1) cutters.push_back({rotated(rect(0, 0, uniform(5, 30), uniform(5, 30)), uniform(0, 90), {-60, -20}), {}});
        if (trial % 5 == 2) cutters.push_back({{{-200, uniform(-40, 0)}, {200, uniform(-30, 0)}, {200, uniform(-29, -1)}}, {}});
        for (const Shape& piece : subtract({Shape{tile, {}}}, cutters)) {
            ClipperLib::Paths paths;
            appendShapePaths(paths, piece);
            const bool sharp = hasSharpAngle(piece);
            const double a = area(piece);
            const double tolerance = a * 1e-5 + 2;
            for (int k = 0; k < 3; ++k) {
                const double radius = uniform(1, 80);
                const ClipperLib::Paths shrunk = inflatePaths(paths, -radius * 1e4);
                if (!shrunk.empty()) {
                    ++shrunkCases;
                    const double bound = regrownAreaBound(shrunk, radius);
                    EXPECT_GE(bound, openedArea(paths, radius, false)) << "trial " << trial << " radius " << radius;
                    certain += a - bound > tolerance + 1;
                }
                EXPECT_EQ(openingLosesMore(paths, a, radius, sharp, tolerance), a - openedArea(paths, radius, sharp) > tolerance)
                    << "trial " << trial << " radius " << radius;
            }
        }
    }
    EXPECT_GT(shrunkCases, 2000);
    EXPECT_GT(certain, 300);
}

}  // namespace
