// Outlines of catalogue models: which model paths are looked up and in which folder, the loader's
// null results, and the views computed from a model's triangles, plain and at a yaw angle.
#include <atomic>
#include <filesystem>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "scene/model/outline_source.h"
#include "scene/gltf_fixture.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A box w wide (x 0..w), d deep (y −d..0) and h high (z 0..h) in millimetres, written as glTF in
// metres with y up: scene (x, y, z) is glTF (x, −z, y).
Bytes boxModel(double w, double d, double h)
{
    // Millimetres become metres, with height on glTF y and depth on glTF z: boxModel(800, 600,
    // 400) gives x = 0.8, y = 0.4, z = 0.6, so in scene terms y runs from −600 to 0.
    const float x = static_cast<float>(w / 1000.0);
    const float y = static_cast<float>(h / 1000.0);
    const float z = static_cast<float>(d / 1000.0);
    // Corners 0–3 go round the rectangle at glTF z = 0 and corners 4–7 repeat them at z = depth.
    // The faces below are wound so that each normal points out of the box.
    const std::vector<float> corners = {0, 0, 0, x, 0, 0, x, y, 0, 0, y, 0, 0, 0, z, x, 0, z, x, y, z, 0, y, z};
    const std::vector<std::uint32_t> faces = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                              3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    test::GltfFixture f;
    f.meshNode(f.primitive(corners, faces));
    return f.glb();
}

// A square panel w × w lying flat in the plan (glTF y = 0).
Bytes panelModel(double w)
{
    const float s = static_cast<float>(w / 1000.0);
    test::GltfFixture f;
    // The winding makes both triangles face up (+y in glTF). With no height at all, the panel
    // covers area in the plan but none in front or side view.
    f.meshNode(f.primitive({0, 0, 0, s, 0, 0, s, 0, s, 0, 0, s}, {0, 2, 1, 0, 3, 2}));
    return f.glb();
}

// The iterator range keeps zero bytes, which a binary model contains and a conversion through a C
// string would cut at.
std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

geom::Box ringsBox(const std::vector<geom::Polygon>& rings)
{
    geom::Box box;
    for (const auto& ring : rings)
        for (const geom::Vec2 p : ring) box.expand(p);
    return box;
}

// The id is the same for each asset made here, so only the model path tells them apart.
model::Asset assetOf(const std::string& modelPath)
{
    model::Asset asset;
    asset.id = "a1";
    asset.model = modelPath;
    return asset;
}

TEST(OutlineSource, ModelPathRulesAndFirstFolder)
{
    TempFolder root;
    // This file lies beside the searched folders, so "../x.glb" from "first" would reach a real
    // file; its refusal comes from the path rule and not from a missing file.
    root.write("x.glb", text(boxModel(100, 100, 100)));
    root.write("first/sink.glb", text(panelModel(300)));
    root.write("second/sink.glb", text(panelModel(600)));
    root.write("second/bath/tub.glb", text(panelModel(600)));
    // The backslash path also names something that exists, so its refusal below likewise tests the
    // rule and not the lookup.
    root.write("second/bath\\tub.glb", text(panelModel(600)));
    std::filesystem::create_directories(root.file("first/bath/tub.glb"));  // a folder, not a file
    int calls = 0;
    const FolderList folders = [&] {
        ++calls;
        // A folder that does not exist comes first, so the search has to carry on past it.
        return std::vector<std::string>{root.file("missing"), root.file("first"), root.file("second")};
    };
    for (const char* path : {"sink.glb", "bath/tub.glb"})
        EXPECT_TRUE(outlineLoaderFor(folders, assetOf(path), {})) << path;
    for (const char* path : {"", "../x.glb", "a/../b.glb", "first/../../x.glb", "/x.glb", "C:/x.glb", "bath\\tub.glb",
                             "nothing.glb"})
        EXPECT_FALSE(outlineLoaderFor(folders, assetOf(path), {})) << path;
    // The three calls come from "sink.glb", "bath/tub.glb" and "nothing.glb"; the other seven
    // paths are turned down before the folders are asked. The count is checked before the next
    // request, which would add to it.
    EXPECT_EQ(calls, 3) << "the folders are asked on every request with a safe path";
    // Both folders hold sink.glb: the first one's 300 mm panel is read.
    const auto outline = outlineLoaderFor(folders, assetOf("sink.glb"), {})();
    ASSERT_TRUE(outline);
    EXPECT_NEAR(ringsBox(outline->planShapes).maxX, 300.0, 1.0);
}

