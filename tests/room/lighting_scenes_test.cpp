/*
 * Checks the built-in lighting scenes: their order and values, lookup by id, and what applying one
 * does to a room's current lighting. Lookup returns a pointer into the one shared list, and
 * applying a scene returns a new SceneLighting that mixes scene values with kept ones. Whole
 * structs are compared, so a field that changes unexpectedly fails a test even if no line names
 * it.
 */
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "room/lighting_scenes.h"

using namespace qor::model;

TEST(LightingScene, BuiltInScenesInOrder)
{
    const auto& scenes = lightingScenes();
    ASSERT_EQ(scenes.size(), 3u);
    const struct {
        const char* id;
        const char* title;
        bool sun;
        double hour;
        double skyIntensity;
        bool lampsOn;
    } expected[] = {
        {"day", "Дневной", true, 13, 1.0, false},
        {"evening", "Вечерний", false, 20.5, 0.35, true},
        {"bathroom", "Свет ванной", false, 12, 0.12, true},
    };
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const auto& e = expected[i];
        // Fields not set here keep their defaults, so the comparison also demands that a scene
        // leaves those at their defaults.
        SceneLighting lighting;
        lighting.sun = e.sun;
        lighting.hour = e.hour;
        lighting.skyIntensity = e.skyIntensity;
        lighting.lampsOn = e.lampsOn;
        lighting.preset = e.id;
        EXPECT_EQ(scenes[i].id, e.id);
        EXPECT_EQ(scenes[i].title, e.title);
        EXPECT_EQ(scenes[i].lighting, lighting) << e.id;
    }
    EXPECT_EQ(scenes[2].description, "Споты и подсветка, окружение слабое");
}

TEST(LightingScene, LookupByWholeIdFromAnyThread)
{
    const LightingScene* seen[2] = {};
    std::thread a([&] { seen[0] = findLightingScene("evening"); });
    std::thread b([&] { seen[1] = findLightingScene("evening"); });
    a.join();
    b.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    // The pointer refers to the list entry itself, not to a copy made per call.
    EXPECT_EQ(seen[0], &lightingScenes()[1]);
    EXPECT_EQ(findLightingScene("Evening"), nullptr);
    EXPECT_EQ(findLightingScene("eve"), nullptr);
}

TEST(LightingScene, ApplyKeepsTheSiteAndEnvironment)
{
    // The values are chosen to differ from what the scene gives, so a kept field and a reset one
    // can be told apart.
    SceneLighting current;
    current.day = 300;
    current.latitude = 40;
    current.north = 10;
    current.ev = 9;
    current.exposureComp = 2;
    current.manualSun = true;
    current.sunAzimuth = 100;
    current.sunElevation = 5;
    current.hdri = "studio.hdr";
    current.hdriRotation = 45;
    current.hdriIntensity = 3;
    current.landscape = "sea";
    current.autoExposure = false;
    current.sky = false;

    // Start from the scene and put back the fields that survive. The HDRI file and its rotation
    // are kept, but its intensity returns to 1; ev is kept, but the exposure compensation returns
    // to 0.
    SceneLighting expected = findLightingScene("evening")->lighting;
    expected.day = 300;
    expected.latitude = 40;
    expected.north = 10;
    expected.ev = 9;
    expected.hdri = "studio.hdr";
    expected.hdriRotation = 45;
    expected.landscape = "sea";
    const SceneLighting applied = applyLightingScene(current, "evening");
    EXPECT_EQ(applied, expected);
    EXPECT_FALSE(applied.sun);
    EXPECT_EQ(applied.hour, 20.5);
    EXPECT_EQ(applied.skyIntensity, 0.35);
    EXPECT_TRUE(applied.lampsOn && applied.sky && applied.autoExposure);
    EXPECT_FALSE(applied.manualSun);
    EXPECT_EQ(applied.sunAzimuth, 225.0);
    EXPECT_EQ(applied.sunElevation, 35.0);
    EXPECT_EQ(applied.exposureComp, 0.0);
    EXPECT_EQ(applied.hdriIntensity, 1.0);
    EXPECT_EQ(applied.preset, "evening");

    // An unknown id changes nothing, not even the fields a known scene would reset.
    EXPECT_EQ(applyLightingScene(current, "night"), current);
}
