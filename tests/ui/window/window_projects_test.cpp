// Creating, opening, saving and closing projects from the window, the recent list and the
// questions before unsaved work is left.

#include <QDir>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStackedWidget>
#include <QStandardPaths>

#include "store/project_file.h"
#include "store/schema.h"
#include "store/sqlite_db.h"
#include "ui/documents_folder.h"
#include "unprivileged_run.h"
#include "ui/kit/dialog_steps.h"
#include "ui/kit/form_widgets.h"
#include "ui/kit/holst_frame.h"
#include "ui/welcome/welcome.h"
#include "window_fixture.h"

namespace qor::ui::testing {
namespace {

TEST(SanitizeFileName, ReplacesForbiddenCharactersAndTrims)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  Ванная: этаж/2 ", "Ванная_ этаж_2"}, {"a<b>c\"d\\e|f?g*h", "a_b_c_d_e_f_g_h"}, {"   ", "Проект"}, {"", "Проект"}};
    for (const auto& [name, expected] : cases) EXPECT_EQ(sanitizeFileName(name), expected) << name;
}

// A name too long for a file is cut to the proposed length at a character boundary, never inside
// a letter with its accent or an emoji, and what is left still reads as the name's start.
TEST(SanitizeFileName, CutsALongNameAtACharacterBoundaryLeavingRoomForASuffix)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9B\x81");  // four bytes, two UTF-16 units
    const QString accented = QString::fromUtf8("\xD0\xB5\xCC\x81");  // a letter and its accent
    const QString cases[] = {QString("Ванная комната ").repeated(40), QString("b").repeated(500),
                             QString("a") + emoji.repeated(120), QString("a") + accented.repeated(120),
                             QString("x").repeated(199) + QString::fromUtf8("ж") + "tail"};
    for (const QString& name : cases) {
        const QString cut = sanitizeFileName(name);
        const QByteArray bytes = cut.toUtf8();
        EXPECT_LE(bytes.size(), 200) << name.toStdString();
        EXPECT_GE(bytes.size(), 190) << name.toStdString();
        EXPECT_LE((cut + " 2026-03-01 12-00-00.png").toUtf8().size(), 255);
        EXPECT_TRUE(name.startsWith(cut)) << cut.toStdString();
        EXPECT_EQ(cut, cut.trimmed());
        EXPECT_EQ(QString::fromUtf8(bytes), cut) << "a broken character";
        if (name.contains(emoji)) { EXPECT_TRUE(cut.endsWith(emoji)); }
        if (name.contains(accented)) { EXPECT_TRUE(cut.endsWith(accented)); }
    }
    EXPECT_EQ(sanitizeFileName(QString("я").repeated(100)), QString("я").repeated(100)) << "200 bytes fit";
}

// Saving a project with a 500-character name proposes a file the file system takes, and the save
// into it succeeds.
TEST_F(WindowTest, AProjectWithAVeryLongNameSavesUnderItsShortenedName)
{
    MainWindow& w = make();
    openRoom();
    session.project.name = QString("Квартира на Ленинском проспекте ").repeated(16).left(500).toStdString();
    answer.clear();
    EXPECT_FALSE(w.saveProject(false));
    ASSERT_EQ(asked.size(), 1u);
    const QString proposedName = QFileInfo(asked[0].proposed).fileName();
    EXPECT_LE(proposedName.toUtf8().size(), 255);
    EXPECT_TRUE(proposedName.startsWith("Квартира на Ленинском проспекте"));
    EXPECT_TRUE(proposedName.endsWith(".qor"));
    answer = QString::fromStdString(folder.file(proposedName.toStdString()));
    ASSERT_TRUE(w.saveProject(false)) << w.statusLabel->fullText().toStdString();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.file(proposedName.toStdString()))));
    EXPECT_LE(QFileInfo(w.snapshotPath()).fileName().toUtf8().size(), 255);
}

