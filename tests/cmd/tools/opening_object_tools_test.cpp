/*
 * Checks removing a room's opening, seating a catalogue product in front of a solid, and the
 * helper that adds a change of room type to a command. The fixtures put one hand-made room into
 * the project, run tools by name and then read the room, the call result and the undo label.
 * Placing a product can also change the kind of the room, and both changes must form one history
 * step. The last test calls the helper directly on a built command, where the order of the calls
 * matters because they share it.
 */
#include "cmd/tools/opening_object_tools.h"

#include <gtest/gtest.h>

#include "cmd/room_commands.h"
#include "cmd/tools/tool_detail.h"
#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

model::Opening opening(std::string id, std::string name, std::string planOpening = "")
{
    model::Opening o;
    o.id = std::move(id);
    o.name = std::move(name);
    o.planOpening = std::move(planOpening);
    return o;
}

struct OpeningRemove : ToolFixture {
    void SetUp() override
    {
        model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        // The names collide on purpose of the lookups: "o2" is named like the id of "o1", "o3" and
        // "o4" share a name, "o5" has none, and "o6" refers to a plan opening.
        room.openings = {opening("o1", "Окно"), opening("o2", "o1"), opening("o3", "Дверь"),
                         opening("o4", "Дверь"), opening("o5", ""), opening("o6", "План", "p1")};
        project.rooms.push_back(room);
    }
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const model::Opening& o : project.rooms[0].openings) out.push_back(o.id);
        return out;
    }
};

TEST_F(OpeningRemove, IdWinsOverAnotherOpeningsName)
{
    // "o1" matches one opening by id and another by name; the id settles it, with no refusal for
    // an ambiguous reference.
    ASSERT_TRUE(run("opening.remove", {{"opening", "o1"}}).ok);
    EXPECT_EQ(ids(), (std::vector<std::string>{"o2", "o3", "o4", "o5", "o6"}));
    EXPECT_EQ(history.undoLabel(), "Удалить проём «Окно»");
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(ids().size(), 6u);
}

TEST_F(OpeningRemove, UnnamedOpeningIsCalledByItsKindOnce)
{
    ASSERT_TRUE(run("opening.remove", {{"opening", "o5"}}).ok);
    EXPECT_EQ(history.undoLabel(), "Удалить проём");
    // A name that is only the kind's word says nothing more.
    for (const char* name : {"Проём", "проём"}) {
        project.rooms[0].openings[0].name = name;
        ASSERT_TRUE(run("opening.remove", {{"opening", "o1"}}).ok);
        EXPECT_EQ(history.undoLabel(), "Удалить проём") << name;
        // Brings "o1" back to index 0, where the next pass renames it.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(OpeningRemove, Refusals)
{
    // A shared name is refused here, while opening.edit takes the first match. The id still
    // reaches either of the two, as the last call shows.
    expectRefused("opening.remove", {{"opening", "Дверь"}}, "opening", "проёмов «Дверь» несколько — укажите id");
    expectRefused("opening.remove", {{"opening", "Люк"}}, "opening", "проём «Люк» не найден в «Ванная»");
    expectRefused("opening.remove", {{"opening", "o6"}}, "opening",
                  "проём задан на плане этажа — удалите его на плане (стены плана)");
    ASSERT_TRUE(run("opening.remove", {{"opening", "o4"}}).ok);
}

model::Solid solid(std::string id, std::string name, geom::Polygon footprint)
{
    model::Solid s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.footprint = std::move(footprint);
    return s;
}

model::Asset asset(std::string id, std::string kind)
{
    model::Asset a;
    a.id = std::move(id);
    a.kind = std::move(kind);
    a.size = {360, 550, 400};
    a.mountHeight = 400;
    return a;
}

struct PlaceOnSolid : ToolFixture {
    // The context keeps a pointer to this catalogue, so it has to live as long as the fixture.
    model::Catalog catalog;

    void SetUp() override
    {
        for (const char* kind : {"toilet", "basin"}) catalog.assets[kind] = asset(kind, kind);
        context.catalog = &catalog;
        model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        // "s1" stands mid-wall with three free sides, "s2" and "s3" fill corners and have two
        // each, and "s4" covers the whole room and has none.
        room.solids = {solid("s1", "Инсталляция", {{1000, 0}, {2200, 0}, {2200, 600}, {1000, 600}}),
                       solid("s2", "Угол", {{0, 0}, {600, 0}, {600, 400}, {0, 400}}),
                       solid("s3", "Угол", {{0, 1600}, {400, 1600}, {400, 2000}, {0, 2000}}),
                       solid("s4", "Всё", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}})};
        project.rooms.push_back(room);
    }
    // The newest object is the last one. Call it only after a successful placement, since back()
    // on an empty list is undefined.
    const model::Object& placed() const { return project.rooms[0].objects.back(); }
};

