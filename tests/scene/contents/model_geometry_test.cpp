// Catalogue model geometry in the scene: winding of mirrored objects, flat mirror glass, glow areas,
// models that add nothing, shared meshes; and the sRGB transfer curves.
#include <gtest/gtest.h>

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/build/colour.h"
#include "scene/model/loaded_model.h"
#include "scene/gltf_fixture.h"

namespace qor::scene::detail {
namespace {

// Loads tiny glTF models, adds them to a Builder as placed objects and checks the meshes and
// materials that result; a last test covers the colour curves alone. `model` turns a material, an
// index list and optional normals over this square into a loaded model. The fixture supplies an
// asset of 1000 mm a side, an object and a builder without a catalogue. Tests that add twice do so
// to one builder, which shows what placements share and what they keep apart.
const std::vector<float> kSquare = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
// Both triangles run counter-clockwise seen from +z and share the diagonal from 1 to 2, so four
// vertices serve six corners.
const std::vector<std::uint32_t> kTwoTriangles = {0, 1, 2, 2, 1, 3};

std::shared_ptr<const LoadedModel> model(const nlohmann::json& material, const std::vector<std::uint32_t>& indices,
                                         bool withNormals = false)
{
    test::GltfFixture f;
    f.material(material);
    const std::vector<float> normals = withNormals ? std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}
                                                   : std::vector<float>{};
    f.meshNode({f.primitive(kSquare, indices, normals, 0)});
    return loadModel(f.gltf());
}

struct ModelGeometry : ::testing::Test {
    model::Asset asset;
    model::Object object;
    Builder b{nullptr, SceneOptions{}};

    ModelGeometry()
    {
        asset.id = "A";
        asset.name = "Изделие";
        asset.size = {1000, 1000, 1000};
        object.id = "o1";
    }
};

TEST_F(ModelGeometry, MirroredObjectsTakeCornersInReverse)
{
    const auto m = model({{"pbrMetallicRoughness", {{"metallicFactor", 0.0}}}}, kTwoTriangles, true);
    ASSERT_TRUE(m);
    ASSERT_TRUE(b.addModel(object, asset, *m));
    object.mirrored = true;
    ASSERT_TRUE(b.addModel(object, asset, *m));
    ASSERT_EQ(b.scene.meshes.size(), 1U) << "both placements share the material's mesh";
    EXPECT_EQ(b.scene.meshes[0].positions.size(), 24U) << "shared vertices, once per model vertex";
    // The second placement starts at vertex 4 and each triangle is read backwards: 0, 1, 2 becomes
    // 6, 5, 4 and 2, 1, 3 becomes 7, 5, 6. This keeps the faces outward after x is negated.
    EXPECT_EQ(b.scene.meshes[0].indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 6, 5, 4, 7, 5, 6}));
}

TEST_F(ModelGeometry, MirrorGlassIsDrawnFlat)
{
    asset.kind = "mirror";
    const auto m = model({{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.2}}}}}, kTwoTriangles, true);
    ASSERT_TRUE(m);
    ASSERT_TRUE(b.addModel(object, asset, *m));
    const Mesh& glass = b.scene.meshes[static_cast<std::size_t>(b.materialIndex.at("asset:A:mirror"))];
    // Flat glass shares no vertices: two triangles of three corners with three floats each make
    // 18, against 12 for the shared square.
    EXPECT_EQ(glass.positions.size(), 18U);
    EXPECT_EQ(glass.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    for (const float uv : glass.uvs) EXPECT_EQ(uv, 0.0F);
    // Each triangle's own normal: towards the object's front (local −y), which is scene +z.
    for (std::size_t i = 0; i < glass.normals.size(); i += 3) EXPECT_NEAR(glass.normals[i + 2], 1.0F, 1e-6);
}

TEST_F(ModelGeometry, GlowAreaPerLampAfterPlacement)
{
    asset.light = model::LightEmitter{};
    asset.light->beamDeg = 360;
    const auto m = model({{"emissiveFactor", {1, 1, 0.8}}}, {0, 1, 2});
    ASSERT_TRUE(m);
    ASSERT_TRUE(b.addModel(object, asset, *m));
    object.id = "o2";
    object.size = {2000, 0, 0};
    ASSERT_TRUE(b.addModel(object, asset, *m));
    // The triangle is half of a 1 m square, so 0.5; the second lamp is 2000 mm wide, which doubles
    // it to 1.0. As the areas differ, each object needs its own glow material, keyed by its id.
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(b.materialIndex.at("asset:A:0:glow:o1"))].glowArea, 0.5F);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(b.materialIndex.at("asset:A:0:glow:o2"))].glowArea, 1.0F);
}

TEST_F(ModelGeometry, ModelWithoutWholeTriangleAddsNothing)
{
    // Two indices load as a model but cannot form a triangle, so `addModel` reports false.
    const auto m = model({{"name", "x"}}, {0, 1});
    ASSERT_TRUE(m);
    EXPECT_FALSE(b.addModel(object, asset, *m));
}

TEST(ColourTransfer, SrgbCurvesClampAndInvert)
{
    EXPECT_NEAR(linearToSrgb(0.5F), 0.7354F, 1e-4);
    EXPECT_NEAR(srgbToLinear(0.7354F), 0.5F, 1e-4);
    // Near black the sRGB curve is a straight line: 0.002 lies below its linear limit of
    // 0.0031308, and 0.04 just below the encoded limit of 0.04045.
    EXPECT_FLOAT_EQ(linearToSrgb(0.002F), 12.92F * 0.002F);
    EXPECT_FLOAT_EQ(srgbToLinear(0.04F), 0.04F / 12.92F);
    EXPECT_EQ(linearToSrgb(2.0F), linearToSrgb(1.0F));
    EXPECT_EQ(linearToSrgb(-1.0F), 0.0F);
    EXPECT_EQ(srgbToLinear(-0.5F), 0.0F);
    EXPECT_NEAR(srgbToLinear(1.5F), 1.0F, 1e-6);
}

}  // namespace
}  // namespace qor::scene::detail
