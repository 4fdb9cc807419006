// The light list, room bounce, lamp exposure, daylight regimes, window lights, lamp shadow slots and
// the contact light, with the figures of their rules.
#include <cmath>

#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "lit_room_fixture.h"

namespace qor::viewport {
namespace {

// Builds a point light whose intensity is its flux spread evenly over the full sphere, flux / 4π,
// so 500 gives about 39.8.
scene::Light lamp(int kind, Float3 position, float flux)
{
    scene::Light l;
    l.kind = kind;
    l.position = position;
    l.flux = flux;
    l.intensity = flux / 12.566F;
    return l;
}

scene::Scene lampScene(std::vector<scene::Light> lights)
{
    scene::Scene s = test::litRoom();
    // Without portals the room gets no sky lights or sun patch, so lightCount in these tests
    // counts lamps alone.
    s.portals.clear();
    s.lights = std::move(lights);
    return s;
}

TEST(Lights, NoLampsMeansNeutralStatistics)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    b->setScene(lampScene({}));
    EXPECT_EQ(b->lightCount, 0);
    EXPECT_FALSE(b->hasLamps);
    EXPECT_EQ(b->lampKelvin, 6500.0);
    EXPECT_EQ(b->lampTint, (Float3{1.0F, 1.0F, 1.0F}));
    EXPECT_EQ(b->lampGain, 1.0F);
    EXPECT_EQ(b->bounceCount, 0);
    // -2 stands for the sun and -1 for no contact light; with no lamps, the summed sun colour
    // decides between them.
    EXPECT_EQ(b->contactLightIndex(), b->sunColor[0] + b->sunColor[1] + b->sunColor[2] > 0.002F ? -2 : -1);
}

TEST(Lights, KindsProfilesStripsAndLimits)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Light spot = lamp(0, {1, 2.5F, -1}, 500);
    spot.beamAngle = 36.0F;
    scene::Light strip = lamp(2, {2, 2.5F, -1}, 300);
    strip.halfLength = 0.0F;
    strip.axis = {1, 0, 0};
    scene::Light other = lamp(7, {3, 2.5F, -1}, 200);
    b->setScene(lampScene({spot, strip, other}));
    // Three lights go in and two are listed: the one of kind 7 is left out, yet its 200 still
    // counts in lampLumens, 500 + 300 + 200 = 1000.
    ASSERT_EQ(b->lightCount, 2);
    // Half the beam angle in radians: 36° / 2 = 18° = 0.3142.
    EXPECT_NEAR(b->lightDir[0][3], 0.3142F, 1e-4F);
    EXPECT_EQ(b->lightPos[0][3], 1.0F);
    EXPECT_EQ(b->lightPos[1][3], 2.0F);
    // The strip's zero half length is raised to 0.005, so its length is 0.01 and the division by π
    // · length stays finite, about 9549.
    EXPECT_NEAR(b->lightColor[1][0], 300.0F / (3.14159265F * 0.01F), 0.5F);
    EXPECT_EQ(b->lightTangent[1], (Float4{1, 0, 0, 0.005F}));
    EXPECT_NEAR(b->lampProfiles[90], 0.0F, 1e-6F);  // the spot's profile row
    // Profiles lie in rows of 181 entries, one row per listed light, so this is the middle entry
    // of the strip's row.
    EXPECT_EQ(b->lampProfiles[181 + 90], 1.0F);
    EXPECT_NEAR(b->lampLumens, 1000.0, 1e-9);  // the unknown kind is not drawn but counts

    std::vector<scene::Light> many;
    for (int i = 0; i < 40; ++i) many.push_back(lamp(1, {0.1F * float(i), 2.5F, -1}, 10));
    b->setScene(lampScene(many));
    // The list stops at 32 lights, while the lumens still sum over all 40 lamps: 40 · 10 = 400.
    EXPECT_EQ(b->lightCount, 32);
    EXPECT_NEAR(b->lampLumens, 400.0, 1e-6);
}

