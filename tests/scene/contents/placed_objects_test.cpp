// Placed objects: the asset lookup, the per-object context, the choice between furniture, model and
// substitute box, the object and cutaway records, and model geometry in the scene.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/catalog.h"
#include "scene/build/builder.h"
#include "scene/scene_fixture.h"
#include "scene/model/loaded_model.h"
#include "scene/data_file.h"
#include "scene/gltf_fixture.h"
#include "temp_folder.h"

namespace qor::scene::detail {
namespace {

// Builds scenes with a Builder over a small in-memory catalogue and a temporary content folder,
// then reads back the scene's arrays and the context the Builder keeps for the current object. The
// catalogue is passed by pointer and read when an object is added, so an edit between two
// addObject calls affects the second. Builder fields such as roomId, floorFinish and objectGroup
// are inputs, to be set before the call. Materials are found by a text key, and which keys exist
// tells which way an object was drawn.
model::Asset makeAsset(const std::string& id, const std::string& kind, std::array<double, 3> size)
{
    model::Asset a = test::catalogAsset(id, kind, size);
    a.name = "Изделие " + id;
    return a;
}

// Size stays unset, so the asset's own size applies. Plan millimetres become scene metres with
// height as y and plan y negated: (1000, 1000, z) lands at (1, z / 1000, −1).
model::Object makeObject(const std::string& id, const std::string& asset, double z = 0.0)
{
    model::Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {1000, 1000, z};
    return o;
}

struct PlacedObjects : ::testing::Test {
    model::Catalog catalog;
    // Each test process has a folder of its own: ctest runs the fixture's tests side by side.
    TempFolder temp{"qor_placed_objects_test_"};
    // Must stay declared after temp: members are initialised in order, and the path comes from it.
    std::filesystem::path folder = temp.path();

