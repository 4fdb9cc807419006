// The side walls of tile layers (body and adhesive bands) and bevelled tile pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/tiles/bevelled_tile.h"
#include "scene/build/builder.h"
#include "scene/scene_fixture.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;

// Lowest and highest scene y (metres) of a mesh: the depth range on a floor face.
std::pair<float, float> yRange(const Mesh& m)
{
    // The start values are inverted on purpose, so any vertex replaces both; a mesh without
    // vertices returns them unchanged, with the low value above the high one.
    float lo = 1e9F;
    float hi = -1e9F;
    for (std::size_t i = 1; i < m.positions.size(); i += 3) {
        lo = std::min(lo, m.positions[i]);
        hi = std::max(hi, m.positions[i]);
    }
    return {lo, hi};
}

TEST(SceneTileBody, BodyColourMixesWithTheDefault)
{
    Builder b(nullptr, SceneOptions{});
    b.tileColor = 0x202020;
    b.tileLayerMaterial(false);
    // The colour is part of the material key, so tiles of different colours get separate bodies.
    // The values fit an equal mix with E7E1D6, rounded to the nearest step: (32 + 231) / 2 = 131.5
    // gives 132, which is 84 in hex.
    EXPECT_TRUE(b.materialIndex.contains("tile:body:84817B"));
    const Material& body = b.scene.materials.back();
    EXPECT_EQ(body.name, "Тело плитки");
    EXPECT_FLOAT_EQ(body.color[0], 132.0F / 255.0F);
    EXPECT_FLOAT_EQ(body.color[1], 129.0F / 255.0F);
    EXPECT_FLOAT_EQ(body.color[2], 123.0F / 255.0F);
    b.tileColor = 0xE7E1D6;
    b.tileLayerMaterial(false);
    // Mixing that colour with itself leaves it unchanged.
    EXPECT_TRUE(b.materialIndex.contains("tile:body:E7E1D6"));
    b.tileLayerMaterial(true);
    EXPECT_EQ(b.scene.materials.back().name, "Клей под плиткой");
    EXPECT_FLOAT_EQ(b.scene.materials.back().roughness, 0.95F);
}

// The adhesive takes the lowest 3 mm of the layer, but only when relief is on and the layer is
// thick enough. In the other cases the body reaches down to the base, so there is no gap below the
// tile.
TEST(SceneTileBody, AdhesiveBandOnlyOnThickReliefLayers)
{
    const model::Surface face = test::floorFace("floor", 600, 300);
    const geom::Shape piece{face.outline, {}};
    for (const auto& [relief, depth, glue] : {std::tuple{true, 10.0, true}, std::tuple{true, 3.5, false},
                                               std::tuple{false, 10.0, false}}) {
        Builder b(nullptr, SceneOptions{});
        b.tileRelief = relief;
        b.tileBody(piece, face, {0, 0}, depth);
        const Mesh* body = test::meshNamed(b.scene, "Тело плитки");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(test::triangles(*body), 8U) << "two triangles per outline edge";
        const Mesh* adhesive = test::meshNamed(b.scene, "Клей под плиткой");
        EXPECT_EQ(adhesive != nullptr, glue) << depth;
        // With adhesive the body begins at 3 mm, exactly where the band ends; the two must meet
        // without a gap or an overlap.
        EXPECT_FLOAT_EQ(yRange(*body).first, glue ? 0.003F : 0.0F);
        EXPECT_FLOAT_EQ(yRange(*body).second, static_cast<float>(depth / 1000.0));
        if (adhesive) {
            EXPECT_FLOAT_EQ(yRange(*adhesive).second, 0.003F);
        }
    }
}

// Sides are built only for edges on the face's own outline. An edge towards a neighbouring piece,
// or one hidden by a covered joint, would never be seen.
TEST(SceneTileBody, EdgesInsideTheFaceAndOnCoveredJointsGetNoSide)
{
    const model::Surface face = test::floorFace("floor", 600, 300);
    Builder b(nullptr, SceneOptions{});
    // The left half of the face: its right edge lies between two pieces.
    b.tileBody(geom::Shape{test::rectangle(0, 0, 300, 300), {}}, face, {0, 0}, 8.0);
    // Three of the four edges lie on the outline, with two triangles each; the one at x = 300 is
    // in the middle of the 600 mm face.
    EXPECT_EQ(test::triangles(*test::meshNamed(b.scene, "Тело плитки")), 6U);

    Builder covered(nullptr, SceneOptions{});
    // A mitre with slope 1 on the left edge: the flag covered is what removes the side here.
    covered.faceJoints = {JointSegment{{0, 0}, {0, 300}, {-1, 0}, 1.0, 0.0, true}};
    covered.tileBody(geom::Shape{face.outline, {}}, face, {0, 0}, 8.0);
    EXPECT_EQ(test::triangles(*test::meshNamed(covered.scene, "Тело плитки")), 6U);
}

