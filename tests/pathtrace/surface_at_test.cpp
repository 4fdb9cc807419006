#include <gtest/gtest.h>

#include "pathtrace/bsdf.h"
#include "scene_fixture.h"

namespace qor::pathtrace {
namespace {

TraceTexture flat(int w, int h, V3 c)
{
    TraceTexture t;
    t.width = w;
    t.height = h;
    for (int i = 0; i < w * h; ++i) t.texels.insert(t.texels.end(), {c.x, c.y, c.z});
    return t;
}

// One floor triangle under a camera looking straight down, with the given material and texture.
struct Floor {
    TraceScene scene;
    Hit hit;

    explicit Floor(Mat m, std::vector<TraceTexture> textures = {})
    {
        std::vector<TriGeo> geo;
        std::vector<TriAttr> attr;
        test::addTriangle(geo, attr, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 0);
        attr[0].tangent0 = attr[0].tangent1 = attr[0].tangent2 = {1, 0, 0};
        attr[0].sign0 = 1.0F;
        attr[0].uvDensity = 1.0F;
        scene = test::sceneOf(geo, attr, {m});
        scene.textures = std::move(textures);
        hit.t = 1.0F;
        hit.u = 0.25F;
        hit.v = 0.25F;
        hit.prim = 0;
    }
    Surf at(float width = 0.0F, V3 rd = {0, -1, 0}) const { return surfaceAt(scene, V3{0.25F, 0, 0.25F} - rd, rd, hit, width); }
};

TEST(SurfaceAt, TexturesRepeatAndWrapNegativeIndices)
{
    TraceTexture t = flat(2, 1, {0, 0, 0});
    t.texels[3] = 1.0F;  // texel (1, 0) red
    EXPECT_NEAR(sampleTex(t, 0.75F, 0.5F, 0).x, 1.0F, 1e-6);
    EXPECT_NEAR(sampleTex(t, 1.75F, 0.5F, 0).x, 1.0F, 1e-6);
    EXPECT_NEAR(sampleTex(t, -0.25F, 0.5F, 0).x, 1.0F, 1e-6);
    // At u = 0 the lookup blends the first texel with the wrapped last one.
    EXPECT_NEAR(sampleTex(t, 0.0F, 0.5F, 0).x, 0.5F, 1e-6);
}

TEST(SurfaceAt, MipLevelsFollowTheRayCone)
{
    TraceTexture t = flat(4, 4, {1, 1, 1});
    t.mips.push_back({2, 2, std::vector<float>(12, 0.5F)});
    t.mips.push_back({1, 1, std::vector<float>(3, 0.25F)});
    EXPECT_EQ(texLod(t, 0.0F, 10.0F), 0.0F);
    EXPECT_EQ(texLod(t, 1.0F, 0.0F), 0.0F);
    EXPECT_FLOAT_EQ(texLod(t, 0.5F, 1.0F), 0.0F);  // log2(0.5 × 4) − 1
    EXPECT_NEAR(sampleTex(t, 0.3F, 0.3F, 0.5F).x, 0.75F, 1e-6);
    EXPECT_NEAR(sampleTex(t, 0.3F, 0.3F, 1.0F).x, 0.5F, 1e-6);
    EXPECT_NEAR(sampleTex(t, 0.3F, 0.3F, 9.0F).x, 0.25F, 1e-6);
}

TEST(SurfaceAt, NormalsFaceTheRayAndFallBackToTheGeometry)
{
    const Floor floor(test::diffuse({0.5F, 0.5F, 0.5F}));
    Surf s = floor.at();
    EXPECT_EQ(s.ng, (V3{0, 1, 0}));
    EXPECT_EQ(s.p, (V3{0.25F, 0, 0.25F}));
    const Surf below = floor.at(0, {0, 1, 0});  // from below: both normals turn round
    EXPECT_EQ(below.ng, (V3{0, -1, 0}));
    EXPECT_EQ(below.ns, (V3{0, -1, 0}));
    // A vertex normal tilted away from a grazing viewer gives way to the geometric normal.
    Floor tilted(test::diffuse({1, 1, 1}));
    tilted.scene.triAttr[0].normal0 = tilted.scene.triAttr[0].normal1 = tilted.scene.triAttr[0].normal2 =
        safeNormalize({1, 0.2F, 0});
    const Surf grazing = tilted.at(0, safeNormalize({1, -0.05F, 0}));
    EXPECT_EQ(grazing.ns, grazing.ng);
}

TEST(SurfaceAt, RoughnessTexturesAndRoughenKeepTheirLimits)
{
    Mat m = test::diffuse({1, 1, 1});
    m.roughTex = 0;
    const Floor floor(m, {flat(2, 2, {0, 0, 0})});
    Surf s = floor.at();
    EXPECT_FLOAT_EQ(s.alpha, 0.0025F);
    EXPECT_FLOAT_EQ(s.alphaT, 0.0025F);
    roughen(s, 5.0F);
    EXPECT_EQ(s.alpha, 1.0F);
    EXPECT_EQ(s.alphaT, 1.0F);
}

TEST(SurfaceAt, ShortNormalMapTexelsWidenTheLobeAndNeverTiltBelowTheirFloor)
{
    Mat m = test::diffuse({1, 1, 1});
    m.alpha = 0.01F;
    m.normalTex = 0;
    // (0.5, 0.5, 0.5) decodes to (0, 0, 0.05): straight up but short, so the lobe widens.
    const Floor shortMap(m, {flat(2, 2, {0.5F, 0.5F, 0.5F})});
    Surf s = shortMap.at();
    EXPECT_NEAR(s.ns.y, 1.0F, 1e-6);
    EXPECT_NEAR(s.alpha, std::min(std::sqrt(0.01F * 0.01F + 2 * (1 - 0.05F) / 0.1F), 1.0F), 1e-6);
    // A full-length tilted texel tilts the shading normal and leaves the roughness.
    const float c = 0.5F + 0.5F * std::sqrt(0.5F);
    const Floor tilted(m, {flat(2, 2, {c, 0.5F, c})});
    const Surf bent = tilted.at();
    EXPECT_NEAR(bent.ns.x, std::sqrt(0.5F), 1e-3);
    EXPECT_NEAR(bent.alpha, 0.01F, 1e-6);
}

TEST(SurfaceAt, BrushStreaksAndReliefFadeWithTheFootprint)
{
    Mat m = test::diffuse({0.5F, 0.5F, 0.5F});
    m.kind = MAT_METAL;
    m.aniso = 0.8F;
    m.alpha = 0.1F;
    const Floor brushed(m);
    Surf wide = brushed.at(1.0F / 1000.0F);
    EXPECT_TRUE(wide.hasTg);
    EXPECT_FLOAT_EQ(wide.albedo.x, 0.5F);
    EXPECT_FLOAT_EQ(wide.alpha, 0.1F);
    EXPECT_FLOAT_EQ(wide.alphaT, 0.1F + 0.9F * 0.64F);
    m.aniso = 0;
    m.relief = 0.8F;
    m.reliefScale = 400.0F;
    const Floor relief(m);
    // A footprint of 2 / reliefScale flattens the relief entirely and widens the lobe by its strength.
    const Surf far = relief.at(2.0F / 400.0F);
    EXPECT_NEAR(far.ns.y, 1.0F, 1e-6);
    const float k = 0.55F * 0.8F;
    EXPECT_NEAR(far.alpha, std::sqrt(0.01F + 0.5F * k * k), 1e-6);
    const Surf nearSurf = relief.at(0.0F);
    EXPECT_LT(nearSurf.ns.y, 1.0F);
    EXPECT_FLOAT_EQ(nearSurf.alpha, 0.1F);
}

}  // namespace
}  // namespace qor::pathtrace
