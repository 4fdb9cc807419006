// Wall bodies in height bands: door and window cuts with sills and lintels, merged close levels,
// cutaway directions of exterior, partition, reveal and recessed faces, and the split wall tops with
// their cap on the work of one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "geom/polygon.h"
#include "scene/structure/shell.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

using test::PlanTriangle;

// A wall 3000 × 100 along the x axis.
const std::vector<geom::Shape> kWall{{{{0, 0}, {3000, 0}, {3000, 100}, {0, 100}}, {}}};

// The footprint runs from y = -5 to 105, so it overshoots the 100 mm wall by 5 mm on both faces
// and the opening goes right through. The cut direction is fixed at plan -y, which the tests below
// look for on sills, lintels and reveals.
WallCut throughWall(double x0, double x1, double bottom, double top)
{
    return {{{x0, -5}, {x1, -5}, {x1, 105}, {x0, 105}}, bottom, top, {0, -1}};
}

// Selects by the plan part of the normal alone. For a unit normal such as (0, -1) that already
// forces z to 0, so only upright faces pass.
std::vector<PlanTriangle> vertical(const std::vector<PlanTriangle>& triangles, double nx, double ny)
{
    std::vector<PlanTriangle> out;
    for (const PlanTriangle& t : triangles)
        if (std::abs(t.normal.x - nx) < 1e-6 && std::abs(t.normal.y - ny) < 1e-6) out.push_back(t);
    return out;
}

// Reads only the first corner of each triangle, so the result is a true height only for horizontal
// triangles. Rounding to 0.1 mm removes float noise but still keeps levels 0.3 mm apart distinct.
std::set<double> heights(const std::vector<PlanTriangle>& triangles)
{
    std::set<double> out;
    for (const PlanTriangle& t : triangles) out.insert(std::round(t.p[0].z * 10.0) / 10.0);
    return out;
}

TEST(WallBodies, UncutWallIsOneBandWithTops)
{
    const WallContext context;
    ShellMeshes shell;
    context.addWallBodies(kWall, 2700, shell);
    const auto walls = test::planTriangles(shell.walls);
    EXPECT_EQ(walls.size(), 8U) << "four sides, two triangles each";
    // The top goes to its own mesh, so without cuts the wall mesh holds no horizontal face at all;
    // those come only from sills and lintels.
    EXPECT_TRUE(test::horizontal(walls, 1).empty());
    EXPECT_TRUE(test::horizontal(walls, -1).empty());
    // 3000 × 100 = 300000 mm², the whole plan area of the wall.
    EXPECT_NEAR(test::areaAt(test::planTriangles(shell.tops), 2700), 300000, 0.1);
    EXPECT_TRUE(shell.floorSlab.indices.empty());

    // No shapes, or a height of zero, must add nothing rather than produce flat or degenerate
    // triangles.
    ShellMeshes none;
    context.addWallBodies({}, 2700, none);
    context.addWallBodies(kWall, 0, none);
    EXPECT_TRUE(none.walls.indices.empty());
    EXPECT_TRUE(none.tops.indices.empty());
}