TEST_F(PlaceOnSolid, SeatsTheProductInFrontOfTheLongFreeSide)
{
    const api::ScriptResult result = run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s1"}, {"group", "g"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    // The middle of the solid's 1200 mm top side: (1000 + 2200) / 2 = 1600. The y below is that
    // side at 600 plus a 12 mm gap.
    EXPECT_NEAR(placed().pos[0], 1600, 1e-9);
    EXPECT_NEAR(placed().pos[1], 612, 1e-9);
    EXPECT_EQ(placed().pos[2], 400);
    // Turned to face away from the solid, towards larger y; a product in front of a bottom side
    // gets 0 instead.
    EXPECT_NEAR(placed().rot, 180, 1e-9);
    EXPECT_EQ(placed().wall, -1);
    EXPECT_EQ(placed().group, "g");
    EXPECT_EQ(result.calls[0].result["objectId"], placed().id);
    // The generic room becomes a WC in the same step; undo brings the kind back too.
    EXPECT_EQ(result.calls[0].result["roomType"], "Санузел");
    EXPECT_EQ(project.rooms[0].type, model::RoomKind::Wc);
    EXPECT_EQ(history.undoLabel(), "Добавить изделие · тип «Санузел»");
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project.rooms[0].type, model::RoomKind::Room);
    EXPECT_TRUE(project.rooms[0].objects.empty());
}

TEST_F(PlaceOnSolid, LaterSolidOfTheNameAndItsLongerFreeSide)
{
    // "Угол" names s2 and s3; s3 stands in the top left corner, its two free sides 400 long: the
    // first of them counter-clockwise (its bottom side) wins.
    ASSERT_TRUE(run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "Угол"}}).ok);
    // The bottom side of "s3" runs from x 0 to 400 at y 1600, so the product sits at x 200 and y
    // 1600 - 12 = 1588.
    EXPECT_NEAR(placed().pos[0], 200, 1e-9);
    EXPECT_NEAR(placed().pos[1], 1588, 1e-9);
    EXPECT_NEAR(placed().rot, 0, 1e-9);
    // s2 in the bottom left corner: the longer free side (its top, 600 long) is used.
    ASSERT_TRUE(run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s2"}}).ok);
    // The top side of "s2" has its middle at 300 and lies at y 400, plus the gap of 12.
    EXPECT_NEAR(placed().pos[0], 300, 1e-9);
    EXPECT_NEAR(placed().pos[1], 412, 1e-9);
}

