// Draw items from meshes and materials, and the geometry key, without a GL context.
#include <gtest/gtest.h>

#include "scene/build/colour.h"
#include "scene/build/scene.h"
#include "viewport/draw_item.h"

namespace qor::viewport {
namespace {

// A scene of one triangle with the material.
scene::Scene oneTriangle(const scene::Material& material, bool tangents = false)
{
    scene::Scene scene;
    scene.materials = {material};
    scene::Mesh mesh;
    mesh.material = 0;
    mesh.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.indices = {0, 1, 2};
    // Four floats per vertex: the direction along x, then 1.
    if (tangents) mesh.tangents = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1};
    scene.meshes = {mesh};
    return scene;
}

// Builds the item of mesh 0 only. The closed flag is set by hand on the GpuMesh, so no upload and
// no GL context is needed; color and data stand for the tables of texture names that the
// material's indices look up.
DrawItem itemOf(const scene::Scene& scene, bool closed = true, const std::vector<std::uint32_t>& color = {},
                const std::vector<std::uint32_t>& data = {})
{
    GpuMesh gpu;
    gpu.closed = closed;
    DrawItem item;
    makeDrawItem(scene, 0, gpu, color, data, item);
    return item;
}

TEST(DrawItem, OpaqueAndBlendedThresholds)
{
    struct Case {
        float alpha, transmission;
        bool blended;
    };
    // Both limits from both sides: alpha 0.99 still counts as opaque while 0.989 blends, and a
    // transmission of 0.5 stays opaque while 0.6 blends even at full alpha.
    for (const Case& c : {Case{1.0F, 0.0F, false}, Case{0.99F, 0.0F, false}, Case{0.989F, 0.0F, true},
                          Case{1.0F, 0.6F, true}, Case{1.0F, 0.5F, false}}) {
        scene::Material m;
        m.color[3] = c.alpha;
        m.transmission = c.transmission;
        const DrawItem item = itemOf(oneTriangle(m));
        EXPECT_EQ(item.blended, c.blended) << c.alpha << " " << c.transmission;
        EXPECT_FLOAT_EQ(item.opacity, c.alpha);
    }
}

TEST(DrawItem, BackFacesCulledOnlyForClosedSingleSidedNonShellMeshes)
{
    scene::Material plain;
    EXPECT_TRUE(itemOf(oneTriangle(plain)).cullBackFaces);
    // The same material on a mesh that is not closed: its back faces can be seen, so they must be
    // drawn.
    EXPECT_FALSE(itemOf(oneTriangle(plain), false).cullBackFaces);
    scene::Material twoSided;
    twoSided.doubleSided = true;
    EXPECT_FALSE(itemOf(oneTriangle(twoSided)).cullBackFaces);
    scene::Material shell;
    shell.wallShell = true;
    // The mesh is closed and single-sided here, so the shell flag alone keeps the back faces.
    const DrawItem wall = itemOf(oneTriangle(shell));
    EXPECT_FALSE(wall.cullBackFaces);
    EXPECT_TRUE(wall.shell);
    EXPECT_FALSE(wall.uvMeters);
}

TEST(DrawItem, MaterialInputs)
{
    scene::Material m;
    // Red and green lie outside 0 to 1 on purpose, to show the clamp at both ends; alpha passes
    // through as the opacity.
    m.color = {1.4F, -0.2F, 0.5F, 0.7F};
    m.reliefScale = 0.0F;
    m.relief = 0.4F;
    m.aniso = 0.8F;
    m.emission = {1.0F, 0.5F, 0.0F};
    m.luminance = 200.0F;
    m.sheen = {0.1F, 0.2F, 0.3F};
    m.sheenRoughness = 0.4F;
    m.overhead = true;
    const DrawItem item = itemOf(oneTriangle(m));
    EXPECT_FLOAT_EQ(item.baseColor[0], 1.0F);  // clamped before linearising
    EXPECT_FLOAT_EQ(item.baseColor[1], 0.0F);
    EXPECT_FLOAT_EQ(item.baseColor[2], scene::srgbToLinear(0.5F));
    EXPECT_FLOAT_EQ(item.opacity, 0.7F);
    EXPECT_FLOAT_EQ(item.relief[0], 0.4F);
    // The second relief value is 1000 divided by the grain in millimetres: 2 mm gives 500 further
    // down. A grain of 0 gives a finite 20000 instead of a division by zero.
    EXPECT_FLOAT_EQ(item.relief[1], 20000.0F);  // a grain of 0 mm
    EXPECT_FLOAT_EQ(item.anisotropy, 0.0F);     // no tangents
    // Emission times luminance: 1.0, 0.5 and 0 at 200 give 200, 100 and 0.
    EXPECT_EQ(item.emissive, (Float3{200.0F, 100.0F, 0.0F}));
    EXPECT_EQ(item.sheen, (Float4{0.1F, 0.2F, 0.3F, 0.4F}));
    EXPECT_TRUE(item.overhead);
    EXPECT_TRUE(item.uvMeters);
    EXPECT_EQ(item.mirror, -1);
    // The same material on a mesh with tangents keeps its anisotropy of 0.8.
    EXPECT_FLOAT_EQ(itemOf(oneTriangle(m, true)).anisotropy, 0.8F);
    m.reliefScale = 2.0F;
    EXPECT_FLOAT_EQ(itemOf(oneTriangle(m)).relief[1], 500.0F);
}

TEST(DrawItem, TexturesLookedUpInTheTables)
{
    scene::Material m;
    m.tex = 1;
    m.normalTex = 0;
    m.roughTex = 0;
    // Colour maps index the first table, normal and roughness maps the second: tex 1 finds 12,
    // normalTex 0 and roughTex 0 find 21. A name of 0 in an item means no texture.
    const std::vector<std::uint32_t> color = {11, 12}, data = {21};
    const DrawItem withTangents = itemOf(oneTriangle(m, true), true, color, data);
    EXPECT_EQ(withTangents.colorTexture, 12U);
    EXPECT_EQ(withTangents.normalTexture, 21U);
    EXPECT_EQ(withTangents.roughnessTexture, 21U);
    EXPECT_FALSE(withTangents.uvMeters);
    EXPECT_EQ(itemOf(oneTriangle(m), true, color, data).normalTexture, 0U);  // no tangents, no normal map
    m.tex = 5;  // outside the table: no colour texture, and so no roughness map either
    const DrawItem outside = itemOf(oneTriangle(m, true), true, color, data);
    EXPECT_EQ(outside.colorTexture, 0U);
    EXPECT_EQ(outside.roughnessTexture, 0U);
    m.tex = -1;
    m.skuId = "T1";  // a catalogue finish keeps its own texture coordinates
    EXPECT_FALSE(itemOf(oneTriangle(m)).uvMeters);
}

TEST(DrawItem, DrawableMeshesDoorsLastAndTheGeometryKey)
{
    scene::Material door;
    door.drawLast = true;
    scene::Scene scene = oneTriangle(scene::Material{});
    // Four copies of one mesh, each with one difference: mesh 0 is plain, mesh 1 uses the door
    // material, mesh 2 names material 7 where only 0 and 1 exist, and mesh 3 has no indices. The
    // last two must not be drawn.
    scene.materials.push_back(door);
    scene.meshes.push_back(scene.meshes[0]);
    scene.meshes[1].material = 1;
    scene.meshes.push_back(scene.meshes[0]);
    scene.meshes[2].material = 7;
    scene.meshes.push_back(scene.meshes[0]);
    scene.meshes[3].indices.clear();
    EXPECT_TRUE(meshDrawable(scene, 0));
    EXPECT_FALSE(meshDrawable(scene, 2));
    EXPECT_FALSE(meshDrawable(scene, 3));
    EXPECT_EQ(drawOrderClass(scene, 0), 0);
    EXPECT_EQ(drawOrderClass(scene, 1), 1);

    EXPECT_EQ(geometryKey(scene, 0), geometryKey(scene, 1));  // same content, whatever the material
    const std::uint64_t before = geometryKey(scene, 0);
    // The cut range belongs to mesh 0, so only that mesh's key may change; mesh 1 keeps the key
    // both had before. Changing just the range's offset must give yet another key, or a moved cut
    // would go unnoticed.
    scene.cutRanges.push_back({0, 0, 3, 1.0F, 0.0F, 0.5F, 0.0F, 0, false});
    const std::uint64_t cut = geometryKey(scene, 0);
    EXPECT_NE(cut, before);
    EXPECT_EQ(geometryKey(scene, 1), before);
    scene.cutRanges[0].offset = 0.6F;
    EXPECT_NE(geometryKey(scene, 0), cut);
}

}  // namespace
}  // namespace qor::viewport
