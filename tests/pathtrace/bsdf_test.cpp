/*
 * Compares the two halves of the surface model, sampleBsdf and evalBsdf, on a flat surface whose
 * normal is +z. hemisphere integrates evalBsdf by brute force, sampledMean averages the weights of
 * drawn samples, and the two must meet, since a sample's weight is the value divided by its
 * density. Mirror and smooth glass draw delta directions, which no quadrature can find, so they
 * are checked sample by sample.
 */
#include "pathtrace/bsdf.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace qor::pathtrace {
namespace {

// With the normal along +z a unit direction's z is its cosine, so a negative z lies behind the
// surface.
Surf flatSurf(const Mat& m, float alpha, float alphaT)
{
    return Surf{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, m, m.color, alpha, alphaT, {1, 0, 0}, true, 0.0F};
}

V3 dirOf(float thetaDeg, float phiDeg)
{
    const float t = thetaDeg * kPi / 180.0F;
    const float p = phiDeg * kPi / 180.0F;
    return {std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)};
}

// ∫ f cos dω over the upper hemisphere by quadrature, and the integral of the pdf.
void hemisphere(const Surf& s, V3 wo, V3& integral, float& pdfIntegral)
{
    integral = {};
    pdfIntegral = 0;
    const int n = 600;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            // Cell midpoints, even in the cosine and not in the angle, so every cell has the same
            // solid angle dw: 600 × 1200 cells of π / 600² add up to 2π.
            const float ct = (i + 0.5F) / n;
            const float phi = (j + 0.5F) / (2 * n) * 2 * kPi;
            const float st = std::sqrt(1 - ct * ct);
            float pdf = 0;
            const V3 f = evalBsdf(s, wo, {st * std::cos(phi), st * std::sin(phi), ct}, pdf);
            const float dw = (1.0F / n) * (kPi / n);
            // evalBsdf's value already includes the cosine; multiplying by ct again would darken
            // the integral.
            integral += f * dw;
            pdfIntegral += pdf * dw;
        }
}

V3 sampledMean(const Surf& s, V3 wo, int n)
{
    V3 sum;
    for (int k = 0; k < n; ++k) {
        PixelRng rng;
        rngInit(rng, static_cast<std::uint64_t>(k), 9);
        V3 wi;
        V3 w;
        float pdf = 0;
        bool delta = true;
        // A refused sample counts as zero: it adds nothing to sum, yet the division below is still
        // by n. Dividing by the accepted count would make the mean too bright.
        if (!sampleBsdf(s, wo, rng, wi, w, pdf, delta)) continue;
        EXPECT_FALSE(delta);
        float evalPdf = 0;
        evalBsdf(s, wo, wi, evalPdf);
        EXPECT_NEAR(evalPdf / pdf, 1.0F, 1e-4F);
        sum += w;
    }
    return sum / static_cast<float>(n);
}

TEST(Bsdf, SamplingAndEvaluationAgreeForEveryLobedKind)
{
    Mat plastic = test::diffuse({0.6F, 0.3F, 0.2F});
    plastic.coat = 0.7F;
    plastic.alpha = 0.3F;
    Mat metal = test::diffuse({0.9F, 0.6F, 0.3F});
    metal.kind = MAT_METAL;
    Mat sheen = test::diffuse({0.2F, 0.2F, 0.5F});
    sheen.sheen = {0.5F, 0.4F, 0.3F};
    const struct {
        const Mat* m;
        float alpha, alphaT;
    } cases[] = {{&plastic, 0.3F, 0.3F}, {&metal, 0.2F, 0.5F}, {&metal, 0.6F, 0.6F}, {&sheen, 0.8F, 0.8F}};
    for (const auto& c : cases) {
        const Surf s = flatSurf(*c.m, c.alpha, c.alphaT);
        const V3 wo = dirOf(40, 20);
        V3 integral;
        float pdfIntegral = 0;
        hemisphere(s, wo, integral, pdfIntegral);
        // Less than 1 is allowed, because density may fall on directions under the surface, which
        // the quadrature leaves out; 0.001 is slack for the quadrature.
        EXPECT_LE(pdfIntegral, 1.001F);
        const V3 mean = sampledMean(s, wo, 60000);
        for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(mean[ch] / integral[ch], 1.0F, 0.03F) << c.m->kind << " " << ch;
        // Nothing reflects more than arrives.
        EXPECT_LE(maxc(integral), 1.0F) << c.m->kind;
    }
}

TEST(Bsdf, BelowTheSurfaceIsBlackWithNoDensity)
{
    const Mat m = test::diffuse({1, 1, 1});
    const Surf s = flatSurf(m, 0.5F, 0.5F);
    // 7 is a marker: the call has to overwrite it with 0 even when it returns black.
    float pdf = 7;
    EXPECT_EQ(evalBsdf(s, {0, 0, -1}, {0, 0, 1}, pdf), V3{});
    EXPECT_EQ(pdf, 0.0F);
    pdf = 7;
    EXPECT_EQ(evalBsdf(s, {0, 0, 1}, {0.6F, 0, -0.8F}, pdf), V3{});
    EXPECT_EQ(pdf, 0.0F);
}

