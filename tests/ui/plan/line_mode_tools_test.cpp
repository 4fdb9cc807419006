// The drawing tools in line mode: a door, a niche and a box drawn over a wall other than the chosen
// one go into the wall under the pointer, in that wall's own coordinates; a belt click bands every
// wall of the strip and a rectangle drawn across a joint makes a region on each wall.
#include "base/ids.h"
#include "tool_fixture.h"

namespace qor::ui::testing {
namespace {

class LineModeToolTest : public ToolFixture {
protected:
    /// The 3000 × 2000 room in one strip, wall 0 chosen: walls 0, 3, 2 and 1 start at 0, 3000,
    /// 5000 and 8000 mm.
    void openStrip()
    {
        openRoom();
        view->setWall(0);
        view->setLineMode(true);
        ASSERT_EQ(view->strip.entryOf(2)->start, 5000);
    }
};

TEST_F(LineModeToolTest, ADoorANicheAndABoxGoIntoTheWallUnderThePointer)
{
    openStrip();
    useTool(Tool::Door);
    click({5000 + 1000, 500});
    const cmd::api::Call door = lastCall("opening.add");
    ASSERT_EQ(door.tool, "opening.add");
    EXPECT_EQ(door.params["wall"], 2);
    EXPECT_EQ(door.params["x"], 600);
    EXPECT_EQ(view->wall, 0) << "the chosen wall is loaded again";

    useTool(Tool::Niche);
    click({3000 + 200, 1300});
    click({3000 + 700, 1700});
    const cmd::api::Call niche = lastCall("niche.add");
    ASSERT_EQ(niche.tool, "niche.add");
    EXPECT_EQ(niche.params["wall"], 3);
    EXPECT_EQ(niche.params["x"], 200);
    EXPECT_EQ(niche.params["w"], 500);

    useTool(Tool::Box);
    click({8000 + 500, 0});
    click({8000 + 1100, 900});
    ASSERT_EQ(session.project.rooms[0].solids.size(), 1u);
    const geom::Box footprint = geom::bounds(session.project.rooms[0].solids[0].footprint);
    // Wall 1 runs up the right side of the room, seen from inside from its top end: its x 500 … 1100
    // lies at plan y 1500 … 900.
    EXPECT_NEAR(footprint.minY, 900, 1e-6);
    EXPECT_NEAR(footprint.maxY, 1500, 1e-6);
    EXPECT_NEAR(footprint.maxX, 3000, 1e-6);
    recordCalls();
}

TEST_F(LineModeToolTest, ABeltClickBandsEveryWallOfTheStrip)
{
    openStrip();
    session.catalog = fixtures::bathroom::bathCatalog();
    ++session.catalogVersion;
    useTool(Tool::Region);
    ws.toolSettings.regionMode = QStringLiteral("belt");
    ws.toolSettings.regionSku = QString::fromStdString(fixtures::bathroom::kPlank);
    click({4000, 1200});
    ASSERT_EQ(calls.size(), 4u);
    for (int wall = 0; wall < 4; ++wall) {
        const auto& regions = session.project.rooms[0].finishes.at(model::wallKey(wall)).regions;
        ASSERT_EQ(regions.size(), 1u) << wall;
        EXPECT_EQ(regions[0].name, "Пояс");
        EXPECT_EQ(regions[0].skuSlots.at(0), fixtures::bathroom::kPlank);
    }
    EXPECT_EQ(session.history->undoLabel(), "Пояс по стенам");
    // A rectangle across the joint of walls 0 and 3, in strip coordinates: a region on each.
    ws.toolSettings.regionMode = QStringLiteral("rect");
    click({2500, 300});
    click({3400, 700});
    EXPECT_EQ(session.history->undoLabel(), "Область по стенам");
    EXPECT_EQ(session.project.rooms[0].finishes.at(model::wallKey(0)).regions.size(), 2u);
    EXPECT_EQ(session.project.rooms[0].finishes.at(model::wallKey(3)).regions.size(), 2u);
    EXPECT_EQ(session.project.rooms[0].finishes.at(model::wallKey(2)).regions.size(), 1u);
    EXPECT_EQ(ws.selection, (desktop::Selection{2, "r", model::wallKey(0), {}, -1})) << "the centre lies on wall 0";
    recordCalls();
}

}  // namespace
}  // namespace qor::ui::testing