TEST(SceneTileBody, RunningThroughAButtJointPushesTheSideWithoutAdhesive)
{
    const model::Surface face = test::floorFace("floor", 600, 300);
    Builder b(nullptr, SceneOptions{});
    b.tileRelief = true;
    // The right edge runs 8 mm on, past the thickness of the neighbouring face, and stays visible.
    b.faceJoints = {JointSegment{{600, 0}, {600, 300}, {1, 0}, 0.0, 8.0, false}};
    b.tileBody(geom::Shape{face.outline, {}}, face, {0, 0}, 10.0);
    // The extended edge gets a body side but no adhesive, which leaves 3 × 2 triangles.
    EXPECT_EQ(test::triangles(*test::meshNamed(b.scene, "Клей под плиткой")), 6U) << "three edges";
    const Mesh& body = *test::meshNamed(b.scene, "Тело плитки");
    float right = 0.0F;
    for (std::size_t i = 0; i < body.positions.size(); i += 3) right = std::max(right, body.positions[i]);
    // 600 mm plus the offset of 8 mm, in metres.
    EXPECT_FLOAT_EQ(right, 0.608F);
}

TEST(SceneTileBody, FirstCoordinateRunsAlongTheEdgeWhateverTheWinding)
{
    const model::Surface face = test::floorFace("floor", 600, 300);
    for (const bool reversed : {false, true}) {
        Builder b(nullptr, SceneOptions{});
        geom::Polygon ring = face.outline;
        // Reversing the ring also changes which edge comes first, but that edge is again 600 mm
        // long, so the expected 0.6 holds for both runs.
        if (reversed) std::reverse(ring.begin(), ring.end());
        b.tileBody(geom::Shape{ring, {}}, face, {0, 0}, 8.0);
        const Mesh& body = *test::meshNamed(b.scene, "Тело плитки");
        // The first side is the ring's first edge: s is 0 at its start and its length at its end.
        const std::size_t atStart = body.uvs[0] == 0.0F ? 0 : 1;
        const std::size_t atEnd = 1 - atStart;
        EXPECT_FLOAT_EQ(body.uvs[2 * atStart], 0.0F);
        EXPECT_FLOAT_EQ(body.uvs[2 * atEnd], 0.6F);
        EXPECT_FLOAT_EQ(body.positions[3 * atStart], static_cast<float>(ring[0].x / 1000.0));
        EXPECT_FLOAT_EQ(body.positions[3 * atStart + 2], static_cast<float>(-ring[0].y / 1000.0));
        EXPECT_FLOAT_EQ(body.uvs[5], 0.008F) << "second coordinate: the depth in metres";
    }
}