TEST(Bsdf, MirrorReflectsOnlyFromItsFront)
{
    Mat m = test::diffuse({0.9F, 0.9F, 0.9F});
    m.kind = MAT_MIRROR;
    const Surf s = flatSurf(m, 0.0025F, 0.0025F);
    PixelRng rng;
    V3 wi;
    V3 w;
    float pdf = 0;
    bool delta = false;
    EXPECT_TRUE(sampleBsdf(s, dirOf(30, 0), rng, wi, w, pdf, delta));
    EXPECT_TRUE(delta);
    EXPECT_NEAR(wi.x, -dirOf(30, 0).x, 1e-6);
    EXPECT_EQ(rng.qmcDim, 0);  // mirrors draw nothing
    EXPECT_FALSE(sampleBsdf(s, {0.6F, 0, -0.8F}, rng, wi, w, pdf, delta));
}

TEST(Bsdf, ThinGlassPassesStraightThroughOrReflectsBySlabFresnel)
{
    EXPECT_NEAR(fresnelDielectric(1.0F, 1.5F), 0.04F, 1e-6);
    const float R = fresnelDielectric(1.0F, 1.5F);
    // A pane has two faces: summing the reflections between them gives 2R / (1 + R), which is 0.08
    // / 1.04 for R = 0.04.
    EXPECT_NEAR(2 * R / (1 + R), 0.0769231F, 1e-6);
    EXPECT_NEAR(fresnelDielectric(0.001F, 1.5F), 1.0F, 0.02F);
    Mat m = test::diffuse({0.8F, 0.9F, 1.0F});
    m.kind = MAT_GLASS;
    const Surf s = flatSurf(m, 0.0025F, 0.0025F);
    int transmitted = 0;
    for (const V3 wo : {dirOf(0, 0), -dirOf(0, 0)})
        for (int k = 0; k < 2000; ++k) {
            PixelRng rng;
            rngInit(rng, static_cast<std::uint64_t>(k), 1);
            V3 wi;
            V3 w;
            float pdf = 0;
            bool delta = false;
            ASSERT_TRUE(sampleBsdf(s, wo, rng, wi, w, pdf, delta));
            EXPECT_TRUE(delta);
            if (wi == -wo) {
                ++transmitted;
                // The weight is the bare colour, since choosing between the branches at random
                // already accounts for the Fresnel share.
                EXPECT_EQ(w, m.color);
            } else {
                EXPECT_EQ(wi, wo);  // reflected back at normal incidence
            }
        }
    EXPECT_NEAR(transmitted / 4000.0, 1.0 - 0.0769231, 0.015);
    // Rough glass keeps the side: transmission crosses the surface, reflection stays.
    const Surf rough = flatSurf(m, 0.3F, 0.3F);
    for (int k = 0; k < 200; ++k) {
        PixelRng rng;
        rngInit(rng, static_cast<std::uint64_t>(k), 2);
        V3 wi;
        V3 w;
        float pdf = 0;
        bool delta = false;
        // The direction comes from below the surface; unlike the mirror, glass accepts that side.
        ASSERT_TRUE(sampleBsdf(rough, {0.3F, 0, -0.954F}, rng, wi, w, pdf, delta));
        EXPECT_EQ(rng.qmcDim, 3);
        EXPECT_GT(std::fabs(wi.z), 0.0F);
    }
}

TEST(Bsdf, GgxAlbedoAndSheenStayInRange)
{
    EXPECT_FLOAT_EQ(ggxAlbedo(1.0F, 1.0F), 0.310F);
    EXPECT_FLOAT_EQ(ggxAlbedo(0.0F, 0.0F), 0.999F);
    for (float mu : {0.0F, 0.3F, 1.0F})
        for (float r : {0.0F, 0.5F, 2.0F}) {
            EXPECT_GE(sheenAlbedo(mu, r), 0.0F);
            EXPECT_LE(sheenAlbedo(mu, r), 1.0F);
        }
    // The normal straight down is the singular case of frames built with a division by 1 + z, so
    // it is checked by itself.
    EXPECT_NEAR(makeOnb({0, 0, -1}).t.x, 1.0F, 1e-6);
    const Onb f = makeOnb(safeNormalize({0.3F, -0.5F, 0.8F}));
    EXPECT_NEAR(dot(f.t, f.b), 0.0F, 1e-6);
    // t, b and n must be right-handed in that order; a flipped b would give −1.
    EXPECT_NEAR(dot(cross(f.t, f.b), f.n), 1.0F, 1e-5);
}

}  // namespace
}  // namespace qor::pathtrace
