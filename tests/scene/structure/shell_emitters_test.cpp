// The shell's triangle emitters: dropped degenerate triangles, winding by the given normal, scene
// positions and planar or cutaway texture coordinates, horizontal caps and the room edges of a build.
#include <gtest/gtest.h>

#include "scene/structure/shell.h"
#include "scene/shell_fixture.h"

namespace qor::scene::detail {
namespace {

using geom::Vec3;

// A triangle without area has no usable winding. It must be dropped whole, since positions without
// indices, or the reverse, would leave the mesh inconsistent.
TEST(ShellEmitters, DegenerateTrianglesAddNothing)
{
    const WallContext context;
    Mesh mesh;
    context.addTriangle(mesh, {0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}, {0, 0, 1}, {}, false);  // collinear
    context.addTriangle(mesh, {5, 5, 5}, {5, 5, 5}, {100, 0, 0}, {0, 0, 1}, {}, false);       // coincident
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

TEST(ShellEmitters, WindsByNormalAndKeepsIt)
{
    const WallContext context;
    Mesh mesh;
    // Counter-clockwise seen from above, but the normal points down: b and c change places.
    context.addTriangle(mesh, {0, 0, 0}, {1000, 0, 0}, {0, 1000, 0}, {0, 0, -1}, {}, false);
    // `planTriangles` turns the mesh back into plan millimetres, so the second corner read here is
    // the third one passed in.
    const auto t = test::planTriangles(mesh).at(0);
    EXPECT_EQ(t.p[1].y, 1000.0);
    EXPECT_EQ(t.p[2].x, 1000.0);
    // The normal stored is the one given, not one recomputed from the corners.
    EXPECT_EQ(t.normal.z, -1.0);
    // The swap happens in the order the vertices are written, so the indices still count up.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.tangents.empty());
}

TEST(ShellEmitters, ScenePositionsAndTextureCoordinates)
{
    WallContext context;
    // The origin is added before scaling to metres: x = (1000 + 500) / 1000 = 1.5. Plan z becomes
    // scene Y (300 → 0.3), and plan y becomes scene Z with its sign turned (2000 → −2).
    context.origin = {500, 0};
    Mesh planar;
    context.addTriangle(planar, {1000, 2000, 300}, {2000, 2000, 300}, {1000, 3000, 300}, {0, 0, 1}, {0.6, 0.8}, true);
    EXPECT_FLOAT_EQ(planar.positions[0], 1.5F);
    EXPECT_FLOAT_EQ(planar.positions[1], 0.3F);
    EXPECT_FLOAT_EQ(planar.positions[2], -2.0F);
    // With the last argument true the coordinates repeat scene X and Z, and the direction passed
    // in is ignored.
    EXPECT_FLOAT_EQ(planar.uvs[0], 1.5F);
    EXPECT_FLOAT_EQ(planar.uvs[1], -2.0F);
    EXPECT_EQ(planar.normals, (std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0}));

    Mesh cutaway;
    context.addTriangle(cutaway, {0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, -1, 0}, {0.6, 0.8}, false);
    ASSERT_EQ(cutaway.uvs.size(), 6U);
    // With it false each vertex carries the cutaway direction instead, v negated like scene Z:
    // (0.6, 0.8) is stored as (0.6, −0.8).
    for (std::size_t i = 0; i < 6; i += 2) {
        EXPECT_FLOAT_EQ(cutaway.uvs[i], 0.6F);
        EXPECT_FLOAT_EQ(cutaway.uvs[i + 1], -0.8F);
    }
    EXPECT_FLOAT_EQ(cutaway.normals[2], 1.0F) << "plan −y is scene +z";
}

TEST(ShellEmitters, CapsTakeTheLastContainingCut)
{
    WallContext context;
    const geom::Polygon square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Each cut lists outline, bottom, top and direction. The first covers the whole square, the
    // second a patch in its middle, the third lies elsewhere; height 50 is within all of them.
    context.cuts.push_back({{{-10, -10}, {200, -10}, {200, 200}, {-10, 200}}, 0, 100, {1, 0}});
    context.cuts.push_back({{{40, 40}, {60, 40}, {60, 60}, {40, 60}}, 0, 100, {0, 1}});
    context.cuts.push_back({{{500, 500}, {600, 500}, {600, 600}}, 0, 100, {-1, 0}});
    Mesh mesh;
    context.addCaps(mesh, {geom::Shape{square, {}}}, 50, false, false, true);
    const auto triangles = test::planTriangles(mesh);
    // Two triangles: the smaller cut picks the direction but does not split the cap.
    ASSERT_EQ(triangles.size(), 2U);
    for (const auto& t : triangles) {
        EXPECT_EQ(t.normal.z, -1.0);
        // Stored v is −1 for the second cut's direction (0, 1); the first cut's (1, 0) would give
        // 0.
        EXPECT_FLOAT_EQ(static_cast<float>(t.uv.y), -1.0F);
        EXPECT_NEAR(t.p[0].z, 50.0, 1e-4);
    }
    Mesh none;
    context.addCaps(none, {geom::Shape{square, {}}}, 50, true, false, false);
    EXPECT_FLOAT_EQ(static_cast<float>(test::planTriangles(none).at(0).uv.y), 0.0F) << "no lookup: never cut away";
    context.addCaps(none, {}, 0, true, false, true);
    context.addCaps(none, {geom::Shape{{{0, 0}, {10, 0}, {20, 0}}, {}}}, 0, true, false, true);
    // Still the six indices of the first cap. An empty list and an outline with its points in one
    // line add nothing.
    EXPECT_EQ(none.indices.size(), 6U);
}

TEST(ShellEmitters, RoomEdgesTakeOnlyFullHeightSolids)
{
    model::Room room = test::boxRoom("r", 3000, 2000);
    const geom::Polygon foot{{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    model::Solid full;
    full.footprint = foot;
    full.height = 2700;
    // Each variant misses full height by 1 mm: "lifted" starts at 1, and "low" ends at 2699 in a
    // 2700 room.
    model::Solid lifted = full;
    lifted.elevation = 1.0;
    model::Solid low = full;
    low.height = 2699;
    room.solids = {lifted, low};
    WallContext context;
    context.addRoom(room, 2700);
    EXPECT_EQ(context.roomEdges.size(), 4U);
    ASSERT_EQ(context.roomContours.size(), 1U);
    EXPECT_EQ(context.roomContours[0], room.contour);
    room.solids.push_back(full);
    context.addRoom(room, 2700);
    // `addRoom` appends: the 4 edges from the first call, then 4 of the room and 4 of the
    // full-height solid.
    EXPECT_EQ(context.roomEdges.size(), 12U);
}

}  // namespace
}  // namespace qor::scene::detail
