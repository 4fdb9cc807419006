// The packed scene of the graphics card: records and offsets, padding of empty arrays, texel words
// and the texture levels chosen under a byte budget.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "bvh_fixture.h"
#include "light_fixture.h"
#include "pathtrace/gpu_scene.h"
#include "pathtrace/trace_scene.h"

namespace qor::pathtrace {
namespace {

// Integers travel in the float arrays as raw bits and must be read back the same way. The bits of
// −1 are a NaN as a float, which would compare unequal even to itself.
int asInt(float f) { return std::bit_cast<std::int32_t>(f); }
std::uint32_t asUint(float f) { return std::bit_cast<std::uint32_t>(f); }

// Three floats per texel, all of one value, so a level can be recognised by its size while its
// colour stays predictable. The base of a 4096 × 4096 texture alone takes 50 331 648 floats.
TraceTexture flatTexture(int w, int h, float value)
{
    TraceTexture t;
    t.width = w;
    t.height = h;
    t.texels.assign(static_cast<std::size_t>(w) * h * 3, value);
    t.buildMips();
    return t;
}

TEST(GpuScenePack, EmptySceneIsPaddedWithOneZeroVec4AndKeepsDefaults)
{
    // The budget of 1 << 30 bytes is 1 GiB, far above what the small scenes here need, so it never
    // lowers a texture level.
    const GpuScene g = packGpuScene(TraceScene{}, 1U << 30);
    EXPECT_EQ(g.nodeCount, 0);
    for (const std::vector<float>* a : {&g.nodes, &g.triGeo, &g.triAttr, &g.misc})
        EXPECT_EQ(*a, std::vector<float>(4, 0.0F));
    EXPECT_EQ(g.texels, std::vector<std::uint32_t>(4, 0U));
    // The GGX table alone: without an environment its offset follows the preceding data directly.
    EXPECT_EQ(g.envW, 0);
    EXPECT_EQ(g.envH, 0);
    EXPECT_EQ(g.ggxOff, 0);
    // 144 floats are 12 rows of 12; the index 1 * 12 + 0 below reads the start of the second row.
    ASSERT_EQ(g.fdata.size(), 144U);
    EXPECT_FLOAT_EQ(g.fdata[0], 0.999F);
    EXPECT_FLOAT_EQ(g.fdata[1 * 12 + 0], 0.934F);
    EXPECT_TRUE(g.splitLights);
    EXPECT_EQ(g.sunDir, (V3{0, 0, 0}));  // the scene's own (default) sun direction is copied
    // A GpuScene that was never packed has its sun pointing up, unlike the zero vector copied
    // above, which tells a copied field from an untouched default.
    const GpuScene fresh;
    EXPECT_EQ(fresh.sunDir, (V3{0, 1, 0}));
    EXPECT_EQ(fresh.sunCosMax, 1.0F);
    EXPECT_TRUE(fresh.splitLights);
}

TEST(GpuScenePack, NodesTrianglesAndAttributesFollowLeafOrder)
{
    TraceScene s;
    // The attributes below are filled in input order, while the tree stores its triangles in leaf
    // order. primIndex links the two: leaf position k holds input triangle primIndex[k].
    const std::vector<TriGeo> input = test::randomTriangles(40, 7);
    s.bvh.build(input);
    for (std::size_t i = 0; i < input.size(); ++i) {
        TriAttr a;
        // The material number equals the input index, so after the reordering each packed record
        // still tells which triangle it came from.
        a.material = static_cast<std::int32_t>(i);
        a.meshLight = i % 2 == 0 ? -1 : 3;
        a.uv0[0] = 0.1F * i;
        a.uv2[1] = 0.5F;
        a.tangent1 = {0, 0, 1};
        a.sign1 = -1.0F;
        a.uvDensity = 2.0F;
        s.triAttr.push_back(a);
    }
    const GpuScene g = packGpuScene(s, 1U << 30);
    ASSERT_EQ(g.nodeCount, static_cast<int>(s.bvh.nodes.size()));
    ASSERT_EQ(g.nodes.size(), 8 * s.bvh.nodes.size());
    // A node is 8 floats, or 32 bytes, and must arrive bit for bit. Comparing bytes also holds for
    // words that are not ordinary numbers as floats.
    EXPECT_EQ(std::memcmp(g.nodes.data(), s.bvh.nodes.data(), g.nodes.size() * 4), 0);
    ASSERT_EQ(g.triGeo.size(), 12 * input.size());
    ASSERT_EQ(g.triAttr.size(), 36 * input.size());
    for (std::size_t k = 0; k < s.bvh.tris.size(); ++k) {
        const std::uint32_t prim = s.bvh.primIndex[k];
        // A triangle is three vec4: the corner p0 comes first and the edge e2 last, with the
        // unused fourth components kept at zero.
        const float* geo = &g.triGeo[12 * k];
        EXPECT_EQ((V3{geo[0], geo[1], geo[2]}), input[prim].p0);
        EXPECT_EQ((V3{geo[8], geo[9], geo[10]}), input[prim].e2);
        EXPECT_EQ(geo[3] + geo[7] + geo[11], 0.0F);
        // An attribute record is nine vec4, so an index such as 4 * 4 + 2 means vec4 number 4,
        // component z. Spare components carry other fields: the first w holds a texture
        // coordinate, and vec4 number 4 ends with the material and the mesh light.
        const float* at = &g.triAttr[36 * k];
        EXPECT_FLOAT_EQ(at[3], 0.1F * prim);
        EXPECT_EQ(at[4 * 4 + 1], 0.5F);
        EXPECT_EQ(asInt(at[4 * 4 + 2]), static_cast<int>(prim));
        EXPECT_EQ(asInt(at[4 * 4 + 3]), prim % 2 == 0 ? -1 : 3);
        EXPECT_EQ(at[6 * 4 + 2], 1.0F);
        EXPECT_EQ(at[6 * 4 + 3], -1.0F);
        EXPECT_EQ(at[8 * 4], 2.0F);
    }
}

TEST(GpuScenePack, MiscRunsAndFloatDataInOrder)
{
    TraceScene s;
    Mat hidden;
    hidden.kind = MAT_GLASS;
    hidden.cameraHidden = 1;
    hidden.tex = 0;
    s.materials = {Mat{}, hidden};
    s.textures.push_back(flatTexture(4, 2, 1.0F));
    Light shortProfile = test::spotLamp({0, 2, 0}, {0, -1, 0}, 0.05F, {1, 1, 1});
    // 180 entries are one short of the 181 that a packed profile takes, so this lamp gets the
    // offset −1 and adds no float data. The 200 entries of the next lamp are cut to 181, which
    // makes entry 180 the last one kept.
    shortProfile.profile.assign(180, 0.5F);
    Light longProfile = shortProfile;
    longProfile.profile.assign(200, 0.25F);
    longProfile.profile[180] = 0.75F;
    s.lights = {shortProfile, longProfile, test::sphereLamp({1, 1, 1}, 0.1F, {2, 2, 2})};
    s.lights[1].cameraHidden = 1;
    MeshLight ml;
    ml.triIndices = {4, 9};
    ml.cdf = {0.25F, 1.0F};
    ml.radius = 0.3F;
    s.meshLights.push_back(ml);
    s.portals.push_back(Portal{{1, 2, 3}, {0.5F, 0, 0}, {0, 0.5F, 0}, {0, 0, -1}, 1.0F, {-1, 0, -1}, {1, 2, 1}});
    s.splitLights = false;
    const GpuScene g = packGpuScene(s, 1U << 30);

    // The kind sits in w of a material's first vec4, as integer bits, whereas cameraHidden further
    // down is a plain float, 0 or 1.
    EXPECT_EQ(asInt(g.misc[3]), MAT_PLASTIC);
    EXPECT_EQ(g.misc[3 * 4 + 3], 0.0F);
    EXPECT_EQ(asInt(g.misc[MAT_STRIDE * 4 + 3]), MAT_GLASS);
    EXPECT_EQ(asInt(g.misc[(MAT_STRIDE + 2) * 4]), 0);
    EXPECT_EQ(g.misc[(MAT_STRIDE + 3) * 4 + 3], 1.0F);
    // Offsets into misc count vec4, not floats, hence the factor 4 wherever one becomes an index.
    ASSERT_EQ(g.texOff, 2 * MAT_STRIDE);
    const float* tex = &g.misc[4 * g.texOff];
    // A texture record holds the first texel, the width, the height and the number of smaller
    // levels. For 4 × 2 the levels take 8 + 2 + 1 = 11 texels.
    EXPECT_EQ(asInt(tex[0]), 0);
    EXPECT_EQ(asInt(tex[1]), 4);
    EXPECT_EQ(asInt(tex[2]), 2);
    EXPECT_EQ(asInt(tex[3]), 2);  // 2 × 1 and 1 × 1 below the base
    EXPECT_EQ(g.texels.size(), 8U + 2U + 1U);

    ASSERT_EQ(g.lightOff, g.texOff + 1);
    EXPECT_EQ(g.lightCount, 3);
    // A lamp takes six vec4, or 24 floats, so the third starts at 48 and the run of three is 18
    // vec4 long.
    const float* lamps = &g.misc[4 * g.lightOff];
    EXPECT_EQ(asInt(lamps[5 * 4 + 1]), -1);
    EXPECT_EQ(asInt(lamps[24 + 5 * 4 + 1]), 0);
    EXPECT_EQ(lamps[5 * 4 + 2], 0.0F);
    EXPECT_EQ(lamps[24 + 5 * 4 + 2], 1.0F);  // hidden from camera rays
    EXPECT_EQ(asInt(lamps[48 + 3]), LIGHT_SPHERE);
    EXPECT_FLOAT_EQ(lamps[48 + 1 * 4 + 3], 0.1F);
    EXPECT_EQ(g.fdata[180], 0.75F);

    ASSERT_EQ(g.meshLightOff, g.lightOff + 18);
    const float* mesh = &g.misc[4 * g.meshLightOff];
    // Float data is laid end to end: the profile fills 0 to 180, the two triangle indices 181 and
    // 182, the two cdf values 183 and 184, and the GGX table starts at 185. The indices are stored
    // as bits, so 9 must be read with asUint.
    EXPECT_EQ(asInt(mesh[8]), 181);
    EXPECT_EQ(asInt(mesh[9]), 2);
    EXPECT_EQ(asInt(mesh[10]), 183);
    EXPECT_FLOAT_EQ(mesh[11], 0.3F);
    EXPECT_EQ(asUint(g.fdata[182]), 9U);
    EXPECT_EQ(g.fdata[184], 1.0F);

    ASSERT_EQ(g.portalOff, g.meshLightOff + 3);
    EXPECT_EQ(g.portalCount, 1);
    const float* portal = &g.misc[4 * g.portalOff];
    EXPECT_EQ(portal[3], 1.0F);
    EXPECT_EQ(portal[3 * 4 + 2], -1.0F);
    EXPECT_EQ(portal[5 * 4 + 1], 2.0F);
    EXPECT_EQ(g.misc.size(), 4U * (g.portalOff + 6));
    EXPECT_FALSE(g.splitLights);
    EXPECT_EQ(g.ggxOff, 185);
}

TEST(GpuScenePack, EnvironmentAndBackdropRuns)
{
    TraceScene s;
    s.env.width = 4;
    s.env.height = 2;
    // 4 × 2 pixels of three floats make 24, which is where the marginal table starts. It has
    // height + 1 = 3 entries, so the conditional table starts at 27, with two rows of width + 1 =
    // 5. The backdrop follows at 37 and the GGX table at 43.
    s.env.pixels.assign(24, 0.5F);
    s.env.rotation = 0.25F;
    s.env.buildDistribution();
    s.backdrop.width = 2;
    s.backdrop.height = 1;
    s.backdrop.pixels.assign(6, 0.125F);
    s.envWeight = 0.7F;
    s.sunOn = true;
    s.sunDir = {0, 0.6F, 0.8F};
    const GpuScene g = packGpuScene(s, 1U << 30);
    EXPECT_EQ(g.envW, 4);
    EXPECT_EQ(g.envPxOff, 0);
    EXPECT_EQ(g.envMargOff, 24);
    EXPECT_EQ(g.envCondOff, 27);
    EXPECT_EQ(g.fdata[g.envMargOff], 0.0F);
    // The marginal table holds running sums: it starts at 0 and its last entry, at 26, is the
    // total.
    EXPECT_EQ(g.fdata[g.envMargOff + 2], g.envTotal);
    EXPECT_EQ(g.bdPxOff, 27 + 2 * 5);
    EXPECT_EQ(g.fdata[g.bdPxOff], 0.125F);
    EXPECT_EQ(g.ggxOff, g.bdPxOff + 6);
    EXPECT_EQ(g.fdata.size(), static_cast<std::size_t>(g.ggxOff) + 144);
    EXPECT_EQ(g.envRot, 0.25F);
    EXPECT_EQ(g.envWeight, 0.7F);
    EXPECT_EQ(g.envAvgLum, s.env.avgLum);
    EXPECT_TRUE(g.sunOn);
    EXPECT_EQ(g.sunDir, s.sunDir);
}

TEST(GpuScenePack, TexelWords)
{
    // Red takes the low 11 bits, green the next 11 and blue the top 10. Values are clamped to 0 to
    // 1 and stored as square roots: 0.25 gives 0.5 × 2047 = 1023.5, rounded to 1024.
    const struct {
        V3 rgb;
        std::uint32_t word;
    } cases[] = {
        {{1, 1, 1}, 0xFFFFFFFFU},
        {{0.25F, 0, 1}, 1024U | (1023U << 22)},
        {{-1, 0, 0}, 0U},
        {{4, 0, 0}, 2047U},
        {{0, 0, 9}, 1023U << 22},
        {{0, 1, 0}, 2047U << 11},
    };
    for (const auto& c : cases) EXPECT_EQ(packTexel(c.rgb), c.word) << c.rgb.x << " " << c.rgb.y << " " << c.rgb.z;
}

TEST(GpuScenePack, LargeTextureStartsFromALevelThatFitsTheBudget)
{
    std::vector<TraceTexture> textures{flatTexture(4096, 4096, 0.5F), flatTexture(300, 100, 0.5F)};
    EXPECT_EQ(textureLevelFor(textures[0], 4096), 0);
    EXPECT_EQ(textureLevelFor(textures[0], 2048), 1);
    // Each level halves the longer side until it is within the cap: 4096 reaches 256 after four
    // steps, and 300 becomes 150 after one.
    EXPECT_EQ(textureLevelFor(textures[0], 256), 4);
    EXPECT_EQ(textureLevelFor(textures[1], 256), 1);
    // No level fits a cap of 0, so the search ends at the smallest one instead of running past the
    // list.
    EXPECT_EQ(textureLevelFor(textures[1], 0), static_cast<int>(textures[1].mips.size()));
    const std::uint64_t full = gpuTexelBytes(textures, 4096);
    const std::uint64_t half = gpuTexelBytes(textures, 2048);
    EXPECT_GT(full, 4ULL * 4096 * 4096);
    EXPECT_LT(half, 4ULL * 2048 * 2048 * 2);
    EXPECT_EQ(gpuTextureCap(textures, full), 4096);
    // One byte less than the full size already halves the cap. Halving stops at 256, so a budget
    // of 4 bytes still gets 256 although the texels do not fit it.
    EXPECT_EQ(gpuTextureCap(textures, full - 1), 2048);
    EXPECT_EQ(gpuTextureCap(textures, 4), 256);

    TraceScene s;
    // The local vector is moved from here, so the checks below read s.textures instead.
    s.textures = std::move(textures);
    const GpuScene g = packGpuScene(s, full - 1);
    EXPECT_EQ(g.texCap, 2048);
    const float* big = &g.misc[4 * g.texOff];
    EXPECT_EQ(asInt(big[1]), 2048);
    EXPECT_EQ(asInt(big[2]), 2048);
    EXPECT_EQ(asInt(big[3]), 11);  // 1024 down to 1
    const float* small = big + 4;
    EXPECT_EQ(asInt(small[1]), 300);  // at most the cap: keeps its base level
    // The small texture follows the big one, so its first texel is the total count less its own;
    // dividing by 4 turns bytes into texels.
    EXPECT_EQ(asInt(small[0]), static_cast<int>(half / 4 - gpuTexelBytes({s.textures[1]}, 2048) / 4));
    EXPECT_EQ(g.texels.size() * 4, half);
    EXPECT_EQ(g.texels[0], packTexel({0.5F, 0.5F, 0.5F}));
}

}  // namespace
}  // namespace qor::pathtrace
