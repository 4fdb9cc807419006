// Exposure metering and white balance: blocks, albedo independence, the room zone and window
// views, the panorama band, the highlight guard, the adaptation matrix and the starting record.

#include <gtest/gtest.h>

#include <cmath>

#include "pathtrace/display_picture.h"
#include "pathtrace/exposure.h"
#include "scene/build/scene.h"

using namespace qor;
using namespace qor::pathtrace;
using namespace qor::pathtrace::detail;

namespace {

// A frame of one sample per pixel: lit by irradiance level, albedo per pixel, normals facing.
Accum litFrame(int w, int h, float level, const std::function<float(int, int)>& albedo)
{
    Accum a;
    a.allocate(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * w + x;
            const float al = albedo(x, y);
            for (int c = 0; c < 3; ++c) {
                // Colour is light times albedo, so dividing the two gives the level back whatever
                // the albedo is. The tests below rely on this.
                a.color[3 * p + c] = level * al;
                a.albedo[3 * p + c] = al;
            }
            a.normal[3 * p + 2] = 1.0F;
            a.depth[p] = 2.0F;
            a.samples[p] = 1.0F;
        }
    return a;
}

}  // namespace

TEST(ExposureMeter, EmptyOrIncoherentFramesFail)
{
    Accum a;
    a.allocate(48, 24);
    double ev = 5.0;
    EXPECT_FALSE(meterBlocks(a, {}, ev, nullptr));
    a = litFrame(48, 24, 4.0F, [](int, int) { return 0.5F; });
    // Samples and colours are still good here; zero normals alone make the frame unusable.
    std::fill(a.normal.begin(), a.normal.end(), 0.0F);
    EXPECT_FALSE(meterBlocks(a, {}, ev, nullptr));
    // A failed metering leaves the caller's value alone.
    EXPECT_EQ(ev, 5.0);
}

TEST(ExposureMeter, TwoFramesDifferingOnlyInAlbedoMeterToOneEv)
{
    const Accum dark = litFrame(96, 54, 8.0F, [](int x, int y) { return 0.12F + 0.01F * static_cast<float>((x + y) % 7); });
    const Accum white = litFrame(96, 54, 8.0F, [](int x, int) { return 0.8F - 0.001F * static_cast<float>(x % 5); });
    double a = 0.0, b = 0.0;
    std::uint64_t blocks = 0;
    ASSERT_TRUE(meterBlocks(dark, {}, a, &blocks));
    ASSERT_TRUE(meterBlocks(white, {}, b, nullptr));
    EXPECT_EQ(blocks, 48U * 27U);  // 96 / 48 = blocks of 2 pixels
    EXPECT_NEAR(a, b, 1e-6);
    // Both frames are lit at 8, so both give log2(8 / 1.08), about 2.89, though their albedos are
    // near 0.15 and 0.8.
    EXPECT_NEAR(a, std::log2(8.0 / 1.08), 1e-6);
}

TEST(ExposureMeter, HighlightGuardAndSmallFrames)
{
    double ev = 0.0;
    std::uint64_t blocks = 0;
    const Accum small = litFrame(47, 20, 2.0F, [](int, int) { return 1.0F; });
    ASSERT_TRUE(meterBlocks(small, {}, ev, &blocks));
    EXPECT_EQ(blocks, 47U * 20U);  // one pixel per block
    // Luminance 2 at ev log2(2/1.08) shows at 2 × 1.08 / 2 / 1.2 = 0.9: no pull back.
    EXPECT_NEAR(ev, std::log2(2.0 / 1.08), 1e-9);
    // Albedo 4 lifts the shown luminance to 8 while the light stays 2, so only the highlight guard
    // can change the result. The scale at the base value is 0.45, 8 shows at 3.6, and log2(3.6) =
    // 1.85 is capped at one stop: about 1.89 instead of 0.89.
    const Accum bright = litFrame(47, 20, 2.0F, [](int, int) { return 4.0F; });
    ASSERT_TRUE(meterBlocks(bright, {}, ev, nullptr));
    const double base = std::log2(2.0 / 1.08);
    EXPECT_NEAR(ev, base + std::clamp(std::log2(exposureScale(base) * 8.0), 0.0, 1.0), 1e-9);
}

