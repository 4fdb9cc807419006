#include "desktop/session/session_files.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "platform/file_size_limit.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

TEST(SessionFiles, PathsUnderTheFoldersUseForwardSlashesOnly)
{
    EXPECT_EQ(utf8FromPath(fs::path("C:\\Users\\Пётр\\proj.qor")), "C:/Users/Пётр/proj.qor");
    EXPECT_EQ(utf8FromPath(utf8Path("папка/файл.qor")), "папка/файл.qor");

    TempFolder folder;
    const Session session{testSessionConfig(folder)};
    EXPECT_EQ(dataPath(session, "packages/demo_santech.qorpk"),
              utf8FromPath(fs::path(folder.file("data")) / "packages" / "demo_santech.qorpk"));
    EXPECT_EQ(userPath(session, "session.json"), utf8FromPath(fs::path(folder.file("user")) / "session.json"));
}

TEST(SessionFiles, OnlyAnExistingRegularFileCounts)
{
    TempFolder folder;
    folder.write("ф.txt", "x");
    fs::create_directories(folder.file("папка"));
    fs::create_symlink(folder.file("ф.txt"), folder.file("link"));
    fs::create_symlink(folder.file("нет"), folder.file("dangling"));
    EXPECT_TRUE(isRegularFile(folder.file("ф.txt")));
    EXPECT_TRUE(isRegularFile(folder.file("link")));  // links are followed
    EXPECT_FALSE(isRegularFile(folder.file("dangling")));
    EXPECT_FALSE(isRegularFile(folder.file("папка")));
    EXPECT_FALSE(isRegularFile(folder.file("нет")));
    EXPECT_FALSE(isRegularFile(""));
}

TEST(SessionFiles, ReadsWholeFilesByteForByteAndLeavesTheTextOnFailure)
{
    TempFolder folder;
    std::string bytes("a\r\nб\0c", 7);
    bytes.append(100000, 'z');
    folder.write("д.bin", bytes);
    std::string text = "старое";
    std::string error;
    EXPECT_TRUE(readTextFile(folder.file("д.bin"), bytes.size(), text, error));
    EXPECT_EQ(text, bytes);
    text = "старое";
    EXPECT_FALSE(readTextFile(folder.file("нет.txt"), bytes.size(), text, error));
    EXPECT_EQ(text, "старое");
    EXPECT_EQ(error, "Файл «" + folder.file("нет.txt") + "» не открывается");
    // One byte past the cap is refused by the file's name and the cap.
    EXPECT_FALSE(readTextFile(folder.file("д.bin"), bytes.size() - 1, text, error));
    EXPECT_EQ(text, "старое");
    EXPECT_EQ(error, "Файл «" + folder.file("д.bin") + "» больше допустимого (до 100 006 байт)");
}

TEST(SessionFiles, WritingReplacesTheFileWholeAndNeverInPlace)
{
    TempFolder folder;
    const std::string path = folder.file("session.json");
    ASSERT_TRUE(writeTextFile(path, "first"));
    // A second name of the old file still shows the old bytes: the new text went into another file
    // that was renamed over the name, so no reader ever saw a half-written file.
    fs::create_hard_link(path, folder.file("old-link"));
    ASSERT_TRUE(writeTextFile(path, "second, longer"));
    EXPECT_EQ(TempFolder::read(path), "second, longer");
    EXPECT_EQ(TempFolder::read(folder.file("old-link")), "first");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // A failed write leaves the file as it was.
    {
        FileSizeLimit limit(4);
        EXPECT_FALSE(writeTextFile(path, "third"));
    }
    EXPECT_EQ(TempFolder::read(path), "second, longer");
    EXPECT_FALSE(writeTextFile(folder.file("нет/session.json"), "x"));
    EXPECT_FALSE(writeTextFile(folder.path(), "x"));
    EXPECT_TRUE(fs::is_directory(folder.path()));
}

TEST(SessionFiles, LocalTimeTextsAndTheClock)
{
    const std::string time = localTimeText("%H:%M");
    ASSERT_EQ(time.size(), 5u);
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(localTimeText("%d.%m %H:%M").size(), 11u);
    // Longer than the 31 bytes the buffer holds: nothing rather than a cut text.
    EXPECT_EQ(localTimeText("%Y-%m-%d %H:%M:%S %Y-%m-%d %H:%M:%S"), "");

    const std::int64_t before = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    const std::int64_t now = store::nowMs();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 1000);
}

}  // namespace
}  // namespace qor::desktop
