#include "store/project_file.h"

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sqlite3.h>
#include <unistd.h>

#include "sample_project.h"
#include "store/schema.h"
#include "unprivileged_run.h"
#include "store/sqlite_db.h"
#include "temp_folder.h"
#include "test_data.h"

namespace qor::store::testing {
namespace {

/// Runs SQL on a file with a plain connection of its own, creating the file.
void runSql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

/// Makes a database with the sqlite3 program from one of the SQL texts under tests/data/store: the
/// files of older and newer schema versions are kept as text of their own, apart from the scripts
/// the store runs. Each holds a project with one room whose door sits 300 mm from the wall's old
/// origin, one journal row, and its version and application id.
void writeFixture(const std::string& path, const std::string& name)
{
    const std::string command =
        "sqlite3 '" + path + "' < '" + testDataFolder() + "/store/" + name + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void writeOldFile(const std::string& path, int version) { writeFixture(path, "v" + std::to_string(version) + ".sql"); }

int fileInt(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int value = queryInt(db, sql);
    sqlite3_close(db);
    return value;
}

void writeProtect(const std::string& path)
{
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

/// The names of the files made in a folder while `act` runs.
std::vector<std::string> filesMadeIn(const std::string& folder, const std::function<void()>& act)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(::inotify_add_watch(fd, folder.c_str(), IN_CREATE), 0) << folder;
    act();
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got = 0; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) names.emplace_back(event->name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    return names;
}

/// Sets a file's or folder's permissions, the folder's own given back when the object goes so that
/// its temporary folder can be removed.
class ScopedPermissions {
public:
    ScopedPermissions(std::string path, std::filesystem::perms perms) : path_(std::move(path))
    {
        std::filesystem::permissions(path_, perms);
    }
    ScopedPermissions(const ScopedPermissions&) = delete;
    ScopedPermissions& operator=(const ScopedPermissions&) = delete;
    ~ScopedPermissions()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    }

private:
    std::string path_;
};

TEST(ProjectFileOpen, RefusesWhatIsNotAProjectFile)
{
    TempFolder folder;
    model::OpenReport report;
    const std::string missing = folder.file("missing.qor");
    EXPECT_FALSE(openProjectFile(missing, report));
    EXPECT_EQ(report.error, "Файл «" + missing + "» не найден");

    struct Case {
        const char* name;
        std::string sql;  // a fixture "….sql", SQL to run, or empty: a file of the given bytes
        std::string bytes;
        const char* suffix;
    };
    const Case cases[] = {
        {"other.db", "foreign.sql", "", "» — не файл проекта QORVANE 3D"},
        {"empty.db", "PRAGMA application_id = 1364152883;", "", "» — не файл проекта QORVANE 3D"},
        {"negative.db", "CREATE TABLE t(x); PRAGMA application_id = 1364152883; PRAGMA user_version = -1;", "",
         "» — не файл проекта QORVANE 3D"},
        {"zero.qor", "", "", "» — не файл проекта QORVANE 3D"},
        {"text.qor", "", std::string(2000, 'x'), "» — не файл проекта QORVANE 3D (повреждён или другой формат)"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file(c.name);
        if (c.sql.empty())
            folder.write(c.name, c.bytes);
        else if (c.sql.ends_with(".sql"))
            writeFixture(path, c.sql);
        else
            runSql(path, c.sql);
        EXPECT_FALSE(openProjectFile(path, report)) << c.name;
        EXPECT_EQ(report.error, "«" + path + c.suffix) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path + ".bak")) << c.name;
    }
}

// A file cut short (a copy broken off, a full disk at the last save) and a folder chosen as the file
// are refused in the user's words, naming the file: SQLite's own English never reaches the user.
TEST(ProjectFileOpen, ACutFileAndAFolderSayWhyInRussian)
{
    TempFolder folder;
    model::OpenReport report;
    const std::string dir = folder.file("x.qor");
    std::filesystem::create_directory(dir);
    EXPECT_FALSE(openProjectFile(dir, report));
    EXPECT_EQ(report.error, "«" + dir + "» — это папка, а не файл проекта");

    const std::string whole = folder.file("whole.qor");
    std::string error;
    ASSERT_TRUE(createProjectFile(whole, sampleProject(), sampleCatalog(), error)) << error;
    const std::string bytes = TempFolder::read(whole);
    bool damageNamed = false;
    for (const std::size_t size : {std::size_t{100}, std::size_t{4096}, bytes.size() / 2, bytes.size() - 4096}) {
        const std::string cut = folder.file("cut-" + std::to_string(size) + ".qor");
        folder.write(std::filesystem::path(cut).filename().string(), bytes.substr(0, size));
        std::unique_ptr<ProjectFile> file = openProjectFile(cut, report);
        model::Project project;
        model::Catalog catalog;
        std::string failure = report.error;
        if (file && file->load(project, catalog, failure)) continue;
        EXPECT_NE(failure.find("«" + cut + "»"), std::string::npos) << failure;
        std::string words = failure;
        words.erase(words.find(cut), cut.size());
        for (const char* english : {"database", "disk", "malformed", "error", "image"})
            EXPECT_EQ(words.find(english), std::string::npos) << size << ": " << failure;
        damageNamed = damageNamed || failure.find("Файл повреждён или не является проектом") != std::string::npos;
    }
    EXPECT_TRUE(damageNamed);
}

TEST(ProjectFileOpen, OldFilesAreCopiedAsideUpgradedAndOnlyWallLocalOnesConverted)
{
    for (const int version : {0, 2, 3, 4}) {
        TempFolder folder;
        const std::string path = folder.file("old.qor");
        writeOldFile(path, version);
        model::OpenReport report;
        auto file = openProjectFile(path, report);
        ASSERT_TRUE(file) << version << ": " << report.error;
        EXPECT_TRUE(report.migrated);
        EXPECT_FALSE(report.readOnly);
        EXPECT_EQ(report.schemaVersion, version);
        EXPECT_EQ(fileInt(path + ".bak", "PRAGMA user_version"), version);
        EXPECT_EQ(fileInt(path, "PRAGMA user_version"), kSchemaVersion);
        EXPECT_EQ(missingTables(file->db.get()), "");
        ASSERT_FALSE(report.notices.empty());
        EXPECT_EQ(report.notices[0], "Файл обновлён до новой версии формата; исходник сохранён как «" + path + ".bak»");
        EXPECT_EQ(report.logCount, 1) << version;

        model::Project project;
        model::Catalog catalog;
        std::string error;
        ASSERT_TRUE(file->load(project, catalog, error)) << error;
        ASSERT_EQ(project.rooms.size(), 1u);
        ASSERT_EQ(project.rooms[0].openings.size(), 1u);
        const bool converted = version <= 2;
        // Converted: the door now counts from the wall's other end, 2000 − 300 − 700.
        EXPECT_EQ(project.rooms[0].openings[0].x, converted ? 1000.0 : 300.0) << version;
        EXPECT_EQ(report.notices.size(), converted ? 2u : 1u) << version;
    }
}

TEST(ProjectFileOpen, TheConversionRewritesTheJournalRoomsInOrder)
{
    TempFolder folder;
    const std::string path = folder.file("old.qor");
    writeOldFile(path, 2);
    runSql(path, "INSERT INTO command_log(id, type, name, payload, ts) SELECT 'u', 'room.upsert', 'Дверь', "
                 "'{\"index\":0,\"room\":' || props || '}', 2 FROM room;"
                 "UPDATE command_log SET payload = json_set(payload, '$.room.openings', "
                 "json('[{\"id\":\"o\",\"kind\":\"door\",\"wall\":0,\"x\":100,\"w\":700,\"h\":2000}]')) "
                 "WHERE id = 'u';"
                 "INSERT INTO command_log(id, type, payload, ts) VALUES('bad', 'room.upsert', '{', 3);");
    model::OpenReport report;
    auto file = openProjectFile(path, report);
    ASSERT_TRUE(file) << report.error;
    const auto log = file->readLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].id, "e");
    EXPECT_EQ(log[1].name, "Дверь");
    EXPECT_NE(log[1].payload.find("\"x\":1200"), std::string::npos) << log[1].payload;  // 2000 − 100 − 700
    EXPECT_EQ(log[2].payload, "{");
    EXPECT_EQ(report.logCount, 3);
}