TEST(ExposureMeter, RoomZoneBandAndWindowView)
{
    // The band is symmetric about the middle of the picture: the centres of rows 149 and 362 both
    // lie 106.5 rows from 256.
    EXPECT_TRUE(panoramaBand(149, 512));
    EXPECT_FALSE(panoramaBand(148, 512));
    EXPECT_TRUE(panoramaBand(362, 512));
    EXPECT_FALSE(panoramaBand(363, 512));
    // The contour is a list of x, z pairs, here a floor of 4 by 3 m. A point must be clear of the
    // wall by a small margin, which lies between 4 and 6 mm.
    const std::vector<double> room = {0, 0, 4, 0, 4, 3, 0, 3};
    EXPECT_FALSE(insideRoom({0.004F, 1, 1}, room, 2.7));
    EXPECT_TRUE(insideRoom({0.006F, 1, 1}, room, 2.7));
    EXPECT_FALSE(insideRoom({2, 2.8F, 1}, room, 2.7));
    EXPECT_FALSE(insideRoom({5, 1, 1}, room, 2.7));
    // A camera inside the room looking at its far wall meters the room alone.
    PhotoSettings s;
    s.roomContour = room;
    s.roomHeight = 2.7;
    PhotoCamera cam;
    cam.eye[0] = 2;
    cam.eye[1] = 1.5;
    cam.eye[2] = 2.5;
    cam.target[0] = 2;
    cam.target[1] = 1.5;
    cam.target[2] = 0;
    const CameraFrame frame = makeCameraFrame(cam, 64, 36);
    // The depth of 2 puts the central hit at z = 0.5, still in front of the far wall at z = 0.
    Accum a = litFrame(64, 36, 4.0F, [](int, int) { return 0.5F; });
    ExposureState state;
    state.autoExposure = true;
    applyAutoExposure(a, frame, s, state);
    EXPECT_TRUE(state.metered);
    EXPECT_NEAR(state.ev, std::log2(4.0 / 1.08), 1e-9);
    // Deep hits in the centre (a window view, ten times brighter) raise the value.
    for (int y = 8; y < 28; ++y)
        for (int x = 16; x < 48; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * 64 + x;
            // Depth 30 carries these hits far beyond the room. Colour 20 over albedo 0.5 is a
            // light of 40 against the room's 4, so the expected value moves from 1.89 to 5.21.
            a.depth[p] = 30.0F;
            for (int c = 0; c < 3; ++c) a.color[3 * p + c] = 20.0F;
        }
    ExposureState window = state;
    applyAutoExposure(a, frame, s, window);
    EXPECT_NEAR(window.ev, std::log2(40.0 / 1.08), 1e-9);
    ExposureState off;
    off.autoExposure = true;
    // With fine metering off the call leaves the state unmetered, even though automatic exposure
    // is on.
    s.fineMetering = false;
    applyAutoExposure(a, frame, s, off);
    EXPECT_FALSE(off.metered);
}

TEST(WhiteBalance, AdaptationAndStartingRecord)
{
    float m[9];
    // Two ways to get the identity: an illuminant that is already neutral at any strength, and a
    // coloured one at strength 0.
    for (const auto& [ill, d] : {std::pair{V3{1, 1, 1}, 0.7F}, std::pair{V3{1.4F, 1.0F, 0.5F}, 0.0F}}) {
        adaptationMatrix(ill, d, m);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[i], i % 4 == 0 ? 1.0F : 0.0F, 1e-4F);
    }
    adaptationMatrix({1.4F, 1.0F, 0.5F}, 1.0F, m);
    // The row-major matrix applied to the illuminant itself; at full strength its three channels
    // must come out equal.
    const float out[3] = {m[0] * 1.4F + m[1] + m[2] * 0.5F, m[3] * 1.4F + m[4] + m[5] * 0.5F, m[6] * 1.4F + m[7] + m[8] * 0.5F};
    EXPECT_NEAR(out[0] / out[1], 1.0F, 0.01F);
    EXPECT_NEAR(out[2] / out[1], 1.0F, 0.01F);
    scene::Scene sc;
    scene::Light lamp;
    lamp.kelvin = 3000.0F;
    lamp.intensity = 3000.0F;
    sc.lights.push_back(lamp);
    PhotoSettings s;
    const ExposureState auto4587 = makeExposureState(sc, s, true);
    PhotoSettings fixed;
    // This undoes a shift of 15 percent of the way to 6500 K: the setting is 4250, and 4250 + 0.15
    // × 2250 = 4587.5. Equal matrices then show that the automatic record starts from the same
    // temperature.
    fixed.whiteBalanceK = 4587.5 - (6500.0 - 4587.5) * 0.15 / 0.85;  // shifts to 4587.5 itself
    fixed.exposureEv = 9.0;
    const ExposureState manual = makeExposureState(sc, fixed, false);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(auto4587.whiteMatrix[i], manual.whiteMatrix[i], 1e-5F);
    EXPECT_TRUE(auto4587.autoWhite && auto4587.autoExposure && !auto4587.fixedEv);
    // The automatic record starts at 7 before any frame is metered; the manual one takes the value
    // from the settings.
    EXPECT_EQ(auto4587.ev, 7.0);
    EXPECT_FALSE(manual.autoWhite || manual.autoExposure);
    EXPECT_EQ(manual.ev, 9.0);
}

