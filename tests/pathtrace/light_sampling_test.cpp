/*
 * Tests how lights are chosen, sampled and found again, mostly by reaching one quantity in two
 * ways or by comparing it with a value worked out by hand. selection weighs lamps, sun and
 * environment at a point, and its result feeds the portal and direct-light sampling. A density
 * returned with a sample must equal the one computed afterwards for the same direction, or
 * weighting the two strategies would bias the image. Scenes are filled in by hand, including
 * derived values such as envWeight, and only the shadow-ray test has triangles.
 */
#include "pathtrace/light_sampling.h"

#include <gtest/gtest.h>

#include "light_fixture.h"
#include "scene_fixture.h"

namespace qor::pathtrace {
namespace {

// The fields are filled by position, so a change in the order of Surf's members would shift these
// values. Both normals point up, and colour and roughness come straight from the material.
Surf upFacing(const Mat& m, V3 p)
{
    return Surf{p, {0, 1, 0}, {0, 1, 0}, m, m.color, m.alpha, m.alpha, {}, false, 0.0F};
}

// The direct light of one lamp at a point, estimated once by sampling the lamp and once by sampling
// the BSDF and looking for the lamp: both are unbiased, so their means agree.
TEST(LightSampling, LampAndBsdfSamplingGiveTheSameMean)
{
    Mat m = test::diffuse({0.7F, 0.7F, 0.7F});
    m.alpha = 0.2F;
    TraceScene scene;
    scene.lights = {test::rectLamp({0.3F, 1.0F, 0.1F}, {0, -1, 0}, {1, 0, 0}, 0.4F, 0.3F, {5, 5, 5}),
                    test::sphereLamp({-0.5F, 0.8F, 0.2F}, 0.2F, {3, 3, 3})};
    const Surf s = upFacing(m, {0, 0, 0});
    const Onb frame = makeOnb(s.ns);
    const V3 wo = toLocal(frame, safeNormalize({0.3F, 1, 0.2F}));
    for (const Light& lamp : scene.lights) {
        double viaLight = 0;
        double viaBsdf = 0;
        const int n = 200000;
        for (int k = 0; k < n; ++k) {
            PixelRng rng;
            // The loop index seeds the generator, so every run draws the same numbers and the
            // tolerance below cannot fail by chance.
            rngInit(rng, static_cast<std::uint64_t>(k), 3);
            LightSample ls;
            if (sampleLight(lamp, s.p, rnd(rng), rnd(rng), ls)) {
                float pb = 0;
                // No cosine is multiplied in here, so the two means can agree only if evalBsdf
                // already includes it.
                viaLight += lum(evalBsdf(s, wo, toLocal(frame, ls.wi), pb) * ls.Le) / ls.pdf;
                EXPECT_NEAR(lightPdf(lamp, s.p, s.p + ls.wi * ls.dist) / ls.pdf, 1.0F, 2e-3F);
            }
            V3 wiL;
            V3 w;
            float pdf = 0;
            bool delta = false;
            // A failed sample counts as zero. Both sums cover the same n tries, so n cancels in
            // the ratio below.
            if (!sampleBsdf(s, wo, rng, wiL, w, pdf, delta)) continue;
            // The scene holds just the lamp under test; otherwise the BSDF ray could find the
            // other lamp and add its light.
            TraceScene one;
            one.lights = {lamp};
            LightHit lh;
            intersectLights(one, s.p, toWorld(frame, wiL), 0.0F, false, lh);
            // w is already divided by the density, so it multiplies the radiance directly.
            if (lh.light >= 0) viaBsdf += lum(w * lh.Le);
        }
        EXPECT_NEAR(viaLight / viaBsdf, 1.0, 0.03) << lamp.type;
    }
}

TEST(LightSampling, SelectionSplitsLampsAndDaylightWhenAsked)
{
    TraceScene scene;
    scene.lights = {test::sphereLamp({0, 2, 0}, 0.05F, {10, 10, 10})};
    scene.sunOn = true;
    scene.sunDir = {0, 1, 0};
    scene.sunE = {1000, 1000, 1000};
    scene.envWeight = 3.0F;
    LightSel sel = selection(scene, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(sel.lampCount, 1);
    // The lamp's power is 4π × 10 and it hangs 2 above the point, which leaves 10 / 2² = 2.5. The
    // sun counts with half its 1000, so daylight adds up to 500 + 3 = 503.
    EXPECT_NEAR(sel.lamps, 10.0F / 4.0F, 1e-5);
    EXPECT_FLOAT_EQ(sel.sun, 500.0F);
    EXPECT_FLOAT_EQ(sel.env, 3.0F);
    EXPECT_FLOAT_EQ(sel.lampDen, sel.lamps);
    EXPECT_FLOAT_EQ(sel.dayDen, 503.0F);
    // Without the split, lamps and daylight share one denominator, 2.5 + 503 = 505.5.
    scene.splitLights = false;
    sel = selection(scene, {0, 0, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(sel.lampDen, sel.lamps + 503.0F);
    EXPECT_FLOAT_EQ(sel.dayDen, sel.lampDen);
    // Only the first 80 lamps are selectable; a lamp behind the point keeps its floor.
    scene.lights.assign(90, test::sphereLamp({0, -2, 0}, 0.05F, {1, 1, 1}));
    sel = selection(scene, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(sel.lampCount, 80);
    // The lamps now lie below the surface, where the cosine is negative; a floor of 0.02 replaces
    // it, giving 0.02 × 1 / 4 = 0.005.
    EXPECT_NEAR(sel.w[0], 0.02F / 4.0F, 1e-6);
    EXPECT_GE(sel.w[0], 0.001F * scene.lights[0].power / (4 * kPi * 4));
}

TEST(LightSampling, PortalsServeOnlyTheirRoomAndDimASunThatMissesThem)
{
    TraceScene scene;
    scene.env.width = 1;
    scene.env.height = 1;
    scene.env.pixels = {2, 2, 2};
    scene.env.avgLum = 2.0F;
    scene.envWeight = kPi / 4 * 2.0F;
    scene.sunOn = true;
    scene.sunDir = safeNormalize({1, 1, 0});
    scene.sunE = {100, 100, 100};
    // A window in the wall x = 2, facing into the room towards −x.
    Portal p{{2, 1.5F, 0}, {0, 0, 0.5F}, {0, 0.5F, 0}, {-1, 0, 0}, 1.0F, {-2, 0, -2}, {2, 3, 2}};
    scene.portals = {p};
    // From (0, 1, 0) the line towards the sun meets the wall x = 2 at height 3, above the window,
    // which spans 1 to 2.
    LightSel inside = selection(scene, {0, 1, 0}, {0, 1, 0});
    EXPECT_TRUE(inside.portal);
    EXPECT_GT(inside.env, 0.0F);
    // The sun from (1, 1, 0) passes the window from (0, 1, 0)? It leaves the room above it: 5 %.
    EXPECT_NEAR(inside.sun, 100 * std::sqrt(0.5F) * 0.5F * 0.05F, 1e-3);
    // x = 5 lies outside the portal's box, which ends at 2, so the environment keeps its plain
    // weight.
    LightSel outside = selection(scene, {5, 1, 0}, {0, 1, 0});
    EXPECT_FALSE(outside.portal);
    EXPECT_FLOAT_EQ(outside.env, scene.envWeight);
    // A point whose sun line crosses the window keeps the sun.
    LightSel lit = selection(scene, {1.5F, 1.0F, 0}, {0, 1, 0});
    // From (1.5, 1, 0) the line reaches x = 2 at height 1.5, the middle of the window, so the
    // factor 0.05 is not applied.
    EXPECT_NEAR(lit.sun, 100 * std::sqrt(0.5F) * 0.5F, 1e-3);
    // Sampling through the portal: its density is that of portalPdf, and directions beside it have none.
    LightSample ls;
    ASSERT_TRUE(samplePortal(scene, inside, {0, 1, 0}, {0, 1, 0}, 0.0F, 0.3F, 0.8F, inside.env, ls));
    EXPECT_FLOAT_EQ(ls.pdf, portalPdf(scene, {0, 1, 0}, {0, 1, 0}, ls.wi, inside.env));
    // Straight up runs parallel to the window and never crosses it.
    EXPECT_EQ(portalPdf(scene, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, inside.env), 0.0F);
    EXPECT_EQ(envDirPdf(scene, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, inside), 0.0F);
}

TEST(LightSampling, NothingToSampleAddsNothing)
{
    TraceScene scene;
    PathIntegrator in;
    in.scene = &scene;
    const Mat m = test::diffuse({1, 1, 1});
    const Surf s = upFacing(m, {0, 0, 0});
    const LightSel sel = selection(scene, s.p, s.ns);
    EXPECT_EQ(sel.lampDen, 0.0F);
    EXPECT_EQ(sel.dayDen, 0.0F);
    V3 L;
    PixelRng rng;
    // Both denominators are zero, so a division by either would put a NaN into L and the
    // comparison below would fail.
    sampleDirect(in, sel, s, makeOnb(s.ns), {0, 0, 1}, {1, 1, 1}, false, L, rng);
    EXPECT_EQ(L, V3{});
    EXPECT_NEAR(balance(2.0F, 0.0F), 1.0F, 1e-6);
}

TEST(LightSampling, SphereLampsGiveNoSampleFromInside)
{
    const Light l = test::sphereLamp({0, 0, 0}, 0.5F, {1, 1, 1});
    LightSample ls;
    // The point is 0.1 from the centre of a sphere of radius 0.5. The density for it must be zero
    // as well, in step with the missing sample.
    EXPECT_FALSE(sampleLight(l, {0.1F, 0, 0}, 0.5F, 0.5F, ls));
    EXPECT_EQ(lightPdf(l, {0.1F, 0, 0}, {0.5F, 0, 0}), 0.0F);
}

TEST(LightSampling, SpotsShowTheirLensGlowFromTheFrontAndNothingFromBehind)
{
    TraceScene scene;
    Light spot = test::spotLamp({0, 2, 0}, {0, -1, 0}, 0.05F, {10, 10, 10});
    // The profile has one entry per degree from the axis, 0 to 180.
    spot.profile.assign(181, 0.0F);
    spot.profile[0] = spot.profile[1] = 1.0F;  // a 1° beam
    scene.lights = {spot};
    LightHit front;
    intersectLights(scene, {0.01F, 0, 0}, safeNormalize({0.0F, 1, 0}), 0, false, front);
    ASSERT_EQ(front.light, 0);
    EXPECT_NEAR(front.seen.x, 10.0F * 1.0F / spot.area, 1e-2);
    LightHit offBeam;
    // This ray meets the lamp at 45° from its axis, where the profile is zero. The lamp gives no
    // light that way, yet 0.02 of its intensity stays visible as a glow.
    intersectLights(scene, {-1.0F, 1.0F, 0}, safeNormalize({1.0F, 1.0F, 0}), 0, false, offBeam);
    ASSERT_EQ(offBeam.light, 0);
    EXPECT_EQ(offBeam.Le, V3{});
    EXPECT_NEAR(offBeam.seen.x, 10.0F * 0.02F / spot.area, 1e-3);
    LightHit behind;
    // From behind, the lamp is still recorded as hit, but it shows black.
    intersectLights(scene, {0, 3, 0}, {0, -1, 0}, 0, false, behind);
    EXPECT_EQ(behind.light, 0);
    EXPECT_EQ(behind.seen, V3{});
}

TEST(LightSampling, ShadowRaysDimThroughEachGlassTriangleAndStopAtAnythingElse)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    Mat glass = test::diffuse({0.5F, 1.0F, 1.0F});
    glass.kind = MAT_GLASS;
    test::addQuad(geo, attr, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0);
    test::addQuad(geo, attr, {0, 1.01F, 0}, {1, 0, 0}, {0, 0, 1}, 0);
    test::addQuad(geo, attr, {0, 3, 0}, {1, 0, 0}, {0, 0, 1}, 1);
    const TraceScene scene = test::sceneOf(geo, attr, {glass, test::diffuse({1, 1, 1})});
    // Each triangle crossed multiplies by 0.9 times the glass colour: 0.9 × 0.5 = 0.45 in red,
    // squared for the two sheets. Length 2 ends short of the opaque quad at height 3; length 4
    // reaches it.
    const V3 tr = transmittance(scene, {0.3F, 0, 0.1F}, {0, 1, 0}, 2.0F);
    EXPECT_NEAR(tr.x, 0.45F * 0.45F, 1e-6);
    EXPECT_NEAR(tr.y, 0.81F, 1e-6);
    EXPECT_EQ(transmittance(scene, {0.3F, 0, 0.1F}, {0, 1, 0}, 4.0F), V3{});
    EXPECT_EQ(transmittance(TraceScene{}, {0, 0, 0}, {0, 1, 0}, 4.0F), (V3{1, 1, 1}));
}

}  // namespace
}  // namespace qor::pathtrace
