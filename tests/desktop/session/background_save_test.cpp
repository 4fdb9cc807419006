/*
 * Saves projects to real files in a temporary folder and reads them back through SQLite, so the
 * checks rest on what is on disk as well as on the returned text. The first test calls the save
 * task directly; an empty string from it means success, anything else is the message for the user.
 * The others go through a session, which starts one save, hands its result out once and decides
 * whether the project still counts as changed. Order matters there: a save is started, its result
 * is taken or noted, and then the next one can start.
 */
#include "desktop/session/background_save.h"

#include <filesystem>

#include <sqlite3.h>

#include "desktop/session/session.h"
#include "desktop/session_fixture.h"
#include "store/project_file.h"
#include "store/schema.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"

namespace qor::desktop {
namespace {

// The id is the same for every project, so the name alone tells which save last reached the file.
model::Project namedProject(const std::string& name)
{
    model::Project project;
    project.id = "p";
    project.name = name;
    project.rooms = {model::rectRoom("Ванная", 2000, 1500, 2700)};
    return project;
}

// The job shares ownership of a const project and an empty catalogue, so it can be passed as a
// temporary and still hold what it writes.
SaveJob jobFor(const std::string& path, const std::string& name)
{
    return {path, std::make_shared<const model::Project>(namedProject(name)), std::make_shared<const model::Catalog>(),
            "1:1", {}, {}};
}

// Gives an empty string when the query yields no row, so a lost project shows up as a failed
// comparison of names.
std::string projectName(const std::string& path)
{
    std::string error;
    store::Connection db = store::openDatabase(path, store::OpenMode::ReadOnly, error);
    store::Statement query(db.get(), "SELECT name FROM project");
    return query.step() ? query.columnText(0) : "";
}

// Opens the file with plain SQLite and not through the store, which lets the test put any version
// number into it. A failed ASSERT_EQ leaves this helper only; the calling test goes on.
void runSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string error;
    EXPECT_TRUE(store::execSql(db, sql, error)) << error;
    sqlite3_close(db);
}

// One file passes through all the states in turn, so the steps depend on each other: the refused
// saves near the end are recognised by the name left from the last successful one.
TEST(SaveTask, SavesIntoTheFileOrWritesItAnewOnlyWhereNothingIsLost)
{
    TempFolder folder;
    const std::string path = folder.file("p.qor");
    std::string error;
    EXPECT_EQ(saveTask(jobFor(path, "Первый")), "");  // nothing there: written anew
    EXPECT_EQ(projectName(path), "Первый");
    // A row that no job supplies. It would vanish if the file were written anew, so finding it
    // after the second save proves that the save went into the existing file.
    runSql(path, "INSERT INTO meta VALUES('mark', 'kept')");
    EXPECT_EQ(saveTask(jobFor(path, "Второй")), "");  // saved into the same file
    EXPECT_EQ(projectName(path), "Второй");
    {
        store::Connection db = store::openDatabase(path, store::OpenMode::ReadOnly, error);
        EXPECT_EQ(store::queryInt(db.get(), "SELECT count(*) FROM meta WHERE key = 'mark'"), 1);
    }

    // Not a project file, or no database at all: replaced.
    folder.write("text.qor", std::string(3000, 'x'));
    EXPECT_EQ(saveTask(jobFor(folder.file("text.qor"), "Из текста")), "");
    EXPECT_EQ(projectName(folder.file("text.qor")), "Из текста");

    // Upgraded by this open: written anew, the original kept as ".bak".
    runSql(path, "PRAGMA user_version = 3");
    EXPECT_EQ(saveTask(jobFor(path, "Третий")), "");
    EXPECT_EQ(projectName(path), "Третий");
    EXPECT_TRUE(std::filesystem::exists(path + ".bak"));

    // A file of a newer program is not downgraded.
    runSql(path, "PRAGMA user_version = " + std::to_string(store::kSchemaVersion + 1));
    EXPECT_EQ(saveTask(jobFor(path, "Четвёртый")), "Файл открыт только для чтения");
    EXPECT_EQ(projectName(path), "Третий");

    // A busy file is left alone with the open's message.
    runSql(path, "PRAGMA user_version = " + std::to_string(store::kSchemaVersion));
    // This second connection has to stay open with its exclusive transaction during the save, or
    // the file would not be busy.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_TRUE(store::execSql(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", error)) << error;
    EXPECT_EQ(saveTask(jobFor(path, "Пятый")),
              "Файл «" + path + "» занят другой программой — закройте её и повторите");
    store::execSql(other, "ROLLBACK", error);
    // In exclusive locking mode SQLite keeps the file lock after the transaction ends, so the
    // ROLLBACK is not enough: the connection must be closed before the name can be read back.
    sqlite3_close(other);
    EXPECT_EQ(projectName(path), "Третий");

    // A folder that does not exist: the failure comes back as text.
    EXPECT_NE(saveTask(jobFor(folder.file("none/p.qor"), "x")), "");
}

TEST(SessionSave, OneSaveAtATimeAndChangesDuringItKeepTheProjectUnsaved)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.project = namedProject("Проект");
    session.projectOpen = true;
    std::string error;
    EXPECT_FALSE(session.startSaveToFile(error));
    EXPECT_EQ(error, "У проекта ещё нет файла — выберите «Сохранить как»");
    // Neither refusal above started anything, so there is no result to take.
    EXPECT_FALSE(session.takeSaveResult(error, true));

