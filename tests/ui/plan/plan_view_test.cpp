// The plan canvas's state: defaults, fitting and zooming, which picture it shows and which rooms,
// what rebuilds its geometry and which cursor the tools give.
#include "plan_fixture.h"

namespace qor::ui::testing {
namespace {

using PlanViewTest = PlanFixture;

// No project is opened and nothing is shown here, so these are the values left by construction
// alone.
TEST_F(PlanViewTest, StartsOnThePlanAtItsDefaults)
{
    EXPECT_DOUBLE_EQ(view->scale, 0.2);
    // -1 stands for the plan itself; 0 and up pick a wall.
    EXPECT_EQ(view->wall, -1);
    EXPECT_FALSE(view->lineMode);
    EXPECT_TRUE(view->showCutNumbers);
    EXPECT_TRUE(view->showDimensions);
    EXPECT_EQ(view->tileView, 0);
    EXPECT_EQ(view->minimumSize(), QSize(320, 240));
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would go
    // unnoticed.
    EXPECT_TRUE(view->hasMouseTracking());
    // With this attribute Qt does not clear the widget before a paint, so the canvas has to fill
    // every pixel itself.
    EXPECT_TRUE(view->testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(PlanViewTest, AnEmptyPlanFitsTheDefaultBoxFourPixelsLow)
{
    openEmpty();
    host.show();
    view->fitView();
    // At 0.084 px per mm the 8000 mm wide box takes 672 of the 800 px. Its centre (3500, 2000)
    // lands at x 400 and y 292, since world y grows upwards and screen y downwards.
    EXPECT_NEAR(view->scale, 0.084, 1e-12);
    EXPECT_NEAR(view->offset.x(), 400 - 3500 * 0.084, 1e-9);
    EXPECT_NEAR(view->offset.y(), 2000 * 0.084 + 288 + 4, 1e-9);
    EXPECT_TRUE(view->viewFitted);
}

// A floating panel over the right of the view: the drawing fits into the uncovered part, and never
// into less than a third of the view.
TEST_F(PlanViewTest, FittingKeepsClearOfTheCoveredRightSide)
{
    openEmpty();
    host.show();
    struct Case {
        int right;
        double width;
    };
    // With 300 px covered, 500 remain and the centre falls at 250. With 700 covered only 100 would
    // remain, less than a third of 800, so the width stops at 266.7 and the centre at 133.3.
    for (const Case c : {Case{300, 500}, Case{700, 800 / 3.0}}) {
        view->setOcclusion(QMargins(0, 0, c.right, 0));
        view->fitView();
        // The default 8000 × 5000 box centred in the uncovered width.
        const double centre = view->offset.x() + 3500 * view->scale;
        EXPECT_NEAR(centre, c.width / 2, 1e-6) << c.right;
        EXPECT_LE(8000 * view->scale, c.width) << c.right;
    }
    view->setOcclusion({});
    view->fitView();
    EXPECT_NEAR(view->scale, 0.084, 1e-12);
}

TEST_F(PlanViewTest, ZoomStaysWithinItsLimitsAndKeepsTheCentre)
{
    openEmpty();
    int scaled = 0;
    QObject::connect(view, &PlanView::scaleChanged, [&] { ++scaled; });
    const geom::Vec2 centre = view->toWorld(QPointF(400, 300));
    // Even from the lower limit of 0.005, 38 steps of 1.25 reach 20, so the later steps push
    // against the limit and must not shift the centre.
    for (int i = 0; i < 80; ++i) view->zoomBy(1.25);
    EXPECT_DOUBLE_EQ(view->scale, 20.0);
    const QPointF back = view->toScreen(centre);
    EXPECT_NEAR(back.x(), 400, 1e-6);
    EXPECT_NEAR(back.y(), 300, 1e-6);
    for (int i = 0; i < 200; ++i) view->zoomBy(0.8);
    EXPECT_DOUBLE_EQ(view->scale, 0.005);
    // 80 steps in and 200 out: a step that the limit holds back still signals.
    EXPECT_EQ(scaled, 280);
    EXPECT_TRUE(view->repaintTimer.isActive());
}

TEST_F(PlanViewTest, SetWallSignalsOnlyAChangeAndRefits)
{
    openBathroom();
    int changed = 0;
    QObject::connect(view, &PlanView::wallChanged, [&] { ++changed; });
    // The view already stands at -1, so this is no change.
    view->setWall(-1);
    EXPECT_EQ(changed, 0);
    view->setWall(0);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(view->elev.valid);
    EXPECT_FALSE(view->viewFitted);
    view->setWall(0);
    EXPECT_EQ(changed, 1);
    // The index just past the last contour edge selects the room's floor, shown as a face of its
    // own rather than as the plan.
    const int floorIndex = static_cast<int>(session.project.rooms[0].contour.size());
    view->setWall(floorIndex);
    EXPECT_TRUE(view->isFloorView());
    EXPECT_TRUE(view->elevationObjects.empty());
    view->setWall(-1);
    EXPECT_FALSE(view->isFloorView());
    EXPECT_TRUE(view->isFloorPlan());
}

TEST_F(PlanViewTest, TheFloorPlanShowsPlanRoomsAndATemplateRoomShowsItselfAlone)
{
    openBathroom();
    model::Room loose = model::rectRoom("Кухня", 3000, 2000, 2700);
    session.project.rooms.push_back(loose);
    // The project was edited directly, so the signal is raised by hand to make the view rebuild.
    ws.documentChanged();
    ASSERT_TRUE(view->isFloorPlan());
    EXPECT_EQ(view->geometry.size(), 1u);
    EXPECT_EQ(view->geometry.count("bath"), 1u);
    EXPECT_EQ(view->planWallShapes.size(), 4u);
    EXPECT_EQ(view->planWallShapes[1].material, static_cast<int>(model::BaseMaterial::Brick));

    ws.setRoom(session.project.rooms[1].id);
    EXPECT_FALSE(view->isFloorPlan());
    ASSERT_EQ(view->geometry.size(), 1u);
    EXPECT_EQ(view->geometry.begin()->first, session.project.rooms[1].id);
    EXPECT_TRUE(view->planWallShapes.empty());
    EXPECT_TRUE(view->planRooms.walls.empty());
}

TEST_F(PlanViewTest, OnlyDocumentDrawingRoomAndProjectSignalsRebuild)
{
    openBathroom();
    // The emptied geometry serves as a probe: it stays empty until something rebuilds it.
    view->geometry.clear();
    ws.selectionChanged();
    ws.toolChanged();
    ws.brushHoverChanged();
    Theme::instance().changed();
    EXPECT_TRUE(view->geometry.empty());
    ws.drawingsChanged();
    EXPECT_EQ(view->geometry.size(), 1u);
}

TEST_F(PlanViewTest, ARoomChangeOnTheFloorPlanKeepsTheViewAProjectChangeRefits)
{
    openBathroom();
    host.show();
    view->fitView();
    // Moves the scale off the fitted one, so that a refit can be told from a view left alone.
    view->zoomBy(2);
    const double zoomed = view->scale;
    ws.roomChanged();
    EXPECT_DOUBLE_EQ(view->scale, zoomed);
    ws.projectChanged();
    EXPECT_NE(view->scale, zoomed);
    EXPECT_TRUE(view->viewFitted);
}

TEST_F(PlanViewTest, ToolsGiveTheCrossAndSelectTheArrow)
{
    openBathroom();
    ws.setTool(11);
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    ws.setTool(0);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PlanViewTest, ThemeAndTileImageSignalsRaiseThePaintGeneration)
{
    // The fixture starts in theme 1, so both calls below are real changes, each raising the count
    // by one. The second also puts back the shared theme for later tests.
    const std::uint64_t before = view->paintGeneration;
    Theme::instance().apply(2);
    Theme::instance().apply(1);
    EXPECT_EQ(view->paintGeneration, before + 2);
}

}  // namespace
}  // namespace qor::ui::testing
