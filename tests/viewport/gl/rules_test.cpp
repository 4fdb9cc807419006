// The backend's decisions that need no driver: refused context versions, the shader header, where
// anisotropic filtering is used, the ambient-occlusion kernel, exposure values, the sun shadow fit and
// roof caps, and the frustum test.
#include <cmath>

#include <gtest/gtest.h>

#include "viewport/gl_backend.h"
#include "viewport/gl_rules.h"

namespace qor::viewport {
namespace {

TEST(GlRules, RefusesContextsBelowThreeThreeAndEveryEsContext)
{
    // The whole text is compared, so a change of wording in glVersionError has to be made here
    // too. The five characters "%1.%2" are replaced by the version numbers.
    const std::string message = "Для 3D нужен OpenGL 3.3 (драйвер даёт %1.%2). Обновите драйвер видеокарты.";
    struct Case {
        int major, minor;
        bool es;
        const char* numbers;
    };
    // An ES context is refused by its kind, with the same message as an old desktop one.
    for (const Case& c : {Case{3, 2, false, "3.2"}, Case{2, 1, false, "2.1"}, Case{3, 0, true, "3.0"},
                          Case{3, 2, true, "3.2"}}) {
        std::string expected = message;
        expected.replace(expected.find("%1.%2"), 5, c.numbers);
        EXPECT_EQ(glVersionError(c.major, c.minor, c.es), expected) << c.numbers << (c.es ? " ES" : "");
    }
    // An empty string means the context is accepted; 3.3 itself is the lowest that passes.
    EXPECT_EQ(glVersionError(3, 3, false), "");
    EXPECT_EQ(glVersionError(4, 0, false), "");
}

TEST(GlRules, BounceVolumeCodeNeedsMoreThanSixteenUnits)
{
    // OpenGL 3.3 guarantees just sixteen texture units to a fragment shader, numbered 0 to 15, and
    // the bounce volume sits on unit 16. The define must come after the #version line, which GLSL
    // wants first.
    EXPECT_EQ(programHeader(16), "#version 330 core\n");
    EXPECT_EQ(programHeader(32), "#version 330 core\n#define QOR_VOL 1\n");
}

TEST(GlRules, AnisotropicFilteringOffOnlyOnTheSoftwareRenderer)
{
    struct Case {
        const char* renderer;
        bool bounded;
    };
    // The AMD driver's name also contains "LLVM", so matching that word alone would take a
    // hardware driver for the software one. An empty name counts as hardware.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", false}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
                          Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true}, Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", true},
                          Case{"", true}})
        EXPECT_EQ(anisotropicFilterBounded(c.renderer), c.bounded) << c.renderer;
}

TEST(GlRules, OcclusionKernelIsFixedAndGrowsOutwards)
{
    const auto& k = ssaoKernel();
    // The first sample is pinned to fixed numbers, so a kernel that differs between runs or after
    // a change to its generator fails here.
    EXPECT_NEAR(k[0][0], -0.0787760, 1e-5);
    EXPECT_NEAR(k[0][1], -0.0794092, 1e-5);
    EXPECT_NEAR(k[0][2], 0.0502358, 1e-5);
    for (std::size_t i = 0; i < k.size(); ++i) {
        // Sample i has a length between half and the whole of 0.15 + 0.85 t², which gathers the
        // early samples near the point. For i = 0 that is 0.075 to 0.15, and the pinned sample is
        // about 0.123 long; for i = 6, t = 0.5 and the range is 0.181 to 0.3625.
        const double t = double(i) / 12.0;
        const double len = std::hypot(k[i][0], k[i][1], k[i][2]);
        EXPECT_GT(k[i][2], 0.0F) << i;  // the hemisphere above the surface
        EXPECT_LE(len, 0.15 + 0.85 * t * t + 1e-6) << i;
        EXPECT_GE(len, 0.5 * (0.15 + 0.85 * t * t) - 1e-6) << i;
    }
}

TEST(GlRules, ExposureManualAutomaticAndSunny)
{
    // The backend is never given a context: toneValues works from plain fields alone.
    GlBackend backend;
    FrameInput frame;
    frame.view.exposure = 1.1;
    backend.autoExposure = false;
    EXPECT_FLOAT_EQ(backend.toneValues(frame).exposure, 1.1F);  // EV 7, no compensation: the view's factor
    // The expected value follows view exposure × 2^(7 − ev + compensation), here 1.1 × 2^(7 − 8 +
    // 1) = 1.1.
    backend.ev = 8.0F;
    backend.exposureComp = 1.0F;
    EXPECT_FLOAT_EQ(backend.toneValues(frame).exposure, 1.1F);  // one stop up, one stop down
    backend.autoExposure = true;
    // In automatic mode neither the view's 1.1 nor ev counts, which leaves 2^1 = 2.
    EXPECT_FLOAT_EQ(backend.toneValues(frame).exposure, 2.0F);  // automatic: the compensation only
    EXPECT_FLOAT_EQ(backend.toneValues(frame).key, 0.3F);
    EXPECT_FLOAT_EQ(backend.toneValues(frame).shoulder, 0.76F);
    // The lower key, 0.3 × 0.55 = 0.165, and the earlier shoulder need both outdoor and the sun;
    // either one missing brings back the standard values.
    backend.outdoor = true;
    EXPECT_NEAR(backend.toneValues(frame).key, 0.165F, 1e-6);
    EXPECT_FLOAT_EQ(backend.toneValues(frame).shoulder, 0.6F);
    backend.environment.sun = false;  // the same windows with the sun off: full key, standard shoulder
    EXPECT_FLOAT_EQ(backend.toneValues(frame).key, 0.3F);
    EXPECT_FLOAT_EQ(backend.toneValues(frame).shoulder, 0.76F);
}

