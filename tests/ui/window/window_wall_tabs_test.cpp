// The room and wall row of the elevation tab.

#include <QComboBox>
#include <QPointer>
#include <QToolButton>

#include "geom/polygon.h"
#include "ui/kit/form_widgets.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Drives the row of rooms and walls above the elevation and checks that row, elevation view and
// selection agree. onWallSegment() takes "all", "floor" or a wall index counted from 0, while the
// labels count from 1. The tests change the room's contour or name directly in the project, so
// they call rebuildWallTabs() themselves to bring the row up to date. The elevation view stores
// the floor as the index one past the last wall, so its number moves with the wall count.
QStringList segmentsOf(const MainWindow& w)
{
    QStringList texts;
    for (QToolButton* b : w.wallTabs->findChildren<QToolButton*>()) texts << b->text();
    return texts;
}

TEST_F(WindowTest, WallRowListsRunsAndRoomsAndRebuildsOnlyOnChange)
{
    MainWindow& w = make();
    // With no room open the row still has its two fixed choices; the wall numbers come after them.
    EXPECT_EQ(segmentsOf(w), (QStringList{"Все", "Пол"}));
    EXPECT_EQ(w.roomCombo->count(), 0);
    openRoom();
    w.rebuildWallTabs();
    EXPECT_EQ(segmentsOf(w), (QStringList{"Все", "Пол", "1", "2", "3", "4"}));
    ASSERT_EQ(w.roomCombo->count(), 1);
    EXPECT_EQ(w.roomCombo->itemText(0), "A");
    // A guarded pointer: the new selector may be allocated where the old one was.
    const QPointer<Segmented> kept = w.wallTabs;
    // The wall count and the names stay the same, so there is nothing new for the row to show and
    // the selector must survive.
    session.project.rooms.at(0).contour[1].x += 100;
    w.rebuildWallTabs();
    EXPECT_EQ(w.wallTabs, kept.data()) << "a moved wall keeps the selector";
    session.project.rooms.at(0).name = "Ванная";
    w.rebuildWallTabs();
    // The check follows the call directly, so the old selector must be deleted within the rebuild;
    // a deletion left to the event loop would fail here.
    EXPECT_TRUE(kept.isNull()) << "a renamed room rebuilds the selector";
    EXPECT_EQ(w.roomCombo->itemText(0), "Ванная");
}

TEST_F(WindowTest, WallChoicesSelectTheirFaceAndTheFloor)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    const std::string room = session.project.rooms.at(0).id;
    // Wall index 2 is the button labelled 3, since indices start at 0.
    w.onWallSegment("2");
    EXPECT_EQ(w.elevationView->wall, 2);
    // The whole selection is compared, so a leftover from an earlier choice in another of its
    // fields would fail too.
    EXPECT_EQ(w.workspace->selection, (desktop::Selection{2, room, "wall:2", {}, -1}));
    EXPECT_EQ(w.wallTabs->current(), "2");
    w.onWallSegment("floor");
    EXPECT_TRUE(w.elevationView->isFloorView());
    EXPECT_EQ(w.workspace->selection, (desktop::Selection{2, room, "floor", {}, -1}));
    EXPECT_EQ(w.wallTabs->current(), "floor");
}

TEST_F(WindowTest, AShownFloorStaysTheFloorWhenTheWallCountChanges)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    model::Room& room = session.project.rooms.at(0);
    w.onWallSegment("floor");
    // Four walls have the indices 0 to 3, so 4 stands for the floor.
    ASSERT_EQ(w.elevationView->wall, 4);
    // Five corners make index 4 a real wall. If the rebuild kept the number, the view would slip
    // from the floor to that wall.
    room.contour = {{0, 0}, {2000, 0}, {2000, 1500}, {1000, 2000}, {0, 1500}};
    w.rebuildWallTabs();
    EXPECT_EQ(w.elevationView->wall, 5) << "the floor at the new count";
    EXPECT_EQ(w.wallTabs->current(), "floor");
    room.contour = geom::rect(0, 0, 2000, 1500);
    w.rebuildWallTabs();
    EXPECT_EQ(w.elevationView->wall, 4);
    // The last wall shown and one wall fewer: wall 0, never the floor.
    w.onWallSegment("3");
    // A triangle has walls 0 to 2, so the kept index 3 would now mean the floor; the view goes to
    // wall 0 instead.
    room.contour = {{0, 0}, {2000, 0}, {1000, 1500}};
    w.rebuildWallTabs();
    EXPECT_EQ(w.elevationView->wall, 0);
    EXPECT_EQ(w.wallTabs->current(), "0");
}

