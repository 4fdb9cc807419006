/*
 * Checks the studio staged around an asset's model: which wall and floor planes it gets, how its
 * materials are altered and how the camera frames its points. Most tests build an asset, register
 * it in a catalog and let assetStudio load its GLB from a folder, either the test data or a file
 * written for the test. The backdrop choice and the framing are also tested alone, from an asset
 * without a model and from points filled in by hand. Preview triangles are compared with the
 * studio because both start from the same model but treat colours differently.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "desktop/present/asset_studio.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "scene/build/colour.h"
#include "scene/export/glb_export.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::desktop {
namespace {

// The size is in millimetres with the height last, and box.glb is looked up in the folders given
// by Studio. Only the kind varies between callers, so differences in the result come from it.
model::Asset boxAsset(const std::string& kind)
{
    model::Asset asset;
    asset.id = "box";
    asset.kind = kind;
    asset.size = {400, 300, 500};
    asset.model = "box.glb";
    return asset;
}

// Keeps the catalog and the model folders together for one test. The asset is entered under its id
// before staging, and a second asset of the same id replaces the first.
struct Studio {
    model::Catalog catalog;
    std::vector<std::string> folders{testDataFolder() + "/scene"};
    AssetStudio of(const model::Asset& asset)
    {
        catalog.assets[asset.id] = asset;
        return assetStudio(asset, catalog, folders);
    }
};

/// The largest projected half-extent of the points from the studio's camera, in units of tan(fov / 2).
double projectedHalfSpan(const AssetStudio& s)
{
    const auto [fwd, right, up] = lookAtBasis(s.eye, s.target);
    const double t = std::tan(s.fovDeg * M_PI / 360);
    double extent = 0;
    for (const auto& p : s.points) {
        const geom::Vec3 r = geom::Vec3{p[0], p[1], p[2]} - s.eye;
        // Depth times t is the half-width of the view at that point, so a ratio of 1 lies on the
        // edge of the picture. At depth 2 the half-width is about 0.353, and a point 0.176 off the
        // axis gives 0.5.
        const double depth = geom::dot(r, fwd) * t;
        // Distances are taken from the view axis, so a badly centred object raises the result as
        // well as one framed too closely.
        extent = std::max({extent, std::abs(geom::dot(r, right) / depth), std::abs(geom::dot(r, up) / depth)});
    }
    return extent;
}

// An asset without a model gives an empty studio whose camera was not fitted: the eye stays at the
// origin and the field of view keeps its default of 20 degrees.
TEST(AssetStudio, WithoutModelNothingIsStaged)
{
    Studio studio;
    model::Asset asset = boxAsset("toilet");
    asset.model.clear();
    const AssetStudio s = studio.of(asset);
    EXPECT_TRUE(s.points.empty());
    EXPECT_TRUE(s.scene.meshes.empty());
    EXPECT_EQ(s.eye, geom::Vec3{});
    EXPECT_EQ(s.fovDeg, 20.0);
    EXPECT_TRUE(assetPreviewTriangles(asset, studio.catalog, studio.folders).empty());
}

TEST(AssetStudio, BackdropsByKind)
{
    struct Case { const char* kind; double height, mount; bool wall, floor; };
    // A mixer is placed by its measures: 1000 high and unmounted it stands on the floor, while
    // mounted at 900, or only 899 high, it goes on the wall. The bath and the stack kit get a
    // floor alone.
    for (const Case c : {Case{"toilet", 400, 0, true, true}, Case{"bidet", 400, 0, true, true},
                         Case{"bath", 600, 0, false, true}, Case{"stack_kit", 10, 0, false, true},
                         Case{"mixer", 1000, 0, false, true}, Case{"mixer", 1000, 900, true, false},
                         Case{"mixer", 899, 0, true, false}, Case{"basin", 200, 800, true, false}}) {
        model::Asset asset;
        asset.kind = c.kind;
        asset.size = {100, 100, c.height};
        asset.mountHeight = c.mount;
        const StudioBackdrop b = studioBackdrop(asset);
        EXPECT_EQ(b.wall, c.wall) << c.kind << c.mount;
        EXPECT_EQ(b.floor, c.floor) << c.kind << c.mount;
    }
}

TEST(AssetStudio, ToiletBathAndBasinBackings)
{
    struct Case { const char* kind; std::size_t backings; };
    for (const Case c : {Case{"toilet", 2}, Case{"bath", 1}, Case{"basin", 1}}) {
        Studio studio;
        const AssetStudio s = studio.of(boxAsset(c.kind));
        // Stops here on an empty studio, since the minima below would otherwise stay at 1e9 and
        // the later checks would mean nothing.
        ASSERT_FALSE(s.points.empty()) << c.kind;
        EXPECT_EQ(s.backdrop.meshes.size(), c.backings);
        // At least one mesh of the model must come before the backings; this also keeps the index
        // computed for the first backing from wrapping below zero.
        ASSERT_GE(s.scene.meshes.size(), c.backings + 1);
        float ymin = 1e9F, zmin = 1e9F;
        for (const auto& p : s.points) {
            ymin = std::min(ymin, p[1]);
            zmin = std::min(zmin, p[2]);
        }
        // The backing material comes after those of the model, so it is the last one.
        const scene::Material& backing = s.scene.materials.back();
        EXPECT_EQ(backing.name, "studio-backing");
        EXPECT_NEAR(backing.color[0], scene::linearToSrgb(0.6F), 1e-6);
        EXPECT_EQ(backing.roughness, 0.95F);
        EXPECT_TRUE(backing.firstHitMask);
        // Backings are appended after the model's meshes. With two of them the first is the floor
        // and the last the wall; with one, first is that plane.
        const scene::Mesh& first = s.scene.meshes[s.scene.meshes.size() - c.backings];
        EXPECT_EQ(first.name, "studio-backing");
        EXPECT_EQ(first.indices, (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}));
        if (std::string(c.kind) == "toilet") {
            // Positions are packed as x, y, z, so index 2 is the z of the first corner. It lies
            // 0.0005 behind the rearmost point, which leaves a small gap between model and plane.
            EXPECT_NEAR(first.positions[2], zmin - 0.0005F, 1e-6);  // the floor starts at the wall
            const scene::Mesh& wall = s.scene.meshes.back();
            EXPECT_NEAR(wall.positions[1], ymin - 0.0005F, 1e-6);   // the wall starts at the floor
            EXPECT_EQ(wall.normals[2], 1.0F);
        } else if (std::string(c.kind) == "bath") {
            // Without a wall the floor runs on behind the object too: indices 2 and 8 are the z of
            // the first and third corners, -200 and 200.
            EXPECT_EQ(first.positions[2], -200.0F);
            EXPECT_EQ(first.positions[8], 200.0F);
            EXPECT_EQ(first.normals[1], 1.0F);
        } else {
            // Without a floor the wall runs far below the object as well: indices 1 and 4 are the
            // y of the first two corners.
            EXPECT_EQ(first.positions[1], -200.0F);
            EXPECT_EQ(first.positions[4], 200.0F);
        }
        EXPECT_EQ(s.scene.environment.hdri, "qor:studio.hdr");
        EXPECT_FALSE(s.scene.environment.sun);
        EXPECT_FALSE(s.backdrop.environment.autoExposure);
        EXPECT_EQ(s.backdrop.environment.ev, 0.0F);
    }
}

TEST(AssetStudio, PartsGetOwnVerticesAndTrianglesKeepBuiltColours)
{
    Studio studio;
    const model::Asset asset = boxAsset("toilet");
    studio.catalog.assets[asset.id] = asset;
    const scene::Scene preview = assetPreviewScene(asset, studio.catalog, studio.folders);
    const AssetStudio s = assetStudio(asset, studio.catalog, studio.folders);
    std::size_t indices = 0;
    // The studio stores one point for each index, so shared vertices are repeated. Parts with
    // another id do not count towards the sum.
    for (const scene::ScenePart& part : preview.objectParts)
        if (part.id == "preview") indices += part.indexCount;
    EXPECT_EQ(s.points.size(), indices);
    // Studio materials: nearly opaque becomes opaque, metals move a fifth towards grey.
    for (std::size_t i = 0; i < preview.materials.size(); ++i) {
        const scene::Material& m = preview.materials[i];
        // The studio keeps the preview's materials at the same positions and adds its own behind
        // them, so one index serves both lists.
        const scene::Material& in = s.scene.materials[i];
        // An alpha of 0.9 with transmission 0.2 becomes 1, but with transmission 0.6 it stays 0.9,
        // so glass remains see-through.
        EXPECT_EQ(in.color[3], m.color[3] >= 0.85F && m.transmission < 0.5F ? 1.0F : m.color[3]);
        if (m.metallic < 0.5F) {
            EXPECT_EQ(in.color[0], m.color[0]);
        }
    }
    const std::vector<PreviewTriangle> triangles = assetPreviewTriangles(asset, studio.catalog, studio.folders);
    ASSERT_FALSE(triangles.empty());
    // An upper bound only, as triangles may be left out of the preview.
    EXPECT_LE(triangles.size(), indices / 3);
    for (const PreviewTriangle& t : triangles)
        EXPECT_NEAR(std::hypot(t.normal[0], t.normal[1], t.normal[2]), 1.0, 1e-5);
}

TEST(AssetStudio, FramingKeepsTheMarginForTinyAndLongObjects)
{
    struct Case { std::array<float, 3> size; double half; };
    // The two cubes expect a half-span of 0.76, the long bar 0.84 because elongated objects get
    // the narrower margin.
    for (const Case c : {Case{{0.01F, 0.01F, 0.01F}, 1 - 2 * 0.12}, Case{{0.5F, 0.5F, 0.5F}, 1 - 2 * 0.12},
                         Case{{5.0F, 0.2F, 0.2F}, 1 - 2 * 0.08}}) {
        AssetStudio s;
        // Fills in the eight corners of the box, all the framing needs; no model is loaded.
        for (const float x : {0.0F, c.size[0]})
            for (const float y : {0.0F, c.size[1]})
                for (const float z : {0.0F, c.size[2]}) s.points.push_back({x, y, z});
        s.fitCamera({0, 0, 0}, {c.size[0], c.size[1], c.size[2]});
        EXPECT_NEAR(projectedHalfSpan(s), c.half, 0.03) << c.size[0];
        EXPECT_GT(s.eye.y, s.target.y);
        EXPECT_GT(s.eye.z, s.target.z);
    }
}

TEST(AssetStudio, ModelsFoundNowhereCountAsReadable)
{
    // A model that is in no folder, or has no folder to be looked for in, still gives true, so
    // true does not prove that a file exists.
    EXPECT_TRUE(modelReadable("missing.glb", {testDataFolder() + "/scene"}));
    EXPECT_TRUE(modelReadable("box.glb", {}));
    EXPECT_TRUE(modelReadable("box.glb", {testDataFolder() + "/scene"}));
}

// A one-triangle-pair GLB with one material, written by the glTF writer into the folder.
void writeQuadModel(const std::string& path, std::array<float, 4> colour, float metallic)
{
    scene::Scene quad;
    scene::Material& material = quad.materials.emplace_back();
    material.name = "finish";
    material.color = colour;
    material.metallic = metallic;
    scene::Mesh& mesh = quad.meshes.emplace_back();
    mesh.name = "quad";
    mesh.material = 0;
    mesh.positions = {0, 0, 0, 0.4F, 0, 0, 0.4F, 0.5F, 0, 0, 0.5F, 0};
    mesh.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    mesh.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    std::string error;
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
    // calling test.
    ASSERT_TRUE(scene::writeGlb(quad, path, error, nullptr)) << error;
}

TEST(AssetStudio, MetalsTurnTowardsGreyInTheStudioButNotInThePreviewTriangles)
{
    TempFolder folder;
    writeQuadModel(folder.file("metal.glb"), {1, 0, 0, 1}, 1);
    model::Catalog catalog;
    model::Asset asset = boxAsset("other");
    asset.model = "metal.glb";
    catalog.assets[asset.id] = asset;
    const AssetStudio s = assetStudio(asset, catalog, {folder.path()});
    // Without this flag the loop would pass even if no metal had reached the studio.
    bool found = false;
    for (const scene::Material& m : s.scene.materials) {
        if (m.metallic < 0.5F) continue;
        found = true;
        // Pure red has a grey of about 0.2125. A fifth of the way there gives 0.8 * 1 + 0.2 *
        // 0.2125 = 0.8425 for red and 0.2 * 0.2125 = 0.0425 for green and blue.
        EXPECT_NEAR(m.color[0], 0.8425F, 1e-3);
        EXPECT_NEAR(m.color[1], 0.0425F, 1e-3);
        EXPECT_NEAR(m.color[2], 0.0425F, 1e-3);
    }
    EXPECT_TRUE(found);
    const std::vector<PreviewTriangle> triangles = assetPreviewTriangles(asset, catalog, {folder.path()});
    ASSERT_FALSE(triangles.empty());
    for (const PreviewTriangle& t : triangles) {
        // The preview triangles keep the model's own red, though they still report the surface as
        // metallic.
        EXPECT_NEAR(t.color[0], 1.0F, 1e-3);
        EXPECT_NEAR(t.color[1], 0.0F, 1e-3);
        EXPECT_GE(t.metallic, 0.5F);
    }
}

}  // namespace
}  // namespace qor::desktop