TEST(ProjectFileOpen, AFailedConversionLeavesTheFileOld)
{
    TempFolder folder;
    const std::string path = folder.file("old.qor");
    writeOldFile(path, 1);
    // A room row that does not read makes the conversion's load fail.
    runSql(path, "UPDATE room SET props = '{\"contour\": 5'");
    model::OpenReport report;
    EXPECT_FALSE(openProjectFile(path, report));
    EXPECT_TRUE(report.error.starts_with("Файл проекта повреждён: ")) << report.error;
    EXPECT_EQ(fileInt(path, "PRAGMA user_version"), 1);
    EXPECT_EQ(fileInt(path, "SELECT count(*) FROM command_log"), 1);
    EXPECT_EQ(fileInt(path + ".bak", "PRAGMA user_version"), 1);
}

TEST(ProjectFileOpen, NewerAndWriteProtectedFiles)
{
    TempFolder folder;
    const std::string newer = folder.file("newer.qor");
    std::string error;
    writeFixture(newer, "v7.sql");
    model::OpenReport report;
    auto file = openProjectFile(newer, report);
    ASSERT_TRUE(file) << report.error;
    EXPECT_TRUE(report.readOnly);
    EXPECT_TRUE(file->readOnly);
    EXPECT_FALSE(report.migrated);
    ASSERT_EQ(report.notices.size(), 1u);
    EXPECT_EQ(report.notices[0], "Файл создан более новой версией программы (схема 7, поддерживается 6). Он открыт "
                                 "только для чтения — обновите QORVANE 3D, чтобы сохранять изменения.");
    EXPECT_FALSE(file->save(sampleProject(), sampleCatalog(), error, "s"));
    EXPECT_EQ(error, "Файл открыт только для чтения");
    EXPECT_FALSE(std::filesystem::exists(newer + ".bak"));

    runUnprivileged("ProjectFileOpen.DISABLED_WriteProtectedFilesInside");
}

