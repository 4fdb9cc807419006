/*
 * Checks the state the workspace keeps between changes: current room, selection, tool, brush,
 * placing, hovers and tool settings. After a command it repairs a selection whose target is gone,
 * and does so before documentChanged, so listeners never draw from a stale pick. Setters are
 * tested for the signals they send and for staying silent when nothing changed. The last tests
 * cover the timer that polls for refined surfaces and the workspace's detachment from its session.
 * Several tests write fields or the model directly to reach a state without emitting signals.
 */
#include <string>
#include <vector>

#include "ui/event_wait.h"
#include "model/floor_plan.h"
#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using cmd::api::Call;
using desktop::Selection;
using Lines = std::vector<std::string>;

TEST_F(WorkspaceTest, DeletingTheSelectedRoomMovesToTheFirstRemainingRoom)
{
    ws.select({1, roomIdOf(1), {}, {}, -1});
    log.take();
    // A copy, because roomIdOf returns a reference into the rooms, and the removal below changes
    // that container.
    const std::string first = roomIdOf(0);
    ASSERT_TRUE(ws.run(Call{"room.remove", {{"room", roomIdOf(1)}}}, "", true).ok);
    EXPECT_EQ(ws.roomId, first);
    EXPECT_EQ(ws.selection, (Selection{1, first, {}, {}, -1}));
    // Room and selection are repaired first, so whoever handles documentChanged already finds both
    // valid.
    EXPECT_EQ(log.take(), (Lines{"room", "selection", "document"}));

    // With the last room gone there is nothing to fall back to: the room id and the selection
    // become empty.
    ASSERT_TRUE(ws.run(Call{"room.remove", {{"room", first}}}, "", true).ok);
    EXPECT_EQ(ws.roomId, "");
    EXPECT_EQ(ws.selection, Selection{});
    EXPECT_EQ(log.take(), (Lines{"room", "selection", "document"}));
}

TEST_F(WorkspaceTest, ARemovedObjectOrOpeningFallsBackToItsRoom)
{
    model::Object object;
    object.id = "obj";
    object.asset = "basin";
    session.project.rooms[0].objects.push_back(object);
    ws.select({5, roomIdOf(0), {}, "obj", -1});
    log.take();
    ASSERT_TRUE(ws.run(Call{"object.remove", {{"room", roomIdOf(0)}, {"object", "obj"}}}, "", true).ok);
    EXPECT_EQ(ws.selection, (Selection{1, roomIdOf(0), {}, {}, -1}));
    EXPECT_EQ(log.take(), (Lines{"selection", "document"}));

    // Picks of things that never existed are repaired by the next change as well.
    for (std::uint32_t kind : {4u, 6u, 7u, 9u, 11u, 12u}) {
        ws.select({kind, roomIdOf(0), {}, "gone", -1});
        ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "A" + std::to_string(kind)}}}, "", true).ok);
        EXPECT_EQ(ws.selection.kind, 1u) << kind;
    }
    // This pick is identified by its index, not by an id, and is repaired in the same way.
    ws.select({3, roomIdOf(0), {}, {}, 4});
    ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "C"}}}, "", true).ok);
    EXPECT_EQ(ws.selection.kind, 1u);
}

TEST_F(WorkspaceTest, PlanWallBoundToAVanishedRoomWallKeepsOnlyItsId)
{
    model::Wall wall;
    wall.id = "pw";
    wall.points = {{0, 0}, {2000, 0}};
    session.project.floorPlan.walls.push_back(wall);
    ws.setRoom(roomIdOf(0));
    // The rectangular room has walls 0 to 3, so a binding to wall 5 cannot hold. The plan wall
    // "pw" itself exists, so the pick survives and loses only its room and index.
    ws.select({8, roomIdOf(0), {}, "pw", 5});
    log.take();
    ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "C"}}}, "", true).ok);
    EXPECT_EQ(ws.selection, (Selection{8, {}, {}, "pw", -1}));
    EXPECT_EQ(log.take(), (Lines{"selection", "document"}));

    // A bound wall within the contour stays; a column pick stays while the column exists.
    ws.select({8, roomIdOf(0), {}, "pw", 2});
    ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "D"}}}, "", true).ok);
    EXPECT_EQ(ws.selection, (Selection{8, roomIdOf(0), {}, "pw", 2}));
    // The plan has no column with this id. The pick names no room either, so the fallback is the
    // current room.
    ws.select({10, {}, {}, "nope", -1});
    ASSERT_TRUE(ws.run(Call{"room.edit", {{"room", roomIdOf(0)}, {"name", "E"}}}, "", true).ok);
    EXPECT_EQ(ws.selection, (Selection{1, roomIdOf(0), {}, {}, -1}));
}

