#include "cmd/tools/object_tools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/object_transform_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "model/lighting.h"
#include "room/bath_accessories.h"
#include "room/object_geometry.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

model::Asset trackLight(std::string id, std::string maker)
{
    model::Asset a = product(std::move(id), "light", {60, 60, 150});
    a.manufacturer = std::move(maker);
    a.light = model::LightEmitter{};
    a.light->mount = "track";
    return a;
}

model::Catalog objectToolsCatalog()
{
    model::Catalog c;
    model::Asset track = product("track", "track", {2000, 30, 40});
    track.manufacturer = "Arlight";
    for (const model::Asset& a :
         {product("toilet", "toilet", {400, 600, 400}), product("basin", "basin", {600, 450, 200}, 800),
          product("vanity", "vanity", {600, 450, 500}, 300), product("bath", "bath", {1700, 750, 600}),
          product("scr", "bath_screen", {800, 30, 1400}), product("washer", "washer", {600, 600, 850}),
          product("lamp", "other", {100, 100, 100}), track, trackLight("spot", "Arlight"),
          trackLight("alien", "Светлые линии")})
        c.assets[a.id] = a;
    return c;
}

/// A generic 3000 × 2000 room "Комната"; wall 0 runs along y = 0, its left end seen from inside at x = 3000.
struct ObjectTools : ToolFixture {
    model::Catalog products = objectToolsCatalog();

    ObjectTools()
    {
        api::detail::builtin_tools::registerObjectTools(registry);
        project.rooms.push_back(contourRoom("r", "Комната", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}}));
        context.catalog = &products;
        seed = 0;  // derived from the project, so that every run makes other ids
    }

    std::vector<model::Object>& objects() { return project.rooms[0].objects; }

    /// Places and returns the new object, which must be the room's last.
    model::Object place(json params)
    {
        const api::ScriptResult result = run("object.place", std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        if (!result.ok || objects().empty()) return {};
        EXPECT_EQ(result.calls[0].result["objectId"], objects().back().id);
        return objects().back();
    }
};

void objectToolsExpectPos(const model::Object& o, double x, double y, double z, double rot)
{
    EXPECT_NEAR(o.pos[0], x, 1e-9);
    EXPECT_NEAR(o.pos[1], y, 1e-9);
    EXPECT_NEAR(o.pos[2], z, 1e-9);
    EXPECT_NEAR(o.rot, rot, 1e-9);
}

TEST_F(ObjectTools, PlaceAtAPointTakesTheCardHeightAndRefinesTheRoomKind)
{
    const api::ScriptResult result = run("object.place", {{"asset", "basin"}, {"x", 1000}, {"y", 500}, {"gap", 300}});
    ASSERT_TRUE(result.ok);
    const model::Object basin = objects().back();
    objectToolsExpectPos(basin, 1000, 500, 800, 0);  // the gap does nothing without a wall
    EXPECT_EQ(basin.wall, -1);
    EXPECT_EQ(basin.asset, "basin");
    EXPECT_FALSE(basin.id.empty());
    EXPECT_EQ(result.calls[0].result, (json{{"objectId", basin.id}, {"roomType", "Санузел"}}));
    EXPECT_EQ(history.undoLabel(), "Добавить изделие · тип «Санузел»");
    EXPECT_EQ(project.rooms[0].type, model::RoomKind::Wc);

    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(project.rooms[0].type, model::RoomKind::Room);
    ASSERT_TRUE(history.redo(project));
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0], basin);
    EXPECT_EQ(project.rooms[0].type, model::RoomKind::Wc);

    // A fresh id every time; the product facing as asked; own width, mirroring and group.
    const model::Object lamp = place({{"asset", "lamp"}, {"x", 10}, {"y", 20}, {"rotation", -90}, {"width", 150},
                                      {"mirrored", true}, {"group", "g"}});
    EXPECT_NE(lamp.id, basin.id);
    objectToolsExpectPos(lamp, 10, 20, 0, -90);
    EXPECT_EQ(lamp.size, (std::array<double, 3>{150, 0, 0}));
    EXPECT_TRUE(lamp.mirrored);
    EXPECT_EQ(lamp.group, "g");
    EXPECT_EQ(history.undoLabel(), "Добавить изделие");
}

