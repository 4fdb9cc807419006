// Object-local vertices placed into the scene, brushed-metal tangents, metal surface variants and
// finish materials of objects.
#include <cmath>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// Checks how a Builder turns object-local points into scene vertices, and how it derives metal
// surface variants and object finishes from materials. The vertex tests take a plain box asset,
// vary the object's size, mirroring, turn or lift, and read back the vertex added last. Scene
// units are metres with y up: room x stays x, height becomes y and room y becomes −z. The material
// tests call the builder directly and compare the returned indices, as equal keys must give the
// same material and different keys a new one.
model::Asset boxAsset(double w, double d, double h)
{
    model::Asset asset;
    asset.id = "A";
    asset.name = "Изделие";
    asset.size = {w, d, h};
    return asset;
}

// The position and normal of the last vertex of the mesh.
std::array<float, 6> placed(Builder& b, const model::Object& object, const model::Asset& asset, Vec point, Vec normal)
{
    // The repeated key gives the same material and so the same mesh; each call appends to it,
    // which is why the result is read from the end.
    Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(b.flat("m", "M", 0xFFFFFF, 0.5F))];
    b.addObjectVertex(mesh, object, asset, point, normal, 0.25F, 0.75F);
    const std::size_t v = mesh.positions.size() - 3;
    return {mesh.positions[v], mesh.positions[v + 1], mesh.positions[v + 2],
            mesh.normals[v], mesh.normals[v + 1], mesh.normals[v + 2]};
}

TEST(ObjectVertex, ScalesMirrorsTurnsAndLifts)
{
    Builder b(nullptr, SceneOptions{});
    const model::Asset asset = boxAsset(500, 400, 0);
    model::Object object;
    object.pos = {1000, 2000, 0};
    // Own size equal to the asset's, or unset: nominal size.
    for (const Vec size : {Vec{500, 400, 0}, Vec{0, 0, 0}}) {
        object.size = size;
        const auto p = placed(b, object, asset, {100, -50, 30}, {0, 0, 1});
        // Worked through in mm: x is 1000 + 100, height 30 and room y 2000 − 50, which becomes
        // −1.95 m.
        EXPECT_FLOAT_EQ(p[0], 1.1F);
        EXPECT_FLOAT_EQ(p[1], 0.03F);
        EXPECT_FLOAT_EQ(p[2], -1.95F);
    }
    // Twice as wide; the zero asset height keeps factor 1 whatever the own height.
    object.size = {1000, 0, 900};
    auto p = placed(b, object, asset, {100, 0, 30}, {1, 0, 1});
    EXPECT_FLOAT_EQ(p[0], 1.2F);
    EXPECT_FLOAT_EQ(p[1], 0.03F);
    // Normals are divided by the scale so that they stay perpendicular to the stretched surface:
    // (1, 0, 1) becomes (0.5, 0, 1), and 0.5 over its length 1.118 is 0.4472.
    EXPECT_NEAR(p[3], 0.4472F, 1e-4);  // normal x / 2, then normalised
    // Mirrored: x and the normal's x negated.
    object.size = {};
    object.mirrored = true;
    p = placed(b, object, asset, {100, 0, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(p[0], 0.9F);
    EXPECT_FLOAT_EQ(p[3], -1.0F);
    // Turned 90°: local +x runs along room +y, scene −z.
    object.mirrored = false;
    object.rot = 90;
    p = placed(b, object, asset, {100, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(p[0], 1.0F, 1e-6);
    EXPECT_NEAR(p[2], -2.1F, 1e-6);
    EXPECT_NEAR(p[5], -1.0F, 1e-6);
    // Lift 8 mm at base 0; a zero normal stays zero.
    b.objectLift = 8;
    // Normalising a zero normal would divide by zero and put NaN into the mesh, so it has to pass
    // through unchanged.
    p = placed(b, object, asset, {0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(p[1], 0.008F);
    EXPECT_EQ(p[3], 0.0F);
    EXPECT_EQ(p[4], 0.0F);
    EXPECT_EQ(p[5], 0.0F);
    const Mesh& mesh = b.scene.meshes[0];
    EXPECT_TRUE(mesh.tangents.empty()) << "aniso 0 adds no tangents";
    EXPECT_FLOAT_EQ(mesh.uvs[mesh.uvs.size() - 2], 0.25F);
}

TEST(ObjectVertex, CornersAreOwnVerticesWithTheirIndex)
{
    Builder b(nullptr, SceneOptions{});
    const model::Asset asset = boxAsset(100, 100, 100);
    Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(b.flat("m", "M", 0xFFFFFF, 0.5F))];
    // `addObjectCorner` also appends the index, and equal corners are not merged: three identical
    // points still make three vertices.
    for (int i = 0; i < 3; ++i) b.addObjectCorner(mesh, model::Object{}, asset, {0, 0, 0}, {0, 0, 1}, 0, 0);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.positions.size(), 9U);
}

TEST(ObjectVertex, BrushedTopRunsAcrossTheLongSide)
{
    Builder b(nullptr, SceneOptions{});
    const int brushed = b.material("brushed", [] {
        Material m;
        // An aniso above 0 is what makes the builder write tangents for the mesh.
        m.aniso = 0.4F;
        return m;
    });
    const model::Asset asset = boxAsset(1200, 600, 100);
    for (const double rot : {0.0, 90.0}) {
        model::Object object;
        object.rot = rot;
        Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(brushed)];
        b.addObjectVertex(mesh, object, asset, {0, 0, 100}, {0, 0, 1}, 0, 0);
        // A tangent takes four floats, the direction and then a handedness sign.
        const std::size_t t = mesh.tangents.size() - 4;
        // The 1200 mm side runs along scene (cos θ, 0, −sin θ); the tangent is across it, in the top.
        const double th = rot * M_PI / 180.0;
        // This is the dot product with the long side, zero when the tangent is across it.
        // Unturned, the tangent runs along scene z; turned by 90° it runs along scene x.
        EXPECT_NEAR(mesh.tangents[t] * std::cos(th) - mesh.tangents[t + 2] * std::sin(th), 0.0, 0.02);
        EXPECT_NEAR(mesh.tangents[t + 1], 0.0, 1e-6);
        EXPECT_NEAR(std::hypot(mesh.tangents[t], mesh.tangents[t + 2]), 1.0, 1e-6);
        EXPECT_EQ(mesh.tangents[t + 3], 1.0F);
    }
}

TEST(SurfaceVariants, MetalPartsTakeTheOptionRow)
{
    Builder b(nullptr, SceneOptions{});
    const auto metal = [&](const std::string& key, float metallic) {
        return b.material(key, [&] {
            Material m;
            m.name = key;
            m.metallic = metallic;
            // An arbitrary value, set so that the test can see the variant copy the fields the
            // option does not change.
            m.tex = 3;
            return m;
        });
    };
    const int chrome = metal("chrome", 1.0F);
    const int half = metal("half", 0.5F);
    const int paint = metal("paint", 0.3F);
    // None of these gives a variant: option names are matched by exact case, and an unknown one
    // leaves the material as it is.
    for (const char* option : {"", "factory", "Brushed", "matt"}) {
        b.objectSurface = option;
        EXPECT_EQ(b.surfaced(chrome), chrome) << option;
    }
    b.objectSurface = "brushed";
    EXPECT_EQ(b.surfaced(paint), paint);
    const int variant = b.surfaced(chrome);
    ASSERT_NE(variant, chrome);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(variant)].roughness, 0.16F);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(variant)].aniso, 0.4F);
    EXPECT_EQ(b.scene.materials[static_cast<std::size_t>(variant)].name, "chrome");
    EXPECT_EQ(b.scene.materials[static_cast<std::size_t>(variant)].tex, 3);
    // Asking again must not add a material, or every object with the same metal and option would
    // get its own copy.
    EXPECT_EQ(b.surfaced(chrome), variant) << "one variant per source and option";
    EXPECT_NE(b.surfaced(half), half) << "metallic 0.5 counts as metal";
    b.objectSurface = "polished";
    const int polished = b.surfaced(chrome);
    // The option is part of the variant's key, so polished and brushed chrome live side by side.
    EXPECT_NE(polished, variant);
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(polished)].roughness, 0.06F);
    b.objectSurface = "satin";
    EXPECT_FLOAT_EQ(b.scene.materials[static_cast<std::size_t>(b.surfaced(chrome))].roughness, 0.38F);
}

