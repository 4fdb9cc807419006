// The material list of a product's model: finding the model under the content folders (and refusing
// unsafe names), colours and their colour space, flags, and the shares of the surface.
#include <gtest/gtest.h>

#include "scene/data_file.h"
#include "scene/gltf_fixture.h"
#include "model/asset.h"
#include "scene/model/material_list.h"
#include "scene/model/model_cache.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

// Two triangles making a square of the given side in the x-y plane.
std::vector<float> square(float side, float x = 0.0F)
{
    // Six unindexed corners, three to a triangle. The area is side squared, which is what the
    // expected shares are worked out from; x only moves the square sideways.
    return {x, 0, 0, x + side, 0, 0, x + side, side, 0, x, 0, 0, x + side, side, 0, x, side, 0};
}

// Each test gets its own temporary content folder, and the asset names its model relative to that
// folder. Tests change asset and options freely because a new fixture is built for every test.
struct MaterialList : ::testing::Test {
    TempFolder folder;
    model::Asset asset;
    SceneOptions options;

    MaterialList()
    {
        asset.id = "A";
        asset.model = "models/m.glb";
        options.contentFolders = {folder.path()};
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        // The string is built from a range, not from a C string, so zero bytes inside a binary
        // model are kept.
        folder.write(name, std::string(bytes.begin(), bytes.end()));
    }
    // One model of the given materials, each on a square of the given side, written as models/m.glb.
    void writeModel(const std::vector<nlohmann::json>& materials, const std::vector<float>& sides,
                    const nlohmann::json& asset = {{"version", "2.0"}})
    {
        test::GltfFixture f;
        // The parameter hides the fixture's member of the same name: this is the glTF header with
        // version, generator and extras, not the product.
        f.doc["asset"] = asset;
        // One embedded picture that materials may name as texture 0.
        const std::uint8_t picture[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
        // The picture and its texture go into every model, even when no material refers to them,
        // so a material counts as textured only through its own reference.
        f.add("images", {{"bufferView", f.view(picture, sizeof picture)}, {"mimeType", "image/png"}});
        f.add("textures", {{"source", 0}});
        nlohmann::json primitives = nlohmann::json::array();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            f.material(materials[i]);
            // Material i is added just before the primitive that names index i, so the two stay in
            // step; sides must hold at least as many entries as materials. Squares start 10 units
            // apart and therefore do not overlap while their sides stay below 10.
            primitives.push_back(f.primitive(square(sides[i], 10.0F * static_cast<float>(i)), {}, {}, static_cast<int>(i)));
        }
        f.meshNode(primitives);
        write("models/m.glb", f.glb());
    }
};

TEST_F(MaterialList, ModelWrittenByAssimpListsNamesColoursAndShares)
{
    write("models/m.glb", test::dataFile("two_materials.glb"));
    const std::vector<ModelMaterial> list = modelMaterialList(asset, options);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0].name, "Red");
    // Index 1 comes first because the list is ordered by share, not by position in the file; index
    // keeps the material's place there.
    EXPECT_EQ(list[0].index, 1);
    EXPECT_EQ(list[0].color, "#FF0000");
    EXPECT_NEAR(list[0].share, 2.0 / 3.0, 1e-9);
    EXPECT_EQ(list[1].name, "Violet");
    EXPECT_EQ(list[1].color, "#7C00FF");  // linear factors: 0.2 is sRGB 124
    EXPECT_NEAR(list[1].share, 1.0 / 3.0, 1e-9);
    for (const ModelMaterial& m : list) {
        EXPECT_EQ(m.metallic, 0.0F);
        EXPECT_EQ(m.roughness, 1.0F);
        EXPECT_FALSE(m.textured || m.transparent || m.glows);
    }
}

