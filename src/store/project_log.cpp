// The journal rows of a project file (its command_log table): appending in one transaction, reading
// back in order, and whether their commits wait on the disk.
#include "base/translation.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {

// Leaves seq out of the column list: command_log declares it AUTOINCREMENT, so SQLite numbers the
// rows in the order of entries. It opens no transaction of its own, so after a false return the
// rows already inserted stay until the caller's transaction is undone.
bool insertLogRows(sqlite3* db, const std::vector<model::LogEntry>& entries, std::string& error)
{
    Statement insert(db, "INSERT INTO command_log(id, type, name, payload, ts, user_id) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (const model::LogEntry& entry : entries) {
        insert.bindText(1, entry.id);
        insert.bindText(2, entry.type);
        insert.bindText(3, entry.name);
        insert.bindText(4, entry.payload);
        insert.bindInt64(5, entry.ts);
        insert.bindText(6, entry.userId);
        if (!insert.exec(error)) return false;
    }
    return true;
}

bool ProjectFile::appendLog(const std::vector<model::LogEntry>& entries, std::string& error)
{
    // Tested before the empty check, so even an empty append fails on a read-only file.
    if (readOnly) {
        error = tr("Файл открыт только для чтения");
        return false;
    }
    if (entries.empty()) return true;
    Transaction transaction(db.get(), error);
    // The && chain reaches commit only when every row went in.
    return transaction.began() && insertLogRows(db.get(), entries, error) && transaction.commit(error);
}

bool ProjectFile::setSyncedCommits(bool synced, std::string& error)
{
    // FULL makes a commit wait until the data has reached the disk; OFF hands it to the operating
    // system and returns, so a power cut can damage the file. The setting belongs to this
    // connection and is not stored in the file, and SQLite refuses to change it inside a
    // transaction.
    return execSql(db.get(), synced ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", error);
}

std::vector<model::LogEntry> ProjectFile::readLog()
{
    std::vector<model::LogEntry> entries;
    // Result columns count from 0 while the bound parameters of the insert count from 1. The order
    // here must match the field order of LogEntry, because the rows are built by position.
    Statement query(db.get(), "SELECT seq, id, type, name, payload, ts, user_id FROM command_log ORDER BY seq");
    while (query.step())
        entries.push_back({query.columnInt64(0), query.columnText(1), query.columnText(2), query.columnText(3),
                           query.columnText(4), query.columnInt64(5), query.columnText(6)});
    return entries;
}

}  // namespace qor::store
