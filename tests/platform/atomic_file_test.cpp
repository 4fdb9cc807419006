#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "file_size_limit.h"
#include "scoped_variable.h"
#include "unprivileged_run.h"
#include "platform/atomic_file.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using qor::platform::ReplaceError;
using qor::platform::ReplaceStep;
using qor::platform::replaceFileAtomically;
using qor::platform::replaceFileAtomicallyBy;

namespace {

class AtomicFile : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }
    static std::string contents(const std::string& file) { return TempFolder::read(file); }
    static void put(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    /// The names in the test's folder, sorted: what a replace left behind.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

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
    EXPECT_EQ(names(), std::set<std::string>{"data.json"});
}

// The temporary file has a name of its own that no file had: a user's file named like the target
// with ".tmp", or a folder of that name, is left as it was and does not stop the replace.
TEST_F(AtomicFile, FilesNamedLikeTheTemporaryAreLeftAlone)
{
    const std::string target = path("data.json");
    put(target + ".tmp", "the user's own notes");
    fs::create_directory(target + ".tmp-00000000");
    ASSERT_TRUE(replaceFileAtomically(target, "new", nullptr));
    ASSERT_TRUE(replaceFileAtomicallyBy(
        target, [](const std::string& temporary, ReplaceError&) { return put(temporary, "filled"), true; }, nullptr));
    EXPECT_EQ(contents(target), "filled");
    EXPECT_EQ(contents(target + ".tmp"), "the user's own notes");
    EXPECT_EQ(names(), (std::set<std::string>{"data.json", "data.json.tmp", "data.json.tmp-00000000"}));
}

