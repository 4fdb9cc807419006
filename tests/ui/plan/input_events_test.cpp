// The canvas's event orders: a press and release without 4 px of movement is a click, a drag commits
// one undo step from its last good preview, queued moves give one preview, Esc and a failed preview
// commit nothing; pans by the middle button and Space, the wheel's zoom about the pointer.
#include "input_fixture.h"
#include "ui/kit/snap_state.h"

namespace qor::ui::testing {
namespace {

using PlanInputTest = InputFixture;

// The click half ends in a selection and an empty undo stack; the drag half then starts from that
// same stack, so its count of 1 belongs to the drag alone.
TEST_F(PlanInputTest, AClickSelectsAndCommitsNothingWhileADragCommitsOneStep)
{
    openFurnished();
    const geom::Vec2 c = cabinetCentre();
    press(c);
    // The pointer strays by (2, 1) px, about 2.2 px in a straight line, so the gesture is still
    // under the 4 px at which a drag begins.
    movePx(at(c) + QPointF(2, 1));
    release(c);
    EXPECT_EQ(ws.selection.kind, 5u);
    EXPECT_EQ(ws.selection.itemId, "o1");
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_FALSE(view->previewProject);

    drag(c, c + geom::Vec2{300, 100});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "object.move");
    // The cabinet starts at x = 1250 and is dragged by 300, so it should land near 1550; the 15 mm
    // of slack is for the drag only, as undo has to bring back 1250 exactly.
    EXPECT_NEAR(cabinet().pos[0], 1550, 15);
    EXPECT_FALSE(view->previewProject);
    EXPECT_EQ(view->dragKind, PlanView::None);
    session.undo();
    EXPECT_DOUBLE_EQ(cabinet().pos[0], 1250);
    session.redo();
    EXPECT_NEAR(cabinet().pos[0], 1550, 15);
}

TEST_F(PlanInputTest, AnObjectSnappedToAWallIsTransformedOntoIt)
{
    openFurnished();
    const geom::Vec2 c = cabinetCentre();
    // The drag shifts y by 30 - pos[1], which would leave the cabinet's own y at 30 whatever
    // position the fixture gave it, close enough to the wall to snap.
    drag(c, {c.x, c.y - cabinet().pos[1] + 30});
    ASSERT_EQ(undoSteps(), 1u);
    // Snapping changes the committed call: a free drag ends in object.move, while one that lands
    // on a wall ends in object.transform, which also carries the wall.
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "object.transform");
    EXPECT_TRUE(view->dragScript.calls.at(0).params.contains("wall"));
    EXPECT_GE(cabinet().wall, 0);
}

TEST_F(PlanInputTest, QueuedMovesGiveOnePreviewAndEscDropsIt)
{
    openFurnished();
    const geom::Vec2 c = cabinetCentre();
    press(c);
    // No events are processed between the moves, so they only mark a preview as pending. The
    // single preview built afterwards uses the last position, 30 × 10 = 300, hence 1250 + 300 =
    // 1550.
    for (int i = 1; i <= 10; ++i) move(c + geom::Vec2{30.0 * i, 0});
    EXPECT_TRUE(view->previewPending);
    EXPECT_FALSE(view->previewProject);
    QApplication::processEvents();
    EXPECT_FALSE(view->previewPending);
    ASSERT_TRUE(view->previewProject);
    EXPECT_NEAR(view->previewProject->rooms[0].objects[0].pos[0], 1550, 15);
    // The preview lives in its own project; the session's cabinet stays at 1250 until a commit.
    EXPECT_DOUBLE_EQ(cabinet().pos[0], 1250);
    key(Qt::Key_Escape);
    EXPECT_EQ(view->dragKind, PlanView::None);
    EXPECT_FALSE(view->previewProject);
    // Esc has already ended the drag, so the button coming up later must find nothing to commit.
    release(c + geom::Vec2{300, 0});
    EXPECT_EQ(undoSteps(), 0u);
}

TEST_F(PlanInputTest, AFailedLastPreviewCommitsNothing)
{
    openFurnished();
    const geom::Vec2 c = cabinetCentre();
    press(c);
    move(c + geom::Vec2{200, 0});
    QApplication::processEvents();
    ASSERT_TRUE(view->previewProject);
    // The dragged object is taken out of the project behind the view's back. The preview at 200
    // has succeeded, and the one at 400 now has nothing to move and fails.
    session.project.rooms[0].objects.clear();
    move(c + geom::Vec2{400, 0});
    QApplication::processEvents();
    EXPECT_FALSE(view->previewError.isEmpty());
    // The earlier good preview must not be committed in place of the failed one. The release also
    // clears previewError, so the error has to be checked before it.
    release(c + geom::Vec2{400, 0});
    EXPECT_EQ(undoSteps(), 0u);
    EXPECT_TRUE(view->previewError.isEmpty());
}

