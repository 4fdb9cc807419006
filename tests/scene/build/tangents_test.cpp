// Tangents of appended vertices, completing missing tangents, and the finishing pass's keys and hashes.
#include <gtest/gtest.h>

#include "scene/build/scene.h"

namespace qor::scene {
namespace {

// A quad in the x–z plane with normal +y; v runs with +z, or with −z when flipped.
Mesh quad(bool vAlongMinusZ)
{
    Mesh m;
    // Turns v around while the positions stay the same, so the two quads differ in their texture
    // coordinates alone.
    const float s = vAlongMinusZ ? -1.0F : 1.0F;
    // Two triangles with six vertices, none shared, so each list can be checked vertex by vertex.
    m.positions = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    m.normals.assign(18, 0.0F);
    for (int v = 0; v < 6; ++v) m.normals[static_cast<std::size_t>(3 * v + 1)] = 1.0F;
    m.uvs = {0, 0, 1, 0, 1, s, 0, 0, 1, s, 0, s};
    m.indices = {0, 1, 2, 3, 4, 5};
    return m;
}

// The first three numbers of a tangent follow the direction in which u grows, here +x, and the
// fourth holds the sign of v. With normal +y the cross product of normal and tangent is -z, so the
// sign is +1 when v runs against it and -1 when v runs with it.
TEST(SceneTangents, FollowUAndSignOfV)
{
    for (const bool flipped : {false, true}) {
        Mesh m = quad(flipped);
        m.computeTangents(0, 0);
        ASSERT_EQ(m.tangents.size(), 24U);
        for (int v = 0; v < 6; ++v) {
            const float* t = &m.tangents[static_cast<std::size_t>(4 * v)];
            EXPECT_NEAR(t[0], 1.0F, 1e-6);
            EXPECT_NEAR(t[1], 0.0F, 1e-6);
            EXPECT_NEAR(t[2], 0.0F, 1e-6);
            EXPECT_EQ(t[3], flipped ? -1.0F : 1.0F);
        }
    }
}

// With the same texture coordinates at all three corners u has no direction, and dividing by their
// zero area would give no usable number. An axis at right angles to the normal is taken instead: x
// for a normal along z, and z for a normal along y.
TEST(SceneTangents, AxisFallbackForFlatTextureCoordinates)
{
    struct Case {
        std::array<float, 3> normal;
        std::array<float, 3> tangent;
    };
    for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}}, Case{{0, 1, 0}, {0, 0, 1}}}) {
        Mesh m;
        m.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        for (int v = 0; v < 3; ++v) m.normals.insert(m.normals.end(), c.normal.begin(), c.normal.end());
        m.uvs.assign(6, 0.5F);
        m.indices = {0, 1, 2};
        m.computeTangents(0, 0);
        EXPECT_EQ(std::vector<float>(m.tangents.begin(), m.tangents.begin() + 4),
                  (std::vector<float>{c.tangent[0], c.tangent[1], c.tangent[2], 1.0F}));
    }
}

TEST(SceneTangents, MismatchedListsAndEmptyRanges)
{
    Mesh m = quad(false);
    // 15 numbers are five normals for six vertices. Lists that do not match leave the mesh as it
    // was, down to the odd single tangent set below.
    m.normals.resize(15);
    m.tangents = {9.0F};
    m.computeTangents(0, 0);
    EXPECT_EQ(m.tangents, (std::vector<float>{9.0F})) << "one normal short: unchanged";

    Mesh whole = quad(false);
    // Starting at vertex 6 of 6 leaves no vertex to compute. The list still grows to 6 * 4 = 24
    // numbers, filled with zeros.
    whole.computeTangents(6, 0);
    EXPECT_EQ(whole.tangents, std::vector<float>(24, 0.0F)) << "only resized";
}

TEST(SceneTangents, MissingTangentsOnlyForNormalMappedMaterials)
{
    Scene scene;
    scene.materials.resize(2);
    scene.materials[1].normalTex = 0;
    // Shows that anisotropy does not ask for tangents by itself; material 0 has no normal picture
    // and its mesh stays without.
    scene.materials[0].aniso = 1.0F;
    // -1 and 5 name no material and must be passed over without reading outside the list of two.
    for (int material : {-1, 0, 1, 5}) {
        Mesh m = quad(false);
        m.material = material;
        scene.meshes.push_back(m);
    }
    Mesh partial = quad(false);
    partial.material = 1;
    // 12 numbers cover three of the six vertices. The pass starts after them, so the first stays 7
    // and number 23, the sign of the sixth vertex, is computed as +1.
    partial.tangents.assign(12, 7.0F);
    scene.meshes.push_back(partial);
    addMissingTangents(scene);
    EXPECT_TRUE(scene.meshes[0].tangents.empty());
    EXPECT_TRUE(scene.meshes[1].tangents.empty());
    EXPECT_EQ(scene.meshes[2].tangents.size(), 24U);
    EXPECT_TRUE(scene.meshes[3].tangents.empty());
    ASSERT_EQ(scene.meshes[4].tangents.size(), 24U);
    EXPECT_EQ(scene.meshes[4].tangents[0], 7.0F) << "vertices with tangents keep them";
    EXPECT_EQ(scene.meshes[4].tangents[23], 1.0F);
}

// A key is the material's name and a running number for that name. Materials 0 and 1 share a name,
// so their meshes get #0 and #1 although a mesh of another name lies between them; the meshes for
// -1 and 7 share the empty name.
TEST(SceneFinalize, KeysCountPerNameAndHashesAreStable)
{
    Scene scene;
    scene.materials.resize(3);
    scene.materials[0].name = "Затирка";
    scene.materials[1].name = "Затирка";
    scene.materials[2].name = "Плитка";
    for (int material : {0, 2, 1, -1, 7}) {
        Mesh m;
        m.material = material;
        scene.meshes.push_back(m);
    }
    scene.meshes[1].positions = {1.0F, 2.0F, 3.0F};
    // finalizeScene must not trust a stored value the way contentHash() does, or changed geometry
    // would keep its old hash.
    scene.meshes[0].hash = 99;  // stale: computed afresh
    // Copied before the pass, so that the second run starts from the same input.
    Scene again = scene;
    finalizeScene(scene);
    std::vector<std::string> keys;
    for (const Mesh& m : scene.meshes) keys.push_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Затирка#0", "Плитка#0", "Затирка#1", "#0", "#1"}));
    EXPECT_NE(scene.meshes[0].hash, 99U);
    EXPECT_NE(scene.meshes[0].hash, 0U) << "empty lists still hash";
    // The two meshes have different materials and keys but the same empty lists, so neither the
    // material nor the key goes into the hash.
    EXPECT_EQ(scene.meshes[0].hash, scene.meshes[2].hash);
    EXPECT_NE(scene.meshes[1].hash, scene.meshes[0].hash);
    finalizeScene(again);
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        EXPECT_EQ(again.meshes[i].key, scene.meshes[i].key);
        EXPECT_EQ(again.meshes[i].hash, scene.meshes[i].hash);
    }
}

}  // namespace
}  // namespace qor::scene
