/*
 * Creates and upgrades the tables of a project file through a list of SQL scripts, where the
 * script at index n leads from version n to n + 1. migrateSchema runs the scripts from the file's
 * version on and records the new version in the same transaction. addSchemaTables runs them
 * without touching the version, and createMissingTables uses it to restore tables that
 * missingTables reports. The functions that run scripts begin their own transaction, so none of
 * them may be called inside an open one.
 */
#include "store/schema.h"

#include <algorithm>

#include "base/number_format.h"
#include "store/offer_shots.h"
#include "store/sqlite_db.h"

namespace qor::store {
namespace {

// missingTables looks for exactly these names, so a table left out of this list can be absent
// without being reported.
const char* const kRequiredTables[] = {"meta",   "project", "room",  "opening", "layout",       "sku",
                                       "command_log", "region", "inset", "solid", "plan_element", "annotation"};

// The position in the list is the version a script starts from, so new scripts belong at the end;
// inserting one earlier would shift the steps of existing files. The statements spelled out here
// use IF NOT EXISTS, which lets createMissingTables run them over tables that already hold rows.
std::vector<std::string> buildScripts()
{
    return {
        // 0 → 1: the document, its rooms with openings and finishes, articles and the journal.
        "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS project(id TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '', "
        "props TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS room(id TEXT PRIMARY KEY, "
        "project_id TEXT NOT NULL REFERENCES project(id) ON DELETE CASCADE, ord INTEGER NOT NULL, "
        "name TEXT NOT NULL DEFAULT '', type TEXT NOT NULL DEFAULT 'room', props TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS room_project ON room(project_id, ord);"
        "CREATE TABLE IF NOT EXISTS opening(id TEXT PRIMARY KEY, "
        "room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, ord INTEGER NOT NULL, "
        "kind TEXT NOT NULL, props TEXT NOT NULL);"
        "CREATE INDEX IF NOT EXISTS opening_room ON opening(room_id, ord);"
        "CREATE TABLE IF NOT EXISTS layout(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, "
        "surface_key TEXT NOT NULL, pattern_id TEXT NOT NULL, props TEXT NOT NULL, "
        "PRIMARY KEY(room_id, surface_key));"
        "CREATE TABLE IF NOT EXISTS sku(id TEXT PRIMARY KEY, props TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS command_log(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, "
        "type TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', payload TEXT NOT NULL, ts INTEGER NOT NULL, "
        "user_id TEXT NOT NULL DEFAULT '');",
        // 1 → 2: regions and insets of the finishes.
        "CREATE TABLE IF NOT EXISTS region(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, "
        "surface_key TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, pattern_id TEXT NOT NULL, "
        "props TEXT NOT NULL, PRIMARY KEY(room_id, surface_key, ord));"
        "CREATE INDEX IF NOT EXISTS region_id ON region(id);"
        "CREATE TABLE IF NOT EXISTS inset(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, "
        "surface_key TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, "
        "props TEXT NOT NULL, PRIMARY KEY(room_id, surface_key, ord));"
        "CREATE INDEX IF NOT EXISTS inset_id ON inset(id);",
        // 2 → 3: solids.
        "CREATE TABLE IF NOT EXISTS solid(room_id TEXT NOT NULL REFERENCES room(id) ON DELETE CASCADE, "
        "ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, props TEXT NOT NULL, "
        "PRIMARY KEY(room_id, ord));"
        "CREATE INDEX IF NOT EXISTS solid_id ON solid(id);",
        // 3 → 4: the floor plan's walls, columns and openings.
        "CREATE TABLE IF NOT EXISTS plan_element(project_id TEXT NOT NULL REFERENCES project(id) "
        "ON DELETE CASCADE, kind TEXT NOT NULL, ord INTEGER NOT NULL, id TEXT NOT NULL, props TEXT NOT NULL, "
        "PRIMARY KEY(project_id, kind, ord));"
        "CREATE INDEX IF NOT EXISTS plan_element_id ON plan_element(id);",
        // 4 → 5: annotations.
        "CREATE TABLE IF NOT EXISTS annotation(project_id TEXT NOT NULL REFERENCES project(id) "
        "ON DELETE CASCADE, ord INTEGER NOT NULL, id TEXT NOT NULL, kind TEXT NOT NULL, view TEXT NOT NULL, "
        "props TEXT NOT NULL, PRIMARY KEY(project_id, ord));"
        "CREATE INDEX IF NOT EXISTS annotation_view ON annotation(view);",
        // 5 → 6: the pictures of the commercial offer.
        offerShotTableScript(),
    };
}

/// Rolls back, keeping the error of the statement that failed.
bool rollBackUpgrade(sqlite3* db)
{
    std::string ignored;
    execSql(db, "ROLLBACK", ignored);
    return false;
}

/// Runs the scripts from the version's index to the last; false with the failing script's error.
bool runScripts(sqlite3* db, int fromVersion, std::string& error)
{
    // A negative version counts as 0, and a version at or above kSchemaVersion runs nothing. From
    // version 3 the first script is index 3, which adds plan_element, followed by index 4 with
    // annotation. The result is dereferenced unchecked, so kSchemaVersion must not exceed the
    // number of scripts.
    for (int index = std::max(fromVersion, 0); index < kSchemaVersion; ++index)
        if (!execSql(db, *schemaScript(index), error)) return false;
    return true;
}

}  // namespace

const std::vector<std::string>& schemaScripts()
{
    // Built on the first call and shared afterwards; C++ guarantees that this happens once even
    // with several threads.
    static const std::vector<std::string> scripts = buildScripts();
    return scripts;
}

std::optional<std::string> schemaScript(int index)
{
    const auto& scripts = schemaScripts();
    // An index outside the list gives no value, so the last valid one is the number of scripts
    // less one.
    if (index < 0 || index >= static_cast<int>(scripts.size())) return std::nullopt;
    return scripts[static_cast<std::size_t>(index)];
}

// Returns the absent names joined by commas, such as "room, sku", or an empty string when all are
// present. A query that cannot run also counts its table as missing.
std::string missingTables(sqlite3* db)
{
    Statement query(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1");
    std::string missing;
    for (const char* table : kRequiredTables) {
        query.bindText(1, table);
        if (!query.step()) missing += (missing.empty() ? "" : ", ") + std::string(table);
        // SQLite refuses new bindings on a statement that has been stepped until it is reset, so
        // without this the next name would not be bound.
        query.reset();
    }
    return missing;
}

bool createMissingTables(sqlite3* db, std::string& error)
{
    // Starts from script 0 whatever the file's version, because any table may be the missing one.
    return missingTables(db).empty() || addSchemaTables(db, 0, error);
}

bool writeSchemaMarks(sqlite3* db, std::string& error)
{
    return execSql(db, "PRAGMA user_version = " + integerText(kSchemaVersion), error) &&
           execSql(db, "PRAGMA application_id = " + integerText(kApplicationId), error);
}

bool migrateSchema(sqlite3* db, int fromVersion, std::string& error)
{
    if (!execSql(db, "BEGIN IMMEDIATE", error)) return false;
    // If a file at version 2 fails in script 3, the work of script 2 is undone as well and the
    // file remains a complete version 2.
    if (!runScripts(db, fromVersion, error)) return rollBackUpgrade(db);
    // The marks are written before COMMIT so that the version number and the tables change
    // together. rollBackUpgrade returns false, so a failure in either step becomes the result,
    // with its message kept in error.
    return (writeSchemaMarks(db, error) && execSql(db, "COMMIT", error)) || rollBackUpgrade(db);
}

// Differs from migrateSchema in leaving the version and application marks as they are.
bool addSchemaTables(sqlite3* db, int fromVersion, std::string& error)
{
    if (!execSql(db, "BEGIN IMMEDIATE", error)) return false;
    if (!runScripts(db, fromVersion, error)) return rollBackUpgrade(db);
    return execSql(db, "COMMIT", error) || rollBackUpgrade(db);
}

}  // namespace qor::store
