/*
 * Stores the pictures of an offer in a project's SQLite file and reads them back. Writing replaces
 * the whole table content inside one transaction, numbering the rows by their place in the list;
 * reading sorts by that number and drops unusable rows. Both open their own connection for the
 * call, and both report failures through one helper that takes its text from the connection.
 */
#include "store/offer_shots.h"

#include "base/number_format.h"
#include "base/translation.h"
#include "store/project_file.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

/// The failure text of the offer picture operations, with the connection's message.
bool failWith(sqlite3* db, std::string& error)
{
    // Without a connection there is no database message to ask for, so a fixed text takes its
    // place.
    error = trArgs("Кадры предложения в файле проекта: %1", db ? dbMessage(db) : tr("файл не открылся"));
    return false;
}

bool hasShotTable(sqlite3* db)
{
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name='offer_shot'");
    return query.step();
}

}  // namespace

std::string offerShotTableScript()
{
    // IF NOT EXISTS lets writeOfferShots run this before every write, whether or not the table is
    // there.
    return "CREATE TABLE IF NOT EXISTS offer_shot(ord INTEGER PRIMARY KEY, caption TEXT NOT NULL DEFAULT '', "
           "png BLOB NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL);";
}

bool writeOfferShots(const std::string& path, const std::vector<OfferShotRow>& shots, std::string& error)
{
    std::string ignored;
    Connection db = openDatabase(path, OpenMode::ReadWrite, ignored);
    if (!db) return failWith(nullptr, error);
    // A file of the current version made by a build that had no pictures yet lacks the table.
    Transaction transaction(db.get(), ignored);
    if (!transaction.began() || !execSql(db.get(), offerShotTableScript(), ignored) ||
        !execSql(db.get(), "DELETE FROM offer_shot", ignored))
        return failWith(db.get(), error);
    // Prepared only after the script has run, because SQLite can't compile an INSERT into a table
    // that does not exist. The one statement serves all rows, with all five parameters bound anew
    // for each.
    Statement insert(db.get(), "INSERT INTO offer_shot(ord, caption, png, width, height) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!insert.ok()) return failWith(db.get(), error);
    for (std::size_t index = 0; index < shots.size(); ++index) {
        const OfferShotRow& shot = shots[index];
        insert.bindInt64(1, static_cast<std::int64_t>(index));
        insert.bindText(2, shot.caption);
        insert.bindBlob(3, shot.png.data(), shot.png.size());
        insert.bindInt64(4, shot.width);
        insert.bindInt64(5, shot.height);
        if (!insert.exec(ignored)) return failWith(db.get(), error);
    }
    // failWith returns false, so this gives true on a commit and otherwise false with the error
    // filled in.
    return transaction.commit(ignored) || failWith(db.get(), error);
}

std::vector<OfferShotRow> readOfferShots(const std::string& path, std::string& error)
{
    std::vector<OfferShotRow> shots;
    std::string ignored;
    Connection db = openDatabase(path, OpenMode::ReadOnly, ignored);
    if (!db) {
        failWith(nullptr, error);
        return shots;
    }
    if (!hasShotTable(db.get())) return shots;
    // The limit counts rows before the loop drops any: if two of the first 100 are unusable, 98
    // come back even when the table holds more.
    Statement query(db.get(), "SELECT caption, png, width, height FROM offer_shot ORDER BY ord LIMIT " +
                                  integerText(kMostOfferShots));
    if (!query.ok()) {
        failWith(db.get(), error);
        return shots;
    }
    while (query.step()) {
        OfferShotRow row{query.columnText(0), query.columnBlob(1), 0, 0};
        // Sizes are checked as 64-bit values before the casts below, so a huge number can't wrap
        // into a plausible int. 65536 still passes, 65537 does not.
        const std::int64_t width = query.columnInt64(2), height = query.columnInt64(3);
        // A row without a picture or with a size no picture has is left out.
        if (row.png.empty() || width < 1 || height < 1 || width > 1 << 16 || height > 1 << 16) continue;
        row.width = static_cast<int>(width);
        row.height = static_cast<int>(height);
        shots.push_back(std::move(row));
    }
    return shots;
}

}  // namespace qor::store