    PlacedObjects()
    {
        for (const model::Asset& a :
             {makeAsset("wc", "other", {400, 600, 800}), makeAsset("mirror", "mirror", {600, 20, 800}),
              makeAsset("mixer", "mixer", {50, 150, 200}), makeAsset("zero", "other", {0, 0, 0})})
            catalog.assets[a.id] = a;
        model::LibraryMaterial red;
        red.id = "red";
        red.name = "Краска";
        red.color = "#100000";
        catalog.materials[red.id] = red;
        for (const char* name : {"box.glb", "box_external.gltf"}) {
            const std::vector<std::uint8_t> bytes = test::dataFile(name);
            std::ofstream(folder / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }
    SceneOptions options() const
    {
        SceneOptions o;
        o.contentFolders = {folder.string()};
        return o;
    }
};

TEST_F(PlacedObjects, MissingAssetAddsNothing)
{
    Builder b(&catalog, options());
    // A marker value: it survives only if the failed lookup returns before the per-object context
    // is rewritten.
    b.objectSurface = "satin";
    b.addObject(makeObject("o", "nope"));
    EXPECT_TRUE(b.scene.meshes.empty());
    EXPECT_TRUE(b.scene.objectParts.empty());
    EXPECT_EQ(b.objectSurface, "satin");
}

TEST_F(PlacedObjects, ObjectsOfOneAssetShareTheMaterialWithTheirOwnRanges)
{
    Builder b(&catalog, options());
    b.roomId = "r";
    b.addObject(makeObject("a", "wc"));
    b.addObject(makeObject("b", "wc"));
    ASSERT_EQ(b.scene.meshes.size(), 1U);
    EXPECT_EQ(b.materialIndex.at("asset:wc"), 0);
    ASSERT_EQ(b.scene.objectParts.size(), 2U);
    EXPECT_EQ(b.scene.objectParts[1].roomId, "r");
    EXPECT_EQ(b.scene.objectParts[1].id, "b");
    // A box is 6 faces of 2 triangles, 36 indices, so the second object's range in the shared mesh
    // starts at 36.
    EXPECT_EQ(b.scene.objectParts[1].firstIndex, 36);
    EXPECT_EQ(b.scene.objectParts[1].indexCount, 36);
    const Material& m = b.scene.materials[0];
    EXPECT_EQ(m.name, "Изделие wc");
    EXPECT_FLOAT_EQ(m.color[0], 0xF5 / 255.0F);
    EXPECT_FLOAT_EQ(m.roughness, 0.25F);
}

TEST_F(PlacedObjects, WallHungObjectsHideInTheCutawayAndFloorOnesAreLifted)
{
    struct Case {
        const char* asset;
        double z;
        double mountHeight;
        bool cut;
        bool lifted;
    };
    // A wc at height 0 stands on the finish and is lifted, while a mirror or mixer counts as hung
    // even there. At 50 mm the wc is neither lifted nor cut, yet the same 50 with a mount height
    // of 300 makes it hung.
    const Case cases[] = {{"wc", 900, 0, true, false}, {"wc", 0, 0, false, true},     {"mirror", 0, 0, true, false},
                          {"mixer", 0, 0, true, false}, {"wc", 50, 0, false, false}, {"wc", 50, 300, true, false}};
    for (const Case& c : cases) {
        catalog.assets[c.asset].mountHeight = c.mountHeight;
        Builder b(&catalog, options());
        b.floorFinish = 12;
        b.addObject(makeObject("o", c.asset, c.z));
        EXPECT_EQ(!b.scene.cutRanges.empty(), c.cut) << c.asset << " " << c.z;
        EXPECT_DOUBLE_EQ(b.objectLift, c.lifted ? 12.0 : 0.0) << c.asset << " " << c.z;
        float lowest = 1e9F;
        for (std::size_t i = 1; i < b.scene.meshes[0].positions.size(); i += 3)
            lowest = std::min(lowest, b.scene.meshes[0].positions[i]);
        EXPECT_FLOAT_EQ(lowest, static_cast<float>((c.z + (c.lifted ? 12.0 : 0.0)) / 1000.0));
        catalog.assets[c.asset].mountHeight = 0;
    }
}

TEST_F(PlacedObjects, CutawayGroupIsTheRoomsOrANewOne)
{
    Builder b(&catalog, options());
    b.objectGroup = 3;
    b.addObject(makeObject("m", "mirror", 900));
    // A mirror yields two ranges, body and glass, which must carry one group to hide together.
    ASSERT_EQ(b.scene.cutRanges.size(), 2U);
    EXPECT_EQ(b.scene.cutRanges[0].group, 3);
    EXPECT_EQ(b.scene.cutRanges[1].group, 3);
    EXPECT_TRUE(b.scene.cutRanges[1].grouped);
    b.objectGroup = -1;
    b.addObject(makeObject("w", "wc", 900));
    EXPECT_EQ(b.scene.cutRanges.back().group, 2);
}

TEST_F(PlacedObjects, PaintFinishGivesThePaintKey)
{
    Builder b(&catalog, options());
    model::Object o = makeObject("o", "wc");
    o.finishMaterial = "red";
    b.addObject(o);
    // Library id, a # separator, then the colour with its own #, hence the doubled sign. With the
    // colour in the key, two colours of one paint get separate materials.
    EXPECT_EQ(b.objectPaintKey, "red##100000");
    EXPECT_EQ(b.objectFinish, b.materialIndex.at("object:red##100000"));
    EXPECT_EQ(b.objectMetal, -1);
    EXPECT_EQ(b.materialIndex.count("asset:wc"), 0U) << "the finish draws the box";
    o.finishColor = "#FFFFFF";
    b.addObject(o);
    EXPECT_EQ(b.objectPaintKey, "red##FFFFFF");
    // The same Builder sees this edit, and the key left by the previous object has to be cleared,
    // not carried over.
    catalog.materials["red"].category = "coating";
    b.addObject(o);
    EXPECT_EQ(b.objectPaintKey, "");
}

TEST_F(PlacedObjects, BoxWindingMirrorFaceAndZeroSize)
{
    Builder b(&catalog, options());
    model::Object o = makeObject("m", "mirror");
    b.addObject(o);
    o.mirrored = true;
    b.addObject(o);
    const Mesh& glass = b.scene.meshes[static_cast<std::size_t>(b.materialIndex.at("asset:mirror:mirror"))];
    ASSERT_EQ(glass.indices.size(), 12U) << "one front face per object";
    // Single-sided glass shows from its winding side only, so negating x without also reversing
    // the order would turn the mirrored face backwards.
    EXPECT_FALSE(b.scene.materials[static_cast<std::size_t>(glass.material)].doubleSided);
    // The mirrored front has the same corners turned the other way: x negated, order 0, 2, 1.
    const auto corner = [&](std::size_t k) {
        const std::uint32_t v = glass.indices[k];
        return std::array<float, 3>{glass.positions[3 * v], glass.positions[3 * v + 1], glass.positions[3 * v + 2]};
    };
    // Indices 0 to 5 belong to the plain object, 6 to 11 to the mirrored one, whose corners 8 and
    // 7 answer to corners 1 and 2. Both objects are centred on x = 1, so an edge at 1.3 pairs with
    // one at 0.7.
    EXPECT_FLOAT_EQ(corner(1)[1], corner(8)[1]);
    EXPECT_FLOAT_EQ(corner(2)[1], corner(7)[1]);
    EXPECT_FLOAT_EQ(corner(1)[0] - 1.0F, -(corner(8)[0] - 1.0F));
    Builder z(&catalog, options());
    z.addObject(makeObject("z", "zero"));
    const std::vector<float>& p = z.scene.meshes[0].positions;
    ASSERT_EQ(p.size(), 108U);
    for (std::size_t i = 0; i < p.size(); i += 3)
        EXPECT_EQ((std::array<float, 3>{p[i], p[i + 1], p[i + 2]}), (std::array<float, 3>{1.0F, 0.0F, -1.0F}));
}

TEST_F(PlacedObjects, ModelFileOrSubstituteBox)
{
    struct Case {
        const char* model;
        bool drawn;
    };
    for (const Case c : {Case{"box.glb", true}, Case{"../box.glb", false}, Case{"missing.glb", false},
                         Case{"box_external.gltf", false}, Case{"", false}}) {
        catalog.assets["wc"].model = c.model;
        Builder b(&catalog, options());
        b.addObject(makeObject("o", "wc"));
        // The 36 indices checked below are the same for the file and for the box, so the absence
        // of the asset's own key is what shows that the file was used.
        EXPECT_EQ(b.materialIndex.count("asset:wc"), c.drawn ? 0U : 1U) << c.model;
        EXPECT_EQ(b.scene.objectParts.size(), 1U) << c.model;
        EXPECT_EQ(b.scene.objectParts[0].indexCount, 36) << c.model;
    }
}

TEST_F(PlacedObjects, FurnitureIsBuiltFromItsOptionsEvenWithAModel)
{
    model::Asset vanity = makeAsset("furniture.vanity", "furniture", {800, 460, 500});
    // The same file is drawn for the wc above, so the furniture keys below show that the kind is
    // decided before the model.
    vanity.model = "box.glb";
    catalog.assets[vanity.id] = vanity;
    Builder b(&catalog, options());
    b.addObject(makeObject("v", vanity.id, 300));
    EXPECT_EQ(b.materialIndex.count("furniture:carcass"), 1U);
    EXPECT_EQ(b.materialIndex.count("furniture:mirror"), 1U);
    EXPECT_FALSE(b.scene.objectParts.empty());
    EXPECT_EQ(b.scene.objectParts.size(), b.scene.cutRanges.size());
}

}  // namespace
}  // namespace qor::scene::detail
