/*
 * Checks when the panel rebuilds its page, which page a selection leads to, and what passes from
 * the old page to the new one. The tests change the selection or emit the workspace's signals, let
 * the event loop run through settle() or wait(), and then look at the title, the fields or the
 * number of pages built. rebuilds() returns the pages counted since its last call and starts again
 * from zero, so a bare call discards what the setup built. Because rebuilds are posted or put off
 * by a timer, a count taken before the loop runs is still 0. Widgets belong to one page, so fields
 * are looked up again after a change.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "panel_fixture.h"
#include "ui/event_wait.h"
#include "ui/kit/fold_section.h"
#include "ui/kit/nav_widgets.h"
#include "ui/kit/value_field.h"
#include "ui/properties/field_text.h"

namespace qor::ui::testing {
namespace {

// Waits `ms` on the event loop.
void wait(int ms)
{
    // A nested loop rather than a sleep: timers and posted events must keep running, since they
    // are what the tests wait for.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

desktop::Selection panelRoomPick(const std::string& id)
{
    // Leaves the item id empty; DispatchFallbacks turns such a pick into one of an object by
    // changing its kind and item.
    desktop::Selection pick;
    pick.kind = 1;
    pick.roomId = id;
    return pick;
}

TEST_F(InspectorTest, ChangesInOneTurnGiveOneRebuild)
{
    open();
    // A pick and two signals arrive before the loop runs and share one posted rebuild: the count
    // is 0 here and 1 after settle().
    ws.select(panelRoomPick(roomId(0)));
    Q_EMIT ws.documentChanged();
    Q_EMIT ws.catalogChanged();
    EXPECT_EQ(rebuilds(), 0);  // posted, not yet run
    settle();
    EXPECT_EQ(rebuilds(), 1);
    Q_EMIT ws.projectChanged();  // not a trigger
    Q_EMIT ws.brushChanged();
    settle();
    EXPECT_EQ(rebuilds(), 0);
}

TEST_F(InspectorTest, RefineDeliveriesRebuildOnlyForTheShownFaceAfterTheDebounce)
{
    open();
    ws.select(makeSurfaceSelection(roomId(0), "floor"));
    settle();
    rebuilds();
    // The refining flag is up just while the signal is emitted, which marks this document change
    // as a refine delivery for the one face named. It is lowered again so that later changes count
    // as ordinary ones.
    auto deliver = [this](const std::string& room, const std::string& key) {
        session.refinedRooms = {{room, {key}}};
        ws.refining = true;
        Q_EMIT ws.documentChanged();
        ws.refining = false;
    };
    deliver(roomId(1), "floor");  // another room
    deliver(roomId(0), "wall:1");  // another face of the room shown
    // Leaves time for an unwanted rebuild to show up before the count is read.
    wait(80);
    EXPECT_EQ(rebuilds(), 0);
    // Each delivery for the face shown restarts the wait; the page is rebuilt once when it ends.
    // (The wait is told by its timer, so a loaded machine's slow steps do not count.)
    for (int i = 0; i < 5; ++i) {
        deliver(roomId(0), "floor");
        EXPECT_TRUE(panel->debounce.isActive());
        EXPECT_EQ(rebuilds(), 0);
    }
    // The timer going inactive ends the wait; settle() then lets the rebuild finish before it is
    // counted.
    ASSERT_TRUE(waitUntil([&] { return !panel->debounce.isActive(); }));
    settle();
    EXPECT_EQ(rebuilds(), 1);
}

TEST_F(InspectorTest, FormSurvivesDocumentChangesAndPicksUntilItIsClosed)
{
    open();
    panel->openToolForm("plan.setHeight");
    rebuilds();
    auto* field = panel->findChild<ValueField*>();
    ASSERT_NE(field, nullptr);
    field->editor()->setText("3100");  // typed, not sent
    Q_EMIT ws.documentChanged();
    settle();
    EXPECT_EQ(rebuilds(), 0);
    EXPECT_EQ(field->text(), "3100");
    // The pick may replace the page under the form, so the field is found anew and has to show the
    // typed text again.
    ws.select(panelRoomPick(roomId(1)));
    settle();
    ASSERT_EQ(panel->toolForm, "plan.setHeight");
    field = panel->findChild<ValueField*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "3100");
    // Closing leads to the room picked while the form was open, "B", and does so within the click,
    // without a settle.
    for (QPushButton* button : panel->page->findChildren<QPushButton*>())
        if (button->text() == "Закрыть") button->click();
    EXPECT_TRUE(panel->toolForm.isEmpty());
    EXPECT_EQ(panel->title, "B");
}

TEST_F(InspectorTest, DispatchFallbacks)
{
    session.project.floorPlan.columns.push_back({"c1", "", {{0, 0}, {400, 0}, {400, 400}, {0, 400}}});
    open();
    EXPECT_EQ(panel->title, "План этажа");  // no room: the floor plan page
    desktop::Selection column;
    column.kind = 10;
    column.itemId = "c1";
    ws.select(column);
    settle();
    EXPECT_EQ(panel->title, "Колонна");
    // An id that matches nothing gives the empty page for a column and for a plan wall, while a
    // missing object of a room falls back to that room's page, as checked below.
    column.itemId = "gone";
    ws.select(column);
    settle();
    EXPECT_EQ(panel->title, "Ничего не выбрано");
    desktop::Selection planWall;
    planWall.kind = 8;
    planWall.itemId = "deleted";
    ws.select(planWall);
    settle();
    EXPECT_EQ(panel->title, "Ничего не выбрано");
    ws.roomId = roomId(0);  // the current room stands in for a pick without a room id
    ws.select(desktop::Selection{});
    settle();
    EXPECT_EQ(panel->title, "A");
    desktop::Selection gone = panelRoomPick(roomId(1));
    gone.kind = 5;
    gone.itemId = "no such object";
    ws.select(gone);
    settle();
    EXPECT_EQ(panel->title, "B");  // an item that is not in the room: the room's page
    session.projectOpen = false;
    pickNothing();
    settle();
    EXPECT_EQ(panel->title, "Ничего не выбрано");
    EXPECT_EQ(panel->kicker, "Свойства");
}

TEST_F(InspectorTest, EmptyPageFoldsItsLongHintBehindAHelpButton)
{
    session.projectOpen = false;
    open();
    auto labels = panel->page->findChildren<QLabel*>();
    // isVisible() also needs every parent to be shown, so a heading hidden inside a folded part
    // would not count.
    const bool folded = std::any_of(labels.begin(), labels.end(),
                                    [](QLabel* l) { return l->text() == "Подсказка по управлению" && l->isVisible(); });
    EXPECT_TRUE(folded);
    EXPECT_NE(panel->page->findChild<QToolButton*>(), nullptr);
}

TEST_F(InspectorTest, ScrollAndFocusAreCarriedOverARebuild)
{
    // Thirty more rooms make the list taller than the 300 high panel; without them the scroll bar
    // would clamp the 120 set below.
    for (int i = 0; i < 30; ++i) session.project.rooms.push_back(model::rectRoom("R" + std::to_string(i), 2000, 1500, 2700));
    open(360, 300);
    panel->activateWindow();
    panel->goToSection(1);  // the room list: two sections, one shown
    settle();
    auto* height = panel->findChild<ValueField*>();
    panel->goToSection(0);
    settle();
    height = panel->findChild<ValueField*>();
    ASSERT_NE(height, nullptr);
    height->editor()->setFocus();
    panel->rebuild();
    settle();
    // Searched under the current page. The pointer must differ from the old one, which shows that
    // the focus was handed to a new field and not just kept by the same widget.
    auto* again = panel->page->findChild<ValueField*>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, height);
    EXPECT_TRUE(again->editor()->hasFocus());

    panel->goToSection(1);
    settle();
    panel->verticalScrollBar()->setValue(120);
    panel->rebuild();
    settle();
    EXPECT_EQ(panel->verticalScrollBar()->value(), 120);
}

TEST_F(InspectorTest, ThreeDViewRebuildsLaterAndLeavingItAtOnce)
{
    open();
    QElapsedTimer clock;
    clock.start();
    panel->setView3d(true);
    settle();
    // The rebuild waits 120 ms; on a loaded machine the settling itself may outlast that.
    if (clock.elapsed() < 100) {
        EXPECT_EQ(rebuilds(), 0);
    }
    // 160 ms outlasts the 120 ms delay. Setting the same view a second time starts no rebuild, and
    // leaving 3D needs no wait beyond settle().
    wait(160);
    EXPECT_EQ(rebuilds(), 1);
    panel->setView3d(true);
    wait(160);
    EXPECT_EQ(rebuilds(), 0);
    panel->setView3d(false);
    settle();
    EXPECT_EQ(rebuilds(), 1);
}

TEST_F(InspectorTest, PanelKeepsItsMinimumWidthAndNoHorizontalScroll)
{
    // Asks for 200, less than the minimum of 300 the panel has to keep.
    open(200, 400);
    EXPECT_GE(panel->minimumWidth(), 300);
    EXPECT_EQ(panel->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The page may be wider than the viewport just when its own content can't shrink further, as
    // there is no horizontal bar to reach the rest.
    EXPECT_LE(panel->page->maximumWidth(), std::max(panel->page->minimumSizeHint().width(), panel->viewport()->width()));
}

}  // namespace
}  // namespace qor::ui::testing