TEST(OutlineSource, UnreadableOrNonModelFilesGiveNullOutlines)
{
    TempFolder root;
    root.write("gone.glb", text(boxModel(100, 100, 100)));
    root.write("text.glb", "not a model");
    test::GltfFixture points;
    points.meshNode(points.primitive({0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {}, -1, 0));
    root.write("points.glb", text(points.glb()));
    const FolderList folders = [&] { return std::vector<std::string>{root.path()}; };
    // The loader is made while the file exists and run after its removal. The content was a valid
    // box, so the null result can only come from the failed read.
    const auto gone = outlineLoaderFor(folders, assetOf("gone.glb"), {});
    ASSERT_TRUE(gone);
    std::filesystem::remove(root.file("gone.glb"));
    EXPECT_FALSE(gone());
    for (const char* path : {"text.glb", "points.glb"})
        for (const std::optional<double> angle : {std::optional<double>{}, std::optional<double>{30.0}}) {
            const auto loader = outlineLoaderFor(folders, assetOf(path), angle);
            // Finding the file is enough to get a loader; bad content shows only when the loader
            // runs, with or without an angle.
            ASSERT_TRUE(loader) << path;
            EXPECT_FALSE(loader()) << path;
        }
}

TEST(AssetOutlineFromModel, BoxFillsAllSixViews)
{
    const auto outline = assetOutlineFromModel(assetOf("box.glb"), boxModel(800, 600, 400));
    ASSERT_TRUE(outline);
    struct View {
        const char* name;
        // This refers to rings inside the outline, which must outlive the table.
        const std::vector<geom::Polygon>& rings;
        geom::Box expected;
    };
    // Plan is x by y, front is x by height and side is y by height, hence the side's range of −600
    // to 0.
    const View views[] = {{"plan", outline->planShapes, {0, -600, 800, 0}},
                          {"front", outline->frontShapes, {0, 0, 800, 400}},
                          {"side", outline->sideShapes, {-600, 0, 0, 400}}};
    for (const View& v : views) {
        ASSERT_EQ(v.rings.size(), 1U) << v.name;
        EXPECT_EQ(v.rings[0].size(), 4U) << v.name;
        const geom::Box box = ringsBox(v.rings);
        // One raster cell of the 800 mm wide views, about 1.04 mm. The side view is 600 mm across,
        // so its own cell is finer (about 0.78 mm) and fits the same tolerance.
        const double cell = 800.0 / 768.0;
        EXPECT_NEAR(box.minX, v.expected.minX, cell) << v.name;
        EXPECT_NEAR(box.minY, v.expected.minY, cell) << v.name;
        EXPECT_NEAR(box.maxX, v.expected.maxX, cell) << v.name;
        EXPECT_NEAR(box.maxY, v.expected.maxY, cell) << v.name;
    }
    EXPECT_FALSE(outline->planLines.empty());
    EXPECT_FALSE(outline->frontLines.empty());
    EXPECT_FALSE(outline->sideLines.empty());
}

TEST(AssetOutlineFromModel, FlatPanelHasOnlyAPlanRing)
{
    const auto outline = assetOutlineFromModel(assetOf("panel.glb"), panelModel(600));
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->planShapes.size(), 1U);
    // The tolerance of 2400 mm² equals all four 600 mm sides being off by 1 mm, a little over one
    // cell of 600 / 768 ≈ 0.78 mm.
    EXPECT_NEAR(geom::absArea(outline->planShapes[0]), 600.0 * 600.0, 600.0 * 4.0);
    EXPECT_TRUE(outline->frontShapes.empty());
    EXPECT_TRUE(outline->sideShapes.empty());
}

TEST(AssetElevationFromModel, FillsOnlyTheFrontTurnedByTheAngle)
{
    const Bytes box = boxModel(800, 600, 400);
    const auto plain = assetOutlineFromModel(assetOf("box.glb"), box);
    const auto straight = assetElevationFromModel(assetOf("box.glb"), box, 0.0);
    ASSERT_TRUE(plain && straight);
    // At 0° the front must match the plain outline exactly, point for point, so no tolerance is
    // used.
    EXPECT_EQ(straight->frontShapes, plain->frontShapes);
    EXPECT_EQ(straight->frontLines, plain->frontLines);
    EXPECT_TRUE(straight->planShapes.empty() && straight->sideShapes.empty());
    EXPECT_TRUE(straight->planLines.empty() && straight->sideLines.empty());
    // Turned by 90° the box shows its 600 mm depth across (x' = y) and keeps its height.
    const auto turned = assetElevationFromModel(assetOf("box.glb"), box, 90.0);
    ASSERT_TRUE(turned);
    const geom::Box b = ringsBox(turned->frontShapes);
    // Only the extents are compared, so the test does not fix where the turned box lies along the
    // view.
    EXPECT_NEAR(b.maxX - b.minX, 600.0, 2.0);
    EXPECT_NEAR(b.maxY - b.minY, 400.0, 2.0);
    EXPECT_FALSE(turned->frontLines.empty());
    EXPECT_FALSE(assetElevationFromModel(assetOf("x.glb"), {'n', 'o'}, 30.0));
}

TEST(InstallOutlineSource, ProviderLoadsThroughTheFoldersAndNotifies)
{
    TempFolder root;
    root.write("sink.glb", text(boxModel(800, 600, 400)));
    std::atomic<int> changed{0};
    installOutlineSource([&] { return std::vector<std::string>{root.path()}; }, [&] { ++changed; });
    const model::Asset asset = assetOf("sink.glb");
    // The first request only starts the load and its result is ignored; after the wait, the second
    // request picks up the finished outline.
    model::assetOutline(asset);
    model::waitOutlinesIdle();
    const auto outline = model::assetOutline(asset);
    // The installed callbacks hold references to this test's locals, so the source is cleared
    // before they go out of scope. It comes ahead of ASSERT_TRUE because a failed assertion
    // returns from the test at once.
    model::setOutlineSource({}, {});
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->planShapes.size(), 1U);
    EXPECT_GE(changed.load(), 1);
}

}  // namespace
}  // namespace qor::scene
