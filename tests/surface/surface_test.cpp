/*
 * Checks the shared geometry of room surfaces: default records, holes cut into a face, the frame
 * of each contour wall, the wall found under a plan segment, and conversion of face points to room
 * coordinates. The rectangle's corners run counter-clockwise, while a wall's u runs the opposite
 * way, from its left end as seen from inside the room. That reversal explains most of the expected
 * numbers. Several tests walk through a table and name the failing case in the message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/surface.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::rect;
using qor::geom::Vec2;
using qor::geom::Vec3;

namespace {

const Polygon kRectangle{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};

void expectVec(Vec2 got, Vec2 want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}

// Areas are summed without regard to winding, and overlapping holes would be counted twice, so a
// matching total also shows that the cut-outs were united.
double totalArea(const std::vector<Polygon>& polys)
{
    double sum = 0.0;
    for (const Polygon& p : polys) sum += qor::geom::absArea(p);
    return sum;
}

}  // namespace

TEST(Surface, FreshRecordsHoldTheirDefaults)
{
    const Surface s;
    EXPECT_EQ(s.kind, SurfaceKind::Wall);
    EXPECT_EQ(s.origin, (Vec3{0, 0, 0}));
    EXPECT_EQ(s.axisU, (Vec3{1, 0, 0}));
    EXPECT_EQ(s.axisV, (Vec3{0, 1, 0}));
    EXPECT_FALSE(s.backFacing);
    EXPECT_FALSE(s.link.has_value());
    EXPECT_TRUE(s.segments.empty());

    const SurfaceLink link;
    EXPECT_EQ(link.scaleU, 1.0);
    EXPECT_EQ(link.scaleV, 1.0);
    EXPECT_EQ(link.offsetU, 0.0);
    EXPECT_FALSE(link.followU || link.followV || link.relaxed || link.fallbackU || link.fallbackV);

    // Fixes the numeric values at both ends of the enumeration, so inserting a kind between them
    // or moving these two is noticed.
    EXPECT_EQ(static_cast<int>(SurfaceKind::Floor), 0);
    EXPECT_EQ(static_cast<int>(SurfaceKind::Ceiling), 7);
}

TEST(Surface, ClipHolesUnitesAndTrimsCutOuts)
{
    const Polygon wall = rect(0, 0, 3000, 2700);
    // A wall whose top falls from 2700 at its right end to 1200 at its left.
    const Polygon sloped{{0, 0}, {3000, 0}, {3000, 2700}, {0, 1200}};
    // In the overlap case the second cut-out shares 400 × 500 mm with the first and adds only 600
    // × 500. Under the sloped top the face is 1200 mm high at x = 0 and 1450 at x = 500, so above
    // v = 1000 a trapezoid with sides of 200 and 450 mm remains.
    const struct {
        const char* what;
        Polygon outline;
        std::vector<Polygon> cutouts;
        std::size_t holes;
        double area;
    } cases[] = {
        {"no cut-outs", wall, {}, 0, 0},
        {"two overlapping cut-outs make one hole", wall, {rect(100, 0, 800, 2000), rect(500, 1000, 1000, 500)}, 1,
         800 * 2000 + 600 * 500},
        {"cut-outs apart stay apart", wall, {rect(100, 0, 800, 2000), rect(2000, 1000, 500, 500)}, 2,
         800 * 2000 + 500 * 500},
        {"poking above a sloped top is trimmed", sloped, {rect(0, 1000, 500, 1000)}, 1, 500 * (200 + 450) / 2.0},
        {"covering the whole face", wall, {rect(-100, -100, 3200, 2900)}, 1, 3000 * 2700},
        {"smaller than 0.001 mm² disappears", wall, {rect(100, 100, 0.01, 0.01)}, 0, 0},
        {"fewer than three points are ignored", wall, {{{100, 100}, {900, 900}}}, 0, 0},
        {"clockwise cut-outs count too", wall, {{{100, 100}, {100, 600}, {600, 600}, {600, 100}}}, 1, 500 * 500},
        {"outside the face", wall, {rect(4000, 0, 500, 500)}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<Polygon> holes = clipHoles(c.outline, c.cutouts);
        EXPECT_EQ(holes.size(), c.holes) << c.what;
        EXPECT_NEAR(totalArea(holes), c.area, 1e-3) << c.what;
    }
}

TEST(Surface, ClipHolesCutsOutAnIslandEnclosedByCutOuts)
{
    // Four strips framing a 1000 mm square: the wall inside the frame goes with it.
    const std::vector<Polygon> frame{rect(1000, 1000, 1000, 100), rect(1000, 1900, 1000, 100),
                                     rect(1000, 1000, 100, 1000), rect(1900, 1000, 100, 1000)};
    const std::vector<Polygon> holes = clipHoles(rect(0, 0, 3000, 2700), frame);
    // The hole is one plain polygon without an inner ring. The strips alone cover 1000² - 800² =
    // 360000 mm², so the full million shows that the enclosed 800 mm square was cut too.
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_NEAR(qor::geom::absArea(holes[0]), 1000.0 * 1000.0, 1e-3);
}

TEST(Surface, ContourWallFrameRunsFromTheLeftEndSeenFromInside)
{
    const WallFrame w0 = contourWallFrame(kRectangle, 0);
    // Edge 0 goes from x = 0 to 4000, but from inside the room its left end is x = 4000, so the
    // frame starts at the edge's second point and runs back.
    expectVec(w0.origin, {4000, 0});
    expectVec(w0.along, {-1, 0});
    expectVec(w0.inward, {0, 1});
    EXPECT_DOUBLE_EQ(w0.length, 4000);

    const WallFrame w3 = contourWallFrame(kRectangle, 3);  // the closing edge, point 3 to point 0
    expectVec(w3.origin, {0, 0});
    expectVec(w3.along, {0, 1});
    expectVec(w3.inward, {1, 0});
    EXPECT_DOUBLE_EQ(w3.length, 3000);

    // An edge without length still gets a unit direction along x, whereas an index outside the
    // contour yields a zero vector; the length is 0 in both cases.
    const WallFrame flat = contourWallFrame({{0, 0}, {0, 0}, {1000, 1000}}, 0);
    EXPECT_EQ(flat.length, 0.0);
    expectVec(flat.along, {1, 0});

    EXPECT_EQ(contourWallFrame(kRectangle, 4).length, 0.0);
    EXPECT_EQ(contourWallFrame(kRectangle, -1).along, (Vec2{0, 0}));
}

TEST(Surface, SegmentWallFindsTheWallUnderAPlanSegment)
{
    // Walls 0 and 1 lie on one line, split at x = 2000.
    const Polygon collinear{{0, 0}, {2000, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    // On wall 0 of the rectangle u = 4000 - x, so x from 1000 to 2000 gives u from 2000 to 3000,
    // whichever end comes first. Parts beyond the wall are cut off, and inside tells whether the
    // segment fitted: 0.5 mm too far is tolerated, 100 mm is not. On the split line wall 0 ends at
    // x = 2000, so x from 1500 to 2500 keeps only u from 0 to 500.
    const struct {
        const char* what;
        Polygon contour;
        Vec2 a, b;
        SegmentOnWall want;
    } cases[] = {
        {"within a wall", kRectangle, {1000, 0.5}, {2000, -0.5}, {true, 0, 2000, 3000, true}},
        {"reversed ends", kRectangle, {2000, 0}, {1000, 0}, {true, 0, 2000, 3000, true}},
        {"past the end by 0.5 mm", kRectangle, {3500, 0}, {4000.5, 0}, {true, 0, 0, 500, true}},
        {"past the end by 100 mm", kRectangle, {3500, 0}, {4100, 0}, {true, 0, 0, 500, false}},
        {"along two collinear walls: the first", collinear, {1500, 0}, {2500, 0}, {true, 0, 0, 500, false}},
        {"within the second collinear wall", collinear, {2500, 0}, {3500, 0}, {true, 1, 500, 1500, true}},
        {"1.5 mm off the wall", kRectangle, {1000, 1.5}, {2000, 1.5}, {}},
        {"overlapping by only 1 mm", kRectangle, {3999, 0}, {4500, 0}, {}},
        {"empty contour", {}, {0, 0}, {1000, 0}, {}},
    };
    for (const auto& c : cases) {
        const SegmentOnWall got = segmentWall(c.contour, c.a, c.b);
        EXPECT_EQ(got.found, c.want.found) << c.what;
        EXPECT_EQ(got.wall, c.want.wall) << c.what;
        EXPECT_NEAR(got.from, c.want.from, 1e-9) << c.what;
        EXPECT_NEAR(got.to, c.want.to, 1e-9) << c.what;
        EXPECT_EQ(got.inside, c.want.inside) << c.what;
    }
}

TEST(Surface, PointHelpersPlaceFacePointsInTheRoom)
{
    EXPECT_EQ(pointOnFace({1200, 300}, 850), (Vec3{1200, 300, 850}));
    // The face of wall 0 of the rectangle: origin at its left end, u along the wall, v up.
    const SurfaceFrame wall{{4000, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    // The point is origin + u · axisU + v · axisV: x = 4000 - 1000 = 3000 and z = 2100.
    EXPECT_EQ(framePoint(wall, 1000, 2100), (Vec3{3000, 0, 2100}));
    EXPECT_EQ(framePoint(SurfaceFrame{}, 5, 7), (Vec3{5, 7, 0}));
}

TEST(Surface, MmTextPrintsWholeMillimetres)
{
    // Halves round away from zero in both directions, a small negative value prints without its
    // minus sign, and large values are written in full, not with an exponent.
    const struct {
        double mm;
        const char* text;
    } cases[] = {{0, "0"},      {3000, "3000"}, {1234.4, "1234"}, {2.5, "3"},        {-2.5, "-3"},
                 {-0.4, "0"},   {-12.6, "-13"}, {999.5, "1000"},  {1e7, "10000000"}, {0.49999, "0"}};
    for (const auto& c : cases) EXPECT_EQ(mmText(c.mm), c.text) << c.mm;
}
