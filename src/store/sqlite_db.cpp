#include "store/sqlite_db.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/translation.h"
#include "base/user_file.h"
#include "platform/atomic_file.h"

namespace qor::store {

std::string dbMessage(sqlite3* db)
{
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message ? message : "";
}

namespace {

bool isFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(utf8Path(path), ec);
}

// An error number of the file or its disk, and whether it was met reading.
struct SystemCause {
    int code = 0;
    bool reading = false;
};

// The cause of an open of a file that is there or should be: the file's own, found without writing
// anything (SQLite tries a read-only open after a failed one and keeps the second's number).
SystemCause openingCause(const std::string& path, int kept)
{
    if (isFolder(path)) return {EISDIR, true};
    std::error_code ec;
    (void)std::filesystem::status(utf8Path(path), ec);
    if (ec) return {ec.value(), true};
    return {kept != 0 ? kept : EIO, true};
}

// The error number behind a failure of the file or its disk: the one SQLite kept where it fits, else
// the one the file's folder shows. 0 for a failure of the statement itself.
SystemCause systemCause(sqlite3* db, const std::string& path, DbStep step)
{
    const int kept = sqlite3_system_errno(db);
    switch (sqlite3_extended_errcode(db)) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: return {kept != 0 ? kept : EIO, true};
    default: break;
    }
    switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_FULL: return {ENOSPC};
    case SQLITE_PERM:
    case SQLITE_AUTH: return {EACCES};
    case SQLITE_READONLY: return {platform::likelyWriteError(path) == EROFS ? EROFS : EACCES};
    case SQLITE_CANTOPEN:
        // Outside an open the file that could not be made is a journal beside the file, so the
        // folder is asked, as for a new file.
        if (step == DbStep::Open) return openingCause(path, kept);
        return {isFolder(path) ? EISDIR : platform::likelyWriteError(path)};
    case SQLITE_IOERR:
        if (isFolder(path)) return {EISDIR};
        if (step == DbStep::Open) return {kept != 0 ? kept : EIO, true};
        return {kept != 0 ? kept : platform::likelyWriteError(path)};
    default: return {};
    }
}

// What went wrong in a statement, said for the user: SQLite's own text is English and names its
// internals, so it goes to the log only.
std::string statementCauseText(sqlite3* db)
{
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: return tr("запись с таким ключом уже есть");
    case SQLITE_CONSTRAINT_NOTNULL: return tr("не заполнено обязательное поле записи");
    case SQLITE_CONSTRAINT_FOREIGNKEY: return tr("запись ссылается на отсутствующую");
    default: break;
    }
    switch (code & 0xFF) {
    case SQLITE_CONSTRAINT: return tr("запись нарушает правило файла проекта");
    case SQLITE_TOOBIG: return tr("запись слишком велика для файла проекта");
    case SQLITE_MISMATCH: return tr("значение записи не того типа");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return tr("операция прервана");
    case SQLITE_SCHEMA: return tr("устройство файла изменилось во время операции");
    case SQLITE_NOLFS: return tr("файл слишком велик для файловой системы");
    case SQLITE_PROTOCOL: return tr("не удалось заблокировать файл");
    case SQLITE_ERROR: return tr("файл не принял запрос: его устройство не такое, как ожидалось");
    default: return trArgs("внутренняя ошибка базы данных (код %1)", std::to_string(code));
    }
}

// The cause of a failure that is the file's state rather than its disk's; empty otherwise.
std::string fileStateText(sqlite3* db)
{
    if (!db) return tr("Не хватило памяти");
    switch (sqlite3_errcode(db) & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return tr("Файл повреждён или не является проектом");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return tr("Файл занят другой программой");
    case SQLITE_NOMEM: return tr("Не хватило памяти");
    default: return {};
    }
}

// The failure of the connection's last step for the user: the cause and the file (or the folder that
// refused the file beside it) where the disk or the file caused it, else the prefix with the
// statement's fault said in Russian and the file; SQLite's text always goes to the log.
std::string failureText(sqlite3* db, const char* prefix, const std::string& text)
{
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    const std::string path = name ? name : "";
    std::clog << "qor: " << (path.empty() ? std::string("(memory)") : path) << ": " << text << '\n';
    const auto withFile = [&path](const std::string& said) {
        return path.empty() ? said : trArgs("%1 — «%2»", said, path);
    };
    if (const std::string state = fileStateText(db); !state.empty()) return withFile(state);
    const SystemCause cause = systemCause(db, path, DbStep::Write);
    if (cause.code == 0) return withFile(trArgs(prefix, statementCauseText(db)));
    if (cause.reading) return withFile(readCauseText(cause.code));
    return path.empty() ? writeCauseText(cause.code) : writeFailureText(path, cause.code);
}

}  // namespace

std::string dbCauseText(sqlite3* db, const std::string& path, DbStep step)
{
    if (const std::string state = fileStateText(db); !state.empty()) return state;
    const SystemCause cause = systemCause(db, path, step);
    if (cause.code == 0) return {};
    return cause.reading ? readCauseText(cause.code) : writeCauseText(path, cause.code);
}

bool execSql(sqlite3* db, const std::string& sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    const std::string text = message ? message : dbMessage(db);
    sqlite3_free(message);
    error = failureText(db, "Ошибка базы проекта: %1", text);
    return false;
}

Transaction::Transaction(sqlite3* db, std::string& error) : db_(db)
{
    began_ = execSql(db, "BEGIN IMMEDIATE", error);
}

Transaction::~Transaction()
{
    if (!began_ || committed_) return;
    std::string ignored;
    execSql(db_, "ROLLBACK", ignored);
}

bool Transaction::commit(std::string& error)
{
    committed_ = began_ && execSql(db_, "COMMIT", error);
    return committed_;
}

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db)
{
    prepareCode_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (prepareCode_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bindText(int index, const std::string& text)
{
    if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Statement::bindInt64(int index, std::int64_t value)
{
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
}

void Statement::bindBlob(int index, const void* data, std::size_t size)
{
    if (stmt_) sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT);
}

bool Statement::step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }

bool Statement::exec(std::string& error)
{
    const int code = stmt_ ? sqlite3_step(stmt_) : prepareCode_;
    reset();
    if (code == SQLITE_DONE) return true;
    error = failureText(db_, "Ошибка записи проекта: %1", dbMessage(db_));
    return false;
}

void Statement::reset()
{
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::columnText(int column) const
{
    const unsigned char* text = stmt_ ? sqlite3_column_text(stmt_, column) : nullptr;
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::int64_t Statement::columnInt64(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

std::string Statement::columnBlob(int column) const
{
    const void* data = stmt_ ? sqlite3_column_blob(stmt_, column) : nullptr;
    if (!data) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

int queryInt(sqlite3* db, const std::string& sql)
{
    Statement statement(db, sql);
    return statement.step() ? static_cast<int>(statement.columnInt64(0)) : 0;
}

std::int64_t nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool setMeta(sqlite3* db, const std::string& key, const std::string& value, std::string& error)
{
    Statement statement(db,
                        "INSERT INTO meta(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    statement.bindText(1, key);
    statement.bindText(2, value);
    return statement.exec(error);
}

}  // namespace qor::store
