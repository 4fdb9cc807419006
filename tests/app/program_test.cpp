// The built program run as a user runs it, on an X display of its own (xvfb-run), with its settings,
// user folder and home in folders of the test; its main window is closed as a window manager closes
// it, so that the run ends through the program's own teardown.

#include <csignal>
#include <memory>

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "app/entry_steps.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "layout/search_cache.h"
#include "program_path.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::app {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    QString userDir() const { return QString::fromStdString(folder.file("user")); }

    // Starts the program with these arguments on a display of its own and closes its main window
    // (of exactly `title` when given) once it shows; the home, settings and runtime folders are the
    // test's.
    void start(const QStringList& arguments, const QStringList& extraEnvironment = {}, const QString& title = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(folder.file("home"));
        QDir().mkpath(home + "/runtime");
        QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("LIBGL_ALWAYS_SOFTWARE", "1");
        environment.remove("QOR_CATALOG_DIR");
        environment.remove("QOR_DATA_DIR");
        for (const QString& entry : extraEnvironment)
            environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        program.setProcessEnvironment(environment);
        QStringList closer = {"-a", "-s", "-screen 0 1600x1000x24", systemPython(), closeWindowScript(), "--tree", treeFile()};
        if (!title.isEmpty()) closer << "--title" << title;
        program.setChildProcessModifier([] { ::setpgid(0, 0); });
        program.start("xvfb-run", closer << "--" << programPath() << arguments);
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    }
    // Waits for the program to end; its exit code, or -1 when it did not end normally in time.
    int finish(int limitMs = 30000)
    {
        if (!program.waitForFinished(limitMs) || program.exitStatus() != QProcess::NormalExit) return -1;
        return program.exitCode();
    }
    QString treeFile() const { return QString::fromStdString(folder.file("tree.txt")); }
    QString settingsFile() const { return QString::fromStdString(folder.file("home")) + "/config/QORVANE3D/QORVANE 3D.conf"; }
    QStringList runArguments() const
    {
        return {"--user", userDir(), "--data", QString::fromStdString(testDataFolder())};
    }
    // A run that did not end is stopped with everything it started: the display, the script and
    // the program share the process group of xvfb-run.
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            ::kill(-static_cast<pid_t>(program.processId()), SIGKILL);
            program.waitForFinished();
        }
    }

    TempFolder folder;
    QProcess program;
};

// The help is the Russian source text whatever the interface language, with both options, their value
// names and the project; the program ends with code 0.
TEST_F(ProgramTest, HelpNamesTheDescriptionBothOptionsAndTheProject)
{
    start({"--help"}, {"QOR_LANG=en", "LANG=en_US.UTF-8"});
    ASSERT_EQ(finish(), 0);
    const QString help = QString::fromUtf8(program.readAllStandardOutput());
    for (const char* part : {"QORVANE 3D — раскладка плитки, санузлы и кухни", "--data <папка>", "Папка данных программы.",
                             "--user <папка>", "Папка пользователя.", "проект", "Файл проекта .qor"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << "\n" << help.toStdString();
}

// A run creates the user folder, reports the session's start-up messages one per line on the
// standard error stream, writes the layout result caches back under this build's key, releases the
// lock and ends with code 0; no crash is recorded.
TEST_F(ProgramTest, ARunBuildsTheSessionWritesTheCachesBackAndReleasesTheLock)
{
    const QString missing = QString::fromStdString(folder.file("missing-catalog"));
    start(runArguments(), {"QOR_CATALOG_DIR=" + missing});
    ASSERT_EQ(finish(), 0) << program.readAllStandardError().toStdString();
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    const QString line = "Каталог " + missing + ": ";
    EXPECT_TRUE(errors.startsWith(line) || errors.contains("\n" + line)) << errors.toStdString();

    const QString cache = userDir() + "/layout-cache.bin";
    ASSERT_TRUE(QFileInfo::exists(cache));
    EXPECT_TRUE(layout::loadLayoutCache(cache.toStdString(), layoutCacheKey()));
    EXPECT_EQ(QFileInfo(userDir() + "/crash.log").size(), 0) << "no crash is recorded";
    QLockFile lock(userDir() + "/instance.lock");
    EXPECT_TRUE(lock.tryLock(0)) << "the lock is released at the end";
}

// While another copy holds the lock, the program waits for it and builds no session: nothing but the
// lock's own file is written into the user folder. Once the lock is free within the wait, it runs.
TEST_F(ProgramTest, ASecondCopyWaitsForTheLockAndRunsOnceItIsFree)
{
    QDir().mkpath(userDir());
    auto held = std::make_unique<QLockFile>(userDir() + "/instance.lock");
    ASSERT_TRUE(held->tryLock(0));
    start(runArguments());
    EXPECT_FALSE(program.waitForFinished(2000)) << "it waits for the lock";
    EXPECT_EQ(QDir(userDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"instance.lock"});

    held.reset();
    EXPECT_EQ(finish(), 0) << program.readAllStandardError().toStdString() << program.readAllStandardOutput().toStdString();
    EXPECT_TRUE(QFileInfo::exists(userDir() + "/layout-cache.bin"));
}

// What a settings reader other than Qt finds after a run that opened a project from the command
// line: the recent list with that project alone, the window geometry and layout stored at the
// close, the tile mode rewritten, and none of the keys of earlier versions. The window carried the
// project's name in its title.
TEST_F(ProgramTest, ARunWithAProjectLeavesItsTitleAndSettings)
{
    const QString project = QString::fromStdString(folder.file("Проба.qor"));
    {
        desktop::Session session(desktop::testSessionConfig(folder));
        session.newProject("Проба", 2700);
        std::string error;
        ASSERT_TRUE(session.save(project.toStdString(), error)) << error;
    }
    QDir().mkpath(QFileInfo(settingsFile()).path());
    QFile settings(settingsFile());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nmode=1\n\n[layout]\nsalon=1\nproject=1\n\n[view]\ntileMode=mosaic\n");
    settings.close();

    start(runArguments() << project, {}, QString::fromUtf8("Проба — QORVANE 3D"));
    ASSERT_EQ(finish(90000), 0) << program.readAllStandardError().toStdString();
    QFile tree(treeFile());
    ASSERT_TRUE(tree.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(tree.readAll()).contains(QString::fromUtf8("\"Проба — QORVANE 3D\"")));

    const char* check = R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding="utf-8")
recent = [p.strip() for p in c.get("General", "recent", fallback="").split(",") if p.strip()]
problems = []
if recent != [sys.argv[2]]: problems.append("recent %r" % recent)
if not c.get("window", "geometry", fallback=""): problems.append("no window/geometry")
if not c.get("layout", "holst", fallback=""): problems.append("no layout/holst")
if c.get("view", "tileMode", fallback="") != "texture": problems.append("tileMode")
if c.has_option("General", "mode"): problems.append("mode")
for key in ("salon", "project"):
    if c.has_option("layout", key): problems.append("layout/" + key)
print("; ".join(problems))
sys.exit(1 if problems else 0)
)";
    QProcess reader;
    reader.start(systemPython(), {"-c", check, settingsFile(), project});
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardOutput().toStdString();
}

}  // namespace
}  // namespace qor::app
