#include "store/sqlite_db.h"

#include <chrono>

#include <sqlite3.h>

#include "base/translation.h"

namespace qor::store {

std::string dbMessage(sqlite3* db)
{
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message ? message : "";
}

bool execSql(sqlite3* db, const std::string& sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    const std::string text = message ? message : dbMessage(db);
    sqlite3_free(message);
    error = trArgs("Ошибка базы проекта: %1", text);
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
    error = trArgs("Ошибка записи проекта: %1", dbMessage(db_));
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