TEST(Lights, LampExposureAndWhiteBalance)
{
    GlBackend b;
    b.hasLamps = true;
    b.lampLumens = 1000.0;
    b.lampKelvin = 3000.0;
    b.lampBounds.extend({0, 2, 0});
    b.lampBounds.extend({1, 2, -2});
    b.lampExposure();
    EXPECT_NEAR(b.lampGain, 0.01262F, 1e-5F);
    // The white point moves 15% of the way from the lamps' 3000 K to 6500 K, measured in mireds:
    // 333.3 - 0.15 · 179.5 = 306.4, about 3264 K. The environment tint below keeps the unshifted
    // 3000 K.
    const auto c = scene::kelvinToRgb(1e6 / (333.333 + (153.846 - 333.333) * 0.15));
    EXPECT_NEAR(b.whiteBalance[0], 1.0F / c[0], 1e-4F);
    EXPECT_NEAR(b.envTint[2], scene::kelvinToRgb(3000.0)[2], 1e-4F);
}

TEST(Lights, RoomBounceBoxesAndSkyFlags)
{
    GlBackend b;
    scene::Scene s;
    for (int i = 0; i < 10; ++i) {
        s.roomBoxes.push_back({{float(5 * i), 0, -3}, {float(5 * i + 4), 2.7F, 0}});
        // Rooms are 4 wide and start every 5, so lamp i can fall only into room i, and only
        // because each box is grown by 0.05 on every side.
        s.lights.push_back(lamp(1, {float(5 * i) - 0.05F, 2.5F, -1}, 100));  // 5 cm outside the wall
    }
    scene::Portal unassigned;
    // The window names no room, and even the last bounce box then has its sky flag set.
    // setRoomBounce reads the windows from the backend, not from the scene passed in.
    b.windows = {unassigned};
    b.setRoomBounce(s);
    // Ten rooms are given and eight are kept.
    EXPECT_EQ(b.bounceCount, 8);
    EXPECT_EQ(b.bounceSky[7], 1.0F);
    EXPECT_EQ(b.bounceMin[0], (Float3{-0.05F, -0.05F, -3.05F}));
    // The area comes from the room's own 4 × 2.7 × 3 box, not the grown one: 61.8, so the bounce
    // is 75 / 15.45, about 4.85.
    const double area = 2.0 * (4 * 2.7 + 2.7 * 3 + 3 * 4);
    EXPECT_NEAR(b.bounceColor[0][0], 100.0 * 0.75 / (area * 0.25), 1e-3);
    b.windows.clear();
    b.setRoomBounce(s);
    EXPECT_EQ(b.bounceSky[0], 0.0F);
}

TEST(Daylight, WindowAndStudioRegimes)
{
    GlBackend* b = test::sharedBackend();
    ASSERT_NE(b, nullptr);
    scene::Scene s = test::litRoom();
    s.lights.clear();
    b->setScene(s);
    EXPECT_TRUE(b->outdoor);
    EXPECT_EQ(b->lightCount, 5);
    EXPECT_GT(b->sunColor[0], 0.0F);
    scene::Environment env = s.environment;
    env.sun = false;
    b->setEnvironment(env);
    EXPECT_EQ(b->lightCount, 4);  // sky lights stay, no sun patch
    EXPECT_EQ(b->sunColor, (Float3{0, 0, 0}));
    // The unary plus turns both lambdas into the same function pointer type, which the braced list
    // needs. Each change starts from the scene's own environment, so they don't add up.
    for (const auto change : {+[](scene::Environment& e) { e.sky = false; }, +[](scene::Environment& e) { e.hdri = "x.hdr"; }}) {
        env = s.environment;
        change(env);
        b->setEnvironment(env);
        EXPECT_FALSE(b->outdoor);
        EXPECT_EQ(b->lightCount, 0);
        EXPECT_EQ(b->mirrorClearColor, (Float3{0.05F, 0.05F, 0.05F}));
        EXPECT_EQ(b->landGain, (Float3{0, 0, 0}));
        EXPECT_EQ(b->sunSoft, 0.05F);
        // The studio sun stands at least 35° above the horizon.
        EXPECT_GE(b->sunDir[1], std::sin(35.0F * 3.14159265F / 180.0F) - 1e-5F);
    }
    env.exposureComp = 5.0F;
    b->setEnvironment(env);
    // Exposure compensation is clamped to the range -3 to 3.
    EXPECT_EQ(b->exposureComp, 3.0F);
    env.exposureComp = -4.0F;
    b->setEnvironment(env);
    EXPECT_EQ(b->exposureComp, -3.0F);
}

