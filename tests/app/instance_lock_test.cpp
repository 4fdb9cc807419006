#include "app/instance_lock.h"

#include <chrono>
#include <thread>

#include <QLockFile>

#include "desktop/session/session.h"
#include "model/catalog.h"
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

// Ten saved projects of eight tiled rooms each, with joints no other test lays, so that their
// warm-up lays every room afresh and takes a while.
std::vector<std::string> recentProjects(const TempFolder& root)
{
    desktop::Session maker(desktop::testSessionConfig(root));
    model::Sku tile;
    tile.id = "T";
    tile.size = {600, 300};
    maker.catalog.skus[tile.id] = tile;
    ++maker.catalogVersion;
    maker.projectOpen = true;
    std::vector<std::string> files;
    for (int file = 0; file < 10; ++file) {
        maker.project.rooms.clear();
        for (int i = 0; i < 8; ++i) {
            model::Room room = model::rectRoom("R" + std::to_string(i), 5000 + 10 * i, 4000, 2700);
            model::SurfaceFinish& floor = room.finishes["floor"];
            floor.skuSlots = {"T"};
            floor.jointFromSku = false;
            floor.params.joint = 2.5 + 0.0173 * (8 * file + i);
            maker.project.rooms.push_back(room);
        }
        ++maker.documentVersion;
        files.push_back(root.file("recent" + std::to_string(file) + ".qor"));
        std::string error;
        EXPECT_TRUE(maker.save(files.back(), error)) << error;
    }
    maker.closeProject();
    return files;
}

// A restart asked for while the session's warm-up runs starts the new copy only after the run has
// ended, its session and warm-up torn down, and the lock let go: the new copy finds it free.
TEST(InstanceLock, ARestartWhileAWarmUpRunsFindsTheLockFree)
{
    TempFolder root;
    const std::vector<std::string> files = recentProjects(root);
    const QString path = instanceLockPath(QString::fromStdString(root.path()));
    QLockFile lock(path);
    ASSERT_EQ(lockInstance(lock, 0), LockResult::Locked);
    bool sessionGone = false;
    bool lockFree = false;
    const int code = runLockedThen(
        lock,
        [&root, &files, &sessionGone] {
            struct Run {
                desktop::Session session;
                bool& gone;
                ~Run() { gone = true; }
            } run{desktop::Session(desktop::testSessionConfig(root)), sessionGone};
            run.session.warmLayouts(files);
            // The warm-up is laying when the run ends, not done with files it could not open.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_TRUE(run.session.isWarming());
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
