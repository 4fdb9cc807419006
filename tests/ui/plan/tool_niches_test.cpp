// The niche tool: wall and box-face niches by a click on the plan, the box's width and depth limits,
// niches drawn on an elevation, the seam fit and the row with its automatic step.
#include "tool_fixture.h"
#include "desktop/interact/niche_depth.h"
#include "surface/niche_faces.h"

namespace qor::ui::testing {
namespace {

model::Solid freeBox(const char* id, geom::Polygon footprint)
{
    model::Solid solid;
    solid.id = id;
    solid.footprint = std::move(footprint);
    solid.height = 1200;
    return solid;
}

class NicheToolTest : public ToolFixture {
protected:
    void addSolid(model::Solid solid)
    {
        session.project.rooms[0].solids.push_back(std::move(solid));
        ws.reset();
        ws.setRoom("r");
        view->rebuildGeometry();
    }
};

TEST(NicheArgs, ShelvesAndBoxLimits)
{
    ToolSettings settings;
    EXPECT_EQ(nicheShelfArgs(settings), nlohmann::json({{"tiledReveals", true}}));
    settings.nicheShelves = 2;
    EXPECT_EQ(nicheShelfArgs(settings).size(), 4u);
    EXPECT_EQ(nicheShelfArgs(settings)["shelfMaterial"], "glass_clear");

    model::Room room;
    room.id = "r";
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    room.height = 2700;
    // Side 0 of each box faces the bottom wall: 120 mm wide with 70 mm behind it, or 25 mm.
    room.solids = {freeBox("deep", {{1000, 1000}, {1120, 1000}, {1120, 1070}, {1000, 1070}}),
                   freeBox("thin", {{2000, 1000}, {2600, 1000}, {2600, 1025}, {2000, 1025}})};
    const model::SolidSideHit deep = model::solidSideAt(room, {1060, 990}, 50);
    ASSERT_EQ(deep.solid, &room.solids[0]);
    const nlohmann::json fitted = fitBoxNiche(room, deep, ToolSettings{});
    EXPECT_EQ(fitted["w"], 50);
    EXPECT_EQ(fitted["depth"], 50);
    EXPECT_EQ(fitted["solid"], "deep");
    EXPECT_EQ(fitted["side"], deep.side);
    // The 1200 mm box: 1100 up to its top less 50, at least 50 above its foot.
    EXPECT_EQ(fitted["h"], 400);
    EXPECT_EQ(fitted["y"], 750);
    const model::SolidSideHit thin = model::solidSideAt(room, {2300, 990}, 50);
    ASSERT_EQ(thin.solid, &room.solids[1]);
    EXPECT_EQ(boxNicheArgs(room, thin, ToolSettings{}, 0, 100, 300, 300)["depth"], 10);
}

// The set depth where it leaves 20 mm of the host behind it, else the host less those 20 mm on the
// 5 mm step, never under 10 mm.
TEST(NicheArgs, DepthFitsTheHost)
{
    const std::tuple<double, double, double> cases[] = {
        {100, 100, 80}, {120, 100, 100}, {250, 100, 100}, {123, 100, 100}, {117, 100, 95}, {30, 100, 10}, {100, 40, 40}};
    for (const auto& [host, wanted, depth] : cases) EXPECT_EQ(desktop::nicheDepthFor(host, wanted), depth) << host << " " << wanted;
}

TEST_F(NicheToolTest, ClickNearAWallCutsTheSetNiche)
{
    openRoom();
    useTool(Tool::Niche);
    click({1500, 300});
    const cmd::api::Call niche = lastCall("niche.add");
    ASSERT_EQ(niche.tool, "niche.add");
    // The wall is as thick as the set depth (100 mm): the niche keeps a back of 20 mm.
    EXPECT_EQ(niche.params, nlohmann::json({{"room", "r"}, {"wall", 0}, {"x", 1200}, {"y", 1000}, {"w", 600},
                                            {"h", 400}, {"depth", 80}, {"tiledReveals", true}}));
    ASSERT_EQ(session.project.rooms[0].niches.size(), 1u);
    EXPECT_TRUE(lastMessage(1).isEmpty()) << lastMessage(1).toStdString();
    EXPECT_EQ(ws.selection.kind, 9u);
    EXPECT_EQ(ws.selection.itemId, session.project.rooms[0].niches[0].id);
    // Near either end of the wall the niche stays on it.
    click({2900, 50});
    EXPECT_EQ(lastCall("niche.add").params["x"], 0);
    click({100, 50});
    EXPECT_EQ(lastCall("niche.add").params["x"], 2400);
    recordCalls();
    useTool(Tool::Niche);
    click({1500, 1000});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1), trq("Щёлкните у стены помещения или у короба — ниша делается в стене или в коробе"));
}