TEST_F(PlanInputTest, APlanWallVertexDragsWithItsWallAndUndoes)
{
    openFurnished();
    // Snap settings are shared through one instance, so they are put back to their defaults here;
    // the result below depends on snapping.
    SnapState::instance().set(SnapSettings{});
    // This point lies on w1, whose dragged end is at (-50, -50). Clicking it selects the wall
    // before its vertex is dragged.
    const geom::Vec2 band{1250, -50};
    press(band);
    release(band);
    ASSERT_EQ(ws.selection.kind, 8u);
    ASSERT_EQ(ws.selection.itemId, "w1");
    // The vertex lands on the polar line of its neighbour at the wall's other end.
    drag({-50, -50}, {-250, -90});
    ASSERT_EQ(undoSteps(), 1u);
    EXPECT_EQ(view->dragScript.calls.at(0).tool, "wall.moveVertex");
    const geom::Vec2 moved = session.project.floorPlan.findWall("w1")->points[0];
    EXPECT_NEAR(moved.x, -250, 3);
    // The pointer is let go at y = -90, yet the vertex ends at y = -50: the polar line takes out
    // the 40 mm of sideways drift, while x follows the pointer to -250.
    EXPECT_NEAR(moved.y, -50, 1e-6);
    session.undo();
    EXPECT_DOUBLE_EQ(session.project.floorPlan.findWall("w1")->points[0].x, -50);
}

TEST_F(PlanInputTest, TheMiddleButtonAndSpacePanWithoutTouchingTheTool)
{
    openFurnished();
    ws.setTool(Tool::Wall);
    const QPointF start = view->offset;
    press({1000, 1000}, Qt::MiddleButton);
    movePx(at({1000, 1000}) + QPointF(30, 20), Qt::MiddleButton);
    release({1000, 1000}, Qt::MiddleButton);
    EXPECT_EQ(view->offset, start + QPointF(30, 20));
    EXPECT_EQ(ws.tool, Tool::Wall);

    ws.setTool(Tool::Select);
    key(Qt::Key_Space);
    EXPECT_TRUE(view->spacePan);
    EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
    press({1000, 1000});
    EXPECT_EQ(view->dragKind, PlanView::Pan);
    // Letting go of Space in mid-drag resets the cursor but does not end the pan. The next move
    // still counts: (30, 20) from the first pan plus (-10, 5) gives (20, 25).
    key(Qt::Key_Space, false);
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    movePx(at({1000, 1000}) + QPointF(-10, 5));
    EXPECT_EQ(view->offset, start + QPointF(20, 25));
    release({1000, 1000});
    EXPECT_EQ(view->dragKind, PlanView::None);
    EXPECT_EQ(undoSteps(), 0u);

    // While a typed entry is under way, Space does not start a pan.
    view->typedEntry = "12";
    key(Qt::Key_Space);
    EXPECT_FALSE(view->spacePan);
}

TEST_F(PlanInputTest, TheWheelZoomsAboutThePointerWithinItsLimits)
{
    openFurnished();
    int scaled = 0;
    QObject::connect(view, &PlanView::scaleChanged, [&] { ++scaled; });
    const QPointF p(300, 200);
    const double before = view->scale;
    wheel(p, 0);
    EXPECT_EQ(scaled, 0);
    EXPECT_DOUBLE_EQ(view->scale, before);
    // The world point under the pointer is read before the turn, since toWorld depends on the
    // scale; it must still be there afterwards.
    const geom::Vec2 under = view->toWorld(p);
    wheel(p, 240);
    // A turn of 120 multiplies the scale by 1.2, so 240 gives 1.2 × 1.2 = 1.44.
    EXPECT_NEAR(view->scale, before * 1.44, 1e-12);
    EXPECT_NEAR(view->toWorld(p).x, under.x, 1e-6);
    EXPECT_NEAR(view->toWorld(p).y, under.y, 1e-6);
    view->scale = 20;
    const geom::Vec2 fine = view->toWorld(p);
    // One more step would give 20 × 1.2 = 24, but the scale stops at 20, and the point under the
    // pointer must not drift when it does.
    wheel(p, 120);
    EXPECT_DOUBLE_EQ(view->scale, 20);
    EXPECT_NEAR(view->toWorld(p).x, fine.x, 1e-9);
    // The turn of 0 signals nothing; the turns of 240 and 120 account for the two signals, the
    // second even though the scale stayed at its limit.
    EXPECT_EQ(scaled, 2);
}

