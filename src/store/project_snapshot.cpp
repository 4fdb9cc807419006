#include "store/project_snapshot.h"

#include <filesystem>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/translation.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

// A save that holds the file this long is not waited for any more.
constexpr int kBusyRetries = 250;
constexpr int kBusyPauseMs = 20;

// The whole file is copied in one step: a copy in several steps would start over whenever a save
// wrote to the source in between. While a save holds the file, the copy waits for its commit.
bool copyDatabase(sqlite3* from, sqlite3* to, std::string& error)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        error = dbMessage(to);
        return false;
    }
    int code = SQLITE_OK;
    for (int retries = 0; retries <= kBusyRetries; ++retries) {
        code = sqlite3_backup_step(backup, -1);
        if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
        sqlite3_sleep(kBusyPauseMs);
    }
    sqlite3_backup_finish(backup);
    if (code == SQLITE_DONE) return true;
    error = sqlite3_errstr(code);
    return false;
}

}  // namespace

bool snapshotProjectFile(const std::string& source, const std::string& target, std::string& error)
{
    std::string reason;
    bool copied = false;
    {
        Connection from = openDatabase(source, OpenMode::ReadOnly, reason);
        Connection to = from ? openDatabase(target, OpenMode::Create, reason) : nullptr;
        copied = from && to && copyDatabase(from.get(), to.get(), reason);
    }
    if (copied) return true;
    std::error_code ignored;
    std::filesystem::remove(utf8Path(target), ignored);
    error = trArgs("Не удалось снять копию проекта для отправки: %1", reason);
    return false;
}

}  // namespace qor::store
