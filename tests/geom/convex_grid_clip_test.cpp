// The grid cut of a convex tile gives what the polygon library gives, vertex for vertex, on faces
// laid at an angle with openings, and leaves touching contours to the library.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/convex_grid_clip.h"
#include "geom/polygon.h"
#include "regular_hexagon.h"
#include "shape_order.h"

using namespace qor::geom;

namespace {

using qor::geom::test::clockwise;
using qor::geom::test::fromLeast;
using qor::geom::test::normalised;

using qor::geom::test::hexagon;

// A wall with a door and a window turned to a random angle, as a face laid at an angle sees it, cut
// to rectangles and hexagons around the openings' corners.
TEST(GeomConvexGridClip, CutsAsThePolygonLibrary)
{
    std::mt19937 rng(5);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int fast = 0;
    int withHole = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double angle = uniform(0, 90);
        const Vec2 shift{uniform(-500, 500), uniform(-500, 500)};
        const double door = uniform(150, 900);
        Shape face{rotated(rect(0, 0, 3000, 2700), angle, shift),
                   {clockwise(rotated(rect(1500, 900, 1200, 1200), angle, shift)),
                    clockwise(rotated(rect(door, 150, 500, 1900), angle, shift))}};
        const Vec2 corner = face.holes[trial % 2][trial % 4];
        const Vec2 at{corner.x + uniform(-250, 250), corner.y + uniform(-250, 250)};
        const Polygon tile = trial % 3 == 0 ? hexagon(at, uniform(40, 150), uniform(0, 60))
                                            : rotated(rect(0, 0, uniform(50, 600), uniform(50, 300)), uniform(0, 90), at);
        std::vector<Shape> parts;
        if (!clipConvexOnGrid(face, tile, parts)) continue;
        ++fast;
        const std::vector<Shape> library = clipTo(face, tile);
        withHole += library.size() == 1 && parts.size() == 1 && library[0].outer.size() != 4;
        ASSERT_EQ(normalised(parts), normalised(library)) << "trial " << trial;
    }
    EXPECT_GT(fast, 3000);
    EXPECT_GT(withHole, 1000);
}

// One face prepared once cuts every tile around its openings as the library does, whatever tiles came
// before: a door standing on the outline, a window touching the door or a grid unit away from it,
// and sockets small enough to lie wholly inside a tile.
TEST(GeomConvexGridClip, PreparedFaceCutsEveryTileAsThePolygonLibrary)
{
    struct Case {
        const char* name;
        std::vector<Polygon> holes;
        int minFast;
        int minKeptHoles;  ///< parts that keep a hole wholly inside
    };
    const std::vector<Case> cases = {
        {"door on the outline", {rect(800, 0, 900, 2100), rect(2000, 900, 600, 600)}, 1200, 0},
        {"window touching the door", {rect(800, 150, 900, 1900), rect(1700, 900, 600, 600)}, 1200, 0},
        {"window a grid unit apart", {rect(800, 150, 900, 1900), rect(1700.0001, 900, 600, 600)}, 1200, 0},
        {"sockets", {rect(400, 400, 40, 40), rect(470, 400, 40, 40), rect(2000, 1000, 30, 60)}, 1200, 50},
    };
    std::mt19937 rng(11);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (const Case& c : cases) {
        int fast = 0;
        int keptHoles = 0;
        for (int turn = 0; turn < 20; ++turn) {
            const double angle = uniform(0, 90);
            const Vec2 shift{uniform(-500, 500), uniform(-500, 500)};
            Shape face{rotated(rect(0, 0, 3000, 2700), angle, shift), {}};
            for (const Polygon& hole : c.holes) face.holes.push_back(clockwise(rotated(hole, angle, shift)));
            const GridFace prepared = gridFaceOf(face);
            for (int trial = 0; trial < 100; ++trial) {
                const Polygon& hole = face.holes[static_cast<std::size_t>(trial) % face.holes.size()];
                const Vec2 corner = hole[static_cast<std::size_t>(trial / 3) % hole.size()];
                const Vec2 at{corner.x + uniform(-150, 150), corner.y + uniform(-150, 150)};
                const Polygon tile = trial % 2 == 0 ? hexagon(at, uniform(40, 150), uniform(0, 60))
                                                    : rotated(rect(0, 0, uniform(50, 400), uniform(50, 200)), uniform(0, 90), at);
                std::vector<Shape> parts;
                if (!clipConvexOnGrid(prepared, tile, parts)) continue;
                ++fast;
                keptHoles += parts.size() == 1 && !parts[0].holes.empty();
                ASSERT_EQ(normalised(parts), normalised(clipTo(face, tile))) << c.name << ", turn " << turn << ", trial " << trial;
            }
        }
        EXPECT_GE(fast, c.minFast) << c.name;
        EXPECT_GE(keptHoles, c.minKeptHoles) << c.name;
    }
}

