/*
 * Checks how profiles are put on the edges of a room, one at a time or automatically. Edges are
 * addressed by text keys made of a kind and an index or id, such as "skirting:0" or
 * "threshold:d1", and the chosen articles end up in the room's list of profiles. Setting a single
 * profile checks the edge and the article against the room and the catalogue; the automatic tool
 * picks articles itself, takes given ones as they are, and also changes the edge joints of boxes
 * and niches. The fixture supplies a room with one of each case and a catalogue that tests may
 * empty or detach.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/profile_tools.h"
#include "cmd/tools/script_fixture.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The articles in the fixture pass no role and share kind and size, so just the id and the name
// tell a corner from a threshold or a skirting.
model::Sku profileSku(std::string id, std::string name, std::string role = "")
{
    model::Sku sku;
    sku.id = std::move(id);
    sku.name = std::move(name);
    sku.kind = "profile";
    sku.role = std::move(role);
    sku.size = {2500, 10};
    return sku;
}

model::Solid box(std::string id, double x0, double x1, model::EdgeJoint joint)
{
    model::Solid solid;
    solid.id = std::move(id);
    // The box spans y from 800 to 1200, which keeps it clear of the walls of the 2000 mm deep
    // room.
    solid.footprint = {{x0, 800}, {x1, 800}, {x1, 1200}, {x0, 1200}};
    solid.height = 1000;
    solid.edgeJoint = joint;
    return solid;
}

/// A 3000 × 2000 bathroom with a mitred and a butt box, a niche in wall 1, a door in wall 2 and a tiled
/// wall 0; the profile tools; a catalogue of profile articles of every kind and one tile.
struct ProfileTools : ScriptFixture {
    // The context holds a pointer to this member, so a test that edits the catalogue changes what
    // the tools see.
    model::Catalog catalog;

    ProfileTools()
    {
        api::detail::registerProfileTools(registry);
        project.rooms.push_back(bathroom("r1", "Ванная"));
        for (const model::Sku& sku : {profileSku("P-CORNER", "Уголок алюминиевый"), profileSku("P-END", "Профиль торцевой"),
                                      profileSku("P-SILL", "Порог латунный"), profileSku("P-SKIRT", "Плинтус ПВХ"),
                                      profileSku("P-SKIRT2", "Плинтус МДФ")})
            catalog.skus[sku.id] = sku;
        // The tile gets no profile kind. It serves as an article that exists but must not be
        // accepted as a profile.
        model::Sku tile;
        tile.id = "T1";
        tile.name = "Плитка";
        catalog.skus[tile.id] = tile;
        context.catalog = &catalog;
    }

    // Solids, niche and door have the same ids in every room built here, so edge keys are unique
    // within a room, not across the project.
    static model::Room bathroom(std::string id, std::string name)
    {
        model::Room room = model::rectRoom(name, 3000, 2000, 2700);
        room.id = std::move(id);
        // The two boxes differ in position and joint: the automatic tool must leave the mitred one
        // alone and turn the butt one into a profile edge.
        room.solids = {box("mitred", 1000, 1400, model::EdgeJoint::Miter), box("butt", 2000, 2400, model::EdgeJoint::Butt)};
        model::Niche niche;
        niche.id = "n1";
        niche.wall = 1;
        niche.x = 500;
        niche.y = 1000;
        niche.w = 600;
        niche.h = 400;
        niche.edgeJoint = model::EdgeJoint::Butt;
        room.niches.push_back(niche);
        model::Opening door;
        door.id = "d1";
        door.kind = model::OpeningKind::Door;
        door.wall = 2;
        door.x = 1000;
        door.w = 800;
        door.h = 2000;
        room.openings.push_back(door);
        // Indexing creates the finish entry for wall 0, and the tile in it is what keeps skirting
        // off that wall.
        room.finishes["wall:0"].skuSlots = {"T1"};
        return room;
    }


    const std::vector<model::EdgeProfile>& profiles(int room = 0) const { return project.rooms[room].profiles; }
};

TEST_F(ProfileTools, SetPutsOneArticleOnAnEdgeAndReplacesTheOldOne)
{
    const model::Project before = project;
    // The key counts walls from zero, while the label shown to the user counts from one.
    expectDone("profile.set", {{"edge", "skirting:0"}, {"sku", "P-SKIRT"}}, "Погонаж: Плинтус: стена 1");
    expectDone("profile.set", {{"edge", "threshold:d1"}, {"sku", "P-SILL"}}, "Погонаж: Порог: Дверь");
    expectDone("profile.set", {{"edge", "skirting:0"}, {"sku", "P-SKIRT2"}}, "Погонаж: Плинтус: стена 1");
    // Replacing a profile removes the old entry and appends the new one, so the skirting that was
    // set first now comes last.
    EXPECT_EQ(profiles(), (std::vector<model::EdgeProfile>{{"threshold:d1", "P-SILL"}, {"skirting:0", "P-SKIRT2"}}));
    // An end profile serves a corner-type edge.
    expectDone("profile.set", {{"room", "Ванная"}, {"edge", "niche:n1"}, {"sku", "P-END"}}, "Погонаж: Ниша, кромка");

    // Leaving out the article removes the profile from the edge.
    expectDone("profile.set", {{"edge", "threshold:d1"}}, "Убрать погонаж");
    EXPECT_EQ(profiles(), (std::vector<model::EdgeProfile>{{"skirting:0", "P-SKIRT2"}, {"niche:n1", "P-END"}}));
    // Removing from an edge without a profile is a step that changes nothing.
    const model::Project now = project;
    expectDone("profile.set", {{"edge", "skirting:3"}, {"sku", ""}}, "Убрать погонаж");
    EXPECT_TRUE(project == now);

    while (history.canUndo()) history.undo(project);
    EXPECT_TRUE(project == before);
}

TEST_F(ProfileTools, SetRefusesUnknownEdgesAndUnsuitableArticles)
{
    const std::string edge = "calls[0].params.edge";
    const std::string sku = "calls[0].params.sku";
    // Keys must match exactly: a capital letter or an added space makes them unknown. The room has
    // walls 0 to 3, so skirting:4 does not exist, and n1 is a niche, so it has no threshold.
    for (const char* key : {"Skirting:0", "skirting: 0", "skirting:4", "solid:none", "threshold:n1"})
        expectRefusedAt("profile.set", {{"edge", key}, {"sku", "P-SKIRT"}}, edge, "в помещении нет такого ребра");
    // Both edge and article exist here, but their kinds do not fit, so the error moves from the
    // edge to the article.
    expectRefusedAt("profile.set", {{"edge", "solid:butt"}, {"sku", "P-SKIRT"}}, sku, "Плинтус не ставится на это ребро");
    expectRefusedAt("profile.set", {{"edge", "threshold:d1"}, {"sku", "P-CORNER"}}, sku, "Уголок не ставится на это ребро");
    // An article of another kind gets the same answer as one that is missing altogether.
    for (const char* article : {"T1", "MISSING"})
        expectRefusedAt("profile.set", {{"edge", "solid:butt"}, {"sku", article}}, sku, "артикул не найден среди погонажа");
    // Without a catalogue an article cannot be looked up, so even a corner profile on a box is
    // refused.
    context.catalog = nullptr;
    expectRefusedAt("profile.set", {{"edge", "solid:butt"}, {"sku", "P-CORNER"}}, sku, "артикул не найден среди погонажа");
}

TEST_F(ProfileTools, AutoFillsTheRoomWithTheFirstArticlesOfEachKind)
{
    const model::Project before = project;
    const api::ScriptResult result = expectDone("profile.auto", json::object(), "Расставить погонаж");
    // The result names the article picked for each kind. Of the two skirtings the tool takes
    // P-SKIRT, and the end profile is not used.
    EXPECT_EQ(result.calls.at(0).result, (json{{"corner", "P-CORNER"}, {"threshold", "P-SILL"}, {"skirting", "P-SKIRT"}}));
    const model::Room& room = project.rooms[0];
    // A mitred edge needs no profile, so its joint stays and it is absent from the list below. The
    // butt box and the niche change their joint and take the corner article.
    EXPECT_EQ(room.solids[0].edgeJoint, model::EdgeJoint::Miter);
    EXPECT_EQ(room.solids[1].edgeJoint, model::EdgeJoint::Profile);
    EXPECT_EQ(room.niches[0].edgeJoint, model::EdgeJoint::Profile);
    // The tiled wall 0 gets no skirting.
    EXPECT_EQ(profiles(), (std::vector<model::EdgeProfile>{{"solid:butt", "P-CORNER"},
                                                          {"niche:n1", "P-CORNER"},
                                                          {"threshold:d1", "P-SILL"},
                                                          {"skirting:1", "P-SKIRT"},
                                                          {"skirting:2", "P-SKIRT"},
                                                          {"skirting:3", "P-SKIRT"}}));
    // A second run replaces rather than duplicates.
    const model::Room once = project.rooms[0];
    expectDone("profile.auto", json::object(), "Расставить погонаж");
    EXPECT_EQ(project.rooms[0], once);

    // Two undos are needed, because the second run recorded a step even though the room came out
    // the same.
    history.undo(project);
    history.undo(project);
    EXPECT_TRUE(project == before);
}

TEST_F(ProfileTools, AutoArgumentsReplaceTheCatalogueChoice)
{
    project.rooms.push_back(bathroom("r2", "Кухня"));
    // The project scope needs no room even with several rooms.
    expectDone("profile.auto", {{"skirting", "P-SKIRT2"}, {"corner", ""}, {"scope", "project"}}, "Расставить погонаж");
    for (int room = 0; room < 2; ++room) {
        // Without a corner article the butt joint is kept, and the boxes and niches get no
        // profile.
        EXPECT_EQ(project.rooms[room].solids[1].edgeJoint, model::EdgeJoint::Butt);
        // Skirtings are written last, so the back of the list shows the given article in use
        // instead of P-SKIRT.
        EXPECT_EQ(profiles(room).back(), (model::EdgeProfile{"skirting:3", "P-SKIRT2"}));
        // The threshold was not given, so it still comes from the catalogue. It stands first
        // because no corner profiles precede it.
        EXPECT_EQ(profiles(room).front(), (model::EdgeProfile{"threshold:d1", "P-SILL"}));
    }
    // Without the project scope the tool works on one room, and with two it cannot choose.
    expectRefusedAt("profile.auto", json::object(), "calls[0].params.room",
                  "укажите помещение (в проекте их несколько): «Ванная», «Кухня»");
}

TEST_F(ProfileTools, AutoWithoutAnyArticleFailsAndAGivenOneIsTakenUnchecked)
{
    catalog.skus.clear();
    expectRefusedAt("profile.auto", json::object(), "", "в каталоге нет погонажа (уголков, порогов, плинтуса)");
    // One given article is enough for the call to succeed, even with an empty catalogue. Its id is
    // stored as it stands, while profile.set would refuse it.
    const api::ScriptResult result = expectDone("profile.auto", {{"threshold", "ANY"}}, "Расставить погонаж");
    EXPECT_EQ(result.calls.at(0).result, (json{{"corner", ""}, {"threshold", "ANY"}, {"skirting", ""}}));
    EXPECT_EQ(profiles(), (std::vector<model::EdgeProfile>{{"threshold:d1", "ANY"}}));
    EXPECT_EQ(project.rooms[0].solids[1].edgeJoint, model::EdgeJoint::Butt);
}

}  // namespace
}  // namespace qor::cmd::testing