TEST_F(WorkspaceTest, SelectAndSetRoomEmitOnlyOnChangeAndRoomFirst)
{
    const Selection face{2, roomIdOf(1), "floor", {}, -1};
    ws.select(face);
    EXPECT_EQ(log.take(), (Lines{"room", "selection"}));
    ws.select(face);
    EXPECT_TRUE(log.take().empty());
    // An empty room in a selection leaves the current room unchanged, so no room signal is sent.
    ws.select({2, {}, "ceiling", {}, -1});
    EXPECT_EQ(ws.roomId, roomIdOf(1));
    EXPECT_EQ(log.take(), (Lines{"selection"}));

    ws.setRoom(roomIdOf(1));
    EXPECT_TRUE(log.take().empty());
    // Clearing the room also clears the selection, which could otherwise point into a room that is
    // no longer current.
    ws.setRoom("");
    EXPECT_EQ(ws.selection, Selection{});
    EXPECT_EQ(log.take(), (Lines{"room", "selection"}));
    // Entering a room selects the room itself, kind 1.
    ws.setRoom(roomIdOf(0));
    EXPECT_EQ(ws.selection, (Selection{1, roomIdOf(0), {}, {}, -1}));
}

TEST_F(WorkspaceTest, ResetPointsAtTheFirstFloorAndEmitsFourSignalsInOrder)
{
    // Set directly, so the log holds only what reset emits.
    ws.brush = "T";
    ws.placing = "basin";
    ws.tool = 3;
    ws.reset();
    EXPECT_EQ(ws.selection, (Selection{2, roomIdOf(0), "floor", {}, -1}));
    EXPECT_EQ(ws.roomId, roomIdOf(0));
    EXPECT_EQ(ws.tool, 0);
    EXPECT_TRUE(ws.brush.empty());
    // The first three lines appear only because brush, placing and tool were set. The second reset
    // below finds them cleared and sends just the last four.
    EXPECT_EQ(log.take(), (Lines{"brush", "placing", "tool", "project", "room", "document", "selection"}));

    session.closeDiscarding();
    ws.reset();
    EXPECT_EQ(ws.roomId, "");
    EXPECT_EQ(ws.selection, Selection{});
    EXPECT_EQ(log.take(), (Lines{"project", "room", "document", "selection"}));
    EXPECT_EQ(ws.room(), nullptr);
    EXPECT_FALSE(ws.canDrawWalls());
}

TEST_F(WorkspaceTest, ToolBrushPlacingFlaggedAndHoverEmitOnRealChanges)
{
    ws.brush = "T";
    // Tool 0 is already active, so the call returns without touching the brush.
    ws.setTool(0);
    EXPECT_EQ(ws.brush, "T");
    EXPECT_TRUE(log.take().empty());
    ws.brushHover = {roomIdOf(0), "floor", {}, {}, "Пол"};
    ws.placing = "basin";
    // A real change of tool ends the other modes first and announces itself last, so a listener of
    // toolChanged finds hover, brush and placing already cleared.
    ws.setTool(2);
    EXPECT_TRUE(ws.brush.empty());
    EXPECT_TRUE(ws.placing.empty());
    EXPECT_EQ(log.take(), (Lines{"brushHover", "brush", "placing", "tool"}));
    EXPECT_EQ(Workspace::toolName(2), "Дверь");
    EXPECT_EQ(Workspace::toolName(11), "Светильник");
    // Names run up to 11; a number beyond gives an empty text, not an error.
    EXPECT_EQ(Workspace::toolName(12), "");

    // The faces of a zone are stored but do not count as a change of the hover.
    ws.setBrushHover({"r", "shower:z", {}, {"floor"}, "Зона"});
    ws.setBrushHover({"r", "shower:z", {}, {"floor", "wall:0"}, "Зона"});
    EXPECT_EQ(ws.brushHover.zone, (std::vector<std::string>{"floor"}));
    EXPECT_EQ(log.take(), (Lines{"brushHover"}));

    // setFlagged does not compare with the old value: setting the same empty list twice sends two
    // signals.
    ws.setFlagged({});
    ws.setFlagged({});
    EXPECT_EQ(log.take(), (Lines{"flagged", "flagged"}));

    AssistHover hover{{5, "r", {}, "o", -1}, {10, 0}, true};
    ws.setAssistHover(hover);
    hover.offset = {20, 0};
    ws.setAssistHover(hover);
    // The offset takes no part in the comparison. The second hover counts as the same and is
    // dropped, so the offset stays at 10 and does not become 20.
    EXPECT_EQ(ws.assistHover.offset.x, 10);
    EXPECT_EQ(log.take(), (Lines{"assistHover"}));
}

TEST_F(WorkspaceTest, CanDrawWallsOnlyInRoomsBoundedByPlanWalls)
{
    EXPECT_TRUE(ws.canDrawWalls());  // no current room
    ws.setRoom(roomIdOf(0));
    EXPECT_FALSE(ws.canDrawWalls());
    // The entries are default ones; a list with one entry for each of the four walls is enough to
    // allow drawing.
    session.project.rooms[0].wallSources.resize(4);
    EXPECT_TRUE(ws.canDrawWalls());
}