// An empty plan is named "Новый проект", shows the work area and leaves wall drawing on.
TEST_F(WindowTest, NewProjectStartsWallDrawingInTheWorkArea)
{
    MainWindow& w = make();
    w.newProject({});
    EXPECT_EQ(session.project.name, "Новый проект");
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    EXPECT_EQ(w.workspace->tool, 1);
    EXPECT_EQ(w.windowTitle(), "Новый проект — QORVANE 3D");
    EXPECT_TRUE(w.saveAction->isEnabled());
}

// Save asks for a file named after the project in the documents folder (the home folder while
// there is none), adds ".qor" when missing, keeps a suffix in any case, and save-as proposes the
// documents folder again.
TEST_F(WindowTest, SaveAndSaveAsChooseTheFileName)
{
    MainWindow& w = make();
    openRoom("Ванная: 2");
    ASSERT_TRUE(removeUserFolder(documentsFolder()));
    answer.clear();
    EXPECT_FALSE(w.saveProject(false));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].proposed, QDir::homePath() + "/Ванная_ 2.qor") << "no folder that is not there";
    asked.clear();
    ASSERT_TRUE(QDir().mkpath(documentsFolder()));
    answer = file("first");
    ASSERT_TRUE(w.saveProject(false));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].proposed, documentsFolder() + "/Ванная_ 2.qor");
    EXPECT_EQ(QString::fromStdString(session.filePath), file("first.qor"));
    EXPECT_EQ(w.statusLabel->fullText(), "Сохранено в first.qor");

    ASSERT_TRUE(w.saveProject(false));
    EXPECT_EQ(asked.size(), 1u) << "a project with a file saves without asking";
    answer = file("second.QOR");
    ASSERT_TRUE(w.saveProject(true));
    EXPECT_EQ(asked.back().proposed, documentsFolder() + "/Ванная_ 2.qor");
    EXPECT_EQ(QString::fromStdString(session.filePath), file("second.QOR"));
    answer.clear();
    EXPECT_FALSE(w.saveProject(true)) << "a cancelled dialog ends the save silently";
    EXPECT_EQ(QSettings().value("recent").toStringList(), (QStringList{file("second.QOR"), file("first.qor")}));
}

// A project saved by Ctrl+S is a sound SQLite database.
TEST_F(WindowTest, CtrlSWritesASoundDatabase)
{
    MainWindow& w = make();
    openRoom();
    edit();
    answer = file("sound.qor");
    w.saveAction->trigger();
    QProcess check;
    check.start("sqlite3", {file("sound.qor"), "PRAGMA integrity_check"});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(check.readAllStandardOutput()).trimmed(), "ok");
    EXPECT_FALSE(session.dirty);
}

// Every way the project is saved tells its failure in one text that names the file and the cause.
class SaveFailureTest : public WindowTest {
protected:
    /// The window over a project saved into «проект.qor», its file's path.
    QString openSaved()
    {
        make();
        openRoom();
        answer = file("проект.qor");
        EXPECT_TRUE(window->saveProject(false));
        return answer;
    }
    /// The background save a few seconds after an edit, and the tick that takes its result.
    void saveInTheBackground()
    {
        window->lastEditMs = 0;
        window->tick();
        ASSERT_TRUE(session.saveTask.valid()) << "no background save started";
        session.saveTask.wait();
        window->tick();
    }
    /// An edit, then the save; the status line names the file and the project stays unsaved.
    void expectFailureNamesTheFile(const char* way, const std::function<void()>& save, const QString& path)
    {
        SCOPED_TRACE(way);
        edit(way);
        window->statusLabel->setFullText(QString());
        save();
        const QString told = window->statusLabel->fullText();
        EXPECT_TRUE(told.startsWith("Не сохранено: ")) << told.toStdString();
        EXPECT_TRUE(told.contains("«" + path + "»")) << told.toStdString();
        EXPECT_TRUE(session.dirty);
    }
};