// Where a point lands in the shadow map's clip space.
Vec3 clipOf(const SunShadowFit& fit, Vec3 p) { return fit.viewProj.transformPoint(p); }

TEST(GlRules, SunShadowFitsTheBoundsOrFiveMetresWithout)
{
    // An empty box has no usable radius, so the fit falls back to 5 m around the origin: 10 m
    // across 2048 texels, and a depth of three radii, 15 m.
    const SunShadowFit empty = fitSunShadow(Box3{}, {0.3F, 0.8F, 0.5F});
    EXPECT_FLOAT_EQ(empty.texel, 10.0F / 2048.0F);
    EXPECT_FLOAT_EQ(empty.depth, 15.0F);
    const Vec3 origin = clipOf(empty, {0, 0, 0});
    EXPECT_NEAR(origin.x, 0.0, 1e-9);
    EXPECT_NEAR(origin.y, 0.0, 1e-9);

    Box3 room;
    room.extend({0, 0, -2});
    room.extend({3, 2.7, 0});
    // A sun straight overhead is parallel to the usual up vector, whose cross product with it is
    // zero. The fit needs another up axis for this case, or the matrix fills with NaN, which the
    // isfinite check below would catch.
    const SunShadowFit fit = fitSunShadow(room, {0.0F, 1.0F, 0.0F});  // straight overhead
    const double r = room.radius();
    EXPECT_NEAR(fit.texel, 2 * r / 2048, 1e-7);
    EXPECT_NEAR(fit.depth, 3 * r, 1e-5);
    for (const Vec3 corner : {room.min, room.max, Vec3{0, 2.7, -2}, Vec3{3, 0, 0}}) {
        const Vec3 c = clipOf(fit, corner);
        for (const double v : {c.x, c.y, c.z}) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_LE(std::abs(v), 1.0);
        }
    }
    // The direction points from the scene to the sun, and a smaller clip z means nearer to it.
    EXPECT_LT(clipOf(fit, {1.5, 2.7, -1}).z, clipOf(fit, {1.5, 0, -1}).z);  // the top is nearer the sun
}

TEST(GlRules, RoofCapsOverRoomsOrBoundsAndNoneWithoutEither)
{
    const std::vector<std::pair<scene::Float3, scene::Float3>> rooms = {{{0, 0, -2}, {3, 2.7F, 0}}};
    Box3 bounds;
    bounds.extend({-1, 0, -3});
    bounds.extend({4, 3, 1});
    // One cap is two triangles, 6 vertices × 3 floats = 18. Over a room it reaches 0.25 m past
    // each side and lies 5 mm above the top: x from 0 − 0.25 to 3 + 0.25, y at 2.7 + 0.005. With
    // rooms given, the bounds add no cap of their own.
    const std::vector<float> caps = sunCapVertices(rooms, bounds);
    ASSERT_EQ(caps.size(), 18U);
    const float first[9] = {-0.25F, 2.705F, -2.25F, 3.25F, 2.705F, -2.25F, 3.25F, 2.705F, 0.25F};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(caps[static_cast<std::size_t>(i)], first[i], 1e-6) << i;
    // Over the bounds the cap keeps the 5 mm lift but has no margin at the sides, so it starts at
    // exactly −1 and −3.
    const std::vector<float> overBounds = sunCapVertices({}, bounds);
    ASSERT_EQ(overBounds.size(), 18U);
    EXPECT_FLOAT_EQ(overBounds[0], -1.0F);
    EXPECT_FLOAT_EQ(overBounds[1], 3.005F);
    EXPECT_FLOAT_EQ(overBounds[2], -3.0F);
    EXPECT_TRUE(sunCapVertices({}, Box3{}).empty());
}

TEST(GlRules, FrustumTestCullsOnlyBoxesOutsideOnePlane)
{
    GlBackend backend;
    OrbitCamera camera;  // looks at the origin from 5 m
    // The view matrix is applied to a point first, then the projection.
    const Mat4 vp = camera.projectionMatrix(1.0, 0.1, 100.0).multiply(camera.viewMatrix());
    const auto box = [](Vec3 lo, Vec3 hi) {
        DrawItem item;
        item.boundsMin = {float(lo.x), float(lo.y), float(lo.z)};
        item.boundsMax = {float(hi.x), float(hi.y), float(hi.z)};
        return item;
    };
    const Vec3 eye = camera.eye();
    // Twice the way from target to eye, added to the eye, lands 10 m behind it on the view axis.
    const Vec3 behind = eye + (eye - camera.target) * 2.0;
    const DrawItem hidden = box(behind - Vec3{0.1, 0.1, 0.1}, behind + Vec3{0.1, 0.1, 0.1});
    EXPECT_FALSE(backend.isCulled(hidden));  // culling off
    const std::array<float, 16> m = vp.toFloats();
    backend.setCullMatrix(m.data());
    EXPECT_TRUE(backend.isCulled(hidden));
    EXPECT_FALSE(backend.isCulled(box({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5})));
    // A box is culled only when all its corners lie outside the same plane. This one has corners
    // on both sides of the planes, and the long one below has its two ends outside different
    // planes, so testing corners singly would wrongly drop it.
    EXPECT_FALSE(backend.isCulled(box(eye - Vec3{1, 1, 1}, eye + Vec3{1, 1, 1})));       // around the eye
    EXPECT_FALSE(backend.isCulled(box({-50, -0.1, -0.1}, {50, 0.1, 0.1})));             // across the view
    // A null matrix switches culling off again, and even the box behind the eye is kept.
    backend.setCullMatrix(nullptr);
    EXPECT_FALSE(backend.isCulled(hidden));
}

}  // namespace
}  // namespace qor::viewport
