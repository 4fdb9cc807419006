#include "app/instance_lock.h"

#include <chrono>
#include <thread>

#include <QLockFile>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace qor::app {
namespace {

TEST(InstanceLock, ASecondCopyOnTheSameFolderIsToldTheFirstRuns)
{
    TempFolder root;
    const QString userDir = QString::fromStdString(root.path());
    QLockFile first(instanceLockPath(userDir));
    ASSERT_EQ(lockInstance(first, 0), LockResult::Locked);

    QLockFile second(instanceLockPath(userDir));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(lockInstance(second, 300), LockResult::RunningElsewhere);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

    const LockNotice notice = lockNotice(LockResult::RunningElsewhere, userDir);
    EXPECT_EQ(notice.title, "QORVANE 3D уже открыта");
    EXPECT_EQ(notice.text, "Программа уже запущена. Работайте в открытом окне — две копии перетирали бы черновик и "
                           "автосохранение друг друга.");
    EXPECT_EQ(notice.exitCode, 0);
}

TEST(InstanceLock, ACopyStartedAsTheFirstEndsGetsTheLockWhileWaiting)
{
    TempFolder root;
    const QString path = instanceLockPath(QString::fromStdString(root.path()));
    QLockFile first(path);
    ASSERT_EQ(lockInstance(first, 0), LockResult::Locked);
    std::thread ending([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        first.unlock();
    });
    QLockFile second(path);
    EXPECT_EQ(lockInstance(second, 5000), LockResult::Locked);
    ending.join();
}

// A restart asked for while the session's warm-up runs starts the new copy only after the run has
// ended, its session and warm-up torn down, and the lock let go: the new copy finds it free.
TEST(InstanceLock, ARestartWhileAWarmUpRunsFindsTheLockFree)
{
    TempFolder root;
    const QString path = instanceLockPath(QString::fromStdString(root.path()));
    QLockFile lock(path);
    ASSERT_EQ(lockInstance(lock, 0), LockResult::Locked);
    bool sessionGone = false;
    bool lockFree = false;
    const int code = runLockedThen(
        lock,
        [&root, &sessionGone] {
            struct Run {
                desktop::Session session;
                bool& gone;
                ~Run() { gone = true; }
            } run{desktop::Session(desktop::testSessionConfig(root)), sessionGone};
            std::vector<std::string> files;
            for (int i = 0; i < 10; ++i) files.push_back(root.file("recent" + std::to_string(i) + ".qor"));
            run.session.warmLayouts(files);
            return 3;
        },
        [&path, &sessionGone, &lockFree] {
            EXPECT_TRUE(sessionGone);
            QLockFile next(path);
            lockFree = lockInstance(next, 0) == LockResult::Locked;
        });
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(lockFree);
}

// The lock file cannot be created when the user folder's place is taken by a file: the user is told
// that the folder cannot be written, not that another copy runs, and the program ends with code 1.
TEST(InstanceLock, AnUnwritableUserFolderIsNamedAndEndsWithCodeOne)
{
    TempFolder root;
    root.write("taken", "a file where the folder should be");
    const QString userDir = QString::fromStdString(root.file("taken/пользователь"));
    QLockFile lock(instanceLockPath(userDir));
    ASSERT_EQ(lockInstance(lock, 100), LockResult::FolderNotWritable);

    const LockNotice notice = lockNotice(LockResult::FolderNotWritable, userDir);
    EXPECT_TRUE(notice.text.contains(userDir)) << notice.text.toStdString();
    EXPECT_FALSE(notice.text.contains("уже запущена"));
    EXPECT_EQ(notice.exitCode, 1);
}

}  // namespace
}  // namespace qor::app
