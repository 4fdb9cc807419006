#include "store/project_file.h"

#include <cerrno>
#include <filesystem>
#include <iostream>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "platform/atomic_file.h"
#include "store/file_upgrade.h"
#include "store/schema.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

constexpr int kBusyTimeoutMs = 2000;

int openFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadOnly: return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite: return SQLITE_OPEN_READWRITE;
    case OpenMode::Create: break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

/// The message of a failed header read, by the statement's result code.
std::string probeFailure(sqlite3* db, const std::string& path)
{
    const int code = sqlite3_errcode(db) & 0xFF;
    const int extended = sqlite3_extended_errcode(db);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return trArgs("Файл «%1» занят другой программой — закройте её и повторите", path);
    if (extended == SQLITE_READONLY_ROLLBACK)
        return trArgs("Файл «%1» не дописан при сбое и доступен только для чтения — скопируйте его в папку с записью",
                      path);
    if (code == SQLITE_NOTADB) return trArgs("«%1» — не файл проекта QORVANE 3D (повреждён или другой формат)", path);
    const std::string cause = dbCauseText(db, path, DbStep::Open);
    return trArgs("Не удалось прочитать «%1»: %2", path, cause.empty() ? tr("ошибка базы проекта") : cause);
}

std::unique_ptr<ProjectFile> openHandle(const std::string& path, OpenMode mode, model::OpenReport& report)
{
    auto file = std::make_unique<ProjectFile>();
    file->path = path;
    file->readOnly = mode == OpenMode::ReadOnly;
    file->db = openDatabase(path, mode, report.error);
    if (!file->db) return nullptr;
    return file;
}

/// Adds the tables a writable file lacks, with a notice; false with the report's error on failure.
bool addMissingTables(sqlite3* db, model::OpenReport& report)
{
    const std::string missing = missingTables(db);
    if (missing.empty()) return true;
    if (!createMissingTables(db, report.error)) return false;
    report.notices.push_back(trArgs("В файле не было таблиц (%1) — они созданы пустыми", missing));
    return true;
}

/// A writable file: the ".bak" copy and the upgrade of an older schema, then the missing tables.
std::unique_ptr<ProjectFile> openWritable(const std::string& path, int version, model::OpenReport& report)
{
    if (version < kSchemaVersion) {
        std::error_code ec;
        std::filesystem::copy_file(utf8Path(path), utf8Path(path + ".bak"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            report.error = trArgs("Не удалось создать резервную копию перед обновлением файла: %1",
                                  writeFailureText(path + ".bak", ec.value()));
            return nullptr;
        }
    }
    auto file = openHandle(path, OpenMode::ReadWrite, report);
    if (!file) return nullptr;
    if (version < kSchemaVersion && !upgradeFile(*file, version, report)) return nullptr;
    if (!addMissingTables(file->db.get(), report)) return nullptr;
    return file;
}

/// A file that opens only read-only: refused when old, and when it lacks tables it cannot add.
std::unique_ptr<ProjectFile> openProtected(const std::string& path, int version, model::OpenReport& report)
{
    if (version < kSchemaVersion) {
        report.error = trArgs("Файл «%1» старой версии только для чтения — скопируйте его в папку с записью", path);
        return nullptr;
    }
    report.readOnly = true;
    report.notices.push_back(writeProtectedFileText(path));
    auto file = openHandle(path, OpenMode::ReadOnly, report);
    if (!file) return nullptr;
    if (const std::string missing = missingTables(file->db.get()); !missing.empty()) {
        report.error = trArgs(
            "В файле «%1» нет таблиц (%2), а он доступен только для чтения — скопируйте его в папку с правом записи и откройте снова",
            path, missing);
        return nullptr;
    }
    return file;
}

}  // namespace

void ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Connection openDatabase(const std::string& path, OpenMode mode, std::string& error)
{
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, openFlags(mode), nullptr);
    Connection db(raw);
    if (!db) {
        error = trArgs("Не удалось открыть файл «%1»: %2", path, tr("нет памяти"));
        return nullptr;
    }
    if (code != SQLITE_OK) {
        // A file that could not be opened or made says why in the user's words (a missing folder, a
        // read-only disk); SQLite's own text stays for the log.
        std::clog << "qor: open " << path << ": " << dbMessage(db.get()) << '\n';
        const std::string cause = dbCauseText(db.get(), path, mode == OpenMode::Create ? DbStep::Write : DbStep::Open);
        const std::string reason = cause.empty() ? tr("ошибка базы проекта") : cause;
        error = mode == OpenMode::Create ? trArgs("Не удалось создать файл «%1»: %2", path, reason)
                                         : trArgs("Не удалось открыть файл «%1»: %2", path, reason);
        return nullptr;
    }
    // SQLite opens a write-protected file "read-write" without complaint and makes it read-only. The
    // file itself says why, so an open (often only to read) makes no file in the user's folder.
    if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(db.get(), "main") == 1) {
        error = trArgs("Не удалось открыть файл «%1»: %2", path,
                       writeCauseText(platform::fileWriteRefusal(path) == EROFS ? EROFS : EACCES));
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    std::string ignored;
    execSql(db.get(), "PRAGMA foreign_keys = ON", ignored);
    return db;
}