TEST(GeomConvexGridClip, LeavesTouchesAndOddHolesToTheLibrary)
{
    std::vector<Shape> parts;
    const Polygon tile = rotated(rect(0, 0, 200, 100), 30, {900, 0});
    // A door standing on the outline's edge, inside the tile.
    const Shape door{rect(0, 0, 3000, 2700), {clockwise(rect(950, 0, 500, 2000))}};
    EXPECT_FALSE(clipConvexOnGrid(door, tile, parts));
    // A tile vertex on a hole's edge.
    const Shape onEdge{rect(-1000, -1000, 5000, 5000), {clockwise(rect(900, -500, 500, 500))}};
    EXPECT_FALSE(clipConvexOnGrid(onEdge, tile, parts));
    // Overlapping holes, which the non-zero rule fills where they overlap.
    const Shape overlap{rect(-1000, -1000, 5000, 5000),
                        {clockwise(rect(950, 20, 60, 60)), clockwise(rect(980, 40, 60, 60))}};
    EXPECT_FALSE(clipConvexOnGrid(overlap, tile, parts));
    // A hole that cuts the tile's part in two.
    const Shape band{rect(-1000, -1000, 5000, 5000), {clockwise(rect(930, -200, 20, 600))}};
    EXPECT_FALSE(clipConvexOnGrid(band, tile, parts));
    EXPECT_TRUE(parts.empty());
    // A hole wholly inside the tile stays a hole of the part.
    const Shape inner{rect(-1000, -1000, 5000, 5000), {clockwise(rotated(rect(0, 0, 20, 20), 30, {1000, 60}))}};
    ASSERT_TRUE(clipConvexOnGrid(inner, tile, parts));
    EXPECT_EQ(normalised(parts), normalised(clipTo(inner, tile)));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].holes.size(), 1u);
    // A hole that rounding spoils (two corners on one grid point) leaves the tiles near it to the
    // library, and the tiles away from it are cut as ever.
    const auto withRepeatedCorner = [](Polygon polygon) {
        polygon.insert(polygon.begin() + 1, Vec2{polygon[0].x + 0.00001, polygon[0].y});
        return polygon;
    };
    const Shape withSpoiled{rect(-1000, -1000, 5000, 5000), {withRepeatedCorner(clockwise(rect(950, 20, 60, 60)))}};
    const GridFace prepared = gridFaceOf(withSpoiled);
    parts.clear();
    EXPECT_FALSE(clipConvexOnGrid(prepared, tile, parts));
    const Polygon away = rotated(rect(0, 0, 200, 100), 30, {3950, 1000});
    ASSERT_TRUE(clipConvexOnGrid(prepared, away, parts));
    EXPECT_EQ(normalised(parts), normalised(clipTo(withSpoiled, away)));
    // An outline that rounding leaves with a repeated corner is left to the library for every tile.
    EXPECT_FALSE(gridFaceOf({withRepeatedCorner(rect(-1000, -1000, 5000, 5000)), {}}).usable);
}

}  // namespace
