/*
 * Builds small emissive scenes and checks how their triangles become mesh lights, and how those
 * lights are sampled and weighted. Triangles go through sceneOf into a BVH, and buildMeshLights
 * turns them into lights and leaves each triangle's light index in triAttr. A light's triIndices
 * refer to the BVH's order, which may differ from the order of adding; primIndex leads back to the
 * latter, which triAttr follows. Sampled points are fed back into the density function so that the
 * two check each other.
 */
#include "pathtrace/mesh_lights.h"

#include <gtest/gtest.h>

#include <random>

#include "scene_fixture.h"

namespace qor::pathtrace {
namespace {

using test::addTriangle;

TEST(MeshLights, GroupsEmissiveTrianglesByMaterialUpToSixteen)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    std::vector<Mat> mats;
    // One triangle for each of 18 materials; with material 3 dark, 17 could be lights, one more
    // than the limit of 16.
    for (int m = 0; m < 18; ++m) {
        mats.push_back(test::emitter({1, 1, 1}));
        const float x = static_cast<float>(m);
        addTriangle(geo, attr, {x, 0, 0}, {x + 0.5F, 0, 0}, {x, 0.5F, 0}, m);
    }
    mats[3].emission = {0, 0, 0};                                        // zero luminance: no light
    addTriangle(geo, attr, {0, 0, 5}, {1, 0, 5}, {2, 0, 5}, 0);  // degenerate: in no light
    TraceScene scene = test::sceneOf(geo, attr, mats);
    const std::vector<MeshLight> lights = buildMeshLights(scene.bvh, scene.triAttr, scene.materials);
    ASSERT_EQ(lights.size(), 16u);
    int marked = 0;
    for (const TriAttr& a : scene.triAttr) marked += a.meshLight >= 0 ? 1 : 0;
    EXPECT_EQ(marked, 16);
    EXPECT_EQ(scene.triAttr[3].meshLight, -1);
    EXPECT_EQ(scene.triAttr[18].meshLight, -1);
    for (const MeshLight& l : lights) {
        EXPECT_NE(l.material, 3);
        // Legs of 0.5 give 0.5 · 0.5 / 2 = 0.125. This holds for material 0 too, as its collinear
        // second triangle adds no area.
        EXPECT_FLOAT_EQ(l.area, 0.125F);
        EXPECT_FLOAT_EQ(l.power, kPi * 0.125F);
        EXPECT_EQ(l.cdf.back(), 1.0F);
    }
}

TEST(MeshLights, SamplesTrianglesByAreaAndAgreesWithItsDensity)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    // Areas 1 and 3, facing down from a ceiling at y = 2.
    addTriangle(geo, attr, {0, 2, 0}, {0, 2, 2}, {1, 2, 0}, 0);
    addTriangle(geo, attr, {2, 2, 0}, {2, 2, 2}, {5, 2, 0}, 0);
    TraceScene scene = test::sceneOf(geo, attr, {test::emitter({2, 2, 2})});
    const std::vector<MeshLight> lights = buildMeshLights(scene.bvh, scene.triAttr, scene.materials);
    ASSERT_EQ(lights.size(), 1u);
    const MeshLight& l = lights[0];
    ASSERT_EQ(l.cdf.size(), 2u);
    // The BVH may have swapped the two triangles, so the first cdf step is 3/4 or 1/4 depending on
    // which one leads.
    const bool bigFirst = scene.bvh.primIndex[l.triIndices[0]] == 1;
    EXPECT_FLOAT_EQ(l.cdf[0], bigFirst ? 0.75F : 0.25F);
    EXPECT_FLOAT_EQ(l.cdf[1], 1.0F);
    EXPECT_FLOAT_EQ(l.area, 4.0F);
    const V3 x{1, 0, 1};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.0F, 1.0F);
    double onBig = 0;
    const int n = 20000;
    for (int k = 0; k < n; ++k) {
        MeshLightSample s;
        ASSERT_TRUE(sampleMeshLight(scene.bvh, l, x, u(rng), u(rng), s));
        const V3 y = x + s.wi * s.dist;
        // The density varies with distance and angle, so the two values are compared as a ratio.
        EXPECT_NEAR(meshLightPdf(l, x, y, {0, -1, 0}) / s.pdf, 1.0F, 1e-3F);
        EXPECT_EQ(s.Le, (V3{2, 2, 2}));
        // The small triangle spans x 0..1 and the big one 2..5, so 1.5 tells them apart. Over
        // 20000 draws the share's standard deviation is about 0.003, well inside the tolerance of
        // 0.02.
        onBig += y.x > 1.5F ? 1 : 0;
    }
    EXPECT_NEAR(onBig / n, 0.75, 0.02);
}

