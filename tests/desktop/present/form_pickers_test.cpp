/*
 * Checks formObjectChoices, which fills the list of things a parameter can refer to, chosen by the
 * parameter's name. PickerScene builds one room and a catalogue whose entries are named, unnamed
 * or absent, and its pick method runs the function and tells "no picker" apart from "a picker with
 * an empty list". The tests compare whole lists, so labels, numbering and order are all fixed. The
 * last test runs toolFormFields over the registered tools with the same scene.
 */
#include <optional>

#include <gtest/gtest.h>

#include "cmd/api/registry.h"
#include "desktop/present/form_fields.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using cmd::api::Param;
using cmd::api::ParamType;
using Choices = std::vector<FormChoice>;

// An item with the id and name.
template <typename Item>
Item named(const std::string& id, const std::string& name = "")
{
    Item item;
    item.id = id;
    item.name = name;
    return item;
}

// One room of every kind of item and a small catalogue.
struct PickerScene {
    model::Project project;
    model::Catalog catalog;

    /// The context of a call over the scene: its catalogue.
    cmd::api::Context context() const
    {
        cmd::api::Context c;
        // Stores the address of the scene's catalogue, so the context must not outlive the scene.
        c.catalog = &catalog;
        return c;
    }

    PickerScene()
    {
        // The room gets no name here, which is why the room picker shows an empty label for it and
        // the view test sets a name first.
        model::Room room;
        room.id = "A";
        room.contour = geom::rect(0, 0, 3000, 2000);
        const auto opening = [](const char* id, model::OpeningKind kind, const char* name) {
            model::Opening o;
            o.id = id;
            o.kind = kind;
            o.name = name;
            return o;
        };
        // Windows and hatches share one label and one count, while doors have their own. That
        // gives "Дверь 1", "Проём 1" and "Проём 2", with the named door shown by its name.
        room.openings = {opening("o1", model::OpeningKind::Door, ""), opening("o2", model::OpeningKind::Window, ""),
                         opening("o3", model::OpeningKind::Door, "Вход"), opening("o4", model::OpeningKind::Hatch, "")};
        room.solids = {named<model::Solid>("s1"), named<model::Solid>("s2", "Полка"), named<model::Solid>("s3")};
        room.niches = {named<model::Niche>("n1"), named<model::Niche>("n2")};
        room.lights = {named<model::Light>("l1", "Люстра"), named<model::Light>("l2")};
        // Three cases of an object's label: an asset with a name, one without a name and one that
        // the catalogue does not hold. The last two show the asset id.
        for (const char* asset : {"bath", "plain", "gone"}) {
            model::Object object;
            // The size is read before the push, so the ids run b1, b2, b3.
            object.id = "b" + std::to_string(room.objects.size() + 1);
            object.asset = asset;
            room.objects.push_back(object);
        }
        room.finishes["floor"].regions = {named<model::Region>("g1"), named<model::Region>("g2", "Ковёр"),
                                          named<model::Region>("g3")};
        room.finishes["wall:1"].regions = {named<model::Region>("g4")};
        // Indexing alone creates an empty finish for this face, which is enough for the surface
        // picker to list it.
        room.finishes["solid:s1:top"];
        // The room is copied into the project here, so everything has to be set on it before this
        // line.
        project.rooms.push_back(room);
        // Columns belong to the floor plan and not to a room, so their picker works without one.
        project.floorPlan.columns = {named<model::Column>("c1"), named<model::Column>("c2", "Опора"), named<model::Column>("c3")};

        catalog.assets["bath"] = named<model::Asset>("bath", "Ванна");
        catalog.assets["plain"] = named<model::Asset>("plain");
        // This id sorts before "bath" but its label sorts after "Ванна", so the expected order can
        // only come from sorting by label.
        catalog.assets["b-unit"] = named<model::Asset>("b-unit", "Тумба");
        const auto sku = [&](const char* id, const char* name, const char* kind) {
            model::Sku s;
            s.id = id;
            s.name = name;
            s.kind = kind;
            catalog.skus[id] = s;
        };
        // Ids and names run in opposite orders here as well, the unnamed tile falls back to its
        // id, and the grout must stay out of the tile picker.
        sku("t1", "Бетон", "tile");
        sku("t2", "", "tile");
        sku("t3", "Арена", "tile");
        sku("g1", "Затирка", "grout");
    }

