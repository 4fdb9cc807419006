// The tool snap under the modifiers, its tracking memory and overlay, and the dimension tool's
// annotation: offset sign, view reference and the warning without a room.
#include "input_fixture.h"
#include "ui/kit/snap_state.h"

namespace qor::ui::testing {
namespace {

using ToolSnapTest = InputFixture;

// One test for three outcomes of the same call: no modifier allows object snaps, Shift leaves the
// grid, Alt leaves the point alone.
TEST_F(ToolSnapTest, ShiftKeepsTheGridAndAltTakesTheRawPoint)
{
    openFurnished();
    SnapSettings settings;
    settings.ortho = false;
    settings.polar = false;
    SnapState::instance().set(settings);
    // Near the inner corner of the walls an object snap wins; Shift leaves the 10 mm grid.
    const geom::Vec2 near{3, 4};
    // Any type from 2 up passes, so the check doesn't depend on which object snap wins at the
    // corner.
    EXPECT_GE(view->snapToolPoint(near, Qt::NoModifier, {}, {}, {}, {}, nullptr, {}).type, 2);
    // Each axis rounds on its own: 1234.4 goes down to 1230, 1237.2 up to 1240.
    const desktop::SnapResult shifted = view->snapToolPoint({1234.4, 1237.2}, Qt::ShiftModifier, {}, {}, {}, {}, nullptr, {});
    EXPECT_EQ(shifted.type, desktop::kSnapGrid);
    EXPECT_DOUBLE_EQ(shifted.point.x, 1230);
    EXPECT_DOUBLE_EQ(shifted.point.y, 1240);
    const desktop::SnapResult raw = view->snapToolPoint({1234.4, 1237.2}, Qt::AltModifier, {}, {}, {}, {}, nullptr, {});
    EXPECT_EQ(raw.type, desktop::kSnapNothing);
    EXPECT_DOUBLE_EQ(raw.point.x, 1234.4);
}

TEST_F(ToolSnapTest, TrackingRemembersThreePointsOnce)
{
    openFurnished();
    SnapState::instance().set(SnapSettings{});
    // Five calls but four corners: (0.2, 0.1) is close enough to (0, 0) to count as the same
    // point. The fourth corner exceeds the memory of three and pushes out the oldest.
    for (geom::Vec2 corner : {geom::Vec2{0, 0}, geom::Vec2{0.2, 0.1}, geom::Vec2{2500, 0}, geom::Vec2{2500, 3000},
                              geom::Vec2{0, 3000}})
        view->snapToolPoint(corner, Qt::NoModifier, {}, {}, {}, {}, nullptr, {});
    ASSERT_EQ(view->trackedPoints.points.size(), 3u);
    // The first corner, met twice, went first; the three others stay, oldest first.
    EXPECT_GT(view->trackedPoints.points[0].x, 2400);
    EXPECT_LT(view->trackedPoints.points[0].y, 100);
    EXPECT_GT(view->trackedPoints.points[1].y, 2900);
    EXPECT_LT(view->trackedPoints.points[2].x, 100);
}

TEST_F(ToolSnapTest, ADimensionTakesTheSignedOffsetOfItsThirdClick)
{
    openFurnished();
    struct Case {
        geom::Vec2 third;
        double offset;
    };
    // The measured line lies at y 500, so the offsets are 700 − 500 = 200 and 320 − 500 = −180.
    // The last click is past the line's end but level with it, which gives 0: only the distance
    // across the line counts.
    for (const Case& c : {Case{{1000, 700}, 200}, Case{{1000, 320}, -180}, Case{{1700, 500}, 0}}) {
        // Filled in directly in place of the first two clicks, and on every pass, since
        // addDimension empties the list.
        view->polyPoints = {{500, 500}, {1500, 500}};
        view->addDimension(c.third);
        EXPECT_TRUE(view->polyPoints.empty());
        ASSERT_FALSE(session.project.annotations.empty());
        const model::Annotation& added = session.project.annotations.back();
        EXPECT_EQ(added.view, "plan:bath");
        EXPECT_DOUBLE_EQ(added.offsetModel, c.offset);
        // The distance goes into offsetModel alone; offset stays at 0.
        EXPECT_DOUBLE_EQ(added.offset, 0.0);
        ASSERT_EQ(added.points.size(), 2u);
        EXPECT_DOUBLE_EQ(added.points[1].at.x, 1500);
        cmd::testing::recordCall({"annotation.add", {{"annotation", nlohmann::json(added)}}});
    }
    EXPECT_EQ(undoSteps(), 3u);
    // Points half a millimetre apart make no dimension: the undo count stays at the three steps of
    // the loop.
    view->polyPoints = {{500, 500}, {500.5, 500}};
    view->addDimension({600, 600});
    EXPECT_EQ(undoSteps(), 3u);
    render();
}

TEST_F(ToolSnapTest, ADimensionOutsideEveryRoomWarns)
{
    openEmpty();
    std::vector<int> levels;
    // Connected before the call so the warning is caught; comparing the whole list also proves
    // that it is the only message.
    QObject::connect(&ws, &Workspace::message, [&](const QString&, int level) { levels.push_back(level); });
    view->polyPoints = {{500, 500}, {1500, 500}};
    view->addDimension({1000, 600});
    EXPECT_EQ(levels, std::vector<int>{1});
    EXPECT_TRUE(session.project.annotations.empty());
}

}  // namespace
}  // namespace qor::ui::testing
