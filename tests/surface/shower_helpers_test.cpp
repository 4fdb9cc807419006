/*
 * Checks the small helpers behind the shower floor: number and label texts, the stretch of wall a
 * zone side lies on, the curb pieces, and the frame and outline of the drain grate. Most cases sit
 * at a limit, because these helpers receive values from saved files and must give usable results
 * for zero, negative or huge input.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/room.h"
#include "surface/shower_helpers.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// Wall 0 is the edge along y = 0 and wall 1 the edge along x = 3000, as the wall numbers follow
// the order of these points.
const Polygon kShowerHelpersRoom{{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};

ShowerZone curbedZone(Polygon polygon, double height, double width)
{
    ShowerZone z;
    z.polygon = std::move(polygon);
    z.curb.height = height;
    z.curb.width = width;
    return z;
}

}  // namespace

TEST(ShowerHelpersDecimalText, DropsTrailingZerosAndUsesAComma)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Halves round away from zero, so 2.5 gives 3 and -1.25 gives -1,3. A value that rounds to
    // zero loses its minus sign. Negative decimals act as none, and a request for 40 is limited,
    // or 0.1 would show the digits of its binary value.
    const Case cases[] = {
        {1200.0, 0, "1200"}, {1.50, 2, "1,5"},   {-0.001, 1, "0"},  {-0.4, 0, "0"},    {2.0, 1, "2"},
        {2.5, 0, "3"},       {-1.25, 1, "-1,3"}, {0.05, 1, "0,1"},  {10.0, 2, "10"},   {1234.567, 2, "1234,57"},
        {7.0, -3, "7"},      {0.1, 40, "0,1"},
    };
    for (const Case& c : cases) EXPECT_EQ(decimalText(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
}

TEST(ShowerHelpersDecimalText, HugeAndNonFiniteValuesFromAFileDoNotOverflow)
{
    const std::string huge = decimalText(1e300, 2);
    EXPECT_EQ(huge.size(), 301u);
    EXPECT_EQ(huge.substr(0, 4), "1000");
    // The largest double has 309 digits before the comma, and the minus sign makes 310. The zeros
    // after the comma are dropped together with the comma.
    EXPECT_EQ(decimalText(-1.7976931348623157e308, 15).size(), 310u);
    EXPECT_EQ(decimalText(INFINITY, 1), "inf");
    EXPECT_EQ(decimalText(-INFINITY, 0), "-inf");
}

TEST(ShowerHelpersNames, ZoneLabel)
{
    ShowerZone zone;
    EXPECT_EQ(showerZoneLabel(zone), "Душевая зона");
    zone.name = "Гостевая";
    EXPECT_EQ(showerZoneLabel(zone), "Душевая зона «Гостевая»");
}

TEST(ShowerHelpersWallOverlap, FindsTheWallWithinItsTolerance)
{
    // Wall 0 runs from (0, 0) to (3000, 0); its positions start at (3000, 0) and run toward x = 0.
    struct Case {
        const char* what;
        Vec2 a;
        Vec2 b;
        bool found;
    };
    const Case cases[] = {
        {"0.5 mm inside the line", {500, 0.5}, {1500, 0.5}, true},
        {"0.5 mm behind the line", {500, -0.5}, {1500, -0.5}, true},
        {"1.5 mm inside the line", {500, 1.5}, {1500, 1.5}, false},
        {"1.5 mm behind the line", {500, -1.5}, {1500, -1.5}, false},
        {"overlapping the wall by 1 mm", {-500, 0}, {1, 0}, false},
    };
    for (const Case& c : cases) {
        const SegmentOnWall hit = wallOverlap(kShowerHelpersRoom, c.a, c.b, 1.0);
        EXPECT_EQ(hit.found, c.found) << c.what;
        if (hit.found) {
            EXPECT_EQ(hit.wall, 0) << c.what;
            // Positions count from (3000, 0), so x = 1500 lies at 1500 and x = 500 at 2500. The
            // smaller position comes first although the segment was given the other way round.
            EXPECT_NEAR(hit.from, 1500.0, 1e-9) << c.what;
            EXPECT_NEAR(hit.to, 2500.0, 1e-9) << c.what;
        }
    }
}

TEST(ShowerHelpersWallOverlap, ClampsToTheWallAndAnswersTheFirstWall)
{
    const SegmentOnWall hit = wallOverlap(kShowerHelpersRoom, {3000, -200}, {3000, 700}, 1.0);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.wall, 1);
    // Positions on this wall start at (3000, 2000), so y = 700 gives 1300. The end at y = -200
    // would give 2200 and is cut to the wall length of 2000, which is why the segment does not
    // count as inside.
    EXPECT_NEAR(hit.from, 1300.0, 1e-9);
    EXPECT_NEAR(hit.to, 2000.0, 1e-9);
    EXPECT_FALSE(hit.inside);
    EXPECT_FALSE(wallOverlap({}, {0, 0}, {100, 0}, 1.0).found);
}

TEST(ShowerHelpersCurb, NoPiecesWithoutHeightWidthOrOutline)
{
    Room room;
    room.contour = kShowerHelpersRoom;
    const Polygon zone{{1000, 500}, {1900, 500}, {1900, 1400}, {1000, 1400}};
    EXPECT_TRUE(curbShapes(room, curbedZone(zone, 0, 60)).empty());
    EXPECT_TRUE(curbShapes(room, curbedZone(zone, 40, 0)).empty());
    EXPECT_TRUE(curbShapes(room, curbedZone({{0, 0}, {900, 0}}, 40, 60)).empty());
}

TEST(ShowerHelpersCurb, RingAroundTheZoneStopsAtTheWalls)
{
    Room room;
    room.contour = kShowerHelpersRoom;
    // A free-standing zone, given clockwise: one ring with the zone as its hole.
    const Polygon free{{1000, 500}, {1000, 1400}, {1900, 1400}, {1900, 500}};
    const auto ring = curbShapes(room, curbedZone(free, 40, 60));
    ASSERT_EQ(ring.size(), 1u);
    ASSERT_EQ(ring[0].holes.size(), 1u);
    // The curb adds 60 mm on each side: 900 + 2 × 60 = 1020.
    EXPECT_NEAR(qor::geom::area(ring[0]), 1020.0 * 1020.0 - 900.0 * 900.0, 1.0);

    // A zone in the corner: an L-shaped piece on its two open sides only.
    const Polygon corner{{0, 0}, {900, 0}, {900, 900}, {0, 900}};
    const auto piece = curbShapes(room, curbedZone(corner, 40, 60));
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_TRUE(piece[0].holes.empty());
    // Only two sides are open, so each dimension grows by 60 mm once, to 960.
    EXPECT_NEAR(qor::geom::area(piece[0]), 960.0 * 960.0 - 900.0 * 900.0, 1.0);

    // A zone from wall to wall: two separate strips, not one piece joined along the walls.
    const auto bounds = qor::geom::bounds(kShowerHelpersRoom);
    const Polygon across{{1000, bounds.minY}, {1900, bounds.minY}, {1900, bounds.maxY}, {1000, bounds.maxY}};
    const auto strips = curbShapes(room, curbedZone(across, 40, 60));
    ASSERT_EQ(strips.size(), 2u);
    for (const auto& strip : strips) {
        // Four corners show that a strip ends straight at the walls and does not turn along them.
        EXPECT_EQ(strip.outer.size(), 4u);
        EXPECT_NEAR(qor::geom::area(strip), 60.0 * (bounds.maxY - bounds.minY), 1.0);
    }
}

TEST(ShowerHelpersGrate, FrameOfPointAndLinearDrains)
{
    ShowerZone zone;
    zone.drain.at = {400, 300};
    GrateFrame f = drainGrateFrame(zone);
    EXPECT_EQ(f.centre, (Vec2{400, 300}));
    EXPECT_EQ(f.axis, (Vec2{1, 0}));
    EXPECT_EQ(f.length, 150.0);
    EXPECT_EQ(f.width, 150.0);
    // A negative grate size is raised to 1 mm, so the frame never gets a negative length.
    zone.drain.grate = -5;
    EXPECT_EQ(drainGrateFrame(zone).length, 1.0);

    zone.drain.kind = DrainKind::Linear;
    zone.drain.a = {100, 100};
    zone.drain.b = {100, 800};
    zone.drain.width = 0;
    f = drainGrateFrame(zone);
    EXPECT_EQ(f.centre, (Vec2{100, 450}));
    EXPECT_EQ(f.axis, (Vec2{0, 1}));
    EXPECT_EQ(f.length, 700.0);
    EXPECT_EQ(f.width, 1.0);

    // A grate without length keeps finite numbers.
    zone.drain.b = zone.drain.a;
    f = drainGrateFrame(zone);
    EXPECT_TRUE(std::isfinite(f.axis.x) && std::isfinite(f.axis.y));
    EXPECT_EQ(f.length, 1e-6);
}

TEST(ShowerHelpersGrate, OrientedRectAndLidSize)
{
    // The length runs along the axis, here y: 100 ± 350 gives -250 to 450. The width lies across
    // it: 100 ± 35 gives 65 to 135.
    const Polygon r = orientedRect({100, 100}, {0, 1}, 700, 70);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_GT(qor::geom::signedArea(r), 0.0);
    EXPECT_NEAR(qor::geom::absArea(r), 700.0 * 70.0, 1e-6);
    const qor::geom::Box box = qor::geom::bounds(r);
    EXPECT_NEAR(box.minX, 65.0, 1e-9);
    EXPECT_NEAR(box.maxX, 135.0, 1e-9);
    EXPECT_NEAR(box.minY, -250.0, 1e-9);
    EXPECT_NEAR(box.maxY, 450.0, 1e-9);

    // The smallest side that fits lies above 22 mm and at most at 23 mm. It applies to length and
    // width alike, so a wide but short grate fails too.
    EXPECT_TRUE(lidFits({{}, {1, 0}, 700, 23}));
    EXPECT_FALSE(lidFits({{}, {1, 0}, 700, 22}));
    EXPECT_FALSE(lidFits({{}, {1, 0}, 20, 150}));
}