// A cut that starts on the floor is a door and gets a lintel only; one that starts at 899 also
// leaves wall below it and so needs a sill. Both share the same lintel height.
TEST(WallBodies, DoorAndWindowCutsMakeSillsAndLintels)
{
    struct Case {
        double bottom;
        double top;
        std::set<double> sills;
        std::set<double> lintels;
    };
    for (const Case& c : {Case{0, 2101, {}, {2101}}, Case{899, 2101, {899}, {2101}}}) {
        WallContext context;
        context.cuts.push_back(throughWall(1000, 1800, c.bottom, c.top));
        ShellMeshes shell;
        context.addWallBodies(kWall, 2700, shell);
        const auto walls = test::planTriangles(shell.walls);
        const auto sills = test::horizontal(walls, 1);
        const auto lintels = test::horizontal(walls, -1);
        EXPECT_EQ(heights(sills), c.sills);
        EXPECT_EQ(heights(lintels), c.lintels);
        // The lintel is clipped to the wall: 800 × 100 = 80000 mm², not the 800 × 110 of the cut's
        // footprint.
        EXPECT_NEAR(test::areaAt(lintels, 2101), 80000, 0.1);
        // The texture coordinates of wall faces carry the cutaway direction with y negated, so the
        // cut's plan direction (0, -1) is read here as uv.y = 1.
        for (const PlanTriangle& t : sills) EXPECT_FLOAT_EQ(static_cast<float>(t.uv.y), 1.0F) << "the cut's direction";
        for (const PlanTriangle& t : lintels) EXPECT_FLOAT_EQ(static_cast<float>(t.uv.y), 1.0F);
        // Below the lintel no wall face stands in the opening.
        for (const PlanTriangle& t : walls)
            if (t.p[0].z < 2101 && std::abs(t.normal.y) > 0.5) {
                // The centroid decides whether a face is in the opening, because faces beside it
                // share the corners at x = 1000 and 1800. The height test takes p[0] as the lower
                // edge of its band: the wall under the window starts at 0, below 899, and passes.
                const double x = (t.p[0].x + t.p[1].x + t.p[2].x) / 3;
                EXPECT_FALSE(x > 1000 && x < 1800 && t.p[0].z >= c.bottom);
            }
    }
}

// The cuts give the raw levels 0.4, 899, 899.3, 1500, 2000 and 2000.3 besides the floor and the
// top. Levels less than half a millimetre apart here collapse into the lower one, which avoids
// sliver bands.
TEST(WallBodies, CloseLevelsMerge)
{
    WallContext context;
    context.cuts.push_back(throughWall(500, 900, 899, 2000));
    context.cuts.push_back(throughWall(2000, 2400, 899.3, 2000.3));
    context.cuts.push_back(throughWall(1200, 1400, 0.4, 1500));
    ShellMeshes shell;
    context.addWallBodies(kWall, 2700, shell);
    const auto walls = test::planTriangles(shell.walls);
    // The cut from 0.4 merges with the floor and therefore counts as a door without a sill; the
    // cut from 899.3 has its sill at 899.
    EXPECT_EQ(heights(test::horizontal(walls, 1)), (std::set<double>{899}));
    EXPECT_EQ(heights(test::horizontal(walls, -1)), (std::set<double>{1500, 2000}));
    std::set<double> levels;
    for (const PlanTriangle& t : walls)
        for (const geom::Vec3& p : t.p) levels.insert(std::round(p.z * 10.0) / 10.0);
    // Five levels remain, so four bands: 0–899, 899–1500, 1500–2000 and 2000–2700. An unmerged
    // level would show up as 899.3 or 2000.3.
    EXPECT_EQ(levels, (std::set<double>{0, 899, 1500, 2000, 2700}));
}

TEST(WallBodies, ExteriorPartitionAndRevealDirections)
{
    // A room above the wall, 10 mm off its face, and first no room below, then one.
    WallContext context;
    context.roomContours.push_back({{0, 110}, {3000, 110}, {3000, 3000}, {0, 3000}});
    context.cuts.push_back(throughWall(1000, 1800, 0, 2101));
    ShellMeshes shell;
    context.addWallBodies(kWall, 2700, shell);
    const auto walls = test::planTriangles(shell.walls);
    // With no room on the -y side these faces are exterior and carry their own outward direction.
    // The +y faces look into the room 10 mm away and carry (0, 0), which means no cutaway.
    for (const PlanTriangle& t : vertical(walls, 0, -1)) EXPECT_FLOAT_EQ(static_cast<float>(t.uv.y), 1.0F);
    for (const PlanTriangle& t : vertical(walls, 0, 1)) EXPECT_EQ(t.uv, (geom::Vec2{0, 0}));
    // The reveals at x = 1000 and 1800 face along the wall but take the cut's direction.
    const auto reveals = vertical(walls, 1, 0);
    ASSERT_FALSE(reveals.empty());
    for (const PlanTriangle& t : reveals) {
        // Faces with normal +x are the side of the opening at x = 1000 and the wall's end at x =
        // 3000. The first takes the cut's direction, (0, 1) after the sign change; the second is
        // exterior and keeps its own, (1, 0).
        const bool reveal = std::abs(t.p[0].x - 1000) < 1e-6 && t.p[0].z < 2101;
        EXPECT_EQ(t.uv, reveal ? (geom::Vec2{0, 1}) : (geom::Vec2{1, 0}));
    }

    // The first room stays in the context, so the wall now lies between two rooms, each 10 mm from
    // its face.
    context.roomContours.push_back({{0, -3000}, {3000, -3000}, {3000, -10}, {0, -10}});
    ShellMeshes partition;
    context.cuts.clear();
    context.addWallBodies(kWall, 2700, partition);
    for (const PlanTriangle& t : vertical(test::planTriangles(partition.walls), 0, 1))
        EXPECT_EQ(t.uv, (geom::Vec2{0, 0})) << "a partition is never cut away";
    for (const PlanTriangle& t : vertical(test::planTriangles(partition.walls), 0, -1)) EXPECT_EQ(t.uv, (geom::Vec2{0, 0}));
}

