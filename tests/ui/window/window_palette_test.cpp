// The command palette's entries: the selection's commands first, the recent choices after them, then
// the window's enabled commands, the rooms and the tools.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QToolButton>

#include "cmd/api/registry.h"
#include "desktop/present/command_labels.h"
#include "desktop/present/palette_entry.h"
#include "ui/kit/command_palette.h"
#include "ui/kit/holst_frame.h"
#include "ui/properties/property_panel.h"
#include "ui/welcome/welcome.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

// Entries and runners are two vectors matched by index, so a reordering must move both alike, or a
// row would run another row's command.
TEST_F(WindowTest, RecentEntriesMoveBehindTheContextEntriesOnce)
{
    std::vector<desktop::PaletteEntry> entries;
    std::vector<std::function<void()>> runners;
    std::vector<std::string> ran;
    for (const char* id : {"ctx:A", "action:X", "action:Y", "room:r", "tool:t"}) {
        entries.push_back({id, id, "g", {}, {}});
        // The id pointer is captured by value because the loop variable changes; it points to a
        // string literal, so it is still valid when the runner is called later.
        runners.push_back([&ran, id] { ran.push_back(id); });
    }
    // Of the four stored ids, "action:gone" matches no entry and is dropped, and "ctx:A" already
    // stands in front and is not repeated. That leaves room:r and action:Y to move up, in their
    // stored order.
    QSettings().setValue("palette/recent", QStringList{"room:r", "action:gone", "action:Y", "ctx:A"});
    // With 1 passed, the first entry keeps its place and the recent ones go in from index 1;
    // action:X and tool:t follow in their old order.
    paletteRecent(entries, runners, 1);
    std::vector<std::string> ids;
    for (const desktop::PaletteEntry& e : entries) ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ctx:A", "room:r", "action:Y", "action:X", "tool:t"}));
    EXPECT_EQ(entries[1].group, "Недавние");
    EXPECT_EQ(entries[2].group, "Недавние");
    EXPECT_EQ(entries[3].group, "g");
    // Index 1 held the runner of action:X before the call; room:r came from index 3.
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
    // An action's id is built from its text and a room's from its id. The disabled action is
    // stored first, so it would take row 1 if it were not left out.
    QSettings().setValue("palette/recent", QStringList{"action:" + w.undoAction->text(), "room:" + QString::fromStdString(room)});
    // The palette is opened again because the disabled action and the new recent list are to show
    // in freshly gathered entries.
    w.openCommandPalette({});
    EXPECT_EQ(w.palette->rowText(1), "Перейти: A");
    EXPECT_EQ(w.palette->rowSection(1), "Недавние");
    w.palette->setQuery("Перейти");
    int rooms = 0;
    // Each comparison adds 0 or 1, so the sum is the number of rows with exactly this text.
    for (int row = 0; row < w.palette->rowCount(); ++row) rooms += w.palette->rowText(row) == "Перейти: A";
    EXPECT_EQ(rooms, 1) << "the recent room is not listed a second time";
    // Running a room entry makes it current on the plan tab.
    w.setTab(1);
    // Another tab is current and the selection is emptied first, so that the return to tab 0 can
    // only come from the room entry.
    w.workspace->select({});
    w.openCommandPalette("Перейти: A");
    w.palette->executeCurrent();
    EXPECT_EQ(w.workspace->roomId, room);
    EXPECT_EQ(w.currentTab(), 0);
    // The room stood second in the stored list, behind the undo action, so finding it in front
    // shows that running an entry records it.
    EXPECT_EQ(QSettings().value("palette/recent").toStringList().front(), "room:" + QString::fromStdString(room));
}

// The own tile and the model import live in the work area's panel: on the start page their
// commands say so instead of doing nothing.
TEST_F(WindowTest, PanelPagesOnTheStartPageSayWhatTheyNeed)
{
    MainWindow& w = make();
    processPending();
    ASSERT_TRUE(w.onStartPage());
    for (const char* entry : {"Модель изделия", "Своя плитка"}) {
        w.openCommandPalette(QString::fromUtf8(entry));
        w.palette->executeCurrent();
        processPending();
        EXPECT_EQ(w.welcome->messageRole(), "warning") << entry;
        const QList<QLabel*> labels = w.welcome->findChildren<QLabel*>();
        // The label must be visible and begin with the current entry's name, so the message left
        // by the first pass cannot pass for the second one's. The middle of the text is left open.
        const bool said = std::any_of(labels.begin(), labels.end(), [entry](QLabel* label) {
            return label->isVisible() && label->text().startsWith(QString::fromUtf8(entry)) &&
                   label->text().endsWith(QString::fromUtf8("сначала создайте или откройте проект"));
        });
        EXPECT_TRUE(said) << entry;
        EXPECT_TRUE(w.onStartPage());
    }
}

