#include "pathtrace/path_integrator.h"

#include <gtest/gtest.h>

#include "light_fixture.h"
#include "pathtrace/light_sampling.h"
#include "pathtrace/trace_prepare.h"
#include "scene/build/scene.h"
#include "scene_fixture.h"

namespace qor::pathtrace {
namespace {

// A large floor at y = 0 with material 0.
std::pair<std::vector<TriGeo>, std::vector<TriAttr>> floorPlane()
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    test::addQuad(geo, attr, {0, 0, 0}, {0, 0, 500}, {500, 0, 0}, 0);
    return {geo, attr};
}

void uniformSky(TraceScene& scene, float radiance)
{
    scene.env.width = 8;
    scene.env.height = 4;
    scene.env.pixels.assign(96, radiance);
    scene.env.buildDistribution();
    scene.envWeight = kPi / 4 * scene.env.avgLum;
}

// The mean radiance of n samples of the ray, each sample drawing after its first four numbers.
V3 meanRadiance(const PathIntegrator& in, V3 o, V3 d, int n, PathResult* last = nullptr)
{
    V3 sum;
    for (int k = 0; k < n; ++k) {
        PixelRng rng;
        rngInit(rng, static_cast<std::uint64_t>(k), 17);
        for (int j = 0; j < 4; ++j) rnd(rng);
        const PathResult r = tracePath(in, o, d, rng);
        sum += r.L;
        if (last != nullptr) *last = r;
    }
    return sum / static_cast<float>(n);
}

// ∫ f cos dω over the hemisphere for the view direction wo (local frame).
V3 reflectance(const Surf& s, V3 wo)
{
    V3 sum;
    const int n = 400;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 2 * n; ++j) {
            const float ct = (i + 0.5F) / n;
            const float phi = (j + 0.5F) / (2 * n) * 2 * kPi;
            const float st = std::sqrt(1 - ct * ct);
            float pdf = 0;
            sum += evalBsdf(s, wo, {st * std::cos(phi), st * std::sin(phi), ct}, pdf) * ((1.0F / n) * (kPi / n));
        }
    return sum;
}

TEST(PathIntegrator, DiffusePlaneUnderAUniformSkyReflectsItsAlbedo)
{
    auto [geo, attr] = floorPlane();
    TraceScene scene = test::sceneOf(geo, attr, {test::diffuse({0.5F, 0.25F, 0.8F})});
    uniformSky(scene, 2.0F);
    PathIntegrator in;
    in.scene = &scene;
    in.maxBounces = 3;
    const V3 o{0, 1, 0};
    const V3 d = safeNormalize({0.3F, -1, 0.1F});
    const V3 L = meanRadiance(in, o, d, 40000);
    const Surf s{{}, {0, 0, 1}, {0, 0, 1}, scene.materials[0], scene.materials[0].color, 1.0F, 1.0F, {}, false, 0.0F};
    const V3 expected = reflectance(s, {-d.x, -d.z, -d.y}) * 2.0F;
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(L[c] / expected[c], 1.0F, 0.02F) << c;
        // The plastic's specular layer keeps it within a few per cent of the plain albedo.
        EXPECT_NEAR(L[c] / (2.0F * scene.materials[0].color[c]), 1.0F, 0.1F) << c;
    }
}

TEST(PathIntegrator, SphereLampOverAPlaneGivesItsAnalyticIrradiance)
{
    auto [geo, attr] = floorPlane();
    TraceScene scene = test::sceneOf(geo, attr, {test::diffuse({0.6F, 0.6F, 0.6F})});
    const float h = 1.5F;
    scene.lights = {test::sphereLamp({0, h, 0}, 0.03F, {4, 4, 4})};
    PathIntegrator in;
    in.scene = &scene;
    in.maxBounces = 2;
    // The camera looks at the point below the lamp from the side.
    const V3 o{1.2F, 1.0F, 0.0F};
    const V3 d = safeNormalize(V3{0, 0, 0} - o);
    const V3 L = meanRadiance(in, o, d, 20000);
    // Irradiance of a sphere of intensity I at distance h: I / h²; reflected by f cos towards the camera.
    const Surf s{{}, {0, 0, 1}, {0, 0, 1}, scene.materials[0], scene.materials[0].color, 1.0F, 1.0F, {}, false, 0.0F};
    float pdf = 0;
    const V3 f = evalBsdf(s, {-d.x, -d.z, -d.y}, {0, 0, 1}, pdf);
    EXPECT_NEAR(L.x / (f.x * 4.0F / (h * h)), 1.0F, 0.02F);
}

