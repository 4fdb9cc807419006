/*
 * Follows a project from edit to file: the save state and its text, saving in place, the change
 * handler behind the history, and the recovery draft with its journal. A recorded change raises
 * documentVersion, sets dirty and drops caches, then goes to the draft if there is one. Saves are
 * checked from outside the session, by reading the file through separate connections. Several
 * tests set session fields directly to reach a state, so the order of those assignments and the
 * calls after them matters.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "desktop/session/session.h"
#include "desktop/session_edit_fixture.h"
#include "store/change_journal.h"
#include "store/schema.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;

/// A command that finds nothing to change.
struct NoChange : cmd::Command {
    std::string label() const override { return "ничего"; }
    void apply(model::Project&) override {}
    void revert(model::Project&) override {}
    // The false answer marks the step as having had no effect, which the history test below relies
    // on.
    bool applied() const override { return false; }
};

// Reads through its own read-only connection, so it sees what is in the file and not what the
// session holds. Gives an empty string when the query yields no row.
std::string nameInFile(const std::string& path)
{
    std::string error;
    store::Connection db = store::openDatabase(path, store::OpenMode::ReadOnly, error);
    store::Statement query(db.get(), "SELECT name FROM project");
    return query.step() ? query.columnText(0) : "";
}

// The states seen here are 0 without a project, 1 saved, 2 not saved in this run and 3 failed.
// State 2 has three wordings, depending on the draft setting and on whether the project came from
// a file.
TEST(SessionSaving, SaveStatesAndTheirTexts)
{
    TempFolder folder;
    Session session{testSessionConfig(folder, true)};
    EXPECT_EQ(session.saveState(), 0);
    EXPECT_EQ(session.saveStatusText(), "");

    session.newProject("Проект", 2700);
    const std::string roomId = addRoom(session, "Ванная");
    EXPECT_EQ(session.saveState(), 2);
    EXPECT_EQ(session.saveStatusText(), "Черновик · восстановится при запуске");
    // The text is worked out on each call, so flipping the setting is enough to change it; the
    // state stays 2.
    session.config.recoveryEnabled = false;
    EXPECT_EQ(session.saveStatusText(), "Не сохранено в файл");
    session.config.recoveryEnabled = true;

    std::string error;
    const std::string path = folder.file("проект.qor");
    ASSERT_TRUE(session.save(path, error)) << error;
    EXPECT_EQ(session.filePath, path);
    EXPECT_FALSE(session.dirty);
    ASSERT_EQ(session.savedTime.size(), 5u);
    EXPECT_EQ(session.saveState(), 1);
    EXPECT_EQ(session.saveStatusText(), "Сохранено " + session.savedTime);
    EXPECT_EQ(sessionState(session)["file"], path);

    ASSERT_TRUE(renameRoom(session, roomId, "Санузел"));
    EXPECT_EQ(session.saveState(), 2);

    // A background save that failed, collected by a save: failed until the next change is recorded.
    session.filePath = folder.file("нет/проект.qor");
    // Starting succeeds although the target folder does not exist; the write fails later, in the
    // background, and is reported when the next save collects it.
    ASSERT_TRUE(session.startSaveToFile(error)) << error;
    ASSERT_TRUE(session.save(path, error)) << error;
    EXPECT_TRUE(session.statusText.starts_with("Не сохранено: ")) << session.statusText;
    // The second save returned true for its own path, yet the state is 3, because the collected
    // failure takes precedence over that success.
    EXPECT_EQ(session.saveState(), 3);
    EXPECT_EQ(session.saveStatusText(), "Не сохранено");
    ASSERT_TRUE(renameRoom(session, roomId, "Ванная"));
    EXPECT_EQ(session.statusText, "");
    EXPECT_EQ(session.saveState(), 2);

    // An opened file, untouched, before any save in this run.
    std::vector<std::string> notices;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    EXPECT_EQ(session.saveState(), 2);
    EXPECT_EQ(session.saveStatusText(), "Открыт из файла");
}

TEST(SessionSaving, RefusedAndFailedSavesLeaveTheStateAlone)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    std::string error;
    // With no project open the two calls refuse for different reasons: save has a path and misses
    // the project, saveToCurrentFile reports the missing file path.
    EXPECT_FALSE(session.save(folder.file("p.qor"), error));
    EXPECT_EQ(error, "Проект не открыт");
    EXPECT_FALSE(session.saveToCurrentFile(error));
    EXPECT_EQ(error, "У проекта ещё нет файла — выберите «Сохранить как»");

    session.newProject("Проект", 2700);
    addRoom(session, "Ванная");
    // Saving does not create the missing folder. The failed path must not become filePath, or a
    // later save in place would aim at it.
    EXPECT_FALSE(session.save(folder.file("нет/p.qor"), error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(session.dirty);
    EXPECT_EQ(session.filePath, "");
    EXPECT_EQ(session.savedTime, "");
}

// Each case opens a good file, plants a marker row in it, alters it behind the session's back and
// then saves. The marker tells the two ways of saving apart: it survives a save in place and is
// gone from a file written anew.
TEST(SessionSaving, SavingInPlaceWritesAnewOnlyAMissingOrUpgradedFile)
{
    struct Case {
        const char* name;
        std::string sql;      ///< run on the saved file before the save; "missing" removes it
        bool saves;
        std::string error;    ///< the start of the error when refused
        bool markKept;        ///< the file's own meta row survives: saved in place
    };
    const std::vector<Case> cases = {
        {"in place", "", true, "", true},
        {"missing", "missing", true, "", false},
        {"upgraded", "PRAGMA user_version = 3", true, "", false},
        {"newer", "PRAGMA user_version = " + std::to_string(store::kSchemaVersion + 1), false,
         "Файл открыт только для чтения", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        Session session{testSessionConfig(folder)};
        const std::string path = folder.file("p.qor");
        writeProjectFile(path, projectWithRoom("p", "В файле", "Ванная"));
        std::vector<std::string> notices;
        std::string error;
        ASSERT_TRUE(session.openFile(path, notices, error)) << error;
        // Set directly, so the name read back shows whether the file holds the session's content
        // or its former one.
        session.project.name = "Из сессии";
        runSqlOn(path, "INSERT INTO meta VALUES('mark', 'kept')");
        if (c.sql == "missing") {
            fs::remove(path);
        } else if (!c.sql.empty()) {
            // The schema version changes after the file was opened, so the save has to look at the
            // file as it is now and not rely on what opening found.
            runSqlOn(path, c.sql);
        }
        const bool saved = session.saveToCurrentFile(error);
        EXPECT_EQ(saved, c.saves) << error;
        if (c.saves) {
            EXPECT_EQ(nameInFile(path), "Из сессии");
            EXPECT_FALSE(session.savedTime.empty());
        } else {
            EXPECT_TRUE(error.starts_with(c.error)) << error;
            EXPECT_EQ(nameInFile(path), "В файле");
            EXPECT_TRUE(session.savedTime.empty());
        }
        EXPECT_EQ(queryOn(path, "SELECT count(*) FROM meta WHERE key = 'mark'"), c.markKept ? 1 : 0);
        // Replacing a file of an older schema leaves a .bak file beside it.
        if (c.sql == "PRAGMA user_version = 3") {
            EXPECT_TRUE(fs::exists(path + ".bak"));
        }
    }
}

TEST(SessionSaving, AFileOfAnotherProgramIsNotOverwritten)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.newProject("Проект", 2700);
    // Two kinds of foreign file: 3000 bytes that are no database at all, and a valid SQLite
    // database with other tables. The empty string is a switch for the second kind, not file
    // content.
    for (const std::string& bytes : {std::string(3000, 'x'), std::string()}) {
        const std::string path = folder.file("чужой.qor");
        // Both turns use one path, and the SQL of the second could not run on the bytes left by
        // the first. Removing a file that does not exist is no error.
        fs::remove(path);
        if (bytes.empty())
            runSqlOn(path, "CREATE TABLE other(x); INSERT INTO other VALUES(1)");
        else
            folder.write("чужой.qor", bytes);
        const std::string before = TempFolder::read(path);
        // Assigned directly, because the path has to reach the save without passing through
        // openFile.
        session.filePath = path;
        std::string error;
        EXPECT_FALSE(session.saveToCurrentFile(error));
        EXPECT_NE(error.find("не файл проекта"), std::string::npos) << error;
        EXPECT_EQ(TempFolder::read(path), before);
    }
}

TEST(SessionSaving, EveryChangeRaisesTheVersionDropsCachesAndMarksTheProject)
{
    TempFolder folder;
    Session session{testSessionConfig(folder)};
    session.newProject("Проект", 2700);
    const std::string kept = addRoom(session, "Ванная");
    const std::string removed = addRoom(session, "Кухня");
    session.dirty = false;
    // Three entries go in, two for rooms and one for an id no room has. After the removal one is
    // left: the handler drops entries whose room is not in the project.
    for (const std::string& id : {kept, removed, std::string("gone")}) session.surfaceCache[id].stamp = 1;
    session.estimateCache = Session::EstimateCache{};
    const std::uint64_t version = session.documentVersion;
    ASSERT_TRUE(session.runTool("room.remove", {{"room", removed}}, "").ok);
    EXPECT_EQ(session.documentVersion, version + 1);
    EXPECT_TRUE(session.dirty);
    EXPECT_EQ(session.surfaceCache.size(), 1u);
    EXPECT_TRUE(session.surfaceCache.contains(kept));
    EXPECT_FALSE(session.estimateCache);

    // A step that changed nothing never reaches the handler.
    session.dirty = false;
    session.history->push(session.project, std::make_unique<NoChange>());
    EXPECT_EQ(session.documentVersion, version + 1);
    EXPECT_FALSE(session.dirty);
}

TEST(SessionSaving, AChangeWithoutADraftIsKeptInMemoryAndTheFailureShown)
{
    TempFolder folder;
    Session session{testSessionConfig(folder, true)};
    // A plain file under this name keeps the folder from being made. It must be in place before
    // newProject, which tries to create the draft.
    folder.write("user/drafts", "a file where the drafts folder belongs");
    session.newProject("Проект", 2700);
    EXPECT_FALSE(session.recovery);
    EXPECT_TRUE(session.statusText.starts_with("Файл восстановления не создан: ")) << session.statusText;
    EXPECT_EQ(session.saveState(), 3);
    // An entry without a room shows that the cache cleanup runs even when no draft can be written.
    session.surfaceCache["gone"].stamp = 1;
    const std::uint64_t version = session.documentVersion;
    ASSERT_FALSE(addRoom(session, "Ванная").empty());
    EXPECT_EQ(session.documentVersion, version + 1);
    EXPECT_TRUE(session.dirty);
    EXPECT_TRUE(session.surfaceCache.empty());
    // The change tried to create the draft again and failed again, so the message stays.
    EXPECT_TRUE(session.statusText.starts_with("Файл восстановления не создан: "));

    // The next change after the way is clear creates the draft and clears the failure.
    fs::remove(folder.file("user/drafts"));
    ASSERT_FALSE(addRoom(session, "Кухня").empty());
    ASSERT_TRUE(session.recovery);
    EXPECT_EQ(session.statusText, "");
    EXPECT_EQ(sessionState(session)["clean"], false);
}

TEST(SessionSaving, WaitingJournalEntriesAreWrittenWhenTheirTimeHasCome)
{
    TempFolder folder;
    Session session{testSessionConfig(folder, true)};
    session.newProject("Проект", 2700);
    ASSERT_TRUE(session.recovery);
    // With the limit at 100, one added room does not trigger a write by count, which leaves
    // elapsed time as the trigger.
    session.recovery->journal->limits.maxChanges = 100;  // as after a failed write: entries wait
    ASSERT_FALSE(addRoom(session, "Ванная").empty());
    const std::string draft = session.recoveryPath();
    EXPECT_EQ(queryOn(draft, "SELECT count(*) FROM command_log"), 0);
    // The time is passed in, so the test can move five seconds ahead without sleeping. At now the
    // entry is still too young; at now + 5000 its wait is over.
    const std::int64_t now = store::nowMs();
    session.flushRecovery(now);
    EXPECT_EQ(queryOn(draft, "SELECT count(*) FROM command_log"), 0);
    session.flushRecovery(now + 5000);
    EXPECT_EQ(queryOn(draft, "SELECT count(*) FROM command_log"), 1);
}

}  // namespace
}  // namespace qor::desktop
