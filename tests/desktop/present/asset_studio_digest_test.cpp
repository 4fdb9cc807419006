// The studio and the preview triangles of an unusual model (all index widths, an interleaved view,
// made normals, a mirrored child node, a metal, a glaze and a glass) equal those of the reference
// build exactly, for a toilet, a mirror and a stretched cabinet.
#include <fstream>

#include <gtest/gtest.h>

#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/digest.h"
#include "scene/model/model_cache.h"
#include "scene/unusual_model.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

void addScene(scene::test::Digest& d, const scene::Scene& s)
{
    for (const scene::Mesh& mesh : s.meshes) d.mesh(mesh);
    for (const scene::Material& m : s.materials) {
        d.text(m.name);
        d.array(m.color);
        d.number(m.metallic);
        d.number(m.roughness);
        d.number(m.firstHitMask);
    }
    d.text(s.environment.hdri);
}

TEST(StudioDigest, StudioAndTrianglesEqualTheReference)
{
    TempFolder folder;
    const std::vector<std::uint8_t> glb = scene::test::unusualModelGlb();
    std::ofstream(folder.file("odd.glb"), std::ios::binary).write(reinterpret_cast<const char*>(glb.data()), glb.size());
    struct Case {
        const char* kind;
        std::array<double, 3> size;
        bool fit;
        double mount;
        const char* studio;
        const char* triangles;
    };
    for (const Case& c : {Case{"toilet", {500, 400, 450}, false, 0, "6033cf65048e4def", "ae095a596a57e9fb"},
                          Case{"mirror", {500, 400, 450}, false, 1100, "a6331be00d2c1ca3", "48084bd9266ed275"},
                          Case{"cabinet", {700, 300, 900}, true, 0, "9a3e54a772bfcbda", "8109ed76ac5d651f"}}) {
        model::Catalog catalog;
        model::Asset asset;
        asset.id = "odd";
        asset.kind = c.kind;
        asset.size = c.size;
        asset.modelFit = c.fit;
        asset.mountHeight = c.mount;
        asset.model = "odd.glb";
        catalog.assets[asset.id] = asset;
        // Through a model cache and without one: the same result.
        for (const std::shared_ptr<scene::ModelCache>& cache : {std::shared_ptr<scene::ModelCache>{}, scene::makeModelCache()}) {
            const AssetStudio studio = assetStudio(asset, catalog, {folder.path()}, cache);
            ASSERT_EQ(studio.points.size(), 3 * 91U) << c.kind;
            scene::test::Digest s;
            addScene(s, studio.scene);
            addScene(s, studio.backdrop);
            s.list(studio.points);
            s.number(studio.eye.x), s.number(studio.eye.y), s.number(studio.eye.z);
            s.number(studio.target.x), s.number(studio.target.y), s.number(studio.target.z);
            s.number(studio.wall), s.number(studio.floor);
            EXPECT_EQ(s.hex(), c.studio) << c.kind;
            scene::test::Digest t;
            t.list(assetPreviewTriangles(asset, catalog, {folder.path()}, cache));
            EXPECT_EQ(t.hex(), c.triangles) << c.kind;
        }
    }
}

}  // namespace
}  // namespace qor::desktop
