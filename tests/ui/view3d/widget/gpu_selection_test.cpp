// The selection as the 3D view shows it on the reference bathroom (outlines, labels, pick ids and
// bounds of every kind), gizmo drags: previewed without changing the project, committed once, and the
// selected object's keys.

#include <cmath>
#include <utility>

#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/view3d/widget/gpu_fixture.h"

using namespace qor;
using namespace qor::viewport;
using namespace qor::viewport::test;

namespace {

using Selected = GpuFixture;

bool empty(const Box3& box) { return box.min.x > box.max.x; }

}  // namespace

TEST_F(Selected, EveryKindGetsItsOutlineLabelIdsAndBounds)
{
    make();
    showProject();
    struct Case {
        desktop::Selection pick;
        std::size_t loops;
        QString label;
        bool ids;
        bool bounds;
    };
    const int wallNumber = session.project.rooms[0].wallNumber(14);
    const QString wallLabel = QStringLiteral("Стена %1").arg(wallNumber);
    const Case cases[] = {
        {{1, "bath", "", "", -1}, 0, {}, false, true},
        {{2, "bath", "floor", "", -1}, 1, "Пол", true, true},
        {{3, "bath", "", "", 14}, 1, wallLabel, true, true},
        {{2, "bath", "wall:14", "", -1}, 1, wallLabel, true, true},
        {{4, "bath", "", "door", -1}, 1, {}, false, true},
        {{5, "bath", "", "cab", -1}, 0, {}, false, true},
        {{7, "bath", "", "B1", -1}, 6, "Короб", true, true},
        {{9, "bath", "", "N1", -1}, 6, "Ниша", true, false},
        {{11, "bath", "", "spot", -1}, 0, {}, false, true},
        {{5, "bath", "", "gone", -1}, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        ws.select(c.pick);
        EXPECT_EQ(view->selectionOutline().size(), c.loops) << c.pick.kind;
        EXPECT_EQ(view->selectionOutlineLabel(), c.label) << c.pick.kind;
        EXPECT_EQ(!view->viewOptions().selectedIds.empty(), c.ids) << c.pick.kind;
        EXPECT_EQ(!empty(view->selectionBounds()), c.bounds) << c.pick.kind;
        const bool gizmo = c.pick.itemId == "cab" || c.pick.itemId == "spot";
        EXPECT_EQ(view->gizmo().valid, gizmo) << c.pick.kind;
    }
    // The wall's strip outline is the same whether named by index or by key.
    ws.select({3, "bath", "", "", 14});
    const auto byIndex = view->selectionOutline();
    ws.select({2, "bath", "wall:14", "", -1});
    ASSERT_EQ(byIndex.size(), 1U);
    EXPECT_NEAR(byIndex[0][2].y, view->selectionOutline()[0][2].y, 1e-12);
    // A niche lights up its block and its faces.
    ws.select({9, "bath", "", "N1", -1});
    const std::uint32_t block = view->pickIndex().find(PickKind::Block, "bath", "N1");
    ASSERT_NE(block, 0U);
    EXPECT_EQ(view->viewOptions().selectedIds.front(), block);
    EXPECT_EQ(view->viewOptions().selectedIds.size(), 1 + view->pickIndex().surfacesOfBlock(block).size());
    // A box stands from the floor to its height.
    ws.select({7, "bath", "", "B1", -1});
    EXPECT_NEAR(view->selectionBounds().min.y, 0.0, 1e-9);
    EXPECT_NEAR(view->selectionBounds().max.y, 1.2, 1e-9);
}

TEST_F(Selected, WithoutAProjectTheHighlightStaysAsItWas)
{
    make();
    showProject();
    ws.select({7, "bath", "", "B1", -1});
    session.projectOpen = false;
    ws.select({2, "bath", "floor", "", -1});
    EXPECT_EQ(view->selectionOutline().size(), 6U);
}

TEST_F(Selected, AGizmoDragPreviewsAndCommitsOneStepAtTheRelease)
{
    make();
    showProject();
    ws.select({5, "bath", "", "cab", -1});
    const Gizmo stored = view->gizmo();
    const std::size_t steps = undoSteps();
    for (const double dx : {40.0, 80.0, 100.0})
        Q_EMIT view->objectDragging("bath", "cab", dx, 0, 0, 0, 1, false, false);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(session.project.rooms[0].objects.back().pos[0], 1200);
    EXPECT_NEAR(view->gizmo().corners[0].x - stored.corners[0].x, 0.1, 1e-6) << "the gizmo follows the drag";
    ws.select({2, "bath", "floor", "", -1});
    Q_EMIT view->objectDragging("bath", "cab", 100, 0, 0, 0, 1, false, true);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_NEAR(session.project.rooms[0].objects.back().pos[0], 1300, 1e-6);
    EXPECT_EQ(ws.selection, (desktop::Selection{5, "bath", "", "cab", -1}));
}

TEST_F(Selected, ARingReleaseWithoutATurnCommitsNoMove)
{
    make();
    showProject();
    model::Object& cab = session.project.rooms[0].objects.back();
    ASSERT_EQ(cab.id, "cab");
    cab.rot = 7;
    const std::size_t steps = undoSteps();
    Q_EMIT view->objectDragging("bath", "cab", 0, 0, 0, 0, 0, false, false, true);
    Q_EMIT view->objectDragging("bath", "cab", 0, 0, 0, 0, 0, false, true, true);
    // On the ring the release turns to the 15° step: one turn, no move through the placement snap.
    ASSERT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(session.project.rooms[0].objects.back().rot, 0.0);
}

TEST_F(Selected, ANoOpDragOnlySelectsAndAVanishedItemIsIgnored)
{
    make();
    showProject();
    const std::size_t steps = undoSteps();
    Q_EMIT view->lightDragging("bath", "spot", 0, 0, 0, 0, 1, false, true);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(ws.selection, (desktop::Selection{11, "bath", "", "spot", -1}));
    Q_EMIT view->objectDragging("bath", "gone", 300, 0, 0, 0, 1, false, false);
    Q_EMIT view->objectDragging("bath", "gone", 300, 0, 0, 0, 1, false, true);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(ws.selection.itemId, "spot");
    Q_EMIT view->lightDragging("bath", "spot", 0, 0, -200, 0, 3, false, true);
    EXPECT_EQ(undoSteps(), steps + 1) << "a ceiling light lowered by 200 mm";
}

TEST_F(Selected, ObjectKeysTurnAndNudgeTheSelectedObjectAndLeaveOtherKeysToTheWidget)
{
    make();
    showProject();
    ws.select({5, "bath", "", "cab", -1});
    // Read again after every key: an edit gives the room a new record, which copies of the project do not share.
    const auto cab = [&]() -> const model::Object& { return std::as_const(session.project.rooms)[0].objects.back(); };
    const auto send = [&](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(type, key, mods);
        event.ignore();
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(send(QEvent::ShortcutOverride, Qt::Key_R, Qt::NoModifier));
    EXPECT_FALSE(send(QEvent::ShortcutOverride, Qt::Key_R, Qt::ShiftModifier | Qt::ControlModifier));
    const std::size_t steps = undoSteps();
    send(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_NEAR(std::remainder(cab().rot + 90, 360), 0, 1e-6);
    EXPECT_TRUE(send(QEvent::ShortcutOverride, Qt::Key_Left, Qt::AltModifier));
    const double x = cab().pos[0];  // the turn goes about the footprint middle and moves the back edge
    send(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_NEAR(cab().pos[0], x - 100, 1e-6);
    // Under a drawing tool Alt+arrow is still claimed but left to the widget's own keys.
    ws.tool = ui::Tool::Wall;
    EXPECT_TRUE(send(QEvent::ShortcutOverride, Qt::Key_Left, Qt::AltModifier));
    EXPECT_FALSE(send(QEvent::ShortcutOverride, Qt::Key_R, Qt::NoModifier));
    send(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(undoSteps(), steps + 2);
    ws.tool = ui::Tool::Select;
    ws.select({2, "bath", "floor", "", -1});
    EXPECT_FALSE(send(QEvent::ShortcutOverride, Qt::Key_R, Qt::NoModifier));
}

TEST_F(Selected, EscLeavesADrawingToolForSelectAndLeavesOtherEscsToTheWindow)
{
    make();
    showProject();
    const auto send = [&](QEvent::Type type, int key) {
        QKeyEvent event(type, key, Qt::NoModifier);
        event.ignore();
        QCoreApplication::sendEvent(view, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(send(QEvent::ShortcutOverride, Qt::Key_Escape)) << "the select tool has nothing to end";
    for (const int tool : {1, 2, 4, 6, 11}) {
        ws.setTool(tool);
        EXPECT_TRUE(send(QEvent::ShortcutOverride, Qt::Key_Escape)) << tool;
        send(QEvent::KeyPress, Qt::Key_Escape);
        EXPECT_EQ(ws.tool, 0) << tool;
    }
    // A brush is ended by the window's shortcut, which the view must not shadow.
    ws.setTool(2);
    ws.brush = "material:white";
    EXPECT_FALSE(send(QEvent::ShortcutOverride, Qt::Key_Escape));
}
