// Deleting the selection: the one call each kind of pick becomes, and the face kept selected after
// its region went.

#include <QAction>

#include <gtest/gtest.h>

#include "ui/kit/form_widgets.h"
#include "ui/window/window_delete.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// The room is fixed to "R", the id the test gives its own room, and fields not set here keep their
// defaults.
desktop::Selection pickOf(std::uint32_t kind, const char* item, const char* surface = "")
{
    desktop::Selection pick;
    pick.kind = kind;
    pick.roomId = "R";
    pick.surface = surface;
    pick.itemId = item;
    return pick;
}

// deleteCall only builds the call and nothing is run here, so most of the ids in the table need
// not exist in the project.
TEST(DeleteCall, EachKindBecomesItsOneCall)
{
    model::Project project;
    model::Room room = model::rectRoom("A", 2000, 1500, 2700);
    room.id = "R";
    model::Opening fromPlan;
    fromPlan.id = "d1";
    // An opening that came from the plan is removed by its plan id: picking d1 gives a call on po1
    // without a room. The opening d2 has no plan id and is removed from its room under its own id.
    fromPlan.planOpening = "po1";
    model::Opening own;
    own.id = "d2";
    room.openings = {fromPlan, own};
    project.rooms.push_back(room);
    struct Case {
        desktop::Selection pick;
        const char* tool;
        nlohmann::json params;
    };
    // The params are compared as whole JSON objects, so a missing or an extra key fails the case.
    // The id "gone" matches no opening and still becomes opening.remove, which leaves the refusal
    // to the call.
    const Case cases[] = {
        {pickOf(2, "rg", "floor"), "region.remove", {{"room", "R"}, {"surface", "floor"}, {"region", "rg"}}},
        {pickOf(1, ""), "room.remove", {{"room", "R"}}},
        {pickOf(4, "d1"), "planOpening.remove", {{"opening", "po1"}}},
        {pickOf(4, "d2"), "opening.remove", {{"room", "R"}, {"opening", "d2"}}},
        {pickOf(4, "gone"), "opening.remove", {{"room", "R"}, {"opening", "gone"}}},
        {pickOf(5, "o"), "object.remove", {{"room", "R"}, {"object", "o"}}},
        {pickOf(6, "z"), "shower.removeZone", {{"room", "R"}, {"zone", "z"}}},
        {pickOf(7, "b"), "solid.remove", {{"room", "R"}, {"solid", "b"}}},
        {pickOf(8, "w"), "wall.remove", {{"wall", "w"}}},
        {pickOf(9, "n"), "niche.remove", {{"room", "R"}, {"niche", "n"}}},
        {pickOf(10, "c"), "column.remove", {{"column", "c"}}},
        {pickOf(11, "l"), "light.remove", {{"room", "R"}, {"light", "l"}}},
        {pickOf(12, "i"), "wallItem.remove", {{"room", "R"}, {"item", "i"}}},
    };
    for (const Case& c : cases) {
        const std::optional<cmd::api::Call> call = deleteCall(project, c.pick);
        // ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(call) << c.tool;
        EXPECT_EQ(call->tool, c.tool);
        EXPECT_EQ(call->params, c.params) << c.tool;
    }
    // These picks have nothing to delete: no selection, a face without a region, and kind 3.
    for (const desktop::Selection& none : {pickOf(0, ""), pickOf(2, "", "floor"), pickOf(3, "")})
        EXPECT_FALSE(deleteCall(project, none)) << none.kind;
}

TEST_F(WindowTest, DeletingARegionIsOneStepAndKeepsItsFaceSelected)
{
    MainWindow& w = make();
    openRoom();
    // The reference serves the setup only. After the deletion the finish is looked up afresh.
    model::SurfaceFinish& floor = session.project.rooms.at(0).finishes["floor"];
    model::Region region;
    region.id = "r1";
    region.polygon = {{100, 100}, {600, 100}, {600, 600}, {100, 600}};
    floor.regions = {region};
    desktop::Selection pick;
    pick.kind = 2;
    pick.roomId = session.project.rooms.at(0).id;
    pick.surface = "floor";
    w.workspace->select(pick);
    const std::size_t steps = session.history->undoCount();
    w.deleteSelection();
    // First the bare face, with no item id. The deletion must add no undo step and leave the
    // status line empty, so it is silently ignored and not refused.
    EXPECT_EQ(session.history->undoCount(), steps) << "a face without a region is kept";
    EXPECT_EQ(w.statusLabel->fullText(), "");

    pick.itemId = "r1";
    w.workspace->select(pick);
    w.deleteSelection();
    EXPECT_TRUE(session.project.rooms.at(0).finishes.at("floor").regions.empty());
    EXPECT_EQ(session.history->undoCount(), steps + 1);
    // The pick falls back from the region to its face: kind and surface stay, and the item id is
    // emptied, so it no longer names the removed region.
    EXPECT_EQ(w.workspace->selection.kind, 2u);
    EXPECT_EQ(w.workspace->selection.surface, "floor");
    EXPECT_EQ(w.workspace->selection.itemId, "");
}

TEST_F(WindowTest, ARefusedDeletionIsReportedAsAnError)
{
    MainWindow& w = make();
    openRoom();
    desktop::Selection pick;
    pick.kind = 5;
    pick.roomId = session.project.rooms.at(0).id;
    // The call is built without looking the object up, so the refusal comes from running it and
    // has to reach the status line.
    pick.itemId = "no-such-object";
    w.workspace->select(pick);
    w.deleteSelection();
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
}

}  // namespace
}  // namespace qor::ui::testing