TEST_F(ObjectTools, PlaceAgainstAWallAlongItsLength)
{
    // The middle by default, the back 12 mm off the wall, facing into the room.
    model::Object o = place({{"asset", "toilet"}, {"wall", 0}});
    objectToolsExpectPos(o, 1500, 12, 0, 180);
    EXPECT_EQ(o.wall, 0);
    // Right at the wall's end, and with no gap.
    o = place({{"asset", "toilet"}, {"wall", "стена 1"}, {"along", 3000}, {"gap", 0}});
    objectToolsExpectPos(o, 0, 0, 0, 180);
    // Wall 1 (x = 3000) runs up; its left end seen from inside is its top.
    o = place({{"asset", "basin"}, {"wall", "wall:1"}, {"along", 500}});
    objectToolsExpectPos(o, 2988, 1500, 800, -90);
    // x alone is ignored; x with y pins the product there, still at its wall and facing as the wall.
    o = place({{"asset", "toilet"}, {"wall", 0}, {"x", 100}, {"rotation", 45}});
    objectToolsExpectPos(o, 1500, 12, 0, 180);
    o = place({{"asset", "toilet"}, {"wall", 0}, {"x", 100}, {"y", 700}});
    objectToolsExpectPos(o, 100, 700, 0, 180);
    EXPECT_EQ(o.wall, 0);
    o = place({{"asset", "toilet"}, {"wall", 0}, {"x", 100}, {"y", 700}, {"rotation", 45}});
    objectToolsExpectPos(o, 100, 700, 0, 45);

    expectRefused("object.place", {{"asset", "toilet"}, {"wall", 0}, {"along", 3000.01}}, "along",
                  "ось изделия за концом стены: 3000,01 > 3000 мм");
    expectRefused("object.place", {{"asset", "toilet"}, {"wall", 4}}, "wall",
                  "у помещения «Комната» нет стены с номером 4 (с нуля); стен 4");
}

TEST_F(ObjectTools, PlaceRefusals)
{
    const std::string point = "задайте wall (к стене) или обе координаты x и y";
    expectRefused("object.place", {{"asset", "toilet"}}, "x", point);
    expectRefused("object.place", {{"asset", "toilet"}, {"y", 5}}, "x", point);
    expectRefused("object.place", {{"asset", "toilet"}, {"x", 5}}, "y", point);
    expectRefused("object.place", {{"asset", "sofa"}, {"x", 5}, {"y", 5}}, "asset",
                  "изделие «sofa» не найдено в каталоге");
    expectRefused("object.place", {{"asset", "toilet"}, {"x", 5}, {"y", 5}, {"z", 3001}}, "z",
                  "значение 3001 мм должно быть не больше 3000 мм");

    // A taken id fails even when all else is right.
    place({{"asset", "toilet"}, {"x", 500}, {"y", 500}, {"id", "t1"}});
    EXPECT_EQ(objects().back().id, "t1");
    expectRefused("object.place", {{"asset", "lamp"}, {"x", 1500}, {"y", 1500}, {"id", "t1"}}, "id",
                  "id «t1» уже занят");
    // An empty id is no id: the product gets a fresh one, and the result names it.
    EXPECT_FALSE(place({{"asset", "lamp"}, {"x", 1500}, {"y", 1500}, {"id", ""}}).id.empty());
}

TEST_F(ObjectTools, WithoutACatalogueAPointIsPlacedUncheckedAndAWallIsRefused)
{
    context.catalog = nullptr;
    const api::ScriptResult result = run("object.place", {{"asset", "basin"}, {"x", 100}, {"y", 200}});
    ASSERT_TRUE(result.ok);
    objectToolsExpectPos(objects().back(), 100, 200, 0, 0);
    EXPECT_EQ(result.calls[0].warnings, (std::vector<std::string>{"каталог не передан — изделие «basin» не проверено"}));
    EXPECT_FALSE(result.calls[0].result.contains("roomType"));
    expectRefused("object.place", {{"asset", "basin"}, {"wall", 0}}, "asset",
                  "для установки к стене нужен каталог с габаритами изделия");
    expectRefused("object.place", {{"asset", "scr"}, {"x", 1}, {"y", 2}, {"bath", true}}, "bath",
                  "на ванну ставится по точке x, y и с каталогом");
}

