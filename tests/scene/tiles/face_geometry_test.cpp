// Face geometry: triangles with frame or metre texture coordinates, flipped faces, arc facets,
// bevelled pieces, tangents where the material needs them, and single quads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scene/build/builder.h"
#include "scene/scene_fixture.h"

namespace qor::scene::detail {
namespace {

// The argument t is a position in the index list, so triangle n starts at 3n. The cross product is
// not normalised, since only its direction is used.
geom::Vec3 triangleNormal(const Mesh& m, std::size_t t)
{
    const auto p = [&](std::size_t k) {
        const std::size_t v = m.indices[t + k];
        return geom::Vec3{m.positions[3 * v], m.positions[3 * v + 1], m.positions[3 * v + 2]};
    };
    return geom::cross(p(1) - p(0), p(2) - p(0));
}

TEST(SceneFaceGeometry, FloorFaceWithAndWithoutFrame)
{
    Builder b(nullptr, SceneOptions{});
    const model::Surface face = test::floorFace("floor", 600, 300);
    const int m = b.flat("paint", "Краска", 0xFFFFFF, 0.5F);
    // A null frame asks for texture coordinates in metres. Plan millimetres become scene metres
    // with plan y on negative z, so the corner (600, 300) lands at x = 0.6, z = -0.3.
    b.addFace(m, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(m)];
    ASSERT_EQ(test::triangles(mesh), 2U);
    for (std::size_t v = 0; v < 6; ++v) {
        EXPECT_FLOAT_EQ(mesh.normals[3 * v + 1], 1.0F);
        EXPECT_FLOAT_EQ(mesh.uvs[2 * v], mesh.positions[3 * v]) << "u: metres along x";
        EXPECT_FLOAT_EQ(mesh.uvs[2 * v + 1], mesh.positions[3 * v + 2]) << "v: −y in metres";
        // Vertices are not shared: two triangles write six of them, and the indices simply count
        // up.
        EXPECT_EQ(mesh.indices[v], v);
    }
    // The winding has to agree with the stored normal, which is a separate value.
    EXPECT_GT(triangleNormal(mesh, 0).y, 0.0);

    const TileFrame frame{{0, 0}, {1, 0}, {0, 1}, 600.0, 300.0, true};
    // Goes into the same mesh, so the new vertices are 6 to 11.
    b.addFace(m, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, &frame);
    for (std::size_t v = 6; v < 12; ++v) {
        // Picks the corner at (600, 300). With a frame of 600 × 300 the coordinates are fractions
        // of the tile: u = 1 at the far end and v = 0 at the upper edge, as v runs against plan y.
        if (mesh.positions[3 * v] > 0.5F && mesh.positions[3 * v + 2] < -0.2F) {
            EXPECT_FLOAT_EQ(mesh.uvs[2 * v], 1.0F);
            EXPECT_FLOAT_EQ(mesh.uvs[2 * v + 1], 0.0F);
        }
    }
}

// Turning a face round has to reverse both the stored normal and the order of the corners. With
// only one of them changed, lighting and back-face culling would disagree.
TEST(SceneFaceGeometry, FlippedFaceTurnsRound)
{
    Builder b(nullptr, SceneOptions{});
    model::Surface face = test::floorFace("ceiling", 600, 300);
    face.backFacing = true;
    const int m = b.flat("paint", "Краска", 0xFFFFFF, 0.5F);
    b.addFace(m, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(m)];
    EXPECT_FLOAT_EQ(mesh.normals[1], -1.0F);
    EXPECT_LT(triangleNormal(mesh, 0).y, 0.0);
}

TEST(SceneFaceGeometry, ParallelFrameGivesAZeroNormal)
{
    Builder b(nullptr, SceneOptions{});
    model::Surface face = test::floorFace("odd", 600, 300);
    // Parallel axes give a cross product of length zero. The normal must then be plain zeros,
    // because dividing by that length would put NaN in the mesh, and NaN fails this comparison.
    face.axisV = face.axisU;
    const int m = b.flat("paint", "Краска", 0xFFFFFF, 0.5F);
    b.addFace(m, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    for (const float n : b.scene.meshes[static_cast<std::size_t>(m)].normals) EXPECT_EQ(n, 0.0F);
}

TEST(SceneFaceGeometry, OutlinesWithHolesAreNeverBevelled)
{
    SceneOptions options;
    // Together with the 9 mm depth passed below, this lets a plain piece take the bevelled path,
    // so the hole is the only difference between the two runs.
    options.jointDepth = 1.0;
    const model::Surface face = test::floorFace("floor", 600, 300);
    for (const bool holed : {false, true}) {
        Builder b(nullptr, options);
        const int m = b.flat("t", "T", 0xFFFFFF, 0.5F);
        geom::Shape shape{face.outline, {}};
        if (holed) shape.holes.push_back({{100, 100}, {100, 200}, {200, 200}, {200, 100}});
        b.addFace(m, shape, face, {0, 0}, 9.0, nullptr);
        const std::size_t n = test::triangles(b.scene.meshes[static_cast<std::size_t>(m)]);
        // The holed face has 4 + 4 corners and one hole, which triangulates into 8 + 2 - 2 = 8
        // triangles. The plain one has 2 on top and 2 for the chamfer on each of its four edges.
        EXPECT_EQ(n, holed ? 8U : 2U + 8U) << "flat with its hole, or top plus chamfer";
        // The side walls go to a mesh of their own, which appears only for the bevelled piece.
        EXPECT_EQ(test::meshNamed(b.scene, "Тело плитки") != nullptr, !holed);
    }
}

TEST(SceneFaceGeometry, ArcWallFacetsEachHaveTheirNormal)
{
    model::Surface face = test::floorFace("wall:0", 1000, 500);
    face.kind = model::SurfaceKind::Wall;
    for (int k = 0; k < 5; ++k) {
        const double a = 0.2 * k;
        // Five facets of 200 mm cover the 1000 mm of the outline, each turned 0.2 rad from the one
        // before, so the face has to be cut at every facet border.
        face.segments.push_back({200.0 * k, 200.0 * (k + 1), {0, 0, 0}, {std::cos(a), std::sin(a), 0}, {0, 0, 1}});
    }
    Builder b(nullptr, SceneOptions{});
    // On a flat face this stretch would push the left edge 5 mm out, to x = -0.005 m.
    b.faceJoints = {JointSegment{{0, 0}, {0, 500}, {-1, 0}, 0.0, 5.0, false}};
    const int m = b.flat("paint", "Краска", 0xFFFFFF, 0.5F);
    b.addFace(m, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(m)];
    std::set<std::pair<int, int>> normals;
    // Rounding to thousandths merges float noise but keeps the facets apart: the sines of 0 to 0.8
    // rad are 0, 0.199, 0.389, 0.565 and 0.717.
    for (std::size_t v = 0; v < mesh.normals.size(); v += 3)
        normals.insert({static_cast<int>(std::lround(mesh.normals[v] * 1000)),
                        static_cast<int>(std::lround(mesh.normals[v + 2] * 1000))});
    EXPECT_EQ(normals.size(), 5U);
    float least = 1.0F;
    for (std::size_t v = 0; v < mesh.positions.size(); v += 3) least = std::min(least, mesh.positions[v]);
    EXPECT_FLOAT_EQ(least, 0.0F) << "facets are not moved by corner joints";
    // The joints are held in the builder and not passed as an argument, so setting them aside for
    // the facets must not lose them for later calls.
    EXPECT_EQ(b.faceJoints.size(), 1U) << "the face's joints come back afterwards";
}

TEST(SceneFaceGeometry, TangentsForNormalMapsAndHostRecord)
{
    Builder b(nullptr, SceneOptions{});
    const model::Surface face = test::floorFace("solid:s:top", 600, 300);
    const int mapped = b.material("mapped", [] {
        Material m;
        // Index 0 is a valid texture, so it already counts as having a normal map.
        m.normalTex = 0;
        return m;
    });
    const int plain = b.flat("plain", "P", 0xFFFFFF, 0.5F);
    // The host is builder state and has to be set before the faces are added; each call then
    // records which part of which mesh belongs to it.
    b.hostKind = "solid";
    b.hostId = "s";
    b.addFace(mapped, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    b.addFace(plain, geom::Shape{face.outline, {}}, face, {0, 0}, 0.0, nullptr);
    // Six vertices with four floats each. The material without a normal map gets no tangents,
    // which saves that memory.
    EXPECT_EQ(b.scene.meshes[static_cast<std::size_t>(mapped)].tangents.size(), 24U);
    EXPECT_TRUE(b.scene.meshes[static_cast<std::size_t>(plain)].tangents.empty());
    ASSERT_EQ(b.scene.hostParts.size(), 2U);
    EXPECT_EQ(b.scene.hostParts[1].mesh, plain);
    // The count covers the six indices of that one call.
    EXPECT_EQ(b.scene.hostParts[1].indexCount, 6);
}

TEST(SceneFaceGeometry, QuadInPlanCoordinates)
{
    Builder b(nullptr, SceneOptions{});
    b.origin = {1000, 0};
    const int m = b.flat("q", "Q", 0xFFFFFF, 0.5F);
    b.addQuad(m, {geom::Vec3{0, 0, 0}, {1000, 0, 0}, {1000, 0, 2000}, {0, 0, 2000}}, {0, -1, 0});
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(m)];
    ASSERT_EQ(mesh.indices.size(), 6U);
    // The third corner (1000, 0, 2000) becomes x = (1000 + 1000) / 1000 = 2, and its plan height
    // of 2000 mm becomes scene y = 2.
    EXPECT_FLOAT_EQ(mesh.positions[6], 2.0F) << "room origin added";
    EXPECT_FLOAT_EQ(mesh.positions[7], 2.0F);
    // Leaving the room origin out keeps the texture fixed to the quad wherever the room lies.
    EXPECT_FLOAT_EQ(mesh.uvs[4], 1.0F) << "texture without the room origin";
    EXPECT_FLOAT_EQ(mesh.uvs[5], -2.0F);
    // The plan normal -y becomes +z in the scene.
    EXPECT_FLOAT_EQ(mesh.normals[2], 1.0F);
}

}  // namespace
}  // namespace qor::scene::detail
