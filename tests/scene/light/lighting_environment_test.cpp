/*
 * Checks the two steps from lighting settings to daylight: environmentFromLighting, also reached
 * through applyLighting, fills an Environment, and daylightParams derives level, colour balance
 * and exposure key from it. sunAt makes input for the first step and dayAt for the second, so the
 * second is tested without relying on the first. The first step writes into an existing
 * Environment, so some tests fill fields beforehand to see which ones stay as they were.
 */
#include "scene/light/lighting_environment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/light/color_temperature.h"

namespace qor::scene {
namespace {

model::SceneLighting sunAt(double elevation, double skyIntensity = 1.0)
{
    model::SceneLighting lighting;
    lighting.manualSun = true;
    lighting.sunAzimuth = 180.0;
    lighting.sunElevation = elevation;
    lighting.north = 90.0;
    lighting.skyIntensity = skyIntensity;
    return lighting;
}

TEST(EnvironmentFromLighting, SunIlluminanceFollowsTheAirMass)
{
    // Illuminance is proportional to skyIntensity, so half the sky at 10° gives 39450 / 2 = 19725
    // lux. It rises with elevation because the light then crosses less air.
    const struct {
        double elevation, skyIntensity, lux;
    } cases[] = {{10, 1, 39450}, {10, 0.5, 19725}, {30, 1, 83900}, {90, 1, 103360}};
    for (const auto& c : cases) {
        Environment e;
        environmentFromLighting(sunAt(c.elevation, c.skyIntensity), e);
        EXPECT_NEAR(e.sunIlluminance, c.lux, c.lux * 0.002) << c.elevation;
        EXPECT_NEAR(e.sunElevation(), c.elevation, 1e-3);
    }
}

TEST(EnvironmentFromLighting, SunColourWarmsTowardsTheHorizon)
{
    Environment high, low;
    environmentFromLighting(sunAt(60), high);
    environmentFromLighting(sunAt(5), low);
    EXPECT_EQ(high.sunColor, kelvinToRgb(5800));
    // The temperature climbs from 2200 K at the horizon by 3600 K × sin(elevation) / 0.6: at 5°
    // that is about 2723 K. The share stops at 1, so from roughly 37° upwards it stays at 5800 K,
    // as it does for the 60° case.
    EXPECT_EQ(low.sunColor, kelvinToRgb(2200 + 3600 * std::sin(5 * std::acos(-1.0) / 180) / 0.6));
}

TEST(EnvironmentFromLighting, NoSunLightLeavesTheColourButSetsTheDirection)
{
    auto off = sunAt(40);
    off.sun = false;
    auto night = sunAt(40);
    night.sky = false;
    // Four ways to have no direct sun: on the horizon, below it, sun switched off, sky switched
    // off. The colour set beforehand must survive each of them, while the illuminance is reset to
    // 0 and the direction is still written with unit length.
    for (const auto& lighting : {sunAt(0), sunAt(-10), off, night}) {
        Environment e;
        e.sunColor = {0.1F, 0.2F, 0.3F};
        e.sunIlluminance = 5.0F;
        environmentFromLighting(lighting, e);
        EXPECT_EQ(e.sunIlluminance, 0.0F);
        EXPECT_EQ(e.sunColor, (Float3{0.1F, 0.2F, 0.3F}));
        const double len = std::hypot(e.sunDirection[0], e.sunDirection[1], e.sunDirection[2]);
        EXPECT_NEAR(len, 1.0, 1e-6);
        EXPECT_NEAR(e.sunElevation(), lighting.sunElevation, 1e-3);
    }
}

TEST(EnvironmentFromLighting, CopiesPanoramaAndExposureAndKeepsTheRest)
{
    auto lighting = sunAt(30);
    lighting.hdri = "studio.hdr";
    lighting.hdriRotation = 45;
    lighting.hdriIntensity = 2;
    lighting.autoExposure = false;
    lighting.ev = 9.5;
    lighting.exposureComp = -1;
    Scene scene;
    // The lighting settings do not supply these two fields, so applyLighting must leave the values
    // set here.
    scene.environment.closedRoom = true;
    scene.environment.landscapeView = "view.jpg";
    applyLighting(lighting, scene);
    const Environment& e = scene.environment;
    EXPECT_EQ(e.hdri, "studio.hdr");
    EXPECT_EQ(e.hdriRotation, 45.0F);
    EXPECT_EQ(e.hdriIntensity, 2.0F);
    EXPECT_FALSE(e.autoExposure);
    EXPECT_EQ(e.ev, 9.5F);
    EXPECT_EQ(e.exposureComp, -1.0F);
    EXPECT_TRUE(e.closedRoom);
    EXPECT_EQ(e.landscapeView, "view.jpg");
}

Environment dayAt(float elevationDeg, float skyIntensity)
{
    Environment e;
    const float r = elevationDeg * std::acos(-1.0F) / 180.0F;
    // The y axis points up, so the sine of the elevation is the y part. The sun and sky switches
    // keep their defaults, and tests turn them off where needed.
    e.sunDirection = {std::cos(r), std::sin(r), 0.0F};
    e.skyIntensity = skyIntensity;
    return e;
}

TEST(DaylightParams, DayFollowsTheSunsHeight)
{
    const Daylight high = daylightParams(dayAt(40, 2), false);
    EXPECT_FLOAT_EQ(high.kelvin, 6500);
    EXPECT_FLOAT_EQ(high.level, 2);
    // The balance is the daylight colour divided by that of 6500 K, channel by channel, so a high
    // sun gives 1 in all three.
    for (float b : high.balance) EXPECT_NEAR(b, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(high.backdrop, 1);
    EXPECT_NEAR(high.exposureKey, 0.21, 1e-6);

    const Daylight low = daylightParams(dayAt(-10, 2), false);
    EXPECT_FLOAT_EQ(low.kelvin, 3400);
    // With the sun at −10° only 0.03 of the sky intensity is left: 2 × 0.03 = 0.06.
    EXPECT_NEAR(low.level, 0.06, 1e-6);
    const Float3 warm = kelvinToRgb(3400), white = kelvinToRgb(6500);
    EXPECT_NEAR(low.balance[0], warm[0] / white[0], 1e-6);
    EXPECT_NEAR(low.balance[2], warm[2] / white[2], 1e-6);
}

TEST(DaylightParams, NightAndNegativeSky)
{
    Environment night = dayAt(40, 0);
    night.sky = false;
    const Daylight dark = daylightParams(night, false);
    // Switching off the sky alone makes it night, even with the sun at 40°. The level does not
    // drop to 0 although skyIntensity is 0.
    EXPECT_NEAR(dark.level, 0.004, 1e-7);
    EXPECT_EQ(dark.balance, (Float3{0.62F, 0.76F, 1.0F}));
    EXPECT_FLOAT_EQ(dark.kelvin, 12000);
    EXPECT_NEAR(dark.exposureKey, 0.1104, 1e-6);
    EXPECT_NEAR(dark.backdrop, 0.1036, 1e-6);
    // The second argument tells whether lamps are lit; at night that raises the exposure key from
    // 0.1104 to 0.17.
    const Daylight lit = daylightParams(night, true);
    EXPECT_NEAR(lit.exposureKey, 0.17, 1e-6);
    EXPECT_TRUE(lit.lampsOn);

    // A negative sky intensity gives level 0, not a negative one.
    EXPECT_FLOAT_EQ(daylightParams(dayAt(40, -3), false).level, 0.0F);
}

TEST(DaylightParams, SunSwitchChangesOnlyTheFill)
{
    Environment e = dayAt(10, 1);
    const Daylight on = daylightParams(e, false);
    e.sun = false;
    const Daylight off = daylightParams(e, false);
    EXPECT_FLOAT_EQ(off.level, on.level);
    EXPECT_FLOAT_EQ(on.fill, on.level);
    // Without the sun the fill drops to 55 % of the level, and the level itself stays.
    EXPECT_FLOAT_EQ(off.fill, on.level * 0.55F);
}

}  // namespace
}  // namespace qor::scene
