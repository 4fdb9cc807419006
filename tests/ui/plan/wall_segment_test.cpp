// Shifting a straight segment of a plan wall: the nearest straight segment (the lower index on a
// tie), 10 mm steps or whole millimetres with Alt, the cursor across the segment, a wall of arcs only
// starting nothing, and one "wall.moveSegment" on release.
#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

using PlanWallSegmentTest = InputFixture;

TEST_F(PlanWallSegmentTest, ASegmentShiftsAcrossInStepsAndCommitsOnce)
{
    openFurnished();
    const geom::Vec2 band{600, -50};  // away from the arc handle at the middle
    press(band);
    ASSERT_EQ(view->dragKind, PlanView::WallSegment);
    EXPECT_EQ(view->dragIndex, 0);
    view->dragWallSegment(band + geom::Vec2{0, 14}, false);
    EXPECT_NEAR(view->dragValue.y, 10, 1e-9);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeVerCursor);
    view->dragWallSegment(band + geom::Vec2{0, 14}, true);
    EXPECT_NEAR(view->dragValue.y, 14, 1e-9);
    release(band);
    EXPECT_EQ(undoSteps(), 0u);

    drag(band, band + geom::Vec2{0, 104});
    ASSERT_EQ(undoSteps(), 1u) << view->previewError.toStdString() << " " << view->dragScript.calls.size();
    const cmd::api::Call& call = view->dragScript.calls.at(0);
    EXPECT_EQ(call.tool, "wall.moveSegment");
    EXPECT_DOUBLE_EQ(call.params.at("by").at(1).get<double>(), 100);
    EXPECT_DOUBLE_EQ(session.project.floorPlan.findWall("w1")->points[0].y, 50);
}

TEST_F(PlanWallSegmentTest, ArcsStartNothingAndATieTakesTheLowerSegment)
{
    openFurnished();
    ws.select({8, "", "", "w2", -1});  // a single arc
    view->pressWorld = {2600, 1500};
    view->startWallSegmentDrag(ws.selection);
    EXPECT_EQ(view->dragKind, PlanView::None);
    model::Wall bent = fixtures::bathroom::planWall("bent", {{0, 5000}, {1000, 5000}, {1000, 6000}});
    session.project.floorPlan.walls.push_back(bent);
    view->pressWorld = {1000, 5000};
    view->startWallSegmentDrag({8, "", "", "bent", -1});
    EXPECT_EQ(view->dragKind, PlanView::WallSegment);
    EXPECT_EQ(view->dragIndex, 0);
}

}  // namespace
}  // namespace qor::ui::testing
