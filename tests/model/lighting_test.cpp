/*
 * Checks the plain helpers and records behind the lighting model without any JSON: kind names, the
 * exposure limit, the defaults and equality of the scene record, and the range of plan
 * coordinates. Most tests run a table of inputs and print the failing entry. Equality gets its own
 * test because other tests compare whole records and would miss a change in a member that the
 * comparison skipped.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/floor_plan.h"
#include "model/lighting.h"

using namespace qor::model;

TEST(LightKindNames, ReadExactNamesOnly)
{
    const struct {
        const char* name;
        LightKind kind;
    } known[] = {{"spot", LightKind::Spot},     {"surface", LightKind::Surface}, {"pendant", LightKind::Pendant},
                 {"strip", LightKind::Strip},   {"mirror", LightKind::Mirror},   {"sconce", LightKind::Sconce}};
    for (const auto& c : known) {
        // Starting from a different kind shows that a successful lookup really writes its result.
        LightKind kind = LightKind::Strip;
        EXPECT_TRUE(lightKindFromName(c.name, kind)) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        EXPECT_STREQ(lightKindName(c.kind), c.name);
    }
    // Near misses in case, length and leading space must fail and leave the output argument as it
    // was, so a caller can set a fallback before the call.
    for (const char* name : {"Spot", "SCONCE", "", "spots", "spo", " strip"}) {
        LightKind kind = LightKind::Mirror;
        EXPECT_FALSE(lightKindFromName(name, kind)) << name;
        EXPECT_EQ(kind, LightKind::Mirror) << name;
    }
    // Values outside the enumerators still give a usable name instead of a null pointer or a read
    // past a table.
    EXPECT_STREQ(lightKindName(static_cast<LightKind>(-1)), "spot");
    EXPECT_STREQ(lightKindName(static_cast<LightKind>(6)), "spot");
}

// Finite values are limited to -3 through 3, so 5 gives 3. Non-finite ones give 0 and not the
// nearest limit: a plain min/max clamp would turn infinity into 3.
TEST(Exposure, ClampsToThreeStops)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        double out;
    } cases[] = {{std::nan(""), 0}, {inf, 0}, {-inf, 0}, {5, 3},     {-4.5, -3},
                 {3, 3},            {-3, -3}, {1.5, 1.5}, {-0.25, -0.25}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(clampExposure(c.in), c.out) << c.in;
}

TEST(SceneLightingRecord, DefaultsInDeclarationOrder)
{
    // Designated initialisers compile only in declaration order, so this also fixes the order.
    const SceneLighting expected{.sun = true,
                                 .hour = 13.0,
                                 .day = 172,
                                 .latitude = 55.75,
                                 .north = 90.0,
                                 .manualSun = false,
                                 .sunAzimuth = 225.0,
                                 .sunElevation = 35.0,
                                 .sky = true,
                                 .skyIntensity = 1.0,
                                 .hdri = "",
                                 .hdriRotation = 0.0,
                                 .hdriIntensity = 1.0,
                                 .landscape = "",
                                 .autoExposure = true,
                                 .ev = 7.0,
                                 .exposureComp = 0.0,
                                 .lampsOn = true,
                                 .preset = ""};
    EXPECT_EQ(SceneLighting{}, expected);
}

// Each entry changes one member of a default record, so a member left out of the comparison fails
// at its own index. A new member needs a new entry here, or nothing checks that it is compared.
TEST(SceneLightingRecord, EqualOnlyWhenEveryMemberIsEqual)
{
    const std::function<void(SceneLighting&)> changes[] = {
        [](SceneLighting& l) { l.sun = false; },           [](SceneLighting& l) { l.hour = 13.5; },
        [](SceneLighting& l) { l.day = 1; },               [](SceneLighting& l) { l.latitude = 0; },
        [](SceneLighting& l) { l.north = 0; },             [](SceneLighting& l) { l.manualSun = true; },
        [](SceneLighting& l) { l.sunAzimuth = 180; },      [](SceneLighting& l) { l.sunElevation = 10; },
        [](SceneLighting& l) { l.sky = false; },           [](SceneLighting& l) { l.skyIntensity = 2; },
        [](SceneLighting& l) { l.hdri = "a.hdr"; },        [](SceneLighting& l) { l.hdriRotation = 90; },
        [](SceneLighting& l) { l.hdriIntensity = 0.5; },   [](SceneLighting& l) { l.landscape = "sea"; },
        [](SceneLighting& l) { l.autoExposure = false; },  [](SceneLighting& l) { l.ev = 8; },
        [](SceneLighting& l) { l.exposureComp = -1; },     [](SceneLighting& l) { l.lampsOn = false; },
        [](SceneLighting& l) { l.preset = "day"; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SceneLighting changed;
        changes[i](changed);
        EXPECT_FALSE(changed == SceneLighting{}) << "member " << i;
        // The copy must equal its source; without this check a comparison that returned false for
        // everything would pass.
        EXPECT_TRUE(changed == SceneLighting(changed)) << "member " << i;
    }
    // Members are compared as numbers and not as bytes, so a record holding NaN differs from its
    // own copy.
    SceneLighting nan;
    nan.hdriRotation = std::nan("");
    EXPECT_FALSE(nan == SceneLighting(nan));
}

// Both limits are inclusive. std::nextafter gives the smallest double above 1e9, so the test fails
// if the limit is loosened by any amount.
TEST(PlanCoordinate, FiniteAndWithinBillionMillimetres)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        bool valid;
    } cases[] = {{0, true},   {-2500.5, true}, {1e9, true},  {-1e9, true},       {std::nextafter(1e9, 2e9), false},
                 {-1e10, false}, {inf, false},   {-inf, false}, {std::nan(""), false}};
    for (const auto& c : cases) EXPECT_EQ(isValidCoordinate(c.v), c.valid) << c.v;
}