TEST_F(NicheToolTest, ShortWallTakesTheNicheAtItsStart)
{
    openRoom({{0, 0}, {500, 0}, {500, 2000}, {0, 2000}});
    useTool(Tool::Niche);
    view->nicheClick({250, 100});
    EXPECT_EQ(lastCall("niche.add").params["x"], 0);
}

TEST_F(NicheToolTest, BoxFaceBeatsAWallAsNearButNotANearerOne)
{
    openRoom();
    addSolid(freeBox("B", {{1000, 300}, {2000, 300}, {2000, 900}, {1000, 900}}));
    useTool(Tool::Niche);
    view->nicheClick({1500, 150});  // 150 from the wall and 150 from the box
    EXPECT_EQ(lastCall("niche.add").params.value("solid", std::string()), "B");
    view->nicheClick({1500, 100});  // 100 from the wall, 200 from the box
    EXPECT_FALSE(lastCall("niche.add").params.contains("solid"));
    recordCalls();
}

// A niche cut shallower than the set depth into a box face says so; one the box takes in full says nothing.
TEST_F(NicheToolTest, ANicheCutShallowerIntoABoxIsTold)
{
    for (const auto& [depth, told] : {std::pair{100.0, true}, std::pair{40.0, false}}) {
        SCOPED_TRACE(depth);
        openRoom();
        // 70 mm behind the side facing the bottom wall.
        addSolid(freeBox("B", {{1000, 300}, {2000, 300}, {2000, 370}, {1000, 370}}));
        useTool(Tool::Niche);
        ws.toolSettings.nicheDepth = depth;
        messages.clear();
        view->nicheClick({1500, 250});
        ASSERT_EQ(lastCall("niche.add").params.value("solid", std::string()), "B");
        EXPECT_EQ(lastCall("niche.add").params["depth"], std::min(depth, 50.0));
        ASSERT_EQ(session.project.rooms[0].niches.size(), 1u);
        const std::string said = lastMessage(0).toStdString();
        if (told) {
            EXPECT_EQ(said, "Ниша мельче заданной: 50\u00A0мм — короб 70\u00A0мм");
        } else {
            EXPECT_EQ(said.find("мельче"), std::string::npos) << said;
        }
        recordCalls();
    }
}

TEST_F(NicheToolTest, ElevationRectangleGoesIntoTheBoxInFront)
{
    openRoom();
    addSolid(freeBox("B", {{1000, 300}, {2000, 300}, {2000, 900}, {1000, 900}}));
    view->setWall(0);
    useTool(Tool::Niche);
    // Wall 0 is seen from inside with x = 3000 − plan x: the box's front spans 1000 … 2000.
    view->finishRectangle({1300, 400}, {1700.4, 800});
    const cmd::api::Call inBox = lastCall("niche.add");
    EXPECT_EQ(inBox.params["solid"], "B");
    EXPECT_EQ(inBox.params["w"], 400);
    EXPECT_EQ(inBox.params["h"], 400);
    EXPECT_EQ(inBox.params["y"], 400);
    view->finishRectangle({200, 1300}, {700, 1700});
    EXPECT_EQ(lastCall("niche.add").params, nlohmann::json({{"room", "r"}, {"wall", 0}, {"x", 200}, {"y", 1300},
                                                            {"w", 500}, {"h", 400}, {"depth", 80}, {"tiledReveals", true}}));
    recordCalls();
}

TEST_F(NicheToolTest, RowStepIsAutomaticAndTheFitFailureOnlyWarns)
{
    for (const auto& [width, given, step] : {std::tuple{600.0, 0.0, 750.0}, std::tuple{610.0, 0.0, 800.0},
                                             std::tuple{600.0, 900.0, 900.0}}) {
        openRoom();
        useTool(Tool::Niche);
        ws.toolSettings.nicheRowCount = 2;
        ws.toolSettings.nicheFitSeams = true;
        ws.toolSettings.nicheWidth = width;
        ws.toolSettings.nicheRowStep = given;
        view->nicheClick({1500, 100});
        EXPECT_EQ(lastCall("niche.fitSeams").tool, "niche.fitSeams");
        EXPECT_EQ(lastCall("niche.row").params["step"], step) << width;
        EXPECT_EQ(lastCall("niche.row").params["count"], 2);
        EXPECT_EQ(ws.selection.kind, 9u);
        // The room has no tiles to fit to: the refusal is a warning and the row still follows.
        EXPECT_FALSE(lastMessage(1).isEmpty());
    }
}

}  // namespace
}  // namespace qor::ui::testing