TEST_F(WindowTest, ChoosingARoomMakesItCurrentOnce)
{
    MainWindow& w = make();
    openRoom();
    session.project.rooms.push_back(model::rectRoom("B", 3000, 2000, 2700));
    w.rebuildWallTabs();
    ASSERT_EQ(w.roomCombo->count(), 2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it by hand.
    Q_EMIT w.roomCombo->activated(1);
    EXPECT_EQ(w.workspace->roomId, session.project.rooms.at(1).id);
    EXPECT_EQ(w.workspace->selection.kind, 1);
    EXPECT_EQ(w.roomCombo->currentIndex(), 1);
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, AnArcOfThreeSegmentsIsOneSegmentWithItsWallNumber)
{
    MainWindow& w = make();
    openRoom();
    model::Room& room = session.project.rooms.at(0);
    // Segments 2, 3 and 4 are chords of one plan arc: the run starts at segment 4.
    room.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    // There is one source for each contour segment, six here, so the list is filled before entries
    // are reached by segment index.
    room.wallSources.assign(6, model::WallSource{});
    for (int i : {2, 3, 4}) room.wallSources[static_cast<std::size_t>(i)].arc = "w:0";
    w.rebuildWallTabs();
    // Six segments give four runs: 0, 1, the arc of 2 to 4, and 5. The labels count runs, not
    // segments.
    EXPECT_EQ(segmentsOf(w), (QStringList{"Все", "Пол", "1", "2", "3", "4"}));
    QStringList ids;
    for (QToolButton* b : w.wallTabs->findChildren<QToolButton*>()) ids << b->toolTip();
    // The first two buttons are the fixed choices, so the wall tips start at position 2.
    EXPECT_EQ(ids.mid(2), (QStringList{"Стена 1", "Стена 2", "Стена 3", "Стена 4"}));
    // The argument is a segment index, not a label: 4 is where the run of the arc starts.
    w.onWallSegment("4");
    EXPECT_EQ(w.wallTabs->current(), "4");
    EXPECT_EQ(w.elevationView->wall, 4);
}

}  // namespace
}  // namespace qor::ui::testing

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, AllLaysTheWallsInOneLineAndTheFloorToggleFollows)
{
    MainWindow& w = make();
    openRoom();
    w.setTab(1);
    w.rebuildWallTabs();
    auto* toggle = w.wallBox->findChild<QToolButton*>(QStringLiteral("stripFloorToggle"));
    ASSERT_NE(toggle, nullptr);
    // The toggle exists from the start and is only hidden, so the same pointer serves through the
    // whole test.
    EXPECT_TRUE(toggle->isHidden());
    w.onWallSegment("all");
    EXPECT_TRUE(w.elevationView->lineMode);
    // One strip segment for each of the four walls; the floor is not counted among them.
    EXPECT_EQ(w.elevationView->stripSegments.size(), 4u);
    EXPECT_EQ(w.wallTabs->current(), "all");
    EXPECT_FALSE(toggle->isHidden());
    // Set to the opposite of the present state, because setChecked() with an unchanged value sends
    // no signal and would test nothing.
    toggle->setChecked(!w.elevationView->stripFloor);
    EXPECT_EQ(w.elevationView->stripFloor, toggle->isChecked());
    // A single wall leaves line mode.
    w.onWallSegment("2");
    EXPECT_FALSE(w.elevationView->lineMode);
    EXPECT_EQ(w.elevationView->wall, 2);
    EXPECT_TRUE(toggle->isHidden());
    // Line mode is entered again, so that leaving it by the floor is tested as well as by a single
    // wall.
    w.onWallSegment("all");
    w.onWallSegment("floor");
    EXPECT_FALSE(w.elevationView->lineMode);
    EXPECT_TRUE(w.elevationView->isFloorView());
}

}  // namespace
}  // namespace qor::ui::testing
