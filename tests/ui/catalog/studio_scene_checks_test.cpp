// The thumbnail studio's scenes held against outside tools: written with the glTF writer, a toilet's
// and a bath's studio pass the reference glTF validator, and `assimp info` finds the object's meshes
// plus the backings of its kind (floor and wall for a toilet, a floor for a bath).
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/export/export_checks.h"
#include "scene/export/glb_export.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::desktop {
namespace {

TEST(StudioSceneChecks, ToiletAndBathStudiosPassTheValidatorAndAssimp)
{
    struct Case {
        const char* kind;
        int backings;
    };
    for (const Case c : {Case{"toilet", 2}, Case{"bath", 1}}) {
        model::Catalog catalog;
        model::Asset asset;
        asset.id = "box";
        asset.kind = c.kind;
        asset.size = {400, 300, 500};
        asset.model = "box.glb";
        catalog.assets[asset.id] = asset;
        const AssetStudio studio = assetStudio(asset, catalog, {testDataFolder() + "/scene"});
        ASSERT_FALSE(studio.points.empty()) << c.kind;

        TempFolder folder;
        const std::string path = folder.file("studio.glb");
        std::string error;
        ASSERT_TRUE(scene::writeGlb(studio.scene, path, error, nullptr)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> glb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(scene::test::gltfValidatorErrors(glb), "") << c.kind;
        const std::map<std::string, int> counts = scene::test::assimpCounts(glb);
        ASSERT_TRUE(counts.count("Meshes")) << c.kind << ": assimp could not read the file";
        const int objectMeshes = static_cast<int>(studio.scene.meshes.size()) - c.backings;
        EXPECT_GE(objectMeshes, 1) << c.kind;
        EXPECT_EQ(counts.at("Meshes"), objectMeshes + c.backings) << c.kind;
    }
}

}  // namespace
}  // namespace qor::desktop
