/*
 * Checks how a session turns a content name into a file path. The roots are searched in turn,
 * names that could lead out of them give an empty string, and paths that were found are kept in
 * contentPathCache. The tests fill a temporary folder, build a session over it and compare whole
 * paths; the threaded one also reloads the libraries while lookups run.
 */
#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/content_fixture.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

TEST(SessionContentPaths, TheFirstRootHoldingTheFileWins)
{
    TempFolder folder;
    folder.write("user/library/textures/a.png", "own");
    folder.write("user/catalog/textures/a.png", "package");
    folder.write("user/catalog/textures/b.png", "package");
    folder.write("data/materials/wood/c.png", "material");
    // A folder with a picture's name lies inside a root. The lookup must give "" for it, so
    // existing under a root is not enough.
    fs::create_directories(folder.file("user/library/textures/folder.png"));
    Session session{testSessionConfig(folder)};
    EXPECT_EQ(session.resolveContentPath("textures/a.png"), folder.file("user/library/textures/a.png"));
    EXPECT_EQ(session.resolveContentPath("textures/b.png"), folder.file("user/catalog/textures/b.png"));
    EXPECT_EQ(session.resolveContentPath("wood/c.png"), folder.file("data/materials/wood/c.png"));
    EXPECT_EQ(session.resolveContentPath("textures/folder.png"), "");
    EXPECT_EQ(session.resolveContentPath("textures/d.png"), "");
}

TEST(SessionContentPaths, NamesThatCouldLeaveTheRootsAreRefused)
{
    TempFolder folder;
    // This file does exist in a root, so its refusal below can only come from the two dots in its
    // name.
    folder.write("user/library/x..png", "two dots inside a name");
    folder.write("user/secret.txt", "outside the roots");
    Session session{testSessionConfig(folder)};
    // From user/library the name "../secret.txt" leads to user/secret.txt, which exists, so a
    // lookup that let it through would return a path and fail here.
    const std::vector<std::string> refused = {
        "", "../secret.txt", "textures/../../secret.txt", "x..png", folder.file("user/secret.txt"),
        "/etc/passwd", "\\etc\\passwd", "C:secret.txt", "C:/Windows/win.ini", "c:\\boot.ini",
    };
    for (const std::string& name : refused) EXPECT_EQ(session.resolveContentPath(name), "") << name;
    // Refused names must leave no entry behind in the cache either.
    EXPECT_TRUE(session.contentPathCache.empty());
}

TEST(SessionContentPaths, FoundPathsAreRememberedAndMissesSearchedAgain)
{
    TempFolder folder;
    folder.write("user/library/a.png", "a");
    Session session{testSessionConfig(folder)};
    const std::string found = session.resolveContentPath("a.png");
    ASSERT_EQ(found, folder.file("user/library/a.png"));
    fs::remove(found);
    // The file is gone, yet the same path comes back: a remembered name is answered without
    // looking at the disk again.
    EXPECT_EQ(session.resolveContentPath("a.png"), found);

    // Had this miss been remembered, the file written next would stay unseen, as no reload happens
    // in between.
    EXPECT_EQ(session.resolveContentPath("b.png"), "");
    folder.write("user/catalog/b.png", "b");
    EXPECT_EQ(session.resolveContentPath("b.png"), folder.file("user/catalog/b.png"));
    for (const auto& [name, path] : session.contentPathCache) EXPECT_EQ(path.find('\\'), std::string::npos);
}

TEST(SessionContentPaths, ThreadsResolveWhileTheLibrariesAreReloaded)
{
    TempFolder folder;
    for (int i = 0; i < 50; ++i) folder.write("data/materials/m" + std::to_string(i) + ".png", "m");
    Session session{testSessionConfig(folder)};
    // Written by eight threads, hence atomic; the verdict is read once, after all of them are
    // joined.
    std::atomic<bool> wrong = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 200; ++round) {
                // Each thread starts one name further on: in round 49 thread 0 asks for m49 and
                // thread 7 for m6, since 56 % 50 is 6. From round 50 on the names repeat.
                const std::string name = "m" + std::to_string((round + t) % 50) + ".png";
                if (session.resolveContentPath(name) != folder.file("data/materials/" + name)) wrong = true;
            }
        });
    // The files do not change during the reloads, so a lookup must give the same path before,
    // during and after each one.
    for (int i = 0; i < 5; ++i) session.loadLibraries(false);
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(wrong);
}

}  // namespace
}  // namespace qor::desktop
