/*
 * Runs "surface.setGrout" through the script layer and checks which article ends up in a face's
 * `groutSku`, how the step is labelled and which parameter a refusal blames. The catalogue is
 * opt-in: after `useCatalog()` the article must be a grout of the catalogue, and without it the
 * article is stored as given.
 */
#include <string>

#include <gtest/gtest.h>

#include "cmd/tools/start_from_item_fixture.h"

namespace qor::cmd::testing {
namespace {

struct SetGrout : StartFromItemFixture {
    SetGrout()
    {
        catalog.skus.at("G").name = "Эпоксидная белая";
        // A value that is neither "G" nor empty, so a write by the tool can be told from a field
        // left alone.
        finish("floor").groutSku = "old";
    }
};

TEST_F(SetGrout, AGroutArticleOfTheCatalogueIsStoredUnderItsName)
{
    useCatalog();
    const model::Project before = project;
    EXPECT_EQ(label("surface.setGrout", {{"surface", "floor"}, {"sku", "G"}}),
              "Затирка «Эпоксидная белая» — " + faceName("floor"));
    model::SurfaceFinish expected = before.rooms.front().finishes.at("floor");
    expected.groutSku = "G";
    EXPECT_EQ(finish("floor"), expected);  // nothing else changes; the start stays automatic
    expectUndoRedo(before);
}

TEST_F(SetGrout, AnEmptyArticleReturnsToTheDefaultGrout)
{
    useCatalog();
    for (const nlohmann::json& params : {nlohmann::json{{"surface", "floor"}},
                                         nlohmann::json{{"surface", "пол"}, {"sku", ""}}}) {
        // Filled again on each round; otherwise the second round would start with the empty string
        // it is meant to prove.
        finish("floor").groutSku = "G";
        EXPECT_EQ(label("surface.setGrout", params), "Затирка в тон плитки — " + faceName("floor"));
        EXPECT_EQ(finish("floor").groutSku, "");
    }
}

TEST_F(SetGrout, TheArticleIsCheckedBeforeTheFacesTiles)
{
    useCatalog();
    expectRefused("surface.setGrout", {{"surface", "floor"}, {"sku", "T"}}, "sku", "«T» — не затирка из каталога");
    expectRefused("surface.setGrout", {{"surface", "floor"}, {"sku", "нет"}}, "sku",
                  "«нет» — не затирка из каталога");
    // An untiled face fails at the article first, then at the face.
    expectRefused("surface.setGrout", {{"surface", "wall:1"}, {"sku", "T"}}, "sku", "«T» — не затирка из каталога");
    const std::string noTile = "на грани «" + faceName("wall:1") + "» нет плитки — затирке не на что лечь";
    expectRefused("surface.setGrout", {{"surface", "wall:1"}, {"sku", "G"}}, "surface", noTile);
    // A finish entry alone is not tile: a painted face gets the same refusal. No article is passed
    // here, so the article check cannot answer first.
    model::SurfaceFinish painted;
    painted.base = model::FinishBase::Paint;
    room().finishes["wall:1"] = painted;
    expectRefused("surface.setGrout", {{"surface", "wall:1"}}, "surface", noTile);
    expectRefused("surface.setGrout", {{"surface", "wall:7"}}, "surface", "у помещения «Ванная» нет грани «wall:7»");
}

TEST_F(SetGrout, WithoutACatalogueAnyArticleIsStoredUnchecked)
{
    // "T" is the article refused above when the catalogue is in use. The label falls back to the
    // default grout's wording although "T" is stored.
    const api::ScriptResult result = run("surface.setGrout", {{"surface", "wall:0"}, {"sku", "T"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls.front().label, "Затирка в тон плитки — " + faceName("wall:0"));
    EXPECT_TRUE(result.calls.front().warnings.empty());
    EXPECT_EQ(finish("wall:0").groutSku, "T");
}

}  // namespace
}  // namespace qor::cmd::testing