// A project file a newer program wrote is never written over by the background save.
TEST_F(SaveFailureTest, TheBackgroundSaveIntoANewerProgramsFileNamesTheFile)
{
    const QString path = openSaved();
    std::string error;
    {
        store::Connection db = store::openDatabase(path.toStdString(), store::OpenMode::ReadWrite, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(store::execSql(db.get(), "PRAGMA user_version = " + std::to_string(store::kSchemaVersion + 1), error))
            << error;
    }
    expectFailureNamesTheFile("background save", [this] { saveInTheBackground(); }, path);
}

TEST_F(SaveFailureTest, EveryWayIntoAWriteProtectedFileNamesTheFile)
{
    runUnprivileged("SaveFailureTest.DISABLED_EveryWayIntoAWriteProtectedFileNamesTheFileInside");
}

// Run in an unprivileged child, where write protection holds for root too. A protected file in a
// folder open to writing refuses the background save, which saves into the file itself; a protected
// folder refuses Ctrl+S and «Сохранить как» onto the same file as well, which write a new file there.
TEST_F(SaveFailureTest, DISABLED_EveryWayIntoAWriteProtectedFileNamesTheFileInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of SaveFailureTest.EveryWayIntoAWriteProtectedFileNamesTheFile";
    const QString path = openSaved();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    expectFailureNamesTheFile("background save, protected file", [this] { saveInTheBackground(); }, path);
    const QString folder = QFileInfo(path).absolutePath();
    const QFile::Permissions open = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    expectFailureNamesTheFile("Ctrl+S", [this] { window->saveAction->trigger(); }, path);
    expectFailureNamesTheFile("save as", [this] { window->saveProject(true); }, path);
    expectFailureNamesTheFile("background save, protected folder", [this] { saveInTheBackground(); }, path);
    QFile::setPermissions(folder, open);
}

// Without a project there is nothing to save and nothing is said.
TEST_F(WindowTest, SavingWithoutAProjectDoesNothing)
{
    MainWindow& w = make();
    EXPECT_FALSE(w.saveProject(false));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(w.statusLabel->fullText(), "");
}

// The recent list: the newest first, no copies, ten at most.
TEST_F(WindowTest, RecentListKeepsTenDistinctPathsNewestFirst)
{
    MainWindow& w = make();
    for (int i = 0; i < 11; ++i) w.addRecent(QString("/p/%1.qor").arg(i));
    w.addRecent("/p/5.qor");
    const QStringList recent = QSettings().value("recent").toStringList();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.front(), "/p/5.qor");
    EXPECT_EQ(recent.count("/p/5.qor"), 1);
    EXPECT_FALSE(recent.contains("/p/0.qor")) << "the oldest went";
}

// Opening: a saved file opens into the work area and leads the recent list; a file that does not
// open says so at level 2 and switches no page.
TEST_F(WindowTest, OpenProjectFileReportsSuccessAndFailure)
{
    MainWindow& w = make();
    openRoom();
    answer = file("room.qor");
    ASSERT_TRUE(w.saveProject(false));
    w.closeProjectCommand();
    ASSERT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));

    QFile junk(file("junk.qor"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project");
    junk.close();
    EXPECT_FALSE(w.openProjectFile(file("junk.qor")));
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));
    EXPECT_TRUE(w.statusLabel->fullText().startsWith("Не открылся «junk.qor»: ")) << w.statusLabel->fullText().toStdString();
    EXPECT_EQ(w.statusLabel->property("role").toString(), "error");

    ASSERT_TRUE(w.openProjectFile(file("room.qor")));
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));
    EXPECT_EQ(w.statusLabel->fullText(), "Открыт room.qor");
    EXPECT_EQ(QSettings().value("recent").toStringList().front(), file("room.qor"));
}

