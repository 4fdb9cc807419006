// The window's construction, its action factory and the one-second tick's background save.

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>

#include "ui/event_wait.h"
#include "ui/welcome/welcome.h"
#include "ui/kit/holst_frame.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

QAction* actionNamed(MainWindow& w, const QString& text)
{
    for (const MainWindow::ActionEntry& entry : w.registeredActions)
        if (entry.action->text() == text) return entry.action;
    ADD_FAILURE() << "no action " << text.toStdString();
    return nullptr;
}

// The window opens on the start page with the plain title; the keys of earlier versions are gone,
// and a stored tile mode of no known word is rewritten as "texture".
TEST_F(WindowTest, OpensOnTheStartPageAndCleansOldSettings)
{
    QSettings settings;
    for (const char* key : {"mode", "layout/salon", "layout/project"}) settings.setValue(key, 1);
    settings.setValue("view/tileMode", "mosaic");
    MainWindow& w = make();
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));
    EXPECT_FALSE(w.statusBar()->isVisibleTo(&w));
    EXPECT_EQ(w.windowTitle(), "QORVANE 3D");
    for (const char* key : {"mode", "layout/salon", "layout/project"}) EXPECT_FALSE(settings.contains(key)) << key;
    EXPECT_EQ(settings.value("view/tileMode").toString(), "texture");
    EXPECT_EQ(w.tileModeAction->text(), "Текстура");
    EXPECT_EQ(w.viewStack->count(), 5) << "one page per tab, empty where a view is absent";
}

// An action with a key shows it in its tooltip after two blanks; one without keeps Qt's tooltip;
// redo answers two keys.
TEST_F(WindowTest, ActionTooltipsNameTheirKeys)
{
    MainWindow& w = make();
    const QString save = QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
    EXPECT_EQ(w.saveAction->toolTip(), "Сохранить  (" + save + ")");
    EXPECT_EQ(actionNamed(w, "Демо-проект")->toolTip(), "Демо-проект");
    EXPECT_EQ(w.redoAction->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    EXPECT_EQ(w.deleteAction->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    for (const MainWindow::ActionEntry& entry : w.registeredActions) {
        // Undo and redo name their steps instead, as the title keeps them.
        if (entry.action->shortcut().isEmpty() || entry.action == w.undoAction || entry.action == w.redoAction) continue;
        EXPECT_TRUE(entry.action->toolTip().endsWith(
                "  (" + entry.action->shortcut().toString(QKeySequence::NativeText) + ")"))
            << entry.action->text().toStdString();
    }
}

// Choosing the colour mode renames "Вид плитки" and is what the next start begins with.
TEST_F(WindowTest, TileModeIsKeptForTheNextStart)
{
    MainWindow& w = make();
    actionNamed(w, "Плитка: цвет")->trigger();
    EXPECT_EQ(w.tileModeAction->text(), "Цвет");
    EXPECT_EQ(QSettings().value("view/tileMode").toString(), "color");
    window.reset();
    EXPECT_EQ(make().tileModeAction->text(), "Цвет");
}

// A project without a file is never saved by the tick; one with a file is written once the edits
// have rested two seconds, and never while an edit is in progress.
TEST_F(WindowTest, TickSavesAProjectWithAFileAfterTwoIdleSeconds)
{
    MainWindow& w = make();
    openRoom();
    edit();
    w.lastEditMs = 0;
    w.tick();
    EXPECT_FALSE(session.saveTask.valid()) << "no file: no background save";

    answer = file("a.qor");
    ASSERT_TRUE(w.saveProject(false));
    edit("Санузел");
    w.tick();
    EXPECT_FALSE(session.saveTask.valid()) << "the last edit is too recent";
    w.lastEditMs -= 2500;
    session.history->begin("drag");
    w.tick();
    EXPECT_FALSE(session.saveTask.valid()) << "an edit is in progress";
    session.history->commit();
    w.tick();
    ASSERT_TRUE(session.saveTask.valid());
    std::string error;
    ASSERT_TRUE(session.takeSaveResult(error, true));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(session.dirty);
}

// The palette's recent entries: the newest first, no copies, at most five, no context entries.
TEST(PaletteRecent, KeepsFiveDistinctEntriesNewestFirst)
{
    QSettings().remove("palette/recent");
    for (const char* id : {"a", "b", "ctx:x", "c", "a", "d", "e", "f"}) rememberPaletteEntry(id);
    EXPECT_EQ(QSettings().value("palette/recent").toStringList(), (QStringList{"f", "e", "d", "a", "c"}));
}

}  // namespace
}  // namespace qor::ui::testing
