// Warning navigation: locating a warning's face, the cursor's wrapping and showing the face.

#include <QAction>

#include "estimate/estimate_model.h"
#include "ui/kit/form_widgets.h"
#include "ui/plan/plan_view.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Names here are prefixes of one another, "Ванная" of "Ванная 2" and "Стена 1" of "Стена 10", so
// taking the first name that fits could pick the wrong face. Names count walls from 1 and keys
// from 0: "Стена 10" is "wall:9".
TEST(WarningNavigation, LocatesByTheLongestRoomAndFacePrefix)
{
    std::vector<model::RoomTally> rooms(2);
    rooms[0].roomId = "r1";
    rooms[0].roomName = "Ванная";
    const auto face = [](const char* key, const char* name) {
        model::FaceTally tally;
        tally.key = key;
        tally.name = name;
        return tally;
    };
    rooms[0].faces = {face("wall:0", "Стена 1"), face("wall:9", "Стена 10"), face("floor", "Пол")};
    rooms[1].roomId = "r2";
    rooms[1].roomName = "Ванная 2";
    rooms[1].faces = {face("floor", "Пол")};
    struct Case {
        std::string text;
        std::string room;
        std::string key;
    };
    // The part after the colon may be absent, but the room and face must be parted by a comma and
    // a space: "Ванная,Пол" leaves both fields empty, as does a summary that starts with no room
    // name.
    for (const Case& c : std::vector<Case>{{"Ванная, Стена 10: узкая подрезка", "r1", "wall:9"},
                                           {"Ванная, Стена 1: узкая подрезка", "r1", "wall:0"},
                                           {"Ванная 2, Пол: нет плитки", "r2", "floor"},
                                           {"Ванная, Пол", "r1", "floor"},
                                           {"Узких подрезок: 3", "", ""},
                                           {"Ванная,Пол", "", ""}}) {
        const LocatedWarning found = MainWindow::locateWarning(c.text, rooms);
        EXPECT_EQ(found.roomId, c.room) << c.text;
        EXPECT_EQ(found.key, c.key) << c.text;
    }
}

// A cursor of -1 means no current warning: forward gives 0 and backward the last, 2 of 3, where
// plain modulo of -2 would give 1. A cursor beyond the list still lands in range: from 7 of 3,
// forward is 8 mod 3 = 2 and backward 6 mod 3 = 0.
TEST(WarningNavigation, CursorWrapsBothWays)
{
    struct Case {
        int cursor;
        int direction;
        int count;
        int next;
    };
    for (const Case& c : std::vector<Case>{{-1, 1, 3, 0}, {0, 1, 3, 1}, {2, 1, 3, 0}, {0, -1, 3, 2}, {-1, -1, 3, 2},
                                           {-1, -1, 1, 0}, {7, 1, 3, 2}, {7, -1, 3, 0}})
        EXPECT_EQ(nextWarningCursor(c.cursor, c.direction, c.count), c.next)
            << c.cursor << " " << c.direction << " " << c.count;
    EXPECT_EQ(MainWindow::wallIndexOfKey("wall:3"), 3);
    EXPECT_EQ(MainWindow::wallIndexOfKey("wall:x"), 0);
    // A face that is not a wall gives -1, so 0 remains a real wall index.
    EXPECT_EQ(MainWindow::wallIndexOfKey("floor"), -1);
}

TEST_F(WindowTest, ShowFaceOpensTheWallOrThePlanAndFlagsTheFace)
{
    MainWindow& w = make();
    openRoom();
    const QString room = QString::fromStdString(session.project.rooms.at(0).id);
    w.showFace(room, "wall:3");
    EXPECT_EQ(w.currentTab(), 1);
    EXPECT_EQ(w.elevationView->wall, 3);
    ASSERT_EQ(w.workspace->flagged.size(), 1u);
    EXPECT_EQ(w.workspace->flagged[0], (desktop::Selection{2, room.toStdString(), "wall:3", {}, -1}));
    w.showFace(room, "floor");
    EXPECT_EQ(w.currentTab(), 0);
    EXPECT_EQ(w.workspace->selection, (desktop::Selection{2, room.toStdString(), "floor", {}, -1}));
}

TEST_F(WindowTest, WarningActionsAndTheStatusWithoutWarnings)
{
    MainWindow& w = make();
    ASSERT_NE(w.nextWarningAction, nullptr);
    EXPECT_EQ(w.nextWarningAction->objectName(), "nextWarning");
    // F8 is only in the tooltip text here; the previous action, by contrast, holds its own
    // shortcut.
    EXPECT_TRUE(w.nextWarningAction->shortcut().isEmpty());
    EXPECT_EQ(w.nextWarningAction->toolTip(), "Следующее предупреждение  (F8)");
    EXPECT_EQ(w.prevWarningAction->shortcut().toString(), "Shift+F8");
    openRoom();
    w.nextWarningAction->trigger();
    EXPECT_EQ(w.statusLabel->fullText(), "Предупреждений нет");
    // With nothing to visit the step leaves the cursor at -1.
    EXPECT_EQ(w.warningCursor, -1);
}

}  // namespace
}  // namespace qor::ui::testing
