// The rectangle tools: the 20 mm rule, a grid-snapped drag of whole grid steps, columns on the floor plan and in rooms, boxes pulled onto
// walls, shower zones and carpets as drawn with the tile or scheme of the settings or the brush, and
// regions, belts and refusals on a wall elevation.
#include "tool_fixture.h"
#include "geom/polygon.h"

namespace qor::ui::testing {
namespace {

// Two ways in: dragRect goes through the mouse events and so through the snap, while tests that
// call finishRectangle hand over two exact corners and check only what follows the drag.
class RectangleToolTest : public ToolFixture {
protected:
    /// A rectangle by a press, a drag and a release.
    void dragRect(geom::Vec2 a, geom::Vec2 b)
    {
        // The pointer reaches the first corner with no button held before the press, as a real
        // mouse does.
        move(a, Qt::NoButton);
        press(a);
        move(b);
        release(b);
    }
};

TEST_F(RectangleToolTest, SidesUnderTwentyMillimetresAreRefused)
{
    openRoom();
    useTool(Tool::ShowerZone);
    // One short side is enough for the refusal: 1019 − 1000 = 19, although the other side is 500.
    view->finishRectangle({1000, 500}, {1019, 1000});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1), trq("Слишком маленький прямоугольник — протяните мышью"));
    // The limit itself passes: exactly 20 × 20 is sent, its corners starting at the lowest x and y
    // and running along x first.
    view->finishRectangle({1000, 500}, {1020, 520});
    EXPECT_EQ(lastCall("shower.setZone").params["polygon"],
              nlohmann::json::parse("[[1000,500],[1020,500],[1020,520],[1000,520]]"));
    view->finishRectangle({1000, 500}, {1900, 1400});
    EXPECT_EQ(ws.selection.kind, 6u) << lastMessage(2).toStdString();
    // The zone just drawn is the room's first one, although the 20 mm square was sent before it.
    EXPECT_EQ(ws.selection.itemId, session.project.rooms[0].showerZones.at(0).id);
    cmd::testing::recordCall(lastCall("shower.setZone"));
}

// With the grid on, a drag from a corner off the grid (taken with Alt, as an object snap would take a
// wall off it) gives a zone of whole grid steps: the second corner snaps on the grid through the first.
TEST_F(RectangleToolTest, ASnappedDragGivesASnappedSize)
{
    // SnapState is one shared instance, so the test sets every mode it depends on; with the
    // object, polar and tracking snaps off only the grid can move a point.
    SnapSettings grid;
    grid.osnap = grid.polar = grid.tracking = false;
    grid.grid = true;
    SnapState::instance().set(grid);
    openRoom();
    useTool(Tool::ShowerZone);
    const geom::Vec2 corner{1003.9, 993.9};
    move(corner, Qt::NoButton, Qt::AltModifier);
    press(corner, Qt::LeftButton, Qt::AltModifier);
    move({1500, 1500});
    // The raw sides are 2007 − 1003.9 = 1003.1 and 1997 − 993.9 = 1003.1, which round to 1000.
    // Rounding the corner itself to 2010 would leave a side of 1006.1.
    move({2007, 1997});
    release({2007, 1997});
    const cmd::api::Call zone = lastCall("shower.setZone");
    ASSERT_EQ(zone.tool, "shower.setZone") << lastMessage(1).toStdString();
    geom::Polygon polygon;
    for (const nlohmann::json& p : zone.params["polygon"]) polygon.push_back({p[0].get<double>(), p[1].get<double>()});
    // Bounds make the checks independent of the corner the polygon starts at and of its direction.
    const geom::Box box = geom::bounds(polygon);
    EXPECT_NEAR(box.minX, 1003.9, 1e-6);
    EXPECT_NEAR(box.minY, 993.9, 1e-6);
    EXPECT_NEAR(box.maxX - box.minX, 1000.0, 1e-6);
    EXPECT_NEAR(box.maxY - box.minY, 1000.0, 1e-6);
    recordCalls();
}

TEST_F(RectangleToolTest, ColumnIsAPlanColumnOnTheFloorPlanAndABoxInARoom)
{
    openFurnished();
    useTool(Tool::Column);
    // The click is the centre: a side of 400 gives 1200 ± 200, hence 1000 … 1400 on both axes.
    click({1200, 1200});  // a click without a drag: a square of the column side
    const cmd::api::Call plan = lastCall("column.add");
    ASSERT_EQ(plan.tool, "column.add");
    EXPECT_EQ(plan.params["polygon"], nlohmann::json::parse("[[1000,1000],[1400,1000],[1400,1400],[1000,1400]]"));
    // The polygon is the only parameter of a plan column; the box in a room below also carries a
    // kind, a name and a height.
    EXPECT_EQ(plan.params.size(), 1u);
    EXPECT_EQ(ws.selection.kind, 10u);
    recordCalls();

    openRoom();
    useTool(Tool::Column);
    dragRect({1000, 800}, {1300, 1100});
    const cmd::api::Call box = lastCall("solid.add");
    ASSERT_EQ(box.tool, "solid.add");
    EXPECT_EQ(box.params["kind"], "box");
    EXPECT_EQ(box.params["name"], qor::tr("Колонна"));
    EXPECT_EQ(box.params["height"], 2700);
    EXPECT_EQ(ws.selection.kind, 7u);
    recordCalls();
}

