#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/room_surface_fixture.h"
#include "model/surface_finish.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct SurfaceFinishTools : RoomSurfaceFixture {
    model::Catalog catalog;

    SurfaceFinishTools()
    {
        model::Sku tile;
        tile.id = "t1";
        tile.size = {450, 200};
        catalog.skus["t1"] = tile;
        tile.id = "t2";
        catalog.skus["t2"] = tile;
        tile.id = "g1";
        tile.kind = "grout";
        catalog.skus["g1"] = tile;
    }

    model::SurfaceFinish& wall0() { return room().finishes["wall:0"]; }
};

TEST_F(SurfaceFinishTools, LayoutToolWarnsWhenItCreatesTheFinishTileToolDoesNot)
{
    const std::string wall = faceName("wall:0");
    ASSERT_FALSE(wall.empty());
    const api::ScriptResult joint = run("layout.setJoint", {{"surface", "стена 1"}, {"joint", 2.5}});
    ASSERT_TRUE(joint.ok) << joint.error.message;
    EXPECT_EQ(joint.calls[0].warnings,
              std::vector<std::string>{"на грани «" + wall + "» ещё не было отделки — создана новая (плитка не выбрана)"});
    EXPECT_EQ(joint.calls[0].label, "Шов 2,5 мм — «Ванная», " + wall);
    model::SurfaceFinish expected;
    expected.params.joint = 2.5;
    expected.jointFromSku = false;
    EXPECT_EQ(wall0(), expected);
    // The face has a finish now: no more warning.
    EXPECT_TRUE(warningsOf("layout.setJoint", {{"surface", "wall:0"}, {"joint", 3}}).empty());

    context.catalog = &catalog;
    EXPECT_TRUE(warningsOf("surface.setTile", {{"surface", "пол"}, {"sku", "t1"}}).empty());
    EXPECT_TRUE(warningsOf("surface.setFinish", {{"surface", "ceiling"}, {"finish", json::object()}}).empty());
}

TEST_F(SurfaceFinishTools, SetTileFillsEmptySlotsAndTakesTheCardSizeForSlotZero)
{
    context.catalog = &catalog;
    runOk("surface.setTile", {{"surface", "wall:0"}, {"sku", "t1"}, {"slot", 1}});
    EXPECT_EQ(wall0().skuSlots, (std::vector<std::string>{"t1", "t1"}));
    EXPECT_EQ(wall0().params.tileL, 600.0);  // slot 1 keeps the size
    EXPECT_EQ(wall0().params.tileW, 300.0);

    wall0().skuSlots = {"t1", ""};
    const json result = runOk("surface.setTile", {{"surface", "wall:0"}, {"sku", "t2"}});
    EXPECT_EQ(result, (json{{"roomId", "r1"}, {"surface", "wall:0"}}));
    EXPECT_EQ(wall0().skuSlots, (std::vector<std::string>{"t2", "t2"}));
    EXPECT_EQ(wall0().params.tileL, 450.0);
    EXPECT_EQ(wall0().params.tileW, 200.0);
    EXPECT_TRUE(wall0().jointFromSku);
}

TEST_F(SurfaceFinishTools, SetTileMakesAPaintedFaceTiledAndStartsAutomaticallyWithoutAStart)
{
    for (bool stored : {false, true}) {
        model::SurfaceFinish painted;
        painted.base = model::FinishBase::Paint;
        painted.autoStart = false;
        if (stored) painted.start = model::StartPoint{{10, 20}};
        wall0() = painted;
        runOk("surface.setTile", {{"surface", "wall:0"}, {"sku", "t1"}});
        EXPECT_EQ(wall0().base, model::FinishBase::Tile);
        EXPECT_EQ(wall0().autoStart, !stored);
        EXPECT_EQ(wall0().start.has_value(), stored);
    }
}

TEST_F(SurfaceFinishTools, SetTileChecksTheArticleOnlyWithACatalogue)
{
    EXPECT_EQ(warningsOf("surface.setTile", {{"surface", "wall:0"}, {"sku", "t1"}}),
              std::vector<std::string>{"каталог не передан — артикул «t1» не проверен"});
    EXPECT_EQ(wall0().params.tileL, 600.0);
    EXPECT_EQ(wall0().skuSlots, std::vector<std::string>{"t1"});

    context.catalog = &catalog;
    expectRefused("surface.setTile", {{"surface", "wall:1"}, {"sku", "zz"}}, "sku", "артикул «zz» не найден в каталоге");
    expectRefused("surface.setTile", {{"surface", "wall:1"}, {"sku", "g1"}}, "sku", "артикул «g1» — не плитка (grout)");
    expectRefused("surface.setTile", {{"surface", "wall:1"}, {"sku", "t1"}, {"slot", 8}}, "slot",
                  "значение 8 должно быть не больше 7");
}

