/*
 * Checks that unsaved work survives a crash. While a project is open the session keeps a draft, a
 * database with a snapshot and a journal of later edits, and a state file that says whether it
 * ended cleanly. A crash is imitated by destroying a session without closing it. The next session
 * on the same folder reads the state file and offers the draft, which is then restored, discarded
 * or carried along. The order of steps matters throughout, because a draft may go only once its
 * content is held elsewhere or has been given up.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "base/content_files.h"
#include "desktop/session/session.h"
#include "desktop/session/session_recovery.h"
#include "desktop/session_edit_fixture.h"
#include "desktop/shell_tools.h"
#include "test_data.h"

namespace qor::desktop {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The path of the user folder's file, as the session writes it.
std::string userFile(const TempFolder& folder, const std::string& relative)
{
    // Joined through fs::path and then converted, so that the text can be compared directly with
    // the paths the session reports.
    return utf8FromPath(fs::path(folder.file("user")) / relative);
}

/// A session that edits a new project three times (one journal row each) and is then destroyed
/// without closing, as in a crash; the draft's path.
std::string crashAfterThreeEdits(const TempFolder& folder)
{
    // The path to return is read before the session is destroyed at the end of the function. No
    // call to closeProject comes first, so the state file still says that the program was running.
    Session session{testSessionConfig(folder, true)};
    session.newProject("Черновик", 2700);
    const std::string roomId = addRoom(session, "Ванная");
    // The edits are adding, renaming and adding again. Creating the project is not journalled,
    // which is why the tests below expect 3 rows.
    EXPECT_TRUE(renameRoom(session, roomId, "Санузел"));
    EXPECT_FALSE(addRoom(session, "Кухня").empty());
    return session.recoveryPath();
}

TEST(SessionRecovery, WhatTheStateFileOffersAtStart)
{
    // One content of the state file with the draft it should lead to. USER and DATA stand for the
    // real folders, which are known only once the test runs.
    struct Case {
        const char* name;
        std::string state;  ///< "session.json"; "-" for none
        std::string offered;  ///< the draft on offer, relative to the user folder; empty: none
    };
    const std::string a = "drafts/a.qor";
    // The rule behind the table: only a "clean" that is exactly false makes the record itself the
    // offer, with "recovery.qor" as the default path. Otherwise an object under "pending" is
    // offered, if there is one. The text "no" or a missing value does not count as a crash.
    // Whatever is chosen must still exist and lie in a permitted place.
    const std::vector<Case> cases = {
        {"no file", "-", ""},
        {"not JSON", "{", ""},
        {"no object", "[]", ""},
        {"crashed", R"({"clean": false, "recovery": "USER/drafts/a.qor", "name": "Н"})", a},
        {"clean missing, no pending", R"({"recovery": "USER/drafts/a.qor"})", ""},
        {"clean missing, pending", R"({"pending": {"recovery": "USER/drafts/a.qor"}})", a},
        {"clean with pending", R"({"clean": true, "pending": {"recovery": "USER/drafts/a.qor"}})", a},
        {"clean with pending text", R"({"clean": true, "pending": "USER/drafts/a.qor"})", ""},
        {"crashed over pending", R"({"clean": false, "recovery": "USER/recovery.qor", "pending": {"recovery": "USER/drafts/a.qor"}})",
         "recovery.qor"},
        {"crashed without path", R"({"clean": false})", "recovery.qor"},
        {"clean of another type", R"({"clean": "no", "recovery": "USER/drafts/a.qor"})", ""},
        {"path of another type", R"({"clean": false, "recovery": 5})", ""},
        {"draft gone", R"({"clean": false, "recovery": "USER/drafts/gone.qor"})", ""},
        // Only the user folder's "recovery.qor" and ".qor" files directly in its "drafts" are drafts.
        {"other file of the user folder", R"({"clean": false, "recovery": "USER/other.qor"})", ""},
        {"file of the data folder", R"({"clean": false, "recovery": "DATA/x.qor"})", ""},
        {"deeper in drafts", R"({"clean": false, "recovery": "USER/drafts/sub/b.qor"})", ""},
        {"not a draft name", R"({"clean": false, "recovery": "USER/drafts/c.txt"})", ""},
        {"out by a step up", R"({"clean": false, "recovery": "USER/drafts/../other.qor"})", ""},
        {"pending outside", R"({"clean": true, "pending": {"recovery": "DATA/x.qor"}})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The files outside the permitted places exist too, so those cases are refused for where
        // they lie and not because nothing is there.
        for (const std::string file : {"user/drafts/a.qor", "user/recovery.qor", "user/other.qor", "data/x.qor",
                                       "user/drafts/sub/b.qor", "user/drafts/c.txt"})
            folder.write(file, "draft");
        std::string state = c.state;
        // Puts the real folders in place of the marks. Both marks are four characters long, hence
        // the fixed 4.
        for (const auto& [mark, dir] : {std::pair{"USER", "user"}, std::pair{"DATA", "data"}})
            for (std::size_t p = state.find(mark); p != std::string::npos; p = state.find(mark))
                state.replace(p, 4, utf8FromPath(fs::path(folder.file(dir))));
        if (c.state != "-") folder.write("user/session.json", state);
        const Session session{testSessionConfig(folder, true)};
        if (c.offered.empty()) {
            EXPECT_FALSE(session.pendingRecovery);
            continue;
        }
        ASSERT_TRUE(session.pendingRecovery);
        EXPECT_EQ(session.pendingRecovery->value("recovery", ""), userFile(folder, c.offered));
        // In the case "crashed over pending" the record contains an older offer. It is left out of
        // the new one, or offers would nest deeper with each crash.
        EXPECT_FALSE(session.pendingRecovery->contains("pending"));
        EXPECT_TRUE(fs::exists(folder.file("user/drafts/a.qor")));  // an older draft stays untouched
    }

    // Recovery switched off: nothing is read.
    TempFolder folder;
    // Without a path in the state, "recovery.qor" would be the default, so the draft is in place
    // and only the switch prevents an offer.
    folder.write("user/recovery.qor", "draft");
    folder.write("user/session.json", R"({"clean": false})");
    EXPECT_FALSE(Session{testSessionConfig(folder, false)}.pendingRecovery);
}

// A state file nested far deeper than the program writes offers nothing: a deep enough one used to
// exhaust the stack while the record was copied.
TEST(SessionRecovery, ADeeplyNestedStateFileOffersNothing)
{
    const std::string shallow = TempFolder::read(testDataFolder() + "/desktop/hostile/deep_session.json");
    // The brackets are balanced, so the text is valid JSON and can be turned down for its depth
    // alone.
    const std::string deep = R"({"clean":true,"pending":{"name":)" + std::string(200000, '[') +
                             std::string(200000, ']') + "}}";
    for (const std::string& state : {shallow, deep}) {
        TempFolder folder;
        // Gives the session a draft it could offer, so that an empty result comes from the state
        // file and not from an empty folder.
        folder.write("user/recovery.qor", "draft");
        folder.write("user/session.json", state);
        const Session session{testSessionConfig(folder, true)};
        EXPECT_FALSE(session.pendingRecovery);
    }
}

TEST(SessionRecovery, TheOfferShowsTheRecordAndTheDraftsJournal)
{
    TempFolder folder;
    Session session{testSessionConfig(folder, true)};
    // With nothing pending, asking is harmless and restoring is refused with a message.
    EXPECT_FALSE(session.readRecoveryInfo().available);
    std::vector<std::string> notices;
    std::string error;
    EXPECT_FALSE(session.restoreRecovery(notices, error));
    EXPECT_EQ(error, "Нечего восстанавливать");

    const std::string draft = userFile(folder, "drafts/d.qor");
    fs::create_directories(folder.file("user/drafts"));
    writeProjectFile(draft, projectWithRoom("d", "Проект", "Ванная"));
    // The row is added after the project was written, so it counts as one change since the
    // snapshot.
    runSqlOn(draft, "INSERT INTO command_log(id, type, name, payload, ts) VALUES('a', 'room.remove', 'x', '{}', 0)");
    // The record is set by hand to try incomplete data. The name has the wrong type and is shown
    // as empty. There is no "changedTime", so it is taken from the end of "changedAt": "07.03
    // 14:05" gives "14:05".
    session.pendingRecovery = json{{"recovery", draft}, {"name", 5}, {"changedAt", "07.03 14:05"}, {"file", "f.qor"}};
    const RecoveryInfo info = session.readRecoveryInfo();
    EXPECT_TRUE(info.available);
    EXPECT_EQ(info.name, "");
    EXPECT_EQ(info.file, "f.qor");
    EXPECT_EQ(info.changedAt, "07.03 14:05");
    EXPECT_EQ(info.changedTime, "14:05");
    EXPECT_EQ(info.journalEntries, 1);
    EXPECT_EQ(info.path, draft);

    // The record is still pending, but its draft is no longer a database. The offer depends on
    // both, so it must disappear.
    folder.write("user/drafts/d.qor", std::string(3000, 'x'));  // no longer opens
    EXPECT_FALSE(session.readRecoveryInfo().available);
}

// The full round: three edits, a crash, the offer, the restoring. The result stays dirty because
// the user has not yet saved it to a file.
TEST(SessionRecovery, ACrashIsOfferedRestoredWithItsChangesAndStaysDirty)
{
    TempFolder folder;
    const std::string draft = crashAfterThreeEdits(folder);
    EXPECT_TRUE(draft.starts_with(userFile(folder, "drafts/")));

    Session session{testSessionConfig(folder, true)};
    ASSERT_TRUE(session.pendingRecovery);
    const RecoveryInfo info = session.readRecoveryInfo();
    ASSERT_TRUE(info.available);
    EXPECT_EQ(info.name, "Черновик");
    // The project was never saved, so there is no file to name.
    EXPECT_EQ(info.file, "");
    EXPECT_EQ(info.journalEntries, 3);
    // The time depends on the clock, so only its length is checked, as in "14:05".
    EXPECT_EQ(info.changedTime.size(), 5u);
    EXPECT_EQ(info.path, draft);

    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices[0], "Восстановлено изменений после последнего снимка: 3");
    // Two rooms and the new name of the first show that the journal was replayed in order: the
    // renaming needs the room added before it.
    ASSERT_EQ(session.project.rooms.size(), 2u);
    EXPECT_EQ(session.project.rooms[0].name, "Санузел");
    EXPECT_EQ(session.project.rooms[1].name, "Кухня");
    EXPECT_TRUE(session.dirty);
    EXPECT_FALSE(session.pendingRecovery);
    EXPECT_EQ(session.filePath, "");
    // The same project id: the fresh snapshot took the old draft's place.
    EXPECT_EQ(session.recoveryPath(), draft);
    // The replayed edits are part of the new snapshot. Rows left in the journal would be applied a
    // second time after another crash.
    EXPECT_EQ(queryOn(draft, "SELECT count(*) FROM command_log"), 0);
    EXPECT_FALSE(sessionState(session).contains("pending"));
    // Restoring opens a project, so the state counts as running again and a second crash would be
    // offered as well.
    EXPECT_EQ(sessionState(session)["clean"], false);
}

TEST(SessionRecovery, ARestoredProjectIsDirtyOnlyWithChangesOrWithoutAFile)
{
    TempFolder folder;
    const std::string path = folder.file("файл.qor");
    // The id has the shape of a UUID, so the project gets a draft of its own and not the shared
    // "recovery.qor".
    writeProjectFile(path, projectWithRoom("3f2a9c1e-0000-4000-8000-000000000001", "С файлом", "Ванная"));
    {
        // The inner block ends the session before the next one starts. Opening a file is enough to
        // leave a draft, even without an edit.
        Session crashed{testSessionConfig(folder, true)};
        std::vector<std::string> notices;
        std::string error;
        ASSERT_TRUE(crashed.openFile(path, notices, error)) << error;
    }
    {
        Session session{testSessionConfig(folder, true)};
        std::vector<std::string> notices;
        std::string error;
        ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
        EXPECT_EQ(notices.at(0), "Восстановлено изменений после последнего снимка: 0");
        // No change was replayed and the file still holds this state, so there is nothing to save.
        EXPECT_FALSE(session.dirty);
        EXPECT_EQ(session.filePath, path);
        EXPECT_EQ(session.project.name, "С файлом");
        session.newProject("Без файла", 2700);  // then a crash with no change at all
    }
    Session session{testSessionConfig(folder, true)};
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
    EXPECT_EQ(session.project.name, "Без файла");
    // Also without a single change, but this project exists nowhere except in its draft, so it
    // must count as unsaved.
    EXPECT_TRUE(session.dirty);
}

TEST(SessionRecovery, TheRestoredDraftStaysUntilANewDraftHoldsTheProject)
{
    TempFolder folder;
    const std::string id = "3f2a9c1e-0000-4000-8000-000000000003";
    // A folder that already has the new draft's name keeps the session from creating a file there.
    fs::create_directories(folder.file("user/drafts/" + id + ".qor"));  // the new draft cannot be made
    writeProjectFile(userFile(folder, "recovery.qor"), projectWithRoom(id, "Проект", "Ванная"));
    // No path is given, so the offer falls back to "recovery.qor", written just above.
    folder.write("user/session.json", R"({"clean": false})");
    Session session{testSessionConfig(folder, true)};
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
    // The project opens all the same, with the missing protection reported in the status text and
    // not as an error.
    EXPECT_FALSE(session.recovery);
    EXPECT_TRUE(session.statusText.starts_with("Файл восстановления не создан: ")) << session.statusText;
    // This draft is now the only copy on disk. Deleting it as soon as it was read would lose the
    // project in another crash.
    EXPECT_TRUE(fs::exists(userFile(folder, "recovery.qor")));
}

TEST(SessionRecovery, DiscardingDeletesTheOfferedDraftButNeverTheOpenOne)
{
    TempFolder folder;
    // Not const, because the second half makes another crash and uses the variable again.
    std::string draft = crashAfterThreeEdits(folder);
    {
        Session session{testSessionConfig(folder, true)};
        ASSERT_TRUE(session.pendingRecovery);
        // No project is open here, so the state returns to clean and the next start has nothing to
        // offer.
        session.discardRecovery();
        EXPECT_FALSE(session.pendingRecovery);
        EXPECT_FALSE(fs::exists(draft));
        EXPECT_EQ(sessionState(session)["clean"], true);
        EXPECT_FALSE(sessionState(session).contains("pending"));
    }
    EXPECT_FALSE(Session{testSessionConfig(folder, true)}.pendingRecovery);

    draft = crashAfterThreeEdits(folder);
    Session session{testSessionConfig(folder, true)};
    // The new project has another id and with it another draft, so the offered one can stay beside
    // it.
    session.newProject("Другой", 2700);
    // While the offer stands, every state write carries it.
    EXPECT_EQ(sessionState(session)["pending"]["recovery"], draft);
    // Only the offered draft goes. The open project's draft remains, and the state stays at not
    // clean because that project is still being edited.
    session.discardRecovery();
    EXPECT_FALSE(fs::exists(draft));
    EXPECT_TRUE(fs::exists(session.recoveryPath()));
    EXPECT_EQ(sessionState(session)["clean"], false);
}

TEST(SessionRecovery, ClosingADirtyProjectKeepsItsDraftForTheNextStart)
{
    TempFolder folder;
    std::string draft;
    {
        Session session{testSessionConfig(folder, true)};
        session.newProject("Несохранённый", 2700);
        ASSERT_FALSE(addRoom(session, "Ванная").empty());
        // Taken before closing, since it is needed afterwards to look for the file.
        draft = session.recoveryPath();
        session.closeProject();
        EXPECT_TRUE(fs::exists(draft));
        EXPECT_EQ(sessionState(session)["clean"], true);
        // The program ended properly, so "clean" is true, and the unsaved work is passed on under
        // "pending". That is the combination the table above calls "clean with pending".
        EXPECT_EQ(sessionState(session)["pending"]["recovery"], draft);
    }
    {
        Session session{testSessionConfig(folder, true)};
        const RecoveryInfo info = session.readRecoveryInfo();
        EXPECT_TRUE(info.available);
        EXPECT_EQ(info.name, "Несохранённый");
        // One edit, the added room. Closing left the journal as it was and did not fold it into
        // the snapshot.
        EXPECT_EQ(info.journalEntries, 1);
        std::vector<std::string> notices;
        std::string error;
        ASSERT_TRUE(session.restoreRecovery(notices, error)) << error;
        EXPECT_EQ(session.project.rooms.size(), 1u);
        // Closing while discarding: the draft goes and nothing is offered.
        session.closeDiscarding();
        // Giving the work up on purpose removes the draft, unlike an ordinary close of the same
        // unsaved project.
        EXPECT_FALSE(fs::exists(draft));
        EXPECT_FALSE(sessionState(session).contains("pending"));
    }
    EXPECT_FALSE(Session{testSessionConfig(folder, true)}.pendingRecovery);

    // A saved project closes without leaving a draft behind.
    Session session{testSessionConfig(folder, true)};
    session.newProject("Сохранённый", 2700);
    addRoom(session, "Ванная");
    std::string error;
    ASSERT_TRUE(session.save(folder.file("p.qor"), error)) << error;
    // Saving does not end the draft: the project stays open and still needs one. It is the closing
    // that deletes it.
    draft = session.recoveryPath();
    session.closeProject();
    EXPECT_FALSE(fs::exists(draft));
    EXPECT_FALSE(sessionState(session).contains("pending"));
}

// The file and the offered draft belong to the same project id, so both claim the same draft name.
// Opening the file must not overwrite the changes that are on offer.
TEST(SessionRecovery, OpeningTheProjectWhoseDraftIsOfferedKeepsThatDraft)
{
    TempFolder folder;
    const std::string path = folder.file("p.qor");
    writeProjectFile(path, projectWithRoom("3f2a9c1e-0000-4000-8000-000000000002", "Проект", "Ванная"));
    std::string draft;
    std::vector<std::string> notices;
    std::string error;
    {
        Session crashed{testSessionConfig(folder, true)};
        ASSERT_TRUE(crashed.openFile(path, notices, error)) << error;
        // Two renamings in a row. The last name, "Душевая", shows later that both were kept and
        // replayed in order.
        ASSERT_TRUE(renameRoom(crashed, crashed.project.rooms[0].id, "Санузел"));
        ASSERT_TRUE(renameRoom(crashed, crashed.project.rooms[0].id, "Душевая"));
        draft = crashed.recoveryPath();
    }
    Session session{testSessionConfig(folder, true)};
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    EXPECT_EQ(session.recoveryPath(), draft);
    // The usual name now belongs to a fresh draft without changes. The two edits must therefore be
    // in the file that was moved.
    EXPECT_EQ(queryOn(draft, "SELECT count(*) FROM command_log"), 0);
    // The offered draft was moved aside within "drafts", with its changes.
    const RecoveryInfo info = session.readRecoveryInfo();
    ASSERT_TRUE(info.available);
    EXPECT_NE(info.path, draft);
    // The new place has to be directly in "drafts", because the next start would refuse an offer
    // lying elsewhere.
    EXPECT_EQ(utf8FromPath(utf8Path(info.path).parent_path()), userFile(folder, "drafts"));
    EXPECT_EQ(info.journalEntries, 2);
    // The state file must name the new place. With the old path, the next start would offer the
    // wrong draft or none.
    EXPECT_EQ(sessionState(session)["pending"]["recovery"], info.path);

    // Closed untouched, the project leaves the offer standing for the next start, which restores it.
    session.closeProject();
    // The session's own draft had no unsaved changes and goes with it, while the moved one stays.
    EXPECT_FALSE(fs::exists(draft));
    Session next{testSessionConfig(folder, true)};
    EXPECT_EQ(next.readRecoveryInfo().path, info.path);
    ASSERT_TRUE(next.restoreRecovery(notices, error)) << error;
    EXPECT_EQ(notices.at(0), "Восстановлено изменений после последнего снимка: 2");
    EXPECT_EQ(next.project.rooms.at(0).name, "Душевая");
    // The moved copy is deleted once the restored project has a draft under its usual name again,
    // so the work is on disk in one of them throughout.
    EXPECT_FALSE(fs::exists(info.path));
    EXPECT_TRUE(fs::exists(draft));
}

TEST(SessionRecovery, OnlyAUuidNamesADraftOfItsOwn)
{
    // Capital hex digits are accepted too.
    EXPECT_TRUE(isUuidShaped("3f2a9c1e-0000-4000-8000-00000000000A"));
    // The id becomes a file name, so its shape is checked strictly. Among the refused are one
    // digit too few, a "g" in place of a hex digit, and a slash or backslash, which would turn
    // part of the name into a folder.
    for (const char* id : {"", "p", "../../evil", "3f2a9c1e-0000-4000-8000-00000000000", "3f2a9c1e-0000-4000-8000-00000000000g",
                           "3f2a9c1e-0000-4000-8000/000000000001", "C:\\a\\b-0000-4000-8000-000000000001"})
        EXPECT_FALSE(isUuidShaped(id)) << id;

    TempFolder folder;
    Session session{testSessionConfig(folder, true)};
    const std::string path = folder.file("p.qor");
    writeProjectFile(path, projectWithRoom("../../../evil", "Чужой", "Ванная"));
    std::vector<std::string> notices;
    std::string error;
    ASSERT_TRUE(session.openFile(path, notices, error)) << error;
    // An id that is no UUID still gets a draft, but under the shared name, so no part of the id
    // enters the path.
    EXPECT_EQ(session.recoveryPath(), userFile(folder, "recovery.qor"));
    EXPECT_TRUE(fs::exists(session.recoveryPath()));
    EXPECT_FALSE(fs::exists(folder.file("evil.qor")));
}

// The sqlite3 command reads the draft here, so the file is judged by a program that shares no code
// with the session.
TEST(SessionRecoveryTools, TheDraftIsASoundDatabaseWithOneRowPerEdit)
{
    TempFolder folder;
    if (!shellOutput("sqlite3 -version", folder)) GTEST_SKIP() << "no sqlite3 command";
    const std::string draft = crashAfterThreeEdits(folder);
    const std::optional<std::string> out =
        shellOutput("sqlite3 '" + draft + "' 'PRAGMA integrity_check; SELECT count(*) FROM command_log;'", folder);
    ASSERT_TRUE(out);
    // Each statement prints its own line: "ok" from the integrity check, then the count of 3
    // edits.
    EXPECT_EQ(*out, "ok\n3\n");
}

TEST(SessionRecoveryTools, TheStateFileMatchesItsSchema)
{
    TempFolder folder;
    if (!shellOutput("python3 -c 'import jsonschema'", folder)) GTEST_SKIP() << "no python3 with jsonschema";
    // Six keys are required and "pending" is optional, with no others allowed. A new key in the
    // state file must be added here as well.
    folder.write("schema.json", R"({
        "type": "object",
        "additionalProperties": false,
        "required": ["changedAt", "changedTime", "clean", "file", "name", "recovery"],
        "properties": {
            "changedAt": {"type": "string", "pattern": "^[0-9]{2}\\.[0-9]{2} [0-9]{2}:[0-9]{2}$"},
            "changedTime": {"type": "string", "pattern": "^[0-9]{2}:[0-9]{2}$"},
            "clean": {"type": "boolean"},
            "file": {"type": "string"},
            "name": {"type": "string"},
            "pending": {"type": "object", "required": ["recovery"], "properties": {"recovery": {"type": "string"}}},
            "recovery": {"type": "string"}
        }
    })");
    // The state file is the first argument and the schema the second. A mismatch raises an
    // exception in Python, the command fails, and the result is empty.
    const auto validate = [&] {
        return shellOutput("python3 -c 'import json, sys, jsonschema; jsonschema.validate(json.load(open(sys.argv[1])), "
                           "json.load(open(sys.argv[2])))' '" +
                               folder.file("user/session.json") + "' '" + folder.file("schema.json") + "'",
                           folder);
    };
    // Leaves a state with an unclean end and no older offer, which is the form without "pending".
    crashAfterThreeEdits(folder);
    EXPECT_TRUE(validate()) << TempFolder::read(folder.file("shell.out"));
    Session session{testSessionConfig(folder, true)};
    // The quotes and Cyrillic letters in the name also check that the text is encoded properly in
    // the JSON.
    session.newProject("Второй «проект»", 2700);
    ASSERT_TRUE(sessionState(session).contains("pending"));  // all seven keys
    EXPECT_TRUE(validate()) << TempFolder::read(folder.file("shell.out"));
    // Closing writes the state once more with no project open. The required keys have to be there
    // in that form too, with the times still matching their patterns.
    session.closeProject();
    EXPECT_TRUE(validate()) << TempFolder::read(folder.file("shell.out"));
}

}  // namespace
}  // namespace qor::desktop
