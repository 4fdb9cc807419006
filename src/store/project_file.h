#pragma once
// An open project file and the ways to get one: opening a user's file (telling project files from
// others, upgrading older schemas after a ".bak" copy, read-only opens of newer or write-protected
// files), and creating files so that a half-written file never stands under the target name.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "model/catalog.h"
#include "model/migration.h"
#include "model/project.h"

struct sqlite3;

namespace qor::store {

/// Closes an SQLite connection.
struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
/// An owned SQLite connection.
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

/// How `openDatabase` opens a file.
enum class OpenMode { ReadOnly, ReadWrite, Create };

/// An open project file: its connection, the path as given and whether it was opened read-only.
struct ProjectFile {
    Connection db;
    std::string path;
    bool readOnly = false;

    /// Writes the whole project with the articles and materials it needs in one transaction; the
    /// article rows stay when the file carries the same non-empty stamp. Empties the journal.
    bool save(const model::Project& project, const model::Catalog& catalog, std::string& error,
              const std::string& skuStamp);
    /// Rebuilds the project and the articles and materials the file carries.
    bool load(model::Project& project, model::Catalog& catalog, std::string& error);
    /// Appends journal entries in one transaction.
    bool appendLog(const std::vector<model::LogEntry>& entries, std::string& error);
    /// Every journal entry in seq order; failures give the rows read so far.
    std::vector<model::LogEntry> readLog();
    /// Whether a commit waits until the disk holds it, as it does from the open on. Without it a
    /// committed write is in the system's file cache when the commit returns: it outlives the
    /// program, a crash of it included, though not a power cut. False when the setting failed.
    bool setSyncedCommits(bool synced, std::string& error);
};

/// What a probe found in a file without changing it.
struct ProbeResult {
    int userVersion = 0;
    int applicationId = 0;
    int tableCount = 0;
    bool writable = true;
    bool notDatabase = false;  ///< the header read failed because the file is no SQLite database
};

/// Opens the database at the UTF-8 path, sets the busy timeout and switches foreign keys on. A
/// read-write open that SQLite could only make read-only (a write-protected file) counts as failed.
Connection openDatabase(const std::string& path, OpenMode mode, std::string& error);
/// Lets the work on a connection end early: once `stop` is set, its statement in hand fails and its
/// wait for another connection's lock ends at once (the wait is otherwise the usual busy timeout).
/// `stop` outlives the connection.
void endWorkWhenStopped(sqlite3* db, const std::atomic<bool>& stop);
/// Reads a file's schema version, application id, table count and writability.
bool probeProjectFile(const std::string& path, ProbeResult& probe, std::string& error);
/// Why a project file that opened read-only cannot be saved into: "Диск только для чтения — «…»",
/// "Нет прав на запись в папку «…»" or "Нет прав на запись — «…»" where its disk or folder holds it
/// so, else "Файл открыт только для чтения" (a file of a newer program).
std::string readOnlyFileText(const std::string& path);
/// The notice of a project file that opens only for reading, by its path: changes go only into
/// another file («Сохранить как»).
std::string writeProtectedFileText(const std::string& path);
/// Whether a new file may be written in the path's place without losing a project: nothing is
/// there, or what is there is no project file or no database at all.
bool isReplaceableFile(const std::string& path);
/// Opens a project file for use; empty with the report's error set when it cannot.
std::unique_ptr<ProjectFile> openProjectFile(const std::string& path, model::OpenReport& report);
/// Makes a new, empty project file of the current schema at the path.
bool initProjectFile(const std::string& path, std::string& error);
/// The path followed by ".tmp-" and eight random hexadecimal digits.
std::string tempPathFor(const std::string& path);
/// Removes what a save of the path killed while it wrote left beside it: files named as tempPathFor
/// names them, and their SQLite journals. Nothing else, and nothing in another folder.
void removeStaleTemporaries(const std::string& path);
/// Renames the temporary file over the target; on failure removes the temporary file.
bool moveIntoPlace(const std::string& temporary, const std::string& target, std::string& error);
/// Writes the whole project into a new file that replaces the path only once complete, and opens it.
std::unique_ptr<ProjectFile> createProjectFile(const std::string& path, const model::Project& project,
                                               const model::Catalog& catalog, std::string& error);
/// Makes an empty project file at the path (refusing an existing one unless overwrite) and opens it.
std::unique_ptr<ProjectFile> createEmptyProjectFile(const std::string& path, std::string& error, bool overwrite);

/// Writes the project's rows, articles and meta values inside the caller's open transaction.
bool writeProjectRows(sqlite3* db, const model::Project& project, const model::Catalog& catalog,
                      const std::string& skuStamp, std::string& error);
/// Inserts journal entries in their order inside the caller's open transaction.
bool insertLogRows(sqlite3* db, const std::vector<model::LogEntry>& entries, std::string& error);

}  // namespace qor::store