TEST(MeshLights, RemapsTheNumberWithinTheChosenTriangleAndRefusesDegenerateViews)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    addTriangle(geo, attr, {0, 0, 0}, {1, 0, 0}, {0, 0, 2}, 0);
    addTriangle(geo, attr, {10, 0, 0}, {13, 0, 0}, {10, 0, 2}, 0);
    TraceScene scene = test::sceneOf(geo, attr, {test::emitter({1, 1, 1})});
    MeshLight l = buildMeshLights(scene.bvh, scene.triAttr, scene.materials)[0];
    // Force the documented order: area 1 first, then area 3.
    if (scene.bvh.tris[l.triIndices[0]].p0.x > 5) std::swap(l.triIndices[0], l.triIndices[1]);
    l.cdf = {0.25F, 1.0F};
    MeshLightSample s;
    // 0.5 lies past the first step, 0.25, so the second triangle is chosen and the number is
    // stretched to (0.5 − 0.25) / 0.75 = 1/3. The expected x is about 11.27.
    ASSERT_TRUE(sampleMeshLight(scene.bvh, l, {11, 1, 0.5F}, 0.5F, 0.0F, s));
    // u1 = 1/3 on the second triangle with u2 = 0: the point p0 + e1 (1 − √(1/3)).
    const V3 y = V3{11, 1, 0.5F} + s.wi * s.dist;
    EXPECT_NEAR(y.x, 10.0F + 3.0F * (1.0F - std::sqrt(1.0F / 3.0F)), 1e-4);
    // From the light's own plane: edge-on; from a point on it: too near.
    EXPECT_FALSE(sampleMeshLight(scene.bvh, l, {20, 0, 0.5F}, 0.5F, 0.5F, s));
    // Cut down to one triangle, the light is sure to sample the one on whose edge the view point
    // sits.
    MeshLight one = l;
    one.triIndices = {l.triIndices[0]};
    one.cdf = {1.0F};
    const TriGeo& t = scene.bvh.tris[one.triIndices[0]];
    EXPECT_FALSE(sampleMeshLight(scene.bvh, one, t.p0 + t.e1 * 0.5F, 0.0F, 0.0F, s));
    // The direction runs within the light's plane, so the cosine is 0 and the density must be 0
    // rather than a division by it.
    EXPECT_EQ(meshLightPdf(l, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0.0F);
}

TEST(MeshLights, WeightKeepsAFloorForLightsBehindThePoint)
{
    MeshLight l;
    l.center = {0, 2, 0};
    l.area = 1.0F;
    l.Le = {1, 1, 1};
    l.radius = 0.5F;
    l.power = kPi;
    // At distance 2 the weight is area times luminance over the squared distance, 1/4; turned
    // away, it keeps 0.02 of that.
    const float facing = meshLightWeight(l, {0, 0, 0}, {0, 1, 0});
    EXPECT_NEAR(facing, 1.0F / 4.0F, 1e-6);
    const float away = meshLightWeight(l, {0, 0, 0}, {0, -1, 0});
    EXPECT_NEAR(away, 0.02F / 4.0F, 1e-6);
    // Only Le drops while power stays π, so the second floor shows: a thousandth of the power
    // spread over the sphere of radius 2, or 0.0000625.
    l.Le = {1e-9F, 1e-9F, 1e-9F};
    EXPECT_NEAR(meshLightWeight(l, {0, 0, 0}, {0, -1, 0}), 0.001F * kPi / (4 * kPi * 4), 1e-7);
}

}  // namespace
}  // namespace qor::pathtrace