TEST_F(MaterialList, FactorsAreSrgbOnlyInOurOwnUnmarkedFiles)
{
    struct Case {
        nlohmann::json asset;
        float factor;
        const char* color;
    };
    // The first row is marked linear, so 0.21404114 is converted and gives 128, or 80 in hex. The
    // next two come from our own generator without that mark: 0.5 is taken as sRGB already and
    // 127.5 rounds up to the same 80. A version suffix or unrelated extras do not change this. For
    // another generator, or none, 0.5 is linear and becomes 188, or BC.
    const Case cases[] = {
        {{{"version", "2.0"}, {"generator", "QORVANE 3D"}, {"extras", {{"colorSpace", "linear"}}}}, 0.21404114F, "#808080"},
        {{{"version", "2.0"}, {"generator", "QORVANE 3D"}}, 0.5F, "#808080"},
        {{{"version", "2.0"}, {"generator", "QORVANE 3D 2.1"}, {"extras", {{"note", 1}}}}, 0.5F, "#808080"},
        {{{"version", "2.0"}, {"generator", "Blender"}}, 0.5F, "#BCBCBC"},
        {{{"version", "2.0"}}, 0.5F, "#BCBCBC"},
    };
    for (const Case& c : cases) {
        const nlohmann::json material = {
            {"pbrMetallicRoughness", {{"baseColorFactor", {c.factor, c.factor, c.factor, 1.0}}}}};
        writeModel({material}, {1.0F}, c.asset);
        const std::vector<ModelMaterial> list = modelMaterialList(asset, options);
        ASSERT_EQ(list.size(), 1U) << c.asset.dump();
        EXPECT_EQ(list[0].color, c.color) << c.asset.dump();
    }
}

