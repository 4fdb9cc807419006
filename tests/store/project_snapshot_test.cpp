// The copy of a project file that goes to the cloud: one committed state of the file, also while
// another connection is in the middle of rewriting it.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "sample_project.h"
#include "store/project_file.h"
#include "store/project_snapshot.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::store {
namespace {

std::string snapshotTestValue(const std::string& path)
{
    std::string error;
    Connection db = openDatabase(path, OpenMode::ReadOnly, error);
    if (!db) return "<" + error + ">";
    Statement read(db.get(), "SELECT value FROM kept WHERE id = 1");
    return read.step() ? read.columnText(0) : "<no row>";
}

TEST(ProjectSnapshot, TheCopyHoldsTheLastCommittedStateWhileAWriteIsUnderWay)
{
    TempFolder folder("qor_snapshot_");
    const std::string source = folder.file("проект.qor");
    std::string error;
    Connection writer = openDatabase(source, OpenMode::Create, error);
    ASSERT_TRUE(writer) << error;
    ASSERT_TRUE(execSql(writer.get(), "CREATE TABLE kept (id INTEGER PRIMARY KEY, value TEXT);"
                                      "INSERT INTO kept VALUES (1, 'saved');", error)) << error;
    // A save in progress: its change is made but not committed.
    ASSERT_TRUE(execSql(writer.get(), "BEGIN IMMEDIATE;"
                                      "UPDATE kept SET value = 'half-written' WHERE id = 1;", error)) << error;

    const std::string copy = folder.file("upload.qor");
    ASSERT_TRUE(snapshotProjectFile(source, copy, error)) << error;
    EXPECT_EQ(snapshotTestValue(copy), "saved");
    ASSERT_TRUE(execSql(writer.get(), "COMMIT", error)) << error;
    EXPECT_EQ(snapshotTestValue(copy), "saved");

    ASSERT_TRUE(snapshotProjectFile(source, folder.file("second.qor"), error)) << error;
    EXPECT_EQ(snapshotTestValue(folder.file("second.qor")), "half-written");
}

TEST(ProjectSnapshot, AFailedCopyLeavesNoFile)
{
    TempFolder folder("qor_snapshot_");
    const std::string copy = folder.file("upload.qor");
    std::string error;
    EXPECT_FALSE(snapshotProjectFile(folder.file("нет.qor"), copy, error));
    EXPECT_TRUE(error.starts_with("Не удалось снять копию проекта для отправки: ")) << error;
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// A project saved into a folder that is not there says so in the user's words, naming the file.
TEST(ProjectFileMessages, AProjectSavedIntoAMissingFolderSaysWhy)
{
    TempFolder folder("qor_snapshot_");
    const std::string path = folder.file("нет/проект.qor");
    std::string error;
    EXPECT_FALSE(createProjectFile(path, testing::sampleProject(), testing::sampleCatalog(), error));
    EXPECT_EQ(error, "Не удалось создать файл «" + path + "»: Папка не найдена");
}

}  // namespace
}  // namespace qor::store