// A wall face that coincides with a room edge moves 2 mm into the wall, from y = 100 to 98, so it
// does not share a plane with the surface of the room. Its cutaway direction then depends on what
// lies behind the wall rather than in front of it.
TEST(WallBodies, RoomSideStretchesStandTwoMillimetresBack)
{
    WallContext context;
    context.roomEdges.push_back({{0, 100}, {3000, 100}});
    context.roomContours.push_back({{0, 100}, {3000, 100}, {3000, 3000}, {0, 3000}});
    ShellMeshes shell;
    context.addWallBodies(kWall, 2700, shell);
    const auto roomSide = vertical(test::planTriangles(shell.walls), 0, 1);
    // The room edge covers the full 3000 mm, so the side stays one stretch of two triangles.
    ASSERT_EQ(roomSide.size(), 2U);
    for (const PlanTriangle& t : roomSide) {
        for (const geom::Vec3& p : t.p) EXPECT_NEAR(p.y, 98.0, 1e-3);
        EXPECT_FLOAT_EQ(static_cast<float>(t.uv.y), 1.0F) << "nothing 510 mm behind: outward";
    }

    // Another room behind the wall: the recessed face is never cut away.
    context.roomContours.push_back({{0, -3000}, {3000, -3000}, {3000, 0}, {0, 0}});
    // A point 510 mm behind the face lies near y = -410. That was outside every contour before,
    // but is inside the second room now, so the direction drops to (0, 0).
    ShellMeshes between;
    context.addWallBodies(kWall, 2700, between);
    for (const PlanTriangle& t : vertical(test::planTriangles(between.walls), 0, 1)) EXPECT_EQ(t.uv, (geom::Vec2{0, 0}));
}

// Calls the edge routine directly with a room edge that covers only the middle third. The wall
// edge runs from x = 3000 to 0 and the room edge the other way, so the overlap must be found
// whatever the direction.
TEST(WallBodies, PartlyCoveredEdgeKeepsItsVisibleEnds)
{
    WallContext context;
    context.roomEdges.push_back({{1000, 100}, {2000, 100}});
    Mesh mesh;
    context.addEdgeFace(mesh, {3000, 100}, {0, 100}, 0, 2700, {}, false, true);
    std::vector<double> ys;
    for (const PlanTriangle& t : test::planTriangles(mesh)) ys.push_back(std::round(t.p[0].y));
    // Three stretches of two triangles each: 3000–2000 at y = 100, 2000–1000 recessed to 98, and
    // 1000–0 at 100 again.
    EXPECT_EQ(ys, (std::vector<double>{100, 100, 98, 98, 100, 100}));
}

