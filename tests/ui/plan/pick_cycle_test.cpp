// Stacked items: repeated clicks at one spot step through them, clicks apart only hint, the context
// press keeps their list; arc handles bend a plan wall by sagitta steps up to a half circle.
#include <QContextMenuEvent>
#include <gmock/gmock.h>

#include "input_fixture.h"
#include "desktop/interact/selection_helpers.h"
#include "room/plan_walls.h"

namespace qor::ui::testing {
namespace {

// Sends synthetic mouse and context-menu events to the plan view and checks what gets selected,
// captioned, listed and recorded for undo. The stacking tests ask itemsAt for the entries under a
// point and, where order matters, compare the clicks with that list, so front to back is the order
// of stepping. A click is a press and a release at one identical position, which lets repeated
// clicks count as one spot. The last two tests bend walls instead: one drags the handle of an
// existing wall, the other draws a contour whose closing segment is an arc.
class PickCycleTest : public InputFixture {
protected:
    geom::Vec2 spot() const { return cabinetCentre(); }
    void click(QPointF p)
    {
        // The buttons argument is the state after the event: the left button is held after a press
        // and nothing is held after a release.
        QMouseEvent down(QEvent::MouseButtonPress, p, view->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, view->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(view, &up);
    }
};

TEST_F(PickCycleTest, ClicksAtOneSpotStepThroughTheStackAndWrap)
{
    openFurnished();
    const QPointF p = at(spot());
    // Taken before the first click, so the expected order cannot be influenced by the selection
    // the clicks make.
    const PlanView::PickList list = view->itemsAt(p);
    ASSERT_GE(list.entries.size(), 2u);
    EXPECT_EQ(list.entries.front().selection.kind, 5u);
    click(p);
    EXPECT_EQ(ws.selection, list.entries[0].selection);
    EXPECT_TRUE(view->hoverCaption.startsWith("Под курсором ещё"));
    // The first click already chose entry 0, so click i expects entry i modulo the size. With
    // three entries the loop expects 1, 2 and then 0, and its last pass is the wrap.
    for (std::size_t i = 1; i <= list.entries.size(); ++i) {
        click(p);
        const auto& expected = list.entries[i % list.entries.size()];
        EXPECT_EQ(ws.selection, expected.selection) << i;
        EXPECT_EQ(view->hoverCaption,
                  QString::fromStdString("Выбрано: " + expected.name + " · щёлкните ещё раз — следующее"));
    }
    // Stepping changes only the selection, so it must leave nothing to undo.
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(PickCycleTest, ClicksApartSelectTheTopItemAndHint)
{
    openFurnished();
    const QPointF p = at(spot());
    // The second point is 5 px to the right, which already counts as another spot: the stack
    // starts again from its top and the caption is the first click's hint, not the name of a next
    // entry.
    for (QPointF q : {p, p + QPointF(5, 0)}) {
        click(q);
        EXPECT_EQ(ws.selection.kind, 5u);
        EXPECT_TRUE(view->hoverCaption.startsWith("Под курсором ещё"));
    }
    // A drag from the same spot commits its move and does not step the cycle.
    drag(spot(), spot() + geom::Vec2{200, 0});
    EXPECT_EQ(ws.selection.kind, 5u);
    EXPECT_EQ(undoSteps(), 1u);
}

TEST_F(PickCycleTest, TheContextPressKeepsTheStack)
{
    openFurnished();
    int menus = 0;
    QObject::connect(view, &PlanView::contextMenuAt, [&](QPoint) { ++menus; });
    // Context-menu events carry whole pixels, so the spot is rounded once and the same point
    // serves both coordinates.
    const QPoint p = at(spot()).toPoint();
    QContextMenuEvent stacked(QContextMenuEvent::Mouse, p, view->mapToGlobal(p));
    QApplication::sendEvent(view, &stacked);
    EXPECT_EQ(menus, 1);
    EXPECT_GE(view->contextPickList.entries.size(), 2u);
    EXPECT_EQ(ws.selection.kind, 5u);
    // Nothing is picked this close to the view's corner. The press there must open no menu and
    // must also empty the list kept from the press before, or that stack would outlive its spot.
    const QPoint outside(2, 2);
    QContextMenuEvent empty(QContextMenuEvent::Mouse, outside, view->mapToGlobal(outside));
    QApplication::sendEvent(view, &empty);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(view->contextPickList.entries.empty());
}

TEST_F(PickCycleTest, OnAnElevationWallItemsComeBeforeTheFace)
{
    openFurnished();
    view->setWall(fixtures::bathroom::segmentOf(session.project.rooms[0], "w1"));
    // The fit and the rebuild come before the first pick, so that the points from at() and the
    // outlines they are tested against belong to this wall's view.
    view->fitView();
    view->rebuildGeometry();
    const PlanView::PickList list = view->itemsAt(at({1420, 1140}));
    ASSERT_GE(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].selection, (desktop::Selection{12, "bath", "", "socket1", -1}));
    EXPECT_EQ(list.entries[0].name, "Розетка") << "an item without a name goes by its kind";
    // The face lies under everything on the wall, so it comes last and a click reaches the items
    // first.
    EXPECT_EQ(list.entries.back().selection.kind, 2u);
    // Just outside the socket's rectangle grown by the 4 px reach only the face is left.
    const PlanView::PickList beside = view->itemsAt(at({1380, 1140}) - QPointF(5, 0));
    // find gives -1 for a selection that is not in the list. At 5 px the point is one pixel beyond
    // the reach.
    EXPECT_EQ(beside.find({12, "bath", "", "socket1", -1}), -1);
}

// A niche and its back under the pointer are two entries that read apart: the back goes by its face
// name, and a niche named with the default "Ниша" is not called «Ниша «Ниша»». The niches are made by
// the tool, as on a real elevation.
TEST_F(PickCycleTest, ANicheAndItsBackAreListedUnderDifferentNames)
{
    struct Case {
        const char* name;
        const char* niche;
        const char* back;
    };
    for (const Case& c : {Case{"", "Ниша", "Ниша · задняя стенка"}, Case{"Ниша", "Ниша", "Ниша · задняя стенка"},
                          Case{"У ванны", "Ниша «У ванны»", "Ниша «У ванны» · задняя стенка"}}) {
        // Reopened for each case, so that niches do not pile up and niches[0] below is the one
        // just added.
        openFurnished();
        const int wall = fixtures::bathroom::segmentOf(session.project.rooms[0], "w1");
        cmd::api::Call add;
        add.tool = "niche.add";
        add.params = {{"room", "bath"}, {"wall", wall}, {"x", 1700}, {"y", 1200}, {"w", 400}, {"h", 400}, {"depth", 60}};
        // An empty name is left out of the call altogether, so the first case shows the name an
        // unnamed niche gets.
        if (*c.name) add.params["name"] = c.name;
        ASSERT_TRUE(ws.run(add, {}, true).ok) << c.name;
        view->setWall(wall);
        view->fitView();
        view->rebuildGeometry();
        ASSERT_FALSE(view->elev.niches.empty());
        const geom::Box box = geom::bounds(view->elev.niches[0].outline);
        // The middle of the niche's outline lies over both the niche and its back.
        const PlanView::PickList list = view->itemsAt(at({(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2}));
        std::vector<std::string> names;
        for (const PlanView::PickList::Entry& entry : list.entries) names.push_back(entry.name);
        // Other entries, such as the wall face, may share the stack, so the two names need only be
        // among those listed.
        EXPECT_THAT(names, ::testing::IsSupersetOf({std::string(c.niche), std::string(c.back)})) << c.name;
        // Compares every pair once: two equal names would leave the user unable to tell the
        // entries apart.
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_FALSE(names[i].empty());
            for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(names[i], names[j]);
        }
    }
}

TEST_F(PickCycleTest, ArcHandlesBendBySagittaSteps)
{
    openFurnished();
    ws.select(desktop::planWallSelection(session.project, "w1", {1250, -50}));
    ASSERT_EQ(view->arcHandleAt(at({1250, -50})), 0);
    press({1250, -50});
    ASSERT_EQ(view->dragKind, PlanView::WallArc);
    struct Case {
        double off;
        double alt;
        double sagitta;
    };
    // The sagitta goes to the nearest ten: 15 gives 20 and 27 gives 30, with the sign telling the
    // side. Below 15 the wall snaps straight, so 14 gives 0, while Alt takes 14 as it is. 5000
    // stops at 1300, half of the 2600 chord, which is a half circle.
    for (const Case& c : {Case{14, false, 0}, Case{15, false, 20}, Case{27, false, 30}, Case{-27, false, -30},
                          Case{14, true, 14}, Case{5000, false, 1300}}) {
        // The point is at x 900, away from the handle at 1250: the expected values depend only on
        // the distance across the wall.
        view->arcDragStep({900, -50 + c.off}, c.alt);
        EXPECT_DOUBLE_EQ(view->dragValue.x, c.sagitta) << c.off;
    }
    // Released where it was pressed, the drag records nothing; the count of one after the next
    // drag relies on that.
    release({1250, -50});
    // From y -50 to 250 is 300 across the wall, already a multiple of ten, so the sagitta is
    // exactly the distance dragged.
    drag({1250, -50}, {1250, 250});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "wall.setArc");
    EXPECT_NEAR(model::segmentSag(*session.project.floorPlan.findWall("w1"), 0), 300, 1e-6);
    session.undo();
    EXPECT_NEAR(model::segmentSag(*session.project.floorPlan.findWall("w1"), 0), 0, 1e-9);
}

TEST_F(PickCycleTest, TheArcModeClosesOnTheFirstPoint)
{
    openEmpty();
    ws.setTool(Tool::Wall);
    view->toggleWallArc();
    EXPECT_TRUE(ws.toolSettings.wallArc);
    view->appendPolyPoint({0, 0}, 0);
    view->appendPolyPoint({3000, 0}, 0);
    view->appendPolyPoint({3000, 3000}, 0);
    // A click on the first point does not close the contour yet. It fixes the end of the chord
    // from (3000, 3000) to (0, 0) and leaves the arc pending until its bend is given.
    EXPECT_TRUE(view->wallArcClick({0, 0}));
    EXPECT_TRUE(view->arcPending);
    view->typedEntry = "1000";  // below half the chord: a half circle
    // The chord is about 4243 long, so a typed 1000 is below its half, about 2121, and the bulge
    // is held at 1, a half circle. The pointer is off the line y = x; the side it picks does not
    // matter here, hence the absolute value.
    view->toolPoint = {1000, 2000};
    EXPECT_NEAR(std::abs(view->pendingBulge()), 1.0, 1e-9);
    // Stepping back drops only the pending arc; the three placed points stay.
    view->stepBack();
    EXPECT_FALSE(view->arcPending);
    EXPECT_EQ(view->polyPoints.size(), 3u);
    // The typed number is cleared so that the bend comes from the pointer this time.
    view->typedEntry.clear();
    view->wallArcClick({0, 0});
    view->toolPoint = {2000, 1000};
    // The first click set the chord's end again, and this second one accepts the bend. As the end
    // is the first point, the contour closes and becomes a wall.
    EXPECT_TRUE(view->wallArcClick({0, 0}));
    EXPECT_TRUE(view->polyPoints.empty());
    ASSERT_EQ(session.project.floorPlan.walls.size(), 1u);
    // The last bulge belongs to the closing segment, the only one drawn as an arc.
    EXPECT_NE(session.project.floorPlan.walls[0].bulges.back(), 0.0);
    view->toggleWallArc();
    EXPECT_FALSE(ws.toolSettings.wallArc);
}

}  // namespace
}  // namespace qor::ui::testing
