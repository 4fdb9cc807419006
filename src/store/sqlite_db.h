#pragma once
// The small statement layer of the project file store over one open SQLite connection: scripts,
// prepared statements, the write transaction guard and the meta pairs. Failures come back as a
// translated text and a false result, never as exceptions.

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qor::store {

/// Runs one or more SQL statements as a script; on failure the cause and the file ("Нет места на
/// диске — «…»", see dbCauseText), or "Ошибка базы проекта: …" for a fault of the statement.
bool execSql(sqlite3* db, const std::string& sql, std::string& error);

/// A "BEGIN IMMEDIATE" transaction that rolls back on destruction unless committed.
class Transaction {
public:
    Transaction(sqlite3* db, std::string& error);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Whether the transaction began.
    bool began() const { return began_; }
    /// Runs "COMMIT"; false with the error when it fails (the destructor then rolls back).
    bool commit(std::string& error);

private:
    sqlite3* db_;
    bool began_ = false;
    bool committed_ = false;
};

/// One prepared statement, finalised on destruction.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Whether preparation succeeded.
    bool ok() const { return stmt_ != nullptr; }
    void bindText(int index, const std::string& text);
    void bindInt64(int index, std::int64_t value);
    void bindBlob(int index, const void* data, std::size_t size);
    /// Steps once; true when a row is available.
    bool step();
    /// Steps once, then resets the statement and clears its bindings for reuse; succeeds only when
    /// the step completed, else the cause and the file as execSql, or "Ошибка записи проекта: …".
    bool exec(std::string& error);
    /// Resets the statement and clears its bindings.
    void reset();
    /// The column as text; empty for NULL.
    std::string columnText(int column) const;
    std::int64_t columnInt64(int column) const;
    /// The column's bytes (a blob or text); empty for NULL.
    std::string columnBlob(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_ = 0;
};

/// The first column of the first row of the query as an integer; 0 when there is none.
int queryInt(sqlite3* db, const std::string& sql);
/// Milliseconds since 1970-01-01 00:00 UTC.
std::int64_t nowMs();
/// Writes one meta pair, replacing the value of an existing key.
bool setMeta(sqlite3* db, const std::string& key, const std::string& value, std::string& error);
/// The connection's last error message.
std::string dbMessage(sqlite3* db);
/// What a connection was doing when it failed: opening a file that should be there and reading its
/// header, or a statement or the making of a new file, either of which may need a file made beside it.
enum class DbStep { Open, Write };
/// The cause of the connection's last failure in the user's words where the file at path or its disk
/// caused it ("Нет места на диске", "Диск только для чтения", "Это папка", "Файл повреждён или не
/// является проектом", …); empty for a failure of the statement itself (a constraint, an SQL error).
/// A failed open says the file's own cause ("Нет прав на чтение"), found without writing anything.
std::string dbCauseText(sqlite3* db, const std::string& path, DbStep step = DbStep::Write);

}  // namespace qor::store
