// The built program run as a user runs it, on the offscreen platform, with its settings, user folder
// and home in folders of the test.

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "app/entry_steps.h"
#include "layout/search_cache.h"
#include "program_path.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::app {
namespace {

class ProgramTest : public ::testing::Test {
protected:
    QString userDir() const { return QString::fromStdString(folder.file("user")); }

    // Starts the program with these arguments; the home, settings and runtime folders are the test's.
    void start(const QStringList& arguments, const QStringList& extraEnvironment = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(folder.file("home"));
        QDir().mkpath(home + "/runtime");
        QFile::setPermissions(home + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("QOR_CATALOG_DIR");
        environment.remove("QOR_DATA_DIR");
        for (const QString& entry : extraEnvironment)
            environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
        program.setProcessEnvironment(environment);
        program.start(programPath(), arguments);
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    }
    // Waits for the program to end; its exit code, or -1 when it did not end normally in time.
    int finish(int limitMs = 30000)
    {
        if (!program.waitForFinished(limitMs) || program.exitStatus() != QProcess::NormalExit) return -1;
        return program.exitCode();
    }
    QStringList runArguments() const
    {
        return {"--user", userDir(), "--data", QString::fromStdString(testDataFolder())};
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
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
    EXPECT_FALSE(QFileInfo::exists(userDir() + "/crash.log"));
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
    EXPECT_EQ(finish(), 0);
    EXPECT_TRUE(QFileInfo::exists(userDir() + "/layout-cache.bin"));
}

}  // namespace
}  // namespace qor::app
