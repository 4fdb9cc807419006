// The one writer of the files a user gets: a whole new file or the old one, and a failure that says
// in Russian which file and why.
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/user_file.h"
#include "unprivileged_run.h"
#include "platform/file_size_limit.h"
#include "temp_folder.h"

namespace {

TEST(UserFileCause, EachErrorNumberHasTheUsersWords)
{
    const struct {
        int code;
        const char* cause;
    } cases[] = {
        {ENOSPC, "Нет места на диске"},         {EDQUOT, "Нет места на диске"},
        {ENOENT, "Папка не найдена"},           {ENOTDIR, "Папка не найдена"},
        {EACCES, "Нет прав на запись"},         {EPERM, "Нет прав на запись"},
        {EROFS, "Диск только для чтения"},      {EFBIG, "Файл слишком велик для этого диска"},
        {EISDIR, "Это папка"}, {ENAMETOOLONG, "Слишком длинное имя файла"},
        {EIO, "Ошибка записи на диск"},         {0, "Ошибка записи на диск"},
    };
    for (const auto& c : cases) EXPECT_EQ(qor::writeCauseText(c.code), c.cause) << c.code;
    EXPECT_EQ(qor::writeFailureText("/media/флешка/КП.pdf", ENOSPC), "Нет места на диске — «/media/флешка/КП.pdf»");
}

TEST(UserFileWrite, AFailureNamesTheFileAndTheCauseAndKeepsTheOldFile)
{
    TempFolder folder("qor_user_file_");
    std::string error;
    const std::string missing = folder.file("нет/смета.xlsx");
    EXPECT_FALSE(qor::writeUserFile(missing, "bytes", error));
    EXPECT_EQ(error, "Папка не найдена — «" + missing + "»");

    const std::string kept = folder.file("лист.svg");
    folder.write("лист.svg", "old");
    {
        FileSizeLimit limit(2);  // the new file cannot be written whole
        EXPECT_FALSE(qor::writeUserFile(kept, "new", error));
    }
    EXPECT_EQ(error, "Файл слишком велик для этого диска — «" + kept + "»");
    EXPECT_EQ(TempFolder::read(kept), "old");

    ASSERT_TRUE(qor::writeUserFile(kept, "new", error)) << error;
    EXPECT_EQ(TempFolder::read(kept), "new");
    EXPECT_FALSE(std::filesystem::exists(kept + ".tmp"));
}

// The temporary file goes beside the target, so a folder without the write right refuses the write
// of a file that may be written, and the folder is named; a file that may not be written, in a folder
// that takes files, is named itself. Run in an unprivileged child, where permissions bind root too.
TEST(UserFileWrite, AFolderWithoutTheWriteRightIsNamed)
{
    runUnprivileged("UserFileWrite.DISABLED_AFolderWithoutTheWriteRightIsNamedInside");
}

TEST(UserFileWrite, DISABLED_AFolderWithoutTheWriteRightIsNamedInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of UserFileWrite.AFolderWithoutTheWriteRightIsNamed";
    TempFolder folder("qor_user_file_");
    std::string error;
    const std::string kept = folder.file("лист.svg");
    folder.write("лист.svg", "new");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(qor::writeUserFile(kept, "newer", error));
    EXPECT_EQ(error, "Нет прав на запись в папку «" + folder.path() + "»");
    EXPECT_EQ(TempFolder::read(kept), "new");
    EXPECT_EQ(qor::writeFailureText(kept, EACCES), error);
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(qor::writeFailureText(kept, EACCES), "Нет прав на запись — «" + kept + "»");
}

TEST(UserFileWrite, ALibraryFailureWithoutACodeIsExplainedByTheFolder)
{
    TempFolder folder("qor_user_file_");
    std::string error;
    const std::string missing = folder.file("нет/смета.xlsx");
    const auto library = [](const std::string&, qor::platform::ReplaceError& failure) {
        failure.message = "Error creating output xlsx file. Usually a permissions error.";
        return false;
    };
    EXPECT_FALSE(qor::writeUserFileBy(missing, library, error));
    EXPECT_EQ(error, "Папка не найдена — «" + missing + "»");
}

}  // namespace
