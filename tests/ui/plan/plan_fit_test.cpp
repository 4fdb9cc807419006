// The plan keeps its scale and place once fitted: side panels, bars at the bottom, resizes and a room
// that changes size leave it; the fit (a project opened, the fit command) takes the panels of that
// moment into account.
#include <utility>

#include "plan_fixture.h"

namespace qor::ui::testing {
namespace {

class PlanFitTest : public PlanFixture {
protected:
    /// Whether every point of the plan walls lies in the part of the view no panel covers.
    bool wallsInSight(const QMargins& covered) const
    {
        const QRectF free(covered.left(), 0, view->width() - covered.left() - covered.right(),
                          view->height() - covered.bottom());
        for (const model::Wall& wall : session.project.floorPlan.walls)
            for (const geom::Vec2 p : wall.points)
                if (!free.contains(view->toScreen(p))) return false;
        return true;
    }
    /// Moves the far corner of the bathroom's plan walls, as resizing the room by its dimensions does.
    void growTo(double x, double y)
    {
        auto& walls = session.project.floorPlan.walls;
        walls[0].points = {{-50, -50}, {x, -50}};
        walls[1].points = {{x, -50}, {x, y}};
        walls[2].points = {{x, y}, {-50, y}};
        walls[3].points = {{-50, y}, {-50, -50}};
        Q_EMIT ws.documentChanged();
    }
};

TEST_F(PlanFitTest, PanelsBarsAndResizesAfterTheFitLeaveThePlanWhereItIs)
{
    host.show();
    openBathroom();
    ASSERT_TRUE(view->viewFitted);
    EXPECT_TRUE(wallsInSight({}));
    // A panel at the side, the bars at the bottom and a resize come after the fit: the drawing stays
    // where it is, so that what is under the pointer stays there.
    const double fitted = view->scale;
    const QPointF origin = view->toScreen({0, 0});
    const QMargins panels(0, 0, 120, 200);
    for (const QMargins covered : {QMargins(0, 0, 0, 200), panels}) {
        view->setOcclusion(covered);
        EXPECT_EQ(view->scale, fitted);
        EXPECT_EQ(view->toScreen({0, 0}), origin);
    }
    host.resize(640, 460);
    view->resize(640, 460);
    EXPECT_EQ(view->scale, fitted);
    EXPECT_EQ(view->toScreen({0, 0}), origin);
    EXPECT_TRUE(view->viewFitted);
    // The fit command fits the plan beside the panels of that moment.
    view->fitView();
    EXPECT_TRUE(wallsInSight(panels));
}

TEST_F(PlanFitTest, ARoomThatGrowsOrShrinksLeavesTheScaleAndTheFitShowsItWhole)
{
    host.show();
    openBathroom();
    const double fitted = view->scale;
    const QPointF origin = view->toScreen({0, 0});
    for (const auto& [x, y] : {std::pair{6050.0, 4550.0}, std::pair{2550.0, 3050.0}}) {
        growTo(x, y);
        EXPECT_EQ(view->scale, fitted) << x;
        EXPECT_EQ(view->toScreen({0, 0}), origin) << x;
    }
    growTo(6050, 4550);
    EXPECT_FALSE(wallsInSight({}));
    view->fitView();
    EXPECT_TRUE(wallsInSight({}));
    EXPECT_LT(view->scale, fitted);
}

}  // namespace
}  // namespace qor::ui::testing
