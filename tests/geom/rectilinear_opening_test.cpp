// The opening of pieces with axis-parallel edges by cell arithmetic: its steps where they are known
// by hand, and its loss answers against the polygon library's opening on random cut pieces.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"
#include "geom/rectilinear_opening.h"
#include "shape_order.h"

using namespace qor::geom;

namespace {

using qor::geom::test::clockwise;

TEST(GeomRectilinearOpening, StepsOfKnownPieces)
{
    // An L of a 100×30 bar and a 30×100 bar: squares up to 30 keep it, wider ones lose it all.
    const Shape l{{{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}, {}};
    const RectilinearOpening lo = rectilinearOpening(l);
    ASSERT_EQ(lo.steps.size(), 1u);
    EXPECT_EQ(lo.steps[0].side, 30);
    EXPECT_EQ(lo.steps[0].lost, 0);
    EXPECT_EQ(lo.area, 5100);

    // A Z of a 300×100 bar and a 300×40 bar on it, overlapping by 100: squares over 40 lose the
    // upper bar's free 200×40, squares over 100 lose everything.
    const Shape z{{{0, 0}, {300, 0}, {300, 100}, {500, 100}, {500, 140}, {200, 140}, {200, 100}, {0, 100}}, {}};
    const RectilinearOpening zo = rectilinearOpening(z);
    ASSERT_EQ(zo.steps.size(), 2u);
    EXPECT_EQ(zo.steps[0].side, 100);
    EXPECT_EQ(zo.steps[0].lost, 8000);
    EXPECT_EQ(zo.steps[1].side, 40);
    EXPECT_EQ(zo.steps[1].lost, 0);
    EXPECT_EQ(zo.area, 42000);
    const double tolerance = zo.area * 1e-5 + 2;
    EXPECT_EQ(zo.losesMore(30, tolerance), false);
    EXPECT_EQ(zo.losesMore(50, tolerance), true);
    EXPECT_EQ(zo.losesMore(250, tolerance), true);
    EXPECT_EQ(zo.losesMore(40.004, tolerance), std::nullopt);  // at a step the library decides

    // A frame 10 wide around a hole.
    const Shape frame{rect(0, 0, 100, 100), {clockwise(rect(10, 10, 80, 80))}};
    const RectilinearOpening fo = rectilinearOpening(frame);
    ASSERT_EQ(fo.steps.size(), 1u);
    EXPECT_EQ(fo.steps[0].side, 10);

    // Pieces it leaves to the library.
    EXPECT_TRUE(rectilinearOpening(Shape{{{0, 0}, {100, 0}, {0, 100}}, {}}).steps.empty());
    EXPECT_TRUE(rectilinearOpening(Shape{}).steps.empty());
    const Shape overlapping{rect(0, 0, 100, 100), {clockwise(rect(10, 10, 50, 50)), clockwise(rect(30, 30, 50, 50))}};
    EXPECT_TRUE(rectilinearOpening(overlapping).steps.empty());
}

// Tiles less one to three axis rectangles (L, U, Z, stair, frame and cross pieces), opened at random
// radii and at radii just off each step: wherever cell arithmetic answers, the library's opening
// gives the same answer.
TEST(GeomRectilinearOpening, AnswersAsThePolygonLibrary)
{
    std::mt19937 rng(5);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // Half-millimetre coordinates, as faces and tiles mostly have.
    const auto coordinate = [&](double lo, double hi) { return std::round(uniform(lo, hi) * 2) / 2; };
    int answered = 0;
    int loses = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const double w = coordinate(60, 600);
        const double h = coordinate(60, 600);
        std::vector<Shape> cutters;
        for (int k = 0, n = 1 + trial % 3; k < n; ++k)
            cutters.push_back({rect(coordinate(-w / 2, w), coordinate(-h / 2, h), coordinate(5, w), coordinate(5, h)), {}});
        if (trial % 7 == 0) cutters = {{rect(coordinate(5, w / 3), coordinate(5, h / 3), w / 3, h / 3), {}}};
        for (const Shape& piece : subtract({Shape{rect(0, 0, w, h), {}}}, cutters)) {
            const RectilinearOpening opening = rectilinearOpening(piece);
            ASSERT_FALSE(opening.steps.empty()) << "trial " << trial;
            ClipperLib::Paths paths;
            appendShapePaths(paths, piece);
            const double a = area(piece);
            const double tolerance = a * 1e-5 + 2;
            std::vector<double> sides{uniform(1, 300), uniform(1, 60)};
            for (const auto& step : opening.steps) sides.insert(sides.end(), {step.side - 0.02, step.side + 0.02});
            for (const double side : sides) {
                const auto answer = opening.losesMore(side, tolerance);
                if (!answer) continue;
                ++answered;
                loses += *answer;
                EXPECT_EQ(*answer, a - openedArea(paths, side / 2, hasSharpAngle(piece)) > tolerance)
                    << "trial " << trial << " side " << side;
            }
        }
    }
    EXPECT_GT(answered, 5000);
    EXPECT_GT(loses, 1500);
}

TEST(GeomRectilinearOpening, NarrowWidthOfStepsAsBisected)
{
    // The Z above: the bisection for a limit over its upper bar stops within its tolerance of 40.
    const Shape z{{{0, 0}, {300, 0}, {300, 100}, {500, 100}, {500, 140}, {200, 140}, {200, 100}, {0, 100}}, {}};
    EXPECT_NEAR(narrowWidth(z, 100), 40, 0.1);
    EXPECT_EQ(narrowWidth(z, 30), 140);  // the shorter side of its box
}

}  // namespace
