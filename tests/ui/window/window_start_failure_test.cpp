// Where the window speaks and listens: a project that does not open from the start page is named
// on the page; a new project gives the plan the keys; a restart asks its question without the
// settings window; the tool strip floats in its card, rests while work runs and leaves the status
// line and the sums the room it takes.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ui/kit/dialog_steps.h"
#include "ui/kit/float_panel.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/kit/notice_bar.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar_chrome.h"
#include "ui/panels/settings_window.h"
#include "ui/plan/plan_view.h"
#include "ui/welcome/welcome.h"
#include "ui/workspace/work_progress.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

/// The visible texts of the start page that begin with the prefix.
QStringList startPageTexts(const Welcome& page, const QString& prefix)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>())
        if (label->isVisible() && label->text().startsWith(prefix)) texts << label->text();
    return texts;
}

class StartPageFailureTest : public WindowTest {
protected:
    /// A project file cut off in the middle of its write.
    QString halfWritten()
    {
        static const char header[] = "SQLite format 3\0\x10\0\x01\x01";  // magic, page size 4096, versions
        folder.write("Ванная.qor", std::string(header, sizeof header - 1) + std::string(300, '\x07'));
        return file("Ванная.qor");
    }
    void expectSaidOnTheStartPage(MainWindow& w, const char* path)
    {
        EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome)) << path;
        EXPECT_FALSE(session.projectOpen) << path;
        const QStringList said = startPageTexts(*w.welcome, QStringLiteral("Не открылся «Ванная.qor»: "));
        EXPECT_EQ(said.size(), 1) << path;
        if (!said.isEmpty()) { EXPECT_GT(said.front().size(), QStringLiteral("Не открылся «Ванная.qor»: ").size()) << path; }
    }
};

TEST_F(StartPageFailureTest, AProjectThatDoesNotOpenIsNamedOnTheStartPage)
{
    MainWindow& w = make();
    const QString path = halfWritten();

    // As the program's command line hands it over.
    w.openProjectFile(path);
    expectSaidOnTheStartPage(w, "command line");
    if (const char* dir = std::getenv("QOR_TEST_SHOTS"))
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(dir) + (theme == 1 ? "/start-page-failure-light.png" : "/start-page-failure-dark.png"));
        }
    Theme::instance().apply(1);

    // Leaving the page forgets the message.
    w.newProject(QString());
    w.closeProjectCommand();
    EXPECT_TRUE(startPageTexts(*w.welcome, QStringLiteral("Не открылся")).isEmpty());

    // Through the page's «Открыть проект…».
    answer = path;
    QPushButton* open = nullptr;
    for (QPushButton* b : w.welcome->findChildren<QPushButton*>())
        if (b->text() == "Открыть проект…") open = b;
    ASSERT_NE(open, nullptr);
    open->click();
    expectSaidOnTheStartPage(w, "open button");

    // From a recent card whose file is damaged.
    w.newProject(QString());
    w.closeProjectCommand();
    w.welcome->setRecentProjects({path});
    QListWidget* recent = w.welcome->recentList();
    ASSERT_EQ(recent->count(), 1);
    Q_EMIT recent->itemClicked(recent->item(0));
    expectSaidOnTheStartPage(w, "recent card");
}

// The file the command line names, when it does not open, is said on the start page and nowhere
// over the top bar: its menu button, title and buttons stay in view, at the default and the
// smallest window. So is any other message posted while the page shows, such as the crash notice.
TEST_F(StartPageFailureTest, AFileOfTheCommandLineLeavesTheTopBarInViewOnAWideScreen)
{
    if (!screenHolds(QSize(1440, 900))) GTEST_SKIP() << "the screen is smaller than 1440 × 900";
    const QString path = halfWritten();
    for (const QSize size : {QSize(1440, 900), QSize(960, 540)}) {
        MainWindow& w = make();
        w.resize(size);
        QApplication::processEvents();
        w.openProjectFile(path);
        QApplication::processEvents();
        expectSaidOnTheStartPage(w, size.width() == 960 ? "960" : "1440");
        ASSERT_NE(w.menuWidget(), nullptr);
        const QRect topBar(w.menuWidget()->mapTo(&w, QPoint()), w.menuWidget()->size());
        // What floats over the window is one of its own children.
        for (const QWidget* widget : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!widget->isVisible() || widget == w.menuWidget() || widget == w.centralWidget()) continue;
            EXPECT_FALSE(QRect(widget->mapTo(&w, QPoint()), widget->size()).intersects(topBar))
                << size.width() << ": " << widget->metaObject()->className() << " over the top bar";
        }
        const QString dir = qEnvironmentVariable("QOR_SHOT_DIR", QString::fromStdString(folder.path()));
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            QApplication::processEvents();
            const QString shot = dir + QStringLiteral("/start-page-file-%1-%2.png").arg(size.width()).arg(theme == 2 ? "dark" : "light");
            EXPECT_TRUE(w.grab().save(shot)) << shot.toStdString();
        }
        Theme::instance().apply(1);
        const QString crash = QStringLiteral("Прошлый сеанс завершился сбоем. Проект восстановлен из черновика");
        w.showStatus(crash, 2);
        EXPECT_EQ(startPageTexts(*w.welcome, crash), QStringList{crash}) << size.width();
        window.reset();
    }
}

