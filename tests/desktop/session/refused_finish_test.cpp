// A project saved with a finish the layout engine now refuses (an octagon of 100 mm with a chip of
// 70 mm and the default 2 mm joint leave no octagon between the chips) still opens: every face and
// the finish itself are kept, and only that face reports the refusal.
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "scene/build/scene_entry.h"
#include "desktop/session_edit_fixture.h"
#include "desktop/session_fixture.h"
#include "surface/resolve_surface.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

constexpr const char* kRefusal =
    "Схема «Октагон с чипом» при длине плитки 100 мм и шве 2 мм допускает ширину плитки не больше";

model::SurfaceFinish tiled(const std::string& pattern, double length, double width)
{
    model::SurfaceFinish finish;
    finish.params.patternId = pattern;
    finish.params.tileL = length;
    finish.params.tileW = width;
    return finish;
}

// One room whose first wall holds the refused octagon of two articles, written by the program's
// own writer; the other walls and the floor hold finishes that lay.
model::Room savedRoom(const std::string& path)
{
    model::Project project = projectWithRoom("p1", "Проект", "Ванная");
    model::Room& room = project.rooms[0];
    room.finishes["wall:0"] = tiled("octagon_dot", 100, 70);
    room.finishes["wall:0"].skuSlots = {"OCT", "CHIP"};
    room.finishes["wall:1"] = tiled("straight", 200, 100);
    room.finishes["wall:2"] = tiled("octagon_dot", 100, 40);
    room.finishes["floor"] = tiled("straight", 300, 300);
    model::Catalog catalog;
    for (const auto& [id, side] : {std::pair{"OCT", 100.0}, std::pair{"CHIP", 70.0}}) {
        catalog.skus[id].id = id;
        catalog.skus[id].size = {side, side};
    }
    catalog.skus["OCT"].pattern = "octagon_dot";
    writeProjectFile(path, project, catalog);
    return room;
}

const model::ResolvedSurface& face(const std::vector<model::ResolvedSurface>& faces, const std::string& key)
{
    const auto it = std::find_if(faces.begin(), faces.end(),
                                 [&](const model::ResolvedSurface& f) { return f.surface.key == key; });
    EXPECT_NE(it, faces.end()) << key;
    return *it;
}

std::size_t countStarting(const std::vector<std::string>& texts, const std::string& start)
{
    return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(start); });
}

// The saved file opened in a fresh session.
class RefusedFinish : public ::testing::Test {
protected:
    void SetUp() override
    {
        room = savedRoom(path);
        ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    }

    TempFolder folder;
    const std::string path = folder.file("октагон.qor");
    model::Room room;
    Session session{testSessionConfig(folder)};
    std::vector<std::string> notices;
    std::string error;
};

TEST_F(RefusedFinish, TheProjectOpensWithEveryFaceAndOnlyThatFaceReportsTheRefusal)
{
    ASSERT_EQ(session.project.rooms.size(), 1u);
    EXPECT_EQ(session.project.rooms[0].finishes, room.finishes);

    // The faces as the quick lay and then the background start search leave them.
    session.surfaces(session.project.rooms[0]);
    while (session.refineCount() > 0 && !session.collectRefined())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::vector<model::ResolvedSurface>& faces = session.surfaces(session.project.rooms[0]);
    const model::ResolvedSurface& octagon = face(faces, "wall:0");
    EXPECT_EQ(octagon.params.tileL, 100);
    EXPECT_EQ(octagon.params.tileW, 70);
    EXPECT_TRUE(octagon.layout.error.starts_with(kRefusal)) << octagon.layout.error;
    EXPECT_TRUE(octagon.layout.main.pieces.empty());
    for (const char* key : {"wall:1", "wall:2", "floor"}) {
        EXPECT_EQ(face(faces, key).layout.error, "") << key;
        EXPECT_FALSE(face(faces, key).layout.main.pieces.empty()) << key;
    }

    // The estimate names that face alone; the 3D scene is built with the rest.
    const std::vector<std::string>& warnings = session.estimate().warnings;
    EXPECT_EQ(countStarting(warnings, "Ванная, " + octagon.surface.name + ": " + kRefusal), 1u)
        << ::testing::PrintToString(warnings);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("Схема «") != std::string::npos; }),
              1);
    EXPECT_FALSE(scene::buildScene(session.project, session.catalogSnapshot().get(), {}).meshes.empty());
}

TEST_F(RefusedFinish, OtherFacesStillTakeEditsAndASaveKeepsTheFinish)
{
    const std::string roomId = session.project.rooms[0].id;
    const cmd::api::ScriptResult joint =
        session.runTool("layout.setJoint", {{"room", roomId}, {"surface", "wall:1"}, {"joint", 3}}, "шов");
    EXPECT_TRUE(joint.ok) << joint.error.message;
    EXPECT_EQ(session.project.rooms[0].finishes.at("wall:1").params.joint, 3);
    EXPECT_EQ(session.project.rooms[0].finishes.at("wall:0"), room.finishes.at("wall:0"));

    ASSERT_TRUE(session.saveToCurrentFile(error)) << error;
    Session reopened{testSessionConfig(folder)};
    ASSERT_TRUE(reopened.openFile(path, notices, error)) << error;
    EXPECT_EQ(reopened.project.rooms[0].finishes.at("wall:0"), room.finishes.at("wall:0"));
}

}  // namespace
}  // namespace qor::desktop