// Only convex outlines with long enough edges and a limited number of corners can be inset; for
// the rest the function returns false and leaves the piece without a bevel.
TEST(SceneBevel, InsetOfSquaresAndRefusals)
{
    InsetPolygon r;
    // (300, 150) lies on a straight edge and (300, 300) comes twice. Either would spoil the inset,
    // the first as a corner without a bend and the second as an edge without length.
    ASSERT_TRUE(insetConvex({{0, 0}, {300, 0}, {300, 150}, {300, 300}, {300, 300}, {0, 300}}, 1.5, r));
    EXPECT_EQ(r.corners.size(), 4U) << "collinear and repeated corners dropped";
    EXPECT_EQ(r.orientation, 1);
    EXPECT_NEAR(r.inset[0].x, 1.5, 1e-9);
    EXPECT_NEAR(r.inset[0].y, 1.5, 1e-9);
    EXPECT_NEAR(r.inset[2].x, 298.5, 1e-9);

    const geom::Polygon lShape{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
    // The corner at (100, 100) turns inwards, so the outline is not convex.
    EXPECT_FALSE(insetConvex(lShape, 1.0, r));
    // The short edges of 4 mm are below 3 × 1.5 = 4.5 mm.
    EXPECT_FALSE(insetConvex(test::rectangle(0, 0, 300, 4), 1.5, r)) << "edge shorter than three bevels";
    geom::Polygon many;
    for (int k = 0; k < 70; ++k)
        many.push_back({100 * std::cos(k * 2 * std::numbers::pi / 70), 100 * std::sin(k * 2 * std::numbers::pi / 70)});
    // The edges of this 70-sided polygon are about 9 mm long, far above 3 × 0.1 mm, so it is the
    // number of corners that rules it out.
    EXPECT_FALSE(insetConvex(many, 0.1, r));
    ASSERT_TRUE(insetConvex({{0, 0}, {0, 300}, {300, 300}, {300, 0}}, 1.5, r));
    EXPECT_EQ(r.orientation, -1);
    // A clockwise ring reports -1 but must still shrink: the corner at the origin moves to +1.5,
    // not to -1.5.
    EXPECT_NEAR(r.inset[0].x, 1.5, 1e-9);
}

TEST(SceneBevel, DepthsOfTopAndOutline)
{
    // The chamfer takes 0.8 of the bevel width off the depth: 9 - 0.8 × 1.5 = 7.8, and 3 - 1.6 =
    // 1.4.
    EXPECT_DOUBLE_EQ(tileBodyDepth(9.0, 1.5), 7.8);
    EXPECT_DOUBLE_EQ(tileBodyDepth(3.0, 2.0), 1.4);
    // Here the same sum would leave only 0.4, so a lower bound takes over and the side wall keeps
    // some height.
    EXPECT_DOUBLE_EQ(tileBodyDepth(2.0, 2.0), 0.7);
}

TEST(SceneBevel, SquarePieceTopChamferAndTilt)
{
    const model::Surface face = test::floorFace("floor", 300, 300);
    Mesh mesh;
    // Depth 9 mm, bevel 1.5 mm and a largest tilt of 0 degrees, so the top keeps the exact face
    // normal.
    const BevelParams flat{&face, {0, 0}, 9.0, 1.5, 0.0, TileFrame{}};
    ASSERT_TRUE(bevelledTile(mesh, face.outline, flat));
    // Two triangles for the top and two for the chamfer on each of the four edges, 30 indices in
    // all.
    EXPECT_EQ(mesh.indices.size(), 3U * 2 + 6U * 4);
    // Top: six vertices at 9 mm within 1.5 … 298.5 mm, all with the face normal.
    for (std::size_t v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(mesh.positions[3 * v + 1], 0.009F);
        EXPECT_GE(mesh.positions[3 * v], 0.0015F - 1e-7F);
        EXPECT_LE(mesh.positions[3 * v], 0.2985F + 1e-7F);
        EXPECT_FLOAT_EQ(mesh.normals[3 * v + 1], 1.0F);
    }
    // The chamfer ends at 7.8 mm, the depth from tileBodyDepth, where the side wall has to take
    // over without a gap.
    EXPECT_FLOAT_EQ(yRange(mesh).first, 0.0078F);

    Mesh tilted;
    const BevelParams tilt{&face, {0, 0}, 9.0, 1.5, 2.0, TileFrame{}};
    ASSERT_TRUE(bevelledTile(tilted, face.outline, tilt));
    // On a floor the face normal is +y, so the arc cosine of the normal's y component is the lean
    // in radians.
    const double lean = std::acos(static_cast<double>(tilted.normals[1])) / geom::kDegree;
    EXPECT_LE(lean, 2.0 + 1e-4);
    EXPECT_EQ(tilted.positions, mesh.positions) << "the tilt changes only the shading";
    Mesh again;
    bevelledTile(again, face.outline, tilt);
    // The lean comes from the tile itself and not from a random source, so a rebuilt scene does
    // not change its look.
    EXPECT_EQ(again.normals, tilted.normals) << "the same tile leans the same way every build";

    Mesh refused;
    // Without a bevel width the function refuses and writes nothing, so a caller can draw the
    // piece flat into the same mesh.
    EXPECT_FALSE(bevelledTile(refused, face.outline, BevelParams{&face, {0, 0}, 9.0, 0.0, 0.0, TileFrame{}}));
    EXPECT_TRUE(refused.positions.empty());
}

TEST(SceneBevel, TrianglesFaceTheirNormals)
{
    for (const bool back : {false, true}) {
        model::Surface face = test::floorFace("floor", 300, 300);
        face.backFacing = back;
        Mesh mesh;
        ASSERT_TRUE(bevelledTile(mesh, face.outline, BevelParams{&face, {0, 0}, 9.0, 1.5, 0.0, TileFrame{}}));
        // Takes t + k directly as a vertex number, which relies on unshared vertices with indices
        // that count up.
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const auto p = [&](std::size_t k) {
                return geom::Vec3{mesh.positions[3 * (t + k)], mesh.positions[3 * (t + k) + 1],
                                  mesh.positions[3 * (t + k) + 2]};
            };
            const geom::Vec3 n{0.0, back ? -1.0 : 1.0, 0.0};
            // Tested against the face normal, not the stored one: chamfer triangles slant but
            // still have a positive share along it. Zero is allowed for triangles without area.
            EXPECT_GE(geom::dot(geom::cross(p(1) - p(0), p(2) - p(0)), n), 0.0) << t;
        }
    }
}

// The hash depends only on the two coordinates, and their order counts, so tiles mirrored across
// the diagonal do not lean alike.
TEST(SceneBevel, TiltHashIsStableAndSpreads)
{
    EXPECT_EQ(tiltHash(10.0, 20.0), tiltHash(10.0, 20.0));
    EXPECT_NE(tiltHash(10.0, 20.0), tiltHash(20.0, 10.0));
    EXPECT_EQ(tiltHash(0.0, 0.0), 0U);
}

}  // namespace
}  // namespace qor::scene::detail