// With a project open, a failed open or save is said on the work page's banner, whole and in the
// user's words, and stays there after the status line has moved on, until it is closed.
TEST_F(StartPageFailureTest, WithAProjectOpenTheFailureStaysOnTheWorkPageUntilClosed)
{
    MainWindow& w = make();
    openRoom();
    w.openProjectFile(halfWritten());
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    EXPECT_TRUE(session.projectOpen);
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не открылся «Ванная.qor»: "));
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");
    w.clearStatus();  // as the status line's timer does
    EXPECT_TRUE(w.fileNotice->isVisible());
    EXPECT_EQ(w.fileNotice->text(), "Не открылся «Ванная.qor»: «" + file("Ванная.qor") +
                                        "» — не файл проекта QORVANE 3D (повреждён или другой формат)");

    // Saved as a name a folder holds: the cause, the whole path, no system text.
    const QString dir = file("x.qor");
    QDir().mkpath(dir + "/inside");
    answer = dir;
    EXPECT_FALSE(w.saveProject(true));
    EXPECT_EQ(w.fileNotice->text(), "Не сохранено: Это папка — «" + dir + "»");
    if (const char* shots = std::getenv("QOR_TEST_SHOTS")) {
        const int mode = Theme::instance().mode();
        for (const int theme : {1, 2}) {
            Theme::instance().apply(theme);
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(shots) + (theme == 1 ? "/work-page-failure-light.png" : "/work-page-failure-dark.png"));
        }
        Theme::instance().apply(mode);
    }
    w.fileNotice->closeButton()->click();
    EXPECT_FALSE(w.fileNotice->isVisible());
    EXPECT_TRUE(w.fileNotice->text().isEmpty());
}

// A folder named like a project file, opened from the start page, is named as a folder.
TEST_F(StartPageFailureTest, AFolderNamedLikeAProjectIsSaidToBeAFolder)
{
    MainWindow& w = make();
    const QString dir = file("x.qor");
    QDir().mkpath(dir);
    w.openProjectFile(dir);
    EXPECT_EQ(startPageTexts(*w.welcome, QStringLiteral("Не открылся")),
              QStringList{"Не открылся «x.qor»: «" + dir + "» — это папка, а не файл проекта"});
}

TEST_F(WindowTest, ANewProjectGivesThePlanTheKeysForItsFirstWall)
{
    MainWindow& w = make();
    w.newProject(QStringLiteral("Кухня"));
    EXPECT_EQ(w.workspace->tool, 1);
    EXPECT_TRUE(w.toolAction(1)->isChecked());
    EXPECT_EQ(w.focusWidget(), static_cast<QWidget*>(w.planView));
}

TEST_F(WindowTest, ARestartAsksAboutTheProjectWithoutTheSettingsWindow)
{
    MainWindow& w = make();
    openRoom();
    edit();
    w.showSettings(0);
    ASSERT_TRUE(w.settingsWindow->isVisible());
    bool settingsShown = true;
    whenShown([&](ChromeDialog& d) {
        settingsShown = w.settingsWindow->isVisible();
        button(d, "Отмена")->click();
    });
    w.restartProgram();
    EXPECT_FALSE(settingsShown) << "the settings window stayed over the question";
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WindowTest, TheToolStripFloatsInItsCardAndRestsWhileWorkRuns)
{
    MainWindow& w = make();
    openRoom();
    auto* card = qobject_cast<FloatPanel*>(w.toolStrip->parentWidget());
    EXPECT_NE(card, nullptr) << "the tool strip has no floating card";
    if (card) { EXPECT_EQ(card->content(), static_cast<QWidget*>(w.toolStrip)); }
    EXPECT_TRUE(w.toolStrip->isEnabled());
    Q_EMIT w.workspace->workStarted(QStringLiteral("Экспорт"));
    ASSERT_TRUE(w.workSlot->busy());
    EXPECT_FALSE(w.toolStrip->isEnabledTo(&w)) << "its chips would start work while work runs";
    Q_EMIT w.workspace->workFinished();
    EXPECT_TRUE(w.toolStrip->isEnabledTo(&w));
}

TEST_F(WindowTest, TheStatusLineAndTheSumsLeaveTheToolStripItsRoom)
{
    QSettings().setValue("status/sumParts", true);
    MainWindow& w = make();
    openRoom();
    const int margin = Theme::instance().metrics().spaceM;
    for (int width : {1000, 1200, 1400, 1600, 1800, 2000, 2400}) {
        w.resize(width, 800);
        QApplication::processEvents();
        w.showStatus(QStringLiteral("Сообщение о только что сделанном шаге"), 0);
        w.updateStatusPills();
        QApplication::processEvents();
        const int half = (w.statusBar()->width() - w.toolStrip->sizeHint().width()) / 2;
        // Shown, the message pill has at least 120 px inside its half.
        if (w.statusPill->isVisible()) { EXPECT_GE(half - (2 * margin + 12), 120) << width; }
        // The sums are thinned out until what the right pill shows fits its half, or only the total
        // is left beside the snap bar.
        const int gap = Theme::instance().metrics().spaceL;
        int needed = 2 * margin + 12;
        bool sections = false;
        for (QWidget* part : w.rightGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part->isVisibleTo(w.rightGroup)) {
                needed += gap + part->sizeHint().width();
                sections |= std::find(w.statusPills.begin(), w.statusPills.end(), part) != w.statusPills.end()
                            && part != w.totalPill;
            }
        if (sections) { EXPECT_LE(needed, half) << width; }
    }
}

}  // namespace
}  // namespace qor::ui::testing
