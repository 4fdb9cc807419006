// A drawing tool whose setting does not fit the wall or box face under the pointer says why there, in
// its hint: a door, window or niche wider than the wall, a niche deeper than the wall leaves. The
// door and window tools say it at the click instead of asking for a wall, and the niche tool says the
// shallower niche it cut once it is cut.
#include <functional>

#include "tool_fixture.h"

namespace qor::ui::testing {
namespace {

class ToolMisfitTest : public ToolFixture {
protected:
    /// The 3000 × 2000 room with walls 100 thick: wall 0 along y = 0, 3000 long; wall 1 along
    /// x = 3000, 2000 long.
    void openThinWalledRoom()
    {
        openRoom();
        session.project.rooms[0].wallThickness.assign(4, 100);
        ws.reset();
        ws.setRoom("r");
        view->rebuildGeometry();
    }
};

TEST_F(ToolMisfitTest, ASettingThatDoesNotFitTheWallUnderThePointerIsSaidInTheHint)
{
    openThinWalledRoom();
    struct Case {
        const char* name;
        int tool;
        std::function<void(ToolSettings&)> set;
        geom::Vec2 at;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {"a door wider than the wall", Tool::Door, [](ToolSettings& s) { s.doorWidth = 5000; }, {2980, 1000},
         "Дверь 5\u2009000\u00A0мм не помещается в стену 2\u2009000\u00A0мм — уменьшите ширину"},
        {"a door as wide as the wall", Tool::Door, [](ToolSettings& s) { s.doorWidth = 2000; }, {2980, 1000},
         "Дверь 2\u2009000\u00A0мм не помещается в стену 2\u2009000\u00A0мм — уменьшите ширину"},
        {"the same door at the longer wall", Tool::Door, [](ToolSettings& s) { s.doorWidth = 2000; }, {1500, 20},
         "Дверь: наведите на стену и щёлкните · Esc — выход"},
        {"a door off every wall", Tool::Door, [](ToolSettings& s) { s.doorWidth = 5000; }, {1500, 1000},
         "Дверь: наведите на стену и щёлкните · Esc — выход"},
        {"a window wider than the wall", Tool::Window, [](ToolSettings& s) { s.windowWidth = 2500.5; }, {20, 1000},
         "Окно 2\u2009500,5\u00A0мм не помещается в стену 2\u2009000\u00A0мм — уменьшите ширину"},
        {"a niche deeper than the wall leaves", Tool::Niche, [](ToolSettings& s) { s.nicheDepth = 500; }, {1500, 150},
         "Ниша мельче заданной: 80\u00A0мм — стена 100\u00A0мм"},
        {"a niche wider than the wall", Tool::Niche, [](ToolSettings& s) { s.nicheWidth = 2500; }, {2980, 1000},
         "Ниша 2\u2009500\u00A0мм не помещается в стену 2\u2009000\u00A0мм — уменьшите ширину"},
        {"a niche that fits", Tool::Niche, [](ToolSettings& s) { s.nicheDepth = 80; }, {1500, 150},
         "Ниша: щёлкните у стены или у короба"},
        {"a niche off every wall", Tool::Niche, [](ToolSettings& s) { s.nicheDepth = 500; }, {1500, 1000},
         "Ниша: щёлкните у стены или у короба"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useTool(c.tool);
        ws.toolSettings = ToolSettings{};
        c.set(ws.toolSettings);
        view->toolMove(c.at, Qt::NoModifier);
        EXPECT_EQ(view->toolHint().toStdString(), c.hint);
    }
}

// At the click the door tool says why instead of asking for a wall, and sends nothing; the niche tool
// cuts what the wall leaves and says so; a plan wall is told by its own length.
TEST_F(ToolMisfitTest, TheClickSaysItAgain)
{
    openThinWalledRoom();
    useTool(Tool::Door);
    ws.toolSettings.doorWidth = 5000;
    click({2980, 1000});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1).toStdString(),
              "Дверь 5\u2009000\u00A0мм не помещается в стену 2\u2009000\u00A0мм — уменьшите ширину");
    useTool(Tool::Niche);
    ws.toolSettings.nicheDepth = 500;
    click({1500, 150});
    ASSERT_EQ(lastCall("niche.add").params["depth"], 80);
    EXPECT_EQ(lastMessage(0).toStdString(), "Ниша мельче заданной: 80\u00A0мм — стена 100\u00A0мм");

    openFurnished();
    ASSERT_TRUE(view->isFloorPlan());
    useTool(Tool::Window);
    ws.toolSettings.windowWidth = 3000;
    view->toolMove({1203, -20}, Qt::NoModifier);
    EXPECT_EQ(view->toolHint().toStdString(),
              "Окно 3\u2009000\u00A0мм не помещается в стену 2\u2009600\u00A0мм — уменьшите ширину");
}

}  // namespace
}  // namespace qor::ui::testing
