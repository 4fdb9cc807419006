// Generated normals, the unit guess and fit of models, their outline points, and the model cache.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "model/asset.h"
#include "scene/model/loaded_model.h"
#include "scene/model/model_cache.h"
#include "scene/data_file.h"
#include "scene/gltf_fixture.h"
#include "temp_folder.h"

namespace qor::scene {
namespace {

using detail::ModelBox;
using detail::ModelVertex;

// Three corners in a row make one triangle and there are no indices, so a corner two faces share
// is listed twice. Normals start at zero for smoothNormals to fill.
std::vector<ModelVertex> soup(const std::vector<std::array<double, 3>>& corners)
{
    std::vector<ModelVertex> vertices;
    for (const auto& c : corners) vertices.push_back({c, {0, 0, 0}, 0, 0});
    return vertices;
}

TEST(SmoothNormals, SharpEdgesStayFlatAndShallowOnesTurnSmooth)
{
    // Two faces meeting at 90° along x: each keeps its own normal.
    auto cube = soup({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {0, 0, 10}, {10, 0, 0}});
    // The first face's normal is (0, 0, 1) and the second's (0, 1, 0). Vertices 0 and 3 both lie
    // at the origin, so averaging across the edge would pull both values below 1.
    detail::smoothNormals(cube);
    EXPECT_NEAR(cube[0].normal[2], 1.0, 1e-9);
    EXPECT_NEAR(cube[3].normal[1], 1.0, 1e-9);
    // Two faces 20° apart share the average at their common corners, not at the far ones.
    const double s = std::sin(20.0 * M_PI / 180.0);
    const double c = std::cos(20.0 * M_PI / 180.0);
    // The winding matters: the second face runs along the shared edge the other way, which gives
    // (0, sin 20°, cos 20°) beside the first face's (0, 0, 1).
    auto cylinder = soup({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 0, 0}, {0, 0, 0}, {0, -10 * c, 10 * s}});
    detail::smoothNormals(cylinder);
    EXPECT_NEAR(cylinder[0].normal[1], cylinder[4].normal[1], 1e-12);
    EXPECT_GT(cylinder[0].normal[1], 0.0);
    EXPECT_NEAR(cylinder[2].normal[2], 1.0, 1e-9);
}

TEST(SmoothNormals, CornersGroupOnTheTenthMillimetreGrid)
{
    // The first face alone gives z = 1. The second has the direction (0, 10, 100), so a shared
    // normal brings z down to about 0.9988.
    const auto shared = [](double x1, double x2) {
        // Two triangles about 6° apart whose meeting corner is at x1 in one and at x2 in the other.
        auto v = soup({{x1, 0, 0}, {x1 + 10, 0, 0}, {x1, 10, 0}, {x2, 0, 0}, {x2, -10, 1}, {x2 + 10, -10, 1}});
        detail::smoothNormals(v);
        return std::abs(v[0].normal[2] - 1.0) > 1e-9;
    };
    // The grid cell decides, not the distance: 10.01 and 10.04 both round to 10.0, while 10.04 and
    // 10.06 are closer yet round to 10.0 and 10.1.
    EXPECT_TRUE(shared(10.01, 10.04));
    EXPECT_FALSE(shared(10.04, 10.06));
}

TEST(SmoothNormals, DegenerateTriangleGetsUp)
{
    // The three corners lie on one line, so their cross product is zero and has no direction to
    // normalise.
    auto flat = soup({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    detail::smoothNormals(flat);
    EXPECT_EQ(flat[1].normal, (std::array<double, 3>{0, 0, 1}));
}

TEST(ModelFit, UnitGuessFromTheSizeRatio)
{
    model::Asset asset;
    asset.size = {500, 400, 1000};
    // Extents are written as multiples of the asset's 1000: 1000 times gives 0.001, 100 and 300
    // times give 0.01, and 1 or 3000 times leave the model unscaled.
    const auto unitFor = [&](double extent) {
        ModelBox box;
        box.expand({0, 0, 0});
        box.expand({extent, 1, 1});
        return detail::modelUnitScale(box, asset);
    };
    EXPECT_EQ(unitFor(1000.0 * 1000.0), 0.001);
    EXPECT_EQ(unitFor(100.0 * 1000.0), 0.01);
    EXPECT_EQ(unitFor(3000.0 * 1000.0), 1.0);
    EXPECT_EQ(unitFor(300.0 * 1000.0), 0.01);
    EXPECT_EQ(unitFor(1000.0), 1.0);
    EXPECT_EQ(detail::modelUnitScale(ModelBox{}, asset), 1.0);
    // A stated scale wins over the guess. Zero is not applied as a scale, and with an asset of no
    // size there is no ratio either, so 1.0 remains.
    asset.modelScale = 0.5;
    EXPECT_EQ(unitFor(1000.0 * 1000.0), 0.5);
    asset.modelScale = 0.0;
    asset.size = {0, 0, 0};
    EXPECT_EQ(unitFor(1000.0 * 1000.0), 1.0);
}

TEST(ModelFit, StretchesIntoTheAssetSizeWithItsBackAndBottomAtZero)
{
    model::Asset asset;
    asset.size = {600, 400, 0};
    asset.modelFit = true;
    ModelBox box;
    box.expand({-100, -300, 50});
    box.expand({300, 100, 50});  // no height
    // Width 400 stretches to 600, so x scales by 1.5 and spans -150 to 450, which -150 centres. In
    // y the maximum 100 moves to zero, in z the minimum 50. The flat height keeps scale 1 instead
    // of dividing by zero.
    const detail::ModelFit fit = detail::modelFit(box, asset);
    EXPECT_DOUBLE_EQ(fit.scale[0], 1.5);
    EXPECT_DOUBLE_EQ(fit.scale[1], 1.0);
    EXPECT_DOUBLE_EQ(fit.scale[2], 1.0);
    EXPECT_DOUBLE_EQ(fit.offset[0], -150.0);
    EXPECT_DOUBLE_EQ(fit.offset[1], -100.0);
    EXPECT_DOUBLE_EQ(fit.offset[2], -50.0);
    // Normals take the inverse scale: (1/1.5, 1, 0) has length 1.2019, so x becomes 0.5547. A zero
    // normal stays zero instead of being divided by its length.
    const auto n = fit.normal({1, 1, 0});
    EXPECT_NEAR(n[0], 0.5547, 1e-4);
    EXPECT_EQ(fit.normal({0, 0, 0}), (std::array<double, 3>{0, 0, 0}));
    asset.modelFit = false;
    EXPECT_DOUBLE_EQ(detail::modelFit(box, asset).offset[0], 0.0);
}

TEST(ModelPoints, FittedCornersThreePerTriangle)
{
    model::Asset asset;
    asset.size = {800, 600, 400};
    std::vector<std::array<double, 3>> points;
    ASSERT_TRUE(detail::modelPoints(asset, test::dataFile("box.glb"), points));
    EXPECT_EQ(points.size(), 36U);
    EXPECT_FALSE(detail::modelPoints(asset, test::dataFile("box_external.gltf"), points));
}

class ModelCacheTest : public ::testing::Test {
protected:
    // Each test process has a folder of its own: ctest runs the fixture's tests side by side.
    TempFolder temp{"qor_model_cache_test_"};
    // Initialised from temp, so it must stay declared after it.
    std::filesystem::path folder = temp.path();
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ModelCacheTest, ParsesOncePerFileVersion)
{
    const auto cache = makeModelCache();
    EXPECT_FALSE(cache->model(folder / "box.glb"));
    write("box.glb", test::dataFile("box.glb"));
    const auto first = cache->model(folder / "box.glb");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache->model(folder / "box.glb"), first);
    // The bytes stay the same and the time is moved by hand, so the new parse comes from the time
    // alone and does not depend on the clock's resolution.
    std::filesystem::last_write_time(folder / "box.glb",
                                     std::filesystem::last_write_time(folder / "box.glb") + std::chrono::seconds(5));
    const auto second = cache->model(folder / "box.glb");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // A file that is no model is remembered as such.
    write("bad.glb", {1, 2, 3});
    EXPECT_FALSE(cache->model(folder / "bad.glb"));
    // The newer box.glb took the place of its older entry, so with bad.glb there are two. Nine
    // builds in which neither is asked for drop both.
    EXPECT_EQ(cache->models.size(), 2U);
    for (int build = 0; build < 9; ++build) cache->nextBuild();
    EXPECT_TRUE(cache->models.empty());
}

}  // namespace
}  // namespace qor::scene
