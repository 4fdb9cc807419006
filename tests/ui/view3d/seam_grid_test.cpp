#include <gtest/gtest.h>

#include <cmath>

#include "desktop/session/session.h"
#include "base/ids.h"
#include "desktop/session_fixture.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "surface/resolve_surface.h"
#include "ui/view3d/seam_grid.h"
#include "vec3_expect.h"

using namespace qor;
using namespace qor::desktop;
using qor::testing::expectNear;

namespace {

layout::LaidTile wholeTile(double x, double y, double size)
{
    layout::LaidTile tile;
    tile.outline = geom::rect(x, y, size, size);
    tile.whole = true;
    return tile;
}

// A floor face at the plan origin (normal +z) with the given main tiles and joint.
model::ResolvedSurface floorFace(std::vector<layout::LaidTile> tiles, double joint)
{
    model::ResolvedSurface s;
    s.surface.key = "floor";
    s.surface.outline = geom::rect(0, 0, 1000, 1000);
    s.surface.axisU = {1, 0, 0};
    s.surface.axisV = {0, 1, 0};
    s.layout.main.pieces = std::move(tiles);
    s.params.joint = joint;
    return s;
}

}  // namespace

TEST(SeamGrid, JointsRunAlongTheMiddleOfTheJoints)
{
    const model::Catalog none;
    const SeamGrid grid = roomSeamLines({floorFace({wholeTile(0, 0, 300)}, 2)}, 0, 400000, none);
    ASSERT_EQ(grid.joints.size(), 4u);
    expectNear(grid.joints[0].a, {-1, -1, 0}, 1e-12);
    expectNear(grid.joints[0].b, {301, -1, 0}, 1e-12);
    expectNear(grid.joints[2].a, {301, 301, 0}, 1e-12);
    expectNear(grid.joints[3].b, {-1, -1, 0}, 1e-12);
    expectNear(grid.joints[0].normal, {0, 0, 1});
    EXPECT_EQ(grid.borders.size(), 4u);
    // Without a joint the tile's own outline.
    expectNear(roomSeamLines({floorFace({wholeTile(0, 0, 300)}, 0)}, 0, 400000, none).joints[1].a, {300, 0, 0});

    // A cut tile of two pieces: both grown, the hole of a piece left out.
    layout::LaidTile cut = wholeTile(0, 0, 600);
    cut.whole = false;
    cut.parts = {{geom::rect(0, 0, 200, 600), {}}, {geom::rect(400, 0, 200, 600), {geom::rect(450, 100, 50, 50)}}};
    const SeamGrid pieces = roomSeamLines({floorFace({cut}, 4)}, 0, 400000, none);
    ASSERT_EQ(pieces.joints.size(), 8u);
    expectNear(pieces.joints[4].a, {398, -2, 0}, 1e-12);
}

TEST(SeamGrid, BordersHolesRegionsAndTheLift)
{
    model::Catalog catalog;
    model::Sku tile;
    tile.id = "t";
    tile.size = {300, 300};
    tile.thickness = 7;
    catalog.skus[tile.id] = tile;
    // A painted face: its outline and its holes only, 14 mm out along its normal with lift 4 and a
    // 10 mm finish (7 mm tile and 3 mm adhesive).
    model::ResolvedSurface face = floorFace({}, 2);
    face.surface.holes = {geom::rect(100, 100, 100, 100), {}};
    face.finish.skuSlots = {"t"};
    const SeamGrid painted = roomSeamLines({face}, 4, 400000, catalog);
    EXPECT_TRUE(painted.joints.empty());
    ASSERT_EQ(painted.borders.size(), 8u);
    expectNear(painted.borders[4].a, {100, 100, 14}, 1e-12);

    // Regions take their own joint, 0 without a parameter entry.
    face.layout.regions.resize(2);
    face.layout.regions[0].result.pieces = {wholeTile(0, 0, 100)};
    face.layout.regions[1].result.pieces = {wholeTile(0, 0, 100)};
    face.regionParams.resize(1);
    face.regionParams[0].joint = 6;
    const SeamGrid regions = roomSeamLines({face}, 0, 400000, catalog);
    ASSERT_EQ(regions.joints.size(), 8u);
    EXPECT_NEAR(regions.joints[0].a.x, -3, 1e-12);
    EXPECT_NEAR(regions.joints[4].a.x, 0, 1e-12);

    // Parallel axes give no normal: the lines lie on the face. A back-facing face turns it round.
    face.surface.axisV = {1, 0, 0};
    expectNear(roomSeamLines({face}, 4, 400000, catalog).borders[0].a, {0, 0, 0});
    model::Surface back = floorFace({}, 0).surface;
    back.backFacing = true;
    expectNear(faceNormal(back), {0, 0, -1});
}

