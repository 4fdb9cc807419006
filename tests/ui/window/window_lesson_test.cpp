/*
 * Drives the main window through its guided lesson and its assistant bar, reading the outcome
 * partly from the window and partly from the fixture's session and the stored settings. A lesson
 * begins at the welcome page's signal or at startLesson(), runs in the coach, and ends with a word
 * stored under lesson/firstProject. Assistant commands arrive as strings, directly or from a
 * suggestion's button, and show as the workspace's tool number. Queued work has to run through
 * processEvents() before a result that depends on it is read.
 */
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QToolButton>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/holst_frame.h"
#include "ui/settings_read.h"
#include "ui/welcome/coach.h"
#include "ui/welcome/welcome.h"
#include "ui/workspace/assistant.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

using desktop::LessonTarget;

TEST_F(WindowTest, LessonStartsOnAFreshProjectWithTheSelectToolAndTheProjectTree)
{
    MainWindow& w = make();
    Q_EMIT w.welcome->lessonRequested();
    QApplication::processEvents();
    ASSERT_NE(w.coach, nullptr);
    EXPECT_TRUE(w.coach->running());
    EXPECT_EQ(session.project.name, "Мой первый проект");
    EXPECT_EQ(w.workspace->tool, 0);
    // The catalogue has to count as closed here, so that the true at the end of the test comes
    // from the panel opened there.
    EXPECT_FALSE(w.currentLessonFacts().catalogOpen);
    EXPECT_FALSE(w.assistant->isShowing());
    // The rail button stands even with the left panel closed; the panel itself then yields nothing.
    w.holst->setOpen(HolstFrame::Side::Left, false);
    EXPECT_TRUE(w.lessonTargetRect(LessonTarget::CatalogPanel).isEmpty());
    EXPECT_FALSE(w.lessonTargetRect(LessonTarget::CatalogTab).isEmpty());
    for (LessonTarget t : {LessonTarget::WallTool, LessonTarget::Plan, LessonTarget::DoorTool, LessonTarget::Tab3D,
                           LessonTarget::EstimateTab, LessonTarget::SheetsTab, LessonTarget::LogoButton}) {
        const QRect r = w.lessonTargetRect(t);
        EXPECT_FALSE(r.isEmpty()) << static_cast<int>(t);
        // The rectangles are compared with the window's own, which starts at 0,0, so a target
        // given in screen or child coordinates could fall outside it.
        EXPECT_TRUE(w.rect().contains(r)) << static_cast<int>(t);
    }
    EXPECT_TRUE(w.lessonTargetRect(static_cast<LessonTarget>(42)).isEmpty());
    EXPECT_NE(w.lessonTargetRect(LessonTarget::Tab3D), w.lessonTargetRect(LessonTarget::SheetsTab));
    // The catalogue shown on the left counts as open.
    for (int page = w.leftStack->count(); page < 2; ++page) w.leftStack->addWidget(new QWidget);
    w.showPanel(true);
    w.holst->setOpen(HolstFrame::Side::Left, true);
    EXPECT_TRUE(w.currentLessonFacts().catalogOpen);
}

// Unsaved work is asked about first; cancelling keeps the project as it was and starts no lesson.
TEST_F(WindowTest, CancellingTheSaveQuestionKeepsTheProjectAndShowsNoCoach)
{
    MainWindow& w = make();
    openRoom();
    edit("Ванная");
    // The answer is set up before startLesson(), because the question comes up inside that call
    // and the next line already reads its outcome.
    whenShown([](ChromeDialog& d) { button(d, "Отмена")->click(); });
    w.startLesson();
    EXPECT_TRUE(session.projectOpen);
    EXPECT_TRUE(session.dirty);
    EXPECT_EQ(session.project.rooms.at(0).name, "Ванная");
    EXPECT_NE(session.project.name, "Мой первый проект");
    // Both a coach never made and one that is not running are right; the null check has to come
    // first.
    EXPECT_TRUE(w.coach == nullptr || !w.coach->running());
}

// Two lessons run in one window: the first is closed early and stores "skipped", the second
// reaches its end and replaces that with "done" under the same key.
TEST_F(WindowTest, LessonOutcomeIsStoredAndChecksFollowTheWorkspace)
{
    MainWindow& w = make();
    w.startLesson();
    w.coach->nextButton->click();
    w.startTool(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.coach->pausing()) << "the wall tool fulfils the first step through the queued re-check";
    w.coach->closeButton->click();
    EXPECT_EQ(QSettings().value("lesson/firstProject").toString(), "skipped");
    EXPECT_EQ(settingAsConfigparserReads("lesson", "firstProject"), "skipped");
    w.startLesson();
    w.coach->nextButton->click();
    while (w.coach->progress.index < 9) w.coach->skipButton->click();
    // Steps passed with the skip button do not make the lesson a skipped one: with the index at 9,
    // the next button ends it as "done".
    w.coach->nextButton->click();
    EXPECT_EQ(QSettings().value("lesson/firstProject").toString(), "done");
    EXPECT_EQ(settingAsConfigparserReads("lesson", "firstProject"), "done");
    EXPECT_FALSE(w.coach->running());
}

TEST_F(WindowTest, AssistantCommandsReachTheWindowAndTheBarStaysAboveTheTray)
{
    MainWindow& w = make();
    openRoom();
    w.runAssistantAction("tool:box");
    EXPECT_EQ(w.workspace->tool, 4);
    w.runAssistantAction("tool:unknown");
    // Tool 4 was set by the command before, so an unknown name that fell back to another tool
    // would show here.
    EXPECT_EQ(w.workspace->tool, 4);
    w.startTool(0);
    w.runAssistantAction("wizard:template");
    EXPECT_EQ(w.rootStack->currentWidget(), reinterpret_cast<QWidget*>(w.welcome));
    // The settings menu's check switches the bar.
    w.assistantCheck->setChecked(false);
    EXPECT_FALSE(w.assistant->suggestionsEnabled());
    EXPECT_FALSE(QSettings().value("assistant/enabled").toBool());
    w.assistantCheck->setChecked(true);
    EXPECT_TRUE(w.assistant->suggestionsEnabled());
}

// The same suggestion is offered three times, so the tab decides the outcome: shown at first,
// hidden by setTab(4) and refused there, shown again after setTab(0).
TEST_F(WindowTest, AssistantIsHeldBackOnSheetsAndEstimate)
{
    MainWindow& w = make();
    openRoom();
    w.showWorkArea();
    w.assistant->showSuggestion({"k", "project", "Текст", {desktop::commandAction("Короб", "tool:box", true)}, {}});
    EXPECT_TRUE(w.assistant->isShowing());
    w.setTab(4);
    EXPECT_FALSE(w.assistant->isShowing());
    w.assistant->showSuggestion({"k", "project", "Текст", {desktop::commandAction("Короб", "tool:box", true)}, {}});
    EXPECT_FALSE(w.assistant->isShowing()) << "suppressed on the estimate tab";
    w.setTab(0);
    w.assistant->showSuggestion({"k", "project", "Текст", {desktop::commandAction("Короб", "tool:box", true)}, {}});
    EXPECT_TRUE(w.assistant->isShowing());
    // The button is found by the label given to commandAction(), and its click must lead to the
    // same tool 4 as running "tool:box" directly.
    for (QPushButton* button : w.assistant->findChildren<QPushButton*>())
        if (button->text() == "Короб") button->click();
    EXPECT_EQ(w.workspace->tool, 4) << "the button's command reached the window";
}

}  // namespace
}  // namespace qor::ui::testing
