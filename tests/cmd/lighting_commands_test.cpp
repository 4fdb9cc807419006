/*
 * Checks the commands that edit a room's lights and shower zones and the scene lighting, each
 * pushed through a real History. The tests compare the project after push, undo and redo, and read
 * undoLabel for the caption of the step. An empty id asks for a new one. Ids may also repeat, and
 * there the commands differ: setting a light changes each match, setting a zone only the first.
 */
#include "cmd/lighting_commands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/history.h"
#include "model/project.h"

namespace qor::cmd {
namespace {

model::Light light(const std::string& id, double lumens)
{
    model::Light l;
    l.id = id;
    l.lumens = lumens;
    return l;
}

model::ShowerZone zone(const std::string& id, const std::string& name)
{
    model::ShowerZone z;
    z.id = id;
    z.name = name;
    return z;
}

/// A project with one room "r" and a history over it.
struct LightingFixture : ::testing::Test {
    model::Project project;
    History history{200};

    void SetUp() override
    {
        model::Room room;
        room.id = "r";
        project.rooms.push_back(room);
    }
    // Looks the room up on each call, so a test sees its present state after an edit and keeps no
    // reference across one.
    model::Room& room() { return project.rooms[0]; }
    std::vector<std::string> zoneNames()
    {
        std::vector<std::string> names;
        for (const model::ShowerZone& z : room().showerZones) names.push_back(z.name);
        return names;
    }
};

TEST_F(LightingFixture, AddedLightKeepsItsNewIdThroughUndoAndRedo)
{
    history.push(project, addLight("r", light("", 500)));
    ASSERT_EQ(room().lights.size(), 1u);
    // Copied because the undo removes the light it comes from. Redo has to bring back this same id
    // and not make another, or later steps that name it would miss the light.
    const std::string id = room().lights[0].id;
    // 36 characters is the length of a UUID in text form.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(history.undoLabel(), "Добавить светильник");
    history.undo(project);
    EXPECT_TRUE(room().lights.empty());
    history.redo(project);
    ASSERT_EQ(room().lights.size(), 1u);
    EXPECT_EQ(room().lights[0].id, id);
}

TEST_F(LightingFixture, LightsSharingAnIdAreAllRemovedAndAllSet)
{
    room().lights = {light("a", 100), light("b", 200)};
    // A given id is kept even when another light has it, so the room now holds a, b, a.
    history.push(project, addLight("r", light("a", 300)));
    ASSERT_EQ(room().lights.size(), 3u);
    // Both lights named a, at positions 0 and 2, take the new lumens.
    history.push(project, setLight("r", light("a", 900)));
    EXPECT_EQ(room().lights[0].lumens, 900);
    EXPECT_EQ(room().lights[2].lumens, 900);
    history.push(project, removeLight("r", "a"));
    ASSERT_EQ(room().lights.size(), 1u);
    EXPECT_EQ(room().lights[0].id, "b");
    EXPECT_EQ(history.undoLabel(), "Удалить светильник");
}

TEST_F(LightingFixture, SettingAnUnknownLightAddsNothingButIsAStep)
{
    room().lights = {light("a", 100)};
    // The room exists, so the command counts as applied and becomes a step although no light
    // matches.
    history.push(project, setLight("r", light("x", 900)));
    EXPECT_EQ(room().lights, std::vector<model::Light>{light("a", 100)});
    EXPECT_EQ(history.undoLabel(), "Светильник");
}

TEST_F(LightingFixture, ShowerZoneIsAppendedOrReplacesTheFirstOfItsIdInPlace)
{
    room().showerZones = {zone("a", "first"), zone("b", "second"), zone("a", "third")};
    // The replaced zone keeps its place, and the later zone with the same id stays as it was.
    history.push(project, setShowerZone("r", zone("a", "new")));
    EXPECT_EQ(zoneNames(), (std::vector<std::string>{"new", "second", "third"}));
    // The empty id is filled with a new one, so the zone matches none of those present and goes to
    // the end.
    history.push(project, setShowerZone("r", zone("", "added")));
    EXPECT_EQ(zoneNames(), (std::vector<std::string>{"new", "second", "third", "added"}));
    EXPECT_EQ(room().showerZones.back().id.size(), 36u);
    EXPECT_EQ(history.undoLabel(), "Душевая зона");
    // Two undos take back the append and then the replacement, so the first zone has its old name
    // again.
    history.undo(project);
    history.undo(project);
    EXPECT_EQ(zoneNames(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(LightingFixture, RemovingShowerZonesByIdKeepsTheOthersInOrder)
{
    room().showerZones = {zone("a", "first"), zone("b", "second"), zone("a", "third")};
    // No zone has this id, so the list stays unchanged.
    history.push(project, removeShowerZone("r", "x"));
    EXPECT_EQ(zoneNames(), (std::vector<std::string>{"first", "second", "third"}));
    // Both zones with id a go, unlike setShowerZone, which touches only the first.
    history.push(project, removeShowerZone("r", "a"));
    EXPECT_EQ(zoneNames(), std::vector<std::string>{"second"});
    EXPECT_EQ(history.undoLabel(), "Удалить душевую зону");
}

// Without the room the commands do not apply, so History records nothing. A missing light in a
// room that exists is still recorded, as the test for an unknown light shows.
TEST_F(LightingFixture, EditOfAMissingRoomLeavesNoStep)
{
    const model::Project before = project;
    history.push(project, addLight("nowhere", light("", 500)));
    history.push(project, setShowerZone("nowhere", zone("", "z")));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(project, before);
}

TEST_F(LightingFixture, SceneLightingUndoRestoresTheFormerOneExactly)
{
    model::SceneLighting night;
    night.sky = false;
    night.hour = 23;
    history.push(project, setLighting(night));
    EXPECT_EQ(project.lighting, night);
    EXPECT_EQ(history.undoLabel(), "Освещение сцены");
    history.undo(project);
    // The project began with default lighting, so undo must restore each changed field, here sky
    // and hour.
    EXPECT_EQ(project.lighting, model::SceneLighting{});
    history.redo(project);
    EXPECT_EQ(project.lighting, night);
}

}  // namespace
}  // namespace qor::cmd