TEST(Daylight, SunPatchOfAWindowWithoutRoomStaysUnboundedAtFloorZero)
{
    GlBackend b;
    scene::Portal w = test::litRoom().portals[0];
    // An empty room box means no room: the patch then takes height 0 as its floor and gets a box
    // of 10000 as its bound.
    w.roomMin = w.roomMax = {0, 0, 0};
    scene::Portal tiny = w;
    tiny.u = {0.004F, 0, 0};
    tiny.v = {0, 0.004F, 0};
    b.windows = {w, tiny};
    b.environment = test::litRoom().environment;
    const Float3 s = b.environment.sunDirection;
    b.addWindowLights(s, 10.0F, 1.0F);
    ASSERT_EQ(b.lightCount, 5);  // the tiny window adds nothing
    const Float4 patch = b.lightPos[4];
    // Follows the sun ray from the window's centre down 1.5 to the floor; with s[1] = 0.5, t would
    // be 3. The patch light itself sits 0.3 above that point.
    const float t = 1.5F / s[1];
    EXPECT_NEAR(patch[0], 2.1F - s[0] * t, 1e-4F);
    EXPECT_NEAR(patch[1], 0.3F, 1e-6F);
    EXPECT_NEAR(patch[2], -s[2] * t, 1e-4F);
    EXPECT_EQ(b.lightBoxMax[4], (Float3{10000, 10000, 10000}));
    // Low sun, or sun behind the window: no patch.
    b.lightCount = 0;
    b.addWindowLights({0, 0.01F, 1}, 10.0F, 1.0F);
    b.addWindowLights({0, 0.5F, -0.8F}, 10.0F, 1.0F);
    // addWindowLights appends to the list, so two calls with four sky lights each and no patch
    // make 8.
    EXPECT_EQ(b.lightCount, 8);
}

TEST(LampShadows, FourCubesNoLongStripsNoBlackLamps)
{
    GlBackend b;
    // Fills the light arrays directly, so chooseShadowLamps can be tested without a scene; the
    // kind goes into the position's fourth component.
    const auto setLamp = [&b](int i, float kind, float colour, float halfLength) {
        b.lightPos[std::size_t(i)] = {0, 2, 0, kind};
        b.lightColor[std::size_t(i)] = {colour, colour, colour};
        b.lightTangent[std::size_t(i)] = {0.02F, 0, 0, halfLength};
    };
    for (int i = 0; i < 5; ++i) setLamp(i, 0.0F, 10.0F, 0.0F);
    b.lampShadowCount = 5;
    b.chooseShadowLamps();
    EXPECT_EQ(b.lampCubeCount, 4);
    // A slot of -1 means no shadow cube: of 32 slots, four are taken and 28 stay at -1.
    EXPECT_EQ(std::count(b.lampShadowSlot.begin(), b.lampShadowSlot.end(), -1.0F), 28);
    // The strip with half length 0.25 is too long for a cube although it is the brightest; the one
    // with 0.2 still gets one, and the black lamp gets none.
    setLamp(0, 2.0F, 50.0F, 0.25F);
    setLamp(1, 2.0F, 40.0F, 0.2F);
    setLamp(2, 0.0F, 0.0F, 0.0F);
    b.lampShadowCount = 3;
    b.chooseShadowLamps();
    EXPECT_EQ(b.lampShadowSlot[0], -1.0F);
    EXPECT_EQ(b.lampShadowSlot[1], 0.0F);
    EXPECT_EQ(b.lampShadowSlot[2], -1.0F);
    // The contact light is the lamp that holds a shadow slot, not the brighter strip without one.
    EXPECT_EQ(b.contactLightIndex(), 1);
    b.lampShadowsOn = false;
    EXPECT_EQ(b.contactLightIndex(), -1);
    b.sunColor = {1, 0, 0};
    // The sun is chosen even while lamp shadows are off.
    EXPECT_EQ(b.contactLightIndex(), -2);
}

}  // namespace
}  // namespace qor::viewport
