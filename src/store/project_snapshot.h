#pragma once
// A consistent copy of a project file taken while a save may be rewriting it, for readers that
// must not see a half-written file (the cloud upload).

#include <string>

namespace qor::store {

/// Copies the project file at source into a new file at target (both UTF-8) through SQLite's
/// backup, so the copy holds one committed state of the file; false with a message, and no
/// file at target, when it fails.
bool snapshotProjectFile(const std::string& source, const std::string& target, std::string& error);

}  // namespace qor::store