// The demo project opens without a file and stays out of the recent list.
TEST_F(WindowTest, DemoProjectIsNotRemembered)
{
    MainWindow& w = make();
    w.openDemoProject();
    EXPECT_TRUE(session.projectOpen);
    EXPECT_TRUE(session.filePath.empty());
    EXPECT_TRUE(QSettings().value("recent").toStringList().isEmpty());
}

// The question before unsaved work is left: cancel keeps the project, discard drops it, save
// writes it first and a cancelled save keeps it.
TEST_F(WindowTest, LeavingUnsavedWorkAsks)
{
    MainWindow& w = make();
    openRoom();
    edit();
    whenShown([](ChromeDialog& d) { button(d, "Отмена")->click(); });
    EXPECT_FALSE(w.confirmLeaveProject("Открыть другой проект"));
    EXPECT_TRUE(session.projectOpen);

    answer.clear();
    whenShown([](ChromeDialog& d) { button(d, "Сохранить")->click(); });
    EXPECT_FALSE(w.confirmLeaveProject("Открыть другой проект")) << "the save dialog was cancelled";

    answer = file("kept.qor");
    whenShown([](ChromeDialog& d) { button(d, "Сохранить")->click(); });
    EXPECT_TRUE(w.confirmLeaveProject("Открыть другой проект"));
    EXPECT_TRUE(QFile::exists(file("kept.qor")));

    edit("Санузел");
    whenShown([](ChromeDialog& d) { button(d, "Не сохранять")->click(); });
    EXPECT_TRUE(w.confirmLeaveProject("Открыть другой проект"));
    EXPECT_FALSE(session.projectOpen);
}

// During a tour without its own wish to be asked, unsaved changes go without a question.
TEST_F(WindowTest, ATourDropsChangesWithoutAQuestion)
{
    MainWindow& w = make();
    openRoom();
    edit();
    qApp->setProperty("qorTour", true);
    EXPECT_TRUE(w.confirmLeaveProject("Открыть демо-проект"));
    qApp->setProperty("qorTour", QVariant());
    EXPECT_FALSE(session.projectOpen);
}

// "Закрыть проект" asks like every other leave: cancel keeps the project and its changes.
TEST_F(WindowTest, CloseProjectAsksBeforeUnsavedWorkGoes)
{
    MainWindow& w = make();
    openRoom();
    edit();
    whenShown([](ChromeDialog& d) { button(d, "Отмена")->click(); });
    w.closeProjectAction->trigger();
    EXPECT_TRUE(session.projectOpen);
    EXPECT_TRUE(session.dirty);
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.holst));

    whenShown([](ChromeDialog& d) { button(d, "Не сохранять")->click(); });
    w.closeProjectAction->trigger();
    EXPECT_FALSE(session.projectOpen);
    EXPECT_EQ(w.rootStack->currentWidget(), static_cast<QWidget*>(w.welcome));
}

// Closing the window writes a project that has a file without asking and stores the geometry and
// the layout of the work area.
TEST_F(WindowTest, ClosingWritesAProjectWithAFileWithoutAQuestion)
{
    MainWindow& w = make();
    openRoom();
    answer = file("close.qor");
    ASSERT_TRUE(w.saveProject(false));
    edit();
    QCloseEvent event;
    QApplication::sendEvent(&w, &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_FALSE(session.projectOpen);
    EXPECT_TRUE(QSettings().contains("window/geometry"));
    EXPECT_TRUE(QSettings().contains("layout/holst"));
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(file("close.qor").toStdString(), notices, error)) << error;
    EXPECT_EQ(session.project.rooms.at(0).name, "Кухня");
}

// A project without a file asks on close; "Отмена" keeps the window open.
TEST_F(WindowTest, ClosingAProjectWithoutAFileAsks)
{
    MainWindow& w = make();
    openRoom();
    edit();
    whenShown([](ChromeDialog& d) { button(d, "Отмена")->click(); });
    QCloseEvent event;
    QApplication::sendEvent(&w, &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_TRUE(session.projectOpen);
}

}  // namespace
}  // namespace qor::ui::testing