// Run in an unprivileged child only, where write protection holds for root too.
TEST(ProjectFileOpen, DISABLED_WriteProtectedFilesInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of ProjectFileOpen.NewerAndWriteProtectedFiles";
    TempFolder folder;
    std::string error;
    model::OpenReport report;
    const std::string current = folder.file("current.qor");
    ASSERT_TRUE(initProjectFile(current, error));
    writeProtect(current);
    std::unique_ptr<ProjectFile> file;
    // Opening the file to read makes no file beside it to find out why it cannot be written.
    EXPECT_EQ(filesMadeIn(folder.path(), [&] { file = openProjectFile(current, report); }), std::vector<std::string>{});
    ASSERT_TRUE(file) << report.error;
    EXPECT_TRUE(report.readOnly);
    EXPECT_EQ(report.notices, std::vector<std::string>{"Файл «" + current +
                                                       "» доступен только для чтения — изменения нельзя будет "
                                                       "сохранить в него, используйте «Сохранить как»"});
    const std::string old = folder.file("old.qor");
    writeOldFile(old, 4);
    writeProtect(old);
    EXPECT_FALSE(openProjectFile(old, report));
    EXPECT_EQ(report.error, "Файл «" + old + "» старой версии только для чтения — скопируйте его в папку с записью");
}

// The cause of a failed open is the open's own: a file that may not be read says so, whatever its
// folder would allow a writer, and one in a folder that may not be searched is not "not found".
TEST(ProjectFileOpen, AFileThatMayNotBeReadSaysSo)
{
    runUnprivileged("ProjectFileOpen.DISABLED_AFileThatMayNotBeReadSaysSoInside");
}

TEST(ProjectFileOpen, DISABLED_AFileThatMayNotBeReadSaysSoInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of ProjectFileOpen.AFileThatMayNotBeReadSaysSo";
    using std::filesystem::perms;
    const struct {
        const char* what;
        perms file;
        perms folder;
    } cases[] = {
        {"a file only its writer may touch", perms::owner_write, perms::owner_all},
        {"in a folder that takes no files", perms::none, perms::owner_read | perms::owner_exec},
        {"in a folder that may not be searched", perms::owner_read | perms::owner_write,
         perms::owner_read | perms::owner_write},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string inner = folder.file(c.what);
        std::filesystem::create_directory(inner);
        const std::string path = inner + "/p.qor";
        std::string error;
        ASSERT_TRUE(initProjectFile(path, error)) << error;
        std::filesystem::permissions(path, c.file);
        ScopedPermissions held(inner, c.folder);
        model::OpenReport report;
        EXPECT_EQ(filesMadeIn(inner, [&] { EXPECT_FALSE(openProjectFile(path, report)); }), std::vector<std::string>{});
        EXPECT_EQ(report.error, "Не удалось открыть файл «" + path + "»: Нет прав на чтение");
    }
}

