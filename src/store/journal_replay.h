#pragma once
// Replaying the change journal of a recovery file onto the project the file holds.

#include <string>
#include <vector>

#include "model/migration.h"
#include "model/project.h"

namespace qor::store {

/// Applies the entries in order and returns how many applied; an unknown or damaged entry is skipped
/// with a note (when notes is given) and the replay goes on.
int replayJournal(model::Project& project, const std::vector<model::LogEntry>& entries,
                  std::vector<std::string>* notes);

}  // namespace qor::store