    session.filePath = folder.file("p.qor");
    session.dirty = true;
    ASSERT_TRUE(session.startSaveToFile(error)) << error;
    EXPECT_FALSE(session.startSaveToFile(error));
    EXPECT_EQ(error, "Файл уже записывается");
    ++session.documentVersion;  // a change while the save runs
    ASSERT_TRUE(session.takeSaveResult(error, true));
    EXPECT_EQ(error, "");
    // The save succeeded, but it wrote the version before the increment. Clearing the flag here
    // would lose the later change.
    EXPECT_TRUE(session.dirty);
    // A result is handed out once; asking again finds nothing.
    EXPECT_FALSE(session.takeSaveResult(error, true));

    ASSERT_TRUE(session.startSaveToFile(error)) << error;
    // Nothing changed during this second save, so noting its result clears the unsaved flag and
    // sets the time of saving.
    session.noteSaveResult();
    EXPECT_FALSE(session.dirty);
    EXPECT_EQ(session.statusText, "");
    EXPECT_FALSE(session.savedTime.empty());
}

TEST(SessionSave, FailedSavesWaitLongerEachTimeAndReportEachTextOnce)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.project = namedProject("Проект");
    session.projectOpen = true;
    session.filePath = folder.file("none/p.qor");
    session.dirty = true;
    std::string error;
    // Each save fails because the folder "none" does not exist yet. The assertions return from the
    // lambda only, which is why it has no return value.
    const auto failOnce = [&] {
        ASSERT_TRUE(session.startSaveToFile(error)) << error;
        ASSERT_TRUE(session.takeSaveResult(error, true));
        ASSERT_NE(error, "");
    };
    std::int64_t before = store::nowMs();
    failOnce();
    const std::int64_t first = session.saveRetry.notBeforeMs;
    EXPECT_GE(first - before, 1000);
    // The pause ends exactly at the stored time: 10 ms before it a retry is not due, at the time
    // itself it is.
    EXPECT_FALSE(session.saveRetryDue(first - 10));
    EXPECT_TRUE(session.saveRetryDue(first));
    EXPECT_TRUE(session.shouldShowSaveError(error));
    // The repeated failure below must give the same text to be held back, so no temporary file
    // name may appear in it.
    EXPECT_EQ(error.find(".tmp-"), std::string::npos) << error;
    before = store::nowMs();
    failOnce();
    EXPECT_GE(session.saveRetry.notBeforeMs - before, 2000);  // twice the first pause
    EXPECT_FALSE(session.shouldShowSaveError(error));
    // With the two above this makes ten failures. Doubling from 1 s without a limit would give 512
    // s for the tenth, so the bounds below show a ceiling of 60 s, with 10 s left for the running
    // time of the test.
    for (int i = 0; i < 8; ++i) failOnce();
    EXPECT_LE(session.saveRetry.notBeforeMs - store::nowMs(), 60000);
    EXPECT_GT(session.saveRetry.notBeforeMs - store::nowMs(), 50000);
    EXPECT_TRUE(session.dirty);
    EXPECT_EQ(session.filePath, folder.file("none/p.qor"));

    ++session.documentVersion;  // a new change may be saved at once
    EXPECT_TRUE(session.saveRetryDue(store::nowMs()));
    std::filesystem::create_directories(folder.file("none"));
    ASSERT_TRUE(session.startSaveToFile(error));
    session.noteSaveResult();
    // A success clears the count of failures, so a later failure starts from the short pause
    // again.
    EXPECT_EQ(session.saveRetry.failures, 0);
    EXPECT_TRUE(session.shouldShowSaveError("Новая ошибка"));
}

TEST(SessionSave, TheStampChangesOnlyWithTheCatalogue)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    // The stamp ends with a colon and the catalogue version. Raising the version from 1 to 2 may
    // change that last character and nothing before it.
    const std::string stamp = session.skuStamp();
    EXPECT_EQ(session.skuStamp(), stamp);
    EXPECT_GE(session.journalUserNumber, std::uint64_t{1} << 40);
    EXPECT_TRUE(stamp.ends_with(":1"));
    ++session.catalogVersion;
    EXPECT_EQ(session.skuStamp(), stamp.substr(0, stamp.size() - 1) + "2");
}

}  // namespace
}  // namespace qor::desktop