TEST_F(RectangleToolTest, BoxIsPulledOntoTheWallAndNamedAsSet)
{
    openRoom();
    // Set after the room is opened so that the reach doesn't depend on the view's own scale: at
    // 0.5 the 60 mm exceed the 24 mm, and the edge at y 40 lies within them.
    view->scale = 0.5;  // 12 px are 24 mm: the pull reaches 60 mm
    useTool(Tool::Box);
    ws.toolSettings.blockName = "  Короб под трубы ";
    view->finishRectangle({1000, 40}, {1600, 300});
    const cmd::api::Call box = lastCall("solid.add");
    ASSERT_EQ(box.tool, "solid.add");
    // The scan takes the lowest y of all corners, so no vertex order is assumed; the start value
    // lies above any coordinate here.
    double lowest = 1e9;
    for (const nlohmann::json& p : box.params["polygon"]) lowest = std::min(lowest, p[1].get<double>());
    EXPECT_NEAR(lowest, 0.0, 1e-6);
    // Outer spaces are trimmed, the inner ones stay.
    EXPECT_EQ(box.params["name"], "Короб под трубы");
    EXPECT_EQ(box.params["kind"], "installation");
    EXPECT_FALSE(box.params.contains("elevation"));
    // A name of spaces alone counts as none: the parameter is left out, not sent as an empty
    // string. The elevation likewise appears only once it is set, here to 300.
    ws.toolSettings.blockName = "   ";
    ws.toolSettings.blockElevation = 300;
    view->finishRectangle({1000, 900}, {1600, 1300});
    EXPECT_FALSE(lastCall("solid.add").params.contains("name"));
    EXPECT_EQ(lastCall("solid.add").params["elevation"], 300);
    recordCalls();

    // A shower zone starting at the same 40 mm from the wall keeps its 40: the pull belongs to
    // boxes.
    useTool(Tool::ShowerZone);
    view->finishRectangle({2000, 40}, {2900, 900});
    EXPECT_EQ(lastCall("shower.setZone").params["polygon"][0], nlohmann::json::parse("[2000,40]"));
}

TEST_F(RectangleToolTest, OutsideEveryRoomNamesTheTool)
{
    openRoom();
    useTool(Tool::Box);
    // The refusal comes before any call is sent, and its text carries the name of the chosen tool.
    view->finishRectangle({5000, 5000}, {5400, 5400});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1), trq1("%1 ставится внутри помещения — сначала замкните контур стенами", trq("Короб")));
}

TEST_F(RectangleToolTest, CarpetTakesTheSettingsTileThenTheBrush)
{
    openFurnished();
    const std::string floorTile = fixtures::bathroom::kFloorTile;
    // The first case rests on this: a brush equal to the floor's own tile gives an empty carpet,
    // so the fixture's floor must really have that tile.
    ASSERT_EQ(session.project.rooms[0].finishes.at("floor").skuSlots.at(0), floorTile);
    struct Case {
        std::string brush;
        // When set, it wins over the brush: the third case paints with the wall tile but sends the
        // plank.
        QString regionSku;
        std::string sku;  ///< empty: sent as "empty"
        bool pattern;
    };
    for (const Case& c : {Case{floorTile, {}, "", false}, Case{fixtures::bathroom::kWallTile, {}, fixtures::bathroom::kWallTile, false},
                          Case{fixtures::bathroom::kWallTile, QString::fromStdString(fixtures::bathroom::kPlank),
                               fixtures::bathroom::kPlank, false},
                          Case{"pattern:herringbone", {}, "", true}}) {
        // Picked again on each pass, because a finished carpet returns the workspace to Select, as
        // checked at the end of the loop.
        useTool(Tool::Region);
        ws.brush = c.brush;
        ws.toolSettings.regionSku = c.regionSku;
        view->finishRectangle({1500, 1500}, {2000, 2000});
        const cmd::api::Call region = lastCall("region.add");
        ASSERT_EQ(region.tool, "region.add") << c.brush;
        EXPECT_EQ(region.params["surface"], "floor");
        EXPECT_EQ(region.params["name"], qor::tr("Ковёр"));
        // The defaults let a missing key read as "no tile" and "not empty", so each case proves
        // that exactly one of the two is sent.
        EXPECT_EQ(region.params.value("sku", std::string()), c.sku) << c.brush;
        EXPECT_EQ(region.params.value("empty", false), c.sku.empty()) << c.brush;
        EXPECT_EQ(region.params.contains("pattern"), c.pattern);
        EXPECT_EQ(ws.tool, Tool::Select) << lastMessage(2).toStdString();
        recordCalls();
    }
}

TEST_F(RectangleToolTest, ElevationTakesRegionsBeltsNichesAndBlocksOnly)
{
    openRoom();
    // From here the view shows a wall, and the surface becomes "wall:" with its index. A region
    // there is sent with an empty name, unlike the carpet on a floor.
    view->setWall(0);
    useTool(Tool::Region);
    dragRect({500, 300}, {1500, 900});
    EXPECT_EQ(lastCall("region.add").params["surface"], "wall:0");
    EXPECT_EQ(lastCall("region.add").params["name"], "");
    recordCalls();

    useTool(Tool::Region);
    ws.toolSettings.regionMode = "belt";
    // Only the height of the click counts: 1203 steps to 1200 and the belt is 100 high. It runs
    // from −50 to 3050, past both 0 and 3000.
    click({1200, 1203});
    const cmd::api::Call belt = lastCall("region.add");
    EXPECT_EQ(belt.params["name"], qor::tr("Пояс"));
    EXPECT_EQ(belt.params["polygon"], nlohmann::json::parse("[[-50,1200],[3050,1200],[3050,1300],[-50,1300]]"));
    recordCalls();

    useTool(Tool::ShowerZone);
    dragRect({500, 300}, {1500, 900});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(lastMessage(1), trq("На развёртке доступны блоки, ниши и области"));
}

}  // namespace
}  // namespace qor::ui::testing
