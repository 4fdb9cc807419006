#pragma once
// The project file's schema: its identity marks, the six versioned creation scripts (the only
// definition of the tables) and the upgrade of an older file in one transaction.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace qor::store {

/// The schema version of a current project file.
inline constexpr int kSchemaVersion = 6;
/// "QOR3" read as a big-endian 32-bit number: the application id of a project file.
inline constexpr std::int32_t kApplicationId = 0x514F5233;

/// The six creation scripts in order; index 0 takes a file from version 0 to 1.
const std::vector<std::string>& schemaScripts();
/// The script of that index, or nothing outside 0…5.
std::optional<std::string> schemaScript(int index);
/// The required tables the file lacks, in the required order, joined by ", "; empty when none.
std::string missingTables(sqlite3* db);
/// Creates every missing table and index in one transaction; the version marks stay as they are.
bool createMissingTables(sqlite3* db, std::string& error);
/// Upgrades a file of `fromVersion` (0…5) to the current version and writes the identity marks, all
/// in one transaction: a failure leaves the file as it was.
bool migrateSchema(sqlite3* db, int fromVersion, std::string& error);
/// Runs the scripts from `fromVersion` on in one transaction but leaves the identity marks alone, for
/// an upgrade whose data conversion raises the version later in a transaction of its own.
bool addSchemaTables(sqlite3* db, int fromVersion, std::string& error);
/// Writes the current schema version and the application id, inside the caller's transaction.
bool writeSchemaMarks(sqlite3* db, std::string& error);

}  // namespace qor::store
