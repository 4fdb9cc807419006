#pragma once
// The conversion applied once when a project file of schema version 2 or older is opened for
// writing: positions along walls used to run from contour point n of wall n and now run from the
// wall's left end seen from inside the room (contour point n + 1).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/project.h"
#include "model/room.h"

namespace qor::model {

/// One entry of a project file's change journal (a row of its command_log table).
struct LogEntry {
    std::int64_t seq = 0;  ///< order of the entries; 0 until written
    std::string id;
    std::string type;     ///< "project.props", "room.upsert" or "room.remove"
    std::string name;     ///< label of the change that produced the entry
    std::string payload;  ///< compact JSON text
    std::int64_t ts = 0;  ///< ms since 1970-01-01 00:00 UTC
    std::string userId;   ///< column user_id

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

/// What opening a project file reports; the wall-coordinate conversion appends its notices to it
/// and sets its error on failure.
struct OpenReport {
    std::string error;  ///< why the open failed, in the user's language
    bool readOnly = false;
    bool migrated = false;  ///< upgraded from an older schema during this open
    int schemaVersion = 0;  ///< the file's user_version as found
    std::vector<std::string> notices;  ///< texts for the user, in the order they arose
    int logCount = 0;                  ///< journal rows after the open

    friend bool operator==(const OpenReport&, const OpenReport&) = default;
};

/// The open project file as the wall-coordinate conversion uses it, implemented by the file store.
/// The store hands it over with the tables upgraded but the file's schema version NOT yet raised:
/// the new version is written by commit together with the converted data, so a file whose
/// conversion failed stays old and is converted again on its next open.
struct WallMigrationFile {
    virtual ~WallMigrationFile() = default;
    /// Reads the file's project into the default-constructed project; the store keeps the file's
    /// article and material records for commit. False with the error text when it cannot.
    virtual bool loadProject(Project& project, std::string& error) = 0;
    /// Every journal entry, in seq order.
    virtual std::vector<LogEntry> readLog() = 0;
    /// In ONE transaction: rewrites the project tables from the project (with the records kept by
    /// loadProject), replaces the journal by the entries in their order and raises the schema
    /// version to the current one. On failure nothing of it stays. Called at most once, and only
    /// after everything else succeeded.
    virtual bool commit(const Project& project, const std::vector<LogEntry>& journal, std::string& error) = 0;
};

/// Converts the file's project and the rooms in its journal; true on success with the notices
/// appended to the report, false with the report's error set and nothing written.
bool migrateWallCoordinates(WallMigrationFile& file, OpenReport& report);
/// Converts the wall positions, wall layouts, regions and insets of one room in place and appends a
/// message per wall finish whose asymmetric pattern now gets a new automatic start.
void migrateRoomWallCoordinates(Room& room, std::vector<std::string>& messages);
/// Whether the pattern looks different mirrored, so that its start must be picked anew.
bool isAsymmetricPattern(std::string_view patternId);
/// The polygon mirrored to (L − x, y), its points walked backwards so its orientation is kept.
geom::Polygon mirrorAcrossWall(const geom::Polygon& polygon, double wallLength);

}  // namespace qor::model