TEST_F(MaterialList, FlagsAndDefaultsOfEachMaterial)
{
    // The sides shrink from 5 to 0.5, so the areas run 25, 16, 9, 4, 1, 0.25 and sorting by share
    // leaves the materials in file order. That is why list[i] below can be read as the i-th
    // material here; changing a side may break this.
    writeModel({{{"name", "plain"}},
                {{"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}, {"metallicFactor", 0.25}, {"roughnessFactor", 0.75}}}},
                {{"alphaMode", "BLEND"}},
                {{"extensions", {{"KHR_materials_transmission", {{"transmissionFactor", 0.6}}}}}},
                {{"extensions", {{"KHR_materials_transmission", {{"transmissionFactor", 0.5}}}}}, {"emissiveFactor", {1, 1, 1}}},
                {{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}},
               {5.0F, 4.0F, 3.0F, 2.0F, 1.0F, 0.5F});
    std::vector<ModelMaterial> list = modelMaterialList(asset, options);
    ASSERT_EQ(list.size(), 6U);
    EXPECT_EQ(list[0].name, "plain");
    EXPECT_EQ(list[0].color, "#FFFFFF");
    // A material that states no factors is listed with metallic 0 and roughness 0.5, not with the
    // glTF default of 1 for both.
    EXPECT_EQ(list[0].metallic, 0.0F);
    EXPECT_EQ(list[0].roughness, 0.5F);
    EXPECT_FALSE(list[0].transparent);
    EXPECT_EQ(list[1].metallic, 0.25F);
    EXPECT_EQ(list[1].roughness, 0.75F);
    EXPECT_TRUE(list[1].transparent);  // alpha 0.5
    EXPECT_TRUE(list[2].transparent);  // blend
    EXPECT_TRUE(list[3].transparent);  // transmission 0.6
    // A transmission of exactly 0.5 does not yet count as transparent, while 0.6 above does.
    EXPECT_FALSE(list[4].transparent);
    EXPECT_FALSE(list[4].glows);  // emissive, but the product describes no light
    EXPECT_TRUE(list[5].textured);
    EXPECT_FALSE(list[0].textured);
    // Glowing takes both an emissive material and a product that describes a light. The file is
    // unchanged, so the second list differs through the product alone, and the plain material
    // still does not glow.
    asset.light = model::LightEmitter{};
    list = modelMaterialList(asset, options);
    EXPECT_TRUE(list[4].glows);
    EXPECT_FALSE(list[0].glows);
}

TEST_F(MaterialList, SharesSortLargestFirstAndEqualSharesKeepIndexOrder)
{
    // Sides 1, 2, 1 give areas 1, 4, 1 out of 6. The two equal shares must come out as index 0,
    // then 2.
    writeModel({{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}}, {1.0F, 2.0F, 1.0F});
    const std::vector<ModelMaterial> list = modelMaterialList(asset, options);
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].name, "b");
    EXPECT_NEAR(list[0].share, 4.0 / 6.0, 1e-9);
    EXPECT_EQ(list[1].index, 0);
    EXPECT_EQ(list[2].index, 2);
    EXPECT_NEAR(list[2].share, 1.0 / 6.0, 1e-9);
}

TEST_F(MaterialList, UnsafeOrAbsoluteNamesListNothing)
{
    writeModel({{{"name", "a"}}}, {1.0F});
    // Proves that the model is found under its proper name, so the empty lists below are due to
    // the names.
    ASSERT_EQ(modelMaterialList(asset, options).size(), 1U);
    // A real file with two dots in its name is put in place, so its refusal cannot be explained by
    // a missing file. The absolute name and the one going through ".." also lead to an existing
    // model.
    folder.write("models/m..glb", TempFolder::read(folder.file("models/m.glb")));
    // An absolute name would otherwise stand for itself and read any file.
    for (const std::string& name : {folder.file("models/m.glb"), std::string("models/../models/m.glb"),
                                   std::string("models/m..glb"), std::string("models\\m.glb"),
                                   std::string("C:/models/m.glb"), std::string("")}) {
        asset.model = name;
        EXPECT_TRUE(modelMaterialList(asset, options).empty()) << name;
        // The lookup is checked as well as the list, since other callers could use the path it
        // returns.
        EXPECT_FALSE(findAssetModel(asset, options)) << name;
    }
}

TEST_F(MaterialList, FirstFolderHoldingTheFileIsUsedThroughTheCacheOrDirectly)
{
    TempFolder first;
    writeModel({{{"name", "a"}}}, {1.0F});
    // The first folder is still empty, so the search has to move on to the second.
    options.contentFolders = {first.path(), folder.path()};
    EXPECT_EQ(modelMaterialList(asset, options).size(), 1U);
    options.modelCache = makeModelCache();
    EXPECT_EQ(modelMaterialList(asset, options).size(), 1U);
    EXPECT_EQ(findAssetModel(asset, options), findAssetModel(asset, options));
    // A file that is no model in the first folder ends the search.
    first.write("models/m.glb", "not a model");
    // The file that has just appeared in the first folder wins over the good model in the second,
    // although that one was already loaded through the cache. Falling through to the second folder
    // would return one material here.
    EXPECT_TRUE(modelMaterialList(asset, options).empty());
    // Without the cache the file is read directly, and the outcome must be the same.
    options.modelCache.reset();
    EXPECT_TRUE(modelMaterialList(asset, options).empty());
    options.contentFolders = {folder.path() + "/missing"};
    EXPECT_TRUE(modelMaterialList(asset, options).empty());
}

TEST(ColorHex, ConvertsLinearClampsAndRoundsHalvesUp)
{
    EXPECT_EQ(colorHex({0.0F, 0.5F, 1.0F}, true), "#0080FF");  // 127.5 rounds up
    // -1 clamps to 00 and 2 to FF, while 0.2 × 255 is 51, or 33 in hex. The flag true means the
    // values are already sRGB.
    EXPECT_EQ(colorHex({-1.0F, 2.0F, 0.2F}, true), "#00FF33");
    // The same 0.2 taken as linear goes through the sRGB curve first and ends at 124, or 7C; 0 and
    // 1 are unchanged by it.
    EXPECT_EQ(colorHex({0.2F, 0.0F, 1.0F}, false), "#7C00FF");
}

}  // namespace
}  // namespace qor::scene
