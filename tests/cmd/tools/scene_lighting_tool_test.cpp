/*
 * Runs scene.setLighting on a project and reads back the stored lighting, the history label and
 * the warnings. Calls within one test build on each other, so a later check often depends on an
 * hour, a sun or a preset left by an earlier call. The tests cover how a preset mixes with single
 * arguments, when the sun is computed or set by hand, and which input is refused.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/light_tool_fixture.h"
#include "model/catalog.h"
#include "room/lighting_scenes.h"
#include "room/sun.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Compared as a whole text, so the tool's wording and this constant have to change together.
constexpr const char* kBelowHorizon = "солнце за горизонтом в это время — в кадре будут только светильники и сумерки";

struct SceneLightingTool : LightToolFixture {
    // Refers to the live project: a write through it sets up a starting state without adding a
    // history step.
    model::SceneLighting& lighting() { return project.lighting; }
    api::CallResult set(json params) { return ok("scene.setLighting", std::move(params)); }
};

TEST_F(SceneLightingTool, NoArgumentsKeepTheLighting)
{
    // A preset id is in place because edits clear it; an empty call must not count as an edit.
    lighting().preset = "day";
    const model::Project before = project;
    const api::CallResult call = set(json::object());
    EXPECT_EQ(call.label, "Освещение сцены");
    EXPECT_TRUE(call.warnings.empty());
    EXPECT_TRUE(project == before);
}

TEST_F(SceneLightingTool, APresetKeepsTheSiteEnvironmentAndManualExposure)
{
    model::SceneLighting& l = lighting();
    l.day = 200;
    l.latitude = 45;
    l.north = 30;
    l.hdri = "env.hdr";
    l.hdriRotation = 15;
    l.landscape = "sea";
    l.ev = 9;
    l.exposureComp = 1;
    const model::Project before = project;
    set({{"preset", "evening"}});
    // Starts from the scene's own table entry and puts back only what the preset must leave alone.
    // The compensation of 1 set above is not put back, so the scene's value has to replace it.
    model::SceneLighting expected = model::findLightingScene("evening")->lighting;
    expected.day = 200;
    expected.latitude = 45;
    expected.north = 30;
    expected.hdri = "env.hdr";
    expected.hdriRotation = 15;
    expected.landscape = "sea";
    expected.ev = 9;
    EXPECT_EQ(lighting(), expected);
    // Fixed figures are checked as well, because the comparison above would still pass if the
    // table entry itself changed.
    EXPECT_FALSE(lighting().sun);
    EXPECT_EQ(lighting().hour, 20.5);
    EXPECT_EQ(lighting().skyIntensity, 0.35);
    EXPECT_TRUE(lighting().lampsOn);
    EXPECT_EQ(lighting().preset, "evening");
    expectUndoRedo(before);
}

TEST_F(SceneLightingTool, HandEditsClearThePresetIdArgumentsAfterAPresetRefineIt)
{
    set({{"preset", "day"}, {"skyIntensity", 2}});
    // Both arguments came in one call: the preset is applied first, then the intensity of 2 goes
    // on top without clearing the id.
    EXPECT_EQ(lighting().preset, "day");
    EXPECT_EQ(lighting().skyIntensity, 2.0);
    set({{"landscape", "garden"}});  // the view out of the window is not a change of mood
    EXPECT_EQ(lighting().preset, "day");
    EXPECT_EQ(lighting().landscape, "garden");
    // The intensity is already 2 at this point, so the first edit changes no number and still
    // clears the id: giving the argument is what counts.
    for (const json& edit : {json{{"skyIntensity", 2}}, json{{"lamps", false}}, json{{"north", 10}},
                             json{{"exposureComp", 0}}, json{{"hdri", ""}}}) {
        // Set anew in each round, since the edit before has cleared it.
        lighting().preset = "day";
        set(edit);
        EXPECT_EQ(lighting().preset, "") << edit.dump();
    }
    EXPECT_FALSE(lighting().lampsOn);
}

TEST_F(SceneLightingTool, AHandSetSunStartsFromTheComputedOneAndTimeAndPlaceTakeItBack)
{
    // Computed before the call, while the lighting still holds the time and place that the seeded
    // azimuth must come from.
    const model::SunPosition at13 = model::sunDirection(lighting());
    set({{"sunElevation", 20}});
    EXPECT_TRUE(lighting().manualSun);
    EXPECT_DOUBLE_EQ(lighting().sunAzimuth, at13.azimuth);
    EXPECT_EQ(lighting().sunElevation, 20.0);

    set({{"sunAzimuth", -90}});
    // The azimuth is brought into the full circle: -90 + 360 = 270.
    EXPECT_EQ(lighting().sunAzimuth, 270.0);
    EXPECT_EQ(lighting().sunElevation, 20.0);  // already hand-set: nothing is seeded again
    set({{"hour", 9}});
    // Giving the hour hands the sun back to the computation.
    EXPECT_FALSE(lighting().manualSun);
    EXPECT_EQ(lighting().hour, 9.0);

    // Seeded from a sun below the horizon, the elevation starts at 5 degrees.
    lighting().hour = 23;
    const model::SunPosition at23 = model::sunDirection(lighting());
    // Without this the 5 expected below could be the computed elevation itself and would not show
    // the lower limit at work.
    ASSERT_LT(at23.elevation, 5.0);
    set({{"sunAzimuth", 100}});
    EXPECT_TRUE(lighting().manualSun);
    EXPECT_EQ(lighting().sunAzimuth, 100.0);
    EXPECT_EQ(lighting().sunElevation, 5.0);
}

TEST_F(SceneLightingTool, ASunBelowTheHorizonIsWarnedOfOnlyWithSunAndSky)
{
    EXPECT_EQ(set({{"hour", 23}}).warnings, std::vector<std::string>{kBelowHorizon});
    EXPECT_EQ(lighting().hour, 23.0);
    // The hour stays at 23 from the call before, so only the missing sky silences the warning.
    EXPECT_TRUE(set({{"sky", false}}).warnings.empty());
    // The sky returns in the same call that turns the sun off, which leaves the sun as the only
    // reason for silence.
    EXPECT_TRUE(set({{"sky", true}, {"sun", false}}).warnings.empty());
    // No hour is given here: the warning follows from the stored 23, not from the arguments of
    // this call.
    EXPECT_EQ(set({{"sun", true}}).warnings, std::vector<std::string>{kBelowHorizon});
    EXPECT_TRUE(set({{"hour", 12}}).warnings.empty());
}

TEST_F(SceneLightingTool, ExposureAndEnvironmentAreStoredAsGiven)
{
    set({{"exposureComp", 3}, {"autoExposure", false}, {"ev", 11}, {"hdriIntensity", 2.5}, {"hdriRotation", -45},
         {"day", 10}, {"latitude", -33.5}});
    EXPECT_EQ(lighting().exposureComp, 3.0);
    EXPECT_FALSE(lighting().autoExposure);
    EXPECT_EQ(lighting().ev, 11.0);
    EXPECT_EQ(lighting().hdriIntensity, 2.5);
    // A negative rotation is kept as it is, unlike the sun's azimuth, which is wrapped.
    EXPECT_EQ(lighting().hdriRotation, -45.0);
    EXPECT_EQ(lighting().day, 10);
    EXPECT_EQ(lighting().latitude, -33.5);
    // The compensation of 3 was accepted above and 3.5 is refused, so the upper limit lies from 3
    // up to but not including 3.5.
    for (const json& bad : {json{{"exposureComp", 3.5}}, json{{"hour", 25}}, json{{"day", 0}}, json{{"ev", -7}}})
        EXPECT_FALSE(run("scene.setLighting", bad).ok) << bad.dump();
}

TEST_F(SceneLightingTool, TheLandscapeMustBeOneOfTheCataloguesBeforeThePresetIsChecked)
{
    set({{"landscape", "anything"}});  // no catalogue: taken unchecked
    EXPECT_EQ(lighting().landscape, "anything");
    // The context keeps only a pointer, so this catalogue has to live until the last call of the
    // test.
    model::Catalog catalog;
    catalog.landscapes.emplace_back().id = "sea";
    context.catalog = &catalog;
    // Both arguments are wrong here, and the refusal names the landscape because it is checked
    // first.
    expectRefused("scene.setLighting", {{"landscape", "city"}, {"preset", "night"}}, "landscape",
                  "пейзажа «city» нет в библиотеке");
    expectRefused("scene.setLighting", {{"preset", "night"}}, "preset",
                  "неизвестный пресет «night»: day, evening или bathroom");
    set({{"landscape", "sea"}});
    EXPECT_EQ(lighting().landscape, "sea");
    set({{"landscape", ""}});
    EXPECT_EQ(lighting().landscape, "");
}

}  // namespace
}  // namespace qor::cmd::testing
