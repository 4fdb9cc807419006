/*
 * Opens a store folder with its SQLite index, answers queries from that index and removes
 * packages. `open` first clears what interrupted installs left in `.staging` and `.trash`, then
 * connects and creates the tables; while `db_` is null the queries return empty lists and `remove`
 * refuses. `list` and `search` read index rows and do not look into the package folders.
 * Installing works on the same `root_`, `db_` and working folders, which is why the cleanup has to
 * spare folders that may still be in use.
 */
#include "store/package_store.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <sqlite3.h>

#include "base/content_files.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "store/package_index.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

namespace fs = std::filesystem;

// A working folder younger than this may belong to an install running in another connection.
constexpr auto kWorkingAge = std::chrono::seconds(1800);

// Whether the entry is known to be older than the working age; an unreadable time counts as young.
bool isStale(const fs::path& path)
{
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    // A write time in the future gives a negative age, so such a folder also counts as young.
    return !ec && fs::file_time_type::clock::now() - written > kWorkingAge;
}

void removeStaleStaging(const fs::path& packages)
{
    std::error_code ec;
    // A missing `.staging` folder sets `ec`, which ends the loop before its first pass.
    for (fs::directory_iterator it(packages / ".staging", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (isStale(it->path())) fs::remove_all(it->path(), ignored);
    }
}

// A trash entry is the old version of a package whose swap was interrupted: put back when its
// package folder is missing, then removed, unless a swap beside a fresh staging folder may be running.
void recoverTrash(const fs::path& packages)
{
    std::error_code ec;
    for (fs::directory_iterator it(packages / ".trash", ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path trash = it->path();
        const fs::path name = trash.filename();
        std::error_code ignored;
        // An install stamps the old folder with the current time when it moves it to the trash, so
        // the age tested here runs from the swap and not from the day the old version was written.
        if (fs::exists(packages / ".staging" / name, ignored) && !isStale(trash)) continue;
        if (!fs::exists(packages / name, ignored)) fs::rename(trash, packages / name, ignored);
        fs::remove_all(trash, ignored);
    }
}

}  // namespace

// `sqlite3_close` accepts null, so a store that was never opened needs no test.
PackageStore::~PackageStore() { sqlite3_close(db_); }

bool PackageStore::open(const std::string& root, std::string& error)
{
    root_ = root;
    const fs::path packages = utf8Path(root) / "packages";
    std::error_code ignored;
    fs::create_directories(packages, ignored);
    removeStaleStaging(packages);
    recoverTrash(packages);

    // A second `open` on the same object drops the earlier connection first; otherwise its handle
    // would be lost when `db_` is overwritten.
    sqlite3_close(db_);
    db_ = nullptr;
    const std::u8string index = (utf8Path(root) / "index.sqlite").u8string();
    if (sqlite3_open_v2(reinterpret_cast<const char*>(index.c_str()), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = trArgs("Не открывается индекс каталога: %1", dbMessage(db_));
        return false;
    }
    // Another connection may hold the write lock, so statements wait for it up to 10 seconds
    // before they fail as busy. It is set before the first scripts so that it covers them too.
    sqlite3_busy_timeout(db_, 10000);
    std::string dbError;
    // The result is not tested: the index also works without write-ahead logging, and the schema
    // script decides whether it is usable.
    runIndexScript(db_, "PRAGMA journal_mode=WAL", dbError);
    if (!runIndexScript(db_, kPackageIndexSchema, dbError)) {
        error = trArgs("Индекс каталога: %1", dbError);
        return false;
    }
    return true;
}

std::vector<PackageManifest> PackageStore::list() const
{
    std::vector<PackageManifest> packages;
    if (!db_) return packages;
    // The column numbers read below follow the order of this SELECT, so both have to change
    // together.
    Statement select(db_, "SELECT id, name, vendor, version, created, publisher, signed, trusted FROM package "
                         "ORDER BY trusted DESC, installed_at, id");
    while (select.step()) {
        PackageManifest p;
        p.id = select.columnText(0);
        p.name = select.columnText(1);
        p.vendor = select.columnText(2);
        p.version = select.columnText(3);
        p.created = select.columnText(4);
        p.publisherKey = select.columnText(5);
        p.isSigned = select.columnInt64(6) != 0;
        p.trusted = select.columnInt64(7) != 0;
        packages.push_back(std::move(p));
    }
    return packages;
}

std::vector<ItemHit> PackageStore::search(const std::string& query, int limit) const
{
    std::vector<ItemHit> hits;
    if (!db_) return hits;
    std::vector<std::string> words;
    const std::string folded = normalizeId(query);
    // Splits at blanks and skips empty pieces. For `ab  cd` with two blanks: `start` 0 finds the
    // blank at 2 and takes `ab`; `start` 3 finds a blank at 3 and takes nothing; `start` 4 finds
    // none, so `blank` becomes the length 6 and `cd` is taken.
    for (std::size_t start = 0; start < folded.size();) {
        const std::size_t blank = std::min(folded.find(' ', start), folded.size());
        if (blank > start) words.push_back(folded.substr(start, blank - start));
        start = blank + 1;
    }
    std::string sql = "SELECT package, id, kind, name, manufacturer, collection FROM item WHERE 1";
    // Words are bound as parameters and not pasted into the SQL, and `instr` gives `%` and `_` no
    // special meaning. A query without words leaves `WHERE 1`, which matches every item up to the
    // limit.
    for (std::size_t i = 0; i < words.size(); ++i) sql += " AND instr(text, ?) > 0";
    sql += " ORDER BY name LIMIT " + integerText(std::max(limit, 1));
    Statement select(db_, sql);
    // SQLite numbers its parameters from 1.
    for (std::size_t i = 0; i < words.size(); ++i) select.bindText(static_cast<int>(i + 1), words[i]);
    while (select.step())
        hits.push_back({select.columnText(0), select.columnText(1), select.columnText(2), select.columnText(3),
                        select.columnText(4), select.columnText(5)});
    return hits;
}

bool PackageStore::remove(const std::string& id, std::string& error)
{
    // The id becomes part of a path that is deleted recursively, so it has to pass the id rule
    // before the path is built.
    if (!db_ || !isValidPackageId(id)) {
        error = tr("Нет такого пакета");
        return false;
    }
    std::error_code ignored;
    fs::remove_all(utf8Path(root_) / "packages" / id, ignored);
    std::string dbError;
    runStatement(db_, "DELETE FROM item WHERE package=?", {id}, dbError);
    runStatement(db_, "DELETE FROM package WHERE id=?", {id}, dbError);
    return true;
}

}  // namespace qor::store
