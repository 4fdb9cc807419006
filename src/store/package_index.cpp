/*
 * Writes the SQLite index in which packages and their items can be looked up. Scripts go through
 * sqlite3_exec, while statements with values go through a prepare, bind, step and finalize cycle.
 * Storing a package clears its old items, then writes the package row and the item rows with their
 * folded search text.
 */
#include "store/package_index.h"

#include <sqlite3.h>

#include "store/package_format.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

// Fields "A1", "Плитка", "" and "X" give "a1 плитка  x". A search term has to pass through
// normalizeId as well to match.
std::string joinFolded(std::initializer_list<const std::string*> fields)
{
    // Empty fields still take their blank, so every field keeps its place.
    std::string text;
    for (const std::string* field : fields) {
        if (field != *fields.begin()) text += ' ';
        text += *field;
    }
    return normalizeId(text);
}

}  // namespace

bool runIndexScript(sqlite3* db, const std::string& sql, std::string& dbError)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The text is copied before sqlite3_free releases it; freeing a null pointer is harmless.
    dbError = message ? message : dbMessage(db);
    sqlite3_free(message);
    return false;
}

bool runStatement(sqlite3* db, const std::string& sql, const std::vector<std::string>& args, std::string& dbError)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        dbError = dbMessage(db);
        sqlite3_finalize(stmt);
        return false;
    }
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy each text, and an empty
    // string is stored as empty text, not NULL.
    for (std::size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), args[i].data(), static_cast<int>(args[i].size()),
                          SQLITE_TRANSIENT);
    // Only SQLITE_DONE counts, so a query that returns a row would be reported as failed.
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    // Read before the finalize, which may change the connection's message.
    if (!done) dbError = dbMessage(db);
    sqlite3_finalize(stmt);
    return done;
}

std::string searchText(const model::Sku& sku)
{
    return joinFolded({&sku.id, &sku.name, &sku.manufacturer, &sku.collection, &sku.material});
}

std::string searchText(const model::Asset& asset)
{
    return joinFolded({&asset.id, &asset.name, &asset.manufacturer, &asset.collection, &asset.article, &asset.kind});
}

bool writePackageRows(sqlite3* db, const VerifiedPackage& p, const std::string& installedAt, std::string& dbError)
{
    // Replacing rows alone would leave behind items that the new version no longer has.
    if (!runStatement(db, "DELETE FROM item WHERE package=?", {p.id}, dbError)) return false;
    // No column names are given, so the values must follow the schema's order. The flags are bound
    // as texts, and the INTEGER columns turn them into numbers.
    if (!runStatement(db, "INSERT OR REPLACE INTO package VALUES(?,?,?,?,?,?,?,?,?)",
                      {p.id, p.name, p.vendor, p.version, p.created, p.publisherKey, p.isSigned ? "1" : "0",
                       p.trusted ? "1" : "0", installedAt},
                      dbError))
        return false;
    const std::string insert = "INSERT OR REPLACE INTO item VALUES(?,?,?,?,?,?,?)";
    for (const auto& [id, s] : p.catalog.skus)
        if (!runStatement(db, insert, {p.id, id, "sku", s.name, s.manufacturer, s.collection, searchText(s)}, dbError))
            return false;
    // The kind is part of the primary key, so an asset may share its id with a SKU of the same
    // package.
    for (const auto& [id, a] : p.catalog.assets)
        if (!runStatement(db, insert, {p.id, id, "asset", a.name, a.manufacturer, a.collection, searchText(a)},
                          dbError))
            return false;
    return true;
}

}  // namespace qor::store