TEST(ProjectFileOpen, MissingTablesAreAddedWithANotice)
{
    TempFolder folder;
    const std::string path = folder.file("p.qor");
    std::string error;
    ASSERT_TRUE(initProjectFile(path, error)) << error;
    runSql(path, "DROP TABLE annotation");
    model::OpenReport report;
    auto file = openProjectFile(path, report);
    ASSERT_TRUE(file) << report.error;
    EXPECT_EQ(report.notices, std::vector<std::string>{"В файле не было таблиц (annotation) — они созданы пустыми"});
    EXPECT_EQ(missingTables(file->db.get()), "");
    EXPECT_FALSE(report.migrated);
}

TEST(ProjectFileCreate, WritesACompleteFileAndReplacesTheTargetOnlyWhenDone)
{
    TempFolder folder;
    const std::string path = folder.file("new.qor");
    folder.write("new.qor", "old bytes");
    std::string error;
    auto file = createProjectFile(path, sampleProject(), sampleCatalog(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->readOnly);
    EXPECT_EQ(fileInt(path, "PRAGMA user_version"), kSchemaVersion);
    EXPECT_EQ(fileInt(path, "PRAGMA application_id"), kApplicationId);
    EXPECT_EQ(fileInt(path, "SELECT count(*) FROM sku"), 4);
    EXPECT_EQ(fileInt(path, "SELECT count(*) FROM meta WHERE key IN ('createdAt', 'updatedAt', 'schemaVersion') "
                            "OR (key = 'skuStamp' AND value = '')"),
              4);
    file.reset();
    // Only the file itself is left in the folder: no temporary file, no copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A target that cannot be replaced (here a folder with content) keeps what it held.
    const std::string blocked = folder.file("blocked.qor");
    folder.write("blocked.qor/inside", "x");
    EXPECT_FALSE(createProjectFile(blocked, sampleProject(), sampleCatalog(), error));
    EXPECT_EQ(error, "Это папка — «" + blocked + "»");
    EXPECT_TRUE(std::filesystem::exists(blocked + "/inside"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);

    // A save that fails (two rooms with one id) leaves no file at all.
    model::Project twins = sampleProject();
    twins.rooms[1].id = twins.rooms[0].id;
    EXPECT_FALSE(createProjectFile(folder.file("twins.qor"), twins, sampleCatalog(), error));
    EXPECT_TRUE(error.starts_with("Ошибка записи проекта: запись с таким ключом уже есть")) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// A folder where no file can be made (here one removed while it is held open, which takes no new
// file whoever asks) is said so, not taken for a full disk or a missing right.
TEST(ProjectFileCreate, AFolderThatTakesNoFilesIsNamedAsTheCause)
{
    TempFolder folder;
    const std::string removed = folder.file("removed");
    std::filesystem::create_directory(removed);
    const int held = ::open(removed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    std::filesystem::remove(removed);
    const std::string path = "/proc/self/fd/" + std::to_string(held) + "/qor-project.qor";
    std::string error;
    EXPECT_FALSE(createProjectFile(path, sampleProject(), sampleCatalog(), error));
    ::close(held);
    EXPECT_EQ(error, "Не удалось создать файл «" + path + "»: В этой папке нельзя создавать файлы");
}

// A project file that may be written, in a folder that may not: a save needs a file beside it (the
// journal, the temporary copy), so the folder is named as what refuses, not the file.
TEST(ProjectFileCreate, AFolderWithoutTheWriteRightIsNamed)
{
    runUnprivileged("ProjectFileCreate.DISABLED_AFolderWithoutTheWriteRightIsNamedInside");
}

TEST(ProjectFileCreate, DISABLED_AFolderWithoutTheWriteRightIsNamedInside)
{
    ASSERT_TRUE(unprivilegedChild()) << "runs only as the child of ProjectFileCreate.AFolderWithoutTheWriteRightIsNamed";
    TempFolder folder;
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const std::string path = locked + "/p.qor";
    std::string error;
    auto file = createProjectFile(path, sampleProject(), sampleCatalog(), error);
    ASSERT_TRUE(file) << error;
    ScopedPermissions held(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string refusal = "Нет прав на запись в папку «" + locked + "»";
    model::Project changed = sampleProject();
    changed.name = "Другое имя";
    EXPECT_FALSE(file->save(changed, sampleCatalog(), error, "s"));
    EXPECT_EQ(error, refusal);
    file.reset();
    EXPECT_FALSE(createProjectFile(path, changed, sampleCatalog(), error));
    EXPECT_EQ(error, "Не удалось создать файл «" + path + "»: " + refusal);
    // The file itself opens for writing and keeps what it held.
    model::OpenReport report;
    file = openProjectFile(path, report);
    ASSERT_TRUE(file) << report.error;
    EXPECT_FALSE(report.readOnly);
    EXPECT_EQ(fileInt(path, "SELECT count(*) FROM sku"), 4);
}

// Saving over a project file that another connection is writing leaves that file and its writer
// alone: the rename would ignore the lock and the writer's commit would go into a replaced file.
TEST(ProjectFileCreate, ALockedTargetStaysAndItsWriterKeepsItsWrite)
{
    TempFolder folder;
    const std::string target = folder.file("held.qor");
    std::string error;
    ASSERT_TRUE(createProjectFile(target, sampleProject(), sampleCatalog(), error)) << error;
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(target.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO meta(key, value) VALUES('held', '1')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string before = TempFolder::read(target);

    model::Project other = sampleProject();
    other.name = "Другой";
    EXPECT_FALSE(createProjectFile(target, other, sampleCatalog(), error));
    EXPECT_EQ(error, "Не удалось записать «" + target + "»: он заблокирован (файл открыт в другой программе?)");
    EXPECT_EQ(TempFolder::read(target), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    EXPECT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(holder);
    sqlite3_close(holder);

    // Once the writer is done the save goes through.
    ASSERT_TRUE(createProjectFile(target, other, sampleCatalog(), error)) << error;
}

TEST(ProjectFileCreate, EmptyFilesAndTemporaryNames)
{
    TempFolder folder;
    const std::string path = folder.file("empty.qor");
    std::string error;
    auto file = createEmptyProjectFile(path, error, false);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(fileInt(path, "SELECT count(*) FROM project"), 0);
    EXPECT_FALSE(createEmptyProjectFile(path, error, false));
    EXPECT_EQ(error, "Файл «" + path + "» уже существует");
    EXPECT_TRUE(createEmptyProjectFile(path, error, true));

    const std::string temporary = tempPathFor(path);
    ASSERT_EQ(temporary.size(), path.size() + 13);
    EXPECT_TRUE(temporary.starts_with(path + ".tmp-"));
    EXPECT_EQ(temporary.find_first_not_of("0123456789abcdef", path.size() + 5), std::string::npos);
    EXPECT_NE(tempPathFor(path), temporary);
}

// A save killed while it wrote leaves its temporary file and journal beside the target: the next
// save or open of that file removes them, and nothing else.
TEST(ProjectFileCreate, StaleTemporariesGoWhenTheNextSaveOrOpenOfTheFileStarts)
{
    const std::vector<std::string> stale = {"a.qor.tmp-0123abcd", "a.qor.tmp-0123abcd-journal", "a.qor.tmp-ffffffff"};
    const std::vector<std::string> kept = {"b.qor.tmp-0123abcd", "a.qor.tmp-0123abcg",  "a.qor.tmp-0123abc",
                                           "a.qor.tmp-0123ABCD", "a.qor.tmp-0123abcd-wal", "a.qor.tmp-0123abcd.bak",
                                           "a.qor.tmp-0123abcd-journal-x", "xa.qor.tmp-0123abcd", "sub/a.qor.tmp-0123abcd"};
    const std::vector<std::function<bool(const std::string&)>> starts = {
        [](const std::string& path) {
            std::string error;
            return createProjectFile(path, sampleProject(), sampleCatalog(), error) != nullptr;
        },
        [](const std::string& path) {
            std::string error;
            return createEmptyProjectFile(path, error, true) != nullptr;
        },
        [](const std::string& path) {
            model::OpenReport report;
            return openProjectFile(path, report) != nullptr;
        },
    };
    for (std::size_t i = 0; i < starts.size(); ++i) {
        TempFolder folder;
        const std::string path = folder.file("a.qor");
        std::string error;
        ASSERT_TRUE(createEmptyProjectFile(path, error, false)) << error;
        for (const std::string& name : stale) folder.write(name, "partial");
        for (const std::string& name : kept) folder.write(name, "other");
        folder.write("a.qor.tmp-01234567/inside", "a folder of that name stays");
        EXPECT_TRUE(starts[i](path)) << i;
        for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << i << name;
        for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << i << name;
        EXPECT_TRUE(std::filesystem::exists(folder.file("a.qor.tmp-01234567/inside"))) << i;
    }
}

}  // namespace
}  // namespace qor::store::testing
