/*
 * Checks the combined registration of the deal and salon tools, then the surface.setBase and
 * object.setNoTileUnder tools. The tests run calls through the fixture, compare the returned step
 * label and look at the changed finish or objects. Refusals are matched by parameter and message.
 * State is often edited directly between calls, outside the history, to set up the next case.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/deal_file_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

TEST(DealFileTools, RegisteredInTheirFixedOrder)
{
    // A bare registry, not the fixture's, so the list holds nothing but what this one registration
    // adds. The comparison is by position, so adding or moving a tool means changing the expected
    // list too.
    api::Registry registry;
    api::detail::registerDealAndSalonTools(registry);
    std::vector<std::string> names;
    for (const api::Tool& tool : registry.tools) names.push_back(tool.name);
    const std::vector<std::string> expected{
        "deal.set",      "surface.setBase", "wallItem.add",   "wallItem.edit",       "wallItem.remove",
        "region.apron",  "region.border",   "inset.decorAt",  "inset.panel",         "inset.add",
        "inset.edit",    "inset.remove",    "clipboard.paste", "finish.applyToWalls", "sku.replace",
        "object.setNoTileUnder"};
    EXPECT_EQ(names, expected);
}

using SurfaceSetBase = DealFileFixture;

TEST_F(SurfaceSetBase, PaintOnANeverFinishedFaceStoresAPaintedDefault)
{
    const model::Project before = project;
    EXPECT_EQ(label("surface.setBase", {{"surface", "стена 2"}, {"base", "paint"}}),
              "Покраска — " + faceName("wall:1"));
    // A default finish with two fields changed, the base and autoStart. Comparing it whole shows
    // that the call leaves the other fields at their defaults.
    model::SurfaceFinish expected;
    expected.base = model::FinishBase::Paint;
    expected.autoStart = false;
    EXPECT_EQ(finish("wall:1"), expected);
    EXPECT_EQ(finish("wall:1").params.patternId, "straight");
    EXPECT_EQ(finish("wall:1").params.tileL, 600);
    expectUndoRedo(before);
}

TEST_F(SurfaceSetBase, ABaseChangeKeepsTheRestOfTheFinish)
{
    // Copied before the call and changed in its base alone, so equality afterwards proves that the
    // articles and layout survive. That is also what lets the later switch back to tile succeed.
    model::SurfaceFinish expected = finish("floor");
    expected.base = model::FinishBase::None;
    EXPECT_EQ(label("surface.setBase", {{"surface", "Пол"}, {"base", "none"}}), "Без отделки — " + faceName("floor"));
    EXPECT_EQ(finish("floor"), expected);
    EXPECT_EQ(label("surface.setBase", {{"surface", "floor"}, {"base", "tile"}}), "Плитка — " + faceName("floor"));
    EXPECT_EQ(finish("floor").base, model::FinishBase::Tile);
    // Setting the base a face already has is still a step.
    EXPECT_EQ(label("surface.setBase", {{"surface", "floor"}, {"base", "tile"}}), "Плитка — " + faceName("floor"));
}

TEST_F(SurfaceSetBase, TileNeedsAnArticleOnTheFaceAndTheFaceMustExist)
{
    // The second wall has no stored finish here, and a painted one without an article in the next
    // case. Both get the same refusal, so what counts is the article and not the presence of a
    // finish.
    expectRefused("surface.setBase", {{"surface", "wall:1"}, {"base", "tile"}}, "base",
                  "на грани «" + faceName("wall:1") + "» не выбрана плитка — выберите её в каталоге");
    room().finishes["wall:1"].base = model::FinishBase::Paint;  // painted, no article
    expectRefused("surface.setBase", {{"surface", "wall:1"}, {"base", "tile"}}, "base",
                  "на грани «" + faceName("wall:1") + "» не выбрана плитка — выберите её в каталоге");
    expectRefused("surface.setBase", {{"surface", "стена 9"}, {"base", "paint"}}, "surface",
                  "у помещения «Ванная» нет грани «стена 9»");
    const model::Project before = project;
    // The base must be one of the known words. An unknown one fails the call and leaves the
    // project as it was.
    EXPECT_FALSE(run("surface.setBase", {{"surface", "floor"}, {"base", "wood"}}).ok);
    EXPECT_TRUE(project == before);
}

// Three objects, of which the first and the last share the id o1, with o2 between them. This shows
// that a call reaches all holders of an id and skips the others.
struct NoTileUnder : DealFileFixture {
    NoTileUnder()
    {
        for (const char* asset : {"bath", "wc", "bath"}) {
            model::Object object;
            object.id = std::string(asset) == "wc" ? "o2" : "o1";
            object.asset = asset;
            room().objects.push_back(object);
        }
        room().objects[2].asset = "wc";  // the last object of the id names the step
    }
};

TEST_F(NoTileUnder, EveryObjectOfTheIdIsSwitchedAndNamedByItsAsset)
{
    const model::Project before = project;
    // Without a value the flag is switched on. No catalog is loaded yet, so the label falls back
    // to the general word for an object.
    EXPECT_EQ(label("object.setNoTileUnder", {{"object", "o1"}}), "Не класть плитку под «изделие»");
    EXPECT_TRUE(room().objects[0].noTileUnder);
    EXPECT_FALSE(room().objects[1].noTileUnder);
    EXPECT_TRUE(room().objects[2].noTileUnder);
    expectUndoRedo(before);

    useCatalog();
    // The two objects named o1 have different assets, bath and wc. The label takes its name from
    // wc, the asset of the last one.
    EXPECT_EQ(label("object.setNoTileUnder", {{"object", "o1"}, {"value", true}}), "Не класть плитку под «Унитаз»");
    EXPECT_EQ(label("object.setNoTileUnder", {{"object", "o1"}, {"value", false}}), "Плитка под «Унитаз»");
    EXPECT_FALSE(room().objects[0].noTileUnder);
    EXPECT_FALSE(room().objects[2].noTileUnder);
    // An asset the catalog does not know gives the general word again, even with a catalog loaded.
    room().objects[1].asset = "gone";
    EXPECT_EQ(label("object.setNoTileUnder", {{"object", "o2"}}), "Не класть плитку под «изделие»");
}

TEST_F(NoTileUnder, OnlyTheExactIdIsFound)
{
    // bath is the asset of an object, not an id, and O1 differs from o1 only in case. Neither is
    // accepted as a match.
    expectRefused("object.setNoTileUnder", {{"object", "bath"}}, "object", "изделие «bath» не найдено");
    expectRefused("object.setNoTileUnder", {{"object", "O1"}}, "object", "изделие «O1» не найдено");
    // The object exists, but the unknown room is what gets reported, along with the rooms to
    // choose from.
    expectRefused("object.setNoTileUnder", {{"room", "нет"}, {"object", "o1"}}, "room",
                  "помещение «нет» не найдено; есть: «Ванная»");
}

}  // namespace
}  // namespace qor::cmd::testing
