// The plan in sight: fitted when a project opens, again when a side panel that comes later covers
// part of the view or the window changes size (never when a bar at the bottom shows or goes), and when a room grows out of a view that had it whole; a
// view the user zoomed stays as it is.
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

TEST_F(PlanFitTest, TheOpenedPlanStaysWholeUnderPanelsAndResizes)
{
    host.show();
    openBathroom();
    ASSERT_TRUE(view->viewFitted);
    EXPECT_TRUE(wallsInSight({}));
    // The hint bar and the tile tray come and go after the fit, over the bottom of the view: the
    // drawing stays where it is, so that what is under the pointer stays there.
    const double fitted = view->scale;
    const QPointF origin = view->toScreen({0, 0});
    view->setOcclusion(QMargins(0, 0, 0, 200));
    EXPECT_EQ(view->scale, fitted);
    EXPECT_EQ(view->toScreen({0, 0}), origin);
    // A side panel opening refits the drawing beside it, and the fit keeps clear of the bars then.
    const QMargins panels(0, 0, 120, 200);
    view->setOcclusion(panels);
    EXPECT_TRUE(wallsInSight(panels));
    host.resize(640, 460);
    view->resize(640, 460);
    EXPECT_TRUE(wallsInSight(panels));
}

TEST_F(PlanFitTest, AGrownRoomIsKeptInSightButAZoomedViewIsLeftAlone)
{
    host.show();
    openBathroom();
    growTo(6050, 4550);
    EXPECT_TRUE(wallsInSight({}));
    growTo(2550, 3050);
    EXPECT_TRUE(wallsInSight({}));
    view->zoomBy(4);
    const double zoomed = view->scale;
    growTo(4050, 3550);
    EXPECT_EQ(view->scale, zoomed);
}

}  // namespace
}  // namespace qor::ui::testing