TEST_F(WindowTest, AToolEntryOpensTheToolsFormInThePropertyPanel)
{
    MainWindow& w = make();
    openRoom();
    std::string title;
    // The title is looked up by the tool's id, so the test does not depend on its wording.
    for (const desktop::PaletteEntry& e : desktop::commandPaletteEntries(cmd::api::defaultRegistry().tools))
        if (e.id == "tool:plan.setHeight") title = e.title;
    // An empty title would open the palette without a query, and the entry run would then be some
    // other one.
    ASSERT_FALSE(title.empty());
    w.openCommandPalette(QString::fromStdString(title));
    w.palette->executeCurrent();
    ASSERT_NE(w.inspector, nullptr);
    // The form is known by the tool's id without the palette's "tool:" prefix.
    EXPECT_EQ(w.inspector->toolForm, "plan.setHeight");
}

TEST_F(WindowTest, TheMenusOwnCommandsAreInThePaletteAndAnUnclearQueryRunsNothing)
{
    MainWindow& w = make();
    openRoom();
    const std::string room = session.project.rooms.at(0).id;
    // A floor is selected so that its own commands compete for the first row; a menu command typed
    // in full must still come before them.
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
    // The list has rows but none is current, which QListWidget reports as -1, so executeCurrent()
    // finds nothing to run.
    EXPECT_EQ(w.palette->list()->currentRow(), -1);
    w.palette->executeCurrent();
    // An unchanged undo count shows that no command added a step to the project's history.
    EXPECT_EQ(session.history->undoCount(), steps);
    w.palette->hide();
}

// No room is opened here, so there is neither a selection to act on nor a room to go to, and
// neither kind of row may appear.
TEST_F(WindowTest, WithoutAProjectThePaletteHoldsOnlyCommands)
{
    MainWindow& w = make();
    w.openCommandPalette({});
    for (int row = 0; row < w.palette->rowCount(); ++row) {
        EXPECT_FALSE(w.palette->rowText(row).startsWith("Для выбранного")) << row;
        EXPECT_FALSE(w.palette->rowText(row).startsWith("Перейти")) << row;
    }
}

// A command from the palette shows what it opens: on the estimate the offer's form makes the plan's
// tab current, where the property panel shows; with the catalogue full-screen the model import page
// brings the window back from full-screen. At the default and at the smallest window.
TEST_F(WindowTest, WhatAPaletteCommandOpensIsInSightOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    std::string offer;
    for (const desktop::PaletteEntry& e : desktop::commandPaletteEntries(cmd::api::defaultRegistry().tools))
        if (e.title.rfind("Коммерческое предложение", 0) == 0) offer = e.title;
    ASSERT_FALSE(offer.empty());
    MainWindow& w = make();
    openRoom();
    // A failed ASSERT inside a lambda leaves only the lambda, which must return void for it; the
    // test itself goes on.
    const auto run = [&w](const QString& title) {
        w.openCommandPalette(title);
        ASSERT_EQ(w.palette->rowText(0), title);
        w.palette->executeCurrent();
        QApplication::processEvents();
    };
    const auto expectInSight = [&w](const QString& heading, const std::string& where) {
        ASSERT_NE(w.inspector, nullptr) << where;
        const QList<QLabel*> labels = w.inspector->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [&heading](const QLabel* l) { return l->isVisible() && l->text().startsWith(heading); }))
            << where << ": the panel does not show «" << heading.toStdString() << "»";
        EXPECT_TRUE(w.inspector->isVisible()) << where;
        EXPECT_TRUE(w.currentTab() < 3) << where << ": the tab " << w.currentTab() << " hides the side panels";
        // The panel's corner is mapped into the holst's coordinates, the ones that both its rect()
        // and childAt() use.
        const QRect panel(w.inspector->mapTo(w.holst, QPoint()), w.inspector->size());
        EXPECT_TRUE(w.holst->rect().contains(panel)) << where;
        EXPECT_FALSE(w.holst->isExpanded(HolstFrame::Side::Left)) << where << ": the catalogue is full-screen";
        // Nothing lies over the panel's middle.
        const QWidget* top = w.holst->childAt(panel.center());
        // childAt() gives the innermost child at the point, so a widget inside the panel is as
        // good as the panel itself; null means nothing lies there.
        EXPECT_TRUE(top && (top == w.inspector || w.inspector->isAncestorOf(top))) << where << ": the panel is covered";
    };
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        const std::string at = std::to_string(size.width()) + ": ";
        w.resize(size);
        // The right side is closed and tab 4 made current, so the form comes into sight only if
        // the command undoes both, at each size anew.
        w.holst->setOpen(HolstFrame::Side::Right, false);
        w.setTab(4);
        QApplication::processEvents();
        run(QString::fromStdString(offer));
        expectInSight(QStringLiteral("Коммерческое предложение"), at + "the offer's form from the estimate");

        w.toggleCatalogue(true);
        QApplication::processEvents();
        // Without this the later check that the catalogue is no longer full-screen would prove
        // nothing.
        ASSERT_TRUE(w.holst->isExpanded(HolstFrame::Side::Left)) << at;
        run(QStringLiteral("Модель изделия (OBJ, FBX, 3DS, STL…)…"));
        expectInSight(QStringLiteral("Модель изделия"), at + "the model import page from the catalogue full-screen");
        // The command, not a click on the toggle, ended the full-screen state, so the toggle has
        // to be brought into line with it.
        EXPECT_FALSE(w.panelFullToggle->isChecked()) << at;
    }
}

}  // namespace
}  // namespace qor::ui::testing