TEST_F(SurfaceFinishTools, SetFinishChecksInOrderWithTheirPaths)
{
    context.catalog = &catalog;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        json finish;
        std::string where;
        std::string message;
    };
    const std::vector<Case> cases{
        {{{"params", {{"patternId", "nope"}, {"tileW", 0}}}}, "finish.params.patternId", ""},
        {{{"params", {{"tileL", nan}, {"joint", 25}}}}, "finish.params.tileL", "не число (NaN или бесконечность)"},
        {{{"params", {{"origin", {0, inf}}}}}, "finish.params.origin[1]", "не число (NaN или бесконечность)"},
        {{{"params", {{"tileW", 0}, {"joint", 25}}}}, "finish.params.tileL", "размер плитки должен быть больше нуля"},
        {{{"params", {{"joint", 25}}}, {"skuSlots", {"zz"}}}, "finish.params.joint", "шов 25 мм вне диапазона 0…20 мм"},
        {{{"params", {{"joint", -0.5}}}}, "finish.params.joint", "шов -0,5 мм вне диапазона 0…20 мм"},
        {{{"skuSlots", {"t1", "g1", "zz"}}}, "finish.skuSlots[1]", "артикул «g1» — не плитка (grout)"},
        {{{"skuSlots", {"t1", "zz"}}}, "finish.skuSlots[1]", "артикул «zz» не найден в каталоге"},
    };
    for (const Case& c : cases) {
        const api::ScriptResult result = run("surface.setFinish", {{"surface", "wall:0"}, {"finish", c.finish}});
        EXPECT_FALSE(result.ok) << c.where;
        EXPECT_EQ(result.error.where, "calls[0].params." + c.where);
        if (!c.message.empty()) {
            EXPECT_EQ(result.error.message, c.message);
        }
    }
    const api::ScriptResult unknown =
        run("surface.setFinish", {{"surface", "wall:0"}, {"finish", {{"params", {{"patternId", "nope"}}}}}});
    EXPECT_EQ(unknown.error.message.rfind("схема «nope» не найдена; есть: «", 0), 0u) << unknown.error.message;
    EXPECT_NE(unknown.error.message.find("«straight»"), std::string::npos);

    const api::ScriptResult malformed =
        run("surface.setFinish", {{"surface", "wall:0"}, {"finish", {{"autoStart", "yes"}}}});
    EXPECT_EQ(malformed.error.where, "calls[0].params.finish");
    EXPECT_EQ(malformed.error.message.rfind("неверный формат отделки: ", 0), 0u) << malformed.error.message;
    EXPECT_TRUE(room().finishes.empty());
}

TEST_F(SurfaceFinishTools, SetFinishReplacesTheWholeFinish)
{
    model::SurfaceFinish old;
    model::Region carpet;
    carpet.id = "reg";
    carpet.polygon = geom::rect(0, 0, 100, 100);
    old.regions.push_back(carpet);
    old.groutSku = "g1";
    wall0() = old;
    const json given{{"skuSlots", {"a", "b", "c"}}, {"params", {{"patternId", "checker"}, {"joint", 3}}}};
    EXPECT_EQ(warningsOf("surface.setFinish", {{"surface", "wall:0"}, {"finish", given}}),
              (std::vector<std::string>{"каталог не передан — артикул «a» не проверен",
                                        "каталог не передан — артикул «b» не проверен",
                                        "каталог не передан — артикул «c» не проверен"}));
    model::SurfaceFinish expected;
    from_json(given, expected);
    EXPECT_EQ(wall0(), expected);
    EXPECT_TRUE(wall0().regions.empty());
}

// A face whose own pattern left a slot without an article can be given its finish back.
TEST_F(SurfaceFinishTools, SetFinishAcceptsEmptySlotsWithoutLookingThemUp)
{
    const json given{{"skuSlots", {"t1", ""}}};
    EXPECT_EQ(warningsOf("surface.setFinish", {{"surface", "wall:0"}, {"finish", given}}),
              std::vector<std::string>{"каталог не передан — артикул «t1» не проверен"});
    context.catalog = &catalog;
    EXPECT_TRUE(warningsOf("surface.setFinish", {{"surface", "wall:1"}, {"finish", given}}).empty());
    EXPECT_EQ(room().finishes.at("wall:1").skuSlots, (std::vector<std::string>{"t1", ""}));
}

TEST_F(SurfaceFinishTools, ClearFinishNeedsAFinishAndUndoPutsItBack)
{
    expectRefused("surface.clearFinish", {{"surface", "wall:0"}}, "surface",
                  "на грани «" + faceName("wall:0") + "» нет отделки");
    wall0().skuSlots = {"t1"};
    wall0().params.angle = 30;
    const model::Project before = project;
    const api::ScriptResult result = run("surface.clearFinish", {{"surface", "стена 1"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(result.calls[0].label, "Снять отделку: wall:0");
    EXPECT_TRUE(result.calls[0].result.empty());
    EXPECT_FALSE(room().finishes.contains("wall:0"));
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
}

TEST_F(SurfaceFinishTools, RoomOrFaceNotResolvedBuildsNothing)
{
    project.rooms.push_back(contourRoom("r2", "Кухня", geom::rect(0, 0, 3000, 3000)));
    expectRefused("layout.setJoint", {{"surface", "floor"}, {"joint", 2}}, "room",
                  "укажите помещение (в проекте их несколько): «Ванная», «Кухня»");
    expectRefused("surface.clearFinish", {{"room", "Зал"}, {"surface", "floor"}}, "room",
                  "помещение «Зал» не найдено; есть: «Ванная», «Кухня»");
}

}  // namespace
}  // namespace qor::cmd::testing
