// Parametric furniture boxes in the scene: materials per part kind, the laundry rules, picture axes
// and winding.
#include <gtest/gtest.h>

#include "model/catalog.h"
#include "room/furniture.h"
#include "room/furniture_price.h"
#include "room/object_geometry.h"
#include "scene/build/builder.h"

namespace qor::scene::detail {
namespace {

// Adds parametric furniture to a Builder and checks the materials, picture coordinates and corner
// order that come out. The fixture holds a small catalogue, one asset and one object referring to
// it; a test alters these, adds the object and reads the builder's scene. Materials are found by
// key in `materialIndex`, and the same index picks the mesh drawn in that material. Expected boxes
// come from `furnitureParts`, given the same furniture and size, so the tests follow the part
// layout instead of fixing it. The builder's finish, metal and surface have to be set before
// `addFurniture`.
struct FurnitureMesh : ::testing::Test {
    model::Catalog catalog;
    model::Asset asset;
    model::Object object;

    FurnitureMesh()
    {
        for (const char* id : {"oak", "stone", "white"}) {
            model::LibraryMaterial m;
            m.id = id;
            m.name = id;
            m.category = "coating";
            // Two picture sizes show whether the material's own one is used: 250 mm is 0.5 of a
            // picture on stone and 0.25 on the others. The comparison needs the std::string, since
            // two `const char*` would compare by address.
            m.textureSizeMm = id == std::string("stone") ? 500.0 : 1000.0;
            catalog.materials[id] = m;
        }
        asset.id = "furniture.vanity";
        asset.kind = "furniture";
        asset.size = {800, 460, 500};
        object.id = "f";
        object.asset = asset.id;
        object.furniture.type = "vanity";
    }
    // A key is there once or not at all, so a sum of counts tells how many of the keys exist.
    int count(const Builder& b, const std::string& key) const { return static_cast<int>(b.materialIndex.count(key)); }
};

TEST_F(FurnitureMesh, NoSizeNoGeometryNoMaterial)
{
    Builder b(&catalog, SceneOptions{});
    // Depth has no positive value on either side, -1 on the object and 0 on the asset, while width
    // and height do. One missing dimension is enough to add nothing, not even a material.
    object.size = {800, -1, 0};
    asset.size = {800, 0, 500};
    b.addFurniture(object, asset);
    EXPECT_TRUE(b.scene.materials.empty());
}

TEST_F(FurnitureMesh, DefaultsFinishesAndMaterialPerKind)
{
    Builder b(&catalog, SceneOptions{});
    b.addFurniture(object, asset);
    EXPECT_EQ(count(b, "furniture:carcass") + count(b, "furniture:metal") + count(b, "furniture:mirror"), 3);
    const Material& carcass = b.scene.materials[static_cast<std::size_t>(b.materialIndex.at("furniture:carcass"))];
    EXPECT_EQ(carcass.name, "Корпус мебели · белый мат");
    EXPECT_FLOAT_EQ(carcass.color[0], 238.0F / 255.0F);
    EXPECT_FLOAT_EQ(carcass.roughness, 0.6F);
    const Material& metal = b.scene.materials[static_cast<std::size_t>(b.materialIndex.at("furniture:metal"))];
    EXPECT_EQ(metal.metallic, 1.0F);
    // Every part is a closed box of twelve triangles in the mesh of its kind's material.
    const auto parts = model::furnitureParts(model::effectiveFurniture(object, asset), model::objectSize(object, asset));
    std::size_t indices = 0;
    for (const Mesh& mesh : b.scene.meshes) indices += mesh.indices.size();
    // 36 is twelve triangles of three indices; the sum over all meshes counts boxes whatever their
    // material.
    EXPECT_EQ(indices, 36 * parts.size());
    // Own finish and metal replace the defaults; the metal takes the surface option.
    Builder own(&catalog, SceneOptions{});
    own.objectFinish = own.finishMaterial("white", "");
    own.objectMetal = own.finishMaterial("oak", "");
    // Surface options change only materials that count as metal (metallic 0.5 does, 0.3 does not),
    // so the value is raised by hand to get a brushed variant.
    own.scene.materials[static_cast<std::size_t>(own.objectMetal)].metallic = 1.0F;
    own.objectSurface = "brushed";
    own.addFurniture(object, asset);
    EXPECT_EQ(count(own, "furniture:carcass") + count(own, "furniture:metal"), 0);
    EXPECT_EQ(count(own, "furniture:mirror"), 1);
    EXPECT_EQ(count(own, "surface:" + std::to_string(own.objectMetal) + ":brushed"), 1);
}

TEST_F(FurnitureMesh, LaundryCarcassFollowsFrontOrTopWithoutOwnFinish)
{
    struct Case {
        const char* type;
        const char* finish;
        const char* front;
        const char* top;
        const char* carcass;  // key of the carcass material
    };
    // In a key the first # ends the material id and the second belongs to the colour text: "oak",
    // "#", "#FFFFFF".
    const Case cases[] = {
        {"laundry", "", "oak", "", "object:oak##FFFFFF"},
        {"laundry", "white", "oak", "", "object:white##FFFFFF"},
        {"laundry_counter", "", "", "stone", "object:stone##FFFFFF"},
        {"laundry_counter", "", "", "", "furniture:carcass"},
        {"vanity", "", "oak", "", "furniture:carcass"},
    };
    for (const Case& c : cases) {
        Builder b(&catalog, SceneOptions{});
        // The object is shared by all cases, so the furniture is cleared first and nothing carries
        // over from the case before.
        object.furniture = {};
        object.furniture.type = c.type;
        object.furniture.frontMaterial = c.front;
        object.furniture.topMaterial = c.top;
        object.finishMaterial = c.finish;
        asset.size = {1200, 600, 900};
        // An empty id gives -1, meaning no own finish, which lets the laundry types fall back to
        // the front or top material.
        b.objectFinish = b.finishMaterial(c.finish, "");
        b.addFurniture(object, asset);
        // The carcass is the material of the first carcass part.
        const auto parts = model::furnitureParts(model::effectiveFurniture(object, asset), asset.size);
        const auto first = std::find_if(parts.begin(), parts.end(),
                                        [](const auto& p) { return p.kind == model::FurniturePartKind::Carcass; });
        ASSERT_NE(first, parts.end()) << c.type;
        const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(b.materialIndex.at(c.carcass))];
        EXPECT_FALSE(mesh.indices.empty()) << c.type << " " << c.carcass;
    }
}

TEST_F(FurnitureMesh, PicturesRunAlongTheLongerSideAndMirroringTurnsTheWinding)
{
    object.furniture.frontMaterial = "stone";
    Builder b(&catalog, SceneOptions{});
    b.addFurniture(object, asset);
    object.mirrored = true;
    // The same front material leads to the same mesh, so the mirrored corners follow the plain
    // ones and fill its second half.
    b.addFurniture(object, asset);
    const auto parts = model::furnitureParts(model::effectiveFurniture(object, asset), asset.size);
    const auto front = std::find_if(parts.begin(), parts.end(),
                                    [](const auto& p) { return p.kind == model::FurniturePartKind::Front; });
    ASSERT_NE(front, parts.end());
    const Mesh& mesh = b.scene.meshes[static_cast<std::size_t>(b.materialIndex.at("object:stone##FFFFFF"))];
    // The top face (the first six corners): U along x when the box is wider than deep.
    const bool wide = front->x1 - front->x0 >= front->y1 - front->y0;
    ASSERT_TRUE(wide);
    // Pictures are laid in object millimetres, not from the part's own corner: x0 divided by the
    // 500 mm of stone.
    EXPECT_FLOAT_EQ(mesh.uvs[0], static_cast<float>(front->x0 / 500.0));
    EXPECT_FLOAT_EQ(mesh.uvs[1], static_cast<float>(front->y0 / 500.0));
    EXPECT_FLOAT_EQ(mesh.uvs[2], static_cast<float>(front->x1 / 500.0));
    // The front face (corners 12-17): U along z when the front is taller than wide.
    const std::size_t f = 2 * 12;
    if (front->z1 - front->z0 > front->x1 - front->x0) {
        EXPECT_FLOAT_EQ(mesh.uvs[f], static_cast<float>(front->z0 / 500.0));
        EXPECT_FLOAT_EQ(mesh.uvs[f + 1], static_cast<float>(front->x0 / 500.0));
    } else {
        EXPECT_FLOAT_EQ(mesh.uvs[f], static_cast<float>(front->x0 / 500.0));
        EXPECT_FLOAT_EQ(mesh.uvs[f + 1], static_cast<float>(front->z0 / 500.0));
    }
    // The mirrored object's first triangle has the corners 0, 2, 1 of the plain one.
    const std::size_t half = mesh.uvs.size() / 2;
    // Corner 1 of the mirrored box is corner 2 of the plain one, and the next line checks the
    // reverse. Without the swap, mirroring would turn the faces inside out.
    EXPECT_EQ(mesh.uvs[half + 2], mesh.uvs[4]);
    EXPECT_EQ(mesh.uvs[half + 4], mesh.uvs[2]);
}

}  // namespace
}  // namespace qor::scene::detail