TEST_F(PlanInputTest, EscGoesBackToTheSelectToolAndLeavingClearsTheHover)
{
    openFurnished();
    movePx(at(cabinetCentre()), Qt::NoButton);
    EXPECT_EQ(view->hoverSelection.kind, 5u);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(view->hoverSelection.kind, 0u);
    ws.setTool(Tool::Dimension);
    // Qt sends ShortcutOverride before a shortcut fires; accepting it makes Esc arrive at the view
    // as an ordinary key press.
    QKeyEvent overrideEsc(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &overrideEsc);
    EXPECT_TRUE(overrideEsc.isAccepted());
    key(Qt::Key_Escape);
    EXPECT_EQ(ws.tool, Tool::Select);
    QKeyEvent idleEsc(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
    // Qt events are created accepted, so this one is ignored by hand first; it stays ignored only
    // if the idle view does not claim Esc.
    idleEsc.ignore();
    QApplication::sendEvent(view, &idleEsc);
    EXPECT_FALSE(idleEsc.isAccepted());
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(PlanInputTest, HoverCaptionsNameWallsColumnsAndSolids)
{
    openFurnished();
    session.project.rooms[0].solids[0].name = "Короб";
    session.project.rooms[0].solids[0].elevation = 300;
    session.project.floorPlan.columns.push_back({"c1", "", {{3000, 0}, {3400, 0}, {3400, 400}, {3000, 400}}});
    // The solid and the column were changed directly in the project, so the view's geometry is
    // rebuilt before captions are asked for.
    view->rebuildGeometry();
    struct Case {
        desktop::Selection pick;
        QString caption;
    };
    // Captions group thousands with a thin space, U+2009, so a height of 1200 is not matched by an
    // ordinary space.
    const QString thin = QString(QChar(0x2009));
    for (const Case& c : {Case{{10, "", "", "c1", -1}, "Колонна"},
                          Case{{7, "bath", "", session.project.rooms[0].solids[0].id, -1},
                               "Короб · высота 1" + thin + "200 от 300"}}) {
        view->hoverSelection = c.pick;
        // The column spans x from 3000 to 3400, so a caption at (0, 0) shows that the name comes
        // from hoverSelection and not from the point.
        EXPECT_EQ(view->hoverText({0, 0}), c.caption);
    }
    view->hoverSelection = {8, "", "", "w1", -1};
    EXPECT_FALSE(view->hoverText({1250, -50}).isEmpty());
    view->hoverSelection = {};
    EXPECT_TRUE(view->hoverText({1250, -50}).isEmpty());
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(PlanInputTest, TheStartPointTargetFollowsTheSelectedFace)
{
    openFurnished();
    std::string key;
    std::string room;
    ws.select({2, "bath", "floor", "", -1});
    EXPECT_TRUE(view->startPointTarget(&key, &room));
    EXPECT_EQ(key, "floor");
    EXPECT_EQ(room, "bath");
    // A wall face keeps the floor as the plan's target; a region of a face hides it.
    key.clear();
    // The key was emptied first, so "floor" below must come from this call and not from the
    // previous one.
    ws.select({2, "bath", "wall:0", "", -1});
    view->startPointTarget(&key, nullptr);
    EXPECT_EQ(key, "floor");
    const auto& regions = session.project.rooms[0].finishes.at("floor").regions;
    // The region case runs only if the fixture's floor has a region.
    if (!regions.empty()) {
        ws.select({2, "bath", "floor", regions[0].id, -1});
        EXPECT_FALSE(view->startPointTarget(nullptr, nullptr));
    }
    // The floor is selected again, so the target's absence below is due to the Wall tool alone.
    ws.select({2, "bath", "floor", "", -1});
    ws.setTool(Tool::Wall);
    EXPECT_FALSE(view->startPointTarget(nullptr, nullptr));
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(PlanInputTest, HoverOverTheFloorNamesTheTileUnderThePointer)
{
    openFurnished();
    view->hoverSelection = {2, "bath", "floor", "", -1};
    int whole = 0;
    int cuts = 0;
    // The grid takes 26 × 34 = 884 points. The counters count points, not tiles, so one tile may
    // be counted several times.
    for (double x = 20; x < 2500; x += 97)
        for (double y = 20; y < 3000; y += 89) {
            const QString text = view->hoverText({x, y});
            whole += text.startsWith("Целая плитка ");
            cuts += text.startsWith("Подрезка ") || text.startsWith("Узкая подрезка ");
        }
    EXPECT_GT(whole, 10);
    EXPECT_GT(cuts, 3);
}

}  // namespace
}  // namespace qor::ui::testing
