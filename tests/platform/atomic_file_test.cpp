#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

#include "file_size_limit.h"
#include "platform/atomic_file.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using qor::platform::ReplaceError;
using qor::platform::ReplaceStep;
using qor::platform::replaceFileAtomically;

namespace {

class AtomicFile : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }
    static std::string contents(const std::string& file) { return TempFolder::read(file); }
    static void put(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    TempFolder folder_{"qor_atomic_"};
};

TEST_F(AtomicFile, CreatesAndReplacesTheWholeFileWithoutLeavingTheTemporary)
{
    const std::string target = path("data.json");
    ASSERT_TRUE(replaceFileAtomically(target, "first", nullptr));
    EXPECT_EQ(contents(target), "first");

    const std::string binary("a\0b\xff", 4);
    ReplaceError error;
    ASSERT_TRUE(replaceFileAtomically(target, binary, &error)) << error.message;
    EXPECT_EQ(contents(target), binary);

    ASSERT_TRUE(replaceFileAtomically(target, "", &error)) << error.message;
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(AtomicFile, OverwritesALeftoverTemporaryFile)
{
    const std::string target = path("data.json");
    put(target + ".tmp", "a longer leftover of an interrupted save");
    ASSERT_TRUE(replaceFileAtomically(target, "new", nullptr));
    EXPECT_EQ(contents(target), "new");
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(AtomicFile, ReplacedFileKeepsItsPermissions)
{
    const std::string target = path("private.json");
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(replaceFileAtomically(target, "new", nullptr));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFile, FailedWriteRemovesTheTemporaryAndKeepsTheTarget)
{
    const std::string target = path("data.json");
    put(target, "old");
    ReplaceError error;
    {
        FileSizeLimit limit(8);
        EXPECT_FALSE(replaceFileAtomically(target, std::string(4096, 'x'), &error));
    }
    EXPECT_EQ(error.step, ReplaceStep::Write);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(contents(target), "old");
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(AtomicFile, FailedRenameRemovesTheTemporaryAndKeepsTheTarget)
{
    const std::string target = path("folder.json");
    fs::create_directories(fs::path(target) / "inside");
    ReplaceError error;
    EXPECT_FALSE(replaceFileAtomically(target, "new", &error));
    EXPECT_EQ(error.step, ReplaceStep::Rename);
    EXPECT_FALSE(error.message.empty());
    EXPECT_TRUE(fs::is_directory(fs::path(target) / "inside"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(AtomicFile, TemporaryNameTakenByAFolderFailsAtOpen)
{
    const std::string target = path("data.json");
    put(target, "old");
    fs::create_directory(target + ".tmp");
    ReplaceError error;
    EXPECT_FALSE(replaceFileAtomically(target, "new", &error));
    EXPECT_EQ(error.step, ReplaceStep::Open);
    EXPECT_EQ(contents(target), "old");
    EXPECT_TRUE(fs::is_directory(target + ".tmp"));
}

TEST_F(AtomicFile, ALinkUnderTheTemporaryNameIsNotWrittenThrough)
{
    const std::string target = path("data.json");
    const std::string victim = path("victim.txt");
    put(victim, "untouched");
    fs::create_symlink(victim, target + ".tmp");
    ASSERT_TRUE(replaceFileAtomically(target, "new", nullptr));
    EXPECT_EQ(contents(target), "new");
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(contents(victim), "untouched");
}

TEST_F(AtomicFile, MissingFolderOrEmptyPathFailsAtOpen)
{
    ReplaceError error;
    EXPECT_FALSE(replaceFileAtomically(path("absent/data.json"), "x", &error));
    EXPECT_EQ(error.step, ReplaceStep::Open);
    EXPECT_FALSE(fs::exists(path("absent")));

    EXPECT_FALSE(replaceFileAtomically("", "x", &error));
    EXPECT_EQ(error.step, ReplaceStep::Open);
}

TEST_F(AtomicFile, UnwritableFolderFailsAtOpenAndKeepsTheTarget)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string target = path("data.json");
    put(target, "old");
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    ReplaceError error;
    EXPECT_FALSE(replaceFileAtomically(target, "new", &error));
    EXPECT_EQ(error.step, ReplaceStep::Open);
    EXPECT_EQ(contents(target), "old");
}

}  // namespace