TEST(WhiteBalance, MeteredFromTheFrame)
{
    Accum a = litFrame(40, 20, 1.0F, [](int, int) { return 0.5F; });
    for (std::size_t p = 0; p < 800; ++p) a.color[3 * p + 2] *= 0.5F;  // a warm light on grey
    ExposureState state;
    EXPECT_FALSE(meterWhiteBalance(a, 0, state, false));
    ASSERT_TRUE(meterWhiteBalance(a, 1, state, false));
    // The blue row of the matrix applied to the frame's colour (0.5, 0.5, 0.25).
    const float b = state.whiteMatrix[6] * 0.5F + state.whiteMatrix[7] * 0.5F + state.whiteMatrix[8] * 0.25F;
    EXPECT_GT(b, 0.3F);  // blue raised towards grey
    // Surfaces this dark are not used for metering, so the call fails and the matrix keeps its
    // starting values.
    std::fill(a.albedo.begin(), a.albedo.end(), 0.01F);
    ExposureState untouched;
    EXPECT_FALSE(meterWhiteBalance(a, 1, untouched, false));
    EXPECT_EQ(untouched.whiteMatrix[0], 1.0F);
}

// A camera outside the room, the near walls cut away: most of the frame is a bright backdrop (here
// even with surfaces of its own), and the metered value still follows the room's surfaces.
TEST(ExposureMeter, ThroughTheCutawayTheRoomIsMeteredNotTheBackdrop)
{
    PhotoSettings s;
    s.roomContour = {0, 0, 4, 0, 4, 3, 0, 3};
    s.roomHeight = 2.7;
    PhotoCamera cam;
    cam.eye[0] = 2, cam.eye[1] = 5, cam.eye[2] = 9;
    cam.target[0] = 2, cam.target[1] = 1, cam.target[2] = 1.5;
    const int w = 96, h = 54;
    const CameraFrame frame = makeCameraFrame(cam, w, h);
    Accum a = litFrame(w, h, 4.0F, [](int, int) { return 0.5F; });
    int roomPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t p = static_cast<std::size_t>(y) * w + x;
            // The pixel centre is mapped to −1..1 with y pointing up: pixel (0, 0) of 96 × 54
            // becomes about (−0.99, 0.98).
            const Ray r = cameraRay(frame, 2.0F * (x + 0.5F) / w - 1.0F, 1.0F - 2.0F * (y + 0.5F) / h, 0.5F, 0.5F);
            // The eye is at height 5, so only rays going down reach the plane at 1 m with a
            // positive t.
            const float t = (1.0F - r.o.y) / r.d.y;  // the room's surfaces at 1 m over its floor
            if (t > 0.0F && insideRoom(r.o + r.d * t, s.roomContour, s.roomHeight)) {
                a.depth[p] = t;
                ++roomPixels;
                continue;
            }
            a.depth[p] = 40.0F;
            // Over albedo 0.5 this reads as a light of 120, thirty times the room's 4. Metering
            // the backdrop would give about 6.8 instead of 1.89.
            for (int c = 0; c < 3; ++c) a.color[3 * p + c] = 60.0F;
        }
    // Guards the setup: the room must cover more than a twentieth of the frame but less than half,
    // or the test would not show the room winning over a larger backdrop.
    ASSERT_GT(roomPixels, w * h / 20);
    ASSERT_LT(roomPixels, w * h / 2);
    ExposureState state;
    state.autoExposure = true;
    applyAutoExposure(a, frame, s, state);
    EXPECT_TRUE(state.metered);
    EXPECT_NEAR(state.ev, std::log2(4.0 / 1.08), 0.05);
}