TEST(ToolSettingsRecord, StartsWithTheDefaultsAndCopiesItsHandler)
{
    const ToolSettings s;
    EXPECT_EQ(s.wallThickness, 120);
    EXPECT_EQ(s.wallHeight, 0);
    EXPECT_EQ(s.wallJustify, "center");
    EXPECT_FALSE(s.wallArc);
    EXPECT_EQ((std::vector<double>{s.doorWidth, s.doorHeight, s.windowWidth, s.windowHeight, s.windowSill}),
              (std::vector<double>{800, 2100, 1200, 1400, 900}));
    EXPECT_EQ(s.blockKind, "installation");
    EXPECT_EQ((std::vector<double>{s.blockHeight, s.blockElevation, s.columnSide, s.nicheWidth, s.nicheHeight,
                                   s.nicheDepth, s.nicheElevation, s.beltFrom, s.beltHeight, s.stripLength,
                                   s.shelfThickness, s.nicheRowStep, s.blockDepth}),
              (std::vector<double>{1200, 0, 400, 600, 400, 100, 1000, 1200, 100, 1200, 8, 0, 600}));
    EXPECT_EQ(s.regionMode, "rect");
    EXPECT_TRUE(s.regionSku.isEmpty());
    EXPECT_EQ(s.lightPreset, "gu10-400-3000");
    EXPECT_EQ(s.stripMount, "ceiling");
    EXPECT_FALSE(s.pickHandler);
    EXPECT_TRUE(s.pickPrompt.isEmpty());
    EXPECT_EQ(s.nicheShelves, 0);
    EXPECT_EQ(s.shelfMaterial, "glass_clear");
    EXPECT_TRUE(s.nicheTiledReveals);
    EXPECT_FALSE(s.nicheFitSeams);
    EXPECT_EQ(s.nicheRowCount, 1);
    EXPECT_EQ(s.blockMode, "rect");
    EXPECT_TRUE(s.blockName.isEmpty());

    ToolSettings armed;
    int calls = 0;
    // The counter is captured by reference, so copies of the handler share it. The first call
    // makes it 1 and returns true, the second makes it 2 and returns false.
    armed.pickHandler = [&calls](const std::string&, const std::string&, geom::Vec2) { return ++calls < 2; };
    const ToolSettings copy = armed;
    EXPECT_TRUE(copy.pickHandler("r", "floor", {0, 0}));
    EXPECT_FALSE(copy.pickHandler("r", "floor", {0, 0}));
}

TEST_F(WorkspaceTest, ResetKeepsTheUsersToolSettings)
{
    ws.toolSettings.wallThickness = 250;
    ws.reset();
    // Unlike tool, brush and placing, the settings are the user's choices and outlive a change of
    // project.
    EXPECT_EQ(ws.toolSettings.wallThickness, 250);
}

TEST_F(WorkspaceTest, RefinementPollRunsWhileRefinesAreInFlight)
{
    model::Sku tile;
    tile.id = "T";
    tile.size = {600, 300};
    session.catalog.skus[tile.id] = tile;
    model::Room& room = session.project.rooms[0];
    model::SurfaceFinish& floor = room.finishes["floor"];
    floor.skuSlots = {"T"};
    floor.jointFromSku = false;
    floor.params.joint = 1.7311;
    // The first request for this room starts no refinement, so the poll timer stays off.
    session.surfacesShared(room);
    EXPECT_FALSE(ws.pollTimer.isActive());
    floor.params.joint = 1.8423;
    // The joint was changed directly in the model, so the version has to be raised by hand, as no
    // command does it. The next request then sees a changed document and starts refining.
    ++session.documentVersion;
    session.surfacesShared(room);
    // If no refinement were running, the wait below would end at once and prove nothing.
    ASSERT_TRUE(session.isRefining());
    EXPECT_TRUE(ws.pollTimer.isActive());

    int refined = 0;
    // Counts only the document signals sent while the refining flag is up, which lets listeners
    // tell a refined surface from an edit. One is expected, and the flag is down again afterwards.
    QObject::connect(&ws, &Workspace::documentChanged, [&] { refined += ws.refining ? 1 : 0; });
    // The timer fires only while events are processed, so the test has to wait in this way for the
    // poll to stop itself.
    EXPECT_TRUE(waitUntil([&] { return !ws.pollTimer.isActive(); }));
    EXPECT_EQ(refined, 1);
    EXPECT_FALSE(ws.refining);
    EXPECT_FALSE(session.isRefining());
}

TEST(WorkspaceLifetime, DestroyedWorkspaceDetachesFromTheSession)
{
    TempFolder folder;
    desktop::Session session{desktop::testSessionConfig(folder)};
    { Workspace ws(session, nullptr); }
    // The session outlives the workspace here, and a listener left behind would call into a
    // destroyed object.
    EXPECT_FALSE(session.changeListener);
}

}  // namespace
}  // namespace qor::ui::testing
