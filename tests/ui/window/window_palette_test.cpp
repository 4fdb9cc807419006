// The command palette's entries: the selection's commands first, the recent choices after them, then
// the window's enabled commands, the rooms and the tools.

#include <QAction>
#include <QListWidget>
#include <QSettings>

#include "cmd/api/registry.h"
#include "desktop/present/command_labels.h"
#include "desktop/present/palette_entry.h"
#include "ui/kit/command_palette.h"
#include "ui/properties/property_panel.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST_F(WindowTest, RecentEntriesMoveBehindTheContextEntriesOnce)
{
    std::vector<desktop::PaletteEntry> entries;
    std::vector<std::function<void()>> runners;
    std::vector<std::string> ran;
    for (const char* id : {"ctx:A", "action:X", "action:Y", "room:r", "tool:t"}) {
        entries.push_back({id, id, "g", {}, {}});
        runners.push_back([&ran, id] { ran.push_back(id); });
    }
    QSettings().setValue("palette/recent", QStringList{"room:r", "action:gone", "action:Y", "ctx:A"});
    paletteRecent(entries, runners, 1);
    std::vector<std::string> ids;
    for (const desktop::PaletteEntry& e : entries) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ctx:A", "room:r", "action:Y", "action:X", "tool:t"}));
    EXPECT_EQ(entries[1].group, "Недавние");
    EXPECT_EQ(entries[2].group, "Недавние");
    EXPECT_EQ(entries[3].group, "g");
    runners[1]();
    EXPECT_EQ(ran, std::vector<std::string>{"room:r"}) << "the runners move with their entries";
}

TEST_F(WindowTest, PaletteOffersTheSelectionFirstAndOnlyEnabledCommands)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    w.workspace->select({1, room, {}, {}, -1});
    w.openCommandPalette({});
    ASSERT_GT(w.palette->rowCount(), 2);
    EXPECT_EQ(w.palette->rowText(0), "Для выбранного: Удалить");
    EXPECT_EQ(w.palette->rowSection(0), "Выбранное");
    // A disabled action is left out, even when it is among the recent ones.
    w.undoAction->setEnabled(false);
    QSettings().setValue("palette/recent", QStringList{"action:" + w.undoAction->text(), "room:" + QString::fromStdString(room)});
    w.openCommandPalette({});
    EXPECT_EQ(w.palette->rowText(1), "Перейти: A");
    EXPECT_EQ(w.palette->rowSection(1), "Недавние");
    w.palette->setQuery("Перейти");
    int rooms = 0;
    for (int row = 0; row < w.palette->rowCount(); ++row) rooms += w.palette->rowText(row) == "Перейти: A";
    EXPECT_EQ(rooms, 1) << "the recent room is not listed a second time";
    // Running a room entry makes it current on the plan tab.
    w.setTab(1);
    w.workspace->select({});
    w.openCommandPalette("Перейти: A");
    w.palette->executeCurrent();
    EXPECT_EQ(w.workspace->roomId, room);
    EXPECT_EQ(w.currentTab(), 0);
    EXPECT_EQ(QSettings().value("palette/recent").toStringList().front(), "room:" + QString::fromStdString(room));
}

TEST_F(WindowTest, AToolEntryOpensTheToolsFormInThePropertyPanel)
{
    MainWindow& w = make();
    openRoom();
    std::string title;
    for (const desktop::PaletteEntry& e : desktop::commandPaletteEntries(cmd::api::defaultRegistry().tools))
        if (e.id == "tool:plan.setHeight") title = e.title;
    ASSERT_FALSE(title.empty());
    w.openCommandPalette(QString::fromStdString(title));
    w.palette->executeCurrent();
    ASSERT_NE(w.inspector, nullptr);
    EXPECT_EQ(w.inspector->toolForm, "plan.setHeight");
}

TEST_F(WindowTest, TheMenusOwnCommandsAreInThePaletteAndAnUnclearQueryRunsNothing)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    w.workspace->select({2, room, "floor", {}, -1});
    for (const char* title : {"О программе", "Горячие клавиши", "Проверить обновления", "Салон: реквизиты и расценки…"}) {
        w.openCommandPalette(QString::fromUtf8(title));
        EXPECT_EQ(w.palette->rowText(0).toStdString(), title);
        EXPECT_EQ(w.palette->list()->currentRow(), 0) << title << " runs on Enter";
        w.palette->hide();
    }
    // Letters found only scattered over the floor's own commands run none of them on Enter.
    const std::size_t steps = session.history->undoCount();
    w.openCommandPalette(QStringLiteral("опрзк"));
    ASSERT_GE(w.palette->rowCount(), 1);
    EXPECT_EQ(w.palette->list()->currentRow(), -1);
    w.palette->executeCurrent();
    EXPECT_EQ(session.history->undoCount(), steps);
    w.palette->hide();
}

TEST_F(WindowTest, WithoutAProjectThePaletteHoldsOnlyCommands)
{
    MainWindow& w = make();
    w.openCommandPalette({});
    for (int row = 0; row < w.palette->rowCount(); ++row) {
        EXPECT_FALSE(w.palette->rowText(row).startsWith("Для выбранного")) << row;
        EXPECT_FALSE(w.palette->rowText(row).startsWith("Перейти")) << row;
    }
}

}  // namespace
}  // namespace qor::ui::testing