// Two writers of one target at once (a background save and an explicit one) write into files of
// their own: the one that renames last wins whole, and neither loses its file to the other.
TEST_F(AtomicFile, TwoWritersOfOneTargetDoNotShareATemporaryFile)
{
    const std::string target = path("data.json");
    std::string outer;
    std::string inner;
    ReplaceError error;
    ASSERT_TRUE(replaceFileAtomicallyBy(
        target,
        [&](const std::string& temporary, ReplaceError&) {
            outer = temporary;
            put(temporary, "outer");
            return replaceFileAtomicallyBy(
                target, [&](const std::string& second, ReplaceError&) { return inner = second, put(second, "inner"), true; },
                nullptr);
        },
        &error))
        << error.message;
    EXPECT_NE(outer, inner);
    EXPECT_TRUE(outer.starts_with(target + ".tmp-")) << outer;
    EXPECT_EQ(contents(target), "outer");
    EXPECT_EQ(names(), std::set<std::string>{"data.json"});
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
    EXPECT_EQ(names(), std::set<std::string>{"data.json"});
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
    EXPECT_EQ(names(), std::set<std::string>{"folder.json"});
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

// Run in an unprivileged child, where permissions bind root too.
TEST_F(AtomicFile, UnwritableFolderFailsAtOpenAndKeepsTheTarget)
{
    runUnprivileged("AtomicFile.DISABLED_UnwritableFolderFailsAtOpenAndKeepsTheTargetInside");
}

TEST_F(AtomicFile, DISABLED_UnwritableFolderFailsAtOpenAndKeepsTheTargetInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of AtomicFile.UnwritableFolderFailsAtOpenAndKeepsTheTarget";
    const std::string target = path("data.json");
    put(target, "old");
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    ReplaceError error;
    EXPECT_FALSE(replaceFileAtomically(target, "new", &error));
    EXPECT_EQ(error.step, ReplaceStep::Open);
    EXPECT_EQ(contents(target), "old");
}

TEST_F(AtomicFile, AFileFilledByNameReplacesTheTargetOnlyWhenComplete)
{
    const std::string target = path("book.xlsx");
    put(target, "old");
    // A writer that fails half-way through leaves the old file and no temporary one.
    ReplaceError error;
    std::string written;
    EXPECT_FALSE(replaceFileAtomicallyBy(
        target,
        [&](const std::string& temporary, ReplaceError& failure) {
            written = temporary;
            put(temporary, "half");
            failure.code = ENOSPC;
            failure.message = "zip write failed";
            return false;
        },
        &error));
    EXPECT_TRUE(written.starts_with(target + ".tmp-")) << written;
    EXPECT_EQ(error.step, ReplaceStep::Write);
    EXPECT_EQ(error.code, ENOSPC);
    EXPECT_EQ(error.message, "zip write failed");
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(names(), std::set<std::string>{"book.xlsx"});

    ASSERT_TRUE(replaceFileAtomicallyBy(
        target, [&](const std::string& temporary, ReplaceError&) { return put(temporary, "new"), true; }, &error))
        << error.message;
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(names(), std::set<std::string>{"book.xlsx"});
}

TEST_F(AtomicFile, AWriterThatGivesNoCodeGetsTheOneTheFolderShows)
{
    ReplaceError error;
    const auto silent = [](const std::string&, ReplaceError&) { return false; };
    EXPECT_FALSE(replaceFileAtomicallyBy(path("absent/book.xlsx"), silent, &error));
    EXPECT_EQ(error.code, ENOENT);
    EXPECT_FALSE(error.message.empty());
    EXPECT_EQ(qor::platform::likelyWriteError(path("book.xlsx")), EIO);
    EXPECT_EQ(names(), std::set<std::string>{});  // the check leaves nothing behind
}

// A folder on a file system without blocks of its own reports no free space, yet a full disk is not
// why a write there fails: no file can be made there.
TEST_F(AtomicFile, AFolderThatTakesNoFilesIsNotAFullDisk)
{
    if (!fs::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
    ReplaceError error;
    const auto silent = [](const std::string&, ReplaceError&) { return false; };
    EXPECT_FALSE(replaceFileAtomicallyBy("/proc/book.xlsx", silent, &error));
    EXPECT_NE(error.code, ENOSPC);
    const int guessed = qor::platform::likelyWriteError("/proc/book.xlsx");
    EXPECT_TRUE(guessed == ENOTSUP || guessed == EACCES || guessed == EPERM) << guessed;
}

// A device chosen as the target is written into: renaming a file over it would remove the device
// for every other program. A link to the device comes first: should it be replaced, the device
// itself is never tried.
TEST_F(AtomicFile, ADeviceIsWrittenIntoAndNeverReplaced)
{
    for (const char* device : {"/dev/full", "/dev/null"})
        if (!fs::is_character_file(device)) GTEST_SKIP() << device << " is missing";
    ReplaceError error;
    const std::string link = path("full.pdf");
    fs::create_symlink("/dev/full", link);
    ASSERT_FALSE(replaceFileAtomically(link, "bytes", &error));
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(error.step, ReplaceStep::Write);
    EXPECT_EQ(error.code, ENOSPC);

    EXPECT_FALSE(replaceFileAtomically("/dev/full", "bytes", &error));
    EXPECT_EQ(error.code, ENOSPC);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_FALSE(fs::exists("/dev/full.tmp"));

    std::string given;
    const auto checkedFill = [&](const std::string& temporary, ReplaceError&) {
        given = temporary;
        std::ofstream out(temporary, std::ios::binary);
        out << "x";
        out.flush();
        return static_cast<bool>(out);
    };
    EXPECT_FALSE(replaceFileAtomicallyBy(link, checkedFill, &error));
    EXPECT_EQ(given, link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    EXPECT_TRUE(replaceFileAtomically("/dev/null", "bytes", &error)) << error.message;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists("/dev/null.tmp"));
}

// The unprivileged child of the permission tests above is an ordinary user on any machine that gives
// a process a user namespace with its ids mapped, whatever version of util-linux's unshare stands on
// the PATH.
TEST(UnprivilegedRun, AnUnshareOlderThanItsMapOptionsDoesNotStopTheRun)
{
    if (const std::string refusal = userNamespaceRefusal(); !refusal.empty())
        GTEST_SKIP() << "this machine gives a process no user namespace in which it is an ordinary user (" << refusal
                     << ")";
    TempFolder tools;
    tools.write("unshare", "#!/bin/sh\necho \"unshare: unrecognized option '--map-user=1000'\" >&2\nexit 1\n");
    ASSERT_EQ(::chmod(tools.file("unshare").c_str(), 0755), 0);
    const ScopedVariable path("PATH", tools.path() + ":" + std::getenv("PATH"));
    runUnprivileged("UnprivilegedRun.DISABLED_TheChildIsAnOrdinaryUserWhomPermissionsBind");
    EXPECT_FALSE(IsSkipped()) << "the machine allows user namespaces";
}

// A machine may give a process a user namespace and refuse it the map of its ids (a kernel or a
// security module that restricts unprivileged namespaces). The probe meets the refusal the runner
// meets, so a test that asks the probe skips where the runner would: both give the system's reason.
// A map of no ids, which the kernel refuses to every user, stands for that refusal.
TEST(UnprivilegedRun, TheProbeAndTheRunnerAgreeOnAChildRefusedItsMap)
{
    IdMaps refused = ordinaryUserMaps();
    refused.users = "1000 " + std::to_string(::geteuid()) + " 0";
    const std::string refusal = userNamespaceRefusal(refused);
    ASSERT_FALSE(refusal.empty()) << "the probe took a map of no ids";
    if (userNamespaceRefusal().empty()) {
        EXPECT_EQ(refusal, "/proc/self/uid_map: " + std::string(std::strerror(EINVAL)));
    }
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        runUnprivileged("UnprivilegedRun.DISABLED_TheChildIsAnOrdinaryUserWhomPermissionsBind", refused);
    }
    ASSERT_EQ(results.size(), 1);
    const testing::TestPartResult& result = results.GetTestPartResult(0);
    EXPECT_TRUE(result.skipped()) << result.message();
    EXPECT_NE(std::string(result.message()).find("(" + refusal + ")"), std::string::npos) << result.message();
}

TEST(UnprivilegedRun, DISABLED_TheChildIsAnOrdinaryUserWhomPermissionsBind)
{
    ASSERT_TRUE(unprivilegedChild())
        << "runs only as the child of UnprivilegedRun.AnUnshareOlderThanItsMapOptionsDoesNotStopTheRun";
    EXPECT_EQ(::geteuid(), 1000u);
    EXPECT_EQ(::getegid(), 1000u);
    TempFolder folder;
    folder.write("closed.txt", "not for anyone");
    ASSERT_EQ(::chmod(folder.file("closed.txt").c_str(), 0), 0);
    EXPECT_FALSE(std::ifstream(folder.file("closed.txt")).is_open()) << "a file without permissions refuses its owner";
}

}  // namespace