namespace {

constexpr int kBusyStepMs = 10;
// SQLite's virtual machine asks after this many of its instructions whether to go on.
constexpr int kStopCheckInstructions = 1000;

int goOnUnlessStopped(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0; }

// The busy timeout's wait in short steps, each first asking whether the work is stopped.
int waitUnlessStopped(void* stop, int tries)
{
    if (static_cast<const std::atomic<bool>*>(stop)->load() || tries * kBusyStepMs >= kBusyTimeoutMs) return 0;
    sqlite3_sleep(kBusyStepMs);
    return 1;
}

}  // namespace

void endWorkWhenStopped(sqlite3* db, const std::atomic<bool>& stop)
{
    void* flag = const_cast<std::atomic<bool>*>(&stop);
    sqlite3_progress_handler(db, kStopCheckInstructions, &goOnUnlessStopped, flag);
    sqlite3_busy_handler(db, &waitUnlessStopped, flag);
}

bool probeProjectFile(const std::string& path, ProbeResult& probe, std::string& error)
{
    std::string scratch;
    Connection db = openDatabase(path, OpenMode::ReadWrite, scratch);
    if (!db) {
        probe.writable = false;
        db = openDatabase(path, OpenMode::ReadOnly, error);
        if (!db) return false;
    }
    // The first statement makes SQLite read the file's header.
    if (!execSql(db.get(), "SELECT count(*) FROM sqlite_master", scratch)) {
        probe.notDatabase = (sqlite3_errcode(db.get()) & 0xFF) == SQLITE_NOTADB;
        error = probeFailure(db.get(), path);
        return false;
    }
    probe.userVersion = queryInt(db.get(), "PRAGMA user_version");
    probe.applicationId = queryInt(db.get(), "PRAGMA application_id");
    probe.tableCount = queryInt(db.get(), "SELECT count(*) FROM sqlite_master WHERE type='table'");
    return true;
}

namespace {

/// What the probe found is a project file of some version.
bool isProjectFile(const ProbeResult& probe)
{
    // A negative schema version is no version this program ever wrote.
    return probe.applicationId == kApplicationId && probe.tableCount > 0 && probe.userVersion >= 0;
}

}  // namespace

std::string readOnlyFileText(const std::string& path)
{
    const int code = platform::likelyWriteError(path);
    if (code == EROFS || code == EACCES) return writeFailureText(path, code);
    return tr("Файл открыт только для чтения");
}

std::string writeProtectedFileText(const std::string& path)
{
    return trArgs("Файл «%1» доступен только для чтения — изменения нельзя будет сохранить в него, используйте «Сохранить как»",
                  path);
}

bool isReplaceableFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(utf8Path(path), ec)) return !ec;
    ProbeResult probe;
    std::string ignored;
    if (!probeProjectFile(path, probe, ignored)) return probe.notDatabase;
    return !isProjectFile(probe);
}

std::unique_ptr<ProjectFile> openProjectFile(const std::string& path, model::OpenReport& report)
{
    report = {};
    removeStaleTemporaries(path);
    std::error_code ec;
    if (!std::filesystem::exists(utf8Path(path), ec)) {
        // A file in a folder that may not be searched is not missing: its cause is said.
        report.error = ec && ec.value() != ENOENT
                           ? trArgs("Не удалось открыть файл «%1»: %2", path, readCauseText(ec.value()))
                           : trArgs("Файл «%1» не найден", path);
        return nullptr;
    }
    if (std::filesystem::is_directory(utf8Path(path), ec)) {
        report.error = trArgs("«%1» — это папка, а не файл проекта", path);
        return nullptr;
    }
    ProbeResult probe;
    if (!probeProjectFile(path, probe, report.error)) return nullptr;
    if (!isProjectFile(probe)) {
        report.error = trArgs("«%1» — не файл проекта QORVANE 3D", path);
        return nullptr;
    }
    const int version = probe.userVersion;
    report.schemaVersion = version;

    std::unique_ptr<ProjectFile> file;
    if (version > kSchemaVersion) {
        report.readOnly = true;
        report.notices.push_back(trArgs("Файл создан более новой версией программы (схема %1, поддерживается %2). Он "
                                        "открыт только для чтения — обновите QORVANE 3D, чтобы сохранять изменения.",
                                        integerText(version), integerText(kSchemaVersion)));
        file = openHandle(path, OpenMode::ReadOnly, report);
    } else if (probe.writable) {
        file = openWritable(path, version, report);
    } else {
        file = openProtected(path, version, report);
    }
    if (!file) return nullptr;
    report.logCount = queryInt(file->db.get(), "SELECT count(*) FROM command_log");
    return file;
}

}  // namespace qor::store
