// Whether a cut is narrower than a limit, answered mostly from the width search's first test, is
// what the whole search says.
#include <cmath>
#include <random>
#include <vector>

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

// A 24-gon of radius r around c, clockwise, as a pipe or drain hole.
Polygon roundHole(Vec2 c, double r)
{
    Polygon p;
    for (int k = 23; k >= 0; --k) {
        const double a = k * 3.14159265358979 / 12;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

TEST(GeomNarrowerThan, AgreesWithTheWidthSearch)
{
    std::mt19937 rng(17);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int narrow = 0;
    int wide = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        // Tiles (rectangles at an angle, hexagons) less an opening's corner, an axis notch, a round
        // hole or a slanted sliver: convex, rectilinear, holed and general pieces.
        const double w = uniform(60, 600);
        const double h = uniform(60, 300);
        const Polygon tile = trial % 3 == 2 ? hexagon({0, 0}, uniform(60, 200), uniform(0, 60))
                                            : rotated(rect(0, 0, w, h), trial % 3 ? uniform(0, 90) : 0.0, {});
        const Box tileBox = bounds(tile);
        const Vec2 centre{(tileBox.minX + tileBox.maxX) / 2 + uniform(-5, 5), (tileBox.minY + tileBox.maxY) / 2 + uniform(-5, 5)};
        Shape cutter;
        switch (trial % 4) {
        case 0: cutter.outer = rotated(rect(0, 0, 1200, 1200), uniform(0, 90), {uniform(-150, 150), uniform(-150, 150)}); break;
        case 1: cutter.outer = rect(uniform(-50, w), uniform(-50, h), uniform(5, w), uniform(5, h)); break;
        case 2: cutter.outer = {{-900, uniform(-60, 60)}, {900, uniform(-60, 60)}, {900, 900}, {-900, 900}}; break;
        default: break;
        }
        const std::vector<Shape> pieces = cutter.outer.empty() ? std::vector<Shape>{Shape{tile, {roundHole(centre, uniform(3, 20))}}}
                                                               : subtract({Shape{tile, {}}}, {cutter});
        for (const Shape& piece : pieces) {
            const Box b = bounds(piece.outer);
            const double d = std::min(b.maxX - b.minX, b.maxY - b.minY);
            // Limits well under and over the box, and a hair either side of it.
            for (const double limit : {uniform(5, 150), uniform(5, 40), d - 1e-7, d + 1e-7, d + 0.5}) {
                const bool expected = narrowWidth(piece, limit) < limit - kNarrowCutMargin;
                EXPECT_EQ(narrowerThan(piece, limit), expected) << "trial " << trial << " limit " << limit;
                (expected ? narrow : wide) += 1;
            }
        }
    }
    EXPECT_GT(narrow, 1500);
    EXPECT_GT(wide, 1500);
    EXPECT_FALSE(narrowerThan(Shape{rect(0, 0, 100, 30), {}}, 30));
    EXPECT_TRUE(narrowerThan(Shape{rect(0, 0, 100, 30), {}}, 30.001));
    EXPECT_TRUE(narrowerThan(Shape{}, 50));
}

// The polygon library's answer to whether the opening by the radius keeps the piece, as the width
// search asks it, and the bisection of those answers alone.
struct LibraryOpenings {
    explicit LibraryOpenings(const Shape& piece) : area(qor::geom::area(piece)), sharp(hasSharpAngle(piece))
    {
        appendShapePaths(paths, piece);
    }
    bool keeps(double r) const { return !openingLosesMore(paths, area, r, sharp, area * 1e-5 + 2); }
    double width(double f, double limit, double d) const
    {
        if (limit <= d && keeps(f)) return d;
        double lo = 0.0;
        double hi = f;
        for (int halvings = 0; hi - lo > 0.05 && halvings < 20; ++halvings) {
            const double mid = (lo + hi) / 2;
            (keeps(mid) ? lo : hi) = mid;
        }
        return lo + hi;
    }

    ClipperLib::Paths paths;
    double area;
    bool sharp;
};

// Tiles less an opening's corner (L-shaped and notched pieces at any angle): the search's shortcuts
// answer what the bisection of the library's openings answers, to the 0.1 mm it is good for. Where
// the library's opening, not clipped back, regains at new mitres more than a lost arm and so keeps
// again past a loss, the search may stop at the first loss, the arm's width: it is then kept just
// under it and loses just over it.
TEST(GeomNarrowWidth, NonConvexPiecesMeasureAsTheLibraryBisects)
{
    CornerCutTiles cuts(29);
    int bisected = 0;
    int firstLosses = 0;
    for (int trial = 0; trial < 600; ++trial) {
        const Polygon tile = cuts.tile(trial);
        const Polygon opening = cuts.opening(trial % 3 ? cuts.uniform(0, 90) : 45.0);
        for (const Shape& piece : subtract({Shape{tile, {}}}, {Shape{opening, {}}})) {
            if (!piece.holes.empty() || isConvex(piece.outer)) continue;
            const Box b = bounds(piece.outer);
            const double d = std::min(b.maxX - b.minX, b.maxY - b.minY);
            const double limit = cuts.uniform(40, 200);
            const LibraryOpenings library(piece);
            const double expected = library.width(std::min(d, limit) / 2, limit, d);
            const double width = narrowWidth(piece, limit);
            bisected += expected < std::min(d, limit) - 0.1;
            if (std::abs(width - expected) <= 0.1) continue;
            ++firstLosses;
            EXPECT_TRUE(library.keeps(width / 2 - 0.03) && !library.keeps(width / 2 + 0.03))
                << "trial " << trial << " limit " << limit << ": " << width << " against " << expected;
        }
    }
    EXPECT_GT(bisected, 100);
    EXPECT_LE(firstLosses, bisected / 20);  // a few in a hundred
}

}  // namespace