    // The picker of a parameter of the name; none when there is no picker, which must leave the
    // list empty.
    std::optional<Choices> pick(const char* name, bool withRoom = true) const
    {
        // The list starts with a stale entry to show that the function clears it, both when it
        // fills the list and when it finds no picker.
        Choices choices{{"stale", "stale"}};
        if (formObjectChoices(Param(name, ParamType::String, "", true), project, catalog,
                              withRoom ? &project.rooms[0] : nullptr, choices))
            return choices;
        EXPECT_TRUE(choices.empty()) << name;
        return std::nullopt;
    }
};

// Named items show their names and take no number, so the unnamed solids s1 and s3 are 1 and 2
// although s2 stands between them.
TEST(FormPickers, RoomItemsAreNamedOrNumbered)
{
    const PickerScene scene;
    EXPECT_EQ(scene.pick("opening"), (Choices{{"o1", "Дверь 1"}, {"o2", "Проём 1"}, {"o3", "Вход"}, {"o4", "Проём 2"}}));
    EXPECT_EQ(scene.pick("solid"), (Choices{{"s1", "Короб 1"}, {"s2", "Полка"}, {"s3", "Короб 2"}}));
    EXPECT_EQ(scene.pick("niche"), (Choices{{"n1", "Ниша 1"}, {"n2", "Ниша 2"}}));
    EXPECT_EQ(scene.pick("light"), (Choices{{"l1", "Люстра"}, {"l2", "Светильник 1"}}));
    // The room has no shower zones, yet the picker exists: the result is an empty list, not the
    // missing one that pick returns when there is no picker.
    EXPECT_EQ(scene.pick("zone"), Choices{});
    EXPECT_EQ(scene.pick("object"), (Choices{{"b1", "Ванна"}, {"b2", "plain"}, {"b3", "gone"}}));
    EXPECT_EQ(scene.pick("column", false), (Choices{{"c1", "Колонна 1"}, {"c2", "Опора"}, {"c3", "Колонна 2"}}));
}

// The views that have dimensions of their own, named with their room: each room's plan, then the
// elevation of each of its walls; no room is needed, and the names follow the room picker's.
TEST(FormPickers, ViewsAreEachRoomsPlanAndWalls)
{
    PickerScene scene;
    model::Room other;
    other.id = "B";
    other.name = "Кухня";
    other.contour = geom::rect(0, 0, 2000, 2000);
    scene.project.rooms.push_back(other);
    scene.project.rooms.edit(0).name = "Ванная";
    const std::optional<Choices> views = scene.pick("view", false);
    // Stops here when there is no picker, as the next line dereferences the result.
    ASSERT_TRUE(views);
    // The value carries the room id and then the segment index from 0, while the label counts from
    // 1: "wall:A:0" is "Стена 1".
    EXPECT_EQ(*views, (Choices{{"plan:A", "План · Ванная"},
                               {"wall:A:0", "Стена 1 · Ванная"},
                               {"wall:A:1", "Стена 2 · Ванная"},
                               {"wall:A:2", "Стена 3 · Ванная"},
                               {"wall:A:3", "Стена 4 · Ванная"},
                               {"plan:B", "План · Кухня"},
                               {"wall:B:0", "Стена 1 · Кухня"},
                               {"wall:B:1", "Стена 2 · Кухня"},
                               {"wall:B:2", "Стена 3 · Кухня"},
                               {"wall:B:3", "Стена 4 · Кухня"}}));
}

