// The range of the library's opening from the edges' sweeps: known pieces by hand, and random cut tiles
// against the library's opening, most at radii just either side of where a part of the piece vanishes.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"
#include "geom/swept_opening.h"
#include "regular_hexagon.h"

using namespace qor::geom;

namespace {

using qor::geom::test::hexagon;

TEST(GeomSweptOpening, RangesOfKnownPieces)
{
    // A 100 × 60 rectangle shrunk by 20 to 60 × 20 grows back to itself, its corners mitred.
    const double inf = std::numeric_limits<double>::infinity();
    const SweptOpening::Range box = SweptOpening(rect(0, 0, 100, 60)).opened(20);
    EXPECT_LE(box.lo, 6000);
    EXPECT_GT(box.lo, 5999);
    EXPECT_GE(box.hi, 6000);
    EXPECT_LT(box.hi, 6001);
    // An L of two 30 wide bars shrinks to nothing at 16: left to the library.
    EXPECT_EQ(SweptOpening({{0, 0}, {100, 0}, {100, 30}, {30, 30}, {30, 100}, {0, 100}}).opened(16).hi, inf);

    // A hexagon tile less a door's corner: its 61 wide arm vanishes at radii over 30.5, leaving the
    // upper part, which the library opens back to 21769.6 mm² of the piece's 25008.6.
    const Shape piece{{{302, 2077}, {302, 2156.9806}, {202, 2214.7156}, {102, 2156.9806}, {102, 2041.5106}, {163, 2006.2922}, {163, 2077}}, {}};
    ClipperLib::Paths paths;
    appendShapePaths(paths, piece);
    SweptOpening swept(piece.outer);
    for (const double radius : {30.55, 31.25, 33.3}) {
        const SweptOpening::Range range = swept.opened(radius);
        const double opened = openedArea(paths, radius, false);
        EXPECT_LE(range.lo, opened) << radius;
        EXPECT_GE(range.hi, opened) << radius;
        EXPECT_LT(range.hi - range.lo, 2) << radius;
    }
    // Within the library's rounding of the arm's half width: left to the library.
    EXPECT_EQ(swept.opened(30.501).hi, inf);
}

// A tile less an axis or slanted corner of an opening, as cut at a door, a window or a face's edge.
std::vector<Shape> randomPieces(std::mt19937& rng, int trial)
{
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const Polygon tile = trial % 2 ? hexagon({0, 0}, uniform(60, 200), trial % 4 == 1 ? 0.0 : uniform(0, 60))
                                   : rotated(rect(-150, -60, uniform(100, 600), uniform(60, 300)),
                                             trial % 4 == 0 ? 45.0 : uniform(0, 90), {});
    const double angle = trial % 3 == 0 ? uniform(0, 90) : 0.0;
    std::vector<Shape> cutters{{rotated(rect(0, 0, 1200, 1200), angle, {uniform(-150, 150), uniform(-150, 150)}), {}}};
    if (trial % 5 == 1) cutters.push_back({rotated(rect(0, 0, 1200, 1200), 180 + angle, {uniform(-150, 150), uniform(-150, 150)}), {}});
    return subtract({Shape{tile, {}}}, cutters);
}

// Wherever the range is known, the library's opening lies in it (below its top with or without the
// clip); and a loss or a keep it proves is the library's answer.
TEST(GeomSweptOpening, RangesHoldTheLibraryOpeningOfCutTiles)
{
    std::mt19937 rng(29);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int bounded = 0;
    int exact = 0;
    int provedLoss = 0;
    int provedKeep = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        for (const Shape& piece : randomPieces(rng, trial)) {
            ClipperLib::Paths paths;
            appendShapePaths(paths, piece);
            const bool sharp = hasSharpAngle(piece);
            const double a = area(piece);
            const double tolerance = a * 1e-5 + 2;
            const double critical = narrowWidth(piece, 1e9) / 2;
            std::vector<double> radii{uniform(1, 80), uniform(critical, critical + 3)};
            for (const double off : {0.002, 0.02, 0.06, 0.3}) radii.insert(radii.end(), {critical - off, critical + off});
            // Where a moved edge passes a corner, or meets a moved edge facing it, the shrunk piece
            // changes shape: radii just off the distance from a corner to another edge's line, and half of it.
            const Polygon& c = piece.outer;
            const std::size_t n = c.size();
            const std::size_t v = rng() % n;
            const std::size_t e = (v + 1 + rng() % (n - 1)) % n;
            const Vec2 d = c[(e + 1) % n] - c[e];
            const double apart = std::abs(cross(d, c[v] - c[e])) / length(d);
            for (const double event : {apart, apart / 2})
                for (const double off : {-0.03, -0.005, 0.005, 0.03}) radii.push_back(event + off);
            SweptOpening swept(piece.outer);
            for (const double radius : radii) {
                const SweptOpening::Range range = swept.opened(radius);
                if (!std::isfinite(range.hi)) continue;
                ++bounded;
                exact += range.lo > 0;
                const double opened = openedArea(paths, radius, sharp);
                ASSERT_GE(range.hi, opened) << "trial " << trial << " radius " << radius;
                if (!sharp) {
                    ASSERT_LE(range.lo, opened) << "trial " << trial << " radius " << radius;
                }
                if (a - range.hi > tolerance + 1) {
                    ++provedLoss;
                    EXPECT_GT(a - opened, tolerance) << "trial " << trial << " radius " << radius;
                }
                if (!sharp && a - range.lo < tolerance - 1) {
                    ++provedKeep;
                    EXPECT_LE(a - opened, tolerance) << "trial " << trial << " radius " << radius;
                }
            }
        }
    }
    EXPECT_GT(bounded, 12000);
    EXPECT_GT(exact, 5000);
    EXPECT_GT(provedLoss, 3000);
    EXPECT_GT(provedKeep, 2000);
}

}  // namespace