TEST_F(PlaceOnSolid, KnownKindStaysAndShowerZoneMakesABath)
{
    project.rooms[0].type = model::RoomKind::Bath;
    api::ScriptResult result = run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s2"}});
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.calls[0].result.contains("roomType"));
    EXPECT_EQ(history.undoLabel(), "Добавить изделие");

    // Back to the generic kind and without the toilet, so the basin and the shower zone alone
    // decide the new type.
    project.rooms[0].type = model::RoomKind::Room;
    project.rooms[0].objects.clear();
    model::ShowerZone zone;
    zone.polygon = {{2000, 1000}, {3000, 1000}, {3000, 2000}, {2000, 2000}};
    project.rooms[0].showerZones.push_back(zone);
    result = run("object.placeOnSolid", {{"asset", "basin"}, {"solid", "s1"}});
    ASSERT_TRUE(result.ok);
    // This is the word for the kind of room, not the room's name, though the two read the same
    // here.
    EXPECT_EQ(result.calls[0].result["roomType"], "Ванная");
}

TEST_F(PlaceOnSolid, WarnsOnlyOfNewConflicts)
{
    model::Object old;
    old.id = "old";
    old.asset = "toilet";
    old.pos = {2700, 1500, 0};
    project.rooms[0].solids.pop_back();  // the solid filling the room would hit everything
    // Both objects stand on one spot and so conflict before the call. The new product lands near x
    // 1600, clear of them, and the old conflict must not be reported.
    project.rooms[0].objects = {old, old};
    project.rooms[0].objects[1].id = "old2";
    api::ScriptResult result = run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s1"}});
    ASSERT_TRUE(result.ok);
    // The streamed front() is evaluated only when the expectation fails, that is, when the list
    // has an entry.
    EXPECT_TRUE(result.calls[0].warnings.empty()) << result.calls[0].warnings.front();
    // The same call again puts a second product exactly on the first. That conflict is new, so it
    // is reported, but as a warning: the call still succeeds.
    result = run("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s1"}});
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.calls[0].warnings.empty());
}

TEST_F(PlaceOnSolid, Refusals)
{
    expectRefused("object.placeOnSolid", {{"asset", "bidet"}, {"solid", "s1"}}, "asset",
                  "изделие «bidet» не найдено в каталоге");
    // The message lists the solids by name in room order and keeps duplicates.
    expectRefused("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s9"}}, "solid",
                  "короб «s9» не найден в «Ванная»; есть: «Инсталляция», «Угол», «Угол», «Всё»");
    expectRefused("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "Всё"}}, "solid",
                  "у короба «Всё» нет свободной лицевой грани для изделия");
    project.rooms[0].solids.clear();
    expectRefused("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s1"}}, "solid",
                  "короб «s1» не найден в «Ванная»; есть: ни одного");
    // The solids are already gone, yet the refusal is at "asset": the catalogue is checked before
    // the solid is looked up.
    context.catalog = nullptr;
    expectRefused("object.placeOnSolid", {{"asset", "toilet"}, {"solid", "s1"}}, "asset",
                  "нужен каталог с габаритами изделия");
}

TEST(RefineTypeInCommand, LeavesBuiltAloneWithoutCatalogueOrNewKind)
{
    model::Catalog catalog;
    catalog.assets["toilet"] = asset("toilet", "toilet");
    model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}});
    room.objects.resize(1);
    room.objects[0].asset = "toilet";
    const auto noop = [](model::Room&) {};
    api::Built built;
    built.command = editRoom("r", "правка", noop);
    api::Context context;
    api::detail::refineTypeInCommand(room, context, built, noop);  // no catalogue
    EXPECT_EQ(built.command->label(), "правка");
    context.catalog = &catalog;
    // The toilet would call for a WC, but only a room of the generic kind is retyped.
    room.type = model::RoomKind::Kitchen;  // a kind the user chose stays
    api::detail::refineTypeInCommand(room, context, built, noop);
    EXPECT_EQ(built.command->label(), "правка");
    EXPECT_FALSE(built.result.contains("roomType"));
    // Same room, catalogue and command as before; with the generic kind the type change now goes
    // through and its text is added to the existing label.
    room.type = model::RoomKind::Room;
    api::detail::refineTypeInCommand(room, context, built, noop);
    EXPECT_EQ(built.command->label(), "правка · тип «Санузел»");
}

}  // namespace
}  // namespace qor::cmd::testing