TEST(WallBodies, TopsSplitTheLongestSide)
{
    const WallContext context;
    // Height of an isosceles triangle with a base of 300 and two sides of 200, about 132.3 mm.
    const double h = std::sqrt(200.0 * 200.0 - 150.0 * 150.0);
    const std::vector<geom::Shape> triangle{{{{0, 0}, {300, 0}, {150, h}}, {}}};
    Mesh mesh;
    context.addWallTops(mesh, triangle, 2700);
    const auto tops = test::planTriangles(mesh);
    // Two rounds of halving the longest side give four triangles that still have sides of 150 or
    // 132.3 mm, above the 120 mm limit, so splitting has to go on.
    ASSERT_GT(tops.size(), 4U);
    double area = 0;
    bool middle = false;
    for (const PlanTriangle& t : tops) {
        area += t.planArea();
        for (std::size_t k = 0; k < 3; ++k) {
            // The small slack covers positions stored as floats.
            EXPECT_LE(geom::distance({t.p[k].x, t.p[k].y}, {t.p[(k + 1) % 3].x, t.p[(k + 1) % 3].y}), 120.0 + 1e-3);
            middle = middle || (std::abs(t.p[k].x - 150) < 1e-3 && std::abs(t.p[k].y) < 1e-3);
        }
    }
    EXPECT_TRUE(middle) << "the 300 mm side is split at its middle";
    EXPECT_NEAR(area, 300 * h / 2, 1e-2);
}

TEST(WallBodies, TopSplittingIsCappedPerCall)
{
    // A wall with absurd coordinates would otherwise split into billions of triangles.
    WallContext context;
    // At 120 mm a side of 1e7 mm needs over 83000 steps, so the square would need about 7e9 cells.
    // A cap of 50 makes the limit take effect at once.
    context.topTriangleCap = 50;
    const std::vector<geom::Shape> huge{{{{0, 0}, {1e7, 0}, {1e7, 1e7}, {0, 1e7}}, {}}};
    Mesh mesh;
    context.addWallTops(mesh, huge, 2700);
    const auto tops = test::planTriangles(mesh);
    EXPECT_GE(tops.size(), 50U);
    // The count may pass the cap a little, because pieces still waiting when it is reached are
    // written out whole.
    EXPECT_LT(tops.size(), 200U);
    double area = 0;
    for (const PlanTriangle& t : tops) area += t.planArea();
    // The tolerance of 1e10 is one part in ten thousand of the 1e14 mm² square, so a dropped piece
    // of any notable size would fail.
    EXPECT_NEAR(area, 1e14, 1e10) << "the rest is emitted unsplit, nothing is lost";
    EXPECT_EQ(WallContext{}.topTriangleCap, 1000000U);
}

TEST(WallBodies, TopDirectionFromTheNearestExteriorEdge)
{
    WallContext context;
    const std::vector<geom::Shape> slab{{{{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}}, {}}};
    EXPECT_EQ(context.topCutawayDirection(slab, {1000, 1000}), (geom::Vec2{0, 0})) << "over 450 mm from every edge";
    // The bottom edge is 100 mm away and is the nearest one within reach. The result is a plan
    // direction here, without the sign change seen in the mesh.
    EXPECT_EQ(context.topCutawayDirection(slab, {1000, 100}), (geom::Vec2{0, -1}));
    // The bottom edge faces a room: the next nearest exterior edge within reach wins.
    context.roomContours.push_back({{0, -500}, {2000, -500}, {2000, 0}, {0, 0}});
    // The right edge is also 100 mm away and has no room in front of it, so it takes over from the
    // bottom edge.
    EXPECT_EQ(context.topCutawayDirection(slab, {1900, 100}), (geom::Vec2{1, 0}));
    // Without the bottom edge the nearest ones are 1000 mm away, beyond the 450 mm reach, so no
    // direction is left.
    EXPECT_EQ(context.topCutawayDirection(slab, {1000, 100}), (geom::Vec2{0, 0}));
}

TEST(WallBodies, CutPolygonsTurnCounterClockwise)
{
    // This ring runs clockwise, with a signed area of -100, so the function has to reverse it to
    // get a positive area.
    const auto shapes = cutPolygons({WallCut{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, 1, {}}});
    ASSERT_EQ(shapes.size(), 1U);
    EXPECT_GT(geom::signedArea(shapes[0].outer), 0.0);
}

}  // namespace
}  // namespace qor::scene::detail