TEST_F(ObjectTools, NewCollisionsComeAsWarnings)
{
    place({{"asset", "lamp"}, {"x", 500}, {"y", 500}, {"id", "a"}});
    const api::ScriptResult result = run("object.place", {{"asset", "lamp"}, {"x", 520}, {"y", 500}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.calls[0].warnings, (std::vector<std::string>{"lamp пересекается с «lamp»"}));
}

TEST_F(ObjectTools, TrackLightHangsOnATrackOfItsMaker)
{
    // Without a track, and with only another maker's track, a point placement is refused.
    expectRefused("object.place", {{"asset", "spot"}, {"x", 1200}, {"y", 500}}, "asset",
                  "трековый светильник ставится на шинопровод: сначала поставьте шинопровод Arlight");
    objects().push_back(placed("tr", "track", 1500, 1000, 2660));
    expectRefused("object.place", {{"asset", "alien"}, {"x", 1200}, {"y", 500}}, "asset",
                  "трековый светильник ставится на шинопровод: сначала поставьте шинопровод Светлые линии");

    // The spot is seated on the track axis (y 985), hanging below the 2660 mm track.
    const model::Object spot = place({{"asset", "spot"}, {"x", 1200}, {"y", 500}});
    objectToolsExpectPos(spot, 1200, 1015, 2510, 0);
    // Against a wall the rule is not applied.
    const model::Object onWall = place({{"asset", "alien"}, {"wall", 0}});
    objectToolsExpectPos(onWall, 1500, 12, 2550, 180);
}

TEST_F(ObjectTools, BathAccessoryGoesOnTheBathNearThePoint)
{
    model::Object bath = placed("b1", "bath", 2150, 0, 0, 180);
    bath.wall = 0;
    objects().push_back(bath);
    const std::optional<model::AccessoryPlacement> expected =
        model::snapToBath(project.rooms[0], products, products.assets.at("scr"), {2000, 900}, model::BathSnapOptions{});
    ASSERT_TRUE(expected);

    // With a wall too the bath decides where the screen goes.
    const model::Object screen =
        place({{"asset", "scr"}, {"x", 2000}, {"y", 900}, {"bath", true}, {"wall", 2}, {"group", "g"}});
    model::Object want = expected->object;
    want.id = screen.id;
    want.group = "g";
    EXPECT_EQ(screen, want);

    expectRefused("object.place", {{"asset", "scr"}, {"wall", 0}, {"bath", true}}, "bath",
                  "на ванну ставится по точке x, y и с каталогом");
    const std::string none = "рядом нет ванны у стены или изделие — не шторка для ванны";
    expectRefused("object.place", {{"asset", "scr"}, {"x", 100}, {"y", 1900}, {"bath", true}}, "bath", none);
    expectRefused("object.place", {{"asset", "lamp"}, {"x", 2000}, {"y", 900}, {"bath", true}}, "bath", none);
    // bath false is no bath placement at all.
    objectToolsExpectPos(place({{"asset", "scr"}, {"x", 100}, {"y", 1900}, {"bath", false}}), 100, 1900, 0, 0);
}

TEST_F(ObjectTools, WasherDroppedByALaundryCounterGoesIntoItsNiche)
{
    objects().push_back(placed("counter", "furniture.laundry_counter", 1500, 2000));
    objectToolsExpectPos(place({{"asset", "washer"}, {"x", 1600}, {"y", 1800}}), 1500, 1900, 0, 0);
    // A given height keeps the washer where it was put.
    objects().pop_back();
    objectToolsExpectPos(place({{"asset", "washer"}, {"x", 1600}, {"y", 1800}, {"z", 40}}), 1600, 1800, 40, 0);
}

TEST_F(ObjectTools, MoveKeepsWhatIsNotGivenAndTheGroupOnItsWallWhileAgainstIt)
{
    model::Object basin = placed("b", "basin", 1000, 0, 800, 180);
    basin.group = "g";
    basin.wall = 0;
    model::Object vanity = placed("v", "vanity", 1000, 0, 300, 180);
    vanity.group = "g";
    vanity.wall = 0;
    objects() = {basin, vanity, placed("lamp1", "lamp", 2500, 1500)};
    const std::vector<model::Object> before = objects();

    ASSERT_TRUE(run("object.move", {{"object", "b"}, {"x", 1200}}).ok);
    EXPECT_EQ(history.undoLabel(), "Переместить изделие");
    objectToolsExpectPos(objects()[0], 1200, 0, 800, 180);
    objectToolsExpectPos(objects()[1], 1200, 0, 300, 180);
    // A typed X along the wall keeps the group against it.
    EXPECT_EQ(objects()[0].wall, 0);
    EXPECT_EQ(objects()[1].wall, 0);

    // Turned about the basin's old position: the vanity goes along, and both leave the wall.
    ASSERT_TRUE(run("object.move", {{"object", "b"}, {"rotation", 90}}).ok);
    objectToolsExpectPos(objects()[0], 1200, 0, 800, 90);
    objectToolsExpectPos(objects()[1], 1200, 0, 300, 90);
    EXPECT_EQ(objects()[0].wall, -1);
    EXPECT_EQ(objects()[1].wall, -1);

    // No coordinates at all still runs the move.
    ASSERT_TRUE(run("object.move", {{"object", "lamp"}}).ok);
    objectToolsExpectPos(objects()[2], 2500, 1500, 0, 0);

    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(objects(), before);
    ASSERT_TRUE(history.redo(project));
    objectToolsExpectPos(objects()[1], 1200, 0, 300, 180);
}

TEST_F(ObjectTools, MoveCarriesTrackLightsAndSettlesLaundryAppliances)
{
    objects() = {placed("tr", "track", 1500, 1000, 2660), placed("s", "spot", 1200, 1015, 2510),
                 placed("counter", "furniture.laundry_counter", 1500, 2000), placed("w", "washer", 1500, 1900)};
    EXPECT_EQ(api::detail::carriedObjectIds(project.rooms[0], products, objects()[0]), (std::vector<std::string>{"s"}));
    EXPECT_EQ(api::detail::carriedObjectIds(project.rooms[0], products, objects()[2]), (std::vector<std::string>{"w"}));

    // The track moves 100 mm down: its light rides along.
    ASSERT_TRUE(run("object.move", {{"object", "tr"}, {"y", 900}}).ok);
    objectToolsExpectPos(objects()[1], 1200, 915, 2510, 0);
    // A light moved off the track axis keeps the track's height.
    objects()[1].pos[2] = 2000;
    ASSERT_TRUE(run("object.move", {{"object", "spot"}, {"x", 600}, {"y", 300}}).ok);
    objectToolsExpectPos(objects()[1], 600, 300, 2510, 0);

    // The counter moves with its washer.
    ASSERT_TRUE(run("object.move", {{"object", "counter"}, {"x", 1000}}).ok);
    objectToolsExpectPos(objects()[3], 1000, 1900, 0, 0);
    // A washer moved far from the counter drops to its own height; moved near, it snaps back in.
    objects()[3].pos[2] = 100;
    ASSERT_TRUE(run("object.move", {{"object", "washer"}, {"x", 2500}, {"y", 1000}}).ok);
    objectToolsExpectPos(objects()[3], 2500, 1000, 0, 0);
    ASSERT_TRUE(run("object.move", {{"object", "w"}, {"x", 1100}, {"y", 1800}, {"rotation", 20}}).ok);
    objectToolsExpectPos(objects()[3], 1000, 1900, 0, 0);

    ASSERT_TRUE(history.undo(project));
    objectToolsExpectPos(objects()[3], 2500, 1000, 0, 0);
    ASSERT_TRUE(history.redo(project));
    objectToolsExpectPos(objects()[3], 1000, 1900, 0, 0);
}

TEST_F(ObjectTools, MoveAndRemoveFindTheObjectByIdThenAsset)
{
    objects() = {placed("t1", "toilet", 500, 500), placed("t2", "toilet", 1500, 500),
                 placed("toilet", "basin", 2500, 500, 800)};
    // The id wins over two objects of that asset.
    ASSERT_TRUE(run("object.move", {{"object", "toilet"}, {"x", 2000}}).ok);
    EXPECT_DOUBLE_EQ(objects()[2].pos[0], 2000);
    expectRefused("object.move", {{"object", "nothing"}, {"x", 1}}, "object",
                  "изделие «nothing» не найдено в «Комната»; есть: «t1 (toilet)», «t2 (toilet)», «toilet (basin)»");

    objects()[2].id = "b";
    expectRefused("object.remove", {{"object", "toilet"}}, "object", "изделий «toilet» в помещении несколько — укажите id");
    ASSERT_TRUE(run("object.remove", {{"object", "t2"}}).ok);
    ASSERT_TRUE(run("object.remove", {{"object", "basin"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Удалить изделие");
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0].id, "t1");
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    ASSERT_EQ(objects().size(), 3u);
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(objects().size(), 2u);
}

TEST_F(ObjectTools, HandlerBuildsWithoutApplying)
{
    api::Built built;
    api::Error error;
    ASSERT_TRUE(registry.run("object.place", {{"asset", "lamp"}, {"x", 1}, {"y", 2}}, project, context, built, error,
                             "params"));
    ASSERT_TRUE(built.command);
    EXPECT_EQ(built.command->label(), "Добавить изделие");
    EXPECT_TRUE(objects().empty());
    built.command->apply(project);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0].id, built.result["objectId"]);
}

}  // namespace
}  // namespace qor::cmd::testing