// The count starts again with each face, so g4 on the second wall is "Область 1" and not 3. The
// face is added to the label even when the region has a name, since numbers repeat between faces.
TEST(FormPickers, RegionsAreNumberedAfreshOnEveryFace)
{
    const PickerScene scene;
    EXPECT_EQ(scene.pick("region"), (Choices{{"g1", "Область 1 · Пол"},
                                             {"g2", "Ковёр · Пол"},
                                             {"g3", "Область 2 · Пол"},
                                             {"g4", "Область 1 · Стена 2"}}));
}

// The floor and all four walls are listed whether or not they have a finish; wall:1 has one and
// still appears once. The remaining finished face has no readable name and shows its key.
TEST(FormPickers, SurfacesAreFloorWallsThenOtherFinishedFaces)
{
    const PickerScene scene;
    EXPECT_EQ(scene.pick("surface"), (Choices{{"floor", "Пол"},
                                              {"wall:0", "Стена 1"},
                                              {"wall:1", "Стена 2"},
                                              {"wall:2", "Стена 3"},
                                              {"wall:3", "Стена 4"},
                                              {"solid:s1:top", "solid:s1:top"}}));
}

// Labels in Latin letters come before Cyrillic ones, so the entries that fall back to their ids
// lead. Both asset parameters get the same list.
TEST(FormPickers, CatalogueTilesAndAssetsSortByLabel)
{
    const PickerScene scene;
    EXPECT_EQ(scene.pick("sku", false), (Choices{{"t2", "t2"}, {"t3", "Арена"}, {"t1", "Бетон"}}));
    const Choices assets{{"plain", "plain"}, {"bath", "Ванна"}, {"b-unit", "Тумба"}};
    EXPECT_EQ(scene.pick("asset", false), assets);
    EXPECT_EQ(scene.pick("drainAsset", false), assets);
}

// Things of a room have no picker without one, and names such as note and id have none even with a
// room. The room picker lists the project's rooms, so it needs none.
TEST(FormPickers, NoPickerLeavesTheListEmpty)
{
    const PickerScene scene;
    for (const char* name : {"surface", "opening", "object", "solid", "niche", "zone", "light", "region"})
        EXPECT_EQ(scene.pick(name, false), std::nullopt) << name;
    EXPECT_EQ(scene.pick("note"), std::nullopt);
    EXPECT_EQ(scene.pick("id"), std::nullopt);
    EXPECT_EQ(scene.pick("room", false), (Choices{{"A", ""}}));
}

// Guards the tools really registered: each parameter must yield a field in its place with a label
// that is not empty, whatever its type.
TEST(FormPickers, EveryRegisteredToolGetsOneFieldPerParameter)
{
    const PickerScene scene;
    const Selection pick{2, "A", "floor", "", -1};
    for (const cmd::api::Tool& t : cmd::api::defaultRegistry().tools) {
        const std::vector<FormField> fields = toolFormFields(t, scene.project, scene.context(), pick);
        // Ends the whole test at the first tool that differs, because the loop below uses one
        // index for both lists.
        ASSERT_EQ(fields.size(), t.params.size()) << t.name;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].param, &t.params[i]) << t.name;
            EXPECT_FALSE(fields[i].label.empty()) << t.name;
        }
    }
    const cmd::api::Tool* setTile = cmd::api::defaultRegistry().find("surface.setTile");
    ASSERT_NE(setTile, nullptr);
    const std::vector<FormField> fields = toolFormFields(*setTile, scene.project, scene.context(), pick);
    // Fields are read by position, so this depends on the order of the tool's parameters: the
    // second takes the picked floor, and the third lists the tiles.
    EXPECT_EQ(fields[1].value, "floor");
    EXPECT_EQ(fields[2].choices.size(), 4u);  // "—" and the three tiles
}

}  // namespace
}  // namespace qor::desktop
