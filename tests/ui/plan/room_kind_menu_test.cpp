// The room kind menu: its order with wc first, the check mark on the room's kind, the kind's title as
// the name of a room that still has its automatic name, and a name of one's own kept.
#include <QMenu>

#include "input_fixture.h"

namespace qor::ui::testing {
namespace {

class PlanRoomKindTest : public InputFixture {
protected:
    QMenu* menu() { return view->findChild<QMenu*>(QStringLiteral("roomTypeMenu")); }
    QAction* entry(const char* title)
    {
        for (QAction* action : menu()->actions())
            if (action->text() == QString::fromUtf8(title)) return action;
        return nullptr;
    }
    const model::Room& room() const { return session.project.rooms[0]; }
};

TEST_F(PlanRoomKindTest, TheMenuListsTheKindsAndNamesAnAutomaticallyNamedRoom)
{
    openFurnished();
    session.project.rooms[0].name = "Помещение 1";
    view->showRoomKindMenu("bath");
    ASSERT_TRUE(menu());
    QStringList titles;
    for (QAction* action : menu()->actions())
        if (!action->isSeparator()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"Что это за помещение?", "Санузел", "Ванная", "Кухня", "Коридор", "Комната",
                                   "Своё название…"}));
    EXPECT_TRUE(entry("Ванная")->isChecked());
    EXPECT_FALSE(entry("Санузел")->isChecked());
    entry("Кухня")->trigger();
    EXPECT_EQ(room().type, model::RoomKind::Kitchen);
    EXPECT_EQ(room().name, "Кухня");
    cmd::testing::recordCall({"room.edit", {{"room", "bath"}, {"type", "kitchen"}, {"name", "Кухня"}}});
    menu()->close();
    QApplication::processEvents();

    session.project.rooms[0].name = "Спальня";
    view->setRoomKind("bath", "room", 4);
    EXPECT_EQ(room().type, model::RoomKind::Room);
    EXPECT_EQ(room().name, "Спальня");
    session.project.rooms[0].name = "Помещение";
    view->setRoomKind("bath", "hall", 3);
    EXPECT_EQ(room().name, "Помещение");
}

}  // namespace
}  // namespace qor::ui::testing