TEST(PathIntegrator, MissesAndLampsReportTheirFeatures)
{
    TraceScene scene;
    uniformSky(scene, 0.7F);
    scene.lights = {test::sphereLamp({0, 0, -3}, 0.1F, {1, 1, 1})};
    PathIntegrator in;
    in.scene = &scene;
    PathResult r;
    meanRadiance(in, {0, 0, 0}, {0, 1, 0}, 1, &r);
    EXPECT_NEAR(r.L.x, 0.7F, 1e-5);
    EXPECT_EQ(r.albedo, (V3{1, 1, 1}));
    EXPECT_EQ(r.normal, V3{});
    EXPECT_EQ(r.depth, 0.0F);
    EXPECT_EQ(r.firstHit, 0.0F);
    meanRadiance(in, {0, 0, 0}, {0, 0, -1}, 1, &r);
    EXPECT_NEAR(r.L.x, 1.0F / (kPi * 0.01F), 1e-3);
    EXPECT_EQ(r.albedo, (V3{1, 1, 1}));
    EXPECT_EQ(r.normal, (V3{0, 0, 1}));
    EXPECT_NEAR(r.depth, 2.9F, 1e-5);
    EXPECT_EQ(r.firstHit, 0.0F);
}

TEST(PathIntegrator, MirrorsShowTheFeaturesOfWhatTheyReflectTinted)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    test::addQuad(geo, attr, {0, 0, -2}, {1, 0, 0}, {0, 1, 0}, 0);  // mirror ahead
    test::addQuad(geo, attr, {0, 0, 2}, {1, 0, 0}, {0, -1, 0}, 1);  // wall behind
    Mat mirror = test::diffuse({0.5F, 0.8F, 1.0F});
    mirror.kind = MAT_MIRROR;
    TraceScene scene = test::sceneOf(geo, attr, {mirror, test::diffuse({0.4F, 0.4F, 0.4F})});
    PathIntegrator in;
    in.scene = &scene;
    PathResult r;
    meanRadiance(in, {0.1F, 0.2F, 0}, {0, 0, -1}, 1, &r);
    EXPECT_NEAR(r.albedo.x, 0.2F, 1e-6);
    EXPECT_NEAR(r.albedo.y, 0.32F, 1e-6);
    EXPECT_EQ(r.normal, (V3{0, 0, -1}));
    EXPECT_NEAR(r.depth, 2.0F, 1e-6);
    EXPECT_EQ(r.firstHit, 1.0F);
}

TEST(PathIntegrator, CameraRaysPassHiddenSurfacesAndBounceRaysDoNot)
{
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    for (float z : {-1.0F, -1.5F, -2.0F}) test::addQuad(geo, attr, {0, 0, z}, {1, 0, 0}, {0, 1, 0}, 0);
    test::addQuad(geo, attr, {0, 0, -3}, {1, 0, 0}, {0, 1, 0}, 1);
    Mat hidden = test::diffuse({0, 0, 0});
    hidden.cameraHidden = 1;
    Mat back = test::diffuse({0.5F, 0.5F, 0.5F});
    back.firstHitMask = 1;
    TraceScene scene = test::sceneOf(geo, attr, {hidden, back});
    uniformSky(scene, 1.0F);
    PathIntegrator in;
    in.scene = &scene;
    PathResult r;
    meanRadiance(in, {0.1F, 0.2F, 0}, {0, 0, -1}, 1, &r);
    EXPECT_NEAR(r.depth, 3.0F, 1e-5);
    EXPECT_EQ(r.albedo, (V3{0.5F, 0.5F, 0.5F}));
    EXPECT_EQ(r.firstHit, 0.0F);
    // Seen from behind the back wall the hidden panes block the sky: bounce rays meet them.
    Mat white = test::diffuse({1, 1, 1});
    scene.materials[1] = white;
    const V3 open = meanRadiance(in, {0.1F, 0.2F, -2.5F}, {0, 0, -1}, 4000);
    scene.materials[0].cameraHidden = 0;
    const V3 shut = meanRadiance(in, {0.1F, 0.2F, -2.5F}, {0, 0, -1}, 4000);
    EXPECT_NEAR(open.x / shut.x, 1.0F, 0.05F);
}