TEST(SeamGrid, LineLimitInFaceOrder)
{
    const model::Catalog none;
    const std::vector<model::ResolvedSurface> faces{floorFace({wholeTile(0, 0, 100), wholeTile(100, 0, 100)}, 2),
                                                    floorFace({wholeTile(0, 0, 100)}, 2)};
    const SeamGrid all = roomSeamLines(faces, 0, 400000, none);
    EXPECT_EQ(all.joints.size(), 12u);
    EXPECT_EQ(all.borders.size(), 8u);
    // Ten lines: both tiles of the first face, then two lines of its border.
    const SeamGrid ten = roomSeamLines(faces, 0, 10, none);
    EXPECT_EQ(ten.joints.size(), 8u);
    EXPECT_EQ(ten.borders.size(), 2u);
    EXPECT_TRUE(roomSeamLines(faces, 0, 0, none).joints.empty());
}

TEST(SeamGrid, GrowingRings)
{
    const geom::Polygon square = geom::rect(0, 0, 100, 100);
    EXPECT_EQ(growPolygon(square, 0), square);
    EXPECT_EQ(growPolygon({{0, 0}, {1, 0}}, 5), (geom::Polygon{{0, 0}, {1, 0}}));
    const geom::Polygon grown = growPolygon(square, 5);
    expectNear({grown[0].x, grown[0].y, 0}, {-5, -5, 0}, 1e-12);
    expectNear({grown[2].x, grown[2].y, 0}, {105, 105, 0}, 1e-12);
    // A clockwise ring grows outwards as well.
    const geom::Polygon cw{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    expectNear({growPolygon(cw, 5)[1].x, growPolygon(cw, 5)[1].y, 0}, {-5, 105, 0}, 1e-12);
    // A corner turning almost back is moved along the incoming edge's normal only.
    const geom::Polygon spike{{0, 0}, {100, 0}, {0, 1}};
    expectNear({growPolygon(spike, 2)[1].x, growPolygon(spike, 2)[1].y, 0}, {100, -2, 0}, 1e-12);
}

TEST(SeamGrid, WholeProjectInSceneMetres)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    EXPECT_TRUE(seamGridLines(session, 4).joints.empty());
    EXPECT_TRUE(seamGridLines(session, 4).borders.empty());

    model::Sku tile;
    tile.id = "t";
    tile.size = {300, 300};
    tile.thickness = 7;
    session.catalog.skus[tile.id] = tile;
    model::Room room = model::rectRoom("Ванная", 1200, 900, 2500);
    room.finishes[model::floorKey()].skuSlots = {"t"};
    session.project.rooms = {room, room};
    session.projectOpen = true;
    const SeamGrid grid = seamGridLines(session, 4);
    ASSERT_FALSE(grid.joints.empty());
    ASSERT_EQ(grid.joints.size() % 2, 0u);
    // The floor's joints lie 14 mm above it with the normal up; the second room lies 2.2 m further on.
    const SeamLine& first = grid.joints.front();
    const SeamLine& second = grid.joints[grid.joints.size() / 2];
    EXPECT_NEAR(first.a.y, 0.014, 1e-12);
    expectNear(first.normal, {0, 1, 0});
    EXPECT_NEAR(second.a.x - first.a.x, 2.2, 1e-9);
    EXPECT_NEAR(second.a.z, first.a.z, 1e-9);
    EXPECT_LE(first.a.z, 0.002);
}