TEST(FinishMaterial, LibraryMaterialDrawnFromBothSides)
{
    model::Catalog catalog;
    model::LibraryMaterial oak;
    oak.id = "oak";
    oak.name = "Дуб";
    oak.color = "#A07850";
    catalog.materials[oak.id] = oak;
    Builder b(&catalog, SceneOptions{});
    // Without a material id there is no finish, even when a colour is given; -1 says so and
    // nothing is registered.
    EXPECT_EQ(b.finishMaterial("", "#FFFFFF"), -1);
    EXPECT_TRUE(b.scene.materials.empty());
    const int first = b.finishMaterial("oak", "");
    EXPECT_EQ(b.finishMaterial("oak", ""), first);
    // One finish makes two materials: the library one under "pbr:" and a double-sided one under
    // "object:", whose index is returned. The library one stays single-sided.
    ASSERT_EQ(b.scene.materials.size(), 2U);
    EXPECT_EQ(b.materialIndex.count("pbr:oak##A07850"), 1U);
    EXPECT_EQ(b.materialIndex.count("object:oak##A07850"), 1U);
    EXPECT_TRUE(b.scene.materials[static_cast<std::size_t>(first)].doubleSided);
    EXPECT_FALSE(b.scene.materials[static_cast<std::size_t>(b.materialIndex["pbr:oak##A07850"])].doubleSided);
    EXPECT_EQ(b.scene.materials[static_cast<std::size_t>(first)].name, "Дуб");
    // The lower-case text spells the same colour but makes different keys, so another pair is
    // added and 2 becomes 4.
    b.finishMaterial("oak", "#a07850");
    EXPECT_EQ(b.scene.materials.size(), 4U) << "colour texts are keys as written";
    b.finishMaterial("missing", "");
    // An unknown id still registers a material. With no library entry to take a colour from, its
    // key ends at the separator.
    EXPECT_EQ(b.materialIndex.count("object:missing#"), 1U);
}

}  // namespace
}  // namespace qor::scene::detail