// A lamp whose fixture the cut takes away with the ceiling: the camera, looking down past where the
// lamp hangs, sees the floor instead of the lamp's dark back; the floor's light is the same, as the
// lamp still lights it.
TEST(PathIntegrator, CameraRaysPassLampsHiddenFromTheCameraThatStillLight)
{
    auto [geo, attr] = floorPlane();
    TraceScene scene = test::sceneOf(geo, attr, {test::diffuse({0.6F, 0.6F, 0.6F})});
    PathIntegrator in;
    in.scene = &scene;
    in.maxBounces = 2;
    struct Case {
        std::uint8_t hidden;
        float depth;  ///< of the camera ray straight down from 3 m
    };
    std::vector<V3> floorLight;
    for (const Case c : {Case{0, 1.0F}, Case{1, 3.0F}}) {
        for (const Light& lamp : {test::spotLamp({0, 2, 0}, {0, -1, 0}, 0.1F, {4, 4, 4}),
                                  test::sphereLamp({0, 2, 0}, 0.1F, {4, 4, 4})}) {
            scene.lights = {lamp};
            scene.lights[0].cameraHidden = c.hidden;
            PathResult r;
            meanRadiance(in, {0, 3, 0}, {0, -1, 0}, 1, &r);
            EXPECT_NEAR(r.depth, lamp.type == LIGHT_SPHERE && c.hidden == 0 ? 0.9F : c.depth, 1e-4) << int(c.hidden);
        }
        scene.lights = {test::spotLamp({0, 2, 0}, {0, -1, 0}, 0.1F, {4, 4, 4})};
        scene.lights[0].cameraHidden = c.hidden;
        const V3 o{1.2F, 1.0F, 0.0F};
        floorLight.push_back(meanRadiance(in, o, safeNormalize(V3{0, 0, 0} - o), 20000));
    }
    ASSERT_GT(floorLight[0].x, 0.0F);
    EXPECT_NEAR(floorLight[1].x / floorLight[0].x, 1.0F, 0.01F);
}

TEST(PathIntegrator, TheInsideOfAWallBodyOpenedByTheCutShowsTheFlatSectionColour)
{
    // A closed wall body (material 0) whose near face is the cut's hidden copy (material 1); the camera
    // looks through that face at the back of the far one. Shut in by the hidden face, the inside gets
    // no light of its own.
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    test::addQuad(geo, attr, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1);
    test::addQuad(geo, attr, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, 0);
    test::addQuad(geo, attr, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0);
    test::addQuad(geo, attr, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0);
    test::addQuad(geo, attr, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 0);
    test::addQuad(geo, attr, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0);
    const V3 section{0.33F, 0.31F, 0.28F};
    Mat body = test::diffuse(section);
    body.shell = 1;
    Mat cut = body;
    cut.cameraHidden = 1;
    Mat wall = test::diffuse({0.7F, 0.7F, 0.7F});
    wall.shell = 1;
    TraceScene scene = test::sceneOf(geo, attr, {body, cut, wall});
    uniformSky(scene, 1.0F);
    lightSections(scene::Environment{}, scene);
    // The unused lighter wall colour is not the section's.
    EXPECT_EQ(scene.sectionColor, section);
    PathIntegrator in;
    in.scene = &scene;
    PathResult r;
    const V3 L = meanRadiance(in, {0.1F, 0.2F, 5}, {0, 0, -1}, 16, &r);
    // An upward face under a sky of radiance 1 gets irradiance π; the section is a fifth darker.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(L[c], 0.8F * section[c], 1e-4F) << c;
    EXPECT_EQ(r.albedo, section);
    EXPECT_EQ(r.normal, (V3{0, 1, 0}));
    EXPECT_NEAR(r.depth, 6.0F, 1e-5F);
    // Seen from outside the same faces shade as lit walls: a camera ray at the far face's front.
    const V3 outside = meanRadiance(in, {0.1F, 0.2F, -5}, {0, 0, 1}, 64, &r);
    EXPECT_EQ(r.normal, (V3{0, 0, -1}));
    EXPECT_GT(outside.x, 0.0F);
}

