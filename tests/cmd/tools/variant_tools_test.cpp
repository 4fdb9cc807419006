/*
 * Runs the collection.apply and variant.* script tools against a small two-room project and checks
 * both the result of a call and the project it leaves behind. A test drives a tool through
 * expectDone or run when it should work and through expectRefused when it should not, then reads
 * rooms, variants and activeVariant directly. The catalogue is filled by the fixture but reaches
 * the tools only once a test sets context.catalog. Several tests edit project.rooms by hand
 * between calls, so those edits are no undo steps of their own, and history.undo is then checked
 * against a snapshot taken at the right moment.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/script_fixture.h"
#include "cmd/tools/variant_tools.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The four tiles share manufacturer and collection, so a filter on those takes them together; id,
// name, material and size are what tell them apart.
model::Sku collectionTile(std::string id, std::string name, std::string material, double l, double w)
{
    model::Sku sku;
    sku.id = std::move(id);
    sku.name = std::move(name);
    sku.manufacturer = "Fabbrica";
    sku.collection = "Bianchi";
    sku.material = std::move(material);
    sku.size = {l, w};
    return sku;
}

/// Two rooms (a bathroom with a washbasin at wall 1 and a hall) with tiled floors, the variant and
/// collection tools, and a catalogue holding one collection of floor, wall and accent tiles.
struct VariantTools : ScriptFixture {
    model::Catalog catalog;

    VariantTools()
    {
        api::detail::registerVariantTools(registry);
        project.rooms = {room("r1", "Ванная", model::RoomKind::Bath), room("r2", "Холл", model::RoomKind::Hall)};
        model::Object basin;
        basin.id = "o1";
        basin.asset = "basin";
        // Wall 1 carries the washbasin, which is why the tests expect the accent tile on "wall:1"
        // and the plain wall tile on "wall:0".
        basin.wall = 1;
        project.rooms[0].objects.push_back(basin);
        // B-DEC matches B-WALL in material and size and differs in id and name alone, yet the
        // tests expect it in no role, not even as the accent once B-ACC is gone.
        for (const model::Sku& sku : {collectionTile("B-ACC", "Bianchi Accent", "ceramic", 200, 400),
                                      collectionTile("B-FLOOR", "Bianchi Floor", "porcelain", 600, 600),
                                      collectionTile("B-WALL", "Bianchi Wall", "ceramic", 300, 600),
                                      collectionTile("B-DEC", "Bianchi Decor", "ceramic", 300, 600)})
            catalog.skus[sku.id] = sku;
    }

    static model::Room room(std::string id, std::string name, model::RoomKind kind)
    {
        model::Room room = model::rectRoom(name, 2000, 1500, 2500);
        room.id = std::move(id);
        room.type = kind;
        // "OLD" marks a floor no tool has touched. The walls get no finish here, so a "wall:N"
        // entry found later was laid by a tool or by the test.
        room.finishes["floor"].skuSlots = {"OLD"};
        return room;
    }

    /// The shared refusal check, but an empty message takes any message.
    void expectRefused(const std::string& tool, json params, const std::string& key, const std::string& message)
    {
        // Taken before the call, so a tool that changes part of the project and then refuses fails
        // the last check.
        const model::Project before = project;
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_FALSE(result.ok);
        // The error must point at the parameter to blame: key "index" gives
        // "calls[0].params.index".
        EXPECT_EQ(result.error.where, "calls[0].params." + key);
        if (!message.empty()) {
            EXPECT_EQ(result.error.message, message);
        }
        EXPECT_TRUE(project == before);
    }

    // Uses at() so that a missing floor finish or tile throws and fails the test, where operator[]
    // on the map could add an empty one.
    const std::string& floorTile(int room) const { return project.rooms[room].finishes.at("floor").skuSlots.at(0); }
};

TEST_F(VariantTools, CollectionNeedsACatalogueAndAFieldTile)
{
    // Has to come before context.catalog is set below, as this refusal is about the catalogue and
    // not about the collection name.
    expectRefused("collection.apply", {{"collection", "Bianchi"}, {"room", "r1"}}, "collection", "каталог не загружен");
    context.catalog = &catalog;
    expectRefused("collection.apply", {{"collection", "Nero"}, {"room", "r1"}}, "collection",
                  "в коллекции нет рядовой плитки");
    // The collection exists but belongs to "Fabbrica", so naming another manufacturer leaves no
    // tile to choose from.
    expectRefused("collection.apply", {{"collection", "Bianchi"}, {"manufacturer", "Other"}, {"room", "r1"}},
                  "collection", "в коллекции нет рядовой плитки");
    // The default scope is one room, which must be named when the project has several.
    expectRefused("collection.apply", {{"collection", "Bianchi"}}, "room", "");
}

TEST_F(VariantTools, CollectionDressesOneRoomOrTheProject)
{
    context.catalog = &catalog;
    const model::Project before = project;
    // The room is given by its name here and by its id "r1" in the refusals above; the tool takes
    // either.
    const api::ScriptResult result =
        expectDone("collection.apply", {{"collection", "Bianchi"}, {"room", "Ванная"}}, "Коллекция «Bianchi»");
    EXPECT_EQ(result.calls.at(0).result, (json{{"floor", "B-FLOOR"}, {"wall", "B-WALL"}, {"accent", "B-ACC"}}));
    const model::Room& bath = project.rooms[0];
    EXPECT_EQ(floorTile(0), "B-FLOOR");
    EXPECT_EQ(bath.finishes.at("wall:0").skuSlots, std::vector<std::string>{"B-WALL"});
    EXPECT_EQ(bath.finishes.at("wall:1").skuSlots, std::vector<std::string>{"B-ACC"});
    // The call was for the bathroom, so the hall keeps its marker tile.
    EXPECT_EQ(floorTile(1), "OLD");

    expectDone("collection.apply", {{"collection", "Bianchi"}, {"manufacturer", "Fabbrica"}, {"scope", "project"}},
               "Коллекция «Bianchi»");
    EXPECT_EQ(floorTile(1), "B-FLOOR");
    // The hall's walls had no finish and a hall is no wet room: they stay bare.
    EXPECT_FALSE(project.rooms[1].finishes.contains("wall:0"));

    // Two calls, two undo steps: the project-wide call is one step although it covers both rooms.
    history.undo(project);
    history.undo(project);
    EXPECT_TRUE(project == before);
}

TEST_F(VariantTools, CollectionWithoutASecondTileHasAnEmptyAccent)
{
    // With the accent and the porcelain tile gone, B-WALL has to serve both floor and walls, and
    // the accent comes back as an empty string rather than as a missing key.
    catalog.skus.erase("B-ACC");
    catalog.skus.erase("B-FLOOR");
    context.catalog = &catalog;
    // With a single room left the call below may omit "room", which is refused while there are
    // two.
    project.rooms.pop_back();
    const api::ScriptResult result = expectDone("collection.apply", {{"collection", "Bianchi"}}, "Коллекция «Bianchi»");
    EXPECT_EQ(result.calls.at(0).result, (json{{"floor", "B-WALL"}, {"wall", "B-WALL"}, {"accent", ""}}));
    EXPECT_EQ(floorTile(0), "B-WALL");
}

TEST_F(VariantTools, FirstAddMakesTwoVariantsOfTheCurrentFinishes)
{
    const model::Project before = project;
    // A project starts with no stored variants, so the first add stores the current finishes as A
    // and a copy as B and makes B active: size 2, index 1.
    expectDone("variant.add", json::object(), "Новый вариант");
    ASSERT_EQ(project.variants.size(), 2u);
    EXPECT_EQ(project.variants[0].name, "Вариант A");
    EXPECT_EQ(project.variants[1].name, "Вариант B");
    EXPECT_EQ(project.activeVariant, 1);
    EXPECT_EQ(project.variants[0].finishes, project.variants[1].finishes);
    // A variant keeps its finishes by room id, then by surface key, in the same form as the room's
    // own.
    EXPECT_EQ(project.variants[0].finishes.at("r1"), project.rooms[0].finishes);
    // Later adds append one variant each and activate it, so this one lands at index 2; a given
    // name replaces the lettered default.
    expectDone("variant.add", {{"name", "Мрамор"}}, "Новый вариант");
    EXPECT_EQ(project.variants.back().name, "Мрамор");
    EXPECT_EQ(project.activeVariant, 2);

    history.undo(project);
    history.undo(project);
    EXPECT_TRUE(project == before);
}

TEST_F(VariantTools, AVariantIndexMustNameAVariant)
{
    // The parameters are complete except for the index added in the loop, so a refusal can be
    // blamed on the index alone.
    const std::vector<std::pair<std::string, json>> tools{
        {"variant.switch", json::object()}, {"variant.rename", {{"name", "x"}}}, {"variant.remove", json::object()}};
    for (const auto& [tool, params] : tools) {
        json call = params;
        call["index"] = 0;
        expectRefused(tool, call, "index", "у проекта один вариант");
    }
    // Two adds give three variants, since the first makes two; index 5 is then within the
    // registry's range but past the end of the list.
    expectDone("variant.add", json::object(), "Новый вариант");
    expectDone("variant.add", json::object(), "Новый вариант");
    for (const auto& [tool, params] : tools) {
        json call = params;
        call["index"] = 5;
        expectRefused(tool, call, "index", "нет варианта с таким номером");
        // The registry's range refuses what no variant could have.
        for (const int index : {26, -1}) {
            call["index"] = index;
            expectRefused(tool, call, "index", "");
        }
    }
}

TEST_F(VariantTools, SwitchLaysTheChosenFinishesAndKeepsTheCurrentOnes)
{
    expectDone("variant.add", json::object(), "Новый вариант");
    // This edit reaches the room but not the copy stored in variant B, which still says "OLD"
    // until the switch saves the room's finishes into it.
    project.rooms[0].finishes["floor"].skuSlots = {"NEW"};
    // Taken after the manual edit, so undoing the switch must bring back "NEW" and not the tile
    // from before it.
    const model::Project before = project;
    expectDone("variant.switch", {{"index", 0}}, "Вариант: Вариант A");
    EXPECT_EQ(floorTile(0), "OLD");
    EXPECT_EQ(project.activeVariant, 0);
    EXPECT_EQ(project.variants[1].finishes.at("r1").at("floor").skuSlots, std::vector<std::string>{"NEW"});

    // Switching to the active variant changes nothing and leaves no step.
    const model::Project switched = project;
    // A call that changes nothing reports failure and must leave the undo count alone, or the user
    // would get an undo that does nothing.
    const std::size_t steps = history.undoCount();
    EXPECT_FALSE(run("variant.switch", {{"index", 0}}).ok);
    EXPECT_EQ(history.undoCount(), steps);
    EXPECT_TRUE(project == switched);

    history.undo(project);
    EXPECT_EQ(floorTile(0), "NEW");
    EXPECT_EQ(project.activeVariant, before.activeVariant);
    EXPECT_EQ(project.variants, before.variants);
}

TEST_F(VariantTools, RenameNeedsANewName)
{
    expectDone("variant.add", json::object(), "Новый вариант");
    expectDone("variant.rename", {{"index", 0}, {"name", "Мрамор"}}, "Переименовать вариант");
    EXPECT_EQ(project.variants[0].name, "Мрамор");
    // Counted after the rename that works, so the two refused ones, the same name and an empty
    // name, must add no step.
    const std::size_t steps = history.undoCount();
    EXPECT_FALSE(run("variant.rename", {{"index", 0}, {"name", "Мрамор"}}).ok);
    EXPECT_FALSE(run("variant.rename", {{"index", 0}, {"name", ""}}).ok);
    EXPECT_EQ(history.undoCount(), steps);
}

TEST_F(VariantTools, RemovingTheActiveVariantSwitchesAwayAndOneLeftEndsVariants)
{
    // Leaves variants A, B and C with C, index 2, active.
    expectDone("variant.add", json::object(), "Новый вариант");
    expectDone("variant.add", json::object(), "Новый вариант");
    // Set while C is active, so this tile belongs to C and must vanish from the room along with
    // it.
    project.rooms[0].finishes["floor"].skuSlots = {"C-ONLY"};
    // Removing the active "Вариант C" lays "Вариант A" first.
    expectDone("variant.remove", {{"index", 2}}, "Удалить Вариант C");
    ASSERT_EQ(project.variants.size(), 2u);
    EXPECT_EQ(project.activeVariant, 0);
    EXPECT_EQ(floorTile(0), "OLD");

    // Changes the room while A is active. Removing the inactive B must not lay A's stored "OLD"
    // floor over it.
    project.rooms[0].finishes["floor"].skuSlots = {"A-NOW"};
    const model::Project before = project;
    expectDone("variant.remove", {{"index", 1}}, "Удалить Вариант B");
    // One variant left is the same as having none: the list empties, the index returns to 0 and
    // the rooms keep what they show.
    EXPECT_TRUE(project.variants.empty());
    EXPECT_EQ(project.activeVariant, 0);
    EXPECT_EQ(floorTile(0), "A-NOW");
    // One undo has to bring back both variants, including the one dropped because it was the last.
    history.undo(project);
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace qor::cmd::testing
