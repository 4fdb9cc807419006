#pragma once
// The change journal of a recovery file: after every change the project is compared with the state
// last recorded, and the difference (the project-level fields, rooms added, changed or moved, rooms
// removed) is appended to the file's journal, so that a crash loses no recorded change.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/migration.h"
#include "model/project.h"
#include "model/project_text.h"

namespace qor::store {

struct ProjectFile;

/// When queued entries are written: after maxChanges changes, or maxAgeMs after the oldest.
struct JournalLimits {
    std::int64_t maxAgeMs = 5000;
    std::int32_t maxChanges = 1;
};

/// The state last recorded: each room's id and compact JSON text in room order, and the
/// project-level JSON text. The room texts are the kept ones, shared while a room is unchanged.
struct JournalState {
    std::vector<std::pair<std::string, model::KeptTextPtr>> rooms;
    std::string props;

    /// Takes the project's current state.
    void capture(const model::Project& project);
};

/// The compact JSON text of the project-level fields the journal compares and records.
std::string projectPropsJson(const model::Project& project);
/// The entries that take the state to the project ("project.props", room upserts in room order,
/// then removals in the old order); updates the state.
std::vector<model::LogEntry> journalDiff(JournalState& state, const model::Project& project, const std::string& name,
                                         std::int64_t ts, const std::string& userId);

/// Records the changes of an open project into its recovery file.
struct ChangeJournal {
    ChangeJournal(ProjectFile* file, const model::Project& project, JournalLimits limits);

    /// Queues the difference to the last recorded state and writes it when the limits say so.
    void record(const model::Project& project, const std::string& name, std::int64_t nowMs);
    /// Writes the queue; on failure keeps it and sets lastError.
    bool flush(std::string& error);
    /// Flushes when entries are queued and the oldest is maxAgeMs old; true when that flush worked.
    bool flushIfDue(std::int64_t nowMs);

    ProjectFile* file;  ///< not owned; open for writing while the journal lives
    JournalState state;
    JournalLimits limits;
    std::vector<model::LogEntry> queue;
    std::int32_t pending = 0;  ///< changes with entries since the last successful flush
    std::int64_t oldest = -1;  ///< time of the first queued change, then of the last flush attempt
    std::string lastError;     ///< of the last failed flush; empty after a successful one
};

}  // namespace qor::store