TEST(PathIntegrator, ClampingDropsNaNAndCapsOnlyRoughContributions)
{
    PathIntegrator in;
    in.clampLum = 2.0F;
    V3 L{1, 1, 1};
    clampAdd(in, L, {std::nanf(""), 1, 1}, false);
    EXPECT_EQ(L, (V3{1, 1, 1}));
    clampAdd(in, L, {100, 100, 100}, true);
    EXPECT_NEAR(lum(L), 3.0F, 1e-5);
    clampAdd(in, L, {100, 100, 100}, false);
    EXPECT_NEAR(L.x, 103.0F, 1e-4);
}

TEST(PathIntegrator, AirWithoutSunOrSpotsAddsNothing)
{
    auto [geo, attr] = floorPlane();
    TraceScene scene = test::sceneOf(geo, attr, {test::diffuse({0.5F, 0.5F, 0.5F})});
    scene.lights = {test::sphereLamp({0, 2, 0}, 0.1F, {5, 5, 5})};
    PathIntegrator in;
    in.scene = &scene;
    in.airSigma = 0.25F;
    PixelRng rng;
    EXPECT_EQ(airScatter(in, {0, 1, 0}, {1, 0, 0}, 10.0F, rng), V3{});
    // A spot beside the segment lights the air, in proportion to the scattering coefficient.
    scene.lights = {test::spotLamp({0, 2, 0}, {0, -1, 0}, 0.05F, {50, 50, 50})};
    V3 sum;
    for (int k = 0; k < 2000; ++k) {
        rngInit(rng, static_cast<std::uint64_t>(k), 1);
        sum += airScatter(in, {-3, 1, 0}, {1, 0, 0}, 6.0F, rng);
    }
    EXPECT_GT(sum.x, 0.0F);
    EXPECT_FLOAT_EQ(phaseHG(1.0F), 0.8775F / (4 * kPi * std::pow(1.1225F - 0.7F, 1.5F)));
}

TEST(PathIntegrator, OneBounceLetsLightInOnlyThroughTheSecondVertexDirectEstimate)
{
    // A floor lit only by light that the ceiling reflects: two surface vertices are enough.
    std::vector<TriGeo> geo;
    std::vector<TriAttr> attr;
    test::addQuad(geo, attr, {0, 0, 0}, {0, 0, 50}, {50, 0, 0}, 0);
    test::addQuad(geo, attr, {0, 3, 0}, {50, 0, 0}, {0, 0, 50}, 0);
    TraceScene scene = test::sceneOf(geo, attr, {test::diffuse({0.5F, 0.5F, 0.5F})});
    Light lamp = test::spotLamp({0, 2.9F, 0}, {0, 1, 0}, 0.05F, {10, 10, 10});
    scene.lights = {lamp};
    PathIntegrator in;
    in.scene = &scene;
    in.maxBounces = 1;
    EXPECT_GT(meanRadiance(in, {0.5F, 1, 0}, {0, -1, 0}, 2000).x, 0.0F);
    in.maxBounces = 0;
    EXPECT_EQ(meanRadiance(in, {0.5F, 1, 0}, {0, -1, 0}, 200).x, 0.0F);
}

}  // namespace
}  // namespace qor::pathtrace
